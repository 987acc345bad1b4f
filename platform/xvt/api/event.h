// XVT event calls.
#pragma once

#include "platform/xvt/xvt.h"

// The font of an E_FONT event; with no event, the display's current font
// dialog choice.
XVT_FNTID xvt_event_get_font(EVENT* ev);
void xvt_event_set_font(EVENT* ev, XVT_FNTID font);
