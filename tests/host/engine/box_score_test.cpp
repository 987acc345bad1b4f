// The box score a game prints: each club's batters in batting order, each
// slot's starter first and the men who came in for him after him, indented
// one more; a man named by his first initial and last name, so that two of
// one name are told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/engine/sample_root.h"

namespace box_score_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";

class BoxScore : public SampleSuiteTest {};

std::string boxname(const newplayer& p) {
    char first[32], last[32];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return std::string(1, first[0]) + ". " + last;
}

// The name a box score line gives, and whether it is indented as a man
// who came in later.
struct Line {
    std::string name;
    bool later;
};

TEST_F(BoxScore, BattersStandInBattingOrderWithTheirInitials) {
    int substitutes = 0;
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        ASSERT_TRUE(setupschedulegame(kLeague, 0, g, false));
        // The starting lineups' names, slot by slot.
        std::vector<std::string> starters[2];
        std::string clubs[2];
        for (int t = 0; t < 2; ++t) {
            clubs[t] = teamname[t];
            for (int s = 0; s < 9; ++s) {
                const int code = gamelineup[t][s];
                for (int i = 0; i < totbat[t]; ++i)
                    if (newbatter[t][i].code() == code) starters[t].push_back(boxname(newbatter[t][i]));
                for (int i = 0; i < totpitch[t]; ++i)
                    if (newpitcher[t][i].code() == code) starters[t].push_back(boxname(newpitcher[t][i]));
            }
            ASSERT_EQ(starters[t].size(), 9u) << t;
        }
        host_fix_random_seeds(uint64_t(40 + g), 5);
        seedrandnum();
        transcript().clear();
        ASSERT_EQ(playautogame(), 1);
        const std::vector<std::string>& printed = transcript().printed;
        for (int t = 0; t < 2; ++t) {
            SCOPED_TRACE(clubs[t]);
            // The club's batting section: from its heading to the next line
            // that is not a man's (a man's line is indented).
            size_t at = 0;
            while (at < printed.size() &&
                   !(printed[at].rfind(clubs[t].substr(0, 20), 0) == 0 && printed[at].find(" AB  R  H RBI") != std::string::npos))
                ++at;
            ASSERT_LT(at, printed.size()) << "no batting heading";
            std::vector<Line> lines;
            for (++at; at < printed.size() && printed[at].rfind("  ", 0) == 0; ++at) {
                const std::string& l = printed[at];
                const bool later = l.rfind("   ", 0) == 0;
                const size_t from = l.find_first_not_of(' ');
                std::string name = l.substr(from, 18);
                name.erase(name.find_last_not_of(' ') + 1);
                lines.push_back({name, later});
            }
            std::vector<std::string> first;
            for (const Line& l : lines) {
                if (!l.later) first.push_back(l.name);
                substitutes += l.later;
                EXPECT_EQ(l.name.size() > 3 && l.name[1] == '.' && l.name[2] == ' ', true) << l.name;
            }
            EXPECT_EQ(first, starters[t]);
            ASSERT_FALSE(lines.empty());
            EXPECT_FALSE(lines.front().later);
        }
    }
    EXPECT_GT(substitutes, 0) << "the games' men who came in later";
}

}  // namespace

}  // namespace box_score_test
