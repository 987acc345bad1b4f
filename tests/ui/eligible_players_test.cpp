// The eligible players window through both copies on the sample league
// "2026 Northern Circuit": the roster limits that allow OK, what OK stores
// (statuses, the minor-league list in the club's control record, the
// roster file), the main window's Minor League item from the remote
// user's menu with its undo, and the game set-up's two linked windows with
// the ticks mirrored. The evidence: the roster file the host wrote, the
// host's statuses, and what each copy's window and the display show.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/game_records.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/minor_league.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace eligible_players_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kLeague = "2026NC";
// The roster file: a tag and the counts, the cards, then the control
// record; the minor-league slots are its bytes 7 to 41.
constexpr size_t kCards = 8;
constexpr size_t kCtrl = kCards + (kBatters + kPitchers) * sizeof(newplayer);
constexpr size_t kMinorsAt = kCtrl + newteamctrl::at::minorKeys;

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

class EligiblePlayers : public TwoCopiesTest {
protected:
    EligiblePlayers() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Roster(int slot = 0) { return fs::path(t.root()) / "data" / "rosters" / (std::string(kLeague) + ".T" + std::to_string(slot)); }
    // The club's card keys from its roster file (batters, then pitchers).
    std::vector<int> Keys(const Bytes& roster, int batters, int pitchers) {
        std::vector<int> keys;
        for (int i = 0; i < batters + pitchers; ++i) {
            const size_t at = kCards + size_t(i < batters ? i : kBatters + (i - batters)) * sizeof(newplayer) + card::kCode;
            keys.push_back(at < roster.size() ? roster[at] : -1);
        }
        return keys;
    }
    // Club 0 read on a side; its batter and pitcher counts.
    std::pair<int, int> Load(int side) {
        SceneValues v = t.scene(0, "eligibles_load", std::string(kLeague) + " 0 " + std::to_string(side));
        EXPECT_TRUE(v.ok()) << v.reply;
        return {std::atoi(v["batters"].c_str()), std::atoi(v["pitchers"].c_str())};
    }
    // The check boxes of a window on the remote screen, in creation order.
    std::vector<WINDOW> Boxes(WINDOW w) {
        std::vector<WINDOW> out;
        if (const hs::Window* win = Remote().find(w))
            for (WINDOW c : win->children)
                if (const hs::Window* k = Remote().find(c); k && k->type == WC_CHECKBOX) out.push_back(c);
        return out;
    }
    bool Enabled(WINDOW c) {
        const hs::Window* k = Remote().find(c);
        return k && k->enabled;
    }
    void Png(WINDOW w, const std::string& name) {
        const char* dir = std::getenv("KV_ELIGIBLE_PNG");
        const std::string path = (dir ? std::string(dir) : t.root()) + "/" + name + ".png";
        EXPECT_TRUE(Remote().snapshot(w, path)) << path;
    }
};

// n letters c then the rest r, for a side's count of players.
std::string statuses(int count, int n, char c, char r) {
    std::string s;
    for (int i = 0; i < count; ++i) s += i < n ? c : r;
    return s;
}

// OK by the roster limits: eligible batters 8 to 25, pitchers 1 to 15, at
// most 35 players sent down, and in a league game with the 40/25 method at
// most 25 eligible before September. Injured players ('J') neither count
// nor are sent down.
TEST_F(EligiblePlayers, TheRosterLimitsDecideWhetherOkIsAllowed) {
    const auto [nb, np] = Load(0);
    ASSERT_GE(nb, 26);
    ASSERT_EQ(np, 25);
    const std::string fortyTwentyFive = "13=1 129=1";
    struct Case {
        const char* name;
        int mode, batters, pitchers;
        char rest;  // the others' status
        std::string options;
        const char* ok;
    } cases[] = {
        {"eight batters and a pitcher", 0, 8, 1, 'J', "", "1"},
        {"seven batters", 0, 7, 1, 'J', "", "0"},
        {"twenty-six batters", 0, 26, 1, 'J', "", "0"},
        {"no pitcher", 0, 8, 0, 'J', "", "0"},
        {"sixteen pitchers", 0, 8, 16, 'J', "", "0"},
        {"the most of each", 0, 25, 15, 'J', "", "1"},
        {"more than 35 sent down", 0, 8, 1, 'I', "", "0"},
        {"40/25 in August", 1, 20, 6, 'J', fortyTwentyFive + " -2=4", "0"},
        {"40/25 in September", 1, 20, 6, 'J', fortyTwentyFive + " -2=5", "1"},
        {"40/25 rules no exhibition", 1, 20, 6, 'J', "13=0 129=1 -2=4", "1"},
    };
    for (const Case& c : cases) {
        const std::string args = std::to_string(c.mode) + " " + statuses(nb, c.batters, 'E', c.rest) + " " +
                                 statuses(np, c.pitchers, 'E', c.rest) + (c.options.empty() ? "" : " " + c.options);
        SceneValues opened = t.scene(0, "eligibles_open", "0 " + args);
        ASSERT_EQ(opened["started"], "1") << c.name << ": " << opened.reply;
        EXPECT_EQ(opened["result"], "0") << c.name << ": Run does not wait";
        SceneValues state = t.scene(0, "eligibles_state");
        EXPECT_EQ(state["ok"], c.ok) << c.name;
        EXPECT_EQ(state["editable"], "1") << c.name;
        // An injured player's box is disabled and not ticked.
        if (c.rest == 'J') {
            EXPECT_EQ(state["ticks"][size_t(nb - 1)], '0') << c.name;
            EXPECT_EQ(state["enabled"][size_t(nb - 1)], '0') << c.name;
        }
        ASSERT_TRUE(t.scene(0, "eligibles_command", "2").ok());
        EXPECT_EQ(t.scene(0, "eligibles_state")["open"], "0") << c.name << ": Cancel closes";
    }
}

// OK: a ticked 'G' stays 'G', an unticked box goes to the minors ('I'), an
// injured player stays 'J'; the minor leaguers are listed in the control
// record, and a league game's window writes the roster. OK with nothing
// changed sets no result and lists nothing.
TEST_F(EligiblePlayers, OkStoresTheStatusesAndTheMinorLeagueList) {
    const auto [nb, np] = Load(0);
    const Bytes before = readfile(Roster());
    const std::vector<int> keys = Keys(before, nb, np);
    // Batter 0 'G', 1 eligible, 2 injured; 20 batters and 12 pitchers
    // eligible, the rest in the minors already.
    std::string bat = "GEJ" + statuses(nb - 3, 17, 'E', 'I');
    std::string pit = statuses(np, 12, 'E', 'I');
    ASSERT_TRUE(t.scene(0, "eligibles_open", "0 1 " + bat + " " + pit + " 13=0 25=0").ok());
    ASSERT_EQ(t.scene(0, "eligibles_state")["ok"], "1");
    ASSERT_TRUE(t.scene(0, "eligibles_tick", "1").ok());
    SceneValues ticked = t.scene(0, "eligibles_state");
    EXPECT_EQ(ticked["ticks"].substr(0, 3), "100");
    ASSERT_TRUE(t.scene(0, "eligibles_command", "1").ok());
    SceneValues host = t.scene(0, "eligibles_state");
    EXPECT_EQ(host["open"], "0");
    EXPECT_EQ(host["result"], "1");
    // The window is gone: the statuses and the list are read on a fresh
    // window over the same side.
    ASSERT_TRUE(t.scene(0, "eligibles_open", "0 1 - - 13=0").ok());
    SceneValues after = t.scene(0, "eligibles_state");
    EXPECT_EQ(after["status"].substr(0, 3), "GIJ");
    EXPECT_EQ(after["result"], "0") << "a new window clears the result";
    std::string expected;
    for (int i = 0; i < nb; ++i)
        if (i == 1 || (i >= 20 && i != 2)) expected.append(expected.empty() ? "" : ",").append(std::to_string(keys[size_t(i)]));
    for (int i = 12; i < np; ++i) expected += "," + std::to_string(keys[size_t(nb + i)]);
    EXPECT_EQ(after["minors"], expected);
    EXPECT_EQ(readfile(Roster()), before) << "an exhibition's window writes no roster";

    // The same window in a league game writes the roster, the list in its
    // control record.
    ASSERT_TRUE(t.scene(0, "eligibles_command", "2").ok());
    ASSERT_TRUE(t.scene(0, "eligibles_open", "0 1 - - 13=1").ok());
    ASSERT_TRUE(t.scene(0, "eligibles_tick", "3").ok());
    ASSERT_TRUE(t.scene(0, "eligibles_command", "1").ok());
    const Bytes written = readfile(Roster());
    ASSERT_EQ(written.size(), before.size());
    std::vector<int> listed;
    for (size_t i = 0; i < size_t(kMinorSlots) && written[kMinorsAt + i]; ++i) listed.push_back(written[kMinorsAt + i]);
    EXPECT_EQ(listed.size(), size_t(2 + (nb - 20) + (np - 12))) << "batters 1, 3 and 20 on, pitchers 12 on";
    EXPECT_EQ(listed.front(), keys[1]);
    EXPECT_EQ(listed[1], keys[3]);
    for (size_t i = 0; i < written.size(); ++i)
        if (written[i] != before[i]) { EXPECT_TRUE(i >= kMinorsAt && i < kMinorsAt + kMinorSlots) << "byte " << i; }

    // Nothing changed and no manual lineup: no result, the list untouched.
    const Bytes listedBytes(written.begin() + long(kMinorsAt), written.begin() + long(kMinorsAt + kMinorSlots));
    ASSERT_TRUE(t.scene(0, "eligibles_open", "0 1 - - 13=1 25=0").ok());
    ASSERT_TRUE(t.scene(0, "eligibles_command", "1").ok());
    SceneValues unchanged = t.scene(0, "eligibles_state");
    EXPECT_EQ(unchanged["open"], "0");
    EXPECT_EQ(unchanged["result"], "0");
    EXPECT_EQ(readfile(Roster()), written);
}

// The remote user's Minor League: the window waits for his OK on his own
// screen, the players he sent down are listed in the club's roster file,
// a second opening shows them unticked, and Undo puts the file back byte
// for byte.
TEST_F(EligiblePlayers, MinorLeagueFromTheRemoteUsersMenuWritesTheListWithUndo) {
    SceneValues names = t.scene(1, "manager_select", "0 - - leagues");
    ASSERT_TRUE(names.ok()) << names.reply;
    std::vector<std::string> leagues;
    {
        std::string all = names["names"];
        for (size_t at = 0, next; at <= all.size(); at = next + 1) {
            next = all.find('|', at);
            if (next == std::string::npos) next = all.size();
            leagues.push_back(all.substr(at, next - at));
        }
    }
    const auto it = std::find(leagues.begin(), leagues.end(), "2026_Northern_Circuit");
    ASSERT_NE(it, leagues.end()) << names["names"];
    const std::string row = std::to_string(it - leagues.begin());
    for (int side : {0, 1}) ASSERT_TRUE(t.scene(side, "manager_select", row + " 1 - teams").ok());
    ASSERT_TRUE(t.settle());
    const auto [nb, np] = Load(0);
    const Bytes before = readfile(Roster());
    ASSERT_FALSE(before.empty());
    WINDOW manager = Remote().find_window("Manager");
    ASSERT_NE(manager, NULL_WIN);
    ASSERT_TRUE(Remote().choose_menu(manager, CMD_MINOR_LEAGUE));
    WINDOW w = t.display().wait_window("Eligible Players", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    WINDOW ok = ready_control(t, w, "OK");
    ASSERT_NE(ok, NULL_WIN);
    std::vector<WINDOW> boxes = Boxes(w);
    ASSERT_EQ(boxes.size(), size_t(nb + np));
    EXPECT_FALSE(Enabled(ok)) << "every player eligible is over the limits";
    const std::vector<int> keys = Keys(before, nb, np);
    // Down go the first batters past 25 and the first ten pitchers.
    std::vector<int> down;
    for (int i = 0; i < nb - 25; ++i) down.push_back(i);
    for (int i = 0; i < 10; ++i) down.push_back(nb + i);
    for (int i : down) {
        ASSERT_TRUE(Remote().click(boxes[size_t(i)]));
        ASSERT_TRUE(t.settle());
    }
    EXPECT_TRUE(Enabled(ok));
    Png(w, "minor_league");
    ASSERT_TRUE(Remote().click(ok));
    ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(w) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());

    const Bytes written = readfile(Roster());
    ASSERT_EQ(written.size(), before.size());
    for (size_t s = 0; s < down.size(); ++s) EXPECT_EQ(written[kMinorsAt + s], keys[size_t(down[s])]) << "slot " << s;
    EXPECT_EQ(written[kMinorsAt + down.size()], 0);
    for (size_t i = 0; i < written.size(); ++i)
        if (written[i] != before[i]) { EXPECT_TRUE(i >= kMinorsAt && i < kMinorsAt + kMinorSlots) << "byte " << i; }

    // Opened again: the minor leaguers unticked, OK allowed at once.
    ASSERT_TRUE(Remote().choose_menu(manager, CMD_MINOR_LEAGUE));
    w = t.display().wait_window("Eligible Players", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    ok = ready_control(t, w, "OK");
    ASSERT_NE(ok, NULL_WIN);
    EXPECT_TRUE(Enabled(ok));
    boxes = Boxes(w);
    ASSERT_EQ(boxes.size(), size_t(nb + np));
    auto checked = [&](int i) { return Remote().find(boxes[size_t(i)])->checked; };
    for (int i : down) EXPECT_FALSE(checked(i)) << i;
    EXPECT_TRUE(checked(nb - 1));
    Png(w, "minor_league_again");
    WINDOW cancel = ready_control(t, w, "Cancel");
    ASSERT_TRUE(Remote().click(cancel));
    ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(w) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(readfile(Roster()), written) << "Cancel writes nothing";

    ASSERT_TRUE(Remote().choose_menu(manager, CMD_UNDO));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(readfile(Roster()), before);
}

// The game set-up's Eligibles button opens the window on both screens,
// linked: the side's own user ticks, the other copy's window follows and
// takes no input, and OK closes both and tells the set-up.
TEST_F(EligiblePlayers, TheGameSetUpOpensLinkedWindowsThatMirrorTheTicks) {
    ASSERT_EQ(t.host("menu Manager " + std::to_string(CMD_NEW_GAME)), "ok menu");
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
    for (const char* line : {"0 0", "1 0", "3 0", "4 1", "5 4", "6 9", "8 0"})
        ASSERT_EQ(t.host(std::string("select \"Game Setup\" ") + line), "ok select") << line;
    ASSERT_TRUE(t.settle());
    // The home team's button: the host user's side.
    ASSERT_EQ(t.host("click \"Game Setup\" Eligibles 1"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Eligible Players\""), "count 1");
    WINDOW w = t.display().wait_window("Eligible Players", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    SceneValues host = t.scene(0, "eligibles_state"), remote = t.scene(1, "eligibles_state");
    EXPECT_EQ(host["side"], "0");
    EXPECT_EQ(host["editable"], "1");
    EXPECT_EQ(remote["editable"], "0");
    EXPECT_EQ(host["peer"], "1");
    EXPECT_EQ(remote["peer"], "1");
    EXPECT_EQ(remote["ticks"], host["ticks"]);
    std::vector<WINDOW> boxes = Boxes(w);
    ASSERT_FALSE(boxes.empty());
    for (WINDOW b : boxes) EXPECT_FALSE(Enabled(b)) << "the remote user watches";
    EXPECT_FALSE(Enabled(Remote().find_control(w, "OK")));
    EXPECT_EQ(Remote().find(w)->cursor, CURSOR_WAIT);

    // The host user unticks his first eligible player: both windows show it.
    const size_t first = host["ticks"].find('1');
    ASSERT_NE(first, std::string::npos);
    ASSERT_TRUE(t.scene(0, "eligibles_tick", std::to_string(first)).ok());
    ASSERT_TRUE(t.settle());
    host = t.scene(0, "eligibles_state");
    remote = t.scene(1, "eligibles_state");
    EXPECT_EQ(host["ticks"][first], '0');
    EXPECT_EQ(remote["ticks"], host["ticks"]);
    const hs::Window* box = Remote().find(boxes[first]);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->checked) << "the display shows the mirrored tick";
    Png(w, "eligibles_watching");
    // A forged click in the watching copy changes nothing.
    ASSERT_TRUE(t.scene(1, "eligibles_command", "1").ok());
    EXPECT_EQ(t.scene(1, "eligibles_state")["open"], "1");

    ASSERT_EQ(t.host("click \"Eligible Players\" OK"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Eligible Players\""), "count 0");
    EXPECT_TRUE(t.display().pump_until([&] { return Remote().find(w) == nullptr; }, TwoCopies::kWaitMs));
    EXPECT_EQ(t.scene(1, "eligibles_state")["open"], "0");
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
}

}  // namespace

}  // namespace eligible_players_test
