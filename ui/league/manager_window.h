// The league main window "Manager". Its lists of leagues, teams and players
// and its own commands belong to the league side; what the game document
// needs of it is here: its making, its menus and the refresh after a game.
#pragma once

#include "ui/kit/main_window.h"
#include "ui/resources/menus.h"

class PWR_CMenuBar;

class UManagerWindow : public UMainWindow {
    PWR_DECLARE_TYPE();

    // Adds attribute 0x10 (decorated) to the given attributes.
    UManagerWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                   int16_t type, int16_t menubar_rid);

    void DisableMenus(short disable) override;
    void DoCommand(long command, void* data = nullptr) override;
    void UpdateMenus(PWR_CMenuBar* bar) override;
    void UpdateMenus() override;

    int16_t itsMenuBarId;
};
