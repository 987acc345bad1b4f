// A club's park and information files on the sample league: a club without
// its own park reads the installation's park of its slot, a park is written
// as its club's own file whatever its code says (no other park and no park
// of the installation changes), and the information record travels with
// side 0's club, written only when it holds something new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/club_files.h"
#include "host/day_business.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace club_files_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

class ClubFiles : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        ASSERT_TRUE(readleague(1));
        // The sample's clubs come with their own files; these cases start
        // from clubs without any, as in a league just made.
        for (int slot = 0; slot < league::kMaxTeams; ++slot)
            for (const char* kind : {".B", ".I"}) fs::remove(rosters("2026DM" + (kind + std::to_string(slot))));
    }
    std::string rosters(const std::string& name) { return path("rosters", name); }
    std::string ParkName() {
        char name[32];
        ballpark.name(name, sizeof name);
        return name;
    }
    bool ReadPark(int slot) {
        currentballpark = int16_t(slot);
        return readballpark() != 0;
    }
};

TEST_F(ClubFiles, AClubsParkIsItsOwnFileAndItsCodeChoosesOnlyItsPictures) {
    // Without files of their own the clubs play in the installation's
    // park of their slot plus one; a slot past those in park 0.
    struct Case {
        int slot;
        const char* name;
        int code;
    } const cases[] = {{0, "Harbor Park", 1}, {3, "Summit Stadium", 4}, {12, "Demo Field", 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(ReadPark(c.slot)) << c.slot;
        EXPECT_EQ(ParkName(), c.name) << c.slot;
        EXPECT_EQ(ballpark.number(), c.code) << c.slot;
    }
    // Given back unchanged, a derived park writes no file.
    ASSERT_TRUE(ReadPark(1));
    ASSERT_TRUE(writeballpark());
    EXPECT_FALSE(fs::exists(rosters("2026DM.B1")));
    const Bytes installed = bytes_of(path("data", "ballpark.dat"));
    ASSERT_FALSE(installed.empty());

    // Club 0's park given club 2's park code and a name: only club 0's
    // file is written.
    ASSERT_TRUE(ReadPark(0));
    le::put16(ballpark.b, park::kNumber, 3);
    le::puttext(ballpark.b, park::kName, 21, "Gull Field");
    const bpark edited = ballpark;
    ASSERT_TRUE(writeballpark());
    const Bytes own = bytes_of(rosters("2026DM.B0"));
    ASSERT_EQ(own.size(), bpark::kSize);
    EXPECT_TRUE(std::equal(own.begin(), own.end(), edited.b));
    EXPECT_EQ(bytes_of(path("data", "ballpark.dat")), installed) << "the installation's parks stay";
    for (int slot = 1; slot < 30; ++slot) EXPECT_FALSE(fs::exists(rosters("2026DM.B" + std::to_string(slot))));
    ASSERT_TRUE(ReadPark(2));
    EXPECT_EQ(ParkName(), "Ironworks Yard") << "the park whose code was taken is not lost";
    ASSERT_TRUE(ReadPark(0));
    EXPECT_EQ(ParkName(), "Gull Field");
    // The engine's park numbers (a club's slot plus one) find the club's
    // own park too, and the installation's park for a club without one.
    ASSERT_TRUE(findballpark(1));
    EXPECT_EQ(ParkName(), "Gull Field");
    ASSERT_TRUE(findballpark(2));
    EXPECT_EQ(ParkName(), "Pine Grove");

    // A damaged file is refused and the park in memory kept.
    std::ofstream(rosters("2026DM.B1"), std::ios::binary) << "short";
    ASSERT_TRUE(ReadPark(0));
    EXPECT_FALSE(ReadPark(1));
    EXPECT_EQ(ParkName(), "Gull Field");
    // A club slot outside the league's table is no park.
    EXPECT_FALSE(ReadPark(30));
    currentballpark = -1;
    EXPECT_FALSE(writeballpark());
}

TEST_F(ClubFiles, TheInformationRecordTravelsWithSideZerosClub) {
    const std::string info0 = rosters("2026DM.I0");
    currentteam[0] = 0;
    ASSERT_TRUE(readroster(0));
    EXPECT_EQ(teammore.people(0), "");
    ASSERT_TRUE(writeroster(0));
    EXPECT_FALSE(fs::exists(info0)) << "an empty record writes no file";

    teammore.set_people(0, "Casey Stengel");
    teammore.set_capacity(41000);
    teammore.set_email("gulls@example.org");
    ASSERT_TRUE(writeroster(0));
    const Bytes written = bytes_of(info0);
    ASSERT_EQ(written.size(), newteammore::kSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.data()) + newteammore::at::people), "Casey Stengel");
    EXPECT_EQ(written[newteammore::at::capacity] | written[newteammore::at::capacity + 1] << 8 |
                      written[newteammore::at::capacity + 2] << 16,
              41000);

    // Side 1 neither reads nor writes it; another club on side 0 has its own.
    currentteam[1] = 1;
    ASSERT_TRUE(readroster(1));
    ASSERT_TRUE(writeroster(1));
    EXPECT_EQ(teammore.people(0), "Casey Stengel");
    EXPECT_FALSE(fs::exists(rosters("2026DM.I1")));
    currentteam[0] = 1;
    ASSERT_TRUE(readroster(0));
    EXPECT_EQ(teammore.people(0), "");
    currentteam[0] = 0;
    ASSERT_TRUE(readroster(0));
    EXPECT_EQ(teammore.email(), "gulls@example.org");

}

}  // namespace

}  // namespace club_files_test
