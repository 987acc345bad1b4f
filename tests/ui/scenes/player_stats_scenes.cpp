// Scenes of the player statistics window: a digest of the host's club
// statistics records (both sides' player and club statistics, the subset
// description and the subset reader's club), to show that a report leaves
// them as it found them.
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/globals.h"
#include "tests/ui/scenes/scene.h"

namespace {

uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

}  // namespace

// pstats_records: "ok DIGEST" of the host's statistics records.
KV_SCENE(pstats_records) {
    uint64_t h = 0xcbf29ce484222325ull;
    h = fnv(h, playerstats, sizeof playerstats);
    h = fnv(h, teamstats, sizeof teamstats);
    h = fnv(h, subsetdescription, sizeof subsetdescription);
    h = fnv(h, battlers, sizeof battlers);
    char text[40];
    std::snprintf(text, sizeof text, "ok %016llx", static_cast<unsigned long long>(h));
    return text;
}
