// The display stand-in in a person's window (display --window): connects
// and logs on as a script's "connect" does, then shows the remote user's
// screen in an X11 window and takes his mouse and keys until the
// application ends the connection or he closes the window.
#pragma once

#include <string>

#include "programs/display/display.h"

namespace dsp {

struct WindowRun {
    std::string host = "127.0.0.1";
    uint16_t port = 0;
    int socket_fd = -1;         // a connected socket handed over, in place of host and port
    std::string transcript;     // written when the session ends
    std::string idle_path;      // the host program's idle socket: every input settles on it
    std::string snapshot_path;  // where the desktop is written once each input is handled
};

// Exit status: 0 when the application ended the session or the person
// closed the window, 1 when the X connection was lost, 2 when there is no X
// display or no connection could be made.
int run_window(const Options& options, const WindowRun& run);

}  // namespace dsp
