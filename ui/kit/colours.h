// The standard colours by name, for the windows of every family.
#pragma once

#include "platform/xvt/xvt.h"

inline constexpr COLOR kRed = COLOR_RED, kGreen = COLOR_GREEN, kBlue = COLOR_BLUE, kCyan = COLOR_CYAN,
                       kMagenta = COLOR_MAGENTA, kYellow = COLOR_YELLOW, kBlack = COLOR_BLACK,
                       kDarkGrey = COLOR_DKGRAY, kGrey = COLOR_GRAY, kLightGrey = COLOR_LTGRAY,
                       kWhite = COLOR_WHITE;
