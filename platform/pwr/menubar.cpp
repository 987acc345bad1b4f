/*
 * Mirrors the state of a window's menu items in a map keyed by tag and passes changes on to XVT.
 * The constructor fills the map from a menu resource; after that the getters answer from the map
 * alone, while the setters write the map first and then the real menu, if the window is alive. A
 * tag the map does not hold reads as disabled, unchecked and untitled, and setting it does
 * nothing.
 */
#include "platform/pwr/menubar.h"

#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"

PWR_CMenuBar::PWR_CMenuBar(PWR_CWindow* window, int16_t menubar_rid) : window_(window) {
    MENU_ITEM* tree = xvt_res_get_menu(menubar_rid);
    Load(tree);
    xvt_res_free_menu_tree(tree);
}

void PWR_CMenuBar::Load(const MENU_ITEM* items) {
    // An item with tag 0 ends the array, and a null array loads nothing, which is what stops the
    // recursion into child menus.
    for (const MENU_ITEM* i = items; i && i->tag != 0; ++i) {
        if (!i->separator) items_[i->tag] = Item{i->enabled != 0, i->checked != 0, i->text ? i->text : ""};
        Load(i->child);
    }
}

bool PWR_CMenuBar::IsEnabled(MENU_TAG tag) const {
    auto it = items_.find(tag);
    return it != items_.end() && it->second.enabled;
}

void PWR_CMenuBar::SetEnabled(MENU_TAG tag, bool enabled) {
    auto it = items_.find(tag);
    if (it == items_.end() || it->second.enabled == enabled) return;
    it->second.enabled = enabled;
    if (window_ && window_->IsAlive()) xvt_menu_set_item_enabled(window_->GetXVTWindow(), tag, enabled);
}

bool PWR_CMenuBar::IsChecked(MENU_TAG tag) const {
    auto it = items_.find(tag);
    return it != items_.end() && it->second.checked;
}

void PWR_CMenuBar::SetChecked(MENU_TAG tag, bool checked) {
    auto it = items_.find(tag);
    if (it == items_.end() || it->second.checked == checked) return;
    it->second.checked = checked;
    if (window_ && window_->IsAlive()) xvt_menu_set_item_checked(window_->GetXVTWindow(), tag, checked);
}

std::string PWR_CMenuBar::GetTitle(MENU_TAG tag) const {
    auto it = items_.find(tag);
    return it == items_.end() ? std::string() : it->second.title;
}

void PWR_CMenuBar::SetTitle(MENU_TAG tag, const std::string& title) {
    auto it = items_.find(tag);
    if (it == items_.end() || it->second.title == title) return;
    it->second.title = title;
    if (window_ && window_->IsAlive()) xvt_menu_set_item_title(window_->GetXVTWindow(), tag, title.c_str());
}

void PWR_CMenuBar::DoUpdate() {
    if (window_ && window_->IsAlive()) xvt_menu_update(window_->GetXVTWindow());
}
