// A league operation of this copy: while it runs the other copy's league
// commands are refused, and it is refused while the other copy runs one.
// And the undo operation a league command opens, put back whole when the
// host call it guards fails.
#pragma once

#include "host/shared_state.h"
#include "ui/kit/side.h"
#include "ui/kit/undo_manager.h"

namespace leagueop {

class LeagueOperation {
public:
    LeagueOperation() : side_(currentside()), ok_(host_begin_league_operation(side_) != 0) {}
    ~LeagueOperation() {
        if (ok_) host_end_league_operation(side_);
    }
    LeagueOperation(const LeagueOperation&) = delete;
    LeagueOperation& operator=(const LeagueOperation&) = delete;
    explicit operator bool() const { return ok_; }

private:
    int side_;
    bool ok_;
};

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
