// The computer draft: how the pick moves from club to club and round to
// round, and the draft run from the main window of either copy: the draft
// order window "Pickvane", the picks the host signs, the draft log, the
// team on the clock in red, and the draft's own league kept whatever
// league the user looks at.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/split_text.h"
#include "tests/ui/two_copies.h"
#include "ui/league/draft_state.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace draft_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

// ------------------------------------------------------------ progression

struct Progression {
    const char* name;
    int32_t type;
    int clubs, rounds;
    // Each pick's position, '*' before one that opens a round (its
    // heading in the log), until the draft ends.
    const char* picks;
};

std::string walk(const Progression& p) {
    UDraftState d;
    d.orderType = p.type;
    d.teamCount = int16_t(p.clubs);
    d.rounds = int16_t(p.rounds);
    std::string out;
    for (int step = 0; step < 1000; ++step) {
        d.Advance();
        if (d.Finished()) break;
        out.append(out.empty() ? "" : " ").append(d.FirstOfRound() ? "*" : "").append(std::to_string(d.position));
    }
    return out;
}

TEST(DraftProgression, PicksRunInTheOrderTypesOrder) {
    const Progression cases[] = {
        {"straight", UDraftState::Straight, 3, 2, "*0 1 2 *0 1 2"},
        {"serpentine", UDraftState::Serpentine, 3, 3, "*0 1 2 *2 1 0 *0 1 2"},
        {"levelled", UDraftState::AutoLevel, 3, 2, "*0 1 2 *0 1 2"},
        {"one club serpentine", UDraftState::Serpentine, 1, 3, "*0 *0 *0"},
        {"no rounds", UDraftState::Straight, 3, 0, ""},
    };
    for (const Progression& p : cases) EXPECT_EQ(walk(p), p.picks) << p.name;
}

TEST(DraftProgression, TheRoundGoesUpOnlyWhenThePickWrapsAndLevellingIsAskedThen) {
    UDraftState d;
    d.orderType = UDraftState::AutoLevel;
    d.teamCount = 3;
    d.rounds = 2;
    std::vector<int> levelled;
    for (int pick = 1; pick <= 7; ++pick) {
        if (d.Advance() == UDraftState::NewRoundLevelled) levelled.push_back(pick);
        EXPECT_EQ(d.round, pick <= 3 ? 1 : pick <= 6 ? 2 : 3) << pick;
    }
    // Levelled when round 2 starts and when round 3 would (the draft ends).
    EXPECT_EQ(levelled, (std::vector<int>{4, 7}));
    EXPECT_TRUE(d.Finished());
}

// ------------------------------------------------------ the main window

Bytes bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

class Draft : public TwoCopiesFixture<> {
protected:
    Draft() : TwoCopiesFixture<>(setup()) {}
    static TwoCopiesSetup setup() {
        TwoCopiesSetup s;
        s.programs = TwoCopies::kScenes;
        return s;
    }
    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 0, rows));
        demo = rows.demo;
        northern = rows.northern;
        // The sample's clubs are full: each gets room for three batters and
        // three pitchers.
        Select(0, std::to_string(demo) + " - - leagues");
        ASSERT_EQ(scene(0, "roster_make_room", "3").reply, "ok");
    }

    fs::path rosters() { return fs::path(t.root()) / "data" / "rosters"; }
    std::map<std::string, Bytes> files(const std::string& key = "") {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::directory_iterator(rosters())) {
            const std::string n = e.path().filename().string();
            if (e.is_regular_file() && n[0] != '.' && n.rfind(key, 0) == 0) out[n] = bytes_of(e.path());
        }
        return out;
    }
    // The draft log's lines (none when there is no log).
    std::vector<std::string> log(const std::string& name = "DraftDM.PRT") {
        for (const auto& e : fs::recursive_directory_iterator(t.root()))
            if (e.path().filename() == name) {
                std::ifstream in(e.path());
                std::vector<std::string> lines;
                for (std::string l; std::getline(in, l);) lines.push_back(l);
                return lines;
            }
        return {};
    }
    SceneValues Select(int side, const std::string& args) {
        SceneValues v = scene(side, "manager_select", args);
        EXPECT_TRUE(v.ok()) << v.reply;
        EXPECT_TRUE(settle());
        return v;
    }
    int Players(int league, int club) { return std::stoi(Select(0, std::to_string(league) + " " + std::to_string(club) + " - teams")["players"]); }
    SceneValues State(int side = 0) {
        SceneValues v = scene(side, "draft_state");
        EXPECT_TRUE(v.ok()) << v.reply;
        return v;
    }
    // The host user starts the draft of the selected league: rounds typed,
    // the choices clicked in "Pickvane", then OK.
    void StartOnHost(const std::string& rounds, const std::vector<std::string>& clicks = {},
                     const std::string& snapshot = "") {
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_DRAFT)));
        ASSERT_EQ(t.host("wait-enabled Pickvane"), "");
        // The rounds field (the list's scroll bar is the first control
        // without a title).
        ASSERT_EQ(t.host("click Pickvane \"\" 1"), "ok click");
        ASSERT_EQ(t.host("type " + rounds), "ok type");
        for (const std::string& c : clicks) ASSERT_EQ(t.host("click Pickvane \"" + c + "\""), "ok click") << c;
        if (!snapshot.empty()) {
            ASSERT_EQ(t.host("snapshot Pickvane " + picture_snapshot(snapshot)), "ok snapshot"); }
        ASSERT_EQ(t.host("click Pickvane OK"), "ok click");
        ASSERT_EQ(t.host_reply(), "ok ran");
        ASSERT_TRUE(settle());
    }
    // The host user releases every player of the Demo club on that row
    // (they join the free agents).
    void ReleaseClub(int club) {
        Select(0, std::to_string(demo) + " " + std::to_string(club) + " - teams");
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_RELEASE_ALL)));
        ASSERT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
        ASSERT_EQ(t.host("click \"FINAL WARNING\" Yes"), "ok click");
        ASSERT_EQ(t.host_reply(), "ok ran");
    }
    void RunOnHost(MENU_TAG tag) {
        ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(tag)).reply, "ok ran") << tag;
        ASSERT_TRUE(settle());
    }
    // The clubs named in the log's picks, round by round.
    static std::vector<std::vector<std::string>> rounds(const std::vector<std::string>& lines) {
        std::vector<std::vector<std::string>> out;
        for (const std::string& l : lines) {
            if (l.rfind("[1]Round ", 0) == 0) out.emplace_back();
            const size_t at = l.find(" drafts ");
            if (at != std::string::npos && !out.empty()) out.back().push_back(l.substr(0, at));
        }
        return out;
    }

    int demo = -1, northern = -1;
};

TEST_F(Draft, AStraightDraftWithEveryClubAutomaticPicksEveryRoundAtOnceAndLogsIt) {
    Select(0, std::to_string(demo) + " - - leagues");
    const std::vector<std::string> clubs = split(State()["teams"], '|');
    ASSERT_EQ(clubs.size(), 5u);  // the free agents and four clubs
    std::vector<int> before;
    for (int club = 0; club <= 4; ++club) before.push_back(Players(demo, club));
    ASSERT_GE(before[0], 8);
    const std::map<std::string, Bytes> northernFiles = files("2026NC");
    Select(0, std::to_string(demo) + " - - leagues");

    StartOnHost("2", {}, "draft_order_window");

    EXPECT_EQ(State()["active"], "0");
    EXPECT_EQ(State()["leaguered"], "-1");
    EXPECT_EQ(scene(0, "manager_menus")["title206"], "~Pickvane");
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "[1]Drafting Report for 2026DM");
    EXPECT_EQ(lines[1], "[1]Round 1");
    EXPECT_EQ(lines[6], "[1]Round 2");
    // Straight: the clubs in the league's order in both rounds, each
    // signing the player it names.
    std::vector<std::string> order(clubs.begin() + 1, clubs.end());
    for (std::string& c : order) std::replace(c.begin(), c.end(), '_', ' ');
    EXPECT_EQ(rounds(lines), (std::vector<std::vector<std::string>>{order, order}));
    for (const std::string& l : lines)
        if (l.find(" drafts ") != std::string::npos) { EXPECT_EQ(l[l.find(" drafts ") + 9], '.') << l; }
    EXPECT_EQ(Players(demo, 0), before[0] - 8);
    for (int club = 1; club <= 4; ++club) EXPECT_EQ(Players(demo, club), before[club] + 2) << club;
    // Draft steps are not undoable; the other league is untouched.
    EXPECT_EQ(scene(0, "manager_menus")["title32026"], "Can't_Undo");
    EXPECT_TRUE(files("2026NC") == northernFiles);
}

TEST_F(Draft, SerpentineRoundsTurnAtEachEnd) {
    Select(0, std::to_string(demo) + " - - leagues");
    StartOnHost("2", {"Serpentine"});
    EXPECT_EQ(State()["active"], "0");
    const std::vector<std::string> lines = log();
    const std::vector<std::vector<std::string>> r = rounds(lines);
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0].size(), 4u);
    EXPECT_EQ(r[1], std::vector<std::string>(r[0].rbegin(), r[0].rend()));
    // The second round's heading stands before the last club's pick.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[6], "[1]Round 2");
    EXPECT_EQ(lines[7].rfind(r[0][3] + " drafts ", 0), 0u) << lines[7];
}

// A club with no players rates 0 and picks first in the levelled order;
// every round the order is worked out again and every club picks once.
TEST_F(Draft, AutoLevelPutsTheWeakestClubFirst) {
    Select(0, std::to_string(demo) + " - - leagues");
    const std::vector<std::string> clubs = split(State()["teams"], '|');
    ASSERT_EQ(clubs.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(ReleaseClub(3));
    ASSERT_EQ(Players(demo, 3), 0);
    Select(0, std::to_string(demo) + " - - leagues");

    StartOnHost("2", {"Auto Level"}, "draft_order_auto_level");

    std::string emptied = clubs[3];
    std::replace(emptied.begin(), emptied.end(), '_', ' ');
    const std::vector<std::vector<std::string>> r = rounds(log());
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0].size(), 4u);
    EXPECT_EQ(r[0][0], emptied);
    for (const std::vector<std::string>& round : r) {
        std::vector<std::string> sorted = round, all(clubs.begin() + 1, clubs.end());
        for (std::string& c : all) std::replace(c.begin(), c.end(), '_', ' ');
        std::sort(sorted.begin(), sorted.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(sorted, all);
    }
    EXPECT_EQ(Players(demo, 3), 2);
}

// The remote user runs a draft in which he picks for every club: each
// club waits on the clock in red; looking at another league leaves the
// draft alone, and its next step shows the draft's league again.
TEST_F(Draft, TheRemoteUserPicksForHisClubsAndTheDraftKeepsItsLeague) {
    hs::Screen& screen = t.display().screen();
    Select(1, std::to_string(demo) + " - - leagues");
    const std::vector<std::string> clubs = split(State(1)["teams"], '|');
    ASSERT_EQ(clubs.size(), 5u);
    const std::map<std::string, Bytes> northernFiles = files("2026NC");
    WINDOW manager = screen.find_window("Manager");
    ASSERT_NE(manager, NULL_WIN);
    ASSERT_TRUE(screen.choose_menu(manager, CMD_DRAFT));
    WINDOW pick = t.display().wait_window("Pickvane", TwoCopies::kWaitMs);
    ASSERT_NE(pick, NULL_WIN);
    WINDOW manual = ready_control(t, pick, "All Manual");
    ASSERT_NE(manual, NULL_WIN);
    // OK waits for a number of rounds above 0.
    WINDOW ok = screen.find_control(pick, "OK");
    ASSERT_NE(ok, NULL_WIN);
    EXPECT_FALSE(screen.find(ok)->enabled);
    EXPECT_TRUE(screen.find(ok)->flags & CTL_FLAG_DEFAULT) << "OK is the default button";
    WINDOW rounds = NULL_WIN;
    for (WINDOW c : screen.find(pick)->children)
        if (screen.find(c)->type == WC_EDIT) rounds = c;
    ASSERT_NE(rounds, NULL_WIN);
    ASSERT_TRUE(screen.click(rounds));
    ASSERT_TRUE(screen.type("1"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen.click(manual));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen.find(ok)->enabled);
    ASSERT_TRUE(screen.click(ok));
    ASSERT_TRUE(settle());
    ASSERT_EQ(screen.find_window("Pickvane"), NULL_WIN);

    // The first club is on the clock, red on the remote user's screen.
    SceneValues s = State(1);
    EXPECT_EQ(s["active"], "1");
    EXPECT_EQ(s["position"], "0");
    EXPECT_EQ(s["teamred"], "1");
    EXPECT_EQ(s["leaguered"], std::to_string(demo));
    std::string first = clubs[1], second = clubs[2];
    std::replace(first.begin(), first.end(), '_', ' ');
    std::replace(second.begin(), second.end(), '_', ' ');
    const std::vector<std::string> red = t.display().shown_texts(manager, 0, 1 << 15, true);
    EXPECT_NE(std::find(red.begin(), red.end(), first), red.end());
    EXPECT_TRUE(screen.snapshot(manager, picture_snapshot("draft_clock_remote")));

    // Another league looked at: no club of it is on the clock, and the
    // draft stands where it was.
    Select(1, std::to_string(northern) + " 1 - teams");
    s = State(1);
    EXPECT_EQ(s["active"], "1");
    EXPECT_EQ(s["position"], "0");
    EXPECT_EQ(s["teamred"], "-1");
    // A pass from there is the first club's, in the draft's league.
    ASSERT_TRUE(screen.choose_menu(manager, CMD_DRAFT_PASS));
    ASSERT_TRUE(settle());
    s = State(1);
    EXPECT_EQ(s["position"], "1");
    EXPECT_EQ(s["teamred"], "2");
    EXPECT_EQ(split(s["teams"], '|'), clubs);
    // The second club drafts the first free agent the user chooses.
    const int agents = Players(demo, 0);
    Select(1, std::to_string(demo) + " 0 0 players");
    ASSERT_TRUE(screen.choose_menu(manager, CMD_DRAFT_PLAYER));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Players(demo, 0), agents - 1);
    EXPECT_EQ(State(1)["teamred"], "3");
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], first + " passes");
    EXPECT_EQ(lines[3].rfind(second + " drafts ", 0), 0u) << lines[3];
    // Stopped from the menu: the picks stay, the marks go.
    ASSERT_TRUE(screen.choose_menu(manager, CMD_DRAFT));
    ASSERT_TRUE(settle());
    s = State(1);
    EXPECT_EQ(s["active"], "0");
    EXPECT_EQ(s["leaguered"], "-1");
    EXPECT_EQ(s["teamred"], "-1");
    EXPECT_EQ(Players(demo, 0), agents - 1);
    EXPECT_TRUE(files("2026NC") == northernFiles);
}

// Without a draft, a recommendation marks the club and selects the best
// free agent of the category; drafting him is one undoable operation.
TEST_F(Draft, ARecommendedPlayerDraftedOutsideADraftIsUndoneByteForByte) {
    const std::map<std::string, Bytes> before = files("2026DM");
    const int agents = Players(demo, 0), club = Players(demo, 2);
    Select(0, std::to_string(demo) + " 2 - teams");
    // The free agents hold no starting pitcher: nothing is recommended.
    RunOnHost(CMD_RECOMMEND_FIRST + 1);
    EXPECT_EQ(scene(0, "manager_sort")["selected"], "0");
    RunOnHost(CMD_RECOMMEND_FIRST + 2);  // a relief pitcher
    SceneValues s = State();
    EXPECT_EQ(s["teamred"], "2");
    SceneValues sort = scene(0, "manager_sort");
    EXPECT_EQ(sort["who"], "2");
    EXPECT_EQ(sort["type"], "2");
    EXPECT_EQ(sort["selected"], "1");
    RunOnHost(CMD_DRAFT_PLAYER);
    EXPECT_EQ(scene(0, "manager_menus")["title32026"], "Undo_Draft_Player");
    EXPECT_EQ(Players(demo, 0), agents - 1);
    EXPECT_EQ(Players(demo, 2), club + 1);
    EXPECT_TRUE(log().empty());
    RunOnHost(CMD_UNDO);
    EXPECT_TRUE(files("2026DM") == before);
}

}  // namespace

namespace {

// The draft order window on the remote user's screen: a double click
// switches a club between the computer and the user, a club dragged into
// the gap before the first row picks first, "Auto Level" greys the hint
// and lets no row be dragged, and Cancel starts no draft.
TEST_F(Draft, TheRemoteUserSetsTheOrderAndWhoPicksInPickvane) {
    hs::Screen& screen = t.display().screen();
    Select(1, std::to_string(demo) + " - - leagues");
    std::vector<std::string> clubs = split(State(1)["teams"], '|');
    ASSERT_EQ(clubs.size(), 5u);
    clubs.erase(clubs.begin());
    for (std::string& c : clubs) std::replace(c.begin(), c.end(), '_', ' ');
    WINDOW manager = screen.find_window("Manager");
    ASSERT_TRUE(screen.choose_menu(manager, CMD_DRAFT));
    WINDOW pick = t.display().wait_window("Pickvane", TwoCopies::kWaitMs);
    ASSERT_NE(pick, NULL_WIN);
    ASSERT_NE(ready_control(t, pick, "Cancel"), NULL_WIN);
    auto rows = [&] {
        std::vector<std::string> out;
        for (const std::string& s : t.display().shown_texts(pick))
            if (s.find(" (Auto)") != std::string::npos || s.find(" (Manual)") != std::string::npos)
                out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
        return out;
    };
    ASSERT_EQ(rows(), (std::vector<std::string>{clubs[0] + " (Auto)", clubs[1] + " (Auto)", clubs[2] + " (Auto)",
                                                 clubs[3] + " (Auto)"}));
    // A double click on the second club: the user picks for it.
    const std::optional<PNT> second = t.display().text_point(pick, clubs[1] + " (Auto)");
    ASSERT_TRUE(second);
    for (int16_t type : {E_MOUSE_DOWN, E_MOUSE_UP, E_MOUSE_DBL, E_MOUSE_UP}) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = *second;
        screen.post(pick, ev);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows()[1], clubs[1] + " (Manual)");
    // The fourth club dragged into the gap before the first row.
    const std::optional<PNT> first = t.display().text_point(pick, clubs[0] + " (Auto)");
    const std::optional<PNT> fourth = t.display().text_point(pick, clubs[3] + " (Auto)");
    ASSERT_TRUE(first && fourth);
    const int pitch = (second->v - first->v);
    ASSERT_TRUE(t.display().click_text(pick, clubs[3] + " (Auto)"));
    ASSERT_TRUE(settle());
    t.display().drag(pick, *fourth, PNT{int16_t(first->v - pitch / 2), first->h});
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), (std::vector<std::string>{clubs[3] + " (Auto)", clubs[0] + " (Auto)",
                                                 clubs[1] + " (Manual)", clubs[2] + " (Auto)"}));
    // "Auto Level": a drag moves nothing.
    ASSERT_TRUE(screen.click(screen.find_control(pick, "Auto Level")));
    ASSERT_TRUE(settle());
    const std::vector<std::string> levelled = rows();
    const std::optional<PNT> last = t.display().text_point(pick, clubs[2] + " (Auto)");
    ASSERT_TRUE(last);
    ASSERT_TRUE(t.display().click_text(pick, clubs[2] + " (Auto)"));
    ASSERT_TRUE(settle());
    t.display().drag(pick, *last, PNT{int16_t(first->v - pitch / 2), first->h});
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), levelled);
    EXPECT_TRUE(screen.snapshot(pick, picture_snapshot("draft_order_remote")));
    ASSERT_TRUE(screen.click(screen.find_control(pick, "Cancel")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen.find_window("Pickvane"), NULL_WIN);
    EXPECT_EQ(State(1)["active"], "0");
    EXPECT_TRUE(log().empty());
}

}  // namespace

namespace {

// During a draft, free agents dragged onto a club of the draft's league are
// that pick; dragged onto a club of another league they are only signed:
// the draft neither logs nor moves on.
TEST_F(Draft, FreeAgentsDroppedInAnotherLeagueAreNoPickOfTheDraft) {
    Select(0, std::to_string(northern) + " - - leagues");
    ASSERT_EQ(scene(0, "roster_make_room", "3").reply, "ok");
    Select(0, std::to_string(demo) + " - - leagues");
    StartOnHost("1", {"All Manual"});
    ASSERT_EQ(State()["position"], "0");
    const std::map<std::string, Bytes> demoFiles = files("2026DM");
    const int northernClub = Players(northern, 1);
    Select(0, std::to_string(northern) + " 0 0 players");
    ASSERT_EQ(scene(0, "manager_drop_players", "1").reply, "ok");
    ASSERT_TRUE(settle());
    EXPECT_EQ(Players(northern, 1), northernClub + 1);
    SceneValues s = State();
    EXPECT_EQ(s["active"], "1");
    EXPECT_EQ(s["position"], "0");
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(files("2026DM") == demoFiles);
    // Onto the club on the clock in the draft's league: its pick.
    const int club = Players(demo, 1);
    Select(0, std::to_string(demo) + " 0 0 players");
    ASSERT_EQ(scene(0, "manager_drop_players", "1").reply, "ok");
    ASSERT_TRUE(settle());
    EXPECT_EQ(Players(demo, 1), club + 1);
    EXPECT_EQ(State()["position"], "1");
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find(" drafts "), std::string::npos) << lines[2];
}

}  // namespace

namespace {

// Three rounds of four clubs ask for twelve picks; the ten free agents run
// out first, and the draft ends there.
TEST_F(Draft, TheDraftEndsWhenTheFreeAgentsRunOut) {
    const int agents = Players(demo, 0);
    ASSERT_EQ(agents, 10);
    Select(0, std::to_string(demo) + " - - leagues");
    StartOnHost("3");
    EXPECT_EQ(State()["active"], "0");
    EXPECT_EQ(Players(demo, 0), 0);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" drafts ") != std::string::npos; }),
              10);
    EXPECT_EQ(lines.back().find("[1]Round"), std::string::npos) << lines.back();
}

}  // namespace

namespace {

// Free agents signed by one drop are one pick: the log's headings stand
// once before them. A computer pick chosen from the menu is the club's pick
// and puts the next club on the clock. The main window made again (its
// toolbar switched on) keeps the draft where it stands.
TEST_F(Draft, MenuPicksMoveTheClockAndTheDraftOutlivesTheMainWindowMadeAgain) {
    Select(0, std::to_string(demo) + " - - leagues");
    const std::vector<std::string> clubs = split(State()["teams"], '|');
    ASSERT_EQ(clubs.size(), 5u);
    StartOnHost("1", {"All Manual"});
    ASSERT_EQ(State()["position"], "0");
    Select(0, std::to_string(demo) + " 0 0,1 players");
    ASSERT_EQ(scene(0, "manager_drop_players", "1").reply, "ok");
    ASSERT_TRUE(settle());
    ASSERT_EQ(State()["position"], "1");

    RunOnHost(CMD_COMPUTER_PICK);
    SceneValues s = State();
    EXPECT_EQ(s["position"], "2");
    EXPECT_EQ(s["teamred"], "3");

    ASSERT_EQ(scene(0, "manager_toolbar", "1").reply, "ok manager_toolbar");
    ASSERT_TRUE(settle());
    s = State();
    EXPECT_EQ(s["active"], "1");
    EXPECT_EQ(s["position"], "2");
    EXPECT_EQ(s["leaguered"], std::to_string(demo));
    EXPECT_EQ(s["teamred"], "3");
    EXPECT_EQ(scene(0, "manager_menus")["title206"], "Stop_~Pickvane");
    RunOnHost(CMD_DRAFT_PASS);
    EXPECT_EQ(State()["position"], "3");

    std::vector<std::string> names(clubs.begin() + 1, clubs.end());
    for (std::string& c : names) std::replace(c.begin(), c.end(), '_', ' ');
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "[1]Drafting Report for 2026DM");
    EXPECT_EQ(lines[1], "[1]Round 1");
    EXPECT_EQ(lines[2].rfind(names[0] + " drafts ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind(names[0] + " drafts ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind(names[1] + " drafts ", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], names[2] + " passes");
}

// Font and Colors saved from the host user's menu makes his main window
// anew: the draft in progress goes on in the new one, where it stood.
TEST_F(Draft, TheDraftOutlivesTheMainWindowMadeAgainByFontAndColors) {
    Select(0, std::to_string(demo) + " - - leagues");
    StartOnHost("1", {"All Manual"});
    RunOnHost(CMD_COMPUTER_PICK);
    SceneValues was = State();
    ASSERT_EQ(was["active"], "1");
    const std::string line = "menu Manager " + std::to_string(CMD_FONT_AND_COLOURS) + "\n";
    ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    ASSERT_EQ(t.host("wait-enabled \"Update Font\""), "");
    ASSERT_EQ(t.host("click \"Update Font\" \"Save Changes\""), "ok click");
    ASSERT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(settle());
    SceneValues s = State();
    EXPECT_EQ(s["active"], "1");
    EXPECT_EQ(s["position"], was["position"]);
    EXPECT_EQ(s["leaguered"], std::to_string(demo));
    EXPECT_EQ(s["teamred"], was["teamred"]);
    EXPECT_EQ(scene(0, "manager_menus")["title206"], "Stop_~Pickvane");
}

// What a Recommend item's label promises of the free agent it selects.
struct Promise {
    const char* label;
    char kind;          // 0: any player
    const char* pitch;  // a pitcher's role: "starter", "relief", "closer"
    int field;          // a batter's position (2 catcher .. 9 right field)
};

const Promise kPromises[] = {
    {"Recommend Best Available", 0, "", 0},   {"Recommend Starting Pitcher", 'P', "starter", 0},
    {"Recommend Reliever", 'P', "relief", 0}, {"Recommend Closer", 'P', "closer", 0},
    {"Recommend Catcher", 'B', "", 2},        {"Recommend First Baseman", 'B', "", 3},
    {"Recommend Second Baseman", 'B', "", 4}, {"Recommend Third Baseman", 'B', "", 5},
    {"Recommend Shortstop", 'B', "", 6},      {"Recommend Left Fielder", 'B', "", 7},
    {"Recommend Center Fielder", 'B', "", 8}, {"Recommend Right Fielder", 'B', "", 9},
};

// Each Recommend item the remote user chooses for a club selects a free
// agent of the kind its label names; the free agents hold a whole club's
// players, so every kind is among them.
TEST_F(Draft, EachRecommendItemRecommendsWhatItsLabelSays) {
    ASSERT_NO_FATAL_FAILURE(ReleaseClub(3));
    hs::Screen& screen = t.display().screen();
    WINDOW manager = screen.find_window("Manager");
    ASSERT_NE(manager, NULL_WIN);
    std::set<std::string> seen;
    for (int tag = CMD_RECOMMEND_FIRST; tag <= CMD_RECOMMEND_LAST; ++tag) {
        const hs::MenuEntry* item = screen.menu_item(manager, MENU_TAG(tag));
        ASSERT_NE(item, nullptr) << tag;
        std::string label = item->title;
        label.erase(std::remove(label.begin(), label.end(), '~'), label.end());
        SCOPED_TRACE(label);
        const Promise* promise = nullptr;
        for (const Promise& p : kPromises)
            if (label == p.label) promise = &p;
        ASSERT_NE(promise, nullptr) << "no such category";
        EXPECT_TRUE(seen.insert(label).second) << "labelled twice";
        Select(1, std::to_string(demo) + " 2 - teams");
        ASSERT_TRUE(screen.choose_menu(manager, MENU_TAG(tag)));
        ASSERT_TRUE(settle());
        SceneValues c = scene(1, "draft_chosen");
        ASSERT_TRUE(c.ok()) << c.reply;
        if (promise->kind) { EXPECT_EQ(c["kind"], std::string(1, promise->kind)); }
        const std::string pitch = promise->pitch;
        if (pitch == "starter") { EXPECT_NE(c["starter"], "0"); }
        if (pitch == "relief" || pitch == "closer") { EXPECT_NE(c["relief"], "0"); }
        if (pitch == "closer") { EXPECT_GE(std::stoi(c["closer"]), 4); }
        if (promise->field) {
            const std::vector<std::string> fields = split(c["fields"], ',');
            EXPECT_NE(std::find(fields.begin(), fields.end(), std::to_string(promise->field)), fields.end())
                    << c.reply;
        }
    }
}

}  // namespace

}  // namespace draft_test
