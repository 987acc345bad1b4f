// The host program's state and its pump, apart from its entry point.
#include <cstdio>

#include "platform/xvt/axvt.h"
#include "programs/dovovavo/host_program.h"
#include "programs/dovovavo/script.h"

namespace dvv {

HostProgram& host_program() {
    static HostProgram h;
    return h;
}

namespace {
// The pump has looked at everything since the program last woke from a
// wait.
bool pump_fresh = false;
}  // namespace

bool host_pump_ran() {
    const bool ran = pump_fresh;
    pump_fresh = false;
    return ran;
}

void host_wait_pass() {
    const bool turned = axvt_take_turns() != 0;
    axvt_process_pending_events(turned ? 0 : kPumpMs);
}

void host_pump() {
    HostProgram& h = host_program();
    if (!h.screen) return;
    pump_fresh = true;
    h.screen->run_timers();
    while (h.screen->queued()) h.screen->dispatch();
    // The host user's window: his mouse and keys, then what they changed.
    // Its loss ends the program as a script's quit does; nothing is saved
    // or asked on the way.
    if (hs::Presenter* p = h.presenter) {
        if (!p->poll()) {
            std::fprintf(stderr, "dovovavo: %s; the program ends (once the remote user's session has, when one runs)\n", p->why().c_str());
            axvt_fd_unwatch(p->fd());
            h.presenter = nullptr;
            h.quit = true;
        } else {
            while (h.screen->queued()) h.screen->dispatch();
            p->present();
            if (host_at_rest()) p->acknowledge();
        }
    }
    script_pump();
    // The program is to end: so is the runtime's loop, and with it a remote
    // copy still listening for a display that never came.
    if (h.quit) axvt_app_destroy();
}

}  // namespace dvv
