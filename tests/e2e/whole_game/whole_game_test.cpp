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
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/league_io.h"
#include "host/log_records.h"
#include "host/traded_stats.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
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
// (the league before the session worked on it): copied from the sample the
// build wrote once (the sample program under the sanitizers costs seconds),
// else written by the sample program; false when neither could be done.
bool make_fresh(const fs::path& out) {
    const fs::path fresh = out / "fresh";
    if (fs::exists(fresh / "rosters")) return true;
#ifdef KV_SAMPLE_TEMPLATE
    std::error_code ec;
    if (fs::exists(KV_SAMPLE_TEMPLATE ".stamp", ec)) {
        fs::copy(KV_SAMPLE_TEMPLATE, fresh, fs::copy_options::recursive, ec);
        if (!ec) return true;
        fs::remove_all(fresh, ec);
    }
#endif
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

TEST_F(WholeGame, NoRuleIsBrokenNoForeignHandleAndEveryEventIsAnswered) {
    std::vector<std::string> tr = lines_of(first_->out / "transcript.txt");
    auto count = [&](const std::string& prefix) {
        return std::count_if(tr.begin(), tr.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_GT(count("> EVENT E_COMMAND"), 20) << "the remote user's turns";
    // Exactly one answer per event. The application answers the updates it
    // raises itself (its own windows') as it answers the display's events;
    // its connection log names both kinds as they come, and each answer as
    // it goes: no answer before its event, and none missing or spare.
    long received = 0, raised = 0, answered = 0, early = 0;
    for (const std::string& l : lines_of(first_->out / "display.log")) {
        const size_t bar = l.find('|');
        const size_t at = bar == std::string::npos ? std::string::npos : l.find_first_not_of(' ', bar + 1);
        if (at == std::string::npos) continue;
        const std::string what = l.substr(at);
        if (what.rfind("-->EVENT PACKET:", 0) == 0) ++received;
        if (what.rfind("-->EVENT RAISED HERE:", 0) == 0) ++raised;
        if (what == "<-- STATUS: Done Processing" && ++answered > received + raised) ++early;
    }
    EXPECT_EQ(received, count("> EVENT ")) << "the connection's log holds every event the display sent";
    EXPECT_EQ(answered, count("< STATUS Done Processing")) << "and every answer the display had";
    EXPECT_GT(raised, 0) << "updates the application raised itself";
    EXPECT_EQ(answered, received + raised) << "one answer per event";
    EXPECT_EQ(early, 0) << "answers before their events";
    EXPECT_EQ(count("! "), 0) << "rule breaks the display noticed";
    EXPECT_EQ(slurp(first_->out / "display.err").find("violation"), std::string::npos);
    // The connection's log starts as dovovavo.log and goes on in display.log
    // once the display has named itself: neither holds a window the remote
    // copy never made (nor one it destroyed twice, as the game screen's
    // toolbar pictures were once its window had gone), and the session's
    // normal end is not logged as a fatal error.
    for (const char* log : {"dovovavo.log", "display.log"}) {
        const std::string text = slurp(first_->out / log);
        EXPECT_EQ(text.find("Foreign handle"), std::string::npos) << log;
        EXPECT_EQ(text.find("FATAL"), std::string::npos) << log;
    }
    EXPECT_NE(slurp(first_->out / "display.log").find("The other side closed the connection"), std::string::npos);
    std::string host = slurp(first_->out / "host_transcript.txt");
    EXPECT_NE(host.find(" foreign=0 "), std::string::npos) << host.substr(0, 2000);
    // The strategy, the chat line and the substitution reached the game.
    std::string pbp = slurp(first_->out / "playbyplay.prt");
    EXPECT_NE(pbp.find("The infield plays"), std::string::npos);
    EXPECT_NE(host.find("VISITOR: Infield in, Pine Valley!"), std::string::npos) << "the chat line";
    EXPECT_NE(host.find("= answer 0"), std::string::npos) << "the host user's question, answered by the remote user";
    // The host user's substitution in mid-game: the first man of the bench
    // took the ninth batter's place. Pine Valley's batting lines are in
    // batting order, nine starters and, one further in right under the
    // ninth, the man who came off the bench for him; he batted.
    const std::string box = slurp(first_->out / "boxscore.prt");
    std::vector<std::string> home;
    {
        // The home club's batting lines come second, under their heading.
        const std::string heading = "AB  R  H RBI BB SO";
        const size_t at = box.find(heading, box.find(heading) + 1);
        ASSERT_NE(at, std::string::npos) << box;
        std::istringstream in(box.substr(at));
        std::string l;
        std::getline(in, l);
        while (std::getline(in, l) && !l.empty()) home.push_back(l);
    }
    std::vector<size_t> starters, substitutes;
    for (size_t i = 0; i < home.size(); ++i) {
        if (home[i].rfind("   ", 0) == 0) substitutes.push_back(i);
        else if (home[i].rfind("  ", 0) == 0) starters.push_back(i);
    }
    ASSERT_EQ(starters.size(), 9u) << box;
    ASSERT_EQ(substitutes.size(), 1u) << box;
    EXPECT_EQ(substitutes[0], starters[8] + 1) << box;
    const std::string substitute = home[substitutes[0]].substr(3, home[substitutes[0]].find("  ", 3) - 3);
    EXPECT_NE(slurp(first_->out / "playbyplay.prt").find("\n" + substitute + ": "), std::string::npos) << substitute;
    for (const char* png : {"host_setup.png", "remote_setup.png", "host_lineup.png", "remote_lineup.png", "host_mid.png",
                            "remote_mid.png", "host_end.png", "remote_end.png", "host_boxscore.png",
                            // the list the host user switched on, and the notebook the remote user
                            // opened from it (the script fails when that window does not come)
                            "host_ballpark.png", "remote_list.png", "remote_game_notebook.png",
                            // the host user's screen while the remote user works
                            "host_sounds.png", "host_card.png", "host_signed.png",
                            // the trade settings of the remote user's autoplay
                            "remote_tradevane.png"})
        EXPECT_TRUE(fs::exists(first_->out / png)) << png;
}

// Both users' screens are kept at each step: every snapshot of one user has
// the other user's of the same step beside it, among them the host user's
// sound settings while the remote user's trade settings stood.
TEST_F(WholeGame, BothUsersScreensAreKeptAtEachStep) {
    std::set<std::string> host, remote;
    for (const auto& e : fs::directory_iterator(first_->out)) {
        const std::string n = e.path().filename().string();
        if (!n.ends_with(".png")) continue;
        if (n.rfind("host_", 0) == 0) host.insert(n.substr(5));
        if (n.rfind("remote_", 0) == 0) remote.insert(n.substr(7));
    }
    EXPECT_EQ(host, remote);
    for (const char* step : {"usage.png", "sounds.png", "sounds_stored.png"})
        EXPECT_TRUE(host.count(step) && remote.count(step)) << step;
}

// The game's own sounds: the host user's copy asked its sound path for them
// (the host user's transcript holds that record) and sent each on to the
// remote user's display in the same order (the record beside what he heard):
// first the telephone of the remote user's autoplay (loaded, the ring, and
// stopped once the deal was answered: his copy's own hook plays nothing, the
// host's plays it), then the game's: loaded and the anthem before the first
// pitch, the crowd throughout, then stopped and closed with the screens. The
// scripts ask for none.
TEST_F(WholeGame, TheGamesOwnSoundsReachTheRemoteUserInOrder) {
    std::vector<std::string> asked;
    for (const std::string& l : lines_of(first_->out / "host_transcript.txt")) {
        EXPECT_NE(l.rfind("> sound ", 0), 0u) << "a sound asked for by the script: " << l;
        if (l.rfind("= sounds", 0) != 0) continue;
        std::istringstream words(l.substr(8));
        for (std::string w; words >> w;) asked.push_back(w);
    }
    ASSERT_GE(asked.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 3), (std::vector<std::string>{"1:0", "2:8", "5:0"}))
        << "the telephone's ring while the deal was asked";
    EXPECT_EQ(asked[3], "1:0") << "loaded with the game screen";
    EXPECT_TRUE(asked[4] == "3:0" || asked[4] == "3:1") << "the anthem before the first pitch: " << asked[4];
    EXPECT_EQ(asked[5], "2:11") << "the crowd";
    EXPECT_EQ(asked[asked.size() - 2], "5:0") << "stopped";
    EXPECT_EQ(asked.back(), "0:0") << "closed with the screens";
    std::vector<std::string> heard;
    for (std::string l : lines_of(first_->out / "remote_heard.txt")) {
        std::replace(l.begin(), l.end(), ' ', ':');
        heard.push_back(l);
    }
    EXPECT_EQ(heard, asked) << "each request reached the remote user's display, in order";
    // What he heard is not silence.
    const std::string wave = slurp(first_->out / "remote_heard.wav");
    ASSERT_GT(wave.size(), 44u);
    size_t sounding = 0;
    for (size_t i = 44; i + 1 < wave.size(); i += 2) sounding += wave[i] != 0 || wave[i + 1] != 0;
    EXPECT_GT(sounding, size_t(22050 / 3)) << "a third of a second of sound at least";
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

// A league file read through the host's own readers (which refuse a damaged
// one): false when it is missing or damaged.
template <typename Parse, typename Out>
bool read_league_file(const fs::path& p, Parse parse, Out& out) {
    const std::string b = slurp(p);
    return !b.empty() && parse(reinterpret_cast<const uint8_t*>(b.data()), b.size(), out);
}
std::unique_ptr<host::RosterData> roster_of(const fs::path& p) {
    auto r = std::make_unique<host::RosterData>();
    if (!read_league_file(p, host::parse_roster, *r)) return nullptr;
    return r;
}
std::vector<newplayer> pool_of(const fs::path& p) {
    std::vector<newplayer> cards;
    EXPECT_TRUE(read_league_file(p, host::parse_freeagents, cards)) << p;
    return cards;
}
std::vector<lsc> line_scores_of(const fs::path& p) {
    const std::string b = slurp(p);
    std::vector<lsc> out(b.size() / lsc::kSize);
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(out[i].b, b.data() + i * lsc::kSize, lsc::kSize);
    return out;
}
std::string first_name(const newplayer& c) {
    char n[32];
    c.firstName(n, sizeof n);
    return n;
}
std::string last_name(const newplayer& c) {
    char n[32];
    c.lastName(n, sizeof n);
    return n;
}
// The club's cards (batters and pitchers) named so.
std::vector<newplayer> cards_named(const host::RosterData& r, const std::string& first, const std::string& last) {
    std::vector<newplayer> out;
    for (int i = 0; i < r.batters; ++i)
        if (first_name(r.bat[i]) == first && last_name(r.bat[i]) == last) out.push_back(r.bat[i]);
    for (int i = 0; i < r.pitchers; ++i)
        if (first_name(r.pit[i]) == first && last_name(r.pit[i]) == last) out.push_back(r.pit[i]);
    return out;
}
// The cards named so on one roster whose number (the key the man's
// statistics go under) no card of that name has on the other: the man who
// left or joined, told from namesakes who stayed by his number.
std::vector<newplayer> moved_cards(const host::RosterData& with, const host::RosterData& without,
                                   const std::string& first, const std::string& last) {
    std::vector<newplayer> out;
    const std::vector<newplayer> others = cards_named(without, first, last);
    for (const newplayer& c : cards_named(with, first, last))
        if (std::none_of(others.begin(), others.end(), [&](const newplayer& o) { return o.code() == c.code(); }))
            out.push_back(c);
    return out;
}
bool same_card(const newplayer& a, const newplayer& b) { return std::memcmp(a.b, b.b, newplayer::kSize) == 0; }

// The game played (the schedule's first game of the Demo league) is marked
// in its slot as played (a status of 3 or more: the league's number of the
// game + 2), its line score the file's first, of the slot's two clubs; no
// other slot changed.
TEST_F(WholeGame, TheScheduleMarksTheGamePlayed) {
    // The same league fresh from the sample, beside the one played on.
    const fs::path fresh = fresh_rosters(*first_).parent_path(), played = first_->out / "data";
    std::vector<SCH> before, after;
    ASSERT_TRUE(read_league_file(fresh / "rosters" / "2026DM.sch", host::parse_schedule, before));
    ASSERT_TRUE(read_league_file(played / "rosters" / "2026DM.sch", host::parse_schedule, after));
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.size(), after.size());
    const std::vector<lsc> lines = line_scores_of(played / "stats" / "2026DM.LSC");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(before[0].status(0), 3) << "not played before the session";
    EXPECT_GE(after[0].status(0), 3) << "marked played";
    EXPECT_EQ(lines[0].home(), after[0].home(0));
    EXPECT_EQ(lines[0].visitors(), after[0].visitors(0));
    for (size_t d = 0; d < before.size(); ++d)
        for (int g = 0; g < sched::kSlots; ++g)
            if (d != 0 || g != 0) { EXPECT_EQ(before[d].status(g), after[d].status(g)) << "day " << d << " game " << g; }
}

// The remote user switched the Northern Circuit's computer trades on in its
// options; while his autoplay's trade settings stood, the host user set the
// Demo league's sounds in a dialog of his own (its vendors quiet) and closed it (the settings
// the remote user took after that made the trades the trade test checks).
// Each choice is in its own league's file and in no other.
TEST_F(WholeGame, TheOptionsEachUserStoredWhileTheOtherWorkedAreInTheirOwnLeagues) {
    const fs::path fresh = fresh_rosters(*first_), played = first_->out / "data" / "rosters";
    struct League {
        leaguei info;
        leaguem more;
    };
    auto league_of = [](const fs::path& p) {
        auto l = std::make_unique<League>();
        EXPECT_TRUE(read_league_file(p, [](const uint8_t* b, size_t n, League& o) {
            return host::parse_league(b, n, o.info, o.more);
        }, *l)) << p;
        return l;
    };
    const auto ncBefore = league_of(fresh / "2026NC.LEG"), ncAfter = league_of(played / "2026NC.LEG");
    const auto dmBefore = league_of(fresh / "2026DM.LEG"), dmAfter = league_of(played / "2026DM.LEG");
    auto at = [](const League& l, size_t offset) { return int(l.info.b[offset]); };
    // The remote user's: the computer's trades switched on.
    EXPECT_EQ(at(*ncBefore, league::kAutoTrades), 0) << "the sample's trades are off";
    EXPECT_EQ(at(*ncAfter, league::kAutoTrades), 1) << "the remote user's choice stored";
    EXPECT_EQ(at(*dmAfter, league::kAutoTrades), at(*dmBefore, league::kAutoTrades)) << "in his league only";
    // The host user's: the crowd throughout and the music on, as the
    // sample has them, the vendors silenced.
    EXPECT_EQ(at(*dmBefore, league::kVendor), 1) << "the sample's vendors call";
    EXPECT_EQ(at(*dmAfter, league::kVendor), 0) << "the host user's choice stored";
    EXPECT_EQ(at(*dmAfter, league::kCrowd), 2);
    EXPECT_EQ(at(*dmAfter, league::kMusic), 3);
    EXPECT_EQ(at(*ncAfter, league::kVendor), at(*ncBefore, league::kVendor)) << "in his league only";
    EXPECT_EQ(at(*ncAfter, league::kCrowd), at(*ncBefore, league::kCrowd));
    EXPECT_EQ(at(*ncAfter, league::kMusic), at(*ncBefore, league::kMusic));
}

// The remote user's card edit and signing on the Northern Circuit, from the
// files: Hal Bramble's card differs from the sample's in its batting average
// alone, now .281; Dale Bramble's card left the pool whole and stands on
// Cedar Point's roster byte for byte, under a key no other man of the club
// has (the undo and the redo of the signing leave it signed), and nothing
// else joined or left the club; no file of the undo is left behind.
TEST_F(WholeGame, TheCardEditAndTheSigningAreInTheFiles) {
    const fs::path fresh = fresh_rosters(*first_), played = first_->out / "data" / "rosters";
    auto before = roster_of(fresh / "2026NC.T0"), after = roster_of(played / "2026NC.T0");
    ASSERT_TRUE(before && after);
    const std::vector<newplayer> halBefore = cards_named(*before, "Hal", "Bramble"),
                                 halAfter = cards_named(*after, "Hal", "Bramble");
    ASSERT_EQ(halBefore.size(), 1u);
    ASSERT_EQ(halAfter.size(), 1u);
    EXPECT_EQ(le::u16(halAfter[0].b, card::kAverage), 281);
    EXPECT_NE(le::u16(halBefore[0].b, card::kAverage), 281) << "the edit changed it";
    for (size_t i = 0; i < newplayer::kSize; ++i)
        if (i != card::kAverage && i != card::kAverage + 1) { EXPECT_EQ(halBefore[0].b[i], halAfter[0].b[i]) << "byte " << i; }

    const std::vector<newplayer> poolBefore = pool_of(fresh / "2026NC.FRE"), poolAfter = pool_of(played / "2026NC.FRE");
    std::vector<newplayer> dale;
    for (const newplayer& c : poolBefore)
        if (first_name(c) == "Dale" && last_name(c) == "Bramble") dale.push_back(c);
    ASSERT_EQ(dale.size(), 1u) << "one such free agent in the sample";
    EXPECT_EQ(poolAfter.size() + 1, poolBefore.size());
    for (const newplayer& c : poolAfter) EXPECT_FALSE(same_card(c, dale[0])) << "he left the pool";
    EXPECT_TRUE(cards_named(*before, "Dale", "Bramble").empty());
    const std::vector<newplayer> signed_ = cards_named(*after, "Dale", "Bramble");
    ASSERT_EQ(signed_.size(), 1u) << "signed once";
    EXPECT_TRUE(same_card(signed_[0], dale[0])) << "the pool's card, key and all";
    EXPECT_EQ(after->batters + after->pitchers, before->batters + before->pitchers + 1);

    // The rosters folder holds the sample's files and the notebooks the
    // users opened: an undo's backup would show here.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(fresh)) names.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(played)) {
        const std::string n = e.path().filename().string();
        const bool notebook = n.find("b.NOT") != std::string::npos;
        EXPECT_TRUE(names.count(n) || notebook) << n;
    }
}

// The Northern Circuit's clubs by the abbreviation the trade log names
// them with: their slots, whose roster files are "2026NC.T<slot>".
int club_slot(const std::string& abbrev) {
    static const char* const kAbbrevs[] = {"CDP", "MRB", "STB", "FHV", "RDC", "ASH"};
    for (int i = 0; i < 6; ++i)
        if (abbrev == kAbbrevs[i]) return i;
    return -1;
}

// The computer's trades of the autoplayed days, from the files: every move
// the league's trade log names ("First Last from AAA to BBB") took the
// player's card off the club he left and put it, the same card but for its
// club and its key, on the club he joined, under a key no other man there
// has; his season follows him in the traded statistics file, under that
// key and the new club.
TEST_F(WholeGame, TheComputersTradeIsInBothRostersAndTheTradedFile) {
    const fs::path fresh = fresh_rosters(*first_), played = first_->out / "data" / "rosters";
    std::string log;
    for (const auto& e : fs::recursive_directory_iterator(first_->out / "data"))
        if (e.is_regular_file() && strcasecmp(e.path().filename().c_str(), "SwapsNC.PRT") == 0) log = slurp(e.path());
    ASSERT_EQ(log.rfind("[1]2026NC - ", 0), 0u) << "the league's trade log: " << log;
    const std::regex move(R"(^(\S+) (.+) from ([A-Z]+) to ([A-Z]+)$)");
    std::vector<std::smatch> moves;
    std::istringstream lines(log);
    std::vector<std::string> kept;
    for (std::string l; std::getline(lines, l);) kept.push_back(l);
    for (const std::string& l : kept) {
        std::smatch m;
        if (std::regex_match(l, m, move)) moves.push_back(m);
    }
    ASSERT_FALSE(moves.empty()) << log;
    std::vector<playerst> traded;
    {
        const std::string b = slurp(first_->out / "data" / "stats" / "2026NC.TRD");
        ASSERT_TRUE(host::parse_traded(std::vector<uint8_t>(b.begin(), b.end()), traded));
    }
    for (const std::smatch& m : moves) {
        const std::string first = m[1], last = m[2], said = m.str(0);
        const int from = club_slot(m[3]), to = club_slot(m[4]);
        ASSERT_TRUE(from >= 0 && to >= 0 && from != to) << said;
        auto leftBefore = roster_of(fresh / ("2026NC.T" + std::to_string(from))),
             leftAfter = roster_of(played / ("2026NC.T" + std::to_string(from))),
             joinedBefore = roster_of(fresh / ("2026NC.T" + std::to_string(to))),
             joinedAfter = roster_of(played / ("2026NC.T" + std::to_string(to)));
        ASSERT_TRUE(leftBefore && leftAfter && joinedBefore && joinedAfter) << said;
        // Found by his number on each club: either may have a man of his
        // name who stays.
        const std::vector<newplayer> was = moved_cards(*leftBefore, *leftAfter, first, last);
        ASSERT_EQ(was.size(), 1u) << said << ": on the club he left, and gone from it";
        EXPECT_EQ(cards_named(*leftAfter, first, last).size() + 1, cards_named(*leftBefore, first, last).size())
            << said << ": one man of his name fewer there";
        const std::vector<newplayer> is = moved_cards(*joinedAfter, *joinedBefore, first, last);
        ASSERT_EQ(is.size(), 1u) << said << ": on the club he joined, new there";
        EXPECT_EQ(cards_named(*joinedAfter, first, last).size(), cards_named(*joinedBefore, first, last).size() + 1)
            << said << ": one man of his name more there";
        for (size_t i = 0; i < newplayer::kSize; ++i)
            if (i != card::kCode && (i < card::kTeam || i >= card::kTeam + 4)) {
                EXPECT_EQ(was[0].b[i], is[0].b[i]) << said << ": byte " << i; }
        int namesakes = 0;
        for (int i = 0; i < joinedAfter->batters; ++i) namesakes += joinedAfter->bat[i].code() == is[0].code();
        for (int i = 0; i < joinedAfter->pitchers; ++i) namesakes += joinedAfter->pit[i].code() == is[0].code();
        EXPECT_EQ(namesakes, 1) << said << ": his key is his alone";
        int records = 0;
        for (const playerst& r : traded) {
            if (r.lastName() != last || r.abbrev() != m.str(4) || r.code() != is[0].code()) continue;
            ++records;
            EXPECT_EQ(r.status(), 'A') << said;
        }
        EXPECT_EQ(records, 1) << said << ": his season in the traded file";
    }
}

// The players' game logs of a league's game log file, read from a copy (the
// session's file stays as it was): the batters' and the pitchers' games.
struct GameLogs {
    std::map<std::string, std::vector<batlogentry>> batters;
    std::map<std::string, std::vector<pitlogentry>> pitchers;
};
template <class Entry>
std::vector<Entry> log_games(RWFileManager& f, RWoffset at) {
    auto log = std::make_unique<gamelog<Entry>>();
    std::vector<Entry> out;
    if (!f.SeekTo(at) || !f.Read(log->data(), gamelog<Entry>::kSize)) return out;
    out.assign(log->games, log->games + log->count());
    return out;
}
GameLogs game_logs_of(const fs::path& file, const fs::path& scratch) {
    GameLogs logs;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / file.filename();
    fs::copy_file(file, copy);
    RWFileManager f(copy.c_str());
    RWBTreeOnDisk tree(f, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    EXPECT_TRUE(f.isValid() && tree.isValid()) << file;
    std::vector<std::pair<std::string, RWstoredValue>> keys;
    tree.applyToKeyAndValue(
        [](const char* key, RWstoredValue value, void* context) {
            static_cast<decltype(keys)*>(context)->emplace_back(key, value);
        },
        &keys);
    for (const auto& [key, at] : keys) {
        if (key[0] == 'B') logs.batters[key] = log_games<batlogentry>(f, at);
        if (key[0] == 'P') logs.pitchers[key] = log_games<pitlogentry>(f, at);
    }
    return logs;
}

// Three days played by the computer, nine games: each game's schedule slot
// names its line score (its number in the line score file + 3), each line
// score is of the slot's two clubs, every club's totals and the sums of its
// players' statistics moved by what its line scores say, and its players'
// game logs gained those games.
TEST_F(WholeGame, EachAutoplayedGameIsInTheScheduleTheLineScoresAndTheStatistics) {
    const fs::path fresh = fresh_rosters(*first_).parent_path(), played = first_->out / "data";
    std::vector<SCH> daysBefore, daysAfter;
    ASSERT_TRUE(read_league_file(fresh / "rosters" / "2026NC.sch", host::parse_schedule, daysBefore));
    ASSERT_TRUE(read_league_file(played / "rosters" / "2026NC.sch", host::parse_schedule, daysAfter));
    const std::vector<lsc> linesBefore = line_scores_of(fresh / "stats" / "2026NC.LSC"),
                           lines = line_scores_of(played / "stats" / "2026NC.LSC");
    ASSERT_EQ(lines.size(), linesBefore.size() + 9);
    std::set<size_t> named;
    std::set<int> days;
    for (size_t d = 0; d < daysBefore.size(); ++d) {
        for (int g = 0; g < sched::kSlots; ++g) {
            if (daysBefore[d].status(g) == daysAfter[d].status(g)) continue;
            EXPECT_EQ(daysBefore[d].status(g), 0) << "day " << d << " game " << g << ": the computer's to play";
            const size_t at = size_t(daysAfter[d].status(g) - 3);
            ASSERT_GE(at, linesBefore.size()) << "day " << d << " game " << g;
            ASSERT_LT(at, lines.size()) << "day " << d << " game " << g;
            EXPECT_TRUE(named.insert(at).second) << "one line score per game";
            EXPECT_EQ(lines[at].home(), daysAfter[d].home(g));
            EXPECT_EQ(lines[at].visitors(), daysAfter[d].visitors(g));
            days.insert(int(d));
        }
    }
    EXPECT_EQ(named.size(), 9u) << "nine games played";
    EXPECT_EQ(days.size(), 3u) << "on three days";

    struct Sums {
        int games = 0, won = 0, lost = 0, runs = 0, allowed = 0, hits = 0, errors = 0;
        bool operator==(const Sums&) const = default;
    };
    auto show = [](const Sums& s) {
        std::ostringstream o;
        o << s.games << " games " << s.won << "-" << s.lost << " runs " << s.runs << ":" << s.allowed << " hits "
          << s.hits << " errors " << s.errors;
        return o.str();
    };
    std::map<int, Sums> battersOnly;
    for (int club = 0; club < 6; ++club) {
        Sums said;
        for (size_t i = linesBefore.size(); i < lines.size(); ++i) {
            const lsc& l = lines[i];
            for (int home = 0; home < 2; ++home) {
                if ((home ? l.home() : l.visitors()) != club) continue;
                const int runs = home ? l.homeRuns() : l.visitorRuns(), allowed = home ? l.visitorRuns() : l.homeRuns();
                ++said.games;
                said.won += runs > allowed;
                said.lost += runs < allowed;
                said.runs += runs;
                said.allowed += allowed;
                said.hits += home ? l.homeHits() : l.visitorHits();
                said.errors += home ? l.homeErrors() : l.visitorErrors();
            }
        }
        const std::string n = std::to_string(club);
        auto before = roster_of(fresh / "rosters" / ("2026NC.T" + n)), after = roster_of(played / "rosters" / ("2026NC.T" + n));
        ASSERT_TRUE(before && after) << club;
        const teamst &a = after->totals, &b = before->totals;
        const Sums club_totals{a.gamesPlayed() - b.gamesPlayed(), a.won() - b.won(),       a.lost() - b.lost(),
                               a.runs() - b.runs(),               a.runsAllowed() - b.runsAllowed(),
                               a.hits() - b.hits(),               a.errorsMade() - b.errorsMade()};
        EXPECT_EQ(show(club_totals), show(said)) << "club " << club << ": its totals";
        // Its players: the batting lines (the pitchers' batting among them)
        // and the pitching lines, summed.
        auto sb = std::make_unique<statblock>(), sa = std::make_unique<statblock>();
        ASSERT_TRUE(read_league_file(fresh / "stats" / ("2026NC.S" + n), host::parse_stats, *sb)) << club;
        ASSERT_TRUE(read_league_file(played / "stats" / ("2026NC.S" + n), host::parse_stats, *sa)) << club;
        Sums players;
        players.games = said.games;
        players.errors = said.errors;
        std::vector<int> entries;
        for (int i = 0; i < sa->count(); ++i) entries.push_back(i);
        entries.push_back(statblock::kPlayers);
        entries.push_back(statblock::kPlayers + 1);
        for (int i : entries) {
            const playerst &pa = *sa->entry(i), &pb = *sb->entry(i);
            if (pa.isPitcher() || i == statblock::kPlayers + 1) {
                players.won += pa.won() - pb.won();
                players.lost += pa.lost() - pb.lost();
                players.allowed += pa.runsAllowed() - pb.runsAllowed();
            } else {
                players.runs += pa.runs() - pb.runs();
                players.hits += pa.hits() - pb.hits();
                // A batter's games are in his game log; the pitchers'
                // batting (its own line) is in none.
                if (i < statblock::kPlayers) {
                    battersOnly[club].runs += pa.runs() - pb.runs();
                    battersOnly[club].hits += pa.hits() - pb.hits();
                }
            }
        }
        EXPECT_EQ(show(players), show(said)) << "club " << club << ": its players";
        battersOnly[club].won = said.won;
        battersOnly[club].lost = said.lost;
        battersOnly[club].allowed = said.allowed;
    }

    // The game log: every player's games the days added, summed by club.
    const GameLogs logBefore = game_logs_of(fresh / "stats" / "2026NCb.LOG", first_->out / "scratch" / "before"),
                   logAfter = game_logs_of(played / "stats" / "2026NCb.LOG", first_->out / "scratch" / "after");
    std::map<int, Sums> logged;
    for (const auto& [key, games] : logAfter.batters) {
        const size_t had = logBefore.batters.count(key) ? logBefore.batters.at(key).size() : 0;
        for (size_t i = had; i < games.size(); ++i) {
            Sums& s = logged[games[i].team()];
            s.runs += games[i].runs();
            s.hits += games[i].hitsVsL() + games[i].hitsVsR();
        }
    }
    for (const auto& [key, games] : logAfter.pitchers) {
        const size_t had = logBefore.pitchers.count(key) ? logBefore.pitchers.at(key).size() : 0;
        for (size_t i = had; i < games.size(); ++i) {
            Sums& s = logged[games[i].team()];
            s.won += games[i].win();
            s.lost += games[i].loss();
            s.allowed += games[i].runs();
        }
    }
    for (int club = 0; club < 6; ++club)
        EXPECT_EQ(show(logged[club]), show(battersOnly[club])) << "club " << club << ": its players' game logs";
    fs::remove_all(first_->out / "scratch");
}

// A keyed file's bytes with its identity (8 bytes at 56) and its first
// page's check sum (4 bytes at 4088) blanked: what two files of the same
// records and the same history share.
std::string without_identity(std::string bytes) {
    if (bytes.rfind("KVKEYED1", 0) != 0 || bytes.size() < 4096) return bytes;
    std::fill(bytes.begin() + 56, bytes.begin() + 64, '\0');
    std::fill(bytes.begin() + 4088, bytes.begin() + 4092, '\0');
    return bytes;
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
    // And every other file either session left in its data folder: the
    // same names, the same bytes (a keyed file's own identity, drawn at
    // random when it is made so that its journal is never taken for
    // another's, and the check sum of the page that holds it aside).
    std::set<std::string> names;
    for (const Session* s : {first_, second_}) {
        const fs::path data = s->out / "data";
        for (const auto& e : fs::recursive_directory_iterator(data))
            if (e.is_regular_file()) names.insert(fs::relative(e.path(), data).string());
    }
    EXPECT_GT(names.size(), 50u);
    for (const std::string& f : names) {
        const fs::path a = first_->out / "data" / f, b = second_->out / "data" / f;
        ASSERT_TRUE(fs::exists(a) && fs::exists(b)) << f << " in one session only";
        EXPECT_TRUE(without_identity(slurp(a)) == without_identity(slurp(b))) << f;
    }
}

}  // namespace
