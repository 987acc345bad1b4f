// Both programs in a person's windows, worked by real X input: what the X
// server shows is the desktop each program's screen drew, and the person's
// clicks and keys choose a league and work the menus on both screens.
#include "tests/window/person_windows.h"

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
    key(host_win_, XPerson::kEscape);
}

}  // namespace
