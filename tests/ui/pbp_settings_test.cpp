// The league's play-by-play settings on a game played on both users'
// screens to its end (the computer plays both sides as a spectator watches):
// what the remote user's play-by-play box and the host user's show.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace pbp_settings_ui_test {

namespace {

using Lines = std::vector<std::string>;

bool starts(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
bool has(const Lines& lines, const std::regex& r) {
    for (const std::string& l : lines)
        if (std::regex_search(l, r)) return true;
    return false;
}

struct Case {
    const char* name;
    int level, test, news, trivia;
    // Every line shown passes `each`; every pattern of `present` is shown.
    const char* each;
    std::vector<const char*> present;
};

// Option bytes: the play-by-play level, test mode, newsworthy events and
// trivia (the low bytes of their 16-bit words), and the flight of the ball
// (left off: the game runs the faster).
constexpr int kLevel = 198, kTest = 197, kNews = 190, kTrivia = 192, kFlight = 195;

class PbpSettingsOnScreens : public TwoCopiesFixture<::testing::TestWithParam<Case>> {
protected:
    PbpSettingsOnScreens() : TwoCopiesFixture({.programs = TwoCopies::kScenes, .game = "0 0 day"}) {}

    // The lines of the host user's box, blank lines left out.
    Lines HostLines() {
        const std::string reply = t.scene(0, "pbp_lines").reply;
        EXPECT_TRUE(starts(reply, "ok ")) << reply;
        Lines out;
        std::istringstream in(reply.size() > 3 ? reply.substr(3) : "");
        for (std::string l; std::getline(in, l, '|');) {
            for (char& c : l) c = c == '~' ? ' ' : c;
            if (!l.empty() && l != "-" && l != " ") out.push_back(l);
        }
        return out;
    }
    // The lines of the remote user's box on his display, blank lines left out.
    Lines RemoteLines() {
        hs::Screen& s = t.display().screen();
        const WINDOW visitor = s.find_window("Visitor Game");
        const hs::TextEdit* box = visitor ? s.tx(s.tx_of(visitor, 0)) : nullptr;
        EXPECT_NE(box, nullptr);
        Lines out;
        if (box)
            for (const std::string& l : box->pars)
                if (!l.empty() && l != " ") out.push_back(l);
        return out;
    }
};

TEST_P(PbpSettingsOnScreens, TheBoxesShowWhatTheSettingsAskFor) {
    const Case& c = GetParam();
    ASSERT_EQ(t.scene(0, "pbp_plant").reply, "ok");
    for (const auto& [byte, value] : {std::pair{kLevel, c.level}, {kTest, c.test}, {kNews, c.news},
                                      {kTrivia, c.trivia}, {kFlight, 0}})
        ASSERT_EQ(t.scene(0, "pbp_option", std::to_string(byte) + " " + std::to_string(value)).reply, "ok");
    for (int side : {0, 1}) ASSERT_EQ(t.scene(side, "pbp_clear").reply, "ok");

    // The host user, in turn as the visitors bat first, lets the computer
    // play the game out; it stops at the question of its end. Each tired
    // pitcher is reported to the host user, whose OK lets the game go on:
    // look for the question a little at a time.
    ASSERT_EQ(t.host("wait-limit 2000"), "ok wait-limit");
    ASSERT_TRUE(t.send_scene(0, "game_command", std::to_string(SCREEN_QUICK_SPECTATOR)));
    bool over = false;
    for (int tries = 0; tries < 600 && !over; ++tries) {
        over = t.host("wait-enabled \"Game is Over\"").empty();
        if (!over && t.host("count-windows Error") == "count 1") { ASSERT_EQ(t.host("click Error OK"), "ok click"); }
    }
    ASSERT_TRUE(over) << "the game did not end";
    ASSERT_EQ(t.host("wait-limit " + std::to_string(TwoCopies::kWaitMs)), "ok wait-limit");
    ASSERT_TRUE(t.settle());
    const Lines remote = RemoteLines(), host = HostLines();
    EXPECT_EQ(remote, host) << "both boxes show the same lines";

    if (c.level == 0) { EXPECT_EQ(remote, Lines{}) << "no play-by-play"; }
    const std::regex each(c.each);
    for (const std::string& l : remote) EXPECT_TRUE(std::regex_search(l, each)) << c.name << ": " << l;
    for (const char* p : c.present) EXPECT_TRUE(has(remote, std::regex(p))) << c.name << ": no line has " << p;

    ASSERT_EQ(t.host("click \"Game is Over\" \"End Game\""), "ok click");
    ASSERT_EQ(t.host("wait-enabled Stats"), "");
    ASSERT_EQ(t.host("click Stats \"End Game\""), "ok click");
    EXPECT_EQ(t.host_reply(), "ok");
    ASSERT_TRUE(t.settle());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PbpSettingsOnScreens,
    ::testing::Values(
        // None: not a line, whatever else is asked for.
        Case{"none", 0, 1, 1, 1, ".", {}},
        // Minimal: the score at each break and the plays on which runs score.
        Case{"minimal", 1, 0, 0, 0,
             "^End of the (top|bottom) of inning \\d+: |^Game over: | [A-Z]{2,4} \\d+, [A-Z]{2,4} \\d+\\.$",
             {"^End of the top of inning 1: ", "^Game over: "}},
        // Detailed, with the test mode, the news and the trivia: each play
        // line tells how it was resolved, a line after each plate
        // appearance tells how it went, the planted streaks and leaders
        // make news and trivia. No plate appearance goes without the note
        // of how it was resolved.
        Case{"everything", 3, 1, 1, 1, "^(?![A-Z]\\. [^:]+: )|\\[test: ",
             {"^[A-Z]\\. [^:]+: .* \\[test: dice [1-6]-[1-6]-[1-6], .*column [1-6] row \\d+: .*\\]$",
              "^\\(.* is \\d+ for \\d+ today\\. .* has thrown \\d+ pitches\\.\\)$",
              "^News: .* has hit safely in 15 straight games\\.$",
              "^Trivia: Which .* has the most .* this season\\?$",
              "^Trivia answer: [QZ]\\. (Slugger|Leadoff|Workhorse|Ace), with \\d+ "}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace pbp_settings_ui_test
