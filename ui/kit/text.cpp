/*
 * Measures, draws and handles clicks on a static text. A constructor first takes over the look of
 * the window's base label, because measuring needs the final font, and only then stores the text.
 * Measuring leaves the ascent and line height in the label, where drawing and hit-testing read
 * them; the font metrics come from a small cache shared by the labels or fresh from the font. A
 * new text either refits the frame or redraws inside it, depending on the placement. A press
 * captures the mouse, moves switch the pressed look on and off, and a release inside the frame
 * sends the command.
 */
#include "ui/kit/text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pwr/select_list.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE(UText, &PWR_CText::TypeInfo())

namespace {

constexpr int kVerticalStep = 11;   // pixels between the rows of a vertical label
constexpr int kIndent = 3;

// The labels' font metrics, by font: three entries, the third replaced
// when all hold other fonts. One per copy of the interface (each has its
// own display).
struct MetricsEntry {
    // Entries fill from the front and are emptied together, so the first unused one ends the
    // search: none after it is in use.
    bool used = false;
    PWR_CFont font;
    int leading = 0, ascent = 0, descent = 0;
};
MetricsEntry g_metrics[3];

// The text's lines as xvt_str_find_eol separates them (none for an empty text).
std::vector<std::string_view> lines_of(const std::string& text) {
    // The returned views point into text, so the string must outlive them and stay unchanged while
    // they are used.
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    const char* p = text.c_str();
    const char* end = p + text.size();
    for (;;) {
        const char* eol = xvt_str_find_eol(p, long(end - p));
        out.emplace_back(p, size_t(eol - p));
        if (eol >= end || *eol == '\0') break;
        // A CR LF pair is stepped over as one line end; stepping over one character would add an
        // empty line between the two.
        p = eol + ((eol[0] == '\r' && eol + 1 < end && eol[1] == '\n') ? 2 : 1);
    }
    return out;
}

// Measures in the font currently set in the window, so the label's font has to be set there first.
// Without a window every width is 0.
int text_width(WINDOW w, std::string_view s) { return w ? xvt_dwin_get_text_width(w, s.data(), int(s.size())) : 0; }

// With a control at x 100 and a horizontal dialog unit of 2 pixels, the caption ends at 96. For a
// list button only its top 11 vertical units count, so the text is centred on that strip and not
// on the whole frame. Without a control the frame is empty.
PWR_CRect caption_frame(float left, PWR_CView* control) {
    if (!control) return PWR_CRect(left, 0, left, 0);
    const PWR_CRect& c = control->GetFrame();
    float bottom = control->IsA(PWR_NListButton::TypeInfo()) ? c.Top() + 11 * vdialogunit : c.Bottom();
    return PWR_CRect(left, c.Top(), c.Left() - 2 * hdialogunit, bottom);
}

// The highlight pair of the kit's system colours.
COLOR highlight_fore() { return systemcolor(4); }
COLOR highlight_back() { return systemcolor(5); }

}  // namespace

void settextof(UText* view, const char* text) {
    if (view) view->SetText(PWR_CStringRW(text));
}

void resettextmetrics() {
    for (MetricsEntry& e : g_metrics) e = MetricsEntry{};
}

bool textmetricscached(const PWR_CFont& font) {
    for (const MetricsEntry& e : g_metrics)
        if (e.used && e.font == font) return true;
    return false;
}

// ------------------------------------------------------------ construction

UText::UText(PWR_CSubview* enclosure, const PWR_CPoint& origin, const PWR_CStringRW& text, const PWR_CFont* font)
    : PWR_CText(enclosure, PWR_CRect(origin.x, origin.y, origin.x, origin.y), "") {
    // The look comes first because both measurements use its font. The text is stored without
    // SetText, which would already fit the frame with fresh metrics; the height here comes from
    // the cache and counts the lines of the stored text, so it has to follow SetTextOnly.
    CopyBaseLabel(font);
    SetTextOnly(text);
    PWR_CView::SetTitle(text);
    float height = GetCachedHeight(font);
    float width = GetWidth();
    PWR_CView::Size(PWR_CRect(origin.x, origin.y, origin.x + width, origin.y + height));
}

UText::UText(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text, const PWR_CFont* font)
    : PWR_CText(enclosure, frame, "") {
    CopyBaseLabel(font);
    // Called only for the ascent and line height it stores; the text is still empty, so the
    // returned height means nothing.
    GetCachedHeight(font);
    SetText(text);
}

UText::UText(PWR_CSubview* enclosure, float left, PWR_CView* control, const PWR_CStringRW& text,
             const PWR_CFont* font)
    : PWR_CText(enclosure, caption_frame(left, control), "") {
    CopyBaseLabel(font);
    // Set before the text: in the default placement SetText would refit the frame to the text and
    // lose the right edge next to the control.
    itsLayout = UTEXT_RIGHT;
    SetText(text);
}

UText::~UText() = default;

// The label starts as its window's base label: its font, colours and
// settings.
void UText::CopyBaseLabel(const PWR_CFont* font) {
    if (PWR_CWindow* w = GetCWindow()) {
        if (PWR_CText* base = GetBaseLabel(w)) {
            if (base->HasOwnEnvironment()) PWR_CView::SetEnvironment(base->GetEnvironment(), false);
            PWR_CText::SetOpaque(base->IsOpaque());
            PWR_CText::SetSelected(base->IsSelected());
        }
    }
    // Applied last, so that a font given by the caller wins over the base label's.
    if (font) PWR_CView::SetFont(*font);
}

bool UText::IsButton() const { return GetCommand() != 0 && GetCommand() != UCMD_NULL; }

// ---------------------------------------------------------------- measuring

float UText::HeightFor(int leading, int ascent, int descent) {
    // Besides returning the height, this stores the metrics that Draw and FitToWidth use. With
    // leading 2, ascent 10 and descent 3 a line is 15 high: three lines take 45, while a vertical
    // "ABC" takes 2 * 11 + 15 = 37.
    itsAscent = ascent;
    itsLineHeight = leading + ascent + descent;
    const std::string& text = GetText().str();
    float h;
    if (itsLayout == UTEXT_VERTICAL)
        h = text.empty() ? 0.0f : float(kVerticalStep * (int(text.size()) - 1) + itsLineHeight);
    else
        h = float(itsLineHeight * int(lines_of(text).size()));
    return std::max(h, 0.0f);
}

float UText::GetCachedHeight(const PWR_CFont* font) {
    const PWR_CFont& f = font ? *font : GetEnvironment().GetFont();
    MetricsEntry* entry = nullptr;
    for (MetricsEntry& e : g_metrics) {
        if (e.used && e.font == f) {
            entry = &e;
            break;
        }
        if (!e.used) {
            entry = &e;
            break;
        }
    }
    // With three other fonts cached, the last entry is given up; the first two keep theirs until
    // the cache is reset.
    if (!entry) entry = &g_metrics[2];
    // True for a free entry and for the one being replaced; a hit skips the measuring.
    if (!entry->used || !(entry->font == f)) {
        entry->font = f;
        entry->font.GetMetrics(GetDrawWindow(), &entry->leading, &entry->ascent, &entry->descent);
        entry->used = true;
    }
    return HeightFor(entry->leading, entry->ascent, entry->descent);
}

// Goes past the cache, and through HeightFor it also renews the stored ascent and line height.
float UText::GetHeight() {
    int leading = 0, ascent = 0, descent = 0;
    GetEnvironment().GetFont().GetMetrics(GetDrawWindow(), &leading, &ascent, &descent);
    return HeightFor(leading, ascent, descent);
}

float UText::GetWidth() {
    WINDOW w = GetDrawWindow();
    const PWR_CFont& font = GetEnvironment().GetFont();
    if (itsLayout == UTEXT_VERTICAL) return float(font.GetTextWidth(w, "W"));
    int widest = 0;
    if (w) {
        // Widths are taken in the window's current font, which another view may have set.
        if (XVT_FNTID f = font.GetXVTFont()) xvt_dwin_set_font(w, f);
        for (std::string_view line : lines_of(GetText().str())) widest = std::max(widest, text_width(w, line));
    }
    return float(widest);
}

void UText::FitToWidth(const PWR_CPoint& point, int* line, int* column) {
    // A font that measures 0 high or wide still gives a line and a column.
    const int lh = std::max(itsLineHeight, 1);
    const int y = int(point.y);
    if (itsLayout == UTEXT_VERTICAL) {
        if (line) *line = y / lh + 1;
        if (column) *column = 1;
        return;
    }
    const std::vector<std::string_view> lines = lines_of(GetText().str());
    WINDOW w = GetDrawWindow();
    const PWR_CFont& font = GetEnvironment().GetFont();
    if (w)
        if (XVT_FNTID f = font.GetXVTFont()) xvt_dwin_set_font(w, f);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (int(i + 1) * lh <= point.y) continue;
        std::string_view s = lines[i];
        const int len = int(s.size());
        // The width of "0" gives a first guess, which the two loops below correct with real
        // widths: at 8 pixels a digit, x 30 starts at column 4. They step back while the text
        // before the column reaches beyond the point, then forward while the text through the
        // column ends short of it. An empty line gives column 1.
        const int zero = std::max(text_width(w, "0"), 1);
        int col = int(point.x / float(zero) + 1);
        col = std::max(1, std::min(col, len));
        while (col > 1 && float(text_width(w, s.substr(0, size_t(col - 1)))) > point.x) --col;
        while (col < len && float(text_width(w, s.substr(0, size_t(col)))) < point.x) ++col;
        if (line) *line = int(i + 1);
        if (column) *column = col;
        return;
    }
    if (line) *line = int(lines.size()) + 1;
    if (column) *column = 1;
}

// ------------------------------------------------------------ text and look

void UText::SetLayout(int placement) {
    itsLayout = placement;
    if (itsLayout == UTEXT_TOP_LEFT || itsLayout == UTEXT_VERTICAL) FitFrameToText();
}

void UText::FitFrameToText() {
    PWR_CRect f = GetFrame();
    float width = GetWidth(), height = GetHeight();
    // Invalidated before and after the resize, so that both the old area and the new one are
    // redrawn when the text shrinks or grows.
    Invalidate();
    PWR_CView::Size(PWR_CRect(f.Left(), f.Top(), f.Left() + width, f.Top() + height));
    Invalidate();
}

void UText::SetText(const PWR_CStringRW& text) {
    if (text == GetText()) return;
    SetTextOnly(text);
    PWR_CView::SetTitle(text);
    if (itsLayout == UTEXT_TOP_LEFT || itsLayout == UTEXT_VERTICAL)
        FitFrameToText();
    else
        RedrawInPlace();
}

// An opaque label that nothing covers draws itself at once; otherwise its
// area is redrawn with whatever lies above it.
void UText::RedrawInPlace() {
    PWR_CWindow* window = GetCWindow();
    if (!window || !window->IsAlive()) return;
    const PWR_CRect mine = GetFrame();
    bool covered = false;
    const PWR_CView* inner = this;
    // Climbs from the label to the outermost view. At each level the siblings that follow the
    // current view in the list count as lying above it; a shown one that meets the label's frame
    // makes it covered.
    for (PWR_CSubview* outer = GetEnclosure(); outer && !covered; inner = outer, outer = outer->GetEnclosure()) {
        const auto& subs = outer->GetSubviews();
        auto it = std::find(subs.begin(), subs.end(), inner);
        if (it == subs.end()) break;
        for (++it; it != subs.end() && !covered; ++it) {
            RCT a = mine.ToRCT(), b = (*it)->GetFrame().ToRCT(), both{};
            covered = (*it)->IsShown() && xvt_rect_intersect(&both, &a, &b);
        }
    }
    // Without an opaque background the old text would show through the new one, so such a label
    // also waits for a regular redraw.
    if (covered || !IsOpaque() || !IsShown()) {
        Invalidate();
        return;
    }
    WINDOW w = GetDrawWindow();
    // This drawing happens outside a window update, so a clip area left in the window is removed
    // first.
    xvt_dwin_set_clip(w, nullptr);
    Draw(&mine);
}

void UText::Draw(const PWR_CRect* clip) {
    const std::string& text = GetText().str();
    WINDOW w = GetDrawWindow();
    if (text.empty() || !w) return;
    const PWR_CEnvironment& env = GetEnvironment();
    DRAW_CTOOLS tools = env.GetDrawTools();
    if (!itsBorder) tools.pen.pat = PAT_HOLLOW;
    const bool pressed = itsPressed && IsButton();
    if (IsSelected() || pressed) {
        tools.fore_color = highlight_fore();
        tools.back_color = tools.pen.color = tools.brush.color = highlight_back();
    }
    // A top-left label gets no background rectangle below, so the highlight colour has to be
    // painted along with the characters.
    if (pressed) tools.opaque_text = TRUE;
    xvt_dwin_set_draw_ctools(w, &tools);
    const PWR_CFont& font = env.GetFont();
    if (XVT_FNTID f = font.GetXVTFont()) xvt_dwin_set_font(w, f);
    PWR_CUnits::SetGlobalUnits(PWR_CUnits::PIXELS);

    const PWR_CRect frame = GetFrame();
    // This rectangle paints the background and, with itsBorder set, the outline.
    if (itsLayout != UTEXT_TOP_LEFT && IsOpaque()) {
        PWR_CRect r = clip ? frame & *clip : frame;
        if (!r.IsEmpty()) {
            RCT x = r.ToRCT();
            xvt_dwin_draw_rect(w, &x);
        }
    }
    // A caption made for a control has not been measured yet, and the next line needs the ascent
    // before GetHeight would set it.
    if (itsLineHeight == 0) GetCachedHeight(nullptr);
    int y = int(frame.Top()) + itsAscent;
    // Centres the block of lines. Frame top 100, height 40, ascent 10 and two lines of 15 give a
    // first baseline at 100 + 10 + 5 = 115 and a second at 130.
    if (itsLayout != UTEXT_TOP_LEFT) y += int((frame.Height() - GetHeight()) / 2);
    // GetHeight measured afresh: the font is set again for the text.
    if (XVT_FNTID f = font.GetXVTFont()) xvt_dwin_set_font(w, f);
    const int left = int(frame.Left()), right = int(frame.Right());
    if (itsLayout == UTEXT_VERTICAL) {
        const int wide = text_width(w, "W");
        for (char c : text) {
            if (c == '\r' || c == '\n') continue;
            // The remote copy's requests carry the text up to its end: one
            // character goes as a string of its own.
            const char one[2] = {c, '\0'};
            // Each character is centred in a column as wide as "W": one 4 wide in a column of 12
            // starts 4 pixels in.
            xvt_dwin_draw_text(w, left + (wide - text_width(w, one)) / 2, y, one, 1);
            y += kVerticalStep;
        }
    } else {
        for (std::string_view line : lines_of(text)) {
            int x = left;
            if (itsLayout == UTEXT_INDENTED) x = left + kIndent;
            if (itsLayout == UTEXT_RIGHT) x = right - text_width(w, line);
            if (itsLayout == UTEXT_CENTER) x = left + (int(frame.Width()) - text_width(w, line)) / 2;
            xvt_dwin_draw_text(w, x, y, line.data(), int(line.size()));
            y += itsLineHeight;
        }
    }
    PWR_CView::Draw(clip);
}

// ------------------------------------------------------------------- mouse

void UText::ShowPressed(bool pressed) {
    itsPressed = pressed;
    if (!IsButton() || !itsPressHighlight) return;
    Invalidate();
    // Forces the pending redraw now, so that a short click still shows the highlight before its
    // command runs.
    if (PWR_CWindow* w = GetCWindow(); w && w->IsAlive()) xvt_dwin_update(w->GetXVTWindow());
}

// The press point is kept relative to the label, as FitToWidth takes it:
// the mouse comes in window coordinates.
PWR_CPoint UText::LabelPoint(const PWR_CPoint& p) const {
    const PWR_CRect& f = GetFrame();
    return PWR_CPoint(p.x - f.Left(), p.y - f.Top());
}

void UText::DoMouseDown(const PWR_CPoint& p, short, bool, bool) {
    itsMouseDown = 1;
    itsPressPoint = LabelPoint(p);
    ShowPressed(true);
    // With the capture, the release reaches this label even when the mouse has left it.
    if (PWR_CWindow* w = GetCWindow()) w->CaptureMouse(this);
}

void UText::DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control) {
    PWR_CText::DoMouseMove(p, button, shift, control);
    if (!itsMouseDown) return;
    const PWR_CRect& f = GetFrame();
    bool inside = p.x >= f.Left() && p.x <= f.Right() && p.y >= f.Top() && p.y <= f.Bottom();
    // Only crossing the frame's edge redraws the label; moves within one side change nothing.
    if (inside != bool(itsPressed)) ShowPressed(inside);
}

void UText::DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) {
    // The window takes no mouse moves from the display: the release point
    // decides as a last move would.
    if (itsMouseDown) DoMouseMove(p, button, shift, control);
    if (PWR_CWindow* w = GetCWindow(); w && w->GetMouseCapture() == this)
        w->ReleaseMouse();
    else
        xvt_win_release_pointer();
    itsMouseDown = 0;
    itsPressPoint = LabelPoint(p);
    // A release outside the frame has cleared itsPressed in the move above, so dragging off the
    // label cancels the click.
    if (IsButton() && itsPressed) {
        if (itsPressHighlight) ShowPressed(false);
        itsPressed = 0;
        DoCommand(GetCommand(), this);
    }
    itsPressed = 0;
}

// A double click without a command of its own counts as another press, so quick clicks are not
// lost. With one, itsMouseDown stays 0 and the following release sends no single-click command.
void UText::DoMouseDouble(const PWR_CPoint& p, short button, bool shift, bool control) {
    long dbl = GetDoubleCommand();
    if (dbl != 0 && dbl != UCMD_NULL)
        DoCommand(dbl, this);
    else
        DoMouseDown(p, button, shift, control);
}
