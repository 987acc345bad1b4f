// A window's menu bar as the framework knows it: a mirror of each item's
// enabled state, check mark and title, read from the menu resource the
// window was made with and kept up to date by every change made here. The
// window drops a menu command whose item the mirror holds disabled.
#pragma once

#include <map>
#include <string>

#include "platform/xvt/xvt.h"

class PWR_CWindow;

class PWR_CMenuBar {
public:
    PWR_CMenuBar(PWR_CWindow* window, int16_t menubar_rid);

    // False for an item the bar does not hold.
    bool IsEnabled(MENU_TAG tag) const;
    void SetEnabled(MENU_TAG tag, bool enabled);
    bool IsChecked(MENU_TAG tag) const;
    void SetChecked(MENU_TAG tag, bool checked);
    std::string GetTitle(MENU_TAG tag) const;
    void SetTitle(MENU_TAG tag, const std::string& title);
    bool HasItem(MENU_TAG tag) const { return items_.count(tag) != 0; }
    // Redraws the bar on the screen after changes.
    void DoUpdate();

private:
    struct Item {
        bool enabled = true;
        bool checked = false;
        std::string title;
    };
    void Load(const MENU_ITEM* items);

    PWR_CWindow* window_;
    std::map<MENU_TAG, Item> items_;
};
