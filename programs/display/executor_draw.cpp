// Drawing requests beyond the basic shapes (pictures, icons, pixmaps, the
// window's font and its metrics), fonts, font maps and the image setters.
// Metrics and widths come from the screen's own faces.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using on_detail::S;
using on_detail::text;

namespace {

// Folds the four style flags into one XVT_FS_ mask, the form hs::font_spec takes in the other
// direction. A bold italic font gives XVT_FS_BOLD | XVT_FS_ITALIC, a plain one 0.
uint32_t style_of(const hs::FontSpec& f) {
    return uint32_t((f.bold ? XVT_FS_BOLD : 0) | (f.italic ? XVT_FS_ITALIC : 0) |
                    (f.underline ? XVT_FS_UNDERLINE : 0) | (f.strikeout ? XVT_FS_STRIKEOUT : 0));
}

// A native description as this display writes them ("family/size/weight/
// slant") sets the font; any other text names no face here.
void set_native_desc(hs::FontSpec& f, const std::string& desc) {
    // Splits at each slash: "courier/12/bold/italic" gives four parts. The text behind the last
    // slash is added after the loop, so there is at least one part even for an empty description.
    std::vector<std::string> part;
    size_t at = 0;
    for (size_t slash; (slash = desc.find('/', at)) != std::string::npos; at = slash + 1)
        part.push_back(desc.substr(at, slash - at));
    part.push_back(desc.substr(at));
    int size = 0;
    // The count is tested first because the later tests index into part. from_chars reads leading
    // digits only, so "12pt" passes as 12, while "pt", an empty part or a number too large for int
    // fails. Every failure leaves f as it was.
    if (part.size() != 4 || part[0].empty() ||
        std::from_chars(part[1].data(), part[1].data() + part[1].size(), size).ec != std::errc() || size <= 0)
        return;
    // The whole spec is replaced, not merged: a weight other than "bold" or a slant other than
    // "italic" simply leaves that bit out.
    f = hs::font_spec(part[0], size, (part[2] == "bold" ? XVT_FS_BOLD : 0) | (part[3] == "italic" ? XVT_FS_ITALIC : 0));
    // The family is kept exactly as written, whatever font_spec made of it.
    f.family = part[0];
}

// Sizes a scalable face offers in the font dialog.
const std::vector<uint32_t>& standard_sizes() {
    // Built once and returned by reference, so it stays valid for the whole run. The order
    // matters, since first() cuts from the end: a limit of 3 leaves 8, 9 and 10.
    static const std::vector<uint32_t> s{8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
    return s;
}
const std::vector<uint32_t>& standard_styles() {
    // Bold and italic are also offered together; underline and strikeout only by themselves.
    static const std::vector<uint32_t> s{XVT_FS_NONE, XVT_FS_BOLD, XVT_FS_ITALIC, XVT_FS_BOLD | XVT_FS_ITALIC,
                                         XVT_FS_UNDERLINE, XVT_FS_STRIKEOUT};
    return s;
}
template <class T>
std::vector<T> first(const std::vector<T>& v, uint32_t max) {
    // Copies at most max entries. A max above the length gives the whole list and 0 gives an empty
    // one, so the end iterator stays within v.
    return std::vector<T>(v.begin(), v.begin() + std::min<size_t>(v.size(), max));
}

}  // namespace

// Registers the handlers for pictures, fonts, font maps and image setters. Pictures and fonts live
// under ids the application chooses: fresh() or bind_font() admits a new id, and a destroyed one
// moves to released_. Small lambdas shared by several handlers (wfont, set_wfont, fspec, device,
// image_of) do the id lookups, so the handlers themselves deal only with the found or missing
// case.
void Executor::add_draw() {
    using namespace tsl::rq;
    using std::tuple;
    using Found = tsl::wire::OptString;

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
        // The pixmap's own client area stands in for either missing rectangle. With both missing,
        // it is drawn at its own size and coordinates.
        RCT whole = s_.client_rect(p);
        s_.draw_pixmap(x, p, dest.value_or(whole), source.value_or(whole));
    });
    // Pictures: what is drawn between opening and closing is taken from
    // the window's pixels within the opened frame.
    on<xvt_dwin_open_pict>([this](Reply&, uint32_t w, const std::optional<RCT>& frame) {
        // There is one open frame per window; opening again before closing replaces it. Without a
        // frame the whole client area is taken.
        if (WINDOW x = win(w)) recording_[x] = frame.value_or(s_.client_rect(x));
    });
    on<xvt_dwin_close_pict>([this](Reply&, uint32_t w, uint32_t pict) {
        WINDOW x = win(w);
        // A refused window or picture id returns before recording_ is touched, so the frame
        // remains open.
        if (!x || !fresh(pict)) return;
        auto it = recording_.find(x);
        if (it == recording_.end()) {
            d_.violation("a picture closed on a window that did not open one");
            return;
        }
        // The frame is copied out because erasing the entry invalidates the iterator.
        RCT f = it->second;
        recording_.erase(it);
        Picture pic;
        const hs::Window* xw = s_.find(x);
        if (xw && xw->canvas) {
            const hs::Canvas& c = *xw->canvas;
            // Pixels exist only inside the canvas, so the frame is cut to it. On a large canvas
            // starting at 0,0, a frame from left -10 to right 30 yields a picture 30 wide, not 40.
            hs::Box b = hs::intersect(hs::to_box(f), c.bounds());
            // A frame entirely off the canvas may intersect to a negative extent; 0 makes the
            // loops below add nothing.
            pic.width = std::max(0, b.width());
            pic.height = std::max(0, b.height());
            // Rows go in from the top, each from left to right, so the pixel at column x0 of row y
            // sits at index y * width + x0.
            for (int y = 0; y < pic.height; ++y)
                for (int x0 = 0; x0 < pic.width; ++x0) pic.pixels.push_back(c.pixel(b.left + x0, b.top + y));
        }
        // The picture is stored even when it has no pixels. Its id is then known, and drawing it
        // does nothing instead of raising a violation.
        picts_[pict] = std::move(pic);
    });
    on<xvt_dwin_draw_pict>([this](Reply&, uint32_t w, uint32_t pict, const std::optional<RCT>& dest) {
        WINDOW x = win(w);
        auto it = picts_.find(pict);
        // released_ tells a destroyed picture from an id that was never used; both are violations
        // and only the message differs.
        if (it == picts_.end()) {
            d_.violation("picture id " + std::to_string(pict) +
                         (released_.count(pict) ? " names a picture that is gone" : " was never issued"));
            return;
        }
        const Picture& p = it->second;
        // With no destination a null pointer is passed on. An empty picture is skipped, as there
        // is no pixel data to point at.
        if (x && !p.pixels.empty()) s_.draw_pixels(x, p.pixels.data(), p.width, p.height, dest ? &*dest : nullptr, nullptr);
    });
    on<xvt_pict_create>([this](Reply&, const std::vector<uint8_t>& data, uint32_t pict) {
        // A refusal answers status 0 with an all-zero rectangle, both here and for unreadable data
        // below.
        if (!fresh(pict)) return tuple<uint16_t, std::optional<RCT>>(0, RCT{});
        // Picture data this display reads: a BMP file's bytes.
        XVT_LIMAGE image = data.empty() ? nullptr : xvt_limage_read_bmp_mem(data.data(), data.size());
        // Reached with a null image for empty data or bytes that do not read as a BMP. Nothing is
        // stored under the id then.
        if (!image) return tuple<uint16_t, std::optional<RCT>>(0, RCT{});
        int16_t w = 0, h = 0;
        xvt_limage_get_dimensions(image, &w, &h);
        Picture p;
        p.width = w;
        p.height = h;
        // The mask keeps the low 24 bits of each pixel. The row order matches the one used when a
        // picture is closed, so both kinds are drawn by the same code.
        for (int16_t y = 0; y < h; ++y)
            for (int16_t x = 0; x < w; ++x) p.pixels.push_back(xvt_limage_get_pixel(image, x, y) & 0xFFFFFFu);
        // The image belongs to this handler, and its pixels are copied by now. Any return added
        // between the read and this line would have to destroy it too.
        xvt_limage_destroy(image);
        picts_[pict] = std::move(p);
        // RCT takes bottom before right, hence h before w: an image 64 wide and 32 high answers
        // {0, 0, 32, 64}.
        return tuple<uint16_t, std::optional<RCT>>(1, RCT{0, 0, h, w});
    });
    on<xvt_pict_destroy>([this](Reply&, uint32_t pict) {
        // erase returns how many entries went, so only a picture that existed moves to released_.
        if (picts_.erase(pict))
            released_.insert(pict);
        else
            d_.violation("picture id " + std::to_string(pict) + " was never issued");
    });

    // ---- the window's font
    auto wfont = [this](uint32_t w) -> std::optional<hs::FontSpec> {
        // The font comes back as a copy, or as no value when the window does not resolve. Changing
        // the copy does not change the window; set_wfont does that.
        WINDOW x = win(w);
        if (!x) return std::nullopt;
        return s_.font(x);
    };
    on<xvt_dwin_get_font>([this](Reply&, uint32_t w, uint32_t f, uint16_t) {
        WINDOW x = win(w);
        // Success answers the application's own id f, failure 0.
        return tuple<uint32_t>(x && bind_font(f, s_.font(x)) ? f : 0);
    });
    on<xvt_dwin_get_font_family>([wfont](Reply&, uint32_t w, uint32_t size) {
        auto f = wfont(w);
        return tuple<Found>(f ? Found(cut(f->family, size)) : std::nullopt);
    });
    on<xvt_dwin_get_font_family_mapped>([this, wfont](Reply&, uint32_t w, uint32_t size) {
        auto f = wfont(w);
        // The mapped family comes from the face the screen picked for the spec and can differ from
        // the family asked for.
        return tuple<Found>(f ? Found(cut(s_.face(*f).mapped_family(), size)) : std::nullopt);
    });
    on<xvt_dwin_get_font_native_desc>([this, wfont](Reply&, uint32_t w, uint32_t size) {
        auto f = wfont(w);
        return tuple<Found>(f ? Found(cut(s_.face(*f).native_desc(), size)) : std::nullopt);
    });
    on<xvt_dwin_get_font_metrics>([this, wfont](Reply&, uint32_t w) {
        auto f = wfont(w);
        if (!f) return tuple<int16_t, int16_t, int16_t>();
        const hs::FontMetrics& m = s_.face(*f).metrics();
        return tuple<int16_t, int16_t, int16_t>(int16_t(m.leading), int16_t(m.ascent), int16_t(m.descent));
    });
    // A missing window answers the size of a default FontSpec, while the style below answers 0.
    // The plain and the mapped request share one lambda, since sizes are not altered by mapping
    // here.
    auto size_of = [wfont](Reply&, uint32_t w) { return tuple<uint32_t>(wfont(w).value_or(hs::FontSpec{}).size); };
    auto style = [wfont](Reply&, uint32_t w) {
        auto f = wfont(w);
        return tuple<uint32_t>(f ? style_of(*f) : 0);
    };
    on<xvt_dwin_get_font_size>(size_of);
    on<xvt_dwin_get_font_size_mapped>(size_of);
    on<xvt_dwin_get_font_style>(style);
    on<xvt_dwin_get_font_style_mapped>(style);
    on<xvt_dwin_get_text_width>([this, wfont](Reply&, uint32_t w) {
        std::vector<uint8_t> table;
        // Widths are signed 8-bit values sent as raw bytes: a width of -1 travels as 255. A
        // missing window gives an empty table.
        if (auto f = wfont(w))
            for (int8_t width : s_.face(*f).metrics().widths) table.push_back(uint8_t(width));
        return tuple(table);
    });
    // Reads the window's font, lets change edit the copy and writes it back with set_font, so
    // fields that change leaves alone survive. change is not called when the window does not
    // resolve.
    auto set_wfont = [this](uint32_t w, auto change) {
        if (WINDOW x = win(w)) {
            hs::FontSpec f = s_.font(x);
            change(f);
            s_.set_font(x, f);
        }
    };
    on<xvt_dwin_set_font_family>([set_wfont](Reply&, uint32_t w, const S& fam) {
        set_wfont(w, [&](hs::FontSpec& f) { f.family = fam && !fam->empty() ? *fam : XVT_FFN_SYSTEM; });
    });
    on<xvt_dwin_set_font_native_desc>([set_wfont](Reply&, uint32_t w, const S& desc) {
        // A description that does not parse leaves the copy untouched, and the window gets its
        // present font again.
        set_wfont(w, [&](hs::FontSpec& f) { set_native_desc(f, text(desc)); });
    });
    on<xvt_dwin_set_font_size>([set_wfont](Reply&, uint32_t w, uint32_t size) {
        // Clamped while still unsigned, so a huge value cannot turn negative in the cast: 0
        // becomes 1, and 1000 or 4294967295 becomes 400.
        set_wfont(w, [&](hs::FontSpec& f) { f.size = int(std::clamp<uint32_t>(size, 1, 400)); });
    });
    on<xvt_dwin_set_font_style>([set_wfont](Reply&, uint32_t w, uint32_t st) {
        // Rebuilt from family and size, so st replaces the old style instead of adding to it.
        set_wfont(w, [&](hs::FontSpec& f) { f = hs::font_spec(f.family, f.size, st); });
    });
    // Standard pens and brushes, as the application mirrors them.
    on<xvt_dwin_set_std_cbrush>([this](Reply&, uint32_t w, uint32_t brush) {
        if (WINDOW x = win(w)) s_.set_cbrush(x, CBRUSH{PAT_SOLID, brush ? COLOR_WHITE : COLOR_BLACK});
    });
    on<xvt_dwin_set_std_cpen>([this](Reply&, uint32_t w, uint32_t pen) {
        WINDOW x = win(w);
        if (!x) return;
        // Starts as a solid black pen of width 1, and values other than 2, 3 and 4 keep just that.
        // 2 hollows it, 3 makes it a dashed rubber pen, 4 turns it white.
        CPEN p{1, PAT_SOLID, P_SOLID, COLOR_BLACK};
        if (pen == 2) p.pat = PAT_HOLLOW;
        if (pen == 3) p.pat = PAT_RUBBER, p.style = P_DASH;
        if (pen == 4) p.color = COLOR_WHITE;
        s_.set_cpen(x, p);
    });

    // ---- fonts by the application's id
    auto fspec = [this](uint32_t f) { return font(f); };
    on<xvt_font_copy>([this](Reply&, uint32_t dst, uint32_t src, uint32_t mask) {
        hs::FontSpec* d = font(dst);
        hs::FontSpec* s = font(src);
        if (d && s && mask != 0) *d = *s;
    });
    on<xvt_font_destroy>([this](Reply&, uint32_t f) {
        // An unknown id stops here, so only ids that named a font enter released_.
        if (!font(f)) return;
        d_.fonts_.erase(f);
        released_.insert(f);
    });
    on<xvt_font_get_family>([fspec](Reply&, uint32_t f, uint32_t size) {
        hs::FontSpec* s = fspec(f);
        return tuple<Found>(s ? Found(cut(s->family, size)) : std::nullopt);
    });
    on<xvt_font_get_family_mapped>([this, fspec](Reply&, uint32_t f, uint32_t size) {
        hs::FontSpec* s = fspec(f);
        return tuple<Found>(s ? Found(cut(s_.face(*s).mapped_family(), size)) : std::nullopt);
    });
    on<xvt_font_get_native_desc>([this, fspec](Reply&, uint32_t f, uint32_t size) {
        hs::FontSpec* s = fspec(f);
        return tuple<Found>(s ? Found(cut(s_.face(*s).native_desc(), size)) : std::nullopt);
    });
    on<xvt_font_get_metrics>([this, fspec](Reply&, uint32_t f) {
        hs::FontSpec* s = fspec(f);
        if (!s) return tuple<int16_t, int16_t, int16_t>();
        const hs::FontMetrics& m = s_.face(*s).metrics();
        return tuple<int16_t, int16_t, int16_t>(int16_t(m.leading), int16_t(m.ascent), int16_t(m.descent));
    });
    // Unlike the window's size request, an unknown font id answers 0.
    auto fsize = [fspec](Reply&, uint32_t f) {
        hs::FontSpec* s = fspec(f);
        return tuple<uint32_t>(s ? uint32_t(s->size) : 0);
    };
    auto fstyle = [fspec](Reply&, uint32_t f) {
        hs::FontSpec* s = fspec(f);
        return tuple<uint32_t>(s ? style_of(*s) : 0);
    };
    on<xvt_font_get_size>(fsize);
    on<xvt_font_get_size_mapped>(fsize);
    on<xvt_font_get_style>(fstyle);
    on<xvt_font_get_style_mapped>(fstyle);
    // Every face here is scalable and has a native description.
    on<xvt_font_has_valid_native_desc>([fspec](Reply&, uint32_t f) { return tuple<int16_t>(fspec(f) != nullptr); });
    on<xvt_font_is_scalable>([fspec](Reply&, uint32_t f) { return tuple<int16_t>(fspec(f) != nullptr); });
    on<xvt_font_map_using_default>([fspec](Reply&, uint32_t f) { fspec(f); });

    // ---- font maps (print record 0: the screen)
    auto device = [this](uint32_t record) { return record == 0 || known_value(prints_, record, "print record"); };
    // A family counts as known when its whole name matches one of the screen's families, ignoring
    // case. A null name matches none.
    auto family_known = [](const S& fam) {
        const auto& all = hs::font_families();
        auto same = [&](const std::string& f) {
            return fam && f.size() == fam->size() &&
                   std::equal(f.begin(), f.end(), fam->begin(), [](char a, char b) {
                       // tolower is undefined for negative values, which a plain char above 127
                       // can be, hence the cast.
                       return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b));
                   });
        };
        return std::any_of(all.begin(), all.end(), same);
    };
    on<xvt_fmap_get_families>([device](Reply&, uint32_t record, uint32_t max) {
        return tuple(device(record) ? first(hs::font_families(), max) : std::vector<std::string>());
    });
    on<xvt_fmap_get_family_sizes>([device, family_known](Reply&, uint32_t record, const S& fam, uint32_t max) {
        // The flag goes out beside the list, so a known family asked for with max 0 (empty list,
        // flag 1) can be told from an unknown one (empty list, flag 0).
        bool ok = device(record) && family_known(fam);
        return tuple<std::vector<uint32_t>, int16_t>(ok ? first(standard_sizes(), max) : std::vector<uint32_t>(), ok);
    });
    on<xvt_fmap_get_familystyle_sizes>(
        [device, family_known](Reply&, uint32_t record, const S& fam, uint32_t, uint32_t max) {
            // The style asked for is not looked at: scalable faces offer the same sizes in each
            // style.
            bool ok = device(record) && family_known(fam);
            return tuple<std::vector<uint32_t>, int16_t>(ok ? first(standard_sizes(), max) : std::vector<uint32_t>(),
                                                         ok);
        });
    on<xvt_fmap_get_family_styles>([device, family_known](Reply&, uint32_t record, const S& fam, uint32_t max) {
        bool ok = device(record) && family_known(fam);
        return tuple(ok ? first(standard_styles(), max) : std::vector<uint32_t>());
    });
    on<xvt_fmap_get_familysize_styles>(
        [device, family_known](Reply&, uint32_t record, const S& fam, uint32_t, uint32_t max) {
            bool ok = device(record) && family_known(fam);
            return tuple(ok ? first(standard_styles(), max) : std::vector<uint32_t>());
        });

    // ---- image setters
    auto image_of = [this](uint32_t id) -> XVT_LIMAGE {
        // Images are kept in d_ and not in this class's own maps. A missing id is reported here,
        // so callers need only test for null.
        auto it = d_.images_.find(id);
        if (it != d_.images_.end()) return it->second;
        d_.violation("image id " + std::to_string(id) + " was never issued");
        return nullptr;
    };
    on<xvt_image_set_ncolors>([image_of](Reply&, uint32_t id, int16_t n) {
        // Keeps the count within 0 to 256: -5 becomes 0 and 300 becomes 256.
        if (XVT_LIMAGE i = image_of(id)) xvt_limage_set_ncolors(i, std::clamp<int16_t>(n, 0, 256));
    });
    on<xvt_image_set_resolution>([image_of](Reply&, uint32_t id, uint32_t h, uint32_t v) {
        if (XVT_LIMAGE i = image_of(id)) xvt_limage_set_resolution(i, long(h), long(v));
    });
}

}  // namespace dsp
