// The menu bar a window of the application is given on the display: its
// own menu resource with the items 32050 and 32051 turned into 28999
// without their submenus, or, without one, the menu bar resource 28000.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"
#include "tessel/core/packet.h"

inline constexpr int16_t TSL_DEFAULT_MENUBAR_RID = 28000;
inline constexpr MENU_TAG TSL_MENU_FILE = 32000;

// The bar for menu resource rid (the caller frees it with
// xvt_res_free_menu_tree). When the program registered no resource 28000
// either, the least bar: one "File" menu whose only item, "Quit", is the
// quit command 32009.
MENU_ITEM* tsl_menubar_load(int16_t rid);
// Appends that bar in the MENU_ITEM encoding.
void tsl_put_menubar(TSL_PACKET* packet, int16_t rid);
