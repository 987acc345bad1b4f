// The argument rule of the library's stand-alone start: everything before an
// argument "--" belongs to the starter, not to the program.
#pragma once

#include <vector>

// argv[0] followed by the arguments behind the first "--" (argc - k entries
// for "--" at index k); the whole vector when there is no "--".
std::vector<char*> tavrin_standalone_argv(int argc, char** argv);
