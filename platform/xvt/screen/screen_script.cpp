// What scripts and tests do to the headless screen: finding windows and
// controls, clicking, typing, answering boxes.
#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

// ======================================================= script interface

WINDOW Screen::find_window(std::string_view title) const {
    // The search runs from the back of order_, so when several windows share a title the one
    // latest in the order is returned.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (find(*it)->title == title) return *it;
    // The task window is tried last, and never for an empty title, so asking for "" can match an
    // untitled window in order_ but not the task window.
    if (find(task_)->title == title && !title.empty()) return task_;
    return NULL_WIN;
}

// Looks only at direct children of win and returns the first match in child order; child windows
// that are not controls are skipped.
WINDOW Screen::find_control(WINDOW win, std::string_view title) const {
    const Window* w = find(win);
    if (!w) return NULL_WIN;
    for (WINDOW c : w->children) {
        const Window* k = find(c);
        // A title is found as it shows, with or without its short-cut marker.
        if (k && XVT_IS_CONTROL_TYPE(k->type) && (k->title == title || detail::marked_title(k->title).shown == title))
            return c;
    }
    return NULL_WIN;
}

// Builds the E_CONTROL event and posts it to the control's parent, not to the control. It does not
// dispatch: click, select_row and key do that once their state changes and posts are complete. The
// flags that do not apply to the control's type are ignored.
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

// True means the control took the click. When another window holds the pointer the result is
// false, even though the press is still delivered there through click_at.
bool Screen::click(WINDOW ctl) {
    Window* c = find(ctl);
    if (!c || !XVT_IS_CONTROL_TYPE(c->type)) return false;
    // The press is aimed at the control's centre in its parent's coordinates, vertical part first:
    // top 10, bottom 30, left 40, right 100 gives v 20, h 70. click_at then translates the point
    // for the trapping window.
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
            // Handlers reached through native() may have destroyed the control, so the old pointer
            // must not be used; the lookup is repeated before anything is posted.
            c = find(ctl);
            if (!c) return false;
            set_focus(ctl);
            control_event(*c, false, false, false);
            break;
        case WC_EDIT:
        case WC_LISTEDIT: {
            // Clicking the edit that already has the focus changes nothing and posts no event, yet
            // still counts as a successful click.
            if (focus_ == ctl) break;
            // The old focus has to be read before set_focus replaces it. Its loss is posted ahead
            // of the new control's gain, and only when both edits share a parent.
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
    // The point arrives in win's coordinates, so it is converted before win is replaced by the
    // trapping window.
    if (trapped_elsewhere(win)) {
        translate_points(win, trap_, &where, 1);
        win = trap_;
    }
    if (!takes_input(win)) return false;
    const Window* w = find(win);
    // Later children are tested first, so they win where controls overlap. Static text and group
    // boxes do not stop the loop, which lets a press reach a control inside a group box, or the
    // window itself.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const Window* k = find(*it);
        if (!k || !k->visible || !XVT_IS_CONTROL_TYPE(k->type) || !to_box(k->rect).contains(where.h, where.v)) continue;
        if (k->type == WC_LBOX && list_has_bar(*k) && where.h >= k->rect.right - kListBarWidth) {
            list_bar_click(*find(*it), where.v);
            return true;
        }
        // The row follows from the height inside the box, less a 2 pixel margin: top_row 5, box
        // top 100, line height 16 and v 140 give 5 + 38 / 16 = 7. A press below the last row fails
        // select_row's range check.
        if (k->type == WC_LBOX)
            return select_row(*it, k->top_row + (where.v - k->rect.top - 2) / list_line_height(*k), dbl);
        if (k->type != WC_TEXT && k->type != WC_GROUPBOX) return click(*it);
    }
    // Vertical goes in the high 16 bits, horizontal in the low: v 3, h 5 becomes 0x00030005. The
    // uint16_t casts keep a negative h from spilling into the vertical half.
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
    // A double click therefore arrives as down, up, double, up.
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
    // In a multiple-selection list box a plain click toggles the row, while a double click always
    // leaves it selected. Other lists always select.
    list_set_selected(ctl, index, multiple ? !c->rows[index].selected || dbl : true);
    set_focus(ctl);
    control_event(*c, dbl, false, false);
    dispatch();
    return true;
}

bool Screen::select_row(WINDOW ctl, std::string_view text, bool dbl) {
    const Window* c = find(ctl);
    if (!c) return false;
    // With duplicate texts the first row is chosen.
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
    // The walk starts at win itself and climbs through the parents; task_ stays the owner when
    // none of them has a menu.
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
    // The selection is the half-open range a to b. A last position before the first collapses to a
    // caret at a.
    int a = std::clamp(ctl.text_first, 0, n), b = std::clamp(ctl.text_last, a, n);
    if (ch == '\b') {
        if (a == b && a == 0) return false;
        // With only a caret, backspace widens the range one to the left: "abcd" with the caret at
        // 2 becomes "acd" with the caret at 1.
        if (a == b) --a;
        s.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    } else if (ch == 0x7f) {
        // Delete: the selection, or the character after the caret.
        if (a == b && b == n) return false;
        if (a == b) ++b;
        s.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    } else if (ch >= 0x20 || ch < 0) {
        // The character replaces the selection, or is inserted when a equals b. Negative codes are
        // accepted as bytes above 0x7f held in a signed value; other control codes, carriage
        // return included, are refused.
        s.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), 1, static_cast<char>(ch));
        ++a;
    } else {
        return false;
    }
    ctl.text_first = ctl.text_last = a;
    invalidate(ctl.parent, &ctl.rect);
    // Posted after the text and caret are updated, so the handler sees the new contents.
    control_event(ctl, false, false, true);
    return true;
}

namespace {

// The toolkit's code of a virtual key (a Windows key code) as a window's
// E_CHAR carries it: the arrows, the page keys, Home and End have codes of
// their own there (up 301, down 302, right 303, left 304, page up 305, page
// down 306, home 309, end 310); the others keep theirs.
int16_t xvt_key_code(int16_t ch) {
    switch (ch) {
        case 38: return 301;
        case 40: return 302;
        case 39: return 303;
        case 37: return 304;
        case 33: return 305;
        case 34: return 306;
        case 36: return 309;
        case 35: return 310;
        default: return ch;
    }
}

}  // namespace

bool Screen::key(int16_t ch, bool virtual_key, bool shift, bool control) {
    Window* f = find(focus_);
    if (!f || !takes_input(focus_)) return false;
    // The handle is copied because handlers run by native() can move the focus or destroy the
    // window; either one ends the key below with false.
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
    // Virtual keys and control combinations are not applied to an edit's text; like keys on other
    // controls, they go to the parent as E_CHAR.
    WINDOW target = XVT_IS_CONTROL_TYPE(f->type) ? f->parent : focus_;
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = virtual_key ? xvt_key_code(ch) : ch;
    ev.v.chr.virtual_key = virtual_key;
    ev.v.chr.shift = shift;
    ev.v.chr.control = control;
    post(target, ev);
    dispatch();
    return true;
}

bool Screen::type(std::string_view text) {
    bool all = true;
    // key() stands before the && so the remaining characters are still sent after one is refused.
    // The unsigned type keeps byte 0xE9 at 233 instead of -23.
    for (unsigned char ch : text) all = key(ch == '\n' ? '\r' : static_cast<int16_t>(ch)) && all;
    return all;
}

bool Screen::scroll(WINDOW win, int16_t sbar_type, int16_t what, int16_t pos) {
    Window* w = find(win);
    if (!w || trapped_elsewhere(win) || !takes_input(win)) return false;
    // For a scroll bar control sbar_type is ignored and the parent is told. Neither branch moves
    // the bar here; what and pos are just passed on.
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

// Only asks the window to close: true means E_CLOSE was posted and dispatched, not that the window
// is gone.
bool Screen::close(WINDOW win) {
    if (!valid(win) || trapped_elsewhere(win) || !takes_input(win)) return false;
    EVENT ev{};
    ev.type = E_CLOSE;
    post(win, ev);
    dispatch();
    return true;
}

// Gives one line for the window, one for each child in order, then one for each text edit in it;
// an unknown window gives an empty list.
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
            // A star marks a selected row, as in {"a", *"b"}.
            for (size_t i = 0; i < k->rows.size(); ++i)
                line += std::string(i ? ", " : "") + (k->rows[i].selected ? "*" : "") + "\"" + k->rows[i].text + "\"";
            line += "}";
        }
        if (!k->enabled) line += " (disabled)";
        if (!k->visible) line += " (hidden)";
        out.push_back(line);
    }
    // txs_ is not limited to this window, hence the filter on win.
    for (const auto& [h, t] : txs_) {
        if (t->win != win) continue;
        // How many lines its height shows in its font, then its paragraphs.
        std::string line = "textedit " + std::to_string(t->ctl_id) + " shows " + std::to_string(tx_rows(*t)) +
                           " font " + t->font.family + " " + std::to_string(t->font.size) + " {";
        for (size_t i = 0; i < t->pars.size(); ++i) line += std::string(i ? ", " : "") + "\"" + t->pars[i] + "\"";
        out.push_back(line + "}");
    }
    return out;
}

}  // namespace hs
