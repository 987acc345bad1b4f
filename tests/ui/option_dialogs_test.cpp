// The league option dialogs on the remote user's screen, through both
// copies: what OK writes into the league file and the option file byte
// for byte, what Default and Cancel leave, the Internet game's
// replacements and the locked league's refusals. The evidence is the
// files the host wrote (league bytes after the file's 4-byte tag).
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "host/park_layout.h"
#include "tests/ui/help_check.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"
#include "tests/stream_contents.h"

namespace option_dialogs_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr size_t kTag = 4;  // the files' leading tag

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A float field's four bytes.
Bytes floatbytes(float f) {
    Bytes b(4);
    std::memcpy(b.data(), &f, 4);
    return b;
}

class OptionDialogs : public TwoCopiesTest {
protected:
    OptionDialogs() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_EQ(t.scene(0, "option_league").reply, "ok");
        Said();
    }
    // The host's error messages since the last call, each in brackets.
    std::string Said() {
        std::string said = t.scene(0, "option_said").reply.substr(3);
        std::replace(said.begin(), said.end(), '_', ' ');
        return said;
    }

    hs::Screen& Remote() { return t.display().screen(); }
    fs::path LeagueFile() { return fs::path(t.root()) / "data" / "rosters" / "2026DM.LEG"; }
    fs::path OptionsFile() { return fs::path(t.root()) / "data" / "game" / "options.dat"; }
    Bytes League() { return readfile(LeagueFile()); }
    Bytes Options() { return readfile(OptionsFile()); }
    uint8_t LeagueByte(size_t at) {
        Bytes b = League();
        return at + kTag < b.size() ? b[kTag + at] : 0xEE;
    }
    Bytes LeagueBytes(size_t at, size_t n) {
        Bytes b = League();
        return at + kTag + n <= b.size() ? Bytes(b.begin() + long(kTag + at), b.begin() + long(kTag + at + n)) : Bytes{};
    }
    uint8_t OptionByte(size_t at) {
        Bytes b = Options();
        return at + kTag < b.size() ? b[kTag + at] : 0xEE;
    }
    void Set(const std::string& record, size_t at, std::initializer_list<int> values) {
        std::string args = record + " " + std::to_string(at);
        for (int v : values) args.append(" ").append(std::to_string(v));
        ASSERT_EQ(t.scene(0, "record_set", args).reply, "ok");
    }

    // The dialog of command opened on the remote user's copy, once it takes
    // input; its reply comes when it closes (Closed).
    WINDOW Open(long command, const std::string& title) {
        EXPECT_TRUE(t.send_scene(1, "option_dialog", std::to_string(command)));
        WINDOW w = t.display().wait_window(title, TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN) << title;
        if (w) { EXPECT_NE(ready_control(t, w, "OK"), NULL_WIN); }
        return w;
    }
    bool Click(WINDOW w, const std::string& control) {
        WINDOW c = Remote().find_control(w, control);
        EXPECT_NE(c, NULL_WIN) << control;
        bool ok = c && Remote().click(c);
        EXPECT_TRUE(t.settle());
        return ok;
    }
    bool Checked(WINDOW w, const std::string& control) { return Remote().checked(Remote().find_control(w, control)); }
    bool Enabled(WINDOW w, const std::string& control) {
        const hs::Window* c = Remote().find(Remote().find_control(w, control));
        return c && c->enabled;
    }
    // Puts text into the remote dialog's field (the control of that
    // number among its edits, from 0).
    void Type(WINDOW w, int edit, const std::string& text) {
        int seen = 0;
        WINDOW found = NULL_WIN;
        for (const std::string& line : Remote().describe(w)) {
            if (line.rfind("edit ", 0) != 0) continue;
            if (seen++ == edit) found = Remote().find_control(w, int16_t(std::atoi(line.c_str() + 5)));
        }
        ASSERT_NE(found, NULL_WIN);
        ASSERT_TRUE(Remote().click(found));
        // The user selects the field's whole text and types over it.
        Remote().set_text_sel(found, 0, -1);
        ASSERT_TRUE(Remote().type(text.empty() ? std::string("\b") : text));
        ASSERT_TRUE(t.settle());
    }
    bool Describes(WINDOW w, const std::string& part) {
        for (const std::string& l : Remote().describe(w))
            if (has(l, part)) return true;
        return false;
    }
    // The dialog closed: its scene's reply.
    std::string Closed() { return t.host_reply(); }
    // The next n error boxes on the remote user's screen, each answered
    // with OK (what they said: Said).
    void Answer(int n = 1) {
        for (int i = 0; i < n; ++i) {
            WINDOW e = t.display().wait_window("Error", TwoCopies::kWaitMs);
            WINDOW ok = e ? ready_control(t, e, "OK") : NULL_WIN;
            ASSERT_NE(ok, NULL_WIN) << "error box " << i;
            Remote().click(ok);
            // Gone before the next one is looked for.
            ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(e) == nullptr; }, TwoCopies::kWaitMs));
        }
    }
    // Where the PNGs go: $KV_OPTION_PNG, else the test's folder.
    std::string Snapshot0(const std::string& name) {
        const char* dir = std::getenv("KV_OPTION_PNG");
        fs::path d = dir ? fs::path(dir) : fs::path(t.root()) / "png";
        fs::create_directories(d);
        return (d / name).string();
    }
    std::string Snapshot(WINDOW w, const std::string& name) {
        const char* dir = std::getenv("KV_OPTION_PNG");
        fs::path d = dir ? fs::path(dir) : fs::path(t.root()) / "png";
        fs::create_directories(d);
        EXPECT_TRUE(Remote().snapshot(w, (d / name).string()));
        return (d / name).string();
    }
};

// ------------------------------------------------------------ defaults

struct DefaultCase {
    long command;
    const char* title;
    // League bytes Default then OK writes: (position, value).
    std::vector<std::pair<size_t, Bytes>> league;
    std::vector<std::pair<size_t, uint8_t>> options;
    const char* png;
};

class DialogDefaults : public TwoCopiesFixture<::testing::TestWithParam<DefaultCase>> {
protected:
    DialogDefaults() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}
};

Bytes one(uint8_t v) { return Bytes{v}; }

const DefaultCase kDefaults[] = {
    {CMD_SOUND_SETTINGS,
     "Sound Settings for League",
     {{league::kCrowd, {2, 3, 1, 1, 1, 1}}},
     {},
     "sound.png"},
    {CMD_AUTOPLAY_OPTIONS,
     "Autoplay Options for 2026 Demo",
     {{league::kAutoplayWhen, {1, 0, 12}}, {league::kViewScores, {1, 0, 0, 0, 0, 0}}},
     {},
     "autoplay_options.png"},
    {CMD_LINEUP_USAGE,
     "Lineups and Usage Options for 2026 Demo",
     {{league::kHomeLineup, {0, 0, 1, 1}}, {league::kAutoTrades, {0, 1}}, {league::kComputerManager, one(0)}},
     {},
     "lineups_usage.png"},
    {CMD_DICE_SETTINGS,
     "Dice/Cards/Splits Settings for 2026 Demo",
     {{league::kDice, {1, 2, 2, 1}}},
     {{opts::kCardsInNotebook, 0}, {opts::kCardsDuringGame, 0}},
     "dice.png"},
    {CMD_GAME_PREFERENCES,
     "Game Preferences for 2026 Demo",
     {{league::kEntryMode, {3, 2, 1, 0, 1, 0, 1, 0, 0, 1, 1}},
      {league::kFlightDelay, floatbytes(5)},
      {league::kPbpDelay, floatbytes(5)},
      {league::kSavePbp, one(0)}},
     {},
     "game_preferences.png"},
    {CMD_GAME_RULES,
     "Game Rules for 2026 Demo",
     {{league::kRuleLevel, {3, 2, 1, 1, 1, 2, 1, 1, 1}},
      {league::kMaxRules, Bytes(league::kMaxRuleCount, 1)},
      {league::kMoreMaxRules, Bytes(league::kMoreMaxRuleCount, 1)}},
     {},
     "game_rules.png"},
};

// Default then Cancel leaves both files as they were; Default then OK
// writes the defaults and nothing else.
TEST_P(DialogDefaults, DefaultThenCancelKeepsTheFilesAndDefaultThenOkWritesTheDefaults) {
    const DefaultCase& c = GetParam();
    ASSERT_EQ(t.scene(0, "option_league").reply, "ok");
    // Every byte the defaults touch starts away from its default.
    for (const auto& [at, bytes] : c.league) {
        std::string args = "league " + std::to_string(at);
        for (size_t i = 0; i < bytes.size(); ++i) args += " 7";
        ASSERT_EQ(t.scene(0, "record_set", args).reply, "ok");
    }
    for (const auto& [at, v] : c.options) ASSERT_EQ(t.scene(0, "record_set", "option " + std::to_string(at) + " 1").reply, "ok");
    const fs::path league = fs::path(t.root()) / "data" / "rosters" / "2026DM.LEG";
    const fs::path options = fs::path(t.root()) / "data" / "game" / "options.dat";
    const Bytes league_before = readfile(league), options_before = readfile(options);
    hs::Screen& s = t.display().screen();

    auto open = [&] {
        EXPECT_TRUE(t.send_scene(1, "option_dialog", std::to_string(c.command)));
        WINDOW w = t.display().wait_window(c.title, TwoCopies::kWaitMs);
        EXPECT_NE(ready_control(t, w, "OK"), NULL_WIN) << c.title;
        return w;
    };
    WINDOW w = open();
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(s.click(s.find_control(w, "Default")));
    ASSERT_TRUE(s.click(s.find_control(w, "Cancel")));
    EXPECT_EQ(t.host_reply(), "ok accepted=0");
    EXPECT_EQ(readfile(league), league_before);
    EXPECT_EQ(readfile(options), options_before);

    w = open();
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(s.click(s.find_control(w, "Default")));
    ASSERT_TRUE(t.settle());
    const char* dir = std::getenv("KV_OPTION_PNG");
    const fs::path pngs = dir ? fs::path(dir) : fs::path(t.root()) / "png";
    fs::create_directories(pngs);
    EXPECT_TRUE(s.snapshot(w, (pngs / c.png).string()));
    ASSERT_TRUE(s.click(s.find_control(w, "OK")));
    EXPECT_EQ(t.host_reply(), "ok accepted=1");
    Bytes expected = league_before;
    for (const auto& [at, bytes] : c.league) std::copy(bytes.begin(), bytes.end(), expected.begin() + long(kTag + at));
    EXPECT_EQ(readfile(league), expected) << c.title;
    Bytes expected_options = options_before;
    for (const auto& [at, v] : c.options) expected_options[kTag + at] = v;
    EXPECT_EQ(readfile(options), expected_options) << c.title;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogDefaults, ::testing::ValuesIn(kDefaults),
                         [](const ::testing::TestParamInfo<DefaultCase>& i) {
                             std::string n = i.param.png;
                             return n.substr(0, n.find('.'));
                         });

// ------------------------------------------------------------ states

// Every state of a byte that holds more than a switch comes back as it
// was when OK stores the dialog unchanged.
struct RoundTrip {
    long command;
    const char* title;
    size_t at;
    std::vector<int> states;
};

class MultiStateBytes : public TwoCopiesFixture<::testing::TestWithParam<RoundTrip>> {
protected:
    MultiStateBytes() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}
};

TEST_P(MultiStateBytes, OkWithoutChangesStoresEveryStateAgain) {
    const RoundTrip& c = GetParam();
    ASSERT_EQ(t.scene(0, "option_league").reply, "ok");
    hs::Screen& s = t.display().screen();
    const fs::path league = fs::path(t.root()) / "data" / "rosters" / "2026DM.LEG";
    for (int v : c.states) {
        ASSERT_EQ(t.scene(0, "record_set", "league " + std::to_string(c.at) + " " + std::to_string(v)).reply, "ok");
        ASSERT_TRUE(t.send_scene(1, "option_dialog", std::to_string(c.command)));
        WINDOW w = t.display().wait_window(c.title, TwoCopies::kWaitMs);
        WINDOW ok = ready_control(t, w, "OK");
        ASSERT_NE(ok, NULL_WIN);
        ASSERT_TRUE(s.click(ok));
        ASSERT_EQ(t.host_reply(), "ok accepted=1");
        EXPECT_EQ(int(readfile(league).at(kTag + c.at)), v) << c.title << " byte " << c.at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FoldedAndSummedBytes, MultiStateBytes,
    ::testing::Values(
        RoundTrip{CMD_AUTOPLAY_OPTIONS, "Autoplay Options for 2026 Demo", league::kAutoplayWhat,
                  {0, 1, 2, 3, 10, 11, 12, 13}},
        RoundTrip{CMD_LINEUP_USAGE, "Lineups and Usage Options for 2026 Demo", league::kOverUse, {0, 1, 2, 10, 11, 12}},
        RoundTrip{CMD_LINEUP_USAGE, "Lineups and Usage Options for 2026 Demo", league::kComputerManager, {0, 1, 2, 3}},
        RoundTrip{CMD_GAME_RULES, "Game Rules for 2026 Demo", league::kParkCode, {0, 1, 2, 10, 11, 12}},
        RoundTrip{CMD_SOUND_SETTINGS, "Sound Settings for League", league::kMusic, {2, 3}},
        RoundTrip{CMD_SOUND_SETTINGS, "Sound Settings for League", league::kCrowd, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<RoundTrip>& i) { return "Byte" + std::to_string(i.param.at); });

// ------------------------------------------------------------ the dialogs' own rules

TEST_F(OptionDialogs, SoundStoresTheMusicByteAsThreeOrTwoAndAnyOtherSoundAsOne) {
    // A music byte of 1 shows clear; 5 in a sound byte shows checked.
    Set("league", league::kCrowd, {1, 1, 5, 0, 5, 0});
    WINDOW w = Open(CMD_SOUND_SETTINGS, "Sound Settings for League");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_FALSE(Checked(w, "Music Selections"));
    EXPECT_TRUE(Checked(w, "Dice and Card Sounds"));
    EXPECT_FALSE(Checked(w, "Crack Of Bat Sound"));
    EXPECT_TRUE(Checked(w, "Home Run Sound"));
    EXPECT_TRUE(Checked(w, "Crowd Noise After At-Bats"));
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    EXPECT_EQ(LeagueBytes(league::kCrowd, 6), (Bytes{1, 2, 1, 0, 1, 0}));
}

// The host user's "Miscellaneous" (the remote user's item stays off): OK
// stands right-aligned with the column of boxes and Cancel to its left; a
// box switched and OK saves its option byte.
TEST_F(OptionDialogs, MiscellaneousStandsOkUnderItsColumnAndSavesTheHostUsersChoice) {
    const uint8_t bold = OptionByte(opts::kBoldHeadings);
    const std::string line = "menu Manager " + std::to_string(CMD_MISC_OPTIONS) + "\n";
    ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    ASSERT_EQ(t.host("wait-enabled Miscellaneous"), "");
    EXPECT_TRUE(hosthelpshows(t, "Miscellaneous", "Miscellaneous Options"));
    const std::string layout = t.scene(0, "misc_layout").reply;
    auto part = [&](const std::string& key) {
        const size_t at = layout.find(key + "=");
        return at == std::string::npos ? std::string() : layout.substr(at + key.size() + 1, layout.find(' ', at) - at - key.size() - 1);
    };
    const std::string ok = part("ok"), cancel = part("cancel"), column = part("column");
    ASSERT_FALSE(ok.empty() || cancel.empty()) << layout;
    EXPECT_EQ(ok.substr(ok.find(',') + 1), column) << layout;
    EXPECT_LT(std::stoi(cancel.substr(cancel.find(',') + 1)), std::stoi(ok.substr(0, ok.find(',')))) << layout;
    ASSERT_EQ(t.host("click Miscellaneous \"Bold headings on reports\""), "ok click");
    ASSERT_EQ(t.host("click Miscellaneous OK"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok menu");
    EXPECT_EQ(OptionByte(opts::kBoldHeadings), bold ? 0 : 1);
}

// The main window's items passed on to the document: Print Options stores
// the report switches; outside a game the park items change the park
// layout every park without its own takes, and the play-by-play colours
// the options record.
TEST_F(OptionDialogs, TheMainWindowsPassedOnItemsStoreWhatTheyShow) {
    auto menu = [&](int tag) {
        const std::string line = "menu Manager " + std::to_string(tag) + "\n";
        return ::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL) == ssize_t(line.size());
    };
    const uint8_t formatting = OptionByte(opts::kSaveFormatting);
    ASSERT_TRUE(menu(CMD_FILE_DOCUMENT_ITEM));
    ASSERT_EQ(t.host("wait-enabled \"Print Options\""), "");
    ASSERT_EQ(t.host("click \"Print Options\" \"Save formatting to prt files\""), "ok click");
    ASSERT_EQ(t.host("click \"Print Options\" OK"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok menu");
    EXPECT_EQ(OptionByte(opts::kSaveFormatting), formatting ? 0 : 1);

    struct Case {
        int tag;
        const char* colour;
        std::string scene, args, stored;
    } cases[] = {
            {CMD_PBP_TEXT_COLOUR, "Navy", "record_hex", "option " + std::to_string(opts::kPbpColor) + " 4", "ok 80000000"},
            {CMD_PBP_BACK_COLOUR, "Silver", "record_hex", "option " + std::to_string(opts::kPbpBackColor) + " 4",
             "ok c0c0c000"},
            {CMD_OFFENSE_COLOUR, "Maroon", "park_default_hex", std::to_string(park_layout::kOffenseColor) + " 4",
             "ok 00008000"},
            {CMD_DEFENSE_COLOUR, "Olive", "park_default_hex", std::to_string(park_layout::kDefenseColor) + " 4",
             "ok 00808000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(menu(c.tag));
        ASSERT_EQ(t.host("wait-enabled Color"), "");
        ASSERT_EQ(t.host(std::string("click Color ") + c.colour), "ok click");
        ASSERT_EQ(t.host("click Color OK"), "ok click");
        ASSERT_EQ(t.host_reply(), "ok menu");
        EXPECT_EQ(t.scene(0, c.scene, c.args).reply, c.stored);
    }

    // The scoreboard style among the display options (as the ballpark
    // preferences tests read it).
    const std::string options = "70 2";
    ASSERT_EQ(t.scene(0, "park_default_hex", options).reply, "ok 0100");
    ASSERT_TRUE(menu(CMD_BALLPARK_PREFERENCES));
    ASSERT_EQ(t.host("wait-enabled \"Ballpark Preferences\""), "");
    ASSERT_EQ(t.host("click \"Ballpark Preferences\" \"Large Scoreboard\""), "ok click");
    ASSERT_EQ(t.host("click \"Ballpark Preferences\" OK"), "ok click");
    ASSERT_EQ(t.host_reply(), "ok menu");
    EXPECT_EQ(t.scene(0, "park_default_hex", options).reply, "ok 0001") << "large scoreboard";
}

TEST_F(OptionDialogs, EventsStoreTheCheckedLettersInEventOrder) {
    Set("league", league::kAutoplayEvents, {'C', 'A', 0});
    WINDOW w = Open(CMD_AUTOPLAY_EVENTS, "Autoplay Events for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(Checked(w, "Shutout"));
    EXPECT_TRUE(Checked(w, "15 or more runs by a team"));
    EXPECT_FALSE(Checked(w, "2 or less hits by a team"));
    Snapshot(w, "autoplay_events.png");
    Click(w, "Select None");
    Click(w, "Shutout");
    Click(w, "2 or more HRs by a batter");
    Click(w, "3 or more SB's by a player");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    Bytes want(16, 0);
    want[0] = 'A', want[1] = 'H', want[2] = 'O';
    EXPECT_EQ(LeagueBytes(league::kAutoplayEvents, 16), want);

    w = Open(CMD_AUTOPLAY_EVENTS, "Autoplay Events for 2026 Demo");
    Click(w, "Select All");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    const std::string all = "ABCDEFGHIJKLMNO";
    want.assign(all.begin(), all.end());
    want.push_back(0);
    EXPECT_EQ(LeagueBytes(league::kAutoplayEvents, 16), want);

    w = Open(CMD_AUTOPLAY_EVENTS, "Autoplay Events for 2026 Demo");
    Click(w, "Select None");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    EXPECT_EQ(LeagueBytes(league::kAutoplayEvents, 16), Bytes(16, 0));
}

TEST_F(OptionDialogs, DiceReplaceManualAndTactileInputWithAutomaticAndSayWhy) {
    Set("league", league::kDice, {1, 2, 2, 1});
    Set("option", opts::kCardsInNotebook, {0});
    WINDOW w = Open(CMD_DICE_SETTINGS, "Dice/Cards/Splits Settings for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Dice Rolled Manually");
    Click(w, "Tactile Split Cards");
    Type(w, 0, "");
    Click(w, "Show Cards In Notebook");
    Click(w, "OK");
    Answer(2);
    EXPECT_EQ(Closed(), "ok accepted=1");
    const std::string said = Said();
    EXPECT_TRUE(has(said, "Manual dice not available with Internet game - using automatic.")) << said;
    EXPECT_TRUE(has(said, "Tactile dice/splits not available with Internet game - using automatic.")) << said;
    EXPECT_FALSE(has(said, "Manual splits")) << said;
    // An empty delay stores 0.
    EXPECT_EQ(LeagueBytes(league::kDice, 4), (Bytes{1, 0, 2, 1}));
    EXPECT_EQ(OptionByte(opts::kCardsInNotebook), 1);
}

TEST_F(OptionDialogs, ALockedLeagueRefusesManualSplitsAndChangesNothing) {
    Set("league", league::kDice, {1, 2, 2, 1});
    Set("option", opts::kCardsInNotebook, {0});
    ASSERT_EQ(t.scene(0, "record_lock", "2026dm").reply, "ok");
    const Bytes league = League(), options = Options();
    WINDOW w = Open(CMD_DICE_SETTINGS, "Dice/Cards/Splits Settings for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Split Cards Input Manually");
    Click(w, "Show Cards In Notebook");
    Click(w, "OK");
    Answer();
    const std::string said = Said();
    EXPECT_TRUE(has(said, "Cannot use manual splits - league is locked")) << said;
    // Still open, and neither the files nor the records in memory changed.
    EXPECT_NE(Remote().find_window("Dice/Cards/Splits Settings for 2026 Demo"), NULL_WIN);
    EXPECT_EQ(League(), league);
    EXPECT_EQ(Options(), options);
    EXPECT_EQ(t.scene(0, "record_hex", "league " + std::to_string(league::kSplits) + " 1").reply, "ok 01");
    EXPECT_EQ(t.scene(0, "record_hex", "option " + std::to_string(opts::kCardsInNotebook) + " 1").reply, "ok 00");
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok accepted=0");
}

TEST_F(OptionDialogs, ALeagueLockedUnderAnotherKeyIsNotLocked) {
    Set("league", league::kDice, {1, 2, 2, 1});
    ASSERT_EQ(t.scene(0, "record_lock", "2025DM").reply, "ok");
    WINDOW w = Open(CMD_DICE_SETTINGS, "Dice/Cards/Splits Settings for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Split Cards Input Manually");
    Click(w, "OK");
    Answer();
    EXPECT_EQ(Closed(), "ok accepted=1");
    const std::string said = Said();
    EXPECT_TRUE(has(said, "Manual splits not available with Internet game - using automatic.")) << said;
    EXPECT_EQ(LeagueByte(league::kSplits), 1);
}

TEST_F(OptionDialogs, GamePreferencesReplaceCadenzoAndRefuseManualEntryInALockedLeague) {
    // Manual dice held in the league: any entry mode but dice mode makes
    // dice and splits automatic, without a word.
    Set("league", league::kDice, {0, 2, 2, 0});
    WINDOW w = Open(CMD_GAME_PREFERENCES, "Game Preferences for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(Remote().find_control(w, "Visitor Team Managed by Computer") != NULL_WIN);
    EXPECT_TRUE(Remote().find_control(w, "Home Team Managed by Computer") != NULL_WIN);
    EXPECT_EQ(Remote().find_control(w, "Field:"), NULL_WIN) << "no ballpark field outside a game";
    Click(w, "Cadenzo");
    Type(w, 0, "12345");
    Type(w, 1, "");
    Click(w, "Visitor Team Managed by Computer");
    Click(w, "OK");
    Answer();
    EXPECT_EQ(Closed(), "ok accepted=1");
    std::string said = Said();
    EXPECT_TRUE(has(said, "Cadenzo not available with Internet game - option has been disabled.")) << said;
    EXPECT_EQ(LeagueByte(league::kEntryMode), 4);
    EXPECT_EQ(LeagueBytes(league::kDice, 4), (Bytes{1, 2, 2, 1}));
    EXPECT_EQ(LeagueBytes(league::kFlightDelay, 4), floatbytes(12345));
    EXPECT_EQ(LeagueBytes(league::kPbpDelay, 4), floatbytes(0));
    EXPECT_EQ(LeagueByte(league::kVisitorHuman), 0);

    ASSERT_EQ(t.scene(0, "record_lock", "2026DM").reply, "ok");
    const Bytes before = League();
    w = Open(CMD_GAME_PREFERENCES, "Game Preferences for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    // Shown again without decimals.
    EXPECT_TRUE(Describes(w, "\"12345\""));
    Click(w, "Manual Entry");
    Click(w, "OK");
    Answer();
    said = Said();
    EXPECT_TRUE(has(said, "Cannot use manual entry - league is locked")) << said;
    EXPECT_EQ(League(), before);
    EXPECT_EQ(t.scene(0, "record_hex", "league " + std::to_string(league::kEntryMode) + " 1").reply, "ok 04");
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok accepted=0");
}

TEST_F(OptionDialogs, TurningOnAutomaticLineupsAsksFirstAndANoKeepsTheDialogOpen) {
    Set("league", league::kHomeLineup, {0, 0, 1});
    Set("league", league::kStarted, {5, 0});
    const Bytes before = League();
    WINDOW w = Open(CMD_LINEUP_USAGE, "Lineups and Usage Options for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    // The second group's "Automatic Lineups" is the home team's.
    WINDOW home = NULL_WIN;
    for (const std::string& l : Remote().describe(w))
        if (has(l, "\"Automatic Lineups\""))
            home = Remote().find_control(w, int16_t(std::atoi(l.c_str() + l.find(' ') + 1)));
    ASSERT_NE(home, NULL_WIN);
    // Automatic transactions can be chosen: the host carries them out.
    const hs::Window* transactions = Remote().find(Remote().find_control(w, "Automatic Transactions"));
    ASSERT_NE(transactions, nullptr);
    EXPECT_TRUE(transactions->enabled);
    ASSERT_TRUE(Remote().click(home));
    ASSERT_TRUE(t.settle());
    const std::string question = "\"Use Automatic Lineups or Transactions\"";
    Click(w, "OK");
    ASSERT_EQ(t.host("wait-window " + question), "");
    // The text warns about the middle of a season once the league started.
    std::string text = t.scene(0, "option_msg").reply;
    std::replace(text.begin(), text.end(), '_', ' ');
    EXPECT_TRUE(has(text, "Automatic Transactions.  It is important that you|never turn these features on in the middle of a season.")) << text;
    EXPECT_EQ(t.host("click " + question + " No"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(League(), before) << "a No stores nothing";
    EXPECT_NE(Remote().find_window("Lineups and Usage Options for 2026 Demo"), NULL_WIN) << "and keeps it open";
    Click(w, "OK");
    ASSERT_EQ(t.host("wait-enabled " + question), "");
    EXPECT_EQ(t.host("click " + question + " Yes"), "ok click");
    EXPECT_EQ(Closed(), "ok accepted=1");
    EXPECT_EQ(LeagueByte(league::kHomeLineup), 4);

    // Already on: no question.
    w = Open(CMD_LINEUP_USAGE, "Lineups and Usage Options for 2026 Demo");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");

    // Automatic transactions chosen: the same question, and a Yes stores them.
    w = Open(CMD_LINEUP_USAGE, "Lineups and Usage Options for 2026 Demo");
    Click(w, "Automatic Transactions");
    Click(w, "OK");
    ASSERT_EQ(t.host("wait-enabled " + question), "");
    EXPECT_EQ(t.host("click " + question + " Yes"), "ok click");
    EXPECT_EQ(Closed(), "ok accepted=1");
    EXPECT_EQ(LeagueByte(league::kAutoMinor), 3);
}

TEST_F(OptionDialogs, GameRulesRefusePitchCountsBelowTheMaximumLevelAndTieWeatherToTheBallpark) {
    Set("league", league::kRuleLevel, {1, 12, 0, 0, 0, 0, 0, 0, 0});
    WINDOW w = Open(CMD_GAME_RULES, "Game Rules for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(Checked(w, "Ballpark Effects"));
    EXPECT_TRUE(Checked(w, "Weather Effects"));
    EXPECT_FALSE(Checked(w, "Clutch Hitting"));
    EXPECT_FALSE(Enabled(w, "Max Rules"));
    const Bytes before = League();
    Click(w, "Use SADV Fatigue & Pitch Count");
    Click(w, "OK");
    Answer();
    const std::string said = Said();
    EXPECT_TRUE(has(said, "You cannot use Pitch Count rules unless Main Rules are set to Maximum level!")) << said;
    EXPECT_EQ(League(), before);

    // Without ballpark effects the weather goes off at once.
    Click(w, "Ballpark Effects");
    EXPECT_FALSE(Checked(w, "Weather Effects"));
    EXPECT_FALSE(Enabled(w, "Weather Effects"));
    Click(w, "Maximum Level");
    EXPECT_TRUE(Enabled(w, "Max Rules"));
    Click(w, "Advanced Rules");
    EXPECT_FALSE(Enabled(w, "Max Rules"));
    Click(w, "Maximum Level");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    EXPECT_EQ(LeagueBytes(league::kRuleLevel, 9), (Bytes{3, 10, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(OptionDialogs, MaxRulesReachTheLeagueOnlyWithTheGameRulesOk) {
    Set("league", league::kRuleLevel, {3});
    Set("league", league::kMaxRules, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Set("league", league::kMoreMaxRules, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const Bytes before = League();
    WINDOW w = Open(CMD_GAME_RULES, "Game Rules for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    // Default, then Cancel: nothing changed, in memory or on disk.
    Click(w, "Default");
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok accepted=0");
    EXPECT_EQ(League(), before);
    EXPECT_EQ(t.scene(0, "record_hex", "league " + std::to_string(league::kMaxRules) + " 2").reply, "ok 0000");

    w = Open(CMD_GAME_RULES, "Game Rules for 2026 Demo");
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(Remote().click(Remote().find_control(w, "Max Rules")));
    WINDOW max = t.display().wait_window("Maximum Rules Settings", TwoCopies::kWaitMs);
    ASSERT_NE(ready_control(t, max, "OK"), NULL_WIN);
    int boxes = 0;
    std::string described;
    for (const std::string& l : Remote().describe(max)) {
        boxes += l.rfind("check", 0) == 0;
        described += l + "\n";
    }
    EXPECT_EQ(boxes, 14) << described;
    Snapshot(max, "max_rules.png");
    Click(max, "Bunt for base hit");
    Click(max, "Correct Board Game Excesses");
    Click(max, "OK");
    EXPECT_EQ(League(), before) << "the max rules dialog writes nothing";
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    Bytes flags(league::kMaxRuleCount, 0);
    flags[1] = 1;
    EXPECT_EQ(LeagueBytes(league::kMaxRules, league::kMaxRuleCount), flags);
    EXPECT_EQ(LeagueBytes(league::kMoreMaxRules, 2), (Bytes{0, 1}));
}

// ------------------------------------------------------------ during a game

// During a game the option items are the host user's, on his turn.
class OptionDialogsInGame : public OptionDialogs {
protected:
    void Prepare() override {
        ASSERT_TRUE(start_game_with_screens(t, "0 0 day league"));
        ASSERT_EQ(t.scene(0, "option_duringgame", "1").reply, "ok");
        Said();
    }
    // The host user's game screen runs item; the dialog it opens, once it
    // stands on his screen (its reply comes when it closes).
    void HostRuns(MENU_TAG item, const std::string& title) {
        ASSERT_TRUE(t.send_scene(0, "game_command", std::to_string(item)));
        ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
        ASSERT_TRUE(t.settle());
    }
    std::string HostClick(const std::string& title, const std::string& control) {
        return t.host("click \"" + title + "\" \"" + control + "\"");
    }
    std::string RemoteChat() {
        WINDOW chat = Remote().find_window("Chat Window");
        std::string said;
        if (chat)
            for (const std::string& l : Remote().describe(chat)) said += l;
        return said;
    }
    std::string Hex(const char* record, size_t at, size_t n, int side = 0) {
        return t.scene(side, "record_hex", std::string(record) + " " + std::to_string(at) + " " + std::to_string(n)).reply;
    }
};

TEST_F(OptionDialogsInGame, GamePreferencesReachTheRunningGameOnBothCopies) {
    const std::string title = "Game Preferences for 2026 Demo";
    HostRuns(CMD_GAME_PREFERENCES, title);
    // The remote user is told to wait.
    EXPECT_TRUE(has(RemoteChat(), "Please wait while opponent updates options...")) << RemoteChat();
    // During a game: the clubs' names and the ballpark's picture number.
    const std::string shown = t.host("describe \"" + title + "\"");
    EXPECT_TRUE(has(shown, "edit 23 ")) << "the picture number's field: " << shown;
    EXPECT_FALSE(has(shown, "Visitor Team Managed by Computer")) << shown;
    EXPECT_TRUE(has(shown, " Managed by Computer")) << shown;
    EXPECT_EQ(t.host("snapshot \"" + title + "\" " + Snapshot0("game_preferences_in_game.png")), "ok snapshot");
    EXPECT_EQ(HostClick(title, "Show Board Game Information"), "ok click");
    EXPECT_EQ(HostClick(title, "Detailed Play by Play"), "ok click");
    EXPECT_EQ(HostClick(title, "OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(LeagueByte(league::kBoardInfo), 1);
    // Every working copy equals its league bytes, read from either copy.
    struct Pair {
        size_t option, league, width;
    } pairs[] = {{opts::kEntryMode, league::kEntryMode, 1}, {opts::kDice, league::kDice, 1},
                 {opts::kSplits, league::kSplits, 1},       {opts::kPbpLevel, league::kPbpLevel, 1},
                 {opts::kShowFlight, league::kShowFlight, 1}, {opts::kBoardInfo, league::kBoardInfo, 1},
                 {opts::kTrivia, league::kTrivia, 2},       {opts::kNews, league::kNews, 2},
                 {opts::kSavePbp, league::kSavePbp, 1},     {opts::kPbpTest, league::kPbpTest, 1},
                 {opts::kHomeHuman, league::kHomeHuman, 1}, {opts::kVisitorHuman, league::kVisitorHuman, 1},
                 {opts::kFlightDelay, league::kFlightDelay, 4}, {opts::kPbpDelay, league::kPbpDelay, 4}};
    for (int side : {0, 1})
        for (const Pair& p : pairs)
            EXPECT_EQ(Hex("option", p.option, p.width, side), Hex("league", p.league, p.width, side))
                << "option byte " << p.option << " on copy " << side;
    EXPECT_EQ(Hex("option", opts::kPbpLevel, 1), "ok 03");
    EXPECT_EQ(Hex("option", opts::kBoardInfo, 1), "ok 01");
}

TEST_F(OptionDialogsInGame, SoundAndEventsReachTheOptionBlock) {
    Set("league", league::kMusic, {3, 1});
    const std::string sound = "Sound Settings for League";
    HostRuns(CMD_SOUND_SETTINGS, sound);
    EXPECT_EQ(HostClick(sound, "Music Selections"), "ok click");
    EXPECT_EQ(HostClick(sound, "OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok");
    ASSERT_TRUE(t.settle());
    // Music off is 2, which the split card display's test for 3 (on)
    // reads as no sound.
    EXPECT_EQ(Hex("option", opts::kMusic, 1), "ok 02");
    for (auto [to, from] : {std::pair{opts::kCrowd, league::kCrowd}, {opts::kDiceSounds, league::kDiceSounds},
                            {opts::kBatCrack, league::kBatCrack}, {opts::kHomeRunSound, league::kHomeRunSound},
                            {opts::kVendor, league::kVendor}, {opts::kSoundByte, league::kSoundByte}})
        EXPECT_EQ(Hex("option", to, 1), Hex("league", from, 1)) << "option byte " << to;

    const std::string events = "Autoplay Events for 2026 Demo";
    HostRuns(CMD_AUTOPLAY_EVENTS, events);
    EXPECT_EQ(HostClick(events, "Select None"), "ok click");
    EXPECT_EQ(HostClick(events, "Shutout"), "ok click");
    EXPECT_EQ(HostClick(events, "3 or more SB's by a player"), "ok click");
    EXPECT_EQ(HostClick(events, "OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(Hex("option", opts::kAutoplayEvents, 16), Hex("league", league::kAutoplayEvents, 16));
    EXPECT_EQ(Hex("option", opts::kAutoplayEvents, 3), "ok 414f00");
}

// The play-by-play colours the host user picks from his game screen's menu:
// the box on both users' screens draws its text and its background in them
// at once, and again when the screens are built anew from the saved
// choice. The evidence is each screen's picture of the box.
TEST_F(OptionDialogsInGame, PlayByPlayColoursReachTheBoxOnBothScreensAtOnceAndWhenBuilt) {
    ASSERT_EQ(t.host("scene 1 pbp_put 1 Gomez~doubles~to~left~center."), "ok same=1");
    const struct Pick {
        MENU_TAG item;
        const char* name;
        uint32_t rgb;
    } text{SCREEN_PBP_TEXT_COLOUR, "Navy", 0x000080}, back{SCREEN_PBP_BACK_COLOUR, "Yellow", 0xFFFF00};
    // Where each copy's box stands in its window ("b6=L,T,R,B").
    auto box = [&](int side) {
        const std::string all = t.host("scene " + std::to_string(side) + " game_boxes");
        const size_t at = all.find(" b6=");
        std::array<int, 4> r{};
        if (at != std::string::npos)
            std::sscanf(all.c_str() + at + 4, "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]);
        return r;
    };
    // Whether a pixel is the text colour laid over the background with
    // some cover (the letters' edges are smoothed into the background).
    auto inked = [&](uint32_t c) {
        auto channel = [](uint32_t v, int shift) { return int(v >> shift & 0xFF); };
        int widest = 0;
        for (int shift : {0, 8, 16})
            if (std::abs(channel(text.rgb, shift) - channel(back.rgb, shift)) >
                std::abs(channel(text.rgb, widest) - channel(back.rgb, widest)))
                widest = shift;
        const double cover = double(channel(c, widest) - channel(back.rgb, widest)) /
                             double(channel(text.rgb, widest) - channel(back.rgb, widest));
        if (cover <= 0 || cover > 1.0001) return false;
        for (int shift : {0, 8, 16}) {
            const double want = channel(back.rgb, shift) + cover * (channel(text.rgb, shift) - channel(back.rgb, shift));
            if (std::abs(want - channel(c, shift)) > 3) return false;
        }
        return true;
    };
    // The inside of each copy's box as its user sees it: every pixel is the
    // background or the text colour over it, the background the most of
    // them.
    auto seen = [&](const std::string& when) {
        ASSERT_TRUE(t.settle());
        const std::string pngs[] = {Snapshot0("pbp_colours_host_" + when + ".png"),
                                    Snapshot0("pbp_colours_remote_" + when + ".png")};
        ASSERT_EQ(t.host("snapshot \"Home Game\" " + pngs[0]), "ok snapshot");
        ASSERT_TRUE(Remote().snapshot(Remote().find_window("Visitor Game"), pngs[1]));
        for (int side : {0, 1}) {
            SCOPED_TRACE(when + " on copy " + std::to_string(side));
            const PngPixels p(pngs[side]);
            ASSERT_TRUE(p.ok());
            const std::array<int, 4> r = box(side);
            ASSERT_GT(r[2] - r[0], 20);
            // The window's title and menu bars stand above its client area.
            constexpr int kBars = 40;
            int inBack = 0, inText = 0, other = 0;
            for (int y = r[1] + 3; y < r[3] - 3; ++y)
                for (int x = r[0] + 3; x < r[2] - 3; ++x) {
                    const uint32_t c = p.at(x, y + kBars);
                    (c == back.rgb ? inBack : inked(c) ? inText : other)++;
                }
            EXPECT_GT(inBack, (inBack + inText + other) / 2) << "the box's background";
            EXPECT_GT(inText, 0) << "the play's text";
            EXPECT_EQ(other, 0) << "pixels of neither colour";
        }
    };
    for (const Pick& pick : {text, back}) {
        HostRuns(pick.item, "Color");
        EXPECT_EQ(HostClick("Color", pick.name), "ok click");
        EXPECT_EQ(HostClick("Color", "OK"), "ok click");
        EXPECT_EQ(t.host_reply(), "ok");
    }
    seen("picked");
    // Saved with the options: the colour words (tag byte high, then red,
    // green, blue) in the option file.
    const Bytes saved = Options();
    ASSERT_GT(saved.size(), kTag + opts::kPbpBackColor + 4);
    EXPECT_EQ(Bytes(saved.begin() + long(kTag + opts::kPbpColor), saved.begin() + long(kTag + opts::kPbpColor + 3)),
              (Bytes{0x80, 0x00, 0x00}));
    EXPECT_EQ(Bytes(saved.begin() + long(kTag + opts::kPbpBackColor),
                    saved.begin() + long(kTag + opts::kPbpBackColor + 3)),
              (Bytes{0x00, 0xFF, 0xFF}));
    ASSERT_EQ(t.host("scene 0 game_rebuild 0 0"), "ok");
    ASSERT_EQ(t.host("scene 1 pbp_put 1 Walk."), "ok same=1");
    seen("built");
}

// ------------------------------------------------------------ ballpark preferences

class BallparkPreferences : public OptionDialogsInGame {
protected:
    // The remote user's screen runs its ballpark preferences; the dialog
    // once it takes input.
    WINDOW OpenOnRemote() {
        EXPECT_TRUE(t.send_scene(1, "ballpark_prefs"));
        WINDOW w = t.display().wait_window("Ballpark Preferences", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        if (w) { EXPECT_NE(ready_control(t, w, "OK"), NULL_WIN); }
        return w;
    }
    std::string Layout(int side, size_t at, size_t n) {
        return t.scene(side, "park_layout_hex", std::to_string(at) + " " + std::to_string(n)).reply;
    }
    static constexpr size_t kOptions = 68, kDueUpRows = 68 + 15, kListRows = 68 + 10, kColours = 88;
    // The fields in order: field, info boxes and play-by-play point sizes,
    // play-by-play lines, matchup box lines, bullpen/bench lines.
    enum Field { kFieldSize, kInfoSize, kPbpSize, kPbpLines, kMatchupLines, kBenchLines };
};

TEST_F(BallparkPreferences, MatchupLinesReachTheFileAndTheOtherScreenAndSurviveReopening) {
    WINDOW w = OpenOnRemote();
    ASSERT_NE(w, NULL_WIN);
    Snapshot(w, "ballpark_preferences.png");
    Type(w, kMatchupLines, "12");
    Type(w, kBenchLines, "0");
    Click(w, "Large Scoreboard");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    ASSERT_TRUE(t.settle());
    // Brought into range: 12 lines give 9; no bullpen box stays 0.
    EXPECT_EQ(Layout(1, kDueUpRows, 1), "ok 09");
    EXPECT_EQ(Layout(1, kListRows, 1), "ok 00");
    EXPECT_EQ(Layout(1, kOptions + 2, 2), "ok 0001") << "large scoreboard";
    // The host user's screen read its layout again from the file.
    EXPECT_EQ(Layout(0, 0, 96), Layout(1, 0, 96));

    w = OpenOnRemote();
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(Checked(w, "Large Scoreboard"));
    EXPECT_TRUE(Describes(w, "\"9\""));
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok accepted=0");
}

TEST_F(BallparkPreferences, APointSizePastItsByteIsRefusedAndChangesNothing) {
    WINDOW w = OpenOnRemote();
    ASSERT_NE(w, NULL_WIN);
    const std::string before = Layout(1, 0, 96);
    Type(w, kFieldSize, "300");
    Click(w, "OK");
    Answer();
    EXPECT_TRUE(has(Said(), "too large"));
    EXPECT_NE(Remote().find_window("Ballpark Preferences"), NULL_WIN) << "still open";
    EXPECT_EQ(Layout(1, 0, 96), before) << "not stored as 44";
    Click(w, "Cancel");
    EXPECT_EQ(Closed(), "ok accepted=0");
}

TEST_F(BallparkPreferences, DefaultThenOkGivesTheFactoryLayout) {
    // A box and the field picture moved and sized by hand.
    ASSERT_EQ(t.scene(1, "park_layout_set", "0 7 0 9 0").reply, "ok");
    ASSERT_EQ(t.scene(1, "park_layout_set", "64 100 0 100 0").reply, "ok");
    WINDOW w = OpenOnRemote();
    ASSERT_NE(w, NULL_WIN);
    Click(w, "Default");
    Click(w, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    // Options 0-9: stats lines A, B shown, small scoreboard, no matchup
    // box, palette, offence boxed, pie chart, stats line C, defence not
    // boxed; bench 9 lines; matchup 3.
    EXPECT_EQ(Layout(1, kOptions, 11), "ok 0101010000010101010009");
    EXPECT_EQ(Layout(1, kDueUpRows, 1), "ok 03");
    EXPECT_EQ(Layout(1, 84, 4), "ok 08080806");
    // The screen was built again from the factory places and the picture's
    // own size.
    EXPECT_NE(Layout(1, 0, 4), "ok 07000900") << "the box went back to its factory place";
    EXPECT_NE(Layout(1, 64, 4), "ok 64006400") << "the field picture has its own size again";
}

TEST_F(BallparkPreferences, ZapWithColoursOnlyGivesEveryParkTheColoursAndNothingElse) {
    // The remote screen's colours differ from the file's.
    ASSERT_EQ(t.scene(1, "park_layout_set", "88 1 2 3 4 5 6 7 8").reply, "ok");
    WINDOW w = OpenOnRemote();
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(remotehelpshows(t, w, "Ballpark Preferences"));
    Click(w, "Large Scoreboard");
    ASSERT_TRUE(Remote().click(Remote().find_control(w, "Zap All Parks...")));
    WINDOW copy = t.display().wait_window("Game Preferences", TwoCopies::kWaitMs);
    ASSERT_NE(ready_control(t, copy, "OK"), NULL_WIN);
    EXPECT_TRUE(Checked(copy, "Copy Display Options"));
    EXPECT_TRUE(Checked(copy, "Copy Locations and Sizes"));
    EXPECT_FALSE(Checked(copy, "Copy Offense and Defense Colors"));
    EXPECT_TRUE(remotehelpshows(t, copy, "Ballpark Preferences"));
    Snapshot(copy, "copy_park_layout.png");
    Click(copy, "Copy Display Options");
    Click(copy, "Copy Locations and Sizes");
    Click(copy, "Copy Offense and Defense Colors");
    Click(copy, "OK");
    EXPECT_EQ(Closed(), "ok accepted=1");
    ASSERT_TRUE(t.settle());
    // The host user's screen reads its park's record from the file again.
    EXPECT_EQ(Layout(0, kColours, 8), "ok 0102030405060708");
    EXPECT_EQ(Layout(0, 0, 96), Layout(1, 0, 96));
    // The scoreboard choice does not go with a copy.
    EXPECT_EQ(Layout(1, kOptions + 3, 1), "ok 00");
}

TEST_F(BallparkPreferences, TheHostUsersItemOpensThemAndTellsTheRemoteUserToWait) {
    HostRuns(CMD_BALLPARK_PREFERENCES, "Ballpark Preferences");
    EXPECT_TRUE(hosthelpshows(t, "Ballpark Preferences", "Ballpark Preferences"));
    EXPECT_TRUE(has(RemoteChat(), "Please wait while opponent updates options...")) << RemoteChat();
    EXPECT_EQ(HostClick("Ballpark Preferences", "Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok");
    // Cancel keeps what opening did: the palette shown.
    EXPECT_EQ(Layout(0, kOptions + 5, 1), "ok 01");
}

}  // namespace

}  // namespace option_dialogs_test
