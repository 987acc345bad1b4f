// The hook each copy of the interface gives a body of its own: the kit
// tests' copy has no display whose chat window an alert could bring back.
#include "ui/kit/bapp.h"

void chatalert() {}
