// Both programs in a person's windows, worked by real X input: what the X
// server shows is the desktop each program's screen drew, and the person's
// clicks and keys choose a league and work the menus on both screens.
#include "tests/window/person_windows.h"

#include <sys/stat.h>

#include <map>

namespace {

// The pixels of a window's rectangle (client coordinates of the Manager).
std::vector<uint32_t> region(XPerson& x, xcb_window_t w, int left, int top, int right, int bottom) {
    int width = 0, height = 0;
    const std::vector<uint32_t> all = x.pixels(w, &width, &height);
    std::vector<uint32_t> out;
    for (int y = top + 40; y < bottom + 40 && y < height; ++y)
        for (int i = left; i < right && i < width; ++i) out.push_back(all[size_t(y) * size_t(width) + size_t(i)]);
    return out;
}

bool stands(const std::string& describe) { return describe.rfind("describe window", 0) == 0; }

TEST_F(PersonWindows, ALeagueIsChosenAndTheMenusWorkedByMouseAndKeys) {
    // The remote user clicks the first league: its clubs fill the Teams list.
    const std::vector<uint32_t> teams_before = region(*x_, remote_win_, 460, 64, 650, 150);
    click(remote_win_, 50, 31);
    EXPECT_NE(region(*x_, remote_win_, 460, 64, 650, 150), teams_before) << "no clubs shown for the league";
    expect_one_picture(remote_win_, root_ + "/remote.png");

    // The host user clicks a league (beside the chat window that opened on
    // his screen when the remote user came): the leaders' fields, which
    // need one, can then be chosen from the Options menu by mouse.
    EXPECT_FALSE(stands(host("describe \"League Leaders\"")));
    click(host_win_, 400, 31);
    click_desktop(host_win_, 100, 30);   // "Options" on the menu bar
    click_desktop(host_win_, 110, 185);  // "League Leaders Fields..."
    EXPECT_TRUE(stands(host("describe \"League Leaders\""))) << "the menu item did not open its dialog";
    expect_one_picture(host_win_, root_ + "/host.png");
    // Esc presses the dialog's Cancel button.
    key(host_win_, XPerson::kEscape);
    EXPECT_FALSE(stands(host("describe \"League Leaders\""))) << "Esc left the dialog open";

    // By keyboard: Alt+O drops Options down, S chooses "Sound Settings...".
    key(host_win_, 'o', {XPerson::kAlt});
    key(host_win_, 's');
    EXPECT_TRUE(stands(host("describe \"Sound Settings for League\""))) << "the keys did not choose the item";
    expect_one_picture(host_win_, root_ + "/host.png");
    key(host_win_, XPerson::kEscape);
    EXPECT_FALSE(stands(host("describe \"Sound Settings for League\"")));

    // F1 over the remote user's Manager: the help window opens on his
    // screen, over the lists.
    const std::vector<uint32_t> lists = region(*x_, remote_win_, 12, 64, 440, 400);
    key(remote_win_, XPerson::kF1);
    EXPECT_NE(region(*x_, remote_win_, 12, 64, 440, 400), lists) << "F1 showed no help";
    expect_one_picture(remote_win_, root_ + "/remote.png");

}

// The host user edits a pitcher's card: a league, a club and a player
// chosen by clicks, the card editor from the Player menu by keys, the
// first name typed into where he clicked, OK pressed. Opened again, the
// card holds what he typed.
TEST_F(PersonWindows, ACardIsEditedAndStored) {
    const std::string card = "\"Update Pitcher - Frank Ashford\"", edited = "\"Update Pitcher - Franky Ashford\"";
    click(host_win_, 400, 31);  // 2026 Demo
    click(host_win_, 500, 65);  // Pine Valley
    click(host_win_, 720, 48);  // Ashford, Frank
    key(host_win_, 'p', {XPerson::kAlt});
    key(host_win_, 'u');  // "Update Player..."
    ASSERT_TRUE(stands(host("describe " + card))) << "the card editor did not open";
    // The first name's field: a click behind "Frank", then a letter typed.
    click(host_win_, 480, 193);
    type(host_win_, "y");
    EXPECT_NE(host("describe " + card).find("\"Franky\""), std::string::npos) << host("describe " + card);
    expect_one_picture(host_win_, root_ + "/host.png");
    click(host_win_, 701, 571);  // OK
    EXPECT_FALSE(stands(host("describe " + card))) << "OK left the card editor open";
    key(host_win_, 'p', {XPerson::kAlt});
    key(host_win_, 'u');
    EXPECT_TRUE(stands(host("describe " + edited))) << "the card did not keep the edit";
    // His wins, 8: a double click on the number selects it, 9 typed
    // replaces it, and OK keeps it.
    EXPECT_EQ(host("describe " + edited).find("\"9\""), std::string::npos);
    double_click(host_win_, 412, 254);
    type(host_win_, "9");
    click(host_win_, 701, 571);  // OK
    EXPECT_FALSE(stands(host("describe " + edited))) << "OK left the card editor open";
    key(host_win_, 'p', {XPerson::kAlt});
    key(host_win_, 'u');
    const std::string wins = host("describe " + edited);
    EXPECT_NE(wins.find("\"9\""), std::string::npos) << "the wins were not kept: " << wins.substr(0, 300);
    key(host_win_, XPerson::kEscape);
}

}  // namespace

namespace {

// The files under a folder, each with its inode, size and time of its
// last change: a file written (or replaced by a rename) shows.
std::map<std::string, std::string> files_under(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        struct stat st {};
        if (!e.is_regular_file() || ::stat(e.path().c_str(), &st) != 0) continue;
        out[e.path().string()] = std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
                                 std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return out;
}

// The scheduled game of the sample league's first day, set up by the
// host's script; then a person's clicks only: Play Ball on the host user's
// set-up, the play command on the game screen's toolbar by the host user
// (the home club fields) and by the remote user (his club bats): the play
// is told in the play-by-play on both screens. Then the remote user's
// window is closed by the window manager: his session ends, the display
// ends well, the host program goes on and no league file changes.
TEST_F(PersonWindows, APlayIsPlayedByClicksAndTheWindowManagerClosesAWindow) {
    ASSERT_EQ(host("seed 7"), "ok seed");
    ASSERT_EQ(host("play-delays off"), "ok play-delays");
    ASSERT_EQ(host("schedule-game 2026DM 0 0"), "ok schedule-game 0 at 1");
    ASSERT_EQ(host("wait-enabled \"Game Setup\""), "");
    // Both copies at rest with the set-up open (a key that does nothing):
    // the host program answers its window's input only once its remote
    // copy waits for nothing from the display either.
    key(host_win_, XPerson::kShift);
    click_desktop(host_win_, 275, 608);  // Play Ball
    // A key that does nothing: each screen is shown once both copies rest.
    key(host_win_, XPerson::kShift);
    key(remote_win_, XPerson::kShift);
    // The play-by-play under the field (client points of the game screen).
    const std::vector<uint32_t> told_host = region(*x_, host_win_, 350, 560, 668, 645),
                                told_remote = region(*x_, remote_win_, 350, 560, 668, 645);
    click_desktop(host_win_, 606, 90);    // PLAY, the home club's
    click_desktop(remote_win_, 606, 90);  // PLAY, the visitors'
    EXPECT_NE(region(*x_, host_win_, 350, 560, 668, 645), told_host) << "no play told on the host user's screen";
    EXPECT_NE(region(*x_, remote_win_, 350, 560, 668, 645), told_remote) << "no play told on the remote user's screen";
    // The host user's screen as the visitors' play left it.
    key(host_win_, XPerson::kShift);
    expect_one_picture(host_win_, root_ + "/host.png");
    expect_one_picture(remote_win_, root_ + "/remote.png");

    // The host user's chat line comes to the front of the remote user's
    // screen in his chat window, which stands beside the game screen's
    // boxes, never over them: each box keeps its pixels.
    struct Box {
        const char* name;
        int left, top, right, bottom;  // desktop points
    };
    const Box boxes[] = {{"batter and pitcher lines", 188, 70, 426, 153}, {"toolbar", 585, 70, 828, 153},
                         {"line score", 188, 596, 293, 665},               {"play-by-play", 346, 596, 670, 688},
                         {"odds", 907, 562, 1010, 705}};
    auto pixels = [&](const Box& b) { return region(*x_, remote_win_, b.left, b.top - kTop, b.right, b.bottom - kTop); };
    std::vector<std::vector<uint32_t>> shown;
    for (const Box& b : boxes) shown.push_back(pixels(b));
    int w = 0, h = 0;
    const std::vector<uint32_t> desktop = x_->pixels(remote_win_, &w, &h);
    ASSERT_EQ(host("click \"Chat Window\" Send"), "ok click");
    key(remote_win_, XPerson::kShift);
    EXPECT_NE(x_->pixels(remote_win_, &w, &h), desktop) << "the chat line did not come to the remote user's front";
    for (size_t i = 0; i < std::size(boxes); ++i)
        EXPECT_EQ(pixels(boxes[i]), shown[i]) << "the chat window covers the game screen's " << boxes[i].name;

    const std::map<std::string, std::string> before = files_under(root_ + "/data");
    x_->close_by_window_manager(remote_win_);
    // The game's saving question is the host user's: he discards it.
    ASSERT_EQ(host("wait-window Question"), "") << "no question on the host user's screen";
    click_desktop(host_win_, 512, 440);  // Discard
    EXPECT_EQ(host("wait-unlinked"), "") << "the remote user's session did not end";
    int status = -1;
    ASSERT_EQ(::waitpid(display_, &status, 0), display_);
    display_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the display ended with " << status;
    EXPECT_TRUE(stands(host("describe Manager"))) << "the host program did not go on";
    EXPECT_EQ(files_under(root_ + "/data"), before) << "closing the window changed a league file";
}

}  // namespace
