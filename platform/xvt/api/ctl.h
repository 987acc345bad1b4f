// XVT control calls.
#pragma once

#include "platform/xvt/xvt.h"

// Creates controls and reads or changes their colours, font, text selection and check state, with
// the control's WINDOW as the handle; the native colour calls take a control type instead, so they
// need no control to exist.
void xvt_ctl_check_radio_button(WINDOW button, WINDOW* group, int count);
WINDOW xvt_ctl_create(int16_t type, const RCT* rct, const char* title, WINDOW parent, long flags, long app_data,
                      int id);
WINDOW xvt_ctl_create_def(WIN_DEF* def, WINDOW parent, long app_data);
// Colour lists ended by type 0; the caller frees them with free().
XVT_COLOR_COMPONENT* xvt_ctl_get_colors(WINDOW ctl);
XVT_COLOR_COMPONENT* xvt_ctl_get_native_colors(int16_t type);
// The colour of that type, or COLOR_INVALID.
COLOR xvt_ctl_get_color_component(WINDOW ctl, XVT_COLOR_TYPE type);
COLOR xvt_ctl_get_native_color_component(int16_t ctl_type, XVT_COLOR_TYPE type);
void xvt_ctl_set_color_component(WINDOW ctl, XVT_COLOR_TYPE type, COLOR color);
// No count goes with colors, so the list must end with an entry of type 0, like the lists the
// getters return.
void xvt_ctl_set_colors(WINDOW ctl, const XVT_COLOR_COMPONENT* colors, int action);
XVT_FNTID xvt_ctl_get_font(WINDOW ctl);
void xvt_ctl_set_font(WINDOW ctl, XVT_FNTID font);
int xvt_ctl_get_id(WINDOW ctl);
void xvt_ctl_get_text_sel(WINDOW ctl, int* first, int* last);
void xvt_ctl_set_text_sel(WINDOW ctl, int first, int last);
BOOLEAN xvt_ctl_is_checked(WINDOW ctl);
void xvt_ctl_set_checked(WINDOW ctl, BOOLEAN checked);
