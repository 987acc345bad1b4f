// The team editor opened from the remote user's main window on the sample
// league: the club's particulars shown, the form's refusals naming their
// field, what OK writes (the league file, the club information file), the
// undo that puts both back byte for byte, Cancel that leaves every file, and
// the creation of a club up to the division's limit.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstring>
#include <string>

#include "host/game_records.h"
#include "host/card.h"
#include "host/league_records.h"
#include "tests/ui/league_dialog_driver.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace team_update_dialog_test {

namespace {

using namespace leaguedialogs;

class TeamUpdateDialog : public TwoCopiesFixture<> {
protected:
    TeamUpdateDialog() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(d.manager(), NULL_WIN);
        ASSERT_TRUE(settle());
        demo = d.LeagueRow("2026_Demo");
        ASSERT_GE(demo, 0);
        d.Said();
        // These cases start from Demo's clubs without files of their own.
        remove_club_files(Rosters(), "2026DM");
    }

    fs::path Rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path File(const std::string& suffix) const { return Rosters() / ("2026DM" + suffix); }
    // The remote user's main window: Demo and club row `row` chosen; the
    // club's slot.
    int ChooseClub(int row) { return d.ChooseClub(demo, row); }
    SceneValues Disk(int slot) { return scene(1, "team_disk", std::to_string(slot)); }
    // The form scrolled down by pages until the field of that place
    // (counting every field, shown or not) shows, then typed over.
    void TypeFar(WINDOW w, int place, const std::string& text) {
        WINDOW bar = NULL_WIN;
        for (const std::string& line : d.screen().describe(w))
            if (line.rfind("vscroll ", 0) == 0) bar = d.screen().find_control(w, int16_t(std::atoi(line.c_str() + 8)));
        ASSERT_NE(bar, NULL_WIN) << "the form scrolls";
        for (int page = 0; page < 3; ++page) {
            WINDOW f = NULL_WIN;
            int seen = 0;
            for (const std::string& line : d.screen().describe(w))
                if (line.rfind("edit ", 0) == 0 && seen++ == place && !has(line, "(hidden)"))
                    f = d.screen().find_control(w, int16_t(std::atoi(line.c_str() + 5)));
            if (f) {
                ASSERT_TRUE(d.screen().click(f));
                d.screen().set_text_sel(f, 0, -1);
                ASSERT_TRUE(d.screen().type(text));
                ASSERT_TRUE(settle());
                return;
            }
            ASSERT_TRUE(d.screen().scroll(bar, VSCROLL, SC_PAGE_DOWN, 0));
            ASSERT_TRUE(settle());
        }
        FAIL() << "field " << place << " never shown";
    }

    Driver d{t};
    int demo = -1;
};

TEST_F(TeamUpdateDialog, UpdateShowsTheClubRefusesAShortYearStoresCleanedFieldsAndUndoesByteForByte) {
    const int slot = ChooseClub(1);
    ASSERT_GE(slot, 0);
    SceneValues was = Disk(slot);
    const fs::path league = File(".LEG"), info = File(".I" + std::to_string(slot));
    const Bytes leagueBefore = bytes_of(league);
    ASSERT_FALSE(leagueBefore.empty());
    ASSERT_FALSE(fs::exists(info)) << "the sample clubs have no information file";

    WINDOW w = d.Open(CMD_UPDATE_TEAM, "Update " + was["abbrev"] + " Team");
    ASSERT_NE(w, NULL_WIN);
    std::vector<std::string> f = d.Fields(w);
    ASSERT_EQ(f.size(), 10u) << "ten rows shown";
    EXPECT_EQ(f[0], was["year"]);
    std::string city = was["city"];
    std::replace(city.begin(), city.end(), '_', ' ');
    EXPECT_EQ(f[1], city);
    EXPECT_EQ(f[3], was["abbrev"]);
    EXPECT_EQ(f[4], "0");
    EXPECT_EQ(f[6], "") << "no manager yet";
    d.Png(w, "team_update.png", "KV_TEAM_PNG");

    // Three digits of a year: refused by the form, nothing written.
    d.Type(w, 0, "998");
    d.Click(w, "OK");
    d.Answer("Error", "OK");
    EXPECT_TRUE(has(d.Said(), "Year Team Played must be 4 characters long!")) << d.Said();
    ASSERT_NE(d.screen().find(w), nullptr);
    EXPECT_EQ(bytes_of(league), leagueBefore);

    d.Type(w, 0, "1998");
    d.Type(w, 3, "n y");
    d.Type(w, 4, "300");
    d.Click(w, "OK");
    d.Answer("Error", "OK");
    EXPECT_TRUE(has(d.Said(), "Actual Games Won cannot be greater than 255!"));
    d.Type(w, 4, "88");
    d.Type(w, 5, "74");
    d.Type(w, 6, "Casey Stengel");
    TypeFar(w, 21, "12345.9");
    d.Png(w, "team_update_scrolled.png", "KV_TEAM_PNG");
    d.Click(w, "OK");
    d.Gone(w);

    SceneValues now = Disk(slot);
    EXPECT_EQ(now["year"], "1998");
    EXPECT_EQ(now["abbrev"], "NY") << "the blank taken out";
    EXPECT_EQ(now["won"], "88");
    EXPECT_EQ(now["lost"], "74");
    EXPECT_EQ(now["division"], was["division"]);
    EXPECT_EQ(now["division1"], was["division1"]) << "an update leaves its division's count";
    const Bytes written = bytes_of(info);
    ASSERT_EQ(written.size(), newteammore::kSize);
    newteammore more{};
    std::memcpy(more.b, written.data(), written.size());
    EXPECT_EQ(more.people(0), "Casey Stengel");
    EXPECT_EQ(more.attendance(), 12345u) << "the fraction cut off";
    EXPECT_EQ(more.capacity(), 0u);
    // The club chosen again by its city.
    EXPECT_EQ(scene(1, "card_rows")["slot"], std::to_string(slot));

    EXPECT_EQ(d.UndoTitle(), "Undo_Team_Update");
    ASSERT_TRUE(d.screen().choose_menu(d.manager(), CMD_UNDO));
    ASSERT_TRUE(settle());
    EXPECT_EQ(bytes_of(league), leagueBefore) << "undo puts the league back";
    EXPECT_FALSE(fs::exists(info)) << "undo takes the new file away";
}

TEST_F(TeamUpdateDialog, CancelAfterARefusedOkLeavesEveryFileAndNothingToUndo) {
    const int slot = ChooseClub(2);
    SceneValues was = Disk(slot);
    const Bytes leagueBefore = bytes_of(File(".LEG")), rosterBefore = bytes_of(File(".T" + std::to_string(slot)));
    WINDOW w = d.Open(CMD_UPDATE_TEAM, "Update " + was["abbrev"] + " Team");
    ASSERT_NE(w, NULL_WIN);
    d.Type(w, 3, "AB");
    d.Type(w, 1, "Somewhere Else");
    d.Click(w, "OK");
    d.Answer("Error", "OK");
    EXPECT_TRUE(has(d.Said(), "Abbreviation must be 3 characters long!"));
    d.Click(w, "Cancel");
    d.Gone(w);
    EXPECT_EQ(bytes_of(File(".LEG")), leagueBefore);
    EXPECT_EQ(bytes_of(File(".T" + std::to_string(slot))), rosterBefore);
    EXPECT_FALSE(fs::exists(File(".I" + std::to_string(slot))));
    EXPECT_EQ(d.UndoTitle(), "Can't_Undo");
    EXPECT_EQ(Disk(slot)["city"], was["city"]);
}

// The club editors leave their club chosen in either user's main window
// whatever their end: the team editor's Cancel, and the computer manager
// editor's Cancel and Save.
TEST_F(TeamUpdateDialog, TheClubIsChosenAgainAfterItsEditorsWhateverTheirEnd) {
    struct Case {
        MENU_TAG tag;
        const char* title;  // after "Update ABC "
        const char* button;
        const char* ready;
    } cases[] = {
            {CMD_UPDATE_TEAM, "Team", "Cancel", "OK"},
            {CMD_UPDATE_MANAGER, "Computer Manager", "Cancel", "Save"},
            {CMD_UPDATE_MANAGER, "Computer Manager", "Save", "Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.button);
        const int slot = ChooseClub(2);
        ASSERT_GE(slot, 0);
        const std::string abbrev = Disk(slot)["abbrev"];
        const std::string title = "Update " + abbrev + " " + c.title;
        WINDOW w = d.Open(c.tag, title, c.ready);
        ASSERT_NE(w, NULL_WIN);
        d.Click(w, c.button);
        d.Gone(w);
        EXPECT_EQ(scene(1, "card_rows")["slot"], std::to_string(slot)) << "remote";

        // The host user's.
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " 2 - teams").ok());
        ASSERT_TRUE(settle());
        const std::string line = "menu Manager " + std::to_string(c.tag) + "\n";
        ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
        ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
        ASSERT_EQ(t.host("click \"" + title + "\" \"" + c.button + "\""), "ok click");
        ASSERT_EQ(t.host_reply(), "ok menu");
        ASSERT_TRUE(settle());
        EXPECT_EQ(scene(0, "card_rows")["slot"], std::to_string(slot)) << "host";
    }
}

TEST_F(TeamUpdateDialog, CreateFillsTheDivisionToItsLimitThenRefuses) {
    ChooseClub(1);
    // Division 1 brought to 13 clubs; the main window reads the league anew.
    ASSERT_EQ(scene(1, "team_fill", "13")["division1"], "13");
    ChooseClub(1);
    SceneValues before = Disk(0);
    WINDOW w = d.Open(CMD_CREATE_TEAM, "Create New Team");
    ASSERT_NE(w, NULL_WIN);
    d.Png(w, "team_create.png", "KV_TEAM_PNG");
    d.Type(w, 0, "2026");
    d.Type(w, 1, "Lake Harbor");
    d.Type(w, 2, "Herons");
    d.Type(w, 3, "LKH");
    d.Click(w, "OK");
    d.Gone(w);
    const int used = std::atoi(before["used"].c_str());
    // The first free slot: the clubs fill slots from 0.
    const int slot = used;
    SceneValues made = Disk(slot);
    EXPECT_EQ(made["city"], "Lake_Harbor");
    EXPECT_EQ(made["division"], "1");
    EXPECT_EQ(made["division1"], "14");
    EXPECT_EQ(made["used"], std::to_string(used + 1));
    // The new club's roster: no players, the control record the editor
    // starts a club with.
    const Bytes roster = bytes_of(File(".T" + std::to_string(slot)));
    ASSERT_FALSE(roster.empty());
    {
        // The roster file: its mark, the batter and pitcher counts (and two
        // bytes), 35 batter and 25 pitcher cards, then the control record.
        constexpr size_t kCounts = 4, kCards = 8, kCtrl = kCards + 60 * newplayer::kSize;
        ASSERT_GE(roster.size(), kCtrl + newteamctrl::kSize);
        EXPECT_EQ(roster[kCounts], 0) << "batters";
        EXPECT_EQ(roster[kCounts + 1], 0) << "pitchers";
        for (size_t c = 0; c < 60; ++c) EXPECT_EQ(roster[kCards + c * newplayer::kSize + card::kKind], 0) << c;
        newteamctrl want;
        want.clear();
        want.set_mark(99);
        want.set_playerNumber(0);
        for (int i = 0; i < 5; ++i) want.set_presetNames(i, "Unused");
        constexpr uint8_t kMiddle = 2;
        want.set_reliefHook(kMiddle);
        want.set_stealIntensity(kMiddle);
        want.set_buntIntensity(kMiddle);
        want.set_hitRunIntensity(kMiddle);
        want.set_walkIntensity(kMiddle);
        EXPECT_EQ(std::memcmp(roster.data() + kCtrl, want.b, sizeof want.b), 0)
                << "the control record a new club starts with";
    }
    const Bytes park = bytes_of(File(".B" + std::to_string(slot)));
    ASSERT_EQ(park.size(), bpark::kSize);
    EXPECT_EQ(park[park::kMark], park::kNewParkMark);
    EXPECT_EQ(park[park::kYear] | park[park::kYear + 1] << 8, 2026);
    EXPECT_EQ(d.UndoTitle(), "Undo_Team_Update");

    // Fourteen: the next club is refused and nothing is written.
    ChooseClub(1);
    const Bytes leagueBefore = bytes_of(File(".LEG"));
    w = d.Open(CMD_CREATE_TEAM, "Create New Team");
    ASSERT_NE(w, NULL_WIN);
    d.Type(w, 0, "2026");
    d.Type(w, 3, "XXX");
    d.Click(w, "OK");
    d.Answer("Error", "OK");
    EXPECT_TRUE(has(d.Said(), "Division cannot contain more than 14 teams!")) << d.Said();
    d.Click(w, "Cancel");
    d.Gone(w);
    EXPECT_EQ(bytes_of(File(".LEG")), leagueBefore);
    EXPECT_FALSE(fs::exists(File(".T" + std::to_string(used + 1))));
    EXPECT_EQ(d.UndoTitle(), "Can't_Undo");
}

}  // namespace

}  // namespace team_update_dialog_test
