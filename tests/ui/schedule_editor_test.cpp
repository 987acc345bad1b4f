// The schedule editor on the remote user's screen, through both copies, on
// the sample leagues: what it shows of the schedule file, what a save
// writes (byte for byte against the day record's layout), the generator's
// schedule, the text export read back by the import, playoff series,
// reported scores and the hand-over to automatic play. The evidence is the
// files the host wrote and the rows the display shows.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "programs/display/executor.h"
#include "tessel/core/requests.h"
#include "tests/ui/help_check.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "tests/stream_contents.h"

namespace schedule_editor_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr size_t kTag = 4;  // the league file's leading tag
constexpr size_t kDay = sizeof(SCH);

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

std::vector<SCH> days_of(const Bytes& b) {
    std::vector<SCH> days(b.size() / kDay);
    for (size_t d = 0; d < days.size(); ++d) std::memcpy(days[d].b, b.data() + d * kDay, kDay);
    return days;
}

// The first day whose first game is still to be played (250 when none).
int first_waiting_day(const std::vector<SCH>& days) {
    int day = 0;
    while (day < int(days.size()) && (days[size_t(day)].games() == 0 || days[size_t(day)].status(0) != 0)) ++day;
    return day < int(days.size()) ? day : 250;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ScheduleEditor : public TwoCopiesTest {
protected:
    ScheduleEditor() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Rosters() { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path ScheduleFile(const std::string& key) { return Rosters() / (key + ".sch"); }
    Bytes League(const std::string& key) {
        Bytes b = readfile(Rosters() / (key + ".LEG"));
        return b.size() > kTag ? Bytes(b.begin() + kTag, b.end()) : Bytes{};
    }

    void Use(const std::string& key) { ASSERT_EQ(t.scene(0, "schedule_league", key).reply, "ok"); }
    // The editor opened on the remote user's copy, once it takes input;
    // its scene's reply comes when it closes (Closed).
    WINDOW Open(int mode) {
        EXPECT_TRUE(t.send_scene(1, "schedule_editor", std::to_string(mode)));
        WINDOW w = t.display().wait_window("Schedule", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        if (w) { EXPECT_NE(ready_control(t, w, "Cancel"), NULL_WIN); }
        return w;
    }
    std::map<std::string, std::string> Closed() { return words(t.host_reply()); }
    // The remote user's Cancel; the host user answers the save question
    // for both with No: the editor closes unsaved.
    void CancelUnsaved(WINDOW w) {
        WINDOW cancel = ready_control(t, w, "Cancel");
        ASSERT_NE(cancel, NULL_WIN);
        ASSERT_TRUE(Remote().click(cancel));
        EXPECT_EQ(t.host("wait-enabled Cancel"), "");
        EXPECT_EQ(t.host("click Cancel No"), "ok click");
        EXPECT_EQ(Closed()["result"], "0");
    }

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
    WINDOW DayList(WINDOW w) { return Child(w, WC_LBOX, 0); }
    WINDOW GameList(WINDOW w) { return Child(w, WC_LBOX, 1); }
    // List buttons: 0 status, 1 visiting, 2 home, 3 day or night, 4 round.
    WINDOW Choice(WINDOW w, int n) { return Child(w, WC_LISTBUTTON, n); }
    std::vector<std::string> Rows(WINDOW list) {
        std::vector<std::string> out;
        if (const hs::Window* k = Remote().find(list))
            for (const auto& r : k->rows) out.push_back(r.text);
        return out;
    }
    void Pick(WINDOW list, int row) {
        ASSERT_TRUE(Remote().select_row(list, row));
        ASSERT_TRUE(t.settle());
    }
    // A game added on a day: status Auto, the clubs of those rows of the
    // visiting and home lists, at night.
    void AddNightGame(WINDOW w, int day, int visitors, int home) {
        Pick(DayList(w), day);
        Click(w, "Add");
        Pick(Choice(w, 0), 1);
        Pick(Choice(w, 1), visitors);
        Pick(Choice(w, 2), home);
        Pick(Choice(w, 3), 1);
    }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = ready_control(t, w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(Remote().click(c));
        ASSERT_TRUE(t.settle());
    }
    // The message box the host shows next (an "Error" box), answered;
    // what it said.
    std::string Answer() {
        WINDOW e = t.display().wait_window("Error", TwoCopies::kWaitMs);
        if (!e) return "(no box)";
        std::string said;
        WINDOW ok = ready_control(t, e, "OK");
        EXPECT_NE(ok, NULL_WIN) << "the box's OK took no press";
        for (const std::string& l : t.display().shown_texts(e)) said += l + "\n";
        if (ok) Remote().click(ok);
        EXPECT_TRUE(t.display().pump_until([&] { return Remote().find(e) == nullptr; }, TwoCopies::kWaitMs))
            << "the box stayed: " << said;
        return said;
    }
public:
    std::string AnswerBox() { return Answer(); }

protected:
    void Snapshot(WINDOW w, const std::string& name) {
        const char* dir = std::getenv("KV_SCHEDULE_PNG");
        const std::string path = (dir ? std::string(dir) : t.root()) + "/" + name + ".png";
        EXPECT_TRUE(Remote().snapshot(w, path)) << path;
    }
};

// The day row of schedule day d counted from the league's first day.
std::string dayrow(const Bytes& league, int d) {
    static const char* const kWeek[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = league[league::kFirstMonth], day = league[league::kFirstDay];
    int y = league[league::kFirstYear] | league[league::kFirstYear + 1] << 8, w = league[league::kFirstWeekday];
    for (int i = 0; i < d; ++i) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (++day > kLength[m - 1] + (m == 2 && leap)) {
            day = 1;
            if (++m > 12) m = 1, ++y;
        }
        w = (w + 1) % 7;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%2d - %s, %s %2d, %d", d + 1, kWeek[w], kMonths[m - 1], day, y);
    return text;
}

TEST_F(ScheduleEditor, ShowsEveryDayWithThePlayedGamesAndAnUnchangedSaveWritesTheSameBytes) {
    Use("2026NC");
    const Bytes before = readfile(ScheduleFile("2026NC"));
    ASSERT_EQ(before.size(), 250 * kDay);
    const std::vector<SCH> days = days_of(before);
    const Bytes league = League("2026NC");
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);

    // 250 day rows from the league's first day; the first day with a game
    // the computer or a person still plays is selected.
    const std::vector<std::string> rows = Rows(DayList(w));
    ASSERT_EQ(rows.size(), 250u);
    for (int d : {0, 1, 30, 249}) EXPECT_EQ(rows[size_t(d)], dayrow(league, d));
    int first = -1;
    for (int d = 0; d < 250 && first < 0; ++d)
        for (int g = 0; g < days[size_t(d)].games(); ++g)
            if (days[size_t(d)].status(g) == 0 || days[size_t(d)].status(g) == 1) first = d;
    ASSERT_GT(first, 0);
    EXPECT_TRUE(Remote().list_selected(DayList(w), first));
    // The remote user sees that day's row: the list is scrolled to it.
    const int top = Remote().list_top(DayList(w)), shown = Remote().list_rows_shown(DayList(w));
    ASSERT_GE(first, shown) << "the day lies below the list's first rows";
    EXPECT_TRUE(top <= first && first < top + shown) << "day " << first + 1 << ", rows from " << top + 1 << ", "
                                                     << shown << " shown";
    Snapshot(w, "schedule_editor_opened");

    // Day 1's games are played: each row says so, with its clubs.
    Pick(DayList(w), 0);
    const std::vector<std::string> games = Rows(GameList(w));
    ASSERT_EQ(int(games.size()), days[0].games());
    for (const std::string& g : games) EXPECT_TRUE(has(g, "Played")) << g;
    // A played game's controls cannot be used.
    Pick(GameList(w), 0);
    const hs::Window* status = Remote().find(Choice(w, 0));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->enabled);
    ASSERT_EQ(status->rows.size(), 1u);
    EXPECT_EQ(status->rows[0].text, "Played");
    EXPECT_FALSE(Remote().find(ready_control(t, w, "Cancel")) == nullptr);

    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");
    EXPECT_EQ(readfile(ScheduleFile("2026NC")), before);
}

// Which row of a list is chosen is the display's answer. A row the list
// does not hold (a hostile display's) is no choice: the game keeps its
// clubs, time and status, a day past the schedule shows no games, and the
// save writes the schedule as it was opened, byte for byte.
TEST_F(ScheduleEditor, ListRowsTheDisplayDoesNotHoldChangeNothing) {
    Use("2026NC");
    const Bytes before = readfile(ScheduleFile("2026NC"));
    const int day = first_waiting_day(days_of(before));
    ASSERT_LT(day, 250);
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    Pick(DayList(w), day);
    const std::vector<std::string> games = Rows(GameList(w));
    ASSERT_FALSE(games.empty());
    int16_t answered = 0;
    auto forge = [&](bool on) {
        if (!on) return t.display().set_reply_filter(nullptr);
        t.display().set_reply_filter([&](TSL_PACKET*& reply) {
            if (reply->code == TSL_RQ_xvt_list_get_sel_index) {
                tsl_packet_free(reply);
                reply = tsl::make_reply<tsl::rq::xvt_list_get_sel_index>(answered);
            }
            return true;
        });
    };
    // The game's lists: 0 status, 1 visiting club, 2 home club, 3 day or night.
    struct Case {
        const char* what;
        int list, row;
        int16_t answered;
    } const cases[] = {
        {"status past its items", 0, 1, 50},
        {"visiting club past the clubs", 1, 1, 20000},
        {"home club below the first", 2, 2, -20000},
        {"time of day past night", 3, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pick(GameList(w), 0);
        answered = c.answered;
        forge(true);
        Pick(Choice(w, c.list), c.row);
        forge(false);
        EXPECT_EQ(Rows(GameList(w)), games);
    }
    for (int16_t row : {int16_t(20000), int16_t(-7)}) {
        answered = row;
        forge(true);
        Pick(DayList(w), 1);
        forge(false);
        EXPECT_TRUE(Rows(GameList(w)).empty()) << row;
        const hs::Window* add = Remote().find(Remote().find_control(w, "Add"));
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(add->enabled) << row;
    }
    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");
    EXPECT_EQ(readfile(ScheduleFile("2026NC")), before);
}

TEST_F(ScheduleEditor, AGameAddedIsWrittenAtItsSlotsBytesAndReadBack) {
    Use("2026NC");
    const Bytes before = readfile(ScheduleFile("2026NC"));
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    // The last day is free: Add, then status Auto, Marlow Bay at Redcliff,
    // at night.
    AddNightGame(w, 249, 1, 4);
    EXPECT_EQ(Rows(GameList(w)), std::vector<std::string>{" 1.Auto   MRB at RDC (night)"});
    // A club set to play itself: the save says which game it is, writes
    // nothing and leaves the editor open; cleared, the save goes through.
    Click(w, "Add");
    Pick(Choice(w, 0), 1);
    Pick(Choice(w, 1), 1);
    Pick(Choice(w, 2), 1);
    Pick(Choice(w, 3), 1);
    Click(w, "OK");
    ASSERT_FALSE(Remote().posted().empty());
    EXPECT_EQ(Remote().posted().back().text, "Game 2 of day 250 has MRB playing itself - the schedule cannot be saved");
    EXPECT_NE(Remote().find(w), nullptr) << "the editor stays open";
    EXPECT_EQ(readfile(ScheduleFile("2026NC")), before);
    Click(w, "Clear");
    EXPECT_EQ(Rows(GameList(w)), std::vector<std::string>{" 1.Auto   MRB at RDC (night)"});
    // A second game added without clubs is not written.
    Click(w, "Add");
    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");

    const Bytes after = readfile(ScheduleFile("2026NC"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 249 * kDay, after.begin()));
    Bytes expected(kDay, 0);
    expected[0] = before[249 * kDay];  // the transaction flag
    expected[1] = 1;                   // visitors of slot 1
    expected[31] = 4;                  // home
    expected[61] = 1;                  // night
    expected[91] = 0;                  // status Auto, 16 bits
    expected[92] = 0;
    EXPECT_EQ(Bytes(after.begin() + 249 * kDay, after.end()), expected);

    // Opened again, the day shows the game as it was saved.
    w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    Pick(DayList(w), 249);
    EXPECT_EQ(Rows(GameList(w)), std::vector<std::string>{" 1.Auto   MRB at RDC (night)"});
    Snapshot(w, "schedule_editor_added");
    // Cancel asks "Save any changes that were made to the schedule?" on
    // the host user's screen, who answers for both: No writes nothing.
    ASSERT_NO_FATAL_FAILURE(CancelUnsaved(w));
    EXPECT_EQ(readfile(ScheduleFile("2026NC")), after);
}

// The editor's generator on the sample league "Demo" (two divisions of two
// clubs in one sub-league) with the numbers' defaults, accepted grid:
// answers the message it ended with.
std::string GenerateOnce(ScheduleEditor& f, TwoCopies& t, WINDOW w, const std::string& grid_png) {
    hs::Screen& s = t.display().screen();
    WINDOW generate = ready_control(t, w, "Generate");
    if (!generate || !s.click(generate)) return "(no Generate)";
    WINDOW params = t.display().wait_window("Schedule Parameters", TwoCopies::kWaitMs);
    WINDOW ok = params ? ready_control(t, params, "OK") : NULL_WIN;
    if (!ok || !s.click(ok)) return "(no parameters)";
    WINDOW create = t.display().wait_window("Create Schedule", TwoCopies::kWaitMs);
    WINDOW yes = create ? ready_control(t, create, "Yes") : NULL_WIN;
    if (!yes) return "(no grid)";
    if (!grid_png.empty()) s.snapshot(create, grid_png);
    s.click(yes);
    return f.AnswerBox();
}

TEST_F(ScheduleEditor, GeneratesEachPairsGamesWithNoClubTwiceADayAndTheSameFileTwice) {
    Use("2026DM");
    const char* dir = std::getenv("KV_SCHEDULE_PNG");
    const std::string png = (dir ? std::string(dir) : t.root()) + "/schedule_create_grid.png";
    Bytes first;
    for (int run = 0; run < 2; ++run) {
        WINDOW w = Open(0);
        ASSERT_NE(w, NULL_WIN);
        const std::string said = GenerateOnce(*this, t, w, run == 0 ? png : "");
        EXPECT_TRUE(has(said, "Schedule generated - 324 total games placed")) << said;
        if (run == 0) {
            Pick(DayList(w), 0);
            Snapshot(w, "schedule_editor_generated");
        }
        Click(w, "OK");
        EXPECT_EQ(Closed()["result"], "1");
        const Bytes file = readfile(ScheduleFile("2026DM"));
        if (run == 0) first = file;
        else EXPECT_EQ(file, first) << "the same inputs give the same schedule";
    }
    // 48 games at each park within a division, 16 or 17 against the other
    // division, 81 at home and 81 away; no club twice on a day.
    const std::vector<SCH> days = days_of(first);
    ASSERT_EQ(days.size(), 250u);
    int pair[4][4] = {};
    for (const SCH& d : days) {
        std::set<int> seen;
        for (int g = 0; g < d.games(); ++g) {
            ++pair[d.visitors(g)][d.home(g)];
            EXPECT_TRUE(seen.insert(d.visitors(g)).second && seen.insert(d.home(g)).second);
            EXPECT_EQ(d.status(g), 0);
        }
    }
    for (int v = 0; v < 4; ++v) {
        int road = 0, home = 0;
        for (int h = 0; h < 4; ++h) {
            road += pair[v][h], home += pair[h][v];
            if (v == h) EXPECT_EQ(pair[v][h], 0);
            else if (v / 2 == h / 2) EXPECT_EQ(pair[v][h], 48) << v << " at " << h;
            else EXPECT_TRUE(pair[v][h] == 16 || pair[v][h] == 17) << v << " at " << h << ": " << pair[v][h];
        }
        EXPECT_EQ(road, 81);
        EXPECT_EQ(home, 81);
    }
    // The games per club in the league record.
    EXPECT_EQ(League("2026DM")[league::kGamesPerTeam], 162);
}

// The generator's grid for "Demo" (four clubs): a click on each count,
// the last club's row among them, asks for that count and changes it
// alone. The evidence is the prompt the display answered and the grid the
// dialog shows again.
TEST_F(ScheduleEditor, AClickOnEachCountOfTheGridEditsThatCount) {
    Use("2026DM");
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    WINDOW generate = ready_control(t, w, "Generate");
    ASSERT_NE(generate, NULL_WIN);
    ASSERT_TRUE(Remote().click(generate));
    WINDOW params = t.display().wait_window("Schedule Parameters", TwoCopies::kWaitMs);
    ASSERT_NE(params, NULL_WIN);
    Click(params, "OK");
    WINDOW grid = t.display().wait_window("Create Schedule", TwoCopies::kWaitMs);
    ASSERT_NE(grid, NULL_WIN);
    ASSERT_NE(ready_control(t, grid, "Yes"), NULL_WIN);

    static const char* const kAbbrev[4] = {"HBC", "PVL", "IRF", "SMB"};
    // A club's line as drawn: its letters and a blank, then three
    // characters a count ("  -" on the diagonal), then its total.
    auto line_of = [&](int r) -> std::optional<dsp::Executor::DrawnText> {
        for (const auto& d : t.display().executor().texts(grid))
            if (d.text.rfind(std::string(kAbbrev[r]) + " ", 0) == 0) return d;
        return std::nullopt;
    };
    auto counts = [&] {
        std::vector<std::vector<std::string>> out(4);
        for (int r = 0; r < 4; ++r)
            if (auto d = line_of(r))
                for (int c = 0; c < 4; ++c) out[size_t(r)].push_back(d->text.substr(size_t(4 + 3 * c), 3));
        return out;
    };
    std::vector<std::vector<std::string>> expected = counts();
    ASSERT_EQ(expected[3].size(), 4u) << "the last club's line is shown";

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (r == c) continue;
            SCOPED_TRACE(std::string(kAbbrev[r]) + " at " + kAbbrev[c]);
            const auto d = line_of(r);
            ASSERT_TRUE(d);
            // The middle character of the count, half a character in.
            const int wide = Remote().face(hs::FontSpec{"fixed", d->size}).text_width("0");
            const PNT at{int16_t(d->y - 3), int16_t(d->x + (5 + 3 * c) * wide + wide / 2)};
            const std::string value = std::to_string(60 + 4 * r + c);
            ASSERT_NE(expected[size_t(r)][size_t(c)], " " + value);
            const size_t asked = Remote().posted().size();
            Remote().answer_next_text(value);
            ASSERT_TRUE(Remote().click_at(grid, at));
            ASSERT_TRUE(t.settle());
            ASSERT_EQ(Remote().posted().size(), asked + 1) << "one prompt";
            const hs::Posted& prompt = Remote().posted().back();
            EXPECT_EQ(prompt.kind, "prompt");
            EXPECT_TRUE(has(prompt.text, "(" + std::string(kAbbrev[r]) + ") at ")) << prompt.text;
            EXPECT_TRUE(has(prompt.text, "(" + std::string(kAbbrev[c]) + ") games")) << prompt.text;
            expected[size_t(r)][size_t(c)] = " " + value;
            EXPECT_EQ(counts(), expected);
        }
    const char* dir = std::getenv("KV_SCHEDULE_PNG");
    EXPECT_TRUE(Remote().snapshot(grid, (dir ? std::string(dir) : t.root()) + "/schedule_create_grid_edited.png"));

    // The counts typed leave HBC 186 games at home and 204 away: Yes is
    // refused with its message, the grid stays as edited and the schedule
    // file is not written.
    const Bytes before = readfile(ScheduleFile("2026DM"));
    WINDOW yes = ready_control(t, grid, "Yes");
    ASSERT_NE(yes, NULL_WIN);
    ASSERT_TRUE(Remote().click(yes));
    EXPECT_TRUE(has(Answer(), "Grid is invalid - all teams must have same number of total home and road games"));
    ASSERT_TRUE(t.settle());
    ASSERT_NE(Remote().find(grid), nullptr) << "the grid stays";
    EXPECT_EQ(counts(), expected);
    EXPECT_EQ(readfile(ScheduleFile("2026DM")), before);

    // No: the parameters again, cancelled; the editor closes unsaved.
    Click(grid, "No");
    params = t.display().wait_window("Schedule Parameters", TwoCopies::kWaitMs);
    ASSERT_NE(params, NULL_WIN);
    Click(params, "Cancel");
    ASSERT_NO_FATAL_FAILURE(CancelUnsaved(w));
}

TEST_F(ScheduleEditor, ExportThenImportGivesTheSameSchedule) {
    Use("2026DM");
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(has(GenerateOnce(*this, t, w, ""), "Schedule generated"));
    Click(w, "Export");
    EXPECT_TRUE(has(Answer(), "Schedule successfully exported into EXPORT directory"));
    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");
    const Bytes saved = readfile(ScheduleFile("2026DM"));

    // One line a game, day by day and slot by slot.
    static const char* const kAbbrev[4] = {"HBC", "PVL", "IRF", "SMB"};
    std::string expected;
    const std::vector<SCH> days = days_of(saved);
    for (size_t d = 0; d < days.size(); ++d)
        for (int g = 0; g < days[d].games(); ++g)
            expected += std::to_string(d + 1) + "," + kAbbrev[days[d].visitors(g)] + "," + kAbbrev[days[d].home(g)] +
                        "," + (days[d].flag(g) != 0 ? "N" : "D") + "\n";
    const fs::path exported = fs::path(t.root()) / "data" / "export" / "2026DMSC.TXT";
    std::ifstream in(exported, std::ios::binary);
    const std::string text = kvtest::stream_contents(in);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 324);

    // The text read back by the import gives the same games, slot for slot.
    const std::string reply = t.scene(0, "schedule_import", exported.string()).reply;
    std::string games;
    for (size_t d = 0; d < days.size(); ++d)
        for (int g = 0; g < days[d].games(); ++g)
            games += std::to_string(d) + ":" + std::to_string(g) + ":" + std::to_string(days[d].visitors(g)) + ":" +
                     std::to_string(days[d].home(g)) + ":" + std::to_string(days[d].flag(g)) + ":0:0:0;";
    EXPECT_EQ(words(reply)["games"], games);
    EXPECT_EQ(words(reply)["taken"], "324");
}

// The Import button asks for the text in the remote user's file dialog. A
// name the folder does not hold stops before anything is taken: the games
// stay. A starting pitcher file that cannot be made stops once the games
// are cleared (the list shows them gone), and a text that is no schedule
// at its first line; each says why on the remote screen, and nothing is
// written until a save.
TEST_F(ScheduleEditor, ImportsThatCannotUseTheirFilesSayWhyAndWriteNoSchedule) {
    Use("2026DM");
    const fs::path game = fs::path(t.root()) / "data" / "game";
    fs::create_directories(game);
    std::ofstream(game / "letter.txt") << "Dear manager, the schedule follows.\n";
    const auto schedules = [&] {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::directory_iterator(Rosters()))
            if (e.path().extension() == ".sch" || e.path().extension() == ".SCH")
                out[e.path().filename().string()] = readfile(e.path());
        return out;
    };
    const auto before = schedules();
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(has(GenerateOnce(*this, t, w, ""), "Schedule generated"));
    Pick(DayList(w), 0);
    const std::vector<std::string> generated = Rows(GameList(w));
    ASSERT_FALSE(generated.empty());

    const fs::path pitchers = Rosters() / "2026DMschpit.txt";
    struct Case {
        const char* name;
        const char* file;     // the name given in the file dialog
        bool blockPitchers;   // a folder where the starting pitcher file goes
        const char* said;
        bool gamesStay;
    } const cases[] = {
        {"a file that is not there", "missing.txt", false, "Error occured while opening missing.txt text file!", true},
        {"the starting pitcher file blocked", "letter.txt", true,
         "Error occured while opening 2026DMschpit.txt text file!", false},
        {"a letter, not a schedule", "letter.txt", false,
         "Problem: Line 1 does not contain 3 commas.  Input data: Dearmanager,theschedulefollows.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blockPitchers) { ASSERT_TRUE(fs::create_directory(pitchers)); }
        Pick(DayList(w), 0);
        Click(w, "Import");
        const WINDOW d = t.display().wait_window("Select schedule text file to import:", TwoCopies::kWaitMs);
        ASSERT_NE(d, NULL_WIN);
        ASSERT_TRUE(t.settle());
        enum : int16_t { kName = 1, kConfirm = 7 };
        Remote().set_title(Remote().control(d, kName), c.file);
        ASSERT_TRUE(Remote().click(Remote().control(d, kConfirm)));
        EXPECT_TRUE(has(Answer(), c.said));
        ASSERT_TRUE(t.settle());
        // The game list shows what the editor holds now, and so does the
        // day chosen again.
        EXPECT_EQ(Rows(GameList(w)) == generated, c.gamesStay) << Rows(GameList(w)).size();
        Pick(DayList(w), 0);
        EXPECT_EQ(Rows(GameList(w)) == generated, c.gamesStay) << Rows(GameList(w)).size();
        EXPECT_TRUE(schedules() == before);
        if (c.blockPitchers) {
            EXPECT_TRUE(fs::is_directory(pitchers));
            EXPECT_TRUE(fs::is_empty(pitchers));
            ASSERT_TRUE(fs::remove(pitchers));
        }
    }
    CancelUnsaved(w);
    EXPECT_TRUE(schedules() == before);
}

TEST_F(ScheduleEditor, AReportedScoreAppendsOneLineScoreAndMarksTheGamePlayed) {
    Use("2026NC");
    const fs::path lscFile = fs::path(t.root()) / "data" / "stats" / "2026NC.LSC";
    const Bytes lscBefore = readfile(lscFile);
    ASSERT_EQ(lscBefore.size() % sizeof(lsc), 0u);
    const int16_t records = int16_t(lscBefore.size() / sizeof(lsc));
    const std::vector<SCH> days = days_of(readfile(ScheduleFile("2026NC")));
    const int day = first_waiting_day(days);
    ASSERT_LT(day, 250);
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    Pick(DayList(w), day);
    Pick(GameList(w), 0);
    // "Played" (the fourth entry, offered once the season has started).
    ASSERT_EQ(Rows(Choice(w, 0)), (std::vector<std::string>{"Hold", "Auto", "Manual", "Played"}));
    ASSERT_TRUE(Remote().select_row(Choice(w, 0), 3));
    WINDOW report = t.display().wait_window("Report Score", TwoCopies::kWaitMs);
    ASSERT_NE(report, NULL_WIN);
    const WINDOW reportOk = ready_control(t, report, "OK");
    ASSERT_NE(reportOk, NULL_WIN);
    EXPECT_TRUE(Remote().find(reportOk)->flags & CTL_FLAG_DEFAULT) << "OK is the default button";
    EXPECT_TRUE(remotehelpshows(t, report, "Report Score"));
    auto type = [&](int edit, const std::string& text) {
        WINDOW field = Child(report, WC_EDIT, edit);
        ASSERT_NE(field, NULL_WIN) << edit;
        ASSERT_TRUE(Remote().click(field));
        Remote().set_text_sel(field, 0, -1);
        ASSERT_TRUE(Remote().type(text));
        ASSERT_TRUE(t.settle());
    };
    type(0, "5");             // visitors' runs
    type(1, "9");             // visitors' hits
    type(3, "3");             // home runs
    type(6, "9");             // innings
    type(7, " Lee Ames  ");  // winner: trailing blanks go, the leading one stays
    type(8, "12");           // his wins
    Snapshot(report, "schedule_report_score");
    Click(report, "OK");
    EXPECT_EQ(Rows(GameList(w))[0].substr(0, 9), " 1.Played");
    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");

    const Bytes lscAfter = readfile(lscFile);
    ASSERT_EQ(lscAfter.size(), lscBefore.size() + sizeof(lsc));
    EXPECT_TRUE(std::equal(lscBefore.begin(), lscBefore.end(), lscAfter.begin()));
    lsc r{};
    std::memcpy(r.b, lscAfter.data() + lscBefore.size(), sizeof r.b);
    EXPECT_EQ(r.visitors(0), days[size_t(day)].visitors(0));
    EXPECT_EQ(r.home(0), days[size_t(day)].home(0));
    EXPECT_EQ(r.visitorRuns(0), 5);
    EXPECT_EQ(r.visitorHits(0), 9);
    EXPECT_EQ(r.homeRuns(0), 3);
    EXPECT_EQ(r.innings(0), 9);
    EXPECT_EQ(r.winnerWins(0), 12);
    EXPECT_EQ(r.homeErrors(0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.b + 22)), " Lee Ames");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.b + 39)), "");
    EXPECT_GE(r.month(0), 4);
    // The game's status: the record count after the append, plus 2.
    const std::vector<SCH> after = days_of(readfile(ScheduleFile("2026NC")));
    EXPECT_EQ(after[size_t(day)].status(0), records + 1 + 2);
}

TEST_F(ScheduleEditor, PlayDaySavesAndHandsTheDayToAutomaticPlay) {
    Use("2026NC");
    const Bytes before = readfile(ScheduleFile("2026NC"));
    WINDOW w = Open(1);
    ASSERT_NE(w, NULL_WIN);
    EXPECT_EQ(Remote().find_control(w, "OK"), NULL_WIN);
    EXPECT_EQ(Remote().find_control(w, "Generate"), NULL_WIN);
    Pick(DayList(w), 99);
    Click(w, "Play Day");
    std::map<std::string, std::string> r = Closed();
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["currentday"], "0");
    EXPECT_EQ(r["lastday"], "99");
    EXPECT_EQ(r["alldays"], "0");
    // The remote user's document opened its autoplay window (its day loop
    // is the season side's).
    EXPECT_EQ(r["autoplay"], "1");
    EXPECT_NE(t.display().wait_window("Autoplay", TwoCopies::kWaitMs), NULL_WIN);
    EXPECT_EQ(scene(1, "schedule_autoplay_close")["closed"], "1");
    // Automatic play goes no further than the chosen day: the days after
    // it are as they were.
    const Bytes after = readfile(ScheduleFile("2026NC"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.begin() + 100 * kDay, after.end(), before.begin() + 100 * kDay));
}

TEST_F(ScheduleEditor, ABestOfSevenSeriesFillsItsDaysAsHoldGamesOfItsRound) {
    Use("2026NC");
    // A playoff league.
    ASSERT_EQ(t.scene(0, "record_set", "league " + std::to_string(league::kType) + " 80").reply, "ok");
    const Bytes before = readfile(ScheduleFile("2026NC"));
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    EXPECT_EQ(Remote().find_control(w, "Generate"), NULL_WIN);
    WINDOW add = ready_control(t, w, "Add Series");
    ASSERT_NE(add, NULL_WIN);
    ASSERT_TRUE(Remote().click(add));
    WINDOW d = t.display().wait_window("Add Playoff Series", TwoCopies::kWaitMs);
    ASSERT_NE(d, NULL_WIN);
    ASSERT_NE(ready_control(t, d, "Cancel"), NULL_WIN);
    EXPECT_TRUE(remotehelpshows(t, d, "Create Playoff League"));
    // Both teams on their first entry: "Create" stays off.
    EXPECT_FALSE(Remote().find(Remote().find_control(d, "Create"))->enabled);
    Pick(Child(d, WC_LISTBUTTON, 1), 1);  // home: Marlow Bay
    Pick(Child(d, WC_LISTBUTTON, 3), 2);  // best of 7 (2-3-2)
    Pick(Child(d, WC_LISTBUTTON, 4), 199);
    Snapshot(d, "schedule_add_series");
    Click(d, "Create");
    Pick(DayList(w), 199);
    EXPECT_EQ(Rows(GameList(w)), std::vector<std::string>{" 1.Hold   CDP at MRB (Rnd1-night)"});
    Snapshot(w, "schedule_editor_series");
    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");

    const std::vector<SCH> was = days_of(before), now = days_of(readfile(ScheduleFile("2026NC")));
    struct Game {
        int day, visitors, home;
    } const games[] = {{199, 0, 1}, {200, 0, 1}, {202, 1, 0}, {203, 1, 0}, {204, 1, 0}, {206, 0, 1}, {207, 0, 1}};
    for (int day = 0; day < 250; ++day) {
        const Game* g = nullptr;
        for (const Game& x : games)
            if (x.day == day) g = &x;
        if (!g) {
            EXPECT_EQ(std::memcmp(now[size_t(day)].b, was[size_t(day)].b, kDay), 0) << day;
            continue;
        }
        const int slot = was[size_t(day)].games();
        EXPECT_EQ(now[size_t(day)].games(), slot + 1) << day;
        EXPECT_EQ(now[size_t(day)].visitors(slot), g->visitors) << day;
        EXPECT_EQ(now[size_t(day)].home(slot), g->home) << day;
        EXPECT_EQ(now[size_t(day)].flag(slot), 11) << day;
        EXPECT_EQ(now[size_t(day)].status(slot), -1) << day;
    }
}

TEST_F(ScheduleEditor, AFailedSaveSaysSoKeepsTheEditorOpenAndStartsNoPlay) {
    Use("2026NC");
    const Bytes before = readfile(ScheduleFile("2026NC"));
    WINDOW w = Open(1);
    ASSERT_NE(w, NULL_WIN);
    // A change the failed save must not lose: Marlow Bay at Redcliff, at
    // night, on the last day.
    AddNightGame(w, 249, 1, 4);
    Pick(DayList(w), 120);
    // The save's first write, the schedule file's, fails (the host's kill
    // hook), and every write after it.
    ASSERT_EQ(t.host("scene 0 trade_kill 0"), "ok");
    Click(w, "Play Day");
    ASSERT_FALSE(Remote().posted().empty());
    EXPECT_EQ(Remote().posted().back().text, "Error writing schedule file");
    EXPECT_NE(Remote().find(w), nullptr) << "the editor stays open";
    EXPECT_EQ(t.display().wait_window("Autoplay", 200), NULL_WIN);
    EXPECT_EQ(readfile(ScheduleFile("2026NC")), before);
    // Once the file can be written the same command goes through.
    ASSERT_EQ(t.host("scene 0 trade_kill -1"), "ok");
    Click(w, "Play Day");
    std::map<std::string, std::string> r = Closed();
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["lastday"], "120");
    EXPECT_EQ(scene(1, "schedule_autoplay_close")["closed"], "1");
    const std::vector<SCH> saved = days_of(readfile(ScheduleFile("2026NC")));
    ASSERT_EQ(saved.size(), 250u);
    EXPECT_EQ(saved[249].games(), days_of(before)[249].games() + 1);
    const int slot = days_of(before)[249].games();
    EXPECT_EQ(saved[249].visitors(slot), 1);
    EXPECT_EQ(saved[249].home(slot), 4);
    EXPECT_EQ(saved[249].flag(slot), 1);
    EXPECT_EQ(saved[249].status(slot), 0);
}

TEST_F(ScheduleEditor, AScheduleFileCutShortIsAReadErrorAndTheEditorDoesNotOpen) {
    Use("2026NC");
    Bytes cut = readfile(ScheduleFile("2026NC"));
    cut.resize(100 * kDay + 20);
    std::ofstream(ScheduleFile("2026NC"), std::ios::binary).write(reinterpret_cast<const char*>(cut.data()),
                                                                  std::streamsize(cut.size()));
    ASSERT_TRUE(t.send_scene(1, "schedule_editor", "0"));
    EXPECT_EQ(Closed()["result"], "0");
    ASSERT_FALSE(Remote().posted().empty());
    EXPECT_EQ(Remote().posted().back().text, "Error reading schedule file");
    EXPECT_EQ(t.display().wait_window("Schedule", 200), NULL_WIN);
    EXPECT_EQ(readfile(ScheduleFile("2026NC")), cut);
}

TEST_F(ScheduleEditor, TheStartDateTakesOnlyRealDatesAndASavedOneIsTheLeagues) {
    Use("2026DM");
    WINDOW w = Open(0);
    ASSERT_NE(w, NULL_WIN);
    auto type = [&](int edit, const std::string& text) {
        WINDOW field = Child(w, WC_EDIT, edit);
        ASSERT_NE(field, NULL_WIN) << edit;
        ASSERT_TRUE(Remote().click(field));
        Remote().set_text_sel(field, 0, -1);
        ASSERT_TRUE(Remote().type(text));
        ASSERT_TRUE(t.settle());
    };
    // Each change is taken as soon as the fields hold a date: February 1.
    type(0, "2");
    EXPECT_EQ(Rows(DayList(w))[0], " 1 - Sun, Feb  1, 2026");
    // 30 February is no date: the days stay as they were.
    type(1, "30");
    EXPECT_EQ(Rows(DayList(w))[0], " 1 - Sun, Feb  1, 2026");
    // A two-digit year is in the 1900s; 28 February 1999 was a Sunday.
    type(1, "28");
    type(2, "99");
    EXPECT_EQ(Rows(DayList(w))[0], " 1 - Sun, Feb 28, 1999");
    EXPECT_EQ(Rows(DayList(w))[1], " 2 - Mon, Mar  1, 1999");
    Click(w, "OK");
    EXPECT_EQ(Closed()["result"], "1");
    const Bytes league = League("2026DM");
    EXPECT_EQ(league[league::kFirstMonth], 2);
    EXPECT_EQ(league[league::kFirstDay], 28);
    EXPECT_EQ(league[league::kFirstYear] | league[league::kFirstYear + 1] << 8, 1999);
    EXPECT_EQ(league[league::kFirstWeekday], 6);
}

// What an import of a text took: its reply's words, and what the host
// said (the rest of the reply after "said=").
struct Imported {
    std::map<std::string, std::string> words;
    std::string said;
};

class ScheduleImport : public ScheduleEditor {
protected:
    void Prepare() override { Use("2026NC"); }
    // Runs on the remote user's copy: a message goes to his screen, and
    // each box is answered (boxes: how many to expect).
    Imported Import(const std::string& text, int boxes = 0) {
        const std::string path = t.root() + "/import.txt";
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_TRUE(t.send_scene(1, "schedule_import", path));
        for (int i = 0; i < boxes; ++i) Answer();
        const std::string reply = t.host_reply();
        // The host's call log writes blanks as '_', the scene line ends as
        // "\\n".
        const size_t at = reply.find(" said=");
        std::string said;
        for (size_t i = at == std::string::npos ? reply.size() : at + 6; i < reply.size(); ++i) {
            if (reply.compare(i, 2, "\\n") == 0) said += '\n', ++i;
            else said += reply[i] == '_' ? ' ' : reply[i];
        }
        return Imported{words(reply), said};
    }
};

TEST_F(ScheduleImport, BadLinesStopWithTheirMessageAndLongOrBrokenOnesNeverCrash) {
    struct Case {
        const char* name;
        std::string text;
        std::string games;  // the import's games
        std::string said;
    } const cases[] = {
        {"day past the last", "250,CDP,MRB,D\n251,CDP,MRB,D\n", "249:0:0:1:0:0:0:0;",
         "[Problem: Line 2 day is bad.  Input data: 251,CDP,MRB,D\n]"},
        {"day 0", "0,CDP,MRB,D\n", "", "[Problem: Line 1 day is bad.  Input data: 0,CDP,MRB,D\n]"},
        {"bad club code", "1,C DP,MRB,D\n", "",
         "[Problem: Line 1 visiting team code is bad.  Input data: 1,CDP,MRB,D\n]"},
        {"bad home code", "1,CDP,XXX,D\n", "", "[Problem: Line 1 home team code is bad.  Input data: 1,CDP,XXX,D\n]"},
        // An empty code names no club (not a slot the league leaves unused);
        // the lines before the bad one keep their games.
        {"empty club code", "4,CDP,MRB,D\n5,,MRB,N\n", "3:0:0:1:0:0:0:0;",
         "[Problem: Line 2 visiting team code is bad.  Input data: 5,,MRB,N\n]"},
        {"empty home code", "1,CDP,,D\n", "", "[Problem: Line 1 home team code is bad.  Input data: 1,CDP,,D\n]"},
        {"bad time of day", "1,cdp,mrb,x\n", "",
         "[Problem: Line 1 day/night code is bad (must be D or N).  Input data: 1,cdp,mrb,x\n]"},
        {"empty line", "\n", "", "[Problem: Line 1 does not contain 3 commas.  Input data: \n]"},
        // A NUL byte ends what the line holds.
        {"NUL byte", std::string("1,CDP\0,MRB,D\n", 13), "",
         "[Problem: Line 1 does not contain 3 commas.  Input data: 1,CDP]"},
        // 300 characters: read 78 at a time, the first piece's fifth field
        // is longer than a field holds.
        {"300-character line", "1,CDP,MRB,D," + std::string(287, 'x') + "\n", "",
         // (the host's call log keeps 120 characters of a message)
         "[" + ("Problem: Line 1 has invalid data entered.  Input data: 1,CDP,MRB,D," + std::string(66, 'x')).substr(0, 120) + "]"},
        {"lower case, last line without its end", "2,cdp,mrb,n\n3,CDP,MRB,D", "1:0:0:1:1:0:0:0;", ""},
    };
    for (const Case& c : cases) {
        Imported r = Import(c.text, c.said.empty() ? 0 : 1);
        EXPECT_EQ(r.words["games"], c.games) << c.name;
        EXPECT_EQ(r.said, c.said) << c.name;
    }
    // A 31st game of a day is left out without a word.
    std::string full;
    for (int i = 0; i < 31; ++i) full += "5,CDP,MRB,N\n";
    Imported r = Import(full);
    EXPECT_EQ(r.words["taken"], "31");
    EXPECT_EQ(r.said, "");
    EXPECT_EQ(std::count(r.words["games"].begin(), r.words["games"].end(), ';'), 30);
}

TEST_F(ScheduleImport, StartingPitchersAreFoundByNameOrListedInThePitcherFile) {
    std::map<std::string, std::string> v = scene(0, "schedule_pitcher", "0 0");
    std::map<std::string, std::string> h = scene(0, "schedule_pitcher", "1 1");
    ASSERT_FALSE(v["first"].empty());
    const std::string visitor = v["first"] + " " + v["last"], home = h["first"] + " " + h["last"];
    const std::string found = "1,CDP,MRB,D," + visitor + "," + home + "\n";
    // As the last field the visitor's name keeps its line end: not found.
    const std::string last = "2,CDP,MRB,D," + visitor + "\n";
    const std::string unknown = "3,CDP,MRB,N,Nobody Known,Nobody Else\n";
    Imported r = Import(found + last + unknown);
    EXPECT_EQ(r.said, "");
    EXPECT_EQ(r.words["games"], "0:0:0:1:0:0:" + v["key"] + ":" + h["key"] + ";1:0:0:1:0:0:255:0;2:0:0:1:1:0:255:255;");
    std::ifstream in(Rosters() / "2026NCschpit.txt");
    std::string listed = kvtest::stream_contents(in);
    EXPECT_EQ(listed, last + unknown);
}

}  // namespace

}  // namespace schedule_editor_test
