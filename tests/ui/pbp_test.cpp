// The play-by-play panel and the engine's text exports on both game
// screens: each line shown on both screens, the print file written once per
// line, the caller's text left as it was, the board-game texts, the split.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

class PlayByPlay : public TwoCopiesTest {
protected:
    PlayByPlay() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0 day"}) {}
    void Prepare() override {
        visitor = t.display().screen().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
        Clear();
    }
    void Clear() {
        ASSERT_EQ(t.scene(0, "pbp_clear").reply, "ok");
        ASSERT_EQ(t.scene(1, "pbp_clear").reply, "ok");
    }
    // Both panels' lines; they must agree.
    std::string Lines() {
        std::string home = t.scene(0, "pbp_lines").reply, away = t.scene(1, "pbp_lines").reply;
        EXPECT_EQ(home, away) << "both screens show the same lines";
        return away;
    }
    // The print file's path, from what the host copy reports.
    std::string PrintFile() {
        std::istringstream in(t.scene(0, "pbp_file").reply.substr(3));
        std::string name, dir;
        in >> name >> dir;
        return dir + "/" + name;
    }

    WINDOW visitor = NULL_WIN;
};

TEST_F(PlayByPlay, EachLineReachesBothScreensAndThePrintFileOnce) {
    ASSERT_EQ(t.scene(0, "pbp_option", "188 1").reply, "ok");
    const std::string file = PrintFile();
    EXPECT_EQ(std::filesystem::path(file).filename(), "PBP2026DM.prt");
    std::filesystem::remove(file);

    // A new play: a separator on both screens, an empty line in the file.
    // The remote copy's export is the engine's; the line it was given
    // comes back unchanged.
    ASSERT_EQ(t.scene(1, "pbp_newplay").reply, "ok");
    EXPECT_EQ(t.scene(1, "pbp_put", "0 ~~A|~B~||C~").reply, "ok same=1");
    EXPECT_EQ(Lines(), "ok ~|A|B|C");
    EXPECT_EQ(file_text(file), "\nA\nB\nC\n");

    // The next line of the same play: no separator; a flag asks for one
    // on the screens only. Through the host user's copy's export too.
    EXPECT_EQ(t.scene(0, "pbp_put", "1 Single~to~left.~").reply, "ok same=1");
    EXPECT_EQ(Lines(), "ok ~|A|B|C|~|Single~to~left.");
    EXPECT_EQ(file_text(file), "\nA\nB\nC\nSingle to left.\n");

    // Nothing for an empty line; a line of blanks and newlines gives the
    // due separator and an empty line.
    ASSERT_EQ(t.scene(1, "pbp_newplay").reply, "ok");
    Clear();
    const std::string empty = Lines();
    EXPECT_EQ(t.scene(1, "pbp_put", "0 -").reply, "ok same=1");
    EXPECT_EQ(Lines(), empty);
    EXPECT_EQ(t.scene(1, "pbp_put", "0 ~|~|").reply, "ok same=1");
    EXPECT_EQ(Lines(), "ok ~|-");
    EXPECT_EQ(file_text(file), "\nA\nB\nC\nSingle to left.\n\n\n");

    // With the file off, the screens still get the line.
    ASSERT_EQ(t.scene(0, "pbp_option", "188 0").reply, "ok");
    Clear();
    EXPECT_EQ(t.scene(1, "pbp_put", "0 Out.").reply, "ok same=1");
    EXPECT_EQ(Lines(), "ok Out.");
    EXPECT_EQ(file_text(file), "\nA\nB\nC\nSingle to left.\n\n\n");

    // The panel as the remote user sees it.
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(t.scene(1, "pbp_put", "1 Gomez~doubles~to~left~center.|Runner~scores.").reply, "ok same=1");
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(t.display().screen().snapshot(visitor, dir + "/pbp.png"));
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/pbp_home.png"), "ok snapshot");
}

TEST_F(PlayByPlay, LeagueGamesNameTheFileByTheLeagueTotalsAndAFileThatCannotOpenIsSkipped) {
    ASSERT_EQ(t.scene(0, "pbp_option", "13 1").reply, "ok");
    ASSERT_EQ(t.scene(0, "pbp_option", "188 1").reply, "ok");
    const std::string file = PrintFile();
    const std::string name = std::filesystem::path(file).filename();
    ASSERT_GE(name.size(), 11u);
    EXPECT_EQ(name.substr(0, 3), "PBP");
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".prt");
    // A folder in the file's place: neither mode opens it; the screens
    // still show the line.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    EXPECT_EQ(t.scene(1, "pbp_put", "0 Walk.").reply, "ok same=1");
    EXPECT_EQ(Lines(), "ok Walk.");
}

TEST_F(PlayByPlay, BoardGameTextsOfResultCodesAndSplits) {
    ASSERT_EQ(t.scene(0, "pbp_option", "196 1").reply, "ok");
    struct Case {
        std::string msg, code, want;
    } describe[] = {
        {"-", "74", "FB(cf)X"},          // 0x4A: an outfield result, centre field
        {"-", "34", "gb(c)A"},           // 0x22: an infield result, catcher
        {"-", "76", "FBX"},              // 0x4C: an outfield result has no (2b)
        {"-", "160", "HR"},              // 0xA0: no fielder in the text
        {"-", "207", "gB+"},             // 0xCF: f 7 names nobody: removed
        {"Line:~", "1", "Line:~lo(p)"},  // appended to what msg held
        {"Line:~", "208", "Line:~"},     // r 26: no text
        {"-", "255", "-"},
    };
    for (const Case& c : describe) {
        for (int side : {0, 1})
            EXPECT_EQ(t.scene(side, "pbp_describe", std::string(c.msg) + " " + c.code).reply, "ok " + c.want)
                << "code " << c.code << " side " << side;
    }
    struct Split {
        std::string args, want;
    } split[] = {
        {"0 12~~A 7", "ok (Split:~12~A,~7) -"},
        {"9 12~~A 7", "ok - (Split~card~selected-~9)"},
        {"0 - 7", "ok - -"},  // no first split text: nothing
    };
    for (const Split& c : split)
        for (int side : {0, 1})
            EXPECT_EQ(t.scene(side, "pbp_split", c.args).reply, c.want) << c.args;
    ASSERT_EQ(t.scene(0, "pbp_option", "196 0").reply, "ok");
    EXPECT_EQ(t.scene(1, "pbp_split", "0 12 7").reply, "ok - -") << "board information off";
}

TEST_F(PlayByPlay, TheSplitShowsOnBothScreensAndAsksForTheClick) {
    // The bar's run and the host's delays on fake time.
    std::string clock = t.scene(0, "pbp_fakeclock", "on").reply;
    ASSERT_EQ(clock.rfind("ok ", 0), 0u);
    ASSERT_EQ(t.scene(1, "pbp_fakeclock", "on " + clock.substr(3)).reply, clock);
    ASSERT_EQ(t.scene(0, "pbp_option", "12 2").reply, "ok");
    EXPECT_EQ(t.scene(1, "pbp_showsplit", "14").reply, "ok shown=1 number=14 message=Click~For~Split");
    EXPECT_EQ(t.scene(0, "pbp_showsplit", "14").reply, "ok shown=1 number=14 message=Click~For~Split");
    ASSERT_EQ(t.scene(0, "pbp_option", "12 1").reply, "ok");
    EXPECT_EQ(t.scene(1, "pbp_showsplit", "3").reply, "ok shown=1 number=3 message=Click~For~Split")
        << "the message stays until the dice";
    ASSERT_EQ(t.scene(1, "pbp_fakeclock", "off").reply, "ok");
    ASSERT_EQ(t.scene(0, "pbp_fakeclock", "off").reply, "ok");
    ASSERT_TRUE(t.settle());
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(t.display().screen().snapshot(visitor, dir + "/split.png"));
}

}  // namespace
