// The engine's call log and fixed answers, as the host's own functions use
// them: each logged function names its call ("tobrikreliever(0,3,0)") once
// on entry; a fixed answer for that call, or for the function's name,
// replaces what the function would have worked out.
#pragma once

namespace eng {

// Logs the call when the log is on; the fixed answer for it, or null.
const int* hostcall(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
