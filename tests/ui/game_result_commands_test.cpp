// The main window's game result commands on "2026 Northern Circuit"
// through the host user's copy: a game the engine played leaves its two
// result files; with the league put back as before the game, importing
// them gives the league files the game wrote and moves them to the
// imported folder; deleting one takes its club's part out and moves it
// back; each undo puts every file back byte for byte. The subset copy
// writes one subset per club, from either user's main window. The rebuild
// gives back the files the games wrote.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "programs/display/executor.h"
#include "tests/host/engine/game_log_records.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace game_result_commands_test {

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::bytes_of;
using testfiles::write_bytes;
using Files = std::map<std::string, Bytes>;

constexpr const char* kLeague = "2026NC";

char digit(int club) { return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[club]; }

class GameResultCommands : public TwoCopiesFixture<> {
protected:
    GameResultCommands() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 0, rows));
        demo = rows.demo;
        northern = rows.northern;
        league = northern;
    }

    fs::path data(const std::string& dir) const { return fs::path(t.root()) / "data" / dir; }
    // The league files of the rosters and statistics folders (not the undo
    // manager's hidden copies).
    Files files() const {
        return testfiles::league_files(fs::path(t.root()) / "data");
    }
    void PutBack(const Files& before) const {
        for (const auto& [name, bytes] : files())
            if (!before.count(name)) fs::remove(fs::path(t.root()) / "data" / name);
        for (const auto& [name, bytes] : before) write_bytes(fs::path(t.root()) / "data" / name, bytes);
    }
    bool In(const std::string& dir, const std::string& name) const { return fs::exists(data(dir) / name); }
    // The records of a league's game log file in key order: as it is, or
    // as it was in given.
    enginetest::GameLogRecords Log(const std::string& league = kLeague) const {
        return enginetest::gamelogrecords(data("stats") / (league + "b.LOG"));
    }
    enginetest::GameLogRecords Log(const Files& given, const std::string& league = kLeague) const {
        const fs::path copy = fs::path(t.root()) / "given.LOG";
        write_bytes(copy, given.at("stats/" + league + "b.LOG"));
        enginetest::GameLogRecords records = enginetest::gamelogrecords(copy);
        fs::remove(copy);
        return records;
    }

    // The engine plays the league's next game in the host program.
    void PlayNextGame(const std::string& league = kLeague) {
        SceneValues v = scene(0, "play_scheduled", league);
        ASSERT_TRUE(v.ok()) << v.reply;
        home = std::stoi(v["home"]), visitors = std::stoi(v["visitors"]);
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03d%02d", std::stoi(v["day"]), std::stoi(v["game"]));
        for (char letter : {'H', 'V'})
            names[letter] = league + digit(visitors) + digit(home) + "." + letter + suffix;
    }
    // The host user runs tag on the league, naming answer in its file
    // dialog; refused, he closes the error box it shows.
    void Run(MENU_TAG tag, const std::string& answer = "", bool refused = false) {
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(league) + " - - leagues").ok());
        ASSERT_TRUE(settle());
        if (!answer.empty()) { ASSERT_EQ(t.host("answer-text " + answer), "ok answer-text"); }
        if (refused) {
            ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(tag)));
            ASSERT_EQ(t.host("wait-enabled Error"), "");
            ASSERT_EQ(t.host("click Error OK"), "ok click");
            ASSERT_EQ(t.host_reply(), "ok ran");
        } else {
            ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(tag)).reply, "ok ran");
        }
        ASSERT_TRUE(settle());
    }
    static std::string Stats(int club, const std::string& league = kLeague) {
        return "stats/" + league + ".S" + std::to_string(club);
    }
    // The files a club's result file changes, as they are and as given.
    void ExpectAs(const Files& given, std::initializer_list<std::string> which) const {
        const Files now = files();
        for (const std::string& n : which) EXPECT_TRUE(now.at(n) == given.at(n)) << n;
    }

    // The Demo league begun afresh (so that every game it holds has its
    // files) and its next games played by the engine; their files' names.
    std::vector<std::string> PlayFreshGames(int games) {
        std::vector<std::string> played;
        EXPECT_EQ(scene(0, "restart_league", "2026DM").reply, "ok");
        for (int game = 0; game < games; ++game) {
            PlayNextGame("2026DM");
            for (const auto& [letter, name] : names) played.push_back(name);
        }
        return played;
    }
    // The host user rebuilds the Demo league; what it said at the end. With
    // other, the remote copy tries to make the season league current while
    // the rebuild's warning is open; what it got is left in picked.
    std::string RunRebuild(bool other = false, int row = -1) {
        t.scene(0, "option_said");
        league = row >= 0 ? row : demo;
        EXPECT_TRUE(scene(0, "manager_select", std::to_string(league) + " - - leagues").ok());
        EXPECT_TRUE(settle());
        EXPECT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_REBUILD_LEAGUE)));
        EXPECT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
        if (other) {
            EXPECT_EQ(t.scene(1, "league_picker", kLeague).reply, "ok league_picker");
            picked = t.scene(1, "league_picker_select").reply;
        }
        EXPECT_EQ(t.host("click \"FINAL WARNING\" Yes"), "ok click");
        EXPECT_EQ(t.host("wait-enabled Error"), "");
        EXPECT_EQ(t.host("click Error OK"), "ok click");
        EXPECT_EQ(t.host_reply(), "ok ran");
        EXPECT_TRUE(settle());
        std::string said = t.scene(0, "option_said").reply.substr(3);
        std::replace(said.begin(), said.end(), '_', ' ');
        return said;
    }

    // The half-played season's player traded between two clubs (4 left
    // for 3 after the 40th playing day): the result files those clubs'
    // games wrote (the build's season folder keeps them; club 4's last ten
    // days before the trade and club 3's days after it) put in the import
    // folder; how many.
    int CopyTradeSeason() {
        // "2026NC", visitors, home, ".", 'H' or 'V', the day in three
        // digits: the file of the home or the visiting club.
        std::vector<fs::path> season;
        std::set<int> days;
        for (const auto& e : fs::directory_iterator(fs::path(KV_BINARY_DIR) / "sample_season" / "export")) {
            const std::string name = e.path().filename().string();
            if (name.rfind(kLeague, 0) != 0 || name.size() < 13) continue;
            season.push_back(e.path());
            days.insert(std::stoi(name.substr(10, 3)));
        }
        EXPECT_GE(days.size(), 41u);
        if (days.size() < 41) return 0;
        const std::vector<int> playing(days.begin(), days.end());
        int copied = 0;
        for (const fs::path& p : season) {
            const std::string name = p.filename().string();
            const char club = name[9] == 'H' ? name[7] : name[6];
            const int day = std::stoi(name.substr(10, 3));
            const bool before = club == digit(4) && day > playing[29] && day <= playing[39];
            const bool after = club == digit(3) && day > playing[39];
            if (!before && !after) continue;
            fs::copy_file(p, data("import") / name);
            ++copied;
        }
        return copied;
    }

    // The traded player of the played season (the build's season folder):
    // his active entry with a traded number, as "KIND YEAR INITIAL LAST"
    // for the namesake scene. A statistics file: a 4-byte tag, the count,
    // the 96-byte entries.
    static std::string TradedOfTheSeason() {
        constexpr size_t kRecord = 96, kTradedKey = 9, kStatus = 27;
        for (int club = 0; club < 30; ++club) {
            const fs::path file = fs::path(KV_BINARY_DIR) / "sample_season" / "stats" /
                                  (std::string(kLeague) + ".S" + std::to_string(club));
            if (!fs::exists(file)) continue;
            const Bytes b = bytes_of(file);
            for (size_t at = 5; at + kRecord <= b.size() && (at - 5) / kRecord < size_t(uint8_t(b[4])); at += kRecord) {
                if (!b[at + kTradedKey] || b[at + kStatus] != 'A') continue;
                const int year = uint8_t(b[at + 1]) | uint8_t(b[at + 2]) << 8;
                return std::string(1, b[at + 3]) + " " + std::to_string(year) + " " + std::string(1, b[at + 10]) +
                       " " + std::string(&b[at + 11], strnlen(&b[at + 11], 15));
            }
        }
        return {};
    }

    std::string picked;
    int league = -1;  // the row the commands run on
    int northern = -1, demo = -1, home = -1, visitors = -1;
    std::map<char, std::string> names;
};

TEST_F(GameResultCommands, ImportAndDeleteChangeTheLeagueAsTheGameDidAndUndoPutsEveryFileBack) {
    const Files before = files();
    PlayNextGame();
    const Files after = files();
    const std::string lsc = "stats/" + std::string(kLeague) + ".LSC", lst = "stats/" + std::string(kLeague) + ".LST";
    ASSERT_FALSE(after.at(lsc) == before.at(lsc));
    // The league as before the game, its result files in the import folder.
    PutBack(before);
    for (const auto& [letter, name] : names) {
        ASSERT_TRUE(In("export", name)) << name;
        fs::rename(data("export") / name, data("import") / name);
    }

    Run(CMD_IMPORT_GAME_RESULTS, names['H']);
    EXPECT_FALSE(In("import", names['H']));
    EXPECT_TRUE(In("import/done", names['H']));
    ExpectAs(after, {Stats(home), lsc});
    EXPECT_TRUE(files().at(Stats(visitors)) == before.at(Stats(visitors)));
    // The home club's players have their game in their logs.
    const enginetest::GameLogRecords homeOnly = Log();
    EXPECT_FALSE(homeOnly == Log(before));
    EXPECT_EQ(scene(0, "manager_menus")["title32026"], "Undo_Import_Game_Results");
    Run(CMD_UNDO);
    EXPECT_TRUE(files() == before);
    EXPECT_TRUE(In("import", names['H']));
    EXPECT_FALSE(In("import/done", names['H']));

    Run(CMD_IMPORT_GAME_RESULTS, names['H']);
    Run(CMD_IMPORT_GAME_RESULTS, names['V']);
    ExpectAs(after, {Stats(home), Stats(visitors), lsc, lst});
    EXPECT_TRUE(Log() == Log(after));
    const Files both = files();

    // The visitors' file taken out: their statistics as before the game,
    // the file back in the import folder; undone, imported again.
    Run(CMD_DELETE_GAME_RESULTS, names['V']);
    EXPECT_TRUE(files().at(Stats(visitors)) == before.at(Stats(visitors)));
    EXPECT_TRUE(files().at(Stats(home)) == after.at(Stats(home)));
    EXPECT_TRUE(Log() == homeOnly);
    EXPECT_TRUE(In("import", names['V']));
    EXPECT_FALSE(In("import/done", names['V']));
    Run(CMD_UNDO);
    EXPECT_TRUE(files() == both);
    EXPECT_TRUE(In("import/done", names['V']));
}

TEST_F(GameResultCommands, AFileOfAnotherFolderIsRefusedAndTheSubsetCopyWritesEachClubsSubset) {
    PlayNextGame();
    const Files after = files();
    // Left in the export folder, the file is named from the import folder's
    // dialog: there is no such file there, so nothing changes.
    Run(CMD_IMPORT_GAME_RESULTS, names['H'], true);
    EXPECT_TRUE(files() == after);
    Run(CMD_IMPORT_GAME_RESULTS, "../export/" + names['H'], true);
    EXPECT_TRUE(files() == after);
    EXPECT_TRUE(In("export", names['H']));

    // The copy from the remote user's main window, then from the host
    // user's: each club's subsets 0 and 1.
    ASSERT_TRUE(scene(1, "manager_select", std::to_string(league) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_EQ(t.scene(1, "manager_menu", std::to_string(CMD_COPY_SUBSET_STATISTICS)).reply, "ok ran");
    ASSERT_TRUE(settle());
    Run(CMD_COPY_SUBSET_STATISTICS);
    for (int club = 1; club <= 6; ++club)
        for (int n : {0, 1}) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d.X%d", kLeague, club, n);
            EXPECT_TRUE(In("subsets", name)) << name;
        }
    EXPECT_TRUE(files() == after);
}

// The Demo league, begun afresh, rebuilt from the result files of the
// games the engine played since: its clubs' statistics, its head-to-head table, its line
// scores and its game log as those games wrote them, every file moved to the imported
// folder, the games marked played.
TEST_F(GameResultCommands, ARebuildFromTheGamesResultFilesGivesTheFilesTheGamesWrote) {
    const std::vector<std::string> played = PlayFreshGames(4);
    const Files after = files();
    for (const std::string& name : played) fs::rename(data("export") / name, data("import") / name);
    // A file of no game of the schedule stays where it is.
    write_bytes(data("import") / "2026DM99.H00000", Bytes(10, 'x'));
    EXPECT_EQ(RunRebuild(), "[Rebuild complete, 8 files imported, 0 errors occurred]");

    const Files now = files();
    for (const auto& [name, bytes] : after)
        if (name.rfind("stats/2026DM.S", 0) == 0 || name == "stats/2026DM.LSC" || name == "stats/2026DM.LST") {
            EXPECT_TRUE(now.at(name) == bytes) << name; }
    // Every player's log and misc record, and the clubs' misc totals.
    EXPECT_FALSE(Log(after, "2026DM").empty());
    EXPECT_TRUE(Log("2026DM") == Log(after, "2026DM"));
    for (const std::string& name : played) {
        EXPECT_FALSE(In("import", name)) << name;
        EXPECT_TRUE(In("import/done", name)) << name;
    }
    EXPECT_TRUE(In("import", "2026DM99.H00000"));
    // Played again, the league goes on with its next game, not a rebuilt one.
    PlayNextGame("2026DM");
    EXPECT_TRUE(std::find(played.begin(), played.end(), names['H']) == played.end()) << names['H'];
}

// The league stays the rebuild's from its warning to its end: the other
// copy may make another league current meanwhile, and the rebuild works on
// the league it was asked for and leaves the other alone.
TEST_F(GameResultCommands, TheRebuildKeepsItsLeagueWhileTheOtherCopyMakesAnotherCurrent) {
    const std::vector<std::string> played = PlayFreshGames(1);
    for (const std::string& name : played) fs::rename(data("export") / name, data("import") / name);
    const Files before = files();
    EXPECT_EQ(RunRebuild(true), "[Rebuild complete, 2 files imported, 0 errors occurred]");
    EXPECT_EQ(picked, std::string("picked selected current ") + kLeague);
    const Files now = files();
    for (const auto& [name, bytes] : before)
        if (name.find(kLeague) != std::string::npos) { EXPECT_TRUE(now.at(name) == bytes) << name; }
}

// A player whose game entry carries a traded key: the rebuild gives him its
// first number in his club's statistics, marked active there (his roster
// is that club's).
TEST_F(GameResultCommands, ARebuildNumbersTheTradedPlayersOfItsGamesAfresh) {
    const std::vector<std::string> played = PlayFreshGames(1);
    for (const std::string& name : played) fs::rename(data("export") / name, data("import") / name);
    // The home club's file: its first entry (a player) said traded, key 7.
    constexpr size_t kEntries = 25 + 4 + 15 + 71 + 2 * 245 + 1, kRecord = 96, kTradedKey = 9;
    const fs::path file = data("import") / names['H'];
    Bytes b = bytes_of(file);
    ASSERT_GT(b.size(), kEntries + 1 + 2 * kRecord);
    ASSERT_EQ(b[kEntries], 0);
    const std::string last(&b[kEntries + 1 + kRecord + 11], 15);
    b[kEntries + 1 + kRecord + kTradedKey] = 7;
    write_bytes(file, b);
    EXPECT_EQ(RunRebuild(), "[Rebuild complete, 2 files imported, 0 errors occurred]");

    // His entry in the club's statistics file (found by his name, which
    // stands at byte 11 of an entry): the first number, active.
    const Bytes stats = files().at(Stats(home, "2026DM"));
    int traded = 0;
    for (size_t at = 11; at + kRecord <= stats.size(); ++at) {
        if (std::string(&stats[at], 15) != last) continue;
        const size_t entry = at - 11;
        if (!stats[entry + kTradedKey]) continue;
        ++traded;
        EXPECT_EQ(stats[entry + kTradedKey], 1);
        EXPECT_EQ(stats[entry + 27], 'A');
    }
    EXPECT_EQ(traded, 1);
}

// The half-played season's player traded between two clubs (4 left for
// 3 after the 40th playing day): rebuilt from result files those clubs'
// games wrote (the build's season folder keeps them; club 4's last ten
// days before the trade and club 3's days after it), he keeps one number
// with both clubs and his combined record holds his games with both. The
// imports update injuries and rest as they go.
TEST_F(GameResultCommands, ARebuildKeepsTheTradedPlayersNumberWithBothClubs) {
    const int copied = CopyTradeSeason();
    ASSERT_GT(copied, 0);
    EXPECT_EQ(RunRebuild(false, northern),
              "[Rebuild complete, " + std::to_string(copied) + " files imported, 0 errors occurred]");
    SceneValues v = scene(0, "traded_sums");
    ASSERT_TRUE(v.ok()) << v.reply;
    EXPECT_EQ(v["count"], "1");
    EXPECT_EQ(v["entries"], "2") << "his entries with both clubs carry number 1";
    EXPECT_EQ(v["status"], "A");
    for (const char* f : {"games", "ab", "hits", "runs"}) {
        const std::string pair = v[f];
        EXPECT_EQ(pair.substr(0, pair.find('/')), pair.substr(pair.find('/') + 1)) << f;
    }
    EXPECT_EQ(t.scene(0, "record_hex", "option 180 2").reply, "ok 0100");
}


// A namesake of the traded player (same kind, season, initial and last
// name) on a third club is another player: the rebuild numbers the traded
// player with both his clubs as before and leaves the namesake alone.
TEST_F(GameResultCommands, ARebuildTellsTheTradedPlayerFromANamesakeOnAnotherClub) {
    const int copied = CopyTradeSeason();
    ASSERT_GT(copied, 0);
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
    const std::string traded = TradedOfTheSeason();
    ASSERT_FALSE(traded.empty());
    ASSERT_EQ(scene(0, "namesake", "0 " + traded).reply, "ok");
    EXPECT_EQ(RunRebuild(false, northern),
              "[Rebuild complete, " + std::to_string(copied) + " files imported, 0 errors occurred]");
    SceneValues v = scene(0, "traded_sums");
    ASSERT_TRUE(v.ok()) << v.reply;
    EXPECT_EQ(v["count"], "1");
    EXPECT_EQ(v["entries"], "2") << "his entries with both clubs carry number 1, the namesake's none";
    EXPECT_EQ(v["status"], "A");
}

// A rebuild that stops half way (two namesakes of the traded player on the
// club he played his traded games for: no telling which one was traded)
// leaves the league as it was: every file of it, and the game files back
// in the import folder.
TEST_F(GameResultCommands, ARebuildThatStopsLeavesTheLeagueAndTheGameFilesAsTheyWere) {
    const int copied = CopyTradeSeason();
    ASSERT_GT(copied, 0);
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
    const std::string traded = TradedOfTheSeason();
    ASSERT_FALSE(traded.empty());
    for (int twice = 0; twice < 2; ++twice) ASSERT_EQ(scene(0, "namesake", "3 " + traded).reply, "ok");
    auto folder = [&](const std::string& dir) {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::directory_iterator(data(dir)))
            if (e.is_regular_file()) out[e.path().filename().string()] = bytes_of(e.path());
        return out;
    };
    const Files before = files();
    const auto imports = folder("import");
    const size_t done = fs::exists(data("import/done")) ? folder("import/done").size() : 0;
    EXPECT_EQ(RunRebuild(false, northern), "[Unable to determine active player]");
    const Files now = files();
    EXPECT_EQ(now.size(), before.size());
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(now.count(name)) << name;
        EXPECT_TRUE(now.at(name) == bytes) << name;
    }
    EXPECT_TRUE(folder("import") == imports);
    EXPECT_EQ(fs::exists(data("import/done")) ? folder("import/done").size() : 0, done);
    // Nothing is left to undo.
    EXPECT_EQ(scene(0, "manager_menus")["32026"], "0");
    // Nor does the information box keep a line of the rebuild's progress.
    const std::string info = t.scene(0, "manager_info").reply;
    EXPECT_EQ(info.rfind("ok", 0), 0u) << info;
    EXPECT_EQ(info.find("Resetting traded player keys"), std::string::npos) << info;
}


// The remote user's rebuild shows each game's progress line on his screen
// as it goes (each drawn at once, not only the last when the rebuild ends),
// in the schedule's order, one for every game of it.
TEST_F(GameResultCommands, TheRebuildDrawsEachProgressLineAsItGoes) {
    const std::vector<std::string> played = PlayFreshGames(2);
    for (const std::string& name : played) fs::rename(data("export") / name, data("import") / name);
    hs::Screen& screen = t.display().screen();
    const WINDOW manager = screen.find_window("Manager");
    ASSERT_NE(manager, NULL_WIN);
    ASSERT_TRUE(scene(1, "manager_select", std::to_string(demo) + " - - leagues").ok());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen.choose_menu(manager, CMD_REBUILD_LEAGUE));
    // The host user's box of the warning takes the answer.
    ASSERT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
    ASSERT_EQ(t.host("click \"FINAL WARNING\" Yes"), "ok click");
    // Every game of the schedule is looked for: a while.
    const WINDOW done = t.display().wait_window("Error", 8 * TwoCopies::kWaitMs);
    ASSERT_NE(done, NULL_WIN);
    const WINDOW ok = ready_control(t, done, "OK");
    ASSERT_NE(ok, NULL_WIN);
    ASSERT_TRUE(screen.click(ok));
    ASSERT_TRUE(settle());

    std::vector<WINDOW> windows{manager};
    if (const hs::Window* w = screen.find(manager)) windows.insert(windows.end(), w->children.begin(), w->children.end());
    const std::regex progress("Rebuilding game ([0-9]+) of ([0-9]+)");
    std::vector<int> shown;
    int games = 0;
    for (WINDOW w : windows)
        for (const std::string& text : t.display().executor().drawn_texts(w)) {
            std::smatch m;
            if (!std::regex_search(text, m, progress)) continue;
            shown.push_back(std::stoi(m[1]));
            games = std::stoi(m[2]);
        }
    ASSERT_GT(games, 1);
    // A line drawn again (a later repaint) counts once.
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    std::vector<int> each(size_t(games), 0);
    for (size_t i = 0; i < each.size(); ++i) each[i] = int(i) + 1;
    EXPECT_EQ(shown, each);
}

}  // namespace

}  // namespace game_result_commands_test
