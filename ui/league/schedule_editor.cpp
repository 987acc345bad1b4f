/*
 * Lets the user edit, fill, import, save and play a league's schedule in one modal window. Run
 * loads the games and starters into itsCopy, and the commands then change that copy, with
 * itsCurrentDay and itsSelectedGame naming the slot they act on. After a change the game list is
 * rebuilt from the copy, and ShowGame sets the controls to the selected slot. Save writes the
 * copy, the starters and the league's start date and closes the window; Play sets the host's day
 * range first, saves, and then has the parent document start the games. At the end the editor
 * registers itself with the document's window registry.
 */
#include "ui/league/schedule_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/schedule_generator.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/drawn.h"
#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/autoplay_runs.h"
#include "ui/kit/document_base.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/question_box.h"
#include "ui/kit/schedule_hooks.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/tab_window.h"
#include "ui/resources/menus.h"
#include "ui/league/schedule_dialogs.h"

using namespace schedule_cmd;

namespace {

constexpr int kScheduleEditorButtonUnits = 56;

// The index of a round here plus one is the tens part of a playoff game's flag. The prefixes below
// and the series types of the playoff dialog use the same order.
const char* const kRoundNames[7] = {"Playoff Round 1",    "Playoff Round 2",    "NL Div Series", "AL Div Series",
                                    "NL Champion Series", "AL Champion Series", "World Series"};
const char* const kRoundPrefixes[7] = {"Rnd1-", "Rnd2-", "NLDS-", "ALDS-", "NLCS-", "ALCS-", "WS-"};

// A month outside 1 to 12 has length 0, so no day can fit in it.
int monthlength(int month, int year) {
    if (month < 1 || month > 12) return 0;
    return month == 2 && leapyear(year) ? 29 : dayspermonth[month - 1];
}

// The schedule's weekday index (0 Monday .. 6 Sunday) of a date.
int weekdayindex(int month, int day, int year) {
    // The host's value is one ahead of this index: 1 becomes 0 (Monday), and 0 drops to -1 and
    // wraps to 6 (Sunday).
    int w = weekdayfromdate(month, day, year) - 1;
    return w < 0 ? 6 : w;
}

// A list's selection as the display answers it: a row the list does not
// have (count rows) is no row at all.
int rowwithin(int row, int count) { return row >= 0 && row < count ? row : -1; }

}  // namespace

PWR_DEFINE_TYPE(UScheduleEditor, &UTabModalWindow::TypeInfo())

UScheduleEditor::UScheduleEditor(UDocumentBase* parent, const char* league, int16_t mode)
    : UTabModalWindow(dialogowner(parent), centeredrect(2048, 2048), "Schedule", UMODAL_ATTRIBUTES, 1),
      itsParent(parent),
      itsMode(mode == 1 ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    std::snprintf(itsLeague, sizeof itsLeague, "%.6s", league ? league : "");
    // The lists show rows of this team list, while the copy stores club slots. ConvertIndex goes
    // from row to slot and ReverseIndex back.
    itsTeams = UTeamList(itsLeague, 0);
    itsPlayoff = leagueinfo.b[league::kType] == 'P';
    itsStarted = leagueinfo.started();

    const float uh = hdialogunit, uv = vdialogunit;
    auto rect = [&](float x, float y, float w, float h) { return PWR_CRect(x * uh, y * uv, (x + w) * uh, (y + h) * uv); };
    const PWR_CStringCollection teams = stringcollection(itsTeams.GetNames());
    float x = 7;
    itsStatus = new UListButton(this, rect(x, 7, 48, 60), {}, -1, kStatus);
    x += 52;
    itsVisitors = new UListButton(this, rect(x, 7, 84, 120), teams, -1, kVisitors);
    x += 86;
    new PWR_CText(this, PWR_CPoint(x * uh, 9 * uv), " at ");
    x += 16;
    itsHome = new UListButton(this, rect(x, 7, 84, 120), teams, -1, kHome);
    x += 88;
    itsDayNight = new UListButton(this, rect(x, 7, 40, 40), stringcollection({"Day", "Night"}), -1, kDayNight);
    x += 44;
    if (itsPlayoff) {
        PWR_CStringCollection rounds;
        for (const char* r : kRoundNames) rounds.Add(r);
        // The round list sends the same command as the day/night list on purpose: the two
        // selections together make up one flag.
        itsRound = new UListButton(this, rect(x, 7, 84, 90), rounds, -1, kDayNight);
        x += 88;
    }
    for (UListButton* b : {itsStatus, itsVisitors, itsHome, itsDayNight, itsRound})
        if (b) b->Disable();

    float y = 26;
    // The start date can be changed only before the season has started. Without these fields
    // itsDate[0] stays null, which Run and DateChanged test.
    if (!itsStarted) {
        new PWR_CText(this, PWR_CPoint(7 * uh, (y + 2) * uv), "Starting Date: ");
        float dx = 74;
        const int widths[3] = {2, 2, 4};
        for (int i = 0; i < 3; ++i) {
            itsDate[i] = new UEdit(this, PWR_CPoint(dx * uh, y * uv), widths[i], short(0));
            itsDate[i]->SetMask(RWCRegexp("[0-9]*"));
            // The frame is in pixels, so it is divided by the dialog unit to go on in the units of
            // dx.
            dx = itsDate[i]->GetFrame().Right() / uh + 2;
            if (i < 2) {
                new PWR_CText(this, PWR_CPoint(dx * uh, (y + 2) * uv), " / ");
                dx += 12;
            }
        }
    }
    itsAddButton = new PWR_NButton(this, rect(160, y, 40, 13), "Add", kAdd);
    itsClearButton = new PWR_NButton(this, rect(204, y, 40, 13), "Clear", kClear);
    itsAddButton->Disable();
    itsClearButton->Disable();

    y = 44;
    new PWR_CText(this, PWR_CPoint(7 * uh, y * uv), "Day in Schedule        ");
    new PWR_CText(this, PWR_CPoint(130 * uh, y * uv), "Scheduled Games              ");
    const PWR_CFont fixed("fixed", 0, 8);
    itsDayList = new PWR_NListBox(this, rect(7, y + 10, 118, 150));
    itsDayList->SetFont(fixed);
    itsDayList->SetCommand(kDayList);
    itsGameList = new PWR_NListBox(this, rect(130, y + 10, 150, 150));
    itsGameList->SetFont(fixed);
    itsGameList->SetCommand(kGameList);

    // The buttons in a column right of the lists.
    const float bx = std::max(288.0f, x + 4);
    float by = y + 10;
    // Places one button and moves by down 18 units for the next. The row of lists above ends at x
    // = 293, or 381 with the round list, so this column starts at 297 or 385.
    auto button = [&](const char* title, long command, bool isDefault = false) {
        auto* b = new PWR_NButton(this, rect(bx, by, kScheduleEditorButtonUnits, 14), title, command, isDefault);
        by += 18;
        return b;
    };
    if (itsMode == 0) button("OK", kOk, true);
    else {
        button("Play Day", kPlayDay, true);
        button("Play To Day", kPlayToDay);
        button("Play All", kPlayAll);
    }
    button("Cancel", kCancel);
    if (itsPlayoff) button("Add Series", kAddSeries);
    // Generating and importing are offered for a regular league in maintenance mode before its
    // season starts. Other regular leagues can just export, and a playoff league gets "Add Series"
    // instead.
    if (!itsPlayoff && itsMode == 0 && !itsStarted) {
        button("Generate", kGenerate);
        button("Export", kExport);
        button("Import", kImport);
    } else if (!itsPlayoff) {
        button("Export", kExport);
    }
    // The lists end at 204 units and five buttons, the most a case adds, reach 54 + 5 * 18 = 144,
    // so the lists decide the height: 211 with the margin.
    Size(centeredrect(int((bx + kScheduleEditorButtonUnits + 7) * uh), int(std::max(by, y + 160) * uv + 7 * uv)));

    // The start date: the league's, else the first Monday on or after
    // April 1 of the league's year.
    itsMonth = leagueinfo.b[league::kFirstMonth];
    itsDay = leagueinfo.b[league::kFirstDay];
    itsYear = le::u16(leagueinfo.b, league::kFirstYear);
    // The remainder keeps a stored weekday usable as an index in DayText.
    itsWeekday = leagueinfo.b[league::kFirstWeekday] % 7;
    // A zero month or day means that the league has no start date yet.
    if (itsMonth == 0 || itsDay == 0) {
        itsYear = leagueinfo.year();
        itsMonth = 4;
        const int w = weekdayindex(4, 1, itsYear);
        // With April 1 on a Wednesday, w is 2 and the first Monday is 1 + 7 - 2 = April 6. A
        // Sunday gives April 2, and a Monday April 1 itself.
        itsDay = w == 6 ? 2 : w == 0 ? 1 : 1 + 7 - w;
        itsWeekday = 0;
    }
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UScheduleEditor::~UScheduleEditor() = default;

int16_t UScheduleEditor::Run() {
    linkhelp(this, XVT_HELP_TID(353 + itsMode));
    // The result outlives the window, which is gone when the loop ends.
    scheduleeditorresult() = 0;
    // The schedule is read first; if that fails the starters are not tried. Either failure closes
    // the window without entering the modal loop and answers 0.
    if (!readschedulefile(itsCopy, &itsCurrentDay) || !readschedulestarters(itsCopy)) {
        Close();
        return 0;
    }
    FillDayList();
    FillGameList();
    if (itsDate[0]) {
        const int values[3] = {itsMonth, itsDay, itsYear};
        for (int i = 0; i < 3; ++i) itsDate[i]->SetText(std::to_string(values[i]).c_str());
    }
    bringtofront(this);
    if (itsDate[0]) {
        itsDate[0]->Activate();
        SetKeyFocus(itsDate[0]);
        itsDate[0]->SelectAll();
    } else {
        SetKeyFocus(itsDayList);
    }
    RunModal(0);
    return scheduleeditorresult();
}

// Walks day by day from the start date, carrying month and year. From Monday, April 6, the row of
// d = 30 reads day 31 and May 6, with weekday index 30 % 7 = 2.
std::string UScheduleEditor::DayText(int d) const {
    int m = itsMonth, day = itsDay, y = itsYear, w = itsWeekday;
    for (int i = 0; i < d; ++i) {
        if (++day > monthlength(m, y)) {
            day = 1;
            if (++m > 12) m = 1, ++y;
        }
        w = (w + 1) % 7;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%2d - %.3s, %.3s %2d, %d", d + 1, dayofweek[w], month[(m + 11) % 12], day, y);
    return text;
}

// A playoff flag holds ten times the round number plus the time of day. Flag 31 splits into units
// 1 and round 3 and shows as "NLDS-night"; a flag up to 9 has no round. The final "Played" of the
// status chain would also catch an empty slot, but GameCount keeps those out of the list.
std::string UScheduleEditor::GameText(int d, int g) const {
    const ScheduleSlot& s = itsCopy.days[size_t(d)].slots[size_t(g)];
    const char* status = s.status == kStatusNew    ? ""
                         : s.status == kStatusHold ? "Hold"
                         : s.status == kStatusAuto ? "Auto"
                         : s.status == kStatusManual ? "Manual"
                                                     : "Played";
    int units = s.flag;
    const char* prefix = "";
    if (itsPlayoff && s.flag != -1) {
        units = s.flag <= 9 ? s.flag : s.flag % 10;
        const int r = (s.flag - units) / 10;
        prefix = kRoundPrefixes[std::clamp(r - 1, 0, 6)];
    }
    const char* time = units < 0 ? "" : units == 0 ? "day" : "night";
    char text[80];
    std::snprintf(text, sizeof text, "%2d.%-6s %-3.3s at %-3.3s (%s%s)", g + 1, status,
                  leagueclubabbrev(s.visitors).c_str(), leagueclubabbrev(s.home).c_str(), prefix, time);
    return text;
}

void UScheduleEditor::FillDayList() {
    PWR_CStringCollection rows;
    for (int d = 0; d < sched::kDays; ++d) rows.Add(DayText(d).c_str());
    itsDayList->Clear();
    itsDayList->Insert(rows);
    if (itsCurrentDay >= 0) itsDayList->SelectItem(itsCurrentDay);
}

// Without a current day GameCount is 0, so GameText is never called with day -1.
void UScheduleEditor::FillGameList() {
    PWR_CStringCollection rows;
    for (int g = 0, n = GameCount(); g < n; ++g) rows.Add(GameText(itsCurrentDay, g).c_str());
    itsGameList->Clear();
    itsGameList->Insert(rows);
    if (itsSelectedGame >= 0) itsGameList->SelectItem(itsSelectedGame);
}

// Null when no day or no game is selected. The pointer leads into itsCopy and names a position,
// not a game: after "Clear" has shifted the slots it refers to whatever moved there.
ScheduleSlot* UScheduleEditor::Selected() {
    if (itsCurrentDay < 0 || itsCurrentDay >= sched::kDays || itsSelectedGame < 0 || itsSelectedGame >= sched::kSlots)
        return nullptr;
    return &itsCopy.days[size_t(itsCurrentDay)].slots[size_t(itsSelectedGame)];
}

// Counts up to the first empty slot, so it relies on a day's games standing without gaps from slot
// 0. "Clear" and "Add" keep it that way, and a row of the game list is therefore also a slot
// index.
int UScheduleEditor::GameCount() const {
    if (itsCurrentDay < 0 || itsCurrentDay >= sched::kDays) return 0;
    int g = 0;
    while (g < sched::kSlots && itsCopy.days[size_t(itsCurrentDay)].slots[size_t(g)].status >= kStatusNew) ++g;
    return g;
}

int UScheduleEditor::TeamRow(int club) const { return club < 0 ? -1 : itsTeams.ReverseIndex(club); }

// Brings the lists and the Clear button in line with the selected slot. Clubs, time and round are
// selected before the test for a played game, so that such a game is still shown in full while its
// controls are locked.
void UScheduleEditor::ShowGame() {
    ScheduleSlot* s = Selected();
    UListButton* lists[5] = {itsStatus, itsVisitors, itsHome, itsDayNight, itsRound};
    if (!s) {
        for (UListButton* b : lists)
            if (b) selectlistitem(b, -1), b->Disable();
        itsClearButton->Disable();
        return;
    }
    itsVisitors->Enable();
    itsHome->Enable();
    selectlistitem(itsVisitors, TeamRow(s->visitors));
    selectlistitem(itsHome, TeamRow(s->home));
    itsDayNight->Enable();
    const int units = s->flag <= 9 ? s->flag : s->flag % 10;
    selectlistitem(itsDayNight, units < 0 ? -1 : std::min(units, 1));
    if (itsRound) {
        itsRound->Enable();
        // Flag 11 gives round 1, which is row 0 of the list; a flag without a round selects
        // nothing.
        const int r = s->flag < 0 ? 0 : (s->flag - units) / 10;
        selectlistitem(itsRound, r < 1 ? -1 : std::min(r, 7) - 1);
    }
    if (s->Played()) {
        itsStatus->IListButton(stringcollection({"Played"}), 0);
        for (UListButton* b : lists)
            if (b) b->Disable();
        itsClearButton->Disable();
        return;
    }
    // The rows are set anew each time because a played game leaves "Played" as the sole entry.
    PWR_CStringCollection items = stringcollection({"Hold", "Auto", "Manual"});
    if (itsStarted) items.Add("Played");
    // Status and row differ by one: Hold -1, Auto 0 and Manual 1 are rows 0, 1 and 2. A new game
    // has no row yet.
    itsStatus->IListButton(items, s->status == kStatusNew ? -1 : s->status + 1);
    itsStatus->Enable();
    itsClearButton->Enable();
}

void UScheduleEditor::DoCommand(long command, void* data) {
    switch (command) {
        case kOk:
            // A successful Save has closed the window, so nothing here may use a member after it.
            Save();
            return;
        case kCancel: {
            // Answer 0 saves, and if the save fails the editor stays open. The other answer drops
            // the changes and leaves the result at 0.
            if (askuser("Cancel", nullptr, "Save any changes that were made to the schedule?", yesorno, 0, 0, 1) == 0)
                Save();
            else {
                rereadoptions();
                Close();
            }
            return;
        }
        case kDate: DateChanged(); return;
        // Every row and item below is the display's answer: one the list
        // does not hold is taken as no choice (day, game) or changes
        // nothing (the game's lists), never as an index into the copy.
        case kDayList:
            itsCurrentDay = rowwithin(itsDayList->GetSelectPosition(), sched::kDays);
            // The selected game belonged to the previous day, so it is dropped before the list is
            // filled for the new one.
            itsSelectedGame = -1;
            FillGameList();
            ShowGame();
            itsCurrentDay >= 0 ? itsAddButton->Enable() : itsAddButton->Disable();
            itsClearButton->Disable();
            return;
        case kGameList:
            itsSelectedGame = rowwithin(itsGameList->GetSelectPosition(), GameCount());
            ShowGame();
            return;
        case kStatus: StatusChosen(); return;
        case kVisitors:
        case kHome:
            if (ScheduleSlot* s = Selected()) {
                UListButton* list = command == kVisitors ? itsVisitors : itsHome;
                const int club = itsTeams.ConvertIndex(list->GetSelectPosition());
                // The test comes before the cast to int8_t, so a row without a club leaves the
                // slot as it was.
                if (club < 0 || club >= league::kMaxTeams) return;
                (command == kVisitors ? s->visitors : s->home) = int8_t(club);
                FillGameList();
            }
            return;
        case kDayNight:
            if (ScheduleSlot* s = Selected()) {
                // In a regular league the flag is the row itself: 0 day, 1 night, -1 unset. In a
                // playoff league a night game of the World Series is 1 + 10 * (6 + 1) = 71, the
                // highest flag, which still fits an int8_t.
                int flag = itsDayNight->GetSelectPosition();
                const int round = itsRound ? itsRound->GetSelectPosition() : -1;
                if (flag < -1 || flag > 1 || round < -1 || round >= int(std::size(kRoundNames))) return;
                // A round chosen before the time of day counts as a day game
                // of that round (the flag never reads as another round).
                if (itsRound) flag = std::max(flag, 0) + 10 * (std::max(round, 0) + 1);
                s->flag = int8_t(flag);
                FillGameList();
            }
            return;
        case kClear:
            if (Selected()) {
                auto& slots = itsCopy.days[size_t(itsCurrentDay)].slots;
                // The later games move down one slot and the last slot is emptied, which keeps the
                // day free of gaps. The selection stays on the same row, now the following game,
                // or is dropped when the cleared game was the last.
                for (int g = itsSelectedGame; g + 1 < sched::kSlots; ++g) slots[size_t(g)] = slots[size_t(g + 1)];
                slots[sched::kSlots - 1] = ScheduleSlot{};
                if (slots[size_t(itsSelectedGame)].status == kStatusEmpty) itsSelectedGame = -1;
                FillGameList();
                ShowGame();
            }
            return;
        case kAdd: {
            if (itsCurrentDay < 0) return;
            auto& slots = itsCopy.days[size_t(itsCurrentDay)].slots;
            int g = 0;
            while (g < sched::kSlots && slots[size_t(g)].status != kStatusEmpty) ++g;
            if (g == sched::kSlots) return;
            // The new status is enough to make the slot count as a game in the list. The file will
            // not keep it until both clubs, the flag and a status have been chosen.
            slots[size_t(g)].status = kStatusNew;
            itsSelectedGame = g;
            FillGameList();
            ShowGame();
            if (itsRound) itsRound->SelectItem(0);
            return;
        }
        case kPlayDay: Play(itsCurrentDay, 0); return;
        case kPlayToDay: Play(itsCurrentDay, 2); return;
        case kPlayAll: Play(sched::kDays - 1, 1); return;
        case kGenerate:
            Generate();
            FillGameList();
            return;
        case kExport: exportschedule(itsCopy); return;
        case kImport: Import(); return;
        case kAddSeries: {
            std::vector<std::string> days;
            // All 250 days are offered, so the row chosen in the dialog is the day index itself.
            for (int d = 0; d < sched::kDays; ++d) days.push_back(DayText(d));
            auto* dialog = new UAddPlayoffSeriesDialog(this, itsTeams.GetNames(), days);
            SeriesChoice choice;
            if (dialog->Run(&choice))
                AddSeries(choice.format, choice.startDay, choice.visitorRow, choice.homeRow, choice.round);
            FillGameList();
            return;
        }
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

// Applies the status row to the selected game. The first three rows just set the status; "Played"
// asks for the score and takes effect only if a record was written.
void UScheduleEditor::StatusChosen() {
    ScheduleSlot* s = Selected();
    if (!s) return;
    const int item = itsStatus->GetSelectPosition();
    // "Played" (3) is offered once the season has started; a played game
    // offers nothing to choose.
    if (s->Played() || item < -1 || item > (itsStarted ? 3 : 2)) return;
    if (item == 3) {
        // The score dialog is not told the day: its record takes the date from the globals mm and
        // dd, so whatever sets them has to run before it opens.
        figurescheduleday(itsCurrentDay);
        auto* dialog = new UReportScoreDialog(itsParent, s->visitors, s->home);
        const int r = dialog->Run();
        s = Selected();
        // The answer is the number of the record just written, at least 1, so the status becomes 3
        // or more and the slot counts as played from then on. After a cancel the list goes back to
        // the row of the unchanged status.
        if (r >= 0) s->status = int16_t(r + 2);
        else selectlistitem(itsStatus, s->status == kStatusNew ? -1 : s->status + 1);
        ShowGame();
    } else if (item >= 0) {
        s->status = int16_t(item - 1);
    }
    FillGameList();
}

// Takes the three date fields as the new start of the schedule. Games are stored by day index, so
// they keep their place and move to other dates along with it.
void UScheduleEditor::DateChanged() {
    if (!itsDate[0]) return;
    int v[3];
    for (int i = 0; i < 3; ++i) v[i] = std::atoi(itsDate[i]->GetText().data());
    int m = v[0], d = v[1], y = v[2];
    // A two-digit year is taken as 19xx, so 95 becomes 1995.
    if (y < 100) y += 1900;
    // An impossible or unfinished date is ignored without a message and the last good one stays:
    // February 30 fails the month's length, and a year of 199 the lower limit.
    if (m < 1 || m > 12 || d < 1 || d > monthlength(m, y) || y < 1800) return;
    if (m == itsMonth && d == itsDay && y == itsYear) return;
    itsMonth = m;
    itsDay = d;
    itsYear = y;
    itsWeekday = weekdayindex(m, d, y);
    FillDayList();
}

// Checks the copy, writes it and closes the window. False means that the window is still open;
// after true the caller must not touch the editor.
bool UScheduleEditor::Save() {
    // A club set to play itself cannot be kept in the file: the user is
    // told which game it is, and the editor stays open with it.
    for (int d = 0; d < sched::kDays; ++d)
        for (int g = 0; g < sched::kSlots; ++g) {
            const ScheduleSlot& s = itsCopy.days[size_t(d)].slots[size_t(g)];
            // Slots the file does not keep are passed over, so a half-entered game never blocks a
            // save.
            if (!s.Kept() || s.visitors != s.home) continue;
            xvt_dm_post_error("Game %d of day %d has %s playing itself - the schedule cannot be saved", g + 1, d + 1,
                              leagueclubabbrev(s.home).c_str());
            return false;
        }
    int lastGameDay = -1;
    if (!writeschedulefile(itsCopy, &lastGameDay)) {
        // The editor stays open with its changes; the old file stays.
        xvt_dm_post_error("%s", "Error writing schedule file");
        return false;
    }
    // The starters go into the rosters only once the schedule file is in place, so a failed write
    // leaves the rosters alone too.
    writeschedulestarters(itsCopy);
    // A play range reaching the last of the 250 days, as "Play All" sets it, is shortened to the
    // last day with a game. The play range must therefore be set before Save is called.
    if (lastday == sched::kDays - 1) lastday = int16_t(lastGameDay);
    leagueinfo.b[league::kFirstMonth] = uint8_t(itsMonth);
    leagueinfo.b[league::kFirstDay] = uint8_t(itsDay);
    le::put16(leagueinfo.b, league::kFirstYear, uint16_t(itsYear));
    leagueinfo.b[league::kFirstWeekday] = uint8_t(itsWeekday);
    // The result turns to 1 only when the league record, which carries the start date, has been
    // written as well.
    if (writeleague(1)) scheduleeditorresult() = 1;
    Close();
    return true;
}

void UScheduleEditor::Play(int lastDay, int allDays) {
    // The range is the host's, the running one's as long as it runs.
    if (autoplayrefused()) return;
    // These globals are the range that the autoplay command works from. They are set before Save
    // because Save may shorten lastday.
    currentday = 0;
    lastday = int16_t(lastDay);
    alldays = int16_t(allDays);
    UDocumentBase* parent = itsParent;
    // The window is gone after a save: only the parent is used after it.
    if (Save() && parent) parent->DoCommand(kAutoplay);
}

void UScheduleEditor::Import() {
    FILE_SPEC spec{};
    std::snprintf(spec.dir.path, sizeof spec.dir.path, "%s", GameDirectory.path);
    std::snprintf(spec.type, sizeof spec.type, "%s", "txt");
    SelectDirectory(nullptr);
    // The file is chosen and opened before anything is cleared, so a cancel or a file that does
    // not open leaves the games alone.
    if (xvt_dm_post_file_open(&spec, "Select schedule text file to import:") != FL_OK) return;
    s_dir chosen{};
    std::snprintf(chosen.path, sizeof chosen.path, "%s", spec.dir.path);
    FILE* in = dfopen(&chosen, spec.name, "r");
    if (!in) {
        std::snprintf(msg, sizeof msg, "Error occured while opening %s text file!", spec.name);
        errormessage(msg);
        return;
    }
    itsCopy.days[0].transaction = 0;
    // Clearing the games keeps the transaction flags, which is why that of the first day is reset
    // separately. This changes just the copy; the schedule file stays as it is until Save.
    itsCopy.ClearGames();
    const std::string pitchersName = std::string(currentleague) + "schpit.txt";
    // Opened for writing, so the list of pitchers left over from an earlier import is replaced.
    FILE* pitchers = dfopen(&RosterDirectory, pitchersName.c_str(), "w");
    if (!pitchers) {
        std::snprintf(msg, sizeof msg, "Error occured while opening %s text file!", pitchersName.c_str());
        errormessage(msg);
        std::fclose(in);
        // The games are gone from the copy: the list must not show them.
        FillGameList();
        return;
    }
    importschedule(itsCopy, in, pitchers);
    std::fclose(in);
    std::fclose(pitchers);
    FillGameList();
}

// Puts one playoff game into the first slot of the day without a visiting club. A day past the end
// of the schedule or a full day adds nothing: a best of 5 (2-3) starting on day index 248 keeps
// its games on 248 and 249 and loses the other three.
void UScheduleEditor::AddSeriesGame(int day, int visitorRow, int homeRow, int round) {
    if (day < 0 || day >= sched::kDays || round < 0 || round >= int(std::size(kRoundNames))) return;
    const int visitors = itsTeams.ConvertIndex(visitorRow), home = itsTeams.ConvertIndex(homeRow);
    if (visitors < 0 || home < 0 || visitors >= league::kMaxTeams || home >= league::kMaxTeams) return;
    auto& slots = itsCopy.days[size_t(day)].slots;
    for (ScheduleSlot& s : slots) {
        if (s.visitors != -1) continue;
        // Starting from an empty slot also removes starters left over from an earlier game.
        s = ScheduleSlot{};
        s.visitors = int8_t(visitors);
        s.home = int8_t(home);
        // Series games are entered as night games: round 0 gives 11 and round 6 gives 71.
        s.flag = int8_t(10 * (round + 1) + 1);
        s.status = kStatusHold;
        return;
    }
}

void UScheduleEditor::AddSeries(int format, int s, int visitorRow, int homeRow, int round) {
    // One game of a series: its distance in days from the first game and whose park it is in. Gaps
    // in the offsets are days off.
    struct Game {
        int offset;
        bool atVisitor;
    };
    static const std::vector<Game> kFormats[3] = {
        {{0, true}, {1, true}, {3, false}, {4, false}, {5, false}},
        {{0, false}, {1, false}, {3, true}, {4, true}, {6, false}},
        {{0, false}, {1, false}, {3, true}, {4, true}, {5, true}, {7, false}, {8, false}},
    };
    if (format < 0 || format > 2) return;
    // With format 0 and start day 100, the games on 100 and 101 are in the visiting club's park
    // and those on 103, 104 and 105 in the home club's. Every game of the full length is entered.
    for (const Game& g : kFormats[format]) {
        // A game at a club is played in its park: that club is at home.
        if (g.atVisitor) AddSeriesGame(s + g.offset, homeRow, visitorRow, round);
        else AddSeriesGame(s + g.offset, visitorRow, homeRow, round);
    }
}

namespace {

// The editor for the current league, made and run through the document's
// window registry.
PWR_CWindow* makeeditor(UDocumentBase* document, int16_t mode) {
    // The league is read before the editor is made, since its constructor takes the type, the
    // start date and the season state from leagueinfo.
    readleague(1);
    return new UScheduleEditor(document, currentleague, mode);
}
PWR_CWindow* makemaintenance(UDocumentBase* document, const PWR_CRect&) { return makeeditor(document, 0); }
PWR_CWindow* makeplaying(UDocumentBase* document, const PWR_CRect&) { return makeeditor(document, 1); }
// The cast holds because this starter is registered just for the two makers above, which create
// nothing else.
void starteditor(PWR_CWindow* window) { static_cast<UScheduleEditor*>(window)->Run(); }

// The main window's schedule commands: maintenance (105), and playing a
// scheduled game (351, mode 1). The editor runs modally; its result is
// the command's.
long openeditor(UDocumentBase* document, const WindowRequest& request) {
    // The editor runs inside this call. The returned pointer is only tested, never followed, and
    // the result is read from the shared value that outlives the window.
    PWR_CWindow* w = document->OpenWindow(request.mode ? DocumentWindow::SchedulePlay : DocumentWindow::Schedule,
                                          PWR_CRect(0, 0, 640, 480));
    return w ? scheduleeditorresult() : 0;
}

// The initializer of a namespace constant does the registration, so it happens without a call from
// elsewhere. The && stops at the first registration that answers false. One opener serves both
// windows, and the request's mode picks between them.
const bool scheduleEditorRegistered = registerdocumentwindow(DocumentWindow::Schedule, makemaintenance, starteditor) &&
                        registerdocumentwindow(DocumentWindow::SchedulePlay, makeplaying, starteditor) &&
                        registerwindowopener(CMD_SCHEDULE_MAINTENANCE, openeditor);

}  // namespace
