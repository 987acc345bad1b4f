// The hooks each copy of the interface gives a body of its own (the host
// program's and the remote library's front doors); the kit's tests run the
// host copy's sources without either front door.
#include "ui/kit/bapp.h"
#include "ui/kit/pictures.h"

void playsound(int, int) {}
void sendpicturename(const char*) {}
void chatalert() {}
