/*
 * Weighs two pitcher and batter pairs side by side and shows each pair's outcomes as coloured
 * lines and a stacked bar. Fill turns the rosters into sorted lists, Compute reads the chosen rows
 * into results and the lines, and RebuildChart draws the bars from results. Two linked windows can
 * show the same dialog: one takes the user's commands and forwards them, the other watches and
 * repeats them on its own lists. Only row numbers travel between them, so both must list the same
 * players in the same order.
 */
#include "ui/game/compare_matchups_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "host/engine.h"
#include "host/globals.h"
#include "host/text_forms.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/command_record.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

constexpr EVENT_MASK kWatchMask = 0xFF83F;
// The bars' places and width in the chart's pixels.
constexpr float kBarLeft[2] = {19, 51};
constexpr float kBarWidth = 30;

// "Last, F" of a card.
std::string matchupname(const newplayer& p) {
    // Up to 16 characters of the last name are kept; with the comma, blank, initial and terminator
    // that makes 20 of the 24 bytes in text.
    char last[17] = {};
    p.lastName(last, sizeof last);
    char text[24];
    std::snprintf(text, sizeof text, "%s, %c", last, p.b[card::kFirstName] ? char(p.b[card::kFirstName]) : ' ');
    return text;
}

// Rows sorted by their texts without regard to case; the indexes move with
// them.
void sortrows(std::vector<std::pair<std::string, int>>& rows) {
    // The prefix is part of the sorted text, so "*-" pitchers come before "r-" and "s-", and
    // batters with a slot number before those with "b-". Equal texts keep their roster order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return lowercased(a.first) < lowercased(b.first); });
}

// A row outside the list clears the choice, so a partner's -1 for "nothing chosen" is mirrored as
// such.
void choosematchup(UListButton* list, int row, int count) {
    if (row >= 0 && row < count) list->SelectItem(row);
    else list->DeselectAll();
}

}  // namespace

PWR_DEFINE_TYPE(UCompareMatchupsWindow, &UTabModalWindow::TypeInfo())

UCompareMatchupsWindow::UCompareMatchupsWindow(PWR_CDocument* document, int team)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Compare Matchups", UMODAL_ATTRIBUTES, 1),
      battingTeam(team == 0 ? 0 : 1) {
    // The dialog grey: the white of the strike-out line must show.
    setviewbackcolor(this, COLOR_LTGRAY);
    const float uh = hdialogunit, uv = vdialogunit;
    const float top = 7 * uv, bottom = top + 180 * uv;
    matchupFrames[0] = new URadioGroup(this, PWR_CRect(7 * uh, top, 107 * uh, bottom), 1, "Matchup 1");
    chartFrame = new URadioGroup(this, PWR_CRect(114 * uh, top, 164 * uh, bottom), 1, "");
    matchupFrames[1] = new URadioGroup(this, PWR_CRect(171 * uh, top, 271 * uh, bottom), 1, "Matchup 2");

    const PWR_CFont font(XVT_FFN_FIXED, XVT_FS_NONE, 9);
    PWR_CStringCollection none;
    for (int m = 0; m < 2; ++m) {
        const PWR_CRect& f = matchupFrames[m]->GetFrame();
        // The lists are 88 units wide inside a frame of 100, which leaves the same 6 units on the
        // right as on the left.
        const float left = f.Left() + 6 * uh, listTop = f.Top() + 14 * uv;
        // 18 characters wide, 12 rows when dropped down.
        const float width = float(4 * 18 + 16) * uh, height = float(8 * 12 + 15) * uv;
        // All four lists send the same command; Selection therefore reads every list again instead
        // of asking which one changed.
        pitcherLists[m] = new UListButton(this, PWR_CRect(left, listTop, left + width, listTop + height), none, -1,
                                          COMPARE_SELECTION);
        const float batterTop = listTop + 18 * uv;
        batterLists[m] = new UListButton(this, PWR_CRect(left, batterTop, left + width, batterTop + height), none,
                                         -1, COMPARE_SELECTION);
        // Top to bottom: All Other up to Home Run, each in its colour.
        for (int k = 0; k < COMPARE_CATEGORIES; ++k) {
            const int category = COMPARE_CATEGORIES - 1 - k;
            // Given a point and no frame, the label is created with the text of a full count and
            // blanked at once; Compute writes the real lines.
            auto* line = new UText(this, PWR_CPoint(left, batterTop + 50 + 25 * k),
                                   comparelinetext(category, kCompareOutcomes).c_str(), &font);
            setviewforecolor(line, comparecategorycolour(category));
            line->SetText("");
            resultLines[m][k] = line;
        }
    }
    const PWR_CRect& cf = chartFrame->GetFrame();
    // RebuildChart takes its frame from this rectangle each time, so the chart's place is set here
    // alone.
    chartBack_ = new PWR_CRectangle(this, PWR_CRect(cf.Left() + 2, cf.Top() + 8 * uv, cf.Right() - 2,
                                                    cf.Bottom() - 4 * uv));
    setviewbackcolor(chartBack_, COLOR_LTGRAY);
    setviewforecolor(chartBack_, COLOR_BLACK);

    const PWR_CRect& f1 = matchupFrames[0]->GetFrame();
    const PWR_CRect& f2 = matchupFrames[1]->GetFrame();
    const float by = bottom + 7 * uv;
    otherButton = new PWR_NButton(this, PWR_CRect(f1.Left(), by, f1.Left() + 40 * uh, by + 14 * uv), "Other",
                                  COMPARE_OTHER);
    doneButton = new PWR_NButton(this, PWR_CRect(f2.Right() - 40 * uh, by, f2.Right(), by + 14 * uv), "Done",
                                 COMPARE_DONE, true);
    // The lists must exist by now. Run fills them again after it has set the remembered players.
    Fill();
    // The window starts at 2048 by 2048 and gets its real size from the right frame and the lowest
    // button, so those two must be in place first.
    Size(centerwindowrect(matchupFrames[1], doneButton, 0));
}

// The partner must drop its pointer to this window, and it needs the watching flag to know whether
// the window in charge has gone.
UCompareMatchupsWindow::~UCompareMatchupsWindow() {
    if (partner) partner->PartnerLeft(this, watching);
}

// If the window that took the commands leaves, a watching one takes over; otherwise it would stay
// disabled with nobody to drive it. A watcher's leaving changes nothing but the link.
void UCompareMatchupsWindow::PartnerLeft(UCompareMatchupsPeer* other, int16_t otherWatching) {
    if (partner != other) return;
    partner = nullptr;
    if (!otherWatching && watching) TakeOver();
}

// Status 'G' decides first; for the others only the low four bits of the endurance byte count, so
// 0x37 gives "r-" and 0x30 gives "s-".
std::string UCompareMatchupsWindow::PitcherRow(int team, int index) {
    const newplayer& p = newpitcher[team][index];
    const char* prefix = pitchstatus[team][index] == 'G' ? "*-" : (p.b[card::kEndurance] & 0x0F) ? "r-" : "s-";
    return prefix + matchupname(p);
}

std::string UCompareMatchupsWindow::BatterRow(int team, int index) {
    const newplayer& p = newbatter[team][index];
    if (batstatus[team][index] != 'G') return "b-" + matchupname(p);
    const int code = p.code();
    // 10 stays for a 'G' player found in none of the nine slots.
    int slot = 10;
    for (int s = 0; s < 9; ++s)
        if (code != 0 && gamelineup[team][s] == code) {
            slot = s + 1;
            break;
        }
    // The star marks the batter whose turn it is. With batterup at 11, 11 % 9 is 2, so the player
    // in the third slot shows as "3*".
    const bool up = code != 0 && gamelineup[team][batterup[team] % 9] == code;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, up ? "%d*" : "%d-", slot);
    return prefix + matchupname(p);
}

// Must run again whenever battingTeam changes, since the pitchers come from the other side and the
// row tables belong to one pairing of teams. Only players with status 'G' or 'E' are listed.
void UCompareMatchupsWindow::Fill() {
    const int fielding = 1 - battingTeam;
    std::vector<std::pair<std::string, int>> pitchers, batters;
    for (int i = 0; i < kPitchers; ++i)
        if (pitchstatus[fielding][i] == 'G' || pitchstatus[fielding][i] == 'E') pitchers.emplace_back(PitcherRow(fielding, i), i);
    for (int i = 0; i < kBatters; ++i)
        if (batstatus[battingTeam][i] == 'G' || batstatus[battingTeam][i] == 'E') batters.emplace_back(BatterRow(battingTeam, i), i);
    sortrows(pitchers);
    sortrows(batters);
    pitcherCount = int32_t(pitchers.size());
    batterCount = int32_t(batters.size());
    PWR_CStringCollection pitcherTexts, batterTexts;
    for (int r = 0; r < pitcherCount; ++r) {
        // Sorting parts the row number from the roster index; this table leads back from a chosen
        // row to the card.
        pitcherRows[r] = pitchers[size_t(r)].second;
        pitcherTexts.Add(pitchers[size_t(r)].first.c_str());
    }
    for (int r = 0; r < batterCount; ++r) {
        batterRows[r] = batters[size_t(r)].second;
        batterTexts.Add(batters[size_t(r)].first.c_str());
    }
    // The player last chosen for this batting team and matchup, else the
    // first row.
    for (int m = 0; m < 2; ++m) {
        // Remembered codes are stored by batting team and matchup: team 1, matchup 0 is entry 2. A
        // player who is no longer listed falls back to row 0, an empty list to -1.
        int pitcherRow = pitcherCount > 0 ? 0 : -1, batterRow = batterCount > 0 ? 0 : -1;
        for (int r = 0; r < pitcherCount; ++r)
            if (newpitcher[fielding][pitcherRows[r]].code() == rememberedPitchers[battingTeam * 2 + m]) pitcherRow = r;
        for (int r = 0; r < batterCount; ++r)
            if (newbatter[battingTeam][batterRows[r]].code() == rememberedBatters[battingTeam * 2 + m]) batterRow = r;
        pitcherLists[m]->IListButton(pitcherTexts, pitcherRow);
        batterLists[m]->IListButton(batterTexts, batterRow);
    }
}

void UCompareMatchupsWindow::Compute() {
    const int fielding = 1 - battingTeam;
    const CompareSituation situation = comparesituation(battingTeam);
    for (int m = 0; m < 2; ++m) {
        float* out = results[m];
        // Cleared before the row check, so a matchup without a valid choice leaves no old figures
        // for the chart.
        std::fill(out, out + COMPARE_CATEGORIES, 0.0f);
        const int p = pitcherLists[m]->GetSelectPosition(), b = batterLists[m]->GetSelectPosition();
        if (p < 0 || p >= pitcherCount || b < 0 || b >= batterCount) {
            // Nothing to weigh: the lines say why and the chart stays empty.
            const char* why = pitcherCount == 0  ? "No eligible pitcher"
                              : batterCount == 0 ? "No eligible batter"
                                                 : "Choose a pitcher and a batter";
            for (int k = 0; k < COMPARE_CATEGORIES; ++k) resultLines[m][k]->SetText(k == 0 ? why : "");
            continue;
        }
        const int index = pitcherRows[p];
        const newplayer& pitcher = newpitcher[fielding][index];
        const newplayer& batter = newbatter[battingTeam][batterRows[b]];
        // The pitcher now in the game is judged by the live endurance state; any other is judged
        // by his roster index.
        const bool tired = pitcher.code() == currentpitcher[fielding] ? endure[fielding].tired() != 0
                                                                      : sadvpitchertired(fielding, index, 0, 0) != 0;
        comparematchup(pitcher, batter, tired, situation, out);
        for (int k = 0; k < COMPARE_CATEGORIES; ++k) {
            // Lines run from the last category at the top to category 0 at the bottom, as the
            // constructor coloured them; the two loops must agree.
            const int category = COMPARE_CATEGORIES - 1 - k;
            resultLines[m][k]->SetText(comparelinetext(category, out[category]).c_str());
        }
    }
    RebuildChart();
}

void UCompareMatchupsWindow::RebuildChart() {
    // Bars are only ever added, so each change starts from a new chart.
    delete chart;
    chart = new UChartView(this, chartBack_->GetFrame(), 1, 10, 0, 0, 0, 0, COLOR_GRAY);
    for (int m = 0; m < 2; ++m) {
        int base = 0;
        for (int c = 0; c < COMPARE_CATEGORIES; ++c) {
            if (results[m][c] == 0.0f) continue;
            // Each bar starts where AddBar says the last one ended. A category with half of
            // kCompareOutcomes has a height of 0.5, and the next non-zero one stands on top of it.
            base = chart->AddBar(kBarLeft[m], kBarWidth, results[m][c] / kCompareOutcomes, comparecategorycolour(c),
                                 false, 0, 0, base, COLOR_BLACK);
        }
    }
    InvalidateRect(chartFrame->GetFrame());
}

// Keeps player codes, not rows, because rows change with every Fill. A list without a valid choice
// leaves the earlier memory as it was.
void UCompareMatchupsWindow::Remember() {
    const int t = battingTeam;
    for (int m = 0; m < 2; ++m) {
        const int p = pitcherLists[m]->GetSelectPosition(), b = batterLists[m]->GetSelectPosition();
        if (p >= 0 && p < pitcherCount) rememberedPitchers[t * 2 + m] = newpitcher[1 - t][pitcherRows[p]].code();
        if (b >= 0 && b < batterCount) rememberedBatters[t * 2 + m] = newbatter[t][batterRows[b]].code();
    }
}

short UCompareMatchupsWindow::Run() {
    linkhelp(this, 409);
    for (int t = 0; t < 2; ++t)
        for (int m = 0; m < 2; ++m) {
            // Both matchups start from the one on the field: for team 0 batting, that is the
            // current pitcher of team 1 and the batter due up for team 0. This must come before
            // Fill, which looks these codes up.
            rememberedPitchers[t * 2 + m] = currentpitcher[1 - t];
            rememberedBatters[t * 2 + m] = gamelineup[t][batterup[t] % 9];
        }
    Fill();
    Compute();
    // A watching window is disabled and so is given no focus.
    if (!watching) {
        pitcherLists[0]->Activate();
        SetKeyFocus(pitcherLists[0]);
    }
    RunModal(1);
    if (watching) xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    return 1;
}

// TakeOver undoes each of these steps; a change to one needs its counterpart in the other.
void UCompareMatchupsWindow::Watch() {
    watching = 1;
    Disable();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    xvt_win_set_event_mask(GetXVTWindow(), kWatchMask);
}

void UCompareMatchupsWindow::TakeOver() {
    watching = 0;
    Enable();
    xvt_win_set_event_mask(GetXVTWindow(), EVENT_MASK(-1));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

void UCompareMatchupsWindow::Forward(long command, const int16_t* positions) {
    if (!partner) return;
    // The record carries a pointer to the caller's array, which lasts only for this call, so the
    // receiver copies the rows.
    UCommandRecord record(this, partner->PeerWindow(), reinterpret_cast<intptr_t>(positions), command, nullptr);
    partner->DoCommand(UCMD_FORWARDED, &record);
}

// The four rows are the two pitchers, then the two batters: 3, 0, 1, 4 means pitcher row 3 with
// batter row 1 in the first matchup, and rows 0 and 4 in the second.
void UCompareMatchupsWindow::Selection(bool forwarded, const int16_t* positions) {
    int16_t p[4];
    if (forwarded) {
        if (!positions) return;
        std::copy(positions, positions + 4, p);
        for (int m = 0; m < 2; ++m) {
            choosematchup(pitcherLists[m], p[m], pitcherCount);
            choosematchup(batterLists[m], p[2 + m], batterCount);
        }
    } else {
        for (int m = 0; m < 2; ++m) {
            p[m] = int16_t(pitcherLists[m]->GetSelectPosition());
            p[2 + m] = int16_t(batterLists[m]->GetSelectPosition());
        }
    }
    // Compute and Remember both read the lists, so the forwarded rows must be set before them.
    Compute();
    Remember();
    // Only a choice made here is passed on; sending a forwarded one back would start an endless
    // exchange.
    if (!forwarded) Forward(COMPARE_SELECTION, p);
}

void UCompareMatchupsWindow::DoCommand(long command, void* data) {
    bool forwarded = false;
    intptr_t extra = 0;
    if (!UnwrapForwarded(command, data, extra, forwarded)) return;
    const auto* positions = reinterpret_cast<const int16_t*>(extra);
    switch (command) {
        case COMPARE_DONE:
        case COMPARE_OTHER:
        case COMPARE_SELECTION: break;
        case CMD_LIST_NOTICE:
        case CMD_NULL: return;
        default:
            // Other forwarded commands are dropped; only local ones reach the base class.
            if (!forwarded) UTabModalWindow::DoCommand(command, data);
            return;
    }
    // The watching copy takes its commands from the partner only; neither
    // copy starts one while either is in the middle of one.
    if (!forwarded && (watching || busy || (partner && partner->IsBusy()))) return;
    // Set before anything is forwarded, so the partner, which asks IsBusy, starts no command of
    // its own meanwhile. Forwarded commands are let through even when this is set.
    busy = 1;
    switch (command) {
        case COMPARE_DONE:
            // The partner is told first, while this window still exists to be named in the record.
            if (!forwarded) Forward(COMPARE_DONE, nullptr);
            // The window is gone after this.
            Close();
            return;
        case COMPARE_OTHER:
            // Each window flips its own team and refills, so no rows are sent. The choices need no
            // saving here, as Selection has already remembered them.
            battingTeam = 1 - battingTeam;
            Fill();
            Compute();
            if (!forwarded) Forward(COMPARE_OTHER, nullptr);
            break;
        default: Selection(forwarded, positions); break;
    }
    busy = 0;
}
