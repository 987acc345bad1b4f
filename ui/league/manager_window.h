// The league main window "Manager". Its lists of leagues, teams and players
// and its own commands belong to the league side; what the game document
// needs of it is here: its making, its menus and the refresh after a game.
#pragma once

#include "ui/kit/tab_window.h"

class PWR_CMenuBar;

// The command that reloads the team list of the chosen league.
inline constexpr long MANAGER_RELOAD_TEAMS = 1013;

class UManagerWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    // Adds attribute 0x10 (decorated) to the given attributes.
    UManagerWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                   int16_t type, int16_t menubar_rid);

    // Non-zero: the top menus and their items are disabled; 0: enabled
    // again and brought up to date.
    virtual void DisableMenus(short disable);
    void DoCommand(long command, void* data = nullptr) override;
    // The menu update: the document's items of the bar.
    virtual void UpdateMenus(PWR_CMenuBar* bar);
    void UpdateMenus() override;

    int16_t itsMenuBarId;
};
