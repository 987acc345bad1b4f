// The generated sample league read back through the host names the user
// interface uses, and reports printed from it.
#include <cstring>
#include <fstream>

#include "tests/host/host_fixture.h"

namespace sample_league_test {

// Width and height of a BMP file, or 0 and 0.
std::pair<int, int> bmp_size(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    uint8_t h[26] = {};
    // These 26 bytes reach just past the height: the width is the four bytes at 18, the height the
    // four at 22. A missing or shorter file puts the stream in its failed state, so the check
    // below gives 0 and 0.
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[0] != 'B' || h[1] != 'M') return {0, 0};
    return {le::i32(h, 18), le::i32(h, 22)};
}

// The fixture leaves the sample's league record in leagueinfo before each test. Clubs, days and
// statistics are read by the tests themselves, which first set globals such as currentteam and
// currentday. If the league can't be read, the fatal failure here keeps the test body from
// running.
class SampleLeague : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        ASSERT_TRUE(readleague(1));
    }
};

TEST_F(SampleLeague, LeagueRecordNamesItsClubs) {
    char name[league::kNameSize];
    leagueinfo.name(name, sizeof name);
    EXPECT_STREQ(name, "Demo");
    EXPECT_EQ(leagueinfo.year(), 2026);
    int clubs = 0;
    for (int t = 0; t < league::kMaxTeams; ++t) clubs += leagueinfo.team(t)->inUse();
    EXPECT_GE(clubs, 4);
    char club[16];
    leagueinfo.team(0)->name(club, sizeof club);
    EXPECT_STREQ(club, "Harbor City");
    // The started field is two bytes, so it is read straight from the record's bytes.
    EXPECT_EQ(le::u16(leagueinfo.b, league::kStarted), 0);
    EXPECT_TRUE(caught_.errors.empty());
}

TEST_F(SampleLeague, RostersHoldBelievableCardsWithOwnCodes) {
    // The club goes into currentteam for a side before readroster fills that side's cards: side 0
    // is club 0, side 1 is club 3, whose name is checked below.
    currentteam[0] = 0;
    currentteam[1] = 3;
    ASSERT_TRUE(readroster(0));
    ASSERT_TRUE(readroster(1));
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(totbat[side], 35);
        EXPECT_EQ(totpitch[side], 25);
        for (int i = 0; i < 35; ++i) {
            const newplayer& b = newbatter[side][i];
            ASSERT_TRUE(b.isBatter()) << i;
            // A code that differs from the card's place in the array lets the findslot check below
            // tell a lookup by code from a lookup by index.
            EXPECT_NE(b.code(), i);
            EXPECT_EQ(batstatus[side][i], 'E');
            // Averages are kept in thousandths, so the range is .200 to .330. The pitchers' ERA
            // further down is in hundredths: 290 to 600 is 2.90 to 6.00.
            EXPECT_GE(b.average(), 200);
            EXPECT_LE(b.average(), 330);
            EXPECT_LT(b.slotPosition(0), 10u);
            EXPECT_GE(b.bats(), 1u);
        }
        for (int i = 0; i < 25; ++i) {
            const newplayer& p = newpitcher[side][i];
            ASSERT_TRUE(p.isPitcher()) << i;
            EXPECT_NE(p.code(), i);
            EXPECT_GE(p.era(), 290);
            EXPECT_LE(p.era(), 600);
            // Either endurance may be zero, but not both, or the pitcher could neither start nor
            // relieve.
            EXPECT_GT(p.starterEndurance() + p.reliefEndurance(), 0u);
        }
    }
    char team[16];
    battlers[1].name(team, sizeof team);
    EXPECT_STREQ(team, "Summit Bay");
    // findslot finds a player by code and leaves his card in rosterrec.
    char kind = 0;
    // The code comes from the fifth pitcher of side 1, so the lookup has to return index 4, set
    // the kind to 'P' and leave the same 251 bytes in rosterrec. Code 250 belongs to no card of
    // that side and gives -1.
    int code = newpitcher[1][4].code();
    EXPECT_EQ(findslot(1, code, &kind), 4);
    EXPECT_EQ(kind, 'P');
    EXPECT_EQ(std::memcmp(rosterrec.b, newpitcher[1][4].b, 251), 0);
    EXPECT_EQ(findslot(1, 250, &kind), -1);
}

TEST_F(SampleLeague, HittingCardsFollowTheBattersRecord) {
    currentteam[0] = 1;
    ASSERT_TRUE(readroster(0));
    // The better hitter's card carries more on-base cells, weighted by dice.
    auto reach = [](const newplayer& c) {
        // The sum is a probability. Row 0 is a dice total of 2 and row 10 a total of 12, so (6 -
        // |total - 7|) / 36 is the chance of the row, and the further 6 shares it among the six
        // columns of both sides. Row 5, a total of 7, adds 6/36/6 = 0.028 per cell, row 0 only
        // 0.005. A card with nothing but on-base cells would come to 1.
        double m = 0;
        for (int side = 0; side < 2; ++side)
            for (int col = 0; col < 3; ++col)
                for (int row = 0; row < 11; ++row) {
                    unsigned t = c.resultType(side, newplayer::cell(col, row));
                    // Kinds 14 to 22 are the singles, doubles, triples, home run, walk and hit
                    // batsman. If the kinds are ever renumbered, this range must move with them.
                    if (t >= 14 && t <= 22) m += (6 - std::abs(row + 2 - 7)) / 36.0 / 6.0;
                }
        return m;
    };
    for (int i = 0; i < 35; ++i) {
        const newplayer& b = newbatter[0][i];
        // On-base is stored in thousandths: 340 is 0.340, and the card may then reach anywhere
        // from 0.22 to 0.46.
        double obp = le::u16(b.b, card::kOnBase) / 1000.0;
        EXPECT_NEAR(reach(b), obp, 0.12) << i;
    }
}

TEST_F(SampleLeague, ScheduleDaysAndDates) {
    currentday = 0;
    ASSERT_TRUE(currentscheduleio(0));
    EXPECT_EQ(legschedule.games(), 2) << legschedule.dump();
    for (int g = 0; g < legschedule.games(); ++g) {
        EXPECT_LT(legschedule.home(g), 4);
        EXPECT_LT(legschedule.visitors(g), 4);
        EXPECT_EQ(legschedule.status(g), 0);
    }
    // The date comes back in the globals mm, dd and yy. May 11 is 40 days after April 1.
    ASSERT_TRUE(figurescheduleday(40));
    EXPECT_EQ(mm, 5);
    EXPECT_EQ(dd, 11);
    EXPECT_EQ(yy, 2026);
    // Day numbers start at 0, so 249 is the last day with a date and 250 is refused.
    EXPECT_TRUE(figurescheduleday(249));
    EXPECT_FALSE(figurescheduleday(250));
    // Writing a day back changes that day only.
    currentday = 3;
    // The day has to be in legschedule before one status is changed, because the write with 2
    // works from that record. Reading day 4 afterwards replaces the record in memory, so the 17
    // found at the end can only have come from the file.
    ASSERT_TRUE(currentscheduleio(0));
    legschedule.set_status(0, 17);
    ASSERT_TRUE(currentscheduleio(2));
    currentday = 4;
    ASSERT_TRUE(currentscheduleio(0));
    EXPECT_EQ(legschedule.status(0), 0);
    currentday = 3;
    ASSERT_TRUE(currentscheduleio(0));
    EXPECT_EQ(legschedule.status(0), 17);
}

TEST_F(SampleLeague, ParkLocationFilesAndPictures) {
    for (int park = 0; park <= 4; ++park)
        for (const char* suffix : {"", "d", "n"}) {
            // Park 2 with suffix "d" gives "bp002d.loc". The same buffer is used again below for
            // the picture of that name.
            char name[32];
            std::snprintf(name, sizeof name, "bp%03d%s.loc", park, suffix);
            FILE* f = dfopen(&DataDirectory, name, "rb");
            ASSERT_NE(f, nullptr) << name;
            ASSERT_TRUE(IO_vgapark(f, &vga, 0));
            std::fclose(f);
            EXPECT_EQ(vga.checkedPark(), park);
            // These positions must lie strictly inside the 640 by 442 picture, the size checked
            // for the matching BMP below.
            for (int k : {0, 1, 2, 8, 14, 15, 16, 17, 18}) {
                EXPECT_GT(vga.x(k), 0);
                EXPECT_LT(vga.x(k), 640);
                EXPECT_GT(vga.y(k), 0);
                EXPECT_LT(vga.y(k), 442);
            }
            std::snprintf(name, sizeof name, "bp%03d%s.bmp", park, suffix);
            EXPECT_EQ(bmp_size(path("data", name)), std::make_pair(640, 442)) << name;
        }
    // The pitcher stands in front of the catcher; second base beyond the mound.
    EXPECT_LT(vga.y(0), vga.y(1));
    // Screen y grows downwards, so a smaller y is farther from the viewer. vga still holds the
    // last file read, bp004n.loc, and the order is checked on that one alone.
    EXPECT_LT(vga.y(15), vga.y(0));
}

TEST_F(SampleLeague, ArtworkHasTheSizesTheScreensCut) {
    struct Case {
        const char* folder;
        const char* name;
        int w, h;
    } cases[] = {{"online", "buttons.bmp", 440, 120}, {"data", "WHTDIE.bmp", 735, 33},
                 {"data", "REDDIE.bmp", 735, 33},     {"data", "notebook.bmp", 640, 442},
                 {"data", "notebook2.bmp", 640, 442}, {"data", "tableft.bmp", 23, 64},
                 {"data", "tabright.bmp", 23, 64},    {"data", "tablact.bmp", 23, 64},
                 {"data", "pitcher1.bmp", 31 * 99, 180}, {"data", "pitcher2.bmp", 29 * 99, 180},
                 {"data", "pitcher3.bmp", 31 * 99, 180}, {"data", "pitcher4.bmp", 29 * 99, 180},
                 {"data", "battera1.bmp", 2500, 215}, {"data", "battera4.bmp", 2500, 215},
                 {"data", "baserunr.bmp", 50, 82},     {"data", "field.bmp", 640, 442}};
    // A missing picture has size 0 by 0 from bmp_size, so it fails here under its own name just as
    // one of the wrong size does.
    for (auto& c : cases) EXPECT_EQ(bmp_size(path(c.folder, c.name)), std::make_pair(c.w, c.h)) << c.name;
    FILE* pre = dfopen(&DataDirectory, "htmlpre.txt", "r");
    ASSERT_NE(pre, nullptr);
    char line[80] = {};
    EXPECT_NE(std::fgets(line, sizeof line, pre), nullptr);
    std::fclose(pre);
    // fgets keeps the newline, so it is part of the text compared.
    EXPECT_EQ(std::string(line), "<!DOCTYPE html>\n");
    EXPECT_TRUE(std::filesystem::exists(path("data", "htmlpost.txt")));
}

TEST_F(SampleLeague, ClubHighlightFileHoldsTodaysGame) {
    hilightf = dfopen(&StatsDirectory, "2026DM.H0", "rb");
    ASSERT_NE(hilightf, nullptr);
    ASSERT_TRUE(IO_scoreboard(hilightf, &scoreboard, 0));
    EXPECT_EQ(scoreboard.day(), 0);
    EXPECT_EQ(scoreboard.inning(), 1);
    char home[16], visitors[16];
    scoreboard.homeName(home, sizeof home);
    scoreboard.visitorName(visitors, sizeof visitors);
    EXPECT_TRUE(std::string(home) == "Harbor City" || std::string(visitors) == "Harbor City");
    int records = 1;
    // A copy of the newest good record is kept because the loop ends on a failed read, after which
    // scoreboard can't be relied on. The count starts at 1 for the record already read above.
    scorebd last = scoreboard;
    while (IO_scoreboard(hilightf, &scoreboard, 0)) last = scoreboard, ++records;
    std::fclose(hilightf);
    // hilightf is a global, so it is cleared to leave no pointer to a closed file behind.
    hilightf = nullptr;
    EXPECT_GE(records, 6);
    // The game in the file is either over or has been left in the sixth inning.
    EXPECT_TRUE(last.final() || last.inning() == 6);
}

TEST_F(SampleLeague, OptionBlockWrittenAndReadBack) {
    ASSERT_TRUE(readoptions());
    EXPECT_EQ(option.b[opts::kEntryMode], leagueinfo.b[league::kEntryMode]);
    EXPECT_EQ(option.b[opts::kCardsDuringGame], 1);
    option.b[opts::kToolbar] = 1;
    option.b[opts::kOldStyle] = 1;
    // The two bytes differ, so a swapped order would read back as 0x3412 and show.
    le::put16(option.b, opts::kClutch, 0x1234);
    // The copy is taken before the write and option is cleared before the read. Without the clear,
    // a read that did nothing would still find the old bytes in memory and pass.
    opt written = option;
    ASSERT_TRUE(writeoptions(0));
    option.clear();
    ASSERT_TRUE(readoptions());
    EXPECT_EQ(std::memcmp(option.b, written.b, opt::kSize), 0);
    EXPECT_EQ(option.word(opts::kClutch), 0x1234);
}

TEST_F(SampleLeague, RosterReportLinesMatchTheCards) {
    currentteam[0] = 2;
    ASSERT_TRUE(readroster(0));
    // The report takes the club's number counted from 1, while currentteam counts from 0: club 2
    // is passed as 3.
    rosterdisp(currentteam[0] + 1, 0, 1);
    ASSERT_FALSE(caught_.lines.empty());
    EXPECT_EQ(caught_.lines[0], "Iron Falls Roster Ratings");
    for (int i = 0; i < 35; ++i) {
        const newplayer& b = newbatter[0][i];
        char first[16], last[16], want[64];
        b.firstName(first, sizeof first);
        b.lastName(last, sizeof last);
        std::snprintf(want, sizeof want, "%.1s. %s", first, last);
        char avg[8];
        // Three digits with leading zeros make 287 print as ".287" and 95 as ".095".
        std::snprintf(avg, sizeof avg, ".%03u", b.average());
        bool found = false;
        // The batters may come in any order, so each card searches all lines for one that starts
        // with his name and holds both his average and his at-bats.
        for (auto& l : caught_.lines)
            if (l.rfind(want, 0) == 0 && l.find(avg) != std::string::npos &&
                l.find(std::to_string(b.atBats())) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << want << " " << avg;
    }
    // The pitchers follow their heading, one line each with his ERA.
    size_t heading = 0;
    while (heading < caught_.lines.size() && caught_.lines[heading].rfind("PITCHER", 0) != 0) ++heading;
    // If no heading was found, heading equals the line count and the unsigned subtraction wraps to
    // a huge number. The assertion then stops the test before the loop below could index past the
    // end.
    ASSERT_EQ(caught_.lines.size() - heading - 1, 25u);
    for (int i = 0; i < 25; ++i) {
        const newplayer& p = newpitcher[0][i];
        char era[12];
        // An ERA of 345 becomes "  3.45 ". The blanks on both sides keep it from matching inside a
        // longer number. Unlike the batters, the pitchers are expected in roster order, line by
        // line.
        std::snprintf(era, sizeof era, " %2u.%02u ", p.era() / 100, p.era() % 100);
        EXPECT_NE(caught_.lines[heading + 1 + i].find(era), std::string::npos) << caught_.lines[heading + 1 + i];
    }
}

TEST_F(SampleLeague, OutOfTownScoreboardShowsTheDaysGames) {
    currentday = 0;
    outoftownscores(0);
    // The title and the day's two games; the title counts days from 1.
    ASSERT_EQ(caught_.lines.size(), 3u);
    EXPECT_EQ(caught_.lines[0], "Out of Town Scoreboard - Day 1");
    // Each line agrees with the last record of the game in a club's file.
    for (int slot = 0; slot < 4; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "2026DM.H%d", slot);
        FILE* f = dfopen(&StatsDirectory, name, "rb");
        ASSERT_NE(f, nullptr);
        scorebd r, last;
        while (IO_scoreboard(f, &r, 0)) last = r;
        std::fclose(f);
        char home[16], visitors[16], want[120];
        last.homeName(home, sizeof home);
        last.visitorName(visitors, sizeof visitors);
        std::snprintf(want, sizeof want, "%-16s %3u   %-16s %3u   ", visitors, last.b[scorebd::at::visitorRuns], home,
                      last.b[scorebd::at::homeRuns]);
        std::string state = last.final() ? "Final" : "Inning " + std::to_string(last.inning());
        // The order of the two games is left open, so a club's game may be on either line. The
        // state is "Final" or, for a game still going, something like "Inning 6".
        EXPECT_TRUE(caught_.lines[1] == want + state || caught_.lines[2] == want + state) << want << state;
    }
    // Another day has no games in the files.
    caught_.lines.clear();
    currentday = 1;
    outoftownscores(0);
    EXPECT_EQ(caught_.lines.back(), "No other games today");
}

TEST_F(SampleLeague, ListsShowLeaguesClubsAndPlayers) {
    ULeagueList leagues;
    ASSERT_EQ(leagues.Count(), 2);  // Demo, then the season league
    EXPECT_EQ(leagues.GetNames()[0], "2026 Demo");
    EXPECT_EQ(leagues.GetCurrentLeagueID(), 0);
    UTeamList* teams = leagues.GetTeams(0, 1);
    ASSERT_NE(teams, nullptr);
    ASSERT_EQ(teams->Count(), 5);
    EXPECT_EQ(teams->GetNames()[0], "Free Agents");
    // Entry 0 of the list is the free agents, so the clubs are shifted by one: entry 3 is club 2,
    // and ReverseIndex leads back. GetTeam takes the list's number too and leaves the club's own
    // in currentteam.
    EXPECT_EQ(teams->ConvertIndex(3), 2);
    EXPECT_EQ(teams->ReverseIndex(2), 3);
    ASSERT_TRUE(teams->GetTeam(3, 0));
    EXPECT_EQ(currentteam[0], 2);
    UPlayerList* players = teams->GetPlayers(3);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->Count(), 60);
    // The sorting also filters: of the 60 players, 35 batters and 25 pitchers, only the pitchers
    // remain, lowest ERA first.
    players->SetSorting(UPlayerList::WhoPitchers, UPlayerList::HowEra);
    ASSERT_EQ(players->Count(), 25);
    EXPECT_LE(players->GetPlayer(0).era(), players->GetPlayer(24).era());
    UPlayerList* free = teams->GetPlayers(0);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Count(), 10);
}

// The Demo's season is 162 games a club, and the first week its players
// carry is one the cards could have played: a pitcher's innings come with
// the hits, walks, strikeouts and earned runs his card allows.
TEST_F(SampleLeague, TheSeasonAndItsFirstWeekAreBelievable) {
    EXPECT_EQ(leagueinfo.b[league::kGamesPerTeam], 162);
    int games[4] = {};
    for (int day = 0; day < sched::kDays; ++day) {
        currentday = static_cast<int16_t>(day);
        ASSERT_TRUE(currentscheduleio(0));
        // Each game counts for both its clubs. The club numbers index games directly, so the
        // schedule may name only clubs 0 to 3.
        for (int g = 0; g < legschedule.games(); ++g) ++games[legschedule.home(g)], ++games[legschedule.visitors(g)];
    }
    for (int club = 0; club < 4; ++club) EXPECT_EQ(games[club], 162) << club;
    long innings = 0, hits = 0, walks = 0, strikeouts = 0, earned = 0;
    for (int club = 0; club < 4; ++club) {
        currentteam[0] = static_cast<uint8_t>(club);
        ASSERT_TRUE(readplayerstats(10));
        const statblock& s = playerstats[0];
        for (int k = 0; k < s.count(); ++k) {
            const playerst& e = *s.entry(k);
            // innings() holds whole innings, with the odd outs kept in thirds(), so a man who got
            // only two outs is passed over here.
            if (!e.isPitcher() || e.innings() == 0) continue;
            innings += e.innings(), hits += e.hitsAllowed(), walks += e.walksAllowed();
            strikeouts += e.strikeoutsPitched(), earned += e.earnedRuns();
            if (e.innings() >= 6) {
                EXPECT_GT(e.hitsAllowed(), 0) << club << " " << k;
                EXPECT_GT(e.strikeoutsPitched(), 0) << club << " " << k;
            }
            EXPECT_LE(e.won() + e.lost(), e.games()) << club << " " << k;
            EXPECT_GT(e.pitAtBatsVsL() + e.pitAtBatsVsR(), e.hitsAllowed()) << club << " " << k;
        }
    }
    // The divisions below need innings, and enough of them for the ratios to mean something. Four
    // clubs with six games of 27 outs give at most 216 whole innings; 105 earned runs in those
    // would be 9 * 105 / 216 = 4.38, inside the ERA range below.
    ASSERT_GT(innings, 100);
    EXPECT_NEAR(double(hits) / innings, 1.0, 0.3);
    EXPECT_NEAR(double(walks) / innings, 0.35, 0.15);
    EXPECT_NEAR(double(strikeouts) / innings, 0.8, 0.3);
    EXPECT_NEAR(9.0 * earned / innings, 4.4, 1.2);
}

// Every line of the first week adds up as a season's does, each club's
// week is six games' worth of outs, and the league's batters did about what
// its pitchers allowed.
TEST_F(SampleLeague, TheFirstWeeksLinesAddUp) {
    long atBats = 0, hits = 0, doubles = 0, homers = 0, walks = 0, strikeouts = 0, rbi = 0, runs = 0;
    long hitsAllowed = 0, runsAllowed = 0, won = 0, lost = 0;
    for (int club = 0; club < 4; ++club) {
        SCOPED_TRACE(club);
        currentteam[0] = static_cast<uint8_t>(club);
        ASSERT_TRUE(readplayerstats(10));
        const statblock& s = playerstats[0];
        long outs = 0, battingOuts = 0, starts = 0, clubWon = 0, clubLost = 0, saves = 0;
        for (int k = 0; k < s.count(); ++k) {
            SCOPED_TRACE(k);
            const playerst& e = *s.entry(k);
            if (e.isPitcher()) {
                // Counted in outs: 5 innings and 2 thirds are 17. With 6 hits he must then show 23
                // at-bats, since each at-bat here ends as a hit or an out.
                const int pitched = 3 * e.innings() + e.thirds();
                const int h = e.hitsAllowed(), hr = e.homeRunsAllowed();
                EXPECT_TRUE(e.thirds() >= 0 && e.thirds() <= 2);
                EXPECT_EQ(pitched > 0, e.games() > 0) << "he pitched in his games";
                EXPECT_EQ(e.pitAtBatsVsL() + e.pitAtBatsVsR() - h, pitched) << "at-bats are outs and hits";
                EXPECT_LE(hr, h);
                EXPECT_LE(e.strikeoutsPitched(), pitched);
                EXPECT_LE(e.earnedRuns(), e.runsAllowed());
                EXPECT_GE(e.earnedRuns(), hr) << "a home run's run is earned";
                // Runs are bounded by the men put on by hits and walks, so the sample may not give
                // a pitcher runs from runners who reached in another way.
                EXPECT_LE(e.runsAllowed(), h + e.walksAllowed());
                // One game gives a pitcher at most one of a win, a loss or a save.
                EXPECT_LE(e.won() + e.lost() + e.saves(), e.games());
                EXPECT_LE(e.starts(), e.games());
                EXPECT_EQ(e.pitHomeRunsAtHome() + e.pitHomeRunsOnRoad(), hr);
                outs += pitched, starts += e.starts(), clubWon += e.won(), clubLost += e.lost(), saves += e.saves();
                hitsAllowed += h, runsAllowed += e.runsAllowed();
            } else {
                const int ab = e.atBats(), h = e.hits(), hr = e.homeRuns();
                // Doubles and triples are kept apart by the pitcher's hand and need both halves;
                // homeRuns() is already the total.
                const int extra = e.doublesVsL() + e.doublesVsR() + e.triplesVsL() + e.triplesVsR() + hr;
                const int rbiHere = e.rbiVsL() + e.rbiVsR();
                EXPECT_LE(h, ab);
                EXPECT_LE(extra, h) << "doubles, triples and home runs are hits";
                EXPECT_GE(rbiHere, hr) << "a home run drives in its hitter";
                EXPECT_GE(e.runs(), hr) << "a home run scores its hitter";
                EXPECT_LE(e.runs(), h + e.walks());
                EXPECT_LE(e.strikeouts(), ab - h);
                // A home run leaves no runner on base, so it is taken off the chances to steal.
                // With 5 hits, 1 of them a home run, and 2 walks there can be at most 6 attempts.
                EXPECT_LE(e.steals() + e.caughtStealing(), h - hr + e.walks());
                EXPECT_EQ(e.homeRunsAtHome() + e.homeRunsOnRoad(), hr);
                EXPECT_LE(e.games(), 6);
                EXPECT_EQ(ab > 0, e.games() > 0);
                battingOuts += ab - h;
                atBats += ab, hits += h, homers += hr, walks += e.walks(), strikeouts += e.strikeouts();
                doubles += e.doublesVsL() + e.doublesVsR(), rbi += rbiHere, runs += e.runs();
            }
        }
        EXPECT_EQ(outs, 6 * 27) << "six games' outs";
        EXPECT_EQ(starts, 6);
        EXPECT_EQ(clubWon + clubLost, 6) << "a decision a game";
        EXPECT_LE(saves, clubWon);
        // In whole numbers 162 * 8 / 10 is 129, so the batters' outs must lie between 129 and 162.
        // The gap leaves room for outs that no at-bat accounts for.
        EXPECT_GE(battingOuts, outs * 8 / 10);
        EXPECT_LE(battingOuts, outs) << "the outs at bat are within the outs a week has";
        won += clubWon, lost += clubLost;
    }
    // The clubs play only each other, so every win is another club's loss, though a single club's
    // week need not balance.
    EXPECT_EQ(won, lost);
    // The league's batting in a season's proportions, and about what its
    // pitchers allowed.
    ASSERT_GT(hits, 0);
    EXPECT_NEAR(double(hits) / atBats, 0.265, 0.04);
    EXPECT_NEAR(double(doubles) / hits, 0.18, 0.08);
    EXPECT_NEAR(double(homers) / hits, 0.1, 0.07);
    EXPECT_NEAR(double(walks) / atBats, 0.09, 0.04);
    EXPECT_NEAR(double(strikeouts) / atBats, 0.17, 0.07);
    EXPECT_NEAR(double(rbi) / runs, 0.95, 0.25);
    // Batting and pitching lines are compared only as league totals and with a margin; they are
    // not required to match hit for hit or run for run.
    EXPECT_NEAR(double(hits) / hitsAllowed, 1.0, 0.25);
    EXPECT_NEAR(double(runs) / runsAllowed, 1.0, 0.3);
}

}  // namespace sample_league_test
