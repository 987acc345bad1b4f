// A day's files commit at one point: the process is killed (SIGKILL, in a
// child) at each step of a day's commit, at each step of the next start's
// recovery, and at steps drawn at random over two days of play; a restart
// (the next start's recovery) then finds the league wholly before the
// first day, after it, or after the second, its schedule, line scores,
// head-to-head table and won-lost records agreeing, and no file of the
// commit's own (the day journal, a temporary file) left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "host/stats_adders.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"
#include "tests/host/engine/sample_root.h"

namespace day_commit_test {

using namespace enginetest;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLeague = "2026DM";
constexpr int kDays = 2;
using Files = std::map<std::string, std::string>;

// The same files with the same bytes; a keyed file's header page, which
// carries its identity and commit count, aside.
// The day's scheduled games, each from its own seeds; a child that cannot
// play one ends with 3.
void playday(int day) {
    // As autoplay begins a day: the clubs' highlight files of the day before
    // go, with the day's set.
    if (day > 0) erasefiles((std::string(kLeague) + ".h*").c_str(), &StatsDirectory);
    for (int g = 0; g < 30; ++g) {
        if (!setupschedulegame(kLeague, day, g, 1)) continue;
        lgamenumber = static_cast<int16_t>(leaguestats.gamesPlayed() + 1);
        host_fix_random_seeds(uint32_t(31 + day * 30 + g), 5);
        seedrandnum();
        if (playautogame() != 1) _exit(3);
    }
}

bool samefiles(const Files& a, const Files& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [name, bytes] : a) {
        auto other = b.find(name);
        const size_t from = name.ends_with(".LOG") ? rwkeyed::kPageSize : 0;
        if (other == b.end() || other->second.size() != bytes.size() ||
            bytes.compare(from, std::string::npos, other->second, from, std::string::npos) != 0)
            return false;
    }
    return true;
}

// Where each phase of two days' play ended, in file steps from its start.
struct Steps {
    int played[kDays];     // the day's games played, its set not yet ended
    int committed[kDays];  // its set ended (the second made durable)
};

class DayCommit : public SampleRootTest {
protected:
    // The league's game log made before any day is played: a set that
    // makes a keyed file makes it (empty) at its first change, before the
    // set commits.
    void SetUp() override {
        SampleRootTest::SetUp();
        RWFileManager log((fs::path(dir) / "stats" / "2026DMb.LOG").c_str());
        ASSERT_TRUE(log.isValid());
        for (const auto& e : fs::directory_iterator(fs::path(dir) / "print"))
            accounts_[e.path()] = readall(e.path());
    }
    void TearDown() override {
        host_die_at_file_step(-1);
        SampleRootTest::TearDown();
    }

    // The league's files (keyed files' journals aside), by folder and name.
    Files files() const { return files(dir); }
    static Files files(const fs::path& top) {
        Files out;
        for (const char* sub : {"rosters", "stats"})
            for (const auto& e : fs::directory_iterator(top / sub)) {
                const std::string name = e.path().filename().string();
                if (name.rfind(kLeague, 0) != 0 || name.ends_with("-journal")) continue;
                out[std::string(sub) + "/" + name] = readall(e.path());
            }
        return out;
    }
    void restore(const Files& before) const {
        for (const char* sub : {"rosters", "stats"})
            for (const auto& e : fs::directory_iterator(fs::path(dir) / sub))
                if (e.path().filename().string().rfind(kLeague, 0) == 0) fs::remove(e.path());
        for (const auto& [name, bytes] : before) std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
        // The play accounts the games leave in the print folder go back too:
        // a day's commit writes only the files it changes, so a play that
        // found them already written would take fewer steps.
        for (const auto& e : fs::directory_iterator(fs::path(dir) / "print")) fs::remove(e.path());
        for (const auto& [path, bytes] : accounts_) std::ofstream(path, std::ios::binary) << bytes;
    }
    std::map<fs::path, std::string> accounts_;
    // Files the commit machinery makes for itself, anywhere in the root.
    std::vector<std::string> leftovers() const { return leftovers(dir); }
    static std::vector<std::string> leftovers(const fs::path& top) {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(top)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(".dvtmp", 0) == 0 || name == ".dvday") out.push_back(e.path().string());
        }
        return out;
    }

    // Days 0 and 1 of the league, each game as autoplay plays it, each day
    // one set: the first only committed, the second made durable. In a
    // child that dies at file step `die` (-1 never); answers the steps at
    // which each phase ended, or a kill at none.
    bool play(int die, Steps* steps, int* signal) {
        int out[2];
        if (pipe(out) != 0) return false;
        const pid_t pid = fork();
        if (pid == 0) {
            close(out[0]);
            host_die_at_file_step(-1);
            host_die_at_file_step(die);
            int counted = 0;
            Steps s{};
            // The count read (and the kill set again, as far off as before).
            auto mark = [&](int& at) {
                at = counted += host_die_at_file_step(-1);
                if (die >= counted) host_die_at_file_step(die - counted);
            };
            for (int day = 0; day < kDays; ++day) {
                beginfileset();
                playday(day);
                mark(s.played[day]);
                if (endfileset(day + 1 == kDays ? 1 : 2) != 1) _exit(4);
                mark(s.committed[day]);
            }
            (void)!write(out[1], &s, sizeof s);
            _exit(0);
        }
        close(out[1]);
        Steps got{};
        const bool read = ::read(out[0], &got, sizeof got) == ssize_t(sizeof got);
        close(out[0]);
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return false;
        *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        if (steps && read) *steps = got;
        return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // Every file under the root, each with its bytes, each marked as last
    // written long ago (so that any write of it after shows).
    struct Image {
        std::map<fs::path, std::string> bytes;
    };
    static constexpr timespec kOld{1'000'000'000, 0};
    Image image() const {
        Image out;
        const timespec times[2] = {kOld, kOld};
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) {
                out.bytes[e.path()] = readall(e.path());
                utimensat(AT_FDCWD, e.path().c_str(), times, 0);
            }
        return out;
    }
    // The root as the image holds it again, each file in place (a file the
    // process still has open stays the one it has open).
    void putback(const Image& was) const {
        const timespec times[2] = {kOld, kOld};
        std::vector<fs::path> made;
        std::set<fs::path> seen;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            seen.insert(e.path());
            struct stat st {};
            if (!was.bytes.count(e.path())) made.push_back(e.path());
            else if (stat(e.path().c_str(), &st) != 0 || st.st_mtim.tv_sec != kOld.tv_sec || st.st_mtim.tv_nsec != 0)
                seen.erase(e.path());
        }
        for (const fs::path& p : made) fs::remove(p);
        for (const auto& [p, bytes] : was.bytes) {
            if (seen.count(p)) continue;
            const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) _exit(6);
            if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) _exit(6);
            close(fd);
            utimensat(AT_FDCWD, p.c_str(), times, 0);
        }
    }
    // What a restart reads of a root (its folders, the league's files, the
    // day journal and temporary files) copied into another.
    void copyroot(const fs::path& to) const {
        fs::create_directories(to);
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const fs::path rel = fs::relative(e.path(), dir);
            const std::string name = e.path().filename().string();
            if (e.is_directory()) fs::create_directories(to / rel);
            else if (name.rfind(kLeague, 0) == 0 || name == ".dvday" || name.rfind(".dvtmp", 0) == 0)
                fs::copy_file(e.path(), to / rel);
        }
    }

    // The two days played as play() plays them, in a child that at each
    // day's commit first has a child of its own die at each given step of
    // it (counted from the commit's start), from the same memory and the
    // same files: the games are played once, not once a kill. After each
    // death the root as the kill left it is copied aside, for this process
    // to restart in and check against the states, and the root put back
    // as it was before the commit. Answers the kills made.
    int killcommits(const std::vector<int> (&steps)[kDays], const std::vector<Files>& states) {
        const fs::path aside = dir + "-killed";
        int tell[2], ack[2];
        if (pipe(tell) != 0 || pipe(ack) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(tell[0]);
            close(ack[1]);
            host_die_at_file_step(-1);
            for (int day = 0; day < kDays; ++day) {
                beginfileset();
                playday(day);
                const Image was = image();
                for (int step : steps[day]) {
                    const pid_t dying = fork();
                    if (dying == 0) {
                        host_die_at_file_step(step);
                        endfileset(day + 1 == kDays ? 1 : 2);
                        _exit(0);
                    }
                    int status = 0;
                    waitpid(dying, &status, 0);
                    fs::remove_all(aside);
                    copyroot(aside);
                    putback(was);
                    const int said[2] = {step, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
                    char next = 0;
                    if (::write(tell[1], said, sizeof said) != ssize_t(sizeof said) || ::read(ack[0], &next, 1) != 1)
                        _exit(5);
                }
                if (endfileset(day + 1 == kDays ? 1 : 2) != 1) _exit(4);
            }
            _exit(0);
        }
        close(tell[1]);
        close(ack[0]);
        int made = 0;
        for (int said[2]; ::read(tell[0], said, sizeof said) == ssize_t(sizeof said);) {
            EXPECT_EQ(said[1], SIGKILL) << "commit step " << said[0] << " falls inside the commit";
            made += said[1] == SIGKILL;
            expectwhole(states, "kill at commit step " + std::to_string(said[0]), aside);
            fs::remove_all(aside);
            const char next = 1;
            if (::write(ack[1], &next, 1) != 1) break;
        }
        close(tell[0]);
        close(ack[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        fs::remove_all(aside);
        return made;
    }

    // The next start's recovery, in a child that dies at its step `die`.
    int recoverdying(int die) {
        const pid_t pid = fork();
        if (pid == 0) {
            host_die_at_file_step(die);
            InitializeDirectories();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    // The league as a restart finds it: one of the states, whole, its
    // records agreeing, nothing of the commit's own left.
    void expectwhole(const std::vector<Files>& states, const std::string& what) { expectwhole(states, what, dir); }
    // The same for a copy of the root elsewhere; the root is the test's again after.
    void expectwhole(const std::vector<Files>& states, const std::string& what, const fs::path& top) {
        if (top == fs::path(dir)) return checkwhole(states, what, top);
        ASSERT_TRUE(host_set_data_root(top.c_str()));
        checkwhole(states, what, top);
        ASSERT_TRUE(host_set_data_root(dir.c_str()));
        InitializeDirectories();
    }
    void checkwhole(const std::vector<Files>& states, const std::string& what, const fs::path& top) {
        SCOPED_TRACE(what);
        InitializeDirectories();
        EXPECT_TRUE(leftovers(top).empty()) << leftovers(top).front();
        const Files now = files(top);
        bool same = false;
        for (const Files& state : states) same = same || samefiles(now, state);
        EXPECT_TRUE(same) << "the league is torn";
        // Schedule, line scores, head-to-head and won-lost records agree.
        const std::string sch = now.count("rosters/2026DM.sch") ? now.at("rosters/2026DM.sch") : "";
        long played = 0;
        for (size_t d = 0; (d + 1) * sizeof(SCH) <= sch.size(); ++d) {
            SCH day{};
            std::memcpy(day.b, sch.data() + d * sizeof(SCH), sizeof(SCH));
            for (int g = 0; g < sched::kSlots; ++g) played += !day.empty(g) && day.status(g) >= 2;
        }
        const long lines = now.count("stats/2026DM.LSC") ? long(now.at("stats/2026DM.LSC").size() / sizeof(lsc)) : 0;
        leaguest table{};
        if (now.count("stats/2026DM.LST"))
            std::memcpy(table.b, now.at("stats/2026DM.LST").data(),
                        std::min(sizeof table.b, now.at("stats/2026DM.LST").size()));
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        ASSERT_TRUE(readleague(1));
        long wins = 0, losses = 0;
        for (int t = 0; t < 30; ++t)
            if (leagueinfo.team(t)->inUse()) wins += leagueinfo.team(t)->wins(), losses += leagueinfo.team(t)->losses();
        EXPECT_EQ(lines, played);
        EXPECT_EQ(table.gamesPlayed(), played);
        EXPECT_EQ(wins, played);
        EXPECT_EQ(losses, played);
    }
};

TEST_F(DayCommit, AKillAnywhereInTwoDaysLeavesTheLeagueWholeAtTheNextStart) {
    // The two days played unkilled: the three states a kill may leave.
    const Files before = files();
    Steps steps{};
    int signal = 0;
    ASSERT_TRUE(play(-1, &steps, &signal));
    ASSERT_EQ(signal, 0);
    EXPECT_TRUE(leftovers().empty());
    const Files afterBoth = files();
    ASSERT_FALSE(samefiles(afterBoth, before));
    restore(before);
    // Day 1 alone: killed just after its commit.
    ASSERT_TRUE(play(steps.committed[0], nullptr, &signal));
    ASSERT_EQ(signal, SIGKILL);
    InitializeDirectories();
    const Files afterFirst = files();
    ASSERT_FALSE(samefiles(afterFirst, before));
    ASSERT_FALSE(samefiles(afterFirst, afterBoth));
    const std::vector<Files> states{before, afterFirst, afterBoth};

    // Each step of each day's commit (the journal's write and flushes, each
    // file written in place, the flush that makes them durable and the
    // journal's removal), the step before it, and steps drawn at random
    // over the whole two days.
    // The commit's own steps are killed from one play of the games.
    std::vector<int> commits[kDays];
    for (int day = 0; day < kDays; ++day)
        for (int k = steps.played[day]; k < steps.committed[day]; ++k) commits[day].push_back(k - steps.played[day]);
    ASSERT_GT(commits[0].size(), 3u);
    restore(before);
    EXPECT_EQ(killcommits(commits, states), int(commits[0].size() + commits[1].size()));
    std::set<int> kills;
    for (int day = 0; day < kDays; ++day) kills.insert(steps.played[day] - 1);
    std::mt19937 random(20261216);
    for (int i = 0; i < 4; ++i) kills.insert(int(random() % uint32_t(steps.committed[kDays - 1])));
    int killed = 0;
    for (int k : kills) {
        restore(before);
        ASSERT_TRUE(play(k, nullptr, &signal));
        killed += signal == SIGKILL;
        expectwhole(states, "kill at step " + std::to_string(k));
    }
    EXPECT_EQ(killed, int(kills.size())) << "each kill falls inside the run";
}

// A kill during the next start's recovery, at each of its steps: the start
// after it recovers again, and the league is whole.
TEST_F(DayCommit, AKillWhileAJournalIsCarriedInLeavesItToTheStartAfter) {
    const Files before = files();
    Steps steps{};
    int signal = 0;
    ASSERT_TRUE(play(-1, &steps, &signal));
    const Files afterBoth = files();
    restore(before);
    ASSERT_TRUE(play(steps.committed[0], nullptr, &signal));
    ASSERT_EQ(signal, SIGKILL);
    InitializeDirectories();
    const Files afterFirst = files();
    const std::vector<Files> states{before, afterFirst, afterBoth};

    // Killed after the second day's journal record, at the first write in
    // place: the journal holds both days, and the files are half written.
    const int killAt = steps.played[1] + 3;
    restore(before);
    ASSERT_TRUE(play(killAt, nullptr, &signal));
    ASSERT_EQ(signal, SIGKILL);
    ASSERT_TRUE(fs::exists(fs::path(dir) / ".dvday"));
    const fs::path journal = fs::path(dir) / ".dvday";
    const std::string journalBytes = readall(journal);
    const Files torn = files();
    int recoverySteps = 0;
    for (int k = 0;; ++k) {
        // Each kill starts from the same torn state and journal.
        restore(torn);
        std::ofstream(journal, std::ios::binary) << journalBytes;
        const int died = recoverdying(k);
        if (died != SIGKILL) {
            recoverySteps = k;
            EXPECT_FALSE(fs::exists(journal));
            EXPECT_TRUE(samefiles(files(), afterBoth));
            break;
        }
        expectwhole(states, "recovery killed at step " + std::to_string(k));
        EXPECT_TRUE(samefiles(files(), afterBoth)) << "a committed day is never lost, recovery killed at step " << k;
    }
    // Both days' files written, then the flush and the removal.
    EXPECT_GT(recoverySteps, 4);
}

// A file the process made durable itself, changed a little by a set, goes
// into the day journal as the runs of its bytes that changed; once it is
// changed outside a set, the next set holds it whole again. A set that
// changes a run of the file, killed at each of its steps, leaves the file
// as before the set or as after it at the next start, never torn.
TEST_F(DayCommit, AFileChangedALittleIsJournalledAsItsChangedBytes) {
    std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
    ASSERT_TRUE(readleague(1));
    currentteam[0] = 0;
    ASSERT_TRUE(readplayerstats(0));
    const fs::path players = fs::path(dir) / "stats" / "2026DM.S0", journal = fs::path(dir) / ".dvday";
    const uintmax_t whole = fs::file_size(players);
    // How much one set that writes the club's statistics adds to the journal.
    auto journalled = [&](int games) -> uintmax_t {
        const uintmax_t was = fs::exists(journal) ? fs::file_size(journal) : 0;
        playerstats[0].entry(0)->set_games(uint8_t(games));
        EXPECT_EQ(beginfileset(), 1);
        EXPECT_TRUE(writeplayerstats(0));
        EXPECT_EQ(endfileset(2), 1);
        return fs::exists(journal) ? fs::file_size(journal) - was : 0;
    };
    // Written whole and made durable when the sample was made.
    EXPECT_LT(journalled(7), whole / 4) << "one field changed: its run only";
    EXPECT_LT(journalled(8), whole / 4);
    FILE* f = dfopen(&StatsDirectory, "2026DM.S0", "r+b");
    ASSERT_NE(f, nullptr);
    std::fputc(0, f);
    std::fclose(f);
    EXPECT_FALSE(fs::exists(journal)) << "made durable before the change from outside";
    EXPECT_GT(journalled(9), whole) << "changed from outside a set: whole again";
    EXPECT_LT(journalled(10), whole / 4);
    ASSERT_EQ(endfileset(1), 1);
    ASSERT_FALSE(fs::exists(journal));

    // The games of every player but the first few changed: one long run,
    // some way into the file.
    const std::string before = readall(players);
    for (int i = 3; i < statblock::kPlayers; ++i)
        playerstats[0].entry(i)->set_games(uint8_t(playerstats[0].entry(i)->games() + 1));
    std::vector<std::string> found;
    for (int k = 0;; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            host_die_at_file_step(k);
            beginfileset();
            writeplayerstats(0);
            endfileset(2);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        InitializeDirectories();
        EXPECT_FALSE(fs::exists(journal)) << k;
        found.push_back(readall(players));
        if (!WIFSIGNALED(status)) break;
        std::ofstream(players, std::ios::binary | std::ios::trunc) << before;
    }
    const std::string after = found.back();
    ASSERT_NE(after, before);
    const statblock intended = playerstats[0];
    ASSERT_TRUE(readplayerstats(0));
    EXPECT_EQ(std::memcmp(playerstats[0].b, intended.b, sizeof intended.b), 0) << "the set's bytes, where they go";
    ASSERT_GT(found.size(), 3u);
    bool committed = false;
    for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_TRUE(found[k] == before || found[k] == after) << "torn, killed at step " << k;
        if (found[k] == after) committed = true;
        else EXPECT_FALSE(committed) << "a committed set lost, killed at step " << k;
    }
}

// A file removed in a set stays on disk, reading as gone, until the set
// commits; one removed and written again the same day is written in place.
// Killed at each step of such a set, or of the start after that carries
// its journal in, the next start finds the files wholly before the set or
// wholly after it.
TEST_F(DayCommit, AFileRemovedInASetGoesWithItsCommit) {
    const fs::path stats = fs::path(dir) / "stats";
    const fs::path rewritten = stats / "2026DM.H0", removed = stats / "2026DM.H1", journal = fs::path(dir) / ".dvday";
    auto put = [&](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    };
    auto inode = [](const fs::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const std::string oldBytes(300, 'a'), newBytes = std::string(100, 'a') + std::string(200, 'b');
    auto start = [&] {
        put(rewritten, oldBytes);
        put(removed, oldBytes);
        put(stats / "source", newBytes);
    };
    // The set: the league's highlight files removed, the first written again.
    auto set = [&] {
        EXPECT_EQ(beginfileset(), 1);
        erasefiles((std::string(kLeague) + ".h*").c_str(), &StatsDirectory);
        EXPECT_EQ(CopyFile(&StatsDirectory, "2026DM.H0", &StatsDirectory, "source"), 1);
    };
    start();
    const ino_t was = inode(rewritten);
    set();
    EXPECT_TRUE(fs::exists(removed)) << "on disk until the set commits";
    EXPECT_EQ(dfopen(&StatsDirectory, "2026DM.H1", "rb"), nullptr) << "but gone for a reader";
    EXPECT_EQ(readall(rewritten), oldBytes);
    ASSERT_EQ(endfileset(1), 1);
    EXPECT_FALSE(fs::exists(removed));
    EXPECT_EQ(readall(rewritten), newBytes);
    EXPECT_EQ(inode(rewritten), was) << "written in place, not removed and made again";
    EXPECT_FALSE(fs::exists(journal));

    auto expectbeforeorafter = [&](const std::string& what) {
        const bool before = fs::exists(removed) && readall(removed) == oldBytes && readall(rewritten) == oldBytes;
        const bool after = !fs::exists(removed) && readall(rewritten) == newBytes;
        EXPECT_TRUE(before || after) << what;
        EXPECT_FALSE(fs::exists(journal)) << what;
        return after;
    };
    int setSteps = 0;
    for (int k = 0;; ++k) {
        start();
        const pid_t pid = fork();
        if (pid == 0) {
            host_die_at_file_step(k);
            set();
            endfileset(1);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!WIFSIGNALED(status)) {
            setSteps = k;
            break;
        }
        // Killed once the record is on disk: each step of carrying it in
        // killed too, from the same files and journal.
        if (fs::exists(journal)) {
            const std::string journalBytes = readall(journal);
            const std::string h0 = readall(rewritten);
            const bool h1 = fs::exists(removed);
            for (int r = 0; recoverdying(r) == SIGKILL; ++r) {
                InitializeDirectories();
                expectbeforeorafter("set killed at step " + std::to_string(k) + ", its recovery at " +
                                    std::to_string(r));
                put(rewritten, h0);
                if (h1) put(removed, oldBytes);
                else fs::remove(removed);
                put(journal, journalBytes);
            }
        }
        InitializeDirectories();
        expectbeforeorafter("set killed at step " + std::to_string(k));
    }
    EXPECT_GT(setSteps, 4);
}

// A file the open set made (not on disk yet) is there to erase, by a
// pattern or by its name, as a file on disk is: a run's days commit a few
// together, and a day's start erases the clubs' highlight files the day
// before made in the same set.
TEST_F(DayCommit, AFileTheSetMadeIsErasedWithItsSet) {
    const fs::path stats = fs::path(dir) / "stats";
    std::ofstream(stats / "source", std::ios::binary) << std::string(50, 'x');
    for (const char* name : {"2026DM.H2", "2026DM.H3", "2026DM.H4"}) fs::remove(stats / name);
    ASSERT_EQ(beginfileset(), 1);
    for (const char* name : {"2026DM.H2", "2026DM.H3", "2026DM.H4"})
        ASSERT_EQ(CopyFile(&StatsDirectory, name, &StatsDirectory, "source"), 1) << name;
    ASSERT_FALSE(fs::exists(stats / "2026DM.H2")) << "held in the set";
    EXPECT_EQ(erasefiles("2026DM.H3", &StatsDirectory), 1);
    EXPECT_EQ(erasefiles("2026DM.h[24]", &StatsDirectory), 1);
    EXPECT_EQ(dfopen(&StatsDirectory, "2026DM.H2", "rb"), nullptr) << "gone for a reader";
    ASSERT_EQ(CopyFile(&StatsDirectory, "2026DM.H4", &StatsDirectory, "source"), 1) << "made again";
    ASSERT_EQ(endfileset(1), 1);
    EXPECT_FALSE(fs::exists(stats / "2026DM.H2"));
    EXPECT_FALSE(fs::exists(stats / "2026DM.H3"));
    EXPECT_EQ(readall(stats / "2026DM.H4"), std::string(50, 'x'));
}

// A journal cut short by a crash (its record not whole) never committed:
// the start drops it and leaves the files as they are; a temporary file of
// a process that ended goes, one of a running process stays.
TEST_F(DayCommit, ATornJournalIsDroppedAndOnlyDeadProcessesTemporariesGo) {
    const Files before = files();
    Steps steps{};
    int signal = 0;
    // Killed in the middle of the first day's journal write.
    ASSERT_TRUE(play(-1, &steps, &signal));
    restore(before);
    ASSERT_TRUE(play(steps.played[0], nullptr, &signal));
    ASSERT_EQ(signal, SIGKILL);
    ASSERT_TRUE(fs::exists(fs::path(dir) / ".dvday"));
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const fs::path deadTemp = fs::path(dir) / "stats" / (".dvtmp-" + std::to_string(ended) + "-AbCdEf");
    const fs::path liveTemp = fs::path(dir) / "stats" / (".dvtmp-" + std::to_string(getppid()) + "-AbCdEf");
    std::ofstream(deadTemp) << "half";
    std::ofstream(liveTemp) << "half";
    InitializeDirectories();
    EXPECT_FALSE(fs::exists(fs::path(dir) / ".dvday"));
    EXPECT_FALSE(fs::exists(deadTemp));
    EXPECT_TRUE(fs::exists(liveTemp)) << "its process still runs";
    fs::remove(liveTemp);
    EXPECT_TRUE(samefiles(files(), before));
}

}  // namespace

}  // namespace day_commit_test
