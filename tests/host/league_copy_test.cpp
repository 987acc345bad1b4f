// A league copied into a new one by the host in one call: the record the
// caller made, the clubs it names (renumbered as it asks), the schedule and
// the free agents; refused before anything is written when the new league
// or its free agents are there already or the source has no free agents;
// and, failing part way, nothing of the new league left. A league's free
// agents read and written whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/league_copy.h"
#include "host/league_records.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace league_copy_test {
namespace {

namespace fs = std::filesystem;

class LeagueCopy : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        std::memcpy(currentleague, "2026DM", 7);
        ASSERT_TRUE(readleague(1));
    }
    std::string Bytes(const std::string& name) {
        std::ifstream in(path("rosters", name), std::ios::binary);
        return kvtest::stream_contents(in);
    }
    // The roster folder's files of one league, by the rest of their names.
    std::map<std::string, std::string> Files(const std::string& key) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(root_ + "/rosters")) {
            const std::string n = e.path().filename().string();
            if (n.rfind(key, 0) == 0) out[n.substr(key.size())] = Bytes(n);
        }
        return out;
    }
    // The record in memory under a new key.
    static void Rekey(int year, const char* abbrev) {
        le::put16(leagueinfo.b, league::kYear, uint16_t(year));
        leagueinfo.b[league::kAbbrev] = uint8_t(abbrev[0]);
        leagueinfo.b[league::kAbbrev + 1] = uint8_t(abbrev[1]);
    }
};

TEST_F(LeagueCopy, EveryClubTheScheduleAndTheFreeAgentsAreCopiedUnderTheNewKey) {
    Rekey(2027, "DM");
    ASSERT_EQ(copyleague("2026DM", "2027DM", COPY_LEAGUE_FREE_AGENTS | COPY_LEAGUE_SCHEDULE, nullptr),
              COPY_LEAGUE_DONE);
    EXPECT_STREQ(currentleague, "2027DM");
    const auto source = Files("2026DM"), copy = Files("2027DM");
    for (const auto& [rest, bytes] : source) {
        if (rest == ".LEG") continue;
        ASSERT_TRUE(copy.count(rest)) << rest;
        EXPECT_EQ(copy.at(rest), bytes) << rest;
    }
    EXPECT_TRUE(copy.count(".T0") && copy.count(".FRE") && copy.count(".sch"));
    // The record is the one in memory, under the new key.
    std::memcpy(currentleague, "2027DM", 7);
    const leaguei made = leagueinfo;
    ASSERT_TRUE(readleague(1));
    EXPECT_EQ(std::memcmp(leagueinfo.b, made.b, sizeof made.b), 0);
}

TEST_F(LeagueCopy, ChosenClubsTakeTheNewSlotsInTheOrderGivenWithoutTradedKeys) {
    // Source slots 2 and 0 become slots 0 and 1.
    uint8_t clubs[league::kMaxTeams] = {3, 1};
    // The third club's first batter and pitcher were traded.
    currentteam[0] = 2;
    ASSERT_TRUE(readroster(0));
    newbatter[0][0].b[newplayer::at::tradedKey] = 7;
    newpitcher[0][0].b[newplayer::at::pitcherTradedKey] = 9;
    ASSERT_TRUE(writeroster(0));
    const std::string t2 = Bytes("2026DM.T2");
    Rekey(2026, "PO");
    ASSERT_EQ(copyleague("2026DM", "2026PO",
                         COPY_LEAGUE_NO_TRADED_KEYS | COPY_LEAGUE_NEW_SCHEDULE | COPY_LEAGUE_EMPTY_FREE_AGENTS, clubs),
              COPY_LEAGUE_DONE);
    const auto copy = Files("2026PO");
    EXPECT_TRUE(copy.count(".T0") && copy.count(".T1"));
    EXPECT_FALSE(copy.count(".T2"));
    EXPECT_EQ(copy.at(".FRE"), std::string(2, '\0')) << "no free agents";
    EXPECT_EQ(copy.at(".sch"), std::string(250 * sizeof(SCH), '\0')) << "a new empty schedule";
    // Slot 0 holds the source's third club, its players' traded keys cleared.
    std::memcpy(currentleague, "2026DM", 7);
    currentteam[0] = 2;
    ASSERT_TRUE(readroster(0));
    std::vector<newplayer> bat(newbatter[0], newbatter[0] + kBatters);
    std::memcpy(currentleague, "2026PO", 7);
    currentteam[0] = 0;
    ASSERT_TRUE(readroster(0));
    for (int i = 0; i < kBatters; ++i) {
        SCOPED_TRACE(i);
        bat[size_t(i)].b[newplayer::at::tradedKey] = 0;
        EXPECT_EQ(std::memcmp(newbatter[0][i].b, bat[size_t(i)].b, sizeof bat[0].b), 0);
    }
    for (const newplayer& p : newpitcher[0]) EXPECT_EQ(p.b[newplayer::at::pitcherTradedKey], 0);
    EXPECT_EQ(Bytes("2026DM.T2"), t2) << "the source as it was";
}

TEST_F(LeagueCopy, WhatWouldRefuseTheCopyIsFoundBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* present;  // a file put in the roster folder first ("": none)
        const char* removed;  // a source file taken away first ("": none)
        int what;
        int result;
    } const cases[] = {
        {"the new league is there", "2027DM.LEG", "", COPY_LEAGUE_FREE_AGENTS, COPY_LEAGUE_EXISTS},
        {"the source has no free agents", "", "2026DM.FRE", COPY_LEAGUE_FREE_AGENTS, COPY_LEAGUE_NO_FREE_AGENTS},
        {"the new league's free agents are there", "2027DM.FRE", "", COPY_LEAGUE_EMPTY_FREE_AGENTS,
         COPY_LEAGUE_FREE_AGENTS_EXIST},
        {"none to copy and they are there", "2027DM.FRE", "2026DM.FRE",
         COPY_LEAGUE_FREE_AGENTS | COPY_LEAGUE_EMPTY_FREE_AGENTS, COPY_LEAGUE_FREE_AGENTS_EXIST},
    };
    const std::string fre = Bytes("2026DM.FRE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [rest, bytes] : Files("2027DM")) fs::remove(path("rosters", "2027DM" + rest));
        std::ofstream(path("rosters", "2026DM.FRE"), std::ios::binary) << fre;
        if (c.present[0]) std::ofstream(path("rosters", c.present), std::ios::binary) << "kept";
        if (c.removed[0]) fs::remove(path("rosters", c.removed));
        const auto before = Files("2027DM");
        Rekey(2027, "DM");
        EXPECT_EQ(copyleague("2026DM", "2027DM", c.what, nullptr), c.result);
        EXPECT_EQ(Files("2027DM"), before);
    }
    EXPECT_EQ(copyleague("2026DM", "2026dm", 0, nullptr), COPY_LEAGUE_FAILED) << "a league onto itself";
}

TEST_F(LeagueCopy, ACopyThatFailsPartWayLeavesNoneOfTheNewLeague) {
    // The third club's roster is not there: its copy fails after the record
    // and the first clubs were written.
    fs::remove(path("rosters", "2026DM.T2"));
    Rekey(2027, "DM");
    caught_.errors.clear();
    EXPECT_EQ(copyleague("2026DM", "2027DM", COPY_LEAGUE_FREE_AGENTS | COPY_LEAGUE_SCHEDULE, nullptr),
              COPY_LEAGUE_FAILED);
    EXPECT_EQ(Files("2027DM"), (std::map<std::string, std::string>{}));
    EXPECT_EQ(caught_.errors, std::vector<std::string>{"Unable to read roster 2 of league 2026DM"});
}

// A league's free agents are read in file order and written back whole; a
// league without a free agent file, or with a damaged one, reads as -1.
TEST_F(LeagueCopy, FreeAgentsAreReadInFileOrderAndWrittenWhole) {
    const int count = readfreeagents("2026DM", nullptr, 0);
    ASSERT_GE(count, 2);
    std::vector<newplayer> cards(static_cast<size_t>(count));
    ASSERT_EQ(readfreeagents("2026DM", cards.data(), 1), count) << "room for one: the count all the same";
    ASSERT_EQ(readfreeagents("2026DM", cards.data(), count), count);
    const std::string file = Bytes("2026DM.FRE");
    ASSERT_EQ(file.size(), 2 + sizeof(newplayer::b) * size_t(count));
    EXPECT_EQ(std::memcmp(file.data() + 2 + sizeof(newplayer::b), cards[1].b, sizeof cards[1].b), 0);

    // Written back in another order, then none.
    std::swap(cards[0], cards[1]);
    ASSERT_EQ(writefreeagents("2026DM", cards.data(), count), 1);
    std::vector<newplayer> back(static_cast<size_t>(count));
    ASSERT_EQ(readfreeagents("2026DM", back.data(), count), count);
    EXPECT_EQ(std::memcmp(back[0].b, cards[0].b, sizeof cards[0].b), 0);
    ASSERT_EQ(writefreeagents("2026DM", nullptr, 0), 1);
    EXPECT_EQ(Bytes("2026DM.FRE"), std::string(2, '\0'));
    EXPECT_EQ(writefreeagents("2026DM", cards.data(), 0x8000), 0) << "more than the count can say";
    EXPECT_EQ(writefreeagents("2026DM", nullptr, 1), 0);

    std::ofstream(path("rosters", "2026DM.FRE"), std::ios::binary) << std::string(3, '\1');
    EXPECT_EQ(readfreeagents("2026DM", nullptr, 0), -1) << "damaged";
    fs::remove(path("rosters", "2026DM.FRE"));
    EXPECT_EQ(readfreeagents("2026DM", nullptr, 0), -1) << "not there";
    EXPECT_EQ(readfreeagents("../x", nullptr, 0), -1);
}

}  // namespace
}  // namespace league_copy_test
