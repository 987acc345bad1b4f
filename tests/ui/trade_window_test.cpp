// The trade window "Tradevane" on the remote user's screen, opened from his
// main window on the sample league "2026 Northern Circuit": players dragged
// into the slots, proposals accepted, refused or declined, the trade's
// files and its undo, the failure of a write part-way, and the computer's
// ideas under a seed; and the editor of the traded statistics file walking
// its records. The evidence is the league's files and what the display
// shows.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/game_records.h"
#include "programs/display/executor.h"
#include "tests/ui/help_check.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace trade_window_test {

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::bytes_of;
using Drawn = dsp::Executor::DrawnText;

// Whether a roster file holds a card of that name (case aside): the file
// is a tag and counts, then 251-byte cards with the first name at 9 and
// the last name at 25.
bool hascard(const Bytes& roster, const std::string& last, const std::string& first) {
    auto same = [](const char* field, size_t size, const std::string& name) {
        const std::string f(field, strnlen(field, size));
        return strcasecmp(f.c_str(), name.c_str()) == 0;
    };
    for (size_t at = 8; at + 251 <= roster.size(); at += 251)
        if (same(&roster[at + 25], 16, last) && same(&roster[at + 9], 15, first)) return true;
    return false;
}

bool holds(const Bytes& file, const std::string& text) {
    return std::search(file.begin(), file.end(), text.begin(), text.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != file.end();
}

std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

class TradeWindow : public TwoCopiesFixture<> {
protected:
    TradeWindow() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(loadseasonleague(t, 1, rows));
        ASSERT_TRUE(scene(1, "manager_select", std::to_string(rows.northern) + " - - leagues").ok());
        ASSERT_TRUE(settle());
    }

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Data(const std::string& name) { return fs::path(t.root()) / "data" / name; }
    std::map<std::string, Bytes> Files() {
        return testfiles::league_files(fs::path(t.root()) / "data");
    }
    int TradedCount() {
        const Bytes b = bytes_of(Data("stats/2026NC.TRD"));
        return b.size() < 2 ? 0 : int(uint8_t(b[0]) | uint8_t(b[1]) << 8);
    }

    // The window opened from the remote user's menu; the scene's reply
    // comes when it closes (Closed).
    WINDOW Open() {
        EXPECT_TRUE(t.send_scene(1, "manager_menu", std::to_string(CMD_COMPUTER_TRADES)));
        WINDOW w = t.display().wait_window("Tradevane", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        if (w) { EXPECT_NE(ready_control(t, w, "Propose"), NULL_WIN); }
        return w;
    }
    std::string Closed() { return t.host_reply(); }

    WINDOW Child(WINDOW w, WIN_TYPE kind, int n) {
        const hs::Window* win = Remote().find(w);
        if (!win) return NULL_WIN;
        for (WINDOW c : win->children)
            if (const hs::Window* k = Remote().find(c); k && k->type == kind && n-- == 0) return c;
        return NULL_WIN;
    }
    // Side s's club: row r of its team chooser.
    void Choose(WINDOW w, int side, int row) {
        WINDOW list = Child(w, WC_LISTBUTTON, side);
        ASSERT_NE(list, NULL_WIN);
        ASSERT_TRUE(Remote().select_row(list, row));
        ASSERT_TRUE(t.settle());
    }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = ready_control(t, w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(Remote().click(c));
        ASSERT_TRUE(t.settle());
    }
    // The question box of that title that stands over the window,
    // answered with button; what it said, its texts joined by '|'.
    std::string Answer(const std::string& button, const std::string& title = "Tradevane") {
        WINDOW q = NULL_WIN;
        t.display().pump_until(
                [&] {
                    q = Remote().find_window(title);
                    return q && Remote().find_control(q, button);
                },
                TwoCopies::kWaitMs);
        EXPECT_NE(q, NULL_WIN) << title;
        if (!q) return "";
        std::string said;
        for (const Drawn& d : Texts(q)) said += d.text + "|";
        if (const hs::Window* win = Remote().find(q))
            for (WINDOW c : win->children)
                if (const hs::Window* k = Remote().find(c)) said += k->title + "|";
        Click(q, button);
        return said;
    }

    std::vector<Drawn> Texts(WINDOW w) { return t.display().executor().texts(w); }
    // Side s's list rows below "None", top to bottom ("None" first).
    std::vector<Drawn> Rows(WINDOW w, int side) {
        std::vector<Drawn> nones;
        for (const Drawn& d : Texts(w))
            if (trimmed(d.text) == "None") nones.push_back(d);
        std::sort(nones.begin(), nones.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
        std::vector<Drawn> out;
        if (int(nones.size()) <= side) return out;
        for (const Drawn& d : Texts(w))
            if (d.x == nones[size_t(side)].x && d.y >= nones[size_t(side)].y && !trimmed(d.text).empty())
                out.push_back(d);
        std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return a.y < b.y; });
        out.erase(std::unique(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return a.y == b.y; }),
                  out.end());
        return out;
    }
    // Where slot k's text is drawn: under its label "Player j", on its side.
    std::optional<Drawn> Slot(WINDOW w, int k) {
        std::vector<Drawn> labels;
        const std::string want = "Player " + std::to_string(k % 3 + 1);
        for (const Drawn& d : Texts(w))
            if (trimmed(d.text) == want) labels.push_back(d);
        std::sort(labels.begin(), labels.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
        if (labels.size() != 2) {
            if (std::getenv("KV_TRADE_DEBUG"))
                for (const Drawn& d : Texts(w)) std::fprintf(stderr, "%d,%d '%s'\n", d.x, d.y, d.text.c_str());
            return std::nullopt;
        }
        const Drawn& label = labels[size_t(k / 3)];
        std::optional<Drawn> best;
        for (const Drawn& d : Texts(w))
            if (d.x >= label.x - 2 && d.x <= label.x + 8 && d.y > label.y && (!best || d.y < best->y)) best = d;
        return best;
    }
    std::string SlotText(WINDOW w, int k) {
        auto s = Slot(w, k);
        return s ? s->text : "";
    }
    PNT At(const Drawn& d) { return PNT{int16_t(d.y - 3), int16_t(d.x + 2)}; }
    void Drag(WINDOW w, const Drawn& from, const Drawn& to) {
        t.display().drag(w, At(from), At(to));
        ASSERT_TRUE(t.settle());
    }
    // Row r of side s's list dragged onto slot k; the slot's text after.
    std::string Put(WINDOW w, int side, int row, int k) {
        auto rows = Rows(w, side);
        auto slot = Slot(w, k);
        EXPECT_GT(int(rows.size()), row);
        EXPECT_TRUE(slot);
        if (int(rows.size()) <= row || !slot) return "";
        Drag(w, rows[size_t(row)], *slot);
        return SlotText(w, k);
    }
    // " Last, First" of a slot as the last name alone, and the first.
    static std::string LastName(const std::string& slot) {
        const size_t comma = slot.find(',');
        return comma == std::string::npos ? "" : slot.substr(1, comma - 1);
    }
    static std::string FirstName(const std::string& slot) {
        const size_t comma = slot.find(", ");
        return comma == std::string::npos ? "" : trimmed(slot.substr(comma + 2));
    }
    // The list rows (counted with "None" as row 0) of club slot's batters.
    std::vector<int> BatterRows(int slot) {
        SceneValues v = scene(0, "trade_kinds", "2026NC " + std::to_string(slot));
        EXPECT_TRUE(v.ok()) << v.reply;
        std::vector<int> rows;
        const std::string kinds = v["kinds"];
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == 'B') rows.push_back(int(i) + 1);
        return rows;
    }
    bool Shows(WINDOW w, const std::string& label) {
        for (const Drawn& d : Texts(w))
            if (trimmed(d.text) == label) return true;
        return Remote().find_control(w, label) != NULL_WIN;
    }
    void Snapshot(WINDOW w, const std::string& name) {
        EXPECT_TRUE(Remote().snapshot(w, picture_snapshot(name))) << name;
    }
    bool Posted(const std::string& text) {
        for (const hs::Posted& p : Remote().posted())
            if (p.text.find(text) != std::string::npos) return true;
        return false;
    }
};

// Two players of the remote user's club and one of the computer's: Propose,
// Yes. Both rosters change, the traded file holds the three movers, the
// note thanks the user, and the main window's undo puts every file back
// byte for byte.
TEST_F(TradeWindow, AnAcceptedTradeMovesBothSidesAndUndoRestoresEveryFile) {
    const std::map<std::string, Bytes> before = Files();
    const int traded = TradedCount();
    // Batters: both rosters have room for one more of them.
    const std::vector<int> mine = BatterRows(0), theirs = BatterRows(1);
    ASSERT_GE(mine.size(), 2u);
    ASSERT_GE(theirs.size(), 1u);
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Choose(w, 0, 0);
    Choose(w, 1, 1);
    EXPECT_EQ(trimmed(SlotText(w, 0)), " None");
    const std::string a = Put(w, 0, mine[0], 0), b = Put(w, 0, mine[1], 1), c = Put(w, 1, theirs[0], 3);
    for (const std::string& s : {a, b, c}) ASSERT_NE(LastName(s), "") << s;
    // A side's player does not drop on the other side's slot.
    Put(w, 1, 4, 2);
    EXPECT_EQ(trimmed(SlotText(w, 2)), " None");
    Snapshot(w, "trade_window_slots");
    Click(w, "Propose");
    Answer("Yes");
    EXPECT_EQ(Closed(), "ok ran");
    EXPECT_TRUE(Posted("Trade has been consumated.")) << "no thanks";

    const Bytes t0 = bytes_of(Data("rosters/2026NC.T0")), t1 = bytes_of(Data("rosters/2026NC.T1"));
    for (const std::string& mover : {a, b}) {
        EXPECT_TRUE(hascard(t1, LastName(mover), FirstName(mover))) << mover;
        EXPECT_FALSE(hascard(t0, LastName(mover), FirstName(mover))) << mover;
    }
    EXPECT_TRUE(hascard(t0, LastName(c), FirstName(c))) << c;
    EXPECT_FALSE(hascard(t1, LastName(c), FirstName(c))) << c;
    ASSERT_EQ(TradedCount(), traded + 3);
    const Bytes file = bytes_of(Data("stats/2026NC.TRD"));
    for (const std::string& mover : {LastName(a), LastName(b), LastName(c)}) EXPECT_TRUE(holds(file, mover)) << mover;

    EXPECT_EQ(scene(1, "manager_menus")["title32026"], "Undo_Tradevane");
    ASSERT_EQ(scene(1, "manager_menu", std::to_string(CMD_UNDO)).reply, "ok ran");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Files() == before) << "undo left a file changed";
}

// A deal the computer turns down shows its answer with OK and leaves the
// window open; a deal it accepts but the user declines changes nothing;
// Cancel closes with no trade made.
TEST_F(TradeWindow, RefusedAndDeclinedDealsChangeNothing) {
    const std::map<std::string, Bytes> before = Files();
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Choose(w, 0, 2);
    Choose(w, 1, 3);
    // The computer gives a player for nothing: refused.
    ASSERT_NE(LastName(Put(w, 1, 1, 3)), "");
    Click(w, "Propose");
    Snapshot(w, "trade_window_refused");
    Answer("OK");
    EXPECT_NE(Remote().find_window("Tradevane"), NULL_WIN);
    // Nobody from the computer, one from the user: accepted, then declined.
    Click(w, "Clear");
    EXPECT_EQ(trimmed(SlotText(w, 3)), " None");
    ASSERT_NE(LastName(Put(w, 0, 1, 0)), "");
    Click(w, "Propose");
    Answer("No");
    EXPECT_TRUE(Files() == before);
    // "None" dropped on a filled slot empties it.
    Put(w, 0, 0, 0);
    EXPECT_EQ(trimmed(SlotText(w, 0)), " None");
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok ran");
    EXPECT_TRUE(Files() == before);
}

// The second of the trade's file writes fails (the host's kill hook): the
// trade is undone, "Tradevane Cancelled due to error!" is shown, the window
// closes and both rosters are as they were, byte for byte.
TEST_F(TradeWindow, AWriteThatFailsPartWayLeavesBothRostersAsTheyWere) {
    const std::map<std::string, Bytes> before = Files();
    const std::vector<int> mine = BatterRows(0), theirs = BatterRows(1);
    ASSERT_GE(mine.size(), 2u);
    ASSERT_GE(theirs.size(), 1u);
    // Nothing is written until the trade: its first write goes through,
    // the second and every one after it fail.
    ASSERT_EQ(t.scene(0, "trade_kill", "1").reply, "ok");
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Choose(w, 0, 0);
    Choose(w, 1, 1);
    ASSERT_NE(LastName(Put(w, 0, mine[0], 0)), "");
    ASSERT_NE(LastName(Put(w, 0, mine[1], 1)), "");
    ASSERT_NE(LastName(Put(w, 1, theirs[0], 3)), "");
    Click(w, "Propose");
    Answer("Yes");
    const std::string said = Answer("OK", "Error");
    EXPECT_NE(said.find("Tradevane Cancelled due to error!"), std::string::npos) << said;
    EXPECT_EQ(Closed(), "ok ran");
    ASSERT_EQ(t.scene(0, "trade_kill", "-1").reply, "ok");
    EXPECT_FALSE(Posted("Trade has been consumated."));
    EXPECT_TRUE(Files() == before) << "a file kept the failed trade";
}

// Ideas under the same seed give the same deal, shown in the six slots.
TEST_F(TradeWindow, IdeasGiveTheSameDealUnderTheSameSeed) {
    std::vector<std::string> shown[2];
    for (auto& slots : shown) {
        ASSERT_EQ(t.scene(0, "trade_seed", "11").reply, "ok");
        WINDOW w = Open();
        ASSERT_NE(w, NULL_WIN);
        Choose(w, 0, 4);
        Choose(w, 1, 5);
        Click(w, "Ideas");
        for (int k = 0; k < 6; ++k) slots.push_back(SlotText(w, k));
        if (&slots == &shown[0]) Snapshot(w, "trade_window_ideas");
        Click(w, "Cancel");
        EXPECT_EQ(Closed(), "ok ran");
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_NE(LastName(shown[0][0]), "");
    EXPECT_NE(LastName(shown[0][3]), "");
}

// A double click on a filled slot opens the experience dialog titled with
// the player's name: a batter's fields without a pitcher's. "Okay" stores
// into the slot's entry; a figure led by "+" adds to what the entry holds;
// "Cancel" keeps it; setting another player into the slot clears it.
TEST_F(TradeWindow, TheExperienceDialogEditsTheSlotsEntry) {
    const std::vector<int> mine = BatterRows(0);
    ASSERT_GE(mine.size(), 2u);
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Choose(w, 0, 0);
    Choose(w, 1, 1);
    const std::string shown = Put(w, 0, mine[0], 0);
    ASSERT_NE(LastName(shown), "");
    const std::string title = FirstName(shown) + " " + LastName(shown);
    // The dialog's field n (its first is "Age"), opened by a double click.
    auto open = [&] {
        auto slot = Slot(w, 0);
        EXPECT_TRUE(slot);
        if (!slot) return WINDOW(NULL_WIN);
        EXPECT_TRUE(Remote().click_at(w, At(*slot), 0, true));
        WINDOW d = NULL_WIN;
        t.display().pump_until(
                [&] {
                    d = Remote().find_window(title);
                    if (!d) d = Remote().find_window(LastName(shown));
                    return d != NULL_WIN;
                },
                TwoCopies::kWaitMs);
        if (d) { EXPECT_NE(ready_control(t, d, "Okay"), NULL_WIN); }
        return d;
    };
    auto field = [&](WINDOW d, int n) {
        const hs::Window* k = Remote().find(Child(d, WC_EDIT, n));
        return k ? trimmed(k->title) : std::string("?");
    };
    auto type = [&](WINDOW d, int n, const std::string& text) {
        WINDOW f = Child(d, WC_EDIT, n);
        ASSERT_NE(f, NULL_WIN);
        ASSERT_TRUE(Remote().click(f));
        Remote().set_text_sel(f, 0, -1);
        ASSERT_TRUE(Remote().type(text));
        ASSERT_TRUE(t.settle());
    };
    WINDOW d = open();
    ASSERT_NE(d, NULL_WIN);
    EXPECT_TRUE(Shows(d, "At Bats") && Shows(d, "On Base") && Shows(d, "Current Year (Optional)"));
    EXPECT_FALSE(Shows(d, "Innings") || Shows(d, "Saves"));
    Snapshot(d, "experience_dialog");
    EXPECT_TRUE(remotehelpshows(t, d, "Player Experience"));
    // Fields 0 "Age", 1 "Experience", 2 the career "At Bats".
    type(d, 0, "25");
    type(d, 2, "25");
    Click(d, "Okay");
    d = open();
    ASSERT_NE(d, NULL_WIN);
    EXPECT_EQ(field(d, 0), "25");
    type(d, 2, "+10");
    type(d, 1, "4");
    Click(d, "Okay");
    d = open();
    ASSERT_NE(d, NULL_WIN);
    EXPECT_EQ(field(d, 2), "35");
    EXPECT_EQ(field(d, 1), "4");
    type(d, 0, "50");
    Click(d, "Cancel");
    d = open();
    ASSERT_NE(d, NULL_WIN);
    EXPECT_EQ(field(d, 0), "25");
    Click(d, "Cancel");
    // The slot set again: its figures start from nothing.
    Put(w, 0, mine[1], 0);
    Put(w, 0, mine[0], 0);
    d = open();
    ASSERT_NE(d, NULL_WIN);
    EXPECT_EQ(field(d, 0), "0");
    Click(d, "Cancel");
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok ran");
}

// The editor of the traded statistics file over a file of three records
// (a batter, a pitcher, a batter), each byte marked.
class TradedStatsEditor : public TradeWindow {
protected:
    static playerst Record(int n, char type, const char* last) {
        playerst r;
        for (int i = 0; i < 96; ++i) r.b[i] = uint8_t(n * 13 + i);
        r.set_type(uint8_t(type));
        r.set_multiTeam(n);
        r.set_initial(uint8_t(last[0]));
        r.set_lastName(last);
        r.set_games(7);
        return r;
    }
    void Prepare() override {
        TradeWindow::Prepare();
        Bytes b(2 + 3 * 96);
        b[0] = 3;
        const playerst r[3] = {Record(1, 'B', "Ames"), Record(2, 'P', "Brook"), Record(3, 'B', "Cole")};
        for (int i = 0; i < 3; ++i) std::memcpy(&b[size_t(2 + 96 * i)], r[i].b, 96);
        std::ofstream(Data("stats/2026NC.TRD"), std::ios::binary | std::ios::trunc).write(b.data(), std::streamsize(b.size()));
        file = b;
    }
    WINDOW OpenEditor() {
        EXPECT_TRUE(t.send_scene(1, "manager_menu", std::to_string(CMD_MULTI_TEAM_TOTALS)));
        WINDOW w = t.display().wait_window("Update Multi-Team Player Totals", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        if (w) { EXPECT_NE(ready_control(t, w, "Save"), NULL_WIN); }
        return w;
    }
    // The form's n-th entry field, typed into.
    void Type(WINDOW w, int n, const std::string& text) {
        WINDOW f = Child(w, WC_EDIT, n);
        ASSERT_NE(f, NULL_WIN);
        ASSERT_TRUE(Remote().click(f));
        Remote().set_text_sel(f, 0, -1);
        ASSERT_TRUE(Remote().type(text));
        ASSERT_TRUE(t.settle());
    }
    Bytes file;
};

// Every record is reached through the list, a batter with the batter page
// and a pitcher with the pitcher page (each told by a field only its page
// has). A sum typed into record 1 is written
// to its place when record 2 is chosen (no other byte changes); a value
// past its byte is refused with nothing written, and Cancel writes nothing
// more.
TEST_F(TradedStatsEditor, WalksEveryRecordAndWritesEachBackInPlace) {
    WINDOW w = OpenEditor();
    ASSERT_NE(w, NULL_WIN);
    WINDOW list = Child(w, WC_LISTBUTTON, 0);
    ASSERT_NE(list, NULL_WIN);
    const hs::Window* lw = Remote().find(list);
    ASSERT_TRUE(lw);
    ASSERT_EQ(lw->rows.size(), 3u);
    EXPECT_EQ(lw->rows[1].text, "Brook, B");
    EXPECT_TRUE(Shows(w, "Pinch Hits VsL"));
    EXPECT_FALSE(Shows(w, "Ks VsL"));
    Snapshot(w, "traded_stats_editor");
    Type(w, 0, "4+4+3");
    ASSERT_TRUE(Remote().select_row(list, 1));
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(Shows(w, "Ks VsL"));
    EXPECT_FALSE(Shows(w, "Pinch Hits VsL"));
    Snapshot(w, "traded_stats_editor_pitcher");
    Bytes now = bytes_of(Data("stats/2026NC.TRD"));
    ASSERT_EQ(now.size(), file.size());
    const size_t games = 2 + playerst::at::games;
    EXPECT_EQ(uint8_t(now[games]), 11);
    for (size_t i = 0; i < now.size(); ++i)
        if (i != games) { EXPECT_EQ(now[i], file[i]) << "byte " << i; }
    file = now;
    ASSERT_TRUE(Remote().select_row(list, 2));
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(Shows(w, "Pinch Hits VsL"));
    Type(w, 0, "300");
    Click(w, "Save");
    const std::string said = Answer("OK", "Error");
    EXPECT_NE(said.find("Games"), std::string::npos) << said;
    EXPECT_NE(Remote().find_window("Update Multi-Team Player Totals"), NULL_WIN) << "closed with a refused entry";
    EXPECT_EQ(bytes_of(Data("stats/2026NC.TRD")), file);
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok ran");
    EXPECT_EQ(bytes_of(Data("stats/2026NC.TRD")), file);
}

}  // namespace

}  // namespace trade_window_test
