// The person's side of mustchangelineup: the hook the host user's copy of
// the interface installs.
#include "host/lineup_hook.h"

namespace {
const HostLineupHook* g_lineup_hook = nullptr;
}  // namespace

const HostLineupHook* host_set_lineup_hook(const HostLineupHook* hook) {
    const HostLineupHook* previous = g_lineup_hook;
    g_lineup_hook = hook;
    return previous;
}

namespace host {
int asklineup(int team, const char* prompt, int mustLeave) {
    const HostLineupHook* h = g_lineup_hook;
    if (!h || !h->ask) return -1;
    return h->ask(h->context, team, prompt ? prompt : "", mustLeave) ? 1 : 0;
}
}  // namespace host
