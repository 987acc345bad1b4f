// XVT image calls: pixels are worked on locally; the finished image reaches
// the screen when it is drawn.
#pragma once

#include "platform/xvt/xvt.h"

XVT_IMAGE xvt_image_create(int16_t format, int16_t width, int16_t height, long reserved);
void xvt_image_destroy(XVT_IMAGE image);
int16_t xvt_image_get_format(XVT_IMAGE image);
void xvt_image_get_dimensions(XVT_IMAGE image, int16_t* width, int16_t* height);
int16_t xvt_image_get_ncolors(XVT_IMAGE image);
void xvt_image_set_ncolors(XVT_IMAGE image, int16_t count);
COLOR xvt_image_get_clut(XVT_IMAGE image, int16_t index);
void xvt_image_set_clut(XVT_IMAGE image, int16_t index, COLOR color);
void xvt_image_get_resolution(XVT_IMAGE image, long* hres, long* vres);
void xvt_image_set_resolution(XVT_IMAGE image, long hres, long vres);
COLOR xvt_image_get_pixel(XVT_IMAGE image, int16_t x, int16_t y);
void xvt_image_set_pixel(XVT_IMAGE image, int16_t x, int16_t y, COLOR color);
uint8_t* xvt_image_get_scanline(XVT_IMAGE image, int16_t row);
void xvt_image_fill_rect(XVT_IMAGE image, COLOR color, const RCT* rct);
// Null rectangles: the whole image.
void xvt_image_transfer(XVT_IMAGE dest, XVT_IMAGE source, const RCT* dest_rct, const RCT* source_rct);
XVT_IMAGE xvt_image_get_from_pmap(XVT_IMAGE image, XVT_PIXMAP pmap, const RCT* dest, const RCT* source);
// BMP files.
XVT_IMAGE xvt_image_read(const char* path);
XVT_IMAGE xvt_image_read_bmp(const char* path);
// BMP through an XVT stream (platform/xvt/api/iostr.h).
XVT_IMAGE xvt_image_read_bmp_from_iostr(XVT_IOSTR stream);
BOOLEAN xvt_image_write_bmp_to_iostr(XVT_IMAGE image, XVT_IOSTR stream);
