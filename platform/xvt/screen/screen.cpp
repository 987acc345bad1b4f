// The headless screen: conversions, windows, the focus and the pointer trap.
#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;


// Keeps the window tree of a simulated window system. Windows are owned by a map and refer to each
// other by handle, so code that has run a handler looks its window up again before touching it.
// make() links a new window into the stacking order or into its parent's children, and
// destroy_tree() takes it out with its text edits, timers and queued events. Creation and
// destruction events are delivered at once, while size and focus changes are posted to the queue.
// Focus, stacking order and pointer trap are shared state that the input checks at the end read.
Box to_box(const RCT& r) { return {r.left, r.top, r.right, r.bottom}; }
RCT to_rct(const Box& b) { return rct(b.left, b.top, b.right, b.bottom); }
// Keeps the low 24 bits and drops the top byte: 0x01FF0000 becomes 0xFF0000.
Rgb to_rgb(COLOR c) { return c & 0xFFFFFF; }

Tools to_tools(const DRAW_CTOOLS& t) {
    Tools r;
    // A pen of width 0 or less still draws one pixel wide.
    r.pen.width = std::max<int>(1, t.pen.width);
    r.pen.pattern = to_pattern(t.pen.pat);
    // Any style other than dot or dash is drawn solid.
    r.pen.style = t.pen.style == P_DOT ? LineStyle::Dot : t.pen.style == P_DASH ? LineStyle::Dash : LineStyle::Solid;
    r.pen.color = to_rgb(t.pen.color);
    r.brush.pattern = to_pattern(t.brush.pat);
    r.brush.color = to_rgb(t.brush.color);
    r.mode = to_mode(t.mode);
    r.fore = to_rgb(t.fore_color);
    r.back = to_rgb(t.back_color);
    r.opaque_text = t.opaque_text != 0;
    return r;
}

FontSpec font_spec(std::string_view family, long size, unsigned long style) {
    FontSpec f;
    f.family = family.empty() ? std::string(XVT_FFN_SYSTEM) : std::string(family);
    // The cap is applied while the value is still a long, before it narrows to int: 100000 gives
    // 400, while 0 or -3 gives 12.
    f.size = size > 0 ? static_cast<int>(std::min(size, 400L)) : 12;
    f.bold = style & XVT_FS_BOLD;
    f.italic = style & XVT_FS_ITALIC;
    f.underline = style & XVT_FS_UNDERLINE;
    f.strikeout = style & XVT_FS_STRIKEOUT;
    return f;
}

// Copies the item array and, by recursion, its sub-menus into owned entries, so the result does
// not depend on the caller's array afterwards.
std::vector<MenuEntry> menu_from_items(const MENU_ITEM* items) {
    std::vector<MenuEntry> out;
    // A menu deeper than this is cut off, as the wire readers cut theirs.
    static thread_local int depth = 0;
    // The test comes before the increment, so an early return leaves the count balanced for the
    // next call on this thread. A null array, such as the child of a plain item, gives an empty
    // list.
    if (!items || depth > 1000) return out;
    ++depth;
    // Tag 0 ends the array whatever else the entry holds, so a separator in the middle needs a tag
    // other than 0.
    for (const MENU_ITEM* it = items; it->tag != 0; ++it) {
        MenuEntry e;
        e.tag = it->tag;
        e.title = it->text ? it->text : "";
        e.mkey = it->mkey;
        e.enabled = it->enabled;
        e.checked = it->checked;
        e.checkable = it->checkable;
        e.separator = it->separator;
        e.children = menu_from_items(it->child);
        out.push_back(std::move(e));
    }
    --depth;
    return out;
}

// ================================================================ windows

Screen::Screen(bool fixed_metrics, int width, int height) : fonts_(fixed_metrics), width_(width), height_(height) {
    Window& s = make(W_SCREEN, rct(0, 0, width, height), "", NULL_WIN);
    screen_ = s.handle;
    // The screen's handle must be stored first, because it is the task window's parent. make()
    // files the task window among the screen's children, not in the stacking order.
    Window& t = make(W_TASK, rct(0, 0, width, height), "", screen_);
    task_ = t.handle;
    order_.clear();  // the screen and task window are beneath every top-level window
}

Screen::~Screen() = default;

// The counter only moves up, in steps of 16 from 0x1000, so the first handle is 0x1010 and a dead
// window's handle does not come to mean a newer one.
WINDOW Screen::new_handle() {
    next_handle_ += 0x10;
    return reinterpret_cast<WINDOW>(next_handle_);
}

// The pointer survives other windows being added or removed, since each Window is allocated on its
// own, but it dies with its window. Look it up again after anything that may run a handler.
Window* Screen::find(WINDOW win) {
    auto it = windows_.find(win);
    return it == windows_.end() ? nullptr : it->second.get();
}

const Window* Screen::find(WINDOW win) const {
    auto it = windows_.find(win);
    return it == windows_.end() ? nullptr : it->second.get();
}

Window& Screen::make(int16_t type, const RCT& rect, std::string_view title, WINDOW parent) {
    auto w = std::make_unique<Window>();
    w->handle = new_handle();
    w->type = type;
    w->rect = rect;
    w->title = title;
    w->parent = parent;
    w->tools = default_tools();
    // Controls get no canvas of their own; changes to them are shown by invalidating their
    // rectangle in the parent.
    if (!XVT_IS_CONTROL_TYPE(type)) {
        Rgb bg = XVT_IS_DIALOG_TYPE(type) ? kFace : 0xFFFFFF;
        // The canvas is at least 1 by 1, even for an empty or inverted rectangle.
        w->canvas = std::make_unique<Canvas>(std::max(1, rect.right - rect.left), std::max(1, rect.bottom - rect.top), bg);
    }
    // Taken before the move empties w; the Window itself stays at the same address.
    Window& ref = *w;
    windows_[w->handle] = std::move(w);
    // Pixmaps and print windows are linked nowhere, so destroying their parent does not destroy
    // them. A top-level window goes into the stacking order only, any other into its parent's
    // children.
    if (type != W_PIXMAP && type != W_PRINT) {
        if (is_top_parent(*this, parent) && type != W_TASK && type != W_SCREEN)
            order_.push_back(ref.handle);
        else if (Window* p = find(parent))
            p->children.push_back(ref.handle);
    }
    return ref;
}

void Screen::set_task(Handler handler, long mask, const MENU_ITEM* menu, std::string_view title) {
    Window* t = find(task_);
    t->handler = std::move(handler);
    t->mask = mask;
    t->menu = menu_from_items(menu);
    t->title = title;
}

WINDOW Screen::create_window(int16_t type, const RCT& rect, std::string_view title, WINDOW parent, long flags,
                             long mask, Handler handler, long app_data, const MENU_ITEM* menu) {
    if (!XVT_IS_WINDOW_TYPE(type) && !XVT_IS_DIALOG_TYPE(type)) return NULL_WIN;
    if (parent != NULL_WIN && !valid(parent)) return NULL_WIN;
    Window& w = make(type, rect, title, parent == NULL_WIN ? screen_ : parent);
    // Kept apart from the reference, which may dangle once the E_CREATE handler has run.
    WINDOW h = w.handle;
    w.flags = flags;
    w.mask = mask;
    w.handler = std::move(handler);
    w.app_data = app_data;
    w.menu = menu_from_items(menu);
    w.visible = !(flags & WSF_INVISIBLE);
    w.enabled = !(flags & WSF_DISABLED);
    EVENT ev{};
    ev.type = E_CREATE;
    // Sent only after every field is set, so the handler can already use the window's menu, state
    // and data.
    deliver(h, ev);
    Window* now = find(h);  // the handler may have destroyed it
    if (!now) return NULL_WIN;
    // Visibility is read again here because the handler may have shown or hidden the window. The
    // queue then gets E_SIZE, the focus change and the update in that order.
    if (now->visible) {
        EVENT size{};
        size.type = E_SIZE;
        size.v.size.width = static_cast<int16_t>(rect.right - rect.left);
        size.v.size.height = static_cast<int16_t>(rect.bottom - rect.top);
        post(h, size);
        if (is_top_parent(*this, now->parent)) set_focus(h);
        invalidate(h, nullptr);
    }
    return h;
}

WINDOW Screen::create_control(int16_t type, const RCT& rect, std::string_view title, WINDOW parent, long flags,
                              long app_data, int16_t ctl_id) {
    // Text edits are refused because they are not windows: tx_create() makes them and they live in
    // a table of their own.
    if (!XVT_IS_CONTROL_TYPE(type) || type == WC_TEXTEDIT || !valid(parent)) return NULL_WIN;
    Window& c = make(type, rect, title, parent);
    c.flags = flags;
    c.app_data = app_data;
    c.ctl_id = ctl_id;
    c.visible = !(flags & CTL_FLAG_INVISIBLE);
    c.enabled = !(flags & CTL_FLAG_DISABLED);
    c.checked = flags & CTL_FLAG_CHECKED;
    // With no mask bits and no handler, a control receives no events itself.
    c.mask = 0;
    WINDOW h = c.handle;
    // The rectangle is already in the parent's client coordinates, so it can be passed on
    // unchanged.
    invalidate(parent, &rect);
    return h;
}

WINDOW Screen::create_dialog(const WIN_DEF* defs, long mask, Handler handler, long app_data) {
    if (!defs || !XVT_IS_DIALOG_TYPE(defs[0].wtype)) return NULL_WIN;
    Window& d = make(defs[0].wtype, defs[0].rct, defs[0].text ? defs[0].text : "", screen_);
    WINDOW h = d.handle;
    d.flags = defs[0].v.dlg.flags;
    d.mask = mask;
    d.handler = std::move(handler);
    d.app_data = app_data;
    d.visible = !(d.flags & WSF_INVISIBLE);
    d.enabled = !(d.flags & WSF_DISABLED);
    // Entry 0 is the dialog itself. Entries that are neither a text edit nor a control are
    // skipped.
    for (const WIN_DEF* def = defs + 1; def->wtype != W_NONE; ++def) {
        if (def->wtype == WC_TEXTEDIT) {
            tx_create(h, def->rct, def->v.tx.tx_attrib, FontSpec{}, def->v.tx.margin, def->v.tx.limit, def->v.tx.ctrl_id);
        } else if (XVT_IS_CONTROL_TYPE(def->wtype)) {
            create_control(def->wtype, def->rct, def->text ? def->text : "", h, def->v.ctl.flags, 0, def->v.ctl.ctrl_id);
        }
    }
    EVENT ev{};
    ev.type = E_CREATE;
    // Delivered after the controls are made, so the handler can look them up by id.
    deliver(h, ev);
    Window* now = find(h);
    if (!now) return NULL_WIN;
    if (now->visible) {
        set_focus(h);
        invalidate(h, nullptr);
    }
    return h;
}

void Screen::destroy(WINDOW win) {
    if (win == screen_ || !valid(win)) return;
    destroy_tree(win);
}

void Screen::destroy_tree(WINDOW win) {
    Window* w = find(win);
    // The closing flag stops a second pass when a handler destroys the window that is already
    // being destroyed.
    if (!w || w->closing) return;
    w->closing = true;
    native(win, NM_DESTROY, 0, 0);
    // The native hook and the E_DESTROY handler can run outside code, so the window is looked up
    // again after each.
    w = find(win);
    if (!w) return;
    EVENT ev{};
    ev.type = E_DESTROY;
    deliver(win, ev);
    w = find(win);
    if (!w) return;
    // A copy, because each child erases itself from the parent's list as it goes.
    std::vector<WINDOW> kids = w->children;
    for (WINDOW k : kids) destroy_tree(k);
    for (auto it = txs_.begin(); it != txs_.end();) {
        if (it->second->win == win) {
            if (active_tx_ == it->first) active_tx_ = NULL_TXEDIT;
            it = txs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = timers_.begin(); it != timers_.end();) it = it->second.win == win ? timers_.erase(it) : std::next(it);
    std::erase_if(native_timers_, [win](const auto& t) { return t.first.first == win; });
    // Runs after the children are gone: losing a focused child can hand the focus back to this
    // window and queue an E_FOCUS for it, which must go too.
    std::erase_if(queue_, [win](const Queued& q) { return q.win == win; });
    if (Window* p = find(w->parent)) std::erase(p->children, win);
    std::erase(order_, win);
    if (trap_ == win) trap_ = NULL_WIN;
    // Worked out while the window is still in the map, since top_of() cannot climb through an
    // erased one.
    bool had_focus = focus_ == win || top_of(focus_) == win;
    windows_.erase(win);
    ++windows_gone_;
    if (had_focus) {
        // Cleared first, so set_focus() finds no previous owner and posts only the gaining
        // window's E_FOCUS. The new owner is the topmost visible window; if there is none, the
        // focus stays null.
        focus_ = NULL_WIN;
        for (auto it = order_.rbegin(); it != order_.rend(); ++it)
            if (find(*it)->visible) {
                set_focus(*it);
                break;
            }
    }
}

WINDOW Screen::control(WINDOW win, int16_t ctl_id) const {
    const Window* w = find(win);
    if (!w) return NULL_WIN;
    // Looks at direct children only; with duplicate ids the one created first wins.
    for (WINDOW c : w->children) {
        const Window* k = find(c);
        if (k && XVT_IS_CONTROL_TYPE(k->type) && k->ctl_id == ctl_id) return c;
    }
    return NULL_WIN;
}

std::vector<WINDOW> Screen::top_windows() const { return order_; }

// Climbs to the ancestor that stands directly under a top-level parent; an unknown handle gives
// null.
WINDOW Screen::top_of(WINDOW win) const {
    const Window* w = find(win);
    while (w && !is_top_parent(*this, w->parent)) w = find(w->parent);
    return w ? w->handle : NULL_WIN;
}

void Screen::set_title(WINDOW win, std::string_view title) {
    if (Window* w = find(win)) {
        w->title = title;
        if (XVT_IS_CONTROL_TYPE(w->type)) invalidate(w->parent, &w->rect);
    }
}

std::string Screen::title(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->title : std::string();
}

void Screen::set_visible(WINDOW win, bool visible) {
    Window* w = find(win);
    // Setting the state it already has does nothing: no repaint and no focus change.
    if (!w || w->visible == visible) return;
    w->visible = visible;
    if (XVT_IS_CONTROL_TYPE(w->type)) {
        invalidate(w->parent, &w->rect);
        return;
    }
    if (visible) {
        invalidate(win, nullptr);
        if (is_top_parent(*this, w->parent)) set_focus(win);
    } else if (top_of(focus_) == win) {
        // As in destroy_tree(), the focus is cleared before it passes to the topmost other visible
        // window.
        focus_ = NULL_WIN;
        for (auto it = order_.rbegin(); it != order_.rend(); ++it)
            if (*it != win && find(*it)->visible) {
                set_focus(*it);
                break;
            }
    }
}

void Screen::set_enabled(WINDOW win, bool enabled) {
    Window* w = find(win);
    if (!w || w->enabled == enabled) return;
    w->enabled = enabled;
    if (XVT_IS_CONTROL_TYPE(w->type)) invalidate(w->parent, &w->rect);
}

std::optional<long> Screen::system_attribute(long attr) const {
    switch (attr) {
        case ATTR_BACK_COLOR: return long(COLOR_WHITE);
        case ATTR_SCREEN_HEIGHT: return height_;
        case ATTR_SCREEN_WIDTH: return width_;
        case ATTR_ICON_WIDTH:
        case ATTR_ICON_HEIGHT: return 32;
        case ATTR_TITLE_HEIGHT:
        case ATTR_DOC_TITLE_HEIGHT:
        case ATTR_MENU_HEIGHT: return kTitleBar;
        case ATTR_FRAME_WIDTH:
        case ATTR_FRAME_HEIGHT: return 4;
        default: return std::nullopt;
    }
}

void Screen::move(WINDOW win, const RCT& rect) {
    Window* w = find(win);
    if (!w) return;
    // Compared before the rectangle is overwritten below.
    bool resized = (w->rect.right - w->rect.left) != (rect.right - rect.left) ||
                   (w->rect.bottom - w->rect.top) != (rect.bottom - rect.top);
    RCT old = w->rect;
    w->rect = rect;
    if (XVT_IS_CONTROL_TYPE(w->type)) {
        // Both places need repainting: the one the control left and the one it now covers.
        invalidate(w->parent, &old);
        invalidate(w->parent, &rect);
        return;
    }
    // A pure move keeps the canvas as it is and posts nothing.
    if (!resized) return;
    Rgb bg = XVT_IS_DIALOG_TYPE(w->type) ? kFace : 0xFFFFFF;
    w->canvas->resize(rect.right - rect.left, rect.bottom - rect.top, bg);
    EVENT ev{};
    ev.type = E_SIZE;
    ev.v.size.width = static_cast<int16_t>(rect.right - rect.left);
    ev.v.size.height = static_cast<int16_t>(rect.bottom - rect.top);
    post(win, ev);
    invalidate(win, nullptr);
}

RCT Screen::client_rect(WINDOW win) const {
    const Window* w = find(win);
    if (!w) return rct(0, 0, 0, 0);
    return rct(0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
}

RCT Screen::outer_rect(WINDOW win) const {
    const Window* w = find(win);
    if (!w) return rct(0, 0, 0, 0);
    RCT r = w->rect;
    // Only a framed top-level window grows, upwards by its title bar; others report their client
    // rectangle.
    if (is_top_parent(*this, w->parent) && w->type != W_PLAIN && w->type != W_NO_BORDER && w->type != W_TASK)
        r.top = static_cast<int16_t>(r.top - kTitleBar);
    return r;
}

void Screen::raise(WINDOW win) {
    if (!valid(win)) return;
    auto it = std::find(order_.begin(), order_.end(), win);
    // Controls and child windows are not in the stacking order, so raising one does nothing, not
    // even to the focus.
    if (it == order_.end()) return;
    order_.erase(it);
    order_.push_back(win);
    set_focus(returning_focus(win));
}

void Screen::raise_by_person(WINDOW win) {
    if (!valid(win)) return;
    auto it = std::find(order_.begin(), order_.end(), win);
    if (it == order_.end()) return;
    // Above the window: the boxes and dialogs that take no input keep their
    // places over it (a main window with its menu bar, disabled while a
    // dialog runs, does not).
    std::vector<WINDOW> waiting;
    // Gathered before the erase, which invalidates the iterators.
    for (auto above = it + 1; above != order_.end(); ++above)
        if (const Window* w = find(*above); w && w->visible && !w->enabled && !has_menu_bar(*this, *w))
            waiting.push_back(*above);
    order_.erase(it);
    order_.push_back(win);
    // Put back bottom first, which keeps their order among themselves. With A, B and a disabled
    // box Q from bottom to top, raising A gives B, A, Q.
    for (WINDOW w : waiting) {
        order_.erase(std::find(order_.begin(), order_.end(), w));
        order_.push_back(w);
    }
    set_focus(returning_focus(win));
}

// The focus a window takes when it comes up: the control of it that had
// the focus last (a list, a field), while that control still takes input;
// else the window itself.
WINDOW Screen::returning_focus(WINDOW win) const {
    const Window* w = find(win);
    const Window* k = w ? find(w->focused_control) : nullptr;
    // The control must still exist, belong to this top-level window, and be visible and enabled.
    if (!k || top_of(k->handle) != win || !k->visible || !k->enabled) return win;
    return k->handle;
}

void Screen::set_event_mask(WINDOW win, long mask) {
    if (Window* w = find(win)) w->mask = mask;
}

void Screen::set_handler(WINDOW win, Handler handler) {
    if (Window* w = find(win)) w->handler = std::move(handler);
}

void Screen::set_cursor(WINDOW win, int16_t cursor) {
    if (Window* w = find(win)) w->cursor = cursor;
}

void Screen::translate_points(WINDOW from, WINDOW to, PNT* points, int count) const {
    // Sums the offsets up to the screen; an unknown handle gives (0, 0), so its points count as
    // screen coordinates.
    auto origin = [this](WINDOW win) {
        int x = 0, y = 0;
        for (const Window* w = find(win); w && w->type != W_SCREEN; w = find(w->parent)) {
            x += w->rect.left;
            y += w->rect.top;
        }
        return std::pair{x, y};
    };
    auto [fx, fy] = origin(from);
    auto [tx, ty] = origin(to);
    for (int i = 0; points && i < count; ++i) {
        // With from at (100, 50) and to at (30, 20), the point (5, 5) becomes (75, 35).
        points[i].h = static_cast<int16_t>(points[i].h + fx - tx);
        points[i].v = static_cast<int16_t>(points[i].v + fy - ty);
    }
}

// ============================================================ focus, trap

void Screen::set_focus(WINDOW win) {
    if (!valid(win)) return;
    // Both are found before focus_ changes, as the old owner is needed for its E_FOCUS.
    WINDOW old_top = top_of(focus_), new_top = top_of(win);
    focus_ = win;
    // Remembered for returning_focus(), which gives the control the focus again when its window is
    // raised.
    if (Window* t = find(new_top); t && XVT_IS_CONTROL_TYPE(find(win)->type)) t->focused_control = win;
    // Moving between controls of one top-level window posts no E_FOCUS.
    if (old_top == new_top) return;
    if (valid(old_top)) {
        EVENT ev{};
        ev.type = E_FOCUS;
        ev.v.active.active = FALSE;
        post(old_top, ev);
    }
    EVENT ev{};
    ev.type = E_FOCUS;
    ev.v.active.active = TRUE;
    post(new_top, ev);
}

WINDOW Screen::focus_top() const { return top_of(focus_); }

void Screen::trap_pointer(WINDOW win) {
    if (valid(win)) trap_ = win;
}

bool Screen::takes_input(WINDOW win) const {
    const Window* w = find(win);
    if (!w) return false;
    // One hidden, disabled, closing or minimized window on the way up blocks the input. The climb
    // stops before the screen and task window, whose own state does not count.
    for (const Window* p = w; p && p->type != W_SCREEN && p->type != W_TASK; p = find(p->parent))
        if (!p->visible || !p->enabled || p->closing || p->minimized) return false;
    // A modal window takes all input while it is up.
    WINDOW top = top_of(win);
    // Searched from the top, so of two stacked modal windows only the upper one and its contents
    // take input. A disabled modal window still blocks the others.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Window* m = find(*it);
        if (m && m->visible && (m->type == W_MODAL || m->type == WD_MODAL)) return *it == top;
    }
    return true;
}

bool Screen::trapped_elsewhere(WINDOW win) const {
    // The trapping window's own controls are exempt when it is top-level; if a child window traps,
    // only that window itself is.
    return trap_ != NULL_WIN && valid(trap_) && win != trap_ && top_of(win) != trap_;
}

}  // namespace hs
