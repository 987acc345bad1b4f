// The play-by-play panel of the game screen, its print file, and the split
// bar shown over the dice.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "host/functions.h"
#include "host/globals.h"
#include "host/text_forms.h"
#include "platform/pwr/document.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/click_image_view.h"
#include "ui/game/game_screen.h"
#include "ui/game/split_view.h"
#include "ui/kit/bapp.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"

int16_t newPlayPending = 0;
char diceMessage[256] = {};

namespace {

// Waits until the display has carried out every request sent so far.
constexpr long kGameScreenPbpSyncWithDisplay = 28017;
constexpr int kSplitClick = 2;  // split mode: the manager clicks for the split

// Every `from` made `to`, over and over until none is left ("\n\n\n" ends
// as one line break). Each pass copies into a new string: gcc 12 takes an
// in-place replace by a literal for an overlapping copy (-Wrestrict).
void pbpreplaceall(std::string& s, std::string_view from, std::string_view to) {
    for (bool again = true; again;) {
        again = false;
        std::string out;
        out.reserve(s.size());
        size_t at = 0;
        for (size_t found; (found = s.find(from, at)) != std::string::npos; at = found + from.size()) {
            out.append(s, at, found - at);
            out.append(to);
            again = true;
        }
        out.append(s, at, std::string::npos);
        s.swap(out);
    }
}

void syncwithdisplay() { xvt_vobj_set_attr(NULL_WIN, kGameScreenPbpSyncWithDisplay, 1); }

}  // namespace

std::string cleanplaybyplay(const char* line) {
    std::string s = line ? line : "";
    pbpreplaceall(s, "\n ", "\n");
    pbpreplaceall(s, " \n", "\n");
    pbpreplaceall(s, "\n\n", "\n");
    const size_t first = s.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \n") - first + 1);
}

std::string playbyplayfilename() {
    char name[32];
    if (option.byte(opts::kLeagueGame)) {
        long total = leaguestats.gamesPlayed();
        std::snprintf(name, sizeof name, "PBP%4ld", total);
        for (size_t i = 0; i < 7 && name[i]; ++i)
            if (name[i] == ' ') name[i] = '0';
    } else {
        std::snprintf(name, sizeof name, "PBP%-8.8s", currentleague);
    }
    std::string out = name;
    out = trimmedright(out);
    return out + ".prt";
}

// The screen's half of a play-by-play line: the separator when due, then
// the cleaned text, one panel line per line of it. Answers whether the
// line was shown and whether a new play was pending.
static bool showplaybyplay(UGameScreen& screen, const char* line, int flag, std::string& cleaned, bool& newPlay) {
    if (!line || !*line || !playByPlayView || !displayon) return false;
    newPlay = newPlayPending != 0;
    if (newPlay || flag) {
        playByPlayView->AppendLine(" ");
        screen.KeepPlayByPlay(" ");
        newPlayPending = 0;
    }
    cleaned = cleanplaybyplay(line);
    for (size_t start = 0;;) {
        size_t end = cleaned.find('\n', start);
        const std::string part = cleaned.substr(start, end - start);
        playByPlayView->AppendLine(PWR_CStringRW(part.c_str()));
        screen.KeepPlayByPlay(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    playByPlayView->SetScrollPosition(32767);
    syncwithdisplay();
    return true;
}

// The caller's line is only read: the other screen gets the same line and
// cleans it alike.
void UGameScreen::AddPlayByPlay(char* line, int flag) {
    std::string cleaned;
    bool newPlay = false;
    if (!showplaybyplay(*this, line, flag, cleaned, newPlay) || !option.byte(opts::kSavePbp)) return;
    const std::string name = playbyplayfilename();
    FILE* f = dfopen(&CurrentPrintDirectory, name.c_str(), "a");
    if (!f) f = dfopen(&CurrentPrintDirectory, name.c_str(), "w");
    if (!f) return;
    std::fprintf(f, newPlay ? "\n%s\n" : "%s\n", cleaned.c_str());
    std::fclose(f);
}

void UGameScreen::ShowPlayByPlay(const char* line, int flag) {
    std::string cleaned;
    bool newPlay = false;
    showplaybyplay(*this, line, flag, cleaned, newPlay);
}

void UGameScreen::KeepPlayByPlay(const std::string& line) {
    shownPlayByPlay.push_back(line);
    shownPlayByPlayChars += line.size() + 1;
    // The box holds no more than its text limit: the oldest lines go first.
    while (shownPlayByPlayChars > size_t(kPlayByPlayLimit) && !shownPlayByPlay.empty()) {
        shownPlayByPlayChars -= shownPlayByPlay.front().size() + 1;
        shownPlayByPlay.pop_front();
    }
}

const char* UGameScreen::PlayByPlayLine(int index) {
    return index >= 0 && size_t(index) < shownPlayByPlay.size() ? shownPlayByPlay[size_t(index)].c_str() : nullptr;
}

void UGameScreen::ForgetPlayByPlay() {
    if (playByPlayView) playByPlayView->Clear();
    shownPlayByPlay.clear();
    shownPlayByPlayChars = 0;
}

void UGameScreen::MarkNewPlay() {
    newPlayPending = 1;
    // A play changed the game: until it is saved, "Save Game" is offered
    // and closing asks. A game on a screen that is never shown (autoplay's)
    // is recorded at its end and never saved by hand.
    if (!HasScreenWindow()) return;
    if (PWR_CDocument* d = GetDocument()) d->SetSave(true);
}

// The split: the bar replaces the dice and runs until the manager clicks
// (split mode 2) or by itself, then shows the number drawn.
void UGameScreen::ShowSplit(int value) {
    if (!dieViews[0] || !dieViews[1] || !dieViews[2] || !splitView) return;
    playdelay(130);
    for (UClickImageView* die : dieViews) die->Hide();
    splitView->Show();
    if (option.byte(opts::kMusic) == opts::kMusicOn && option.byte(opts::kDiceSounds)) playsound(2, 5);

    if (option.byte(opts::kSplits) == kSplitClick) {
        if (!startedByRoll) diceMessage[0] = 0;
        awaitSplitClick = 1;
        if (!findnocase("click", diceMessage)) {
            if (diceMessage[0]) std::strncat(diceMessage, "\n", sizeof diceMessage - std::strlen(diceMessage) - 1);
            std::strncat(diceMessage, "Click For Split", sizeof diceMessage - std::strlen(diceMessage) - 1);
        }
        if (bestColumnText) bestColumnText->SetText(diceMessage);
    } else {
        if (diceMessage[0] && bestColumnText) bestColumnText->SetText(diceMessage);
        awaitSplitClick = 0;
    }

    splitView->number = value;
    splitView->stop = randomly(20);
    splitView->automatic = awaitSplitClick ? 0 : 1;
    PWR_CRect frame = splitView->GetFrame();
    splitView->Draw(&frame);

    // Views lying above the bar (later in an enclosure's list) that meet
    // it are drawn again over it.
    RCT bar = frame.ToRCT();
    PWR_CView* current = splitView;
    for (PWR_CSubview* e = splitView->GetEnclosure(); e; current = e, e = e->GetEnclosure()) {
        const std::vector<PWR_CView*>& views = e->GetSubviews();
        bool after = false;
        for (PWR_CView* v : views) {
            if (v == current) {
                after = true;
                continue;
            }
            if (!after || !v->IsShown()) continue;
            RCT theirs = v->GetFrame().ToRCT(), meet{};
            if (xvt_rect_intersect(&meet, &bar, &theirs)) v->Draw(&frame);
        }
    }
    syncwithdisplay();
}
