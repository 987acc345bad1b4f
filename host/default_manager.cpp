// A club's computer manager made afresh from its roster (the main window's
// "generate computer managers"): what a careful manager would set before
// the season, so that every key names a player of the club of the right
// kind, no player holds two roles, and the engine's built-in choices take
// over wherever the record is left clear.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "host/compmgr_records.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/league_tools.h"
#include "host/roster_edit.h"

using host::RosterData;

namespace {

// Tendency bytes of a new club: every intensity and the relief hook in the
// middle (2), the others 0.
void newclubtendencies(newteamctrl& c) {
    for (int row = 0; row < teamctrl_rec::kTendencyRows; ++row) compmgr::tendencybyte(c, row) = 0;
    for (int row : {0, 1, 2, 3, teamctrl_rec::kReliefHookRow}) compmgr::tendencybyte(c, row) = 2;
    c.set_setupByte(0);
}

// Indexes of cards ordered by a score, best first; equal scores keep the
// roster's order.
template <class Score>
std::vector<int> ranked(int count, Score score) {
    std::vector<int> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = i;
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return score(a) > score(b); });
    return out;
}

void pitchers(RosterData& r) {
    newteamctrl& c = r.ctrl;
    std::vector<bool> used(static_cast<size_t>(r.pitchers), false);
    // Five starters, a spot starter and a long man, by starting endurance;
    // the first five only start, the spot starter also relieves, the long
    // man only relieves.
    const std::vector<int> starters = ranked(r.pitchers, [&](int i) { return int(r.pit[i].starterEndurance()); });
    for (int s = 0; s < teamctrl_rec::kStarterSlots; ++s) {
        const bool has = s < int(starters.size());
        compmgr::starterkey(c, s) = has ? r.pit[starters[size_t(s)]].code() : 0;
        compmgr::starterrole(c, s) = uint8_t(s < 5 ? 0 : s == 5 ? 1 : 2);
        if (has) used[size_t(starters[size_t(s)])] = true;
    }
    // The closer and the set-up man by relief endurance, then the best
    // left- and right-handed relievers left.
    const std::vector<int> relievers = ranked(r.pitchers, [&](int i) { return int(r.pit[i].reliefEndurance()); });
    auto take = [&](auto fits) -> uint8_t {
        for (int i : relievers)
            if (!used[size_t(i)] && fits(r.pit[i])) {
                used[size_t(i)] = true;
                return r.pit[i].code();
            }
        return 0;
    };
    auto any = [](const newplayer&) { return true; };
    compmgr::relieverkey(c, 0) = take(any);
    compmgr::relieverkey(c, 1) = take(any);
    compmgr::relieverkey(c, 2) = take([](const newplayer& p) { return p.throwsLeft(); });
    compmgr::relieverkey(c, 3) = take([](const newplayer& p) { return !p.throwsLeft(); });
}

bool is_regular_at(const newteamctrl& c, int preset, int code) {
    for (int s = 0; s < 9; ++s)
        if (code && c.presetCode(preset, s) == code) return true;
    return false;
}

// The first fielding position (2 to 9) a batter's card holds, 0 for none.
int fieldingposition(const newplayer& p, int only = 0) {
    for (int k = 0; k < 8; ++k) {
        const int position = int(compmgr::fieldposition(p, k));
        if (position >= 2 && position <= 9 && (!only || position == only)) return position;
    }
    return 0;
}

void batters(RosterData& r, int preset) {
    newteamctrl& c = r.ctrl;
    // The bench: the batters outside the preset's lineup, in roster order.
    std::vector<int> bench;
    for (int i = 0; i < r.batters; ++i)
        if (!is_regular_at(c, preset, r.bat[i].code())) bench.push_back(i);
    std::vector<bool> used(static_cast<size_t>(r.batters), false);
    auto best = [&](auto score, auto fits) -> int {
        int chosen = -1;
        for (int i : bench)
            if (!used[size_t(i)] && fits(r.bat[i]) && (chosen < 0 || score(r.bat[i]) > score(r.bat[chosen])))
                chosen = i;
        if (chosen >= 0) used[size_t(chosen)] = true;
        return chosen;
    };
    auto none = [](const newplayer&) { return 0; };
    auto any = [](const newplayer&) { return true; };
    const int rows[3] = {
            best([](const newplayer& p) { return int(p.average()); }, any),   // top pinch hitter
            best([](const newplayer& p) { return int(p.running()); }, any),   // pinch runner
            best(none, [](const newplayer& p) { return fieldingposition(p, 2) != 0; }),  // backup catcher
    };
    for (int row = 0; row < 3; ++row) compmgr::batterkey(c, row) = rows[row] >= 0 ? r.bat[rows[row]].code() : 0;
    // Four defensive replacements: bench fielders at their first position.
    for (int row = 3; row < 7; ++row) {
        const int i = best(none, [](const newplayer& p) { return fieldingposition(p) != 0; });
        compmgr::batterkey(c, row) = i >= 0 ? r.bat[i].code() : 0;
        compmgr::batterposition(c, row) = uint8_t(i >= 0 ? fieldingposition(r.bat[i]) : 0);
    }
}

// Depth chart of a preset: for each position, the preset's man there, then
// every other batter who can field it, in roster order.
void depthchart(RosterData& r, int preset) {
    uint8_t* chart = compmgr::depthchart(r.tobrik, preset);
    if (!chart) return;
    for (int position = 2; position <= 9; ++position) {
        uint8_t* list = chart + tobrik_rec::kDepthListSize * (position - 2);
        int n = 0;
        auto add = [&](uint8_t code) {
            if (!code || n >= tobrik_rec::kDepthListSize) return;
            for (int k = 0; k < n; ++k)
                if (list[k] == code) return;
            list[n++] = code;
        };
        for (int s = 0; s < 9; ++s)
            if (r.ctrl.presetPosition(preset, s) == position) add(uint8_t(r.ctrl.presetCode(preset, s)));
        for (int i = 0; i < r.batters; ++i)
            if (fieldingposition(r.bat[i], position)) add(r.bat[i].code());
    }
}

}  // namespace

extern "C" int defaultcompmanager(int dh) {
    using namespace host::moves;
    const int slot = currentteam[0];
    if (refused() || slot < 0 || slot >= league::kMaxTeams || !host::is_league_key(currentleague)) return 0;
    if (managerlock(0, 1)) {
        host::fail("Cannot update computer manager - it is locked!");
        return 0;
    }
    auto r = std::make_unique<RosterData>();
    if (!read_roster_file(currentleague, slot, *r)) return 0;
    const int base = dh ? 2 : 0;
    std::memset(r->tobrik.b, 0, sizeof r->tobrik.b);
    newclubtendencies(r->ctrl);
    pitchers(*r);
    batters(*r, base);
    depthchart(*r, base);
    depthchart(*r, base + 1);
    std::vector<Change> changes{{roster_path(currentleague, slot), host::roster_bytes(*r)}};
    if (!apply(changes)) {
        host::fail("Unable to write roster %d of league %s", slot, currentleague);
        return 0;
    }
    // The club loaded on side 0 holds what its file now holds.
    teamctrl[0] = r->ctrl;
    teamtobrik[0] = r->tobrik;
    return 1;
}
