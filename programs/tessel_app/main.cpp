// The small Tessel application as a program. It takes Tessel's options
// (lLs:S:f:F:o:O:): without -s or -f it listens on TESSEL_PORT (else the
// "xvttp" service, else 508); with -oA and no key text the key comes from
// TESSEL_KEY_FILE or TESSEL_KEY. One line on its output tells how the
// session ended.
//
// Exit status: 0 when the display closed the window and every step worked,
// 1 otherwise, 2 for an option it does not know.
#include <cstdio>
#include <cstring>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "tessel/host.h"
#include "tessel/traffic_hooks.h"
#include "programs/tessel_app/app.h"
#include "programs/tessel_app/idle_queries.h"

namespace {

int g_argc = 0;
char** g_argv = nullptr;
bool g_started = false;

// The host program's task window handler: Tessel starts at its E_CREATE
// and runs the application entry inside it; when that returns the host
// program ends.
long host_handler(WINDOW, EVENT* ev) {
    if (ev->type == E_CREATE && !g_started) {
        g_started = true;
        tessel_app_serve_idle_queries();
        tsl_host_start(g_argc, g_argv);
        axvt_app_destroy();
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: tessel_app [-l] [-s socket | -f socket] [-o A[key] | -o N] [application arguments]\n";

constexpr const char* kHelp =
    "Serves one display session with a small Tessel application: a window with\n"
    "a button and a check box, drawing, an uploaded picture, a file and a question.\n"
    "\n"
    "  -l, -L         write a log: tessel_app.log in the folder of the path the\n"
    "                 program was started by (the current folder when started by\n"
    "                 its name alone), renamed there to the display's program\n"
    "                 name (e.g. display.log) once the display names itself\n"
    "  -s, -S socket  serve the display on an inherited socket (spawned)\n"
    "  -f, -F socket  the same, for a forked process\n"
    "  -o A[key]      logon with an application key; without key text the key\n"
    "                 is the first line of the file TESSEL_KEY_FILE names, else\n"
    "                 TESSEL_KEY\n"
    "  -o N           no logon (the connection runs in the clear)\n"
    "  --help         this text\n"
    "\n"
    "Without -s or -f it listens on the port TESSEL_PORT names (else the\n"
    "\"xvttp\" service, else 508) for one display.\n";

// Tessel's own scanner ignores options it does not know; a person who
// mistyped one hears about it here instead, the option named.
bool options_known(int argc, char** argv) {
    static const char kOptions[] = "lLs:S:f:F:o:O:";
    tsl_getopt_reset();
    bool known = true;
    for (int at = tsl_optind(), opt; known && (opt = tsl_getopt(argc, argv, kOptions)) != -1; at = tsl_optind()) {
        if (opt != '?') continue;
        known = false;
        const char* a = at < argc ? argv[at] : "";
        const char* spec = a[0] == '-' && a[1] && a[1] != ':' && !a[2] ? std::strchr(kOptions, a[1]) : nullptr;
        if (spec && spec[1] == ':') std::fprintf(stderr, "tessel_app: %s needs a value\n", a);
        else std::fprintf(stderr, "tessel_app: unknown option %s\n", a);
    }
    tsl_getopt_reset();
    return known;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc && argv[i][0] == '-'; ++i) {
        if (!std::strcmp(argv[i], "--")) break;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        }
    }
    if (!options_known(argc, argv)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    g_argc = argc;
    g_argv = argv;
    tsl_set_app_main(tessel_app_main);
    axvt_app_main(host_handler, 0);
    const TesselAppOutcome& o = tessel_app_outcome();
    std::printf("tessel_app: answer %d, clicks %d, window %s%s%s\n", o.answer, o.clicks,
                o.window_closed ? "closed" : "not closed", o.failure.empty() ? "" : "; ", o.failure.c_str());
    return o.window_closed && o.failure.empty() ? 0 : 1;
}
