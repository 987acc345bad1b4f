// Tessel's own palette calls, for a caller that needs no count back: the
// colours go to the display and its answer is not waited for (over a
// connection it is read with a later reply and dropped, so it costs no
// round trip of its own; a local screen adds them at once).
#pragma once

#include "platform/xvt/xvt.h"

void tsl_palet_add_colors_nowait(XVT_PALETTE palet, COLOR* colors, int count);
void tsl_palet_add_colors_from_image_nowait(XVT_PALETTE palet, XVT_IMAGE image);
