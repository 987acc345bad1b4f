// The league's play-by-play settings on one seeded game of the sample
// league: the level (none, minimal, normal, detailed), the test mode, and
// the newsworthy events and trivia a watched game adds. The normal level
// writes what the game always wrote; every other setting adds or leaves out
// lines without changing the game (the same seed plays the same plays).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/engine/planted_leaders.h"
#include "tests/host/engine/sample_root.h"

namespace pbp_settings_test {

using namespace enginetest;

namespace {

using Lines = std::vector<std::string>;

struct Settings {
    int level = 2, test = 0, news = 0, trivia = 0, display = 0;
};

bool starts(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// The lines left once those that `extra` picks are taken out.
template <class Pick>
Lines without(const Lines& lines, Pick extra) {
    Lines out;
    for (const std::string& l : lines)
        if (!extra(l)) out.push_back(l);
    return out;
}

class PbpSettings : public SampleSuiteTest {
protected:
    // The sample's first scheduled game under one seed with the settings
    // given (the clubs' statistics as `stats` leaves them); its lines.
    Lines Play(const Settings& s, void (*stats)() = nullptr) {
        EXPECT_TRUE(setupschedulegame("2026DM", 0, 0, false));
        if (stats) stats();
        option.b[opts::kPbpLevel] = uint8_t(s.level);
        option.b[opts::kPbpTest] = uint8_t(s.test);
        le::put16(option.b, opts::kNews, uint16_t(s.news));
        le::put16(option.b, opts::kTrivia, uint16_t(s.trivia));
        displayon = int16_t(s.display);
        host_fix_random_seeds(2026, 5);
        seedrandnum();
        transcript().clear();
        EXPECT_EQ(playautogame(), 1);
        displayon = 0;
        return transcript().pbp;
    }
};

// The leaders the trivia names and the streaks the news carries on.
void planted() { plant_leaders(); }

const std::regex kScore(" [A-Z]{2,4} \\d+, [A-Z]{2,4} \\d+\\.( \\[.*\\])?$");

bool frame(const std::string& l) {
    return starts(l, "End of the ") || starts(l, "Game over: ") || std::regex_match(l, std::regex("[^:]+ at [^:]+\\."));
}

TEST_F(PbpSettings, TheLevelWritesNoneTheScoreEveryPlayOrMore) {
    const Lines normal = Play({});
    ASSERT_GT(normal.size(), 60u);

    EXPECT_EQ(Play({.level = 0}), Lines{}) << "no play-by-play";

    // Minimal: the score as it changes and at each break, nothing else.
    const Lines minimal = Play({.level = 1});
    EXPECT_EQ(minimal, without(normal, [](const std::string& l) {
                  return !frame(l) && !std::regex_search(l, kScore);
              }));
    EXPECT_LT(minimal.size(), normal.size() / 2);
    EXPECT_TRUE(starts(minimal.back(), "Game over: "));

    // Detailed: after each plate appearance a line of how it went; the
    // plays themselves as the normal level writes them.
    const Lines detailed = Play({.level = 3});
    EXPECT_EQ(without(detailed, [](const std::string& l) { return starts(l, "("); }), normal);
    const std::regex detail("^\\((?:(?:On the ground to|In the air to|Played by) the [a-z ]+\\. )?([A-Z]\\. .+?) is \\d+ "
                            "for \\d+ today\\. [A-Z]\\. .+ has thrown \\d+ pitches\\.\\)$");
    size_t details = 0;
    for (size_t i = 1; i < detailed.size(); ++i) {
        if (!starts(detailed[i], "(")) continue;
        ++details;
        // It follows the batter's own line and names him.
        std::smatch m;
        ASSERT_TRUE(std::regex_match(detailed[i], m, detail)) << detailed[i];
        EXPECT_TRUE(starts(detailed[i - 1], m[1].str() + ": ")) << detailed[i - 1] << " / " << detailed[i];
    }
    EXPECT_GT(details, 60u);
}

TEST_F(PbpSettings, TestModeTellsHowEachPlayWasResolvedAndPlaysTheSameGame) {
    const Lines normal = Play({});
    const Lines tested = Play({.test = 1});
    ASSERT_EQ(tested.size(), normal.size());
    const std::regex dice(" \\[test: dice [1-6]-[1-6]-[1-6], (batter|pitcher|tired pitcher's column on the batter)'s card "
                          "\\(.+\\) vs (left|right), column [1-6] row ([2-9]|1[0-2]): [^\\]]+\\]$");
    const std::regex resolved(" \\[test: [^\\]]+\\]$");
    const std::regex batter("^[A-Z]\\. [^:]+: ");
    size_t rolled = 0;
    for (size_t i = 0; i < normal.size(); ++i) {
        if (tested[i] == normal[i]) {
            // Lines of no play: the game's frame and the managers' moves.
            EXPECT_FALSE(std::regex_search(normal[i], batter)) << normal[i];
            continue;
        }
        // The play's own line, with how it was resolved after it.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(tested[i], m, resolved)) << tested[i];
        EXPECT_EQ(tested[i].substr(0, size_t(m.position(0))), normal[i]);
        rolled += std::regex_search(tested[i], dice);
    }
    EXPECT_GT(rolled, 60u);
}

TEST_F(PbpSettings, NewsAndTriviaComeOnlyInAWatchedGameAndOnlyWhenAskedFor) {
    const Lines watched = Play({.display = 1}, planted);
    // Off, or nobody watching (autoplay): the game's lines as they were.
    EXPECT_EQ(Play({.news = 1, .trivia = 1}, planted), Play({}, planted));
    EXPECT_EQ(Play({.level = 0, .news = 1, .trivia = 1, .display = 1}, planted), Lines{});

    const Lines both = Play({.news = 1, .trivia = 1, .display = 1}, planted);
    EXPECT_EQ(without(both, [](const std::string& l) { return starts(l, "News: ") || starts(l, "Trivia"); }), watched);

    // Trivia: a question in the middle of the second, fourth, sixth and
    // eighth innings, on one club's planted leader, answered at the
    // inning's end.
    const std::regex question("^Trivia: Which (.+) (batter|pitcher) has the most ([a-z ]+) this season\\?$");
    const std::map<std::string, int> planted_figures = {{"hits", 120},          {"home runs", 40}, {"runs batted in", 99},
                                                        {"stolen bases", 50}, {"wins", 30},      {"strikeouts", 300}};
    char clubs[2][40];
    battlers[0].name(clubs[0], sizeof clubs[0]);
    battlers[1].name(clubs[1], sizeof clubs[1]);
    int asked = 0;
    for (size_t i = 0; i < both.size(); ++i) {
        if (!starts(both[i], "Trivia: ")) continue;
        ++asked;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(both[i], m, question)) << both[i];
        EXPECT_TRUE(starts(both[i - 1], "End of the top of inning " + std::to_string(2 * asked) + ":")) << both[i - 1];
        size_t a = i + 1;
        while (a < both.size() && !starts(both[a], "Trivia answer: ")) ++a;
        ASSERT_LT(a, both.size());
        // The club's own planted leader, with his planted figure.
        const bool visitors = m[1] == clubs[1], pitcher = m[2] == "pitcher";
        ASSERT_TRUE(visitors || m[1] == clubs[0]) << m[1];
        const std::string who = pitcher ? (visitors ? "Z. Ace" : "Z. Workhorse") : (visitors ? "Q. Leadoff" : "Q. Slugger");
        ASSERT_EQ(planted_figures.count(m[3]), 1u) << m[3];
        EXPECT_EQ(both[a], "Trivia answer: " + who + ", with " + std::to_string(planted_figures.at(m[3])) + " " +
                               m[3].str() + ".");
        EXPECT_TRUE(starts(both[a - 1], "End of the bottom of inning " + std::to_string(2 * asked) + ":")) << both[a - 1];
    }
    EXPECT_EQ(asked, 4);

    // News: each batter's first hit carries his streak on; no batter twice.
    const std::regex streak("^News: (.+) has hit safely in 15 straight games\\.$");
    std::vector<std::string> named;
    for (size_t i = 0; i < both.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(both[i], m, streak)) continue;
        size_t play = i - 1;
        while (starts(both[play], "News: ")) --play;
        EXPECT_TRUE(starts(both[play], m[1].str() + ": ")) << both[play] << " / " << both[i];
        EXPECT_EQ(std::count(named.begin(), named.end(), m[1].str()), 0) << m[1];
        named.push_back(m[1]);
    }
    EXPECT_GE(named.size(), 5u);
}

}  // namespace

}  // namespace pbp_settings_test
