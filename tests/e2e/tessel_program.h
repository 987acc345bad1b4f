// A test program that starts as the host program starts Tessel: the
// application machine's runtime runs, Tessel starts at the task window's
// E_CREATE with the program's arguments and runs the application entry
// inside it; when that returns the host program ends.
// It answers the test's idle queries as the small Tessel application does
// (programs/tessel_app/idle_queries.h).
#pragma once

#include "platform/xvt/axvt.h"
#include "programs/tessel_app/idle_queries.h"
#include "tessel/host.h"
#include "tessel/traffic_hooks.h"

namespace tessel_program {

inline int g_argc = 0;
inline char** g_argv = nullptr;
inline bool g_started = false;

inline long host_handler(WINDOW, EVENT* ev) {
    if (ev->type == E_CREATE && !g_started) {
        g_started = true;
        tessel_app_serve_idle_queries();
        tsl_host_start(g_argc, g_argv);
        axvt_app_destroy();
    }
    return 0;
}

// Runs the host program's loop with entry as the application; returns when
// the host program ends.
inline void run(int argc, char** argv, TSL_APP_MAIN entry) {
    g_argc = argc;
    g_argv = argv;
    tsl_set_app_main(entry);
    axvt_app_main(host_handler, 0);
}

}  // namespace tessel_program
