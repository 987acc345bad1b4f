// The player and club notebooks through both copies on the Northern
// Circuit's half-played season: opened from the remote user's main window
// (a double click on a player or a club), what each page shows against the
// league's files, the notes saved to the league's notes file, and the
// park's fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/lists.h"
#include "programs/display/executor.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"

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

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

}  // namespace

class StatsNotebooks : public TwoCopiesFixture<> {
protected:
    StatsNotebooks() : TwoCopiesFixture<>(TwoCopiesSetup{TwoCopies::kScenes}) {}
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
    std::string beside(WINDOW w, const std::string& label, int fromX, int toX) {
        int y = -1;
        for (const Shown& s : shown(w))
            if (trimmed(s.text) == label && y < 0) y = s.y;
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
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("player_notebook_card_remote")));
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
