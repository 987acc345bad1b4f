// Scenes of the league honours reports: the engine's diagnostic counters
// set to known values.
#include <cstdlib>
#include <string>

#include "host/globals.h"
#include "tests/ui/scenes/scene.h"

// honours_counters N VALUE...: counter N set to VALUE, for each pair.
KV_SCENE(honours_counters) {
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const int n = std::atoi(args[i].c_str());
        if (n < 0 || n >= kTestCounts) return "error counter";
        testcounts[n] = std::atoi(args[i + 1].c_str());
    }
    return "ok";
}
