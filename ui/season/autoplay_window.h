// The autoplay window: plays the days of the league's schedule from its
// timer. The game document opens it; the day loop belongs to the season
// side.
#pragma once

#include "ui/kit/tab_window.h"

class UAutoplayWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    // Titled "Autoplay" whatever the given title; the two values are kept
    // for the season side.
    UAutoplayWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, short value1,
                    short value2, int16_t menubar_rid);
    ~UAutoplayWindow() override;

    // Shows the window and starts its timer; returns 0 at once.
    virtual short Run();
    void DoTimer(long timer_id) override;

    long itsTimer = 0;
};
