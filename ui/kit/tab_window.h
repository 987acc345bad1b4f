// The two bases of every window of the interface. Both set the kit's look
// (system window colour, dialog units, a hidden base label that text
// labels copy their font and colours from), turn off mouse-move events
// (every event crosses the network) and give the keyboard a dialog's
// behaviour: Tab and back-Tab walk the key focus through the controls, the
// keypad codes 318 to 327 arrive as the digits.
//
// The modal base adds the modal loop: while a dialog runs, every other
// window of its document (but the chat) and the task window are disabled,
// and the caller waits in a loop that handles events until it closes.
#pragma once

#include <memory>
#include <vector>

#include "platform/pwr/window.h"

class PWR_CText;
class PWR_CDocument;

class UTabWindow : public PWR_CWindow {
    PWR_DECLARE_TYPE();

    UTabWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
               int16_t type, int16_t menubar_rid, bool shown = true);
    ~UTabWindow() override;

    void DoKey(const PWR_CKey& key) override;
    void SetKeyFocus(PWR_CView* view) override;

    PWR_CText* itsBaseLabel = nullptr;
};

// The attributes of the kit's modal windows: a decorated frame, no menu bar.
inline constexpr long UMODAL_ATTRIBUTES = WSF_DECORATED | WSF_NO_MENUBAR;

class UTabModalWindow : public PWR_CWindow {
    PWR_DECLARE_TYPE();

    // The window type is not used: dialogs are plain windows without menu
    // bar.
    UTabModalWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                    int16_t type);
    ~UTabModalWindow() override;

    void DoKey(const PWR_CKey& key) override;
    void SetKeyFocus(PWR_CView* view) override;
    // Restores the other windows and destroys this one; a second call only
    // restores again.
    void Close() override;
    // Disables the document's other windows and the task window; without
    // noWait, handles events until the window closes. True when the loop
    // ended with the window still standing (this copy's events ended): it
    // is closed then, unanswered.
    virtual bool RunModal(short noWait);
    virtual bool IsClosed() const;

    PWR_CText* itsBaseLabel = nullptr;
    // 1 from construction until Close; kept apart from the window, which
    // is gone when the loop reads it. Null after Close.
    std::shared_ptr<int16_t> itsRunning;
    // The document's windows as RunModal found them, by XVT window, so
    // that one closed meanwhile is skipped on restore.
    std::vector<WINDOW> itsDisabledWindows;
    // One state per listed window, then the task window's; empty until
    // RunModal.
    std::vector<int16_t> itsSavedStates;

private:
    void RestoreStates();
};

// The document a dialog joins: the given one when it has windows. A
// dialog alone in a document would end the document when it closes.
PWR_CDocument* dialogowner(PWR_CDocument* document);
// The owner of a dialog over the current document.
PWR_CDocument* currentdialogowner();

// Set while a modal window passes a key on to the framework.
extern int16_t keyguard;

// Moves the key focus from view's (direction +1 or -1; mode 0 from a
// window, 1 inside a nested view with a focus, 2 entering a nested view).
short focusnextcontrol(PWR_CSubview* view, int direction, int mode);
// Enabled and a control that takes the key focus.
bool iskeycontrol(PWR_CView* view);
