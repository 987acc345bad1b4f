// The game set-up's scenes: the host's reading of the pitchers' figures
// made to fail once on one copy, so that a set-up window that could not be
// filled can be seen going away.
#include <dlfcn.h>

#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"

namespace {
// Set by the scene; the next read on this copy fails.
bool fail_next_read = false;
}  // namespace

// The copy's calls reach this one; otherwise the host's own answer.
extern "C" int readpitchershit(void) {
    if (fail_next_read) {
        fail_next_read = false;
        return 0;
    }
    using Read = int (*)();
    static Read host = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "readpitchershit"));
    if (!host) host = reinterpret_cast<Read>(dlsym(RTLD_DEFAULT, "readpitchershit"));
    return host && host != &readpitchershit ? host() : 1;
}

KV_SCENE(fail_pitchers_read) {
    fail_next_read = true;
    return "ok";
}

KV_SCENE(setup_window_kept) {
    UGameDocument* doc = gamedocument(app);
    return std::string("setup ") + (doc && doc->gameSetup ? "1" : "0");
}
