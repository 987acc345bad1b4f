// Fonts of the headless screen: faces from FreeType and fontconfig through cairo
// (the DejaVu families stand in for the window system's standard ones), with
// metrics and the 256-entry width table that the application side caches.
//
// Fixed-metric mode gives every face metrics computed from its size alone,
// so that layout in tests does not depend on the installed fonts:
//   em      = round(size * 96 / 72) pixels
//   ascent  = round(em * 4 / 5), descent = em - ascent, leading = em / 8
//   width   = round(em * 3 / 5) for every byte (bold adds one pixel)
// Glyphs are still drawn with a real face, one per width-table cell.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace hs {

struct FontSpec {
    std::string family = "system";
    int size = 12;  // points (96 dots per inch)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    auto key() const { return std::tie(family, size, bold, italic, underline, strikeout); }
    bool operator<(const FontSpec& o) const { return key() < o.key(); }
    bool operator==(const FontSpec& o) const { return key() == o.key(); }
};

struct FontMetrics {
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    std::array<int8_t, 256> widths{};  // advance of each byte, saturated to 127
};

class FontFace {
public:
    FontFace(const FontSpec& spec, bool fixed_metrics);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontSpec& spec() const { return spec_; }
    const FontMetrics& metrics() const { return metrics_; }
    bool fixed_metrics() const { return fixed_; }
    // The fontconfig family the face was made from ("DejaVu Sans").
    const std::string& mapped_family() const { return mapped_family_; }
    // A native description of the face: "family/size/weight/slant".
    std::string native_desc() const;
    // Sum of the width-table entries of the bytes.
    int text_width(std::string_view bytes) const;
    int em() const { return em_; }

    cairo_scaled_font_t* scaled_font() const { return scaled_; }

private:
    FontSpec spec_;
    bool fixed_;
    int em_;
    std::string mapped_family_;
    FontMetrics metrics_;
    cairo_scaled_font_t* scaled_ = nullptr;
};

// The families the screen offers, in this order.
const std::vector<std::string>& font_families();
// fontconfig family for a window-system family name (case-insensitive);
// unknown names map to the proportional default.
std::string map_font_family(std::string_view family);

// One face per distinct spec, made on first use.
class Fonts {
public:
    explicit Fonts(bool fixed_metrics = false) : fixed_(fixed_metrics) {}
    bool fixed_metrics() const { return fixed_; }
    // Switching drops every face made so far.
    void set_fixed_metrics(bool fixed);
    const FontFace& face(const FontSpec& spec);

private:
    bool fixed_;
    std::map<FontSpec, std::unique_ptr<FontFace>> faces_;
};

// Windows-1252 byte as UTF-8 (undefined bytes as U+FFFD).
std::string byte_to_utf8(unsigned char byte);
std::string bytes_to_utf8(std::string_view bytes);

}  // namespace hs
