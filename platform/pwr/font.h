// A font as a value: family, style and size. The XVT font is made when the
// font is first mapped or measured and lives as long as this value.
#pragma once

#include <string>

#include "platform/xvt/xvt.h"

class PWR_CFont {
public:
    PWR_CFont() = default;
    PWR_CFont(const std::string& family, XVT_FONT_STYLE_MASK style, long size)
        : family_(family), style_(style), size_(size) {}
    PWR_CFont(const PWR_CFont& o) : family_(o.family_), style_(o.style_), size_(o.size_) {}
    PWR_CFont& operator=(const PWR_CFont& o);
    ~PWR_CFont();

    const std::string& GetFamily() const { return family_; }
    XVT_FONT_STYLE_MASK GetStyle() const { return style_; }
    long GetSize() const { return size_; }
    void SetFamily(const std::string& family);
    void SetStyle(XVT_FONT_STYLE_MASK style);
    void SetSize(long size);
    bool operator==(const PWR_CFont& o) const {
        return family_ == o.family_ && style_ == o.style_ && size_ == o.size_;
    }

    // The XVT font, made on first use and mapped to win.
    XVT_FNTID Map(WINDOW win) const;
    XVT_FNTID GetXVTFont() const;
    // The width of text in this font on win, in pixels.
    int GetTextWidth(WINDOW win, const std::string& text) const;
    // Leading, ascent and descent on win.
    void GetMetrics(WINDOW win, int* leading, int* ascent, int* descent) const;

private:
    void Forget();

    std::string family_ = XVT_FFN_SYSTEM;
    XVT_FONT_STYLE_MASK style_ = XVT_FS_NONE;
    long size_ = 10;
    mutable XVT_FNTID font_ = NULL_FNTID;
};
