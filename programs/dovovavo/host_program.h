// The host program stand-in: the host user's copy of the interface on a
// headless screen, the remote copy loaded on demand, the routing of the
// host's messages between the two copies, and the script that drives the
// host user's screen.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/xvt/present/presenter.h"
#include "platform/xvt/screen/screen.h"
#include "ui/kit/bapp.h"

namespace dvv {

struct HostProgram {
    hs::Screen* screen = nullptr;
    // The host user's window (--window): null without one, or once it has
    // gone (a window the person closed leaves his screen at once, while the
    // remote user's session goes on).
    hs::Presenter* presenter = nullptr;
    std::unique_ptr<hs::Presenter> window;
    // The X connection of the host user's window was lost (not closed by
    // him): the program ends with a failure status.
    bool window_lost = false;
    BApp* application = nullptr;
    // The loaded libremote.so (null until the remote copy is started).
    void* remote_library = nullptr;
    std::string remote_library_path;
    bool remote_running = false;
    int remote_runs = 0;
    BApp* remote_application = nullptr;
    bool quit = false;
    // Chat alerts the host user's copy raised.
    int chat_alerts = 0;
    // The sound requests the host user's machine was asked to play
    // (operation, argument), oldest first, at most kSoundsKept.
    static constexpr size_t kSoundsKept = 4096;
    std::deque<std::pair<int, int>> sounds_heard;
};

HostProgram& host_program();

// The remote copy's application while it runs (null: none): the one
// object of the other copy the host program's script acts on as that copy's
// own scenes and commands would.
BApp* remoteapplication(BApp* host);

// Runs the remote user's copy: loads the library and calls GoApp with the
// arguments (argv[0] first); returns once the remote copy has ended, with
// every peer link cleared. False when the library or its entry could not
// be had or refused this program.
bool run_remote_copy(const std::vector<std::string>& args);

// Runs a test scene on the remote copy (libraries built with scenes only).
std::string run_remote_scene(const std::vector<std::string>& args_with_name);

// The remote copy's sound export, when loaded.
void remote_sound(int operation, int argument);
// The body of the host copy's sound hook: played on the host user's sound
// path and, while a remote user is linked, sent on to his display.
void host_sound(int operation, int argument);
// Between waits: a sound that has ended brings back the crowd beneath.
void host_sound_idle();
// The requests heard so far, "OPERATION:ARGUMENT" separated by blanks.
std::string sounds_heard_text();

// Installs the host user's message hooks and has the binding's dispatcher
// tell the host library whose handler runs (the host library routes
// errormessage, askuser and printit by it).
void install_message_routing();

// Gives the Windows-call layer the host user's screen as its window
// system: the native handles the binding gives out (XVT attribute 602)
// name the screen's windows, whose show state the placement calls read and
// set.
void install_native_windows();

// The pump's beat: what no descriptor announces (the host user's timers, a
// file another program makes, a wait's time limit) is looked at this often.
inline constexpr long kPumpMs = 20;

// Lets the host user's screen and the script run: due timers, queued
// events, script lines. Called from every wait of either copy.
void host_pump();
// One pass of a wait of the host user's (the idle loop, a modal window, a
// box he answers): the remote user's copy takes its turn first, its read
// ending as soon as the host has work, so that its input, its timers and
// its running work go on while the host user's wait stands; then the
// application machine's events, due timers and descriptors (waiting up to
// kPumpMs when the remote copy took no turn).
void host_wait_pass();
// Whether the pump has run since this was last asked (it has looked at
// everything since the program last woke from a wait); asking clears it.
bool host_pump_ran();

// Whether neither copy has anything queued, unread or unsent (what the
// idle query answers).
bool host_at_rest();

// Installs the host program's help file ("helpwick") in the game folder
// when it has none; false when it could not be written.
bool install_help_file(const s_dir* game);

}  // namespace dvv
