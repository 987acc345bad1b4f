// Scripts for the display stand-in: one command per line, words split at
// blanks, "double quotes" around words with blanks, # starts a comment.
//
//   version MAJOR MINOR PATCH      encryption 0|1     compression 0|1
//   args WORD...                   (the remote user's arguments; first is argv[0])
//   tavrin PATH                    downloads DIR      timeout MS
//   cache DIR                      (the picture cache answering image offers)
//   sound off|auto|file PATH       where the hook library's sounds go: nowhere, the
//                                  machine's sound server, or mixed into a wave file
//   connect HOST PORT              socket FD          (then STARTUP and INIT)
//   idle-socket FD                 (before connecting: the application answers idle
//                                  queries on this inherited socket, and every settle
//                                  waits for its answer instead of for quiet time)
//   idle-connect PATH              (before connecting: the same, on the host program's
//                                  idle socket at PATH, reached once the connection is
//                                  made; only this user's Unix socket is taken. A settle
//                                  that finds it gone, or unanswered, stops the script)
//   settle
//   play-delays off|on        the hook library's animations pass at once, or take their time
//   wait-window TITLE [MS]         wait-no-window TITLE [MS]
//   wait-file PATH [MS]            (another program's mark)
//   wait-enabled WINDOW CONTROL [MS]  (until that control takes presses)
//   click WINDOW CONTROL           click-at WINDOW X Y
//   select WINDOW CONTROL ROW      type TEXT          key CODE
//   select-text WINDOW TEXT        (the row of that text in the window's first list
//                                  that has one)
//   click-text WINDOW TEXT         control-click-text WINDOW TEXT
//                                  (a press on a text the window shows: a list's row)
//   double-click-text WINDOW TEXT [LEFT RIGHT]
//                                  (two presses on it, or on the row whose first column it
//                                  is: a list row's open command; LEFT RIGHT: only a text
//                                  that starts between those columns)
//   drag-text WINDOW FROM TO       (pressed on one shown text, released on another)
//   drag-at WINDOW X Y X2 Y2       (pressed at one point, moved and released at another)
//   expect-text WINDOW TEXT        expect-red-text WINDOW TEXT
//   answer-text TEXT               (the next prompt's answer)
//   answer-font FAMILY SIZE        (the next font dialog's choice)
//   menu WINDOW TAG                close WINDOW       answer BUTTON
//   expect-window TITLE            expect-no-window TITLE
//   expect-control WINDOW CONTROL [checked|unchecked|enabled|disabled]
//   expect-posted KIND TEXT        expect-status TEXT
//   snapshot WINDOW PATH           transcript PATH
//   send-file PATH [text]          options VALUE
//   type-into WINDOW TEXT          (clicks the window's first edit field, types)
//   turns WINDOW TAG [COUNT] [until TITLE] [until-enabled TAG2] [until-file PATH] [once TAG3]
//         [dismiss BOX BUTTON]     takes the user's turns: chooses menu item TAG of WINDOW
//                                  whenever it is enabled (the first time TAG3 is enabled,
//                                  TAG3 instead), until COUNT choices of TAG, the window has
//                                  gone, a window TITLE stands, TAG2 is enabled or the file
//                                  PATH is there (another program's mark); a message box BOX
//                                  that comes meanwhile is closed with its BUTTON
//   disconnect
//
// Actions settle afterwards. A failed expectation is reported and the
// script goes on; a command that cannot run (no connection, unknown
// window) stops the script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "programs/display/display.h"

namespace dsp {

class Script {
public:
    explicit Script(Options options = {}) : options_(std::move(options)) {}

    // Runs every line; false when an expectation failed or a command could
    // not run. Messages go to messages().
    bool run_text(const std::string& text);
    bool run_file(const std::string& path);
    // One line (already without its newline).
    bool run_line(const std::string& line);

    const std::vector<std::string>& messages() const { return messages_; }
    int failures() const { return failures_; }
    bool stopped() const { return stopped_; }
    Display* display() { return display_.get(); }
    // Splits a line into words (quotes kept together, # comments dropped).
    static std::vector<std::string> words(const std::string& line);

private:
    bool fail(const std::string& message);
    bool stop(const std::string& message);
    WINDOW window(const std::string& title);
    bool need_display();
    bool connect_retrying(const std::string& host, uint16_t port);
    bool turns(const std::vector<std::string>& words);
    // A settle that failed after what: the line fails, or the script stops
    // when the application's barrier can no longer be reached.
    bool unsettled(const std::string& what, const Settled& settled);
    std::string windows_listed();

    Options options_;
    // The application's idle query socket (-1: none) and the barrier on it,
    // which outlives the display that asks it.
    int idle_socket_ = -1;
    std::string idle_path_;  // the host program's idle socket, or ""
    std::unique_ptr<Barrier> barrier_;
    std::unique_ptr<Display> display_;
    std::vector<std::string> messages_;
    int failures_ = 0;
    bool stopped_ = false;
    int line_no_ = 0;
    std::vector<int> early_answers_;  // answers given before connecting
};

}  // namespace dsp
