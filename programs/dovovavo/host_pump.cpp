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
    host_sound_idle();
    while (h.screen->queued()) h.screen->dispatch();
    // The host user's window: his mouse and keys, then what they changed.
    // Its loss ends the program as a script's quit does; nothing is saved
    // or asked on the way. The window goes from his screen at once; a
    // remote user's session goes on to its end, and the program says so.
    if (hs::Presenter* p = h.presenter) {
        if (!p->poll()) {
            const bool closed = p->why() == "the window was closed";
            const bool remote_user = h.remote_running && h.application && h.application->itsPeer;
            if (remote_user)
                std::fprintf(stderr, "dovovavo: %s; the remote user's session goes on, and the program ends when it does\n",
                             closed ? "the host user's window was closed" : p->why().c_str());
            else
                std::fprintf(stderr, "dovovavo: %s; the program ends\n",
                             closed ? "the host user's window was closed" : p->why().c_str());
            std::fflush(stderr);
            if (!closed) h.window_lost = true;
            axvt_fd_unwatch(p->fd());
            p->close();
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
