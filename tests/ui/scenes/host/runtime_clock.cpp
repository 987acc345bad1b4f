// The application machine's clock held still, for the tests of work that
// must go on without time passing: the runtime's timers and waits, and the
// host user's screen's timers, read one time until a scene moves it. Waits
// still end on their descriptors (they take real time, the clock shows
// none of it). Host user's copy only: the runtime is the whole machine's.
//
//   runtime_clock hold      the clock stands at the time it reads now
//   runtime_clock move MS   the held clock moves on MS
//   runtime_clock read      "ok MS": how far it has moved since hold
//   runtime_clock free      the system clock again
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tests/ui/scenes/scene.h"

namespace {

class HeldClock final : public TslClock {
public:
    int64_t now_ms() override { return start_ + moved_; }
    TSL_TIME_OF_DAY time_of_day() override { return system_.time_of_day(); }
    // A wait asked of the clock itself takes its time and leaves the clock
    // where it stands.
    void sleep_ms(int64_t ms) override { system_.sleep_ms(ms); }

    void hold() {
        start_ = system_.now_ms();
        moved_ = 0;
    }
    void move(int64_t ms) { moved_ += ms; }
    int64_t moved() const { return moved_; }

private:
    TslSystemClock system_;
    int64_t start_ = 0, moved_ = 0;
};

HeldClock held;

}  // namespace

KV_SCENE(runtime_clock) {
    if (args.empty()) return "error args";
    if (args[0] == "hold") {
        held.hold();
        // The runtime's copy and this program's (the screen's timers).
        axvt_set_clock(&held);
        tsl_set_clock(&held);
        return "ok";
    }
    if (args[0] == "move" && args.size() > 1) {
        held.move(std::atoll(args[1].c_str()));
        return "ok";
    }
    if (args[0] == "read") return "ok " + std::to_string(held.moved());
    if (args[0] == "free") {
        axvt_set_clock(nullptr);
        tsl_set_clock(nullptr);
        return "ok";
    }
    return "error args";
}
