#include "ui/game/input_notes.h"

#include "platform/win/win.h"

namespace {

bool at_or_after(uint32_t tick, uint32_t since) { return !win_tick_after(since, tick); }

}  // namespace

SplitInput UInputNotes::take_split(uint32_t since) {
    for (auto it = notes_.begin(); it != notes_.end(); ++it) {
        if (!at_or_after(it->tick, since)) continue;
        const UInputNote n = *it;
        notes_.erase(it);
        if (n.press) return SplitInput::Stop;
        return n.key == ' ' || n.key == 's' || n.key == 'S' ? SplitInput::Stop : SplitInput::Other;
    }
    return SplitInput::None;
}

bool UInputNotes::take_press(uint32_t since, UPress* press) {
    for (auto it = notes_.begin(); it != notes_.end(); ++it) {
        if (!it->press || !at_or_after(it->tick, since)) continue;
        if (press) *press = UPress{it->tick, it->x, it->y};
        notes_.erase(it);
        return true;
    }
    return false;
}
