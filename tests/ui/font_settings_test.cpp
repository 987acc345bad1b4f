// The saved font and the font command through both copies: "font.fil" in
// the game folder at start-up gives each user's windows their text in that
// font, and the host user's font command changes his own windows (and
// writes the file) while the remote user's stay as they were.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"
#include "ui/resources/menus.h"

namespace font_settings_test {

namespace {

namespace fs = std::filesystem;

std::string le32(uint32_t v) {
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

std::string png(TwoCopies& t, const std::string& name) {
    if (const char* keep = std::getenv("KV_FONT_PNG")) return std::string(keep) + "/" + name;
    return t.root() + "/" + name;
}

// The size the remote user's main window draws the sample league's name in.
std::optional<int> remote_league_size(TwoCopies& t) {
    hs::Screen& s = t.display().screen();
    WINDOW manager = s.find_window("Manager");
    return manager ? t.display().text_size(manager, "2026 Demo") : std::nullopt;
}

TwoCopiesSetup with_font_file() {
    TwoCopiesSetup setup;
    setup.game_files = {{"font.fil", le32(22) + le32(0) + "system"}};
    return setup;
}

class SavedFont : public TwoCopiesFixture<> {
protected:
    SavedFont() : TwoCopiesFixture(with_font_file()) {}
};

class FontCommand : public TwoCopiesTest {};

TEST_F(SavedFont, TheRemoteUsersWindowsDrawTheirTextInTheSavedFont) {
    ASSERT_TRUE(settle());
    EXPECT_EQ(remote_league_size(t), 22) << "the league list in the saved size";
    hs::Screen& s = t.display().screen();
    EXPECT_TRUE(s.snapshot(s.find_window("Manager"), png(t, "saved_font_remote.png")));
}

TEST_F(FontCommand, TheHostUsersChosenFontIsSavedAndLeavesTheRemoteUsersWindowsAlone) {
    ASSERT_TRUE(settle());
    const std::optional<int> before = remote_league_size(t);
    ASSERT_TRUE(before.has_value()) << "the remote user's main window shows the sample league";
    ASSERT_NE(*before, 22);
    ASSERT_EQ(t.host("snapshot Manager " + png(t, "font_before_host.png")), "ok snapshot");

    ASSERT_EQ(t.host("answer-font system 22"), "ok answer-font");
    const std::string lines =
            "menu Manager " + std::to_string(CMD_FONT_AND_COLOURS) + "\nwait-enabled \"Update Font\"\nclick \"Update Font\" \"Change Font\"\n"
            "wait-enabled \"Update Font\"\nclick \"Update Font\" \"Save Changes\"\n";
    ASSERT_EQ(::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL), ssize_t(lines.size()));
    EXPECT_EQ(t.host_reply(), "ok click");
    EXPECT_EQ(t.host_reply(), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(settle());

    // The file holds the chosen size, style and family, as start-up reads it.
    EXPECT_EQ(bytes_of(fs::path(t.root()) / "data/game/font.fil"), le32(22) + le32(0) + "system");
    // The host user's reopened main window draws with the new font.
    ASSERT_EQ(t.host("snapshot Manager " + png(t, "font_after_host.png")), "ok snapshot");
    EXPECT_NE(bytes_of(png(t, "font_before_host.png")), bytes_of(png(t, "font_after_host.png")));
    // The remote user's copy keeps its own environment.
    EXPECT_EQ(remote_league_size(t), before);
    // The font dialog was the host user's: the remote display showed none.
    for (const hs::Posted& p : t.display().screen().posted()) EXPECT_NE(p.kind, "font");
}

}  // namespace

}  // namespace font_settings_test
