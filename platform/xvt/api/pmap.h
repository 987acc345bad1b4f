// XVT pixmap calls. A pixmap is drawn on as a window.
#pragma once

#include "platform/xvt/xvt.h"

WINDOW xvt_pmap_create(WINDOW win, int16_t format, int16_t width, int16_t height, void* reserved);
void xvt_pmap_destroy(WINDOW pmap);
