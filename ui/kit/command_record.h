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

// Takes a command as its receiver runs it: a forwarded one is replaced by the
// command, data and extra its record carries, and `forwarded` says which it
// was. False when a forwarded command came without its record (nothing to run).
inline bool UnwrapForwarded(long& command, void*& data, intptr_t& extra, bool& forwarded) {
    forwarded = false;
    if (command != UCMD_FORWARDED) return true;
    const auto* record = static_cast<const UCommandRecord*>(data);
    if (!record) return false;
    command = record->itsCommand;
    data = record->itsData;
    extra = record->itsExtra;
    forwarded = true;
    return true;
}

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
