// What autoplay gives out at the end of each game, by the league's
// autoplay options: the box score never, only for a game that holds one of
// the events the league names, or always; saved as a print file or sent to
// the printer, on the copy of the user who runs it. And the statistics
// subsets the league keeps of the games it plays. The evidence: the print
// files the display receives or the host keeps, the pages the printers
// print, the subset files the host writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/split_text.h"
#include "tests/ui/two_copies.h"

namespace autoplay_output_test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeague = "2026NC";
const std::regex kScoreLine(R"(^(.+): (\d+) at (.+): (\d+)$)");

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// The text with each run of blanks made one, none at either end.
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A game of the run as its score line gives it.
struct Game {
    std::string title;  // "Visitors at Home", as the box score heads it
    int visitors, home;
};

// The print files of the host's print folder whose names begin "Box".
std::set<std::string> boxfiles(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("Box", 0) == 0) out.insert(e.path().filename().string());
    return out;
}

class AutoplayOutput : public TwoCopiesTest {
protected:
    AutoplayOutput() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}

    fs::path Folder(const char* name) { return fs::path(t.root()) / "data" / name; }
    std::vector<SCH> Schedule() {
        std::ifstream in(Folder("rosters") / (std::string(kLeague) + ".sch"), std::ios::binary);
        std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return autoplayrun::schedule_days(b);
    }
    // The first day from `from` on with a game still to play.
    int NextDay(int from) {
        const std::vector<SCH> days = Schedule();
        for (int d = from; d < int(days.size()); ++d)
            for (int g = 0; g < sched::kSlots; ++g)
                if (!days[size_t(d)].empty(g) && days[size_t(d)].status(g) == 0) return d;
        return -1;
    }
    void League(size_t at, int value) {
        ASSERT_EQ(t.scene(0, "autoplay_league", std::to_string(at) + " " + std::to_string(value)).reply, "ok");
    }
    void Events(const std::string& letters) {
        for (size_t i = 0; i < 16; ++i) League(league::kAutoplayEvents + i, i < letters.size() ? letters[i] : 0);
    }

    // Days first..last played by the side's autoplay to the end of the
    // run; the games as its scores list shows them.
    void Run(int side, int first, int last, std::vector<Game>& games) {
        ASSERT_EQ(t.scene(side, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"],
                  "1");
        SceneValues state;
        if (side == 1) {
            WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
            ASSERT_NE(w, NULL_WIN);
            ASSERT_TRUE(autoplayrun::run_done(t, w));
            ASSERT_TRUE(t.settle());
            state = t.scene(1, "autoplay_state");
        } else {
            for (int asked = 0; asked < autoplayrun::kMaxStateAsks; ++asked) {
                state = t.scene(0, "autoplay_state");
                if (state["done"] == "1" && state["running"] == "0") break;
            }
            ASSERT_EQ(state["running"], "0");
            ASSERT_TRUE(t.settle());
        }
        for (std::string line : split(state["lines"], '|')) {
            std::replace(line.begin(), line.end(), '_', ' ');
            std::smatch m;
            if (!std::regex_match(line, m, kScoreLine)) continue;
            games.push_back({m[1].str() + " at " + m[3].str(), std::stoi(m[2].str()), std::stoi(m[4].str())});
        }
        // The first close stops, the second closes.
        for (int close = 0; close < 2; ++close) {
            if (side == 1) {
                WINDOW w = t.display().screen().find_window("Autoplay");
                if (w) { ASSERT_TRUE(t.display().screen().close(w)); }
            } else if (t.scene(0, "autoplay_state")["open"] == "1") {
                ASSERT_EQ(t.host("close Autoplay"), "ok close");
            }
            ASSERT_TRUE(t.settle());
        }
        ASSERT_EQ(t.scene(side, "autoplay_state")["open"], "0");
    }
};

// A game holds event A (a shutout) or C (15 or more runs by a club) by its
// score alone.
bool shutoutorrout(const Game& g) { return g.visitors == 0 || g.home == 0 || g.visitors >= 15 || g.home >= 15; }

TEST_F(AutoplayOutput, WhenAndWhereDecideWhichBoxScoresReachAFileOrThePrinterOnTheRunnersCopy) {
    ASSERT_TRUE(autoplayrun::use_league(t, kLeague, 31));
    struct Case {
        const char* name;
        int side, when, where;
        const char* events;
        int days;
    } cases[] = {
            {"never, whatever the events", 1, 0, 0, "ABCDEFGHIJKLMNO", 1},
            {"always, to a file", 1, 2, 0, "", 1},
            {"always, to the printer", 1, 2, 1, "", 1},
            {"only for an event, none named", 1, 1, 0, "", 1},
            {"only for a shutout or 15 runs, to a file", 1, 1, 0, "AC", 4},
            {"the host user's, always, to a file", 0, 2, 0, "", 1},
            {"the host user's, only for an event, to the printer", 0, 1, 1, "CA", 4},
    };
    hs::Screen& remote = t.display().screen();
    int day = 0;
    bool somewith = false, somewithout = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        League(league::kAutoplayWhen, c.when);
        League(league::kAutoplayWhere, c.where);
        League(league::kAutoplayWhat, 12);
        Events(c.events);
        day = NextDay(day);
        ASSERT_GE(day, 0);
        const size_t announced = t.display().files_announced().size(), printed = remote.printed().size();
        const std::set<std::string> kept = boxfiles(Folder("print"));
        const std::string hostPrinted = t.host("printed");
        std::vector<Game> games;
        ASSERT_NO_FATAL_FAILURE(Run(c.side, day, day + c.days - 1, games));
        ASSERT_FALSE(games.empty());
        day += c.days;

        // The games whose box score is given out.
        std::vector<std::string> due;
        for (const Game& g : games) {
            const bool event = shutoutorrout(g);
            (event ? somewith : somewithout) |= c.when == 1 && std::string(c.events) == "AC";
            if (c.when == 2 || (c.when == 1 && !std::string(c.events).empty() && event)) due.push_back(g.title);
        }
        // What reached each place: the print files with their box scores,
        // and the printed pages' texts.
        std::vector<std::string> files;
        std::string contents;
        const std::vector<std::string>& sent = t.display().files_announced();
        for (size_t i = announced; i < sent.size(); ++i) {
            files.push_back(sent[i]);
            contents += slurp(fs::path(t.downloads()) / sent[i]);
        }
        for (const std::string& name : boxfiles(Folder("print")))
            if (!kept.count(name)) {
                files.push_back(name);
                contents += slurp(Folder("print") / name);
            }
        std::string pages;
        for (size_t i = printed; i < remote.printed().size(); ++i) pages += remote.printed()[i].text + "\n";
        const std::string nowPrinted = t.host("printed");
        ASSERT_EQ(nowPrinted.rfind(hostPrinted, 0), 0u);
        // The host's printer answers its texts ',' apart, its pages '|'.
        std::string hostPages = nowPrinted.substr(hostPrinted.size());
        std::replace(hostPages.begin(), hostPages.end(), ',', '\n');
        std::replace(hostPages.begin(), hostPages.end(), '|', '\n');
        pages += hostPages;

        const bool toFile = c.where == 0;
        EXPECT_EQ(files.size(), toFile ? due.size() : 0u);
        for (const std::string& f : files) EXPECT_TRUE(std::regex_match(f, std::regex(R"(BoxNC\d{4}\.prt)"))) << f;
        if (c.side == 0) { EXPECT_TRUE(t.display().files_announced().size() == announced) << "nothing goes to the display"; }
        if (c.side == 1) { EXPECT_EQ(boxfiles(Folder("print")), kept) << "nothing stays on the host"; }
        const std::string& shown = toFile ? contents : pages;
        const std::string& other = toFile ? pages : contents;
        // Each box score is headed by its game: as many headings of a
        // pairing as its games due (a series plays the same pairing again).
        std::vector<std::string> headings;
        for (const std::string& l : split(shown, '\n')) headings.push_back(squeezed(l));
        for (const Game& g : games) {
            const std::string title = squeezed(g.title);
            EXPECT_EQ(std::count(headings.begin(), headings.end(), title), std::count(due.begin(), due.end(), g.title))
                << title;
        }
        EXPECT_TRUE(other.empty()) << other.substr(0, 200);
        // The whole arrangement the league asks for: the story, the line
        // score and lines, the score sheet.
        if (!due.empty()) {
            for (const char* part : {"Game Story", "  AB  R  H RBI BB SO", "Scoresheet"})
                EXPECT_NE(shown.find(part), std::string::npos) << part;
        }
    }
    EXPECT_TRUE(somewith && somewithout) << "the event runs hold games with and without the events";
}

// The subset boxes: the games autoplay plays are kept by each kind
// switched on, for each of the game's two clubs; switched off, none.
TEST_F(AutoplayOutput, SubsetsAreKeptForEachKindSwitchedOn) {
    ASSERT_TRUE(autoplayrun::use_league(t, kLeague, 8));
    const fs::path subsets = Folder("subsets");
    auto kept = [&] {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(subsets))
            if (e.path().filename().string().rfind(kLeague, 0) == 0) out.insert(e.path().filename().string());
        return out;
    };
    int day = NextDay(0);
    ASSERT_GE(day, 0);
    std::vector<Game> games;
    ASSERT_NO_FATAL_FAILURE(Run(1, day, day, games));
    EXPECT_TRUE(kept().empty()) << "the league's boxes are clear";

    for (size_t k = 0; k < 4; ++k) League(league::kSubsets + k, 1);
    day = NextDay(day + 1);
    const std::vector<SCH> days = Schedule();
    games.clear();
    ASSERT_NO_FATAL_FAILURE(Run(1, day, day, games));
    ASSERT_FALSE(games.empty());
    // Each club that played has one subset of each kind: against its
    // opponent, at home or on the road, by day or night, its month.
    std::set<std::string> want;
    for (int g = 0; g < sched::kSlots; ++g) {
        const SCH& d = days[size_t(day)];
        if (d.empty(g)) continue;
        for (int side = 0; side < 2; ++side) {
            const int club = side == 0 ? d.home(g) : d.visitors(g), opponent = side == 0 ? d.visitors(g) : d.home(g);
            char name[32];
            for (int n : {100 + opponent, side == 0 ? 200 : 201, d.night(g) ? 301 : 300}) {
                std::snprintf(name, sizeof name, "%s%02d.X%d", kLeague, club + 1, n);
                want.insert(name);
            }
        }
    }
    std::set<std::string> have;
    for (const std::string& n : kept())
        if (std::stoi(n.substr(10)) < 400) have.insert(n);
    EXPECT_EQ(have, want);
    EXPECT_EQ(kept().size() - have.size(), games.size() * 2) << "one month subset a club";
}

}  // namespace

}  // namespace autoplay_output_test
