// The game screen's side of the step after every play: the engine decides
// (the same step for a game on screen, an autoplay game and a game the
// engine plays alone); the screen prints the computer manager's defensive
// changes and pinch hitters as play-by-play, checks the mouse, and ends the
// game: the question "Game is Over", then the engine's one end of a game
// (statistics, box score, schedule), with the box score of a person's game
// kept in its window.
#include <cstdio>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/application.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"

namespace {

constexpr int kQuickSpectator = 97;

const char* const kPositionWord[10] = {"dh",        "pitch",      "catch",     "play first", "play second",
                                       "play third", "play short", "play left", "play center", "play right"};

void teamnameof(int t, char* out, size_t n) { battlers[t & 1].name(out, n); }

// The card of team t's player by his code, batter or pitcher; null when he
// has none.
const newplayer* cardof(int t, int code) {
    char kind = 0;
    const int i = findslot(t, code, &kind);
    if (kind == 'B' && i >= 0 && i < kBatters) return &newbatter[t & 1][i];
    if (kind == 'P' && i >= 0 && i < kPitchers) return &newpitcher[t & 1][i];
    return nullptr;
}

// Adds a line to msg, prints msg as play-by-play, and empties it.
void printline(const char* line) {
    size_t used = std::strlen(msg);
    std::snprintf(msg + used, sizeof msg - used, "%s", line);
    processpbp(0);
    msg[0] = 0;
}

// "@J<name> will bat <slot> and <position>" for the player now in slot.
void printsubstitution(const EngineSubstitution& s) {
    char name[17] = "";
    if (const newplayer* card = cardof(s.team, s.code)) card->lastName(name, sizeof name);
    char number[16] = "";
    numberdisplay(s.slot + 1, number);
    char line[96];
    std::snprintf(line, sizeof line, "@J%s will bat %s and %s", name, number,
                  s.position >= 0 && s.position <= 9 ? kPositionWord[s.position] : "");
    printline(line);
}

// The computer manager's defensive changes as the play-by-play shows them:
// the heading, then a line for each.
void showdefensivechanges(void*, const EngineSubstitution* made, int count) {
    if (!displayon || count <= 0) return;
    char name[17];
    teamnameof(made[0].team, name, sizeof name);
    std::snprintf(msg, sizeof msg, "%s is making a defensive change", name);
    for (int k = 0; k < count; ++k) printsubstitution(made[k]);
}

// The man the computer manager sent up to bat in an empty slot.
void showpinchhitter(void*, int team, int code) {
    const newplayer* card = cardof(team, code);
    if (card) card->lastName(tempmsg, sizeof tempmsg);
    else tempmsg[0] = 0;
    char name[17];
    teamnameof(team, name, sizeof name);
    std::snprintf(msg, sizeof msg, "%s's manager is sending %.20s up to pinch hit!", name, tempmsg);
    replacesubstring(msg, "s's", "s'");
    processpbp(0);
}

// The step's screen: the end of the game is this screen's; its result is
// what the step answers.
struct EndOfGameCall {
    UGameScreen* screen;
    int16_t result;
};

int endthegame(void* context) {
    auto* call = static_cast<EndOfGameCall*>(context);
    call->result = call->screen->EndOfGame();
    return call->result;
}

// The box score of a person's game, kept in the document's window at the
// frame (a PWR_CRect) given; 0 when there is no document to keep it.
int keepboxscore(void* frame) {
    UGameDocument* document = gamedocument(currentapplication());
    return document && document->SaveBoxScore(*static_cast<const PWR_CRect*>(frame)) != 0 ? 1 : 0;
}

}  // namespace

int16_t UGameScreen::AfterPlay() {
    // Once a play has been resolved the next one begins with the defence.
    static int16_t lastPlay = -1;
    if (lastPlay >= 0 && pspointer != lastPlay) defenseReady = 0;
    lastPlay = pspointer;

    // The step and every decision in it are the engine's, as in a game it
    // plays alone; this screen shows what it did.
    EndOfGameCall call{this, 0};
    const BetweenPlaysScreen screen{&call, endthegame, showdefensivechanges, showpinchhitter};
    int hold = autoHoldPending;
    const int end = betweenplays(&screen, &hold);
    autoHoldPending = hold;
    if (end == kBetweenPlaysEnded) return call.result;
    if (end == kBetweenPlaysStopped) return displayon;
    if (displayon && stopinning == 0) CheckForMouse(2);
    return displayon;
}

// The end of the game: 0 once the game has been closed and both screens
// with it; -1 when the last play was taken back (the step starts again).
int16_t UGameScreen::EndOfGame() {
    if (stopinning >= kQuickSpectator) quickoff();
    if (autogame) {
        // Autoplay's screen ends the game as the engine's driver does; the
        // box score is printed.
        const GameEndScreen end{nullptr, saveName, nullptr};
        finishgame(&end);
    } else {
        if (displayon && option.byte(opts::kPbpLevel) > 1) processpbp(875);
        DrawField(0);
        DrawMatchup(0);
        if (IsAlive()) xvt_dwin_update(GetXVTWindow());
        const char* buttons[] = {"Delete Last Play", "End Game", nullptr};
        wret = int16_t(askuser("Game is Over", nullptr, nullptr, buttons, 0, 0, 1));
        if (wret == 0) {
            if (leaguelocked()) errormessage("Cannot delete last play - league has been locked by the commissioner!");
            else dellastplay(1);
            return -1;
        }
        // A person's game shows its box score in the document's window.
        PWR_CRect frame = fieldLabels[0] ? fieldLabels[0]->GetFrame() : PWR_CRect();
        const GameEndScreen end{&frame, saveName, keepboxscore};
        finishgame(&end);
    }
    // Closing may end this screen at once: nothing of it is touched after.
    if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->Close();
    Close();
    return 0;
}
