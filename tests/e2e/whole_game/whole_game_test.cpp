// The whole game of `make run`: the host program with both users' copies
// and the display stand-in over loopback TCP, each user managing one club of
// the sample league's first scheduled game from set-up to the last out, run
// by scripts/run-session twice under one seed. The evidence is what the
// session leaves: the box score, the play-by-play file, the statistics and
// schedule files, the display's transcript, the logs.
//
// A session costs minutes under the sanitizers, so the two are played once
// per test run: under ctest by the setup tests WholeGameSession.First and
// .Second into KV_WHOLE_GAME_DIR (each beside the league fresh from the
// sample), and every WholeGame check reads what they left. Run by hand
// without that folder, the suite plays both sessions itself first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "tests/stream_contents.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSeed = "2026";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

std::vector<std::string> lines_of(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// One session in its own folder; its status.
struct Session {
    fs::path out;
    int status = -1;
};

// The same league files fresh from the sample, made once beside a session
// (the league before the session worked on it); false when the sample
// program failed.
bool make_fresh(const fs::path& out) {
    const fs::path fresh = out / "fresh";
    if (fs::exists(fresh / "rosters")) return true;
    std::string cmd = "'" KV_BINARY_DIR "/dovovavo_sample' --data-root '" + fresh.string() + "' >/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// Plays a session into out (emptied first); its status, also kept in
// out.status for the checks that read the session later.
Session run_game(const fs::path& out) {
    Session s;
    s.out = out;
    std::string cmd = std::string("KV_SEED=") + kSeed + " bash '" KV_SOURCE_DIR "/scripts/run-session' '" KV_BINARY_DIR
                      "' '" + s.out.string() + "' >'" + s.out.string() + ".log' 2>&1";
    // A sanitized build's leak checker can fail in itself as the host
    // program exits (its tracer faults: no leak is reported, none was
    // looked for): such a session is run once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        fs::remove_all(s.out);
        s.status = std::system(cmd.c_str());
        if (s.status == 0 || slurp(s.out / "host.err").find("LeakSanitizer has encountered a fatal error") ==
                                     std::string::npos)
            break;
    }
    if (s.status == 0 && !make_fresh(s.out)) s.status = -2;
    std::ofstream(s.out.string() + ".status") << s.status << "\n";
    return s;
}

// The folder the setup tests play the sessions into, or empty.
fs::path shared_sessions() {
    const char* dir = std::getenv("KV_WHOLE_GAME_DIR");
    return dir && *dir ? fs::path(dir) : fs::path();
}

// A session the setup test left: its folder and status (-1 when it left
// none).
Session read_game(const fs::path& out) {
    Session s;
    s.out = out;
    std::ifstream in(out.string() + ".status");
    if (!(in >> s.status)) s.status = -1;
    return s;
}

// The two setup tests: each plays one session for the WholeGame checks.
void play_shared(const char* name) {
    const fs::path dir = shared_sessions();
    if (dir.empty()) GTEST_SKIP() << "without KV_WHOLE_GAME_DIR the WholeGame suite plays its sessions itself";
    fs::create_directories(dir);
    const Session s = run_game(dir / name);
    ASSERT_EQ(s.status, 0) << slurp(s.out.string() + ".log") << slurp(s.out / "display.err");
}

TEST(WholeGameSession, First) { play_shared("first"); }
TEST(WholeGameSession, Second) { play_shared("second"); }

class WholeGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path shared = shared_sessions();
        own_ = shared.empty();
        if (own_) {
            const fs::path tmp = fs::temp_directory_path();
            const std::string pid = std::to_string(::getpid());
            first_ = new Session(run_game(tmp / ("kv_game_first_" + pid)));
            second_ = new Session(run_game(tmp / ("kv_game_second_" + pid)));
        } else {
            first_ = new Session(read_game(shared / "first"));
            second_ = new Session(read_game(shared / "second"));
        }
    }
    static void TearDownTestSuite() {
        for (Session* s : {first_, second_}) {
            if (!s) continue;
            if (own_ && ::testing::UnitTest::GetInstance()->failed_test_count() == 0) {
                fs::remove_all(s->out);
                fs::remove(s->out.string() + ".log");
                fs::remove(s->out.string() + ".status");
            }
            delete s;
        }
        first_ = second_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(first_->status, 0) << slurp(first_->out.string() + ".log") << slurp(first_->out / "display.err");
    }
    static Session* first_;
    static Session* second_;
    // Whether this process played the sessions (and removes them).
    static bool own_;
};

Session* WholeGame::first_ = nullptr;
Session* WholeGame::second_ = nullptr;
bool WholeGame::own_ = true;

// A club's line of the box score's line score: the runs of each inning
// ("x" for a half not played) and the R, H, E columns.
struct LineScore {
    int inning_sum = 0, runs = -1;
};

std::map<std::string, LineScore> line_scores(const std::string& box) {
    std::map<std::string, LineScore> out;
    std::istringstream in(box);
    for (std::string l; std::getline(in, l);) {
        for (const char* club : {"Harbor City", "Pine Valley"}) {
            if (l.rfind(club, 0) != 0 || l.find("AB") != std::string::npos || l.find("IP") != std::string::npos)
                continue;
            std::istringstream cells(l.substr(16));
            std::vector<std::string> v;
            for (std::string c; cells >> c;) v.push_back(c);
            if (v.size() < 4 || out.count(club)) continue;
            LineScore s;
            for (size_t i = 0; i + 3 < v.size(); ++i) s.inning_sum += v[i] == "x" ? 0 : std::atoi(v[i].c_str());
            s.runs = std::atoi(v[v.size() - 3].c_str());
            out[club] = s;
        }
    }
    return out;
}

// The sum of the R column of a club's batting lines in the box score.
int batters_runs(const std::string& box, const std::string& club) {
    std::istringstream in(box);
    bool inside = false;
    int sum = 0;
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(club, 0) == 0 && l.find(" AB  R  H") != std::string::npos) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (l.rfind("  ", 0) != 0) break;
        std::istringstream cells(l.substr(20));
        int ab = 0, r = 0;
        if (cells >> ab >> r) sum += r;
    }
    return sum;
}

// The league totals the game wrote: a club's runs (u16 at 6 of its 30-byte
// row after the 4-byte tag and 4 bytes of the block).
// A 16-bit field of the line score file's first record (-1 past its end).
int linescore_field(const fs::path& file, size_t at) {
    std::string b = slurp(file);
    if (b.size() < at + 2) return -1;
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8;
}

TEST_F(WholeGame, TheFinalScoreIsTheBoxScoresAndTheStatistics) {
    std::string box = slurp(first_->out / "boxscore.prt");
    ASSERT_NE(box.find("Harbor City at Pine Valley"), std::string::npos) << box;
    auto lines = line_scores(box);
    ASSERT_EQ(lines.size(), 2u) << box;
    const int visitors = lines["Harbor City"].runs, home = lines["Pine Valley"].runs;
    EXPECT_EQ(lines["Harbor City"].inning_sum, visitors);
    EXPECT_EQ(lines["Pine Valley"].inning_sum, home);
    EXPECT_NE(visitors, home) << "a game played out has a winner";
    EXPECT_EQ(batters_runs(box, "Harbor City"), visitors);
    EXPECT_EQ(batters_runs(box, "Pine Valley"), home);
    // The line score of a league that had played no game before: one
    // record, home runs at 10, the visitors' at 12.
    fs::path scores = first_->out / "data" / "stats" / "2026DM.LSC";
    ASSERT_TRUE(fs::exists(scores));
    EXPECT_EQ(fs::file_size(scores), 71u);
    EXPECT_EQ(linescore_field(scores, 10), home);
    EXPECT_EQ(linescore_field(scores, 12), visitors);
    EXPECT_TRUE(fs::exists(first_->out / "data" / "stats" / "2026DMb.LOG"));
}

TEST_F(WholeGame, TheScheduleMarksTheGamePlayed) {
    // The same league fresh from the sample, beside the one played on.
    const fs::path fresh = first_->out / "fresh";
    ASSERT_TRUE(make_fresh(first_->out));
    std::string before = slurp(fresh / "rosters" / "2026DM.sch"), after = slurp(first_->out / "data" / "rosters" / "2026DM.sch");
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after);
}

TEST_F(WholeGame, NoRuleIsBrokenNoForeignHandleAndEveryEventIsAnswered) {
    std::vector<std::string> tr = lines_of(first_->out / "transcript.txt");
    auto count = [&](const std::string& prefix) {
        return std::count_if(tr.begin(), tr.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_GT(count("> EVENT E_COMMAND"), 20) << "the remote user's turns";
    // Every event is answered; the application answers the events it
    // queues itself (updates of its own windows) too.
    EXPECT_GE(count("< STATUS Done Processing"), count("> EVENT ")) << "an answer per event";
    EXPECT_EQ(count("! "), 0) << "rule breaks the display noticed";
    EXPECT_EQ(slurp(first_->out / "display.err").find("violation"), std::string::npos);
    EXPECT_EQ(slurp(first_->out / "dovovavo.log").find("Foreign handle"), std::string::npos);
    std::string host = slurp(first_->out / "host_transcript.txt");
    EXPECT_NE(host.find(" foreign=0 "), std::string::npos) << host.substr(0, 2000);
    // The strategy, the chat line and the substitution reached the game.
    std::string pbp = slurp(first_->out / "playbyplay.prt");
    EXPECT_NE(pbp.find("The infield plays"), std::string::npos);
    EXPECT_NE(host.find("VISITOR: Infield in, Pine Valley!"), std::string::npos) << "the chat line";
    EXPECT_NE(host.find("= answer 0"), std::string::npos) << "the host user's question, answered by the remote user";
    // The host user's substitution in mid-game: the starter and the man
    // who came off the bench for him both bat for Pine Valley, in that order.
    const std::string box = slurp(first_->out / "boxscore.prt");
    const size_t starter = box.find("  Jessup "), substitute = box.find("  Nesbit ");
    ASSERT_NE(starter, std::string::npos) << box;
    ASSERT_NE(substitute, std::string::npos) << box;
    EXPECT_LT(starter, substitute);
    for (const char* png : {"host_setup.png", "remote_setup.png", "host_lineup.png", "remote_lineup.png", "host_mid.png",
                            "remote_mid.png", "host_end.png", "remote_end.png", "host_boxscore.png",
                            // the list the host user switched on, and the notebook the remote user
                            // opened from it (the script fails when that window does not come)
                            "host_ballpark.png", "remote_list.png", "remote_game_notebook.png"})
        EXPECT_TRUE(fs::exists(first_->out / png)) << png;
}

// Every settle of the display ended on the host program's idle answer (its
// idle socket), not on a quiet time: the display's script asks for it, the
// host answered it, and the socket is gone with the session.
TEST_F(WholeGame, TheDisplaySettledOnTheHostsIdleAnswers) {
    const std::string script = slurp(first_->out / "display.txt");
    EXPECT_NE(script.find("\nidle-connect ../idle/host.sock\n"), std::string::npos) << script;
    const std::string host = slurp(first_->out / "host.out");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(host, m, std::regex("dovovavo: idle queries answered ([0-9]+)"))) << host;
    // At least one for each settle line and each turn of the remote user.
    EXPECT_GT(std::stol(m[1]), 20) << host;
    EXPECT_FALSE(fs::exists(first_->out / "idle"));
}

// The same league files fresh from the sample, made once beside the first
// session.
fs::path fresh_rosters(const Session& s) {
    EXPECT_TRUE(make_fresh(s.out));
    return s.out / "fresh" / "rosters";
}

// Where two files differ: the offsets (and whether the sizes differ).
std::vector<size_t> differences(const std::string& a, const std::string& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

// Before the game the host user changed one league option and the remote
// user worked on the Northern Circuit: one card edited, one free agent
// signed (undone and redone), three days played by the computer.
TEST_F(WholeGame, TheLeagueWorkBeforeTheGameChangedExactlyItsFiles) {
    const fs::path fresh = fresh_rosters(*first_), played = first_->out / "data" / "rosters";
    // The host user switched every league leaders field on: the game's
    // options file changed in those bytes only, each now 1.
    const std::string optionsBefore = slurp(fresh.parent_path() / "game" / "options.dat"),
                      optionsAfter = slurp(first_->out / "data" / "game" / "options.dat");
    ASSERT_EQ(optionsBefore.size(), optionsAfter.size());
    const std::vector<size_t> switched = differences(optionsBefore, optionsAfter);
    ASSERT_FALSE(switched.empty());
    EXPECT_LE(switched.size(), 72u);
    EXPECT_LE(switched.back() - switched.front(), 71u) << "one block of flags";
    for (size_t at : switched) EXPECT_EQ(optionsAfter[at], 1) << at;
    // The free agent left the pool for Cedar Point (its first club): one
    // card fewer in the pool, one more on the club's roster file.
    const std::string poolBefore = slurp(fresh / "2026NC.FRE"), poolAfter = slurp(played / "2026NC.FRE");
    EXPECT_LT(poolAfter.size(), poolBefore.size());
    EXPECT_NE(poolBefore.find("Bramble"), std::string::npos);
    const std::string club = slurp(played / "2026NC.T0");
    EXPECT_NE(club, slurp(fresh / "2026NC.T0"));
    EXPECT_NE(club.find("Dale"), std::string::npos) << "the signed free agent";
    // Three days of three games each: a line score each, the schedule's
    // statuses changed.
    const fs::path stats = first_->out / "data" / "stats";
    const std::string lineScores = slurp(stats / "2026NC.LSC");
    const std::string freshScores = slurp(fresh.parent_path() / "stats" / "2026NC.LSC");
    EXPECT_EQ(lineScores.size(), freshScores.size() + 9 * 71u);
    EXPECT_EQ(lineScores.substr(0, freshScores.size()), freshScores) << "the season's earlier games kept";
    EXPECT_NE(slurp(played / "2026NC.sch"), slurp(fresh / "2026NC.sch"));
    // The league leaders the remote user saved reached his downloads.
    const std::string leaders = slurp(first_->out / "downloads" / "Report.prt");
    for (const char* field : {"Batting Average", "Home Runs", "Wins", "Saves"})
        EXPECT_NE(leaders.find(field), std::string::npos) << field << "\n" << leaders.substr(0, 500);
    for (const char* png : {"host_options.png", "remote_manager.png", "remote_card.png", "remote_signed.png",
                            "remote_undone.png", "remote_redone.png", "remote_autoplay_day3.png",
                            "remote_notebook.png", "remote_leaders.png", "remote_team_report.png",
                            "remote_encyclopedia.png", "remote_encyclopedia_player.png",
                            "remote_encyclopedia_leaders.png"})
        EXPECT_TRUE(fs::exists(first_->out / png)) << png;
}

TEST_F(WholeGame, TheSameSeedPlaysTheSamePlayByPlay) {
    ASSERT_EQ(second_->status, 0) << slurp(second_->out.string() + ".log");
    std::string a = slurp(first_->out / "playbyplay.prt"), b = slurp(second_->out / "playbyplay.prt");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
    // The three days the computer played, and the files the league work
    // wrote, byte for byte.
    for (const char* f : {"stats/2026NC.LSC", "rosters/2026NC.sch", "rosters/2026NC.T0", "rosters/2026NC.FRE"})
        EXPECT_EQ(slurp(first_->out / "data" / f), slurp(second_->out / "data" / f)) << f;
}

}  // namespace
