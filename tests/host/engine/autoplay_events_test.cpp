// Autoplay's output "only for an event": a game's box score is given out
// when the game holds one of the events the league names, and only then.
// Each game is asked about one event; what it holds is read back from its
// own box score (line score, batting and pitching lines), the events a box
// score shows: shutout, two or fewer hits by a club, 15 or more runs, 20 or
// more hits, 15 or more innings, five hits or five runs batted in by a
// batter, 10 or 15 strikeouts by a pitcher, a one-man no-hitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "tests/host/engine/sample_root.h"

namespace autoplay_events_test {

using namespace enginetest;

namespace {

constexpr const char* kLeague = "2026DM";

int field(const std::string& line, size_t fromEnd, size_t width) {
    if (line.size() < fromEnd) return -1;
    return std::atoi(line.substr(line.size() - fromEnd, width).c_str());
}

// The events of the table its box score shows, by letter.
std::map<char, bool> shown(const std::vector<std::string>& box) {
    std::map<char, bool> e;
    for (char c : std::string("ABCDEFGKLN")) e[c] = false;
    enum { kNone, kBatting, kPitching } section = kNone;
    int pitchers = 0, hitsAllowed = 0;
    auto endpitching = [&] {
        if (section == kPitching && pitchers == 1 && hitsAllowed == 0) e['N'] = true;
        pitchers = hitsAllowed = 0;
    };
    for (size_t i = 0; i < box.size(); ++i) {
        const std::string& l = box[i];
        if (l.ends_with("    R  H  E") && i + 2 < box.size()) {
            int innings = 0;
            for (size_t at = 16; at + 3 <= l.size() - 11; at += 3) ++innings;
            e['E'] = innings >= 15;
            for (size_t k = 1; k <= 2; ++k) {
                const int runs = field(box[i + k], 9, 3), hits = field(box[i + k], 6, 3);
                e['A'] = e['A'] || runs == 0;
                e['B'] = e['B'] || hits <= 2;
                e['C'] = e['C'] || runs >= 15;
                e['D'] = e['D'] || hits >= 20;
            }
        } else if (l.ends_with("AB  R  H RBI BB SO")) {
            endpitching();
            section = kBatting;
        } else if (l.ends_with("IP  H  R ER BB SO")) {
            endpitching();
            section = kPitching;
        } else if (l.rfind("  ", 0) == 0 && section == kBatting) {
            // "%3d%3d%3d%4d%3d%3d": AB R H RBI BB SO.
            e['F'] = e['F'] || field(l, 13, 3) >= 5;
            e['G'] = e['G'] || field(l, 10, 4) >= 5;
        } else if (l.rfind("  ", 0) == 0 && section == kPitching) {
            // "%4d.%d%3d%3d%3d%3d%3d": IP H R ER BB SO.
            ++pitchers;
            hitsAllowed += field(l, 15, 3);
            e['K'] = e['K'] || field(l, 3, 3) >= 10;
            e['L'] = e['L'] || field(l, 3, 3) >= 15;
        } else {
            endpitching();
            section = kNone;
        }
    }
    endpitching();
    return e;
}

class AutoplayEvents : public SampleRootTest {
protected:
    // Where the box score of the finished game goes when the game screen
    // asks for it as at the end of an autoplayed game: "5 2" a print file,
    // "5 1" the printer, "" written as any report.
    std::string Output(int when, int where, const std::string& events) {
        option.b[opts::kAutoplayWhen] = uint8_t(when);
        option.b[opts::kAutoplayWhere] = uint8_t(where);
        std::memset(option.b + opts::kAutoplayEvents, 0, 16);
        std::memcpy(option.b + opts::kAutoplayEvents, events.data(), std::min<size_t>(events.size(), 15));
        transcript().framing.clear();
        boxscore(2, 12, "");
        for (const std::string& f : transcript().framing)
            if (f.rfind("5 ", 0) == 0) {
                EXPECT_EQ(f.substr(4), "BoxDM" + Number() + ".prt");
                return f.substr(0, 3);
            }
        return "";
    }
    std::string Number() {
        char n[8];
        std::snprintf(n, sizeof n, "%04d", lgamenumber);
        return n;
    }
};

TEST_F(AutoplayEvents, AGamesBoxScoreIsGivenOutOnlyWhenItHoldsAnEventNamed) {
    const std::string letters = "ABCDEFGKLN";
    std::map<char, int> held;
    int games = 0;
    for (int day = 0; day < 250 && games < 30; ++day) {
        std::snprintf(currentleague, sizeof currentleague, "%s", kLeague);
        currentday = int16_t(day);
        ASSERT_TRUE(readleague(1) && currentscheduleio(0));
        const int count = legschedule.games();
        for (int g = 0; g < count && games < 30; ++g, ++games) {
            SCOPED_TRACE("game " + std::to_string(games));
            ASSERT_TRUE(setupschedulegame(kLeague, day, g, true));
            host_fix_random_seeds(uint64_t(900 + games), 5);
            seedrandnum();
            transcript().clear();
            ASSERT_EQ(playautogame(), 1);
            const std::map<char, bool> holds = shown(transcript().printed);
            // Asked again of the finished game, one event named at a time.
            for (char letter : letters) {
                EXPECT_EQ(Output(1, 0, std::string(1, letter)), holds.at(letter) ? "5 2" : "") << letter;
                held[letter] += holds.at(letter);
            }
            bool any = false;
            for (const auto& [letter, h] : holds) any = any || h;
            EXPECT_EQ(Output(1, 1, letters), any ? "5 1" : "");
            EXPECT_EQ(Output(1, 0, ""), "") << "no event named";
            EXPECT_EQ(Output(2, 0, ""), "5 2") << "always";
            EXPECT_EQ(Output(2, 1, "A"), "5 1") << "always, to the printer";
            EXPECT_EQ(Output(0, 0, letters), "") << "never";
        }
    }
    EXPECT_EQ(games, 30);
    int kinds = 0;
    for (const auto& [letter, n] : held) kinds += n > 0;
    EXPECT_GE(kinds, 3) << "the games hold several of the events";
}

}  // namespace

}  // namespace autoplay_events_test
