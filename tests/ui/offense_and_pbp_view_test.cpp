// Through both copies: every strategy the batting user's screen offers is
// played, never answered with an error; the play-by-play view keeps the
// newest plays in sight.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"

namespace {

class BattingUser : public TwoCopiesTest {
protected:
    BattingUser() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    void Prepare() override {
        visitor = t.display().screen().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
    }
    std::map<std::string, std::string> State(int side) {
        return t.scene(side, "game_state");
    }
    bool Offered(MENU_TAG m) {
        const hs::MenuEntry* e = t.display().screen().menu_item(visitor, m);
        return e && e->enabled;
    }
    // The play's end reaches the host user's screen after the display has
    // fallen quiet: look again until one of the screens is free.
    void SettlePlay() {
        for (int tries = 0; tries < 20; ++tries) {
            ASSERT_TRUE(t.settle());
            if (State(0)["mask"] == "ffffffffffffffff" || State(1)["mask"] == "ffffffffffffffff") return;
        }
        ADD_FAILURE() << "neither screen took input again after the play";
    }

    WINDOW visitor = NULL_WIN;
};

TEST_F(BattingUser, EveryOfferedStealIsPlayedWhereverTheRunnersStand) {
    struct Case {
        const char* bases;  // runners on first, second, third
        bool steal, hit_and_run, squeeze;
    };
    const Case cases[] = {
        {"0 0 1", true, false, true},   // the runner on third goes home
        {"0 1 1", true, false, true},
        {"1 1 1", true, false, true},
        {"0 1 0", true, true, false},
        {"1 0 1", true, false, true},
    };
    hs::Screen& s = t.display().screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bases);
        // The host user's press: the defence is ready and the turn passes.
        if (State(0)["defenseReady"] == "0") {
            ASSERT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
            SettlePlay();
        }
        ASSERT_EQ(State(1)["half"], "0") << "the remote user still bats";
        ASSERT_EQ(t.scene(0, "faults_bases", std::string(c.bases) + " 0").reply, "ok");
        // The refreshed items reach the display one request at a time.
        t.display().pump_until(
            [&] { return Offered(305) == c.steal && Offered(306) == c.hit_and_run && Offered(308) == c.squeeze; },
            TwoCopies::kWaitMs);
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(Offered(305), c.steal);
        EXPECT_EQ(Offered(306), c.hit_and_run);
        EXPECT_EQ(Offered(308), c.squeeze);
        const int plays = std::stoi(State(1)["pspointer"]);
        const size_t messages = s.posted().size();
        ASSERT_TRUE(s.choose_menu(visitor, 305));
        SettlePlay();
        EXPECT_EQ(s.posted().size(), messages) << s.posted().back().text;
        EXPECT_EQ(s.find_window("Error"), NULL_WIN);
        EXPECT_EQ(std::stoi(State(1)["pspointer"]), plays + 1) << "the steal was played";
    }
}

TEST_F(BattingUser, ThePlayByPlayViewShowsTheNewestPlays) {
    for (int i = 1; i <= 40; ++i)
        ASSERT_EQ(t.scene(1, "pbp_put", "1 Play~number~" + std::to_string(i) + ".").reply, "ok same=1");
    ASSERT_TRUE(t.settle());
    hs::Screen& s = t.display().screen();
    const hs::TextEdit* view = s.tx(s.tx_of(visitor, 0));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->pars.back(), "Play number 40.");
    const hs::FontFace& f = s.fonts().face(view->font);
    const int line_h = f.metrics().ascent + f.metrics().descent + f.metrics().leading;
    const int shown = (view->rect.bottom - view->rect.top - 4) / line_h;
    ASSERT_LT(shown, int(view->pars.size())) << "more plays than the view holds";
    EXPECT_EQ(view->top + shown, int(view->pars.size())) << "the last play on the view's last line";

    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(s.snapshot(visitor, dir + "/pbp_newest.png"));
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/pbp_newest_home.png"), "ok snapshot");
}

}  // namespace
