#include "ui/kit/settings_files.h"

#include <cstdint>
#include <cstdio>

#include "host/functions.h"

namespace {

uint32_t le32(const unsigned char* b) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Reads up to size bytes of the folder's settings file into `into`; false
// when there is no such file. damaged: the stream reported an error.
bool read_settings(s_dir* directory, const char* name, unsigned char* into, size_t size, size_t* got, bool* damaged) {
    FILE* f = dfopen(directory, name, "rb");
    if (!f) return false;
    *got = std::fread(into, 1, size, f);
    *damaged = std::ferror(f) != 0;
    std::fclose(f);
    return true;
}

}  // namespace

SettingsColours readcolourfile(s_dir* directory) {
    SettingsColours out;
    unsigned char b[8] = {};
    size_t got = 0;
    out.present = read_settings(directory, kColourFile, b, sizeof b, &got, &out.damaged);
    if (!out.present || out.damaged) return out;
    out.has_text = got >= 4;
    out.has_background = got >= 8;
    if (out.has_text) out.text = le32(b);
    if (out.has_background) out.background = le32(b + 4);
    return out;
}

SettingsFont readfontfile(s_dir* directory) {
    SettingsFont out;
    unsigned char b[8 + kFontFamilyMax] = {};
    size_t got = 0;
    out.present = read_settings(directory, kFontFile, b, sizeof b, &got, &out.damaged);
    if (!out.present || out.damaged) return out;
    out.has_size = got >= 4;
    out.has_style = got >= 8;
    if (out.has_size) out.size = long(int32_t(le32(b)));
    if (out.has_style) out.style = XVT_FONT_STYLE_MASK(le32(b + 4));
    if (got > 8) {
        // The name ends at the file's end or at its first NUL.
        const char* name = reinterpret_cast<const char*>(b + 8);
        size_t n = 0;
        while (n < got - 8 && name[n]) ++n;
        out.family.assign(name, n);
    }
    return out;
}

PWR_CFont SettingsFont::apply(const PWR_CFont& base) const {
    return PWR_CFont(has_style ? family : base.GetFamily(), has_style ? style : base.GetStyle(),
                     has_size ? size : base.GetSize());
}
