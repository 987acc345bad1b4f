// Shared definitions of the string, collection and keyed-file library.
#pragma once

#include <cstddef>

// "No position": what an index or search answers when nothing is found.
inline constexpr size_t RW_NPOS = static_cast<size_t>(-1);

using RWBoolean = bool;
using RWClassID = unsigned short;
