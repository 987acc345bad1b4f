// The texts on the ballpark picture: each fielder with his rating, the
// pitcher's fatigue, the infield and outfield alignment, the batter with
// his line of the day and the runners with their chance to steal; with the
// cards shown, the titles over the two cards too. The numbers are the
// host's; this file holds where they go and how they read.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_situation.h"
#include "ui/kit/colours.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"

namespace {

constexpr COLOR kTitleRed = 0x01FE4444;
// The labels on the picture (fieldLabels): fielders 0-8, then these.
constexpr int kFatigueLabel = 9, kAlignmentLabel = 10, kFirstRunnerLabel = 11, kBatterLabel = 14;
// The title lines over the cards (cardTitles): the batter's, the first two
// runners' over the batter's card; the pitcher's, the alignment and the
// third runner's over the pitcher's card.
constexpr int kBatterTitle = 0, kPitcherTitle = 3, kAlignmentTitle = 4;
constexpr int kRunnerTitles[3] = {1, 2, 5};

// The texts kept from one drawing to the next.
char fatigueText[32] = "";
char infieldText[32] = "";
char outfieldText[32] = "";

// Line one, a newline, line two (when there is one).
// The text without blanks at either end.
std::string trimmed(const char* text) {
    const std::string s = text;
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string twolines(const char* one, const char* two) {
    std::string s = one;
    if (two) s += std::string("\n") + two;
    return s;
}

// A card's first and last name.
struct Names {
    char first[17] = "";
    char last[17] = "";
};
Names namesof(const newplayer& card) {
    Names n;
    card.firstName(n.first, sizeof n.first);
    card.lastName(n.last, sizeof n.last);
    return n;
}

bool cardsshown() { return option.byte(opt::at::entryMode) == 1 && option.byte(opt::at::cardsDuringGame) != 0; }

// The card of the runner on base b: his record among the offence's
// pitchers or batters; null when it is out of range.
const newplayer* runnercard(int b) {
    const int o = offense & 1, index = bases[b].b[baserec::at::index];
    if (bases[b].b[baserec::at::isPitcher]) return index < kPitchers ? &newpitcher[o][index] : nullptr;
    return index < kBatters ? &newbatter[o][index] : nullptr;
}

// "%d for %d" and the best of the day's figures: home runs, triples,
// doubles, runs batted in, runs, walks.
void battersday(char* out, size_t size) {
    out[0] = 0;
    const int ab = batstats.atBats(), hits = batstats.hits(), bb = batstats.walks();
    if (ab == 0 && bb == 0) return;
    int n = std::snprintf(out, size, "%d for %d", hits, ab);
    const int runs = workstatb.runs();
    const struct {
        int value;
        const char* format;
    } figures[] = {{batstats.homeRuns(), ", %d HR"}, {batstats.triples(), ", %d TR"}, {batstats.doubles(), ", %d DO"},
                   {batstats.rbi(), ",%d RBI"}, {runs, runs > 1 ? ",%d RUNS" : ",%d RUN"}, {bb, ", %d BB"}};
    for (const auto& f : figures) {
        if (!f.value) continue;
        std::snprintf(out + n, size - size_t(n), f.format, f.value);
        break;
    }
}

// The batter's three rating marks: bunting, hit and run, power.
std::string ratingmarks(const newplayer& card, bool pitcherSide) {
    const uint8_t run1 = card.run1(), run2 = card.run2(), power = card.powerBits();
    const char* bunt = (run1 & 6) == 6 ? "A" : (run1 & 6) == 4 ? "B" : (run1 & 6) == 2 ? "C" : "D";
    const char* hitrun = (run2 & 0xc0) == 0x80 ? "B" : (run2 & 0xc0) == 0x40 ? "C" : "D";
    const bool narrow = (power >> (pitcherSide ? 0 : 1)) & 1;
    return std::string(bunt) + "/" + hitrun + "/" + (narrow ? "N" : "W");
}

}  // namespace

void UGameScreen::DrawField(int peerCall) {
    // The title read back waits for the display to have caught up.
    char title[14];
    if (IsAlive()) xvt_vobj_get_title(GetXVTWindow(), title, sizeof title);
    if (peerCall == 0)
        if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->DrawField(1);

    const int d = defense & 1, o = offense & 1;
    const bool pitcherRight = matchup.b[matchuprec::at::pitcherSide] != 0;
    const bool batterRight = matchup.b[matchuprec::at::batterSide] != 0;
    const PWR_CPoint corner = parkPicture ? parkPicture->GetFrame().TopLeft() : PWR_CPoint(0, 0);
    auto layoutx = [&](int x) { return corner.x + ScalePoint(x, 0).x; };

    // ---- the fielders; the pitcher's column follows the side he is read from
    for (int position = 1; position <= 9; ++position) {
        char line1[kMsgSize], line2[kMsgSize];
        fieldinitial(d, position, 12);
        std::snprintf(line1, sizeof line1, "%s", msg);
        fieldrating(position);
        std::snprintf(line2, sizeof line2, "%s", msg);
        padstring(line2, 12);
        UText* box = fieldLabels[position - 1];
        if (position == 1) {
            if (pitcherRight) {
                padstring(line1, 12);
                rightalign(line1);
                rightalign(line2);
            }
            // The column beside the pitcher is measured on the screen from
            // his point, as its texts are: 14 digits wide at any scale of
            // the picture. The alignment's texts, right-aligned in it, keep
            // a blank clear of the pitcher's lines.
            const int P = vga.x(0);
            const int pitcherX = int(layoutx(P)), mark = pitcherX - 14 * columnDigit;
            if (box) moveview(box, float(pitcherRight ? mark : pitcherX), box->GetFrame().Top());
            if (UText* a = fieldLabels[kAlignmentLabel])
                moveview(a, pitcherRight ? layoutx(P + 10) : float(mark - columnDigit), a->GetFrame().Top());
            if (UText* f = fieldLabels[kFatigueLabel])
                moveview(f, float(((pitcherX + mark) / 2 + pitcherX) / 2), f->GetFrame().Top());
        }
        settextof(box, twolines(line1, line2).c_str());
    }

    // ---- the pitcher's fatigue
    char kind = 0;
    const int pitcherSlot = findslot(d, currentpitcher[d], &kind);
    const uint8_t* endurance = endure[d].b;
    if (option.byte(opt::at::fatigueRule) == 2) {
        if (pitcherSlot >= 0 && kind == 'P' && pitcherSlot < kPitchers)
            std::snprintf(fatigueText, sizeof fatigueText, "%d/%d", pitches[d][pitcherSlot].thrown(),
                          pitches[d][pitcherSlot].allowed());
        else
            std::snprintf(fatigueText, sizeof fatigueText, "--/--");
    } else if (le::u16(endurance, endurerec::at::tired)) {
        std::snprintf(fatigueText, sizeof fatigueText, "TIRED!");
    } else if (option.byte(opt::at::showEndurance) && endurance[endurerec::at::battersAllowed]) {
        const int left = le::i16(endurance, endurerec::at::left);
        std::snprintf(fatigueText, sizeof fatigueText, "End:%d", left < 0 ? 0 : left);
    } else {
        fatigueText[0] = 0;
    }
    settextof(fieldLabels[kFatigueLabel], fatigueText);

    // ---- the defence's alignment
    const char* infield = infieldpos == 'I' ? "Infield In" : infieldpos == 'C' ? "Corners In"
                          : infieldpos == 'G'  ? "Guard Lines" : "";
    if (clutchsituation()) infield = "CLUTCH!";
    std::snprintf(infieldText, sizeof infieldText, "%s", infield);
    const char* outfield = IsPitchAroundSituation() ? (outfieldpos == 'I' ? "PA/OutfldIn" : "PitchAround")
                                                    : (outfieldpos == 'I' ? "Outfield In" : "");
    std::snprintf(outfieldText, sizeof outfieldText, "%s", outfield);
    for (char* text : {infieldText, outfieldText}) {
        padstring(text, 14, sizeof infieldText);
        if (!pitcherRight) rightalign(text);
    }
    settextof(fieldLabels[kAlignmentLabel], twolines(infieldText, outfieldText).c_str());

    // ---- the batter and his day
    const int batterSlot = findslot(o, gamelineup[o][batterup[o] % 9], &kind);
    const newplayer batter = batterSlot >= 0 ? rosterrec : newplayer{};
    const Names bn = namesof(batter);
    char line1[40] = "", line2[64];
    if (batterSlot >= 0) std::snprintf(line1, sizeof line1, "%c.%s", bn.first[0] ? bn.first[0] : ' ', bn.last);
    padstring(line1, 14);
    accessbatterstats(1);
    battersday(line2, sizeof line2);
    padstring(line2, 14);
    if (batterRight) {
        rightalign(line1);
        rightalign(line2);
    }
    if (UText* b = fieldLabels[kBatterLabel]) moveview(b, layoutx(vga.x(batterRight ? 17 : 18)), b->GetFrame().Top());
    settextof(fieldLabels[kBatterLabel], twolines(line1, line2).c_str());

    // ---- the titles over the cards
    const bool cards = cardsshown();
    if (cards) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %s", bn.first, bn.last);
        if (std::strlen(text) > 21) std::snprintf(text, sizeof text, "%c.%s", bn.first[0], bn.last);
        const std::string marks = ratingmarks(batter, pitcherRight);
        std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), " %s", marks.c_str());
        settextof(cardTitles[kBatterTitle], text);
        if (!option.byte(opt::at::oldStyle) && cardTitles[kBatterTitle])
            setviewforecolor(cardTitles[kBatterTitle], batterRight ? kTitleRed : kCyan);

        findslot(d, currentpitcher[d], &kind);
        const Names pn = namesof(rosterrec);
        std::snprintf(text, sizeof text, "%s %s %s", pn.first, pn.last, fatigueText);
        if (std::strlen(text) > 27) std::snprintf(text, sizeof text, "%c.%s %s", pn.first[0], pn.last, fatigueText);
        settextof(cardTitles[kPitcherTitle], text);
        if (!option.byte(opt::at::oldStyle) && cardTitles[kPitcherTitle])
            setviewforecolor(cardTitles[kPitcherTitle], pitcherRight ? kTitleRed : kCyan);

        // The title line over the card has room for 23 characters: the two
        // texts without the blanks that place them on the field ("Infield In
        // PitchAround" fits whichever side the pitcher is read from).
        const std::string shownIn = trimmed(infieldText), shownOut = trimmed(outfieldText);
        std::snprintf(text, sizeof text, "%s%s%s", shownIn.c_str(), shownIn.empty() ? "" : " ", shownOut.c_str());
        settextof(cardTitles[kAlignmentTitle], text);
    }

    // ---- the runners
    for (int b = 1; b <= 3; ++b) {
        const newplayer* runner = bases[b].runner() ? runnercard(b) : nullptr;
        const int rating = bases[b].b[baserec::at::rating];
        char first[24] = "", second[24] = "", card[48] = "";
        if (runner) {
            const Names rn = namesof(*runner);
            std::snprintf(first, sizeof first, "%s", rn.last);
            padstring(first, 9);
            std::snprintf(first + 9, sizeof first - 9, " %2d", rating);
            padstring(first, 12);
            if (b == 3 || !bases[b + 1].runner()) {
                const int s = stealadjust(b + 1, 0);
                const double q = double((100 * s + 10) / 20);
                std::snprintf(second, sizeof second, bases[b].b[baserec::at::held] ? "Held:%2.0f%%" : "Steal:%2.0f%%", q);
            }
            padstring(second, 12);
            if (cards) {
                std::snprintf(card, sizeof card, "%d-%s", b, rn.last);
                padstring(card, 11);
                std::snprintf(card + 11, sizeof card - 11, " %2d %s", rating, second);
            }
        }
        settextof(fieldLabels[kFirstRunnerLabel + b - 1], twolines(first, runner ? second : nullptr).c_str());
        if (cards) {
            padstring(card, 24);
            settextof(cardTitles[kRunnerTitles[b - 1]], card);
        }
    }
    if (IsAlive()) xvt_vobj_get_title(GetXVTWindow(), title, sizeof title);
}
