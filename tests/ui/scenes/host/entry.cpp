// The host user's copy runs its scenes through the host program's script.
// The host's play delays (dice, split bars, the pitch window) pass at once:
// the tests' games never wait for real time, while time-outs still do.
#include "host/hooks.h"
#include "platform/xvt/util/clock.h"
#include "programs/dovovavo/script.h"
#include "tests/ui/scenes/scene.h"

TslClock* kv_scene_host_delays() {
    static TslSkippingClock clock;
    return &clock;
}

namespace {

const bool registered = (dvv::set_scene_runner(kv_run_scene), host_set_clock(kv_scene_host_delays()), true);

}  // namespace
