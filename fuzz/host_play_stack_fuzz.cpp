// A saved game's play stack is outside data: the engine rebuilds the game
// from whatever entries it holds, and takes plays back, without crashing or
// hanging.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tests/host/engine/teams.h"

namespace {
void quiet(void*, const char*) {}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace enginetest;
    static const bool ready = [] {
        static const HostMessageHooks hooks{nullptr, quiet, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        host_set_message_hooks(0, &hooks);
        cleargame();
        makeclub(0, 5, "Harbor City", "HAR");
        makeclub(1, 6, "Mill Town", "MIL");
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    cleargame();
    host_fix_random_seeds(data[1] + 1u, 7);
    seedrandnum();
    setupgame(data[0] & 1);
    size_t n = (size - 2) / sizeof(playentry);
    if (n > kPlayStackSize - 1) n = kPlayStackSize - 1;
    std::memcpy(playstack + 1, data + 2, n * sizeof(playentry));
    holdpspointer = static_cast<int16_t>(n);
    rebuildgame();
    if (data[0] & 2) dellastplay(1);
    if (data[0] & 4) playaction(0);
    return 0;
}
