// The framework's test application as the remote copy: a program started
// through Tessel's own start-up (options as the small Tessel application
// takes them; the tests hand it a socket with -s). It runs the application
// once the display is connected and prints its summary line at the end.
#include <cstdio>

#include "platform/xvt/axvt.h"
#include "platform/xvt/xvt_api.h"
#include "tessel/host.h"
#include "tessel/traffic_hooks.h"
#include "tests/pwr/app/frame_app.h"

namespace {

int g_argc = 0;
char** g_argv = nullptr;
bool g_started = false;

int app_main(int argc, char** argv) {
    frame_app_run(argc, argv);
    xvt_app_destroy();
    return 0;
}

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
    tsl_set_app_main(app_main);
    axvt_app_main(host_handler, 0);
    std::printf("frame_app: %s\n", frame_app_summary().c_str());
    return 0;
}
