// A playoff league from the clubs chosen in the main window (command 115):
// one division of those clubs with their rosters, ballparks, designated
// hitter bytes and the league's maximum rules and lock, a new schedule and
// empty free agents, fresh statistics that keep the players' injuries and
// pitchers' rest, a first game date, and days off per club. The main
// window has begun the undo operation "Create Playoff League"; a result of
// 0 undoes it.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_copy.h"
#include "host/shared_state.h"
#include "host/team_stats_start.h"
#include "host/text_forms.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/league/manager_window.h"
#include "ui/league/new_league_name.h"
#include "ui/resources/menus.h"

namespace {

using newleague::setleague;

constexpr int kMaxCarried = 75;
constexpr size_t kTeamArea = leaguei::at::teams;
constexpr size_t kTeamAreaEnd = league::kTeamsEnd;  // the club entries only
constexpr size_t kDivisionTables = leaguei::at::subleagueNames;               // 3875 ..
constexpr size_t kDivisionTablesEnd = leaguei::at::designatedHitter;          // .. 4148

struct Arrow {
    ~Arrow() { CursorArrow(); }
};

int playoffnumber(const char* text, size_t n) {
    char part[8] = {};
    std::memcpy(part, text, n < sizeof part - 1 ? n : sizeof part - 1);
    return std::atoi(part);
}

// The two players' entries are the same player's: kind, year, initial,
// team text and last name equal.
bool sameplayer(const playerst& a, const playerst& b) {
    return a.type() == b.type() && a.year() == b.year() && a.initial() == b.initial() &&
           a.abbrev() == b.abbrev() && a.lastName() == b.lastName();
}

bool carried(const playerst& e) {
    if (e.type() == 'B') return e.injuryDays() != 0;
    if (e.type() == 'P') return e.injuryDays() != 0 || e.consecutiveGames() != 0 || e.daysToNext() != 0;
    return false;
}

bool askdate(int* month, int* day, int* year) {
    for (;;) {
        char answer[12] = {};
        if (!xvt_dm_post_string_prompt("Enter date of first playoff game (eg. 10/02/2000)", answer, 11)) return false;
        answer[10] = '\0';
        std::string digits;
        for (const char* p = answer; *p; ++p)
            if (*p != '/') digits += *p;
        digits = trimmedright(digits);
        if (digits.size() == 8 && digits.find_first_not_of("0123456789") == std::string::npos) {
            *month = playoffnumber(digits.c_str(), 2);
            *day = playoffnumber(digits.c_str() + 2, 2);
            *year = playoffnumber(digits.c_str() + 4, 4);
            if (*month >= 1 && *month <= 12 && *day >= 1 && *day <= 31 && *year >= 1000) return true;
        }
        errormessage("Invalid date - must use MM/DD/YYYY format - for example 10/02/2000");
    }
}

long playoffleague(UDocumentBase* document, const WindowRequest&) {
    auto* main = dynamic_cast<UManagerWindow*>(document->Window(DocumentWindow::Main));
    if (!main) return 0;
    Arrow arrow;
    auto source = std::make_unique<leaguei>(leagueinfo);
    const std::string sourceName = currentleague;

    // The chosen clubs, from the last row to the first; row 0 is the free
    // agents.
    bool chosen[league::kMaxTeams] = {};
    std::vector<playerst> carriedOver;
    std::vector<int> rows = main->teamList->GetSelectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it <= 0) continue;
        if (!main->teams.GetTeam(*it, 0)) return 0;
        if (currentteam[0] < league::kMaxTeams) chosen[currentteam[0]] = true;
        readplayerstats(0);
        for (int i = 0; i < playerstats[0].count(); ++i)
            if (carried(*playerstats[0].entry(i))) carriedOver.push_back(*playerstats[0].entry(i));
        if (int(carriedOver.size()) > kMaxCarried) {
            errormessage("Too many teams selected - function cancelled");
            return 0;
        }
    }
    std::string name;
    if (!newleague::askname("Enter 6 character playoff league name (eg. 1990PO)", sourceName.substr(0, 4) + "PO",
                            sourceName, &name))
        return 0;

    // The playoff league's record: one division of the chosen clubs. The
    // maximum rules and the lock, which lie past the club entries, stay.
    setleague(name);
    leagueinfo = *source;
    newleague::stampname(name);
    leagueinfo.b[leaguei::at::type] = 'P';
    leagueinfo.b[leaguei::at::subleagues] = 1;
    leagueinfo.b[leaguei::at::divisions] = 1;
    char title[league::kNameSize] = {};
    source->name(title, sizeof title);
    std::string t = title;
    t = trimmedright(t);
    if (t.size() > 12) t.resize(12);
    t += " Playoff";
    std::memset(leagueinfo.b + leaguei::at::name, 0, league::kNameSize);
    std::memcpy(leagueinfo.b + leaguei::at::name, t.c_str(), std::min(t.size(), league::kNameSize - 1));
    std::memset(leagueinfo.b + kDivisionTables, 0, kDivisionTablesEnd - kDivisionTables);
    std::memset(leagueinfo.b + kTeamArea, 0, kTeamAreaEnd - kTeamArea);
    std::memset(leagueinfo.b + leaguei::at::designatedHitter, 0, league::kMaxTeams);
    if (const std::string fault = newleague::existsfault(name); !fault.empty()) {
        errormessage(fault.c_str());
        return 0;
    }
    int month = 0, day = 0, year = 0;
    if (!askdate(&month, &day, &year)) return 0;

    CursorWait();
    // The chosen clubs fill the new slots in the order of their source
    // slots; the host copies each one's roster and ballpark into its slot.
    uint8_t clubs[league::kMaxTeams] = {};
    int copied = 0;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!source->team(slot)->inUse() || !chosen[slot]) continue;
        const int k = copied++;
        clubs[k] = uint8_t(slot + 1);
        std::memcpy(leagueinfo.team(k)->b, source->team(slot)->b, sizeof(TEAMINFO));
        leagueinfo.team(k)->b[TEAMINFO::at::division] = 1;
        leagueinfo.b[leaguei::at::designatedHitter + k] = source->b[leaguei::at::designatedHitter + slot];
        ++leagueinfo.b[leaguei::at::divisionTeamsAt(1)];
    }
    leagueinfo.b[leaguei::at::firstMonth] = uint8_t(month);
    leagueinfo.b[leaguei::at::firstDay] = uint8_t(day);
    le::put16(leagueinfo.b, leaguei::at::firstYear, uint16_t(year));
    const int weekday = weekdayfromdate(month, day, year);
    leagueinfo.b[leaguei::at::firstWeekday] = uint8_t(weekday == 0 ? 6 : weekday - 1);
    switch (copyleague(sourceName.c_str(), name.c_str(),
                       COPY_LEAGUE_NO_TRADED_KEYS | COPY_LEAGUE_NEW_SCHEDULE | COPY_LEAGUE_EMPTY_FREE_AGENTS, clubs)) {
        case COPY_LEAGUE_DONE: break;
        case COPY_LEAGUE_EXISTS: errormessage(newleague::existsfault(name).c_str()); return 0;
        case COPY_LEAGUE_FREE_AGENTS_EXIST:
            errormessage("ERROR: cannot create free agent file - it already exists!");
            return 0;
        case COPY_LEAGUE_FREE_AGENTS_UNWRITTEN: errormessage("ERROR: creating new free agents file!"); return 0;
        default: return 0;
    }
    freeagents = 0;
    if (!startleague()) return 0;

    static const char* const kDaysOff[] = {"1 Day Off",  "2 Days Off", "3 Days Off", "4 Days Off",
                                           "5 Days Off", "Reset All (15 Days)", nullptr};
    for (int k = 0; k < copied; ++k) {
        currentteam[0] = uint8_t(k);
        currentballpark = int16_t(k);
        // The club is the operation's own: whatever either user makes
        // current while its days off are asked, its days go to this club.
        host_take_league_operation();
        if (!readroster(0)) return 0;
        primeteamstats(0);
        addrostertostats(0);
        for (int i = 0; i < playerstats[0].count(); ++i) {
            playerst& e = *playerstats[0].entry(i);
            for (const playerst& c : carriedOver) {
                if (!sameplayer(e, c)) continue;
                e.set_injuryDays(c.injuryDays());
                if (e.type() != 'B') {
                    e.set_consecutiveGames(c.consecutiveGames());
                    e.set_daysToNext(c.daysToNext());
                }
                break;
            }
        }
        if (!writeplayerstats(0)) return 0;
        char abbrev[8] = {};
        leagueinfo.team(k)->abbrev(abbrev, sizeof abbrev);
        char question[96];
        std::snprintf(question, sizeof question, "How many days off for %s before first playoff game?", abbrev);
        const int answer = askuser("Days Off", nullptr, question, const_cast<const char**>(kDaysOff), 1, 0, 1);
        if (answer >= 0 && !autodayoff(0, answer == 5 ? 15 : answer + 1)) return 0;
    }
    return 1;
}

const bool playoffLeagueRegistered = registerwindowopener(CMD_PLAYOFF_LEAGUE, playoffleague);

}  // namespace
