// Process exits requested inside a library (a fatal log line, a level
// mismatch) go through a replaceable handler. The default ends the process
// with the given code; a test installs one that records the code instead.
// tsl_exit returns only when an installed handler returns.
#pragma once

using TSL_EXIT_HANDLER = void (*)(int code);
// Installs handler (null restores the default); returns the previous one.
TSL_EXIT_HANDLER tsl_set_exit_handler(TSL_EXIT_HANDLER handler);
void tsl_exit(int code);
