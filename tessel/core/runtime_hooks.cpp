// Default bodies of the replaceable process hooks: exit handler and error raiser.
#include <cstdlib>

#include "tessel/core/exit.h"
#include "tessel/core/xerror.h"

namespace {
TSL_EXIT_HANDLER g_exit_handler = nullptr;
TSL_ERROR_RAISER g_error_raiser = nullptr;
}  // namespace

TSL_EXIT_HANDLER tsl_set_exit_handler(TSL_EXIT_HANDLER handler) {
    TSL_EXIT_HANDLER previous = g_exit_handler;
    g_exit_handler = handler;
    return previous;
}

void tsl_exit(int code) {
    if (g_exit_handler) {
        g_exit_handler(code);
        return;
    }
    std::exit(code);
}

void tsl_set_error_raiser(TSL_ERROR_RAISER raiser) { g_error_raiser = raiser; }

void tsl_raise_error(int severity, uint32_t code, const char* file, int line) {
    if (g_error_raiser) g_error_raiser(severity, code, file, line);
}
