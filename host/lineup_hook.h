// How the host asks a person to complete his team's lineup: the host
// user's copy of the interface installs the hook; mustchangelineup calls it
// and the game waits until that person has answered.
#pragma once

#include "host/export.h"

struct HostLineupHook {
    void* context;
    // Opens the team's lineup window on the screen of the user who manages
    // it (team 0 the host user's, 1 the remote user's), with the prompt,
    // and waits until it is closed. mustLeave: a player number who has to
    // leave the lineup, or -1. Answers 1 when a person answered (OK or
    // Cancel), 0 when nobody could be asked.
    int (*ask)(void* context, int team, const char* prompt, int mustLeave);
};

extern "C" {

// Installs the hook (null removes it); answers the previous one.
DOVO_API const HostLineupHook* host_set_lineup_hook(const HostLineupHook* hook);

}  // extern "C"

namespace host {
// The installed hook's answer for mustchangelineup; -1 without a hook.
int asklineup(int team, const char* prompt, int mustLeave);
}  // namespace host
