// Default body of the replaceable exit handler.
#include <cstdlib>

#include "tessel/core/exit.h"

namespace {
TSL_EXIT_HANDLER g_exit_handler = nullptr;
}  // namespace

// A null handler restores std::exit; the returned one lets the caller reinstate it.
TSL_EXIT_HANDLER tsl_set_exit_handler(TSL_EXIT_HANDLER handler) {
    TSL_EXIT_HANDLER previous = g_exit_handler;
    g_exit_handler = handler;
    return previous;
}

void tsl_exit(int code) {
    if (g_exit_handler) {
        // If the handler returns, tsl_exit returns too and the process keeps running.
        g_exit_handler(code);
        return;
    }
    std::exit(code);
}
