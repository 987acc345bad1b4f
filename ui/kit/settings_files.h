// The two settings files of an installation: "color.fil" (text and
// background colour) and "font.fil" (size, style and family of the
// play-by-play text), little-endian. A short file sets only what it holds;
// a file whose read fails is reported damaged.
#pragma once

#include <array>
#include <string>

#include "platform/pwr/font.h"
#include "platform/xvt/xvt.h"

inline constexpr const char* kColourFile = "color.fil";
inline constexpr const char* kFontFile = "font.fil";
inline constexpr size_t kFontFamilyMax = 1501;

struct SettingsColours {
    bool present = false, damaged = false;
    bool has_text = false, has_background = false;
    COLOR text = 0, background = 0;
};

struct SettingsFont {
    bool present = false, damaged = false;
    bool has_size = false, has_style = false;
    long size = 0;
    XVT_FONT_STYLE_MASK style = 0;
    // Never longer than kFontFamilyMax; empty when the file holds none.
    std::string family;
    // The font with what the file holds put over base.
    PWR_CFont apply(const PWR_CFont& base) const;
};

SettingsColours readcolourfile(s_dir* directory);
SettingsFont readfontfile(s_dir* directory);

