// The player and club notebooks through both copies on the Northern
// Circuit's half-played season: opened from the remote user's main window
// (a double click on a player or a club), what each page shows against the
// league's files, the notes saved to the league's notes file, and the
// park's fallbacks.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/day_business.h"
#include "host/game_records.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "host/league_records.h"
#include "host/lists.h"
#include "host/log_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"
#include "programs/display/executor.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"

namespace stats_notebooks_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeague = "2026 Northern Circuit";
constexpr const char* kLeagueKey = "2026NC";

// The three lists' columns of a main window of that client width (as the
// window lays them out).
struct Columns {
    int leagues[2], teams[2], players[2];
    explicit Columns(int width) {
        const float u = float(width - 40) / 9;
        leagues[0] = 10, leagues[1] = int(4 * u + 10);
        teams[0] = int(4 * u + 20), teams[1] = int(6 * u + 20);
        players[0] = int(6 * u + 30), players[1] = int(9 * u + 30);
    }
};

// A player's card and season record as the league's files hold them, read
// through the host's list of the club (the code under test is the
// notebook, not the list).
struct PlayerFiles {
    newplayer card{};
    playerst stats{};
    bool found = false;
};

// The RGB pixels of a PNG, with its width and height in front.
std::vector<uint32_t> png_pixels(const std::string& png) {
    std::vector<uint32_t> out;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        out = {uint32_t(w), uint32_t(h)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    return out;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

}  // namespace

class StatsNotebooks : public TwoCopiesFixture<> {
protected:
    StatsNotebooks() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        ASSERT_TRUE(settle());
    }

    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    fs::path rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    Columns columns() {
        RCT c = screen().client_rect(manager());
        return Columns(c.right - c.left);
    }
    std::vector<std::string> rows(const int* column) {
        std::vector<std::string> out;
        RCT c = screen().client_rect(manager());
        const int bottom = c.bottom - c.top - 100;
        int top = 0;
        for (const auto& d : t.display().executor().texts(manager()))
            if (d.text == "Leagues") top = d.y;
        for (const auto& d : t.display().executor().texts(manager())) {
            std::string text = trimmed(d.text);
            if (!text.empty() && d.x >= column[0] && d.x < column[1] && d.y > top && d.y < bottom) out.push_back(text);
        }
        return out;
    }
    // A click (or a double click) on a row of a list of the main window.
    ::testing::AssertionResult click(const int* column, const std::string& text, bool twice = false) {
        std::optional<PNT> at = t.display().text_point(manager(), text, column[0], column[1]);
        if (!at) return ::testing::AssertionFailure() << "\"" << text << "\" is not shown";
        std::vector<int16_t> events{E_MOUSE_DOWN, E_MOUSE_UP};
        if (twice) events.insert(events.end(), {E_MOUSE_DBL, E_MOUSE_UP});
        for (int16_t type : events) post_mouse(screen(), manager(), type, at->h, at->v);
        return settle();
    }
    // The Northern Circuit's club of that row (1 on), and its players.
    std::vector<std::string> club(int row) {
        Columns c = columns();
        EXPECT_TRUE(click(c.leagues, kLeague));
        std::vector<std::string> teams = rows(c.teams);
        EXPECT_GT(int(teams.size()), row);
        if (int(teams.size()) <= row) return {};
        EXPECT_TRUE(click(c.teams, teams[size_t(row)]));
        return rows(c.players);
    }
    // The card and season of the player the list shows by that name on the
    // club of that row.
    PlayerFiles files_of(int clubRow, const std::string& name) {
        PlayerFiles out;
        // This process's host reads the same data root (the statistics
        // files are found through its folders).
        host_set_data_root((fs::path(t.root()) / "data").c_str());
        InitializeDirectories();
        s_dir dir{};
        std::snprintf(dir.path, sizeof dir.path, "%s", rosters().c_str());
        UTeamList teams(dir, kLeagueKey, 1);
        UPlayerList* players = teams.GetPlayers(clubRow);
        if (!players) return out;
        for (int r = 0; r < players->Count(); ++r) {
            newplayer card = players->GetPlayer(r);
            if (trimmed(players->GetName(card)) != name) continue;
            out.card = card;
            if (playerst* st = players->GetPlayerStats(card, 1)) out.stats = *st;
            out.found = true;
        }
        return out;
    }
    // The notebook's window on the remote screen, by its title.
    WINDOW book(const std::string& title) { return screen().find_window(title); }
    // Texts the notebook shows, with their page-relative places.
    struct Shown {
        int x, y;
        std::string text;
        COLOR fore;
    };
    std::vector<Shown> shown(WINDOW w) {
        std::vector<Shown> out;
        for (const auto& d : t.display().executor().texts(w)) out.push_back({d.x, d.y, d.text, d.fore});
        return out;
    }
    // The value texts of a page's rows: the text at value x on the row of
    // the label (same baseline).
    // The label is looked for on the page of the value (left page below x
    // 340).
    std::string beside(WINDOW w, const std::string& label, int fromX, int toX) {
        int y = -1;
        const bool rightPage = fromX >= 340;
        for (const Shown& s : shown(w))
            if (trimmed(s.text) == label && y < 0 && (s.x >= 340) == rightPage) y = s.y;
        if (y < 0) return "<no " + label + ">";
        for (const Shown& s : shown(w))
            if (std::abs(s.y - y) <= 2 && s.x >= fromX && s.x < toX) return trimmed(s.text);
        return "";
    }
    // Turns the notebook to tab n of count (the tab pictures down the
    // edges, as the notebook spreads them).
    ::testing::AssertionResult turn(WINDOW w, int n, int count, int current) {
        const int step = count > 1 ? 307 / (count - 1) : 0;
        const int x = (n <= current ? 11 : 602) + 10, y = 13 + n * step + 30;
        if (!screen().click_at(w, PNT{int16_t(y), int16_t(x)})) return ::testing::AssertionFailure() << "no tab " << n;
        return settle();
    }
};

TEST_F(StatsNotebooks, ADoubleClickOnAPlayerOpensHisNotebookOnTheRemoteScreenOnly) {
    std::vector<std::string> players = club(1);
    ASSERT_GT(players.size(), 5u);
    const std::string name = players[0];
    PlayerFiles f = files_of(1, name);
    ASSERT_TRUE(f.found) << name;
    char first[20] = {}, last[20] = {}, team[8] = {};
    f.card.firstName(first, sizeof first);
    f.card.lastName(last, sizeof last);
    f.card.team(team, sizeof team);
    const std::string title =
            std::string(first) + " " + last + " from " + team + " " + std::to_string(f.card.year());

    ASSERT_TRUE(click(columns().players, name, true));
    WINDOW w = book(title);
    ASSERT_NE(w, NULL_WIN) << title;
    EXPECT_EQ(t.host("snapshot " + title + " " + picture_snapshot("unused")).rfind("ok", 0), std::string::npos)
            << "the host user's screen shows no notebook";
    const std::string png = picture_snapshot("player_notebook_card_remote");
    ASSERT_TRUE(screen().snapshot(w, png));
    // The card page as it was reviewed (tests/ui/reviewed), pixel for pixel.
    const std::vector<uint32_t> shownPixels = png_pixels(png),
                                reviewed = png_pixels(std::string(KV_SOURCE_DIR) + "/tests/ui/reviewed/player_notebook_card.png");
    ASSERT_FALSE(reviewed.empty());
    EXPECT_TRUE(shownPixels == reviewed) << "the card page differs from the reviewed picture: look at " << png;
    // The first tab is the card: the name line in capitals.
    bool nameLine = false;
    for (const Shown& s : shown(w)) nameLine = nameLine || s.text.find(last[0] ? std::string(1, char(std::toupper(last[0]))) : "") != std::string::npos;
    EXPECT_TRUE(nameLine);
    // Modal: the main window takes no input while the notebook is open.
    EXPECT_FALSE(screen().find(manager())->enabled);
    ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));  // the cover closes it
    ASSERT_TRUE(settle());
    EXPECT_EQ(book(title), NULL_WIN);
    EXPECT_TRUE(screen().find(manager())->enabled);
}

namespace {

// The categories a result code counts in, straight from the percentages
// table: 0 home run, 1 triple, 2 double, 3 single, 4 walk, 5 hit by
// pitch, 6 strikeout, 7 grounder into a double play, 8 all other, 9 on
// base, 10 extra base, 11 runner advances, 12 sacrifice fly, 15 power.
std::vector<int> categories(int code) {
    int main = 8;
    if (code == 160) main = 0;
    else if (code == 152) main = 1;
    else if (code == 136 || code == 144) main = 2;
    else if (code == 112 || code == 120 || code == 128) main = 3;
    else if (code == 168) main = 4;
    else if (code == 176) main = 5;
    else if (code == 184) main = 6;
    else if (code == 32 || code == 192) main = 7;
    std::vector<int> out{main};
    if (main <= 5) out.insert(out.end(), {9, 11});
    if (main <= 2) out.push_back(10);
    if (code == 48 || code == 80) out.push_back(11);
    if (code == 80 || code == 88 || code == 96) out.push_back(12);
    if (code == 184 || code == 32 || code == 192 || code < 32 || code == 104) out.push_back(15);
    return out;
}

// The 108ths of each category on a side of the card, as a person would add
// them up from the card's bytes (the sample league's option block has the
// special cells on).
std::vector<double> weights(const newplayer& c, int s, bool batter) {
    std::vector<double> w(17, 0.0);
    auto add = [&](int code, double v) {
        for (int k : categories(code)) w[size_t(k)] += v;
    };
    int k = 0;
    for (int cell = 0; cell < 33; ++cell) {
        const int row = cell % 11;
        const double ways = row <= 5 ? row + 1 : 11 - row;
        const int code = c.b[89 + 2 * cell + s] & 0xF8, flags = c.b[155 + 2 * cell + s];
        if (flags & 0x80) w[13] += (code >= 112 && code <= 176) ? -ways : ways;
        if (flags & 0x20) w[14] += ways;
        if (batter && c.b[221 + s] == cell) w[16] += ways;
        if (!batter)
            for (int i = 0; i < 8; ++i) w[16] += c.b[67 + 8 * s + i] == cell ? ways : 0;
        if (c.b[223 + s] == cell) {
            const double first = c.b[227 + s] * 0.05 * ways;
            add(c.b[225 + s], first);
            add(c.b[249 + s], ways - first);
        } else if (flags & 0x1f) {
            const double first = (flags & 0x1f) * 0.05 * ways;
            add(code, first);
            add(c.b[229 + 2 * k + s], ways - first);
            ++k;
        } else {
            add(code, ways);
        }
    }
    return w;
}

std::string percent(double weight) {
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f%%", weight * 100.0 / 108.0);
    return text;
}

// The record stored under `key` in the season league's game log file.
bool readgamelog(const std::string& root, const std::string& key, void* into, size_t size) {
    RWFileManager file((fs::path(root) / "data" / "stats" / (std::string(kLeagueKey) + "b.LOG")).c_str(), nullptr);
    RWBTreeOnDisk index(file, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    RWCString found;
    RWstoredValue at = RWNIL;
    return index.findKeyAndValue(key.c_str(), found, at) && file.SeekTo(at) && file.Read(into, size);
}

}  // namespace

TEST_F(StatsNotebooks, EveryPageOfABatterAndAPitcherShowsTheFiguresOfHisCardAndSeason) {
    std::vector<std::string> players = club(2);
    ASSERT_GT(players.size(), 5u);
    for (bool batter : {true, false}) {
        SCOPED_TRACE(batter ? "batter" : "pitcher");
        std::string name;
        PlayerFiles f;
        for (const std::string& p : players) {
            f = files_of(2, p);
            if (f.found && f.card.isBatter() == batter && f.stats.type() != 0 &&
                (!batter || f.stats.atBatsVsL() + f.stats.atBatsVsR() > 0)) {
                name = p;
                break;
            }
        }
        ASSERT_FALSE(name.empty());
        char first[20] = {}, last[20] = {}, team[8] = {};
        f.card.firstName(first, sizeof first);
        f.card.lastName(last, sizeof last);
        f.card.team(team, sizeof team);
        const std::string title =
                std::string(first) + " " + last + " from " + team + " " + std::to_string(f.card.year());
        ASSERT_TRUE(click(columns().players, name, true));
        WINDOW w = book(title);
        ASSERT_NE(w, NULL_WIN) << title;
        const std::string kind = batter ? "batter" : "pitcher";
        auto texts = [&] {
            std::string all;
            for (const Shown& s : shown(w)) all.append("|").append(trimmed(s.text));
            return all + "|";
        };

        // Tab 0: the card. A pitcher's shows his columns 4 to 6 on both
        // sides, the share of each hand of batters and how he throws.
        if (!batter) {
            EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_pitcher_card")));
            const std::string all = texts();
            char text[40];
            std::snprintf(text, sizeof text, "|%d%% VS.LEFTY BATTERS|", int(f.card.b[card::kVsLeftyBatters]));
            EXPECT_NE(all.find(text), std::string::npos) << all;
            std::snprintf(text, sizeof text, "|%d%% VS.RIGHTY BATTERS|", 100 - int(f.card.b[card::kVsLeftyBatters]));
            EXPECT_NE(all.find(text), std::string::npos) << all;
            EXPECT_NE(all.find(std::string("|throws ") + (f.card.throwsLeft() ? "LEFT|" : "RIGHT|")), std::string::npos);
            const std::string columns = "|4           5           6|";
            EXPECT_NE(all.find(columns), all.rfind(columns)) << "both sides";
            EXPECT_EQ(all.find("|1           2           3|"), std::string::npos);
        }

        // Tab 1: the result percentages of both sides.
        ASSERT_TRUE(turn(w, 1, 6, 0));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_percentages")));
        const std::vector<double> left = weights(f.card, 0, batter), right = weights(f.card, 1, batter);
        const char* const labels[] = {"Home Run", "Triple", "Double", "Single", "Walk", "Strike Out", "GB - DP",
                                      "All Other", "On Base", "Extra Base", "Man on 1st Adv", "Sac Fly"};
        const int index[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
        for (size_t i = 0; i < std::size(labels); ++i) {
            EXPECT_EQ(beside(w, labels[i], 346 + 150, 346 + 200), percent(left[size_t(index[i])])) << labels[i];
            EXPECT_EQ(beside(w, labels[i], 346 + 200, 346 + 253), percent(right[size_t(index[i])])) << labels[i];
        }
        EXPECT_EQ(beside(w, "HBP", 346 + 150, 346 + 200), batter ? percent(left[5]) : "<no HBP>");
        // Tab 2: the ratings; tab 3: the summary and the notes.
        ASSERT_TRUE(turn(w, 2, 6, 1));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_ratings")));
        ASSERT_TRUE(turn(w, 3, 6, 2));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_notes")));
        const playerst& st = f.stats;
        if (batter) {
            EXPECT_EQ(beside(w, "At Bats", 33 + 150, 33 + 195), std::to_string(le::u16(f.card.b, card::kAtBats)));
            EXPECT_EQ(beside(w, "At Bats", 33 + 195, 33 + 253), std::to_string(st.atBatsVsL() + st.atBatsVsR()));
            EXPECT_EQ(beside(w, "Home Runs", 33 + 195, 33 + 253), std::to_string(st.homeRunsVsL() + st.homeRunsVsR()));
            const int ab = st.atBatsVsL() + st.atBatsVsR(), h = st.hitsVsL() + st.hitsVsR();
            char avg[16];
            std::snprintf(avg, sizeof avg, "%.3f", double(h) / ab);
            EXPECT_EQ(beside(w, "Average", 33 + 195, 33 + 253), std::string(avg).substr(avg[0] == '0' ? 1 : 0));
            // The replay's clutch average: his misc record's clutch hits
            // over clutch at-bats.
            const std::string key = "2" + std::to_string(st.year()) + st.abbrev() + char(st.initial()) + st.lastName();
            miscst m;
            ASSERT_TRUE(readgamelog(t.root(), key, m.data(), miscst::kSize)) << key;
            ASSERT_GT(m.line(-1, 0), 0) << key;
            std::snprintf(avg, sizeof avg, "%.3f", double(m.line(-1, 1)) / m.line(-1, 0));
            EXPECT_EQ(beside(w, "Clutch Bat Avg.", 33 + 195, 33 + 253), std::string(avg).substr(avg[0] == '0' ? 1 : 0));
        } else {
            EXPECT_EQ(beside(w, "Wins", 33 + 195, 33 + 253), std::to_string(st.won()));
            EXPECT_EQ(beside(w, "Innings Pitched", 33 + 195, 33 + 253),
                      std::to_string(st.innings() + (st.thirds() == 2 ? 1 : 0)));
            const double ip = st.innings() + st.thirds() / 3.0;
            char era[16];
            std::snprintf(era, sizeof era, "%.2f", ip > 0 ? 9.0 * st.earnedRuns() / ip : 0.0);
            EXPECT_EQ(beside(w, "ERA", 33 + 195, 33 + 253), std::string(era).substr(era[0] == '0' ? 1 : 0));
        }
        // Tab 5: his career from the encyclopedia, last season beside this one.
        ASSERT_TRUE(turn(w, 5, 6, 3));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_career")));
        const std::string all = texts();
        EXPECT_NE(all.find("|Record Vs. Player|"), std::string::npos) << all;
        EXPECT_NE(all.find("2025"), std::string::npos) << all;
        ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
        ASSERT_TRUE(settle());
        EXPECT_EQ(book(title), NULL_WIN);
    }
}

TEST_F(StatsNotebooks, TheStatsTabChartsTheSeasonAndListsTheGameLogOfABatterAndAPitcher) {
    std::vector<std::string> players = club(2);
    ASSERT_GT(players.size(), 5u);
    for (bool batter : {true, false}) {
        SCOPED_TRACE(batter ? "batter" : "pitcher");
        std::string name;
        PlayerFiles f;
        for (const std::string& p : players) {
            f = files_of(2, p);
            if (f.found && f.card.isBatter() == batter && f.stats.type() != 0 &&
                (batter ? f.stats.atBatsVsL() + f.stats.atBatsVsR() : f.stats.innings()) > 0) {
                name = p;
                break;
            }
        }
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(click(columns().players, name, true));
        WINDOW w = NULL_WIN;
        for (WINDOW top : screen().top_windows())
            if (const hs::Window* k = screen().find(top); k && k->title.find(" from ") != std::string::npos) w = top;
        ASSERT_NE(w, NULL_WIN);
        SceneValues tabs = scene(1, "stats_book");
        ASSERT_EQ(tabs["tabs"], "6") << tabs.reply;  // CAREER last
        ASSERT_EQ(tabs["tab4"], "STATS") << tabs.reply;
        ASSERT_TRUE(turn(w, 4, 6, 0));
        const std::string kind = batter ? "batter" : "pitcher";
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_stats")));
        std::string all;
        for (const Shown& s : shown(w)) all += trimmed(s.text) + "|";
        for (const char* text : {batter ? "Batting Average" : "Earned Run Average", "Actual Vs. Replay",
                                 "Record Vs. Pace", "-Actual-", "-Replay-", "-Record-", "-Pace-",
                                 batter ? "Homeruns" : "Ks", batter ? "Average" : "ERA"})
            EXPECT_NE(all.find(std::string("|") + text + "|"), std::string::npos) << text << " in " << all;
        EXPECT_EQ(all.find("nan"), std::string::npos);
        // The first line of the list is the first game of his log, read
        // here from the game log file.
        const std::string key = std::string(batter ? "B" : "P") + std::to_string(f.stats.year()) +
                                f.stats.abbrev() + char(f.stats.initial()) + f.stats.lastName();
        uint8_t first[15] = {};
        ASSERT_TRUE(readgamelog(t.root(), key, first, batter ? 14 : 15)) << key;
        // "%2d/%2d": the date's own figures are the schedule's; the
        // figures after it are the game's.
        char figures[64];
        if (batter) {
            const batlogentry& e = *reinterpret_cast<const batlogentry*>(first);
            std::snprintf(figures, sizeof figures, " %2d %2d %2d %2d %2d %2d %2d %2d", e.atBatsVsL() + e.atBatsVsR(),
                          e.runs(), e.hitsVsL() + e.hitsVsR(), e.rbi(), e.walks(), e.strikeouts(), e.homeRuns(),
                          e.steals());
        } else {
            const pitlogentry& e = *reinterpret_cast<const pitlogentry*>(first);
            std::snprintf(figures, sizeof figures, " %2d.%d %2d %2d %2d %2d %2d %2d", e.outs() / 3, e.outs() % 3,
                          e.hits(), e.runs(), e.earnedRuns(), e.walks(), e.strikeouts(), e.homeRuns());
        }
        bool listed = false;
        for (const Shown& s : shown(w))
            if (s.x >= 340 && s.text.size() > 5 && s.text.substr(5, std::strlen(figures)) == figures) listed = true;
        EXPECT_TRUE(listed) << "a line ending \"" << figures << "\" in " << all;
        ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
        ASSERT_TRUE(settle());
    }
}

TEST_F(StatsNotebooks, AClubsStatsTabChartsItsSeasonFromTheLineScoresBesideItsOpponents) {
    host_set_data_root((fs::path(t.root()) / "data").c_str());
    InitializeDirectories();
    ULeagueList leagues;
    ASSERT_TRUE(leagues.GetLeague(leagues.FindLeague(kLeagueKey)));
    UTeamList teams(kLeagueKey, 1);
    const int slot = teams.ConvertIndex(2);
    ASSERT_GE(slot, 0);
    char city[20] = {}, nickname[20] = {};
    leagueinfo.team(slot)->name(city, sizeof city);
    leagueinfo.team(slot)->nickname(nickname, sizeof nickname);
    // Without a park of its own (the sample's club has one: it is taken
    // away) its home games are played in the installation's park the host
    // finds for it.
    const fs::path own = rosters() / (std::string(kLeagueKey) + ".B" + std::to_string(slot));
    ASSERT_TRUE(fs::remove(own));
    ASSERT_TRUE(findballpark(slot + 1) || findballpark(0));
    char park[32] = {};
    ballpark.name(park, sizeof park);
    ASSERT_NE(park[0], '\0');
    Columns c = columns();
    ASSERT_TRUE(click(c.leagues, kLeague));
    std::vector<std::string> clubs = rows(c.teams);
    ASSERT_GT(clubs.size(), 2u);
    ASSERT_TRUE(click(c.teams, clubs[2], true));
    WINDOW w = book(std::string(city) + " " + nickname);
    ASSERT_NE(w, NULL_WIN) << city;
    bool parkShown = false;
    for (const Shown& s : shown(w)) parkShown = parkShown || trimmed(s.text) == park;
    EXPECT_TRUE(parkShown) << park << " on the ballpark page";
    SceneValues tabs = scene(1, "stats_book");
    ASSERT_EQ(tabs["tab2"], "STATS") << tabs.reply;
    ASSERT_NE(w, NULL_WIN) << city;
    ASSERT_TRUE(turn(w, 2, std::stoi(tabs["tabs"]), 0));
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("team_notebook_stats")));
    std::string all;
    for (const Shown& s : shown(w)) all += trimmed(s.text) + "|";
    for (const char* text : {"Winning Percentage", "Runs Per Game", "-Opponents-", "Homeruns", "Average", "L.O.B.",
                             "Steals", "Walks", "DP Turned", "1.0", "10"})
        EXPECT_NE(all.find(std::string("|") + text + "|"), std::string::npos) << text << " in " << all;
    EXPECT_EQ(all.find("nan"), std::string::npos);
    ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
    ASSERT_TRUE(settle());
}

namespace {

// A bar the notebook draws from a figure: on which page and chart, where in
// the chart's plot, and the share of the plot's height it stands.
struct Bar {
    std::string name;
    bool rightPage, lower;
    int x, width, left;  // the bar's place in the plot; the plot's left margin
    double height;
    uint32_t fill;
};

constexpr uint32_t kBlueFill = 0x0000FF, kRedFill = 0xFF0000;

// A card field of `count` bits from bit `from` of byte `at` (signed:
// sign-extended from its width).
int field(const newplayer& c, size_t at, int from, int count, bool sign = false) {
    int v = (c.b[at] >> from) & ((1 << count) - 1);
    if (sign && (v & (1 << (count - 1)))) v -= 1 << count;
    return v;
}

// The bars of the ratings pages, worked out from the card's bytes.
std::vector<Bar> rating_bars(const newplayer& c, bool batter) {
    std::vector<Bar> out;
    auto add = [&](const std::string& name, bool right, bool lower, int x, int width, double h) {
        out.push_back({name, right, lower, x, width, 44, std::clamp(h, 0.0, 1.0), kBlueFill});
    };
    const double bunt = (field(c, 41, 1, 2) + 1) / 4.0;
    const int s = field(c, 41, 3, 3) + 1;
    const double steal = s == 1 ? 0.1 : s == 3 ? 0.5 : s / 7.0;
    const int r = field(c, 42, 0, 5) - 7;
    const double run = r > 5 ? r / 11.0 : r / 10.0;
    if (batter) {
        bool catcher = false, outfield = false;
        std::set<int> seen;
        for (int j = 0; j < 8; ++j) {
            const int p = field(c, 51 + size_t(j), 4, 4), range = field(c, 51 + size_t(j), 0, 3);
            if (p < 2 || p > 9 || !seen.insert(p).second) continue;
            catcher = catcher || p == 2;
            outfield = outfield || p >= 7;
            add("fielding " + std::to_string(p), false, false, 22 * p - 38, 10, range == 5 ? 0.05 : (5 - range) * 0.25);
            add("errors " + std::to_string(p), false, true, 22 * p - 38, 10, c.b[59 + size_t(j)] * 0.01);
        }
        if (outfield) {
            const int a = field(c, 48, 4, 4, true);
            const double h = a == -6 ? 1 : a == -5 ? 0.95 : (5 - a) / 10.0;
            add("OF Arm", true, false, 20, 20, h == 0 ? 0.05 : h);
        }
        if (catcher) {
            const double h = (5 - field(c, 48, 0, 4, true)) / 10.0;
            add("CA Arm", true, false, 78, 20, h == 0 ? 0.05 : h);
        }
        add("Bunt", true, false, 136, 20, bunt);
        add("H&R", true, true, 20, 20, (field(c, 42, 6, 2) + 1) / 4.0);
    } else {
        const int S = field(c, 53, 4, 4), R = field(c, 53, 0, 4), C = field(c, 51, 5, 3);
        if (S) add("Start", false, false, 20, 20, (S - 4) / 5.0);
        if (R) add("Relieve", false, false, 78, 20, R / 5.0);
        if (C) add("Close", false, false, 136, 20, C / 7.0);
        add("Hold", false, true, 20, 20, (9 - field(c, 49, 0, 5, true)) / 18.0);
        add("Balk", false, true, 78, 20, (20 - field(c, 50, 0, 5)) / 20.0);
        add("WP", false, true, 136, 20, (20 - field(c, 51, 0, 5)) / 20.0);
        add("Field", true, false, 20, 20, (2.0 * (101 - c.b[52]) - 25.0 * c.b[83]) / 202.0);
        static const int kOrder[9] = {0, 1, 3, 4, 6, 8, 2, 5, 7};
        const int hitting = c.b[48];
        if (hitting >= 1 && hitting <= 8) add("Hit-Avg", true, false, 78, 20, kOrder[hitting] / 8.0);
        add("Hit-Pwr", true, false, 136, 20, ((hitting > 5 ? 1 : 0) + (c.b[45] & 1)) / 2.0);
        add("Bunt", true, true, 20, 20, bunt);
    }
    add("Steal", true, true, 78, 20, steal);
    add("Run", true, true, 136, 20, run);
    return out;
}

// The two bars of a pair drawn against the larger of its figures, one and
// a half times over (the notebooks' comparison charts, left margin 30).
void add_pair(std::vector<Bar>& out, const std::string& name, bool right, bool lower, int p, int width, int x1,
              int x2, double a, double b) {
    const double m = 1.5 * std::max(a, b);
    out.push_back({name, right, lower, x1 + 63 * p, width, 30, m > 0 ? a / m : 0, kBlueFill});
    out.push_back({name + " (second)", right, lower, x2 + 63 * p, width, 30, m > 0 ? b / m : 0, kRedFill});
}

// The rows of the bar's outline from the plot's bottom line up in the
// notebook's pixels: how tall the display drew it.
int drawn_rise(hs::Screen& s, WINDOW w, const Bar& bar) {
    // Pages at 33 and 346, 12 down; charts at (5, 20) and (5, 225) of the
    // page, 180 tall with a bottom margin of 25.
    const int x = (bar.rightPage ? 346 : 33) + 5 + bar.left + bar.x + bar.width / 2;
    const int bottom = 12 + (bar.lower ? 225 : 20) + 155;
    int top = bottom;
    for (int y = bottom - 1; y > bottom - 150; --y) {
        const uint32_t p = screen_pixel(s, w, x, y);
        if (p == 0) top = y;
        else if (p != bar.fill) break;
    }
    return bottom - top;
}

// Each bar's drawn height against its share of the plot's 145 rows.
void expect_bars(hs::Screen& s, WINDOW w, const std::vector<Bar>& bars) {
    for (const Bar& b : bars) {
        const int want = int(std::lround(b.height * 145));
        EXPECT_NEAR(drawn_rise(s, w, b), want, 1) << b.name << " of height " << b.height;
    }
}

}  // namespace

// The ratings, the season's pace and a club's comparison with its opponents
// are bars: each stands as tall as its figure makes it, read from the
// remote user's pixels, for a batter, a pitcher and their club.
TEST_F(StatsNotebooks, EachBarOfTheRatingsThePaceAndTheClubsStatsStandsAsTallAsItsFigure) {
    constexpr int kClubRow = 2;
    host_set_data_root((fs::path(t.root()) / "data").c_str());
    InitializeDirectories();
    ULeagueList leagues;
    ASSERT_TRUE(leagues.GetLeague(leagues.FindLeague(kLeagueKey)));
    const int season = leagueinfo.b[league::kGamesPerTeam] ? leagueinfo.b[league::kGamesPerTeam] : 162;
    UTeamList teams(kLeagueKey, 1);
    const int slot = teams.ConvertIndex(kClubRow);
    ASSERT_GE(slot, 0);
    // The club's games: its row and its column of the head-to-head table.
    std::vector<char> table;
    {
        std::ifstream in(fs::path(t.root()) / "data" / "stats" / (std::string(kLeagueKey) + ".LST"), std::ios::binary);
        table.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GE(table.size(), 8u + 900);
    int games = 0;
    for (int b = 0; b < 30; ++b)
        games += uint8_t(table[8 + size_t(30 * slot + b)]) + uint8_t(table[8 + size_t(30 * b + slot)]);
    ASSERT_GT(games, 0);

    std::vector<std::string> players = club(kClubRow);
    ASSERT_GT(players.size(), 5u);
    for (bool batter : {true, false}) {
        SCOPED_TRACE(batter ? "batter" : "pitcher");
        std::string name;
        PlayerFiles f;
        for (const std::string& p : players) {
            f = files_of(kClubRow, p);
            if (f.found && f.card.isBatter() == batter && f.stats.type() != 0 && f.stats.multiTeam() == 0 &&
                (batter ? f.stats.homeRuns() : f.stats.strikeoutsPitched()) > 0) {
                name = p;
                break;
            }
        }
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(click(columns().players, name, true));
        WINDOW w = NULL_WIN;
        for (WINDOW top : screen().top_windows())
            if (const hs::Window* k = screen().find(top); k && k->title.find(" from ") != std::string::npos) w = top;
        ASSERT_NE(w, NULL_WIN);
        const std::string kind = batter ? "batter" : "pitcher";

        ASSERT_TRUE(turn(w, 2, 6, 0));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_rating_bars")));
        expect_bars(screen(), w, rating_bars(f.card, batter));

        // The season's pace: each record's figure over the club's games,
        // times the season's, beside the record.
        ASSERT_TRUE(turn(w, 4, 6, 2));
        EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_" + kind + "_pace_bars")));
        const playerst& st = f.stats;
        const int figures[3] = {batter ? st.homeRuns() : st.strikeoutsPitched(), batter ? st.hits() : st.won(),
                                batter ? st.steals() : st.saves()};
        const int records[3] = {batter ? 73 : 383, batter ? 262 : 41, batter ? 130 : 57};
        std::vector<Bar> pace;
        std::string paceTexts;
        for (const Shown& d : shown(w))
            if (d.x >= 346 && d.y > 237) paceTexts += "|" + trimmed(d.text);
        paceTexts += "|";
        for (int p = 0; p < 3; ++p) {
            const double paced = double(figures[p]) / games * season;
            add_pair(pace, "pace " + std::to_string(p), true, true, p, 15, 15, 40, records[p], paced);
            char label[32];
            std::snprintf(label, sizeof label, "|%.0f|", paced);
            EXPECT_NE(paceTexts.find(label), std::string::npos) << label << " in " << paceTexts;
        }
        expect_bars(screen(), w, pace);
        ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
        ASSERT_TRUE(settle());
    }

    // The club against its opponents, from its statistics record.
    ASSERT_TRUE(opencloseteamstats(0));
    ASSERT_TRUE(readwriteteamstats(0, 0, slot));
    opencloseteamstats(3);
    const uint8_t* r = teamstats[0].b;
    auto i16 = [&](size_t at) { return double(int16_t(r[at] | r[at + 1] << 8)); };
    auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
    // Home runs as the club's batting lines hold them (against left- and
    // right-handers, at 120 and 148) and its opponents' lines against its
    // pitchers (200 and 218).
    const double pairs[6][2] = {
            {i16(120) + i16(148), i16(200) + i16(218)},
            {ratio(i16(114) + i16(142), i16(112) + i16(140)), ratio(i16(198) + i16(216), i16(196) + i16(214))},
            {i16(32), i16(34)},
            {i16(92), i16(106)},
            {i16(124) + i16(152), i16(202) + i16(220)},
            {i16(36), i16(38)}};
    std::vector<Bar> bars;
    for (int k = 0; k < 6; ++k)
        add_pair(bars, "club pair " + std::to_string(k), true, k >= 3, k % 3, 15, 15, 40, pairs[k][0], pairs[k][1]);
    Columns c = columns();
    ASSERT_TRUE(click(c.leagues, kLeague));
    std::vector<std::string> clubs = rows(c.teams);
    ASSERT_GT(clubs.size(), size_t(kClubRow));
    ASSERT_TRUE(click(c.teams, clubs[kClubRow], true));
    char city[20] = {}, nickname[20] = {};
    leagueinfo.team(slot)->name(city, sizeof city);
    leagueinfo.team(slot)->nickname(nickname, sizeof nickname);
    WINDOW w = book(std::string(city) + " " + nickname);
    ASSERT_NE(w, NULL_WIN) << city;
    SceneValues tabs = scene(1, "stats_book");
    ASSERT_EQ(tabs["tab2"], "STATS") << tabs.reply;
    ASSERT_TRUE(turn(w, 2, std::stoi(tabs["tabs"]), 0));
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("team_notebook_stats_bars")));
    expect_bars(screen(), w, bars);
    char average[16];
    std::snprintf(average, sizeof average, "%.3f", pairs[1][0]);
    // Written without its leading 0.
    const std::string want = average[0] == '0' ? average + 1 : average;
    bool shownAverage = false;
    for (const Shown& d : shown(w)) shownAverage = shownAverage || trimmed(d.text) == want;
    EXPECT_TRUE(shownAverage) << want;
    ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
    ASSERT_TRUE(settle());
}

namespace {

// The notes file's note under a key, read as a person's tool would: the
// keyed file's index and the string in its block.
std::optional<std::string> stored_note(const fs::path& file, const std::string& key) {
    if (!fs::exists(file)) return std::nullopt;
    RWFileManager manager(file.c_str(), nullptr);
    RWBTreeOnDisk index(manager, 10, 0, 25, 0, RWNIL, 0, 10, 10);
    RWCString found;
    RWstoredValue at = RWNIL;
    if (!index.findKeyAndValue(key.c_str(), found, at)) return std::nullopt;
    RWCString note;
    if (!manager.SeekTo(at) || !note.restoreFrom(manager)) return std::string("<unreadable>");
    return std::string(note.data());
}

std::string batter_key(const newplayer& card) {
    char first[20] = {}, last[20] = {}, team[8] = {};
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    card.team(team, sizeof team);
    return std::string("B").append(std::to_string(card.year())).append(team) + first[0] + last;
}

}  // namespace

TEST_F(StatsNotebooks, NotesTheRemoteUserTypesAreStoredUnderHisKeyAndShownOnReopening) {
    std::vector<std::string> players = club(1);
    ASSERT_GT(players.size(), 3u);
    std::string name;
    PlayerFiles f;
    for (const std::string& p : players)
        if ((f = files_of(1, p)).found && f.card.isBatter()) {
            name = p;
            break;
        }
    ASSERT_FALSE(name.empty());
    const fs::path notes = rosters() / "2026NCb.NOT";
    const std::string key = batter_key(f.card);

    // Opened and closed untouched: the default text is not stored.
    ASSERT_TRUE(click(columns().players, name, true));
    ASSERT_EQ(scene(1, "stats_book")["tab3"], "NOTES");
    EXPECT_EQ(scene(1, "stats_notes_text").reply, "ok Use this page to record notes about this player");
    ASSERT_EQ(scene(1, "stats_close").reply, "ok stats_close");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(stored_note(notes, key)) << "the default text is never stored";

    // The remote user types a note on the NOTES page of his display.
    ASSERT_TRUE(click(columns().players, name, true));
    std::string title;
    {
        char first[20] = {}, last[20] = {}, team[8] = {};
        f.card.firstName(first, sizeof first);
        f.card.lastName(last, sizeof last);
        f.card.team(team, sizeof team);
        title = std::string(first) + " " + last + " from " + team + " " + std::to_string(f.card.year());
    }
    WINDOW w = book(title);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(turn(w, 3, std::stoi(scene(1, "stats_book")["tabs"]), 0));
    TXEDIT tx = screen().tx_of(w, 0);
    ASSERT_NE(tx, NULL_TXEDIT);
    screen().tx_set_sel(tx, 0, 0, 0, int(screen().tx(tx)->pars[0].size()));
    // Return in the notebook starts a new line of the notes.
    ASSERT_TRUE(screen().type("Hits lefties hard\nPulls"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen().tx(tx)->pars, (std::vector<std::string>{"Hits lefties hard", "Pulls"}));
    ASSERT_TRUE(screen().type("\b\b\b\b\b\b"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_notes_typed")));
    ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(stored_note(notes, key), std::optional<std::string>("Hits lefties hard"));

    // Reopened, the note is on the page.
    ASSERT_TRUE(click(columns().players, name, true));
    EXPECT_EQ(scene(1, "stats_notes_text").reply, "ok Hits lefties hard");
    w = book(title);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(turn(w, 3, std::stoi(scene(1, "stats_book")["tabs"]), 0));
    tx = screen().tx_of(w, 0);
    ASSERT_NE(tx, NULL_TXEDIT);
    EXPECT_EQ(screen().tx(tx)->pars, std::vector<std::string>{"Hits lefties hard"});
    // Set back to the default text, the note goes.
    ASSERT_EQ(scene(1, "stats_notes", "Use this page to record notes about this player").reply, "ok stats_notes");
    ASSERT_EQ(scene(1, "stats_close").reply, "ok stats_close");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(stored_note(notes, key));
}

TEST_F(StatsNotebooks, WithBothUsersOnOnePlayerOnlyTheEditorsNoteIsStoredAndTheLastEditorsTextKept) {
    std::vector<std::string> players = club(1);
    ASSERT_GT(players.size(), 3u);
    std::string name;
    PlayerFiles f;
    for (const std::string& p : players)
        if ((f = files_of(1, p)).found && f.card.isBatter()) {
            name = p;
            break;
        }
    ASSERT_FALSE(name.empty());
    const fs::path notes = rosters() / "2026NCb.NOT";
    const std::string key = batter_key(f.card);
    // The club's slot in the league: the host user opens the same player.
    s_dir dir{};
    std::snprintf(dir.path, sizeof dir.path, "%s", rosters().c_str());
    UTeamList teams(dir, kLeagueKey, 1);
    const std::string open = std::string(kLeagueKey) + " " + std::to_string(teams.ConvertIndex(1)) + " " +
                             std::to_string(int(f.card.code()));

    // Rounds of both users' notebooks on one player: who types what, whose
    // notebook closes (the pair closes together), and the note stored. A
    // user who leaves the note alone never writes it over the other's edit,
    // also when it ends with a line break ("\\n" in a scene's text).
    struct Round {
        const char* host;     // the host user's text, null: left alone
        const char* remote;   // the remote user's
        int closer;           // the side whose notebook is closed
        const char* shown;    // what the host user's notebook loads, null: not looked at
        const char* stored;
    } rounds[] = {
            {nullptr, "Remote edit", 1, nullptr, "Remote edit"},
            // Both edit: the one who closes last has the last word.
            {"Host edit", "Remote again", 0, "Remote edit", "Host edit"},
            {nullptr, "Bunts well\\n", 1, nullptr, "Bunts well\n"},
            {nullptr, "Steals\\nBunts well", 0, nullptr, "Steals\nBunts well"},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.stored);
        ASSERT_EQ(scene(0, "stats_player", open).reply, "ok stats_player");
        ASSERT_TRUE(click(columns().players, name, true));
        if (r.shown) { ASSERT_EQ(scene(0, "stats_notes_text").reply, std::string("ok ") + r.shown); }
        if (r.host) { ASSERT_EQ(scene(0, "stats_notes", r.host).reply, "ok stats_notes"); }
        ASSERT_EQ(scene(1, "stats_notes", r.remote).reply, "ok stats_notes");
        ASSERT_EQ(scene(r.closer, "stats_close").reply, "ok stats_close");
        ASSERT_TRUE(settle());
        EXPECT_EQ(scene(1 - r.closer, "stats_book")["book"], "none") << "the pair closes together";
        EXPECT_EQ(stored_note(notes, key), std::optional<std::string>(r.stored));
    }
}

namespace {

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// A club's ballpark record (64 bytes) naming a park location number, with
// a park name and its effects.
std::vector<uint8_t> parkrecord(int number, const char* name, uint8_t homeRunsLeft, uint8_t doubles) {
    std::vector<uint8_t> b(64, 0);
    std::memcpy(&b[3], name, std::strlen(name));
    b[25] = b[26] = 10;
    b[27] = homeRunsLeft;
    b[28] = 10;
    b[53] = uint8_t(number), b[54] = uint8_t(number >> 8);
    b[56] = doubles;
    b[57] = 40;
    return b;
}

// A club information record (608 bytes): capacity and manager.
std::vector<uint8_t> clubinfo(uint32_t capacity, const char* manager) {
    std::vector<uint8_t> b(608, 0);
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(capacity >> (8 * i));
    std::memcpy(&b[8], manager, std::strlen(manager));
    return b;
}

}  // namespace

TEST_F(StatsNotebooks, AClubWhoseParkHasNoLocationFileGetsTheMessageTheFieldPictureAndItsGuide) {
    host_set_data_root((fs::path(t.root()) / "data").c_str());
    InitializeDirectories();
    s_dir dir{};
    std::snprintf(dir.path, sizeof dir.path, "%s", rosters().c_str());
    UTeamList teams(dir, kLeagueKey, 1);
    const int slot = teams.ConvertIndex(1);
    ASSERT_GE(slot, 0);
    write_file(rosters() / (std::string(kLeagueKey) + ".B" + std::to_string(slot)),
               parkrecord(77, "Quarry Field", 30, 100));
    write_file(rosters() / (std::string(kLeagueKey) + ".I" + std::to_string(slot)), clubinfo(56000, "Ada Quill"));
    // The club's entry in the league record, as its file holds it.
    ULeagueList leagues;
    ASSERT_TRUE(leagues.GetLeague(leagues.FindLeague(kLeagueKey)));
    const TEAMINFO entry = *leagueinfo.team(slot);
    char city[20] = {}, nickname[20] = {};
    entry.name(city, sizeof city);
    entry.nickname(nickname, sizeof nickname);

    Columns c = columns();
    ASSERT_TRUE(click(c.leagues, kLeague));
    std::vector<std::string> clubs = rows(c.teams);
    ASSERT_GT(clubs.size(), 1u);
    ASSERT_TRUE(click(c.teams, clubs[1], true));
    WINDOW box = screen().find_window("Error");
    ASSERT_NE(box, NULL_WIN) << "the missing location file is told";
    std::string said;
    for (const std::string& line : t.display().shown_texts(box)) said.append(said.empty() ? "" : " ").append(line);
    EXPECT_EQ(said, "bp077.loc - file not found!, edit ballpark for team and enter a valid bp number.");
    ASSERT_TRUE(screen().click(screen().find_control(box, "OK")));
    ASSERT_TRUE(settle());

    WINDOW w = book(std::string(city) + " " + nickname);
    ASSERT_NE(w, NULL_WIN);
    // The club has played: its season follows the notes, its past seasons
    // the season.
    EXPECT_EQ(scene(1, "stats_book").reply,
              "ok book=open tab=0 tabs=4 tab0=BALLPARK tab1=NOTES tab2=STATS tab3=CAREER");
    EXPECT_EQ(scene(0, "stats_book")["book"], "none") << "the host user's screen shows no notebook";
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("team_notebook_ballpark_fallback")));
    EXPECT_EQ(beside(w, "Capacity", 33 + 130, 33 + 250), "56,000");
    EXPECT_EQ(beside(w, "Type", 33 + 130, 33 + 250), "Open air stadium");
    EXPECT_EQ(beside(w, "Surface", 33 + 130, 33 + 250), "Turf");
    EXPECT_EQ(beside(w, "Behind Home", 346 + 130, 346 + 250), "Tiny");
    // The generic field's sky fills the top of the reduced picture.
    const uint32_t sky = screen_pixel(screen(), w, 33 + 120, 12 + 22);
    EXPECT_GT(sky & 0xFF, 200u) << std::hex << sky;
    EXPECT_LT(sky >> 16, 200u) << std::hex << sky;

    // The club guide from the league record and the club's information.
    ASSERT_TRUE(turn(w, 1, std::stoi(scene(1, "stats_book")["tabs"]), 0));
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("team_notebook_notes")));
    EXPECT_EQ(beside(w, "City", 33 + 140, 33 + 250), city);
    EXPECT_EQ(beside(w, "Manager", 33 + 140, 33 + 250), "Ada Quill");
    // The record row only when the entry's won byte is not 0.
    const int won = entry.b[team_entry::kWins], lost = entry.b[team_entry::kLosses];
    EXPECT_EQ(beside(w, "Record", 33 + 140, 33 + 250),
              won ? std::to_string(won) + "-" + std::to_string(lost) : std::string("<no Record>"));
    EXPECT_EQ(beside(w, "Owner", 33 + 140, 33 + 250), "<no Owner>") << "an empty name has no row";
    EXPECT_EQ(scene(1, "stats_notes_text").reply, "ok Use this page to record notes about this team");
    ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(book(std::string(city) + " " + nickname), NULL_WIN);
}

TEST_F(StatsNotebooks, AParkWithItsLocationFileShowsItsOwnPictureItsEffectsAndNoMessage) {
    host_set_data_root((fs::path(t.root()) / "data").c_str());
    InitializeDirectories();
    s_dir dir{};
    std::snprintf(dir.path, sizeof dir.path, "%s", rosters().c_str());
    UTeamList teams(dir, kLeagueKey, 1);
    const int slot = teams.ConvertIndex(2);
    ASSERT_GE(slot, 0);
    write_file(rosters() / (std::string(kLeagueKey) + ".B" + std::to_string(slot)),
               parkrecord(1, "Harbor Park", 20, 100));
    // Without its information file (the sample's club has one).
    ASSERT_TRUE(fs::remove(rosters() / (std::string(kLeagueKey) + ".I" + std::to_string(slot))));
    ULeagueList leagues;
    ASSERT_TRUE(leagues.GetLeague(leagues.FindLeague(kLeagueKey)));
    char city[20] = {}, nickname[20] = {};
    leagueinfo.team(slot)->name(city, sizeof city);
    leagueinfo.team(slot)->nickname(nickname, sizeof nickname);

    Columns c = columns();
    ASSERT_TRUE(click(c.leagues, kLeague));
    std::vector<std::string> clubs = rows(c.teams);
    ASSERT_GT(clubs.size(), 2u);
    ASSERT_TRUE(click(c.teams, clubs[2], true));
    EXPECT_EQ(screen().find_window("Error"), NULL_WIN) << "bp001d.loc is there";
    WINDOW w = book(std::string(city) + " " + nickname);
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("team_notebook_ballpark")));
    bool named = false;
    for (const Shown& s : shown(w)) named = named || trimmed(s.text) == "Harbor Park";
    EXPECT_TRUE(named);
    EXPECT_EQ(beside(w, "Capacity", 33 + 130, 33 + 250), "<no Capacity>") << "no club information file";
    // The park's fences, roof and foul ground, from its location file, each
    // value clear of its label.
    EXPECT_EQ(beside(w, "Center Field", 33 + 130, 33 + 215), "403");
    EXPECT_EQ(beside(w, "Right-Center Field", 33 + 130, 33 + 215), "383");
    EXPECT_EQ(beside(w, "Center Field", 33 + 215, 33 + 252), "14");
    EXPECT_EQ(beside(w, "Type", 33 + 130, 33 + 250), "Open air stadium");
    EXPECT_EQ(beside(w, "Surface", 33 + 130, 33 + 250), "Grass");
    EXPECT_EQ(beside(w, "Behind Home", 346 + 130, 346 + 250), "Large");
    // The effects chart: plot from (15 + 15, 145 + 10) to (240 - 15, 370 -
    // 85) of the right page, 130 pixels high. A home run effect of 20 fills
    // it; a double effect of 100 is half of it.
    // (Inside the bars' black outlines.)
    const int bottom = 12 + 370 - 85 - 2, left = 346 + 15 + 15;
    auto height = [&](int x) {
        int h = 0;
        while (h < 140 && screen_pixel(screen(), w, left + x, bottom - h) == 0x0000FF) ++h;
        return h;
    };
    auto heightOf = [&](int x, uint32_t colour) {
        int h = 0;
        while (h < 140 && screen_pixel(screen(), w, left + x, bottom - h) == colour) ++h;
        return h;
    };
    EXPECT_NEAR(height(12 + 7), 128, 2) << "home runs against left-handers: 20 x 0.05";
    EXPECT_NEAR(heightOf(138 + 7, 0x00FF00), 64, 2) << "doubles: (100 - 40) / 120";
    EXPECT_EQ(heightOf(163 + 7, 0xFF00FF), 0) << "triples 40: an empty bar";
    ASSERT_TRUE(screen().click_at(w, PNT{5, 5}));
    ASSERT_TRUE(settle());
}

// A game on both screens: the player list of the remote user's screen.
class StatsNotebookInGame : public TwoCopiesFixture<> {
protected:
    StatsNotebookInGame() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes, .game = "0 0"}) {}
};

TEST_F(StatsNotebookInGame, ADoubleClickOnALineupRowOpensThatPlayersNotebookOnTheClickingUsersScreen) {
    hs::Screen& screen = t.display().screen();
    WINDOW game = screen.find_window("Visitor Game");
    ASSERT_NE(game, NULL_WIN);
    ASSERT_EQ(t.scene(0, "game_option", "10 10").reply, "ok");
    ASSERT_EQ(t.scene(1, "game_option", "10 10").reply, "ok");
    // The home lineup on both lists; the remote user double-clicks its
    // first batter.
    const std::string rows = t.scene(1, "game_list", "6008").reply;
    ASSERT_EQ(rows.rfind("ok|", 0), 0u) << rows;
    ASSERT_TRUE(settle());
    std::vector<std::string> list;
    for (size_t at = 3, bar; at <= rows.size(); at = bar + 1) {
        bar = rows.find('|', at);
        if (bar == std::string::npos) bar = rows.size();
        list.push_back(rows.substr(at, bar - at));
    }
    ASSERT_GT(list.size(), 2u);
    const std::string row = trimmed(list[1]);
    // The heading row opens nothing.
    ASSERT_EQ(scene(1, "stats_game_row", "0").reply, "ok stats_game_row");
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(1, "stats_book")["book"], "none");
    ASSERT_EQ(scene(1, "stats_game_row", "1").reply, "ok stats_game_row");
    ASSERT_TRUE(settle());
    SceneValues remote = scene(1, "stats_book");
    EXPECT_EQ(remote["book"], "open") << remote.reply;
    EXPECT_EQ(scene(0, "stats_book")["book"], "none") << "only the clicking user's screen";
    // His tabs: the card (the sample shows cards), his kind's percentages,
    // ratings and notes.
    EXPECT_EQ(remote["tab0"], "CARD");
    EXPECT_TRUE(remote["tab1"] == "HITTING" || remote["tab1"] == "PITCHING") << remote.reply;
    EXPECT_EQ(remote["tab3"], "NOTES");
    // The notebook is titled with the row's player: his name begins the
    // row after its initial.
    WINDOW book = NULL_WIN;
    for (WINDOW w : screen.top_windows())
        if (const hs::Window* k = screen.find(w); k && k->title.find(" from ") != std::string::npos) book = w;
    ASSERT_NE(book, NULL_WIN);
    const std::string title = screen.find(book)->title;
    const std::string last = row.substr(row.find('.') + 1, 4);
    EXPECT_NE(title.find(last), std::string::npos) << title << " / " << row;
    EXPECT_TRUE(screen.snapshot(book, picture_snapshot("player_notebook_from_game")));
    ASSERT_TRUE(screen.click_at(book, PNT{5, 5}));
    ASSERT_TRUE(settle());
}

TEST_F(StatsNotebooks, WithoutCardsInTheNotebookAndWithoutAStatisticsRecordThreeTabsAndNoReplayColumn) {
    s_dir dir{};
    std::snprintf(dir.path, sizeof dir.path, "%s", rosters().c_str());
    UTeamList teams(dir, kLeagueKey, 1);
    UPlayerList* players = teams.GetPlayers(1);
    ASSERT_NE(players, nullptr);
    newplayer pitcher{};
    for (int r = 0; r < players->Count() && !pitcher.isPitcher(); ++r) pitcher = players->GetPlayer(r);
    ASSERT_TRUE(pitcher.isPitcher());
    const std::string open = std::string(kLeagueKey) + " " + std::to_string(teams.ConvertIndex(1)) + " " +
                             std::to_string(int(pitcher.code())) + " nostats";
    ASSERT_EQ(scene(1, "stats_option", "223 0").reply, "ok stats_option");
    ASSERT_EQ(scene(1, "stats_player", open).reply, "ok stats_player");
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(1, "stats_book").reply, "ok book=open tab=0 tabs=3 tab0=PITCHING tab1=RATINGS tab2=NOTES");
    char first[20] = {}, last[20] = {}, team[8] = {};
    pitcher.firstName(first, sizeof first);
    pitcher.lastName(last, sizeof last);
    pitcher.team(team, sizeof team);
    WINDOW w = book(std::string(first) + " " + last + " from " + team + " " + std::to_string(pitcher.year()));
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(turn(w, 2, 3, 0));
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_no_statistics")));
    bool replay = false, per9 = false;
    for (const Shown& s : shown(w)) {
        replay = replay || trimmed(s.text) == "Replay";
        per9 = per9 || trimmed(s.text) == "Hits Per 9IP";
    }
    EXPECT_FALSE(replay);
    EXPECT_FALSE(per9) << "the rows per nine innings need a statistics record";
    EXPECT_NE(beside(w, "HR Allowed", 33 + 150, 33 + 195), "<no HR Allowed>");
    ASSERT_EQ(scene(1, "stats_close").reply, "ok stats_close");
    ASSERT_EQ(scene(1, "stats_option", "223 1").reply, "ok stats_option");
}

}  // namespace stats_notebooks_test
