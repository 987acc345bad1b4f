// The XVT error mechanism as the layers below the runtime see it (the packet
// core among them): raise an error with a severity, a code and the place it
// came from. The application machine's runtime installs the real raiser;
// without one the error is dropped.
#pragma once

#include <cstdint>

using TSL_ERROR_RAISER = void (*)(int severity, uint32_t code, const char* file, int line);
void tsl_set_error_raiser(TSL_ERROR_RAISER raiser);
void tsl_raise_error(int severity, uint32_t code, const char* file, int line);
