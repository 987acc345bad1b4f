// XVT resource calls, read on the application side.
#pragma once

#include "platform/xvt/xvt.h"

// The program's own resources (registered with the application machine's
// runtime at start-up). Menus and definitions handed out are the caller's.
MENU_ITEM* xvt_res_get_menu(int16_t rid);
void xvt_res_free_menu_tree(MENU_ITEM* tree);
WIN_DEF* xvt_res_get_win_def(int16_t rid);
WIN_DEF* xvt_res_get_dlg_def(int16_t rid);
// For definitions from xvt_res_get_win_def and xvt_res_get_dlg_def: their
// fonts are destroyed with them.
void xvt_res_free_win_def(WIN_DEF* defs);
// A new font (xvt_font_destroy), or null.
XVT_FNTID xvt_res_get_font(int16_t rid);
// A new image (xvt_image_destroy), or null.
XVT_IMAGE xvt_res_get_image(int16_t rid);
