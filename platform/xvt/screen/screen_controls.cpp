// Native controls of the headless screen and their state.
#include "platform/xvt/screen/screen.h"
#include "platform/xvt/screen/scroll_thumb.h"

#include <algorithm>

#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

// =============================================================== controls

void Screen::set_checked(WINDOW ctl, bool checked) {
    // Setting the state a control already has returns before the repaint request, so repeated
    // calls cost nothing. The rectangle is passed along with the parent because the control is
    // repainted as part of that window.
    Window* c = find(ctl);
    if (!c || c->checked == checked) return;
    c->checked = checked;
    invalidate(c->parent, &c->rect);
}

bool Screen::checked(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c && c->checked;
}

// The whole group is cleared before ctl is set, so ctl may itself be in the group and still ends
// up checked.
void Screen::check_radio(WINDOW ctl, const std::vector<WINDOW>& group) {
    for (WINDOW g : group) set_checked(g, false);
    set_checked(ctl, true);
}

void Screen::set_text_sel(WINDOW ctl, int first, int last) {
    Window* c = find(ctl);
    if (!c) return;
    int n = static_cast<int>(c->title.size());
    c->text_first = std::clamp(first, 0, n);
    // A negative last means the end of the text. The lower bound is the clamped first, so the
    // range never runs backwards: with 5 characters, (2, -1) gives 2 to 5 and (3, 1) gives the
    // empty range 3 to 3.
    c->text_last = std::clamp(last < 0 ? n : last, c->text_first, n);
}

std::pair<int, int> Screen::text_sel(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c ? std::pair{c->text_first, c->text_last} : std::pair{0, 0};
}

void Screen::set_ctl_colors(WINDOW ctl, const XVT_COLOR_COMPONENT* colors) {
    Window* c = find(ctl);
    if (!c) return;
    // The array ends at an entry of type XVT_COLOR_NULL. Entries are merged by type, so colors set
    // earlier and not named here stay, and a null array changes nothing.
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
    // An index outside the rows, such as -1, appends instead of failing.
    size_t at = index < 0 || index > static_cast<int>(c->rows.size()) ? c->rows.size() : static_cast<size_t>(index);
    c->rows.insert(c->rows.begin() + static_cast<long>(at), ListRow{std::string(text), false});
    invalidate(c->parent, &c->rect);
    return true;
}

bool Screen::list_remove(WINDOW ctl, int index) {
    Window* c = find(ctl);
    if (!c || index < 0 || index >= static_cast<int>(c->rows.size())) return false;
    c->rows.erase(c->rows.begin() + index);
    // With 10 rows, 4 shown and top_row 6, removing one leaves 9 rows, so the top must move back
    // to 5 to keep the box filled.
    clamp_top(*c);
    invalidate(c->parent, &c->rect);
    return true;
}

void Screen::list_clear(WINDOW ctl) {
    Window* c = find(ctl);
    if (!c) return;
    c->rows.clear();
    c->top_row = 0;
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
        // Selecting every row needs the multiple flag; without it this call clears the selection
        // instead.
        for (auto& r : c->rows) r.selected = selected && (c->flags & CTL_FLAG_MULTIPLE);
    } else {
        if (index < 0 || index >= static_cast<int>(c->rows.size())) return false;
        // Only a list box with the multiple flag keeps its other selected rows; for other lists
        // the old choice is dropped first.
        if (selected && !(c->type == WC_LBOX && (c->flags & CTL_FLAG_MULTIPLE)))
            for (auto& r : c->rows) r.selected = false;
        c->rows[index].selected = selected;
        if (selected && c->type == WC_LISTEDIT) c->title = c->rows[index].text;
        if (selected && c->type == WC_LBOX) {
            // Scrolls just far enough to show the row: with 4 rows shown from row 0, selecting row
            // 6 makes row 3 the top.
            const int shown = rows_shown(*c);
            if (index < c->top_row) c->top_row = index;
            else if (index >= c->top_row + shown) c->top_row = index - shown + 1;
        }
    }
    invalidate(c->parent, &c->rect);
    return true;
}

int Screen::list_top(WINDOW ctl) const {
    const Window* c = find(ctl);
    return c && c->type == WC_LBOX ? c->top_row : 0;
}

int Screen::list_rows_shown(WINDOW ctl) {
    const Window* c = find(ctl);
    return c && c->type == WC_LBOX ? rows_shown(*c) : 0;
}

// The rows are drawn from 2 pixels below the box's top, one line of the
// control's font and 2 pixels each.
int Screen::list_line_height(const Window& ctl) {
    const FontMetrics& m = fonts_.face(ctl.ctl_font).metrics();
    // At least 1, because rows_shown divides by it.
    return std::max(1, m.ascent + m.descent + 2);
}

int Screen::rows_shown(const Window& ctl) {
    // A box 83 pixels high with 16-pixel lines shows 80 / 16 = 5 rows. The minimum of 1 keeps
    // paging moving even in a tiny box.
    return std::max(1, (ctl.rect.bottom - ctl.rect.top - 3) / list_line_height(ctl));
}

bool Screen::list_has_bar(const Window& ctl) {
    return ctl.type == WC_LBOX && static_cast<int>(ctl.rows.size()) > rows_shown(ctl) &&
           ctl.rect.right - ctl.rect.left > 2 * kListBarWidth;
}

// A click on the bar: an arrow moves one row, the track beside the thumb a
// page of rows.
void Screen::list_bar_click(Window& ctl, int v) {
    const int len = ctl.rect.bottom - ctl.rect.top, shown = rows_shown(ctl);
    const ThumbSpan t = scroll_thumb(len, kListBarWidth, 0, static_cast<int>(ctl.rows.size()), ctl.top_row, shown);
    const int at = v - ctl.rect.top;
    // The arrows are tested before the track, and a press on the thumb itself gives 0. The step
    // may overshoot: with 20 rows, 5 shown and top_row 12, a page down reaches 17 and clamp_top
    // brings it back to 15.
    int step = at < kListBarWidth ? -1 : at >= len - kListBarWidth ? 1 : at < t.at ? -shown : at >= t.at + t.size ? shown : 0;
    ctl.top_row += step;
    clamp_top(ctl);
    invalidate(ctl.parent, &ctl.rect);
}

void Screen::clamp_top(Window& ctl) {
    // The outer max matters when the rows do not fill the box: 3 rows with 5 shown would otherwise
    // give -2.
    ctl.top_row = std::max(0, std::min(ctl.top_row, static_cast<int>(ctl.rows.size()) - rows_shown(ctl)));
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
    // A control has a single scroll state and ignores sbar_type; for a window, anything but
    // HSCROLL means the vertical bar. sbar must choose the same way to read back what was set.
    ScrollState& s = XVT_IS_CONTROL_TYPE(w->type) ? w->scroll : sbar_type == HSCROLL ? w->hscroll : w->vscroll;
    if (min) s.min = *min;
    if (max) s.max = *max;
    if (proportion) s.proportion = *proportion;
    if (pos) s.pos = *pos;
    // Clamped after all the fields are stored, so a new range also pulls in a position that was
    // not passed: pos 50 becomes 30 when max drops to 30. The bounds are ordered first because
    // std::clamp requires it, which lets min be greater than max.
    s.pos = std::clamp(s.pos, std::min(s.min, s.max), std::max(s.min, s.max));
    // A bar paints itself over its window (a snapshot draws the controls on
    // top): nothing of the window beneath needs painting again.
}

ScrollState Screen::sbar(WINDOW win, int16_t sbar_type) const {
    const Window* w = find(win);
    if (!w) return {};
    return XVT_IS_CONTROL_TYPE(w->type) ? w->scroll : sbar_type == HSCROLL ? w->hscroll : w->vscroll;
}

}  // namespace hs
