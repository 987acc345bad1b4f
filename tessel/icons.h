// Icons of the program's own resources (ids below 28001): rendered on this
// machine into an image of the icon size over the display's background
// colour, uploaded once, and drawn from the icon cache afterwards.
#pragma once

#include "platform/xvt/xvt.h"

struct TSL_STUB_LINK;

inline constexpr size_t TSL_ICON_CACHE_MAX = 500;
inline constexpr int16_t TSL_ICON_DEFAULT_SIZE = 32;

// Draws icon rid of the program's resources at (x, y) of win. An icon
// without a resource draws nothing. Once the cache is full, further icons
// are rendered and uploaded for each draw and their image is released
// right after it.
void tsl_draw_local_icon(TSL_STUB_LINK* link, WINDOW win, int x, int y, int rid);
