// Temporary: the few data-half functions the engine calls, until the
// host's data half is merged.
#include <cstdint>
#include <cstdio>

#include "host/host.h"

namespace {
// One xorshift state per stream, indexed by g_stream. Neither may be zero, since shifts and xors
// would keep a zero state at zero.
uint64_t g_state[2] = {1, 2};
// Zero here means no fixed seed for that stream, so seedrandnum falls back to its built-in
// constant.
uint64_t g_fixed[2] = {0, 0};
int g_stream = 0;
const HostMessageHooks* g_hooks = nullptr;
}  // namespace

extern "C" {
// Returns 1 to n: with n = 6 the remainder is 0 to 5, plus 1. For n below 1 the state does not
// advance.
DOVO_API int randomly(int n) {
    if (n < 1) return 1;
    uint64_t& s = g_state[g_stream];
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return 1 + static_cast<int>(s % static_cast<uint64_t>(n));
}
DOVO_API void seedrandnum(void) {
    g_state[0] = g_fixed[0] ? g_fixed[0] : 88172645463325252ull;
    g_state[1] = g_fixed[1] ? g_fixed[1] : 1234567ull;
}
// Only stores the seeds; the streams change at the next seedrandnum call.
DOVO_API void host_fix_random_seeds(uint64_t game, uint64_t other) {
    g_fixed[0] = game;
    g_fixed[1] = other;
}
// Returns the previous stream so that a caller can restore it.
DOVO_API int host_set_random_stream(int stream) {
    int prev = g_stream;
    g_stream = stream ? 1 : 0;
    return prev;
}
// Keeps the pointer, not a copy, so the hooks must outlive their use; null silences messages.
DOVO_API const HostMessageHooks* host_set_message_hooks(const HostMessageHooks* hooks) {
    const HostMessageHooks* prev = g_hooks;
    g_hooks = hooks;
    return prev;
}
DOVO_API void errormessage(const char* text) {
    if (g_hooks && g_hooks->error) g_hooks->error(g_hooks->context, text);
}
DOVO_API int printit(int code, int count, const char* text, int colour, int heading) {
    if (g_hooks && g_hooks->print) return g_hooks->print(g_hooks->context, code, count, text, colour, heading);
    return 0;
}
// The result points into playerstats, not to a copy; the first matching entry wins.
DOVO_API playerst* FindStats(int side, int code) {
    if (side < 0 || side > 1 || code <= 0) return nullptr;
    for (int i = 0; i < playerstats[side].count(); ++i)
        if (playerstats[side].entry(i)->b[0] == code) return playerstats[side].entry(i);
    return nullptr;
}
DOVO_API int writeroster(int) { return 1; }
DOVO_API int erasefiles(const char*, s_dir*) { return 1; }
DOVO_API FILE* dfopen(s_dir*, const char*, const char*) { return nullptr; }
DOVO_API int currentscheduleio(int) { return 1; }
DOVO_API int getminor(int, int) { return 0; }
}
