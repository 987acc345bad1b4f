// The player card editors opened from the remote user's main window, on
// the sample league: the figures as the card holds them, the pages, the
// refusals naming their field, and what OK and Cancel leave in the club's
// roster file (byte for byte), the player list and the undo item.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/card.h"
#include "tests/ui/league_dialog_driver.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace card_dialogs_test {

namespace {

using namespace leaguedialogs;

newplayer card_of_hex(const std::string& hex) {
    newplayer c{};
    for (size_t i = 0; i < sizeof c.b && 2 * i + 1 < hex.size(); ++i)
        c.b[i] = uint8_t(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
    return c;
}

class CardDialogs : public TwoCopiesFixture<> {
protected:
    CardDialogs() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_NE(manager(), NULL_WIN);
        ASSERT_TRUE(settle());
        demo = d.LeagueRow("2026_Demo");
        ASSERT_GE(demo, 0);
        Said();
    }

    hs::Screen& screen() { return t.display().screen(); }
    WINDOW manager() { return screen().find_window("Manager"); }
    fs::path Roster() const { return fs::path(t.root()) / "data" / "rosters" / ("2026DM.T" + std::to_string(slot)); }
    std::string Said() { return d.Said(); }
    // The remote user's main window: Demo, club row 1, and the first
    // player of that kind ('B' or 'P') chosen; its row.
    int ChooseClubPlayer(char kind) {
        EXPECT_TRUE(scene(1, "manager_select", std::to_string(demo) + " 1 - players").ok());
        SceneValues rows = scene(1, "card_rows");
        slot = std::atoi(rows["slot"].c_str());
        const int row = int(rows["kinds"].find(kind));
        EXPECT_GE(row, 0) << rows.reply;
        EXPECT_TRUE(scene(1, "manager_select", std::to_string(demo) + " 1 " + std::to_string(row) + " players").ok());
        EXPECT_TRUE(settle());
        return row;
    }
    // The card of that last name as the club's file holds it now.
    newplayer OnDisk(const std::string& last, SceneValues* counts = nullptr) {
        SceneValues v = scene(1, "card_disk", std::to_string(slot) + " " + last);
        if (counts) *counts = v;
        return card_of_hex(v["card"]);
    }
    static std::string LastName(const newplayer& c) {
        char last[16];
        c.lastName(last, sizeof last);
        std::string s = last;
        std::replace(s.begin(), s.end(), ' ', '_');
        return s;
    }

    WINDOW Open(MENU_TAG tag, const std::string& title) { return d.Open(tag, title); }
    void Answer(const std::string& title, const std::string& button) { d.Answer(title, button); }
    void Click(WINDOW w, const std::string& control) { d.Click(w, control); }
    std::vector<std::string> Fields(WINDOW w) { return d.Fields(w); }
    WINDOW Field(WINDOW w, int index) { return d.Field(w, index); }
    void Type(WINDOW w, int index, const std::string& text) { d.Type(w, index, text); }
    // The page selector (its rows are the page names).
    WINDOW Pages(WINDOW w) {
        for (const std::string& line : screen().describe(w))
            if (has(line, "\"Basic Information\"") && has(line, "{"))
                return screen().find_control(w, int16_t(std::atoi(line.c_str() + line.find(' ') + 1)));
        return NULL_WIN;
    }
    std::string PageShown(WINDOW w) {
        for (const std::string& line : screen().describe(w))
            if (has(line, "\"Basic Information\"") && has(line, "{")) {
                size_t star = line.find("*\"");
                return star == std::string::npos ? "" : line.substr(star + 2, line.find('"', star + 2) - star - 2);
            }
        return "";
    }
    void Page(WINDOW w, const std::string& name) {
        ASSERT_TRUE(screen().select_row(Pages(w), name)) << name;
        ASSERT_TRUE(settle());
    }
    void Gone(WINDOW w) { d.Gone(w); }
    // The editor's title for the player chosen on that copy, and his last
    // name as card_disk takes it.
    std::string EditorTitle(int side, const char* kind, std::string* last = nullptr) {
        SceneValues c = scene(side, "card_chosen");
        std::string first = c["first"], l = c["last"];
        if (last) *last = l;
        std::replace(first.begin(), first.end(), '_', ' ');
        std::replace(l.begin(), l.end(), '_', ' ');
        return std::string("Update ") + kind + " - " + first + " " + l;
    }
    std::string UndoTitle() { return d.UndoTitle(); }
    std::string Png(WINDOW w, const std::string& name) { return d.Png(w, name, "KV_CARD_PNG"); }

    Driver d{t};
    int demo = -1;
    int slot = -1;
};

// ------------------------------------------------------------ update

TEST_F(CardDialogs, UpdateABatterShowsHisFiguresRefusesABytesOverflowAndStoresOnOk) {
    ChooseClubPlayer('B');
    const Bytes before = bytes_of(Roster());
    const std::string rowText = scene(1, "card_chosen")["text"];
    std::string last;
    WINDOW d = Open(CMD_UPDATE_PLAYER, EditorTitle(1, "Batter", &last));
    ASSERT_NE(d, NULL_WIN);
    newplayer card = OnDisk(last);
    ASSERT_TRUE(card.isBatter());

    // Page 0: names (Demo has not started), then the figures.
    std::vector<std::string> f = Fields(d);
    ASSERT_GE(f.size(), 15u);
    char avg[16];
    std::snprintf(avg, sizeof avg, "%5.3f", card.average() * 0.001);
    std::string avgText = avg;
    if (avgText[0] == '0') avgText.erase(0, 1);
    EXPECT_EQ(f[2], avgText) << "batting average as .ddd";
    EXPECT_EQ(f[3], std::to_string(card.atBats()));
    EXPECT_EQ(f[7], std::to_string(card.b[card::kRbi]));
    char share[16];
    std::snprintf(share, sizeof share, "%3.2f", card.b[card::kVsLefty] * 0.01);
    EXPECT_EQ(f.back(), std::string(share).substr(share[0] == '0' ? 1 : 0));
    Png(d, "batter_page0.png");

    // 300 RBI does not fit its byte: refused, named, nothing written.
    Type(d, 7, "300");
    Click(d, "OK");
    Answer("Error", "OK");
    EXPECT_TRUE(has(Said(), "RBI's cannot be greater than 255!"));
    ASSERT_NE(screen().find(d), nullptr) << "the dialog stays open";
    EXPECT_EQ(bytes_of(Roster()), before);

    // A page change with the refused value keeps the page.
    Page(d, "Other Ratings");
    Answer("Error", "OK");
    EXPECT_EQ(PageShown(d), "Basic Information");

    Type(d, 7, "123");
    Click(d, "OK");
    Gone(d);
    const Bytes after = bytes_of(Roster());
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    uint8_t value = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) ++changed, value = after[i];
    EXPECT_EQ(changed, card.b[card::kRbi] == 123 ? 0 : 1) << "one byte: the RBI";
    EXPECT_EQ(OnDisk(last).b[card::kRbi], 123);
    if (changed) { EXPECT_EQ(value, 123); }
    // The player is chosen again, and the operation can be undone.
    SceneValues again = scene(1, "card_chosen");
    EXPECT_EQ(again["count"], "1");
    EXPECT_EQ(again["text"], rowText);
    EXPECT_EQ(UndoTitle(), "Undo_Player_Update");
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_UNDO));
    ASSERT_TRUE(settle());
    EXPECT_EQ(bytes_of(Roster()), before) << "undo puts the file back";
}

// A person's Enter in a field presses OK, as in any dialog: the edit is
// stored; his Esc there presses Cancel: the file stays as it was.
TEST_F(CardDialogs, EnterInAFieldStoresTheEditAndEscLeavesIt) {
    ChooseClubPlayer('B');
    std::string last;
    const std::string title = EditorTitle(1, "Batter", &last);
    ASSERT_NE(OnDisk(last).b[card::kRbi], 123) << "the sample's batter has the RBI typed already";
    struct Case {
        const char* typed;
        int16_t key;
        int stored;
    };
    for (const Case& c : {Case{"123", '\r', 123}, Case{"77", 27, 123}}) {
        SCOPED_TRACE(c.typed);
        const Bytes before = bytes_of(Roster());
        WINDOW d = Open(CMD_UPDATE_PLAYER, title);
        ASSERT_NE(d, NULL_WIN);
        Type(d, 7, c.typed);
        ASSERT_EQ(screen().focus(), Field(d, 7)) << "the key goes to the field";
        screen().person_key(c.key, false, false, false, false);
        Gone(d);
        EXPECT_EQ(OnDisk(last).b[card::kRbi], c.stored);
        if (c.key == 27) {
            EXPECT_EQ(bytes_of(Roster()), before);
        }
    }
}

TEST_F(CardDialogs, CancelAfterChangingPagesLeavesTheFileAndOkUntouchedLeavesEveryByte) {
    ChooseClubPlayer('B');
    const Bytes before = bytes_of(Roster());
    const std::string title = EditorTitle(1, "Batter");
    WINDOW d = Open(CMD_UPDATE_PLAYER, title);
    ASSERT_NE(d, NULL_WIN);
    Type(d, 7, "99");
    Page(d, "Other Ratings");
    EXPECT_EQ(PageShown(d), "Other Ratings");
    Type(d, 2, "L");  // bats
    Page(d, "Col #1 vs. Lefties");
    Type(d, 0, "HR");
    Click(d, "Cancel");
    Gone(d);
    EXPECT_EQ(bytes_of(Roster()), before);
    EXPECT_EQ(UndoTitle(), "Can't_Undo");

    // OK with nothing changed (every page visited): the file as it was.
    d = Open(CMD_UPDATE_PLAYER, title);
    ASSERT_NE(d, NULL_WIN);
    const char* pages[] = {"Basic Information",  "Fielding Ratings",   "Other Ratings",
                           "Col #1 vs. Lefties", "Col #2 vs. Lefties", "Col #3 vs. Lefties",
                           "Col #1 vs. Righties", "Col #2 vs. Righties", "Col #3 vs. Righties"};
    int n = 0;
    for (const char* p : pages) {
        Page(d, p);
        EXPECT_EQ(PageShown(d), p);
        Png(d, "batter_page" + std::to_string(n++) + ".png");
    }
    Click(d, "OK");
    Gone(d);
    EXPECT_EQ(bytes_of(Roster()), before);
}

TEST_F(CardDialogs, AGridCellEditedOnAPitchersColumnPageIsStoredInHisCardArea) {
    ChooseClubPlayer('P');
    std::string last;
    WINDOW d = Open(CMD_UPDATE_PLAYER, EditorTitle(1, "Pitcher", &last));
    ASSERT_NE(d, NULL_WIN);
    const newplayer card = OnDisk(last);
    ASSERT_TRUE(card.isPitcher());
    const char* pages[] = {"Basic Information",  "Other Ratings",      "Col #4 vs. Lefties",
                           "Col #5 vs. Lefties", "Col #6 vs. Lefties", "Col #4 vs. Righties",
                           "Col #5 vs. Righties", "Col #6 vs. Righties"};
    int n = 0;
    for (const char* p : pages) {
        Page(d, p);
        Png(d, "pitcher_page" + std::to_string(n++) + ".png");
    }
    // Column 6 against right-handers, dice total 7 (row 5): a home run.
    Page(d, "Col #6 vs. Righties");
    EXPECT_EQ(Fields(d).size(), 11u);
    Type(d, 5, "HR");
    // A text that is no cell's is refused, naming the page and the row.
    Type(d, 6, "Q?");
    Click(d, "OK");
    Answer("Error", "OK");
    EXPECT_TRUE(has(Said(), "Col #6 vs. Righties, vR 8- is not a card cell!"));
    Type(d, 6, Fields(d)[6].empty() ? "lo" : "K");
    Click(d, "OK");
    Gone(d);
    const newplayer stored = OnDisk(last);
    const int cell = newplayer::cell(2, 5);
    EXPECT_EQ(stored.result(1, cell), 20 << 3);
    EXPECT_EQ(stored.result(1, newplayer::cell(2, 6)), 23 << 3);
    // Nothing before the card area moved but the bullet lists (a cell
    // typed without its "@" leaves them).
    for (size_t i = 0; i < card::kResults; ++i)
        if (i < card::kBulletsLeft || i >= card::kBulletsRight + 8) { EXPECT_EQ(stored.b[i], card.b[i]) << "byte " << i; }
}

// A pitcher's hitting card number runs to 255: typed as 150 it is stored
// whole, shown whole when the editor opens again, and an OK that changes
// nothing keeps it.
TEST_F(CardDialogs, AHittingCardPast99IsStoredShownAndKeptWhole) {
    ChooseClubPlayer('P');
    std::string last;
    const std::string title = EditorTitle(1, "Pitcher", &last);
    WINDOW d = Open(CMD_UPDATE_PLAYER, title);
    ASSERT_NE(d, NULL_WIN);
    Page(d, "Other Ratings");
    constexpr int kHittingCard = 12;
    ASSERT_EQ(Fields(d)[kHittingCard], std::to_string(OnDisk(last).b[card::kHittingCard]));
    Type(d, kHittingCard, "150");
    Click(d, "OK");
    Gone(d);
    EXPECT_EQ(OnDisk(last).b[card::kHittingCard], 150);
    const Bytes stored = bytes_of(Roster());

    d = Open(CMD_UPDATE_PLAYER, title);
    ASSERT_NE(d, NULL_WIN);
    Page(d, "Other Ratings");
    EXPECT_EQ(Fields(d)[kHittingCard], "150");
    Click(d, "OK");
    Gone(d);
    EXPECT_EQ(bytes_of(Roster()), stored);
}

// ------------------------------------------------------------ new cards

TEST_F(CardDialogs, ANewPitcherGetsTheDefaultsAFreshKeyAndAFullRosterIsRefused) {
    ChooseClubPlayer('P');
    // Room for one pitcher (a sample club has all 25).
    ASSERT_EQ(scene(0, "card_release", std::to_string(slot)).reply, "ok");
    SceneValues counts;
    OnDisk("-", &counts);
    const int pitchers = std::atoi(counts["pitchers"].c_str());
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_NEW_PLAYER));
    Answer("Enter Player Card", "Pitcher");
    WINDOW d = t.display().wait_window("Enter Player Card", TwoCopies::kWaitMs);
    ASSERT_NE(d, NULL_WIN);
    ASSERT_NE(ready_control(t, d, "OK"), NULL_WIN);
    Png(d, "new_pitcher_page0.png");
    // First, last, year, team abbreviation: the year is checked when the
    // page changes, and again on OK.
    Type(d, 0, "Nova");
    Type(d, 1, "Quill");
    Type(d, 2, "999");
    Page(d, "Other Ratings");
    Answer("Error", "OK");
    EXPECT_TRUE(has(Said(), "Year must be 4 characters long!"));
    EXPECT_EQ(PageShown(d), "Basic Information");
    Type(d, 2, "0999");
    Click(d, "OK");
    Answer("Error", "OK");
    EXPECT_TRUE(has(Said(), "Year must be at least 1000!"));
    Type(d, 2, "2007");
    Click(d, "OK");
    Answer("Error", "OK");
    EXPECT_TRUE(has(Said(), "Year cannot be greater than 2006!"));
    Type(d, 2, "2006");
    Type(d, 3, "NEW");
    Page(d, "Other Ratings");
    ASSERT_EQ(PageShown(d), "Other Ratings");
    const std::vector<std::string> f = Fields(d);
    // Throws, start, relief, closer, hold, star, field, error, balk, wild
    // pitch, steal, running, hitting card, power L, power R, bats, bunt,
    // hit and run, superior steal, 1st, 2nd, then the eleven results.
    const std::vector<std::string> want = {"R", "0", "0", "N", "+0", "N", "2", "12", "2", "11", "E  ", "10", "1",
                                           "W", "W", "R", "C", "D", "N", "0", "0"};
    ASSERT_GE(f.size(), want.size() + 11);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(f[i], want[i]) << "field " << i;
    for (size_t i = want.size(); i < want.size() + 11; ++i) EXPECT_EQ(f[i], " ") << "lead/out " << i;
    Png(d, "new_pitcher_page1.png");
    Click(d, "OK");
    Gone(d);
    const newplayer c = OnDisk("Quill", &counts);
    EXPECT_EQ(std::atoi(counts["pitchers"].c_str()), pitchers + 1);
    EXPECT_EQ(c.kind(), 'P');
    EXPECT_NE(c.code(), 0);
    EXPECT_EQ(c.year(), 2006);
    EXPECT_EQ(c.b[card::kThrowsHold], 64);
    EXPECT_EQ(c.b[card::kStarBalk], 2);
    EXPECT_EQ(c.b[card::kCloserWild], 11);
    EXPECT_EQ(c.b[card::kPitcherError], 12);
    EXPECT_EQ(c.b[card::kPitcherField], 2);
    EXPECT_EQ(c.b[card::kRun1], 66);
    EXPECT_EQ(c.b[card::kRun2], 10);
    EXPECT_EQ(c.b[card::kBulletsLeft], 255);
    EXPECT_EQ(scene(1, "card_chosen")["text"].find("Quill") != std::string::npos, true);
    EXPECT_EQ(UndoTitle(), "Undo_Player_Update");

    // The club's pitchers filled up: the next one is refused, nothing
    // written, the dialog open.
    ASSERT_TRUE(scene(0, "card_fill", std::to_string(slot) + " P").ok());
    const Bytes full = bytes_of(Roster());
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_NEW_PLAYER));
    Answer("Enter Player Card", "Pitcher");
    d = t.display().wait_window("Enter Player Card", TwoCopies::kWaitMs);
    ASSERT_NE(ready_control(t, d, "OK"), NULL_WIN);
    Type(d, 1, "Extra");
    Type(d, 2, "2001");
    Click(d, "OK");
    Answer("Error", "OK");
    EXPECT_TRUE(has(Said(), "There is no room for another pitcher on that roster"));
    EXPECT_NE(screen().find(d), nullptr);
    Click(d, "Cancel");
    Gone(d);
    EXPECT_EQ(bytes_of(Roster()), full);
}

TEST_F(CardDialogs, AFringePlayerHasNoColumnPagesAndNoPowerFields) {
    ChooseClubPlayer('B');
    const Bytes before = bytes_of(Roster());
    ASSERT_TRUE(screen().choose_menu(manager(), CMD_FRINGE_PLAYER));
    Answer("Create Fringe Player", "Batter");
    WINDOW d = t.display().wait_window("Create Fringe Player", TwoCopies::kWaitMs);
    ASSERT_NE(d, NULL_WIN);
    ASSERT_NE(ready_control(t, d, "OK"), NULL_WIN);
    bool listed = false;
    for (const std::string& line : screen().describe(d))
        if (has(line, "\"Basic Information\"") && has(line, "{")) {
            listed = true;
            EXPECT_TRUE(has(line, "\"Other Ratings\"}")) << line;
            EXPECT_FALSE(has(line, "Col #")) << line;
        }
    EXPECT_TRUE(listed);
    Type(d, 2, "2005");
    Page(d, "Other Ratings");
    ASSERT_EQ(PageShown(d), "Other Ratings");
    bool labels = false;
    for (const std::string& text : t.display().shown_texts(d)) {
        EXPECT_FALSE(has(text, "Power")) << text;
        labels = labels || has(text, "Sup Steal *");
    }
    EXPECT_TRUE(labels) << "the page's labels are read";
    Png(d, "fringe_batter_page2.png");
    Click(d, "Cancel");
    Gone(d);
    EXPECT_EQ(bytes_of(Roster()), before);
    EXPECT_EQ(UndoTitle(), "Can't_Undo");
}

TEST_F(CardDialogs, TheHostUsersCopyOpensTheSameEditor) {
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " 1 - players").ok());
    SceneValues rows = scene(0, "card_rows");
    slot = std::atoi(rows["slot"].c_str());
    const int row = int(rows["kinds"].find('B'));
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " 1 " + std::to_string(row) + " players").ok());
    const Bytes before = bytes_of(Roster());
    const std::string title = EditorTitle(0, "Batter");
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_UPDATE_PLAYER)));
    // On the host user's screen; the remote user's has none.
    ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
    EXPECT_EQ(screen().find_window(title), NULL_WIN);
    const std::string png = (fs::path(t.root()) / "host_batter.png").string();
    EXPECT_EQ(t.host("snapshot \"" + title + "\" " + png), "ok snapshot");
    EXPECT_EQ(t.host("click \"" + title + "\" Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok ran");
    EXPECT_EQ(bytes_of(Roster()), before);
}

// The host user's new-card commands ask him which card, on his own screen
// (the remote user is not asked), and his answer opens that editor there.
TEST_F(CardDialogs, TheHostUsersNewCardQuestionIsAskedOnHisScreen) {
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " 1 - players").ok());
    slot = std::atoi(scene(0, "card_rows")["slot"].c_str());
    const Bytes before = bytes_of(Roster());
    struct Case {
        MENU_TAG command;
        const char* title;
        const char* kind;
    };
    for (const Case& c : {Case{CMD_NEW_PLAYER, "Enter Player Card", "Pitcher"},
                          Case{CMD_FRINGE_PLAYER, "Create Fringe Player", "Batter"}}) {
        SCOPED_TRACE(c.title);
        const std::string title = std::string("\"") + c.title + "\"";
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(c.command)));
        ASSERT_EQ(t.host("wait-enabled " + title), "");
        const std::string question = t.host("describe " + title);
        EXPECT_TRUE(has(question, "\"~Batter\"") && has(question, "\"~Pitcher\"")) << question;
        ASSERT_TRUE(settle());
        // The remote user sees the question but cannot answer it.
        if (WINDOW shown = screen().find_window(c.title)) {
            EXPECT_FALSE(screen().find(shown)->enabled) << "the remote user's box takes the answer"; }
        ASSERT_EQ(t.host("click " + title + " " + c.kind), "ok click");
        // The editor, on the host user's screen only.
        ASSERT_EQ(t.host("wait-enabled " + title), "");
        const std::string editor = t.host("describe " + title);
        EXPECT_TRUE(has(editor, "\"Basic Information\"")) << editor;
        EXPECT_FALSE(has(editor, "\"~Pitcher\"")) << editor;
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen().find_window(c.title), NULL_WIN);
        EXPECT_EQ(t.host("click " + title + " Cancel"), "ok click");
        EXPECT_EQ(t.host_reply(), "ok ran");
    }
    EXPECT_EQ(bytes_of(Roster()), before);
}

}  // namespace

}  // namespace card_dialogs_test
