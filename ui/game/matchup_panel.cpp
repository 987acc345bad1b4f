// The boxes around the ballpark picture: the statistics lines of the batter
// and the pitcher (card, season to date, this game), the line score with
// the half-inning marks, the inning and the outs, the best columns under
// the dice, the coming batters with their averages and matchup balances,
// the batter's pie of odds, and the clutch box of the player list. The
// figures are the host's; the choice of fields, formats, the pie's
// geometry and the odds arithmetic are here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_situation.h"
#include "ui/game/info_box.h"
#include "ui/kit/colours.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

using namespace park_layout;

// Set while the matchup panels are drawn: a drawing never nests.
int matchupDrawing = 0;

namespace {

constexpr int kLineWidth = 33;
// statLines: the batter's lines for the card, the season and this game,
// then the pitcher's.
constexpr int kCardLine = 0, kReplayLine = 1, kGameLine = 2, kPitcherLines = 3;

// A statistics line padded to the box's width.
void setstatline(UText* view, char* text, size_t room) {
    padstring(text, kLineWidth, room);
    settextof(view, text);
}

// The batting hand of a card: switch, left or right.
char batsletter(const newplayer& card) {
    const uint8_t bats = card.b[newplayer::at::run1] & 0xc0;
    return bats == 0xc0 ? 'S' : bats == 0x80 ? 'L' : 'R';
}

// A pitcher's batting mark: narrow or wide.
const char* pitchermark(const newplayer& card) { return card.powerBits() & 2 ? "N" : "W"; }

// The batter of the matchup: his hitting record among the offence's
// batters, or among its pitchers when a pitcher bats; null when the index
// is out of range.
const newplayer* matchupbatter() {
    const int o = offense & 1, i = matchup.batterIndex();
    if (matchup.batterIsPitcher()) return i >= 0 && i < kPitchers ? &newpitcher[o][i] : nullptr;
    return i >= 0 && i < kBatters ? &newbatter[o][i] : nullptr;
}

// The defence's pitcher of the matchup; null for the substitute card or an
// index out of range.
const newplayer* matchuppitcher() {
    const int i = matchup.pitcherIndex();
    if (matchup.b[matchuprec::at::substitutePitcher] || i < 0 || i >= kPitchers) return nullptr;
    return &newpitcher[defense & 1][i];
}

// A batting line: at-bats, doubles, triples, home runs, runs batted in, the
// average text, walks, strikeouts, stolen bases.
struct Batting {
    int ab = 0, h = 0, d2 = 0, d3 = 0, hr = 0, rbi = 0, bb = 0, k = 0, sb = 0;
    // A season record's lines against both hands.
    void add(const playerst& s) {
        ab += s.atBatsVsL() + s.atBatsVsR();
        h += s.hitsVsL() + s.hitsVsR();
        d2 += s.doublesVsL() + s.doublesVsR();
        d3 += s.triplesVsL() + s.triplesVsR();
        hr += s.homeRunsVsL() + s.homeRunsVsR();
        rbi += s.rbiVsL() + s.rbiVsR();
        bb += s.walksVsL() + s.walksVsR();
        k += s.strikeoutsVsL() + s.strikeoutsVsR();
    }
    // This game's line.
    void add(const batstatrec& g) {
        ab += g.atBats();
        h += g.hits();
        d2 += g.doubles();
        d3 += g.triples();
        hr += g.homeRuns();
        rbi += g.rbi();
        bb += g.walks();
        k += g.strikeouts();
    }
};

void battingline(const Batting& b, char* out, size_t room) {
    char average[kDisplayTextMax];
    dividedisplay(b.h, b.ab, 5, 1, average, 0);
    padstring(average, 5);
    rightalign(average);
    // A blank between the runs batted in and the average, which fills its
    // five places at 1.000.
    std::snprintf(out, room, "%3d %2d %2d %2d %3d %s %3d %3d %3d", b.ab, b.d2, b.d3, b.hr, b.rbi, average, b.bb, b.k,
                  b.sb);
}

// A pitching line from the work copies: wins, losses and saves (or blanks
// for this game's line), the earned run average, innings, hits, walks,
// strikeouts and home runs.
void pitchingline(bool gameOnly, char* out, size_t room) {
    const playerst& s = pitcherstats;
    int n = gameOnly ? std::snprintf(out, room, "        ")
                     : std::snprintf(out, room, "%2d %2d %2d", s.won(), s.lost(), s.saves());
    int innings = workstatp.innings() + s.innings();
    int thirds = workstatp.thirds() + s.thirds();
    if (thirds > 2) {
        innings += thirds / 3;
        thirds %= 3;
    }
    const int earned = workstatp.earnedRuns() + s.earnedRuns();
    // Nine times the earned runs over the innings, counted in thirds.
    char era[kDisplayTextMax];
    dividedisplay(27 * earned, 3 * innings + thirds, 6, 3, era, 1);
    const int hits = pitchstats.hits() + s.hitsAllowed();
    const int walks = pitchstats.walks() + s.walksAllowed();
    const int strikeouts = pitchstats.strikeouts() + s.strikeoutsPitched();
    const int homers = pitchstats.homeRuns() + s.homeRunsAllowed();
    std::snprintf(out + n, room - size_t(n), "%s %3d %3d %3d %3d %2d", era, innings, hits, walks, strikeouts,
                  homers);
}

// The pitcher's season entry into pitcherstats (zeroed when he has none).
void loadpitcherstats(int team, int code) {
    pitcherstats.clear();
    const int n = std::min(playerstats[team].count(), int(sizeof statcardno[team]));
    for (int k = 0; k < n; ++k) {
        if (statcardno[team][k] != code) continue;
        pitcherstats = *playerstats[team].entry(k);
        return;
    }
}

// The balance of the matchup, four characters: the pitcher's balance as
// the batter sees it and the batter's as the pitcher sees it, each at most
// nine either way.
void appendbalance(char* line, size_t room) {
    int p = 0, b = 0;
    if (const newplayer* pitcher = matchuppitcher()) {
        p = pitcher->pitcherBalance();
        if (!matchup.b[matchuprec::at::batterSide]) p = -p;
    }
    if (!matchup.batterIsPitcher())
        if (const newplayer* batter = matchupbatter()) {
            b = batter->batterBalance();
            if (!matchup.b[matchuprec::at::pitcherSide]) b = -b;
        }
    const int n = std::clamp(p, -9, 9) + std::clamp(b, -9, 9);
    char text[8];
    std::snprintf(text, sizeof text, "%+2d", n);
    std::string shown = std::string(std::strlen(text) == 2 ? "  " : " ") + text;
    const size_t used = std::strlen(line);
    std::snprintf(line + used, room - used, "%s", shown.c_str());
}

}  // namespace

void UGameScreen::DrawMatchup(int peerCall) {
    if (matchupDrawing) return;
    // The opponent's panels show the same figures: his screen is drawn
    // first, without calling back.
    if (peerCall == 0)
        if (UGameScreenPeer* peer = PeerScreenByDocument()) {
            matchupDrawing = 1;
            peer->DrawMatchup(1);
            matchupDrawing = 0;
        }
    matchupDrawing = 1;
    const int o = offense & 1, d = defense & 1;
    char kind = 0;
    char line[kMsgSize];

    // ---- statistics: card, season to date, this game
    const bool anyStats = layout.option(kActualStats) || layout.option(kReplayStats) || layout.option(kGameStats);
    if (anyStats) findslot(o, gamelineup[o][batterup[o] % 9], &kind);
    const newplayer batterCard = rosterrec;
    const bool pitcherBats = matchup.batterIsPitcher();
    const bool substitute = matchup.b[matchuprec::at::substitutePitcher] != 0;
    if (layout.option(kActualStats)) {
        const uint8_t* c = batterCard.b;
        if (!pitcherBats) {
            // The average as ".300", or "1.000", right in its five places
            // after a blank.
            char average[16];
            std::snprintf(average, sizeof average, "%.3f", le::u16(c, newplayer::at::average) / 1000.0);
            const char* shown = average[0] == '0' ? average + 1 : average;
            std::snprintf(line, sizeof line, "%3d %2d %2d %2d %3d %5s %3d %3d %3d", le::u16(c, newplayer::at::atBats),
                          c[newplayer::at::doubles], c[newplayer::at::triples], c[newplayer::at::homeRuns],
                          c[newplayer::at::rbi], shown, c[newplayer::at::walks], c[newplayer::at::strikeouts],
                          c[newplayer::at::stolenBases]);
        } else {
            std::snprintf(line, sizeof line, " Pitcher at bat - rated %d%s", c[newplayer::at::hittingCard],
                          pitchermark(batterCard));
        }
        setstatline(statLines[kCardLine], line, sizeof line);
        line[0] = 0;
        if (const newplayer* pitcher = matchuppitcher()) {
            const uint8_t* p = pitcher->b;
            char era[16];
            std::snprintf(era, sizeof era, "%5.2f", le::u16(p, newplayer::at::era) * 0.01);
            std::snprintf(line, sizeof line, "%2d %2d %2d %s %3d %3d %3d %3d %2d", p[newplayer::at::wins], p[newplayer::at::losses],
                          p[newplayer::at::saves], era, le::u16(p, newplayer::at::innings), le::u16(p, newplayer::at::hitsAllowed),
                          p[newplayer::at::pitcherWalks], le::u16(p, newplayer::at::pitcherStrikeouts), p[newplayer::at::homeRunsAllowed]);
        }
        setstatline(statLines[kPitcherLines + kCardLine], line, sizeof line);
    }
    const bool league = option.byte(opt::at::leagueGame) != 0;
    if (layout.option(kReplayStats)) {
        line[0] = 0;
        if (league && !pitcherBats) {
            accessbatterstats(1);
            accessbatterstats(2);
            Batting b;
            b.add(batterstats);
            b.add(batstats);
            b.sb = batterstats.steals() + workstatb.steals();
            battingline(b, line, sizeof line);
        }
        setstatline(statLines[kReplayLine], line, sizeof line);
        statistics(d, currentpitcher[d]);
        line[0] = 0;
        if (league && !substitute) {
            loadpitcherstats(d, currentpitcher[d]);
            pitchingline(false, line, sizeof line);
        }
        setstatline(statLines[kPitcherLines + kReplayLine], line, sizeof line);
    }
    if (layout.option(kGameStats)) {
        gotstats = 0;
        line[0] = 0;
        if (!pitcherBats) {
            accessbatterstats(1);
            Batting b;
            b.add(batstats);
            b.sb = workstatb.steals();
            battingline(b, line, sizeof line);
        }
        setstatline(statLines[kGameLine], line, sizeof line);
        statistics(d, currentpitcher[d]);
        line[0] = 0;
        if (!substitute) {
            pitcherstats.clear();
            pitchingline(true, line, sizeof line);
        }
        setstatline(statLines[kPitcherLines + kGameLine], line, sizeof line);
    }

    // ---- the line score, the half-inning marks, the inning and the outs
    const bool small = layout.option(kSmallBoard), large = layout.option(kLargeBoard);
    if (small || large) {
        for (int t : {1, 0}) {
            if (large) {
                char name[20];
                battlers[t].name(name, sizeof name);
                padstring(name, 16);
                std::string row = name;
                const int s = inning > 10 ? 10 : 0;
                for (int k = 1; k <= 10; ++k) {
                    const int i = k + s;
                    if (k == 4 || k == 7 || k == 10) row += ' ';
                    const int runs = i < kMaxInnings ? runinning[t][i] : 0;
                    bool blank = i > inning;
                    if (i == inning && !endofgame) {
                        if (t == 0 && half == 0) blank = true;
                        if (t == (offense & 1) && runs == 0) blank = true;
                    }
                    row += blank ? ' ' : runs >= 10 ? '*' : char('0' + runs);
                }
                std::snprintf(line, sizeof line, "%s %2d %2d %2d", row.c_str(), totrun[t], tothit[t], toterror[t]);
            } else {
                char abbrev[8];
                battlers[t].abbrev(abbrev, sizeof abbrev);
                padstring(abbrev, 5);
                std::snprintf(line, sizeof line, "%s%2d %2d %2d", abbrev, totrun[t], tothit[t], toterror[t]);
            }
            settextof(lineScore[t], line);
        }
        PWR_CCircle *top = battingMarks[0], *bottom = battingMarks[1];
        if (top && bottom) {
            const bool topShown = top->IsShown() && !bottom->IsShown();
            const bool bottomShown = bottom->IsShown() && !top->IsShown();
            if (!(half == 0 ? topShown : bottomShown)) {
                if (half == 0) {
                    top->Show();
                    bottom->Hide();
                } else {
                    bottom->Show();
                    top->Hide();
                }
                top->Invalidate();
                bottom->Invalidate();
            }
        }
        char inningText[kDisplayTextMax];
        numberdisplay(inning, inningText);
        std::snprintf(line, sizeof line, "%s Inn", inningText);
        buildprint(outs, 2, line);
        std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), " Out");
        settextof(outsText, line);
        UpdateScoreboard();
    }

    // ---- the best columns under the dice
    const bool cards = option.byte(opt::at::entryMode) == 1 && option.byte(opt::at::cardsDuringGame) != 0;
    if (bestColumnText) {
        bestc[0] = bestc[1] = 0;
        float best = 0.0f, second = 0.0f;
        for (int i = 0; i < 6; ++i) {
            const float v = prodmatch[i].reach() + prodmatch[i].power();
            if (v > best) {
                second = best;
                bestc[1] = bestc[0];
                best = v;
                bestc[0] = uint8_t(i);
            } else if (v > second) {
                second = v;
                bestc[1] = uint8_t(i);
            }
        }
        if (cards && option.byte(opt::at::dice) == 1) {
            playdelay(18 * int8_t(option.byte(opt::at::diceDelay)));
            if (cardHighlight[0] >= 0 && cardHighlight[1] >= 0 && cardHighlight[2] >= 0) {
                const int cell = 11 * cardHighlight[0] + cardHighlight[1] + cardHighlight[2];
                if (cell >= 0 && cell < 66 && cardCells[cell]) {
                    setviewforecolor(cardCells[cell], cardCellForeColors[cell]);
                    setviewbackcolor(cardCells[cell], cardCellBackColors[cell]);
                    cardCells[cell]->Invalidate();
                }
            }
        }
        std::snprintf(diceMessage, sizeof diceMessage, "Best Col:%d & %d", bestc[0] + 1, bestc[1] + 1);
        bestColumnText->SetText(PWR_CStringRW(diceMessage));
        if (cards) ShowCards();
    }

    // ---- the coming batters
    if (layout.option(kDueUp)) {
        const int lines = std::min<int>(layout.option(kDueUpRows) ? layout.option(kDueUpRows) : 3, 9);
        const bool clutch = clutchsituation();
        for (int i = 0; i < lines; ++i) {
            int slot = batterup[o] + i;
            if (slot > 8) slot -= 9;
            slot %= 9;
            const int id = gamelineup[o][slot];
            char name[40] = "Pinch Hitter";
            const newplayer* card = matchupbatter();
            if (id && card) {
                char first[17], last[17];
                card->firstName(first, sizeof first);
                card->lastName(last, sizeof last);
                std::snprintf(name, sizeof name, "%c.%s", first[0] ? first[0] : ' ', last);
            }
            padstring(name, 17);
            settextof(dueUpNames[i], name);

            tempmsg[0] = 0;
            if (card && matchup.batterIsPitcher()) {
                std::snprintf(tempmsg, sizeof tempmsg, "Hit:%d%s  %c  E", card->b[newplayer::at::hittingCard],
                              pitchermark(*card), batsletter(*card));
            } else if (card) {
                if (clutch)
                    std::snprintf(tempmsg, sizeof tempmsg, ".%3d %2d ", countclutch(o, matchup.batterIndex()),
                                  card->b[newplayer::at::homeRuns]);
                else {
                    std::snprintf(tempmsg, sizeof tempmsg, "%4.3f %2d", card->average() / 1000.0,
                                  card->b[newplayer::at::homeRuns]);
                    shiftleft(tempmsg, 1);
                }
                char balance[kDisplayTextMax];
                formatbalance(balance, card->batterBalance(), 0);
                std::snprintf(tempmsg + std::strlen(tempmsg), sizeof tempmsg - std::strlen(tempmsg), "%c %s",
                              batsletter(*card), balance);
            }
            padstring(tempmsg, 12);
            appendbalance(tempmsg, sizeof tempmsg);
            if (!id) tempmsg[0] = 0;
            padstring(tempmsg, 16);
            settextof(dueUpNumbers[i], tempmsg);
            batpitchmatchup(gamelineup[o][(slot + 1) % 9], o, currentpitcher[d], d);
        }
    }
    batpitchmatchup(gamelineup[o][batterup[o] % 9], o, currentpitcher[d], d);

    // ---- the batter's odds: home run, on base, out
    if (layout.option(kOddsBox) && oddsBox && oddsLines[2]) {
        delete oddsGraph;
        oddsGraph = nullptr;
        const PWR_CRect box = oddsBox->GetFrame();
        const int D = int(box.Width() - 10);
        const int T = int(oddsLines[2]->GetFrame().Bottom() - box.Top() + 5);
        oddsGraph = new PWR_CRectangle(oddsBox, PWR_CRect(box.Left() + 5, box.Top() + T, box.Left() + D + 5,
                                                          box.Top() + T + D));
        PWR_CEnvironment env = GetEnvironment();
        env.SetColor(PWR_CEnvironment::FORE, kBlack);
        env.SetColor(PWR_CEnvironment::BACK, kWhite);
        oddsGraph->SetEnvironment(env);
        const int r = D / 2;
        const PWR_CPoint centre(oddsGraph->GetFrame().Left() + r, oddsGraph->GetFrame().Top() + r);
        auto wedge = [&](int start, int end, COLOR colour) {
            auto* arc = new PWR_CArc(oddsGraph, centre, float(r), float(r), 0, 360);
            arc->IArc(start, end, 1, 1, 0);
            PWR_CEnvironment look = env;
            look.SetColor(PWR_CEnvironment::PEN, colour);
            look.SetColor(PWR_CEnvironment::BRUSH, colour);
            arc->SetEnvironment(look);
        };
        const float homers = prodtot[4], reach = prodtot[0];
        const int A1 = int(homers * 1.6666666f + 0.5f), A2 = int((reach - homers) * 1.6666666f + 0.5f);
        int e = 90;
        if (A1 != 0) {
            int s = 90 - A1;
            if (s < 0) s += 360;
            wedge(s, e, kBlue);
            e = s;
        }
        if (A2 != 0) {
            int s = e - A2;
            if (s < 0) s += 360;
            wedge(s, e, kGreen);
            e = s;
        }
        wedge(90, e, kRed);
        oddsGraph->Invalidate();

        double h = homers * 100 * (1.0 / 216);
        if (homers != 0 && h < 0.1) h = 0.1;
        const double on = reach * 100 * (1.0 / 216);
        std::snprintf(line, sizeof line, " %4.1f%%:Homerun ", h);
        settextof(oddsLines[0], line);
        std::snprintf(line, sizeof line, " %4.1f%%:On Base ", on);
        settextof(oddsLines[1], line);
        std::snprintf(line, sizeof line, " %4.1f%%:Out     ", 100 - on);
        settextof(oddsLines[2], line);
    }

    // ---- the clutch box follows the situation without sending a command
    if (layout.option(kListRows) && option.word(opt::at::clutch) && clutchCheck) {
        clutchCheck->SetSelectCommand(0);
        clutchCheck->SetDeselectCommand(0);
        if (clutchsituation()) clutchCheck->Select();
        else clutchCheck->Deselect();
        clutchCheck->SetSelectCommand(SCREEN_LIST_CLUTCH);
        clutchCheck->SetDeselectCommand(SCREEN_LIST_CLUTCH);
    }
    matchupDrawing = 0;
    // The list shows the lineup of the side at bat; the opponent's drawing
    // above has filled his list already.
    DoListCommand(SCREEN_LIST_AT_BAT, 1);
}
