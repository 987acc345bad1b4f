// The computer manager's settings in play, each on a seeded game of the
// sample league: the game with the club's record as the sample writes it
// replays exactly; with one setting changed the game changes the way the
// setting says. Player categories and the removal rule, rest with the
// no-rest list and the depth chart, and the baserunning thresholds.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/compmgr_records.h"
#include "tests/host/engine/sample_root.h"

namespace manager_settings_play_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";
constexpr int kVisitors = 1;

class ManagerSettingsPlay : public SampleSuiteTest {
protected:
    // Game g of day `day`, seeded; `edit` runs after the set-up. The
    // play-by-play, empty when the game could not be played.
    template <class Edit>
    static std::vector<std::string> play(int day, int g, Edit edit) {
        if (!setupschedulegame(kLeague, day, g, false)) return {};
        edit();
        host_fix_random_seeds(uint64_t(day * 31 + g + 7), 5);
        seedrandnum();
        transcript().clear();
        if (playautogame() != 1) return {};
        return transcript().pbp;
    }
    static std::vector<std::string> plain(int day, int g) {
        return play(day, g, [] {});
    }
    // The line at which the visitors' first pitching change is announced,
    // -1 when they made none.
    static int firstchange(const std::vector<std::string>& pbp, const std::string& club) {
        const std::string mark = " is now pitching for " + club + ".";
        for (size_t i = 0; i < pbp.size(); ++i)
            if (pbp[i].find(mark) != std::string::npos) return int(i);
        return -1;
    }
    // Changes the visitors' record on file (what the editor's Save does),
    // for the games set up after it.
    template <class Edit>
    static bool store(int day, int g, Edit edit) {
        if (!setupschedulegame(kLeague, day, g, false)) return false;
        const int club = currentteam[kVisitors];
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return false;
        edit(teamctrl[0], teamtobrik[0]);
        return writeroster(0) == 1;
    }
};

int starterindex() {
    for (int i = 0; i < totpitch[kVisitors]; ++i)
        if (newpitcher[kVisitors][i].code() == currentpitcher[kVisitors]) return i;
    return -1;
}

// A player's category entry e of a group lies at bit 7 - e of its byte.
void setcategory(newplayer& p, size_t byte, int entry) { compmgr::cardbyte(p, byte) |= uint8_t(0x80 >> entry); }

// Categories and the removal rule of the visitors' starter, in a game in
// which the built-in logic takes him out (from the mound, or by sending a
// man up to bat for him). The visitors pitch the bottom halves; the
// between-plays step's check comes before each of them. A removal rule
// only lets him go once it is met; the categories send him.
TEST_F(ManagerSettingsPlay, CategoriesAndTheRemovalRuleDecideWhenTheStarterGoes) {
    int day = 0, g = 0, builtin = -1;
    std::vector<std::string> baseline;
    std::string club;
    for (day = 0; day < 40 && builtin < 0; ++day)
        for (g = 0; g < 2 && builtin < 0; ++g) {
            baseline = plain(day, g);
            club = teamname[kVisitors];
            builtin = firstchange(baseline, club);
        }
    ASSERT_GE(builtin, 0) << "no game with a pitching change";
    --day, --g;
    EXPECT_EQ(plain(day, g), baseline) << "the same seed replays the game";

    struct Case {
        const char* what;
        uint8_t noremoval, removal, categories;  // or-ed into bytes 50, 88 and 40 of his card
        int before;  // the change follows "End of the top of inning <before>"; 0: no change at all
    };
    const uint8_t outaftersix = uint8_t(0x80 >> cmcategory::kOutAfterSix);
    const Case cases[] = {
        {"\"Do not let Tobrik remove\": he pitches the whole game", 0x80, 0, 0, 0},
        {"removed only once he has allowed 15 runs: he pitches the whole game", 0, 0xf0, 0, 0},
        {"\"Out After 6 Innings\" comes before \"Do not let Tobrik remove\"", 0x80, 0, outaftersix, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> changed = play(day, g, [&] {
            const int s = starterindex();
            ASSERT_GE(s, 0);
            newplayer& p = newpitcher[kVisitors][s];
            compmgr::cardbyte(p, newplayer::at::starBalk) |= c.noremoval;
            compmgr::cardbyte(p, newplayer::at::removal) |= c.removal;
            compmgr::cardbyte(p, newplayer::at::categories) |= c.categories;
        });
        ASSERT_FALSE(changed.empty());
        EXPECT_NE(changed, baseline);
        const int at = firstchange(changed, club);
        if (!c.before) {
            // He stays in, unless the removal rule itself takes him out: by
            // then the home club (every run of it his) has its 15.
            int against = 0;
            for (int k = 0; k < at; ++k) {
                std::smatch m;
                if (std::regex_search(changed[size_t(k)], m, std::regex(R"(^End of the .*, .* ([0-9]+)\.$)")))
                    against = std::stoi(m[1]);
            }
            if (c.removal) EXPECT_TRUE(at == -1 || against >= 15) << against << " runs when he went";
            else EXPECT_EQ(at, -1);
            continue;
        }
        ASSERT_GE(at, 1);
        EXPECT_EQ(changed[size_t(at) - 1].rfind("End of the top of inning " + std::to_string(c.before) + ":", 0), 0u)
            << changed[size_t(at) - 1];
    }
}

// The rules' question on a player's category: the bit of its entry in the
// group's byte, nothing for what lies outside the tables.
TEST_F(ManagerSettingsPlay, PlayerSettingsAnswerFromTheCategoryBytes) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    const int s = starterindex();
    ASSERT_GE(s, 0);
    newplayer& p = newpitcher[kVisitors][s];
    EXPECT_EQ(playersettings(cmcategory::kPitcher, kVisitors, s, cmcategory::kOutAfterSix), 0);
    setcategory(p, newplayer::at::categories, cmcategory::kOutAfterSix);
    setcategory(p, newplayer::at::pitcherCategories2, cmcategory::kFourBatters);
    EXPECT_EQ(playersettings(cmcategory::kPitcher, kVisitors, s, cmcategory::kOutAfterSix), 1);
    EXPECT_EQ(playersettings(cmcategory::kPitcher2, kVisitors, s, cmcategory::kFourBatters), 1);
    EXPECT_EQ(playersettings(cmcategory::kPitcher2, kVisitors, s, cmcategory::kSevenBatters), 0);
    EXPECT_EQ(playersettings(cmcategory::kBatter2, kVisitors, s, cmcategory::kLateDefence), 0);
    // Out of range: nothing, never another record.
    EXPECT_EQ(playersettings(cmcategory::kPitcher, kVisitors, kPitchers, 0), 0);
    EXPECT_EQ(playersettings(9, kVisitors, s, 0), 0);
    EXPECT_EQ(playersettings(cmcategory::kPitcher, kVisitors, s, 8), 0);
}

// A regular below the "Rest Below" share sits unless the no-rest list names
// him; his position goes to the first free man of its depth chart list, or
// with no chart to the built-in choice.
TEST_F(ManagerSettingsPlay, RestTheNoRestListAndTheDepthChartChooseTheLineup) {
    const int day = 0, g = 0;
    const std::vector<std::string> baseline = plain(day, g);
    ASSERT_FALSE(baseline.empty());
    std::vector<int> lineup(9), positions(9);
    for (int i = 0; i < 9; ++i) {
        lineup[i] = uint8_t(gamelineup[kVisitors][i]);
        positions[i] = currentpositions[kVisitors][i];
    }
    // The regular to rest: a batter at a fielding position whose card has
    // under 95 per cent of a full season's at-bats (550).
    int slot = -1;
    for (int i = 0; i < 9 && slot < 0; ++i) {
        char kind[2] = {'B', 0};
        const int f = findslot(kVisitors, lineup[i], kind);
        if (f >= 0 && kind[0] == 'B' && positions[i] >= 2 && positions[i] <= 9 && newbatter[kVisitors][f].atBats() < 520) slot = i;
    }
    ASSERT_GE(slot, 0);
    const int rested = lineup[slot], position = positions[slot];
    uint8_t before[sizeof(supertobrik)], beforectrl[sizeof(newteamctrl)];
    ASSERT_TRUE(store(day, g, [&](newteamctrl& c, supertobrik& t) {
        std::memcpy(beforectrl, c.b, sizeof beforectrl);
        std::memcpy(before, t.b, sizeof before);
    }));
    // Rest below 95 per cent; every other man of the lineup may not rest,
    // in every preset.
    auto rest = [&](newteamctrl& c, supertobrik& t) {
        compmgr::tendencybyte(c, teamctrl_rec::kRestRow) = 19;
        for (int k = 0; k < tobrik_rec::kPresets; ++k) {
            uint8_t* nr = compmgr::norest(t, k);
            std::memset(nr, 0, tobrik_rec::kNoRestSize);
            for (int i = 0, n = 0; i < 9; ++i)
                if (i != slot) nr[n++] = uint8_t(lineup[i]);
        }
    };
    ASSERT_TRUE(store(day, g, rest));
    const std::vector<std::string> restedgame = plain(day, g);
    const int builtin = uint8_t(gamelineup[kVisitors][slot]);
    EXPECT_NE(builtin, rested) << "he sits";
    EXPECT_EQ(currentpositions[kVisitors][slot], position);
    for (int i = 0; i < 9; ++i)
        if (i != slot) { EXPECT_EQ(uint8_t(gamelineup[kVisitors][i]), lineup[i]) << "the no-rest men play, slot " << i; }
    EXPECT_NE(restedgame, baseline);

    // The depth chart of his position names him (resting), then a bench man
    // who is not the built-in choice: the bench man plays.
    int chosen = 0;
    for (int i = 0; i < totbat[kVisitors] && !chosen; ++i) {
        const int key = newbatter[kVisitors][i].code();
        bool inlineup = false;
        for (int l : lineup) inlineup = inlineup || l == key;
        if (key && !inlineup && key != builtin && batstatus[kVisitors][i] == 'E') chosen = key;
    }
    ASSERT_NE(chosen, 0);
    ASSERT_TRUE(store(day, g, [&](newteamctrl& c, supertobrik& t) {
        rest(c, t);
        for (int k = 0; k < tobrik_rec::kPresets; ++k) {
            uint8_t* list = compmgr::depthchart(t, k) + tobrik_rec::kDepthListSize * (position - 2);
            std::memset(list, 0, tobrik_rec::kDepthListSize);
            list[0] = uint8_t(rested);
            list[1] = uint8_t(chosen);
        }
    }));
    const std::vector<std::string> chartgame = plain(day, g);
    EXPECT_EQ(uint8_t(gamelineup[kVisitors][slot]), chosen);
    EXPECT_NE(chartgame, restedgame);

    // The record as it was: the first game again.
    ASSERT_TRUE(store(day, g, [&](newteamctrl& c, supertobrik& t) {
        std::memcpy(c.b, beforectrl, sizeof beforectrl);
        std::memcpy(t.b, before, sizeof before);
    }));
    EXPECT_EQ(plain(day, g), baseline);
    EXPECT_EQ(uint8_t(gamelineup[kVisitors][slot]), rested);
}

// The first line at which two games part, -1 when they do not.
int parting(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return int(i);
    return a.size() == b.size() ? -1 : int(std::min(a.size(), b.size()));
}

// Baserunning thresholds of the visitors. At 100 per cent a runner goes
// only when he is sure to be safe: the first play that differs from the
// built-in game is one where the built-in runner scored and this one holds
// at third. At 0 per cent he is always sent: the first difference is a
// runner out on the bases (or sent on to third). "N/A" everywhere is the
// built-in game.
TEST_F(ManagerSettingsPlay, BaserunningThresholdsSendOrHoldTheRunner) {
    auto thresholds = [](int p) {
        return [p] {
            uint8_t* cells = compmgr::baserunning(teamtobrik[kVisitors]);
            std::memset(cells, p, tobrik_rec::kBaserunningRows * tobrik_rec::kBaserunningColumns);
        };
    };
    int held = 0, sent = 0;
    for (int day = 0; day < 6; ++day) {
        for (int g = 0; g < 2; ++g) {
            SCOPED_TRACE("day " + std::to_string(day) + " game " + std::to_string(g));
            const std::vector<std::string> baseline = plain(day, g);
            ASSERT_FALSE(baseline.empty());
            EXPECT_EQ(plain(day, g), baseline);
            EXPECT_EQ(play(day, g, thresholds(0)), baseline);
            const std::vector<std::string> never = play(day, g, thresholds(21));
            if (const int d = parting(baseline, never); d >= 0) {
                ASSERT_LT(size_t(d), never.size());
                EXPECT_NE(baseline[size_t(d)].find(" scores."), std::string::npos) << baseline[size_t(d)];
                EXPECT_NE(never[size_t(d)].find(" to third."), std::string::npos) << never[size_t(d)];
                ++held;
            }
            const std::vector<std::string> always = play(day, g, thresholds(1));
            if (const int d = parting(baseline, always); d >= 0) {
                ASSERT_LT(size_t(d), always.size());
                const std::string& line = always[size_t(d)];
                EXPECT_TRUE(line.find(" out at ") != std::string::npos || line.find(" to third.") != std::string::npos)
                    << line;
                ++sent;
            }
        }
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(sent, 0);
}

}  // namespace

}  // namespace manager_settings_play_test
