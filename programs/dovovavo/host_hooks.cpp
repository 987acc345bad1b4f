// The host copy's hooks: the host program's own bodies.
#include "programs/dovovavo/binding/binding.h"
#include "programs/dovovavo/host_program.h"
#include "ui/kit/bapp.h"
#include "ui/kit/pictures.h"

void playsound(int operation, int argument) { dvv::host_sound(operation, argument); }
// The host user's chat window is on this machine's screen: the alert is
// counted for the script, nothing travels.
void chatalert() { ++dvv::host_program().chat_alerts; }
void timehook() {}
void playhook(int) {}
int commandhook(WINDOW, long) { return 0; }
int nullhook() { return 0; }
// The host user's print files stay in the folder they are written to.
bool sendsprintfiles() { return false; }
int sendprintfile(const char*, const char*) { return 0; }
// Installed by the system's administrator; never taken from a data folder.
const char* blogpluginpath() { return "/usr/local/lib/kelvane/Scribbit.so"; }
// The host user's screen is drawn here: its pictures need no naming.
void sendpicturename(const char*) {}
long steptimercreate(WINDOW window, long interval_ms) { return dvv::binding_timer_create_at_once(window, interval_ms); }
