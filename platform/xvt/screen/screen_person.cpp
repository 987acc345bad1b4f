// A person's mouse and keys on the desktop: the frames and menu bars the
// window system owns, then the same paths a script's clicks, choices and
// keys take.
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/xvt/screen/screen.h"
#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

namespace {

// The Windows virtual key codes a person's keyboard gives.
constexpr int16_t kTab = 9, kReturn = 13, kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37,
                  kUp = 38, kRight = 39, kDown = 40, kF1 = 112;

// The stops of the Tab key. Static texts, group boxes and scroll bars are passed over, and so is a
// control that is hidden or disabled.
bool focusable(const Window& k) {
    return k.visible && k.enabled &&
           (k.type == WC_PUSHBUTTON || k.type == WC_CHECKBOX || k.type == WC_RADIOBUTTON || k.type == WC_EDIT ||
            k.type == WC_LBOX || k.type == WC_LISTBUTTON || k.type == WC_LISTEDIT);
}

// Compares the title as shown, so a marked letter does not get in the way. The match is exact: a
// button reading Close does not count.
bool is_cancel(const Window& k) {
    return k.type == WC_PUSHBUTTON && k.visible && k.enabled && marked_title(k.title).shown == "Cancel";
}

}  // namespace

// A desktop point in a window's client coordinates. A top-level window's
// rectangle is its place on the desktop, whatever the task window's own
// place: the window system shows the two as a person sees them.
PNT Screen::desktop_to_client(WINDOW win, int x, int y) const {
    // An unknown window gives the point 0,0, which a caller cannot tell from a real corner.
    const WINDOW top = top_of(win);
    const Window* t = find(top);
    PNT at{0, 0};
    if (!t) return at;
    // PNT takes v first. For a window at left 50, top 100, the point x = 70, y = kDesktopTop + 130
    // becomes v = 30, h = 20. A child needs one more step from the top window's coordinates to its
    // own.
    at = PNT{int16_t(y - kDesktopTop - t->rect.top), int16_t(x - t->rect.left)};
    if (win != top) translate_points(top, win, &at, 1);
    return at;
}

// Walks order_ from its end, where the front window is, so a window that covers another gets the
// point.
WINDOW Screen::window_at(int x, int y) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Window* w = find(*it);
        if (!w || !w->visible || w->minimized || !w->canvas) continue;
        // The window's rectangle begins below its title and menu bar, so the box starts frame_top
        // higher and a point on the frame counts as the window's. The size comes from the canvas.
        const Box outer{w->rect.left, w->rect.top + kDesktopTop - frame_top(*this, *w),
                        w->rect.left + w->canvas->width(), w->rect.top + kDesktopTop + w->canvas->height()};
        if (outer.contains(x, y)) return *it;
    }
    return NULL_WIN;
}

// Goes down one level at a time, taking the last child that contains the point, until no child
// does. Controls are not entered: the answer is the window that holds them, and local is the point
// in its coordinates.
WINDOW Screen::child_at(WINDOW top, int x, int y, PNT* local) const {
    const Window* w = find(top);
    if (!w) return NULL_WIN;
    int ox = w->rect.left, oy = w->rect.top + kDesktopTop;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
            const Window* k = find(*it);
            if (!k || !k->visible || XVT_IS_CONTROL_TYPE(k->type) || !k->canvas) continue;
            const Box b{ox + k->rect.left, oy + k->rect.top, ox + k->rect.left + k->canvas->width(),
                        oy + k->rect.top + k->canvas->height()};
            if (!b.contains(x, y)) continue;
            // The break must follow at once: the loop reads w->children, and w now names another
            // window with another list.
            ox = b.left, oy = b.top, w = k, deeper = true;
            break;
        }
    }
    if (local) *local = PNT{int16_t(y - oy), int16_t(x - ox)};
    return w->handle;
}

int16_t Screen::cursor_at(int x, int y) const {
    // While a window traps the mouse, its cursor shows everywhere, whatever lies under the
    // pointer.
    if (const Window* t = find(trap_)) return t->cursor;
    const WINDOW top = window_at(x, y);
    const Window* w = find(child_at(top, x, y, nullptr));
    // The wait cursor of a window shows over its children too.
    for (const Window* p = w; p && p->type != W_SCREEN && p->type != W_TASK; p = find(p->parent))
        if (p->cursor == CURSOR_WAIT) return CURSOR_WAIT;
    // No window under the point leaves w null, and the desktop shows the arrow.
    return w ? w->cursor : int16_t(CURSOR_ARROW);
}

// Any reason not to open also closes the menu that was open, so a failed call leaves no stale
// drop-down behind.
bool Screen::open_drop_down(WINDOW win, int title) {
    const Window* w = find(win);
    if (!w || !has_menu_bar(*this, *w) || title < 0 || size_t(title) >= w->menu.size() || !takes_input(win)) {
        close_drop_down();
        return false;
    }
    // A dropped-down list is closed first, because presses and keys would otherwise have two
    // pop-ups to go to.
    close_list();
    open_menu_ = OpenMenu{win, title, -1, {}};
    return true;
}

// Lays the open menus out afresh from open_menu_ on each call. Level 0 is the drop-down, each
// further level a sub-menu. The levels point into the window's own menu entries, so they must not
// be kept across a change of that menu.
std::vector<MenuLevel> Screen::menu_levels() {
    std::vector<MenuLevel> out;
    const Window* w = find(open_menu_.win);
    if (!w || open_menu_.title < 0 || size_t(open_menu_.title) >= w->menu.size()) return out;
    const int ox = w->rect.left, oy = w->rect.top + kDesktopTop;
    const Box title = bar_titles(fonts_, w->menu, ox, oy - kMenuBar)[size_t(open_menu_.title)];
    const std::vector<MenuEntry>* items = &w->menu[size_t(open_menu_.title)].children;
    out.push_back({items, drop_rows(fonts_, *items, title.left, oy), open_menu_.item});
    // The path in sub may no longer fit the menu, so the walk ends at the first level without a
    // valid highlighted item or without children.
    for (size_t k = 0; k < open_menu_.sub.size(); ++k) {
        // Refers into out, so it must not be used after the push_back below, which may move the
        // levels.
        const MenuLevel& parent = out.back();
        if (parent.rows.empty() || parent.item < 0 || size_t(parent.item) >= parent.rows.size()) break;
        const DropRow& from = parent.rows[size_t(parent.item)];
        if (from.entry->children.empty()) break;
        // Beside the item it drops from, its first row level with it; on
        // the left when the desktop ends first.
        const Box pf = parent.frame();
        std::vector<DropRow> rows = drop_rows(fonts_, from.entry->children, pf.right - 1, from.box.top - 2);
        if (rows.empty()) break;
        // The width is read off rows already laid out. With pf.right at 600, a width of 80 and a
        // desktop of 640, 599 + 80 passes the edge, so the rows are laid out again from pf.left +
        // 1 - 80.
        const int width = rows.front().box.right + 2 - (pf.right - 1);
        if (pf.right - 1 + width > width_) rows = drop_rows(fonts_, from.entry->children, pf.left + 1 - width, from.box.top - 2);
        out.push_back({&from.entry->children, std::move(rows), open_menu_.sub[k]});
    }
    // A drop-down without rows counts as no level at all, a case menu_key handles by itself.
    if (out.front().rows.empty()) out.clear();
    return out;
}

// Level 0 lives in item and level k in sub[k - 1], so sub must hold at least level entries. The
// reference may go stale when sub grows.
int& Screen::level_item(size_t level) { return level == 0 ? open_menu_.item : open_menu_.sub[level - 1]; }

// A press (or the release that ends a drag from the bar) inside the open
// drop-down or one of its sub-menus: highlights the row, opens the
// sub-menu of an item that has one, and a release on an enabled item
// chooses it.
bool Screen::press_in_drop_down(int x, int y, bool release) {
    const std::vector<MenuLevel> levels = menu_levels();
    // From the deepest level up, since a sub-menu overlaps the edge of the menu it drops from and
    // should get the point there.
    for (size_t k = levels.size(); k-- > 0;) {
        const std::vector<DropRow>& rows = levels[k].rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].box.contains(x, y)) continue;
            const MenuEntry& e = *rows[i].entry;
            // Closes the sub-menus below the pressed level, and leaves exactly the k entries
            // level_item(k) needs.
            open_menu_.sub.resize(k);
            level_item(k) = e.separator ? -1 : int(i);
            // The sub-menu opens with -1, no row highlighted, until the pointer or a key reaches
            // one.
            if (e.enabled && !e.separator && !e.children.empty()) open_menu_.sub.push_back(-1);
            if (release && e.enabled && !e.separator && e.children.empty()) {
                // Taken before the menu closes. Closing comes before choose_menu, so the command's
                // handlers do not run with the menu still open.
                const WINDOW owner = open_menu_.win;
                close_drop_down();
                choose_menu(owner, e.tag);
            }
            // A separator or a disabled row takes the press as well; the menu just stays open.
            return true;
        }
    }
    return false;
}

// The box is in desktop coordinates. Both pointers are written without a check, so neither may be
// null.
Box Screen::list_drop_box(const Window& k, int* row_h, int* shown) {
    const int line = list_line_height(k);
    const int field = std::min(k.rect.bottom - k.rect.top, line + 6);
    const WINDOW top = top_of(k.handle);
    const Window* t = find(top);
    PNT o{0, 0};
    // The control's rectangle is in its parent's coordinates. For a nested parent, o becomes the
    // place of its corner inside the top-level window.
    if (k.parent != top) translate_points(k.parent, top, &o, 1);
    const int left = (t ? t->rect.left : 0) + o.h + k.rect.left;
    const int y = (t ? t->rect.top : 0) + kDesktopTop + o.v + k.rect.top;
    // An empty list still gets room for one row, and a long one is held to kListDropRows, the rest
    // being reached by scrolling.
    const int n = std::clamp(int(k.rows.size()), 1, kListDropRows);
    // The rows plus 2 pixels above and below: 3 rows of 15 make 49.
    const int height = n * line + 4;
    // Under the button, or over it when the desktop ends first.
    int at = y + field;
    // It goes above only if there is room there; when neither side has enough, it stays below.
    if (at + height > desktop_height() && y - height >= 0) at = y - height;
    *row_h = line;
    *shown = n;
    return {left, at, left + std::max(40, k.rect.right - k.rect.left), at + height};
}

bool Screen::open_list_at(WINDOW ctl) {
    const Window* k = find(ctl);
    if (!k || k->rows.empty() || !takes_input(ctl)) return false;
    int row_h = 0, shown = 0;
    list_drop_box(*k, &row_h, &shown);
    const int sel = list_first_selected(ctl);
    // The chosen row goes to the top as far as the last page allows. With 20 rows, 8 shown and row
    // 15 chosen, top is 12; with none chosen, -1 becomes 0.
    open_list_ = OpenList{ctl, sel, std::clamp(sel, 0, std::max(0, int(k->rows.size()) - shown))};
    return true;
}

// The row of the dropped-down list at a desktop point (-1: none there).
int Screen::list_row_at(int x, int y) {
    const Window* k = find(open_list_.ctl);
    if (!k) return -1;
    int row_h = 0, shown = 0;
    const Box b = list_drop_box(*k, &row_h, &shown);
    // When not all rows fit, the strip at the right belongs to the scroll bar and gives no row.
    const int right = int(k->rows.size()) > shown ? b.right - kListBarWidth : b.right;
    if (!b.contains(x, y) || x >= right || y < b.top + 2) return -1;
    // With top at 5 and rows 15 high, a point 32 below the box's edge gives 5 + 30 / 15 = row 7.
    const int row = open_list_.top + (y - b.top - 2) / row_h;
    return row < int(k->rows.size()) && row < open_list_.top + shown ? row : -1;
}

// A press or release on the dropped-down list: a row is highlighted, and
// chosen on the release; its scroll bar pages. False when the point is
// not on the list.
bool Screen::press_in_list(int x, int y, bool release) {
    const Window* k = find(open_list_.ctl);
    // The control may be destroyed while its list hangs open; the list is then closed and the
    // point counts as not on it.
    if (!k) {
        close_list();
        return false;
    }
    int row_h = 0, shown = 0;
    const Box b = list_drop_box(*k, &row_h, &shown);
    if (!b.contains(x, y)) return false;
    const int n = int(k->rows.size());
    if (n > shown && x >= b.right - kListBarWidth) {
        if (!release) {
            // The thumb starts at the share of rows above the view: 20 rows, top 5 and a height of
            // 100 put it 25 down. A press above that pages up, any other pages down, and the clamp
            // keeps the last page full.
            const int thumb = b.top + b.height() * open_list_.top / n;
            open_list_.top = std::clamp(open_list_.top + (y < thumb ? -shown : shown), 0, n - shown);
        }
        return true;
    }
    const int row = list_row_at(x, y);
    // A press on the border is taken and changes nothing, so it does not close the list.
    if (row < 0) return true;
    open_list_.item = row;
    if (release) {
        // Kept before close_list ends the open list. The list closes before select_row, which can
        // set off the application's handlers.
        const WINDOW ctl = open_list_.ctl;
        close_list();
        select_row(ctl, row);
    }
    return true;
}

bool Screen::list_key(int16_t ch, bool virtual_key) {
    const Window* k = find(open_list_.ctl);
    if (!k) {
        close_list();
        return false;
    }
    const int n = int(k->rows.size());
    int row_h = 0, shown = 0;
    list_drop_box(*k, &row_h, &shown);
    if (virtual_key && (ch == kUp || ch == kDown)) {
        int& item = open_list_.item;
        // With nothing highlighted the item is -1: Down goes to row 0, and Up gives -2, which the
        // clamp also turns into 0.
        item = std::clamp(item + (ch == kDown ? 1 : -1), 0, n - 1);
        // The highlighted row stays in view.
        if (item < open_list_.top) open_list_.top = item;
        // With 8 shown and item 12 just passed, top becomes 5, so rows 5 to 12 are in view.
        if (item >= open_list_.top + shown) open_list_.top = item - shown + 1;
        return true;
    }
    if (ch == kReturn || ch == '\r') {
        const WINDOW ctl = open_list_.ctl;
        const int item = open_list_.item;
        close_list();
        // Enter closes the list in either case; false tells that no row was highlighted to choose.
        return item >= 0 && item < n && select_row(ctl, item);
    }
    // Both close the list without choosing, so the control keeps the row it had.
    if (ch == kEscape || (virtual_key && ch == kTab)) {
        close_list();
        return true;
    }
    return false;
}

bool Screen::list_box_key(WINDOW ctl, int16_t ch) {
    Window* k = find(ctl);
    if (!k || k->rows.empty()) return false;
    const int n = int(k->rows.size());
    // A page leaves one row in common with the last view: 8 rows shown move by 7. At least 1, so a
    // very low list still moves.
    const int page = std::max(1, rows_shown(*k) - 1);
    const int at = list_first_selected(ctl);
    int to = at;
    switch (ch) {
        case kUp: to = at - 1; break;
        case kDown: to = at + 1; break;
        case kPageUp: to = at - page; break;
        case kPageDown: to = at + page; break;
        case kHome: to = 0; break;
        case kEnd: to = n - 1; break;
        default: return false;
    }
    // With nothing chosen yet any of them starts at the first row.
    to = at < 0 ? 0 : std::clamp(to, 0, n - 1);
    // At either end the row stays chosen and nothing is told again.
    if (to == at && (k->flags & CTL_FLAG_MULTIPLE) == 0) return true;
    // A list of many choices keeps only the row reached, as its click
    // would after a plain click elsewhere.
    if (k->flags & CTL_FLAG_MULTIPLE) list_set_selected(ctl, -1, false);
    // A control's rectangle is in its parent's coordinates, so the parent is asked to repaint it.
    invalidate(k->parent, &k->rect);
    return select_row(ctl, to);
}

// The stages stand in order of precedence: a dropped-down list, an open menu, a modal dialog in
// the way, coming to the front, title bar, menu bar, controls, and last the application as a mouse
// event. A stage that takes the press returns, so moving one changes who gets it.
bool Screen::person_press(int x, int y, int16_t button, bool dbl, bool shift, bool control) {
    // A press left over from before is forgotten, so a later release cannot act on an old control.
    press_ = Press{};
    if (open_list_.ctl) {
        // A press beside the dropped-down list only closes it.
        if (press_in_list(x, y, false)) return true;
        close_list();
        return true;
    }
    if (open_menu_.win) {
        if (press_in_drop_down(x, y, false)) return true;
        // Both are kept before the menu closes, for the tests on the title that follow.
        const WINDOW was = open_menu_.win;
        const int title = open_menu_.title;
        close_drop_down();
        // A press on the open title closes its menu; elsewhere on the bar
        // another drops down (below); anywhere else the press only closes it.
        const Window* w = find(was);
        // Only a press on the same window's menu bar goes on from here. Any other is used up by
        // closing the menu and does not reach what lies under it.
        if (!w || window_at(x, y) != was) return true;
        const int bar_top = w->rect.top + kDesktopTop - kMenuBar;
        if (y < bar_top || y >= bar_top + kMenuBar) return true;
        const std::vector<Box> titles = bar_titles(fonts_, w->menu, w->rect.left, bar_top);
        if (size_t(title) < titles.size() && titles[size_t(title)].contains(x, y)) return true;
    }
    WINDOW top = window_at(x, y);
    if (!top) return false;
    const Window* w = find(top);
    // A window that takes no input while the mouse is not trapped elsewhere is blocked by a modal
    // dialog. A trapped press goes on to the window holding the trap.
    if (!takes_input(top) && !trapped_elsewhere(top)) {
        // A modal dialog stands: it comes up, and the press goes nowhere.
        beep();
        // The front-most visible modal dialog is the one raised, found from the end of order_.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it)
            if (const Window* m = find(*it); m && m->visible && (m->type == W_MODAL || m->type == WD_MODAL)) {
                raise(*it);
                break;
            }
        dispatch();
        return false;
    }
    if (focus_top() != top && !trapped_elsewhere(top)) {
        raise_by_person(top);
        dispatch();
        // Raising runs handlers that may destroy the window, so the old pointer is not used again
        // before it is looked up.
        if (!(w = find(top))) return true;
    }
    const int ox = w->rect.left, oy = w->rect.top + kDesktopTop;
    int y0 = oy - frame_top(*this, *w);
    // The title and menu bar tests are skipped while another window traps the mouse, so that
    // window gets the press instead.
    if (is_titled(*this, *w) && y < y0 + kTitleBar && !trapped_elsewhere(top)) {
        const int right = ox + w->canvas->width();
        // The close box is 15 pixels wide and ends 4 short of the frame's right edge: with right
        // at 400 it takes x from 381 to 395.
        const bool on_close = x >= right - 19 && x < right - 4 && y >= y0 + 3 && y < y0 + kTitleBar - 3;
        // Nothing happens yet: the close box acts on the release and a drag on the motion. The
        // window's rectangle is kept as the start of a drag.
        press_ = Press{on_close ? Press::CloseBox : Press::Drag, top, x, y, w->rect};
        return true;
    }
    if (is_titled(*this, *w)) y0 += kTitleBar;
    if (has_menu_bar(*this, *w) && y < y0 + kMenuBar && !trapped_elsewhere(top)) {
        const std::vector<Box> titles = bar_titles(fonts_, w->menu, ox, y0);
        for (size_t i = 0; i < titles.size(); ++i)
            if (titles[i].contains(x, y)) return open_drop_down(top, int(i));
        // A press on the bar beside its titles is used up and does not reach the window below.
        return true;
    }
    // The press goes to the top-level window in its client coordinates, as
    // a script's click-at does: the application finds its own views there.
    WINDOW target = trapped_elsewhere(top) ? trap_ : top;
    const PNT at = desktop_to_client(target, x, y);
    if (!takes_input(target)) return false;
    const Window* t = find(target);
    // Only the left button works controls; any other goes on to the application. The last child is
    // tried first, so it wins where two overlap.
    for (auto it = t->children.rbegin(); it != t->children.rend() && button == 0; ++it) {
        Window* k = find(*it);
        if (!k || !k->visible || !XVT_IS_CONTROL_TYPE(k->type) || !to_box(k->rect).contains(at.h, at.v)) continue;
        // These take no press. Going on lets a button inside a group box be found, and a press on
        // plain text reach the application.
        if (k->type == WC_TEXT || k->type == WC_GROUPBOX) continue;
        switch (k->type) {
            case WC_LBOX:
                return click_at(target, at, 0, dbl);
            case WC_EDIT:
            case WC_LISTEDIT: {
                // A list edit's arrow drops its rows down as a list button's.
                const int field = std::min(k->rect.bottom - k->rect.top, list_line_height(*k) + 6);
                if (k->type == WC_LISTEDIT && at.h >= k->rect.right - field && at.v < k->rect.top + field)
                    return open_list_at(*it);
                // The caret goes where the press was, between two letters.
                const WINDOW ctl = *it;
                const FontFace& f = fonts_.face(k->ctl_font);
                const std::string text = k->title;
                const int along = at.h - k->rect.left - 3;
                // The caret passes a letter once the press lies beyond its middle. With letters 6
                // wide and along = 10, the middles at 3 and 9 are passed and the one at 15 is not,
                // so index is 2.
                int index = 0;
                while (size_t(index) < text.size() &&
                       f.text_width(std::string_view(text).substr(0, size_t(index))) +
                               f.text_width(std::string_view(text).substr(size_t(index), 1)) / 2 <
                           along)
                    ++index;
                // A double click selects the word there: what is typed next
                // replaces it.
                int first = index, last = index;
                // Widens both ways to the nearest white space or the text's end. Without a double
                // click first and last stay equal, a caret with nothing selected.
                if (dbl) {
                    while (first > 0 && !std::isspace(uint8_t(text[size_t(first - 1)]))) --first;
                    while (size_t(last) < text.size() && !std::isspace(uint8_t(text[size_t(last)]))) ++last;
                }
                const bool done = click(ctl);
                // click may run handlers that destroy the control, so the selection is set only if
                // it still stands.
                if (valid(ctl)) set_text_sel(ctl, first, last);
                return done;
            }
            case WC_LISTBUTTON:
                // Its rows drop down under it; a press on one chooses it.
                return open_list_at(*it);
            case WC_HSCROLL:
            case WC_VSCROLL: {
                const bool h = k->type == WC_HSCROLL;
                const int along = h ? at.h - k->rect.left : at.v - k->rect.top;
                const int len = h ? k->rect.right - k->rect.left : k->rect.bottom - k->rect.top;
                const int thick = h ? k->rect.bottom - k->rect.top : k->rect.right - k->rect.left;
                // At least 1, since an empty range would divide by zero below.
                const int span = std::max(1, k->scroll.max - k->scroll.min);
                // The bar is an arrow, the track, and an arrow, each arrow and the thumb thick
                // long. For len 100, thick 10, a range of 0 to 50 and pos 25, the thumb starts at
                // 10 + 70 * 25 / 50 = 45: along 20 pages up, 60 pages down.
                const int thumb_at = thick + std::max(0, len - 3 * thick) * (k->scroll.pos - k->scroll.min) / span;
                const int16_t what = along < thick          ? SC_LINE_UP
                                     : along >= len - thick ? SC_LINE_DOWN
                                     : along < thumb_at     ? SC_PAGE_UP
                                                            : SC_PAGE_DOWN;
                return scroll(*it, k->type == WC_HSCROLL ? HSCROLL : VSCROLL, what, int16_t(k->scroll.pos));
            }
            default:
                // Buttons act on a release over them, as a person expects.
                press_ = Press{Press::Control, *it, x, y, {}};
                return true;
        }
    }
    // v goes in the upper 16 bits and h in the lower. The casts to uint16_t keep a negative h from
    // spreading its sign over v: -1 becomes 0xFFFF.
    const intptr_t where = intptr_t(uint16_t(at.v)) << 16 | uint16_t(at.h);
    native(target, button == 0 ? NM_LBUTTONDOWN : NM_RBUTTONDOWN, 0, where);
    // The hook may have destroyed the window; the press then counts as taken and no event follows.
    if (!valid(target)) return true;
    // Remembered before post_mouse, which delivers at once. Motion and release then go to this
    // window even when the pointer has left it.
    press_ = Press{Press::Mouse, target, x, y, {}};
    post_mouse(target, dbl ? E_MOUSE_DBL : E_MOUSE_DOWN, at, button, shift, control);
    return true;
}

// Handles, in turn, an open menu, a dropped-down list and the press being held. In the first two,
// true means the highlight or the open menu changed. With no press held, motion sends nothing.
bool Screen::person_motion(int x, int y, bool shift, bool control) {
    if (open_menu_.win) {
        // Over another title of the same bar, that title's menu drops down
        // in place of the open one.
        if (const Window* w = find(open_menu_.win); w && window_at(x, y) == open_menu_.win) {
            const int bar_top = w->rect.top + kDesktopTop - kMenuBar;
            if (y >= bar_top && y < bar_top + kMenuBar) {
                const std::vector<Box> titles = bar_titles(fonts_, w->menu, w->rect.left, bar_top);
                for (size_t i = 0; i < titles.size(); ++i)
                    if (titles[i].contains(x, y) && int(i) != open_menu_.title) return open_drop_down(open_menu_.win, int(i));
            }
        }
        // The old highlight and path are kept for comparing, as press_in_drop_down returns true on
        // any row, changed or not.
        const int was = open_menu_.item;
        const std::vector<int> sub = open_menu_.sub;
        press_in_drop_down(x, y, false);
        return open_menu_.item != was || open_menu_.sub != sub;
    }
    if (open_list_.ctl) {
        const int was = open_list_.item;
        // Off the rows the last highlight stays.
        if (const int row = list_row_at(x, y); row >= 0) open_list_.item = row;
        return open_list_.item != was;
    }
    switch (press_.kind) {
        case Press::Drag: {
            if (!valid(press_.win)) return false;
            RCT r = press_.rect;
            // The distance is measured from the press and added to the rectangle of that time, so
            // each motion stands alone and rounding or clamping does not add up.
            const int dx = x - press_.x, dy = y - press_.y;
            r.left = int16_t(r.left + dx), r.right = int16_t(r.right + dx);
            // The top stays between 0 and height_ - 8, so part of the window can still be reached.
            // The bottom follows the clamped top: a window from 10 to 110 dragged up by 30 goes to
            // 0 to 100, its height kept.
            r.top = int16_t(std::clamp(r.top + dy, 0, height_ - 8)), r.bottom = int16_t(r.top + press_.rect.bottom - press_.rect.top);
            move(press_.win, r);
            dispatch();
            return true;
        }
        case Press::Mouse: {
            if (!valid(press_.win)) return false;
            post_mouse(press_.win, E_MOUSE_MOVE, desktop_to_client(press_.win, x, y), 0, shift, control);
            return true;
        }
        default: return false;
    }
}

void Screen::post_mouse(WINDOW win, int16_t type, PNT at, int16_t button, bool shift, bool control) {
    EVENT ev{};
    ev.type = type;
    ev.v.mouse.where = at;
    ev.v.mouse.button = button;
    ev.v.mouse.shift = shift;
    ev.v.mouse.control = control;
    // Posted and dispatched in one go, so handlers have run on return and the window may be gone.
    post(win, ev);
    dispatch();
}

bool Screen::person_release(int x, int y, int16_t button, bool shift, bool control) {
    // Copied and cleared before anything runs, so a handler set off by this release finds no press
    // pending.
    const Press p = press_;
    press_ = Press{};
    // The release of the press that dropped the list lands on its button, not on the rows;
    // press_in_list then returns false and the list stays open. A pop-up takes the release before
    // the remembered press does.
    if (open_list_.ctl) return press_in_list(x, y, true);
    if (open_menu_.win) return press_in_drop_down(x, y, true);
    switch (p.kind) {
        case Press::CloseBox:
            return window_at(x, y) == p.win && close(p.win);
        case Press::Control: {
            const Window* k = find(p.win);
            if (!k) return false;
            const PNT at = desktop_to_client(k->parent, x, y);
            // Moving off the control before letting go cancels the press, so nothing is clicked.
            return to_box(k->rect).contains(at.h, at.v) && click(p.win);
        }
        case Press::Mouse: {
            if (!valid(p.win)) return false;
            const PNT at = desktop_to_client(p.win, x, y);
            const intptr_t where = intptr_t(uint16_t(at.v)) << 16 | uint16_t(at.h);
            native(p.win, button == 0 ? NM_LBUTTONUP : NM_RBUTTONUP, 0, where);
            // The native hook has just run and may have destroyed the window, hence the second
            // check.
            if (valid(p.win)) post_mouse(p.win, E_MOUSE_UP, at, button, shift, control);
            return true;
        }
        // A drag has nothing left to do, as each motion has already moved the window; it just
        // reports the release as taken.
        default: return p.kind == Press::Drag;
    }
}

bool Screen::person_wheel(int x, int y, bool up) {
    if (open_menu_.win) return false;
    if (const Window* k = find(open_list_.ctl)) {
        int row_h = 0, shown = 0;
        if (!list_drop_box(*k, &row_h, &shown).contains(x, y)) return false;
        // Three rows a notch, held between the first row and the last full page. The highlight
        // does not move.
        open_list_.top = std::clamp(open_list_.top + (up ? -3 : 3), 0, std::max(0, int(k->rows.size()) - shown));
        return true;
    }
    const WINDOW top = window_at(x, y);
    if (!top || !takes_input(top)) return false;
    PNT at{};
    const WINDOW target = child_at(top, x, y, &at);
    // A control that scrolls returns at once, so the loop does not go on over a child list its
    // handlers may have changed.
    for (WINDOW c : find(target)->children) {
        Window* k = find(c);
        if (!k || !k->visible || !to_box(k->rect).contains(at.h, at.v)) continue;
        if (k->type == WC_LBOX) {
            k->top_row = std::max(0, k->top_row + (up ? -3 : 3));
            clamp_top(*k);
            invalidate(target, &k->rect);
            dispatch();
            return true;
        }
        if (k->type == WC_VSCROLL) return scroll(c, VSCROLL, up ? SC_LINE_UP : SC_LINE_DOWN, int16_t(k->scroll.pos));
    }
    // With no list or scroll bar under the pointer, the nearest window upwards with a vertical
    // scroll bar of its own scrolls by a line.
    for (const Window* w = find(target); w && w->type != W_SCREEN && w->type != W_TASK; w = find(w->parent))
        if (w->flags & WSF_VSCROLL) return scroll(w->handle, VSCROLL, up ? SC_LINE_UP : SC_LINE_DOWN, int16_t(w->vscroll.pos));
    return false;
}

void Screen::help_request(WINDOW win, int16_t kind, uint32_t tid) {
    EVENT ev{};
    ev.type = E_HELP;
    ev.v.help.obj = win;
    ev.v.help.tid_kind = kind;
    ev.v.help.tid = tid;
    post(win, ev);
    dispatch();
}

bool Screen::menu_key(int16_t ch, bool virtual_key) {
    const std::vector<MenuLevel> levels = menu_levels();
    const Window* w = find(open_menu_.win);
    // No levels means either that the window is gone or that the open title has no rows; only the
    // second leaves a bar to move along.
    if (!w || levels.empty()) {
        if (w && virtual_key && (ch == kLeft || ch == kRight)) {
            // An empty menu: the arrows still move along the bar.
            const int titles = int(w->menu.size());
            // Adding titles - 1 before the remainder is one step back without going negative: from
            // title 0 of 4, Left gives 3.
            return open_drop_down(open_menu_.win, (open_menu_.title + (ch == kRight ? 1 : titles - 1)) % titles);
        }
        close_drop_down();
        return false;
    }
    // Keys work the deepest menu open.
    const size_t depth = levels.size() - 1;
    const std::vector<MenuEntry>& items = *levels[depth].items;
    int& item = level_item(depth);
    const int n = int(items.size());
    // Opens the sub-menu with its first row that is not a separator highlighted, or none if there
    // is no such row.
    auto open_sub = [&](int i) {
        const std::vector<MenuEntry>& kids = items[size_t(i)].children;
        int first = 0;
        while (first < int(kids.size()) && kids[size_t(first)].separator) ++first;
        open_menu_.sub.resize(depth);
        open_menu_.sub.push_back(first < int(kids.size()) ? first : -1);
        return true;
    };
    auto choose = [&](int i) {
        const MenuEntry& e = items[size_t(i)];
        // A disabled item or a separator is refused and the menu stays open.
        if (!e.enabled || e.separator) return false;
        if (!e.children.empty()) {
            // Set before open_sub: item may refer into sub, and the push_back there may move its
            // entries.
            item = i;
            return open_sub(i);
        }
        const WINDOW owner = open_menu_.win;
        // The owner is copied and the menu closed before the command runs, as in
        // press_in_drop_down.
        close_drop_down();
        return choose_menu(owner, e.tag);
    };
    if (virtual_key && (ch == kUp || ch == kDown)) {
        open_menu_.sub.resize(depth);
        // Goes round at most once and skips separators, so a menu of nothing else leaves the
        // highlight alone. From -1, Down starts at the first row and Up at the last. Disabled rows
        // can be highlighted, though not chosen.
        for (int step = 0, i = item; step < n; ++step) {
            i = ch == kDown ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
            if (!items[size_t(i)].separator) {
                level_item(depth) = i;
                break;
            }
        }
        return true;
    }
    // Right opens the sub-menu of an enabled item. When that does not apply, the key falls through
    // and moves along the bar.
    if (virtual_key && ch == kRight && item >= 0 && item < n && items[size_t(item)].enabled &&
        !items[size_t(item)].children.empty() && open_menu_.sub.size() == depth)
        return open_sub(item);
    // Left or Esc in a sub-menu closes it alone.
    if (depth > 0 && ((virtual_key && ch == kLeft) || ch == kEscape)) {
        open_menu_.sub.resize(depth - 1);
        return true;
    }
    if (virtual_key && (ch == kLeft || ch == kRight)) {
        const int titles = int(w->menu.size());
        // Reached by Left only in the drop-down itself, since in a sub-menu Left has closed that
        // level above. The step wraps at both ends of the bar.
        open_drop_down(open_menu_.win, (open_menu_.title + (ch == kRight ? 1 : titles - 1)) % titles);
        return true;
    }
    if (ch == kEscape) {
        close_drop_down();
        return true;
    }
    if (ch == kReturn || ch == '\r') {
        if (item >= 0 && item < n) return choose(item);
        return false;
    }
    // Searches the deepest open menu only, without regard to case. The first item with that marked
    // letter decides, even if choose then refuses it.
    if (!virtual_key && std::isalnum(uint8_t(ch))) {
        for (int i = 0; i < n; ++i) {
            const MarkedTitle m = marked_title(items[size_t(i)].title);
            if (m.at != std::string::npos && std::tolower(uint8_t(m.shown[m.at])) == std::tolower(uint8_t(ch)))
                return choose(i);
        }
    }
    return false;
}

bool Screen::person_key(int16_t ch, bool virtual_key, bool shift, bool control, bool alt) {
    // Tested before the open menu gets its keys, because F1 asks for help on the highlighted item
    // instead of working the menu.
    if (virtual_key && ch == kF1) {
        // Help over the highlighted menu item, else over the window that
        // has the focus.
        if (const std::vector<MenuLevel> levels = menu_levels(); !levels.empty()) {
            // The deepest highlighted item.
            const MenuLevel* at = &levels.front();
            // A sub-menu just opened by the mouse has no highlight, so the last level that has one
            // is kept: there, the parent's item.
            for (const MenuLevel& l : levels)
                if (l.item >= 0) at = &l;
            const std::vector<MenuEntry>& items = *at->items;
            const WINDOW owner = open_menu_.win;
            const int item = at->item;
            if (item >= 0 && size_t(item) < items.size()) {
                // The tag is read before the menu closes and the help event's handlers run.
                const MENU_TAG tag = items[size_t(item)].tag;
                close_drop_down();
                help_request(owner, XVT_HELP_TID_MENU, uint32_t(tag));
                return true;
            }
        }
        const WINDOW top = focus_top();
        if (!top || !takes_input(top)) return false;
        help_request(top, XVT_HELP_TID_WIN, 0);
        return true;
    }
    // An open menu or list takes the key whether it has a use for it or not, so nothing is typed
    // behind a pop-up.
    if (open_menu_.win) return menu_key(ch, virtual_key);
    if (open_list_.ctl) return list_key(ch, virtual_key);
    const WINDOW top = focus_top();
    Window* w = find(top);
    if (!w || !takes_input(top)) return false;
    if (alt && !virtual_key && std::isalnum(uint8_t(ch))) {
        if (!has_menu_bar(*this, *w)) return false;
        for (size_t i = 0; i < w->menu.size(); ++i) {
            const MarkedTitle m = marked_title(w->menu[i].title);
            if (m.at != std::string::npos && std::tolower(uint8_t(m.shown[m.at])) == std::tolower(uint8_t(ch)))
                return open_drop_down(top, int(i));
        }
        // Alt with a letter no title carries ends here and is not typed into the focused field.
        return false;
    }
    if (control && !virtual_key && ch > 0 && ch < 0x7f) {
        // A control key is the letter's code less 0x40 or the letter itself.
        const int letter = std::toupper(ch < 0x20 ? ch + 0x40 : ch);
        if (const std::vector<MenuEntry>* bar = menu(top)) {
            std::function<const MenuEntry*(const std::vector<MenuEntry>&)> keyed =
                [&](const std::vector<MenuEntry>& list) -> const MenuEntry* {
                for (const MenuEntry& e : list) {
                    // Only items without children answer to a shortcut. When none matches, the key
                    // goes on below like any other.
                    if (e.children.empty() && e.mkey > 0 && std::toupper(e.mkey) == letter) return &e;
                    if (const MenuEntry* c = keyed(e.children)) return c;
                }
                return nullptr;
            };
            if (const MenuEntry* e = keyed(*bar)) return choose_menu(top, e->tag);
        }
    }
    if ((virtual_key && ch == kTab) || (!virtual_key && ch == '\t')) {
        // Tab follows the order of the window's children, taking those focusable accepts.
        std::vector<WINDOW> order;
        for (WINDOW c : w->children)
            if (const Window* k = find(c); k && focusable(*k)) order.push_back(c);
        if (order.empty()) return key('\t', false, shift, control);
        auto at = std::find(order.begin(), order.end(), focus_);
        size_t next = at == order.end() ? 0 : size_t(at - order.begin());
        // Steps with wrap-around: among 3 controls, Shift+Tab from 0 gives 2 and Tab from 2 gives
        // 0. When the focus is on none of them, the first is taken, even with Shift.
        if (at != order.end()) next = shift ? (next + order.size() - 1) % order.size() : (next + 1) % order.size();
        const Window* k = find(order[next]);
        if (is_edit(k->type)) {
            // A field reached by Tab has all its text selected: typing
            // replaces it.
            const WINDOW ctl = order[next];
            const bool done = click(ctl);
            if (valid(ctl)) set_text_sel(ctl, 0, -1);
            invalidate(top, nullptr);
            return done;
        }
        set_focus(order[next]);
        invalidate(top, nullptr);
        dispatch();
        return true;
    }
    const Window* f = find(focus_);
    if (virtual_key && f && f->type == WC_LBOX && top_of(focus_) == top &&
        (ch == kUp || ch == kDown || ch == kPageUp || ch == kPageDown || ch == kHome || ch == kEnd))
        return list_box_key(focus_, ch);
    // A field keeps neither Enter nor Esc: in a field of any window they
    // press its default and Cancel buttons as in a dialog (the kit's
    // dialogs are plain windows with buttons). Enter presses the default
    // button of any window that has one, whatever control has the focus
    // (a list, a check box), unless a text box of the window takes it as a
    // new line.
    const bool dialog = XVT_IS_DIALOG_TYPE(w->type) || w->type == W_MODAL || (f && is_edit(f->type));
    if ((virtual_key && ch == kReturn) || (!virtual_key && ch == '\r')) {
        // A focused push button presses itself, before the window's default button is looked for.
        if (f && f->type == WC_PUSHBUTTON) return click(focus_);
        if (!(active_tx_ && tx(active_tx_) && tx(active_tx_)->win == top))
            for (WINDOW c : w->children)
                if (const Window* k = find(c); k && k->type == WC_PUSHBUTTON && (k->flags & CTL_FLAG_DEFAULT) && k->visible)
                    return click(c);
        // With no default button, or with a text box active in this window, Enter arrives as an
        // ordinary character.
        return key('\r', false, shift, control);
    }
    if (ch == kEscape) {
        if (dialog)
            for (WINDOW c : w->children)
                if (const Window* k = find(c); k && is_cancel(*k)) return click(c);
        // Esc outside a dialog or field, or with no Cancel button to press, is passed on as a
        // character.
        return key(kEscape, false, shift, control);
    }
    return key(ch, virtual_key, shift, control);
}

// Builds a modal window from ordinary controls and pumps input until it is answered. The result is
// the button's index from 0, or nothing if the window vanished or the pump gave up. person_pump_
// is called unchecked, so it must be set.
std::optional<int> Screen::person_box(std::string_view kind, std::string_view text,
                                      const std::vector<std::string>& buttons, std::string* edit) {
    const FontFace& f = fonts_.face(FontSpec{"system", 8});
    std::vector<std::string> lines;
    // The <= lets an empty text give one empty line, and "a\n" give "a" and an empty one. The min
    // turns "no more line ends" into the end of the text.
    for (size_t from = 0; from <= text.size();) {
        const size_t nl = std::min(text.find('\n', from), text.size());
        lines.emplace_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    const int n = std::max<int>(1, int(buttons.size()));
    constexpr int kButton = 80, kGap = 10, kButtonHeight = 24;
    const int line_h = f.metrics().ascent + f.metrics().descent + 4;
    // Room for the buttons and their gaps, 3 * 90 + 30 = 300 for three, widened for long lines and
    // then capped at 40 less than the desktop.
    int width = std::max(260, n * (kButton + kGap) + 30);
    for (const std::string& l : lines) width = std::max(width, f.text_width(l) + 40);
    width = std::min(width, width_ - 40);
    // A question that wants a text has a field for it under the lines.
    constexpr int kEditHeight = 24;
    if (edit) width = std::max(width, std::min(width_ - 40, 360));
    const int height = 16 + line_h * int(lines.size()) + (edit ? 10 + kEditHeight : 0) + 14 + kButtonHeight + 16;
    const int left = (width_ - width) / 2, top = std::max(0, (height_ - height) / 2);
    std::string title = kind == "ask" || kind == "prompt" ? "Question" : std::string(kind);
    if (!title.empty()) title[0] = char(std::toupper(uint8_t(title[0])));
    Window& d = make(WD_MODAL, rct(left, top, left + width, top + height), title, screen_);
    // The controls made below are windows too, so after this the box is reached by its handle and
    // not through d.
    const WINDOW h = d.handle;
    std::optional<int> answer;
    d.mask = EM_ALL;
    // The handler writes to a local of this method by reference, so the box must be destroyed
    // before the method returns.
    d.handler = [&answer, n](WINDOW, EVENT* e) {
        // The buttons' ids are 1..n; the text field's changes answer nothing.
        if (e->type == E_CONTROL && e->v.ctl.id >= 1 && e->v.ctl.id <= n) answer = e->v.ctl.id - 1;
        // Closing the box or Esc counts as the last button, as a click on it would.
        if (e->type == E_CLOSE || (e->type == E_CHAR && e->v.chr.ch == kEscape)) answer = n - 1;
        return 0L;
    };
    int y = 16;
    for (const std::string& l : lines) {
        create_control(WC_TEXT, rct(20, y, width - 20, y + line_h), l, h, 0, 0, 0);
        y += line_h;
    }
    WINDOW field = NULL_WIN;
    if (edit) {
        y += 10;
        field = create_control(WC_EDIT, rct(20, y, width - 20, y + kEditHeight), *edit, h, 0, 0, int16_t(n + 1));
        y += kEditHeight;
    }
    y += 14;
    // Centres the row: two buttons in a width of 300 take 170, so the first starts at 65. The
    // first button is the default one for Enter.
    for (int i = 0, x = (width - (n * kButton + (n - 1) * kGap)) / 2; i < int(buttons.size()); ++i, x += kButton + kGap)
        create_control(WC_PUSHBUTTON, rct(x, y, x + kButton, y + kButtonHeight), buttons[size_t(i)], h,
                       i == 0 ? CTL_FLAG_DEFAULT : 0, 0, int16_t(i + 1));
    const WINDOW before = focus_;
    focus_ = h;
    if (valid(field)) {
        // The caret after the text offered, all of it selected: typing
        // replaces it, an arrow key keeps it.
        focus_ = field;
        set_text_sel(field, 0, int(edit->size()));
    }
    // The pump does the work, so the body is empty. The window is checked on each turn, because
    // something the pump runs may destroy it.
    while (!answer && valid(h) && person_pump_()) {
    }
    // The typed text is read while the field still exists, and only for the first button;
    // otherwise the caller's string stays as it was.
    if (edit && answer == 0 && valid(field)) *edit = find(field)->title;
    // Done before destroy, while top_of can still tell that the focus is inside the box. Focus
    // that has moved elsewhere meanwhile is left there.
    if (top_of(focus_) == h) focus_ = valid(before) ? before : NULL_WIN;
    destroy(h);
    return answer;
}

}  // namespace hs
