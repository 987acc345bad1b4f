// Requests of list boxes, menus and keyboard navigators (see requests.h for the form of a
// declaration). Their stubs are in stubs_list.cpp, the display's bodies in executor_list.cpp.
#pragma once

#include "tessel/core/request_decl.h"
#include "tessel/core/xvt_forms.h"

namespace tsl::rq {
using namespace tsl::wire;

// ---- list boxes
// Answered only by displays of version 2 or more (in major or minor), and
// then only while the list no-reply setting is off.
struct xvt_list_add : Request<TSL_RQ_xvt_list_add, Forms<Window, I16, ListItems, U16>, Forms<U16>, TSL_WAIT_NONE,
                              TSL_ATTR_NO_REPLY_LIST> {
    static bool reply_rule(const ArgValues<xvt_list_add>& a, TslDisplayVersion v) {
        return (v.major >= 2 || v.minor >= 2) && std::get<3>(a) == 0;
    }
};
using xvt_list_clear = Request<TSL_RQ_xvt_list_clear, Forms<Window>>;
using xvt_list_count_all = Request<TSL_RQ_xvt_list_count_all, Forms<Window>, Forms<I16>>;
using xvt_list_count_sel = Request<TSL_RQ_xvt_list_count_sel, Forms<Window>, Forms<I16>>;
using xvt_list_get_all = Request<TSL_RQ_xvt_list_get_all, Forms<Window>, Forms<SList>>;
// index, buffer size -> found, text
using xvt_list_get_elt = Request<TSL_RQ_xvt_list_get_elt, Forms<Window, I16, U16>, Forms<U16, Str>>;
// buffer size -> found, text when found
using xvt_list_get_first_sel = Request<TSL_RQ_xvt_list_get_first_sel, Forms<Window, U16>, Forms<FoundStr>>;
using xvt_list_get_sel = Request<TSL_RQ_xvt_list_get_sel, Forms<Window>, Forms<SList>>;
using xvt_list_get_sel_index = Request<TSL_RQ_xvt_list_get_sel_index, Forms<Window>, Forms<I16>>;
using xvt_list_is_sel = Request<TSL_RQ_xvt_list_is_sel, Forms<Window, I16>, Forms<U16>>;
using xvt_list_rem = Request<TSL_RQ_xvt_list_rem, Forms<Window, I16>, Forms<U16>>;
using xvt_list_resume = Request<TSL_RQ_xvt_list_resume, Forms<Window>>;
// index, select flag. Answered only by displays of major version 2 or
// below with minor version 0.
struct xvt_list_set_sel : Request<TSL_RQ_xvt_list_set_sel, Forms<Window, I16, U16>, Forms<U16>> {
    static bool reply_rule(const ArgValues<xvt_list_set_sel>&, TslDisplayVersion v) {
        return v.major <= 2 && v.minor == 0;
    }
};
using xvt_list_suspend = Request<TSL_RQ_xvt_list_suspend, Forms<Window>>;

// ---- menus
// window, new font record, no-reply flag -> the font's id (0: failure)
using xvt_menu_get_font_sel = Request<TSL_RQ_xvt_menu_get_font_sel, Forms<Window, Font, U16>, Forms<U32>,
                                      TSL_WAIT_NONE, TSL_ATTR_NO_REPLY_FONT>;
using xvt_menu_get_tree = Request<TSL_RQ_xvt_menu_get_tree, Forms<Window>, Forms<MenuTree>>;
// menu, window, position, alignment, item -> chosen tag
using xvt_menu_popup = Request<TSL_RQ_xvt_menu_popup, Forms<MenuTree, Window, Point, I16, I16>, Forms<I16>>;
using xvt_menu_set_font_sel = Request<TSL_RQ_xvt_menu_set_font_sel, Forms<Window, Font>>;
using xvt_menu_set_item_checked = Request<TSL_RQ_xvt_menu_set_item_checked, Forms<Window, I16, U16>>;
using xvt_menu_set_item_enabled = Request<TSL_RQ_xvt_menu_set_item_enabled, Forms<Window, I16, U16>>;
using xvt_menu_set_item_title = Request<TSL_RQ_xvt_menu_set_item_title, Forms<Window, I16, Str>>;
using xvt_menu_set_tree = Request<TSL_RQ_xvt_menu_set_tree, Forms<Window, MenuTree>>;
using xvt_menu_update = Request<TSL_RQ_xvt_menu_update, Forms<Window>>;

// ---- keyboard navigators
// navigator, window added, reference window, position
using xvt_nav_add_win = Request<TSL_RQ_xvt_nav_add_win, Forms<Nav, Window, Window, I16>>;
// window, members, new navigator, no-reply flag -> the navigator (0: failure)
using xvt_nav_create = Request<TSL_RQ_xvt_nav_create, Forms<Window, SList, Nav, U16>, Forms<U32>, TSL_WAIT_NONE,
                               TSL_ATTR_NO_REPLY_NAV>;
using xvt_nav_destroy = Request<TSL_RQ_xvt_nav_destroy, Forms<Nav>>;
// -> member texts, then per member its window and control id (-1: the window)
using xvt_nav_list_wins = Request<TSL_RQ_xvt_nav_list_wins, Forms<Nav>, Forms<SListWindows>>;
using xvt_nav_rem_win = Request<TSL_RQ_xvt_nav_rem_win, Forms<Nav, Window>>;

using ListFamily = List<xvt_list_add, xvt_list_clear, xvt_list_count_all, xvt_list_count_sel, xvt_list_get_all,
                        xvt_list_get_elt, xvt_list_get_first_sel, xvt_list_get_sel, xvt_list_get_sel_index,
                        xvt_list_is_sel, xvt_list_rem, xvt_list_resume, xvt_list_set_sel, xvt_list_suspend,
                        xvt_menu_get_font_sel, xvt_menu_get_tree, xvt_menu_popup, xvt_menu_set_font_sel,
                        xvt_menu_set_item_checked, xvt_menu_set_item_enabled, xvt_menu_set_item_title,
                        xvt_menu_set_tree, xvt_menu_update, xvt_nav_add_win, xvt_nav_create, xvt_nav_destroy,
                        xvt_nav_list_wins, xvt_nav_rem_win>;

}  // namespace tsl::rq
