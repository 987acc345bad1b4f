#include "platform/xvt/screen/fonts.h"


#include <algorithm>
#include <cctype>
#include <cmath>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define HS_LEAK_CHECKER 1
#endif
#endif

namespace hs {

namespace {

// fontconfig keeps its configuration, made when cairo first resolves a
// face, for the life of the process, and frees part of it unreachably: what
// is allocated while a face is resolved is not the leak checker's to count.
// (Counted and then passed over, it made the checker start its symbolizer
// at the exit of every process that drew text.)
struct FontconfigAllocations {
#ifdef HS_LEAK_CHECKER
    FontconfigAllocations() { __lsan_disable(); }
    ~FontconfigAllocations() { __lsan_enable(); }
#endif
};

// Windows-1252 code points of 0x80..0x9F; 0 where the code page has none.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

int8_t saturate(double advance) {
    long v = std::lround(advance);
    return static_cast<int8_t>(std::clamp<long>(v, -128, 127));
}

}  // namespace

std::string byte_to_utf8(unsigned char byte) {
    std::string out;
    uint32_t cp = byte;
    if (byte >= 0x80 && byte < 0xA0) cp = kCp1252High[byte - 0x80] ? kCp1252High[byte - 0x80] : 0xFFFD;
    append_utf8(out, cp);
    return out;
}

std::string bytes_to_utf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) out += byte_to_utf8(b);
    return out;
}

const std::vector<std::string>& font_families() {
    static const std::vector<std::string> families = {"system", "fixed", "times", "helvetica", "courier"};
    return families;
}

std::string map_font_family(std::string_view family) {
    std::string f = lower(family);
    if (f == "fixed" || f == "courier" || f == "courier new" || f == "monospace" || f == "dejavu sans mono")
        return "DejaVu Sans Mono";
    if (f == "times" || f == "times new roman" || f == "serif" || f == "dejavu serif") return "DejaVu Serif";
    return "DejaVu Sans";
}

FontFace::FontFace(const FontSpec& spec, bool fixed_metrics) : spec_(spec), fixed_(fixed_metrics) {
    int size = std::clamp(spec.size, 1, 400);
    em_ = std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0)));
    mapped_family_ = map_font_family(spec.family);
    // In fixed mode every cell has the same width, so glyphs come from the
    // fixed-pitch face and look right in their cells.
    std::string family = fixed_ ? std::string("DejaVu Sans Mono") : mapped_family_;
    [[maybe_unused]] FontconfigAllocations resolving;  // only the leak checker's builds act on it
    cairo_font_face_t* face = cairo_toy_font_face_create(
        family.c_str(), spec.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        spec.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t font_matrix, ctm;
    cairo_matrix_init_scale(&font_matrix, em_, em_);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    scaled_ = cairo_scaled_font_create(face, &font_matrix, &ctm, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);

    if (fixed_) {
        metrics_.ascent = static_cast<int>(std::lround(em_ * 4.0 / 5.0));
        metrics_.descent = em_ - metrics_.ascent;
        metrics_.leading = em_ / 8;
        int w = static_cast<int>(std::lround(em_ * 3.0 / 5.0)) + (spec.bold ? 1 : 0);
        metrics_.widths.fill(saturate(w));
        return;
    }
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(scaled_, &fe);
    metrics_.ascent = static_cast<int>(std::ceil(fe.ascent));
    metrics_.descent = static_cast<int>(std::ceil(fe.descent));
    metrics_.leading = std::max(0, static_cast<int>(std::lround(fe.height)) - metrics_.ascent - metrics_.descent);
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20) {
            metrics_.widths[b] = 0;
            continue;
        }
        cairo_text_extents_t te;
        std::string u = byte_to_utf8(static_cast<unsigned char>(b));
        cairo_scaled_font_text_extents(scaled_, u.c_str(), &te);
        metrics_.widths[b] = saturate(te.x_advance);
    }
}

FontFace::~FontFace() { cairo_scaled_font_destroy(scaled_); }

std::string FontFace::native_desc() const {
    return mapped_family_ + "/" + std::to_string(spec_.size) + "/" + (spec_.bold ? "bold" : "normal") + "/" +
           (spec_.italic ? "italic" : "roman");
}

int FontFace::text_width(std::string_view bytes) const {
    int w = 0;
    for (unsigned char b : bytes) w += metrics_.widths[b];
    return w;
}

void Fonts::set_fixed_metrics(bool fixed) {
    if (fixed == fixed_) return;
    fixed_ = fixed;
    faces_.clear();
}

const FontFace& Fonts::face(const FontSpec& spec) {
    auto it = faces_.find(spec);
    if (it == faces_.end()) it = faces_.emplace(spec, std::make_unique<FontFace>(spec, fixed_)).first;
    return *it->second;
}

}  // namespace hs

// fontconfig keeps its configuration for the life of the process and frees
// part of it unreachably when cairo resolves a face; that is not ours to
// mend, so the leak checker is told to pass over it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
#endif
