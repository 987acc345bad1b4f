// Restarting a league and changing its unplayed games in one batch: the
// schedule's game statuses by restart type, and for a restart the season's
// figures (club statistics, line scores, head-to-head table, traded
// players' file, game logs) begun afresh. Every file is written whole and
// atomically, so the running undo operation keeps each one's old bytes.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/engine/call_log.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"

using host::Bytes;

namespace {

// The status a game of that type gets: -1 hold, 0 autoplay, 1 manual; the
// mixed types by whether one of its clubs is selected in teamorder.
int16_t status_for(int kind, int visitors, int home) {
    const bool chosen = (visitors >= 0 && visitors < 30 && teamorder[visitors]) ||
                        (home >= 0 && home < 30 && teamorder[home]);
    switch (kind) {
        case 2: return chosen ? 1 : 0;   // some manual, others autoplay
        case 3: return chosen ? 1 : -1;  // some manual, others hold
        case 4: return chosen ? 0 : -1;  // some autoplay, others hold
        default: return int16_t(kind);   // -1, 0, 1 for every game
    }
}

// The club's statistics begun afresh from its roster, its season totals
// cleared, its minor leaguers reset when asked.
bool restart_club(int slot, bool resetEligibles) {
    Bytes b;
    auto r = std::make_unique<host::RosterData>();
    const std::string roster = host::roster_file(currentleague, slot);
    if (!host::load_league_file(RosterDirectory, roster, b) || !host::parse_roster(b.data(), b.size(), *r)) {
        host::fail("Unable to read roster %d of league %s", slot, currentleague);
        return false;
    }
    // The entries keep the places they have, so that a rebuild from the
    // season's game files puts every figure back where the games wrote it:
    // a roster player's entry is begun afresh from his card in its place; a
    // player who has left (traded or released) keeps his place with his
    // figures cleared; roster players without an entry follow.
    auto was = std::make_unique<statblock>();
    if (!host::load_league_file(StatsDirectory, host::stats_file(currentleague, slot), b) ||
        !host::parse_stats(b.data(), b.size(), *was))
        was->clear();
    std::vector<const newplayer*> cards;
    for (int i = 0; i < r->batters && i < 35; ++i)
        if (r->bat[i].kind()) cards.push_back(&r->bat[i]);
    for (int i = 0; i < r->pitchers && i < 25; ++i)
        if (r->pit[i].kind()) cards.push_back(&r->pit[i]);
    std::vector<bool> placed(cards.size(), false);
    auto stats = std::make_unique<statblock>();
    stats->clear();
    int n = 0;
    for (int i = 0; i < was->count() && n < statblock::kPlayers; ++i) {
        const playerst& e = *was->entry(i);
        if (e.type() != 'B' && e.type() != 'P') continue;
        size_t c = 0;
        while (c < cards.size() &&
               (placed[c] || cards[c]->code() != e.code() || (cards[c]->isPitcher() ? 'P' : 'B') != e.type()))
            ++c;
        playerst& to = *stats->entry(n++);
        if (c < cards.size()) {
            placed[c] = true;
            host::start_stats(to, *cards[c]);
            continue;
        }
        to.clear();
        std::memcpy(to.b, e.b, playerst::at::games);
        to.set_injuryDays(0);
        if (e.type() == 'B') to.set_position(e.position());
    }
    for (size_t c = 0; c < cards.size() && n < statblock::kPlayers; ++c)
        if (!placed[c]) host::start_stats(*stats->entry(n++), *cards[c]);
    stats->setCount(n);
    r->totals.clear();
    if (resetEligibles) std::memset(r->minors, 0, sizeof r->minors);
    return host::store_league_file(StatsDirectory, host::stats_file(currentleague, slot), host::stats_bytes(*stats)) &&
           host::store_league_file(RosterDirectory, roster, host::roster_bytes(*r));
}

}  // namespace

extern "C" {

int restartleague(int kind, int reset) {
    eng::hostcall("restartleague(%d,%d)", kind, reset);
    const bool batch = kind >= 9;
    const int type = batch ? kind - 10 : kind;
    if (type < -1 || type > (batch ? 1 : 4) || !host::is_league_key(currentleague)) return 0;
    std::vector<SCH> days;
    if (!host::read_schedule(days)) {
        host::fail("Unable to read the schedule of league %s", currentleague);
        return 0;
    }
    for (SCH& day : days) {
        for (int g = 0; g < sched::kSlots; ++g) {
            if (day.empty(g)) continue;
            // A batch change leaves played games (status 2 and above) alone.
            if (batch && day.status(g) >= 2) continue;
            day.set_status(g, status_for(type, day.visitors(g), day.home(g)));
        }
    }
    if (!host::write_schedule(days)) return 0;
    if (batch) return 1;

    // A restart begins the season again: no game played, the figures of
    // the season gone.
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        if (!restart_club(slot, reset != 0)) return 0;
        leagueinfo.team(slot)->setRecord(0, 0);
    }
    for (const std::string& name : {host::linescore_file(currentleague), host::leaguestats_file(currentleague),
                                    host::traded_file(currentleague), host::gamelog_file(currentleague)})
        for (s_dir* dir : {&RosterDirectory, &StatsDirectory}) erasefiles(name.c_str(), dir);
    le::put16(leagueinfo.b, league::kStarted, 0);
    return writeleague(1);
}

}  // extern "C"
