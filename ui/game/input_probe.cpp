#include "ui/game/input_probe.h"

namespace {

PressProbe g_probe = nullptr;
InputWatch g_watch = nullptr;

}  // namespace

void setpressprobe(PressProbe probe, InputWatch watch) {
    g_probe = probe;
    g_watch = watch;
}
PressProbe pressprobe() { return g_probe; }
InputWatch pressprobewatch() { return g_watch; }
