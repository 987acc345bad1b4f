// The host user's copy runs its scenes through the host program's script.
// The host's play delays (dice, split bars, the pitch window) pass at once:
// the tests' games never wait for real time, while time-outs still do.
#include "host/hooks.h"
#include "platform/xvt/util/clock.h"
#include "programs/dovovavo/script.h"
#include "tests/ui/scenes/scene.h"

namespace {

// Real time, moved on by every delay instead of sleeping through it.
class InstantDelays final : public TslClock {
public:
    int64_t now_ms() override { return system_.now_ms() + skipped_; }
    TSL_TIME_OF_DAY time_of_day() override { return system_.time_of_day(); }
    void sleep_ms(int64_t ms) override {
        if (ms > 0) skipped_ += ms;
    }

private:
    TslSystemClock system_;
    int64_t skipped_ = 0;
};

}  // namespace

TslClock* kv_scene_host_delays() {
    static InstantDelays clock;
    return &clock;
}

namespace {

const bool registered = (dvv::set_scene_runner(kv_run_scene), host_set_clock(kv_scene_host_delays()), true);

}  // namespace
