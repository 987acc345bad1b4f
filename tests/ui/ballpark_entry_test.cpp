// The ballpark entry as a person's game begins: each user's screen shows
// the home club's ballpark, its picture under its name, for a moment after
// Play Ball and before his game screen opens, unless the host user's
// Miscellaneous options say "Don't show ballpark entry". The evidence is
// the windows the remote user's display made and took away during Play
// Ball, the host user's desktop while the entry stands, and the waits the
// host is asked for.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/stream_contents.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace ballpark_entry_test {

namespace {

namespace fs = std::filesystem;

constexpr int kEntryMs = 1500;  // how long the entry stands

std::set<std::string> toptitles(hs::Screen& s) {
    std::set<std::string> out;
    for (WINDOW w : s.top_windows()) out.insert(s.title(w));
    return out;
}

class BallparkEntry : public TwoCopiesFixture<::testing::TestWithParam<bool>> {
protected:
    BallparkEntry() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}
    void TearDown() override {
        t.display().set_after_packet(nullptr);
        if (t.started()) { EXPECT_EQ(t.scene(0, "pace_waits", "off").reply, "ok"); }
        TwoCopiesFixture::TearDown();
    }
    // The host user switches the entry off in his Miscellaneous options.
    void SwitchOff() {
        const std::string line = "menu Manager " + std::to_string(CMD_MISC_OPTIONS) + "\n";
        ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
        ASSERT_EQ(t.host("wait-enabled Miscellaneous"), "");
        ASSERT_EQ(t.host("click Miscellaneous \"Don't show ballpark entry\""), "ok click");
        ASSERT_EQ(t.host("click Miscellaneous OK"), "ok click");
        ASSERT_EQ(t.host_reply(), "ok menu");
        ASSERT_TRUE(t.settle());
    }
    // An exhibition game of two clubs of the sample league, set up by the
    // host user.
    void SetUpGame() {
        ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
        ASSERT_TRUE(t.settle());
        for (const char* line : {"select \"Game Setup\" 0 0", "select \"Game Setup\" 1 0", "select \"Game Setup\" 3 0",
                                 "select \"Game Setup\" 4 1", "select \"Game Setup\" 5 4", "select \"Game Setup\" 6 9",
                                 "select \"Game Setup\" 8 0"})
            ASSERT_EQ(t.host(line), "ok select") << line;
        ASSERT_TRUE(t.settle());
    }
};

TEST_P(BallparkEntry, ShowsTheHomeParkOnBothScreensAsTheGameBeginsUnlessSwitchedOff) {
    const bool off = GetParam();
    if (off) SwitchOff();
    SetUpGame();
    hs::Screen& remote = t.display().screen();
    const std::set<std::string> before = toptitles(remote);
    // Every window the remote user's display holds while Play Ball runs;
    // the entry written once its picture is drawn (its middle no longer
    // the blank window's white).
    std::set<std::string> seen;
    const std::string remotePng = picture_snapshot(off ? "entry_remote_off" : "entry_remote");
    fs::remove(remotePng);
    bool written = false;
    t.display().set_after_packet([&] {
        for (WINDOW w : remote.top_windows()) {
            const std::string title = remote.title(w);
            if (before.count(title) || title.empty()) continue;
            seen.insert(title);
            const hs::Window* k = remote.find(w);
            if (!written && k && title.find(" at ") == std::string::npos &&
                screen_pixel(remote, w, (k->rect.right - k->rect.left) / 2, (k->rect.bottom - k->rect.top) / 2) !=
                    0xFFFFFF)
                written = remote.snapshot(w, remotePng);
        }
    });
    const std::string hostPng = picture_snapshot(off ? "entry_host_off" : "entry_host");
    fs::remove(hostPng);
    ASSERT_EQ(t.scene(0, "pace_waits", "on " + hostPng + " " + std::to_string(kEntryMs) + " top").reply, "ok");
    ASSERT_EQ(t.host("click \"Game Setup\" \"Play Ball\""), "ok click");
    ASSERT_TRUE(t.settle());
    t.display().set_after_packet(nullptr);

    // Gone again once the game screens stand: only the game screen is new.
    const std::set<std::string> after = toptitles(remote);

    std::vector<std::string> gone, added;
    for (const std::string& s : seen) (after.count(s) ? added : gone).push_back(s);
    ASSERT_EQ(added.size(), 1u) << "the remote user's game screen";
    EXPECT_NE(added[0].find(" at "), std::string::npos) << added[0];
    std::istringstream waits(t.scene(0, "pace_waits", "read").reply.substr(3));
    int entries = 0;
    for (std::string w; std::getline(waits, w, ',');) entries += w == std::to_string(kEntryMs);
    if (off) {
        EXPECT_TRUE(gone.empty()) << "no entry: " << (gone.empty() ? "" : gone[0]);
        EXPECT_EQ(entries, 0);
        EXPECT_FALSE(fs::exists(hostPng));
    } else {
        // The home club's park, by its name, on the remote user's display;
        // the host user's desktop while his stands; each for its moment.
        ASSERT_EQ(gone.size(), 1u);
        EXPECT_FALSE(gone[0].empty());
        EXPECT_TRUE(written);
        EXPECT_EQ(entries, 2) << "one on each screen";
        EXPECT_TRUE(fs::exists(hostPng));
        EXPECT_EQ(t.host("count-windows \"" + gone[0] + "\""), "count 0") << "the host user's entry is gone too";
    }
    // The park is the home club's own, as its file in the league has it:
    // the entry is titled with its name, the game screen shows its picture.
    SceneValues park = t.scene(0, "game_park");
    ASSERT_TRUE(park.ok()) << park.reply;
    const int slot = std::atoi(park["slot"].c_str());
    std::ifstream in(fs::path(t.root()) / "data" / "rosters" / ("2026DM.B" + std::to_string(slot)), std::ios::binary);
    const std::string file = kvtest::stream_contents(in);
    ASSERT_GE(file.size(), park::kName + 21);
    std::string name = file.substr(park::kName, 21);
    name.erase(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    ASSERT_FALSE(name.empty());
    std::string shown = name;
    std::replace(shown.begin(), shown.end(), ' ', '_');
    EXPECT_EQ(park["name"], shown);
    EXPECT_EQ(park["number"], std::to_string(slot + 1)) << "the club's park by its slot";
    if (!off) { EXPECT_EQ(gone.at(0), name); }
    char picture[16];
    std::snprintf(picture, sizeof picture, "bp%03dd", slot + 1);
    EXPECT_EQ(t.scene(0, "game_state")["picture"], picture);
    EXPECT_EQ(t.state()["duringgame"], "1");
}

INSTANTIATE_TEST_SUITE_P(, BallparkEntry, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Off" : "On"; });

}  // namespace

}  // namespace ballpark_entry_test
