// XVT menu calls. Menu trees handed out are the caller's
// (xvt_res_free_menu_tree).
#pragma once

#include "platform/xvt/xvt.h"

XVT_FNTID xvt_menu_get_font_sel(WINDOW win);
MENU_ITEM* xvt_menu_get_tree(WINDOW win);
// Alignment of a popup menu at its position.
enum XVT_POPUP_ALIGNMENT : int16_t {
    XVT_POPUP_CENTER = 0,
    XVT_POPUP_LEFT_ALIGN = 1,
    XVT_POPUP_RIGHT_ALIGN = 2,
    XVT_POPUP_OVER_ITEM = 3,
};
// The chosen item's tag, 0 when none.
MENU_TAG xvt_menu_popup(MENU_ITEM* menu, WINDOW win, PNT pos, int16_t alignment, MENU_TAG item);
void xvt_menu_set_font_sel(WINDOW win, XVT_FNTID font);
void xvt_menu_set_item_checked(WINDOW win, MENU_TAG tag, BOOLEAN checked);
void xvt_menu_set_item_enabled(WINDOW win, MENU_TAG tag, BOOLEAN enabled);
void xvt_menu_set_item_title(WINDOW win, MENU_TAG tag, const char* title);
void xvt_menu_set_tree(WINDOW win, MENU_ITEM* tree);
void xvt_menu_update(WINDOW win);
