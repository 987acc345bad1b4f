// The few operating-system helpers of the connection layer: starting a
// program, the user's name, and an event handler taken from a library.
// No command of the system calls them yet. Drive letters have no meaning
// on this system, so there are no drive helpers.
#pragma once

#include <sys/types.h>

#include "platform/xvt/xvt.h"

inline constexpr size_t TSL_USER_NAME_MAX = 128;

// Starts argv[0] (a path, or a name looked up in PATH) with the arguments
// argv[1..] (ended by null) as a new process that inherits the open
// descriptors. No shell is involved: no argument is ever interpreted.
// minimized has no meaning here (the process gets no window of ours).
// 1 on success (the child's id in *child when given; the caller may wait
// for it), else 0.
int tsl_spawn_process(const char* const* argv, int minimized, pid_t* child = nullptr);

// Copies the name of the user the program runs as into buffer (at least
// TSL_USER_NAME_MAX bytes; longer names are cut): 1, or 0 when it is not
// known.
int tsl_get_user_name(char* buffer);

// Loads library (a plain file name, looked up only in the program's own
// folder), looks up function in it and installs it as window's event
// handler: 1. A name with a folder part, a file that is not a regular file
// owned by the user or by root, a file or folder that others may write,
// a library that does not load or lacks the function: 0, and the window
// keeps its handler.
int tsl_load_dll_handler(WINDOW window, const char* library, const char* function);

// The folder libraries are taken from: the program's own folder unless a
// test set another (empty: back to the program's own).
void tsl_set_library_folder_for_test(const char* folder);
