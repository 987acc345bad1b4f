/*
 * Shows one modal window with a list of reports and a box that the chosen report is written into.
 * The constructor builds the list items by mode, and in club mode it first walks the file's index
 * to collect the seasons. Run writes the first report and then enters the modal loop; choosing
 * another item stores its position in item and calls WriteReport again. The reports pass through
 * shared host buffers such as msg, workstatt and playerstats, so the order of loading and printing
 * matters.
 */
#include "ui/stats/encyclopedia/encyclopedia_stats_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/report_lines.h"
#include "host/report_printers.h"
#include "host/text_forms.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"
#include "ui/stats/report_window_frame.h"

namespace {

// The position in this list picks the report: items 0 to 3 become playerreport 1 to 4, and item 4
// is the fielding report.
constexpr const char* kPlayerItems[] = {"Primary", "Secondary", "Lefty/Righty", "Misc/Sabermetric", "Fielding"};
// The order is fixed by WriteLeaders: the position plus 1 is the selector of the index walk, and
// for the first four items an even position means batting and an odd one pitching.
constexpr const char* kLeaderItems[] = {"Career Leaders - Batting", "Career Leaders - Pitching",
                                        "Single Season - Batting",  "Single Season - Pitching",
                                        "Team Leaders",             "Team Totals"};
constexpr const char* kLeaderTitles[] = {"Career Leaders - Batting", "Career Leaders - Pitching",
                                         "Single Season Leaders - Batting", "Single Season Leaders - Pitching",
                                         "Team Leaders"};
constexpr int kTeamTotalsItem = 5;
// The headings end where the widths used in encyclopediateamtotals add up: 10 for the name and 6
// for the wins end WON at column 16, then LST at 21, PCT at 26, and so on to 70. Change a width
// and its heading together.
constexpr const char* kTotalsHead1 = "            ----RECORD----  -------RUNS-------  -BAT AVG-  -HOME RUNS-";
constexpr const char* kTotalsHead2 = "             WON  LST  PCT    TEAM    OPP DIFF  TEAM  OPP   TEAM   OPP";
constexpr const char* kTotalsRule = "            ---- ---- ----  ------ ------ ----  ---- ----  ----- -----";

PWR_CText* statslabel(PWR_CWindow* w, float x, float y, const char* text) {
    auto* t = new UText(w, PWR_CPoint(x, y), text);
    fitlabelheight(t);
    return t;
}

// Appends a ratio as the host writes it.
void appendratio(float numerator, float denominator, int width, int style) {
    // The ratio is formed in tempmsg, whose old content is lost, and then added to msg, cut to the
    // room left before the terminator.
    dividedisplay(numerator, denominator, width, style, tempmsg, 0);
    std::strncat(msg, tempmsg, sizeof msg - std::strlen(msg) - 1);
}

}  // namespace

// "ABC 2025NC" gives "T" + "2025NC" + "ABC 2025NC", and the cut to 10 characters leaves
// "T2025NCABC". The year is taken from the fifth character on, so a club code must fill three
// places before the blank.
std::string encyclopediaseasonkey(const std::string& item) {
    std::string key(1, 'T');
    if (item.size() > 4) key.append(item, 4, std::string::npos);
    key += item;
    key.resize(std::min<size_t>(key.size(), 10));
    return enckey::upper(key);
}

void encyclopediateamtotals(const std::vector<std::string>& items, const UEncyclopediaFile& file) {
    reportline(kTotalsHead1, 1);
    reportline(kTotalsHead2, 1);
    UEncyclopediaTeamTotal sum{};
    for (const std::string& item : items) {
        // The result is not tested: a season missing from the file leaves workstatt all zero and
        // still prints its line.
        file.Read(encyclopediaseasonkey(item).c_str(), workstatt.b, sizeof workstatt.b);
        teambatleftright();
        teampitchleftright();
        const teamst& t = workstatt;
        const int w = t.won(), l = t.lost(), r = t.runs(), ra = t.runsAllowed();
        const int ab = teambatstats.line(tlb::kAtBats), h = teambatstats.line(tlb::kHits);
        const int oab = teampitchstats.line(tlp::kAtBats), oh = teampitchstats.line(tlp::kHits);
        const int hr = teambatstats.line(tlb::kHomeRuns), hra = teampitchstats.line(tlp::kHomeRuns);
        std::snprintf(msg, sizeof msg, "%-10.10s", item.c_str());
        buildprint(w, 6, msg);
        buildprint(l, 5, msg);
        appendratio(float(w), float(w + l), 5, 1);
        buildprint(r, 8, msg);
        buildprint(ra, 7, msg);
        buildprint(r - ra, 5, msg);
        appendratio(float(h), float(ab), 6, 2);
        appendratio(float(oh), float(oab), 5, 1);
        buildprint(hr, 7, msg);
        buildprint(hra, 6, msg);
        reportline(msg);
        // Counts are added up, not averages, so that the totals line can weigh the seasons
        // properly: 10 hits in 40 at bats and 30 in 60 make 40 in 100, which is .400, while the
        // mean of .250 and .500 would be .375.
        sum.wins += w, sum.losses += l, sum.runs += r, sum.runsAllowed += ra, sum.atBats += ab, sum.hits += h;
        sum.oppAtBats += oab, sum.oppHits += oh, sum.homeRuns += hr, sum.homeRunsAllowed += hra;
    }
    reportline(kTotalsRule);
    reportline(encyclopediatotalline("TOTALS", sum).c_str());
}

PWR_DEFINE_TYPE(UEncyclopediaStatsWindow, &UTabModalWindow::TypeInfo())

UEncyclopediaStatsWindow::UEncyclopediaStatsWindow(PWR_CDocument* opener, int m, UEncyclopediaFile* f)
    : UTabModalWindow(dialogowner(opener), PWR_CRect(0, 0, 2048, 2048), "Stats", UMODAL_ATTRIBUTES, 1),
      mode(std::clamp(m, 0, 3)),
      file(f),
      leaders(std::make_unique<UEncyclopediaLeaders>()) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    const PWR_CFont font("courier", 0, 8);
    font.Map(win);
    const int cw = std::max(1, font.GetTextWidth(win, "0"));
    const int width = int(80 * cw + 5 + 8 * uh);
    // A button takes a fifth of the inner width, in dialog units, but at least 20. With cw 8 and
    // uh 2 the width is 661 pixels, and (330.5 - 16) * 0.2 gives 62 units.
    const int buttonUnits = std::max(20, int((width / uh - 16) * 0.2f));

    float x = 7 * uh;
    const float top = 7 * uv, buttonBottom = top + 14 * uv;
    for (auto [title, command] : {std::pair{"Save...", kSave}, {"Print...", CMD_REPORT_PRINT}, {"Done", kDone}}) {
        new PWR_NButton(this, PWR_CRect(x, top, x + buttonUnits * uh, buttonBottom), title, command);
        x += (buttonUnits + 4) * uh;
    }

    // The report list's items by mode.
    PWR_CStringCollection items;
    if (mode == kBatter || mode == kPitcher) {
        for (const char* i : kPlayerItems) items.Add(i);
    } else if (mode == kTeam) {
        // The opener passes the club in msg, a shared buffer that the reports overwrite, so it is
        // copied before anything is printed. The walk's context points into this copy.
        abbreviation = msg;
        std::snprintf(tempmsg, sizeof tempmsg, "%s - All Seasons", abbreviation.c_str());
        items.Add(tempmsg);
        RWSortedVector names;
        context.selector = ENC_TEAM_SEASONS;
        context.list = &names;
        context.file = file;
        context.abbreviation = abbreviation.c_str();
        if (file && file->IsOpen()) file->Tree()->apl(file->Tree()->rootLocation(), encyclopediastatskey, &context);
        // Item 0 of the list is the all-seasons report, so seasonItems[i] belongs to list item i +
        // 1; WriteReport takes that 1 off again. The text is copied out before the strings are
        // destroyed.
        for (size_t i = 0; i < names.entries(); ++i) {
            const auto* s = static_cast<const UPlayerNameString*>(names.at(i));
            seasonItems.push_back(s->data());
            items.Add(s->data());
        }
        names.clearAndDestroy();
        // The context is a member and outlives the local list it points to.
        context.list = nullptr;
    } else {
        for (const char* i : kLeaderItems) items.Add(i);
        minPA = file ? file->Setting("MINPA") : 0;
        minIP = file ? file->Setting("MINIP") : 0;
    }
    const float rowTop = buttonBottom + 7 * uv;
    PWR_CText* reportLabel = statslabel(this, 7 * uh, rowTop, "Report");
    const float listLeft = reportLabel->GetFrame().Right() + 2 * uh;
    const float listWidth = 34 * float(cw) + 24;
    reportList = new UListButton(this, PWR_CRect(listLeft, rowTop, listLeft + listWidth, rowTop + 90 * uv), items, 0,
                                 kChosen);
    float below = std::max(reportLabel->GetFrame().Bottom(), rowTop + 14 * uv);

    if (mode == kLeaders) {
        // The minimums, club and position filters on one row.
        const float editTop = below + 7 * uv;
        float ex = 7 * uh;
        char value[16];
        // A value of -1 leaves the field empty, which the two filters start with; a minimum of 0
        // is shown as "0".
        struct Field {
            const char* label;
            int chars;
            UEdit** edit;
            int32_t shown;
        } fields[] = {{"Min PA: ", 4, &minPAEdit, minPA},
                      {"Min IP: ", 4, &minIPEdit, minIP},
                      {"Team: ", 4, &clubEdit, -1},
                      {"Pos: ", 2, &positionEdit, -1}};
        for (Field& f : fields) {
            PWR_CText* t = statslabel(this, ex, editTop, f.label);
            *f.edit = new UEdit(this, PWR_CPoint(t->GetFrame().Right() + uh, editTop), f.chars, 0);
            if (f.shown >= 0) {
                std::snprintf(value, sizeof value, "%d", int(f.shown));
                (*f.edit)->SetTitle(value);
            }
            ex = (*f.edit)->GetFrame().Right() + 7 * uh;
            below = std::max(below, (*f.edit)->GetFrame().Bottom());
        }
    }

    // The report box: as many lines as the screen holds, at least 24.
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    const int lineHeight = std::max(1, leading + ascent + descent);
    RCT screen{};
    xvt_vobj_get_client_rect(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), &screen);
    const float boxTop = below + 7 * uv;
    // The box takes what is left of the screen below it, less 60 pixels. On 700 pixels with boxTop
    // 100 and lines of 12, 540 / 12 gives 45 lines; a small screen still gets 24, and the box may
    // then reach past it.
    const int lines = std::max(24, (screen.bottom - screen.top - int(boxTop) - 60) / lineHeight);
    reportBox = new UReportBox(this, PWR_CRect(7 * uh, boxTop, 7 * uh + width, boxTop + lines * lineHeight + 4));
    reportBox->IReportBox(nullptr, 1, 1, 1, UCMD_NULL, UCMD_NULL, 1, 0, 0);
    reportBox->SetFont(font);
    whitereportbox(reportBox);
    Size(centeredrect(int(14 * uh + width), int(boxTop + lines * lineHeight + 4 + 7 * uv)));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// The host's printers must not keep writing to a box that goes with this window.
UEncyclopediaStatsWindow::~UEncyclopediaStatsWindow() { setreportbox(nullptr); }

short UEncyclopediaStatsWindow::Run() {
    linkhelp(this, kHelpTopic);
    bringtofront(this);
    WriteReport();
    reportList->Activate();
    SetKeyFocus(reportList);
    RunModal(0);
    return 1;
}

// The box is made the target before the first printit call, and the two printit calls enclose the
// whole report, so each case only writes its lines. A null file in club mode leaves the report
// empty.
void UEncyclopediaStatsWindow::WriteReport() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    setreportbox(reportBox);
    printit(0, 0, nullptr, 0, 0);
    switch (mode) {
        case kBatter:
        case kPitcher:
            // The second argument is 2 for batters and 3 for pitchers, the same numbers the
            // encyclopedia window uses for Report All.
            if (item == 4) fieldingreport(mode + 2);
            else playerreport(item + 1, mode + 2);
            break;
        case kTeam:
            if (!file) break;
            if (item == 0) encyclopediateamtotals(seasonItems, *file);
            else if (item - 1 < int(seasonItems.size())) WriteTeamSeason(seasonItems[size_t(item - 1)]);
            break;
        default: WriteLeaders(); break;
    }
    printit(1, 0, nullptr, 0, 0);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

void UEncyclopediaStatsWindow::WriteTeamSeason(const std::string& seasonItem) {
    // The season is read into teamstats[0] and copied to workstatt, so both hold the same club
    // when the printers run. An absent key gives zeros in both.
    file->Read(encyclopediaseasonkey(seasonItem).c_str(), teamstats[0].b, sizeof teamstats[0].b);
    workstatt = teamstats[0];
    std::snprintf(msg, sizeof msg, "Encyclopedia Team Statistics for %s", seasonItem.c_str());
    teamstatsprint(2);
    // The encyclopedia window may have left a player's seasons in this block, and they do not
    // belong in a club's report.
    playerstats[0].setCount(0);
    for (int i = 1; i <= 4; ++i) playerreport(i, 12);
    fieldingreport(12);
    for (int i = 1; i <= 4; ++i) playerreport(i, 13);
}

void UEncyclopediaStatsWindow::WriteLeaders() {
    if (!file || !file->IsOpen()) return;
    // A changed minimum is kept in the file for the next time.
    const int32_t pa = std::atoi(minPAEdit->GetText().data()), ip = std::atoi(minIPEdit->GetText().data());
    // The new minimum is taken over only when it has been written and committed; after a failed
    // write the report keeps using the old one. An emptied field reads as 0.
    if (pa != minPA && file->SetSetting("MINPA", pa)) minPA = pa;
    if (ip != minIP && file->SetSetting("MINIP", ip)) minIP = ip;
    // The context keeps bare pointers to these strings, so they are members and are set before the
    // context is filled.
    clubFilter = trimmedright(clubEdit->GetText().data());
    positionFilter = trimmedright(positionEdit->GetText().data());
    // The lists are emptied first, or a second report would add its entries to those of the last
    // one.
    leaders->Clear();
    context = UEncyclopediaStatsContext{};
    context.selector = item + 1;
    context.file = file;
    context.minPA = minPA;
    context.minIP = minIP;
    context.club = clubFilter.c_str();
    context.position = positionFilter.c_str();
    context.leaders = leaders.get();
    if (item == kTeamTotalsItem) {
        std::vector<UEncyclopediaTeamTotal> totals(kTeamTotalEntries);
        context.totals = totals.data();
        reportline("Team Totals", 1);
        reportline(kTotalsHead1, 1);
        reportline(kTotalsHead2, 1);
        file->Tree()->apl(file->Tree()->rootLocation(), encyclopediastatskey, &context);
        // The vector starts out zeroed, so the first entry without a club name marks the end of
        // those the walk filled.
        for (const UEncyclopediaTeamTotal& t : totals) {
            if (!t.team[0]) break;
            char lead[8];
            std::snprintf(lead, sizeof lead, "%3s", t.team);
            reportline(encyclopediatotalline(lead, t).c_str());
        }
        context.totals = nullptr;
        return;
    }
    if (item < 0 || item > 4) return;
    reportline(kLeaderTitles[item], 1);
    file->Tree()->apl(file->Tree()->rootLocation(), encyclopediastatskey, &context);
    // Items 0 and 2 give family 0 (batting), 1 and 3 give 1 (pitching), and Team Leaders gives 2.
    const int family = item == 4 ? 2 : item % 2;
    for (int c = 0; c < kLeaderCategories; ++c) {
        printit(3, 2, nullptr, 0, 0);
        reportline(encyclopediacategorytitle(family, c), 1);
        for (const std::string& l : encyclopedialeaderlines(*leaders, family, c, item < 4)) reportline(l.c_str());
    }
}

void UEncyclopediaStatsWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kDone: Close(); return;
        case kChosen:
            // With a negative position, when nothing is selected, the first report is shown.
            item = std::max(0, reportList->GetSelectPosition());
            WriteReport();
            return;
        case kSave: reportBox->SaveToFile(&CurrentPrintDirectory, nullptr); return;
        case CMD_REPORT_PRINT: reportBox->Print(GetFrame()); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}
