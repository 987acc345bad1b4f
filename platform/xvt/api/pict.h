// XVT picture calls.
#pragma once

#include "platform/xvt/xvt.h"

// A picture from its data; its frame goes to frame.
PICTURE xvt_pict_create(const char* data, long size, RCT* frame);
void xvt_pict_destroy(PICTURE pict);
// Pictures keep no data on this side: lock gives null and size 0.
char* xvt_pict_lock(PICTURE pict, long* size);
PICTURE xvt_pict_unlock(PICTURE pict);
