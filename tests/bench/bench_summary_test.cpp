// `make bench`'s summary (scripts/bench-summary) over results written
// here: a run whose figures could all be true passes, and each figure that
// cannot be true, each row that erred or was skipped, and each missing
// one fails the summary and is named, never shown as met.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/scoped_path.h"

namespace bench_summary_test {

namespace fs = std::filesystem;

namespace {

// One iteration row of a Google Benchmark JSON file: its name, and its
// fields as JSON text.
struct Row {
    std::string name;
    // A string value must carry its own quotes, as in "\"ms\"", because write() prints values
    // exactly as they stand here.
    std::map<std::string, std::string> fields;
};
using Results = std::map<std::string, std::vector<Row>>;  // bench file -> rows

Row row(const std::string& name, std::map<std::string, std::string> fields) {
    // emplace leaves a key that is already there alone, so these are only defaults: WholeSchedule
    // keeps its real_time of 300, and a row that gives none gets 1.0.
    fields.emplace("run_type", "\"iteration\"");
    fields.emplace("iterations", "100");
    fields.emplace("time_unit", "\"ms\"");
    fields.emplace("real_time", "1.0");
    return {name, fields};
}

// A run whose every figure could be true: the wire's round trips above
// loopback's echo (20 us at best), its rates' bytes within loopback's
// stream (2 GB/s).
Results plausible() {
    Results r;
    r["schedule"] = {row("WholeSchedule", {{"real_time", "300"}})};
    r["leaders"] = {row("LeagueLeaders30Clubs", {{"real_time", "40"}})};
    // The first test expects this aim to be reported as met, so 90 must stay within it.
    r["awards"] = {row("AwardsVoting30Clubs", {{"real_time", "90"}})};
    r["encyclopedia"] = {row("BM_RebuildTwentySeasonsOfThirtyClubs", {{"real_time", "900"}})};
    r["encyclopedia_leaders"] = {row("BM_SingleSeasonBattingLeaders", {{"real_time", "30"}})};
    // The first test looks for NOT MET on the sample season's line, so its 150 games per second
    // has to stay short of the aim.
    r["autoplay_season"] = {row("SampleSeasonWithTheDisplay/real_time", {{"games_per_s", "150"}}),
                            row("ThirtyClubSeasonWithTheDisplay/real_time", {{"games_per_s", "320"}})};
    r["game"] = {row("WholeGame/real_time", {{"build_round_trips", "9"},
                                             {"play_round_trips", "1.4"},
                                             {"play_round_trips_max", "4"}})};
    std::vector<Row>& wire = r["wire"];
    for (int round = 1; round <= 3; ++round) {
        const std::string at = "/round:" + std::to_string(round);
        // The rounds' echoes come out as 21, 22 and 23 us, all below the 80 us given to each
        // RoundTrip row further down.
        wire.push_back(row("RoundTrip/loopback echo" + at, {{"time_unit", "\"us\""}, {"real_time", "2" + std::to_string(round)}}));
        wire.push_back(row("Stream/loopback" + at, {{"bytes_per_second", "2e9"}}));
        for (const char* who : {"X11", "X11 through ssh", "full", "compact", "encrypted full", "encrypted compact",
                                "encrypted fallback"}) {
            wire.push_back(row(std::string("RoundTrip/") + who + at,
                               {{"time_unit", "\"us\""}, {"real_time", "80"}, {"wire_bytes_per_item", "60"}}));
            // The bytes of a rate are items times bytes per item: 3e6 * 24 is 72 MB/s here and 1e6
            // * 40 is 40 MB/s for NoReplyDrawn, both far under the 2e9 of the Stream row.
            wire.push_back(row(std::string("NoReply/") + who + at,
                               {{"items_per_second", "3e6"}, {"wire_bytes_per_item", "24"}}));
            wire.push_back(row(std::string("NoReplyDrawn/") + who + at,
                               {{"items_per_second", "1e6"}, {"wire_bytes_per_item", "40"}}));
        }
    }
    return r;
}

// Writes one JSON file per bench into a directory that must already exist. A bench missing from
// the map gets no file, which is how the case without results works. Each stream closes at the end
// of its turn, so the files are complete before the summary reads them.
void write(const fs::path& dir, const Results& results) {
    for (const auto& [bench, rows] : results) {
        std::ofstream out(dir / (bench + ".json"));
        out << "{\n  \"context\": {},\n  \"benchmarks\": [\n";
        for (size_t i = 0; i < rows.size(); ++i) {
            out << "    {\n      \"name\": \"" << rows[i].name << "\"";
            // Each field brings the comma before it, since the name is always printed first; rows
            // instead put the comma after themselves, and the last one has none.
            for (const auto& [key, value] : rows[i].fields) out << ",\n      \"" << key << "\": " << value;
            out << "\n    }" << (i + 1 < rows.size() ? "," : "") << "\n";
        }
        out << "  ]\n}\n";
    }
}

// The rows of that name (every round's when it names no round).
void change(Results& r, const std::string& bench, const std::string& name,
            const std::function<void(Row&)>& edit) {
    // The slash keeps a name from matching a longer one: "RoundTrip/X11" takes
    // "RoundTrip/X11/round:1" but not "RoundTrip/X11 through ssh/round:1". A name that matches
    // nothing edits nothing and raises no error here.
    for (Row& x : r[bench])
        if (x.name == name || x.name.rfind(name + "/", 0) == 0) edit(x);
}

struct Summary {
    // Stays -1 when the shell cannot be started, and is -1 again when it does not exit normally,
    // so neither an expected 0 nor an expected 1 can match by accident.
    int status = -1;
    std::string out;
};

Summary summarise(const fs::path& dir) {
    Summary s;
    // The single quotes let both paths hold spaces, though not a single quote. Error output is
    // merged in, so the tests search both streams and print both when they fail.
    const std::string cmd = "bash '" KV_SOURCE_DIR "/scripts/bench-summary' '" + dir.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) s.out.append(buf, n);
    // pclose waits for the script and returns a wait status, not the exit code, which has to be
    // unpacked before it is compared. The output is read to its end first, so the script is not
    // cut off while still writing.
    const int st = pclose(p);
    s.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

// The summary's lines that hold the text (a who has a line in each of
// the wire's figures).
std::string lines_with(const std::string& out, const std::string& what) {
    std::string lines;
    for (size_t at = 0; at < out.size();) {
        // Without a closing newline find gives npos, and min turns that into the end of the text.
        // For "a\nb" the ends are 1 and 3, and the next start, 4, stops the loop.
        const size_t end = std::min(out.find('\n', at), out.size());
        const std::string line = out.substr(at, end - at);
        if (line.find(what) != std::string::npos) lines += line + "\n";
        at = end + 1;
    }
    return lines;
}

TEST(BenchSummary, APlausibleRunPassesAndAnAimNotMetFailsNothing) {
    ScopedTempDir dir("kv_bench_summary_");
    ASSERT_FALSE(dir.path.empty());
    write(dir.path, plausible());
    const Summary s = summarise(dir.path);
    EXPECT_EQ(s.status, 0) << s.out;
    // The search is case-sensitive, so " met" and "NOT MET" cannot be mistaken for each other. A
    // line that is absent gives an empty string and fails the check too.
    EXPECT_NE(lines_with(s.out, "autoplay, the sample's remaining season").find("NOT MET"), std::string::npos) << s.out;
    EXPECT_NE(lines_with(s.out, "awards voting, 30 clubs").find(" met"), std::string::npos) << s.out;
    EXPECT_EQ(s.out.find("IMPOSSIBLE"), std::string::npos) << s.out;
    EXPECT_EQ(s.out.find("FAILED"), std::string::npos) << s.out;
}

// Each case changes one thing of the plausible run: the summary fails,
// and the line it names says why.
TEST(BenchSummary, AFigureThatCannotBeTrueOrARowWithoutAFigureFailsTheSummary) {
    struct Case {
        const char* name;
        std::function<void(Results&)> edit;
        // The leading spaces matter: "    full " does not match the line of "encrypted full",
        // where a single space stands before the word.
        std::string line;  // the line of the summary that shows it
        std::string says;  // on that line
    };
    const Case cases[] = {
        {"a round trip shorter than loopback's bare echo",
         [](Results& r) {
             // The name has no round, so all three rounds drop to 0.01 us, far below the best echo
             // of 21 us.
             change(r, "wire", "RoundTrip/full", [](Row& x) { x.fields["real_time"] = "0.01"; });
         },
         "    full ", "IMPOSSIBLE"},
        {"a rate whose bytes exceed loopback's stream",
         [](Results& r) {
             // At 24 bytes an item this claims 24 GB/s against a stream of 2 GB/s.
             change(r, "wire", "NoReply/compact", [](Row& x) { x.fields["items_per_second"] = "1e9"; });
         },
         "    compact ", "IMPOSSIBLE"},
        {"a rate that put no bytes on the wire",
         [](Results& r) {
             change(r, "wire", "NoReplyDrawn/encrypted full", [](Row& x) { x.fields["wire_bytes_per_item"] = "0"; });
         },
         "    encrypted full ", "IMPOSSIBLE"},
        {"a wire row skipped with an error",
         [](Results& r) {
             // Naming the round edits that row alone; the other two rounds keep good figures,
             // which must not hide the lost one.
             change(r, "wire", "RoundTrip/encrypted fallback/round:2", [](Row& x) {
                 x.fields["error_occurred"] = "true";
                 x.fields["error_message"] = "\"reply lost\"";
             });
         },
         "wire row RoundTrip/encrypted fallback/round:2", "reply lost"},
        {"an aim's row that erred, its figure zero (which the aim would call met)",
         [](Results& r) {
             change(r, "leaders", "LeagueLeaders30Clubs", [](Row& x) {
                 x.fields["real_time"] = "0";
                 x.fields["error_occurred"] = "true";
                 x.fields["error_message"] = "\"no league\"";
             });
         },
         "league leaders report, 30 clubs", "FAILED"},
        {"an aim's row skipped",
         [](Results& r) {
             change(r, "game", "WholeGame", [](Row& x) {
                 // This row is marked by skipped and skip_message, not by error_occurred as in the
                 // cases above, so the summary has to recognise both forms.
                 x.fields["skipped"] = "\"SkippedWithError\"";
                 x.fields["skip_message"] = "\"no display\"";
                 x.fields["build_round_trips"] = "0";
             });
         },
         "game screen's build, awaited round trips", "FAILED"},
        {"a benchmark that wrote no results",
         [](Results& r) { r.erase("schedule"); },
         "schedule of 30 clubs, 162 games each", "FAILED"},
        {"no loopback echo to check the round trips against",
         [](Results& r) {
             auto& w = r["wire"];
             // Only the echo rows go. The Stream rows stay, so the rates still have their limit
             // and just the round trips lose theirs.
             std::erase_if(w, [](const Row& x) { return x.name.rfind("RoundTrip/loopback echo", 0) == 0; });
         },
         "no loopback echo measured", "no round trip can be checked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir("kv_bench_summary_");
        ASSERT_FALSE(dir.path.empty());
        // Each case starts from a new plausible run in its own directory, so no edit or file
        // carries over and the failure can come only from the one change.
        Results r = plausible();
        c.edit(r);
        write(dir.path, r);
        const Summary s = summarise(dir.path);
        // Exactly 1 is required, so a shell that never ran (-1) or a script not found does not
        // count as a detected fault.
        EXPECT_EQ(s.status, 1) << s.out;
        const std::string shown = lines_with(s.out, c.line);
        EXPECT_NE(shown.find(c.says), std::string::npos) << "line: " << shown << "\n" << s.out;
        // Naming the fault is not enough: the same line must not also call the aim met, as a zero
        // time otherwise could.
        EXPECT_EQ(shown.find(" met"), std::string::npos) << shown;
        EXPECT_NE(s.out.find("make bench: FAILED"), std::string::npos) << s.out;
    }
}

}  // namespace

}  // namespace bench_summary_test
