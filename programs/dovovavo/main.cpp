// The host program stand-in. Usage:
//   dovovavo [--data-root DIR] [--sample] [--fixed-metrics]
//            [--script FILE | --control FD] [--idle-socket PATH]
//            [--window [--window-snapshot PATH]]
//            [--remote-library PATH] [--remote ARG...]
// It initialises the host library and the application machine's runtime,
// runs the host user's copy of the interface (side 0) on a headless screen
// and, on --remote or the script's "remote", loads libremote.so and starts
// the remote user's copy with the arguments after --remote (Tessel's
// options). The host user's screen is driven by the script. It draws with
// the installed faces, as the display's screen does; --fixed-metrics gives
// it the fixed metrics the tests' display stand-in uses. --idle-socket
// makes a Unix socket at PATH (which must not exist) on which the display
// stand-in asks whether both copies are at rest (script.h: idle, pending):
// its barrier when the script comes from a file. --window shows the host
// user's screen in an X11 window for a person (DISPLAY; none: exit 2); the
// program then ends when the window is closed (once a remote user's session
// has ended), with status 1 when its X connection was lost. --window-snapshot (tests)
// writes the desktop there whenever both copies have come to rest after
// the person's input. A wait of the script that runs out (script.h:
// wait-limit) makes the program's exit status 1.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "platform/xvt/axvt.h"
#include "programs/dovovavo/binding/binding.h"
#include "programs/dovovavo/host_program.h"
#include "programs/dovovavo/script.h"
#include "ui/kit/bapp.h"
#include "ui/kit/message_hooks.h"
#include "ui/kit/pictures.h"

namespace dvv {
namespace {
// A pump event is on its way.
bool pump_posted = false;
}  // namespace
}  // namespace dvv

// What the library this program loads compares with its own.
extern "C" __attribute__((visibility("default"))) const BAppBuildIdentity* dovovavo_ui_identity() {
    static const BAppBuildIdentity identity = bapp_build_identity();
    return &identity;
}


namespace {

long pump_handler(WINDOW, EVENT* ev) {
    if (ev && ev->type == E_USER) dvv::pump_posted = false;
    if (ev && (ev->type == E_TIMER || ev->type == E_USER)) dvv::host_pump();
    return 0;
}

// Before either copy waits: once a wait has ended (a packet came, a
// descriptor woke it), the pump looks again before the next wait begins
// when it has anything to look at (events for the host user's screen, a
// script line held until a window stands, an idle query), so that neither
// waits out the beat for it. A timer of the host user's screen made at
// once (the next step of his work, kept by the pump that just ran) is
// looked at whether the pump ran or not.
void pump_before_wait(void* data) {
    auto pump = WINDOW(data);
    dvv::HostProgram& h = dvv::host_program();
    const bool ran = dvv::host_pump_ran();
    if (dvv::pump_posted || !h.screen) return;
    if (!h.screen->first_tick_due() && (ran || (h.screen->queued() == 0 && !dvv::script_looking()))) return;
    EVENT ev{};
    ev.type = E_USER;
    dvv::pump_posted = axvt_event_post(pump, &ev) != FALSE;
}

void wake_for_window(int, short, void*) { dvv::host_pump(); }

std::string beside_program(const char* argv0, const char* name) {
    char self[PATH_MAX] = {};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(argv0 ? argv0 : "");
    size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    return dir + "/" + name;
}

const char kUsage[] =
    "usage: dovovavo [--data-root DIR] [--sample] [--fixed-metrics] [--script FILE | --control FD]\n"
    "                [--idle-socket PATH] [--window [--window-snapshot PATH]]\n"
    "                [--remote-library PATH] [--remote ARG...]\n"
    "The host program: the host user's copy of the interface, drawn on a screen\n"
    "without a window, and on --remote the remote user's copy, which waits for a\n"
    "display on the port TESSEL_PORT names (key from the file TESSEL_KEY_FILE names).\n"
    "  --data-root DIR       the leagues' folder (default: $DOVOVAVO_DATA, else ~/.dovovavo)\n"
    "  --sample              write the sample leagues into it first (replacing them)\n"
    "  --fixed-metrics       draw with the display stand-in's fixed font metrics\n"
    "  --script FILE         the host user's commands, one a line\n"
    "  --control FD          the host user's commands from a socket already open\n"
    "  --idle-socket PATH    answer at PATH whether both copies are at rest\n"
    "  --window              show the host user's screen in a window on the X display\n"
    "  --window-snapshot PATH with --window: where the window's picture is written on request\n"
    "  --remote-library PATH the remote copy's library (default: libremote.so beside this program)\n"
    "  --remote ARG...       start the remote copy with the rest of the line as its options\n"
    "                        (e.g. -l to log its connection, -oA)\n"
    "  --help, -h            show this\n";

int usage(const char* why = nullptr) {
    if (why) std::fprintf(stderr, "dovovavo: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    dvv::HostProgram& h = dvv::host_program();
    h.remote_library_path = beside_program(argv[0], "libremote.so");
    std::vector<std::string> remote_args;
    bool start_remote = false, sample = false, fixed_metrics = false, window = false;
    std::string script_file, idle_socket, window_snapshot;
    int control_fd = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--data-root") {
            if (!value(&v)) return usage("no folder after --data-root");
        } else if (a.rfind("--data-root=", 0) == 0) {
        } else if (a == "--sample") {
            sample = true;
        } else if (a == "--fixed-metrics") {
            fixed_metrics = true;
        } else if (a == "--script") {
            if (!value(&script_file)) return usage();
        } else if (a == "--control") {
            if (!value(&v)) return usage();
            control_fd = std::atoi(v.c_str());
        } else if (a == "--window") {
            window = true;
        } else if (a == "--window-snapshot") {
            if (!value(&window_snapshot)) return usage();
        } else if (a == "--idle-socket") {
            if (!value(&idle_socket)) return usage();
        } else if (a == "--remote-library") {
            if (!value(&h.remote_library_path)) return usage();
        } else if (a == "--remote") {
            start_remote = true;
            remote_args.assign(argv + i + 1, argv + argc);
            if (remote_args.empty() || remote_args[0].rfind("-", 0) == 0) remote_args.insert(remote_args.begin(), "dovovavo");
            break;
        } else {
            return usage(("unknown option " + a).c_str());
        }
    }
    std::string why;
    // Checked before anything is written or listened on.
    if (window && !hs::Presenter::available(&why)) {
        std::fprintf(stderr, "dovovavo: %s\n", why.c_str());
        return 2;
    }
    if (!host_init_from_args(argc, argv)) {
        std::fprintf(stderr, "dovovavo: the data root %s is not a folder this user can write in\n", host_data_root());
        return 1;
    }
    if (sample && !host_make_sample()) {
        std::fprintf(stderr, "dovovavo: the sample league could not be written\n");
        return 1;
    }
    // Both users' help commands read the installation's help file.
    InitializeDirectories();
    if (!dvv::install_help_file(&GameDirectory)) std::fprintf(stderr, "dovovavo: no help file could be written\n");

    hs::Screen screen(fixed_metrics);
    h.screen = &screen;
    dvv::binding_attach(&screen);
    dvv::install_native_windows();
    if (!script_file.empty() && !dvv::script_from_file(script_file)) {
        std::fprintf(stderr, "dovovavo: cannot read %s\n", script_file.c_str());
        return 1;
    }
    if (control_fd >= 0) dvv::script_from_socket(control_fd);
    // Nothing drives the host user's screen: say what the program does
    // while it runs, rather than sit there without a word.
    if (script_file.empty() && control_fd < 0 && !window) {
        const char* port = std::getenv("TESSEL_PORT");
        if (start_remote)
            std::printf("dovovavo: no script; the remote user's copy waits for a display on port %s; "
                        "Ctrl-C ends the program\n", port && *port ? port : "508 (TESSEL_PORT is not set)");
        else
            std::printf("dovovavo: no script and no remote copy (--remote): nothing will happen; "
                        "Ctrl-C ends the program (--help tells more)\n");
        std::fflush(stdout);
    }
    if (window) {
        h.window = hs::Presenter::open(screen, "Kelvane: host user", hs::Presenter::kFirstWindow, &why);
        if (!h.window) {
            std::fprintf(stderr, "dovovavo: %s\n", why.c_str());
            return 2;
        }
        h.window->set_snapshot_path(window_snapshot);
        h.presenter = h.window.get();
        // The host user's questions and messages wait for his answer in a
        // box, while both copies keep running.
        screen.set_person_pump([&h] {
            if (!h.presenter) return false;
            dvv::host_wait_pass();
            dvv::host_pump();
            return h.presenter != nullptr;
        });
    }
    // Made before the remote copy listens: a display that reached the
    // remote copy finds it.
    if (!idle_socket.empty() && !dvv::script_idle_socket(idle_socket, &why)) {
        std::fprintf(stderr, "dovovavo: cannot answer idle queries at %s: %s\n", idle_socket.c_str(), why.c_str());
        return 1;
    }

    // The host's events keep flowing while the remote copy waits on its
    // display: a runtime timer lets the host user's screen and the script
    // run from every wait of the application machine's runtime.
    WINDOW pump = axvt_win_create(NULL_WIN, pump_handler, 0);
    axvt_timer_create(pump, dvv::kPumpMs);
    axvt_before_wait_add(pump_before_wait, pump);
    // The person's mouse and keys wake the program as the script's lines do.
    if (h.presenter) axvt_fd_watch(h.presenter->fd(), POLLIN, wake_for_window, nullptr);

    BApp application;
    h.application = &application;
    dvv::install_message_routing();
    bool remote_started = false;
    dvv::binding_set_idle([&] {
        if (h.quit) return false;
        if (start_remote && !remote_started) {
            remote_started = true;
            dvv::run_remote_copy(remote_args);
        }
        dvv::host_pump();
        if (!h.quit) dvv::host_wait_pass();
        return !h.quit;
    });
    application.Go(argc, argv, 1, 0, "Dovovavo", "Dovovavo", "Kelvane Dovovavo");
    dvv::binding_set_idle(nullptr);
    installmessagehooks(0, nullptr);
    h.application = nullptr;
    axvt_before_wait_remove(pump_before_wait, pump);
    if (h.presenter) axvt_fd_unwatch(h.presenter->fd());
    axvt_win_destroy(pump);
    h.presenter = nullptr;
    screen.set_person_pump(nullptr);
    h.window.reset();
    dvv::binding_attach(nullptr);
    h.screen = nullptr;
    // The host user's copy reached windows of the remote user's: a rule
    // broken, said where a person or a test sees it.
    if (const long foreign = dvv::binding_foreign_handles())
        std::fprintf(stderr, "dovovavo: foreign handles %ld\n", foreign);
    if (!idle_socket.empty()) {
        std::printf("dovovavo: idle queries answered %ld\n", dvv::script_idle_answers());
        dvv::script_idle_socket_close();
    }
    // The X server went away under the host user's window: the program
    // did not end as he asked.
    if (h.window_lost) return 1;
    // A wait of the script that ran out: what followed it did not run as
    // written, so the session failed even though the program ended well.
    if (const long failed = dvv::script_failed_waits()) {
        std::fprintf(stderr, "dovovavo: %ld of the script's waits ran out (their errors are in its replies)\n", failed);
        return 1;
    }
    return 0;
}
