// A league operation of this copy: it owns the league and team current when
// it begins until it ends. Whenever this copy acts again (a handler begins,
// or a nested one of the other copy ended) the host makes its league and
// team current again by key, the other copy's commands on its league are
// refused meanwhile, and the host's league writers refuse its writes to a
// league it does not hold. A command declares it in its row of a command
// table; a window that stands over a league holds one as a member.
#pragma once

#include "host/shared_state.h"
#include "ui/kit/side.h"

namespace leagueop {

// Held by a window that stands over a league between events (a report
// window, autoplay): opened over the current league and team with the
// window, run for the length of each of its handlers by a Run scope.
class LeagueHold {
public:
    LeagueHold() : id_(host_open_league_operation(currentside())) {}
    ~LeagueHold() {
        if (id_) host_close_league_operation(id_);
    }
    LeagueHold(const LeagueHold&) = delete;
    LeagueHold& operator=(const LeagueHold&) = delete;
    explicit operator bool() const { return id_ != 0; }

    // The window's handler runs: its league and team are current again.
    class Run {
    public:
        explicit Run(const LeagueHold& hold) : id_(hold.id_), ok_(id_ && host_enter_league_operation(id_) != 0) {}
        ~Run() {
            if (id_) host_leave_league_operation(id_);
        }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        explicit operator bool() const { return ok_; }

    private:
        int id_;
        bool ok_;
    };

private:
    int id_;
};

// Begun over the current league and team, running until it goes out of
// scope (a command and the modal dialogs it waits on).
class LeagueOperation {
public:
    explicit operator bool() const { return bool(run_); }

private:
    LeagueHold hold_;
    LeagueHold::Run run_{hold_};
};

// This copy's own browsing (its main window's lists chosen) while one of
// its operations waits for an answer: no part of that operation. What it
// makes current is this copy's choice, never the operation's league; the
// operation's league and team are current again when it ends.
class Browsing {
public:
    Browsing() { host_enter_no_league_operation(); }
    ~Browsing() { host_leave_no_league_operation(); }
    Browsing(const Browsing&) = delete;
    Browsing& operator=(const Browsing&) = delete;
};

// Makes the league of that key current for a command of this copy, its
// record read with it unless it is current already: a window that opens
// another over its own league selects it so, never by its key alone (the
// record in memory would stay the league current before, the other user's
// perhaps). Refused, its user told who holds it, while the other copy's
// operation holds that league; when the read fails the league current
// before stays. True when the league is current.
bool selectleague(const char* key);

}  // namespace leagueop
