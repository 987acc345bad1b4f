// Menu bars and pop-up menus of the headless screen.
#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

// ================================================================== menus

void Screen::set_menu(WINDOW win, const MENU_ITEM* menu) {
    if (Window* w = find(win)) w->menu = menu_from_items(menu);
}

// Climbs from the window through its parents to the nearest non-empty menu. The task window's menu
// is the last resort, and null means that one is empty too.
const std::vector<MenuEntry>* Screen::menu(WINDOW win) const {
    for (const Window* w = find(win); w; w = find(w->parent))
        if (!w->menu.empty()) return &w->menu;
    const Window* t = find(task_);
    return t && !t->menu.empty() ? &t->menu : nullptr;
}

namespace {
// Depth first, an item's children before its next sibling, so of two items with one tag the
// earlier in that order wins.
MenuEntry* find_item(std::vector<MenuEntry>& items, MENU_TAG tag) {
    for (MenuEntry& e : items) {
        if (e.tag == tag) return &e;
        if (MenuEntry* c = find_item(e.children, tag)) return c;
    }
    return nullptr;
}
}  // namespace

const MenuEntry* Screen::menu_item(WINDOW win, MENU_TAG tag) const {
    const auto* m = menu(win);
    return m ? find_item(const_cast<std::vector<MenuEntry>&>(*m), tag) : nullptr;
}

// The item may belong to a parent's or the task window's menu, since menu climbs; the change then
// holds for each window that shares it. False means the tag was not found.
bool Screen::set_menu_enabled(WINDOW win, MENU_TAG tag, bool enabled) {
    auto* e = const_cast<MenuEntry*>(menu_item(win, tag));
    if (e) e->enabled = enabled;
    return e != nullptr;
}

bool Screen::set_menu_checked(WINDOW win, MENU_TAG tag, bool checked) {
    auto* e = const_cast<MenuEntry*>(menu_item(win, tag));
    if (e) e->checked = checked;
    return e != nullptr;
}

bool Screen::set_menu_title(WINDOW win, MENU_TAG tag, std::string_view title) {
    auto* e = const_cast<MenuEntry*>(menu_item(win, tag));
    if (e) e->title = title;
    return e != nullptr;
}

}  // namespace hs
