// The host copy's sound hook: the game screen and the autoplay ask it for
// the game's sounds. The host user's machine plays them on its own sound
// path; while a remote user is linked the same request goes on to his
// display through the remote copy's sound export.
#include <cstdio>

#include "host/globals.h"
#include "programs/dovovavo/host_program.h"
#include "ui/kit/bapp.h"

namespace dvv {

void host_sound(int operation, int argument) {
    HostProgram& h = host_program();
    // The host stand-in's screen is headless, and so is its sound path: it
    // keeps what it was asked to play, in order, for the script to report
    // (the oldest forgotten past the bound). Load and close open and close
    // its device as the display's do, which the game reads back before it
    // asks for the anthem.
    if (h.sounds_heard.size() >= HostProgram::kSoundsKept) h.sounds_heard.pop_front();
    h.sounds_heard.emplace_back(operation, argument);
    if (operation == 1) soundblaster = 1;
    if (operation == 0) soundblaster = 0;
    if (h.remote_running && h.application && h.application->itsPeer) remote_sound(operation, argument);
}

std::string sounds_heard_text() {
    std::string out;
    for (const auto& [operation, argument] : host_program().sounds_heard) {
        char pair[32];
        std::snprintf(pair, sizeof pair, "%s%d:%d", out.empty() ? "" : " ", operation, argument);
        out += pair;
    }
    return out;
}

}  // namespace dvv
