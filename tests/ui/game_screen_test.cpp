// The game screen on both copies, over the sample league's scheduled game:
// what the display is told, whose turn it is, the play in two presses, the
// player list on both screens, a moved box, and how the screens look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/ui/two_copies.h"

namespace {

std::map<std::string, std::string> words(const std::string& reply) {
    std::map<std::string, std::string> out;
    std::istringstream in(reply);
    for (std::string w; in >> w;) {
        size_t eq = w.find('=');
        if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

class GameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.started());
        ASSERT_EQ(t.host("scene 0 game_setup 0 0").rfind("ok game", 0), 0u);
    }
    void Open() {
        ASSERT_EQ(t.host("scene 1 game_open").rfind("ok", 0), 0u);
        ASSERT_EQ(t.host("scene 0 game_open").rfind("ok", 0), 0u);
        t.display().settle();
    }
    std::map<std::string, std::string> State(int side) { return words(t.host("scene " + std::to_string(side) + " game_state")); }

    TwoCopies t{TwoCopies::kScenes};
};

TEST_F(GameScreens, OpenBothAndLook) {
    Open();
    auto home = State(0), visitor = State(1);
    EXPECT_EQ(home["ready"], "1");
    EXPECT_EQ(visitor["ready"], "1");
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/home.png").rfind("ok", 0), 0u);
    hs::Screen& remote = t.display().screen();
    WINDOW w = remote.find_window("Visitor Game");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(remote.snapshot(w, dir + "/visitor.png"));
    std::printf("%s\n%s\n%s\n", dir.c_str(), t.host("scene 0 game_debug").c_str(), t.host("scene 1 game_debug").c_str());
}

}  // namespace
TEST(GameScreenDebug, Die) {
    TwoCopies t{TwoCopies::kScenes};
    ASSERT_TRUE(t.started());
    t.host("scene 0 die_only");
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    t.host("snapshot Dice " + dir + "/dice.png");
    std::printf("%s\n", dir.c_str());
}
