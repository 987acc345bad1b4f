// The traded statistics file as its users reach it (records by number and
// by position, one written back in place, the append rule and its limits)
// and the host's trade between two clubs of the season league: the
// evidence is the bytes of the files afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host/trade.h"
#include "host/traded_stats.h"
#include "tests/host/engine/sample_root.h"

namespace traded_file_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026NC";

// A statistics record marked so that every byte tells where it came from.
playerst marked(int number, char type, const char* last) {
    playerst r;
    for (int i = 0; i < 96; ++i) r.b[i] = uint8_t(number * 31 + i);
    r.set_year(2026);
    r.set_type(uint8_t(type));
    r.set_abbrev("FAI");
    r.set_multiTeam(number);
    r.set_initial(uint8_t('J'));
    r.set_lastName(last);
    return r;
}

class TradedFile : public SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        ASSERT_TRUE(readleague(1));
        transcript().clear();
    }
    fs::path Traded() const { return fs::path(dir) / "stats" / (std::string(kLeague) + ".TRD"); }
    void Write(const std::vector<playerst>& records) {
        // The layout: a 16-bit count, then the records.
        std::string bytes(2, '\0');
        bytes[0] = char(records.size() & 0xff);
        bytes[1] = char(records.size() >> 8);
        for (const playerst& r : records) bytes.append(reinterpret_cast<const char*>(r.b), 96);
        std::ofstream(Traded(), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Bytes() const { return readall(Traded()); }
};

TEST_F(TradedFile, RecordsAreReadByNumberAndByPositionAndWrittenBackInPlace) {
    Write({marked(1, 'B', "Ames"), marked(2, 'P', "Brook"), marked(3, 'B', "Cole")});
    const std::string before = Bytes();
    ASSERT_EQ(before.size(), 2u + 3 * 96);

    playerst r;
    ASSERT_TRUE(readtradednumber(2, &r));
    EXPECT_EQ(std::memcmp(r.b, before.data() + 2 + 96, 96), 0);
    long offset = -1;
    ASSERT_TRUE(readtradedposition(2, &r, &offset));
    EXPECT_EQ(offset, 2 + 2 * 96);
    EXPECT_EQ(r.lastName(), "Cole");

    // A pitcher read with the batter serialiser keeps every byte: changed
    // in one pitcher field and written back with the pitcher serialiser,
    // only that field's bytes differ.
    ASSERT_TRUE(readtradedposition(1, &r, &offset));
    r.set_earnedRuns(int16_t(411));
    ASSERT_TRUE(writetradedrecord(offset, &r, 1));
    const std::string after = Bytes();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        if (i != size_t(2 + 96 + 50) && i != size_t(2 + 96 + 51)) { EXPECT_EQ(after[i], before[i]) << "byte " << i; }
    playerst back;
    ASSERT_TRUE(readtradednumber(2, &back));
    EXPECT_EQ(back.earnedRuns(), 411);

    std::vector<playerst> all(10);
    EXPECT_EQ(readalltradedstats(all.data(), 10), 3);
    EXPECT_EQ(tradedplayers, 3);
    EXPECT_TRUE(transcript().errors.empty());
}

// A number or position outside the count, and an offset that is not the
// start of a record the file holds, are refused with the file's own messages; the
// file stays as it was.
TEST_F(TradedFile, NumbersPositionsAndOffsetsOutsideTheCountAreRefused) {
    Write({marked(1, 'B', "Ames"), marked(2, 'P', "Brook")});
    const std::string before = Bytes();
    playerst r = marked(9, 'B', "Zed");
    for (int n : {0, 3, -1, 300}) {
        SCOPED_TRACE(n);
        transcript().clear();
        EXPECT_FALSE(readtradednumber(n, &r));
        ASSERT_EQ(transcript().errors.size(), 1u);
        EXPECT_EQ(transcript().errors[0], "File seek on traded stats read failed!");
    }
    transcript().clear();
    EXPECT_FALSE(readtradedposition(2, &r, nullptr));
    EXPECT_EQ(transcript().errors.size(), 1u);
    for (long offset : {0L, 1L, 3L, 2L + 2 * 96, 2L + 96 + 1}) {
        SCOPED_TRACE(offset);
        transcript().clear();
        EXPECT_FALSE(writetradedrecord(offset, &r, 0));
        ASSERT_EQ(transcript().errors.size(), 1u);
        EXPECT_EQ(transcript().errors[0], "File seek on traded stats write failed!");
    }
    EXPECT_EQ(Bytes(), before);
}

// The append rule: a new file starts at count 1 with byte 9 = 1; the same
// player again (another case of his name and club) keeps his number; the
// 256th record is refused and the file is left as it was.
TEST_F(TradedFile, AppendingKeepsAPlayersNumberAndRefusesThe256thRecord) {
    fs::remove(Traded());
    playerst a = marked(0, 'B', "Ames");
    EXPECT_EQ(appendtradedplayer(&a), 1);
    std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 2u + 96);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2 + 9], 1);
    playerst b = marked(0, 'P', "Brook");
    EXPECT_EQ(appendtradedplayer(&b), 2);
    playerst again = marked(5, 'B', "AMES");
    again.set_abbrev("fai");
    EXPECT_EQ(appendtradedplayer(&again), 1);
    EXPECT_EQ(again.multiTeam(), 1);
    EXPECT_EQ(Bytes().size(), 2u + 2 * 96);

    std::vector<playerst> full;
    for (int i = 1; i <= 255; ++i) full.push_back(marked(i, 'B', std::string("P").append(std::to_string(i)).c_str()));
    Write(full);
    const std::string before = Bytes();
    playerst extra = marked(0, 'B', "Extra");
    transcript().clear();
    EXPECT_EQ(appendtradedplayer(&extra), 0);
    EXPECT_EQ(transcript().errors.size(), 1u);
    EXPECT_EQ(Bytes(), before);
}

class Trade : public TradedFile {
protected:
    void SetUp() override {
        TradedFile::SetUp();
        for (int side : {0, 1}) {
            currentteam[side] = uint8_t(side);
            ASSERT_TRUE(readroster(side));
        }
    }
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        for (const char* sub : {"rosters", "stats"})
            for (const auto& e : fs::directory_iterator(fs::path(dir) / sub)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(kLeague, 0) == 0) out[std::string(sub) + "/" + name] = readall(e.path());
            }
        return out;
    }
    // "Last, First": names are drawn from a small pool, so a last name
    // alone may be on both clubs.
    static std::string Name(const newplayer& p) {
        char first[32], last[32];
        p.firstName(first, sizeof first);
        p.lastName(last, sizeof last);
        return std::string(last) + ", " + first;
    }
    static bool OnClub(int side, const std::string& last) {
        for (int i = 0; i < totbat[side]; ++i)
            if (Name(newbatter[side][i]) == last) return true;
        for (int i = 0; i < totpitch[side]; ++i)
            if (Name(newpitcher[side][i]) == last) return true;
        return false;
    }
};

// Two batters of club 0 for a batter of club 1: both rosters change, the
// leavers' records with their old clubs become inactive with their traded
// numbers, each starts an active record with his new club, and the traded
// file holds his season so far under that number.
TEST_F(Trade, BothSidesMoveInOneCallWithTheirSeasonsInTheTradedFile) {
    std::vector<playerst> old(300);
    const int before = readalltradedstats(old.data(), 300);
    ASSERT_GE(before, 0);
    const std::string b0 = Name(newbatter[0][0]), b1 = Name(newbatter[0][1]), p = Name(newbatter[1][0]);
    const int batters0 = totbat[0], batters1 = totbat[1];
    // The two leaving club 0 are on a hitting streak and hurt: their
    // current values go with them.
    ASSERT_TRUE(readplayerstats(0));
    int marked = 0;
    for (int i = 0; i < playerstats[0].count(); ++i) {
        playerst& e = *playerstats[0].entry(i);
        if (e.code() != newbatter[0][0].code() && e.code() != newbatter[0][1].code()) continue;
        e.set_currentStreak(4);
        e.set_injuryDays(2);
        ++marked;
    }
    ASSERT_EQ(marked, 2);
    ASSERT_TRUE(writeplayerstats(0));
    intRWGOrderedVector first{0 << 8 | 'B', 1 << 8 | 'B'}, second{0 << 8 | 'B'};
    ASSERT_TRUE(tradeplayers(first, second)) << (transcript().errors.empty() ? "" : transcript().errors[0]);
    EXPECT_EQ(totbat[0], batters0 - 1);
    EXPECT_EQ(totbat[1], batters1 + 1);
    EXPECT_TRUE(OnClub(1, b0) && OnClub(1, b1) && OnClub(0, p));
    EXPECT_FALSE(OnClub(0, b0) || OnClub(0, b1) || OnClub(1, p));

    std::vector<playerst> now(300);
    const int count = readalltradedstats(now.data(), 300);
    ASSERT_EQ(count, before + 3);
    ASSERT_TRUE(readplayerstats(0));
    ASSERT_TRUE(readplayerstats(1));
    for (int n = before + 1; n <= count; ++n) {
        const playerst& rec = now[size_t(n - 1)];
        SCOPED_TRACE(rec.lastName());
        EXPECT_EQ(rec.multiTeam(), n);
        EXPECT_EQ(rec.status(), 'A');
        const int gone = p.rfind(rec.lastName() + ",", 0) == 0 ? 1 : 0;  // the club he left
        int inactive = 0, active = 0;
        for (int side : {0, 1}) {
            const statblock& s = playerstats[side];
            for (int i = 0; i < s.count(); ++i) {
                const playerst& e = *s.entry(i);
                if (e.lastName() != rec.lastName() || e.multiTeam() != n) continue;
                if (side == gone) {
                    ++inactive;
                    EXPECT_EQ(e.status(), 'I');
                    // His season so far is what the traded record starts from.
                    EXPECT_EQ(e.games(), rec.games());
                    EXPECT_EQ(e.atBatsVsR(), rec.atBatsVsR());
                } else {
                    ++active;
                    EXPECT_EQ(e.status(), 'A');
                    EXPECT_EQ(e.games(), 0);
                    EXPECT_EQ(e.abbrev(), rec.abbrev());
                    EXPECT_EQ(e.currentStreak(), gone == 0 ? 4 : rec.currentStreak());
                    EXPECT_EQ(e.injuryDays(), gone == 0 ? 2 : rec.injuryDays());
                }
            }
        }
        EXPECT_EQ(inactive, 1);
        EXPECT_EQ(active, 1);
    }
}

// A deal the destination cannot hold (its pitchers full) is refused before
// any file is written; so is a reference to nobody.
TEST_F(Trade, ADealThatCannotBeHeldChangesNoFile) {
    const auto before = Files();
    intRWGOrderedVector nobody{60 << 8 | 'B'}, none;
    EXPECT_FALSE(tradeplayers(nobody, none));
    EXPECT_EQ(Files(), before);
    while (totpitch[1] < kPitchers) newpitcher[1][totpitch[1]++] = newpitcher[1][0];
    ASSERT_TRUE(writeroster(1));
    const auto full = Files();
    intRWGOrderedVector pitcher{0 << 8 | 'P'};
    transcript().clear();
    EXPECT_FALSE(tradeplayers(pitcher, none));
    EXPECT_FALSE(transcript().errors.empty());
    EXPECT_EQ(Files(), full);
}

// Ideas come from the host's random streams: the same seeds give the same
// deal, which the computer accepts; putting the same deal again and again
// wears its patience out.
TEST_F(Trade, IdeasRepeatUnderASeedAndAreAccepted) {
    auto keys = [] {
        std::vector<uint32_t> k;
        for (const tradeslot& s : tvane) k.push_back(s.key());
        return k;
    };
    host_fix_random_seeds(17, 3);
    seedrandnum();
    ASSERT_EQ(tradevane(11, 0), 1);
    const auto first = keys();
    host_fix_random_seeds(17, 3);
    seedrandnum();
    ASSERT_EQ(tradevane(11, 0), 1);
    EXPECT_EQ(keys(), first);
    EXPECT_NE(first[0], 0u);
    EXPECT_NE(first[3], 0u);
    EXPECT_EQ(tradevane(0, 1), 1) << msg;
    EXPECT_EQ(tradevane(0, 5), 0);
    for (tradeslot& s : tvane) s.clear();
    EXPECT_EQ(tradevane(0, 1), -1);
}

}  // namespace

}  // namespace traded_file_test
