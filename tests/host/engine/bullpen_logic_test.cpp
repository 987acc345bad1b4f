// The computer manager's bullpen logic in play: a seeded game of the
// sample league played twice, once with the club's computer-manager record
// as the sample writes it (no bullpen lines) and once with one line that
// fits every situation and names an order led by a reliever the built-in
// choice did not take first. The second game's first pitching change of
// that club brings him in; the rest of the record changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/compmgr_records.h"
#include "tests/host/engine/sample_root.h"

namespace bullpen_logic_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";

class BullpenLogic : public SampleSuiteTest {
protected:
    // Game g of day `day`, seeded; the record of side t changed by `edit`
    // after the set-up. The play-by-play.
    template <class Edit>
    static std::vector<std::string> play(int day, int g, int t, Edit edit) {
        if (!setupschedulegame(kLeague, day, g, false)) return {};
        edit(teamtobrik[t]);
        host_fix_random_seeds(uint64_t(day * 31 + g + 7), 5);
        seedrandnum();
        transcript().clear();
        if (playautogame() != 1) return {};
        return transcript().pbp;
    }
    // The first reliever who came in for club name, "" when none did.
    static std::string firstreliever(const std::vector<std::string>& pbp, const std::string& club) {
        const std::string mark = " is now pitching for " + club + ".";
        for (const std::string& line : pbp) {
            const size_t at = line.find(mark);
            if (at != std::string::npos) return line.substr(0, at);
        }
        return "";
    }
};

std::string fullname(const newplayer& p) {
    char first[32], last[32];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return std::string(first) + " " + last;
}

// One line fitting every score, every out and every batter, naming order
// A; order A holds only `key`.
void everysituation(supertobrik& rec, int key) {
    uint8_t* l = compmgr::line(rec, 0);
    l[tobrik_rec::kLineScoreFrom] = uint8_t(int8_t(-128));
    l[tobrik_rec::kLineScoreTo] = 127;
    l[tobrik_rec::kLineOutsFrom] = 0;
    l[tobrik_rec::kLineOutsTo] = 127;
    l[tobrik_rec::kLineBatTypes] = tobrik_rec::kAllBatTypes;
    l[tobrik_rec::kLineOrder] = 0;
    std::memset(compmgr::order(rec, 0), 0, tobrik_rec::kOrderSize);
    compmgr::order(rec, 0)[0] = uint8_t(key);
}

TEST_F(BullpenLogic, AnOrderNamedByAFittingLineBringsInItsReliever) {
    const int t = 1;  // the visitors
    int day = 0, g = 0;
    std::vector<std::string> baseline;
    std::string club, builtin;
    // A game in which the visitors change pitchers.
    for (day = 0; day < 40 && builtin.empty(); ++day) {
        for (g = 0; g < 2 && builtin.empty(); ++g) {
            baseline = play(day, g, t, [](supertobrik&) {});
            club = teamname[t];
            builtin = firstreliever(baseline, club);
        }
    }
    ASSERT_FALSE(builtin.empty()) << "no game with a pitching change";
    --day, --g;
    // A reliever of that club whom the built-in choice did not take first.
    ASSERT_TRUE(setupschedulegame(kLeague, day, g, false));
    int key = 0;
    std::string chosen;
    for (int i = 0; i < totpitch[t] && !key; ++i) {
        const newplayer& p = newpitcher[t][i];
        // One the line may call on: ready and not tired.
        if (p.code() && compmgr::reliefendurance(p) && fullname(p) != builtin && p.code() != currentpitcher[t] &&
            pitchstatus[t][i] == 'E' && sadvpitchertired(t, i, 0, 0) == 0) {
            key = p.code();
            chosen = fullname(p);
        }
    }
    ASSERT_NE(key, 0);

    // The same game with the record as it was: the same game again.
    EXPECT_EQ(play(day, g, t, [](supertobrik&) {}), baseline);
    // With the line: he is the first to come in, and the game differs.
    const std::vector<std::string> changed = play(day, g, t, [key](supertobrik& rec) { everysituation(rec, key); });
    EXPECT_EQ(firstreliever(changed, club), chosen);
    EXPECT_NE(changed, baseline);
}

// Which line fits: the first one, from line 1 to line 50, whose score and
// outs ranges hold the situation and whose batter types hold the batter's;
// its order's first reliever who can come in is brought in.
TEST_F(BullpenLogic, TheFirstFittingLineIsTaken) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    const int t = defense;
    // Three relievers who are not pitching.
    std::vector<int> keys;
    for (int i = 0; i < totpitch[t] && keys.size() < 3; ++i) {
        const newplayer& p = newpitcher[t][i];
        if (p.code() && compmgr::reliefendurance(p) && p.code() != currentpitcher[t]) keys.push_back(p.code());
    }
    ASSERT_EQ(keys.size(), 3u);
    supertobrik& rec = teamtobrik[t];
    std::memset(rec.b, 0, sizeof rec.b);
    auto set = [&](int i, int from, int to, uint8_t types, int order, int key) {
        uint8_t* l = compmgr::line(rec, i);
        l[tobrik_rec::kLineScoreFrom] = uint8_t(int8_t(from));
        l[tobrik_rec::kLineScoreTo] = uint8_t(int8_t(to));
        l[tobrik_rec::kLineOutsFrom] = 0;
        l[tobrik_rec::kLineOutsTo] = 90;
        l[tobrik_rec::kLineBatTypes] = types;
        l[tobrik_rec::kLineOrder] = uint8_t(order);
        if (compmgr::order(rec, order)) compmgr::order(rec, order)[0] = uint8_t(key);
    };
    // Line 1 needs a lead of 5 or more, line 2 fits no batter, line 3
    // fits: its order's reliever comes in.
    set(0, 5, 127, tobrik_rec::kAllBatTypes, 1, keys[0]);
    set(1, -20, 20, 0, 2, keys[1]);
    set(2, -20, 20, tobrik_rec::kAllBatTypes, 3, keys[2]);
    ASSERT_EQ(tobrikreliever(t, 2, 0), 1);
    EXPECT_EQ(currentpitcher[t], keys[2]);
}

// The starter schedule: the pitcher the visitors' computer manager named
// for their first scheduled game (byte 1791 of their record on file)
// starts it, in place of the one the rotation gives.
TEST_F(BullpenLogic, TheStarterNamedForAScheduledGameStartsIt) {
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    const int club = currentteam[1];
    const int rotation = currentpitcher[1];
    int named = 0;
    for (int i = 0; i < totpitch[1] && !named; ++i)
        if (newpitcher[1][i].code() && newpitcher[1][i].code() != rotation) named = newpitcher[1][i].code();
    ASSERT_NE(named, 0);
    // Day 0, game 0 is the club's first game: starter byte 0.
    auto store = [club](int key) {
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) return false;
        compmgr::starters(teamtobrik[0])[0] = uint8_t(key);
        return writeroster(0) == 1;
    };
    ASSERT_TRUE(store(named));
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    EXPECT_EQ(currentpitcher[1], named);
    ASSERT_TRUE(store(0));
    ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, false));
    EXPECT_EQ(currentpitcher[1], rotation) << "with no starter named, the rotation's";
}

// A long extra-inning game: the pitcher's slot was pinch hit for and the
// bullpen the club's rules allow is spent. Somebody still takes the mound,
// so that the computer's club can take the field and the game goes on: a
// starter with no relief rating who has not pitched, else a man kept out
// by rest; nobody who is out of the game.
TEST_F(BullpenLogic, AClubWithItsBullpenSpentStillPutsAPitcherOnTheMound) {
    struct Case {
        const char* what;
        char status;  // the one pitcher left's status
    };
    for (const Case& c : {Case{"a starter with no relief rating", 'E'}, Case{"a rested man", 'J'}}) {
        SCOPED_TRACE(c.what);
        // A game whose home club bats its pitcher.
        bool found = false;
        for (int day = 0; day < 40 && !found; ++day)
            for (int g = 0; g < 2 && !found; ++g)
                found = setupschedulegame(kLeague, day, g, false) && dhswitch[defense] == 0;
        ASSERT_TRUE(found);
        const int t = defense;
        int slot = -1;
        for (int s = 0; s < 9; ++s)
            if (gamelineup[t][s] == currentpitcher[t]) slot = s;
        ASSERT_GE(slot, 0);
        int hitter = 0;
        for (int i = 0; i < totbat[t] && !hitter; ++i)
            if (batstatus[t][i] == 'E') hitter = newbatter[t][i].code();
        ASSERT_NE(hitter, 0);
        putonsubstack(t, 2, slot + 1, hitter, 10);
        // Every other pitcher has been in the game; the one left may not
        // relieve by his card or by his rest.
        int left = 0;
        for (int i = 0; i < totpitch[t]; ++i) {
            newplayer& p = newpitcher[t][i];
            if (!p.code() || p.code() == currentpitcher[t]) continue;
            if (left) {
                pitchstatus[t][i] = 'X';
                continue;
            }
            left = p.code();
            pitchstatus[t][i] = c.status;
            p.b[card::kEndurance] &= 0xf0;
        }
        ASSERT_NE(left, 0);
        ASSERT_EQ(editlineup(t, 0, 4), 0);

        computerfielding();
        EXPECT_EQ(editlineup(t, 0, 4), 1);
        EXPECT_EQ(currentpitcher[t], left);
        EXPECT_EQ(gamelineup[t][slot], left);
        EXPECT_EQ(currentpositions[t][slot], 1);
    }
}

}  // namespace

}  // namespace bullpen_logic_test
