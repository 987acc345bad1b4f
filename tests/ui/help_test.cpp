// Help through both copies: the installation's help file is read by each
// copy's start-up, the game screen associates its window and play items
// with their topics, and a help request or the main window's help command
// shows the topic in a window on the screen of the user who asked only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Help : public TwoCopiesTest {
protected:
    Help() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    hs::Screen& remote() { return t.display().screen(); }
    // The remote user's help request over his game screen: the window
    // itself (kind 1) or one of its menu items (kind 2, by tag).
    void AskHelp(int16_t kind, uint32_t tid) {
        WINDOW visitor = remote().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
        EVENT ev{};
        ev.type = E_HELP;
        ev.v.help.obj = visitor;
        ev.v.help.tid_kind = kind;
        ev.v.help.tid = tid;
        remote().post(visitor, ev);
        ASSERT_TRUE(settle());
    }
    std::string Shown(WINDOW w) {
        std::string all;
        for (const std::string& line : t.display().shown_texts(w)) all += line + "\n";
        return all;
    }
};

TEST_F(Help, TheGameScreensTopicsShowOnTheScreenOfTheUserWhoAsked) {
    EXPECT_TRUE(fs::exists(fs::path(t.root()) / "data/game/helpwick")) << "the host program installs its help";
    // The host user's press hands the turn (and the whole event mask) to
    // the remote user.
    ASSERT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
    ASSERT_TRUE(settle());

    AskHelp(XVT_HELP_TID_WIN, 0);
    WINDOW topic = remote().find_window("The Game Screen");
    ASSERT_NE(topic, NULL_WIN) << "the window's topic";
    EXPECT_TRUE(has(Shown(topic), "The manager whose turn it is")) << Shown(topic);
    EXPECT_EQ(t.host("count-windows \"The Game Screen\""), "count 0") << "nothing on the host user's screen";
    EXPECT_TRUE(remote().snapshot(topic, t.root() + "/help_game_screen.png"));

    // An item's topic replaces it in the same window.
    AskHelp(XVT_HELP_TID_MENU, 312);
    EXPECT_EQ(remote().find_window("The Game Screen"), NULL_WIN);
    topic = remote().find_window("Lineups");
    ASSERT_NE(topic, NULL_WIN) << "item 312's topic";
    EXPECT_TRUE(has(Shown(topic), "Drag players between the lineup and the bench")) << Shown(topic);
    // An item without a topic shows nothing new.
    AskHelp(XVT_HELP_TID_MENU, 9999);
    EXPECT_NE(remote().find_window("Lineups"), NULL_WIN);

    ASSERT_TRUE(remote().close(topic));
    ASSERT_TRUE(settle());
    EXPECT_EQ(remote().find_window("Lineups"), NULL_WIN);
    EXPECT_EQ(t.host("count-windows Lineups"), "count 0");
}

}  // namespace
