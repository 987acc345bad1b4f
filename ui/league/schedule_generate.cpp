// The editor's "Generate": the numbers asked for, the matchup grid shown
// for the user to accept or edit, then the games placed into the editor's
// copy. A grid refused, or a schedule the generator could not finish,
// starts again from the numbers (with their defaults).
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "host/schedule_generator.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/schedule_hooks.h"
#include "ui/league/schedule_dialogs.h"
#include "ui/league/schedule_editor.h"

namespace {

constexpr const char* kTooManyDays =
    "Internal Error #3 - Too many game days generated with those settings.  Try a higher speed setting or change "
    "percentages or games per team.";
constexpr const char* kUnevenDays =
    "Internal Error #4 - Cannot generate a schedule with those settings.  Try a higher speed setting or change "
    "percentages or games per team.";
constexpr const char* kUnevenGrid =
    "Internal Error #2 while generating schedule.  Try a higher speed setting or change percentages or games per "
    "team.";

// The generated days into the editor's copy (transaction flags kept).
void takedays(ScheduleCopy& copy, const SCH* days) {
    for (int d = 0; d < sched::kDays; ++d)
        for (int g = 0; g < sched::kSlots; ++g) {
            ScheduleSlot& s = copy.days[size_t(d)].slots[size_t(g)];
            s = ScheduleSlot{};
            if (days[d].empty(g)) continue;
            s.visitors = int8_t(days[d].visitors(g));
            s.home = int8_t(days[d].home(g));
            s.flag = int8_t(days[d].flag(g));
            s.status = int16_t(days[d].status(g));
        }
}

}  // namespace

void UScheduleEditor::Generate() {
    WINDOW win = GetXVTWindow();
    auto say = [&](const char* text) {
        xvt_win_set_cursor(win, CURSOR_ARROW);
        errormessage(text);
    };
    const bool oneDivision = leagueinfo.b[league::kDivisions] == 1;
    for (;;) {
        schedulereset();
        schedparams p{162, oneDivision ? 100 : 60, 65, 10};
        if (!runscheduleparameters(&p.games, oneDivision ? nullptr : &p.division, &p.night, &p.speed)) return;
        xvt_win_set_cursor(win, CURSOR_WAIT);
        schedteams teams{};
        if (scheduleteams(&leagueinfo, &teams) != SCHED_OK) {
            say("Error - All divisions must contain at least 2 teams!");
            return;
        }
        uint8_t grid[schedgen::kPositions][schedgen::kPositions] = {};
        const int matched = schedulematchups(&leagueinfo, &teams, &p, grid);
        if (matched == SCHED_REFUSED) {
            // The counters hold 254 games a club at most.
            say("Games per team must be even and no more than 254.");
            continue;
        }
        if (matched != SCHED_OK) {
            say(kUnevenGrid);
            continue;
        }
        xvt_win_set_cursor(win, CURSOR_ARROW);
        auto* dialog = new UCreateScheduleDialog(itsParent, grid, &teams);
        if (dialog->Run() != 0) continue;
        xvt_win_set_cursor(win, CURSOR_WAIT);
        static SCH days[sched::kDays];
        for (int d = 0; d < sched::kDays; ++d) days[d] = SCH{};
        const int placed = scheduleplace(&teams, grid, &p, itsWeekday, days);
        if (placed == SCHED_CHAIRS) {
            say("Insufficient schedule chairs");
            continue;
        }
        if (placed == SCHED_TOO_MANY_DAYS || placed == SCHED_UNEVEN_DAYS || placed <= 0) {
            // The failed schedule stays in the copy until the user saves
            // another or cancels.
            if (placed != SCHED_EMPTY_GRID && placed != SCHED_REFUSED) takedays(itsCopy, days);
            say(placed == SCHED_TOO_MANY_DAYS ? kTooManyDays : kUnevenDays);
            continue;
        }
        takedays(itsCopy, days);
        leagueinfo.b[league::kGamesPerTeam] = uint8_t(p.games);
        char text[64];
        std::snprintf(text, sizeof text, "Schedule generated - %d total games placed", placed);
        say(text);
        return;
    }
}
