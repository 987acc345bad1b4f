// The host program's local XVT binding: the xvt_* functions of the host
// user's copy of the interface, carried out directly on a headless screen.
//
// Every handle it hands out (windows, controls, fonts, text edits, images,
// print records) is its own, from one table; the screen's handles never
// reach the interface. A handle the binding never made is refused (the
// call does nothing and returns its failure value), logged and counted.
// Events the screen makes for a window are given to the window's handler
// with the binding's handles; timers run on the injectable clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/xvt/screen/screen.h"
#include "platform/xvt/xvt.h"

namespace dvv {

// The screen the binding draws on (null: none; every call fails).
void binding_attach(hs::Screen* screen);
hs::Screen* binding_screen();

// Called by the modal wait (the main loop) whenever no event is queued:
// true when it gave the screen something to do. Without it, or when it
// answers false, the wait returns (nothing more can come).
void binding_set_idle(std::function<bool()> idle);

// How many modal waits of the host user's copy run, nested (the main loop
// is one).
int binding_modal_depth();
// The innermost modal wait's window has gone: the wait returns at its next
// look, and its caller goes on with the work it waited to do.
bool binding_modal_ending();

// Told the host user's side (0) before each handler of the binding runs and
// the value it answered afterwards (dispatch nests); null: nobody.
void binding_set_acting_side_setter(int (*setter)(int side));

// Handles the binding never made that reached it, and one line for each.
long binding_foreign_handles();
const std::vector<std::string>& binding_log();
// How many times each xvt_* function was called since the attach.
int binding_calls(const std::string& function);
// Pages printed since the attach.
int binding_print_pages();

// xvt_timer_create's timer with its first tick due at once on the screen
// (the next run_timers queues it), for a window's next step of work.
long binding_timer_create_at_once(WINDOW win, long interval_ms);

// The screen's window behind a window handle of the binding (null when
// unknown), and the binding's handle of a screen window (null when none).
WINDOW binding_screen_window(WINDOW handle);
WINDOW binding_handle_of(WINDOW screen_window);

}  // namespace dvv
