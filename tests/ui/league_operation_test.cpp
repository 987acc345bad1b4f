// Both copies share the host's current league: while the host user's
// league dialog is open, the remote user cannot make another league
// current; once it closes, he can.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <filesystem>

#include "tests/ui/two_copies.h"

namespace {

namespace fs = std::filesystem;

TEST(LeagueOperation, TheRemoteUserCannotSelectAnotherLeagueWhileTheHostUsersLeagueDialogIsOpen) {
    TwoCopies t(TwoCopies::kScenes);
    ASSERT_TRUE(t.started());
    // A second league beside the sample one.
    const fs::path rosters = fs::path(t.root()) / "data" / "rosters";
    fs::copy_file(rosters / "2026DM.LEG", rosters / "2026XY.LEG");
    // The host user makes the sample league current.
    ASSERT_EQ(t.host("scene 0 league_picker 2026DM"), "ok league_picker");
    ASSERT_EQ(t.host("scene 0 league_picker_select"), "picked selected current 2026DM");
    hs::Screen& s = t.display().screen();
    ASSERT_EQ(t.host("scene 1 league_picker 2026XY"), "ok league_picker");
    WINDOW picker = t.display().wait_window("League Picker", 20000);
    ASSERT_NE(picker, NULL_WIN);
    ASSERT_TRUE(t.display().settle());

    // The host user opens a dialog over the current league (his league
    // options need it chosen in his main window); the script lines after
    // it run while it is open.
    ASSERT_EQ(t.host("scene 0 manager_select 0 - - leagues").rfind("ok", 0), 0u);
    const std::string lines = "menu Manager 60\nwait-enabled \"Sound Settings for League\"\nstate\n";
    ASSERT_EQ(::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL), ssize_t(lines.size()));
    const std::string during = t.host_reply();
    ASSERT_EQ(during.rfind("state ", 0), 0u);
    ASSERT_TRUE(t.display().settle());
    // The remote copy's input is blocked, and his click selects nothing.
    s.click(s.find_control(picker, "Select"));
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.host("scene 1 league_picker_result"), "picked none current 2026DM blocked 1");
    // Even a command that reached the remote copy changes nothing.
    EXPECT_EQ(t.host("scene 1 league_picker_select"), "picked refused current 2026DM");

    EXPECT_EQ(t.host("click \"Sound Settings for League\" Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(s.trapped_by(), NULL_WIN) << "unblocked when the dialog closed";
    ASSERT_TRUE(s.click(s.find_control(picker, "Select")));
    ASSERT_TRUE(t.display().settle());
    EXPECT_EQ(t.host("scene 1 league_picker_result"), "picked selected current 2026XY blocked 0");
    EXPECT_EQ(t.state()["block_depth"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

}  // namespace
