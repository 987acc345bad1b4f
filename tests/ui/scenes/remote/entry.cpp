// The remote copy's scenes, reached by the host program through the one
// name this test-only library adds to the remote library's exports.
#include <string>
#include <vector>

#include "tests/ui/scenes/scene.h"

extern "C" __attribute__((visibility("default"))) const char* KvScene(BApp* app, int argc, const char** argv) {
    static std::string reply;
    std::vector<std::string> args(argv, argv + (argc > 0 ? argc : 0));
    reply = kv_run_scene(app, args);
    return reply.c_str();
}

// The host's play delays belong to the host user's copy.
TslClock* kv_scene_host_delays() { return nullptr; }
