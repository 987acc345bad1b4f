#include "platform/pwr/window.h"

#include "platform/pwr/application.h"
#include "platform/pwr/document.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/native.h"
#include "platform/pwr/toolbar.h"
#include "platform/xvt/api/help.h"
#include "platform/xvt/xvt_api.h"

namespace {

// This copy's windows by their XVT handle. No pointer leaves the copy: the
// XVT layer only ever sees the handle and the one handler function.
std::map<WINDOW, PWR_CWindow*>& windows() {
    static std::map<WINDOW, PWR_CWindow*> table;
    return table;
}

// The window whose xvt_win_create is running: its E_CREATE binds it.
PWR_CWindow* g_creating = nullptr;

// The view each window's pointer last moved over (null: none, or it went).
std::map<const PWR_CWindow*, PWR_CView*>& pointerviews() {
    static std::map<const PWR_CWindow*, PWR_CView*> table;
    return table;
}

// The pointer moved onto view: an enabled menu button it leaves sends its
// clear command to the window, one it enters its hint command.
void pointerover(PWR_CWindow* window, PWR_CView* view) {
    PWR_CView*& under = pointerviews()[window];
    if (view == under) return;
    PWR_CView* was = under;
    under = view;
    if (auto* left = dynamic_cast<PWR_CMenuButton*>(was); left && left->IsEnabled() && left->GetClearCommand())
        window->DoCommand(left->GetClearCommand(), left);
    // The clear command's handler may have taken the view away.
    auto it = pointerviews().find(window);
    if (it == pointerviews().end() || it->second != view) return;
    if (auto* entered = dynamic_cast<PWR_CMenuButton*>(view);
        entered && entered->IsEnabled() && entered->GetHintCommand())
        window->DoCommand(entered->GetHintCommand(), entered);
}

PWR_CRect client_of(WINDOW win) {
    RCT r{};
    if (!win || !xvt_vobj_get_client_rect(win, &r)) return PWR_CRect();
    return PWR_CRect(0, 0, r.right - r.left, r.bottom - r.top);
}

}  // namespace

PWR_DEFINE_TYPE(PWR_CWindow, &PWR_CSubview::TypeInfo())

PWR_CWindow::PWR_CWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long flags,
                         int16_t type, int16_t menubar_rid, bool shown)
    : PWR_CSubview(nullptr, PWR_CRect(0, 0, frame.Width(), frame.Height())), unshown_(!shown), document_(document) {
    SetWindow(this);
    PWR_CSubview::SetTitle(title);
    if (unshown_) {
        if (document_) document_->AddWindow(this);
        return;
    }
    RCT r = frame.ToRCT();
    WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    PWR_CWindow* outer = g_creating;
    g_creating = this;
    WINDOW made = xvt_win_create(type, &r, title.data(), menubar_rid, task, flags, EM_ALL, &PWR_CWindow::EventHandler, 0);
    g_creating = outer;
    if (made && !win_) Bind(made);
    if (menubar_rid && win_) menubar_ = std::make_unique<PWR_CMenuBar>(this, menubar_rid);
    if (document_) document_->AddWindow(this);
}

PWR_CWindow::PWR_CWindow(WINDOW existing, Wrapped) : PWR_CSubview(nullptr, client_of(existing)), wrapped_(true) {
    SetWindow(this);
    win_ = existing;
}

PWR_CWindow* PWR_CWindow::Wrap(WINDOW existing) { return existing ? new PWR_CWindow(existing, Wrapped{}) : nullptr; }

PWR_CWindow::~PWR_CWindow() {
    // The views go first, while the window still stands (their controls
    // are destroyed with it).
    while (!GetSubviews().empty()) delete GetSubviews().back();
    pointerviews().erase(this);
    menubar_.reset();
    mouse_manager_.reset();
    if (document_) document_->RemoveWindow(this);
    document_ = nullptr;
    if (win_ && !wrapped_) {
        WINDOW w = win_;
        windows().erase(w);
        win_ = NULL_WIN;
        xvt_vobj_destroy(w);
    }
    // The view part that is left is no longer a window of its own.
    SetWindow(nullptr);
}

PWR_CWindow* PWR_CWindow::Find(WINDOW win) {
    auto it = windows().find(win);
    return it == windows().end() ? nullptr : it->second;
}

void PWR_CWindow::Bind(WINDOW win) {
    win_ = win;
    windows()[win] = this;
    PWR_CRect client = client_of(win);
    if (!client.IsEmpty()) SetFrameOnly(client);
}

// The XVT window has gone: the window leaves the table and its document,
// and is deleted once no handler of it runs any more.
void PWR_CWindow::Destroyed() {
    if (!win_) return;
    windows().erase(win_);
    win_ = NULL_WIN;
    if (document_) document_->RemoveWindow(this);
    document_ = nullptr;
    gone_ = true;
    if (busy_ == 0) delete this;
}

void PWR_CWindow::Close() {
    if (unshown_) {
        // Nothing stands on the screen: the window leaves its document and
        // goes once no handler of it runs.
        if (gone_) return;
        if (document_) document_->RemoveWindow(this);
        document_ = nullptr;
        gone_ = true;
        if (busy_ == 0) delete this;
        return;
    }
    if (!win_ || wrapped_) return;
    WINDOW w = win_;
    ++busy_;
    closing_ = true;
    xvt_vobj_destroy(w);
    // Without an E_DESTROY (the connection has ended) the window is gone all
    // the same.
    if (win_) Destroyed();
    if (--busy_ == 0 && gone_) delete this;
}

void PWR_CWindow::DoClose() {
    if (!document_ || document_->CanCloseWindow(this)) Close();
}

void PWR_CWindow::Size(const PWR_CRect& frame) {
    if (!win_) return;
    RCT r = frame.ToRCT();
    xvt_vobj_move(win_, &r);
    SizeWindow(int(frame.Width()), int(frame.Height()));
}

// The window's glued views follow its new size. A view's glue holds a
// byte per edge, from the high one: left, top, right, bottom. A non-zero
// byte keeps that edge as far from the window's same edge as it was; an
// edge whose byte is 0 keeps the view's width or height when the opposite
// edge moves.
void PWR_CWindow::SizeWindow(int width, int height) {
    const PWR_CRect old = GetFrame();
    SetFrameOnly(PWR_CRect(0, 0, float(width), float(height)));
    const float dx = float(width) - old.Width(), dy = float(height) - old.Height();
    if (dx == 0 && dy == 0) return;
    for (PWR_CView* v : GetSubviews()) {
        const unsigned long glue = static_cast<unsigned long>(v->GetGlue());
        if (!glue) continue;
        const bool left = (glue >> 24) & 0xFF, top = (glue >> 16) & 0xFF, right = (glue >> 8) & 0xFF,
                   bottom = glue & 0xFF;
        PWR_CRect f = v->GetFrame();
        if (right) {
            f.Right(f.Right() + dx);
            if (!left) f.Left(f.Left() + dx);
        }
        if (bottom) {
            f.Bottom(f.Bottom() + dy);
            if (!top) f.Top(f.Top() + dy);
        }
        v->Size(f);
    }
}

void PWR_CWindow::SetTitle(const PWR_CStringRW& title) {
    PWR_CSubview::SetTitle(title);
    if (win_) xvt_vobj_set_title(win_, title.data());
}

PWR_CStringRW PWR_CWindow::GetTitle() const {
    if (!win_ || closing_) return PWR_CSubview::GetTitle();
    char buf[256] = {};
    xvt_vobj_get_title(win_, buf, sizeof buf);
    return PWR_CStringRW(buf);
}

void PWR_CWindow::Enable() {
    PWR_CSubview::Enable();
    if (win_) xvt_vobj_set_enabled(win_, TRUE);
}
void PWR_CWindow::Disable() {
    PWR_CSubview::Disable();
    if (win_) xvt_vobj_set_enabled(win_, FALSE);
}
void PWR_CWindow::Show() {
    PWR_CSubview::Show();
    if (win_) xvt_vobj_set_visible(win_, TRUE);
}
void PWR_CWindow::Hide() {
    PWR_CSubview::Hide();
    if (win_) xvt_vobj_set_visible(win_, FALSE);
}

void PWR_CWindow::Invalidate() {
    if (win_) xvt_dwin_invalidate_rect(win_, nullptr);
}

void PWR_CWindow::InvalidateRect(const PWR_CRect& r) {
    if (!win_ || r.IsEmpty()) return;
    RCT x = r.ToRCT();
    xvt_dwin_invalidate_rect(win_, &x);
}

void PWR_CWindow::Draw(const PWR_CRect* clip) {
    WINDOW target = GetDrawWindow();
    if (!PWR_CDrawingContext::Current()) xvt_dwin_clear(target, GetEnvironment().GetBackColor());
    DrawSubviews(clip);
}

void PWR_CWindow::DoCommand(long command, void* data) {
    if (document_)
        document_->DoCommand(command, data);
    else if (PWR_CApplication* app = GetG()->GetApplication())
        app->DoCommand(command, data);
}

void PWR_CWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (document_)
        document_->DoMenuCommand(command, shift, control);
    else if (PWR_CApplication* app = GetG()->GetApplication())
        app->DoMenuCommand(command, shift, control);
}

void PWR_CWindow::DoKey(const PWR_CKey&) {}
void PWR_CWindow::DoTimer(long) {}
void PWR_CWindow::DoUser(long, void*) {}
void PWR_CWindow::DoHScroll(int, int) {}
void PWR_CWindow::DoVScroll(int, int) {}

void PWR_CWindow::UpdateMenus() {
    if (document_) document_->UpdateMenus(this);
}

void PWR_CWindow::SetKeyFocus(PWR_CView* view) {
    if (view == key_focus_) return;
    if (key_focus_) key_focus_->Deactivate();
    key_focus_ = view;
    if (view) view->Activate();
}

void PWR_CWindow::CaptureMouse(PWR_CView* view) {
    capture_ = view;
    if (win_) xvt_win_trap_pointer(win_);
}

void PWR_CWindow::ReleaseMouse() {
    if (!capture_) return;
    capture_ = nullptr;
    xvt_win_release_pointer();
}

void PWR_CWindow::SetMenuBar(PWR_CMenuBar* bar) { menubar_.reset(bar); }
void PWR_CWindow::SetMouseManager(PWR_CMouseManager* manager) { mouse_manager_.reset(manager); }

void PWR_CWindow::ViewGone(PWR_CView* view) {
    if (view == this) return;
    if (key_focus_ == view) key_focus_ = nullptr;
    if (auto it = pointerviews().find(this); it != pointerviews().end() && it->second == view) it->second = nullptr;
    if (capture_ == view) ReleaseMouse();
    if (mouse_manager_) mouse_manager_->ViewGone(view);
}

// ---------------------------------------------------------------- events

long PWR_CWindow::EventHandler(WINDOW win, EVENT* ev) {
    if (!ev) return 0;
    PWR_CWindow* w = Find(win);
    if (!w && ev->type == E_CREATE && g_creating && !g_creating->win_) {
        w = g_creating;
        w->Bind(win);
    }
    // A window this copy never made, or one already gone.
    if (!w || w->wrapped_) return 0;
    ++w->busy_;
    w->DispatchEvent(ev);
    if (--w->busy_ == 0 && w->gone_) delete w;
    return 0;
}

bool PWR_CWindow::DispatchEvent(EVENT* ev) {
    if (ev->type == E_DESTROY) {
        Destroyed();
        return true;
    }
    if (ev->type != E_CREATE && !(mask_ & XVT_EVENT_BIT(ev->type)) && !FollowsMouse(ev->type)) return false;
    if (!IsEnabled() && IsUserInput(ev->type)) return false;
    switch (ev->type) {
        case E_CREATE: return true;
        case E_FOCUS:
            if (ev->v.active.active) {
                PWR_CSubview::Activate();
                UpdateMenus();
            } else {
                PWR_CSubview::Deactivate();
            }
            return true;
        case E_SIZE: SizeWindow(ev->v.size.width, ev->v.size.height); return true;
        case E_UPDATE: DoUpdate(ev->v.update.rct); return true;
        case E_CLOSE: DoClose(); return true;
        case E_MOUSE_DOWN:
        case E_MOUSE_UP:
        case E_MOUSE_MOVE:
        case E_MOUSE_DBL: DoMouse(*ev); return true;
        case E_CHAR: {
            PWR_CKey key(ev->v.chr.ch, ev->v.chr.shift, ev->v.chr.control, ev->v.chr.virtual_key);
            if (key_focus_)
                key_focus_->DoKey(key);
            else
                DoKey(key);
            return true;
        }
        case E_HSCROLL: DoHScroll(ev->v.scroll.what, ev->v.scroll.pos); return true;
        case E_VSCROLL: DoVScroll(ev->v.scroll.what, ev->v.scroll.pos); return true;
        case E_COMMAND:
            // A command whose item the mirror holds disabled changes nothing.
            if (menubar_ && !menubar_->IsEnabled(ev->v.cmd.tag)) return false;
            DoMenuCommand(ev->v.cmd.tag, ev->v.cmd.shift, ev->v.cmd.control);
            return true;
        case E_CONTROL: DoControl(*ev); return true;
        case E_TIMER: DoTimer(ev->v.timer.id); return true;
        case E_USER: DoUser(ev->v.user.id, ev->v.user.ptr); return true;
        // The help layer shows the topic associated with the window or item.
        case E_HELP: return xvt_help_process_event(nullptr, win_, ev) != FALSE;
        default: return false;
    }
}

void PWR_CWindow::DoUpdate(const RCT& r) {
    PWR_CRect clip(r);
    clip = clip & GetFrame();
    if (clip.IsEmpty()) clip = GetFrame();
    RCT c = clip.ToRCT();
    xvt_dwin_set_clip(win_, &c);
    Draw(&clip);
    xvt_dwin_set_clip(win_, nullptr);
}

// A disabled window takes no input from its user, whatever the other side
// sends: as with a disabled menu item, the event changes nothing. A press
// followed since before the window was disabled may still end (move and
// release), so that nothing stays captured.
bool PWR_CWindow::IsUserInput(int16_t type) const {
    switch (type) {
        case E_MOUSE_DOWN:
        case E_MOUSE_DBL:
        case E_CHAR:
        case E_COMMAND:
        case E_CONTROL:
        case E_HSCROLL:
        case E_VSCROLL:
        case E_CLOSE:
            return true;
        case E_MOUSE_MOVE:
        case E_MOUSE_UP:
            return !capture_ && !(mouse_manager_ && mouse_manager_->IsTracking());
        default:
            return false;
    }
}

// Moves of the pointer matter only while a press is followed (a view holds
// the capture, a drag or frame is under way): then they arrive whatever
// the mask says, as they do to a window that traps the pointer.
bool PWR_CWindow::FollowsMouse(int16_t type) const {
    return type == E_MOUSE_MOVE && (capture_ || (mouse_manager_ && mouse_manager_->IsTracking()));
}

void PWR_CWindow::DoMouse(const EVENT& ev) {
    PWR_CPoint p(ev.v.mouse.where);
    short button = ev.v.mouse.button;
    bool shift = ev.v.mouse.shift, control = ev.v.mouse.control;
    if (ev.type == E_MOUSE_MOVE && !capture_) pointerover(this, FindEventTarget(p));
    if (mouse_manager_ && mouse_manager_->DoEvent(ev.type, p, button, shift, control)) return;
    PWR_CView* target = capture_ ? capture_ : FindEventTarget(p);
    if (!target || !target->IsEnabled()) return;
    switch (ev.type) {
        case E_MOUSE_DOWN: target->DoMouseDown(p, button, shift, control); break;
        case E_MOUSE_UP: target->DoMouseUp(p, button, shift, control); break;
        case E_MOUSE_MOVE: target->DoMouseMove(p, button, shift, control); break;
        case E_MOUSE_DBL: target->DoMouseDouble(p, button, shift, control); break;
        default: break;
    }
}

void PWR_CWindow::DoControl(const EVENT& ev) {
    auto it = controls_.find(ev.v.ctl.id);
    if (it == controls_.end()) return;
    PWR_CNativeView* view = it->second;
    if (view->IsEnabled()) view->DoControl(ev.v.ctl.ci);
}
