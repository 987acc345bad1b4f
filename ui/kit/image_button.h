// A push button drawn entirely from pictures: a normal, a pressed and a
// disabled look, each kept in a pixmap and stretched over the button's
// frame. It follows the mouse itself and sends its command to its
// enclosure when a press is released over it.
#pragma once

#include <cstdint>

#include "platform/pwr/view.h"

class UImageButton : public PWR_CView {
    PWR_DECLARE_TYPE();

    // The ids of the looks given directly, and of no look.
    static constexpr int32_t kNoLook = 20001;
    static constexpr int32_t kNormal = 1, kPressed = 2, kDisabled = 3;

    UImageButton(PWR_CSubview* enclosure, const PWR_CRect& frame);
    // Copies the ids and the command; the copy has pixmaps of its own.
    UImageButton(const UImageButton& other);
    UImageButton& operator=(const UImageButton& other);
    // Destroys the pixmaps it holds.
    ~UImageButton() override;

    // Takes the three pixmaps (the button owns them from now on).
    void IImageButton(WINDOW normal, WINDOW disabled, WINDOW pressed, long command, long glue = 0,
                      const PWR_CStringRW& title = PWR_CStringRW());
    // The same with pictures from resources, copied into pixmaps.
    void IImageButton(int32_t normalId, int32_t disabledId, int32_t pressedId, long command, long glue = 0,
                      const PWR_CStringRW& title = PWR_CStringRW());

    void Enable() override;
    void Disable() override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseDouble(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void Draw(const PWR_CRect* clip) override;
    virtual void Redraw();
    virtual void ShowPressed();

    int32_t itsState = kNoLook;
    int32_t itsDisabledId = kNoLook;
    int32_t itsNormalId = kNoLook;
    int32_t itsPressedId = kNoLook;
    int16_t itsMouseDown = 0;
    WINDOW itsPressedPixmap = NULL_WIN;
    WINDOW itsNormalPixmap = NULL_WIN;
    WINDOW itsDisabledPixmap = NULL_WIN;

private:
    void TakeLooks(const UImageButton& other);
    void DropPixmaps();
    // Takes the three pictures (the button's now) under their ids, and the
    // command, glue and title; shows the normal picture.
    void Adopt(WINDOW normal, WINDOW disabled, WINDOW pressed, int32_t normalId, int32_t disabledId,
               int32_t pressedId, long command, long glue, const PWR_CStringRW& title);
};
