// Game result files: a scheduled game leaves one file per club; imported
// into the league as it stood before the game they give the files the game
// wrote; deleted again they give the files before it; files of another
// league, damaged files and names outside their folders change nothing;
// the league's subset copy writes each club's next "X" subset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/game_results.h"
#include "host/globals.h"
#include "tests/host/engine/game_log_records.h"
#include "tests/host/engine/sample_root.h"

namespace game_results_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026DM";

using Files = std::map<std::string, std::string>;

std::string named(const char* format, int n = 0) {
    char name[40];
    std::snprintf(name, sizeof name, format, kLeague, n);
    return name;
}

char digit(int club) { return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[club]; }

// A club's team totals, as the statistics windows read them.
std::string totalsof(int club) {
    if (!opencloseteamstats(0) || !readwriteteamstats(0, 0, club)) return "unread";
    opencloseteamstats(3);
    return std::string(reinterpret_cast<const char*>(teamstats[0].b), sizeof teamstats[0].b);
}

// The regular files of a folder (not our hidden ones), by name.
Files filesof(const s_dir& dir) {
    Files out;
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.')
            out[e.path().filename().string()] = readall(e.path());
    return out;
}

void putback(const s_dir& dir, const Files& files) {
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.is_regular_file() && !files.count(e.path().filename().string())) fs::remove(e.path());
    for (const auto& [name, bytes] : files) {
        std::FILE* f = std::fopen((fs::path(dir.path) / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

class GameResults : public SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        // The league's first game, played with the computer managing both
        // clubs; the files before it kept.
        statsBefore = filesof(StatsDirectory);
        rostersBefore = filesof(RosterDirectory);
        logBefore = gamelog();
        ASSERT_TRUE(setupschedulegame(kLeague, 0, 0, 1));
        home = currentteam[0], visitors = currentteam[1];
        host_fix_random_seeds(11, 5);
        seedrandnum();
        ASSERT_EQ(playautogame(), 1);
        statsAfter = filesof(StatsDirectory);
        rostersAfter = filesof(RosterDirectory);
        logAfter = gamelog();
        for (char letter : {'H', 'V'})
            names.push_back(std::string(kLeague) + digit(visitors) + digit(home) + "." + letter + "00000");
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        ASSERT_TRUE(readleague(1));
        for (int club : {home, visitors}) totalsAfter[club] = totalsof(club);
    }

    // The league's files as they were before the game, the game's result
    // files moved into the import folder.
    void BackToBeforeTheGame() {
        putback(StatsDirectory, statsBefore);
        putback(RosterDirectory, rostersBefore);
        for (int club : {home, visitors}) totalsBefore[club] = totalsof(club);
        for (const std::string& n : names)
            fs::rename(fs::path(ExportDirectory.path) / n, fs::path(ImportDirectory.path) / n);
    }

    static FILE_SPEC spec(const s_dir& dir, const std::string& name) {
        FILE_SPEC f{};
        f.dir = dir;
        std::snprintf(f.name, sizeof f.name, "%s", name.c_str());
        return f;
    }

    // The statistics files the game changes, and the clubs' team totals.
    std::vector<std::string> StatsNames() const {
        return {named("%s.S%d", home), named("%s.S%d", visitors), named("%s.LST"), named("%s.LSC")};
    }
    void ExpectLeagueAsAfter(const Files& after, std::map<int, std::string>& totals) const {
        const Files now = filesof(StatsDirectory);
        for (const std::string& n : StatsNames()) {
            EXPECT_EQ(now.count(n), after.count(n)) << n;
            if (now.count(n) && after.count(n)) { EXPECT_TRUE(now.at(n) == after.at(n)) << n; }
        }
        for (int club : {home, visitors}) EXPECT_TRUE(totalsof(club) == totals[club]) << club;
    }
    bool InFolder(const s_dir& dir, const std::string& name) const { return fs::exists(fs::path(dir.path) / name); }
    static GameLogRecords gamelog() { return gamelogrecords(fs::path(StatsDirectory.path) / named("%sb.LOG")); }

    Files statsBefore, rostersBefore, statsAfter, rostersAfter;
    GameLogRecords logBefore, logAfter;
    std::map<int, std::string> totalsBefore, totalsAfter;
    int home = 0, visitors = 0;
    std::vector<std::string> names;
};

TEST_F(GameResults, AGamesFilesImportAsTheGameWroteAndDeleteBackToBeforeIt) {
    for (const std::string& n : names) ASSERT_TRUE(InFolder(ExportDirectory, n)) << n;
    // The description: the clubs and the game's date at characters 12 to 16.
    std::FILE* f = dfopen(&ExportDirectory, names[0].c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char description[host::kResultDescription + 1] = {};
    EXPECT_EQ(IO_SCs(f, description, int(host::kResultDescription), IO_READ), 1);
    std::fclose(f);
    figurescheduleday(0);
    char date[16];
    std::snprintf(date, sizeof date, "%2d/%2d", int(mm), int(dd));
    EXPECT_EQ(std::string(description).substr(11, 5), date) << description;

    BackToBeforeTheGame();
    for (const std::string& n : names) {
        FILE_SPEC s = spec(ImportDirectory, n);
        ASSERT_EQ(importsubsetstats(&s), 1) << n << ": " << (transcript().errors.empty() ? "" : transcript().errors.back());
        EXPECT_FALSE(InFolder(ImportDirectory, n));
        EXPECT_TRUE(InFolder(ImportedDirectory, n));
    }
    ExpectLeagueAsAfter(statsAfter, totalsAfter);
    // The clubs' won-lost records in the league record, as the game left
    // them.
    const std::string league = named("%s.LEG");
    ASSERT_TRUE(rostersAfter.count(league));
    EXPECT_FALSE(rostersAfter.at(league) == rostersBefore.at(league)) << "the game counts in the league record";
    EXPECT_TRUE(filesof(RosterDirectory)[league] == rostersAfter.at(league));
    // Every player's game and misc counts, and each club's misc totals.
    ASSERT_GT(logAfter.size(), logBefore.size() + 20);
    EXPECT_TRUE(gamelog() == logAfter);

    // Taken out again, last first: the league as before the game, the
    // files back in the import folder.
    std::snprintf(tempmsg, 5, "%.4s", kLeague);
    for (auto n = names.rbegin(); n != names.rend(); ++n) {
        FILE_SPEC s = spec(ImportedDirectory, *n);
        ASSERT_EQ(deletesubsetstats(&s), 1) << *n;
        EXPECT_TRUE(InFolder(ImportDirectory, *n));
    }
    // A league that had no line scores and no head-to-head table before
    // has them empty now.
    Files emptied = statsBefore;
    for (const std::string& n : {named("%s.LSC"), named("%s.LST")})
        if (!emptied.count(n)) emptied[n] = readall(fs::path(StatsDirectory.path) / n);
    EXPECT_EQ(emptied[named("%s.LSC")], "");
    ASSERT_TRUE(readleaguestats(0));
    EXPECT_EQ(leaguestats.gamesPlayed(), 0);
    ExpectLeagueAsAfter(emptied, totalsBefore);
    EXPECT_TRUE(filesof(RosterDirectory)[league] == rostersBefore.at(league));
    // The records the game made are gone with it.
    EXPECT_TRUE(gamelog() == logBefore);
}

TEST_F(GameResults, AFileWithoutItsGameLogSectionImportsAndADamagedOneIsRefused) {
    BackToBeforeTheGame();
    const fs::path import(ImportDirectory.path);
    const std::string whole = readall(import / names[0]);
    // The game log section follows the statistics entries; its changes
    // begin after its tag and count: kind, created flag, key length.
    const size_t at = whole.find("GLOG", host::kResultDescription + 4);
    ASSERT_NE(at, std::string::npos);
    auto with = [&](size_t offset, char value) {
        std::string b = whole;
        b[at + offset] = value;
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } damaged[] = {
            {"tag cut", whole.substr(0, at + 3)},
            {"last change cut", whole.substr(0, whole.size() - 1)},
            {"a byte more", whole + '\0'},
            {"a count too many", with(4, char(whole[at + 4] + 1))},
            {"unknown kind", with(6, 'X')},
            {"created flag 2", with(7, 2)},
            {"key of no characters", with(8, 0)},
            {"key longer than the file's", with(8, 26)},
            {"another tag", with(0, 'X')},
    };
    auto put = [&](const std::string& name, const std::string& bytes) {
        std::FILE* f = std::fopen((import / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    const Files stats = filesof(StatsDirectory);
    int n = 10;
    for (const Case& c : damaged) {
        const std::string name = named("%s01.H000%02d", n++);
        put(name, c.bytes);
        EXPECT_EQ(importsubsetfile(0, name.c_str(), &ImportDirectory), 0) << c.what;
    }
    EXPECT_TRUE(filesof(StatsDirectory) == stats);

    // A file written before result files carried game logs imports the
    // game's figures and leaves the game log alone.
    put(names[0], whole.substr(0, at));
    ASSERT_EQ(importsubsetfile(0, names[0].c_str(), &ImportDirectory), 1);
    const std::string club = named("%s.S%d", home);
    EXPECT_TRUE(filesof(StatsDirectory).at(club) == statsAfter.at(club));
    EXPECT_TRUE(gamelog() == logBefore);
}

// A result file's club totals and statistics entries where game_results.cpp
// keeps them: after the description, the tag, the league key, four bytes
// (club, opponent, letter, won) and the day and game, the line score, the
// club's totals before and after, a count and the entries (a slot byte,
// the record before and after); the game log section follows.
struct ResultFile {
    static constexpr size_t kWon = host::kResultDescription + 4 + 7 + 3;
    static constexpr size_t kTotals = host::kResultDescription + 4 + 7 + 4 + 4 + sizeof(lsc);
    static constexpr size_t kCount = kTotals + 2 * sizeof(teamst);
    static constexpr size_t kEntry = 1 + 2 * sizeof(playerst);
    struct Entry {
        uint8_t slot;
        playerst before, after;
    };
    std::string head, tail;  // the bytes before the totals, after the entries
    teamst before, after;
    std::vector<Entry> entries;

    explicit ResultFile(const std::string& b) {
        head = b.substr(0, kTotals);
        std::memcpy(before.b, b.data() + kTotals, sizeof(teamst));
        std::memcpy(after.b, b.data() + kTotals + sizeof(teamst), sizeof(teamst));
        const size_t n = uint8_t(b[kCount]);
        for (size_t i = 0; i < n; ++i) {
            const char* e = b.data() + kCount + 1 + i * kEntry;
            Entry x{uint8_t(e[0]), {}, {}};
            std::memcpy(x.before.b, e + 1, sizeof(playerst));
            std::memcpy(x.after.b, e + 1 + sizeof(playerst), sizeof(playerst));
            entries.push_back(x);
        }
        tail = b.substr(kCount + 1 + n * kEntry);
    }
    static constexpr size_t kClub = kWon - 3, kOpponent = kWon - 2;
    static constexpr size_t kLine = kTotals - sizeof(lsc);
    int won() const { return uint8_t(head[kWon]); }
    void setWon(int w) { head[kWon] = char(w); }
    int club() const { return uint8_t(head[kClub]); }
    void setOpponent(int club) { head[kOpponent] = char(club); }
    lsc line() const {
        lsc l;
        std::memcpy(l.b, head.data() + kLine, sizeof l.b);
        return l;
    }
    void setLine(const lsc& l) { head.replace(kLine, sizeof l.b, reinterpret_cast<const char*>(l.b), sizeof l.b); }
    std::string bytes() const {
        std::string out = head;
        out.append(reinterpret_cast<const char*>(before.b), sizeof(teamst));
        out.append(reinterpret_cast<const char*>(after.b), sizeof(teamst));
        out += char(entries.size());
        for (const Entry& e : entries) {
            out += char(e.slot);
            out.append(reinterpret_cast<const char*>(e.before.b), sizeof(playerst));
            out.append(reinterpret_cast<const char*>(e.after.b), sizeof(playerst));
        }
        return out + tail;
    }
};

// A change to a result file, and what it is.
struct ResultCase {
    const char* what;
    std::function<void(ResultFile&)> change;
};

// Each case's file (numbered from first, in the import folder) is refused
// and changes nothing; the game's real files (names) import afterwards.
void expect_refused_then_real_import(const ResultFile& real, const std::vector<ResultCase>& cases, int first,
                                     const std::vector<std::string>& names) {
    const fs::path import(ImportDirectory.path);
    const Files stats = filesof(StatsDirectory), rosters = filesof(RosterDirectory);
    int n = first;
    for (const ResultCase& c : cases) {
        ResultFile r = real;
        c.change(r);
        const std::string bytes = r.bytes(), name = named("%s01.H000%02d", n++);
        std::FILE* f = std::fopen((import / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        EXPECT_EQ(importsubsetfile(0, name.c_str(), &ImportDirectory), 0) << c.what;
    }
    EXPECT_TRUE(filesof(StatsDirectory) == stats);
    EXPECT_TRUE(filesof(RosterDirectory) == rosters);
    // The game as it was played imports, both clubs' files.
    for (const std::string& name : names) EXPECT_EQ(importsubsetfile(0, name.c_str(), &ImportDirectory), 1) << name;
}

// A well-formed file whose changes one game could not make is refused and
// changes nothing: the real game's file, with one change each.
TEST_F(GameResults, ChangesNoSingleGameMakesAreRefused) {
    BackToBeforeTheGame();
    const fs::path import(ImportDirectory.path);
    const ResultFile real(readall(import / names[0]));
    ASSERT_EQ(real.bytes(), readall(import / names[0]));
    // A batter who came to bat, and a pitcher who got outs.
    size_t batter = real.entries.size(), pitcher = real.entries.size();
    for (size_t i = 0; i < real.entries.size(); ++i) {
        const playerst &b = real.entries[i].before, &a = real.entries[i].after;
        if (real.entries[i].slot != 0) continue;
        if (!a.isPitcher() && a.atBats() > b.atBats()) batter = std::min(batter, i);
        if (a.isPitcher() && a.innings() * 3 + a.thirds() > b.innings() * 3 + b.thirds()) pitcher = std::min(pitcher, i);
    }
    ASSERT_LT(batter, real.entries.size());
    ASSERT_LT(pitcher, real.entries.size());
    using R = ResultFile;
    const std::vector<ResultCase> cases = {
        {"181 wins", [](R& r) { r.after.set_won(r.before.won() + 181); }},
        {"a win and a loss",
         [](R& r) {
             r.after.set_won(r.before.won() + 1);
             r.after.set_lost(r.before.lost() + 1);
         }},
        {"a result the record denies", [](R& r) { r.setWon(1 - r.won()); }},
        {"two games at home", [](R& r) { r.after.set_wonHome(r.after.wonHome() + 2); }},
        {"club runs of 30000", [](R& r) { r.after.set_runs(r.after.runs() + 30000); }},
        {"club hits past at-bats",
         [](R& r) { r.after.set_batVsR(tlb::kHits, r.after.batVsR(tlb::kHits) + r.after.batVsR(tlb::kAtBats) + 1); }},
        {"hits past at-bats",
         [&](R& r) {
             const playerst& b = r.entries[batter].before;
             playerst& a = r.entries[batter].after;
             a.set_hitsVsL(b.hitsVsL() + a.atBatsVsL() - b.atBatsVsL() + 1);
         }},
        {"fewer strikeouts after the game",
         [&](R& r) { r.entries[batter].after.set_strikeoutsVsL(r.entries[batter].before.strikeoutsVsL() - 1); }},
        {"more steals than times on base",
         [&](R& r) {
             const playerst &b = r.entries[batter].before, &a = r.entries[batter].after;
             const int onBase = a.atBats() - b.atBats() + a.walks() - b.walks() + 2;
             r.entries[batter].after.set_steals(b.steals() + 3 * onBase);
         }},
        {"two games for a batter", [&](R& r) { r.entries[batter].after.set_games(r.entries[batter].before.games() + 2); }},
        {"a batter twice", [&](R& r) { r.entries.push_back(r.entries[batter]); }},
        {"a pitcher's win and loss",
         [&](R& r) {
             playerst& a = r.entries[pitcher].after;
             a.set_won(r.entries[pitcher].before.won() + 1);
             a.set_lost(r.entries[pitcher].before.lost() + 1);
         }},
        {"earned runs past runs",
         [&](R& r) {
             const playerst& b = r.entries[pitcher].before;
             playerst& a = r.entries[pitcher].after;
             a.set_earnedRuns(b.earnedRuns() + a.runsAllowed() - b.runsAllowed() + 1);
         }},
        {"outs taken back", [&](R& r) { r.entries[pitcher].after.set_innings(r.entries[pitcher].before.innings() - 1); }},
    };
    expect_refused_then_real_import(real, cases, 40, names);
}

// A file whose pairing or line score no game of the league has is refused
// and changes nothing, whatever its statistics: the home club's real file
// with its clubs or its line score changed.
TEST_F(GameResults, APairingOrLineScoreNoGameHasIsRefused) {
    BackToBeforeTheGame();
    const fs::path import(ImportDirectory.path);
    const ResultFile real(readall(import / names[0]));
    ASSERT_EQ(real.line().home(), home);
    ASSERT_EQ(real.line().visitors(), visitors);
    using R = ResultFile;
    auto withLine = [](const std::function<void(lsc&)>& change) {
        return [change](R& r) {
            lsc l = r.line();
            change(l);
            r.setLine(l);
        };
    };
    const std::vector<ResultCase> cases = {
        {"the club its own opponent",
         [](R& r) {
             r.setOpponent(r.club());
             lsc l = r.line();
             l.set_visitors(int16_t(r.club()));
             r.setLine(l);
         }},
        {"slots 28 and 29, 99-0 in 200 innings", withLine([](lsc& l) {
             l.set_home(28);
             l.set_visitors(29);
             l.set_homeRuns(99);
             l.set_visitorRuns(0);
             l.set_innings(200);
         })},
        {"the line score's clubs swapped", withLine([](lsc& l) {
             const int16_t h = l.home();
             l.set_home(l.visitors());
             l.set_visitors(h);
         })},
        {"200 innings", withLine([](lsc& l) { l.set_innings(200); })},
        {"no innings", withLine([](lsc& l) { l.set_innings(0); })},
        {"the runs turned round", withLine([](lsc& l) {
             const int16_t h = l.homeRuns();
             l.set_homeRuns(l.visitorRuns());
             l.set_visitorRuns(h);
         })},
        {"a run more than the club scored", withLine([](lsc& l) { l.set_homeRuns(int16_t(l.homeRuns() + 1)); })},
        {"a hit more", withLine([](lsc& l) { l.set_homeHits(int16_t(l.homeHits() + 1)); })},
        {"an error more", withLine([](lsc& l) { l.set_homeErrors(int16_t(l.homeErrors() + 1)); })},
        {"negative runs", withLine([](lsc& l) { l.set_visitorRuns(-5); })},
        {"the result turned round with the club's record",
         [](R& r) {
             const int w = 1 - r.won();
             r.setWon(w);
             r.after.set_won(r.before.won() + w);
             r.after.set_lost(r.before.lost() + 1 - w);
         }},
    };
    expect_refused_then_real_import(real, cases, 60, names);
}

TEST_F(GameResults, AResultFileShowsTheGameAloneAsASubset) {
    BackToBeforeTheGame();
    SelectDirectory(&ImportDirectory);
    battlers[0] = *leagueinfo.team(home);
    ASSERT_EQ(readsubsetstats(0, -2, const_cast<char*>(names[0].c_str()), 0), 1);
    // Those who played have one game; those who rested only their rest.
    int played = 0;
    for (int i = 0; i < playerstats[0].count(); ++i) {
        EXPECT_LE(playerstats[0].entry(i)->games(), 1) << i;
        played += playerstats[0].entry(i)->games();
    }
    EXPECT_GE(played, 10);
    EXPECT_EQ(teamstats[0].gamesPlayed(), 1);
    EXPECT_EQ(std::string(subsetdescription[0]).substr(3, 4), " at ");
}

TEST_F(GameResults, FilesOfAnotherKindOrPlaceChangeNothing) {
    BackToBeforeTheGame();
    const fs::path import(ImportDirectory.path);
    // Another league's file, a file cut short, a file of the subsets kind.
    {
        // The league key follows the description and the tag.
        std::string b = readall(import / names[0]);
        std::string other = b;
        other.replace(host::kResultDescription + 4, 6, "2026NC");
        std::FILE* f = std::fopen((import / "2026NC01.H00000").c_str(), "wb");
        std::fwrite(other.data(), 1, other.size(), f);
        std::fclose(f);
        std::FILE* g = std::fopen((import / "2026DM01.H00001").c_str(), "wb");
        std::fwrite(b.data(), 1, b.size() - 7, g);
        std::fclose(g);
    }
    fs::copy_file(import / names[0], fs::path(SubsetsDirectory.path) / names[0]);
    const Files stats = filesof(StatsDirectory), rosters = filesof(RosterDirectory);
    struct Case {
        const char* what;
        FILE_SPEC file;
    } cases[] = {
            {"another league", spec(ImportDirectory, "2026NC01.H00000")},
            {"cut short", spec(ImportDirectory, "2026DM01.H00001")},
            {"not there", spec(ImportDirectory, "2026DM01.H00002")},
            {"a path", spec(ImportDirectory, "../import/" + names[0])},
            {"another folder", spec(SubsetsDirectory, names[0])},
    };
    for (Case& c : cases) EXPECT_EQ(importsubsetstats(&c.file), 0) << c.what;
    // The wrong club for its name, and a delete of a file not imported.
    EXPECT_EQ(importsubsetfile(100 + visitors, names[0].c_str(), &ImportDirectory), 0);
    std::snprintf(tempmsg, 5, "%.4s", kLeague);
    FILE_SPEC notImported = spec(ImportedDirectory, names[0]);
    EXPECT_EQ(deletesubsetstats(&notImported), 0);
    EXPECT_TRUE(filesof(StatsDirectory) == stats);
    EXPECT_TRUE(filesof(RosterDirectory) == rosters);
    EXPECT_TRUE(InFolder(ImportDirectory, names[0]));
    // An imported file is not taken out under another league's stem.
    FILE_SPEC s = spec(ImportDirectory, names[0]);
    ASSERT_EQ(importsubsetstats(&s), 1);
    const Files imported = filesof(StatsDirectory);
    std::snprintf(tempmsg, 5, "1999");
    EXPECT_EQ(deletesubsetstats(&notImported), 0);
    EXPECT_TRUE(filesof(StatsDirectory) == imported);
    EXPECT_TRUE(InFolder(ImportedDirectory, names[0]));
}

TEST_F(GameResults, TheSubsetCopyWritesEachClubsNextSubset) {
    ASSERT_EQ(copysubsetstats(), 1);
    ASSERT_EQ(copysubsetstats(), 1);
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        char name[32];
        for (int n : {0, 1}) {
            std::snprintf(name, sizeof name, "%s%02d.X%d", kLeague, club + 1, n);
            EXPECT_TRUE(InFolder(SubsetsDirectory, name)) << name;
        }
        // Read back as the club's subset 11: its statistics as they stand.
        battlers[0] = *leagueinfo.team(club);
        ASSERT_EQ(readsubsetstats(0, 11, nullptr, 0), 1) << club;
        auto subset = std::make_unique<statblock>(playerstats[0]);
        const std::string subsetTotals(reinterpret_cast<const char*>(teamstats[0].b), sizeof teamstats[0].b);
        currentteam[0] = uint8_t(club);
        ASSERT_TRUE(readplayerstats(10));
        EXPECT_EQ(std::memcmp(subset->b, playerstats[0].b, sizeof subset->b), 0) << club;
        EXPECT_TRUE(subsetTotals == totalsof(club)) << club;
    }
}

}  // namespace

}  // namespace game_results_test
