// The season statistics as the team statistics editor's and the
// recompute's tests look at them (host copy, the league current): a traded
// player's record beside his entries with his clubs, a club's totals and
// the head-to-head table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/le.h"
#include "host/league_records.h"
#include "host/traded_stats.h"
#include "tests/ui/scenes/scene.h"

namespace {

// Figures that sum over a batter's clubs, and over a pitcher's.
struct Figure {
    const char* name;
    int (*of)(const playerst&);
};
const Figure kFigures[] = {
        {"games", [](const playerst& e) { return int(e.games()); }},
        {"ab", [](const playerst& e) { return e.isPitcher() ? e.pitAtBatsVsR() + e.pitAtBatsVsL() : e.atBats(); }},
        {"hits", [](const playerst& e) { return e.isPitcher() ? e.hitsAllowed() : e.hits(); }},
        {"runs", [](const playerst& e) { return e.isPitcher() ? int(e.runsAllowed()) : int(e.runs()); }},
};

}  // namespace

// traded_sums: the traded file's count, and for record 1 each figure as
// the record holds it and as its player's entries with every club sum it
// ("games=12/12"), how many entries carry its number, and its status.
KV_SCENE(traded_sums) {
    std::vector<playerst> records(traded_file::kMaxRecords);
    const int count = readalltradedstats(records.data(), int(records.size()));
    if (count < 1) return "ok count=" + std::to_string(count);
    const playerst& rec = records[0];
    int sums[std::size(kFigures)] = {};
    int entries = 0;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        currentteam[0] = uint8_t(club);
        if (!readplayerstats(0)) return "error read";
        for (int i = 0; i < playerstats[0].count(); ++i) {
            const playerst& e = *playerstats[0].entry(i);
            if (e.multiTeam() != 1) continue;
            ++entries;
            for (size_t f = 0; f < std::size(kFigures); ++f) sums[f] += kFigures[f].of(e);
        }
    }
    std::string out = "ok count=" + std::to_string(count) + " entries=" + std::to_string(entries) +
                      " number=" + std::to_string(rec.multiTeam()) + " status=" + char(rec.status());
    for (size_t f = 0; f < std::size(kFigures); ++f)
        out += std::string(" ") + kFigures[f].name + "=" + std::to_string(kFigures[f].of(rec)) + "/" +
               std::to_string(sums[f]);
    return out;
}

// namesake CLUB KIND YEAR INITIAL LAST (the league current): the first
// card of that kind ('B' or 'P') on the club's roster of another last name
// takes that season, initial and last name (a namesake of a player who was
// traded; he never was).
KV_SCENE(namesake) {
    if (args.size() < 5) return "error namesake";
    const bool pitcher = args[1] == "P";
    currentteam[0] = uint8_t(std::atoi(args[0].c_str()));
    if (!readroster(0)) return "error read";
    newplayer* card = nullptr;
    const int count = pitcher ? totpitch[0] : totbat[0];
    for (int i = 0; i < count && !card; ++i) {
        newplayer& c = pitcher ? newpitcher[0][i] : newbatter[0][i];
        char last[20];
        c.lastName(last, sizeof last);
        if (args[4] != last) card = &c;
    }
    if (!card) return "error card";
    le::put16(card->b, card::kYear, uint16_t(std::atoi(args[2].c_str())));
    card->b[card::kFirstName] = uint8_t(args[3][0]);
    le::puttext(card->b, card::kLastName, card::kNameSize, args[4].c_str());
    if (!writeroster(0)) return "error write";
    return "ok";
}

// traded_spoil: every figure of every traded record set to 0, the file
// written back in place.
KV_SCENE(traded_spoil) {
    std::vector<playerst> records(traded_file::kMaxRecords);
    const int count = readalltradedstats(records.data(), int(records.size()));
    for (int i = 0; i < count; ++i) {
        playerst r = records[size_t(i)];
        std::memset(r.b + playerst::at::games, 0, 96 - playerst::at::games);
        if (!writetradedrecord(traded_file::offset_of_position(i), &r, 0)) return "error write";
    }
    return "ok";
}

// team_totals_spoil CLUB: the club record's pitching totals (runs and
// earned runs allowed, shutouts) set wrong, written back; replies the
// runs allowed now on record.
KV_SCENE(team_totals_spoil) {
    if (args.empty()) return "error team_totals_spoil";
    const int club = std::atoi(args[0].c_str());
    if (!opencloseteamstats(0)) return "error read";
    const int read = readwriteteamstats(0, 0, club);
    opencloseteamstats(3);
    if (!read) return "error team";
    teamst& t = teamstats[0];
    t.set_runsAllowed(int16_t(t.runsAllowed() + 7));
    t.set_earnedRuns(int16_t(t.earnedRuns() + 5));
    t.set_shutouts(uint8_t(t.shutouts() + 1));
    if (!opencloseteamstats(2)) return "error open";
    const int written = readwriteteamstats(1, 0, club);
    opencloseteamstats(3);
    return written ? "ok allowed=" + std::to_string(t.runsAllowed()) : std::string("error write");
}

// team_stats CLUB: the club's statistics as its files hold them: entries,
// the slot of its active traded player and of its first pitcher with
// their figures, the club record's runs, at-bats against right-handers,
// runs and earned runs allowed and their pitchers' sums, its earned-run
// adjustment, its wins over the club in slot OTHER (default 0), and its
// name and abbreviation.
KV_SCENE(team_stats) {
    if (args.empty()) return "error team_stats";
    const int club = std::atoi(args[0].c_str());
    const int other = args.size() > 1 ? std::atoi(args[1].c_str()) : 0;
    currentteam[0] = uint8_t(club);
    if (!readplayerstats(0) || !readleaguestats(0) || !opencloseteamstats(0)) return "error read";
    const int read = readwriteteamstats(0, 0, club);
    opencloseteamstats(3);
    if (!read) return "error team";
    const statblock& block = playerstats[0];
    int traded = -1, pitcher = -1, batter = -1, earned = 0, runs = 0;
    for (int i = 0; i < block.count(); ++i) {
        const playerst& e = *block.entry(i);
        if (e.multiTeam() && e.status() == 'A' && traded < 0) traded = i;
        if (e.isPitcher()) {
            if (pitcher < 0) pitcher = i;
            earned += e.earnedRuns();
            runs += e.runsAllowed();
        } else if (batter < 0 && !e.multiTeam()) {
            batter = i;
        }
    }
    auto figure = [&](const char* name, int slot, int (*of)(const playerst&)) {
        return std::string(" ") + name + "=" + (slot < 0 ? "-" : std::to_string(of(*block.entry(slot))));
    };
    const teamst& t = teamstats[0];
    char text[40] = "";
    leagueinfo.team(club)->name(text, sizeof text);
    std::string name = text;
    for (char& c : name)
        if (c == ' ') c = '_';
    char abbrev[8] = "";
    leagueinfo.team(club)->abbrev(abbrev, sizeof abbrev);
    return "ok entries=" + std::to_string(block.count()) + " traded=" + std::to_string(traded) +
           " pitcher=" + std::to_string(pitcher) + " batter=" + std::to_string(batter) +
           figure("tradedruns", traded, [](const playerst& e) { return int(e.runs()); }) +
           figure("tradednumber", traded, [](const playerst& e) { return int(e.multiTeam()); }) +
           figure("batterab", batter, [](const playerst& e) { return int(e.atBatsVsR()); }) +
           figure("batterabl", batter, [](const playerst& e) { return int(e.atBatsVsL()); }) +
           figure("pitcherer", pitcher, [](const playerst& e) { return int(e.earnedRuns()); }) +
           " teamruns=" + std::to_string(t.runs()) + " teamab=" + std::to_string(t.batVsR(tlb::kAtBats)) +
           " teamabl=" + std::to_string(t.batVsL(tlb::kAtBats)) + " allowed=" + std::to_string(t.runsAllowed()) +
           " sumallowed=" + std::to_string(runs) + " earned=" + std::to_string(t.earnedRuns()) +
           " sumearned=" + std::to_string(earned) + " adjust=" + std::to_string(t.teamEarnedRunsAdjust()) +
           " wins=" + std::to_string(leaguestats.winsOver(club, other)) + " played=" + std::to_string(t.gamesPlayed()) +
           " name=" + name + " abbrev=" + abbrev;
}

// traded_record N: figures of traded record N.
KV_SCENE(traded_record) {
    playerst r;
    if (args.empty() || !readtradednumber(std::atoi(args[0].c_str()), &r)) return "error traded_record";
    return "ok runs=" + std::to_string(r.runs()) + " games=" + std::to_string(r.games());
}

// traded_mark N: the first N entries of the league's clubs made N traded
// players of their own (number 1, each another last name); every other
// entry made untraded.
KV_SCENE(traded_mark) {
    if (args.empty()) return "error traded_mark";
    const int want = std::atoi(args[0].c_str());
    int marked = 0;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        currentteam[0] = uint8_t(club);
        if (!readplayerstats(0)) return "error read";
        for (int i = 0; i < playerstats[0].count(); ++i) {
            playerst& e = *playerstats[0].entry(i);
            e.set_multiTeam(0);
            if (marked >= want) continue;
            char name[16];
            std::snprintf(name, sizeof name, "Mark%03d", marked++);
            e.set_lastName(name);
            e.set_status('A');
            e.set_multiTeam(1);
        }
        if (!writeplayerstats(0)) return "error write";
    }
    return "ok marked=" + std::to_string(marked);
}
