// Play-by-play and split-card text written by the game engine to both
// users' game screens: this copy's screen and, through the game document's
// peer, the other user's.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine/engine_api.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/result_codes.h"
#include "platform/pwr/application.h"
#include "tessel/core/export.h"
#include "ui/game/exports.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/pace.h"
#include "ui/kit/bapp.h"
#include "ui/kit/string_helpers.h"

namespace {

// The pause after a line of play-by-play at the default base delay, so that
// a person can read the line before the game goes on.
constexpr int kLinePauseMs = 100;

struct Screens {
    UGameScreen* own = nullptr;
    UGameScreenPeer* peer = nullptr;
};

Screens screens() {
    Screens s;
    auto* app = currentapplication();
    UGameDocument* doc = gamedocument(app);
    if (!doc) return s;
    s.own = doc->managerScreen;
    if (doc->peerDocument) s.peer = doc->peerDocument->ManagerScreen();
    return s;
}

// Each run of blanks made one blank, then each '@' a blank (a split's
// own blanks close up; the '@'s are the blanks that stay).
std::string splittext(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    std::replace(out.begin(), out.end(), '@', ' ');
    return out;
}

}  // namespace

extern "C" {

TSL_EXPORT void orvendellputs(char* line, int flag) {
    Screens s = screens();
    // The line that ends a half is written once the sides have changed: it
    // is an ordinary line in the box, and both screens show the next half
    // (fielders, batter, line score, outs) along with it rather than the
    // ended half while it is read.
    const bool halfEnded = flag == kPbpHalfEnded;
    if (halfEnded) flag = 0;
    // One screen writes the play-by-play file; the other only shows the line.
    if (s.own) s.own->AddPlayByPlay(line, flag);
    if (s.peer) {
        if (s.own) s.peer->ShowPlayByPlay(line, flag);
        else s.peer->AddPlayByPlay(line, flag);
    }
    if (halfEnded && displayon) {
        // Each screen draws its partner's too.
        if (s.own) {
            s.own->DrawField(0);
            s.own->DrawMatchup(0);
        } else if (s.peer) {
            s.peer->DrawField(0);
            s.peer->DrawMatchup(0);
        }
    }
    // Once both screens show the line, the game waits as the league's base
    // delay of the play-by-play asks.
    if (displayon && line && *line && (s.own || s.peer)) playdelay(pacedwait(option.pbpDelay(), kLinePauseMs));
}

TSL_EXPORT void DisplaySplit(int split) {
    Screens s = screens();
    if (s.peer) s.peer->ShowSplit(split);
    if (s.own) s.own->ShowSplit(split);
}

TSL_EXPORT void sadescription(unsigned char what) {
    if (cardresult::kind(what) >= cardresult::kKinds) return;
    appendtomsg(cardresult::text(what).c_str());
}

TSL_EXPORT void splitpbp(int value) {
    if (option.byte(opt::at::boardInfo) != 1 || !displayon || !splits[0]) return;
    char* row = value ? boardpbp[2] : boardpbp[1];
    if (value) {
        std::snprintf(row, kBoardPbpWidth, "(Split card selected- %d)", value);
        return;
    }
    const size_t half = kSplitsSize / 2;
    std::string text = "(Split:@";
    text.append(splits, strnlen(splits, half));
    text += ",@";
    text.append(splits + half, strnlen(splits + half, half));
    text += ')';
    std::snprintf(row, kBoardPbpWidth, "%s", splittext(text).c_str());
}

}  // extern "C"
