// The player statistics window through both copies on the Northern
// Circuit's half season, driven from the remote user's display: opened from
// the main window on the chosen player, its game log totals against his
// statistics record read here from the club's statistics file, the detail
// reports of a batter and a pitcher against reviewed print files, no
// unprintable ratio anywhere, and the host's statistics records the same
// after a report (a subset file of the club present) as before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"
#include "programs/display/executor.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace stats_player_window_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeague = "2026NC";

// The lines of a print file without the colour tokens ("[4]").
std::vector<std::string> printlines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        std::string plain;
        for (size_t i = 0; i < l.size(); ++i) {
            const size_t close = l[i] == '[' ? l.find(']', i) : std::string::npos;
            if (close != std::string::npos && close > i + 1 &&
                std::all_of(l.begin() + long(i) + 1, l.begin() + long(close), ::isdigit)) {
                i = close;
                continue;
            }
            plain += l[i];
        }
        out.push_back(plain);
    }
    return out;
}

// A player's statistics record as the club's statistics file holds it.
struct Record {
    uint8_t b[96];
    int u8(int at) const { return b[at]; }
    int i16(int at) const { return int16_t(b[at] | b[at + 1] << 8); }
    char type() const { return char(b[3]); }
    std::string name() const {
        return std::string(1, char(b[10])) + "." + std::string(reinterpret_cast<const char*>(b + 11), strnlen(reinterpret_cast<const char*>(b + 11), 16));
    }
};

// Every record of the league's clubs named "I.Last" (4-byte tag, count
// byte, 96-byte records).
std::vector<Record> records_named(const fs::path& stats, const std::string& name) {
    std::vector<Record> out;
    for (int slot = 0; slot < 30; ++slot) {
        std::ifstream in(stats / (std::string(kLeague) + ".S" + std::to_string(slot)), std::ios::binary);
        const std::string bytes = kvtest::stream_contents(in);
        if (bytes.size() < 5) continue;
        const int n = std::min<int>(uint8_t(bytes[4]), 75);
        for (int i = 0; i < n && 5 + 96 * size_t(i + 1) <= bytes.size(); ++i) {
            Record r;
            std::memcpy(r.b, bytes.data() + 5 + 96 * i, 96);
            if (r.name() == name) out.push_back(r);
        }
    }
    return out;
}

// The game log key of a record: "B%4d%3s%c%s" and its kin.
std::string keyof(char lead, const Record& r) {
    char key[40];
    std::snprintf(key, sizeof key, "%c%4d%3s%c%s", lead, r.b[1] | r.b[2] << 8,
                  std::string(reinterpret_cast<const char*>(r.b + 4), strnlen(reinterpret_cast<const char*>(r.b + 4), 5)).c_str(),
                  char(r.b[10]), std::string(reinterpret_cast<const char*>(r.b + 11), strnlen(reinterpret_cast<const char*>(r.b + 11), 16)).c_str());
    return key;
}

// Puts a value under a key of the league's game log file, in place of the
// one there.
void putlog(const fs::path& file, const std::string& key, const uint8_t* value, size_t size) {
    RWFileManager f(file.c_str());
    ASSERT_TRUE(f.isValid());
    RWBTreeOnDisk tree(f, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    ASSERT_TRUE(tree.isValid());
    RWCString old;
    RWstoredValue was = RWNIL;
    tree.removeKeyAndValue(key.c_str(), old, was);
    const RWoffset at = f.allocate(size);
    ASSERT_NE(at, RWNIL);
    ASSERT_TRUE(f.SeekTo(at) && f.Write(value, size));
    ASSERT_EQ(tree.insertKeyAndValue(key.c_str(), at), 1);
    ASSERT_TRUE(f.Flush());
}

std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(std::atoi(w.c_str()));
    return out;
}

class PlayerStatsWindow : public TwoCopiesFixture<> {
protected:
    PlayerStatsWindow() : TwoCopiesFixture<>(scenes()) {}
    static TwoCopiesSetup scenes() {
        TwoCopiesSetup setup;
        setup.programs = TwoCopies::kScenes;
        return setup;
    }
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 1, rows));
        northern = rows.northern;
    }

    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    fs::path stats() const { return fs::path(t.root()) / "data" / "stats"; }

    // The remote user's main window: the league, club row and player row
    // chosen, then the player statistics item.
    WINDOW OpenOn(int teamRow, int playerRow) {
        const std::string rows = std::to_string(northern) + " " + std::to_string(teamRow) + " " +
                                 std::to_string(playerRow) + " players";
        for (int side : {0, 1}) EXPECT_TRUE(scene(side, "manager_select", rows).ok());
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screen().choose_menu(manager(), CMD_PLAYER_STATISTICS));
        WINDOW w = t.display().wait_window("Player Stats", TwoCopies::kWaitMs);
        EXPECT_TRUE(settle());
        return w;
    }
    // The n-th drop-down of the window (0 reports, 1 players).
    WINDOW Drop(WINDOW w, int n) {
        if (const hs::Window* win = screen().find(w))
            for (WINDOW c : win->children)
                if (const hs::Window* k = screen().find(c); k && k->type == WC_LISTBUTTON && n-- == 0) return c;
        return NULL_WIN;
    }
    size_t Rows(WINDOW list) {
        const hs::Window* k = screen().find(list);
        return k ? k->rows.size() : 0;
    }
    void Choose(WINDOW w, int list, int row) {
        ASSERT_TRUE(screen().select_row(Drop(w, list), row)) << list << " " << row;
        ASSERT_TRUE(settle());
    }
    // The report as the remote user's Save brings it to the display.
    std::vector<std::string> Report(WINDOW w) {
        const fs::path saved = fs::path(t.downloads()) / "Report.prt";
        fs::remove(saved);
        EXPECT_TRUE(screen().choose_menu(w, CMD_FILE_DOCUMENT_ITEM));
        EXPECT_TRUE(settle());
        return printlines(saved);
    }
    // The lines under the heading that starts with `heading`.
    static std::vector<std::string> After(const std::vector<std::string>& report, const std::string& heading) {
        auto at = std::find_if(report.begin(), report.end(),
                               [&](const std::string& l) { return l.rfind(heading, 0) == 0; });
        return at == report.end() ? std::vector<std::string>{} : std::vector<std::string>(at + 1, report.end());
    }
    // The player's name from the detail report's first row.
    static std::string NameOf(const std::vector<std::string>& detail, bool& pitcher) {
        for (const char* heading : {"Batter ", "Pitcher "}) {
            std::vector<std::string> rows = After(detail, heading);
            if (rows.empty()) continue;
            pitcher = heading[0] == 'P';
            std::istringstream in(rows[0]);
            std::string name;
            in >> name;
            return name;
        }
        return {};
    }

    int northern = -1;
};

// A batter's game log: the columns add up to his season, the running
// totals of the last line equal it.
void expect_batter_log(const std::vector<std::string>& lines, const Record& r, const std::string& who) {
    int ab = 0, h = 0, hr = 0, rbi = 0;
    std::vector<int> last;
    for (const std::string& l : lines) {
        if (l.size() < 11) continue;
        // " 4/ 7 MRB  4  1  2  0 ...": the figures after the opponent.
        const std::vector<int> f = numbers(l.substr(10));
        ASSERT_GE(f.size(), 11u) << l;
        ab += f[0], h += f[2], hr += f[6], rbi += f[3];
        last = f;
    }
    const int wantAb = r.i16(39) + r.i16(55), wantH = r.i16(41) + r.i16(57);
    const int wantHr = r.u8(45) + r.u8(61), wantRbi = r.u8(46) + r.u8(62);
    EXPECT_EQ(ab, wantAb) << who;
    EXPECT_EQ(h, wantH) << who;
    EXPECT_EQ(hr, wantHr) << who;
    EXPECT_EQ(rbi, wantRbi) << who;
    if (!last.empty()) {
        EXPECT_EQ(last[last.size() - 2], wantHr) << who << ": the running home runs";
        EXPECT_EQ(last.back(), wantRbi) << who << ": the running runs batted in";
    }
}

// A pitcher's game log: innings with carried thirds, the record, saves,
// strikeouts and the earned run average of the last line equal his season.
void expect_pitcher_log(const std::vector<std::string>& lines, const Record& r, const std::string& who) {
    int outs = 0;
    std::string last;
    for (const std::string& l : lines) {
        if (l.size() < 11) continue;
        const std::string inn = l.substr(10, 5);
        outs += 3 * std::atoi(inn.c_str()) + std::atoi(inn.substr(inn.find('.') + 1).c_str());
        last = l;
    }
    const int innings = r.i16(45), thirds = int8_t(r.b[47]), er = r.i16(50);
    EXPECT_EQ(outs, 3 * innings + thirds) << who;
    if (last.empty()) return;
    // "... W    3- 2   1  3.45  27": after the flags, W-L, saves, ERA, Ks.
    const std::string tail = last.substr(last.find('-') - 4);
    int w = 0, l = 0, sv = 0, k = 0;
    char era[16] = {};
    ASSERT_EQ(std::sscanf(tail.c_str(), "%d-%d %d %15s %d", &w, &l, &sv, era, &k), 5) << last;
    EXPECT_EQ(w, r.u8(43)) << who;
    EXPECT_EQ(l, r.u8(44)) << who;
    EXPECT_EQ(sv, r.u8(36)) << who;
    EXPECT_EQ(k, r.i16(64) + r.i16(77)) << who;
    char want[16];
    const float ip = float(innings + thirds / 3.0);
    if (ip == 0) std::snprintf(want, sizeof want, "-");
    else std::snprintf(want, sizeof want, "%.2f", double(float(9 * er)) / double(ip));
    EXPECT_STREQ(era, want) << who;
}

TEST_F(PlayerStatsWindow, GameLogTotalsEqualEachPlayersRecordAndTheDetailReportsMatchTheReviewedFiles) {
    WINDOW w = OpenOn(1, 0);
    ASSERT_NE(w, NULL_WIN);
    const size_t players = Rows(Drop(w, 1));
    ASSERT_GE(players, 20u);
    std::vector<std::string> fixtureBatter, fixturePitcher;
    int batters = 0, pitchers = 0, batterRow = -1;
    std::string shown;
    for (size_t row = 0; row < players; ++row) {
        Choose(w, 1, int(row));
        Choose(w, 0, 1);
        const std::vector<std::string> detail = Report(w);
        Choose(w, 0, 0);
        const std::vector<std::string> log = Report(w);
        for (const auto& l : detail) shown += l + "\n";
        for (const auto& l : log) shown += l + "\n";
        bool pitcher = false;
        const std::string name = NameOf(detail, pitcher);
        ASSERT_FALSE(name.empty()) << "row " << row;
        const std::vector<Record> found = records_named(stats(), name);
        // A name two clubs share, or a player traded between them, is
        // left to the other rows.
        if (found.size() != 1 || found[0].u8(9)) continue;
        const std::vector<std::string> games = After(log, " DATE Opp");
        std::vector<std::string>& fixture = pitcher ? fixturePitcher : fixtureBatter;
        if (!games.empty() && fixture.empty()) {
            fixture = detail;
            if (!pitcher) batterRow = int(row);
            EXPECT_TRUE(screen().snapshot(w, picture_snapshot(pitcher ? "player_stats_log_pitcher" : "player_stats_log_batter")));
        }
        if (pitcher) {
            expect_pitcher_log(games, found[0], name);
            ++pitchers;
        } else {
            expect_batter_log(games, found[0], name);
            ++batters;
        }
    }
    EXPECT_GE(batters, 9);
    EXPECT_GE(pitchers, 5);
    // No ratio of any report, zero sums included, prints as a non-number.
    std::string lower = shown;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(lower.find("nan"), std::string::npos);
    EXPECT_EQ(lower.find("inf"), std::string::npos);

    // The detail reports of the club's first batter and pitcher with games,
    // as reviewed (kept beside the tests).
    ASSERT_GE(batterRow, 0);
    Choose(w, 1, batterRow);
    Choose(w, 0, 1);
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_stats_detail_batter")));
    const fs::path reviewed = fs::path(KV_SOURCE_DIR) / "tests" / "ui" / "reviewed";
    for (const auto& [name, report] : {std::pair{"player_detail_batter.prt", fixtureBatter},
                                      std::pair{"player_detail_pitcher.prt", fixturePitcher}}) {
        {
            std::ofstream out(fs::path(KV_BINARY_DIR) / "ui_snapshots" / name);
            for (const auto& l : report) out << l << "\n";
        }
        const std::vector<std::string> want = printlines(reviewed / name);
        EXPECT_EQ(report, want) << name << " (this run's report is in the build's ui_snapshots)";
    }
}

TEST_F(PlayerStatsWindow, ADetailReportLeavesTheHostsStatisticsRecordsAsItFoundThem) {
    // A subset file of the first club that the reader takes (the club's own
    // season, written by the host), so that the subset rows read real
    // records into the host's work areas.
    const std::string subset = std::string(kLeague) + "01.X01";
    ASSERT_TRUE(scene(0, "reports_subset", std::string(kLeague) + " 0 " + subset + " First club").ok());
    ASSERT_GT(fs::file_size(fs::path(t.root()) / "data" / "subsets" / subset), 64u);
    WINDOW w = OpenOn(1, 0);
    ASSERT_NE(w, NULL_WIN);
    const std::string before = scene(0, "pstats_records").reply;
    ASSERT_EQ(before.rfind("ok ", 0), 0u) << before;
    int subsetRows = 0;
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7}) {
        Choose(w, 1, row);
        Choose(w, 0, 1);
        for (const std::string& l : Report(w)) subsetRows += l.rfind("First club", 0) == 0;
        Choose(w, 0, 0);
    }
    // The reports read the subset (a row under its description), and the
    // host's records are as they were.
    EXPECT_GT(subsetRows, 0);
    EXPECT_EQ(scene(0, "pstats_records").reply, before);
    ASSERT_TRUE(screen().close(w));
    ASSERT_TRUE(settle());
}

TEST_F(PlayerStatsWindow, AFullLogPrintsEveryGameAndThirdsOfInningsCarryIntoTheEarnedRunAverage) {
    WINDOW w = OpenOn(1, 0);
    ASSERT_NE(w, NULL_WIN);
    const fs::path logFile = stats() / (std::string(kLeague) + "b.LOG");
    const size_t players = Rows(Drop(w, 1));
    int batterRow = -1, pitcherRow = -1;
    Record batter{}, pitcher{};
    for (size_t row = 0; row < players && (batterRow < 0 || pitcherRow < 0); ++row) {
        Choose(w, 1, int(row));
        Choose(w, 0, 1);
        bool isPitcher = false;
        const std::vector<Record> found = records_named(stats(), NameOf(Report(w), isPitcher));
        if (found.size() != 1) continue;
        if (isPitcher && pitcherRow < 0) pitcherRow = int(row), pitcher = found[0];
        if (!isPitcher && batterRow < 0) batterRow = int(row), batter = found[0];
    }
    ASSERT_GE(batterRow, 0);
    ASSERT_GE(pitcherRow, 0);

    // 180 games and no end mark; the first on day 255, which has no date.
    auto log = std::make_unique<batterlog>();
    log->clear();
    for (int g = 0; g < batterlog::kGames; ++g) {
        batlogentry& e = log->games[g];
        e.set_day(g == 0 ? 255 : 0);
        e.set_team(0);
        e.set_opponent(1);
        e.set_atBatsVsR(1);
        e.set_hitsVsR(g % 2);
        e.set_homeRuns(g % 10 == 0);
        e.set_rbi(1);
    }
    putlog(logFile, keyof('B', batter), log->data(), batterlog::kSize);
    // Two outs, then one out with an earned run: 1.0 innings in all.
    auto plog = std::make_unique<pitcherlog>();
    plog->clear();
    for (int g = 0; g < 2; ++g) {
        pitlogentry& e = plog->games[g];
        e.set_team(0);
        e.set_opponent(1);
        e.set_outs(g == 0 ? 2 : 1);
        e.set_earnedRuns(g);
        e.set_runs(g);
    }
    putlog(logFile, keyof('P', pitcher), plog->data(), pitcherlog::kSize);

    Choose(w, 1, batterRow);
    Choose(w, 0, 0);
    const std::vector<std::string> games = After(Report(w), " DATE Opp");
    ASSERT_EQ(games.size(), 180u);
    EXPECT_EQ(games[0].substr(0, 6), "      ") << games[0];
    const std::vector<int> last = numbers(games.back().substr(10));
    ASSERT_GE(last.size(), 2u) << games.back();
    EXPECT_EQ(last[last.size() - 2], 18) << games.back();
    EXPECT_EQ(last.back(), 180) << games.back();
    EXPECT_NE(games.back().find(" .500 "), std::string::npos) << games.back();

    Choose(w, 1, pitcherRow);
    Choose(w, 0, 0);
    const std::vector<std::string> pitched = After(Report(w), " DATE Opp");
    ASSERT_EQ(pitched.size(), 2u);
    EXPECT_EQ(pitched[0].substr(10, 4), " 0.2") << pitched[0];
    EXPECT_EQ(pitched[1].substr(10, 4), " 0.1") << pitched[1];
    // 9 x 1 earned run over 0.2 + 0.1 = 1.0 innings.
    EXPECT_NE(pitched[1].find("  9.00 "), std::string::npos) << pitched[1];
    EXPECT_NE(pitched[0].find("  0.00 "), std::string::npos) << pitched[0];
}

TEST_F(PlayerStatsWindow, ItsOwnMenusSaveAsHtmlOpenTheLeaguesReportWindowsAndClose) {
    WINDOW w = OpenOn(1, 0);
    ASSERT_NE(w, NULL_WIN);
    // The report window's bar, not the main window's: its file items and
    // the other report windows.
    for (MENU_TAG tag : {MENU_TAG(CMD_REPORT_CLOSE), MENU_TAG(CMD_REPORT_PRINT), MENU_TAG(CMD_FILE_DOCUMENT_ITEM),
                         MENU_TAG(CMD_REPORT_SAVE_HTML), MENU_TAG(CMD_POST_TO_BLOG), MENU_TAG(CMD_LEAGUE_REPORTS),
                         MENU_TAG(CMD_USER_REPORTS), MENU_TAG(CMD_TEAM_REPORT)}) {
        const hs::MenuEntry* item = screen().menu_item(w, tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_TRUE(item->enabled) << tag;
    }
    EXPECT_EQ(screen().menu_item(w, CMD_FILE_DOCUMENT_ITEM)->title, "~Save...");
    // Both labels red on the grey window.
    int red = 0;
    for (const auto& d : t.display().executor().texts(w))
        if (d.text == "Report" || d.text == "Player") {
            EXPECT_EQ(d.fore, COLOR_RED) << d.text;
            ++red;
        }
    EXPECT_EQ(red, 2);

    // Save as HTML: the report in the HTML folder (then handed to the blog,
    // which is not installed here).
    Choose(w, 0, 1);
    const std::vector<std::string> report = Report(w);
    ASSERT_GE(report.size(), 2u);
    const fs::path html = fs::path(t.root()) / "data" / "html" / "Report.htm";
    fs::remove(html);
    const size_t posted = screen().posted().size();
    ASSERT_TRUE(screen().choose_menu(w, CMD_REPORT_SAVE_HTML));
    ASSERT_TRUE(remote_told(t, "Scribbit", posted));
    std::ifstream in(html);
    const std::string page = kvtest::stream_contents(in);
    EXPECT_NE(page.find(report.at(1)), std::string::npos) << page.substr(0, 400);

    struct Case {
        MENU_TAG tag;
        const char* title;
    } cases[] = {{CMD_LEAGUE_REPORTS, "League Stats"}, {CMD_USER_REPORTS, "View Reports"},
                 {CMD_TEAM_REPORT, "Team Report"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(screen().choose_menu(w, c.tag)) << c.tag;
        WINDOW opened = t.display().wait_window(c.title, TwoCopies::kWaitMs);
        ASSERT_NE(opened, NULL_WIN) << c.title;
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screen().close(opened));
        ASSERT_TRUE(settle());
    }
    ASSERT_TRUE(screen().choose_menu(w, CMD_REPORT_CLOSE));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen().find_window("Player Stats"), NULL_WIN);
}


// A batter with two-digit caught stealing: his detail report's SB% keeps a
// blank between it and the CS column, on either user's screen ("20 0.82",
// never "20.818"), as Team Detail's does.
TEST_F(PlayerStatsWindow, TheBatterDetailReportKeepsSbPercentApartFromCaughtStealing) {
    // A batter of the club whose name no other entry shares.
    WINDOW w = OpenOn(1, 0);
    ASSERT_NE(w, NULL_WIN);
    int batterRow = -1;
    std::string name;
    for (size_t row = 0; row < Rows(Drop(w, 1)) && batterRow < 0; ++row) {
        Choose(w, 1, int(row));
        Choose(w, 0, 1);
        bool pitcher = false;
        const std::string n = NameOf(Report(w), pitcher);
        if (!pitcher && records_named(stats(), n).size() == 1) batterRow = int(row), name = n;
    }
    ASSERT_GE(batterRow, 0);
    ASSERT_TRUE(screen().close(w));
    ASSERT_TRUE(settle());
    // 90 steals, 20 times caught: .818.
    constexpr int kSteals = 74, kCaught = 75;
    int changed = 0;
    for (int slot = 0; slot < 30; ++slot) {
        const fs::path file = stats() / (std::string(kLeague) + ".S" + std::to_string(slot));
        std::ifstream in(file, std::ios::binary);
        std::string bytes = kvtest::stream_contents(in);
        in.close();
        if (bytes.size() < 5) continue;
        const int n = std::min<int>(uint8_t(bytes[4]), 75);
        for (int i = 0; i < n && 5 + 96 * size_t(i + 1) <= bytes.size(); ++i) {
            Record r;
            std::memcpy(r.b, bytes.data() + 5 + 96 * i, 96);
            if (r.name() != name) continue;
            bytes[5 + 96 * size_t(i) + kSteals] = char(90);
            bytes[5 + 96 * size_t(i) + kCaught] = char(20);
            ++changed;
        }
        std::ofstream(file, std::ios::binary) << bytes;
    }
    ASSERT_EQ(changed, 1);
    auto baserunning = [](const std::vector<std::string>& report) {
        for (const std::string& l : report)
            if (l.rfind("Baserunning", 0) == 0) {
                std::istringstream in(l.substr(11));
                std::vector<std::string> words;
                for (std::string word; in >> word;) words.push_back(word);
                return words;
            }
        return std::vector<std::string>{};
    };
    const std::vector<std::string> want = {"90", "20", "0.82"};
    // The remote user's window.
    w = OpenOn(1, 0);
    ASSERT_NE(w, NULL_WIN);
    Choose(w, 1, batterRow);
    Choose(w, 0, 1);
    std::vector<std::string> words = baserunning(Report(w));
    ASSERT_EQ(words.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.begin() + 4), want);
    ASSERT_TRUE(screen().close(w));
    ASSERT_TRUE(settle());
    // The host user's, saved into his print folder.
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_PLAYER_STATISTICS)), "ok menu");
    ASSERT_EQ(t.host("wait-window \"Player Stats\""), "");
    ASSERT_EQ(t.host("select \"Player Stats\" 1 " + std::to_string(batterRow)).rfind("ok", 0), 0u);
    ASSERT_EQ(t.host("select \"Player Stats\" 0 1").rfind("ok", 0), 0u);
    const fs::path saved = fs::path(t.root()) / "data" / "print" / "Report.prt";
    fs::remove(saved);
    ASSERT_EQ(t.host("menu \"Player Stats\" " + std::to_string(CMD_FILE_DOCUMENT_ITEM)), "ok menu");
    words = baserunning(printlines(saved));
    ASSERT_EQ(words.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.begin() + 4), want);
    EXPECT_EQ(t.host("menu \"Player Stats\" " + std::to_string(CMD_REPORT_CLOSE)), "ok menu");
}

}  // namespace

}  // namespace stats_player_window_test
