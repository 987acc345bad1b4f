// The settings files read by the application's start-up: a short file sets
// only what it holds, a family name is bounded and ends at its first NUL,
// a missing file is no error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/kit/settings_files.h"

namespace {

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kv_settings_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        std::snprintf(dir_.path, sizeof dir_.path, "%s", root_.c_str());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void write(const char* name, const std::string& bytes) {
        std::ofstream(root_ + "/" + name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    static std::string le32(uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    }
    std::string root_;
    s_dir dir_{};
};

TEST_F(SettingsFiles, ColourFileSetsWhatItHolds) {
    struct Case {
        std::string bytes;
        bool text, background;
    } cases[] = {
        {le32(0x07000000) + le32(0x0BFFFFFF), true, true},
        {le32(0x07000000), true, false},
        {le32(0x07000000) + "\x01\x02", true, false},
        {"\x01\x02", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        write(kColourFile, c.bytes);
        SettingsColours got = readcolourfile(&dir_);
        SCOPED_TRACE(c.bytes.size());
        EXPECT_TRUE(got.present);
        EXPECT_FALSE(got.damaged);
        EXPECT_EQ(got.has_text, c.text);
        EXPECT_EQ(got.has_background, c.background);
        if (c.text) { EXPECT_EQ(got.text, 0x07000000u); }
        if (c.background) { EXPECT_EQ(got.background, 0x0BFFFFFFu); }
    }
    std::filesystem::remove(root_ + "/" + kColourFile);
    EXPECT_FALSE(readcolourfile(&dir_).present);
}

TEST_F(SettingsFiles, FontFileFamilyIsBoundedAndEndsAtItsNul) {
    write(kFontFile, le32(12) + le32(2) + "Courier");
    SettingsFont f = readfontfile(&dir_);
    EXPECT_TRUE(f.has_size && f.has_style);
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.style, 2u);
    EXPECT_EQ(f.family, "Courier");
    EXPECT_EQ(f.apply(PWR_CFont()).GetFamily(), "Courier");

    write(kFontFile, le32(12) + le32(2) + std::string("Arial\0junk", 10));
    EXPECT_EQ(readfontfile(&dir_).family, "Arial");

    // A name longer than the field is cut at the field's size.
    write(kFontFile, le32(12) + le32(2) + std::string(5000, 'x'));
    EXPECT_EQ(readfontfile(&dir_).family.size(), kFontFamilyMax);

    // Without a name the family is empty; with the size alone the font
    // keeps the rest of what it was.
    write(kFontFile, le32(12) + le32(2));
    EXPECT_EQ(readfontfile(&dir_).family, "");
    write(kFontFile, le32(14));
    SettingsFont size_only = readfontfile(&dir_);
    EXPECT_TRUE(size_only.has_size);
    EXPECT_FALSE(size_only.has_style);
    PWR_CFont base("helvetica", 1, 9);
    PWR_CFont applied = size_only.apply(base);
    EXPECT_EQ(applied.GetSize(), 14);
    EXPECT_EQ(applied.GetFamily(), "helvetica");
    EXPECT_EQ(applied.GetStyle(), 1u);
}

}  // namespace
