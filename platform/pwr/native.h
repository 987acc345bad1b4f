// Native views: each wraps one XVT control of its window, made when the
// view is made and destroyed with it. The control's use reaches the view
// through the window (by control id), and the view reports it as its
// command to its enclosure.
#pragma once

#include "platform/pwr/view.h"

class PWR_CNativeView : public PWR_CView {
    PWR_DECLARE_TYPE();

    // Makes the control of that type, title and XVT control flags.
    PWR_CNativeView(PWR_CSubview* enclosure, const PWR_CRect& frame, int16_t control_type,
                    const PWR_CStringRW& title, long control_flags = 0);
    ~PWR_CNativeView() override;

    WINDOW GetXVTControl() const { return ctl_; }
    int16_t GetControlId() const { return ctl_id_; }
    int16_t GetControlType() const { return type_; }

    void Size(const PWR_CRect& frame) override;
    void Enable() override;
    void Disable() override;
    void Show() override;
    void Hide() override;
    void SetTitle(const PWR_CStringRW& title) override;
    PWR_CStringRW GetTitle() const override;
    // The control's colours follow the environment.
    void SetEnvironment(const PWR_CEnvironment& env, bool shared = false) override;
    // The view that takes the keys: its control has the window system's
    // focus, so that the keys a person presses reach it (a list's arrows).
    void Activate() override;
    // The control draws itself.
    void Draw(const PWR_CRect*) override {}
    // Controls are never clipped by their siblings here: accepted, nothing to do.
    void DisableSurrogateClipping() {}

    // The control was used (an E_CONTROL of its id); the default sends the command.
    virtual void DoControl(const CONTROL_INFO& info);

protected:
    // A control of the window that belongs to no enclosure (a scroller's
    // own scroll bars).
    PWR_CNativeView(PWR_CWindow* window, const PWR_CRect& frame, int16_t control_type, const PWR_CStringRW& title,
                    long control_flags);
    void MakeControl(const PWR_CStringRW& title, long control_flags);

    WINDOW ctl_ = NULL_WIN;
    int16_t ctl_id_ = 0;
    int16_t type_;
};

class PWR_NButton : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    PWR_NButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title, long command = 0,
                bool is_default = false);
};

class PWR_NCheckBox : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    PWR_NCheckBox(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title, bool selected = false);

    void Select();
    void Deselect();
    bool IsSelected() const;
    // Commands sent when a click selects or deselects the box (0: the
    // view's command).
    void SetSelectCommand(long command) { select_command_ = command; }
    void SetDeselectCommand(long command) { deselect_command_ = command; }
    // A click turns the box over and sends the command.
    void DoControl(const CONTROL_INFO& info) override;

private:
    long select_command_ = 0, deselect_command_ = 0;
};

class PWR_NRadioButton : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    PWR_NRadioButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title);

    void Select();
    void Deselect();
    bool IsSelected() const;
    void DoControl(const CONTROL_INFO& info) override;
};

// Radio buttons of one choice: a click on one selects it alone, and the
// group sends its command.
class PWR_CRadioGroup : public PWR_CSubview {
    PWR_DECLARE_TYPE();
    PWR_CRadioGroup(PWR_CSubview* enclosure, const PWR_CRect& frame);

    PWR_NRadioButton* AddButton(const PWR_CRect& frame, const PWR_CStringRW& title);
    // Buttons are numbered from 0 in the order they were added; -1: none.
    void SetSelectedButton(int index);
    int GetSelectedButton() const;
    PWR_NRadioButton* GetButton(int index) const;
    int GetButtonCount() const;
    // A button's click: that button is selected, the group's command sent.
    void DoCommand(long command, void* data = nullptr) override;
};

// A one-line edit field; every change of its text sends the text command.
class PWR_NEditControl : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    PWR_NEditControl(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text = "",
                     long control_flags = 0);

    PWR_CStringRW GetText() const { return GetTitle(); }
    void SetText(const PWR_CStringRW& text) { SetTitle(text); }
    void SetTextCommand(long command) { text_command_ = command; }
    long GetTextCommand() const { return text_command_; }
    void SetTextSelection(int first, int last);
    void GetTextSelection(int* first, int* last) const;
    void DoControl(const CONTROL_INFO& info) override;

private:
    long text_command_ = 0;
};

// A scroll bar control (a scroller's): its use goes to the listener.
class PWR_NScrollBar : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) = 0;
    };
    // Not a subview of the enclosure: made on the enclosure's window.
    PWR_NScrollBar(PWR_CWindow* window, const PWR_CRect& frame, bool vertical, Listener* listener);

    void SetRange(int minimum, int maximum);
    void SetPosition(int pos);
    int GetPosition() const;
    bool IsVertical() const { return type_ == WC_VSCROLL; }
    void DoControl(const CONTROL_INFO& info) override;

private:
    Listener* listener_;
};

// A text of several lines over the text-edit requests.
class PWR_NScrollText : public PWR_CView {
    PWR_DECLARE_TYPE();
    // attributes: more text edit attributes (TX_WRAP, TX_AUTOVSCROLL).
    PWR_NScrollText(PWR_CSubview* enclosure, const PWR_CRect& frame, bool read_only = true, int limit = 0,
                    uint16_t attributes = 0);
    ~PWR_NScrollText() override;

    // Replaces the text: one paragraph for each line break and one after
    // the last, so that a text ending with a line break reads back the same.
    void SetText(const PWR_CStringRW& text);
    void AppendLine(const PWR_CStringRW& line);
    void Clear();
    int GetLineCount() const;
    // Scrolls so that the line is the first shown.
    void SetScrollPosition(int line);
    TXEDIT GetTextEdit() const { return tx_; }
    void Size(const PWR_CRect& frame) override;
    // The text is shown in the environment's font, set now or later; an
    // environment set on the view gives the text and its background their
    // colours too (until then the text edit's own, black on white).
    void SetEnvironment(const PWR_CEnvironment& env, bool shared = false) override;
    void Draw(const PWR_CRect*) override {}

private:
    TXEDIT tx_ = NULL_TXEDIT;
    int lines_ = 0;
    int top_ = 0;
};
