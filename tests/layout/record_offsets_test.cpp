// Records are read through their declarations: the user interface and the
// engine name a record's bytes by its fields or named offsets (an element
// of an array field by its indexed offset, `R::at::fieldAt(i)`), never by a
// number, so a layout changes in one place and every reader follows. A
// number put in a record's place, or added to a named offset, is what this
// test finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Byte positions written as numbers: a record's bytes indexed or offset by
// a literal, a byte or 16-bit read at a literal, and the engine's record
// pointers (cards, bases, matchup, endurance, pitch counts, fielders, stack
// entries) indexed by a literal.
const std::regex& raw_offset() {
    static const std::regex r(
        R"((\.b|->b)\s*\[\s*(0x)?[0-9])"
        R"(|(\.b|->b)\s*\+\s*(0x)?[0-9]+\s*[,;)])"
        R"(|le::\w+\([^;()]*\.b\s*,\s*(0x)?[0-9]+\s*\))"
        R"(|\b(rd16|wr16)\(\s*\w+\s*\+\s*(0x)?[0-9])"
        R"(|\b(rd16|wr16)\(\s*\w+\([^()]*\)\s*\+\s*(0x)?[0-9])"
        R"(|\bopt[bw]\(\s*(0x)?[0-9])"
        R"(|\bbyte\(\s*(0x)?[0-9])"
        R"(|\b(c|e|mu|en|pr|f|nb|r|card|pcard|weakhitter)\[\s*(0x)?[0-9]+\s*\+)"
        R"(|\b(endureof|teamrec|batcard|pitcard|ctrlrec|cardof|pitchesof|fielderof|stackentry)\([^()]*\)\s*\+\s*(0x)?[0-9])"
        R"(|\b(c|e|mu|en|pr|f|nb|card|pcard)\[\s*(0x)?[0-9]+\s*\])"
        R"(|\b(batcard|pitcard|cardof|runnercard|hittingcard|base|stackentry|pitchesof|fielderof|endureof|ctrlrec|teamrec)\([^()]*\)\s*\[\s*(0x)?[0-9]+\s*\])"
        // An element of a record's array reached by arithmetic on its base:
        // a named offset plus a literal stride times an index.
        R"(|\b\w+::k\w+\s*\+\s*\(?\s*[0-9]+\s*\*)"
        R"(|(\.b|->b)\s*(\[|\+)\s*k\w+\s*\+\s*[0-9]+\s*\*)"
        R"(|\b(ctrl|c|card|r)\[\s*k\w+\s*\+\s*[0-9]+\s*\*)"
        R"(|\b\w+::at::\w+\s*\+\s*\(?\s*[0-9]+\s*\*)"
        // One byte past a named offset: a named offset plus a literal (a
        // size or a count plus one is a length, not a byte), a record's
        // bytes indexed by a local name plus a literal, a list of offsets
        // that adds to one, and an offset declared beside a record's own
        // as a bare number or as another plus a number.
        R"(|\b\w+::(k(?!\w*(Size|Count|Clubs)\b)\w+|at::\w+)\s*\+\s*(0x)?[0-9]+\b(?!\s*\*))"
        R"(|(\.b|->b|\bctrl|\bc|\bcard|\br)\s*\[\s*k\w+\s*\+\s*(0x)?[0-9]+\s*\])"
        R"(|\bsize_t\s+\w+\s*:\s*\{[^}]*\bk\w+\s*\+\s*(0x)?[0-9])"
        R"(|\bsize_t\b.*=\s*(\w+::)+(k\w+|at::\w+)\s*,.*\bk\w+\s*=\s*(0x)?[0-9]+\s*[,;])"
        R"(|\bsize_t\b.*\bk\w+\s*=\s*(0x)?[0-9]+\s*,.*=\s*(\w+::)+(k\w+|at::\w+)\s*[,;])"
        R"(|\bsize_t\b.*\bk\w+\s*=\s*(\w+::)*(k\w+|at::\w+)\s*\+\s*(0x)?[0-9]+\s*[,;])");
    return r;
}

// An array's declaration ("char name[48]") names its length, not a byte.
const std::regex& declaration() {
    static const std::regex r(R"(\b(char|uint8_t|int8_t|int|int16_t)\s+\w+\[\s*[0-9]+\s*\]|\b\w+\[\s*[0-9]+\s*\]\s*=\s*["{])");
    return r;
}

std::vector<std::string> findings(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // Every form the rule finds has a digit (cheap to rule out;
            // the expressions are not).
            if (line.find_first_of("0123456789") == std::string::npos) continue;
            std::string code = std::regex_replace(line.substr(0, line.find("//")), declaration(), "");
            if (std::regex_search(code, raw_offset()))
                found.push_back(fs::relative(entry.path(), KV_SOURCE_DIR).string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    return found;
}

TEST(RecordOffsets, TheRuleFindsWhatItIsFor) {
    for (const char* bad : {"x = card.b[53] & 15;", "le::u16(matchup.b, 4)", "p.b + 25, 15", "rd16(c + 72)",
                            "if (e[6] & 0x40)", "pitcard(t, i)[51]", "base(b)[3] = 0;", "mu[8] ? 1 : 0",
                            "optb(16) = 0;", "card[223 + side]", "rd16(endureof(def) + 24)",
                            "weakhitter[221 + side]", "teamrec(1) + 19", "option.byte(136) == 2",
                            "option.byte(16 + batting_side())", "leagueinfo.b[league::kTeams + 41 * t + 2] == 0",
                            "card[card::kResults + 2 * c + side]", "league::kSubleagueNames + 21 * size_t(i)",
                            "ctrl[kPresetLineups + 9 * k + s]", "teamtobrik[team].b + kDepthCharts + 120 * k",
                            "league_more::kUmpires + 80 * size_t(sub * 8 + crew)",
                            "tradeslot::at::age + 2 * size_t(i)", "card[newplayer::at::results + 2 * c + side]",
                            "card.b[card::kLeadOut + 2] & 2", "c[newplayer::at::leadOutTable + 1]",
                            "option.word(opts::kPbpColor + 2)",
                            "leaguebox(\"Subsets By Month\", place, league::kSubsets + 3)",
                            "gamelineup[t][s] == ctrl[kReplacementIds1 + 1]", "++leagueinfo.b[kDivisionCounts + 1];",
                            "for (size_t at : {kSeventhInningRelievers, kSeventhInningRelievers + 1})",
                            "constexpr size_t kPbpText = opts::kPbpColor, kPbpBack = 219;",
                            "constexpr size_t kPbpBack = 219, kPbpText = opt::at::pbpColor;",
                            "constexpr size_t kAverageLeft = park::kLeftSingles, kAverageRight = kAverageLeft + 1,"})
        EXPECT_TRUE(std::regex_search(std::string(bad), raw_offset())) << bad;
    for (const char* good : {"card.b[card::kEndurance]", "le::u16(matchup.b, matchuprec::at::pitcherIndex)",
                             "totrun[0]", "lineupcode(1)[0]", "e[playentry::at::result]", "B.b + 7 * uv",
                             "option.byte(opts::kHomeHuman + side)", "card[card::resultAt(c, side)]",
                             "league::kTeams + team_entry::kDivision", "kRulesRow2 + 8 * 2 + 12 + kGap",
                             "t.b + tobrik_rec::kDepthCharts + tobrik_rec::kDepthChartSize * k",
                             "kListClick + 3 * s", "char name[card::kNameSize + 1] = {};",
                             "size_t(count) * playerst::kSize + 2", "labels.reserve(leaguest::kClubs + 22 + 10);",
                             "c[newplayer::at::leadOutTableAt(1)]", "newteamctrl::at::seventhRelieversAt(1)",
                             "opt::at::homeHuman + t", "constexpr size_t kBullpenLine = 7, kBullpenLines = 50, kOrderLength = 25;",
                             "constexpr size_t kSplitsOffset = opts::kSplits;", "kOptionBox + 4"})
        EXPECT_FALSE(std::regex_search(std::string(good), raw_offset())) << good;
}

TEST(RecordOffsets, NoneInTheUserInterfaceOrTheEngine) {
    for (const char* folder : {"ui", "host/engine"}) {
        for (const std::string& f : findings(fs::path(KV_SOURCE_DIR) / folder)) ADD_FAILURE() << f;
    }
}

// A host record is declared once, as its field list: a struct that holds
// only its bytes (DOVO_RECORD_BYTES) leaves its offsets to hand-written
// numbers beside it.
TEST(RecordOffsets, EveryHostRecordIsDeclaredByItsFields) {
    const std::regex bare(R"(^\s*DOVO_RECORD_BYTES\s*\()");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KV_SOURCE_DIR) / "host")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        // The macro's own use inside DOVO_RECORD is a continued line.
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, bare) && line.find('\\') == std::string::npos)
                ADD_FAILURE() << fs::relative(entry.path(), KV_SOURCE_DIR).string() << ":" << n << ": " << line;
    }
}

}  // namespace
