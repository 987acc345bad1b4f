// The computer manager editor and its bullpen logic window on the remote
// user's screen, through both copies, on the sample league "2026 Northern
// Circuit": what a drop and a Save write into the club's roster file (byte
// for byte against the records' layout), what Cancel leaves, and what the
// windows refuse. The evidence is the roster file the host wrote and what
// the display shows.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/compmgr_records.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "programs/display/executor.h"
#include "tests/ui/help_check.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"
#include "ui/season/depth_chart_window.h"

namespace compmgr_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr size_t kLeagueTag = 4;  // the league file's leading tag
// The roster file: a tag and the counts, the batters' and pitchers' cards,
// then the control record and the computer-manager record.
constexpr size_t kCards = 8;
constexpr size_t kCtrl = kCards + (kBatters + kPitchers) * sizeof(newplayer);
constexpr size_t kTobrik = kCtrl + sizeof(newteamctrl);

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

// The positions at which two files differ.
std::vector<size_t> differences(const Bytes& a, const Bytes& b) {
    std::vector<size_t> out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) out.push_back(i);
    return out;
}

class ComputerManager : public TwoCopiesTest {
protected:
    ComputerManager() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Roster(int slot = 0) { return fs::path(t.root()) / "data" / "rosters" / ("2026NC.T" + std::to_string(slot)); }
    std::string Abbrev(int slot) {
        Bytes b = readfile(fs::path(t.root()) / "data" / "rosters" / "2026NC.LEG");
        const size_t at = kLeagueTag + league::kTeams + 41 * size_t(slot) + team_entry::kAbbrev;
        return at + 3 < b.size() ? std::string(reinterpret_cast<const char*>(&b[at]), strnlen(reinterpret_cast<const char*>(&b[at]), 3)) : "";
    }
    // A pitcher of the roster file (index in the file's pitchers).
    newplayer Pitcher(const Bytes& roster, int i) {
        newplayer p{};
        std::memcpy(p.b, &roster[kCards + (kBatters + size_t(i)) * sizeof(newplayer)], sizeof p.b);
        return p;
    }

    // The editor opened on the remote user's copy for club 0; the scene's
    // reply comes when it closes (Closed).
    WINDOW Open(int slot = 0) {
        EXPECT_TRUE(t.send_scene(1, "compmgr_open", "2026NC " + std::to_string(slot)));
        WINDOW w = t.display().wait_window("Update " + Abbrev(slot) + " Computer Manager", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        if (w) {
            WINDOW save = ready_control(t, w, "Save");
            EXPECT_NE(save, NULL_WIN);
            if (!save && std::getenv("KV_COMPMGR_DEBUG")) {
                const hs::Window* win = Remote().find(w);
                auto settled = t.settle();
                std::fprintf(stderr, "window enabled=%d children=%zu settled=%s\n", win ? win->enabled : -1,
                             win ? win->children.size() : 0, settled ? "yes" : settled.message());
                for (WINDOW c : win->children)
                    if (const hs::Window* k = Remote().find(c)) std::fprintf(stderr, " child %d '%s'\n", k->type, k->title.c_str());
                WINDOW c = Remote().find_control(w, "Save");
                const hs::Window* k = c ? Remote().find(c) : nullptr;
                std::fprintf(stderr, "save=%p enabled=%d\n", (void*)c, k ? k->enabled : -1);
            }
        }
        return w;
    }
    std::string Closed() { return t.host_reply(); }

    // The n-th child control of a kind (creation order).
    WINDOW Child(WINDOW w, WIN_TYPE kind, int n) {
        const hs::Window* win = Remote().find(w);
        if (!win) return NULL_WIN;
        for (WINDOW c : win->children) {
            const hs::Window* k = Remote().find(c);
            if (k && k->type == kind && n-- == 0) return c;
        }
        return NULL_WIN;
    }
    // List buttons in creation order: 0 the category, 1-7 the starters'
    // roles, 8-11 the batter rows' positions, 12-23 the tendencies, 24-53
    // the baserunning cells row by row.
    WINDOW Choice(WINDOW w, int n) { return Child(w, WC_LISTBUTTON, n); }
    int Chosen(WINDOW w, int n) {
        const hs::Window* k = Remote().find(Choice(w, n));
        if (!k) return -2;
        for (size_t i = 0; i < k->rows.size(); ++i)
            if (k->rows[i].selected) return int(i);
        return -1;
    }
    void Pick(WINDOW ctl, int row) {
        ASSERT_NE(ctl, NULL_WIN);
        ASSERT_TRUE(Remote().select_row(ctl, row));
        ASSERT_TRUE(t.settle());
    }
    void Page(WINDOW w, int page) { Pick(Choice(w, 0), page); }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = ready_control(t, w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(Remote().click(c));
        ASSERT_TRUE(t.settle());
    }
    // The drawn texts of the window with their points.
    std::vector<dsp::Executor::DrawnText> Texts(WINDOW w) { return t.display().executor().texts(w); }
    // The first drawn text equal to text at or right of x.
    std::optional<dsp::Executor::DrawnText> Find(WINDOW w, const std::string& text, int x = 0) {
        for (const auto& d : Texts(w))
            if (d.text.substr(0, d.text.find_last_not_of(' ') + 1) == text && d.x >= x) return d;
        return std::nullopt;
    }
    // The first drawn text below heading in its column (the list's first
    // row under its "None" heading, say).
    std::optional<dsp::Executor::DrawnText> Below(WINDOW w, const std::string& heading) {
        const auto top = Find(w, heading);
        if (!top) return std::nullopt;
        for (const auto& d : Texts(w))
            if (d.x == top->x && d.y > top->y) return d;
        return std::nullopt;
    }
    // The last drawn text that begins with prefix.
    std::optional<dsp::Executor::DrawnText> LastStarting(WINDOW w, const std::string& prefix) {
        std::optional<dsp::Executor::DrawnText> found;
        for (const auto& d : Texts(w))
            if (d.text.rfind(prefix, 0) == 0) found = d;
        return found;
    }
    PNT At(const dsp::Executor::DrawnText& d) { return PNT{int16_t(d.y - 3), int16_t(d.x + 2)}; }
    // Field edit of a dialog clicked, its text chosen whole and replaced by
    // text as the remote user types it.
    void Type(WINDOW dialog, int edit, const std::string& text) {
        WINDOW f = Child(dialog, WC_EDIT, edit);
        ASSERT_NE(f, NULL_WIN);
        ASSERT_TRUE(Remote().click(f));
        Remote().set_text_sel(f, 0, -1);
        ASSERT_TRUE(Remote().type(text));
        ASSERT_TRUE(t.settle());
    }
    // The categories dialog of the first batter listed on the Batters page.
    WINDOW FirstBatterCategories(WINDOW w) {
        Page(w, 2);
        const auto batter = Below(w, "None");
        EXPECT_TRUE(batter) << "no batter under \"None\"";
        return batter ? Categories(w, *batter) : NULL_WIN;
    }
    // Only the depth charts and no-rest lists of preset 1 differ between
    // the two roster files.
    static void ExpectOnlyPresetOneChartsChanged(const Bytes& before, const Bytes& after) {
        const size_t norest = kTobrik + tobrik_rec::kNoRestLists, chart = kTobrik + tobrik_rec::kDepthCharts;
        for (size_t at : differences(before, after))
            EXPECT_TRUE((at >= chart && at < chart + tobrik_rec::kDepthChartSize) || (at >= norest && at < norest + 9))
                    << "byte " << at << " changed";
    }
    ::testing::AssertionResult Drag(WINDOW w, PNT from, PNT to) {
        t.display().drag(w, from, to);
        if (!t.settle()) return ::testing::AssertionFailure() << "not settled";
        return ::testing::AssertionSuccess();
    }
    // The categories dialog of the player on row ("Edit" and his last
    // name), opened by a double click, once it takes input.
    WINDOW Categories(WINDOW w, const dsp::Executor::DrawnText& row) {
        EXPECT_TRUE(Remote().click_at(w, At(row), 0, true));
        WINDOW d = NULL_WIN;
        t.display().pump_until(
                [&] {
                    for (WINDOW k : Remote().top_windows())
                        if (Remote().title(k).rfind("Edit ", 0) == 0) d = k;
                    return d != NULL_WIN;
                },
                TwoCopies::kWaitMs);
        if (d) { EXPECT_NE(ready_control(t, d, "Cancel"), NULL_WIN); }
        return d;
    }
    void Snapshot(WINDOW w, const std::string& name) {
        const char* dir = std::getenv("KV_COMPMGR_PNG");
        const std::string path = (dir ? std::string(dir) : t.root()) + "/" + name + ".png";
        EXPECT_TRUE(Remote().snapshot(w, path)) << path;
    }
};

// A pitcher dragged from the Pitchers page's list onto the first starter
// slot, then Save: the slot's key byte (49) holds his key, its role (42)
// the first choice, and no other byte of the roster file changes.
TEST_F(ComputerManager, APitcherDroppedOnStarterOneIsSavedAtItsByte) {
    const Bytes before = readfile(Roster());
    ASSERT_GT(before.size(), kTobrik + sizeof(supertobrik));
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    // The list's rows: "None", then the pitchers by name.
    const auto first = Below(w, "None");
    ASSERT_TRUE(first) << "no pitcher under \"None\"";
    auto label = Find(w, "Starter #1:");
    ASSERT_TRUE(label);
    auto slot = Find(w, " None", label->x + 10);
    ASSERT_TRUE(slot);
    ASSERT_TRUE(Drag(w, At(*first), At(*slot)));
    // The slot shows the pitcher now: " Last, First".
    std::string shown;
    for (const auto& d : Texts(w))
        if (d.x == slot->x && d.y == slot->y) shown = d.text;
    EXPECT_NE(shown.find(','), std::string::npos) << shown;
    Snapshot(w, "compmgr_pitchers");
    // A double click on a pitcher, then on a batter, opens his
    // categories; Cancel there keeps the roster as it was.
    WINDOW categories = Categories(w, *first);
    ASSERT_NE(categories, NULL_WIN);
    EXPECT_TRUE(remotehelpshows(t, categories, "Pitcher Categories and Removal"));
    Click(categories, "Cancel");
    categories = FirstBatterCategories(w);
    ASSERT_NE(categories, NULL_WIN);
    EXPECT_TRUE(remotehelpshows(t, categories, "Batter Categories"));
    Click(categories, "Cancel");
    Page(w, 0);
    Click(w, "Save");
    EXPECT_EQ(Closed(), "ok result=1");

    const Bytes after = readfile(Roster());
    // Which pitcher: the one whose name the slot shows.
    int key = 0;
    for (int i = 0; i < kPitchers; ++i) {
        newplayer p = Pitcher(before, i);
        char last[32];
        p.lastName(last, sizeof last);
        if (p.code() && *last && shown.find(std::string(" ") + last) == 0) key = p.code();
    }
    // propercase may change the case of the name; match case-blind.
    if (!key)
        for (int i = 0; i < kPitchers && !key; ++i) {
            newplayer p = Pitcher(before, i);
            char last[32];
            p.lastName(last, sizeof last);
            if (p.code() && *last && strncasecmp(shown.c_str() + 1, last, std::strlen(last)) == 0) key = p.code();
        }
    ASSERT_NE(key, 0) << shown;
    EXPECT_EQ(after[kCtrl + teamctrl_rec::kStarterKeys], key);
    EXPECT_EQ(after[kCtrl + teamctrl_rec::kStarterRoles], 0);
    for (size_t at : differences(before, after))
        EXPECT_TRUE(at == kCtrl + teamctrl_rec::kStarterKeys || at == kCtrl + teamctrl_rec::kStarterRoles)
                << "byte " << at << " changed";
}

// Every tendency and baserunning cell survives Save and a new opening, at
// the bytes and with the codes the pages give them; Cancel afterwards
// leaves the file as the Save wrote it.
TEST_F(ComputerManager, TendenciesAndBaserunningSurviveSaveAndReopen) {
    const Bytes before = readfile(Roster());
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Page(w, 3);
    Snapshot(w, "compmgr_tendencies");
    // Row k gets the choice want[k]: the relief hook's first choice and a
    // percentage of 95 among them.
    const int want[12] = {4, 0, 3, 1, 0, 1, 2, 4, 19, 7, 1, 12};
    for (int k = 0; k < 12; ++k) Pick(Choice(w, 12 + k), want[k]);
    Page(w, 4);
    Snapshot(w, "compmgr_baserunning");
    for (int cell = 0; cell < 30; ++cell) Pick(Choice(w, 24 + cell), (cell * 7) % 22);
    Click(w, "Save");
    EXPECT_EQ(Closed(), "ok result=1");

    const Bytes saved = readfile(Roster());
    for (int k = 0; k < 12; ++k) {
        const int stored = saved[kCtrl + teamctrl_rec::kTendencyBytes[k]];
        const int expect = k == teamctrl_rec::kReliefHookRow ? (want[k] == 0 ? 6 : want[k] - 1) : want[k];
        EXPECT_EQ(stored, expect) << "tendency row " << k;
    }
    for (int cell = 0; cell < 30; ++cell)
        EXPECT_EQ(saved[kTobrik + tobrik_rec::kBaserunning + cell], (cell * 7) % 22) << "cell " << cell;
    // Row 4, column 1 lies at byte 1141; the last cell at 1145.
    EXPECT_EQ(saved[kTobrik + 1141], (25 * 7) % 22);
    EXPECT_EQ(saved[kTobrik + 1145], (29 * 7) % 22);
    for (size_t at : differences(before, saved)) {
        bool named = at >= kTobrik + tobrik_rec::kBaserunning && at < kTobrik + tobrik_rec::kBaserunning + 30;
        for (size_t b : teamctrl_rec::kTendencyBytes) named = named || at == kCtrl + b;
        EXPECT_TRUE(named) << "byte " << at << " changed";
    }

    // Opened again, every list shows what was saved.
    w = Open();
    ASSERT_NE(w, NULL_WIN);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Chosen(w, 12 + k), want[k]) << "tendency row " << k;
    for (int cell = 0; cell < 30; ++cell) EXPECT_EQ(Chosen(w, 24 + cell), (cell * 7) % 22) << "cell " << cell;
    // Changes and Cancel: nothing is written.
    Page(w, 3);
    Pick(Choice(w, 12), 0);
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok result=1");
    EXPECT_EQ(readfile(Roster()), saved);
}

// The starter schedule page: a pitcher dropped on the club's first game
// becomes its starter ("- 1st"); a game row dropped on the next one swaps
// their starters; Save writes the starters at 1791 + k.
TEST_F(ComputerManager, TheStarterSchedulePageSetsAndSwapsStarters) {
    const Bytes before = readfile(Roster());
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Page(w, 1);
    // The game rows: a date first.
    auto games = [&] {
        std::vector<dsp::Executor::DrawnText> out;
        for (const auto& d : Texts(w)) {
            const std::string& x = d.text;
            if (x.size() > 8 && x[2] == '/' && x[5] == '/') out.push_back(d);
        }
        return out;
    };
    std::vector<dsp::Executor::DrawnText> rows = games();
    ASSERT_GE(rows.size(), 2u);
    const auto pitcher = Below(w, "None");
    ASSERT_TRUE(pitcher);
    ASSERT_TRUE(Drag(w, At(*pitcher), At(rows[0])));
    rows = games();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_NE(rows[0].text.find(" - 1st"), std::string::npos) << rows[0].text;
    Snapshot(w, "compmgr_starters");
    // Row 0 chosen, dragged onto row 1: the two starters change places.
    const std::string second = rows[1].text.substr(rows[1].text.find_last_of(' ') == std::string::npos ? 0 : 0);
    ASSERT_TRUE(Drag(w, At(rows[0]), At(rows[1])));
    rows = games();
    EXPECT_NE(rows[1].text.find(" - 1st"), std::string::npos) << rows[1].text;
    Click(w, "Save");
    EXPECT_EQ(Closed(), "ok result=1");
    const Bytes after = readfile(Roster());
    const size_t starters = kTobrik + tobrik_rec::kStarters;
    EXPECT_EQ(after[starters], before[starters + 1]) << "game 1 got game 2's starter";
    EXPECT_NE(after[starters + 1], 0);
    for (size_t at : differences(before, after))
        EXPECT_TRUE(at == starters || at == starters + 1) << "byte " << at << " changed";
}

// The bullpen logic window from the editor's "Super Tobrik": a line whose
// scores are reversed is refused with its number and nothing is written; a
// number past its byte is limited, never wrapped; OK then stores the lines.
TEST_F(ComputerManager, TheBullpenWindowRefusesReversedLinesByNumber) {
    const Bytes before = readfile(Roster());
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Super Tobrik");
    WINDOW b = t.display().wait_window("Super Tobrik Bullpen Management", TwoCopies::kWaitMs);
    ASSERT_NE(b, NULL_WIN);
    ASSERT_NE(ready_control(t, b, "OK"), NULL_WIN);
    // Line 3 chosen: the line editor shows it.
    auto line3 = Find(b, " 3:  0 to  0    0 to  0            A   No");
    ASSERT_TRUE(line3) << "line 3 is not shown";
    ASSERT_TRUE(Remote().click_at(b, At(*line3)));
    ASSERT_TRUE(t.settle());
    auto type = [&](int edit, const std::string& text) { Type(b, edit, text); };
    // Edits: 0 the order name, 1 and 2 the scores, 3 and 4 the outs.
    type(1, "5");
    type(2, "-2");
    type(4, "200");
    Snapshot(b, "compmgr_bullpen");
    Click(b, "OK");
    WINDOW e = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(e, NULL_WIN);
    std::string said;
    for (const std::string& l : t.display().shown_texts(e)) said += l;
    EXPECT_NE(said.find("Error - Line 3 scores reversed!"), std::string::npos) << said;
    WINDOW ok = ready_control(t, e, "OK");
    ASSERT_NE(ok, NULL_WIN);
    Remote().click(ok);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(readfile(Roster()), before) << "a refused OK writes nothing";
    // Mended: the scores in order, then OK stores the line.
    type(1, "-2");
    type(2, "5");
    Click(b, "OK");
    const Bytes after = readfile(Roster());
    const size_t line = kTobrik + tobrik_rec::kBullpenLines + 2 * tobrik_rec::kLineSize;
    ASSERT_GT(after.size(), line + 7);
    EXPECT_EQ(int8_t(after[line + tobrik_rec::kLineScoreFrom]), -2);
    EXPECT_EQ(after[line + tobrik_rec::kLineScoreTo], 5);
    EXPECT_EQ(after[line + tobrik_rec::kLineOutsTo], 127) << "200 outs are limited to the byte, not wrapped";
    // The editor underneath is still open: Cancel writes nothing more.
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok result=1");
    EXPECT_EQ(readfile(Roster()), after);
}

// The removal rule and the categories of a pitcher, then of a batter, on
// the remote user's screen: OK stores the runs and the fatigue level
// limited to 15 and 9 (an empty field 0), sets or clears "Do not let
// Tobrik remove" without touching the other bits of its byte, and a
// batter's second table clears the bits of the entries it does not show.
TEST_F(ComputerManager, TheCategoryDialogStoresItsLimitsAndKeepsTheOtherBits) {
    struct Case {
        const char* name;
        const char *runs, *fatigue;
        bool noRemoval;
        uint8_t removal;  // byte 88 after OK
    };
    const Case cases[] = {
            {"runs 99 and fatigue 12 are cut to 15 and 9", "99", "12", true, 0xF9},
            {"empty fields store 0", "", "", false, 0x00},
            {"in range as typed", "7", "3", false, 0x73},
    };
    constexpr uint8_t kOtherBits = 0x2A, kBefore = 0x55;
    constexpr size_t kPitcherCards = kCards + kBatters * sizeof(newplayer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes roster = readfile(Roster());
        // The club's men only: the records past the counts stay empty.
        for (int i = 0; i < roster[5]; ++i) {
            roster[kPitcherCards + size_t(i) * sizeof(newplayer) + newplayer::at::starBalk] = kOtherBits;
            roster[kPitcherCards + size_t(i) * sizeof(newplayer) + newplayer::at::removal] = kBefore;
        }
        for (int i = 0; i < roster[4]; ++i) roster[kCards + size_t(i) * sizeof(newplayer) + newplayer::at::batterCategories2] = 0xFF;
        {
            std::ofstream out(Roster(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(roster.data()), std::streamsize(roster.size()));
        }
        WINDOW w = Open();
        ASSERT_NE(w, NULL_WIN);
        const auto first = Below(w, "None");
        ASSERT_TRUE(first);
        WINDOW dialog = Categories(w, *first);
        ASSERT_NE(dialog, NULL_WIN);
        for (int edit = 0; edit < 2; ++edit) {
            const std::string text = edit == 0 ? c.runs : c.fatigue;
            ASSERT_NO_FATAL_FAILURE(Type(dialog, edit, text.empty() ? std::string("\b") : text));
        }
        if (c.noRemoval) Click(dialog, "Do not let Tobrik remove");
        Click(dialog, "OK");
        // A batter's categories: OK with the boxes as shown.
        dialog = FirstBatterCategories(w);
        ASSERT_NE(dialog, NULL_WIN);
        Click(dialog, "OK");
        Click(w, "Save");
        EXPECT_EQ(Closed(), "ok result=1");

        const Bytes after = readfile(Roster());
        int changed = 0;
        for (int i = 0; i < roster[5]; ++i) {
            const size_t at = kPitcherCards + size_t(i) * sizeof(newplayer);
            if (after[at + newplayer::at::removal] == kBefore && after[at + newplayer::at::starBalk] == kOtherBits) continue;
            ++changed;
            EXPECT_EQ(after[at + newplayer::at::removal], c.removal);
            EXPECT_EQ(after[at + newplayer::at::starBalk], (c.noRemoval ? 0x80 : 0) | kOtherBits);
        }
        EXPECT_EQ(changed, c.removal == kBefore ? 0 : 1);
        // The second table shows five entries: bits 2 to 0 cleared.
        int cleared = 0;
        for (int i = 0; i < roster[4]; ++i) {
            const uint8_t b = after[kCards + size_t(i) * sizeof(newplayer) + newplayer::at::batterCategories2];
            if (b == 0xFF) continue;
            ++cleared;
            EXPECT_EQ(b, 0xF8);
        }
        EXPECT_EQ(cleared, 1);
    }
}

// The depth chart of preset lineup 1: opened with two keys of players no
// longer on the club at the head of the catchers' list, it drops them and
// lists every catcher; a double click marks the first batter not to be
// rested; OK writes the depth chart at 1191 and the no-rest list at 1146.
TEST_F(ComputerManager, TheDepthChartDropsDepartedPlayersAndStoresNoRest) {
    const Bytes before = readfile(Roster());
    SceneValues opened;
    opened.reply = t.scene(1, "depth_open", "2026NC 0 0 stale").reply;
    ASSERT_TRUE(opened.ok()) << opened.reply;
    const int first = std::atoi(words(opened.reply)["key1"].c_str());
    ASSERT_NE(first, 0);
    WINDOW w = t.display().wait_window("Super Tobrik Lineup Depth Chart", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_NE(ready_control(t, w, "OK"), NULL_WIN);
    EXPECT_TRUE(Find(w, "Preset Lineup #1 Depth Chart"));
    // Batting slot 1 double-clicked: its row ends in " ***NO REST***".
    const auto slot1 = LastStarting(w, "1. ");
    ASSERT_TRUE(slot1);
    ASSERT_TRUE(Remote().click_at(w, At(*slot1), 0, true));
    ASSERT_TRUE(t.settle());
    bool marked = false;
    for (const auto& d : Texts(w)) marked = marked || d.text.find(" ***NO REST***") != std::string::npos;
    EXPECT_TRUE(marked);
    Snapshot(w, "compmgr_depth_chart");
    Click(w, "OK");

    const Bytes after = readfile(Roster());
    const size_t norest = kTobrik + tobrik_rec::kNoRestLists, chart = kTobrik + tobrik_rec::kDepthCharts;
    EXPECT_EQ(after[norest], first);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(after[norest + i], 0) << "no-rest byte " << i;
    // The catchers' list: every batter who can catch, in record order, and
    // nobody else.
    std::vector<int> catchers;
    for (int i = 0; i < kBatters; ++i) {
        newplayer p{};
        std::memcpy(p.b, &before[kCards + size_t(i) * sizeof(newplayer)], sizeof p.b);
        if (!p.code() || i >= before[4]) continue;
        for (int k = 0; k < 8; ++k)
            if (compmgr::fieldposition(p, k) == 2) {
                catchers.push_back(p.code());
                break;
            }
    }
    ASSERT_FALSE(catchers.empty());
    for (size_t i = 0; i < size_t(tobrik_rec::kDepthListSize); ++i)
        EXPECT_EQ(after[chart + i], i < catchers.size() ? catchers[i] : 0) << "catcher " << i;
    ExpectOnlyPresetOneChartsChanged(before, after);
}

// "Super Tobrik" in the lineup window of a club's presets, open on both
// users' copies and linked: the remote user owns the visitors (side 1) and
// acts, his depth chart opens on his screen and the host user's copy opens
// its own, which watches. Each change reaches the watching copy; OK on the
// acting copy stores once and closes both.
TEST_F(ComputerManager, SuperTobrikOpensTheDepthChartOnBothScreensAndTheyCloseTogether) {
    const Bytes before = readfile(Roster());
    const SceneValues host = t.scene(0, "presets_open", "2026NC 0 1");
    ASSERT_TRUE(host.ok()) << host.reply;
    ASSERT_TRUE(t.scene(1, "presets_open", "2026NC 0 1 " + host.at("peer")).ok());
    WINDOW lineup = t.display().wait_window("Lineup", TwoCopies::kWaitMs);
    ASSERT_NE(lineup, NULL_WIN);
    Click(lineup, "Super Tobrik");
    WINDOW w = t.display().wait_window("Super Tobrik Lineup Depth Chart", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_NE(ready_control(t, w, "OK"), NULL_WIN);

    // Both copies show preset 1; the host user's copy watches.
    SceneValues watcher = t.scene(0, "depth_state");
    ASSERT_TRUE(watcher.ok()) << watcher.reply;
    EXPECT_EQ(watcher["watching"], "1");
    EXPECT_EQ(watcher["enabled"], "0");
    EXPECT_EQ(watcher["partner"], "1");
    EXPECT_EQ(watcher["preset"], "0");
    SceneValues actor = t.scene(1, "depth_state");
    EXPECT_EQ(actor["watching"], "0");
    EXPECT_EQ(actor["partner"], "1");
    EXPECT_EQ(watcher["lineup"], actor["lineup"]);
    EXPECT_EQ(watcher["depth"], actor["depth"]);

    // The remote user picks "Second Base" and double-clicks batting slot 1:
    // the watching copy shows the same list and the same mark.
    Click(w, "Second Base");
    const auto slot1 = LastStarting(w, "1. ");
    ASSERT_TRUE(slot1);
    ASSERT_TRUE(Remote().click_at(w, At(*slot1), 0, true));
    ASSERT_TRUE(t.settle());
    actor = t.scene(1, "depth_state");
    watcher = t.scene(0, "depth_state");
    EXPECT_EQ(actor["current"], "2");
    EXPECT_EQ(watcher["current"], "2");
    EXPECT_EQ(watcher["depth"], actor["depth"]);
    EXPECT_NE(actor["lineup"].find("***NO_REST***"), std::string::npos) << actor["lineup"];
    EXPECT_EQ(watcher["lineup"], actor["lineup"]);
    EXPECT_NE(actor["card"], "");
    EXPECT_EQ(watcher["card"], actor["card"]);
    // The watching copy takes no command of its own.
    EXPECT_EQ(t.scene(0, "depth_command", TwoCopies::scene_args(UDepthChartWindow::kLineupDouble, 0)).reply, "ok");
    EXPECT_EQ(t.scene(0, "depth_state")["lineup"], actor["lineup"]);
    EXPECT_EQ(t.scene(1, "depth_state")["lineup"], actor["lineup"]);

    Snapshot(w, "compmgr_depth_pair_remote");
    const char* dir = std::getenv("KV_COMPMGR_PNG");
    const std::string hostpng = (dir ? std::string(dir) : t.root()) + "/compmgr_depth_pair_host.png";
    EXPECT_EQ(t.host("snapshot \"Super Tobrik Lineup Depth Chart\" " + hostpng), "ok snapshot");

    // OK on the remote screen: both windows close, the record is written once.
    Click(w, "OK");
    EXPECT_EQ(t.scene(0, "depth_state").reply, "none");
    EXPECT_EQ(t.scene(1, "depth_state").reply, "none");
    EXPECT_EQ(Remote().find_window("Super Tobrik Lineup Depth Chart"), NULL_WIN);
    const Bytes after = readfile(Roster());
    const size_t norest = kTobrik + tobrik_rec::kNoRestLists;
    ASSERT_GT(after.size(), norest + 9);
    EXPECT_NE(after[norest], 0) << "slot 1's key in no-rest list 1";
    for (int i = 1; i < 9; ++i) EXPECT_EQ(after[norest + i], 0) << "no-rest byte " << i;
    ExpectOnlyPresetOneChartsChanged(before, after);

    // The lineup windows close together too.
    Click(lineup, "Cancel");
    EXPECT_EQ(Remote().find_window("Lineup"), NULL_WIN);
}

}  // namespace

}  // namespace compmgr_test
