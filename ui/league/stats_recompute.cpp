// The main window's statistics recompute: each club's statistics brought in
// line with its roster (a club that has played no game starts afresh), and
// its team pitching totals summed again from its pitchers, with the team's
// own adjustments (earned runs taken off, combined shutouts) added; then
// every traded player's entries linked again with his record in a traded
// file started anew, which sums his seasons with each club. The
// main window has made the league current and begun an operation with no
// name: nothing here can be undone.
#include <strings.h>

#include <cstdio>
#include <map>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/stats_adders.h"
#include "host/stats_recompute.h"
#include "host/traded_stats.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"

namespace {

// Whether the club has played: its row or its column of the head-to-head
// table holds a game.
bool hasplayed(int club) {
    int games = 0;
    for (int other = 0; other < leaguest::kClubs; ++other)
        games += leaguestats.winsOver(club, other) + leaguestats.winsOver(other, club);
    return games != 0;
}

// The club's team record with its pitching totals summed from side 0's
// statistics.
bool sumpitching(int club) {
    if (!opencloseteamstats(0)) return false;
    const int read = readwriteteamstats(0, 0, club);
    opencloseteamstats(3);
    if (!read) return false;
    sumteampitching(teamstats[0], playerstats[0]);
    if (!opencloseteamstats(2)) return false;
    const int written = readwriteteamstats(1, 0, club);
    opencloseteamstats(3);
    return written != 0;
}

// Whether a club's entry and a traded record are the same player's: the
// same season, kind, initial and last name (without regard to case). A
// player's entries with his clubs carry each club's abbreviation, so the
// club is not compared; the entries' common old number is (the caller's).
bool samerecordplayer(const playerst& entry, const playerst& record) {
    return entry.year() == record.year() && entry.type() == record.type() && entry.initial() == record.initial() &&
           strcasecmp(entry.lastName().c_str(), record.lastName().c_str()) == 0;
}

// The entry appended to the traded file under the next number: the record
// first, then the count that makes it part of the file. A 256th record is
// refused (a record's number is kept in one byte).
bool appendtraded(playerst& entry) {
    int16_t count = 0;
    if (!openclosetradedstats(0)) return false;
    const bool read = IO_SI(rstatsf, &count, IO_READ) != 0;
    openclosetradedstats(4);
    if (!read || count < 0) return false;
    if (count >= traded_file::kMaxRecords) {
        errormessage(traded_file::kFullMessage);
        return false;
    }
    if (!openclosetradedstats(3)) return false;
    entry.set_multiTeam(count + 1);
    batterstats = entry;
    bool ok = IO_batterst(rstatsf, &batterstats, IO_WRITE) != 0;
    ok = openclosetradedstats(4) && ok;
    if (!ok) return false;
    tradedplayers = ++count;
    if (!openclosetradedstats(2)) return false;
    ok = std::fseek(rstatsf, 0, SEEK_SET) == 0 && IO_SI(rstatsf, &count, IO_WRITE);
    return openclosetradedstats(4) && ok;
}

// One entry of a traded player relinked: merged into the record his other
// entries already made in the file started anew, or appended as its first.
// renumbered maps the entries' old numbers to the new ones.
void relink(playerst& entry, std::map<int, int>& renumbered) {
    const int old = entry.multiTeam();
    const auto known = renumbered.find(old);
    playerst record;
    if (known != renumbered.end() && readtradednumber(known->second, &record) && samerecordplayer(entry, record)) {
        entry.set_multiTeam(known->second);
        if (entry.type() == 'P') {
            workstatp = entry;
            pitcherstats = record;
            addinpitcherstats(1);
            readwritetraded(1, 0);
        } else {
            workstatb = entry;
            batterstats = record;
            addinbatterstats(1);
            readwritetraded(0, 0);
        }
        return;
    }
    // A player the file cannot take keeps his old number.
    playerst appended = entry;
    if (appendtraded(appended)) {
        entry.set_multiTeam(appended.multiTeam());
        renumbered[old] = appended.multiTeam();
    }
}

// Every traded player's entries linked again with one record in a traded
// file started anew (count 0), which they sum.
bool relinktraded() {
    int16_t none = 0;
    if (!openclosetradedstats(1)) return false;
    bool ok = IO_SI(rstatsf, &none, IO_WRITE) != 0;
    if (!(openclosetradedstats(4) && ok)) return false;
    tradedplayers = 0;
    std::map<int, int> renumbered;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        currentteam[0] = uint8_t(club);
        if (!readplayerstats(0)) continue;
        statblock& block = playerstats[0];
        for (int i = 0; i < block.count(); ++i)
            if (block.entry(i)->multiTeam()) relink(*block.entry(i), renumbered);
        writeplayerstats(0);
    }
    return true;
}

bool recompute() {
    if (!readleaguestats(0)) return false;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return false;
        if (hasplayed(club) ? !readplayerstats(0) : !primeteamstats(0)) return false;
        addrostertostats(0);
        writeplayerstats(0);
        if (!sumpitching(club)) return false;
    }
    if (!relinktraded()) return false;
    carboncopyleague(0, 1);
    return true;
}

long RecomputeStats(UDocumentBase*, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    CursorWait();
    const bool done = recompute();
    CursorArrow();
    return done ? 1 : 0;
}

const bool statsRecomputeRegistered = registerwindowopener(CMD_RECOMPUTE_STATISTICS, RecomputeStats);

}  // namespace
