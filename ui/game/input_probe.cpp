/*
 * Keeps one set of probe and watch pointers and hands them back unchanged. The setters overwrite
 * whatever was installed before, and until they have run the getters return null.
 */
#include "ui/game/input_probe.h"

#include "ui/game/split_view.h"

namespace {

// This copy's probes and their watches.
struct Probes {
    SplitInputProbe split = nullptr;
    PressProbe press = nullptr;
    InputWatch splitWatch = nullptr, pressWatch = nullptr;
} g;

}  // namespace

void setsplitinputprobe(SplitInputProbe probe, SplitInputWatch watch) { g.split = probe, g.splitWatch = watch; }
void setpressprobe(PressProbe probe, InputWatch watch) { g.press = probe, g.pressWatch = watch; }
SplitInputProbe splitinputprobe() { return g.split; }
SplitInputWatch splitinputwatch() { return g.splitWatch; }
PressProbe pressprobe() { return g.press; }
InputWatch pressprobewatch() { return g.pressWatch; }
