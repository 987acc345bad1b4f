// Scenes of trading: the host's random streams fixed, a kill of the
// host's file writes, and the trade table as the host holds it.
#include <cstdlib>
#include <string>

#include "host/hooks.h"
#include "host/lists.h"
#include "host/trade.h"
#include "tests/ui/scenes/scene.h"

// trade_seed SEED: both random streams fixed.
KV_SCENE(trade_seed) {
    host_fix_random_seeds(uint64_t(args.empty() ? 1 : std::atoll(args[0].c_str())), 7);
    return "ok";
}

// trade_kill N: the host's N-th file write from now, and every one after
// it, fails as in a killed process (N < 0: none).
KV_SCENE(trade_kill) {
    host_kill_writes_from(args.empty() ? -1 : std::atoi(args[0].c_str()));
    return "ok";
}

// trade_slots: the six keys of the trade table and slot 0's age.
KV_SCENE(trade_slots) {
    std::string out = "ok";
    for (int k = 0; k < kTradeSlots; ++k) out += " k" + std::to_string(k) + "=" + std::to_string(tvane[k].key());
    out += " age0=" + std::to_string(tvane[0].age()) + " exp0=" + std::to_string(tvane[0].experience());
    return out;
}

// trade_kinds KEY SLOT: the kind letter of each player of club SLOT of
// league KEY in the order the trade window lists them (by name).
KV_SCENE(trade_kinds) {
    if (args.size() < 2) return "error args";
    UPlayerList list(args[0].c_str(), std::atoi(args[1].c_str()));
    list.SetSorting(0, 0);
    std::string kinds;
    for (int row = 0; row < list.Count(); ++row) kinds += char(list.ConvertIndex(row) & 0xff);
    return "ok kinds=" + kinds;
}

// write_count: the host's file writes counted since the last count or
// kill set, and none killed from now.
KV_SCENE(write_count) { return "ok writes=" + std::to_string(host_kill_writes_from(-1)); }
