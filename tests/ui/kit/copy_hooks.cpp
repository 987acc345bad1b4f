// The hooks each copy of the interface gives a body of its own (the host
// program's and the remote library's front doors); the kit's tests run the
// host copy's sources without either front door. The picture and sound
// hooks are in picture_names.cpp.
#include "programs/dovovavo/binding/binding.h"
#include "ui/kit/bapp.h"

void chatalert() {}
long steptimercreate(WINDOW window, long interval_ms) { return dvv::binding_timer_create_at_once(window, interval_ms); }
