// The encyclopedia's rebuild: year totals, careers and season lists worked
// out from the season records, checked against figures summed here from the
// records themselves; the rebuild repeated, cut off and killed; offsets
// read from the file checked before use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/encyclopedia.h"
#include "host/hooks.h"
#include "platform/rw/rwkeyed_store.h"
#include "tests/host/host_fixture.h"
#include "tests/ui/file_bytes.h"

namespace encyclopedia_rebuild_test {

namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, std::string>;

// Every key of an encyclopedia with the bytes of its value (as many as its
// kind has).
Values contents(const std::string& path) {
    enc::File e(path);
    Values out;
    if (!e.ok()) return out;
    std::vector<std::pair<std::string, long>> keys;
    e.tree.applyToKeyAndValue(
        [](const char* k, RWstoredValue v, void* c) {
            static_cast<std::vector<std::pair<std::string, long>>*>(c)->emplace_back(k, v);
        },
        &keys);
    for (const auto& [key, at] : keys) {
        size_t n = enc::kSeasonSize;
        if (key[0] == 'T') n = enc::kTeamSize;
        if (key[0] == '1' || key[0] == '2') n = enc::kCareerSize;
        if (key[0] == 'I' || key[0] == 'J' || key[0] == 'K') n = enc::kListSize;
        if (key[0] == 'M') n = 4;
        std::string v(n, '\0');
        enc::readat(e.file, at, v.data(), n);
        out[key] = v;
    }
    return out;
}

// Two copies of a keyed file hold the same records at the same places:
// equal bytes but for the header (the commit's sequence number) and the
// check sum of the page that holds it.
::testing::AssertionResult samerecords(const testfiles::Bytes& a, const testfiles::Bytes& b) {
    using rwkeyed::kPageData;
    using rwkeyed::kPageSize;
    if (a.size() != b.size() || a.size() < kPageSize) return ::testing::AssertionFailure() << "sizes differ";
    const size_t header = 64;
    if (!std::equal(a.begin() + header, a.begin() + kPageData, b.begin() + header))
        return ::testing::AssertionFailure() << "the first page's records differ";
    if (!std::equal(a.begin() + kPageSize, a.end(), b.begin() + kPageSize))
        return ::testing::AssertionFailure() << "later pages differ";
    return ::testing::AssertionSuccess();
}

int rebuild(const std::string& path) {
    enc::File e(path);
    if (!e.ok()) return -1;
    return encyclopediarebuild(&e.file, &e.tree);
}

// Writes the records into the encyclopedia at path, one commit.
void put(const std::string& path, const Values& records) {
    enc::File e(path);
    ASSERT_TRUE(e.ok());
    for (const auto& [key, bytes] : records) {
        const RWoffset at = e.file.allocate(bytes.size());
        ASSERT_NE(at, RWNIL);
        ASSERT_EQ(e.tree.insertKeyAndValue(key.c_str(), at), 1) << key;
        ASSERT_TRUE(e.file.SeekTo(at) && e.file.Write(bytes.data(), bytes.size()));
    }
    ASSERT_TRUE(e.file.Flush());
}

template <class R>
R as(const std::string& bytes) {
    R r;
    r.clear();
    std::memcpy(r.b, bytes.data(), std::min(bytes.size(), sizeof r.b));
    return r;
}

std::string bytesof(const uint8_t* b, size_t n) { return std::string(reinterpret_cast<const char*>(b), n); }

playerst batter(int year, const char* team, int ab, int hits, int games, int partial, int streak = 0) {
    playerst s;
    s.clear();
    s.set_year(year);
    s.set_type('B');
    s.set_abbrev(team);
    s.set_multiTeam(partial);
    s.set_initial('J');
    s.set_lastName("Quill");
    s.set_games(games);
    s.set_atBatsVsL(ab / 3);
    s.set_atBatsVsR(ab - ab / 3);
    s.set_hitsVsL(hits / 3);
    s.set_hitsVsR(hits - hits / 3);
    s.set_homeRunsAtHome(3);
    s.set_homeRunsOnRoad(2);
    s.set_runs(games / 2);
    s.set_longStreak(streak);
    return s;
}

playerst pitcher(int year, const char* team, int won, int lost, int innings, int thirds, int earned, int partial) {
    playerst s;
    s.clear();
    s.set_year(year);
    s.set_type('P');
    s.set_abbrev(team);
    s.set_multiTeam(partial);
    s.set_initial('R');
    s.set_lastName("Vane");
    s.set_games(won + lost);
    s.set_starts(won + lost);
    s.set_won(won);
    s.set_lost(lost);
    s.set_innings(innings);
    s.set_thirds(thirds);
    s.set_earnedRuns(earned);
    s.set_runsAllowed(earned + 4);
    s.set_saves(1);
    s.set_pitErrors(2);
    s.set_pitChances(30);
    s.set_pitOuts(28);
    s.set_pitHomeRunsAtHome(5);
    s.set_pitHomeRunsOnRoad(7);
    return s;
}

std::string seasonkey(char kind, int year, const char* league, const char* team, char initial, const char* last) {
    return host::encyclopedia_key(kind, year, league, team, initial, last);
}

std::vector<long> listof(const std::string& bytes) {
    const enclist l = as<enclist>(bytes);
    std::vector<long> out;
    for (int i = 0; i < enc::kListEntries && l.offsets(i) != 0; ++i) out.push_back(l.offsets(i));
    return out;
}

// The offset of a key's value in the file.
long offsetof_key(const std::string& path, const std::string& key) {
    enc::File e(path);
    return e.tree.findValue(key.c_str());
}

class EncyclopediaRebuild : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        file_ = path("stats", "Quill.enc");
    }
    // Three seasons of a batter (the middle one split between two clubs,
    // the later share first in key order), two of a pitcher and two of a
    // club, and the leader lists' minimums.
    Values fixture() const {
        Values v;
        auto add = [&](char kind, int year, const char* team, const playerst& s) {
            v[seasonkey(kind, year, "NC", team, s.initial(), s.lastName().c_str())] = bytesof(s.b, playerst::kSize);
        };
        add('B', 2023, "RDC", batter(2023, "RDC", 500, 150, 140, 0, 12));
        add('B', 2024, "ABB", batter(2024, "ABB", 200, 50, 60, 1, 9));
        add('B', 2024, "RDC", batter(2024, "RDC", 300, 100, 80, 1, 20));
        add('B', 2025, "ABB", batter(2025, "ABB", 400, 120, 120, 0, 7));
        add('P', 2024, "RDC", pitcher(2024, "RDC", 10, 5, 180, 2, 60, 0));
        add('P', 2025, "RDC", pitcher(2025, "RDC", 12, 8, 200, 2, 70, 0));
        for (int year : {2024, 2025}) {
            teamst t;
            t.clear();
            t.set_won(year - 1940);
            t.set_lost(162 - (year - 1940));
            v[seasonkey('T', year, "NC", "RDC", 0, nullptr)] = bytesof(t.b, teamst::kSize);
        }
        teamst ny;
        ny.clear();
        v[seasonkey('T', 2025, "NC", "NY", 0, nullptr)] = bytesof(ny.b, teamst::kSize);
        v["MINPA"] = std::string("\xf6\x01\0\0", 4);  // 502
        v["MINIP"] = std::string("\xa2\0\0\0", 4);    // 162
        return v;
    }
    std::string file_;
};

// A player's career, year totals and list, and a club's list, from a small
// league of known figures.
TEST_F(EncyclopediaRebuild, CareersYearTotalsAndListsFromTheSeasons) {
    put(file_, fixture());
    ASSERT_EQ(rebuild(file_), 1);
    const Values v = contents(file_);

    // The batter: three seasons, the split one counted once.
    const auto career = v.at("1JQUILL");
    const teamst t = as<teamst>(career.substr(0, teamst::kSize));
    const teamstextra x = as<teamstextra>(career.substr(teamst::kSize));
    EXPECT_EQ(x.seasons(), 3);
    EXPECT_EQ(x.games(), 140 + 60 + 80 + 120);
    EXPECT_EQ(x.longestStreak(), 20);
    EXPECT_EQ(t.atBats(), 500 + 200 + 300 + 400);
    EXPECT_EQ(t.hits(), 150 + 50 + 100 + 120);
    EXPECT_EQ(t.runs(), 70 + 30 + 40 + 60);
    const careertotals hr = as<careertotals>(career.substr(0, teamst::kSize));
    EXPECT_EQ(hr.homeRunsHome(), 4 * 3);
    EXPECT_EQ(hr.homeRunsRoad(), 4 * 2);

    // One year total, for the split season: both shares, status 'A'.
    const std::string totalKey = enc::yeartotalkey(seasonkey('B', 2024, "NC", "ABB", 'J', "Quill"));
    EXPECT_EQ(totalKey, "B2024~~~~~JQUILL");
    const playerst total = as<playerst>(v.at(totalKey));
    EXPECT_EQ(total.atBats(), 500);
    EXPECT_EQ(total.hits(), 150);
    EXPECT_EQ(total.games(), 140);
    EXPECT_EQ(total.longStreak(), 20);
    EXPECT_EQ(total.status(), 'A');
    EXPECT_EQ(total.abbrev(), "~~~");
    EXPECT_EQ(total.multiTeam(), 0);
    EXPECT_EQ(total.year(), 2024);
    for (int year : {2023, 2025})
        EXPECT_EQ(v.count(enc::yeartotalkey(seasonkey('B', year, "NC", "RDC", 'J', "Quill"))), 0u) << year;

    // The list: the four season records by year and club, no year total.
    std::vector<long> expected;
    for (const auto& [year, team] : std::vector<std::pair<int, const char*>>{
             {2023, "RDC"}, {2024, "ABB"}, {2024, "RDC"}, {2025, "ABB"}})
        expected.push_back(offsetof_key(file_, seasonkey('B', year, "NC", team, 'J', "Quill")));
    EXPECT_EQ(listof(v.at("IJQUILL")), expected);

    // The pitcher: wins, losses, innings with the thirds carried, earned
    // runs, errors and chances in both copies, home runs allowed.
    const auto pcareer = v.at("2RVANE");
    const teamst p = as<teamst>(pcareer.substr(0, teamst::kSize));
    const teamstextra px = as<teamstextra>(pcareer.substr(teamst::kSize));
    EXPECT_EQ(px.seasons(), 2);
    EXPECT_EQ(px.wins(), 22);
    EXPECT_EQ(px.losses(), 13);
    EXPECT_EQ(px.gamesStarted(), 35);
    EXPECT_EQ(px.saves(), 2);
    EXPECT_EQ(p.innings(), 381);
    EXPECT_EQ(p.thirds(), 1);
    EXPECT_EQ(p.earnedRuns(), 130);
    EXPECT_EQ(p.runsAllowed(), 138);
    EXPECT_EQ(p.errorsMade(), 4);
    EXPECT_EQ(p.careerChances(), 60);
    EXPECT_EQ(p.careerChances2(), 60);
    EXPECT_EQ(p.careerOuts(), 56);
    EXPECT_EQ(p.careerOuts2(), 56);
    const careertotals phr = as<careertotals>(pcareer.substr(0, teamst::kSize));
    EXPECT_EQ(phr.allowedHome(), 10);
    EXPECT_EQ(phr.allowedRoad(), 14);
    EXPECT_EQ(listof(v.at("JRVANE")).size(), 2u);
    EXPECT_EQ(v.count("1RVANE"), 0u);

    // The club: its two seasons in order; the minimums kept.
    EXPECT_EQ(enc::teamlistkey("rdc"), "KRDC");
    EXPECT_EQ(listof(v.at("KRDC")), (std::vector<long>{offsetof_key(file_, seasonkey('T', 2024, "NC", "RDC", 0, nullptr)),
                                                        offsetof_key(file_, seasonkey('T', 2025, "NC", "RDC", 0, nullptr))}));
    // A two-letter club's list, found by the abbreviation as shown.
    EXPECT_EQ(enc::teamlistkey("ny"), "K NY");
    EXPECT_EQ(listof(v.at(enc::teamlistkey("NY"))),
              std::vector<long>{offsetof_key(file_, seasonkey('T', 2025, "NC", "NY", 0, nullptr))});
    enc::File e(file_);
    EXPECT_EQ(enc::readsetting(e.file, e.tree, enc::kMinPlateAppearances), 502);
    EXPECT_EQ(enc::readsetting(e.file, e.tree, enc::kMinInnings), 162);
    EXPECT_EQ(enc::readsetting(e.file, e.tree, "MISSING"), 0);
}

// Rebuilt twice, the file's bytes are the same; the scratch file and its
// journal are gone, and a scratch file left by a killed rebuild changes
// nothing.
TEST_F(EncyclopediaRebuild, RebuildAgainGivesTheSameBytesAndLeavesNoScratch) {
    put(file_, fixture());
    ASSERT_EQ(rebuild(file_), 1);
    const auto once = testfiles::bytes_of(file_);
    const fs::path scratch = fs::path(file_).parent_path() / "temp~~~.tmp";
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_FALSE(fs::exists(scratch.string() + "-journal"));

    testfiles::write_bytes(scratch, testfiles::Bytes(5000, 'x'));
    testfiles::write_bytes(scratch.string() + "-journal", testfiles::Bytes(100, 'y'));
    ASSERT_EQ(rebuild(file_), 1);
    EXPECT_TRUE(samerecords(testfiles::bytes_of(file_), once));
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_FALSE(fs::exists(scratch.string() + "-journal"));
}

// After a player's seasons are re-keyed to another name, the old name's
// year total, career and list keep their keys, cleared (the year total
// with status 'I'), and the new name has them.
TEST_F(EncyclopediaRebuild, RekeyedPlayerLeavesClearedRecordsUnderTheOldKeys) {
    put(file_, fixture());
    ASSERT_EQ(rebuild(file_), 1);
    {
        enc::File e(file_);
        for (const auto& [year, team] : std::vector<std::pair<int, const char*>>{
                 {2023, "RDC"}, {2024, "ABB"}, {2024, "RDC"}, {2025, "ABB"}}) {
            const std::string from = seasonkey('B', year, "NC", team, 'J', "Quill");
            RWCString found;
            RWstoredValue at;
            ASSERT_TRUE(e.tree.removeKeyAndValue(from.c_str(), found, at));
            ASSERT_EQ(e.tree.insertKeyAndValue(seasonkey('B', year, "NC", team, 'J', "Quillen").c_str(), at), 1);
        }
        ASSERT_EQ(encyclopediarebuild(&e.file, &e.tree), 1);
    }
    const Values v = contents(file_);
    const playerst old = as<playerst>(v.at("B2024~~~~~JQUILL"));
    EXPECT_EQ(old.status(), 'I');
    EXPECT_EQ(old.atBats(), 0);
    EXPECT_EQ(v.at("1JQUILL"), std::string(enc::kCareerSize, '\0'));
    EXPECT_EQ(v.at("IJQUILL"), std::string(enc::kListSize, '\0'));
    EXPECT_EQ(as<teamstextra>(v.at("1JQUILLEN").substr(teamst::kSize)).seasons(), 3);
    EXPECT_EQ(as<playerst>(v.at("B2024~~~~~JQUILLEN")).atBats(), 500);
    EXPECT_EQ(listof(v.at("IJQUILLEN")).size(), 4u);
}

// A list takes 100 seasons; a further one is not listed but still counts
// in the career.
TEST_F(EncyclopediaRebuild, FullListTakesNoFurtherSeason) {
    Values v;
    for (int year = 1900; year < 2001; ++year)
        v[seasonkey('B', year, "NC", "RDC", 'J', "Quill")] = bytesof(batter(year, "RDC", 10, 3, 5, 0).b, playerst::kSize);
    put(file_, v);
    ASSERT_EQ(rebuild(file_), 1);
    const Values out = contents(file_);
    const auto list = listof(out.at("IJQUILL"));
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front(), offsetof_key(file_, seasonkey('B', 1900, "NC", "RDC", 'J', "Quill")));
    EXPECT_EQ(list.back(), offsetof_key(file_, seasonkey('B', 1999, "NC", "RDC", 'J', "Quill")));
    EXPECT_EQ(as<teamstextra>(out.at("1JQUILL").substr(teamst::kSize)).seasons(), 101);
}

// Offsets found in the file are checked before they are read: an index
// value or a list entry outside the file's data reads as zeros, and a
// season record whose offset is outside adds nothing.
TEST_F(EncyclopediaRebuild, OffsetsOutsideTheFileAreNotRead) {
    put(file_, fixture());
    {
        enc::File e(file_);
        const long end = e.file.EndOffset();
        struct Case {
            long at;
            size_t n;
            bool inside;
        };
        const Case cases[] = {{RWNIL, 4, false},       {0, 4, false},          {e.file.start(), 4, true},
                              {end - 96, 96, true},    {end - 95, 96, false},  {end, 1, false},
                              {end, 0, true},          {0x7fffffffL, 4, false}, {-5000, 4, false}};
        for (const Case& c : cases) {
            EXPECT_EQ(enc::inside(e.file, c.at, c.n), c.inside) << c.at << " " << c.n;
            std::string buf(c.n, '\x55');
            if (!c.inside) {
                EXPECT_FALSE(enc::readat(e.file, c.at, buf.data(), c.n));
                EXPECT_EQ(buf, std::string(c.n, '\0'));
            }
        }
        // A season key whose value lies past the end of the file.
        ASSERT_EQ(e.tree.insertKeyAndValue(seasonkey('B', 2026, "NC", "RDC", 'J', "Quill").c_str(), end + 4096), 1);
        char v[96];
        EXPECT_FALSE(enc::readkeyed(e.file, e.tree, seasonkey('B', 2026, "NC", "RDC", 'J', "Quill"), v, sizeof v));
        ASSERT_TRUE(e.file.Flush());
    }
    ASSERT_EQ(rebuild(file_), 1);
    const Values v = contents(file_);
    const auto career = v.at("1JQUILL");
    // The bad season is neither counted nor listed.
    EXPECT_EQ(as<teamst>(career.substr(0, teamst::kSize)).atBats(), 1400);
    EXPECT_EQ(as<teamstextra>(career.substr(teamst::kSize)).seasons(), 3);
    EXPECT_EQ(listof(v.at("IJQUILL")).size(), 4u);
}

// The sample league's past seasons: every player's career sums his season
// records, every player with a split season gets a year total, and every
// club its list of its seasons.
class SampleEncyclopedia : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        file_ = path("stats", "Circuit.enc");
    }
    std::string file_;
};

TEST_F(SampleEncyclopedia, CareersSumEachPlayersSeasons) {
    const Values before = contents(file_);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(rebuild(file_), 1);
    const Values after = contents(file_);

    struct Sum {
        int ab = 0, hits = 0, games = 0, seasons = 0, wins = 0, earned = 0, records = 0;
    };
    std::map<std::string, Sum> sums;  // by career key
    std::map<std::string, int> totals;  // year-total key -> at-bats
    std::map<std::string, std::vector<long>> clubs;  // abbreviation -> its seasons, oldest first
    for (const auto& [key, bytes] : before) {
        if (key[0] == 'T') {
            clubs[key.substr(7, 3)].push_back(offsetof_key(file_, key));
            continue;
        }
        if ((key[0] != 'B' && key[0] != 'P') || enc::isyeartotal(key)) continue;
        const playerst s = as<playerst>(bytes);
        Sum& sum = sums[std::string(1, key[0] == 'B' ? '1' : '2') + key.substr(10)];
        sum.ab += s.atBats();
        sum.hits += s.hits();
        sum.games += s.games();
        sum.wins += s.won();
        sum.earned += s.earnedRuns();
        ++sum.records;
        // A season split among clubs counts once (two players of one name
        // share a career).
        if (s.multiTeam()) {
            if (!totals.count(enc::yeartotalkey(key))) ++sum.seasons;
            totals[enc::yeartotalkey(key)] += s.atBats();
        } else {
            ++sum.seasons;
        }
    }
    EXPECT_EQ(clubs.size(), 6u);
    for (const auto& [abbrev, seasons] : clubs) {
        EXPECT_EQ(seasons.size(), 2u) << abbrev;
        EXPECT_EQ(listof(after.at(enc::teamlistkey(abbrev.c_str()))), seasons) << abbrev;
    }
    ASSERT_FALSE(totals.empty()) << "the sample has a season split between two clubs";
    for (const auto& [key, sum] : sums) {
        const std::string& c = after.at(key);
        const teamst t = as<teamst>(c.substr(0, teamst::kSize));
        const teamstextra x = as<teamstextra>(c.substr(teamst::kSize));
        EXPECT_EQ(x.seasons(), sum.seasons) << key;
        EXPECT_EQ(x.games(), sum.games) << key;
        if (key[0] == '1') {
            EXPECT_EQ(t.atBats(), sum.ab) << key;
            EXPECT_EQ(t.hits(), sum.hits) << key;
        } else {
            EXPECT_EQ(x.wins(), sum.wins) << key;
            EXPECT_EQ(t.earnedRuns(), sum.earned) << key;
        }
        const std::string list = std::string(1, key[0] == '1' ? 'I' : 'J') + key.substr(1);
        EXPECT_EQ(listof(after.at(list)).size(), size_t(sum.records)) << key;
    }
    for (const auto& [key, ab] : totals) EXPECT_EQ(as<playerst>(after.at(key)).atBats(), ab) << key;

    // Each club's season is the sum of the seasons its players played for
    // it (the share of a split season with the club it was played for):
    // the figures its encyclopedia page, the team totals and the team
    // leaders read from the club's record alone.
    struct Field {
        const char* name;
        long (*club)(const teamst&);
        long (*player)(const playerst&, bool pitcher);
    };
    const Field fields[] = {
        {"at-bats", [](const teamst& t) -> long { return t.atBats(); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.atBats(); }},
        {"hits", [](const teamst& t) -> long { return t.hits(); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.hits(); }},
        {"doubles", [](const teamst& t) -> long { return t.batting(tlb::kDoubles); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.doublesVsL() + s.doublesVsR(); }},
        {"home runs", [](const teamst& t) -> long { return t.homeRuns(); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.homeRuns(); }},
        {"runs batted in", [](const teamst& t) -> long { return t.batting(tlb::kRbi); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.rbiVsL() + s.rbiVsR(); }},
        {"walks", [](const teamst& t) -> long { return t.batting(tlb::kWalks); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.walks(); }},
        {"runs", [](const teamst& t) -> long { return t.runs(); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.runs(); }},
        {"steals", [](const teamst& t) -> long { return t.stolenBases(); },
         [](const playerst& s, bool p) -> long { return p ? 0 : s.steals(); }},
        {"outs", [](const teamst& t) -> long { return 3L * t.innings() + t.thirds(); },
         [](const playerst& s, bool p) -> long { return p ? 3L * s.innings() + s.thirds() : 0; }},
        {"runs allowed", [](const teamst& t) -> long { return t.runsAllowed(); },
         [](const playerst& s, bool p) -> long { return p ? s.runsAllowed() : 0; }},
        {"earned runs", [](const teamst& t) -> long { return t.earnedRuns(); },
         [](const playerst& s, bool p) -> long { return p ? s.earnedRuns() : 0; }},
        {"hits allowed", [](const teamst& t) -> long { return t.pitVsL(tlp::kHits) + t.pitVsR(tlp::kHits); },
         [](const playerst& s, bool p) -> long { return p ? s.hitsAllowed() : 0; }},
        {"home runs allowed", [](const teamst& t) -> long { return t.pitVsL(tlp::kHomeRuns) + t.pitVsR(tlp::kHomeRuns); },
         [](const playerst& s, bool p) -> long { return p ? s.homeRunsAllowed() : 0; }},
        {"strikeouts pitched", [](const teamst& t) -> long { return t.pitVsL(tlp::kStrikeouts) + t.pitVsR(tlp::kStrikeouts); },
         [](const playerst& s, bool p) -> long { return p ? s.strikeoutsPitched() : 0; }},
        {"steals against", [](const teamst& t) -> long { return t.stealsAgainst(); },
         [](const playerst& s, bool p) -> long { return p ? s.pitStealsAgainst() : 0; }},
        {"wins", [](const teamst& t) -> long { return t.won(); },
         [](const playerst& s, bool p) -> long { return p ? s.won() : 0; }},
        {"losses", [](const teamst& t) -> long { return t.lost(); },
         [](const playerst& s, bool p) -> long { return p ? s.lost() : 0; }},
        {"starts", [](const teamst& t) -> long { return t.won() + t.lost(); },
         [](const playerst& s, bool p) -> long { return p ? s.starts() : 0; }},
        {"saves", [](const teamst& t) -> long { return t.saves(); },
         [](const playerst& s, bool p) -> long { return p ? s.saves() : 0; }},
    };
    std::map<std::string, std::vector<long>> played;  // club season key -> the fields summed
    for (const auto& [key, bytes] : before) {
        if ((key[0] != 'B' && key[0] != 'P') || enc::isyeartotal(key)) continue;
        std::vector<long>& sum = played["T" + key.substr(1, 9)];
        sum.resize(std::size(fields));
        for (size_t f = 0; f < std::size(fields); ++f) sum[f] += fields[f].player(as<playerst>(bytes), key[0] == 'P');
    }
    EXPECT_EQ(played.size(), 12u) << "six clubs' two seasons";
    for (const auto& [key, sum] : played) {
        ASSERT_TRUE(before.count(key)) << key;
        const teamst club = as<teamst>(before.at(key));
        for (size_t f = 0; f < std::size(fields); ++f) EXPECT_EQ(fields[f].club(club), sum[f]) << key << " " << fields[f].name;
    }
    int yearTotals = 0;
    for (const auto& [key, bytes] : after) yearTotals += enc::isyeartotal(key);
    EXPECT_EQ(yearTotals, int(totals.size()));

    // Again: the same bytes.
    const auto once = testfiles::bytes_of(file_);
    ASSERT_EQ(rebuild(file_), 1);
    EXPECT_TRUE(samerecords(testfiles::bytes_of(file_), once));
}

// The rebuild's write cut off (the host's write kill hook) leaves the old
// encyclopedia, byte for byte, and no scratch file; the next rebuild makes
// the same file as one never cut off.
TEST_F(SampleEncyclopedia, CutOffRebuildLeavesTheOldFile) {
    const auto old = testfiles::bytes_of(file_);
    host_kill_writes_from(0);
    EXPECT_EQ(rebuild(file_), 0);
    host_kill_writes_from(-1);
    EXPECT_EQ(testfiles::bytes_of(file_), old);
    EXPECT_FALSE(fs::exists(fs::path(file_).parent_path() / "temp~~~.tmp"));

    ASSERT_EQ(rebuild(file_), 1);
    const auto rebuilt = testfiles::bytes_of(file_);
    EXPECT_NE(rebuilt, old);
    testfiles::write_bytes(file_, old);
    ASSERT_EQ(rebuild(file_), 1);
    EXPECT_TRUE(samerecords(testfiles::bytes_of(file_), rebuilt));
}

// A process killed at each write of the rebuild's commit leaves, once the
// file is opened again, the old encyclopedia or the rebuilt one, never a
// mix.
int g_boundary = 0;
long kill_at(RwIoStep, size_t) {
    if (--g_boundary == 0) kill(getpid(), SIGKILL);
    return -1;
}

TEST_F(EncyclopediaRebuild, KilledAtEveryWriteLeavesOldOrNew) {
    // An encyclopedia rebuilt before, then given another season.
    put(file_, fixture());
    ASSERT_EQ(rebuild(file_), 1);
    put(file_, {{seasonkey('B', 2026, "NC", "RDC", 'J', "Quill"),
                 bytesof(batter(2026, "RDC", 90, 30, 25, 0).b, playerst::kSize)}});
    const auto old = testfiles::bytes_of(file_);
    ASSERT_EQ(rebuild(file_), 1);
    const Values rebuilt = contents(file_);
    const Values original = [&] {
        testfiles::write_bytes(file_, old);
        return contents(file_);
    }();
    ASSERT_NE(rebuilt, original);
    int olds = 0, news = 0;
    for (int boundary = 1; boundary < 200; ++boundary) {
        testfiles::write_bytes(file_, old);
        fs::remove(file_ + "-journal");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_boundary = boundary;
            rw_set_kill_hook(kill_at);
            enc::File e(file_);
            encyclopediarebuild(&e.file, &e.tree);
            e.file.Flush();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const Values now = contents(file_);
        ASSERT_TRUE(now == original || now == rebuilt) << "a mix after a kill at write " << boundary;
        (now == original ? olds : news)++;
        if (WIFEXITED(status)) {
            EXPECT_EQ(now, rebuilt);
            break;
        }
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

}  // namespace

}  // namespace encyclopedia_rebuild_test
