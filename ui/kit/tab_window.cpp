#include "ui/kit/tab_window.h"

#include <algorithm>
#include <cstring>

#include "platform/pwr/application.h"
#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/text.h"

int16_t keyguard = 0;

namespace {

constexpr int kTab = 9, kBackTab = 315, kFirstKeypadDigit = 318, kLastKeypadDigit = 327;
constexpr int kEscape = 27, kTabEnter = 13, kEnterToo = 3, kTabUp = 301, kTabDown = 302;
constexpr long kCancelCommand = 2;
constexpr EVENT_MASK kNoMouseMove = EVENT_MASK(0xFFFFFEFFu);

void common_setup(PWR_CWindow* w, PWR_CText** base_label) {
    setviewbackcolor(w, systemcolor(0));
    initdialogunits();
    resettextmetrics();
    *base_label = new PWR_CText(w, PWR_CRect(0, 0, 0, 0), PWR_CObjectRWC::GetG()->GetNULLString());
    w->SetEventMask(kNoMouseMove);
}

// The old focus is told first, so that it ends its edit before the new one
// takes the keys.
void set_focus(PWR_CWindow* w, PWR_CView* view) {
    PWR_CView* old = w->GetKeyFocus();
    if (old && old != view) w->PWR_CWindow::SetKeyFocus(nullptr);
    w->PWR_CWindow::SetKeyFocus(view);
}

bool is_own_subview(PWR_CWindow* w, PWR_CView* v) {
    const auto& subs = w->GetSubviews();
    return v && std::find(subs.begin(), subs.end(), v) != subs.end();
}

// Tab, back-Tab and the keypad digits, shared by both bases; false: the
// key is none of them.
bool tab_key(PWR_CWindow* w, const PWR_CKey& key) {
    int c = key.GetCharacter();
    if (c == kTab) {
        focusnextcontrol(w, key.IsShift() ? -1 : +1, 0);
        return true;
    }
    if (c == kBackTab) {
        focusnextcontrol(w, -1, 0);
        return true;
    }
    if (c >= kFirstKeypadDigit && c <= kLastKeypadDigit) {
        w->PWR_CSubview::DoKey(PWR_CKey(c - 270, key.IsShift(), key.IsControl(), false));
        return true;
    }
    return false;
}

PWR_CWindow* task_window() { return PWR_CObjectRWC::GetG()->GetTaskWin(); }

// The users go on talking while a dialog runs: the document's chat window
// stays enabled. Known by its class's name, the chat being game play's.
bool is_chat_window(PWR_CWindow* w) { return std::strcmp(w->GetTypeInfo().GetName(), "UChatWindow") == 0; }

}  // namespace

// ------------------------------------------------------------- UTabWindow

PWR_DEFINE_TYPE(UTabWindow, &PWR_CWindow::TypeInfo())

UTabWindow::UTabWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                       long attributes, int16_t type, int16_t menubar_rid, bool shown)
    : PWR_CWindow(document, frame, title, attributes, type, menubar_rid, shown) {
    common_setup(this, &itsBaseLabel);
}

UTabWindow::~UTabWindow() = default;

void UTabWindow::DoKey(const PWR_CKey& key) {
    if (!tab_key(this, key)) PWR_CSubview::DoKey(key);
}

void UTabWindow::SetKeyFocus(PWR_CView* view) { set_focus(this, view); }

// -------------------------------------------------------- UTabModalWindow

PWR_DEFINE_TYPE(UTabModalWindow, &PWR_CWindow::TypeInfo())

UTabModalWindow::UTabModalWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                                 long attributes, int16_t)
    : PWR_CWindow(document, frame, title, attributes | WSF_NO_MENUBAR, W_DOC, 0) {
    common_setup(this, &itsBaseLabel);
    itsRunning = std::make_shared<int16_t>(1);
}

// A window destroyed without Close (its document closed) still gives the
// other windows back and ends its loop.
UTabModalWindow::~UTabModalWindow() {
    if (itsRunning) {
        RestoreStates();
        *itsRunning = 0;
    }
}

void UTabModalWindow::RestoreStates() {
    if (itsSavedStates.empty()) return;
    for (size_t i = 0; i < itsDisabledWindows.size() && i < itsSavedStates.size(); ++i) {
        // A window closed meanwhile (by the peer, by the end of a game) is
        // skipped.
        PWR_CWindow* w = PWR_CWindow::Find(itsDisabledWindows[i]);
        if (!w || w == this) continue;
        itsSavedStates[i] ? w->Enable() : w->Disable();
    }
    if (PWR_CWindow* task = task_window(); task && task->IsAlive()) itsSavedStates.back() ? task->Enable() : task->Disable();
}

void UTabModalWindow::DoKey(const PWR_CKey& key) {
    if (keyguard || !IsEnabled()) return;
    const int c = key.GetCharacter();
    PWR_CView* focus = GetKeyFocus();
    if (c == kEscape) {
        DoCommand(kCancelCommand, nullptr);
        return;
    }
    if (c == kTabEnter || c == kEnterToo) {
        if (is_own_subview(this, focus) && focus->GetTypeInfo().IsSame(PWR_NButton::TypeInfo()))
            DoCommand(focus->GetCommand(), nullptr);
        else if (!GetSubviews().empty())
            DoCommand(GetSubviews().front()->GetCommand(), nullptr);
        else if (focus)
            DoCommand(focus->GetCommand(), nullptr);
        return;
    }
    if (c == kTabUp || c == kTabDown) {
        // The kit's group moves its selection and tells the dialog itself.
        if (is_own_subview(this, focus) && focus->GetTypeInfo().IsSame(URadioGroup::TypeInfo())) {
            focus->DoKey(key);
            return;
        }
    }
    if (tab_key(this, key)) return;
    keyguard = 1;
    PWR_CSubview::DoKey(key);
    keyguard = 0;
}

void UTabModalWindow::SetKeyFocus(PWR_CView* view) { set_focus(this, view); }

bool UTabModalWindow::RunModal(short noWait) {
    itsDisabledWindows.clear();
    itsSavedStates.clear();
    PWR_CDocument* doc = GetDocument();
    if (doc) {
        // A copy: windows closing while we go change the document's list.
        std::vector<PWR_CWindow*> windows = doc->GetWindows();
        for (PWR_CWindow* w : windows) {
            itsSavedStates.push_back(int16_t(w->IsEnabled()));
            itsDisabledWindows.push_back(w->GetXVTWindow());
            if (w != this && !is_chat_window(w)) w->Disable();
        }
    }
    // The task window's state as the framework keeps it: the copy enables
    // and disables it only through its wrapper.
    PWR_CWindow* task = task_window();
    itsSavedStates.push_back(int16_t(task && task->IsEnabled()));
    if (task) task->Disable();
    if (noWait) return false;
    // The loop's own reference: the window is gone once it closes.
    std::shared_ptr<int16_t> running = itsRunning;
    // Handles events until the window is gone or the copy's event source
    // ends; a window still standing then is closed here, so that the
    // caller never waits on events that cannot come.
    xvt_win_process_modal(GetXVTWindow());
    if (!*running) return false;
    Close();
    return true;
}

void UTabModalWindow::Close() {
    if (IsAlive()) Disable();
    RestoreStates();
    if (itsRunning) {
        *itsRunning = 0;
        itsRunning.reset();
        PWR_CWindow::Close();
    }
}

bool UTabModalWindow::IsClosed() const { return !itsRunning; }

PWR_CDocument* dialogowner(PWR_CDocument* document) {
    return document && !document->GetWindows().empty() ? document : nullptr;
}

PWR_CDocument* currentdialogowner() { return dialogowner(currentdocument); }

// ---------------------------------------------------------- focus walking

bool iskeycontrol(PWR_CView* view) {
    if (!view || !view->IsEnabled()) return false;
    static const PWR_CTypeInfo* const kKeyControls[] = {
        &PWR_NEditControl::TypeInfo(), &UListBox::TypeInfo(), &PWR_NListBox::TypeInfo(),      &PWR_NListEdit::TypeInfo(),
        &PWR_NListButton::TypeInfo(),  &PWR_NButton::TypeInfo(),       &PWR_NIcon::TypeInfo(),
        &PWR_NCheckBox::TypeInfo(),    &PWR_NRadioButton::TypeInfo(),  &PWR_CRadioGroup::TypeInfo(),
    };
    for (const PWR_CTypeInfo* t : kKeyControls)
        if (view->GetTypeInfo().CanCast(*t)) return true;
    return false;
}

short focusnextcontrol(PWR_CSubview* view, int direction, int mode) {
    if (!view) return 0;
    PWR_CView* focus = view->GetKeyFocus();
    if (mode != 2) {
        // The focus may lie deeper than view's own subviews (a field of a
        // form): the walk goes on inside the subview that holds it.
        PWR_CView* inner = focus;
        for (PWR_CView* v = focus; v && v != view; v = v->GetEnclosure())
            if (v->GetEnclosure() == view) inner = v;
        if (auto* nested = dynamic_cast<PWR_CSubview*>(inner); nested && nested != view && !iskeycontrol(nested)) {
            if (nested->GetKeyFocus() && focusnextcontrol(nested, direction, 1)) return 1;
        }
    }
    const std::vector<PWR_CView*> subs = view->GetSubviews();
    const int n = int(subs.size());
    if (n == 0) return 0;
    int at = -1;
    if (mode != 2 && focus) {
        // The focus itself, or the subview that holds it.
        for (int i = 0; i < n; ++i)
            for (PWR_CView* v = focus; v; v = v->GetEnclosure())
                if (v == subs[size_t(i)]) at = i;
    }
    const bool wrap = mode == 0 && at >= 0;
    int index, stop;
    if (wrap) {
        index = at;
        stop = at;
    } else if (mode == 1 && at >= 0) {
        index = at;
        stop = direction > 0 ? n : -1;
    } else {
        index = direction > 0 ? -1 : n;
        stop = direction > 0 ? n : -1;
    }
    for (;;) {
        index += direction;
        if (wrap) {
            if (index < 0) index = n - 1;
            if (index >= n) index = 0;
        } else if (index == stop) {
            return 0;
        }
        PWR_CView* candidate = subs[size_t(index)];
        if (iskeycontrol(candidate)) {
            if (candidate == focus) return 1;
            candidate->Activate();
            if (auto* edit = dynamic_cast<PWR_NEditControl*>(candidate)) {
                edit->SetTextSelection(0, int(edit->GetText().length()));
            }
            view->SetKeyFocus(candidate);
            return 1;
        }
        if (auto* group = dynamic_cast<PWR_CSubview*>(candidate); group && !group->GetSubviews().empty()) {
            if (focusnextcontrol(group, direction, 2)) return 1;
        }
        if (index == stop) return 0;
    }
}
