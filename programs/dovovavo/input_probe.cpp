// The input probes of the host user's copy. The host user's presses and
// keys reach the headless screen as native messages before any event mask
// is looked at (as they wait in the thread's message queue on the original
// platform); while a wait for the manager is on, a native hook notes them,
// and the probes let the script run so that the host user can act.
#include <cstdint>

#include "platform/win/win.h"
#include "programs/dovovavo/host_program.h"
#include "ui/game/input_notes.h"

namespace dvv {

namespace {

UInputNotes notes;
int watching = 0;

void note(WINDOW, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    UInputNote n;
    if (message == hs::NM_LBUTTONDOWN) {
        n.press = true;
        n.x = int16_t(lparam & 0xFFFF);
        n.y = int16_t((lparam >> 16) & 0xFFFF);
    } else if (message == hs::NM_KEYUP) {
        n.key = int(wparam);
    } else {
        return;
    }
    n.tick = GetTickCount();
    notes.add(n);
}

void watch(WINDOW, bool on) {
    hs::Screen* screen = host_program().screen;
    if (!screen) return;
    watching += on ? 1 : -1;
    if (on && watching == 1) {
        notes.clear();
        screen->set_native_hook(note);
    } else if (!on && watching == 0) {
        screen->set_native_hook(nullptr);
    }
    if (watching < 0) watching = 0;
}

void pump(bool) { host_pump(); }

struct Install {
    Install() { installinputprobes(&notes, pump, watch); }
} install;

}  // namespace

}  // namespace dvv
