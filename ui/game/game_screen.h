// The manager's game screen: the window a game is played in. This form is
// the least the game's start calls (the making of the window and its menu
// refresh); the screen's panels, play road and turn come with the screen.
#pragma once

#include "ui/kit/tab_window.h"

class PWR_CMenuBar;

class UGameScreen : public UTabWindow {
    PWR_DECLARE_TYPE();

    UGameScreen(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                int16_t type, int16_t menubar_rid);

    // Brings the play commands of the bar up to date (fromPeer 0: the
    // opponent's screen too).
    virtual void RefreshMenus(PWR_CMenuBar* bar, short fromPeer);
};
