// Fonts as the font cache makes them on the display, their families,
// sizes, styles and metrics, and the font maps.
#include <algorithm>
#include <cctype>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using S = on_detail::S;
using on_detail::style_of;

namespace {

// Sizes a scalable face offers in the font dialog.
const std::vector<uint32_t>& standard_sizes() {
    // Built on first use and handed out by reference; callers copy a prefix through first(). The
    // ascending order therefore decides what a small limit keeps: with max 3 the answer is 8, 9,
    // 10.
    static const std::vector<uint32_t> s{8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
    return s;
}

// Bold italic is the one combination listed; underline and strikeout stand alone at the end, so
// they are the first to drop out when the caller's limit is below six.
const std::vector<uint32_t>& standard_styles() {
    static const std::vector<uint32_t> s{XVT_FS_NONE, XVT_FS_BOLD, XVT_FS_ITALIC, XVT_FS_BOLD | XVT_FS_ITALIC,
                                         XVT_FS_UNDERLINE, XVT_FS_STRIKEOUT};
    return s;
}

// Copies at most max leading elements. The limit comes from the request and may exceed the list,
// so it is held to v.size(); a max of 0 gives an empty vector.
template <class T>
std::vector<T> first(const std::vector<T>& v, uint32_t max) {
    return std::vector<T>(v.begin(), v.begin() + std::min<size_t>(v.size(), max));
}

}  // namespace

// The bodies registered here outlive this call, because on() moves each one to the heap. The
// helper lambdas they use are captured by value, and hold at most this or another such lambda;
// capturing a local by reference would leave it dangling once the function returns.
void Executor::add_font() {
    using namespace tsl::rq;
    using std::tuple;

    using Found = tsl::wire::OptString;

    // ---- fonts by the application's id
    auto fspec = [this](uint32_t f) { return font(f); };
    // Serves both the plain and the mapped size request, so the two give the same number. An id
    // without a font answers 0.
    auto fsize = [fspec](Reply&, uint32_t f) {
        hs::FontSpec* s = fspec(f);
        return tuple<uint32_t>(s ? uint32_t(s->size) : 0);
    };
    auto fstyle = [fspec](Reply&, uint32_t f) {
        hs::FontSpec* s = fspec(f);
        return tuple<uint32_t>(s ? style_of(*s) : 0);
    };

    // ---- font maps (print record 0: the screen)
    auto device = [this](uint32_t record) { return record == 0 || known_value(prints_, record, "print record"); };
    // Compares family names without regard to case. The length test comes first because std::equal
    // reads as many characters from fam as f has. The casts to uint8_t keep std::tolower defined
    // for characters above 127 where char is signed. An absent name matches no family.
    auto family_known = [](const S& fam) {
        const auto& all = hs::font_families();
        auto same = [&](const std::string& f) {
            return fam && f.size() == fam->size() &&
                   std::equal(f.begin(), f.end(), fam->begin(), [](char a, char b) {
                       return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b));
                   });
        };
        return std::any_of(all.begin(), all.end(), same);
    };

    // ---- fonts
    on<xvt_font_create>([this](Reply&, uint32_t f, uint16_t) { return tuple<uint32_t>(bind_font(f, {}) ? 1 : 0); });
    // A display of version 2 or later is waited for only while the
    // application has a font mapper (attribute 800, which the application
    // sets on the display too); an answer nobody awaits would only be
    // dropped there.
    on<xvt_font_map>([this](Reply& r, uint32_t f, uint32_t w) {
        // The results are not used, but both lookups run before the reply is decided on, so they
        // happen even when the reply is skipped.
        font(f);
        win(w, true);
        const tsl::TslDisplayVersion v = version();
        // In run_one, skip wins over both force and the declaration's own rule, and no reply
        // packet is made. Version 1.1 meets neither test and keeps its reply.
        if ((v.major >= 2 || v.minor >= 2) && !has_font_mapper()) r.skip = true;
        return tuple<>();
    });
    on<xvt_font_set_family>([this](Reply&, uint32_t f, const S& fam) {
        // An absent name selects the family "system".
        if (hs::FontSpec* x = font(f)) x->family = fam ? *fam : "system";
    });
    on<xvt_font_set_native_desc>([this](Reply&, uint32_t f, const S&) { font(f); });
    on<xvt_font_set_size>([this](Reply&, uint32_t f, uint32_t size) {
        // The clamp works on the unsigned value before the conversion to int: 0 becomes 1, and
        // 0xFFFFFFFF becomes 400 rather than a negative size.
        if (hs::FontSpec* x = font(f)) x->size = int(std::clamp<uint32_t>(size, 1, 400));
    });
    on<xvt_font_set_style>([this](Reply&, uint32_t f, uint32_t style) {
        // Rebuilds the spec from its present family and size, so the new style bits replace the
        // old ones instead of being added to them.
        if (hs::FontSpec* x = font(f)) *x = hs::font_spec(x->family, x->size, style);
    });
    on<xvt_event_get_font>([this](Reply&, uint32_t f, uint16_t) { return tuple<uint32_t>(bind_font(f, {}) ? 1 : 0); });
    on<font_assoc>([this](Reply&, uint32_t f, uint32_t) { bind_font(f, {}); });
    on<xvt_font_copy>([this](Reply&, uint32_t dst, uint32_t src, uint32_t mask) {
        hs::FontSpec* d = font(dst);
        hs::FontSpec* s = font(src);
        // A mask of 0 changes nothing; any other value copies the whole spec. Both ids are looked
        // up first, whatever the mask.
        if (d && s && mask != 0) *d = *s;
    });
    on<xvt_font_destroy>([this](Reply&, uint32_t f) {
        if (!font(f)) return;
        // The id moves from the live fonts to released_, the set nav_of in the list requests also
        // consults to tell an id that is gone from one never issued. An unknown id has returned
        // above and does not enter the set.
        d_.fonts_.erase(f);
        released_.insert(f);
    });
    on<xvt_font_get_family>([fspec](Reply&, uint32_t f, uint32_t size) {
        hs::FontSpec* s = fspec(f);
        // The size counts the NUL: "system" with size 4 is sent as "sys". An unknown font sends no
        // string at all, which differs from the empty string that size 0 gives.
        return tuple<Found>(s ? Found(cut(s->family, size)) : std::nullopt);
    });
    on<xvt_font_get_family_mapped>([this, fspec](Reply&, uint32_t f, uint32_t size) {
        hs::FontSpec* s = fspec(f);
        // Asks the face made for the spec, so the answer can differ from the family name the
        // application set.
        return tuple<Found>(s ? Found(cut(s_.face(*s).mapped_family(), size)) : std::nullopt);
    });
    on<xvt_font_get_native_desc>([this, fspec](Reply&, uint32_t f, uint32_t size) {
        hs::FontSpec* s = fspec(f);
        return tuple<Found>(s ? Found(cut(s_.face(*s).native_desc(), size)) : std::nullopt);
    });
    on<xvt_font_get_metrics>([this, fspec](Reply&, uint32_t f) {
        hs::FontSpec* s = fspec(f);
        // The empty tuple constructor zeroes all three metrics.
        if (!s) return tuple<int16_t, int16_t, int16_t>();
        const hs::FontMetrics& m = s_.face(*s).metrics();
        return tuple<int16_t, int16_t, int16_t>(int16_t(m.leading), int16_t(m.ascent), int16_t(m.descent));
    });
    on<xvt_font_get_size>(fsize);
    on<xvt_font_get_size_mapped>(fsize);
    on<xvt_font_get_style>(fstyle);
    on<xvt_font_get_style_mapped>(fstyle);
    // Every face here is scalable and has a native description.
    on<xvt_font_has_valid_native_desc>([fspec](Reply&, uint32_t f) { return tuple<int16_t>(fspec(f) != nullptr); });
    on<xvt_font_is_scalable>([fspec](Reply&, uint32_t f) { return tuple<int16_t>(fspec(f) != nullptr); });
    on<xvt_font_map_using_default>([fspec](Reply&, uint32_t f) { fspec(f); });
    on<xvt_fmap_get_families>([device](Reply&, uint32_t record, uint32_t max) {
        // A rejected print record gives an empty list; record 0, the screen, passes without a
        // lookup.
        return tuple(device(record) ? first(hs::font_families(), max) : std::vector<std::string>());
    });
    on<xvt_fmap_get_family_sizes>([device, family_known](Reply&, uint32_t record, const S& fam, uint32_t max) {
        // ok also travels as the second value of the reply, so the application can tell an unknown
        // family from a list left empty by a max of 0.
        bool ok = device(record) && family_known(fam);
        return tuple<std::vector<uint32_t>, int16_t>(ok ? first(standard_sizes(), max) : std::vector<uint32_t>(), ok);
    });
    // The unnamed argument is ignored: the sizes offered do not depend on the style.
    on<xvt_fmap_get_familystyle_sizes>(
        [device, family_known](Reply&, uint32_t record, const S& fam, uint32_t, uint32_t max) {
            bool ok = device(record) && family_known(fam);
            return tuple<std::vector<uint32_t>, int16_t>(ok ? first(standard_sizes(), max) : std::vector<uint32_t>(),
                                                         ok);
        });
    on<xvt_fmap_get_family_styles>([device, family_known](Reply&, uint32_t record, const S& fam, uint32_t max) {
        bool ok = device(record) && family_known(fam);
        // This reply has no success flag, so an unknown family and a max of 0 both arrive as an
        // empty list.
        return tuple(ok ? first(standard_styles(), max) : std::vector<uint32_t>());
    });
    on<xvt_fmap_get_familysize_styles>(
        [device, family_known](Reply&, uint32_t record, const S& fam, uint32_t, uint32_t max) {
            bool ok = device(record) && family_known(fam);
            return tuple(ok ? first(standard_styles(), max) : std::vector<uint32_t>());
        });
}

}  // namespace dsp
