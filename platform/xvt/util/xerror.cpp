// Default body of the replaceable error raiser: without one installed an
// error is dropped.
#include "platform/xvt/util/xerror.h"

namespace {
TSL_ERROR_RAISER g_error_raiser = nullptr;
}  // namespace

void tsl_set_error_raiser(TSL_ERROR_RAISER raiser) { g_error_raiser = raiser; }

void tsl_raise_error(int severity, uint32_t code, const char* file, int line) {
    if (g_error_raiser) g_error_raiser(severity, code, file, line);
}
