// The end of a users' game through both copies, by the box score's choice:
// "Same Teams" closes both game screens and opens the next game's set-up on
// both screens with the clubs and date of the game, "End Game" opens none.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>
#include <vector>

#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace same_teams_test {

namespace {

// List buttons of the set-up, in the order the window makes them.
enum List { kVisitorLeague, kVisitorTeam, kVisitorManager, kHomeLeague, kHomeTeam, kMonth, kDay, kHomeManager, kDayNight };

std::string sel(int list, int row) { return "select \"Game Setup\" " + std::to_string(list) + " " + std::to_string(row); }

class GameEnd : public TwoCopiesTest {
protected:
    GameEnd() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    hs::Screen& remote() { return t.display().screen(); }
    // What the remote user's set-up shows in its drop-down lists.
    std::vector<std::string> RemoteChoices() {
        std::vector<std::string> out;
        WINDOW w = remote().find_window("Game Setup");
        if (const hs::Window* k = w ? remote().find(w) : nullptr)
            for (WINDOW c : k->children)
                if (const hs::Window* l = remote().find(c); l && l->type == WC_LISTBUTTON) {
                    std::string shown;
                    for (const hs::ListRow& r : l->rows)
                        if (r.selected) shown = r.text;
                    out.push_back(shown);
                }
        return out;
    }
    int RemoteSetUps() {
        int n = 0;
        for (WINDOW w : remote().top_windows()) n += remote().title(w) == "Game Setup";
        return n;
    }
    // An exhibition game of two clubs of the sample league, through the
    // set-up: what the remote user's set-up showed before Play Ball.
    std::vector<std::string> PlayBall() {
        EXPECT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
        EXPECT_TRUE(settle());
        for (const std::string& line : {sel(kVisitorLeague, 0), sel(kVisitorTeam, 0), sel(kHomeLeague, 0),
                                        sel(kHomeTeam, 1), sel(kMonth, 4), sel(kDay, 9), sel(kDayNight, 0)})
            EXPECT_EQ(t.host(line), "ok select") << line;
        EXPECT_TRUE(settle());
        std::vector<std::string> shown = RemoteChoices();
        EXPECT_EQ(t.host("click \"Game Setup\" \"Play Ball\""), "ok click");
        EXPECT_TRUE(settle());
        return shown;
    }
    // The game is over; the host user's box score window takes the choice.
    void EndWith(const std::string& choice) {
        ASSERT_EQ(t.scene(0, "between_case", "endofgame=1 inning=9 half=0 home=5 away=3").reply, "ok case");
        ASSERT_TRUE(t.send_scene(1, "between_step"));
        ASSERT_EQ(t.host("wait-enabled \"Game is Over\""), "");
        ASSERT_EQ(t.host("click \"Game is Over\" \"End Game\""), "ok click");
        ASSERT_EQ(t.host("wait-enabled Stats"), "");
        ASSERT_EQ(t.host("click Stats \"" + choice + "\""), "ok click");
        const std::string reply = t.host_reply();
        EXPECT_NE(reply.find("screen=closed"), std::string::npos) << reply;
        ASSERT_TRUE(settle());
    }
};

TEST_F(GameEnd, SameTeamsOpensTheNextSetUpOnBothScreensWithTheSameClubs) {
    const std::vector<std::string> before = PlayBall();
    ASSERT_GE(before.size(), 9u);
    EXPECT_EQ(RemoteSetUps(), 0) << "Play Ball closed the set-up";
    EndWith("Same Teams");
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
    ASSERT_EQ(RemoteSetUps(), 1);
    const std::vector<std::string> after = RemoteChoices();
    ASSERT_GE(after.size(), 9u);
    for (List l : {kVisitorLeague, kVisitorTeam, kHomeLeague, kHomeTeam, kMonth, kDay, kDayNight})
        EXPECT_EQ(after[l], before[l]) << "list " << int(l);
}

TEST_F(GameEnd, EndGameOpensNoSetUp) {
    PlayBall();
    EndWith("End Game");
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 0");
    EXPECT_EQ(RemoteSetUps(), 0);
}

}  // namespace

}  // namespace same_teams_test
