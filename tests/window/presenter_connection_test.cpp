// A program checks the X display before it connects anywhere, then opens
// its window: on a bare server (no other client, so it resets whenever its
// last client leaves and refuses connections meanwhile) the window must
// still open once the check said it could.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/xvt/present/presenter.h"
#include "platform/xvt/screen/screen.h"
#include "tests/window/xvfb.h"

namespace {

TEST(PresenterConnection, AWindowOpensWhereverTheCheckSaidItCould) {
    pid_t xvfb = -1;
    std::string display;
    ASSERT_TRUE(start_xvfb("800x600x24", 60000, &xvfb, &display, /*resets=*/true));
    const char* was = std::getenv("DISPLAY");
    const std::string before = was ? was : "";
    ::setenv("DISPLAY", display.c_str(), 1);
    hs::Screen screen(true);
    // Each window closed is the server's last client: it resets, and a
    // check made meanwhile may say no (the next round tries again).
    int checked = 0, refused = 0;
    for (int round = 0; round < 20; ++round) {
        std::string why;
        if (!hs::Presenter::available(&why)) continue;
        ++checked;
        refused += hs::Presenter::open(screen, "check", &why) == nullptr;
    }
    stop_xvfb(&xvfb);
    if (was) ::setenv("DISPLAY", before.c_str(), 1);
    else ::unsetenv("DISPLAY");
    EXPECT_GT(checked, 0);
    EXPECT_EQ(refused, 0) << "of " << checked << " windows the check allowed";
}

}  // namespace

// One person's two windows on one X screen: side by side when the screen
// holds both, else the second a little down and right of the first, never
// on top of it exactly.
TEST(PresenterPlace, TheSecondWindowOpensBesideTheFirstWhenThereIsRoom) {
    struct Case {
        hs::Presenter::Place place;
        int screen_width;
        std::pair<int, int> at;
    };
    const Case cases[] = {
        {hs::Presenter::kFirstWindow, 2080, {0, 0}},
        {hs::Presenter::kFirstWindow, 800, {0, 0}},
        {hs::Presenter::kSecondWindow, 2080, {1032, 0}},
        {hs::Presenter::kSecondWindow, 2056, {1032, 0}},
        {hs::Presenter::kSecondWindow, 2055, {48, 48}},
        {hs::Presenter::kSecondWindow, 1280, {48, 48}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hs::Presenter::place(c.place, c.screen_width, 1024), c.at) << c.screen_width;
}
