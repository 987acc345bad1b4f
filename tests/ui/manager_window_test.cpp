// The league main window "Manager" through both copies: what the remote
// user's display shows of it and what its clicks and drags do there, the
// host user's window beside it, and the league files the drags change.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "programs/display/executor.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace manager_window_test {

namespace {

namespace fs = std::filesystem;

using testfiles::Bytes;
using testfiles::bytes_of;

// The three lists' columns of a window of that client width.
struct Columns {
    int leagues[2], teams[2], players[2];
    explicit Columns(int width) {
        const float u = float(width - 40) / 9;
        leagues[0] = 10, leagues[1] = int(4 * u + 10);
        teams[0] = int(4 * u + 20), teams[1] = int(6 * u + 20);
        players[0] = int(6 * u + 30), players[1] = int(9 * u + 30);
    }
};

class ManagerWindow : public TwoCopiesFixture<> {
protected:
    ManagerWindow() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        ASSERT_TRUE(settle());
    }

    fs::path rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    Columns columns() {
        RCT c = screen().client_rect(manager());
        return Columns(c.right - c.left);
    }
    // The rows a list shows (its visible ones): the texts of its column
    // above the information box.
    std::vector<std::string> rows(const int* column) {
        std::vector<std::string> out;
        RCT c = screen().client_rect(manager());
        const int bottom = c.bottom - c.top - 100;
        int top = 0;  // the captions' baseline
        for (const auto& d : t.display().executor().texts(manager()))
            if (d.text == "Leagues") top = d.y;
        for (const auto& d : t.display().executor().texts(manager())) {
            std::string text = d.text.substr(0, d.text.find_last_not_of(' ') + 1);
            if (!text.empty() && d.x >= column[0] && d.x < column[1] && d.y > top && d.y < bottom) out.push_back(text);
        }
        return out;
    }
    // The rows of a list drawn as selected: on another ground than most.
    std::vector<std::string> selected(const int* column) {
        std::map<COLOR, int> grounds;
        std::vector<std::pair<std::string, COLOR>> shown;
        int top = 0;
        for (const auto& d : t.display().executor().texts(manager()))
            if (d.text == "Leagues") top = d.y;
        RCT c = screen().client_rect(manager());
        for (const auto& d : t.display().executor().texts(manager()))
            if (d.x >= column[0] && d.x < column[1] && d.y > top && d.y < c.bottom - c.top - 100) {
                ++grounds[d.back];
                shown.push_back({d.text.substr(0, d.text.find_last_not_of(' ') + 1), d.back});
            }
        COLOR usual = 0;
        int most = 0;
        for (auto [ground, n] : grounds)
            if (n > most) most = n, usual = ground;
        std::vector<std::string> out;
        for (auto& [text, back] : shown)
            if (back != usual) out.push_back(text);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> info() {
        std::vector<std::string> out;
        RCT c = screen().client_rect(manager());
        for (const std::string& s : t.display().shown_texts(manager(), 0, c.right)) out.push_back(s);
        return out;
    }
    ::testing::AssertionResult click(const int* column, const std::string& text, bool control = false) {
        std::optional<PNT> at = t.display().text_point(manager(), text, column[0], column[1]);
        if (!at) return ::testing::AssertionFailure() << "\"" << text << "\" is not shown";
        for (int16_t type : {E_MOUSE_DOWN, E_MOUSE_UP}) {
            EVENT ev{};
            ev.type = type;
            ev.v.mouse.where = *at;
            ev.v.mouse.control = control;
            screen().post(manager(), ev);
        }
        return settle();
    }
    // Pressed on a row of one list, released on a row of another (or on a
    // point of the window).
    ::testing::AssertionResult drag(const int* from, const std::string& what, const int* to, const std::string& onto) {
        std::optional<PNT> a = t.display().text_point(manager(), what, from[0], from[1]);
        std::optional<PNT> b = t.display().text_point(manager(), onto, to[0], to[1]);
        if (!a || !b) return ::testing::AssertionFailure() << "\"" << what << "\" or \"" << onto << "\" is not shown";
        t.display().drag(manager(), *a, *b);
        return settle();
    }
    ::testing::AssertionResult drag_to(const int* from, const std::string& what, PNT to) {
        std::optional<PNT> a = t.display().text_point(manager(), what, from[0], from[1]);
        if (!a) return ::testing::AssertionFailure() << "\"" << what << "\" is not shown";
        t.display().drag(manager(), *a, to);
        return settle();
    }
    // The toolbar on, both main windows made anew with it.
    void toolbar(int on) {
        ASSERT_EQ(scene(0, "manager_toolbar", std::to_string(on)).reply, "ok manager_toolbar");
        ASSERT_EQ(scene(1, "manager_toolbar", std::to_string(on)).reply, "ok manager_toolbar");
        ASSERT_TRUE(settle());
        ASSERT_NE(manager(), NULL_WIN);
    }
    // The undo button: the fourth, after the three game buttons and a gap.
    ::testing::AssertionResult undo() {
        if (!screen().click_at(manager(), PNT{14, 107})) return ::testing::AssertionFailure() << "no undo button";
        return settle();
    }
    std::map<std::string, Bytes> files() {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::directory_iterator(rosters()))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.') out[e.path().filename()] = bytes_of(e.path());
        return out;
    }
    // The files that differ between two takes.
    static std::set<std::string> changed(const std::map<std::string, Bytes>& a, const std::map<std::string, Bytes>& b) {
        std::set<std::string> out;
        for (const auto& [name, bytes] : a)
            if (!b.count(name) || b.at(name) != bytes) out.insert(name);
        for (const auto& [name, bytes] : b)
            if (!a.count(name)) out.insert(name);
        return out;
    }
    // Whether a player of the list shown is a batter: his card in the
    // information box tells how he bats (a pitcher's how he throws).
    bool batter(const std::string& player) {
        if (!click(columns().players, player)) return false;
        for (const std::string& line : t.display().shown_texts(manager()))
            if (line.rfind("Bats ", 0) == 0) return true;
        return false;
    }
    // Players of the list shown from row `from` on, of the kinds asked
    // (true: a batter), one for each.
    std::vector<std::string> of_kinds(std::vector<bool> kinds, size_t from) {
        std::vector<std::string> out;
        std::vector<std::string> list = rows(columns().players);
        for (size_t i = from; i < list.size() && !kinds.empty(); ++i) {
            auto k = std::find(kinds.begin(), kinds.end(), batter(list[i]));
            if (k == kinds.end()) continue;
            kinds.erase(k);
            out.push_back(list[i]);
        }
        return out;
    }
    // Demo chosen, then its club row (1 to 4; 0 the free agents).
    void choose(int clubRow) {
        Columns c = columns();
        ASSERT_TRUE(click(c.leagues, "2026 Demo"));
        std::vector<std::string> teams = rows(c.teams);
        ASSERT_GT(int(teams.size()), clubRow);
        ASSERT_TRUE(click(c.teams, teams[clubRow]));
    }
};

TEST_F(ManagerWindow, ShowsItsCaptionsWelcomeAndEveryLeagueAlikeOnBothCopies) {
    ASSERT_NE(manager(), NULL_WIN);
    ASSERT_TRUE(settle());
    Columns c = columns();
    const std::vector<std::string> shown = t.display().shown_texts(manager());
    for (const char* text : {"Leagues", "Teams", "Players", "Welcome to the ballpark!",
                             "If you are new to Kelvane please see the help category 'Getting Started'.",
                             "Click on a league to begin."})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    EXPECT_EQ(t.display().shown_texts(manager(), 0, 1 << 15, true),
              (std::vector<std::string>{"Leagues", "Teams", "Players", "Welcome to the ballpark!"}))
            << "the captions and the welcome line in red";
    // One row per league on disk, Demo among them.
    int leagues = 0;
    for (const auto& e : fs::directory_iterator(rosters())) leagues += e.path().extension() == ".LEG";
    std::vector<std::string> rowsShown = rows(c.leagues);
    EXPECT_EQ(int(rowsShown.size()), leagues);
    EXPECT_NE(std::find(rowsShown.begin(), rowsShown.end(), "2026 Demo"), rowsShown.end());
    EXPECT_TRUE(rows(c.teams).empty());
    EXPECT_TRUE(rows(c.players).empty());

    const std::string remote = picture_snapshot("manager_side1"), host = picture_snapshot("manager_side0");
    ASSERT_TRUE(screen().snapshot(manager(), remote));
    ASSERT_EQ(t.host("snapshot Manager " + host), "ok snapshot");
    EXPECT_EQ(client_pixels(remote), client_pixels(host)) << "the same window on both copies";
}

TEST_F(ManagerWindow, WithTheToolbarOptionNineButtonsStandAboveTheCaptionsOnBothCopies) {
    toolbar(1);
    Columns c = columns();
    // The captions move below the toolbar: 42 down instead of 2.
    std::optional<PNT> leagues = t.display().text_point(manager(), "Leagues", 0, c.leagues[1]);
    ASSERT_TRUE(leagues);
    EXPECT_GT(leagues->v, 42);
    // Nine pictures on the toolbar, in two gaps: each button's face is
    // light grey round a drawn picture.
    int buttons = 0;
    for (int x : {17, 43, 69, 107, 133, 159, 185, 211, 249}) {
        std::set<uint32_t> colours;
        for (int y = 5; y < 24; ++y)
            for (int dx = -8; dx <= 8; ++dx) colours.insert(screen_pixel(screen(), manager(), x + dx, y));
        buttons += colours.size() >= 3;
    }
    EXPECT_EQ(buttons, 9);
    EXPECT_EQ(screen_pixel(screen(), manager(), 89, 14), 0xC0C0C0u) << "the gap after the third button";
    const std::string remote = picture_snapshot("manager_toolbar_side1"), host = picture_snapshot("manager_toolbar_side0");
    ASSERT_TRUE(screen().snapshot(manager(), remote));
    ASSERT_EQ(t.host("snapshot Manager " + host), "ok snapshot");
    // Below the toolbar (whose buttons follow each copy's menu items).
    EXPECT_EQ(client_pixels(remote, 40 + 28), client_pixels(host, 40 + 28));
    // The pointer on a button shows its hint beside the buttons; on a
    // button that is off (the remote user starts no game) and off the
    // toolbar, no hint shows.
    auto hinted = [&](const std::string& text) {
        const std::vector<std::string> shown = t.display().shown_texts(manager());
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    post_mouse(screen(), manager(), E_MOUSE_MOVE, 249, 14);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(hinted("Get Help"));
    ASSERT_TRUE(screen().snapshot(manager(), picture_snapshot("manager_toolbar_hint")));
    post_mouse(screen(), manager(), E_MOUSE_MOVE, 17, 14);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(hinted("Get Help"));
    EXPECT_FALSE(hinted("Start a new UNSCHEDULED game"));
    post_mouse(screen(), manager(), E_MOUSE_MOVE, 249, 14);
    post_mouse(screen(), manager(), E_MOUSE_MOVE, 300, 200);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(hinted("Get Help"));
    toolbar(0);

    // The File menu's framework items: "Print Setup..." shows the page
    // setup dialog; "Print Options..." is passed on to the document, which
    // shows the user's print options.
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_FILE_FRAMEWORK_ITEM));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(screen().posted().empty());
    EXPECT_EQ(screen().posted().back().kind, "page setup");
    ASSERT_NE(screen().menu_item(manager(), CMD_FILE_DOCUMENT_ITEM), nullptr);
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_FILE_DOCUMENT_ITEM));
    const WINDOW print = t.display().wait_window("Print Options", TwoCopies::kWaitMs);
    ASSERT_NE(print, NULL_WIN);
    const WINDOW cancel = ready_control(t, print, "Cancel");
    ASSERT_NE(cancel, NULL_WIN);
    ASSERT_TRUE(screen().click(cancel));
    ASSERT_TRUE(settle());
}

// The host user's main window made anew from its own menus (the old
// style switched in Miscellaneous, there and back; Font and Colors saved)
// with its toolbar on: the new window's buttons show their hints, however
// late the old window goes.
TEST_F(ManagerWindow, TheToolbarHintsGoOnAfterTheMainWindowIsMadeAgainFromItsMenus) {
    ASSERT_EQ(scene(0, "manager_toolbar", "1").reply, "ok manager_toolbar");
    ASSERT_TRUE(settle());
    auto hint = [&] {
        SceneValues v = scene(0, "manager_hover", "249 14");
        scene(0, "manager_hover", "300 200");
        return v["hint"];
    };
    ASSERT_EQ(hint(), "Get_Help");
    struct Remake {
        const char* name;
        std::vector<std::string> lines;  // the host user's script after the menu item
        MENU_TAG tag;
    } remakes[] = {
            {"old style on", {"wait-enabled Miscellaneous", "click Miscellaneous \"Use old style interface\"",
                              "click Miscellaneous OK"},
             CMD_MISC_OPTIONS},
            {"old style off", {"wait-enabled Miscellaneous", "click Miscellaneous \"Use old style interface\"",
                               "click Miscellaneous OK"},
             CMD_MISC_OPTIONS},
            {"font and colours", {"wait-enabled \"Update Font\"", "click \"Update Font\" \"Save Changes\""},
             CMD_FONT_AND_COLOURS},
    };
    for (const Remake& r : remakes) {
        SCOPED_TRACE(r.name);
        const std::string line = "menu Manager " + std::to_string(r.tag) + "\n";
        ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
        for (const std::string& l : r.lines) {
            const std::string reply = t.host(l);
            ASSERT_TRUE(reply.empty() || reply.rfind("ok", 0) == 0) << l << ": " << reply;
        }
        ASSERT_EQ(t.host_reply(), "ok menu");
        ASSERT_TRUE(settle());
        EXPECT_EQ(hint(), "Get_Help");
    }
}

TEST_F(ManagerWindow, ALeagueFillsTheTeamsAndAClubThePlayersAndTheInfoBox) {
    Columns c = columns();
    ASSERT_TRUE(click(c.leagues, "2026 Demo"));
    std::vector<std::string> teams = rows(c.teams);
    ASSERT_EQ(teams.size(), 5u) << "the free agents and the four clubs";
    EXPECT_EQ(teams[0], "Free Agents");
    EXPECT_EQ(teams[1], "Harbor City");
    std::vector<std::string> shown = t.display().shown_texts(manager());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Season not started"), shown.end()) << "the league's information";
    ASSERT_TRUE(click(c.teams, "Harbor City"));
    std::vector<std::string> players = rows(c.players);
    ASSERT_GT(players.size(), 10u);
    EXPECT_TRUE(std::is_sorted(players.begin(), players.end())) << "by name";
    shown = t.display().shown_texts(manager());
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& s) { return s.find("Harbor City") != std::string::npos && s.find("2026") == 0; }))
            << "the club's information";
    ASSERT_TRUE(click(c.players, players[2]));
    shown = t.display().shown_texts(manager());
    const std::string last = players[2].substr(0, players[2].find(','));
    EXPECT_TRUE(std::any_of(shown.begin() + 3, shown.end(), [&](const std::string& s) { return s != players[2] && s.find(last) != std::string::npos; }))
            << "the player's card in the information box";
    ASSERT_TRUE(click(c.teams, "Free Agents"));
    EXPECT_FALSE(rows(c.players).empty()) << "the league's free agents";
    ASSERT_TRUE(screen().snapshot(manager(), picture_snapshot("manager_players_side1")));
}

TEST_F(ManagerWindow, ReleasingAndMovingTwoPlayersChangesBothFilesUndoRestoresThemAndRedoMovesThemAgain) {
    toolbar(1);
    Columns c = columns();
    // Room on the second club: two of its players released.
    choose(2);
    std::vector<std::string> second = rows(c.players);
    const std::vector<bool> kinds{batter(second[0]), batter(second[1])};
    ASSERT_TRUE(click(c.players, second[0]));
    ASSERT_TRUE(click(c.players, second[1], true));
    auto before = files();
    ASSERT_TRUE(drag(c.players, second[0], c.teams, "Free Agents"));
    EXPECT_EQ(changed(before, files()), (std::set<std::string>{"2026DM.FRE", "2026DM.T1"}));
    std::vector<std::string> now = rows(c.players);
    EXPECT_EQ(std::count(now.begin(), now.end(), second[0]) + std::count(now.begin(), now.end(), second[1]), 0);

    // Two players of the first club onto the second.
    choose(1);
    std::vector<std::string> first = rows(c.players);
    // Two of the kinds that have room there.
    const std::vector<std::string> two = of_kinds(kinds, 2);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_TRUE(click(c.players, two[0]));
    ASSERT_TRUE(click(c.players, two[1], true));
    before = files();
    std::vector<std::string> teams = rows(c.teams);
    ASSERT_TRUE(drag(c.players, two[0], c.teams, teams[2]));
    const auto moved = files();
    EXPECT_EQ(changed(before, moved), (std::set<std::string>{"2026DM.T0", "2026DM.T1"}));
    now = rows(c.players);
    EXPECT_EQ(std::count(now.begin(), now.end(), two[0]) + std::count(now.begin(), now.end(), two[1]), 0);

    ASSERT_TRUE(undo());
    EXPECT_TRUE(changed(before, files()).empty()) << "undo restores both rosters byte for byte";
    now = rows(c.players);
    EXPECT_EQ(now, first) << "the club's players as they were";
    EXPECT_EQ(selected(c.players), (std::vector<std::string>{two[0], two[1]})) << "and selected as they were";
    ASSERT_TRUE(undo());
    EXPECT_TRUE(changed(moved, files()).empty()) << "redo moves them again";
    // The second club shows them.
    ASSERT_TRUE(click(c.teams, teams[2]));
    now = rows(c.players);
    EXPECT_EQ(std::count(now.begin(), now.end(), two[0]) + std::count(now.begin(), now.end(), two[1]), 2);
    toolbar(0);
}

TEST_F(ManagerWindow, SigningFreeAgentsOntoAClubSignsExactlyThoseChosenAndUndoes) {
    toolbar(1);
    Columns c = columns();
    choose(3);
    std::vector<std::string> club = rows(c.players);
    const std::vector<bool> kinds{batter(club[0]), batter(club[1])};
    ASSERT_TRUE(click(c.players, club[0]));
    ASSERT_TRUE(click(c.players, club[1], true));
    ASSERT_TRUE(drag(c.players, club[0], c.teams, "Free Agents"));
    ASSERT_TRUE(click(c.teams, "Free Agents"));
    std::vector<std::string> pool = rows(c.players);
    ASSERT_GE(pool.size(), 4u);
    // Two of them, not the first: the list is by name, the file is not.
    const std::vector<std::string> two = of_kinds(kinds, 1);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_TRUE(click(c.players, two[0]));
    ASSERT_TRUE(click(c.players, two[1], true));
    const auto before = files();
    std::vector<std::string> teams = rows(c.teams);
    ASSERT_TRUE(drag(c.players, two[0], c.teams, teams[3]));
    EXPECT_EQ(changed(before, files()), (std::set<std::string>{"2026DM.FRE", "2026DM.T2"}));
    std::vector<std::string> left = rows(c.players);
    EXPECT_EQ(left.size(), pool.size() - 2);
    EXPECT_EQ(std::count(left.begin(), left.end(), two[0]) + std::count(left.begin(), left.end(), two[1]), 0);
    ASSERT_TRUE(click(c.teams, teams[3]));
    std::vector<std::string> signedUp = rows(c.players);
    EXPECT_EQ(std::count(signedUp.begin(), signedUp.end(), two[0]) + std::count(signedUp.begin(), signedUp.end(), two[1]), 2);
    ASSERT_TRUE(undo());
    EXPECT_TRUE(changed(before, files()).empty());
    toolbar(0);
}

TEST_F(ManagerWindow, DropsOnTheirOwnSourcePastTheLastRowOrIntoAFullRosterChangeNothing) {
    Columns c = columns();
    choose(1);
    std::vector<std::string> club = rows(c.players);
    std::vector<std::string> teams = rows(c.teams);
    ASSERT_TRUE(click(c.players, club[0]));
    const auto before = files();
    // Onto the club they come from.
    ASSERT_TRUE(drag(c.players, club[0], c.teams, teams[1]));
    // Below the last club.
    std::optional<PNT> last = t.display().text_point(manager(), teams.back(), c.teams[0], c.teams[1]);
    ASSERT_TRUE(last);
    ASSERT_TRUE(drag_to(c.players, club[0], PNT{int16_t(last->v + 60), last->h}));
    // Onto the league they come from.
    ASSERT_TRUE(drag(c.players, club[0], c.leagues, "2026 Demo"));
    // Into a full roster: refused by the host, told to the user.
    ASSERT_TRUE(drag(c.players, club[0], c.teams, teams[2]));
    WINDOW box = screen().find_window("Error");
    ASSERT_NE(box, NULL_WIN) << "the host's refusal";
    ASSERT_TRUE(screen().click(screen().find_control(box, "OK")));
    ASSERT_TRUE(settle());
    // Free agents onto the free agents.
    ASSERT_TRUE(click(c.teams, "Free Agents"));
    std::vector<std::string> pool = rows(c.players);
    ASSERT_FALSE(pool.empty());
    ASSERT_TRUE(click(c.players, pool[0]));
    ASSERT_TRUE(drag(c.players, pool[0], c.teams, "Free Agents"));
    // Tags of the lists sent as menu choices.
    for (MENU_TAG forged : {1007, 1008, 1009, 1010, 1014}) {
        EVENT ev{};
        ev.type = E_COMMAND;
        ev.v.cmd.tag = forged;
        screen().post(manager(), ev);
        ASSERT_TRUE(settle());
    }
    EXPECT_TRUE(changed(before, files()).empty());
    EXPECT_EQ(rows(c.players), pool);
}

TEST_F(ManagerWindow, WhileTheHostUsersLeagueDialogIsOpenTheRemoteUsersDragChangesNothing) {
    Columns c = columns();
    choose(1);
    std::vector<std::string> club = rows(c.players);
    ASSERT_TRUE(click(c.players, club[0]));
    const auto before = files();
    // The host user's league options need a league chosen in his window.
    ASSERT_TRUE(scene(0, "manager_select", "0 - - leagues").ok());
    const std::string lines = "menu Manager " + std::to_string(CMD_SOUND_SETTINGS) + "\nwait-enabled \"Sound Settings for League\"\nstate\n";
    ASSERT_EQ(::send(t.control_fd(), lines.data(), lines.size(), MSG_NOSIGNAL), ssize_t(lines.size()));
    ASSERT_EQ(t.host_reply().rfind("state ", 0), 0u);
    ASSERT_TRUE(settle());
    (void)drag(c.players, club[0], c.teams, "Free Agents");
    EXPECT_TRUE(changed(before, files()).empty());
    EXPECT_EQ(t.host("click \"Sound Settings for League\" Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(drag(c.players, club[0], c.teams, "Free Agents"));
    EXPECT_EQ(changed(before, files()), (std::set<std::string>{"2026DM.FRE", "2026DM.T0"})) << "once it closed";
}

// A second league beside Demo: its league file with another name and no
// rosters or free agents yet.
void add_twin_league(const fs::path& rosters) {
    Bytes league = bytes_of(rosters / "2026DM.LEG");
    ASSERT_GT(league.size(), 16u);
    // The league record follows the file's 4-byte tag; its name is at 4.
    std::memcpy(league.data() + 8, "Twin", 4);
    std::ofstream(rosters / "2026TW.LEG", std::ios::binary).write(league.data(), std::streamsize(league.size()));
}

TEST_F(ManagerWindow, ClonesCopyPlayersAndClubsIntoTheOtherLeagueAndUndo) {
    add_twin_league(rosters());
    toolbar(1);  // made anew, the window lists both leagues
    Columns c = columns();
    // Beside the build's season league, when the build has made it.
    std::vector<std::string> leagues = rows(c.leagues);
    leagues.erase(std::remove(leagues.begin(), leagues.end(), "2026 Northern Circuit"), leagues.end());
    EXPECT_EQ(leagues, (std::vector<std::string>{"2026 Demo", "2026 Twin"}));
    choose(1);
    std::vector<std::string> club = rows(c.players);
    ASSERT_TRUE(click(c.players, club[4]));
    ASSERT_TRUE(click(c.players, club[6], true));
    auto before = files();
    ASSERT_TRUE(drag(c.players, club[4], c.leagues, "2026 Twin"));
    EXPECT_EQ(changed(before, files()), (std::set<std::string>{"2026TW.FRE"})) << "copies: Demo keeps its players";
    EXPECT_EQ(selected(c.leagues), (std::vector<std::string>{"2026 Twin"}));
    EXPECT_EQ(selected(c.teams), (std::vector<std::string>{"Free Agents"}));
    EXPECT_EQ(rows(c.players), (std::vector<std::string>{club[4], club[6]}));
    EXPECT_EQ(selected(c.players), (std::vector<std::string>{club[4], club[6]})) << "the copies selected";
    ASSERT_TRUE(undo());
    EXPECT_TRUE(changed(before, files()).empty()) << "the free agent file it made is gone again";

    // A club of Demo into Twin: its first free slot, its roster.
    ASSERT_TRUE(click(c.leagues, "2026 Demo"));
    std::vector<std::string> teams = rows(c.teams);
    ASSERT_TRUE(click(c.teams, teams[2]));
    before = files();
    ASSERT_TRUE(drag(c.teams, teams[2], c.leagues, "2026 Demo")) << "onto its own league: nothing";
    EXPECT_TRUE(changed(before, files()).empty());
    ASSERT_TRUE(drag(c.teams, teams[2], c.leagues, "2026 Twin"));
    EXPECT_EQ(changed(before, files()), (std::set<std::string>{"2026TW.LEG", "2026TW.T4"}));
    EXPECT_EQ(selected(c.leagues), (std::vector<std::string>{"2026 Twin"}));
    std::vector<std::string> twin = rows(c.teams);
    ASSERT_EQ(twin.size(), teams.size() + 1);
    EXPECT_EQ(twin.back(), teams[2]);
    ASSERT_TRUE(undo());
    EXPECT_TRUE(changed(before, files()).empty());
    toolbar(0);
}

TEST_F(ManagerWindow, TheHostUsersWindowReleasesPlayersToo) {
    // The host user's window is laid out as the remote user's: his rows
    // stand where the display shows them.
    Columns c = columns();
    choose(4);
    std::vector<std::string> club = rows(c.players);
    std::optional<PNT> league = t.display().text_point(manager(), "2026 Demo", c.leagues[0], c.leagues[1]);
    std::vector<std::string> teams = rows(c.teams);
    std::optional<PNT> team = t.display().text_point(manager(), teams[4], c.teams[0], c.teams[1]);
    std::optional<PNT> free = t.display().text_point(manager(), "Free Agents", c.teams[0], c.teams[1]);
    std::optional<PNT> player = t.display().text_point(manager(), club[0], c.players[0], c.players[1]);
    ASSERT_TRUE(league && team && free && player);
    auto at = [](PNT p) { return std::to_string(p.h) + " " + std::to_string(p.v); };
    EXPECT_EQ(t.host("click-at Manager " + at(*league)), "ok click-at");
    EXPECT_EQ(t.host("click-at Manager " + at(*team)), "ok click-at");
    EXPECT_EQ(t.host("click-at Manager " + at(*player)), "ok click-at");
    const auto before = files();
    EXPECT_EQ(t.host("drag Manager " + at(*player) + " " + at(*free)), "ok drag");
    ASSERT_TRUE(settle());
    EXPECT_EQ(changed(before, files()), (std::set<std::string>{"2026DM.FRE", "2026DM.T3"}));
    // The remote user's list, asked again, shows the same.
    ASSERT_TRUE(click(c.teams, teams[4]));
    std::vector<std::string> now = rows(c.players);
    EXPECT_EQ(std::count(now.begin(), now.end(), club[0]), 0);
}

TEST_F(ManagerWindow, OnceAListHasTheKeyFocusOnlyTheListsTakeIt) {
    toolbar(1);
    for (int side : {0, 1})
        EXPECT_EQ(scene(side, "manager_focus").reply, "ok teams teams teams teams players")
                << "side " << side << ": the information box, a toolbar button or none leave it on the list";
    toolbar(0);
}

}  // namespace

}  // namespace manager_window_test
