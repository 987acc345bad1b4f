// XVT palette calls. Palettes are the display's values.
#pragma once

#include "platform/xvt/xvt.h"

int xvt_palet_add_colors(XVT_PALETTE palet, COLOR* colors, int count);
int xvt_palet_add_colors_from_image(XVT_PALETTE palet, XVT_IMAGE image);
XVT_PALETTE xvt_palet_create(int16_t type, unsigned long reserved);
XVT_PALETTE xvt_palet_default(void);
void xvt_palet_destroy(XVT_PALETTE palet);
// Up to max colours into colors; the number given.
int xvt_palet_get_colors(XVT_PALETTE palet, COLOR* colors, int max);
int xvt_palet_get_ncolors(XVT_PALETTE palet);
int xvt_palet_get_size(XVT_PALETTE palet);
int xvt_palet_get_tolerance(XVT_PALETTE palet);
int16_t xvt_palet_get_type(XVT_PALETTE palet);
void xvt_palet_set_tolerance(XVT_PALETTE palet, int tolerance);
