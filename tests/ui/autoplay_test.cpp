// Automatic play through both copies on the half-played sample league
// "2026 Northern Circuit": the days handed over by the schedule editor or
// the document's autoplay command, played on the remote user's copy with
// the fake clock and fixed seeds. The evidence: the schedule, line score,
// game log and statistics files the host wrote, the autoplay window's
// lines and buttons as the display shows them.
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/help_check.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/split_text.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace autoplay_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kLeague = "2026NC";
using autoplayrun::kMaxStateAsks;
using autoplayrun::kRunWaitMs;

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

struct Slot {
    int day, slot;
};

// The games of the days from..to with a status in [low, high].
std::vector<Slot> games_with(const std::vector<SCH>& days, int low, int high, int from = 0, int to = 249) {
    std::vector<Slot> out;
    for (int d = from; d <= to && d < int(days.size()); ++d)
        for (int g = 0; g < sched::kSlots; ++g)
            if (!days[size_t(d)].empty(g) && days[size_t(d)].status(g) >= low && days[size_t(d)].status(g) <= high)
                out.push_back({d, g});
    return out;
}

// The files one run of automatic play writes (those of the league key), by
// name.
std::map<std::string, Bytes> season_files(const std::string& root, const std::string& key = kLeague) {
    std::map<std::string, Bytes> out;
    for (const char* dir : {"rosters", "stats"}) {
        const fs::path d = fs::path(root) / "data" / dir;
        if (!fs::exists(d)) continue;
        for (const auto& e : fs::directory_iterator(d)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.rfind(key, 0) == 0) out[std::string(dir) + "/" + name] = readfile(e.path());
        }
    }
    return out;
}

// The same, without the keyed files' journals (their working files, which
// no undo keeps).
std::map<std::string, Bytes> undoable_files(const std::string& root) {
    std::map<std::string, Bytes> files = season_files(root);
    std::erase_if(files, [](const auto& f) { return f.first.ends_with("-journal"); });
    return files;
}

// A game's score line as the autoplay window lists it.
const std::regex kScoreLine(R"(^(.+): (\d+) at (.+): (\d+)$)");

// Drives one pair of copies: the league made current, seeds fixed, days
// handed to a copy's autoplay, the run waited for on the display.
struct Driver {
    TwoCopies& t;

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Rosters() { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path Stats() { return fs::path(t.root()) / "data" / "stats"; }
    std::vector<SCH> Schedule() { return autoplayrun::schedule_days(readfile(Rosters() / (std::string(kLeague) + ".sch"))); }

    void Use(uint64_t seed) { ASSERT_TRUE(autoplayrun::use_league(t, kLeague, seed)); }
    SceneValues Scene(int side, const std::string& name, const std::string& args = "") {
        return t.scene(side, name, args);
    }
    // Days first..last (every day) handed to the remote user's autoplay.
    WINDOW Open(int first, int last, int side = 1) {
        EXPECT_EQ(Scene(side, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"],
                  "1");
        return side == 1 ? t.display().wait_window("Autoplay", TwoCopies::kWaitMs) : NULL_WIN;
    }
    // Until a game's score line is up in the remote window.
    bool WaitScoreLine(WINDOW w) {
        return t.display().pump_until(
            [&] {
                for (const std::string& s : t.display().shown_texts(w))
                    if (std::regex_search(s, kScoreLine)) return true;
                return false;
            },
            kRunWaitMs);
    }
    // Until the run of the remote window ended.
    bool WaitDone(WINDOW w) { return autoplayrun::run_done(t, w); }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines = split(Scene(1, "autoplay_state")["lines"], '|');
        for (std::string& l : lines)
            for (char& c : l)
                if (c == '_') c = ' ';
        return lines;
    }
};

class Autoplay : public TwoCopiesTest {
protected:
    Autoplay() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    Driver d{t};

    // The remote user's autoplay of a day whose second unplayed game is
    // marked for a person: the first is played and the run stops at the
    // second. Its window (NULL_WIN on failure, with the step's failure
    // recorded), the games waiting then and the marked one.
    struct ManualStop {
        WINDOW window = NULL_WIN;
        std::vector<Slot> waiting;
        Slot manual{};
    };
    ManualStop RunToAGameForAPerson() {
        ManualStop r;
        d.Use(11);
        r.waiting = games_with(d.Schedule(), 0, 0);
        if (r.waiting.size() < 2 || r.waiting[0].day != r.waiting[1].day) {
            ADD_FAILURE() << "no day with two unplayed games";
            return r;
        }
        r.manual = r.waiting[1];
        const std::string slot = std::to_string(r.manual.day) + " " + std::to_string(r.manual.slot) + " 1";
        if (d.Scene(0, "autoplay_slot", slot).reply != "ok") {
            ADD_FAILURE() << "the game could not be marked for a person";
            return r;
        }
        WINDOW w = d.Open(r.manual.day, 249);
        if (w == NULL_WIN || !d.WaitDone(w) || !t.settle()) {
            ADD_FAILURE() << "the run did not stop at the game for a person";
            return r;
        }
        r.window = w;
        return r;
    }

    // The remote window's pixels that differ from what a whole repaint of
    // it paints (-1: no window to compare).
    long PixelsUnlikeAWholeRepaint(WINDOW w) {
        auto canvas = [&] {
            const hs::Window* shown = d.Remote().find(w);
            std::vector<uint32_t> px;
            if (!shown || !shown->canvas) return px;
            for (int y = 0; y < shown->canvas->height(); ++y)
                for (int x = 0; x < shown->canvas->width(); ++x) px.push_back(shown->canvas->pixel(x, y));
            return px;
        };
        const std::vector<uint32_t> shown = canvas();
        d.Remote().invalidate(w, nullptr);
        if (!t.settle()) return -1;
        const std::vector<uint32_t> repainted = canvas();
        if (shown.empty() || shown.size() != repainted.size()) return -1;
        long differ = 0;
        for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != repainted[i];
        return differ;
    }

    void Snapshot(WINDOW w, const std::string& name) {
        const char* dir = std::getenv("KV_AUTOPLAY_PNG");
        const std::string path = (dir ? std::string(dir) : t.root()) + "/" + name + ".png";
        EXPECT_TRUE(d.Remote().snapshot(w, path)) << path;
    }
};

TEST_F(Autoplay, PlayAllFromTheRemoteUsersEditorPlaysEveryRemainingGameOnce) {
    d.Use(46);
    const std::vector<SCH> before = d.Schedule();
    const std::vector<Slot> waiting = games_with(before, 0, 0);
    ASSERT_FALSE(waiting.empty());
    const size_t lineScoresBefore = readfile(d.Stats() / (std::string(kLeague) + ".LSC")).size();
    const Bytes logBefore = readfile(d.Stats() / (std::string(kLeague) + "b.LOG"));
    const Bytes totalsBefore = readfile(d.Stats() / (std::string(kLeague) + ".LST"));

    // The game screens the remote user's copy makes for autoplay, counted.
    ASSERT_TRUE(t.scene(1, "autoplay_screens", "watch").ok());
    // Play All from the remote user's schedule editor, the host's calls
    // logged from here on.
    ASSERT_EQ(d.Scene(0, "autoplay_calls").reply.rfind("ok", 0), 0u);
    const size_t transcriptFrom = t.display().transcript().size();
    ASSERT_TRUE(t.send_scene(1, "schedule_editor", "1"));
    WINDOW editor = t.display().wait_window("Schedule", TwoCopies::kWaitMs);
    ASSERT_NE(editor, NULL_WIN);
    WINDOW playAll = ready_control(t, editor, "Play All");
    ASSERT_NE(playAll, NULL_WIN);
    ASSERT_TRUE(d.Remote().click(playAll));
    EXPECT_EQ(words(t.host_reply())["result"], "1");
    WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    const size_t runFrom = t.display().transcript().size();
    // Mid-run: a game's line is up while later ones are still to come.
    ASSERT_TRUE(d.WaitScoreLine(w));
    Snapshot(w, "autoplay_running");
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    Snapshot(w, "autoplay_done");

    // Each new line scrolled the list by its rows and painted the line
    // alone: the list shows, pixel for pixel, what a whole repaint of the
    // window paints. And no game cost a repaint of every row shown.
    {
        const size_t requests = size_t(std::count_if(
            t.display().transcript().begin() + long(runFrom), t.display().transcript().end(),
            [](const std::string& l) { return l.rfind("< EXECUTE ", 0) == 0; }));
        EXPECT_LT(requests, waiting.size() * 30) << requests << " requests for " << waiting.size() << " games";
        EXPECT_EQ(PixelsUnlikeAWholeRepaint(w), 0);
    }
    EXPECT_TRUE(remotehelpshows(t, w, "Autoplay"));

    // Every game that waited is played, and each one once: a line score
    // record each, their game logs and the league's totals written.
    const std::vector<SCH> after = d.Schedule();
    EXPECT_TRUE(games_with(after, -1, 1).empty());
    for (const Slot& s : waiting) EXPECT_GE(after[size_t(s.day)].status(s.slot), 2) << s.day << ":" << s.slot;
    for (const Slot& s : games_with(before, 2, 32767))
        EXPECT_EQ(after[size_t(s.day)].status(s.slot), before[size_t(s.day)].status(s.slot));
    // Each game is played on a game screen of its own: made for the game,
    // its start plays it to the end, and it closes itself.
    {
        SceneValues screens = t.scene(1, "autoplay_screens");
        ASSERT_TRUE(screens.ok()) << screens.reply;
        EXPECT_EQ(screens["made"], std::to_string(waiting.size())) << screens.reply;
        EXPECT_EQ(screens["ended"], std::to_string(waiting.size())) << screens.reply;
        EXPECT_EQ(screens["closed"], std::to_string(waiting.size())) << screens.reply;
    }
    // Each game is played on the game screen, made invisible: its
    // between-plays step asks the computer manager's settings of the
    // pitcher at the start of each half inning (the engine's own driver
    // asks none), and nothing of the screen reaches the display.
    const std::string calls = d.Scene(0, "autoplay_calls").reply;
    EXPECT_NE(calls.find(" playersettings(0,"), std::string::npos) << calls.substr(0, 400);
    // The game screen's end of each league game removes the league's save
    // file, as at a game played on screen: once a game.
    {
        const std::regex saveRemoved(std::string(R"(\berasefiles\()") + kLeague + R"(_*\.sav\))");
        const auto removed = std::distance(std::sregex_iterator(calls.begin(), calls.end(), saveRemoved),
                                           std::sregex_iterator());
        EXPECT_EQ(size_t(removed), waiting.size()) << "games ended by the game screen";
    }
    const std::vector<std::string>& tr = t.display().transcript();
    for (size_t i = transcriptFrom; i < tr.size(); ++i) {
        EXPECT_EQ(tr[i].find("Autogame"), std::string::npos) << tr[i];
        EXPECT_NE(tr[i], "< USER 5") << "the screen's level packet";
    }
    const size_t lineScoresAfter = readfile(d.Stats() / (std::string(kLeague) + ".LSC")).size();
    EXPECT_EQ(lineScoresAfter - lineScoresBefore, waiting.size() * sizeof(lsc));
    EXPECT_GT(readfile(d.Stats() / (std::string(kLeague) + "b.LOG")).size(), logBefore.size());
    EXPECT_NE(readfile(d.Stats() / (std::string(kLeague) + ".LST")), totalsBefore);

    // One score line per game, in the schedule's order, under a heading a
    // day; the names are the clubs' of that slot.
    const std::vector<std::string> lines = d.Lines();
    std::vector<std::string> scores;
    for (const std::string& l : lines)
        if (std::regex_match(l, kScoreLine)) scores.push_back(l);
    EXPECT_EQ(scores.size(), waiting.size());
    for (const std::string& l : lines) EXPECT_EQ(l.find("(Playing)"), std::string::npos) << l;
    SceneValues state = d.Scene(1, "autoplay_state");
    EXPECT_EQ(state["result"], "0");
    EXPECT_EQ(state["done"], "1");
    EXPECT_EQ(state["stop"], "0");
    EXPECT_EQ(state["title"], "Done");

    // The first close request only stops; the second closes.
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(t.settle());
    EXPECT_NE(d.Remote().find(w), nullptr);
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(d.Remote().find(w), nullptr);
    EXPECT_EQ(d.Scene(1, "autoplay_state")["active"], "0");
}

// The same seed plays the same games: two pairs of copies each play the
// same five days and write the same bytes. In the first, the host user
// makes the Demo league current while the remote user's run plays: the run
// keeps to its own league, and Demo keeps every byte.
TEST_F(Autoplay, TheSameSeedWritesTheSameFiles) {
    auto play = [](TwoCopies& copies, bool pick) {
        Driver run{copies};
        run.Use(4646);
        const std::vector<Slot> waiting = games_with(run.Schedule(), 0, 0);
        if (waiting.empty()) return std::map<std::string, Bytes>{};
        const std::map<std::string, Bytes> demo = season_files(copies.root(), "2026DM");
        WINDOW w = run.Open(waiting.front().day, waiting.front().day + 4);
        EXPECT_NE(w, NULL_WIN);
        if (pick) {
            EXPECT_EQ(copies.scene(0, "league_picker", "2026DM").reply, "ok league_picker");
            EXPECT_EQ(copies.scene(0, "league_picker_select").reply.rfind("picked selected", 0), 0u);
        }
        EXPECT_TRUE(run.WaitDone(w));
        EXPECT_FALSE(demo.empty());
        EXPECT_TRUE(season_files(copies.root(), "2026DM") == demo) << "the Demo league's files changed";
        EXPECT_TRUE(copies.settle());
        return season_files(copies.root());
    };
    const std::map<std::string, Bytes> first = play(t, true);
    ASSERT_FALSE(first.empty());
    TwoCopies second(TwoCopies::kScenes);
    ASSERT_TRUE(second.started());
    const std::map<std::string, Bytes> again = play(second, false);
    ASSERT_EQ(first.size(), again.size());
    for (const auto& [name, bytes] : first) {
        auto it = again.find(name);
        ASSERT_NE(it, again.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs";
    }
}

// The run is the remote user's own: it starts from its window's timer, yet
// what it writes goes to his undo, not to an operation of the host user's
// that is being recorded meanwhile, and its messages stand on his screen.
TEST_F(Autoplay, StopDuringAGameRecordsThatGameAndNoneAfter) {
    d.Use(7);
    const std::vector<SCH> before = d.Schedule();
    const std::vector<Slot> waiting = games_with(before, 0, 0);
    ASSERT_GE(waiting.size(), 3u);
    const std::map<std::string, Bytes> filesBefore = undoable_files(t.root());
    for (int side : {0, 1}) ASSERT_EQ(d.Scene(side, "undo_begin", side ? "Autoplay" : "Host_Work").reply, "ok");
    WINDOW w = d.Open(waiting.front().day, 249);
    ASSERT_NE(w, NULL_WIN);
    // Stop pressed while the first game is under way.
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            for (const std::string& s : t.display().shown_texts(w))
                if (s.find("(Playing)") != std::string::npos) return true;
            return false;
        },
        kRunWaitMs));
    WINDOW stop = d.Remote().find_control(w, "Stop");
    ASSERT_NE(stop, NULL_WIN);
    ASSERT_TRUE(d.Remote().click(stop));
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    const std::vector<SCH> after = d.Schedule();
    const std::vector<Slot> played = games_with(after, 2, 32767);
    EXPECT_EQ(played.size(), games_with(before, 2, 32767).size() + 1);
    EXPECT_GE(after[size_t(waiting[0].day)].status(waiting[0].slot), 2);
    for (size_t i = 1; i < waiting.size(); ++i)
        EXPECT_EQ(after[size_t(waiting[i].day)].status(waiting[i].slot), 0) << waiting[i].day << ":" << waiting[i].slot;
    SceneValues state = d.Scene(1, "autoplay_state");
    EXPECT_EQ(state["stop"], "0");
    EXPECT_EQ(state["done"], "1");
    std::vector<std::string> lines = d.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), kScoreLine)) << lines.back();

    // The host user's Undo takes back nothing of the run; the remote
    // user's takes it all back.
    const std::map<std::string, Bytes> filesPlayed = undoable_files(t.root());
    ASSERT_FALSE(filesPlayed == filesBefore);
    EXPECT_EQ(d.Scene(0, "undo_state")["actions"], "0");
    EXPECT_EQ(d.Scene(1, "undo_state")["text"], "Undo_Autoplay");
    ASSERT_EQ(d.Scene(0, "undo_run").reply, "ok");
    EXPECT_TRUE(undoable_files(t.root()) == filesPlayed);
    ASSERT_EQ(d.Scene(1, "undo_run").reply, "ok");
    EXPECT_TRUE(undoable_files(t.root()) == filesBefore);

    // A game whose visitors the league no longer has: the run's message
    // is the remote user's, on his screen only.
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(t.settle());
    const Slot first = waiting.front();
    const int visitors = before[size_t(first.day)].visitors(first.slot);
    const size_t division = league::kTeams + 41 * size_t(visitors) + team_entry::kDivision;
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(division) + " 0").reply, "ok");
    w = d.Open(first.day, first.day);
    ASSERT_NE(w, NULL_WIN);
    WINDOW box = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(box, NULL_WIN);
    ASSERT_TRUE(t.settle());
    std::string said;
    for (const std::string& l : t.display().shown_texts(box)) said += l;
    EXPECT_NE(said.find("names a club the league does not have"), std::string::npos) << said;
    EXPECT_EQ(t.host("count-windows Error"), "count 0");
    ASSERT_TRUE(d.Remote().click(d.Remote().find_control(box, "OK")));
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
}

// A day's games reach their files together: the day is played once to
// count its writes and taken back by the remote user's Undo, then played
// again with its last write failing as in a killed process. The day's
// first game ended well before that write, yet none of the day's files is
// new: every file is as it was (the schedule claims no game of the day),
// and the run says so on the remote user's screen.
TEST_F(Autoplay, AKillInADaysLastGameLeavesEveryGameOfTheDayUnwritten) {
    d.Use(11);
    const std::vector<SCH> before = d.Schedule();
    const std::vector<Slot> waiting = games_with(before, 0, 0);
    ASSERT_FALSE(waiting.empty());
    const int day = waiting.front().day;
    ASSERT_GE(games_with(before, 0, 0, day, day).size(), 2u) << "a day of two games or more";
    // The day's start (its business, marked done) is written before its
    // games: played once first, so that only the games are compared.
    const std::map<std::string, Bytes> filesBefore = undoable_files(t.root());
    ASSERT_EQ(d.Scene(1, "undo_begin", "Autoplay").reply, "ok");
    ASSERT_EQ(d.Scene(0, "write_count").reply.rfind("ok", 0), 0u);
    WINDOW w = d.Open(day, day);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    const int writes = std::stoi(d.Scene(0, "write_count")["writes"]);
    ASSERT_GT(writes, 2);
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(d.Scene(1, "undo_run").reply, "ok");
    ASSERT_TRUE(undoable_files(t.root()) == filesBefore);

    d.Use(11);
    ASSERT_EQ(t.scene(0, "trade_kill", std::to_string(writes - 1)).reply, "ok");
    w = d.Open(day, day);
    ASSERT_NE(w, NULL_WIN);
    // Each failure is said in a box of the remote user's: OK to each.
    const std::string dayFailed = "Unable to write the day's league files.";
    std::string said;
    for (int boxes = 0; boxes < 10 && said.find(dayFailed) == std::string::npos; ++boxes) {
        WINDOW box = t.display().wait_window("Error", TwoCopies::kWaitMs);
        if (!box) break;
        ASSERT_TRUE(t.settle());
        for (const std::string& l : t.display().shown_texts(box)) said += l + "\n";
        ASSERT_TRUE(d.Remote().click(d.Remote().find_control(box, "OK")));
        ASSERT_TRUE(t.display().pump_until([&] { return d.Remote().find(box) == nullptr; }, TwoCopies::kWaitMs));
    }
    const bool ended = d.WaitDone(w);
    ASSERT_EQ(t.scene(0, "trade_kill", "-1").reply, "ok");
    ASSERT_TRUE(ended);
    ASSERT_TRUE(t.settle());
    EXPECT_NE(said.find(dayFailed), std::string::npos) << said;
    for (const Slot& s : games_with(before, 0, 0, day, day))
        EXPECT_EQ(d.Schedule()[size_t(s.day)].status(s.slot), 0) << s.day << ":" << s.slot;
    std::map<std::string, Bytes> now = undoable_files(t.root());
    // The schedule's own record of the day's business done is written
    // before the games (alone, at once), and the last day's highlight files
    // go as the day begins; the keyed game log goes with the day's other
    // files.
    for (const auto& [name, bytes] : filesBefore) {
        if (name.ends_with(".sch") || std::regex_search(name, std::regex(R"(\.H\d+$)"))) continue;
        auto it = now.find(name);
        ASSERT_NE(it, now.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " was written";
    }
}

// A game marked for a person after a computer game of the same day: the
// computer's is played, the run stops at the other with "(Manual)", and
// the remote user's Done opens the game set-up on both screens.
TEST_F(Autoplay, AGameForAPersonStopsTheRunAndDoneOpensTheSetUpOnBothScreens) {
    const ManualStop stop = RunToAGameForAPerson();
    ASSERT_NE(stop.window, NULL_WIN);
    const WINDOW w = stop.window;
    const std::vector<Slot>& waiting = stop.waiting;
    const Slot manual = stop.manual;
    Snapshot(w, "autoplay_manual");
    const std::vector<SCH> after = d.Schedule();
    EXPECT_GE(after[size_t(waiting[0].day)].status(waiting[0].slot), 2);
    EXPECT_EQ(after[size_t(manual.day)].status(manual.slot), 1);
    SceneValues state = d.Scene(1, "autoplay_state");
    EXPECT_EQ(state["result"], "1");
    EXPECT_EQ(state["title"], "Manual");
    EXPECT_EQ(state["stop"], "1");
    EXPECT_EQ(state["currentgame"], std::to_string(manual.slot));
    const std::vector<std::string> lines = d.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" (Manual)"), std::string::npos) << lines.back();

    WINDOW done = d.Remote().find_control(w, "Manual");
    ASSERT_NE(done, NULL_WIN);
    ASSERT_TRUE(d.Remote().click(done));
    EXPECT_NE(t.display().wait_window("Game Setup", TwoCopies::kWaitMs), NULL_WIN);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
    EXPECT_EQ(d.Remote().find(w), nullptr);
}

// A scene's word with its underscores back to blanks.
std::string spacedword(std::string s) {
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// The game set-up that opens after autoplayed games shows a game not yet
// begun: each club's lineup window, opened from the set-up, is titled with
// its own club and reads the top of the first inning, nobody out, no runs;
// not the last autoplayed game's inning and score under the new clubs'
// names.
TEST_F(Autoplay, TheSetUpAfterAutoplayShowsItsClubsLineupsBeforeTheFirstPitch) {
    const ManualStop stop = RunToAGameForAPerson();
    ASSERT_NE(stop.window, NULL_WIN);
    const WINDOW w = stop.window;
    ASSERT_TRUE(d.Remote().click(d.Remote().find_control(w, "Manual")));
    ASSERT_NE(t.display().wait_window("Game Setup", TwoCopies::kWaitMs), NULL_WIN);
    ASSERT_TRUE(t.settle());
    // The host user's club is the home club: its lineup window on both
    // screens (the remote user's copy watches).
    ASSERT_EQ(t.host("click \"Game Setup\" Lineup 1"), "ok click");
    ASSERT_TRUE(t.settle());
    SceneValues lineup = t.scene(0, "lineup_state");
    ASSERT_EQ(lineup["team"], "0");
    const std::string title = spacedword(lineup["title"]);
    EXPECT_EQ(title, "Home Lineup - " + spacedword(lineup["home"]));
    WINDOW watched = t.display().screen().find_window(title);
    ASSERT_NE(watched, NULL_WIN) << title;
    std::string shown;
    for (const std::string& line : t.display().shown_texts(watched)) shown += line + "|";
    EXPECT_NE(shown.find("Top of 1st, 0 Out"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Bottom of"), std::string::npos) << shown;
    Snapshot(watched, "setup_lineup_after_autoplay");
}

// The league's "Minor Leaguers" reaches the set-up of a scheduled game
// that either user's autoplay stopped at, on the remote user's screen:
// under the 40/25 method each club has 25 men eligible before September;
// with minor leaguers eligible each keeps what a game allows (25 batters,
// 15 pitchers).
TEST_F(Autoplay, TheLeaguesMinorLeaguersRuleShowsInTheScheduledGamesSetUp) {
    struct Case {
        const char* what;
        int rule;
        int runner;  // whose copy runs the autoplay
        int men;     // eligible men of each club
    };
    const Case cases[] = {{"40/25 method, the host user's run", 1, 0, 25},
                          {"minor leaguers eligible, the host user's run", 0, 0, 40},
                          {"40/25 method, the remote user's run", 1, 1, 25}};
    d.Use(11);
    const std::vector<Slot> waiting = games_with(d.Schedule(), 0, 0);
    ASSERT_FALSE(waiting.empty());
    const Slot manual = waiting.front();
    ASSERT_EQ(d.Scene(0, "autoplay_slot", std::to_string(manual.day) + " " + std::to_string(manual.slot) + " 1").reply,
              "ok");
    const std::regex counts(R"(Batters (\d+)  Pitchers (\d+))");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoMinor) + " " + std::to_string(c.rule)).reply,
                  "ok");
        WINDOW w = d.Open(manual.day, 249, c.runner);
        if (c.runner == 1) {
            ASSERT_NE(w, NULL_WIN);
            ASSERT_TRUE(d.WaitDone(w));
            ASSERT_TRUE(t.settle());
            ASSERT_TRUE(d.Remote().click(ready_control(t, w, "Manual")));
        } else {
            ASSERT_TRUE(autoplayrun::run_ended(t, 0));
            ASSERT_EQ(t.host("click Autoplay Manual"), "ok click");
        }
        WINDOW setup = t.display().wait_window("Game Setup", TwoCopies::kWaitMs);
        ASSERT_NE(setup, NULL_WIN);
        ASSERT_TRUE(t.settle());
        ASSERT_EQ(t.host("count-windows \"Game Setup\""), "count 1");
        std::vector<int> men;
        std::string shown;
        for (const std::string& line : t.display().shown_texts(setup)) {
            shown += line + "\n";
            if (std::smatch m; std::regex_search(line, m, counts)) men.push_back(std::stoi(m[1]) + std::stoi(m[2]));
        }
        EXPECT_EQ(men, std::vector<int>(2, c.men)) << shown;
        ASSERT_EQ(t.host("click \"Game Setup\" Cancel"), "ok click");
        ASSERT_TRUE(t.settle());
        ASSERT_EQ(t.host("count-windows \"Game Setup\""), "count 0");
    }
}

// A side whose lineup is set by hand needs its user to choose the
// eligible players. The remote user's own side (the visitors) gets the
// window on his screen, able to take his ticks, and the run ends before
// that game; the host user's side stops the run as a game for a person,
// for in the remote user's copy that window would take no input.
TEST_F(Autoplay, AManualLineupAsksTheSidesOwnUserForTheEligiblePlayers) {
    d.Use(5);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kVisitorLineup) + " 3").reply, "ok");
    const std::vector<Slot> waiting = games_with(d.Schedule(), 0, 0);
    ASSERT_FALSE(waiting.empty());
    WINDOW w = d.Open(waiting.front().day, 249);
    ASSERT_NE(w, NULL_WIN);
    WINDOW eligibles = t.display().wait_window("Eligible Players", TwoCopies::kWaitMs);
    ASSERT_NE(eligibles, NULL_WIN);
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    Snapshot(eligibles, "autoplay_eligibles");
    SceneValues window = d.Scene(1, "eligibles_state");
    EXPECT_EQ(window["side"], "1");
    EXPECT_EQ(window["editable"], "1");
    EXPECT_EQ(d.Scene(0, "eligibles_state")["open"], "0") << "nothing on the host user's screen";
    EXPECT_EQ(games_with(d.Schedule(), 0, 0).size(), waiting.size()) << "no game played";
    std::vector<std::string> lines = d.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" (Playing)"), std::string::npos) << lines.back();
    EXPECT_EQ(d.Scene(1, "autoplay_state")["result"], "0");
    ASSERT_TRUE(d.Remote().click(ready_control(t, eligibles, "Cancel")));
    ASSERT_TRUE(t.display().pump_until([&] { return d.Remote().find(eligibles) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(d.Remote().click(ready_control(t, w, "Done")));
    ASSERT_TRUE(t.display().pump_until([&] { return d.Remote().find(w) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());

    // The home side by hand: the run stops as at a game for a person.
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kVisitorLineup) + " 0").reply, "ok");
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kHomeLineup) + " 3").reply, "ok");
    w = d.Open(waiting.front().day, 249);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    SceneValues state = d.Scene(1, "autoplay_state");
    EXPECT_EQ(state["result"], "1");
    EXPECT_EQ(state["title"], "Manual");
    lines = d.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" (Manual)"), std::string::npos) << lines.back();
    EXPECT_EQ(d.Scene(1, "eligibles_state")["open"], "0");
    EXPECT_EQ(games_with(d.Schedule(), 0, 0).size(), waiting.size());
}

// A club that cannot field a catcher: its game's eligibility steps are
// not repeated to no end. A repeat that comes to the same eligible players
// would fail the same way, so the run gives the game up after the check's
// message and its own, each once on the remote user's screen; the game
// stays to be played.
TEST_F(Autoplay, AClubWithNoCatcherGivesItsGameUpWithOneMessageOfEach) {
    d.Use(7);
    const std::vector<SCH> before = d.Schedule();
    const std::vector<Slot> waiting = games_with(before, 0, 0);
    ASSERT_FALSE(waiting.empty());
    const Slot first = waiting.front();
    const int home = before[size_t(first.day)].home(first.slot);
    const fs::path roster = d.Rosters() / (std::string(kLeague) + ".T" + std::to_string(home));
    Bytes b = readfile(roster);
    constexpr size_t kCards = 8;
    for (int i = 0; i < kBatters; ++i)
        for (int k = 0; k < 8; ++k) {
            uint8_t& entry = b[kCards + size_t(i) * sizeof(newplayer) + card::kFieldSlots + size_t(k)];
            if ((entry >> 4) == 2) entry = uint8_t((3 << 4) | (entry & 15));
        }
    {
        std::ofstream out(roster, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    WINDOW w = d.Open(first.day, first.day);
    ASSERT_NE(w, NULL_WIN);
    std::vector<std::string> said;
    for (int shown = 0; shown < 30; ++shown) {
        WINDOW box = NULL_WIN;
        ASSERT_TRUE(t.display().pump_until(
                [&] {
                    box = d.Remote().find_window("Error");
                    WINDOW done = d.Remote().find_control(w, "Done");
                    const hs::Window* dw = done ? d.Remote().find(done) : nullptr;
                    return box != NULL_WIN || (dw && dw->enabled);
                },
                kRunWaitMs));
        if (!box) break;
        ASSERT_TRUE(t.settle());
        std::string text;
        for (const std::string& l : t.display().shown_texts(box)) text += l;
        said.push_back(text);
        ASSERT_TRUE(d.Remote().click(d.Remote().find_control(box, "OK")));
        ASSERT_TRUE(t.settle());
    }
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_EQ(said.size(), 2u) << (said.empty() ? "" : said.front());
    EXPECT_NE(said[0].find("can play catcher"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("no legal lineup can be made"), std::string::npos) << said[1];
    EXPECT_EQ(d.Schedule()[size_t(first.day)].status(first.slot), 0) << "the game stays to be played";
}

// A game whose starter is chosen by hand (one side's lineups set by hand,
// the transactions automatic), whichever copy runs the autoplay: the
// starting pitcher dialog opens on the screen of the user who manages that
// side (the visitors the remote user, the home side the host user), able to
// take his choice, while the other user's copy shows it disabled; after
// Select the game is played and the run goes on to the next, and Cancel
// stops the run as at a game to be played by hand.
TEST_F(Autoplay, AStarterChosenByHandIsAskedOfTheSidesUserAndTheRunGoesOnAfterSelect) {
    struct Case {
        const char* name;
        size_t lineupByte;
        int manager;  // whose screen takes the choice
        int runner;   // whose copy runs the autoplay
    };
    const Case cases[] = {
        {"the visitors, the remote user's run", league::kVisitorLineup, 1, 1},
        {"the home side, the remote user's run", league::kHomeLineup, 0, 1},
        {"the home side, the host user's run", league::kHomeLineup, 0, 0},
        {"the visitors, the host user's run", league::kVisitorLineup, 1, 0},
    };
    d.Use(5);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoMinor) + " 3").reply, "ok");
    const std::string title = "\"Starting Pitcher\"";
    int day = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t byte : {league::kVisitorLineup, league::kHomeLineup})
            ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(byte) + (byte == c.lineupByte ? " 3" : " 0")).reply,
                      "ok");
        // The next day with two games or more to play.
        const std::vector<SCH> before = d.Schedule();
        std::vector<Slot> today;
        for (const Slot& s : games_with(before, 0, 0, day + 1))
            if ((today = games_with(before, 0, 0, s.day, s.day)).size() >= 2) {
                day = s.day;
                break;
            }
        ASSERT_GE(today.size(), 2u);
        WINDOW w = d.Open(day, day, c.runner);
        ASSERT_EQ(w == NULL_WIN, c.runner == 0);
        for (size_t k = 0; k < today.size(); ++k) {
            SCOPED_TRACE(k);
            const char* answer = k + 1 < today.size() ? "Select" : "Cancel";
            WINDOW remote = t.display().wait_window("Starting Pitcher", TwoCopies::kWaitMs);
            ASSERT_NE(remote, NULL_WIN);
            if (c.manager == 1) {
                WINDOW button = ready_control(t, remote, answer);
                ASSERT_NE(button, NULL_WIN);
                EXPECT_EQ(t.host("count-windows " + title), "count 1") << "the host user watches";
                EXPECT_NE(t.host("describe " + title).find("\"Select\" (disabled)"), std::string::npos);
                if (k == 0 && c.runner == 1) Snapshot(remote, "autoplay_starter");
                ASSERT_TRUE(d.Remote().click(button));
            } else {
                ASSERT_EQ(t.host("wait-enabled " + title), "");
                const std::string shown = t.host("describe " + title);
                EXPECT_NE(shown.find("\"Select\""), std::string::npos) << shown;
                EXPECT_EQ(shown.find("(disabled)"), std::string::npos) << shown;
                ASSERT_TRUE(t.settle());
                // The remote user watches: his copy's choice is disabled.
                const hs::Window* select = d.Remote().find(d.Remote().find_control(remote, "Select"));
                ASSERT_NE(select, nullptr);
                EXPECT_FALSE(select->enabled);
                if (k == 0 && c.runner == 0) {
                    const char* dir = std::getenv("KV_AUTOPLAY_PNG");
                    const std::string path = (dir ? std::string(dir) : t.root()) + "/autoplay_starter_host.png";
                    EXPECT_EQ(t.host("snapshot " + title + " " + path), "ok snapshot");
                }
                ASSERT_EQ(t.host("click " + title + " " + answer), "ok click");
            }
            ASSERT_TRUE(t.display().pump_until([&] { return d.Remote().find(remote) == nullptr; }, TwoCopies::kWaitMs));
        }
        if (c.runner == 1) {
            ASSERT_TRUE(d.WaitDone(w));
        } else {
            ASSERT_TRUE(autoplayrun::run_ended(t, 0));
        }
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.host("count-windows " + title), "count 0");
        const std::vector<SCH> after = d.Schedule();
        for (size_t k = 0; k < today.size(); ++k) {
            const int status = after[size_t(day)].status(today[k].slot);
            if (k + 1 < today.size()) EXPECT_GE(status, 2) << "played after Select: " << k;
            else EXPECT_EQ(status, 0) << "not played after Cancel";
        }
        SceneValues state = d.Scene(c.runner, "autoplay_state");
        EXPECT_EQ(state["result"], "1");
        EXPECT_EQ(state["title"], "Manual");
        std::vector<std::string> lines = split(state["lines"], '|');
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("_(Manual)"), std::string::npos) << lines.back();
        // Closed without the game's set-up: the first close stops, the
        // second closes.
        for (int close = 0; close < 2; ++close) {
            if (c.runner == 1) ASSERT_TRUE(d.Remote().close(w));
            else ASSERT_EQ(t.host("close Autoplay"), "ok close");
            ASSERT_TRUE(t.settle());
        }
        ASSERT_EQ(d.Scene(c.runner, "autoplay_state")["open"], "0");
    }
}

// The host user's run asks the remote user for the visitors' starter, and
// the remote user never answers: the host user keeps a way out. His own
// dialog's Cancel withdraws the question (the run stops as at a game for a
// person), or his Stop stops the run with the game unplayed; the remote
// user's dialog goes either way.
TEST_F(Autoplay, ASilentRemoteUserLeavesTheHostUserAWayOut) {
    struct Case {
        const char* name;
        const char* line;   // the host user's way out
        const char* title;  // the Done button's title afterwards
        const char* mark;   // how the game's line ends
    };
    const Case cases[] = {
        {"his Cancel withdraws the question", "click \"Starting Pitcher\" Cancel", "Manual", "_(Manual)"},
        {"his Stop stops the run", "click Autoplay Stop", "Done", "_(Stopped)"},
    };
    d.Use(5);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoMinor) + " 3").reply, "ok");
    for (size_t byte : {league::kVisitorLineup, league::kHomeLineup})
        ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(byte) + (byte == league::kVisitorLineup ? " 3" : " 0"))
                      .reply,
                  "ok");
    const std::string title = "\"Starting Pitcher\"";
    int day = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SCH> before = d.Schedule();
        const std::vector<Slot> next = games_with(before, 0, 0, day + 1);
        ASSERT_FALSE(next.empty());
        day = next.front().day;
        const Slot game = next.front();
        d.Open(day, day, 0);
        WINDOW remote = t.display().wait_window("Starting Pitcher", TwoCopies::kWaitMs);
        ASSERT_NE(remote, NULL_WIN);
        ASSERT_TRUE(t.settle());
        ASSERT_NE(ready_control(t, remote, "Select"), NULL_WIN) << "the remote user's to answer";
        EXPECT_NE(t.host("describe " + title).find("\"Select\" (disabled)"), std::string::npos);
        // The remote user says nothing; the host user takes his way out.
        ASSERT_EQ(t.host(c.line), "ok click");
        ASSERT_TRUE(t.display().pump_until([&] { return d.Remote().find(remote) == nullptr; }, TwoCopies::kWaitMs));
        SceneValues state;
        for (int asked = 0; asked < kMaxStateAsks; ++asked) {
            state = d.Scene(0, "autoplay_state");
            if (state["done"] == "1" && state["running"] == "0") break;
        }
        ASSERT_EQ(state["running"], "0") << state.reply;
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.host("count-windows " + title), "count 0");
        EXPECT_EQ(state["title"], c.title);
        std::vector<std::string> lines = split(state["lines"], '|');
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().ends_with(c.mark)) << lines.back();
        EXPECT_EQ(d.Schedule()[size_t(day)].status(game.slot), 0) << "the game stays unplayed";
        // A run stopped closes at once; else the first close stops it.
        const int closes = std::string(c.title) == "Done" ? 1 : 2;
        for (int close = 0; close < closes; ++close) {
            ASSERT_EQ(t.host("close Autoplay"), "ok close");
            ASSERT_TRUE(t.settle());
        }
        ASSERT_EQ(d.Scene(0, "autoplay_state")["open"], "0");
    }
}

namespace {

// With automatic trades on, the run first asks for the trade settings on
// the screen of the user who ran it: every club allowed, "None" turns them
// all off, and Cancel ends the run before any day is touched.
TEST_F(Autoplay, TradeSettingsComeFirstAndCancelEndsTheRunBeforeAnyDay) {
    d.Use(3);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoTrades) + " 1").reply, "ok");
    const Bytes before = readfile(d.Rosters() / (std::string(kLeague) + ".sch"));
    const std::vector<Slot> waiting = games_with(d.Schedule(), 0, 0);
    ASSERT_FALSE(waiting.empty());
    WINDOW w = d.Open(waiting.front().day, 249);
    ASSERT_NE(w, NULL_WIN);
    WINDOW settings = t.display().wait_window("Auto Tradevane", TwoCopies::kWaitMs);
    ASSERT_NE(settings, NULL_WIN);
    ASSERT_NE(ready_control(t, settings, "Cancel"), NULL_WIN);
    auto count = [&](const std::string& part) {
        int n = 0;
        for (const std::string& s : t.display().shown_texts(settings)) n += s.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count(" (Allow Trades)"), 6);
    Snapshot(settings, "autoplay_trade_settings");
    EXPECT_TRUE(remotehelpshows(t, settings, "Trade Settings"));
    ASSERT_TRUE(d.Remote().click(ready_control(t, settings, "None")));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(count(" (NO TRADES)"), 6);
    EXPECT_EQ(count(" (Allow Trades)"), 0);
    ASSERT_TRUE(d.Remote().click(ready_control(t, settings, "Cancel")));
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    SceneValues state = d.Scene(1, "autoplay_state");
    EXPECT_EQ(state["trades"], "1");
    EXPECT_EQ(state["done"], "1");
    EXPECT_EQ(state["stop"], "0");
    EXPECT_EQ(state["lines"], "");
    EXPECT_EQ(readfile(d.Rosters() / (std::string(kLeague) + ".sch")), before);
}

}  // namespace

namespace {

// A deal of a club that trades by telephone, in the host user's own run:
// the question is his, and his task window, left minimised, is shown again
// while it stands; the telephone is loaded and rings on the host's sound
// path while the deal is asked, and stops once it is answered.
TEST_F(Autoplay, ATelephoneDealShowsTheMinimisedTaskWindowAndRingsOnTheHostsSoundPath) {
    d.Use(5);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoTrades) + " 1").reply, "ok");
    const std::vector<Slot> waiting = games_with(d.Schedule(), 0, 0);
    ASSERT_FALSE(waiting.empty());
    const int first = waiting.front().day;
    ASSERT_EQ(t.host("minimize task"), "ok minimize");
    ASSERT_EQ(t.host("minimized task"), "minimized 1");
    // What the host's sound path heard before, then the pairs after it.
    std::string heard = t.host("sounds");
    while (!heard.empty() && heard.back() == ' ') heard.pop_back();
    EXPECT_EQ(d.Scene(0, "autoplay_open", std::to_string(first) + " " + std::to_string(first + 40) + " 0")["open"],
              "1");
    // Every club may trade, Redcliff by telephone only.
    ASSERT_EQ(t.host("wait-enabled \"Auto Tradevane\""), "");
    ASSERT_EQ(d.Scene(0, "trade_settings_click", "Redcliff").reply, "ok row=Redcliff_(TELEPHONE)");
    ASSERT_EQ(t.host("click \"Auto Tradevane\" \"More Trades\""), "ok click");
    ASSERT_EQ(t.host("click \"Auto Tradevane\" OK"), "ok click");

    // Each deal put to the host user is answered (the first taken, the
    // others turned down) until the run has ended.
    int asked = 0;
    bool ended = false;
    for (int polls = 0; !ended && polls < kMaxStateAsks; ++polls) {
        if (t.host("count-windows Tradevane") != "count 1") {
            SceneValues state = d.Scene(0, "autoplay_state");
            ended = state["done"] == "1" && state["running"] == "0";
            continue;
        }
        if (asked++ == 0) {
            ASSERT_EQ(t.host("wait-enabled Tradevane"), "");
            EXPECT_EQ(t.host("minimized task"), "minimized 0") << "the task window is shown while the deal is asked";
            EXPECT_EQ(t.host("sounds"), heard + " 1:0 2:8");
            ASSERT_EQ(t.host("click Tradevane Yes"), "ok click");
            // The telephone stops once the question's caller goes on: after
            // the box's loop has returned, which the barrier waits for.
            ASSERT_TRUE(t.settle());
            EXPECT_EQ(t.host("sounds").rfind(heard + " 1:0 2:8 5:0", 0), 0u) << t.host("sounds");
        } else {
            ASSERT_EQ(t.host("wait-enabled Tradevane"), "");
            ASSERT_EQ(t.host("click Tradevane No"), "ok click");
        }
    }
    EXPECT_GE(asked, 1);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(t.settle());
}

// With trades on at "More Trades", forty days of business (their games
// not played: every day but the last is only its business) make computer
// trades: each is listed under its day in the trades list, logged in the
// league's "Swaps%s.PRT", and each mover's season follows him into the
// traded statistics file.
// Automatic trades in a league left with one club: no second club can be
// drawn, so no trade is tried, and the trades list says so once for the
// run however many days it covers. The days' games are held, so the run
// plays none and ends after its days.
TEST_F(Autoplay, WithOneClubLeftNoTradeIsDrawnAndTheRunSaysSoOnce) {
    d.Use(5);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoTrades) + " 1").reply, "ok");
    const std::vector<SCH> days = d.Schedule();
    const std::vector<Slot> waiting = games_with(days, 0, 0);
    ASSERT_FALSE(waiting.empty());
    const int first = waiting.front().day;
    for (const Slot& s : games_with(days, 0, 0, first, first + 2))
        ASSERT_EQ(d.Scene(0, "autoplay_slot", std::to_string(s.day) + " " + std::to_string(s.slot) + " -1").reply, "ok");
    const int kept = days[size_t(first)].home(waiting.front().slot);
    for (int club = 0; club < 30; ++club) {
        if (club == kept) continue;
        const size_t division = league::kTeams + 41 * size_t(club) + team_entry::kDivision;
        ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(division) + " 0").reply, "ok");
    }
    const Bytes rosterBefore = readfile(d.Rosters() / (std::string(kLeague) + ".T" + std::to_string(kept)));
    EXPECT_EQ(d.Scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(first + 2) + " 0")["open"],
              "1");
    WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    WINDOW settings = t.display().wait_window("Auto Tradevane", TwoCopies::kWaitMs);
    ASSERT_NE(settings, NULL_WIN);
    ASSERT_TRUE(d.Remote().click(ready_control(t, settings, "OK")));
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    int said = 0;
    for (const std::string& s : t.display().shown_texts(w)) said += s.find("No two clubs to draw for a trade") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(readfile(d.Rosters() / (std::string(kLeague) + ".T" + std::to_string(kept))), rosterBefore)
            << "no trade touched the club";
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(t.settle());
    if (d.Remote().find(w)) {
        ASSERT_TRUE(d.Remote().close(w));
        ASSERT_TRUE(t.settle());
    }
}

TEST_F(Autoplay, ComputerTradesAreListedLoggedAndMoveThePlayers) {
    d.Use(5);
    ASSERT_EQ(d.Scene(0, "autoplay_league", std::to_string(league::kAutoTrades) + " 1").reply, "ok");
    const std::map<std::string, Bytes> before = season_files(t.root());
    const std::vector<Slot> waiting = games_with(d.Schedule(), 0, 0);
    ASSERT_FALSE(waiting.empty());
    const int first = waiting.front().day;
    EXPECT_EQ(d.Scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(first + 40) + " 0")["open"],
              "1");
    WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    WINDOW settings = t.display().wait_window("Auto Tradevane", TwoCopies::kWaitMs);
    ASSERT_NE(settings, NULL_WIN);
    ASSERT_NE(ready_control(t, settings, "OK"), NULL_WIN);
    // While the settings stand, the host user opens a league dialog of his
    // own over another league from his main window and answers it; the
    // remote user's settings are then chosen and taken.
    SeasonLeagueRows rows;
    ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 0, rows));
    ASSERT_GE(rows.demo, 0) << rows.names;
    ASSERT_TRUE(d.Scene(0, "manager_select", std::to_string(rows.demo) + " - - leagues").ok());
    const std::string sound = "menu Manager " + std::to_string(CMD_SOUND_SETTINGS) +
                              "\nwait-enabled \"Sound Settings for League\"\necho\n";
    ASSERT_EQ(::send(t.control_fd(), sound.data(), sound.size(), MSG_NOSIGNAL), ssize_t(sound.size()));
    ASSERT_EQ(t.host_reply(), "echo");
    // The remote user's display is told at once that his input waits for
    // the host user's dialog: nothing else serves his connection meanwhile.
    EXPECT_TRUE(t.display().pump_until([&] { return t.display().screen().trapped_by() != NULL_WIN; },
                                       TwoCopies::kWaitMs))
        << "the remote user's display does not show his input blocked while the host user's dialog stands";
    EXPECT_EQ(t.host("click \"Sound Settings for League\" \"Music Selections\""), "ok click");
    EXPECT_EQ(t.host("click \"Sound Settings for League\" OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok menu");
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(d.Remote().click(ready_control(t, settings, "More Trades")));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(d.Remote().click(ready_control(t, settings, "OK")));
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());
    Snapshot(w, "autoplay_trades");
    // Both lists, each line shown as it came, as a whole repaint shows them.
    EXPECT_EQ(PixelsUnlikeAWholeRepaint(w), 0);

    std::vector<std::string> moves;
    for (const std::string& s : t.display().shown_texts(w))
        if (s.find(" from ") != std::string::npos && s.find(" to ") != std::string::npos) moves.push_back(s);
    ASSERT_FALSE(moves.empty()) << "no computer trade in forty days";
    // The log: the league's heading, then every move listed.
    std::string log;
    for (const auto& e : fs::recursive_directory_iterator(t.root()))
        if (e.is_regular_file() && strcasecmp(e.path().filename().c_str(), "SwapsNC.PRT") == 0) {
            std::ifstream in(e.path());
            log = kvtest::stream_contents(in);
        }
    EXPECT_EQ(log.rfind(std::string("[1]") + kLeague + " - ", 0), 0u) << log;
    for (const std::string& m : moves) EXPECT_NE(log.find(m), std::string::npos) << m;
    // Each mover's season follows him in the traded statistics file.
    const Bytes traded = readfile(d.Stats() / (std::string(kLeague) + ".TRD"));
    const std::string file(traded.begin(), traded.end());
    for (const std::string& m : moves) {
        const std::string last = m.substr(m.find(' ') + 1, m.find(" from ") - m.find(' ') - 1);
        EXPECT_NE(file.find(last), std::string::npos) << m;
    }
    EXPECT_NE(season_files(t.root()), before);
}

}  // namespace

namespace {

// Played games on file: schedule slots marked played, line score records,
// the head-to-head table's sum.
struct Counted {
    size_t played, lines;
    long headToHead;
};
Counted counted(const std::string& root, const std::string& key) {
    const fs::path data = fs::path(root) / "data";
    const Bytes lst = readfile(data / "stats" / (key + ".LST"));
    leaguest table{};
    if (!lst.empty()) std::memcpy(table.b, lst.data(), std::min(lst.size(), sizeof table.b));
    return {games_with(autoplayrun::schedule_days(readfile(data / "rosters" / (key + ".sch"))), 2, 32767).size(),
            readfile(data / "stats" / (key + ".LSC")).size() / sizeof(lsc), table.gamesPlayed()};
}

}  // namespace

// Two users' runs on two leagues: while the remote user's run plays the
// Northern Circuit, the host user hands the Demo league's days to his own
// autoplay, as his schedule editor's Play All does, between two of the
// run's round trips to the display. The host's days are one set for both
// copies: his run is refused with a message, the remote user's run goes on
// with its own days and plays every game once, and the Demo league keeps
// every byte. Once the first run's window has gone, his run plays.
TEST_F(Autoplay, ASecondRunIsRefusedWhileOneRunsAndTheFirstKeepsItsDays) {
    d.Use(46);
    const std::vector<SCH> before = d.Schedule();
    const std::vector<Slot> waiting = games_with(before, 0, 0);
    ASSERT_GE(waiting.size(), 4u);
    const Counted ncBefore = counted(t.root(), kLeague);
    ASSERT_EQ(ncBefore.played, ncBefore.lines);
    const std::map<std::string, Bytes> demo = season_files(t.root(), "2026DM");
    ASSERT_FALSE(demo.empty());

    WINDOW w = d.Open(waiting.front().day, 249);
    ASSERT_NE(w, NULL_WIN);
    // Mid-run: a game's line is up while later ones are still to come.
    ASSERT_TRUE(d.WaitScoreLine(w));
    ASSERT_EQ(t.host("answer 0"), "ok answer");
    ASSERT_EQ(t.scene(0, "league_picker", "2026DM").reply, "ok league_picker");
    ASSERT_EQ(t.scene(0, "league_picker_select").reply.rfind("picked selected", 0), 0u);
    EXPECT_EQ(d.Scene(0, "autoplay_open", "0 249 1")["open"], "0");
    EXPECT_NE(t.host("posted").find("Autoplay is already running"), std::string::npos) << t.host("posted");
    ASSERT_TRUE(d.WaitDone(w));
    ASSERT_TRUE(t.settle());

    const std::vector<SCH> after = d.Schedule();
    EXPECT_TRUE(games_with(after, 0, 0).empty()) << games_with(after, 0, 0).size() << " games left unplayed";
    const Counted ncAfter = counted(t.root(), kLeague);
    EXPECT_EQ(ncAfter.played - ncBefore.played, waiting.size());
    EXPECT_EQ(ncAfter.lines, ncAfter.played);
    EXPECT_EQ(ncAfter.headToHead, long(ncAfter.played));
    EXPECT_TRUE(season_files(t.root(), "2026DM") == demo) << "the refused run wrote the Demo league";

    // The first run's window gone, the host user's run plays his league.
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(d.Remote().close(w));
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(d.Scene(1, "autoplay_state")["active"], "0");
    const Counted demoBefore = counted(t.root(), "2026DM");
    ASSERT_EQ(t.scene(0, "schedule_league", "2026DM").reply, "ok");
    ASSERT_EQ(d.Scene(0, "autoplay_open", "0 0 1")["open"], "1");
    bool ended = false;
    for (int asked = 0; asked < kMaxStateAsks && !ended; ++asked) {
        SceneValues state = d.Scene(0, "autoplay_state");
        ended = state["done"] == "1" && state["running"] == "0";
    }
    ASSERT_TRUE(ended);
    const Counted demoAfter = counted(t.root(), "2026DM");
    EXPECT_GT(demoAfter.played, demoBefore.played);
    EXPECT_EQ(demoAfter.lines, demoAfter.played);
    EXPECT_EQ(demoAfter.headToHead, long(demoAfter.played));
}

}  // namespace autoplay_test
