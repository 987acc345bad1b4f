// The host user's script: one command a line, words split at blanks,
// "double quotes" around words with blanks, # starts a comment. Lines come
// from a file or from a socket (tests), replies go back one line each.
//
//   remote ARG...                 starts the remote copy (GoApp) with the arguments
//   wait-linked | wait-unlinked   holds the script until the copies are linked and the remote
//                                 copy has started / until they are apart
//   wait-window TITLE             holds the script until the window stands
//   wait-enabled TITLE            ... until the window stands and takes input (a question box
//                                 the host user answers is disabled until the peer's box stands)
//   wait-file PATH [dismiss BOX BUTTON]
//                                 holds the script until the file exists (another program's mark);
//                                 a box BOX that comes meanwhile is answered with its BUTTON
//   wait-clock MS                 holds the script until the clock reads MS (a fake clock's time)
//   wait-limit MS                 how long each later wait-... line may hold the script (0: no
//                                 limit; at first ten minutes); replies "ok wait-limit". A wait
//                                 that passes replies nothing; one that runs out replies
//                                 "error LINE: not within MS ms" and lets the script go on; the
//                                 program then ends with status 1
//   click WINDOW CONTROL          menu WINDOW TAG        close WINDOW
//   click-at WINDOW X Y           a click at that point of the window
//   drag WINDOW X Y X2 Y2         the mouse pressed at (X, Y), moved and released at (X2, Y2)
//   click-at WINDOW X Y           the left button pressed and released at (X, Y)
//   type TEXT                     key CODE
//   block | unblock               BlockInput / UnblockInput on both sides
//   ask SIDE HOSTANSWERS TITLE TEXT LABEL...   askuser as side SIDE acts
//   error SIDE TEXT               errormessage as side SIDE acts
//   sound OPERATION ARGUMENT      TesselSoundFunction
//   sounds                        replies "sounds OP:ARG ...": what the game asked the host user's
//                                 sound path to play, oldest first
//   state                         one line: sides, links, block, question, foreign handles
//   snapshot WINDOW PATH          describe WINDOW        transcript PATH
//   minimize WINDOW               the window shown as an icon ("task": the task window)
//   minimized WINDOW              replies "minimized 1" while it is one, else "minimized 0"
//   echo WORD...                  replies with the words (a mark in the replies)
//   scene SIDE NAME ARG...        runs a test scene on that copy (test builds only)
//   turns WINDOW TAG [COUNT] [until TITLE] [until-enabled TAG2] [until-file PATH] [once TAG3]
//         [dismiss BOX BUTTON]    holds the script while the user takes turns: chooses menu
//                                 item TAG of WINDOW whenever it is enabled (the first time TAG3
//                                 is enabled, TAG3 instead), until COUNT choices of TAG, the
//                                 window has gone, a window TITLE stands, TAG2 is enabled or
//                                 the file PATH is there (another program's mark); a
//                                 message box BOX that comes meanwhile is closed with its
//                                 BUTTON; replies "turns N [once]"
//   person on|off                 the host user's boxes and file requests stand until the script
//                                 clicks their buttons (on), or take their answer at once (off)
//   seed N                        the game's random numbers from fixed seeds
//   play-delays off|on            the game's pauses for the eye (dice, split bar) pass at once, or not
//   schedule-game LEAGUE DAY GAME the game set-up opens on both sides with that game of the
//                                 league's schedule (as the autoplay opens it)
//   quit
//   idle MARK                     replies "idle MARK W" once neither copy has anything queued,
//                                 unread or unsent: the barrier tests settle on (W: the bytes
//                                 the remote copy has written to the display, which the reply
//                                 can overtake)
//   pending MARK                  replies "pending MARK WHAT": what either copy still has to do
//                                 (these two are answered even while another line holds the
//                                 script, and leave no transcript line; the idle socket, when
//                                 there is one, answers them too)
//
// Commands that wait for a person (ask) reply when they return; the
// script goes on meanwhile.
#pragma once

#include <string>
#include <vector>

class BApp;

namespace dvv {

// Lines from a file; replies to standard output.
bool script_from_file(const std::string& path);
// Lines from a socket; replies on it. Its end quits the program.
void script_from_socket(int fd);
// A Unix socket at path (made for this user alone, never over an existing
// path) on which the idle and pending queries are answered as on the
// script's socket: the display stand-in's barrier when the script comes
// from a file. False, with why, when it cannot be made.
bool script_idle_socket(const std::string& path, std::string* error);
// Closes it and removes the socket it made.
void script_idle_socket_close();
// The idle queries answered on it so far.
long script_idle_answers();
// The script's waits that ran out so far (each replied its error).
long script_failed_waits();
// Runs the script's lines while none holds it.
void script_pump();
// Whether the script has something the pump should look at again once
// either copy has done some work: a hold, lines waiting, an idle query not
// yet answered.
bool script_looking();
const std::vector<std::string>& script_transcript();

std::vector<std::string> script_words(const std::string& line);

// Test builds add scenes (small windows of kit pieces) to the host user's
// copy through this runner; the remote copy's come from its library.
using SceneRunner = std::string (*)(BApp* app, const std::vector<std::string>& args_with_name);
void set_scene_runner(SceneRunner runner);

}  // namespace dvv
