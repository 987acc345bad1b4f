// PNG snapshots of the headless screen, and the desktop a person sees:
// windows in their frames with their menu bars, and the open drop-down.
#include "platform/xvt/screen/screen.h"

#include <algorithm>
#include <cctype>

#include "platform/xvt/screen/screen_detail.h"
#include "platform/xvt/screen/scroll_thumb.h"

namespace hs {

using namespace detail;

// ============================================================== snapshots

namespace {

// Pen draws outlines and lines, brush fills shapes. Line drawing ignores the fill, so callers that
// draw just lines pass 0 as the brush.
Tools solid(Rgb pen, Rgb brush) {
    Tools t;
    t.pen.color = pen;
    t.brush.color = brush;
    return t;
}

// The brush colour 0 has no effect here, because the hollow pattern leaves the inside unpainted.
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

// The dotted frame that marks the control with the keyboard focus.
void focus_frame(Canvas& c, const Box& b, Rgb colour) {
    // A box's right and bottom edges lie just past its last pixels, so the frame runs along right
    // - 1 and bottom - 1. A box from 0 to 10 gets its lines at 0 and 9.
    Tools dots = solid(colour, 0);
    dots.pen.style = LineStyle::Dot;
    c.line({b.left, b.top}, {b.right - 1, b.top}, dots);
    c.line({b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, dots);
    c.line({b.right - 1, b.bottom - 1}, {b.left, b.bottom - 1}, dots);
    c.line({b.left, b.bottom - 1}, {b.left, b.top}, dots);
}

// Raised or sunken 3D frame.
void bevel(Canvas& c, const Box& b, bool raised) {
    // Light falls from the upper left: a raised box has white on its left and top and shadow on
    // its right and bottom. A sunken box swaps the two colours.
    Tools light = solid(raised ? 0xFFFFFF : kShadow, 0), dark = solid(raised ? kShadow : 0xFFFFFF, 0);
    c.line({b.left, b.bottom - 1}, {b.left, b.top}, light);
    c.line({b.left, b.top}, {b.right - 1, b.top}, light);
    c.line({b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, dark);
    c.line({b.right - 1, b.bottom - 1}, {b.left, b.bottom - 1}, dark);
}

// Centres ascent plus descent in the height and returns the y of the text baseline, not of the
// text's top. With height 20, ascent 10 and descent 3 it gives top + 3 + 10 = top + 13.
int baseline(const FontFace& f, int top, int height) {
    const FontMetrics& m = f.metrics();
    return top + (height - (m.ascent + m.descent)) / 2 + m.ascent;
}

// The first entry of the wanted type wins; a window with no such entry takes the fallback the
// caller chose.
Rgb component(const Window& w, XVT_COLOR_TYPE type, Rgb fallback) {
    for (const auto& k : w.colors)
        if (k.type == type) return to_rgb(k.color);
    return fallback;
}

}  // namespace

// Paints one control straight onto the composed picture. The control's rectangle is relative to
// its parent, and ox, oy is where the parent's origin lies on the canvas. The clip is set to the
// control's own box, so long titles and rows are cut at its edge, and it is lifted again at the
// end because the canvas is shared with whatever is drawn next.
void Screen::render_control(const Window& k, Canvas& c, int ox, int oy) {
    Box b = to_box(k.rect);
    b = {b.left + ox, b.top + oy, b.right + ox, b.bottom + oy};
    if (b.empty()) return;
    c.set_clip(b);
    const FontFace& f = fonts_.face(k.ctl_font);
    // A disabled control is greyed even when it has a foreground colour of its own.
    Rgb text = k.enabled ? component(k, XVT_COLOR_FOREGROUND, 0x000000) : kShadow;
    Rgb back = component(k, XVT_COLOR_BACKGROUND, kFace);
    // The two spare pixels leave one above and one below the text of a list row. Fields, group
    // boxes and static text are sized from the same height.
    int line_h = f.metrics().ascent + f.metrics().descent + 2;
    bool focused = focus_ == k.handle;
    switch (k.type) {
        case WC_PUSHBUTTON: {
            c.rect(b, solid(0x000000, back));
            bevel(c, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, true);
            // Uses the same box as the bevel and comes after it, so the black outline of the
            // default button replaces the bevel's edge.
            if (k.flags & CTL_FLAG_DEFAULT) c.rect({b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, outline(0));
            const MarkedTitle title = marked_title(k.title);
            int w = f.text_width(title.shown);
            // A title wider than the button gives an x left of its edge; the clip then trims the
            // title on both sides.
            const int x = b.left + (b.width() - w) / 2, y = baseline(f, b.top, b.height());
            c.text(x, y, title.shown, f, ink(text));
            // The short-cut letter is underlined.
            if (title.at != std::string::npos) {
                // The underline spans the gap between the width of the text before the letter and
                // the width including it. With x = 100 and widths 12 and 18 it runs from 112 to
                // 117.
                const int from = x + f.text_width(std::string_view(title.shown).substr(0, title.at));
                const int to = x + f.text_width(std::string_view(title.shown).substr(0, title.at + 1));
                c.line({from, y + 2}, {to - 1, y + 2}, solid(text, 0));
            }
            break;
        }
        case WC_CHECKBOX:
        case WC_RADIOBUTTON: {
            // The mark is 13 pixels square, or as high as a lower control, and is centred
            // vertically. In a control 20 high it starts (20 - 13) / 2 = 3 below the top.
            int s = std::min(13, b.height());
            Box box{b.left, b.top + (b.height() - s) / 2, b.left + s, b.top + (b.height() - s) / 2 + s};
            if (k.type == WC_CHECKBOX) {
                c.rect(box, solid(kShadow, 0xFFFFFF));
                if (k.checked) {
                    Tools pen = solid(text, 0);
                    pen.pen.width = 2;
                    // The tick is two strokes that meet at (5, 9), placed by fixed offsets inside
                    // the 13 pixel box.
                    c.line({box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, pen);
                    c.line({box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}, pen);
                }
            } else {
                c.oval(box, solid(kShadow, 0xFFFFFF));
                // Four pixels in from each side leaves a dot 5 pixels across in a 13 pixel circle.
                if (k.checked) c.oval({box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, solid(text, text));
            }
            c.text(box.right + 4, baseline(f, b.top, b.height()), k.title, f, ink(text));
            break;
        }
        case WC_TEXT:
            // Taking the smaller height keeps static text on the top line of a tall control
            // instead of centring it.
            c.text(b.left, baseline(f, b.top, std::min(b.height(), line_h)), k.title, f, ink(text));
            break;
        case WC_GROUPBOX: {
            // The frame's top edge runs through the middle of the title line, so the frame starts
            // half a line below the control's top.
            int mid = b.top + line_h / 2;
            c.rect({b.left, mid, b.right, b.bottom}, outline(kShadow));
            int w = f.text_width(k.title);
            if (w > 0) {
                // Wipes the piece of frame behind the title, with 2 pixels to spare on either
                // side: the patch starts at 6, the text at 8, and the patch ends at 10 + w. It
                // must come after the frame and before the text.
                c.fill_box({b.left + 6, b.top, b.left + 10 + w, b.top + line_h}, kFace);
                c.text(b.left + 8, baseline(f, b.top, line_h), k.title, f, ink(text));
            }
            break;
        }
        case WC_EDIT:
        case WC_LISTBUTTON:
        case WC_LISTEDIT: {
            // Fields fall back to white where other controls fall back to the face colour. A
            // disabled field takes the face colour whatever its own background is.
            Rgb field = k.enabled ? component(k, XVT_COLOR_BACKGROUND, 0xFFFFFF) : kFace;
            // The field is one text line plus 6 pixels at the top of the control; the rest of a
            // taller rectangle is left unpainted.
            int h = std::min(b.height(), line_h + 6);
            Box fb{b.left, b.top, b.right, b.top + h};
            c.rect(fb, solid(kShadow, field));
            std::string shown = k.title;
            if (k.type == WC_LISTBUTTON) {
                // A list button shows its selected row instead of its title: the last one if
                // several are marked, and an empty text if none is.
                int sel = -1;
                for (size_t i = 0; i < k.rows.size(); ++i)
                    if (k.rows[i].selected) sel = static_cast<int>(i);
                shown = sel >= 0 ? k.rows[sel].text : "";
            }
            // Masked before anything is measured, so the selection and the caret are placed by the
            // width of the asterisks and not of the real text.
            if (k.flags & CTL_FLAG_PASSWORD) shown.assign(shown.size(), '*');
            int by = baseline(f, fb.top, fb.height());
            if (focused && k.type == WC_LISTBUTTON) {
                // The focus mark of a list button: its choice on the
                // highlight, in a dotted frame.
                const Box mark{fb.left + 2, fb.top + 2, fb.right - h - 1, fb.bottom - 2};
                c.fill_box(mark, kSelect);
                focus_frame(c, mark, 0xFFFFFF);
                c.text(fb.left + 3, by, shown, f, ink(0xFFFFFF));
            } else {
                c.text(fb.left + 3, by, shown, f, ink(text));
            }
            // The selected text of the field that has the focus, white on the
            // highlight: what typing replaces.
            const int n = int(shown.size());
            // The stored offsets may reach past the text shown, so they are cut to it, and the end
            // is kept from falling before the start. Offsets 3 and 9 in a text of 5 become 3 and
            // 5.
            const int first = std::clamp(k.text_first, 0, n), last = std::clamp(k.text_last, first, n);
            if (focused && is_edit(k.type) && first < last) {
                const std::string_view picked = std::string_view(shown).substr(size_t(first), size_t(last - first));
                // The picked text is painted a second time over the line already drawn, so its x
                // is the field's text start plus the width of what comes before it.
                const int x = fb.left + 3 + f.text_width(std::string_view(shown).substr(0, size_t(first)));
                c.fill_box({x, fb.top + 2, x + f.text_width(picked), fb.bottom - 2}, kSelect);
                c.text(x, by, picked, f, ink(0xFFFFFF));
            }
            if (k.type != WC_EDIT) {
                // A square as wide as the field is high, drawn after the text so that it covers
                // the end of a long one.
                Box arrow{fb.right - h, fb.top, fb.right, fb.bottom};
                c.rect(arrow, solid(kShadow, kFace));
                int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
                // A triangle 8 pixels wide and 4 high, pointing down, centred in the square.
                c.polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}}, solid(text, text));
            } else if (focused) {
                // The caret stands at the end of the selection. An offset beyond the text is
                // harmless here, since substr stops at the text's end.
                int caret = fb.left + 3 + f.text_width(std::string_view(shown).substr(0, k.text_last));
                c.line({caret, fb.top + 3}, {caret, fb.bottom - 4}, solid(0x000000, 0));
            }
            break;
        }
        case WC_LBOX: {
            c.rect(b, solid(kShadow, k.enabled ? 0xFFFFFF : kFace));
            // Whole rows only; more rows than it shows: a scroll bar down its right side.
            const int shown = rows_shown(k);
            const bool bar = list_has_bar(k);
            // Rows and focus mark end at this edge, so they leave the bar free when there is one.
            const int right = bar ? b.right - kListBarWidth : b.right;
            if (bar) {
                const Box track{right, b.top, b.right, b.bottom};
                c.rect(track, solid(kShadow, 0xE8E8E8));
                // The thumb treats the rows as the range, the first visible row as the position
                // and the visible rows as the page. With 40 rows, 10 of them shown from row 20, it
                // gets range 0 to 40, position 20, page 10.
                const ThumbSpan t = scroll_thumb(track.height(), track.width(), 0, int(k.rows.size()), k.top_row, shown);
                const Box tb{track.left, track.top + t.at, track.right, track.top + t.at + t.size};
                c.rect(tb, solid(kShadow, kFace));
                bevel(c, {tb.left + 1, tb.top + 1, tb.right - 1, tb.bottom - 1}, true);
            }
            int y = b.top + 2;
            for (size_t i = size_t(std::max(0, k.top_row)); i < k.rows.size() && int(i) < k.top_row + shown; ++i) {
                const ListRow& r = k.rows[i];
                if (y >= b.bottom) break;
                Box row{b.left + 1, y, right - 1, y + line_h};
                if (r.selected) c.fill_box(row, kSelect);
                // One pixel of the row's two spare ones goes above the text. White is used on the
                // highlight, where the control's own text colour might not show.
                c.text(row.left + 3, y + 1 + f.metrics().ascent, r.text, f, ink(r.selected ? 0xFFFFFF : text));
                y += line_h;
            }
            if (focused) {
                // The focus mark: a dotted frame on the chosen row (the first
                // shown when none is), where the arrow keys move from.
                int at = -1;
                for (size_t i = 0; i < k.rows.size() && at < 0; ++i)
                    if (k.rows[i].selected) at = int(i);
                // A selected row that is scrolled out of view counts like no selection: with rows
                // 5 to 14 shown and row 2 selected, the mark goes on row 5.
                if (at < k.top_row || at >= k.top_row + shown) at = k.top_row;
                const int ry = b.top + 2 + (at - std::max(0, k.top_row)) * line_h;
                // Looked up again because the mark may have moved to another row, and
                // bounds-checked because an empty list has no row 0. It decides between a white
                // frame on the highlight and a black one on the plain background.
                const bool chosen = at >= 0 && size_t(at) < k.rows.size() && k.rows[size_t(at)].selected;
                // The frame is left out when the row would not fit whole above the list's bottom
                // edge.
                if (ry + line_h <= b.bottom)
                    focus_frame(c, {b.left + 1, ry, right - 1, ry + line_h}, chosen ? 0xFFFFFF : 0x000000);
            }
            break;
        }
        case WC_HSCROLL:
        case WC_VSCROLL: {
            c.rect(b, solid(kShadow, 0xE8E8E8));
            bool h = k.type == WC_HSCROLL;
            // Length is measured along the bar and thickness across it, so one thumb calculation
            // serves both directions.
            int len = h ? b.width() : b.height(), thick = h ? b.height() : b.width();
            const ThumbSpan t = scroll_thumb(len, thick, k.scroll.min, k.scroll.max, k.scroll.pos, k.scroll.proportion);
            const int at = t.at, thumb = t.size;
            // The thumb moves along the bar's length and fills its whole thickness.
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

// Paints a text edit from the lines tx_lines breaks it into, starting at the line scrolled to the
// top. An edit scrolled past its last line shows just its frame and background.
void Screen::render_tx(const TextEdit& t, Canvas& c, int ox, int oy) {
    Box b = to_box(t.rect);
    b = {b.left + ox, b.top + oy, b.right + ox, b.bottom + oy};
    if (b.empty()) return;
    c.set_clip(b);
    c.rect(b, solid(to_rgb(t.frame), to_rgb(t.back)));
    const FontFace& f = fonts_.face(t.font);
    // Must match the line height in tx_rows, which decides how far the edit scrolls; controls use
    // a different height without the leading.
    int line_h = f.metrics().ascent + f.metrics().descent + f.metrics().leading;
    int y = b.top + 2 + f.metrics().ascent;
    const std::vector<TextLine> lines = tx_lines(t);
    // The loop goes on while a line's top is inside the box, so a last line that fits in part is
    // drawn and the clip cuts it.
    for (size_t i = size_t(std::max(0, t.top)); i < lines.size() && y - f.metrics().ascent < b.bottom; ++i) {
        const TextLine& l = lines[i];
        // A line holds no text, just a range in its paragraph. The 2 pixel inset and the margin
        // are the ones tx_lines subtracts from the width when it wraps.
        c.text(b.left + 2 + t.margin, y, std::string_view(t.pars[size_t(l.par)]).substr(l.start, l.length), f,
               ink(to_rgb(t.fore)));
        y += std::max(1, line_h);
    }
    // The caret of the active edit, where typing goes.
    if (t.handle == active_tx_ && t.active && !t.suspended && t.sel_par0 == t.sel_par1 && t.sel_ch0 == t.sel_ch1) {
        // The caret's line is the last one in its paragraph that starts at or before it. With
        // lines starting at 0 and 12, offset 11 is on the first and offset 12 on the second.
        int row = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].par == t.sel_par0 && size_t(t.sel_ch0) >= lines[i].start) row = int(i);
        // A caret above the first visible line is skipped; one below the box is cut off by the
        // clip.
        if (row >= t.top && size_t(row) < lines.size() && size_t(t.sel_par0) < t.pars.size()) {
            const TextLine& l = lines[size_t(row)];
            const std::string_view par(t.pars[size_t(t.sel_par0)]);
            const size_t upto = std::min(par.size(), size_t(std::max(0, t.sel_ch0)));
            // The offsets are unsigned, so the comparison keeps the subtraction from wrapping to a
            // huge length.
            const int x = b.left + 2 + t.margin + f.text_width(par.substr(l.start, upto > l.start ? upto - l.start : 0));
            const int top = b.top + 2 + (row - t.top) * std::max(1, line_h);
            c.line({x, top}, {x, top + f.metrics().ascent + f.metrics().descent - 1}, solid(to_rgb(t.fore), 0));
        }
    }
    c.set_clip(std::nullopt);
}

// Composes a window from back to front: its own drawing, its children, its text edits, then the
// caret. Child windows with a canvas go through the same steps at their shifted origin. The
// window's own canvas is just read, so the overlays do not become part of it.
void Screen::render(const Window& w, Canvas& c, int ox, int oy) {
    c.set_clip(std::nullopt);
    c.blit(*w.canvas, w.canvas->bounds(), {ox, oy, ox + w.canvas->width(), oy + w.canvas->height()});
    for (WINDOW h : w.children) {
        const Window* k = find(h);
        // A hidden child is skipped together with everything inside it.
        if (!k || !k->visible) continue;
        if (XVT_IS_CONTROL_TYPE(k->type))
            render_control(*k, c, ox, oy);
        else if (k->canvas)
            render(*k, c, ox + k->rect.left, oy + k->rect.top);
    }
    // Text edits are not among the children; they are kept apart and matched by window handle.
    // Drawn after the children, they lie on top where the two overlap.
    for (const auto& [h, t] : txs_)
        if (t->win == w.handle) render_tx(*t, c, ox, oy);
    // The caret the application placed, in the window that has the focus.
    if (w.caret_visible && w.caret_width > 0 && w.caret_height > 0 && top_of(focus_) == top_of(w.handle)) {
        c.set_clip(Box{ox, oy, ox + w.canvas->width(), oy + w.canvas->height()});
        // Exclusive-or with white inverts the pixels beneath, so the caret shows on light and dark
        // backgrounds alike.
        c.fill_box({ox + w.caret_pos.h, oy + w.caret_pos.v, ox + w.caret_pos.h + w.caret_width,
                    oy + w.caret_pos.v + w.caret_height},
                   0xFFFFFF, Mode::Xor);
        c.set_clip(std::nullopt);
    }
}

// ================================================= frames and menu bars

const FontSpec& detail::menu_font() {
    static const FontSpec f{"system", 8};
    return f;
}

// Gives one box per bar entry, in the same order, so a box's index is also the menu's index. A
// title's box is its text plus 14 pixels, 7 on either side: from left = 0, a title 30 wide gets 4
// to 48 and the next box starts at 48.
std::vector<Box> detail::bar_titles(Fonts& fonts, const std::vector<MenuEntry>& bar, int left, int top) {
    std::vector<Box> out;
    const FontFace& f = fonts.face(menu_font());
    int x = left + 4;
    for (const MenuEntry& e : bar) {
        const int w = f.text_width(marked_title(e.title).shown) + 14;
        out.push_back({x, top + 1, x + w, top + kMenuBar - 1});
        x += w;
    }
    return out;
}

std::string detail::accelerator_text(const MenuEntry& e) {
    // Accepts printable characters above the blank and shows letters in upper case, so 's' becomes
    // "Ctrl+S". Other keys give an empty text, which callers take as no accelerator.
    if (e.mkey > 0x20 && e.mkey < 0x7f) return std::string("Ctrl+") + char(std::toupper(e.mkey));
    return {};
}

// Lays out a drop-down in two passes: the widest item sets the common width, then the rows are
// stacked. The rows keep pointers into items, so that vector must outlive them and must not be
// changed meanwhile.
std::vector<DropRow> detail::drop_rows(Fonts& fonts, const std::vector<MenuEntry>& items, int left, int top) {
    const FontFace& f = fonts.face(menu_font());
    int width = 60;
    for (const MenuEntry& e : items) {
        const std::string acc = accelerator_text(e);
        // The 44 pixels hold the check mark column on the left and the submenu arrow on the right;
        // 24 more separate title and accelerator. A title of 80 with an accelerator of 40 needs 80
        // + 64 + 44 = 188.
        width = std::max(width, f.text_width(marked_title(e.title).shown) + (acc.empty() ? 0 : f.text_width(acc) + 24) + 44);
    }
    std::vector<DropRow> out;
    int y = top + 2;
    for (const MenuEntry& e : items) {
        const int h = e.separator ? kMenuSeparator : kMenuRow;
        out.push_back({{left + 2, y, left + width - 2, y + h}, &e});
        y += h;
    }
    return out;
}

namespace {

// A title with its short-cut letter underlined; returns nothing.
void marked_text(Canvas& c, int x, int y, std::string_view title, const FontFace& f, Rgb color) {
    const MarkedTitle m = marked_title(title);
    c.text(x, y, m.shown, f, ink(color));
    if (m.at == std::string::npos) return;
    // The letter's position counts in the title as shown, so both widths are measured on that text
    // and not on the raw title.
    const int from = x + f.text_width(std::string_view(m.shown).substr(0, m.at));
    const int to = x + f.text_width(std::string_view(m.shown).substr(0, m.at + 1));
    c.line({from, y + 2}, {to - 1, y + 2}, solid(color, 0));
}

}  // namespace

// Here ox, oy is the corner of the window's content, and the frame is drawn above it. The strips
// are painted downwards from oy - frame_top, so frame_top has to agree with the title bar and menu
// bar drawn here.
void Screen::draw_frame(const Window& w, Canvas& out, int ox, int oy) {
    const int width = w.canvas ? w.canvas->width() : w.rect.right - w.rect.left;
    out.set_clip(std::nullopt);
    int y = oy - frame_top(*this, w);
    if (is_titled(*this, w)) {
        out.fill_box({ox, y, ox + width, y + kTitleBar}, focus_top() == w.handle ? kSelect : kShadow);
        const FontFace& f = fonts_.face({"system", 9, true});
        // Keeps a long title clear of the close box, which starts 19 pixels from the right edge.
        out.set_clip(Box{ox, y, ox + width - 22, y + kTitleBar});
        out.text(ox + 6, baseline(f, y, kTitleBar), w.title, f, ink(0xFFFFFF));
        out.set_clip(std::nullopt);
        // The close box.
        const Box close{ox + width - 19, y + 3, ox + width - 4, y + kTitleBar - 3};
        // A window 40 pixels wide or less gets no close box.
        if (width > 40) {
            out.rect(close, solid(0x000000, kFace));
            bevel(out, {close.left + 1, close.top + 1, close.right - 1, close.bottom - 1}, true);
            Tools pen = solid(0x000000, 0);
            out.line({close.left + 4, close.top + 3}, {close.right - 5, close.bottom - 4}, pen);
            out.line({close.right - 5, close.top + 3}, {close.left + 4, close.bottom - 4}, pen);
        }
        y += kTitleBar;
    }
    if (has_menu_bar(*this, w)) {
        out.fill_box({ox, y, ox + width, y + kMenuBar}, kFace);
        out.line({ox, y + kMenuBar - 1}, {ox + width - 1, y + kMenuBar - 1}, solid(kShadow, 0));
        const FontFace& f = fonts_.face(menu_font());
        const std::vector<Box> titles = bar_titles(fonts_, w.menu, ox, y);
        out.set_clip(Box{ox, y, ox + width, y + kMenuBar});
        for (size_t i = 0; i < titles.size(); ++i) {
            // Both the window and the index are compared, since other windows may have a menu at
            // the same index.
            const bool open = open_menu_.win == w.handle && open_menu_.title == int(i);
            if (open) out.fill_box(titles[i], kSelect);
            const Rgb color = open ? 0xFFFFFF : w.menu[i].enabled ? 0x000000 : kShadow;
            marked_text(out, titles[i].left + 7, baseline(f, titles[i].top, titles[i].height()), w.menu[i].title, f, color);
        }
        out.set_clip(std::nullopt);
    }
}

// Paints the open menu levels in order, so a submenu lies over the level before it. The level
// boxes are in desktop coordinates; dx, dy moves them to the canvas and is zero for the desktop
// itself.
void Screen::draw_drop_down(Canvas& out, int dx, int dy) {
    const FontFace& f = fonts_.face(menu_font());
    out.set_clip(std::nullopt);
    for (const MenuLevel& level : menu_levels()) {
        const Box lf = level.frame();
        const Box frame{lf.left + dx, lf.top + dy, lf.right + dx, lf.bottom + dy};
        out.rect(frame, solid(0x000000, kFace));
        bevel(out, {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, true);
        for (size_t i = 0; i < level.rows.size(); ++i) {
            const MenuEntry& e = *level.rows[i].entry;
            const Box& r = level.rows[i].box;
            const Box b{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
            if (e.separator) {
                // Shadow above white makes the separator look like a groove cut into the menu.
                const int mid = (b.top + b.bottom) / 2;
                out.line({b.left + 2, mid - 1}, {b.right - 3, mid - 1}, solid(kShadow, 0));
                out.line({b.left + 2, mid}, {b.right - 3, mid}, solid(0xFFFFFF, 0));
                continue;
            }
            const bool hot = level.item == int(i);
            if (hot) out.fill_box(b, kSelect);
            // Being disabled comes first: a greyed item stays grey even on the highlight.
            const Rgb color = !e.enabled ? kShadow : hot ? 0xFFFFFF : 0x000000;
            const int base = baseline(f, b.top, b.height());
            // A greyed item is etched, as the window system shows one.
            if (!e.enabled && !hot) marked_text(out, b.left + 21, base + 1, e.title, f, 0xFFFFFF);
            // Titles start 20 pixels in, clear of the check mark, whose strokes end at 13. For an
            // etched item this grey text must follow the white copy, which is offset by one pixel
            // down and right.
            marked_text(out, b.left + 20, base, e.title, f, color);
            if (e.checked) {
                Tools pen = solid(color, 0);
                pen.pen.width = 2;
                out.line({b.left + 5, b.top + 9}, {b.left + 8, b.top + 12}, pen);
                out.line({b.left + 8, b.top + 12}, {b.left + 13, b.top + 5}, pen);
            }
            if (const std::string acc = accelerator_text(e); !acc.empty())
                out.text(b.right - 8 - f.text_width(acc), base, acc, f, ink(color));
            if (!e.children.empty())
                out.polygon({{b.right - 10, b.top + 5}, {b.right - 6, b.top + 9}, {b.right - 10, b.top + 13}},
                            solid(color, color));
        }
    }
}

// The rows of a list button dropped down under it: a white box with a
// frame, the highlighted row in the selection colour.
void Screen::draw_open_list(Canvas& out, int dx, int dy) {
    const Window* k = find(open_list_.ctl);
    // With no list open there is no control to find, so callers need not check first.
    if (!k) return;
    int row_h = 0, shown = 0;
    // One call gives the box, the row height and the number of visible rows, so the three agree.
    const Box d = list_drop_box(*k, &row_h, &shown);
    const Box b{d.left + dx, d.top + dy, d.right + dx, d.bottom + dy};
    const FontFace& f = fonts_.face(k->ctl_font);
    out.set_clip(std::nullopt);
    out.rect(b, solid(0x000000, 0xFFFFFF));
    const bool bar = int(k->rows.size()) > shown;
    const int right = bar ? b.right - kListBarWidth : b.right;
    if (bar) {
        const Box track{right, b.top, b.right, b.bottom};
        out.rect(track, solid(kShadow, 0xE8E8E8));
        // The open list scrolls by a position of its own, not by the control's top_row.
        const ThumbSpan t = scroll_thumb(track.height(), track.width(), 0, int(k->rows.size()), open_list_.top, shown);
        const Box tb{track.left, track.top + t.at, track.right, track.top + t.at + t.size};
        out.rect(tb, solid(kShadow, kFace));
        bevel(out, {tb.left + 1, tb.top + 1, tb.right - 1, tb.bottom - 1}, true);
    }
    // Set after the frame and the bar are drawn, so long row texts cannot run over either.
    out.set_clip(Box{b.left + 1, b.top + 1, right - 1, b.bottom - 1});
    for (int i = 0; i < shown && open_list_.top + i < int(k->rows.size()); ++i) {
        const int index = open_list_.top + i;
        const Box row{b.left + 1, b.top + 2 + i * row_h, right - 1, b.top + 2 + (i + 1) * row_h};
        // The highlight follows the open list's current item and not the rows' selected flags, so
        // the two may differ while the list is open.
        const bool hot = index == open_list_.item;
        if (hot) out.fill_box(row, kSelect);
        out.text(row.left + 3, row.top + 1 + f.metrics().ascent, k->rows[size_t(index)].text, f,
                 ink(hot ? 0xFFFFFF : 0x000000));
    }
    out.set_clip(std::nullopt);
}

// Returns an empty result for an unknown window or one without a canvas. The picture is the
// window's content plus its frame height, so any part of a drop-down that hangs outside the window
// is not in it.
std::vector<uint8_t> Screen::snapshot_png(WINDOW win) {
    const Window* w = find(win);
    if (!w || !w->canvas) return {};
    const int top = frame_top(*this, *w);
    Canvas out(w->canvas->width(), w->canvas->height() + top, 0xFFFFFF);
    draw_frame(*w, out, 0, top);
    render(*w, out, 0, top);
    // What a person dropped down over it: in the snapshot as on the desktop.
    const int dx = -w->rect.left, dy = top - (w->rect.top + kDesktopTop);
    if (open_menu_.win == win) draw_drop_down(out, dx, dy);
    // The open list names its control, so its top-level window is what gets compared.
    if (open_list_.ctl && top_of(open_list_.ctl) == win) draw_open_list(out, dx, dy);
    return out.png_bytes();
}

void Screen::render_desktop(Canvas& out) {
    out.set_clip(std::nullopt);
    out.clear(0x3A6EA5);
    // Windows are painted in list order, so later ones cover earlier ones.
    for (WINDOW h : order_) {
        const Window* w = find(h);
        if (!w || !w->visible || w->minimized || !w->canvas) continue;
        const int ox = w->rect.left, oy = w->rect.top + kDesktopTop;
        draw_frame(*w, out, ox, oy);
        render(*w, out, ox, oy);
    }
    // Drawn after the last window, so that no window can cover an open menu or list.
    draw_drop_down(out, 0, 0);
    draw_open_list(out, 0, 0);
    out.set_clip(std::nullopt);
}

std::vector<uint8_t> Screen::desktop_png() {
    Canvas out(desktop_width(), desktop_height());
    render_desktop(out);
    return out.png_bytes();
}

// Makes the picture before opening the file, so a window that cannot be drawn leaves an existing
// file untouched. A failed write may leave a partial file behind.
bool Screen::snapshot(WINDOW win, const std::string& path) {
    auto png = snapshot_png(win);
    if (png.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The close comes first so that the file is closed after a short write too. Its result counts
    // because buffered data may fail to reach the disk just then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace hs
