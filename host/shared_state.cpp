// The state both user interface copies share: the file hooks of a running
// undo operation and the league operation of one side.
#include "host/shared_state.h"

#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"

namespace {

const HostFileHooks* g_file_hooks[2] = {nullptr, nullptr};

struct LeagueOperation {
    int side = -1;
    int depth = 0;
    char league[kLeagueNameSize] = {};
    uint8_t team = 255;
};
LeagueOperation g_operation;

}  // namespace

namespace host {

void before_change(const std::string& path) {
    const int side = host_acting_side() == 1 ? 1 : 0;
    const HostFileHooks* h = g_file_hooks[side];
    if (!h || !h->beforeChange || path.empty()) return;
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 >= path.size() || slash >= XVT_DIR_PATH_MAX) return;
    s_dir dir{};
    std::memcpy(dir.path, path.data(), slash == 0 ? 1 : slash);
    h->beforeChange(h->context, &dir, path.c_str() + slash + 1);
}

}  // namespace host

extern "C" {

DOVO_API const HostFileHooks* host_set_file_hooks(int side, const HostFileHooks* hooks) {
    if (side != 0 && side != 1) return nullptr;
    const HostFileHooks* old = g_file_hooks[side];
    g_file_hooks[side] = hooks;
    return old;
}

DOVO_API int host_begin_league_operation(int side) {
    if (side != 0 && side != 1) return 0;
    if (g_operation.depth > 0) {
        if (g_operation.side != side) return 0;
        ++g_operation.depth;
        return 1;
    }
    g_operation.side = side;
    g_operation.depth = 1;
    host::set_text(g_operation.league, sizeof g_operation.league, currentleague);
    g_operation.team = currentteam[0];
    return 1;
}

DOVO_API void host_end_league_operation(int side) {
    if (g_operation.depth == 0 || g_operation.side != side) return;
    if (--g_operation.depth == 0) g_operation = LeagueOperation{};
}

DOVO_API int host_league_operation_side(void) { return g_operation.depth > 0 ? g_operation.side : -1; }

DOVO_API int host_league_commands_blocked(int side) {
    return g_operation.depth > 0 && g_operation.side != side ? 1 : 0;
}

DOVO_API int host_reselect_league_operation(void) {
    if (g_operation.depth == 0) return 0;
    const bool same_league = std::strncmp(currentleague, g_operation.league, sizeof g_operation.league) == 0;
    const bool same_team = currentteam[0] == g_operation.team;
    if (same_league && same_team) return 1;
    if (!host::is_league_key(g_operation.league)) return 0;
    host::set_text(currentleague, sizeof currentleague, g_operation.league);
    currentteam[0] = g_operation.team;
    if (!same_league && !readleague(1)) return 0;
    if (g_operation.team < 30 && !readroster(0)) return 0;
    return 2;
}

}  // extern "C"
