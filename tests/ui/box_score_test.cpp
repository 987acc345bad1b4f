// The box score window on both copies over a game in progress: the viewing
// and end-of-game modes, the arrangement and story passed to the host's box
// score, the comment, the print file written, the two endings and the close
// box, and how the window looks on each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ui/help_check.h"
#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"

namespace box_score_test {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool lists(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return has(l, part); });
}

class BoxScoreWindows : public TwoCopiesTest {
protected:
    BoxScoreWindows() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    std::string State(int side) { return t.scene(side, "boxscore_state").reply; }
    std::string Rows(int side) { return t.scene(side, "boxscore_rows").reply; }
    WINDOW RemoteStats() {
        EXPECT_TRUE(t.settle());
        return t.display().screen().find_window("Stats");
    }
    // Closing runs the game screens' repaint first: the window is gone once
    // the display has carried out the whole close, however long it takes.
    bool RemoteStatsGone() {
        return t.display().pump_until([&] { return t.display().screen().find_window("Stats") == NULL_WIN; }, 10000);
    }
    std::string png(const std::string& name) {
        fs::create_directories(t.root() + "/png");
        return t.root() + "/png/" + name;
    }
};

TEST_F(BoxScoreWindows, ViewingModeShowsOnlyTheOutputButtonsAndTheBoxScoreOnBothScreens) {
    for (int side : {1, 0}) {
        ASSERT_EQ(t.scene(side, "boxscore_view").reply, "ok view 3") << side;
        const std::string state = State(side);
        EXPECT_TRUE(has(state, "mode=0")) << state;
        EXPECT_TRUE(has(state, "choice=0")) << state;
        const std::string rows = Rows(side);
        EXPECT_TRUE(has(rows, " at ")) << "the host's box score fills the report: " << rows;
        EXPECT_TRUE(has(rows, "AB  R  H RBI")) << rows;
        EXPECT_FALSE(has(rows, "Scoresheet")) << rows;
    }
    WINDOW w = RemoteStats();
    ASSERT_NE(w, NULL_WIN);
    hs::Screen& remote = t.display().screen();
    const std::vector<std::string> shown = remote.describe(w);
    for (const char* present : {"Print...", "Blog...", "Display Game Story On Boxscore"})
        EXPECT_TRUE(lists(shown, present)) << present;
    for (const char* absent : {"Comment...", "Save...", "Same Teams", "End Game"})
        EXPECT_FALSE(lists(shown, absent)) << absent;
    const std::string host = t.host("describe Stats");
    EXPECT_TRUE(has(host, "Print...")) << host;
    EXPECT_FALSE(has(host, "End Game")) << host;
    EXPECT_TRUE(remote.snapshot(w, png("boxscore_view_remote.png")));
    EXPECT_EQ(t.host("snapshot Stats " + png("boxscore_view_host.png")), "ok snapshot");
    EXPECT_TRUE(remotehelpshows(t, w, "Box Score"));
    // The screen lets the window go.
    EXPECT_EQ(t.scene(1, "boxscore_close").reply, "ok closed cleared");
    EXPECT_TRUE(RemoteStatsGone());
}

TEST_F(BoxScoreWindows, RemoteUsersScheduledGameArrangementStoryCommentPrintFileAndEndGame) {
    // A scheduled game whose league prints the story: no "Same Teams".
    ASSERT_EQ(t.scene(1, "boxscore_end", "1 12").reply, "ok end 3");
    WINDOW w = RemoteStats();
    ASSERT_NE(w, NULL_WIN);
    hs::Screen& remote = t.display().screen();
    const std::vector<std::string> shown = remote.describe(w);
    for (const char* present : {"Comment...", "Save...", "Print...", "Blog...", "End Game"})
        EXPECT_TRUE(lists(shown, present)) << present;
    EXPECT_FALSE(lists(shown, "Same Teams"));
    // The gap where "Same Teams" would stand: "End Game" is two buttons'
    // steps right of "Blog...".
    const hs::Window* blog = remote.find(remote.find_control(w, "Blog..."));
    const hs::Window* end = remote.find(remote.find_control(w, "End Game"));
    ASSERT_TRUE(blog && end);
    const int step = blog->rect.right - blog->rect.left;
    EXPECT_GT(end->rect.left - blog->rect.right, step) << "a button's place stays empty";
    const RCT client = remote.client_rect(w);
    EXPECT_LE(end->rect.right, client.right) << "the last button is inside the window";
    EXPECT_TRUE(has(State(1), "story=1 storyEnabled=1")) << State(1);
    EXPECT_TRUE(has(Rows(1), "Game Story"));

    // "Boxscore and Scoresheet" with the story ticked: mode 12.
    WINDOW list = NULL_WIN;
    for (WINDOW c : remote.find(w)->children)
        if (const hs::Window* k = remote.find(c); k && k->type == WC_LISTBUTTON) list = c;
    ASSERT_TRUE(remote.select_row(list, 2));
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(has(State(1), "choice=2 story=1")) << State(1);
    std::string rows = Rows(1);
    EXPECT_TRUE(has(rows, "Game Story") && has(rows, "Scoresheet") && has(rows, "AB  R  H RBI")) << rows;
    EXPECT_FALSE(has(rows, "Play Account")) << rows;

    // The comment: a cancelled prompt keeps it, an answer is cut to 81.
    remote.answer_next_text(std::string(90, 'c'));
    ASSERT_TRUE(remote.click(remote.find_control(w, "Comment...")));
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(has(State(1), "comment=[" + std::string(81, 'c') + "]")) << State(1);
    remote.answer_next_text("Great|game");
    ASSERT_TRUE(remote.click(remote.find_control(w, "Comment...")));
    ASSERT_TRUE(t.settle());
    remote.answer_next_text(std::nullopt);
    ASSERT_TRUE(remote.click(remote.find_control(w, "Comment...")));
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(has(State(1), "comment=[Great|game]")) << State(1);
    EXPECT_TRUE(has(Rows(1), "Great|game"));
    EXPECT_TRUE(remote.snapshot(w, png("boxscore_end_remote.png")));

    // The print file reaches the remote user's machine.
    ASSERT_TRUE(remote.click(remote.find_control(w, "Save...")));
    ASSERT_TRUE(t.settle());
    const std::string file = slurp(fs::path(t.downloads()) / "Report.prt");
    EXPECT_TRUE(has(file, "Game Story") && has(file, "Scoresheet") && has(file, "Great|game")) << file;

    ASSERT_TRUE(remote.click(remote.find_control(w, "End Game")));
    EXPECT_TRUE(RemoteStatsGone());
    EXPECT_TRUE(has(State(1), "result=3")) << State(1);
    EXPECT_EQ(t.scene(1, "boxscore_close").reply, "ok closed cleared");
}

TEST_F(BoxScoreWindows, HostUsersExhibitionSameTeamsPrintFileAndTheCloseBox) {
    // An exhibition game: the story box is disabled but keeps its tick.
    ASSERT_EQ(t.scene(0, "boxscore_end", "0 12").reply, "ok end 3");
    EXPECT_TRUE(has(State(0), "story=1 storyEnabled=0")) << State(0);
    const std::string shown = t.host("describe Stats");
    EXPECT_TRUE(has(shown, "Same Teams") && has(shown, "End Game")) << shown;
    const std::string state = State(0);
    const size_t at = state.find("height=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::atoi(state.c_str() + at + 7), 24 * 8) << "at least 24 lines: " << state;
    EXPECT_EQ(t.host("snapshot Stats " + png("boxscore_end_host.png")), "ok snapshot");

    EXPECT_EQ(t.host("click Stats Save..."), "ok click");
    const std::string file = slurp(fs::path(t.root()) / "data" / "print" / "Report.prt");
    EXPECT_TRUE(has(file, "Game Story") && has(file, " at ")) << file;

    EXPECT_EQ(t.host("click Stats \"Same Teams\""), "ok click");
    EXPECT_TRUE(has(State(0), "result=2")) << State(0);
    EXPECT_EQ(t.host("count-windows Stats"), "count 0");
    EXPECT_EQ(t.scene(0, "boxscore_close").reply, "ok closed cleared");

    // Closed by its close box: the result is 3, as "End Game" gives.
    ASSERT_EQ(t.scene(1, "boxscore_end", "0 0").reply, "ok end 3");
    WINDOW w = RemoteStats();
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(has(State(1), "story=0 storyEnabled=0")) << State(1);
    ASSERT_TRUE(t.display().screen().close(w));
    EXPECT_TRUE(RemoteStatsGone());
    EXPECT_TRUE(has(State(1), "result=3")) << State(1);
}

}  // namespace

}  // namespace box_score_test
