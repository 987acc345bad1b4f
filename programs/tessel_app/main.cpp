// The small Tessel application as a program. It takes Tessel's options
// (lLs:S:f:F:o:O:): without -s or -f it listens on TESSEL_PORT (else the
// "xvttp" service, else 508); with -oA and no key text the key comes from
// TESSEL_KEY_FILE or TESSEL_KEY. One line on its output tells how the
// session ended.
//
// Exit status: 0 when the display closed the window and every step worked,
// 1 otherwise.
#include <cstdio>

#include "platform/xvt/axvt.h"
#include "tessel/host.h"
#include "tessel/traffic_hooks.h"
#include "tests/e2e/tessel_app/app.h"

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
        tsl_host_start(g_argc, g_argv);
        axvt_app_destroy();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
    tsl_set_app_main(tessel_test_app_main);
    axvt_app_main(host_handler, 0);
    const TestAppOutcome& o = tessel_test_app_outcome();
    std::printf("tessel_app: answer %d, clicks %d, window %s%s%s\n", o.answer, o.clicks,
                o.window_closed ? "closed" : "not closed", o.failure.empty() ? "" : "; ", o.failure.c_str());
    return o.window_closed && o.failure.empty() ? 0 : 1;
}
