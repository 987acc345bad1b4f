// XVT resource calls, read on the application side.
#pragma once

#include "platform/xvt/xvt.h"

void xvt_res_free_menu_tree(MENU_ITEM* tree);
void xvt_res_free_win_def(WIN_DEF* defs);
