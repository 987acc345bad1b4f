// What the document needs of the league main window "Manager", whose lists
// and commands belong to the league family: its menus can be disabled as a
// whole (while the autoplay runs) and brought up to date with the
// document's items.
#pragma once

#include <memory>

#include "ui/kit/tab_window.h"

class PWR_CMenuBar;

// What a main window hands on to the window made in its place: state of
// its own kind (a draft in progress) that must outlive the window.
class UMainWindowCarry {
public:
    virtual ~UMainWindowCarry() = default;
};

class UMainWindow : public UTabWindow {
public:
    using UTabWindow::UTabWindow;

    // Non-zero: the top menus and their items are disabled; 0: enabled
    // again and brought up to date.
    virtual void DisableMenus(short disable) = 0;
    // The menu update: the document's items of the bar.
    virtual void UpdateMenus(PWR_CMenuBar* bar) = 0;
    void UpdateMenus() override = 0;
    // The window is made again (its look changed): what it hands on is
    // taken before it closes and given to the new one.
    virtual std::unique_ptr<UMainWindowCarry> Carry() { return nullptr; }
    virtual void TakeCarry(std::unique_ptr<UMainWindowCarry> carried) { (void)carried; }
    // The other user made, removed or changed a league: the window reads
    // its leagues again, keeping what its own user has chosen where it
    // still stands.
    virtual void LeaguesChanged() {}
    // The close box: the main window holds the user's menus, so closing it
    // ends his session as File > Exit does, once he has said so on his own
    // screen; otherwise he would be left without a menu bar.
    void DoClose() override;
};
