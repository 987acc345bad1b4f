// The game screen's panels on both copies, over a scheduled game of the
// sample league: the texts on the field (fielders, fatigue, alignment,
// batter, runners), the matchup panels (statistics, line score, coming
// batters, best columns, odds) and the card cells, each case read on the
// remote user's screen and on the host user's; and how the panels look.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "programs/display/executor.h"
#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"

namespace panels_test {

namespace {

using Texts = std::map<std::string, std::string>;

Texts parse(const std::string& reply) {
    Texts out;
    std::stringstream in(reply);
    std::string part;
    std::getline(in, part, '|');
    out["reply"] = part;
    while (std::getline(in, part, '|')) {
        size_t eq = part.find('=');
        if (eq != std::string::npos) out[part.substr(0, eq)] = part.substr(eq + 1);
    }
    return out;
}

// A view's text and what the case expects of it: the whole text, or a
// regular expression matched against the whole text.
struct Expect {
    std::string view;
    std::string text;
    bool pattern = false;
};

struct Case {
    const char* what;
    const char* keys;
    std::vector<Expect> expect;
};

class Panels : public TwoCopiesTest {
protected:
    Panels() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    void Prepare() override {
        // The clutch rule on before the list is built: its "Cl" box exists.
        ASSERT_EQ(parse(t.scene(0, "panels_draw", "clutch=1").reply)["reply"], "ok");
        // Every box of the panels on both screens: the coming batters, this
        // game's lines and the player list besides the defaults.
        for (int side : {1, 0})
            for (const char* o : {"4 1", "8 1", "10 6"}) Option(side, o);
    }
    // A display option of one copy's screen, which rebuilds it; the remote
    // screen has repainted before anything else reaches it.
    void Option(int side, const char* option) {
        ASSERT_EQ(t.scene(side, "game_option", option).reply, "ok");
        ASSERT_TRUE(t.settle());
    }
    // The case drawn on the remote copy, then on the host's; both must show
    // the same texts. The host copy's texts.
    Texts Draw(const std::string& keys) {
        Texts remote = parse(t.scene(1, "panels_draw", keys).reply);
        Texts host = parse(t.scene(0, "panels_draw", keys).reply);
        EXPECT_EQ(remote["reply"], "ok");
        EXPECT_EQ(host["reply"], "ok");
        for (const auto& [name, text] : host)
            EXPECT_EQ(remote[name], text) << name << " differs between the copies for " << keys;
        return host;
    }
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Texts shown = Draw(c.keys);
            for (const Expect& e : c.expect) {
                ASSERT_TRUE(shown.count(e.view)) << e.view;
                if (e.pattern)
                    EXPECT_TRUE(std::regex_match(shown[e.view], std::regex(e.text)))
                        << e.view << " shows [" << shown[e.view] << "]";
                else
                    EXPECT_EQ(shown[e.view], e.text) << e.view;
            }
        }
    }
    std::string Steal(int s) {
        char text[24];
        std::snprintf(text, sizeof text, "Steal:%2d%%", (100 * s + 10) / 20);
        return text;
    }
};

TEST_F(Panels, TheFieldShowsFatigueAlignmentAndRunners) {
    Check({
        {"pitch counts without the pitcher's record", "fatigue=2 nopitcher=1", {{"fatigue", "--/--"}}},
        {"pitch counts", "fatigue=2", {{"fatigue", R"(\d+/\d+)", true}}},
        {"a tired pitcher", "fatigue=0 tired=1", {{"fatigue", "TIRED!"}}},
        {"endurance left, never below 0", "tired=0 showend=1 left=-3", {{"fatigue", "End:0"}}},
        {"endurance left", "left=5", {{"fatigue", "End:5"}}},
        {"nothing to show", "showend=0", {{"fatigue", ""}}},
        {"the infield in", "bases=1 outs=2 runner=3,2,9 runner2=1,1,5 infield=I outfield=N clutch=0 mu8=0",
         {{"alignment", "    Infield In~              "}}},
        {"the clutch replaces the infield", "clutch=1 mu8=0",
         {{"alignment", "       CLUTCH!~              "}}},
        {"read from the other side the texts stand left", "clutch=0 mu8=1 infield=C",
         {{"alignment", "Corners In    ~              "}}},
        {"a fielder shows his name and rating", "mu8=0", {{"ss", R"(\w\.\w+ *~ss \d e\d+ *)", true}}},
    });
}

TEST_F(Panels, RunnersShowTheirChanceToStealAndTheBatterHisDay) {
    Texts one = Draw("bases=1 outs=0 runner=1,2,12 clutch=0");
    EXPECT_TRUE(std::regex_match(one["first"], std::regex(std::string(R"(\w+ * 12~)").append(Steal(std::stoi(one["steal1"]))) + " *")))
        << one["first"];
    EXPECT_EQ(one["first"].size(), 25u) << "two lines of 12";
    EXPECT_EQ(one["second"], "");
    // With the next base taken the runner on first gets no steal line; the
    // runner on second does.
    Texts two = Draw("runner2=2,3,7");
    EXPECT_EQ(two["first"].substr(12), "~            ");
    EXPECT_NE(two["second"].find(Steal(std::stoi(two["steal2"]))), std::string::npos) << two["second"];
    Texts held = Draw("bases=1 runner=1,2,12,1");
    EXPECT_NE(held["first"].find("~Held:"), std::string::npos) << held["first"];

    // A walk: no at-bat, one walk.
    Draw("bases=1");
    ASSERT_EQ(t.scene(0, "panels_play", "7 1").reply, "ok");
    std::string walked = Draw("")["batter"];
    EXPECT_TRUE(std::regex_match(walked, std::regex(R"(.{14}~ *0 for 0, 1 BB *)"))) << walked;
    // A home run with a man on: the home run comes before the runs batted in.
    ASSERT_EQ(t.scene(0, "panels_play", "6 4 4 -2 -2").reply, "ok");
    std::string batter = Draw("")["batter"];
    EXPECT_TRUE(std::regex_match(batter, std::regex(R"(.{14}~ *1 for 1, 1 HR *)"))) << batter;
}

TEST_F(Panels, TheMatchupBoxShowsAveragesAndBalances) {
    Check({
        {"the card average and home runs", "bases=1 outs=0 clutch=0 avg=275 hr=12 mu2=0",
         {{"line0", R"(\.275 12 [RLS] .{6})", true}, {"due0", R"(\w\.\w+ *)", true}}},
        {"the clutch average with two out and a runner on second", "plain=1 clutch=1 outs=2 runner=2,3,5 avg=301",
         {{"line0", R"(\.301 12 [RLS] .{6})", true}, {"clutchbox", "1"}}},
        {"balances limited to nine", "bases=1 outs=0 clutch=1 mu6=0 mu7=1 mu8=0 pbal=12 bal=-3",
         {{"line0", R"(.{12} \+12)", true}, {"clutchbox", "0"}}},
        {"a small balance", "mu7=1 mu8=0 pbal=1 bal=0", {{"line0", R"(.{12}  \+1)", true}}},
        {"the substitute pitcher's card: no pitcher lines, only the batter's balance",
         "mu6=1 mu7=1 mu8=0 pbal=9 bal=2",
         {{"line0", R"(.{12}  -2)", true}, {"stat3", std::string(33, ' ')}}},
    });
}

TEST_F(Panels, BestColumnsOddsAndTheLineScore) {
    Check({
        {"all columns 0", "cols=0,0,0,0,0,0", {{"best", "Best Col:1 & 1"}}},
        {"all columns equal", "cols=5,5,5,5,5,5", {{"best", "Best Col:1 & 2"}}},
        {"the two best", "cols=1,9,3,9,2,0", {{"best", "Best Col:2 & 4"}}},
        {"no home run on either card", "plain=1",
         {{"odds0", "  0.0%:Homerun "}, {"odds2", R"( +\d+\.\d%:Out     )", true}}},
        // One tenth of a home run in 216 is 0.046%, shown as 0.1%.
        {"a tenth of a home run", "plain=1 cell=0,0,160,2", {{"odds0", "  0.1%:Homerun "}}},
        {"the inning and the outs", "half=1 inning=3 outs=1 endofgame=0",
         {{"inning", "3rd Inn 1 Out"}, {"topmark", "0"}, {"visitors", R"([A-Z]{2,3} +\d+ +\d+ +\d+)", true}}},
    });
    // The large board from the 11th inning on shows innings 11 to 20; ten
    // runs in an inning are a star.
    for (int side : {1, 0}) Option(side, "3 1");
    Texts large = Draw("half=1 inning=12 runs=1,11,10 endofgame=0");
    ASSERT_GE(large["visitors"].size(), 29u) << large["visitors"];
    EXPECT_EQ(large["visitors"].substr(16, 13), "*0" + std::string(11, ' ')) << large["visitors"];
    EXPECT_EQ(large["home"].substr(16, 3), "0  ") << "the home team's 12th while it bats without a run";
}

TEST_F(Panels, CardCellsReadAsTheCardSays) {
    Check({
        {"a home run on 7", "plain=1 mu2=0 mu8=0 cell=0,5,160,0 fresh=1", {{"cell5", "  7-HR     "}}},
        {"a clutch split too long for its cell loses the fielders",
         "plain=1 mu8=0 cell=2,9,114,130 second=0,137 fresh=1", {{"cell31", "$11-Si2DO  "}}},
        {"the short injury mark on a long text", "plain=1 mu8=0 cell=1,0,38,0 injury=11 fresh=1",
         {{"cell11", "  2-gbA&Ij "}}},
        {"a triangle cell", "plain=1 mu8=0 cell=0,3,184,0 triangle=3,120,0 fresh=1", {{"cell3", " ^5-K/S    "}}},
        {"the batter's title and the pitcher's", "",
         {{"title0", R"(\w+ \w+.* [ABCD]/[BCD]/[NW])", true}, {"title3", R"(\w+ \w+.*)", true}}},
        // The alignment over the pitcher's card fits its 23 characters,
        // whichever side the pitcher is read from.
        {"the alignment's title, the pitcher read from the left", "bases=1 runner=2,1,8 outs=1 infield=I mu8=0",
         {{"title4", "Infield In PitchAround"}}},
        {"the alignment's title, the pitcher read from the right", "mu8=1", {{"title4", "Infield In PitchAround"}}},
    });
    // The same matchup again changes no cell, even when the card changed.
    Texts again = Draw("cell=0,5,160,0");
    EXPECT_EQ(again["cell5"], "  7-Si     ");
}

class PanelsLook : public TwoCopiesTest {
protected:
    PanelsLook() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(PanelsLook, BothScreensShowBelievablePanels) {
    ASSERT_EQ(t.scene(0, "game_start", "0 0").reply.rfind("ok game", 0), 0u);
    // Every box, apart from the others, as a user would arrange them on a
    // small screen; the screens open on that layout.
    ASSERT_EQ(t.scene(0, "panels_layout", "4,200,20 5,0,650 1,0,560 7,459,0 3,840,250 2,840,400 10,0,150").reply
                  .rfind("ok bp", 0),
              0u);
    for (int side : {1, 0}) ASSERT_EQ(t.scene(side, "game_open").reply.rfind("ok ready=1", 0), 0u);
    ASSERT_TRUE(t.settle());
    // A few plays into the game, with men on base.
    ASSERT_EQ(t.scene(0, "panels_play", "7 1").reply, "ok");
    for (int side : {1, 0})
        ASSERT_EQ(t.scene(side, "panels_draw", "bases=1 runner=1,0,11 runner2=2,1,8 outs=1 infield=I").reply.substr(0, 2),
                  "ok");
    std::string dir = t.root() + "/png";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(t.host("snapshot \"Home Game\" " + dir + "/panels_home.png"), "ok snapshot");
    WINDOW visitor = t.display().screen().find_window("Visitor Game");
    ASSERT_NE(visitor, NULL_WIN);
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(t.display().screen().snapshot(visitor, dir + "/panels_visitor.png"));
    std::printf("snapshots in %s\n", dir.c_str());
}

// The alignment's two lines stand beside the pitcher's two on the field,
// right of him when he is read from the left side and left of him when
// from the right: as the remote user's display shows them, the letters of
// neither line reach the other's, with a gap between, whether the picture
// is at its own size or made smaller by the user.
TEST_F(PanelsLook, TheAlignmentBesideThePitcherLeavesHisLinesClear) {
    ASSERT_EQ(t.scene(0, "game_start", "0 0").reply.rfind("ok game", 0), 0u);
    for (int side : {1, 0}) ASSERT_EQ(t.scene(side, "game_open").reply.rfind("ok ready=1", 0), 0u);
    auto lines = [](const std::string& text) {
        const size_t cut = text.find('~');
        return std::vector<std::string>{text.substr(0, cut), cut == std::string::npos ? "" : text.substr(cut + 1)};
    };
    for (const char* size : {"640 442", "448 309"}) {
        SCOPED_TRACE(size);
        for (int side : {1, 0}) ASSERT_EQ(t.scene(side, "game_field_size", size).reply, "ok");
        ASSERT_TRUE(t.settle());
        const WINDOW visitor = t.display().screen().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
        // A runner on second and first base open: the pitch-around case,
        // with the infield in.
        for (const char* mu8 : {"0", "1"}) {
            SCOPED_TRACE(std::string("pitcher side flag ") + mu8);
            const std::string keys = std::string("bases=1 runner=2,1,8 outs=1 infield=I mu8=") + mu8;
            ASSERT_EQ(t.scene(0, "panels_draw", keys).reply.substr(0, 2), "ok");
            Texts shown = parse(t.scene(1, "panels_draw", keys).reply);
            ASSERT_TRUE(t.settle());
            const std::vector<std::string> alignment = lines(shown["alignment"]), pitcher = lines(shown["p"]);
            ASSERT_NE(alignment[1].find("PitchAround"), std::string::npos) << shown["alignment"];
            // Where the display shows a line's letters, from its first to
            // its last non-blank, on which baseline.
            struct Ink {
                int left = 0, right = 0, y = -1;
            };
            auto ink = [&](const std::string& line) {
                Ink out;
                const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
                for (const auto& d : t.display().executor().texts(visitor)) {
                    if (d.text != line || first == std::string::npos) continue;
                    const hs::FontFace& face = t.display().screen().face(hs::FontSpec{.family = "fixed", .size = d.size});
                    out = {d.x + face.text_width(line.substr(0, first)), d.x + face.text_width(line.substr(0, last + 1)),
                           d.y};
                }
                return out;
            };
            // As the remote user sees it, to be looked at.
            std::string png = std::string(KV_BINARY_DIR) + "/ui_snapshots";
            std::filesystem::create_directories(png);
            png += "/field_alignment_" + std::string(size).substr(0, 3) + "_" + mu8 + ".png";
            EXPECT_TRUE(t.display().screen().snapshot(visitor, png));
            for (int row : {0, 1}) {
                const Ink a = ink(alignment[size_t(row)]), p = ink(pitcher[size_t(row)]);
                ASSERT_GE(a.y, 0) << alignment[size_t(row)];
                ASSERT_GE(p.y, 0) << pitcher[size_t(row)];
                EXPECT_EQ(a.y, p.y) << "one baseline";
                EXPECT_TRUE(a.right < p.left || p.right < a.left)
                    << "[" << alignment[size_t(row)] << "] " << a.left << "-" << a.right << " meets ["
                    << pitcher[size_t(row)] << "] " << p.left << "-" << p.right;
            }
        }
    }
}

}  // namespace

}  // namespace panels_test
