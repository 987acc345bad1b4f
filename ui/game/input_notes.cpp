/*
 * Answers the input probes of the split bar and the pitch window from a queue of noted input. Both
 * probes first run the pump so that pending input can arrive, then search the notes in order and
 * remove at most the one they use. Notes older than since are passed over and stay queued. Until
 * installinputprobes has set the two pointers, the probes have nothing to give.
 */
#include "ui/game/input_notes.h"

#include "platform/win/win.h"

namespace {

// Negating "since is after tick" lets a note at exactly since count.
bool at_or_after(uint32_t tick, uint32_t since) { return !win_tick_after(since, tick); }

UInputNotes* g_notes = nullptr;
void (*g_pump)(bool taking) = nullptr;

SplitInput split_probe(uint32_t since) {
    if (g_pump) g_pump(true);
    return g_notes ? g_notes->take_split(since) : SplitInput::None;
}
bool press_probe(uint32_t since, UPress* press) {
    if (g_pump) g_pump(press != nullptr);
    return press && g_notes && g_notes->take_press(since, press);
}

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

void installinputprobes(UInputNotes* notes, void (*pump)(bool taking), InputWatch watch) {
    g_notes = notes;
    g_pump = pump;
    setsplitinputprobe(split_probe, watch);
    setpressprobe(press_probe, watch);
}
