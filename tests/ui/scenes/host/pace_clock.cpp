// The host's play delays on a clock that keeps every wait asked of it
// (time passes at once), for the tests of the game's pace. Host user's copy
// only: the remote copy's delays are the host's too.
//
//   pace_waits on [PATH MS WINDOW]
//                           the host's delays wait on the keeping clock;
//                           with PATH, the host user's window WINDOW (its
//                           title, "~" for a blank; "top" the frontmost)
//                           is written there as it stands when the first
//                           wait of MS begins
//   pace_waits read         the waits kept since the last read, in order
//                           ("ok 20,20,..."; "ok -" for none)
//   pace_waits off          the delays pass at once again, as before
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/hooks.h"
#include "platform/xvt/screen/screen.h"
#include "platform/xvt/util/clock.h"
#include "programs/dovovavo/host_program.h"
#include "tests/ui/scenes/scene.h"

namespace {

class KeepingClock final : public TslClock {
public:
    int64_t now_ms() override { return now_; }
    TSL_TIME_OF_DAY time_of_day() override { return {}; }
    void sleep_ms(int64_t ms) override {
        if (ms <= 0) return;
        waits.push_back(ms);
        if (!snapshotPath.empty() && ms == snapshotMs) snapshot();
        now_ += ms;
    }
    bool is_fake() const override { return true; }

    std::vector<int64_t> waits;
    std::string snapshotPath, snapshotWindow;
    int64_t snapshotMs = 0;

private:
    void snapshot() {
        hs::Screen* screen = dvv::host_program().screen;
        WINDOW win = NULL_WIN;
        if (screen && snapshotWindow == "top") {
            const std::vector<WINDOW> order = screen->top_windows();
            if (!order.empty()) win = order.back();
        } else if (screen) {
            win = screen->find_window(snapshotWindow);
        }
        if (win) screen->snapshot(win, snapshotPath);
        snapshotPath.clear();
    }
    int64_t now_ = 0;
};

KeepingClock keeping;

}  // namespace

KV_SCENE(pace_waits) {
    if (args.empty()) return "error args";
    if (args[0] == "on") {
        keeping.waits.clear();
        keeping.snapshotPath = args.size() > 3 ? args[1] : "";
        keeping.snapshotMs = args.size() > 3 ? std::atoll(args[2].c_str()) : 0;
        keeping.snapshotWindow = args.size() > 3 ? args[3] : "";
        for (char& c : keeping.snapshotWindow) c = c == '~' ? ' ' : c;
        host_set_clock(&keeping);
        return "ok";
    }
    if (args[0] == "off") {
        host_set_clock(kv_scene_host_delays());
        return "ok";
    }
    std::string out;
    for (int64_t w : keeping.waits) out.append(out.empty() ? "" : ",").append(std::to_string(w));
    keeping.waits.clear();
    return "ok " + (out.empty() ? std::string("-") : out);
}
