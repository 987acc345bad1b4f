// The league family's league operation (the kit's), and the undo operation
// a league command opens, put back whole when the host call it guards fails.
#pragma once

#include "host/shared_state.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/side.h"
#include "ui/kit/undo_manager.h"

namespace leagueop {

inline void begin(const char* name) {
    if (undomanager) undomanager->Begin(name);
}

// A failed host call: whatever it had recorded is put back, and nothing
// is left to undo.
inline void undo_failure() {
    if (!undomanager) return;
    undomanager->Undo();
    undomanager->Begin("");
}

}  // namespace leagueop
