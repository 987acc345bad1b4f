// The ballpark editor, the import of another club's park and the copy of
// bullpen logic, opened from the remote user's main window on the sample
// leagues: the park's figures shown, each refusal naming its field or its
// weather column, what OK writes (the club's own park file, nothing else),
// Cancel leaving every file, undo taking the write back, and the import and
// copy touching the destination club's bytes only.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "host/compmgr_records.h"
#include "host/league_records.h"
#include "tests/ui/league_dialog_driver.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace ballpark_dialogs_test {

namespace {

using namespace leaguedialogs;

// The form's fields in the order the grid adds them.
enum Field {
    kName, kCode, kSinglesLeft, kHomersLeft, kSinglesRight, kHomersRight,
    kGoodWeather = 6,   // June-August day, night, other months day, night
    kAverageWeather = 10,
    kBadWeather = 14,
    kGoodEffects = 18,
    kAverageEffects = 22,
    kBadEffects = 26,
    kDoubles = 30,
    kTriples = 31,
};

class BallparkDialogs : public TwoCopiesFixture<> {
protected:
    BallparkDialogs() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(d.manager(), NULL_WIN);
        ASSERT_TRUE(settle());
        demo = d.LeagueRow("2026_Demo");
        northern = d.LeagueRow("Northern");
        ASSERT_GE(demo, 0);
        ASSERT_GE(northern, 0);
        d.Said();
        // These cases start from Demo's clubs without files of their own.
        remove_club_files(Rosters(), "2026DM");
    }

    fs::path Rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    int ChooseClub(int row) { return d.ChooseClub(demo, row); }
    // Every file of the data root and its bytes.
    std::map<std::string, Bytes> Files() {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(t.root()) / "data"))
            // The undo manager's backups of the last operation aside.
            if (e.is_regular_file() && e.path().filename().string().rfind(".undo-", 0) != 0)
                out[fs::relative(e.path(), t.root()).string()] = bytes_of(e.path());
        return out;
    }
    // The names of the files that differ between two looks.
    static std::string Joined(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += n + " ";
        return out;
    }
    static std::vector<std::string> Changed(const std::map<std::string, Bytes>& a,
                                            const std::map<std::string, Bytes>& b) {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : b)
            if (!a.count(name) || a.at(name) != bytes) out.push_back(name);
        for (const auto& [name, bytes] : a)
            if (!b.count(name)) out.push_back(name);
        return out;
    }
    // The dialog's drop-down lists, in the order they were made.
    std::vector<WINDOW> Lists(WINDOW w) {
        std::vector<WINDOW> out;
        for (const std::string& line : d.screen().describe(w))
            if (has(line, " {") && line.rfind("textedit", 0) != 0)
                out.push_back(d.screen().find_control(w, int16_t(std::atoi(line.c_str() + line.find(' ') + 1))));
        return out;
    }
    bool Disabled(WINDOW w, WINDOW control) {
        for (const std::string& line : d.screen().describe(w)) {
            const size_t space = line.find(' ');
            if (space == std::string::npos) continue;
            if (d.screen().find_control(w, int16_t(std::atoi(line.c_str() + space + 1))) == control)
                return has(line, "(disabled)");
        }
        return false;
    }
    void Pick(WINDOW list, int row) {
        ASSERT_TRUE(d.screen().select_row(list, row));
        ASSERT_TRUE(settle());
    }

    Driver d{t};
    int demo = -1, northern = -1;
};

TEST_F(BallparkDialogs, TheEditorShowsTheClubsParkRefusesEachBadFieldAndColumnAndWritesOnlyItsFile) {
    const int slot = ChooseClub(1);
    ASSERT_EQ(slot, 0);
    const fs::path own = Rosters() / "2026DM.B0";
    ASSERT_FALSE(fs::exists(own));
    const auto before = Files();

    WINDOW w = d.Open(CMD_BALLPARK_DATA, "Update Ballpark Data - Harbor City");
    ASSERT_NE(w, NULL_WIN);
    std::vector<std::string> f = d.Fields(w);
    ASSERT_EQ(f.size(), 32u);
    EXPECT_EQ(f[kName], "Harbor Park") << "the installation's park of the club's slot";
    EXPECT_EQ(f[kCode], "1");
    for (int i : {kGoodWeather, kAverageWeather, kBadWeather}) EXPECT_FALSE(f[size_t(i)].empty());
    d.Png(w, "ballpark_update.png", "KV_PARK_PNG");

    // Cancel after changes: nothing written.
    d.Type(w, kName, "Nowhere");
    d.Click(w, "Cancel");
    d.Gone(w);
    EXPECT_TRUE(Changed(before, Files()).empty());

    w = d.Open(CMD_BALLPARK_DATA, "Update Ballpark Data - Harbor City");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_EQ(d.Fields(w)[kName], "Harbor Park");
    // Each field past its limits, refused naming it.
    struct Bad {
        int field;
        const char* text;
        const char* said;
    } const bad[] = {
            {kSinglesLeft, "21", "BP Si Left cannot be greater than 20!"},
            {kBadEffects + 3, "25", "Bad BP HR Right cannot be greater than 20!"},
            {kDoubles, "39", "Ballpark Doubles must be at least 40!"},
            {kTriples, "161", "Ballpark Triples cannot be greater than 160!"},
    };
    for (const Bad& b : bad) {
        const std::string was = d.Fields(w)[size_t(b.field)];
        d.Type(w, b.field, b.text);
        d.Click(w, "OK");
        d.Answer("Error", "OK");
        EXPECT_TRUE(has(d.Said(), b.said)) << b.text;
        d.Type(w, b.field, was);
    }
    d.Type(w, kDoubles, "40");
    d.Type(w, kTriples, "160");
    d.Type(w, kSinglesLeft, "20");

    // Weather used: the first column that does not total 20 is named.
    d.Click(w, "Use Weather Effects");
    d.Type(w, kAverageWeather, "8");
    d.Type(w, kBadWeather, "8");
    d.Type(w, kGoodWeather, "5");
    d.Type(w, kBadWeather + 3, "19");
    d.Click(w, "OK");
    d.Answer("Error", "OK");
    std::string said = d.Said();
    EXPECT_TRUE(has(said, "Error: June/July/August Day column does not total 20")) << said;
    EXPECT_FALSE(has(said, "Night")) << "only the first column";
    d.Type(w, kAverageWeather, "20");
    d.Type(w, kBadWeather, "0");
    d.Type(w, kGoodWeather, "0");
    d.Click(w, "OK");
    d.Answer("Error", "OK");
    EXPECT_TRUE(has(d.Said(), "Error: All Other Months Night column does not total 20"));
    EXPECT_TRUE(Changed(before, Files()).empty()) << "nothing written while refused";
    // Without weather any totals are accepted. The code is changed to
    // another park's: only this club's park file is written.
    d.Click(w, "Do Not Use Weather");
    d.Type(w, kCode, "3");
    d.Type(w, kName, "Gull Field");
    d.Png(w, "ballpark_update_edited.png", "KV_PARK_PNG");
    d.Click(w, "OK");
    d.Gone(w);
    const auto after = Files();
    ASSERT_EQ(Changed(before, after), std::vector<std::string>{"data/rosters/2026DM.B0"});
    const Bytes park = after.at("data/rosters/2026DM.B0");
    ASSERT_EQ(park.size(), bpark::kSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(park.data()) + park::kName), "Gull Field");
    EXPECT_EQ(park[park::kNumber], 3);
    EXPECT_EQ(park[park::kWeatherApplies], 0);
    EXPECT_EQ(park[park::kLeftSingles], 20);
    EXPECT_EQ(park[park::kDoubles], 40);
    EXPECT_EQ(park[park::kTriples], 160);
    EXPECT_EQ(park[park::kWeatherTable], 20);
    EXPECT_EQ(park[park::kWeatherTable + 1], 0);
    EXPECT_EQ(park[park::kWeatherTable + 10], 19);

    // Opened again, the club's own park; OK with nothing changed writes
    // the same bytes.
    w = d.Open(CMD_BALLPARK_DATA, "Update Ballpark Data - Harbor City");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_EQ(d.Fields(w)[kName], "Gull Field");
    d.Click(w, "OK");
    d.Gone(w);
    EXPECT_EQ(bytes_of(own), park);
    EXPECT_EQ(d.UndoTitle(), "Undo_Ballpark_Update");
    ASSERT_TRUE(d.screen().choose_menu(d.manager(), CMD_UNDO));
    ASSERT_TRUE(settle());
    EXPECT_EQ(bytes_of(own), park) << "undo of the second OK gives the first's bytes";
}

TEST_F(BallparkDialogs, ImportCopiesTheWholeParkAndWaitsForBothClubs) {
    ChooseClub(1);
    const auto before = Files();
    WINDOW w = d.Open(CMD_IMPORT_BALLPARK, "Import Ballpark Data", "Import");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> lists = Lists(w);
    ASSERT_EQ(lists.size(), 4u);
    WINDOW ok = d.screen().find_control(w, "Import");
    EXPECT_TRUE(Disabled(w, ok));
    EXPECT_TRUE(Disabled(w, lists[1])) << "no league chosen: its team list is off";
    d.Png(w, "import_empty.png", "KV_PARK_PNG");
    Pick(lists[0], demo);
    EXPECT_FALSE(Disabled(w, lists[1]));
    Pick(lists[1], 3);  // Summit Bay
    Pick(lists[2], northern);
    EXPECT_TRUE(Disabled(w, ok));
    Pick(lists[3], 0);
    EXPECT_FALSE(Disabled(w, ok));
    // Another league on one side forgets that side's club.
    Pick(lists[2], demo);
    EXPECT_TRUE(Disabled(w, ok));
    Pick(lists[2], northern);
    Pick(lists[3], 0);
    EXPECT_FALSE(Disabled(w, ok));
    d.Png(w, "import_chosen.png", "KV_PARK_PNG");
    d.Click(w, "Import");
    d.Gone(w);
    const auto after = Files();
    ASSERT_EQ(Changed(before, after), std::vector<std::string>{"data/rosters/2026NC.B0"});
    const Bytes park = after.at("data/rosters/2026NC.B0");
    ASSERT_EQ(park.size(), bpark::kSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(park.data()) + park::kName), "Summit Stadium")
            << "name and code come along";
    EXPECT_EQ(park[park::kNumber], 4);
    EXPECT_EQ(d.UndoTitle(), "Undo_Import_Ballpark");
    ASSERT_TRUE(d.screen().choose_menu(d.manager(), CMD_UNDO));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Joined(Changed(before, Files())), "");
}

TEST_F(BallparkDialogs, BullpenCopyWritesOnlyTheDestinationsNamesAndLines) {
    ChooseClub(1);
    ASSERT_TRUE(scene(1, "tobrik_name", "2026DM 2 Long_Relief_Plan").ok());
    const auto before = Files();
    WINDOW w = d.Open(CMD_COPY_BULLPEN, "Copy Super Tobrik Bullpen Logic", "Copy");
    ASSERT_NE(w, NULL_WIN);
    std::vector<WINDOW> lists = Lists(w);
    ASSERT_EQ(lists.size(), 4u);
    Pick(lists[0], demo);
    Pick(lists[1], 2);
    Pick(lists[2], northern);
    Pick(lists[3], 1);
    d.Click(w, "Copy");
    d.Answer("Error", "OK");
    EXPECT_TRUE(has(d.Said(), "Super Tobrik logic successfully copied from Iron Falls to")) << d.Said();
    d.Gone(w);
    const auto after = Files();
    const std::vector<std::string> changed = Changed(before, after);
    ASSERT_EQ(changed.size(), 1u) << Joined(changed);
    ASSERT_EQ(changed[0].rfind("data/rosters/2026NC.T", 0), 0u) << changed[0];
    // The bytes that changed lie within the names and lines, and the name
    // is there.
    const Bytes& a = before.at(changed[0]);
    const Bytes& b = after.at(changed[0]);
    ASSERT_EQ(a.size(), b.size());
    size_t first = b.size(), last = 0;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) first = std::min(first, i), last = i;
    ASSERT_LE(first, last);
    const size_t span = size_t(tobrik_rec::kOrders) * tobrik_rec::kOrderNameSize +
                        size_t(tobrik_rec::kLines) * tobrik_rec::kLineSize;
    EXPECT_LT(last - first, span);
    const std::string text(b.begin(), b.end());
    const size_t name = text.find("Long Relief Plan");
    ASSERT_NE(name, std::string::npos);
    EXPECT_GE(name, first);
    EXPECT_LE(name, last);
    EXPECT_EQ(d.UndoTitle(), "Undo_Copy_Super_Tobrik_Bullpen_Logic");
    ASSERT_TRUE(d.screen().choose_menu(d.manager(), CMD_UNDO));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Joined(Changed(before, Files())), "");
}

TEST_F(BallparkDialogs, TheHostUsersCopyEditsTheParkOnItsOwnScreen) {
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " 2 - teams").ok());
    const std::string title = "Update Ballpark Data - Pine Valley";
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_BALLPARK_DATA)));
    // On the host user's screen; the remote user's has none.
    ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
    EXPECT_EQ(d.screen().find_window(title), NULL_WIN);
    const char* dir = std::getenv("KV_PARK_PNG");
    const std::string png = ((dir ? fs::path(dir) : fs::path(t.root())) / "host_ballpark.png").string();
    EXPECT_EQ(t.host("snapshot \"" + title + "\" " + png), "ok snapshot");
    EXPECT_EQ(t.host("click \"" + title + "\" \"Use Weather Effects\""), "ok click");
    EXPECT_EQ(t.host("click \"" + title + "\" OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok ran");
    // Pine Valley's own park now: the installation's park of its slot, with
    // weather (its columns total 20).
    const Bytes park = bytes_of(Rosters() / "2026DM.B1");
    ASSERT_EQ(park.size(), bpark::kSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(park.data()) + park::kName), "Pine Grove");
    EXPECT_EQ(park[park::kNumber], 2);
    EXPECT_EQ(park[park::kWeatherApplies], 1);
}

}  // namespace

}  // namespace ballpark_dialogs_test
