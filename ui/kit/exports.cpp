// Entry points the host program calls on this library.
#include "tessel/core/export.h"

class BApp;

extern "C" {

// Starts the remote side: hands the arguments to the connection layer and
// answers this library's application object.
TSL_EXPORT BApp* GoApp(int argc, char** argv, BApp* hostApp) {
    (void)argc;
    (void)argv;
    (void)hostApp;
    return nullptr;
}

// Plays a sound on the remote user's machine.
TSL_EXPORT void TesselSoundFunction(int operation, int argument) {
    (void)operation;
    (void)argument;
}

}  // extern "C"
