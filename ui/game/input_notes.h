// The presses and keys a copy's probe has noted while a wait for the
// manager's input is on, oldest first, and what the split bar and the
// pitch window take from them. Each copy keeps its own.
#pragma once

#include <cstdint>
#include <deque>

#include "ui/game/input_probe.h"
#include "ui/game/split_view.h"

struct UInputNote {
    uint32_t tick = 0;
    bool press = false;  // a left-button press, else a key
    int16_t x = 0, y = 0;
    int key = 0;
};

class UInputNotes {
public:
    // Only this many wait at once: a flood of input drops the newest.
    static constexpr size_t kMax = 32;
    void clear() { notes_.clear(); }
    void add(const UInputNote& n) {
        if (notes_.size() < kMax) notes_.push_back(n);
    }
    // The split bar: a press, or one of the keys space, "s", "S", stops
    // it; another key does not. The note is taken.
    SplitInput take_split(uint32_t since);
    // The pitch window: the first press at or after since, taken.
    bool take_press(uint32_t since, UPress* press);

private:
    std::deque<UInputNote> notes_;
};

// Installs this copy's split and press probes over its notes. pump lets
// the pending input arrive: with taking set a probe is about to take a note
// and the pump may wait for what is on its way; else it must not wait.
void installinputprobes(UInputNotes* notes, void (*pump)(bool taking), InputWatch watch);
