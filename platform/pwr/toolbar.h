// A toolbar: a strip along the top of its window holding menu buttons,
// each a picture that issues its menu command to the window.
#pragma once

#include <memory>

#include "platform/pwr/drawn.h"

class PWR_CMenuButton;

class PWR_CToolBar : public PWR_CSubview {
    PWR_DECLARE_TYPE();
    static constexpr float HEIGHT = 28;
    static constexpr float BUTTON_SIZE = 24;

    // A strip across the top of the window (location 1; others are kept
    // and placed at the top as well).
    PWR_CToolBar(PWR_CWindow* window, int location = 1);
    // Gap between buttons, margin, back colour, button colour, border colour.
    void IToolBar(short gap, short margin, COLOR back, COLOR face, COLOR border);
    // A gap after the buttons made so far.
    void AddSeparator();
    // The place of the next button.
    PWR_CRect NextButtonFrame();
    // Each button takes the enabled state of its menu item in the window's
    // menu bar mirror.
    void UpdateMenuButtons();
    COLOR GetFaceColor() const { return face_; }
    void Draw(const PWR_CRect* clip) override;

private:
    short gap_ = 2, margin_ = 4;
    COLOR back_ = COLOR_LTGRAY, face_ = COLOR_LTGRAY, border_ = COLOR_GRAY;
    float next_x_;
};

class PWR_CMenuButton : public PWR_CView {
    PWR_DECLARE_TYPE();
    // Takes the image (null: the button shows its face alone).
    PWR_CMenuButton(PWR_CToolBar* toolbar, MENU_TAG tag, PWR_CImage* image);

    MENU_TAG GetMenuTag() const { return tag_; }
    // The commands the window gets when the pointer moves onto the button
    // (its hint) and off it again (0: none).
    void SetHintCommands(long hint, long clear) { hint_ = hint, clear_ = clear; }
    long GetHintCommand() const { return hint_; }
    long GetClearCommand() const { return clear_; }
    // Whether a press gives the button the key focus.
    virtual bool ClassCanGetKeyFocus() const { return true; }
    void Draw(const PWR_CRect* clip) override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
    // A release over the button issues the menu command to the window.
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;

private:
    MENU_TAG tag_;
    long hint_ = 0, clear_ = 0;
    std::unique_ptr<PWR_CImage> image_;
    bool pressed_ = false;
};
