#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/util/clock.h"

namespace hs {

namespace {

constexpr int kTitleBar = 20;      // title bar of decorated windows in snapshots
constexpr Rgb kFace = 0xD4D0C8;    // dialog and button face
constexpr Rgb kShadow = 0x808080;
constexpr Rgb kSelect = 0x000080;  // selected list rows, title bars

bool is_top_parent(const Screen& s, WINDOW parent) {
    return parent == NULL_WIN || parent == s.screen_window() || parent == s.task_window();
}

bool is_list(int16_t t) { return t == WC_LBOX || t == WC_LISTBUTTON || t == WC_LISTEDIT; }
bool is_edit(int16_t t) { return t == WC_EDIT || t == WC_LISTEDIT; }

Pattern to_pattern(int16_t p) {
    switch (p) {
        case PAT_NONE: return Pattern::None;
        case PAT_HOLLOW: return Pattern::Hollow;
        case PAT_HORZ: return Pattern::Horizontal;
        case PAT_VERT: return Pattern::Vertical;
        case PAT_FDIAG: return Pattern::ForwardDiagonal;
        case PAT_BDIAG: return Pattern::BackwardDiagonal;
        case PAT_CROSS: return Pattern::Cross;
        case PAT_DIAGCROSS: return Pattern::DiagonalCross;
        case PAT_RUBBER: return Pattern::Rubber;
        default: return Pattern::Solid;
    }
}

Mode to_mode(int16_t m) {
    switch (m) {
        case M_OR: return Mode::Or;
        case M_XOR: return Mode::Xor;
        case M_CLEAR: return Mode::Clear;
        case M_NOT_COPY: return Mode::NotCopy;
        case M_NOT_OR: return Mode::NotOr;
        case M_NOT_XOR: return Mode::NotXor;
        case M_NOT_CLEAR: return Mode::NotClear;
        default: return Mode::Copy;
    }
}

RCT rct(int left, int top, int right, int bottom) {
    RCT r;
    r.left = static_cast<int16_t>(left);
    r.top = static_cast<int16_t>(top);
    r.right = static_cast<int16_t>(right);
    r.bottom = static_cast<int16_t>(bottom);
    return r;
}

RCT rct_union(const RCT& a, const RCT& b) { return to_rct(unite(to_box(a), to_box(b))); }

DRAW_CTOOLS default_tools() {
    DRAW_CTOOLS t{};
    t.pen = {1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    t.brush = {PAT_SOLID, COLOR_WHITE};
    t.mode = M_COPY;
    t.fore_color = COLOR_BLACK;
    t.back_color = COLOR_WHITE;
    t.opaque_text = FALSE;
    return t;
}

const char* kind_name(int16_t t) {
    switch (t) {
        case WC_PUSHBUTTON: return "button";
        case WC_RADIOBUTTON: return "radio";
        case WC_CHECKBOX: return "check";
        case WC_HSCROLL: return "hscroll";
        case WC_VSCROLL: return "vscroll";
        case WC_EDIT: return "edit";
        case WC_TEXT: return "text";
        case WC_LBOX: return "list";
        case WC_LISTBUTTON: return "listbutton";
        case WC_LISTEDIT: return "listedit";
        case WC_GROUPBOX: return "group";
        case WC_ICON: return "icon";
        default: return "window";
    }
}

}  // namespace

Box to_box(const RCT& r) { return {r.left, r.top, r.right, r.bottom}; }
RCT to_rct(const Box& b) { return rct(b.left, b.top, b.right, b.bottom); }
Rgb to_rgb(COLOR c) { return c & 0xFFFFFF; }

Tools to_tools(const DRAW_CTOOLS& t) {
    Tools r;
    r.pen.width = std::max<int>(1, t.pen.width);
    r.pen.pattern = to_pattern(t.pen.pat);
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
    f.size = size > 0 ? static_cast<int>(std::min(size, 400L)) : 12;
    f.bold = style & XVT_FS_BOLD;
    f.italic = style & XVT_FS_ITALIC;
    f.underline = style & XVT_FS_UNDERLINE;
    f.strikeout = style & XVT_FS_STRIKEOUT;
    return f;
}

std::vector<MenuEntry> menu_from_items(const MENU_ITEM* items) {
    std::vector<MenuEntry> out;
    // A menu deeper than this is cut off, as the wire readers cut theirs.
    static thread_local int depth = 0;
    if (!items || depth > 1000) return out;
    ++depth;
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
    Window& t = make(W_TASK, rct(0, 0, width, height), "", screen_);
    task_ = t.handle;
    order_.clear();  // the screen and task window are beneath every top-level window
}

Screen::~Screen() = default;

WINDOW Screen::new_handle() {
    next_handle_ += 0x10;
    return reinterpret_cast<WINDOW>(next_handle_);
}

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
    if (!XVT_IS_CONTROL_TYPE(type)) {
        Rgb bg = XVT_IS_DIALOG_TYPE(type) ? kFace : 0xFFFFFF;
        w->canvas = std::make_unique<Canvas>(std::max(1, rect.right - rect.left), std::max(1, rect.bottom - rect.top), bg);
    }
    Window& ref = *w;
    windows_[w->handle] = std::move(w);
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
    deliver(h, ev);
    Window* now = find(h);  // the handler may have destroyed it
    if (!now) return NULL_WIN;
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
    if (!XVT_IS_CONTROL_TYPE(type) || type == WC_TEXTEDIT || !valid(parent)) return NULL_WIN;
    Window& c = make(type, rect, title, parent);
    c.flags = flags;
    c.app_data = app_data;
    c.ctl_id = ctl_id;
    c.visible = !(flags & CTL_FLAG_INVISIBLE);
    c.enabled = !(flags & CTL_FLAG_DISABLED);
    c.checked = flags & CTL_FLAG_CHECKED;
    c.mask = 0;
    WINDOW h = c.handle;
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
    for (const WIN_DEF* def = defs + 1; def->wtype != W_NONE; ++def) {
        if (def->wtype == WC_TEXTEDIT) {
            tx_create(h, def->rct, def->v.tx.tx_attrib, FontSpec{}, def->v.tx.margin, def->v.tx.limit, def->v.tx.ctrl_id);
        } else if (XVT_IS_CONTROL_TYPE(def->wtype)) {
            create_control(def->wtype, def->rct, def->text ? def->text : "", h, def->v.ctl.flags, 0, def->v.ctl.ctrl_id);
        }
    }
    EVENT ev{};
    ev.type = E_CREATE;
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
    if (!w || w->closing) return;
    w->closing = true;
    native(win, NM_DESTROY, 0, 0);
    w = find(win);
    if (!w) return;
    EVENT ev{};
    ev.type = E_DESTROY;
    deliver(win, ev);
    w = find(win);
    if (!w) return;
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
    std::erase_if(queue_, [win](const Queued& q) { return q.win == win; });
    if (Window* p = find(w->parent)) std::erase(p->children, win);
    std::erase(order_, win);
    if (trap_ == win) trap_ = NULL_WIN;
    bool had_focus = focus_ == win || top_of(focus_) == win;
    windows_.erase(win);
    ++windows_gone_;
    if (had_focus) {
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
    for (WINDOW c : w->children) {
        const Window* k = find(c);
        if (k && XVT_IS_CONTROL_TYPE(k->type) && k->ctl_id == ctl_id) return c;
    }
    return NULL_WIN;
}

std::vector<WINDOW> Screen::top_windows() const { return order_; }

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

void Screen::move(WINDOW win, const RCT& rect) {
    Window* w = find(win);
    if (!w) return;
    bool resized = (w->rect.right - w->rect.left) != (rect.right - rect.left) ||
                   (w->rect.bottom - w->rect.top) != (rect.bottom - rect.top);
    RCT old = w->rect;
    w->rect = rect;
    if (XVT_IS_CONTROL_TYPE(w->type)) {
        invalidate(w->parent, &old);
        invalidate(w->parent, &rect);
        return;
    }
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
    if (is_top_parent(*this, w->parent) && w->type != W_PLAIN && w->type != W_NO_BORDER && w->type != W_TASK)
        r.top = static_cast<int16_t>(r.top - kTitleBar);
    return r;
}

void Screen::raise(WINDOW win) {
    if (!valid(win)) return;
    auto it = std::find(order_.begin(), order_.end(), win);
    if (it == order_.end()) return;
    order_.erase(it);
    order_.push_back(win);
    set_focus(win);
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
        points[i].h = static_cast<int16_t>(points[i].h + fx - tx);
        points[i].v = static_cast<int16_t>(points[i].v + fy - ty);
    }
}

// ================================================================== menus

void Screen::set_menu(WINDOW win, const MENU_ITEM* menu) {
    if (Window* w = find(win)) w->menu = menu_from_items(menu);
}

const std::vector<MenuEntry>* Screen::menu(WINDOW win) const {
    for (const Window* w = find(win); w; w = find(w->parent))
        if (!w->menu.empty()) return &w->menu;
    const Window* t = find(task_);
    return t && !t->menu.empty() ? &t->menu : nullptr;
}

namespace {
MenuEntry* find_item(std::vector<MenuEntry>& items, MENU_TAG tag) {
    for (MenuEntry& e : items) {
        if (e.tag == tag) return &e;
        if (MenuEntry* c = find_item(e.children, tag)) return c;
    }
    return nullptr;
}
}  // namespace

const MenuEntry* Screen::menu_item(WINDOW win, MENU_TAG tag) const {
    const auto* m = menu(win);
    return m ? find_item(const_cast<std::vector<MenuEntry>&>(*m), tag) : nullptr;
}

bool Screen::set_menu_enabled(WINDOW win, MENU_TAG tag, bool enabled) {
    auto* e = const_cast<MenuEntry*>(menu_item(win, tag));
    if (e) e->enabled = enabled;
    return e != nullptr;
}

bool Screen::set_menu_checked(WINDOW win, MENU_TAG tag, bool checked) {
    auto* e = const_cast<MenuEntry*>(menu_item(win, tag));
    if (e) e->checked = checked;
    return e != nullptr;
}

bool Screen::set_menu_title(WINDOW win, MENU_TAG tag, std::string_view title) {
    auto* e = const_cast<MenuEntry*>(menu_item(win, tag));
    if (e) e->title = title;
    return e != nullptr;
}

// ============================================================ focus, trap

void Screen::set_focus(WINDOW win) {
    if (!valid(win)) return;
    WINDOW old_top = top_of(focus_), new_top = top_of(win);
    focus_ = win;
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
    for (const Window* p = w; p && p->type != W_SCREEN && p->type != W_TASK; p = find(p->parent))
        if (!p->visible || !p->enabled || p->closing || p->minimized) return false;
    // A modal window takes all input while it is up.
    WINDOW top = top_of(win);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Window* m = find(*it);
        if (m && m->visible && (m->type == W_MODAL || m->type == WD_MODAL)) return *it == top;
    }
    return true;
}

bool Screen::trapped_elsewhere(WINDOW win) const {
    return trap_ != NULL_WIN && valid(trap_) && win != trap_ && top_of(win) != trap_;
}

// =============================================================== controls

void Screen::set_checked(WINDOW ctl, bool checked) {
    Window* c = find(ctl);
    if (!c || c->checked == checked) return;
    c->checked = checked;
    invalidate(c->parent, &c->rect);
}

bool Screen::checked(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c && c->checked;
}

void Screen::check_radio(WINDOW ctl, const std::vector<WINDOW>& group) {
    for (WINDOW g : group) set_checked(g, false);
    set_checked(ctl, true);
}

void Screen::set_text_sel(WINDOW ctl, int first, int last) {
    Window* c = find(ctl);
    if (!c) return;
    int n = static_cast<int>(c->title.size());
    c->text_first = std::clamp(first, 0, n);
    c->text_last = std::clamp(last < 0 ? n : last, c->text_first, n);
}

std::pair<int, int> Screen::text_sel(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c ? std::pair{c->text_first, c->text_last} : std::pair{0, 0};
}

void Screen::set_ctl_colors(WINDOW ctl, const XVT_COLOR_COMPONENT* colors) {
    Window* c = find(ctl);
    if (!c) return;
    for (const XVT_COLOR_COMPONENT* p = colors; p && p->type != XVT_COLOR_NULL; ++p) {
        auto it = std::find_if(c->colors.begin(), c->colors.end(), [&](const auto& x) { return x.type == p->type; });
        if (it != c->colors.end())
            it->color = p->color;
        else
            c->colors.push_back(*p);
    }
}

void Screen::set_ctl_font(WINDOW ctl, const FontSpec& font) {
    if (Window* c = find(ctl)) c->ctl_font = font;
}

bool Screen::list_add(WINDOW ctl, int index, std::string_view text) {
    Window* c = find(ctl);
    if (!c || !is_list(c->type)) return false;
    size_t at = index < 0 || index > static_cast<int>(c->rows.size()) ? c->rows.size() : static_cast<size_t>(index);
    c->rows.insert(c->rows.begin() + static_cast<long>(at), ListRow{std::string(text), false});
    invalidate(c->parent, &c->rect);
    return true;
}

bool Screen::list_remove(WINDOW ctl, int index) {
    Window* c = find(ctl);
    if (!c || index < 0 || index >= static_cast<int>(c->rows.size())) return false;
    c->rows.erase(c->rows.begin() + index);
    invalidate(c->parent, &c->rect);
    return true;
}

void Screen::list_clear(WINDOW ctl) {
    Window* c = find(ctl);
    if (!c) return;
    c->rows.clear();
    invalidate(c->parent, &c->rect);
}

int Screen::list_count(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c ? static_cast<int>(c->rows.size()) : 0;
}

int Screen::list_count_selected(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c ? static_cast<int>(std::count_if(c->rows.begin(), c->rows.end(), [](auto& r) { return r.selected; })) : 0;
}

std::optional<std::string> Screen::list_row(WINDOW ctl, int index) const {
    const Window* c = find(ctl);
    if (!c || index < 0 || index >= static_cast<int>(c->rows.size())) return std::nullopt;
    return c->rows[index].text;
}

bool Screen::list_set_selected(WINDOW ctl, int index, bool selected) {
    Window* c = find(ctl);
    if (!c || !is_list(c->type)) return false;
    // -1 (de)selects every row.
    if (index == -1) {
        for (auto& r : c->rows) r.selected = selected && (c->flags & CTL_FLAG_MULTIPLE);
    } else {
        if (index < 0 || index >= static_cast<int>(c->rows.size())) return false;
        if (selected && !(c->type == WC_LBOX && (c->flags & CTL_FLAG_MULTIPLE)))
            for (auto& r : c->rows) r.selected = false;
        c->rows[index].selected = selected;
        if (selected && c->type == WC_LISTEDIT) c->title = c->rows[index].text;
    }
    invalidate(c->parent, &c->rect);
    return true;
}

bool Screen::list_selected(WINDOW ctl, int index) const {
    const Window* c = find(ctl);
    return c && index >= 0 && index < static_cast<int>(c->rows.size()) && c->rows[index].selected;
}

int Screen::list_first_selected(WINDOW ctl) const {
    const Window* c = find(ctl);
    if (!c) return -1;
    for (size_t i = 0; i < c->rows.size(); ++i)
        if (c->rows[i].selected) return static_cast<int>(i);
    return -1;
}

void Screen::sbar_set(WINDOW win, int16_t sbar_type, std::optional<int> min, std::optional<int> max,
                      std::optional<int> pos, std::optional<int> proportion) {
    Window* w = find(win);
    if (!w) return;
    ScrollState& s = XVT_IS_CONTROL_TYPE(w->type) ? w->scroll : sbar_type == HSCROLL ? w->hscroll : w->vscroll;
    if (min) s.min = *min;
    if (max) s.max = *max;
    if (proportion) s.proportion = *proportion;
    if (pos) s.pos = *pos;
    s.pos = std::clamp(s.pos, std::min(s.min, s.max), std::max(s.min, s.max));
    if (XVT_IS_CONTROL_TYPE(w->type)) invalidate(w->parent, &w->rect);
}

ScrollState Screen::sbar(WINDOW win, int16_t sbar_type) const {
    const Window* w = find(win);
    if (!w) return {};
    return XVT_IS_CONTROL_TYPE(w->type) ? w->scroll : sbar_type == HSCROLL ? w->hscroll : w->vscroll;
}

// ============================================================= text edits

TXEDIT Screen::tx_create(WINDOW win, const RCT& rect, uint16_t attrs, const FontSpec& font, int margin, int limit,
                         int16_t ctl_id) {
    if (!valid(win)) return NULL_TXEDIT;
    auto t = std::make_unique<TextEdit>();
    next_handle_ += 0x10;
    t->handle = reinterpret_cast<TXEDIT>(next_handle_);
    t->win = win;
    t->rect = rect;
    t->attrs = attrs;
    t->font = font;
    t->margin = margin;
    t->limit = std::max(0, limit);
    t->ctl_id = ctl_id;
    t->pars.emplace_back();
    TXEDIT h = t->handle;
    txs_[h] = std::move(t);
    invalidate(win, &rect);
    return h;
}

void Screen::tx_destroy(TXEDIT t) {
    auto it = txs_.find(t);
    if (it == txs_.end()) return;
    invalidate(it->second->win, &it->second->rect);
    if (active_tx_ == t) active_tx_ = NULL_TXEDIT;
    txs_.erase(it);
}

TextEdit* Screen::tx(TXEDIT t) {
    auto it = txs_.find(t);
    return it == txs_.end() ? nullptr : it->second.get();
}

const TextEdit* Screen::tx(TXEDIT t) const {
    auto it = txs_.find(t);
    return it == txs_.end() ? nullptr : it->second.get();
}

TXEDIT Screen::tx_of(WINDOW win, int16_t ctl_id) const {
    for (const auto& [h, t] : txs_)
        if (t->win == win && t->ctl_id == ctl_id) return h;
    return NULL_TXEDIT;
}

int Screen::tx_num_chars(const TextEdit& t) const {
    size_t n = 0;
    for (const auto& p : t.pars) n += p.size();
    return static_cast<int>(n);
}

namespace {
// How much of text fits under the text edit's character limit.
std::string_view fit(const TextEdit& t, int used, std::string_view text) {
    if (t.limit <= 0) return text;
    int room = std::max(0, t.limit - used);
    return text.substr(0, std::min<size_t>(text.size(), room));
}
}  // namespace

bool Screen::tx_add_par(TXEDIT h, int par, std::string_view text) {
    TextEdit* t = tx(h);
    if (!t) return false;
    std::string_view s = fit(*t, tx_num_chars(*t), text);
    if (s.size() < text.size()) return false;
    size_t at = par < 0 || par > static_cast<int>(t->pars.size()) ? t->pars.size() : static_cast<size_t>(par);
    // A text edit holds one empty paragraph when it is empty.
    if (t->pars.size() == 1 && t->pars[0].empty())
        t->pars[0] = s;
    else
        t->pars.insert(t->pars.begin() + static_cast<long>(at), std::string(s));
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_append(TXEDIT h, int par, std::string_view text) {
    TextEdit* t = tx(h);
    if (!t) return false;
    std::string_view s = fit(*t, tx_num_chars(*t), text);
    if (s.size() < text.size()) return false;
    if (par < 0 || par >= static_cast<int>(t->pars.size())) par = static_cast<int>(t->pars.size()) - 1;
    t->pars[par] += s;
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_set_par(TXEDIT h, int par, std::string_view text) {
    TextEdit* t = tx(h);
    if (!t || par < 0 || par >= static_cast<int>(t->pars.size())) return false;
    int used = tx_num_chars(*t) - static_cast<int>(t->pars[par].size());
    if (fit(*t, used, text).size() < text.size()) return false;
    t->pars[par] = text;
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_rem_par(TXEDIT h, int par) {
    TextEdit* t = tx(h);
    if (!t || par < 0 || par >= static_cast<int>(t->pars.size())) return false;
    t->pars.erase(t->pars.begin() + par);
    if (t->pars.empty()) t->pars.emplace_back();
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_clear(TXEDIT h) {
    TextEdit* t = tx(h);
    if (!t) return false;
    t->pars.assign(1, std::string());
    t->sel_par0 = t->sel_ch0 = t->sel_par1 = t->sel_ch1 = 0;
    invalidate(t->win, &t->rect);
    return true;
}

void Screen::tx_set_sel(TXEDIT h, int par0, int ch0, int par1, int ch1) {
    TextEdit* t = tx(h);
    if (!t) return;
    int last = static_cast<int>(t->pars.size()) - 1;
    auto clamp_pos = [&](int& p, int& c) {
        p = std::clamp(p, 0, last);
        c = std::clamp(c, 0, static_cast<int>(t->pars[p].size()));
    };
    clamp_pos(par0, ch0);
    clamp_pos(par1, ch1);
    if (std::pair{par1, ch1} < std::pair{par0, ch0}) std::swap(par0, par1), std::swap(ch0, ch1);
    t->sel_par0 = par0;
    t->sel_ch0 = ch0;
    t->sel_par1 = par1;
    t->sel_ch1 = ch1;
}

void Screen::tx_set_limit(TXEDIT h, int limit) {
    if (TextEdit* t = tx(h)) t->limit = std::max(0, limit);
}

void Screen::tx_set_active(TXEDIT h) {
    if (active_tx_ != NULL_TXEDIT)
        if (TextEdit* old = tx(active_tx_)) old->active = false;
    TextEdit* t = tx(h);
    active_tx_ = t ? h : NULL_TXEDIT;
    if (t) t->active = true;
}

bool Screen::tx_process_event(WINDOW win, const EVENT& ev) {
    TextEdit* t = tx(active_tx_);
    if (!t || t->win != win || t->suspended || ev.type != E_CHAR || ev.v.chr.virtual_key || ev.v.chr.control)
        return false;
    return tx_key(*t, ev.v.chr.ch);
}

bool Screen::tx_key(TextEdit& t, int16_t ch) {
    // Replace the selection, then insert at the caret.
    auto& pars = t.pars;
    if (std::pair{t.sel_par0, t.sel_ch0} != std::pair{t.sel_par1, t.sel_ch1}) {
        std::string head = pars[t.sel_par0].substr(0, t.sel_ch0);
        std::string tail = pars[t.sel_par1].substr(t.sel_ch1);
        pars.erase(pars.begin() + t.sel_par0 + 1, pars.begin() + t.sel_par1 + 1);
        pars[t.sel_par0] = head + tail;
        t.sel_par1 = t.sel_par0;
        t.sel_ch1 = t.sel_ch0;
        if (ch == '\b') {
            invalidate(t.win, &t.rect);
            return true;
        }
    }
    int& p = t.sel_par0;
    int& c = t.sel_ch0;
    if (ch == '\b') {
        if (c > 0) {
            pars[p].erase(static_cast<size_t>(c - 1), 1);
            --c;
        } else if (p > 0) {
            c = static_cast<int>(pars[p - 1].size());
            pars[p - 1] += pars[p];
            pars.erase(pars.begin() + p);
            --p;
        } else {
            return false;
        }
    } else {
        if (t.limit > 0 && tx_num_chars(t) >= t.limit) return false;
        if (ch == '\r' || ch == '\n') {
            std::string tail = pars[p].substr(static_cast<size_t>(c));
            pars[p].resize(static_cast<size_t>(c));
            pars.insert(pars.begin() + p + 1, tail);
            ++p;
            c = 0;
        } else {
            pars[p].insert(static_cast<size_t>(c), 1, static_cast<char>(ch));
            ++c;
        }
    }
    t.sel_par1 = p;
    t.sel_ch1 = c;
    invalidate(t.win, &t.rect);
    return true;
}

// ================================================================ drawing

Tools Screen::tools_of(const Window& w) const { return to_tools(w.tools); }

Canvas* Screen::canvas_of(WINDOW win) {
    Window* w = find(win);
    return w && w->canvas ? w->canvas.get() : nullptr;
}

void Screen::prepare(Window& w, Canvas& c) {
    c.set_origin(0, 0);
    if (w.clip)
        c.set_clip(to_box(*w.clip));
    else
        c.set_clip(std::nullopt);
}

void Screen::set_draw_ctools(WINDOW win, const DRAW_CTOOLS& tools) {
    if (Window* w = find(win)) w->tools = tools;
}

DRAW_CTOOLS Screen::draw_ctools(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->tools : default_tools();
}

void Screen::set_cpen(WINDOW win, const CPEN& pen) {
    if (Window* w = find(win)) w->tools.pen = pen;
}

void Screen::set_cbrush(WINDOW win, const CBRUSH& brush) {
    if (Window* w = find(win)) w->tools.brush = brush;
}

void Screen::set_draw_mode(WINDOW win, int16_t mode) {
    if (Window* w = find(win)) w->tools.mode = mode;
}

void Screen::set_fore_color(WINDOW win, COLOR color) {
    if (Window* w = find(win)) w->tools.fore_color = color;
}

void Screen::set_back_color(WINDOW win, COLOR color) {
    if (Window* w = find(win)) w->tools.back_color = color;
}

void Screen::set_clip(WINDOW win, const RCT* clip) {
    Window* w = find(win);
    if (!w) return;
    if (clip)
        w->clip = *clip;
    else
        w->clip.reset();
}

std::optional<RCT> Screen::clip(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->clip : std::nullopt;
}

void Screen::set_font(WINDOW win, const FontSpec& font) {
    if (Window* w = find(win)) w->font = font;
}

FontSpec Screen::font(WINDOW win) const {
    const Window* w = find(win);
    return w ? w->font : FontSpec{};
}

#define HS_DRAW(win, ...)                 \
    do {                                   \
        Window* w_ = find(win);            \
        if (!w_ || !w_->canvas) return;    \
        Canvas& c = *w_->canvas;           \
        prepare(*w_, c);                   \
        Tools t = tools_of(*w_);           \
        __VA_ARGS__;                       \
    } while (0)

void Screen::clear(WINDOW win, COLOR color) { HS_DRAW(win, (void)t; c.fill_box(c.bounds(), to_rgb(color))); }
void Screen::draw_rect(WINDOW win, const RCT& r) { HS_DRAW(win, c.rect(to_box(r), t)); }
void Screen::draw_round_rect(WINDOW win, const RCT& r, int ow, int oh) {
    HS_DRAW(win, c.round_rect(to_box(r), ow, oh, t));
}
void Screen::draw_oval(WINDOW win, const RCT& r) { HS_DRAW(win, c.oval(to_box(r), t)); }
void Screen::draw_arc(WINDOW win, const RCT& r, PNT a, PNT b) {
    HS_DRAW(win, c.arc(to_box(r), {a.h, a.v}, {b.h, b.v}, t));
}
void Screen::draw_pie(WINDOW win, const RCT& r, PNT a, PNT b) {
    HS_DRAW(win, c.pie(to_box(r), {a.h, a.v}, {b.h, b.v}, t));
}
void Screen::draw_set_pos(WINDOW win, PNT p) {
    if (Window* w = find(win)) w->pen_pos = p;
}
void Screen::draw_line(WINDOW win, PNT to) {
    HS_DRAW(win, c.line({w_->pen_pos.h, w_->pen_pos.v}, {to.h, to.v}, t); w_->pen_pos = to);
}
void Screen::draw_polyline(WINDOW win, const PNT* pts, int n) {
    std::vector<Point> v;
    for (int i = 0; pts && i < n; ++i) v.push_back({pts[i].h, pts[i].v});
    HS_DRAW(win, c.polyline(v, t));
}
void Screen::draw_polygon(WINDOW win, const PNT* pts, int n) {
    std::vector<Point> v;
    for (int i = 0; pts && i < n; ++i) v.push_back({pts[i].h, pts[i].v});
    HS_DRAW(win, c.polygon(v, t));
}
void Screen::draw_text(WINDOW win, int x, int y, std::string_view text) {
    HS_DRAW(win, c.text(x, y, text, fonts_.face(w_->font), t));
}
void Screen::draw_pixels(WINDOW win, const uint32_t* px, int width, int height, const RCT* dest, const RCT* src) {
    Box s = src ? to_box(*src) : Box{0, 0, width, height};
    Box d = dest ? to_box(*dest) : s;
    HS_DRAW(win, (void)t; c.draw_pixels(px, width, height, s, d));
}
void Screen::draw_pixmap(WINDOW win, WINDOW pixmap, const RCT& dest, const RCT& src) {
    Canvas* p = canvas_of(pixmap);
    if (!p || pixmap == win) return;
    HS_DRAW(win, c.blit(*p, to_box(src), to_box(dest), t.mode));
}
void Screen::draw_icon(WINDOW win, int x, int y, int16_t icon_id) {
    // Icons of the application's resources are drawn by the application; a
    // display icon is a framed tile marked with its id.
    HS_DRAW(win, {
        Tools frame = t;
        frame.mode = Mode::Copy;
        frame.pen = Pen{};
        frame.brush = Brush{Pattern::Solid, 0xFFFFE0};
        c.rect({x, y, x + 32, y + 32}, frame);
        frame.fore = 0x000080;
        frame.opaque_text = false;
        c.text(x + 3, y + 20, std::to_string(icon_id), fonts_.face({"system", 7}), frame);
    });
}
void Screen::scroll_rect(WINDOW win, const RCT& r, int dh, int dv) {
    HS_DRAW(win, (void)t; c.scroll(to_box(r), dh, dv));
    for (Queued& q : queue_)
        if (q.win == win && q.ev.type == E_UPDATE) {
            RCT& u = q.ev.v.update.rct;
            u = rct(u.left + dh, u.top + dv, u.right + dh, u.bottom + dv);
        }
    // The strips the move uncovered need drawing.
    Box b = to_box(r);
    auto strip = [&](int l, int t, int rr, int bb) {
        RCT x = rct(l, t, rr, bb);
        invalidate(win, &x);
    };
    if (dh > 0) strip(b.left, b.top, b.left + dh, b.bottom);
    if (dh < 0) strip(b.right + dh, b.top, b.right, b.bottom);
    if (dv > 0) strip(b.left, b.top, b.right, b.top + dv);
    if (dv < 0) strip(b.left, b.bottom + dv, b.right, b.bottom);
}
#undef HS_DRAW

void Screen::invalidate(WINDOW win, const RCT* r) {
    Window* w = find(win);
    if (!w || !w->canvas || w->type == W_PIXMAP || w->type == W_PRINT || !w->visible) return;
    RCT full = client_rect(win);
    RCT area = r ? to_rct(intersect(to_box(*r), to_box(full))) : full;
    if (to_box(area).empty()) return;
    EVENT ev{};
    ev.type = E_UPDATE;
    ev.v.update.rct = area;
    post(win, ev);
}

void Screen::update(WINDOW win) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->win == win && it->ev.type == E_UPDATE) {
            EVENT ev = it->ev;
            queue_.erase(it);
            deliver(win, ev);
            return;
        }
}

bool Screen::update_pending(WINDOW win, const RCT* r) const {
    for (const Queued& q : queue_)
        if (q.win == win && q.ev.type == E_UPDATE)
            return !r || !intersect(to_box(*r), to_box(q.ev.v.update.rct)).empty();
    return false;
}

WINDOW Screen::pixmap_create(WINDOW parent, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return NULL_WIN;
    Window& p = make(W_PIXMAP, rct(0, 0, width, height), "", valid(parent) ? parent : screen_);
    p.visible = false;
    return p.handle;
}

int Screen::text_width(WINDOW win, std::string_view text) {
    const Window* w = find(win);
    return fonts_.face(w ? w->font : FontSpec{}).text_width(text);
}

// =============================================================== palettes

XVT_PALETTE Screen::palette_create(int16_t type) {
    next_handle_ += 0x10;
    auto h = reinterpret_cast<XVT_PALETTE>(next_handle_);
    palettes_[h].type = type;
    return h;
}

void Screen::palette_destroy(XVT_PALETTE p) { palettes_.erase(p); }

Palette* Screen::palette(XVT_PALETTE p) {
    auto it = palettes_.find(p);
    return it == palettes_.end() ? nullptr : &it->second;
}

// ================================================================= timers

long Screen::timer_create(WINDOW win, long interval_ms) {
    if (!valid(win) || interval_ms <= 0) return XVT_TIMER_ERROR;
    long id = next_timer_++;
    timers_[id] = Timer{win, interval_ms, tsl_clock().now_ms() + interval_ms};
    return id;
}

void Screen::timer_destroy(long id) { timers_.erase(id); }

void Screen::run_timers() {
    int64_t now = tsl_clock().now_ms();
    for (auto& [id, t] : timers_) {
        if (now < t.next) continue;
        EVENT ev{};
        ev.type = E_TIMER;
        ev.v.timer.id = id;
        post(t.win, ev);
        t.next = now + t.interval;
    }
    std::vector<std::pair<WINDOW, uint32_t>> due;
    for (auto& [key, t] : native_timers_)
        if (now >= t.next) {
            due.push_back(key);
            t.next = now + t.interval;
        }
    // The hook may stop timers or destroy windows while it runs.
    for (auto& [win, id] : due)
        if (native_timers_.count({win, id})) native(win, NM_TIMER, id, 0);
}

bool Screen::native_timer_start(WINDOW win, uint32_t id, long interval_ms) {
    if (!valid(win) || interval_ms <= 0) return false;
    native_timers_[{win, id}] = Timer{win, interval_ms, tsl_clock().now_ms() + interval_ms};
    return true;
}

void Screen::native_timer_stop(WINDOW win, uint32_t id) { native_timers_.erase({win, id}); }

bool Screen::native_timer_running(WINDOW win, uint32_t id) const { return native_timers_.count({win, id}) != 0; }

// ========================================================= native messages

void Screen::native(WINDOW win, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (native_hook_ && valid(win)) native_hook_(win, message, wparam, lparam);
}

void Screen::activate_app(bool active) {
    for (WINDOW w : top_windows()) native(w, NM_ACTIVATEAPP, active ? 1 : 0, 0);
}

void Screen::set_minimized(WINDOW win, bool minimized) {
    if (Window* w = find(win)) w->minimized = minimized;
}

bool Screen::minimized(WINDOW win) const {
    const Window* w = find(win);
    return w && w->minimized;
}

// ================================================================= events

void Screen::post(WINDOW win, const EVENT& ev) {
    if (!valid(win)) return;
    if (ev.type == E_UPDATE) {
        for (Queued& q : queue_)
            if (q.win == win && q.ev.type == E_UPDATE) {
                q.ev.v.update.rct = rct_union(q.ev.v.update.rct, ev.v.update.rct);
                return;
            }
    }
    queue_.push_back({win, ev});
}

int Screen::dispatch() {
    int n = 0;
    while (!queue_.empty()) {
        Queued q = queue_.front();
        queue_.pop_front();
        n += deliver(q.win, q.ev) ? 1 : 0;
    }
    return n;
}

bool Screen::deliver(WINDOW win, EVENT& ev) {
    Window* w = find(win);
    if (!w || !w->handler || ev.type < 0 || ev.type >= XVT_EVENT_COUNT) return false;
    if (!(w->mask & XVT_EVENT_BIT(ev.type))) return false;
    Handler h = w->handler;  // the handler may destroy its window
    if (observer_) observer_(win, ev);
    h(win, &ev);
    return true;
}

// ========================================================== message boxes

MENU_TAG Screen::popup_menu(WINDOW win, const MENU_ITEM* menu) {
    Posted p;
    p.kind = "popup";
    std::vector<MenuEntry> entries = menu_from_items(menu);
    for (const MenuEntry& e : entries) p.buttons.push_back(e.title);
    int a = 0;
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    // Only an enabled item of the menu (at any depth) can be chosen.
    std::function<bool(const std::vector<MenuEntry>&)> offered = [&](const std::vector<MenuEntry>& list) {
        for (const MenuEntry& e : list)
            if ((e.tag == a && e.enabled && !e.separator) || offered(e.children)) return true;
        return false;
    };
    p.answer = valid(win) && a != 0 && offered(entries) ? a : 0;
    posted_.push_back(p);
    return MENU_TAG(p.answer);
}

bool Screen::font_dialog(const FontSpec& font) {
    Posted p;
    p.kind = "font";
    p.text = font.family + " " + std::to_string(font.size);
    p.answer = 1;
    if (!answers_.empty()) {
        p.answer = answers_.front() != 0 ? 1 : 0;
        answers_.pop_front();
    }
    posted_.push_back(p);
    return p.answer != 0;
}

void Screen::clipboard_put(const std::string& format, std::vector<uint8_t> data) {
    clipboard_.clear();
    clipboard_[format] = std::move(data);
}

const std::vector<uint8_t>* Screen::clipboard(const std::string& format) const {
    auto it = clipboard_.find(format);
    return it == clipboard_.end() ? nullptr : &it->second;
}

int Screen::ask(std::string_view b1, std::string_view b2, std::string_view b3, std::string_view message) {
    Posted p;
    p.kind = "ask";
    p.text = message;
    for (auto b : {b1, b2, b3})
        if (!b.empty()) p.buttons.emplace_back(b);
    int n = std::max<int>(1, static_cast<int>(p.buttons.size()));
    int a = 0;
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    p.answer = std::clamp(a, 0, n - 1);
    posted_.push_back(p);
    return p.answer;
}

void Screen::post_message(std::string_view kind, std::string_view message) {
    Posted p;
    p.kind = kind;
    p.text = message;
    posted_.push_back(p);
}

std::optional<std::string> Screen::prompt(std::string_view message, std::string_view default_text) {
    Posted p;
    p.kind = "prompt";
    p.text = message;
    std::optional<std::string> answer = std::string(default_text);
    if (!text_answers_.empty()) {
        answer = text_answers_.front();
        text_answers_.pop_front();
    }
    p.answer_text = answer.value_or("");
    p.answer = answer ? 0 : 1;
    posted_.push_back(p);
    return answer;
}

void Screen::answer_next(int button) { answers_.push_back(button); }
void Screen::answer_next_text(std::optional<std::string> text) { text_answers_.push_back(std::move(text)); }

// ======================================================= script interface

WINDOW Screen::find_window(std::string_view title) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (find(*it)->title == title) return *it;
    if (find(task_)->title == title && !title.empty()) return task_;
    return NULL_WIN;
}

WINDOW Screen::find_control(WINDOW win, std::string_view title) const {
    const Window* w = find(win);
    if (!w) return NULL_WIN;
    for (WINDOW c : w->children) {
        const Window* k = find(c);
        if (k && XVT_IS_CONTROL_TYPE(k->type) && k->title == title) return c;
    }
    return NULL_WIN;
}

void Screen::control_event(Window& ctl, bool dbl, bool focus_change, bool active) {
    EVENT ev{};
    ev.type = E_CONTROL;
    ev.v.ctl.id = ctl.ctl_id;
    ev.v.ctl.ci.win = ctl.handle;
    ev.v.ctl.ci.type = ctl.type;
    if (ctl.type == WC_LBOX) ev.v.ctl.ci.v.lbox.dbl_click = dbl;
    if (is_edit(ctl.type)) {
        ev.v.ctl.ci.v.edit.focus_change = focus_change;
        ev.v.ctl.ci.v.edit.active = active;
    }
    post(ctl.parent, ev);
}

bool Screen::click(WINDOW ctl) {
    Window* c = find(ctl);
    if (!c || !XVT_IS_CONTROL_TYPE(c->type)) return false;
    if (trapped_elsewhere(ctl)) {
        // The press lands on the window that holds the pointer.
        PNT p{static_cast<int16_t>((c->rect.top + c->rect.bottom) / 2),
              static_cast<int16_t>((c->rect.left + c->rect.right) / 2)};
        click_at(c->parent, p);
        return false;
    }
    if (!takes_input(ctl)) return false;
    switch (c->type) {
        case WC_PUSHBUTTON:
        case WC_CHECKBOX:
        case WC_RADIOBUTTON:
        case WC_ICON:
            native(ctl, NM_LBUTTONDOWN, 0, 0);
            native(ctl, NM_LBUTTONUP, 0, 0);
            c = find(ctl);
            if (!c) return false;
            set_focus(ctl);
            control_event(*c, false, false, false);
            break;
        case WC_EDIT:
        case WC_LISTEDIT: {
            if (focus_ == ctl) break;
            Window* old = find(focus_);
            if (old && is_edit(old->type) && old->parent == c->parent) control_event(*old, false, true, false);
            set_focus(ctl);
            control_event(*c, false, true, true);
            break;
        }
        default:
            return false;
    }
    dispatch();
    return true;
}

bool Screen::click_at(WINDOW win, PNT where, int16_t button, bool dbl) {
    if (!valid(win)) return false;
    if (trapped_elsewhere(win)) {
        translate_points(win, trap_, &where, 1);
        win = trap_;
    }
    if (!takes_input(win)) return false;
    const Window* w = find(win);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const Window* k = find(*it);
        if (!k || !k->visible || !XVT_IS_CONTROL_TYPE(k->type) || !to_box(k->rect).contains(where.h, where.v)) continue;
        if (k->type == WC_LBOX) {
            int line = fonts_.face(k->ctl_font).metrics().ascent + fonts_.face(k->ctl_font).metrics().descent + 2;
            return select_row(*it, (where.v - k->rect.top - 2) / std::max(1, line), dbl);
        }
        if (k->type != WC_TEXT && k->type != WC_GROUPBOX) return click(*it);
    }
    intptr_t at = intptr_t(uint16_t(where.v)) << 16 | uint16_t(where.h);
    native(win, button == 0 ? NM_LBUTTONDOWN : NM_RBUTTONDOWN, 0, at);
    native(win, button == 0 ? NM_LBUTTONUP : NM_RBUTTONUP, 0, at);
    if (!valid(win)) return false;
    EVENT ev{};
    ev.v.mouse.where = where;
    ev.v.mouse.button = button;
    for (int16_t type : {E_MOUSE_DOWN, E_MOUSE_UP}) {
        ev.type = type;
        post(win, ev);
    }
    if (dbl) {
        ev.type = E_MOUSE_DBL;
        post(win, ev);
        ev.type = E_MOUSE_UP;
        post(win, ev);
    }
    dispatch();
    return true;
}

bool Screen::select_row(WINDOW ctl, int index, bool dbl) {
    Window* c = find(ctl);
    if (!c || !is_list(c->type) || index < 0 || index >= static_cast<int>(c->rows.size())) return false;
    if (trapped_elsewhere(ctl) || !takes_input(ctl)) return false;
    bool multiple = c->type == WC_LBOX && (c->flags & CTL_FLAG_MULTIPLE);
    list_set_selected(ctl, index, multiple ? !c->rows[index].selected || dbl : true);
    set_focus(ctl);
    control_event(*c, dbl, false, false);
    dispatch();
    return true;
}

bool Screen::select_row(WINDOW ctl, std::string_view text, bool dbl) {
    const Window* c = find(ctl);
    if (!c) return false;
    for (size_t i = 0; i < c->rows.size(); ++i)
        if (c->rows[i].text == text) return select_row(ctl, static_cast<int>(i), dbl);
    return false;
}

bool Screen::choose_menu(WINDOW win, MENU_TAG tag) {
    if (!valid(win) || trapped_elsewhere(win) || !takes_input(win)) return false;
    const MenuEntry* e = menu_item(win, tag);
    if (!e || !e->enabled || e->separator || !e->children.empty()) return false;
    // The choice goes to the window whose bar holds the item.
    WINDOW owner = task_;
    for (const Window* w = find(win); w; w = find(w->parent))
        if (!w->menu.empty()) {
            owner = w->handle;
            break;
        }
    EVENT ev{};
    ev.type = E_COMMAND;
    ev.v.cmd.tag = tag;
    post(owner, ev);
    dispatch();
    return true;
}

bool Screen::edit_key(Window& ctl, int16_t ch) {
    std::string& s = ctl.title;
    int n = static_cast<int>(s.size());
    int a = std::clamp(ctl.text_first, 0, n), b = std::clamp(ctl.text_last, a, n);
    if (ch == '\b') {
        if (a == b && a == 0) return false;
        if (a == b) --a;
        s.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    } else if (ch >= 0x20 || ch < 0) {
        s.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), 1, static_cast<char>(ch));
        ++a;
    } else {
        return false;
    }
    ctl.text_first = ctl.text_last = a;
    invalidate(ctl.parent, &ctl.rect);
    control_event(ctl, false, false, true);
    return true;
}

bool Screen::key(int16_t ch, bool virtual_key, bool shift, bool control) {
    Window* f = find(focus_);
    if (!f || !takes_input(focus_)) return false;
    WINDOW focus = focus_;
    native(focus, NM_KEYDOWN, uint16_t(ch), 0);
    if (!virtual_key) native(focus, NM_CHAR, uint16_t(ch), 0);
    native(focus, NM_KEYUP, uint16_t(ch), 0);
    f = find(focus);
    if (!f || focus_ != focus) return false;
    if (is_edit(f->type) && !virtual_key && !control) {
        bool used = edit_key(*f, ch);
        dispatch();
        return used;
    }
    WINDOW target = XVT_IS_CONTROL_TYPE(f->type) ? f->parent : focus_;
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = ch;
    ev.v.chr.virtual_key = virtual_key;
    ev.v.chr.shift = shift;
    ev.v.chr.control = control;
    post(target, ev);
    dispatch();
    return true;
}

bool Screen::type(std::string_view text) {
    bool all = true;
    for (unsigned char ch : text) all = key(ch == '\n' ? '\r' : static_cast<int16_t>(ch)) && all;
    return all;
}

bool Screen::scroll(WINDOW win, int16_t sbar_type, int16_t what, int16_t pos) {
    Window* w = find(win);
    if (!w || trapped_elsewhere(win) || !takes_input(win)) return false;
    if (XVT_IS_CONTROL_TYPE(w->type)) {
        if (w->type != WC_HSCROLL && w->type != WC_VSCROLL) return false;
        EVENT ev{};
        ev.type = E_CONTROL;
        ev.v.ctl.id = w->ctl_id;
        ev.v.ctl.ci.win = win;
        ev.v.ctl.ci.type = w->type;
        ev.v.ctl.ci.v.scroll.what = what;
        ev.v.ctl.ci.v.scroll.pos = pos;
        post(w->parent, ev);
    } else {
        EVENT ev{};
        ev.type = sbar_type == HSCROLL ? E_HSCROLL : E_VSCROLL;
        ev.v.scroll.what = what;
        ev.v.scroll.pos = pos;
        post(win, ev);
    }
    dispatch();
    return true;
}

bool Screen::close(WINDOW win) {
    if (!valid(win) || trapped_elsewhere(win) || !takes_input(win)) return false;
    EVENT ev{};
    ev.type = E_CLOSE;
    post(win, ev);
    dispatch();
    return true;
}

std::vector<std::string> Screen::describe(WINDOW win) const {
    std::vector<std::string> out;
    const Window* w = find(win);
    if (!w) return out;
    out.push_back(std::string(kind_name(w->type)) + " \"" + w->title + "\"" + (w->enabled ? "" : " (disabled)"));
    for (WINDOW c : w->children) {
        const Window* k = find(c);
        if (!k) continue;
        std::string line = std::string(kind_name(k->type)) + " " + std::to_string(k->ctl_id) + " \"" + k->title + "\"";
        if (k->type == WC_CHECKBOX || k->type == WC_RADIOBUTTON) line += k->checked ? " [x]" : " [ ]";
        if (is_list(k->type)) {
            line += " {";
            for (size_t i = 0; i < k->rows.size(); ++i)
                line += std::string(i ? ", " : "") + (k->rows[i].selected ? "*" : "") + "\"" + k->rows[i].text + "\"";
            line += "}";
        }
        if (!k->enabled) line += " (disabled)";
        if (!k->visible) line += " (hidden)";
        out.push_back(line);
    }
    for (const auto& [h, t] : txs_) {
        if (t->win != win) continue;
        std::string line = "textedit " + std::to_string(t->ctl_id) + " {";
        for (size_t i = 0; i < t->pars.size(); ++i) line += std::string(i ? ", " : "") + "\"" + t->pars[i] + "\"";
        out.push_back(line + "}");
    }
    return out;
}

// ============================================================== snapshots

namespace {

Tools solid(Rgb pen, Rgb brush) {
    Tools t;
    t.pen.color = pen;
    t.brush.color = brush;
    return t;
}

Tools outline(Rgb pen) {
    Tools t = solid(pen, 0);
    t.brush.pattern = Pattern::Hollow;
    return t;
}

Tools ink(Rgb fore) {
    Tools t;
    t.fore = fore;
    return t;
}

// Raised or sunken 3D frame.
void bevel(Canvas& c, const Box& b, bool raised) {
    Tools light = solid(raised ? 0xFFFFFF : kShadow, 0), dark = solid(raised ? kShadow : 0xFFFFFF, 0);
    c.line({b.left, b.bottom - 1}, {b.left, b.top}, light);
    c.line({b.left, b.top}, {b.right - 1, b.top}, light);
    c.line({b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, dark);
    c.line({b.right - 1, b.bottom - 1}, {b.left, b.bottom - 1}, dark);
}

int baseline(const FontFace& f, int top, int height) {
    const FontMetrics& m = f.metrics();
    return top + (height - (m.ascent + m.descent)) / 2 + m.ascent;
}

Rgb component(const Window& w, XVT_COLOR_TYPE type, Rgb fallback) {
    for (const auto& k : w.colors)
        if (k.type == type) return to_rgb(k.color);
    return fallback;
}

}  // namespace

void Screen::render_control(const Window& k, Canvas& c, int ox, int oy) {
    Box b = to_box(k.rect);
    b = {b.left + ox, b.top + oy, b.right + ox, b.bottom + oy};
    if (b.empty()) return;
    c.set_clip(b);
    const FontFace& f = fonts_.face(k.ctl_font);
    Rgb text = k.enabled ? component(k, XVT_COLOR_FOREGROUND, 0x000000) : kShadow;
    Rgb back = component(k, XVT_COLOR_BACKGROUND, kFace);
    int line_h = f.metrics().ascent + f.metrics().descent + 2;
    bool focused = focus_ == k.handle;
    switch (k.type) {
        case WC_PUSHBUTTON: {
            c.rect(b, solid(0x000000, back));
            bevel(c, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, true);
            if (k.flags & CTL_FLAG_DEFAULT) c.rect({b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, outline(0));
            int w = f.text_width(k.title);
            c.text(b.left + (b.width() - w) / 2, baseline(f, b.top, b.height()), k.title, f, ink(text));
            break;
        }
        case WC_CHECKBOX:
        case WC_RADIOBUTTON: {
            int s = std::min(13, b.height());
            Box box{b.left, b.top + (b.height() - s) / 2, b.left + s, b.top + (b.height() - s) / 2 + s};
            if (k.type == WC_CHECKBOX) {
                c.rect(box, solid(kShadow, 0xFFFFFF));
                if (k.checked) {
                    Tools pen = solid(text, 0);
                    pen.pen.width = 2;
                    c.line({box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, pen);
                    c.line({box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}, pen);
                }
            } else {
                c.oval(box, solid(kShadow, 0xFFFFFF));
                if (k.checked) c.oval({box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, solid(text, text));
            }
            c.text(box.right + 4, baseline(f, b.top, b.height()), k.title, f, ink(text));
            break;
        }
        case WC_TEXT:
            c.text(b.left, baseline(f, b.top, std::min(b.height(), line_h)), k.title, f, ink(text));
            break;
        case WC_GROUPBOX: {
            int mid = b.top + line_h / 2;
            c.rect({b.left, mid, b.right, b.bottom}, outline(kShadow));
            int w = f.text_width(k.title);
            if (w > 0) {
                c.fill_box({b.left + 6, b.top, b.left + 10 + w, b.top + line_h}, kFace);
                c.text(b.left + 8, baseline(f, b.top, line_h), k.title, f, ink(text));
            }
            break;
        }
        case WC_EDIT:
        case WC_LISTBUTTON:
        case WC_LISTEDIT: {
            Rgb field = k.enabled ? component(k, XVT_COLOR_BACKGROUND, 0xFFFFFF) : kFace;
            int h = std::min(b.height(), line_h + 6);
            Box fb{b.left, b.top, b.right, b.top + h};
            c.rect(fb, solid(kShadow, field));
            std::string shown = k.title;
            if (k.type == WC_LISTBUTTON) {
                int sel = -1;
                for (size_t i = 0; i < k.rows.size(); ++i)
                    if (k.rows[i].selected) sel = static_cast<int>(i);
                shown = sel >= 0 ? k.rows[sel].text : "";
            }
            if (k.flags & CTL_FLAG_PASSWORD) shown.assign(shown.size(), '*');
            int by = baseline(f, fb.top, fb.height());
            int w = c.text(fb.left + 3, by, shown, f, ink(text));
            if (k.type != WC_EDIT) {
                Box arrow{fb.right - h, fb.top, fb.right, fb.bottom};
                c.rect(arrow, solid(kShadow, kFace));
                int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
                c.polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}}, solid(text, text));
            } else if (focused) {
                int caret = fb.left + 3 + f.text_width(std::string_view(shown).substr(0, k.text_last));
                (void)w;
                c.line({caret, fb.top + 3}, {caret, fb.bottom - 4}, solid(0x000000, 0));
            }
            break;
        }
        case WC_LBOX: {
            c.rect(b, solid(kShadow, k.enabled ? 0xFFFFFF : kFace));
            int y = b.top + 2;
            for (const ListRow& r : k.rows) {
                if (y >= b.bottom) break;
                Box row{b.left + 1, y, b.right - 1, y + line_h};
                if (r.selected) c.fill_box(row, kSelect);
                c.text(row.left + 3, y + 1 + f.metrics().ascent, r.text, f, ink(r.selected ? 0xFFFFFF : text));
                y += line_h;
            }
            break;
        }
        case WC_HSCROLL:
        case WC_VSCROLL: {
            c.rect(b, solid(kShadow, 0xE8E8E8));
            bool h = k.type == WC_HSCROLL;
            int len = h ? b.width() : b.height(), thick = h ? b.height() : b.width();
            int span = std::max(1, k.scroll.max - k.scroll.min);
            int thumb = std::max(thick, (len - 2 * thick) * std::max(1, k.scroll.proportion) / (span + std::max(1, k.scroll.proportion)));
            int room = std::max(0, len - 2 * thick - thumb);
            int at = thick + room * (k.scroll.pos - k.scroll.min) / span;
            Box tb = h ? Box{b.left + at, b.top, b.left + at + thumb, b.bottom} : Box{b.left, b.top + at, b.right, b.top + at + thumb};
            c.rect(tb, solid(kShadow, kFace));
            bevel(c, {tb.left + 1, tb.top + 1, tb.right - 1, tb.bottom - 1}, true);
            break;
        }
        case WC_ICON:
            c.rect(b, solid(0x000000, 0xFFFFE0));
            c.text(b.left + 2, baseline(f, b.top, b.height()), k.title, f, ink(text));
            break;
        default: break;
    }
    c.set_clip(std::nullopt);
}

void Screen::render_tx(const TextEdit& t, Canvas& c, int ox, int oy) {
    Box b = to_box(t.rect);
    b = {b.left + ox, b.top + oy, b.right + ox, b.bottom + oy};
    if (b.empty()) return;
    c.set_clip(b);
    c.rect(b, solid(to_rgb(t.frame), to_rgb(t.back)));
    const FontFace& f = fonts_.face(t.font);
    int line_h = f.metrics().ascent + f.metrics().descent + f.metrics().leading;
    int y = b.top + 2 + f.metrics().ascent;
    for (const std::string& p : t.pars) {
        c.text(b.left + 2 + t.margin, y, p, f, ink(to_rgb(t.fore)));
        y += std::max(1, line_h);
    }
    c.set_clip(std::nullopt);
}

void Screen::render(const Window& w, Canvas& c, int ox, int oy) {
    c.set_clip(std::nullopt);
    c.blit(*w.canvas, w.canvas->bounds(), {ox, oy, ox + w.canvas->width(), oy + w.canvas->height()});
    for (WINDOW h : w.children) {
        const Window* k = find(h);
        if (!k || !k->visible) continue;
        if (XVT_IS_CONTROL_TYPE(k->type))
            render_control(*k, c, ox, oy);
        else if (k->canvas)
            render(*k, c, ox + k->rect.left, oy + k->rect.top);
    }
    for (const auto& [h, t] : txs_)
        if (t->win == w.handle) render_tx(*t, c, ox, oy);
}

std::vector<uint8_t> Screen::snapshot_png(WINDOW win) {
    const Window* w = find(win);
    if (!w || !w->canvas) return {};
    bool titled = is_top_parent(*this, w->parent) && w->type != W_PLAIN && w->type != W_NO_BORDER &&
                  w->type != W_PIXMAP && w->type != W_SCREEN;
    int bar = titled ? kTitleBar : 0;
    Canvas out(w->canvas->width(), w->canvas->height() + bar, 0xFFFFFF);
    if (titled) {
        out.fill_box({0, 0, out.width(), bar}, focus_top() == win ? kSelect : kShadow);
        const FontFace& f = fonts_.face({"system", 9, true});
        out.text(6, baseline(f, 0, bar), w->title, f, ink(0xFFFFFF));
    }
    render(*w, out, 0, bar);
    return out.png_bytes();
}

bool Screen::snapshot(WINDOW win, const std::string& path) {
    auto png = snapshot_png(win);
    if (png.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace hs
