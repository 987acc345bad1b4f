// The input probes of a copy of the interface: the few places that wait
// inside a handler for the manager's press (the split bar, the pitch
// window) read what reached their copy's screen through functions that
// each copy installs, without the press being handled on the way.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"

// Called with a window when a wait for the manager's input begins (on) and
// ends, so that the copy can let the input reach its probe meanwhile.
using InputWatch = void (*)(WINDOW win, bool on);

// A left-button press: when it reached the screen, and where (window
// coordinates).
struct UPress {
    uint32_t tick = 0;
    int16_t x = 0, y = 0;
};
// Takes the first press that reached the screen at or after since_tick;
// false when there is none. With press null it only lets pending input
// arrive, cheaply, and takes nothing (a wait calls it between steps).
using PressProbe = bool (*)(uint32_t since_tick, UPress* press);

// Installs this copy's press probe and its watch (null: none).
void setpressprobe(PressProbe probe, InputWatch watch);
PressProbe pressprobe();
InputWatch pressprobewatch();
