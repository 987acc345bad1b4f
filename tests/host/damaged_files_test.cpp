// A damaged league, roster, schedule, options or saved-game file gives a
// clear message, changes nothing in memory and leaves the other files as
// they were.
#include <fstream>
#include <map>

#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace damaged_files_test {

namespace {

std::string read_whole(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

// Truncation matters when the new bytes are fewer than the old: without it the old tail could stay
// behind the spoiled data. The stream closes on return, so the host then reads the finished file.
void write_whole(const std::string& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

// One row of the table: which file to spoil, how, and which host call must then refuse it. The
// spoiler works on a copy in memory, and the test writes the result back.
struct Damage {
    const char* name;
    const char* folder;
    const char* file;
    // Changes the file's bytes.
    void (*spoil)(std::string&);
    // Reads it through the host; true for success.
    bool (*read)();
};

void truncate_half(std::string& s) { s.resize(s.size() / 2); }
// A single extra zero byte is enough to require an exact size, not just a minimum one.
void add_byte(std::string& s) { s.push_back('\0'); }
void bad_tag(std::string& s) { s[0] = 'X'; }
// Roster: 36 batters.
void roster_count(std::string& s) { s[4] = 36; }
// Roster: the second batter takes the first one's code.
void roster_duplicate(std::string& s) { s[8 + 251 + card::kCode] = s[8 + card::kCode]; }
// Roster: a batter's last name without its terminator.
void roster_name(std::string& s) {
    // Filling the whole field leaves no zero byte inside it, so a reader that trusted the
    // terminator would run on into the next field.
    for (size_t i = 0; i < card::kNameSize; ++i) s[8 + card::kLastName + i] = 'x';
}
// Roster: a pitcher in a batter's slot.
void roster_kind(std::string& s) { s[8 + card::kKind] = 'P'; }
// League: a club in division 9 of a two-division league.
void league_division(std::string& s) { s[4 + league::kTeams + team_entry::kDivision] = 9; }
// Schedule: day 0's first game names club slot 40.
void schedule_slot(std::string& s) { s[SCH::at::visitors] = 40; }
// Schedule: day 5's last slot names club 255 (no club) at home.
void schedule_games(std::string& s) { s[5 * SCH::kSize + SCH::at::home + 29] = static_cast<char>(255); }
// Schedule: 251 days.
void schedule_days(std::string& s) { s.append(SCH::kSize, '\0'); }

bool read_league() { return readleague(1); }
bool read_roster() {
    // Slot 1 matches the 2026DM.T1 file that the roster rows spoil.
    currentteam[0] = 1;
    return readroster(0);
}
bool read_schedule() {
    // Day 0 is asked for even when the damage sits in day 5 or past the last day, so those rows
    // pass only if the read checks the whole file.
    currentday = 0;
    return currentscheduleio(0);
}
bool read_options() { return readoptions(); }
// Multiplying the league's at-bats and innings reads every club's roster.
bool multiply_league() { return adjustleague(2.0f); }

// The multiply row spoils club 2's roster while the others are good, so the refusal must also
// leave the league and the other rosters unscaled.
const Damage kCases[] = {
    {"league truncated", "rosters", "2026DM.LEG", truncate_half, read_league},
    {"league too long", "rosters", "2026DM.LEG", add_byte, read_league},
    {"league tag", "rosters", "2026DM.LEG", bad_tag, read_league},
    {"league division", "rosters", "2026DM.LEG", league_division, read_league},
    {"roster truncated", "rosters", "2026DM.T1", truncate_half, read_roster},
    {"roster count", "rosters", "2026DM.T1", roster_count, read_roster},
    {"roster duplicate code", "rosters", "2026DM.T1", roster_duplicate, read_roster},
    {"roster name", "rosters", "2026DM.T1", roster_name, read_roster},
    {"roster kind", "rosters", "2026DM.T1", roster_kind, read_roster},
    {"roster under a multiply", "rosters", "2026DM.T2", truncate_half, multiply_league},
    {"schedule truncated", "rosters", "2026DM.sch", truncate_half, read_schedule},
    {"schedule slot", "rosters", "2026DM.sch", schedule_slot, read_schedule},
    {"schedule games", "rosters", "2026DM.sch", schedule_games, read_schedule},
    {"schedule days", "rosters", "2026DM.sch", schedule_days, read_schedule},
    {"options truncated", "game", "options.dat", truncate_half, read_options},
};

class DamagedFile : public HostTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRefusedAndChangesNothing) {
    const Damage& d = GetParam();
    UseSample();
    // Good copies of all four kinds are loaded before anything is spoiled, so memory holds known
    // contents for the comparisons after the refusal.
    ASSERT_TRUE(readleague(1));
    currentteam[0] = 1;
    ASSERT_TRUE(readroster(0));
    currentday = 0;
    ASSERT_TRUE(currentscheduleio(0));
    ASSERT_TRUE(readoptions());
    // Everything on disk before the damage.
    std::map<std::string, std::string> before;
    for (auto& e : std::filesystem::recursive_directory_iterator(root_))
        if (e.is_regular_file()) before[e.path().string()] = read_whole(e.path().string());
    std::string target = path(d.folder, d.file);
    // A row naming a file that is not on disk throws here instead of spoiling an empty string.
    std::string bytes = before.at(target);
    d.spoil(bytes);
    write_whole(target, bytes);
    // The damaged bytes become the expected ones, so the last loop also proves that the refused
    // file was not repaired or rewritten.
    before[target] = bytes;
    auto league = std::make_unique<leaguei>(leagueinfo);
    auto bat = std::make_unique<newplayer>(newbatter[0][0]);
    SCH day = legschedule;
    opt options = option;
    // Messages from the loads above must not count as the refusal's message.
    caught_.errors.clear();

    EXPECT_FALSE(d.read()) << d.name;
    // The options row must be refused but is not required to leave a message.
    if (std::string(d.file) != "options.dat") { EXPECT_FALSE(caught_.errors.empty()) << d.name; }
    EXPECT_EQ(std::memcmp(league->b, leagueinfo.b, leaguei::kSize), 0);
    EXPECT_EQ(std::memcmp(bat->b, newbatter[0][0].b, newplayer::kSize), 0);
    EXPECT_EQ(std::memcmp(day.b, legschedule.b, SCH::kSize), 0);
    EXPECT_EQ(std::memcmp(options.b, option.b, opt::kSize), 0);
    for (auto& [p, content] : before) EXPECT_EQ(read_whole(p), content) << p;
}

// GoogleTest accepts only letters, digits and underscores in these names, so "league too long"
// becomes "league_too_long". Each row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& c : n)
        if (c == ' ') c = '_';
    return n;
});

using SavedGame = HostTest;

TEST_F(SavedGame, RoundTripsTheGameState) {
    UseSample();
    ASSERT_TRUE(readleague(1));
    currentteam[0] = 0;
    currentteam[1] = 2;
    ASSERT_TRUE(readroster(0));
    ASSERT_TRUE(readroster(1));
    inning = 7;
    half = 1;
    outs = 2;
    offense = 0;
    defense = 1;
    totrun[0] = 4;
    bases[2].b[0] = newbatter[0][3].code();
    // The pointer is one past the entry marked on the next line, so both the count and the top of
    // the stack are checked.
    pspointer = 42;
    playstack[41].b[6] = 15;
    ASSERT_TRUE(savethegame("pickup.sav"));
    // Wiping the state means that the values expected below can come only from the file.
    inning = half = outs = 0;
    totrun[0] = 0;
    bases[2].clear();
    pspointer = 0;
    newbatter[0][3].clear();
    ASSERT_TRUE(readsaved("pickup.sav"));
    EXPECT_EQ(inning, 7);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(outs, 2);
    EXPECT_EQ(totrun[0], 4);
    EXPECT_EQ(pspointer, 42);
    EXPECT_EQ(playstack[41].b[6], 15);
    // Checked before the runner's code is compared, since a blank card and an empty base could
    // agree without anything being restored.
    EXPECT_TRUE(newbatter[0][3].isBatter());
    EXPECT_EQ(bases[2].runner(), newbatter[0][3].code());
    EXPECT_STREQ(currentleague, "2026DM");
}

TEST_F(SavedGame, DamagedOrForeignFilesAreRefused) {
    UseSample();
    inning = 3;
    ASSERT_TRUE(savethegame("game.sav"));
    std::string good = read_whole(path("game", "game.sav"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badPointer = good;
    // The play-stack pointer beyond the stack: find it by saving a marker.
    pspointer = 0x1234;
    // Only the pointer changed since the first save, so the first differing byte belongs to it.
    ASSERT_TRUE(savethegame("marker.sav"));
    std::string marked = read_whole(path("game", "marker.sav"));
    // Zero stands for "no difference found"; offset 0 belongs to the tag, so it can't be the
    // pointer's place.
    size_t at = 0;
    for (size_t i = 0; i + 1 < good.size(); ++i)
        if (good[i] != marked[i]) {
            at = i;
            break;
        }
    ASSERT_NE(at, 0u);
    // Low byte first, ff 7f reads as 0x7fff, or 32767. The file keeps its length and tag, so only
    // a check of the pointer itself can refuse it.
    badPointer[at] = static_cast<char>(0xff);
    badPointer[at + 1] = static_cast<char>(0x7f);
    Case cases[] = {{"truncated", good.substr(0, good.size() - 1)},
                    {"longer", good + "x"},
                    {"tag", "XXXX" + good.substr(4)},
                    {"play stack pointer", badPointer}};
    for (auto& c : cases) {
        write_whole(path("game", "bad.sav"), c.bytes);
        // The saved files hold inning 3, so a refused read that had already copied its state would
        // show 3 instead of 5.
        inning = 5;
        caught_.errors.clear();
        EXPECT_FALSE(readsaved("bad.sav")) << c.name;
        EXPECT_EQ(inning, 5) << c.name;
        EXPECT_FALSE(caught_.errors.empty()) << c.name;
    }
    // This path leads back to the good save written above, so the refusal has to come from the
    // folder in the name, not from a missing or damaged file.
    EXPECT_FALSE(readsaved("../game/game.sav"));
    EXPECT_FALSE(savethegame("a/b.sav"));
}

}  // namespace

}  // namespace damaged_files_test
