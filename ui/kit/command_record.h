// The record with which a window forwards a command to its mirror in the
// other user's interface, and the command under which the mirror gets it.
#pragma once

#include <cstdint>

class PWR_CWindow;

// The command a window receives when its mirror forwards a command to it.
inline constexpr long UCMD_FORWARDED = 31000;

struct UCommandRecord {
    UCommandRecord(PWR_CWindow* source, PWR_CWindow* target, intptr_t extra, long command, void* data)
        : itsSource(source), itsTarget(target), itsCommand(command), itsData(data), itsExtra(extra) {}

    PWR_CWindow* itsSource;
    PWR_CWindow* itsTarget;
    long itsCommand;
    void* itsData;
    intptr_t itsExtra;
};

// Set while a copy passes a command on to the other copy's object, which
// alone may then take it (the remote copy runs some commands only when the
// host user's copy hands them over).
class UForwardingFlag {
public:
    bool IsOn() const { return on_; }
    // Holds the flag for the length of the hand-over.
    class Scope {
    public:
        explicit Scope(UForwardingFlag& flag) : flag_(flag) { flag_.on_ = true; }
        ~Scope() { flag_.on_ = false; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        UForwardingFlag& flag_;
    };

private:
    bool on_ = false;
};
