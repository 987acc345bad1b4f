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
