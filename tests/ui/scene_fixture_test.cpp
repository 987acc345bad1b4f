// The test-only scenes run on the copy the host script names: the host
// user's on its own screen, the remote user's on the display.
#include <gtest/gtest.h>

#include "tests/ui/two_copies.h"

class SceneFixture : public TwoCopiesTest {
protected:
    SceneFixture() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(SceneFixture, EachCopyOpensItsSceneOnItsOwnScreen) {
    EXPECT_EQ(t.scene(0, "side").reply, "side 0");
    EXPECT_EQ(t.scene(1, "side").reply, "side 1");
    EXPECT_EQ(t.scene(0, "plain_window", "Home").reply, "ok Home");
    EXPECT_EQ(t.scene(1, "plain_window", "Away").reply, "ok Away");
    hs::Screen& remote = t.display().screen();
    ASSERT_TRUE(t.display().pump_until([&] { return remote.find_window("Away") != NULL_WIN; }, 20000));
    EXPECT_EQ(remote.find_window("Home"), NULL_WIN);
    EXPECT_NE(t.host("describe Home").find("Press"), std::string::npos);
    EXPECT_EQ(t.host("describe Away").rfind("error", 0), 0u) << "the remote copy's window is not on the host";
    EXPECT_EQ(t.scene(1, "nothing").reply, "error scene: nothing");
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

class SceneFixtureProduct : public TwoCopiesTest {};

TEST_F(SceneFixtureProduct, TheProductHasNoScenes) {
    EXPECT_EQ(t.scene(0, "side").reply, "error scene: none in this build");
    EXPECT_EQ(t.scene(1, "side").reply, "error scene: none in this build");
}
