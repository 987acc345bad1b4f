// A person's input in the display's window, answered once both programs
// have done with it (the window's input-done mark, a test's barrier): an
// answer is owed from the input on and given only after a settle on the
// application's barrier has passed. A settle that runs out (a slow, loaded
// machine) leaves the answer owed, to be tried again on the loop's next
// turn: answering then would tell the test the input was done with while
// the application was still at work on it.
#pragma once

#include <cstdio>

#include "programs/display/display.h"

namespace dsp {

class InputAnswers {
public:
    explicit InputAnswers(Display& d) : display_(d) {}
    // Input came (or the first screen is to be shown): an answer is owed.
    void owe() { owed_ = true; }
    bool owed() const { return owed_; }
    // True when the owed answer is due now: both programs are at rest.
    bool due() {
        if (!owed_) return false;
        if (Settled s = display_.settle(); !s) {
            std::fprintf(stderr, "display: not at rest yet: %s\n", s.pending.c_str());
            return false;
        }
        owed_ = false;
        return true;
    }

private:
    Display& display_;
    bool owed_ = false;
};

}  // namespace dsp
