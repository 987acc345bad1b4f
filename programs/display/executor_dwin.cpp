// Drawing in a window: the drawing tools, shapes, text, icons, pictures,
// pixmaps, scrolling and the window's font and its metrics. Metrics and
// widths come from the screen's own faces.
#include <algorithm>
#include <charconv>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using on_detail::text;
using S = on_detail::S;
using on_detail::style_of;

namespace {

// A native description as this display writes them ("family/size/weight/
// slant") sets the font; any other text names no face here.
void set_native_desc(hs::FontSpec& f, const std::string& desc) {
    // Cuts the description at its slashes: "times/14/normal/italic" becomes four parts. The
    // remainder after the last slash is pushed separately, so a text without any slash still gives
    // one part.
    std::vector<std::string> part;
    size_t at = 0;
    for (size_t slash; (slash = desc.find('/', at)) != std::string::npos; at = slash + 1)
        part.push_back(desc.substr(at, slash - at));
    part.push_back(desc.substr(at));
    int size = 0;
    // Exactly four parts, a family and a positive size are required, and otherwise f keeps its old
    // value. Checking the count first is what makes part[1] valid. from_chars ignores trailing
    // text, so "14x" counts as 14, while "-3" is read and then turned down by the size test.
    if (part.size() != 4 || part[0].empty() ||
        std::from_chars(part[1].data(), part[1].data() + part[1].size(), size).ec != std::errc() || size <= 0)
        return;
    // The result replaces f completely, so nothing of the former style carries over. Only the
    // exact lower-case words "bold" and "italic" set their bits.
    f = hs::font_spec(part[0], size, (part[2] == "bold" ? XVT_FS_BOLD : 0) | (part[3] == "italic" ? XVT_FS_ITALIC : 0));
    f.family = part[0];
}

}  // namespace

// Registers the handlers for drawing in a window, and below them keeps the record of the texts
// drawn there. A request passes through win() to a screen call; drawing, clearing, filled
// rectangles and scrolling then also update texts_ through text_drawn, texts_covered and
// texts_scrolled. Those updates must go along with the screen call, or texts() would report what
// no longer shows.
void Executor::add_dwin() {
    using namespace tsl::rq;
    using std::tuple;

    using Found = tsl::wire::OptString;

    // Makes the handler for arcs or pies, which differ only in the final screen call.
    auto arc = [this](bool pie) {
        return [this, pie](Reply&, uint32_t w, const std::optional<RCT>& r, int16_t sx, int16_t sy, int16_t ex,
                           int16_t ey) {
            WINDOW x = win(w);
            if (!x || !r) return;
            // PNT holds the vertical coordinate first, so the request's pairs are swapped: sx 10
            // and sy 20 become PNT{20, 10}.
            PNT a{sy, sx}, b{ey, ex};
            pie ? s_.draw_pie(x, *r, a, b) : s_.draw_arc(x, *r, a, b);
        };
    };

    // ---- the window's font
    auto wfont = [this](uint32_t w) -> std::optional<hs::FontSpec> {
        WINDOW x = win(w);
        if (!x) return std::nullopt;
        return s_.font(x);
    };
    auto size_of = [wfont](Reply&, uint32_t w) { return tuple<uint32_t>(wfont(w).value_or(hs::FontSpec{}).size); };
    auto style = [wfont](Reply&, uint32_t w) {
        auto f = wfont(w);
        return tuple<uint32_t>(f ? style_of(*f) : 0);
    };
    // Goes through a copy: the current font is read, edited by change and set again. This keeps
    // every field that change does not touch, such as the size when only the family is set.
    auto set_wfont = [this](uint32_t w, auto change) {
        if (WINDOW x = win(w)) {
            hs::FontSpec f = s_.font(x);
            change(f);
            s_.set_font(x, f);
        }
    };
    on<xvt_dwin_set_font>([this](Reply&, uint32_t w, uint32_t f) {
        WINDOW x = win(w);
        // Both ids must resolve; if either fails, the window keeps its font.
        if (hs::FontSpec* spec = font(f); spec && x) s_.set_font(x, *spec);
    });

    // ---- drawing
    on<xvt_dwin_clear>([this](Reply&, uint32_t w, uint32_t c) {
        if (WINDOW x = win(w)) {
            s_.clear(x, c);
            // A null rectangle stands for the whole window, or for its clip when one is set.
            texts_covered(x, nullptr);
        }
    });
    on<xvt_dwin_draw_arc>(arc(false));
    on<xvt_dwin_draw_pie>(arc(true));
    on<xvt_dwin_draw_line>([this](Reply&, uint32_t w, const PNT& p) {
        if (WINDOW x = win(w)) s_.draw_line(x, p);
    });
    on<xvt_dwin_draw_set_pos>([this](Reply&, uint32_t w, const PNT& p) {
        if (WINDOW x = win(w)) s_.draw_set_pos(x, p);
    });
    on<xvt_dwin_draw_oval>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        if (WINDOW x = win(w); x && r) s_.draw_oval(x, *r);
    });
    on<xvt_dwin_draw_rect>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        if (WINDOW x = win(w); x && r) {
            // Drawn first; the tools that decide whether it hides texts are read afterwards.
            s_.draw_rect(x, *r);
            // Only a solid rectangle drawn over what lies there hides it; an
            // exclusive-or mark (a drop place) leaves the texts readable and
            // is taken away again by drawing it twice.
            const DRAW_CTOOLS tools = s_.draw_ctools(x);
            if (tools.brush.pat == PAT_SOLID && tools.mode == M_COPY) texts_covered(x, &*r);
        }
    });
    on<xvt_dwin_draw_roundrect>([this](Reply&, uint32_t w, const std::optional<RCT>& r, int16_t ow, int16_t oh) {
        if (WINDOW x = win(w); x && r) s_.draw_round_rect(x, *r, ow, oh);
    });
    on<xvt_dwin_draw_polygon>([this](Reply&, uint32_t w, const std::vector<PNT>& pts) {
        if (WINDOW x = win(w)) s_.draw_polygon(x, pts.data(), int(pts.size()));
    });
    on<xvt_dwin_draw_polyline>([this](Reply&, uint32_t w, const std::vector<PNT>& pts) {
        if (WINDOW x = win(w)) s_.draw_polyline(x, pts.data(), int(pts.size()));
    });
    on<xvt_dwin_draw_text>([this](Reply&, uint32_t w, int16_t x, int16_t y, const S& t, int16_t len) {
        WINDOW h = win(w);
        if (!h || !t) return;
        std::string_view v(*t);
        // A negative len means the whole string, and so does one beyond its length. With "Hello",
        // 3 draws "Hel", while -1 and 9 draw all five letters.
        if (len >= 0 && size_t(len) < v.size()) v = v.substr(0, size_t(len));
        s_.draw_text(h, x, y, v);
        // Records the shortened text, so the record agrees with what was drawn. v only points into
        // the request, which is why text_drawn makes its own copies.
        text_drawn(h, x, y, v);
    });
    on<xvt_dwin_scroll_rect>([this](Reply&, uint32_t w, const std::optional<RCT>& r, int16_t dh, int16_t dv) {
        if (WINDOW x = win(w); x && r) {
            // The application's stub has queued the uncovered strips for
            // its own update: an update from here too would paint them twice.
            s_.scroll_rect(x, *r, dh, dv, false);
            // Moves the recorded texts by the same distance, so that later covering and reading
            // use their new places.
            texts_scrolled(x, *r, dh, dv);
        }
    });
    on<xvt_dwin_set_back_color>([this](Reply&, uint32_t w, uint32_t c) {
        if (WINDOW x = win(w)) s_.set_back_color(x, c);
    });
    on<xvt_dwin_set_fore_color>([this](Reply&, uint32_t w, uint32_t c) {
        if (WINDOW x = win(w)) s_.set_fore_color(x, c);
    });
    on<xvt_dwin_set_cbrush>([this](Reply&, uint32_t w, const CBRUSH& b) {
        if (WINDOW x = win(w)) s_.set_cbrush(x, b);
    });
    on<xvt_dwin_set_cpen>([this](Reply&, uint32_t w, const CPEN& p) {
        if (WINDOW x = win(w)) s_.set_cpen(x, p);
    });
    on<xvt_dwin_set_clip>([this](Reply&, uint32_t w, const std::optional<RCT>& r) {
        if (WINDOW x = win(w)) s_.set_clip(x, r ? &*r : nullptr);
    });
    on<xvt_dwin_set_draw_ctools>([this](Reply&, uint32_t w, const DRAW_CTOOLS& t) {
        if (WINDOW x = win(w)) s_.set_draw_ctools(x, t);
    });
    on<xvt_dwin_get_draw_ctools>([this](Reply&, uint32_t w) {
        WINDOW x = win(w);
        return tuple<DRAW_CTOOLS>(x ? s_.draw_ctools(x) : DRAW_CTOOLS{});
    });
    on<xvt_dwin_set_draw_mode>([this](Reply&, uint32_t w, int16_t m) {
        if (WINDOW x = win(w)) s_.set_draw_mode(x, m);
    });
    on<xvt_dwin_draw_image>([this](Reply&, uint32_t w, uint32_t id, const std::optional<RCT>& dest,
                                   const std::optional<RCT>& source, uint16_t pixels_follow, uint16_t) {
        if (!win(w)) return;
        // An image whose pixels follow the request need not be known yet; without them the id must
        // already be in images_.
        if (!pixels_follow && !d_.images_.count(id)) {
            d_.violation("image id " + std::to_string(id) + " was never issued");
            return;
        }
        // Takes the application's window number, not the WINDOW; win() above served only as the
        // check.
        d_.draw_image(w, id, dest, source, pixels_follow != 0);
    });

    // ---- more drawing
    on<xvt_dwin_draw_aline>([this](Reply&, uint32_t w, const PNT& p, uint16_t, uint16_t) {
        // The line is drawn; its arrow heads are not (no caller asks for them).
        if (WINDOW x = win(w)) s_.draw_line(x, p);
    });
    on<xvt_dwin_draw_icon>([this](Reply&, uint32_t w, int16_t x, int16_t y, int16_t icon) {
        if (WINDOW h = win(w)) s_.draw_icon(h, x, y, icon);
    });
    on<xvt_dwin_draw_pmap>([this](Reply&, uint32_t w, uint32_t pmap, const std::optional<RCT>& dest,
                                  const std::optional<RCT>& source) {
        WINDOW x = win(w), p = win(pmap);
        if (!x || !p) return;
        // Used for whichever rectangle is missing, so a request without either copies the full
        // pixmap unscaled.
        RCT whole = s_.client_rect(p);
        s_.draw_pixmap(x, p, dest.value_or(whole), source.value_or(whole));
    });
    // Pictures: what is drawn between opening and closing is taken from
    // the window's pixels within the opened frame.
    on<xvt_dwin_open_pict>([this](Reply&, uint32_t w, const std::optional<RCT>& frame) {
        // The frame is stored under the window, so different windows can record at the same time,
        // but each has one frame.
        if (WINDOW x = win(w)) recording_[x] = frame.value_or(s_.client_rect(x));
    });
    on<xvt_dwin_close_pict>([this](Reply&, uint32_t w, uint32_t pict) {
        WINDOW x = win(w);
        // The new picture id is checked before the open frame is looked up, and a refusal leaves
        // that frame in recording_.
        if (!x || !fresh(pict)) return;
        auto it = recording_.find(x);
        if (it == recording_.end()) {
            d_.violation("a picture closed on a window that did not open one");
            return;
        }
        // Taken by value before the erase, which ends the iterator's life. From here on the window
        // counts as closed and a second close is a violation.
        RCT f = it->second;
        recording_.erase(it);
        Picture pic;
        const hs::Window* xw = s_.find(x);
        if (xw && xw->canvas) {
            const hs::Canvas& c = *xw->canvas;
            // Limits the frame to pixels that exist. The picture then starts at the cut corner: a
            // frame reaching 10 pixels left of the canvas loses those 10 columns.
            hs::Box b = hs::intersect(hs::to_box(f), c.bounds());
            // Guards against a negative extent when frame and canvas do not meet; the picture is
            // then empty.
            pic.width = std::max(0, b.width());
            pic.height = std::max(0, b.height());
            // Fills pixels row by row, the layout that draw_pixels is given along with width and
            // height.
            for (int y = 0; y < pic.height; ++y)
                for (int x0 = 0; x0 < pic.width; ++x0) pic.pixels.push_back(c.pixel(b.left + x0, b.top + y));
        }
        picts_[pict] = std::move(pic);
    });
    on<xvt_dwin_draw_pict>([this](Reply&, uint32_t w, uint32_t pict, const std::optional<RCT>& dest) {
        // The picture id is checked even when the window does not resolve, so a bad id is reported
        // either way.
        WINDOW x = win(w);
        auto it = picts_.find(pict);
        if (it == picts_.end()) {
            d_.violation("picture id " + std::to_string(pict) +
                         (released_.count(pict) ? " names a picture that is gone" : " was never issued"));
            return;
        }
        const Picture& p = it->second;
        // Pictures recorded off the canvas have no pixels and draw nothing.
        if (x && !p.pixels.empty()) s_.draw_pixels(x, p.pixels.data(), p.width, p.height, dest ? &*dest : nullptr, nullptr);
    });
    on<xvt_dwin_get_font>([this](Reply&, uint32_t w, uint32_t f, uint16_t) {
        WINDOW x = win(w);
        // On success the application gets back the id it passed in, now bound to the window's
        // font; 0 means no window or a refused id.
        return tuple<uint32_t>(x && bind_font(f, s_.font(x)) ? f : 0);
    });
    on<xvt_dwin_get_font_family>([wfont](Reply&, uint32_t w, uint32_t size) {
        auto f = wfont(w);
        return tuple<Found>(f ? Found(cut(f->family, size)) : std::nullopt);
    });
    on<xvt_dwin_get_font_family_mapped>([this, wfont](Reply&, uint32_t w, uint32_t size) {
        auto f = wfont(w);
        return tuple<Found>(f ? Found(cut(s_.face(*f).mapped_family(), size)) : std::nullopt);
    });
    on<xvt_dwin_get_font_native_desc>([this, wfont](Reply&, uint32_t w, uint32_t size) {
        auto f = wfont(w);
        return tuple<Found>(f ? Found(cut(s_.face(*f).native_desc(), size)) : std::nullopt);
    });
    on<xvt_dwin_get_font_metrics>([this, wfont](Reply&, uint32_t w) {
        auto f = wfont(w);
        // Without a window all three metrics are 0.
        if (!f) return tuple<int16_t, int16_t, int16_t>();
        const hs::FontMetrics& m = s_.face(*f).metrics();
        return tuple<int16_t, int16_t, int16_t>(int16_t(m.leading), int16_t(m.ascent), int16_t(m.descent));
    });
    on<xvt_dwin_get_font_size>(size_of);
    on<xvt_dwin_get_font_size_mapped>(size_of);
    on<xvt_dwin_get_font_style>(style);
    on<xvt_dwin_get_font_style_mapped>(style);
    on<xvt_dwin_get_text_width>([this, wfont](Reply&, uint32_t w) {
        std::vector<uint8_t> table;
        // The signed widths are passed as bytes with their bits unchanged, so the receiver must
        // read them as signed again.
        if (auto f = wfont(w))
            for (int8_t width : s_.face(*f).metrics().widths) table.push_back(uint8_t(width));
        return tuple(table);
    });
    on<xvt_dwin_set_font_family>([set_wfont](Reply&, uint32_t w, const S& fam) {
        // A null or empty name selects the system family, so the family is never left blank.
        set_wfont(w, [&](hs::FontSpec& f) { f.family = fam && !fam->empty() ? *fam : XVT_FFN_SYSTEM; });
    });
    on<xvt_dwin_set_font_native_desc>([set_wfont](Reply&, uint32_t w, const S& desc) {
        set_wfont(w, [&](hs::FontSpec& f) { set_native_desc(f, text(desc)); });
    });
    on<xvt_dwin_set_font_size>([set_wfont](Reply&, uint32_t w, uint32_t size) {
        // Sizes stay within 1 to 400. The clamp works on the unsigned value, so the cast to int
        // cannot overflow.
        set_wfont(w, [&](hs::FontSpec& f) { f.size = int(std::clamp<uint32_t>(size, 1, 400)); });
    });
    on<xvt_dwin_set_font_style>([set_wfont](Reply&, uint32_t w, uint32_t st) {
        // A new spec is made from the present family and size, which drops styles missing from st.
        set_wfont(w, [&](hs::FontSpec& f) { f = hs::font_spec(f.family, f.size, st); });
    });
    // Standard pens and brushes, as the application mirrors them.
    on<xvt_dwin_set_std_cbrush>([this](Reply&, uint32_t w, uint32_t brush) {
        // Brush 0 is solid black; any other value is solid white.
        if (WINDOW x = win(w)) s_.set_cbrush(x, CBRUSH{PAT_SOLID, brush ? COLOR_WHITE : COLOR_BLACK});
    });
    on<xvt_dwin_set_std_cpen>([this](Reply&, uint32_t w, uint32_t pen) {
        WINDOW x = win(w);
        if (!x) return;
        // The base is a solid black line of width 1, and the tests below each change only what
        // sets their pen apart.
        CPEN p{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
        if (pen == 2) p.pat = PAT_HOLLOW;
        if (pen == 3) p.pat = PAT_RUBBER, p.style = P_DASH;
        if (pen == 4) p.color = COLOR_WHITE;
        s_.set_cpen(x, p);
    });
}

// ------------------------------------------------------------ text layer

void Executor::text_drawn(WINDOW w, int x, int y, std::string_view text) {
    // The records of windows that are gone go first.
    if (texts_.size() > 64) std::erase_if(texts_, [this](const auto& e) { return !s_.valid(e.first); });
    // Neither map is swept until it holds more than 64 windows, so entries of gone windows can
    // linger. That is why texts() and drawn_texts() ask valid() themselves.
    if (drawn_.size() > 64) std::erase_if(drawn_, [this](const auto& e) { return !s_.valid(e.first); });
    const DRAW_CTOOLS tools = s_.draw_ctools(w);
    // Only the starting point is tested against the clip, with y as the baseline. For a clip from
    // top 10 to bottom 30, baselines 11 to 34 count: letters stand above their baseline, so one
    // slightly under the bottom edge can still show.
    std::optional<RCT> clip = s_.clip(w);
    // Drawn outside the clip, it does not show: what was there stays.
    if (clip && (x < clip->left || x >= clip->right || y <= clip->top || y > clip->bottom + 4)) return;
    // drawn_ is the history of the window: repeats are kept in order, and covering or scrolling
    // does not remove them. It holds at most 65536 texts, dropping the oldest, each cut to 512
    // bytes.
    std::vector<std::string>& drawn = drawn_[w];
    if (drawn.size() >= 65536) drawn.erase(drawn.begin());
    drawn.emplace_back(text.substr(0, 512));
    // texts_ holds what should be showing now, in contrast to the history above.
    std::vector<DrawnText>& list = texts_[w];
    // A text drawn again at the same point replaces the one there.
    std::erase_if(list, [&](const DrawnText& t) { return t.x == x && t.y == y; });
    // A window that draws texts at ever new points without covering them
    // keeps its latest ones only.
    constexpr size_t kMaxTexts = 4096;
    // This comes after the replacement, so redrawing a text at a known point in a full list does
    // not push out another one.
    if (list.size() >= kMaxTexts) list.erase(list.begin());
    // Colours and font size are stored as they are now; later tool changes do not affect the
    // entry.
    list.push_back(DrawnText{x, y, std::string(text.substr(0, 512)), tools.fore_color, tools.back_color,
                              s_.font(w).size});
}

// Drops the texts hidden by a filled rectangle or, with a null rect, by a clear. The caller
// decides whether the drawing really hides anything.
void Executor::texts_covered(WINDOW w, const RCT* rect) {
    auto it = texts_.find(w);
    if (it == texts_.end()) return;
    std::optional<RCT> clip = s_.clip(w);
    // Without a rectangle or clip the whole window was cleared. Past this point at least one of
    // them is present, so *clip below is valid when rect is null.
    if (!rect && !clip) {
        it->second.clear();
        return;
    }
    // A clear covers what its clip lets it.
    RCT r = rect ? *rect : *clip;
    if (clip) {
        // Cuts the area down to its overlap with the clip: columns 0 to 100 under a clip of 40 to
        // 60 become 40 to 60. Without overlap the edges cross and no text matches.
        r.left = std::max(r.left, clip->left), r.top = std::max(r.top, clip->top);
        r.right = std::min(r.right, clip->right), r.bottom = std::min(r.bottom, clip->bottom);
    }
    // The text's first letter, just above its baseline.
    std::erase_if(it->second, [&](const DrawnText& t) {
        // Left and top belong to the area, right and bottom do not. A text with baseline 20 is
        // tested at 18, so an area from top 18 covers it and one with bottom 18 does not.
        return t.x >= r.left && t.x < r.right && t.y - 2 >= r.top && t.y - 2 < r.bottom;
    });
}

void Executor::texts_scrolled(WINDOW w, const RCT& rect, int dh, int dv) {
    auto it = texts_.find(w);
    if (it == texts_.end()) return;
    // The same point test as in texts_covered, so both agree on which area a text belongs to. The
    // clip plays no part here.
    auto inside = [&](int x, int y) { return x >= rect.left && x < rect.right && y - 2 >= rect.top && y - 2 < rect.bottom; };
    // The texts in the rectangle move with it; those moved out of it are gone.
    std::erase_if(it->second, [&](DrawnText& t) {
        // Texts outside the scrolled rectangle stay where they are. One inside is moved first and
        // then tested at its new place: in a rectangle from top 0 to bottom 100 scrolled by dv
        // -20, baseline 50 becomes 30 and stays, while 15 becomes -5 and is dropped.
        if (!inside(t.x, t.y)) return false;
        t.x += dh, t.y += dv;
        return !inside(t.x, t.y);
    });
}

// Gives a copy of the window's history, oldest first, or an empty list for an unknown or gone
// window.
std::vector<std::string> Executor::drawn_texts(WINDOW win) const {
    auto it = drawn_.find(win);
    return it == drawn_.end() || !s_.valid(win) ? std::vector<std::string>{} : it->second;
}

// Gives the texts now recorded as showing, in reading order: top to bottom, then left to right on
// the same baseline.
std::vector<Executor::DrawnText> Executor::texts(WINDOW win) const {
    auto it = texts_.find(win);
    if (it == texts_.end() || !s_.valid(win)) return {};
    // The copy is sorted, not the stored list, whose order of drawing decides which entry
    // text_drawn drops first.
    std::vector<DrawnText> out = it->second;
    std::sort(out.begin(), out.end(), [](const DrawnText& a, const DrawnText& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return out;
}

}  // namespace dsp
