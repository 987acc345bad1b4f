// The game's entry dialogs run by the host user (each runs until it
// closes: the scene's reply comes after the clicks) and Quickplay from the
// remote user's game screen: which choices each offers, what each answers
// and stores, and the quick play agreed by the opponent.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ui/game_start.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace entry_dialogs_test {

namespace fs = std::filesystem;

namespace {


bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The part of a "describe" reply about the control of that title (the
// nth of that title).
std::string control_of(const std::string& described, const std::string& title, int nth = 0) {
    size_t at = 0;
    const std::string key = "\"" + title + "\"";
    for (;;) {
        at = described.find(key, at);
        if (at == std::string::npos) return "";
        if (nth-- == 0) break;
        at += key.size();
    }
    size_t begin = described.rfind("; ", at);
    begin = begin == std::string::npos ? 0 : begin + 2;
    size_t end = described.find("; ", at);
    return described.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

bool disabled(const std::string& described, const std::string& title, int nth = 0) {
    return has(control_of(described, title, nth), "(disabled)");
}

class EntryDialogs : public TwoCopiesTest {
protected:
    EntryDialogs() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    // Starts a scene that runs a dialog until it closes; its window then
    // stands on the host user's screen.
    void Open(const std::string& scene, const std::string& title) {
        ASSERT_TRUE(t.send_scene(0, scene));
        ASSERT_EQ(t.host("wait-enabled \"" + title + "\""), "");
        window = title;
    }
    std::string Describe() { return t.host("describe \"" + window + "\""); }
    std::string Click(const std::string& title, int nth = -1) {
        return t.host("click \"" + window + "\" \"" + title + "\"" + (nth >= 0 ? " " + std::to_string(nth) : ""));
    }
    // The remote Quickplay's "Play" once the choice has reached the host.
    bool PlayEnabled(WINDOW q) {
        hs::Screen& s = t.display().screen();
        const WINDOW play = s.find_control(q, "Play");
        return t.display().pump_until([&] { return s.find(play) && s.find(play)->enabled; }, TwoCopies::kWaitMs);
    }
    std::string png(const std::string& name) {
        fs::create_directories(t.root() + "/png");
        return t.root() + "/png/" + name;
    }

    std::string window;
};

TEST_F(EntryDialogs, QuickplayOffersOnlyInningsNotBegunAndAnswersTheStop) {
    const char* const kChoices[] = {"Start of 6th Inning", "Start of 7th Inning", "Start of 8th Inning",
                                    "Start of 9th Inning", "After Game"};
    struct Case {
        int inning;
        int firstEnabled;  // choices before it are disabled
        const char* choice;  // null: Cancel
        const char* reply;
    } cases[] = {
        {4, 0, "Start of 8th Inning", "ok result=8"},
        {7, 2, "After Game", "ok result=99"},
        {10, 4, nullptr, "ok result=0"},
    };
    for (const Case& c : cases) {
        Open("notebook_quickplay " + std::to_string(c.inning), "Quickplay");
        std::string shown = Describe();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(disabled(shown, kChoices[i]), i < c.firstEnabled) << c.inning << " " << i;
        EXPECT_TRUE(disabled(shown, "Play")) << "nothing chosen yet";
        if (c.inning == 7) { EXPECT_EQ(t.host("snapshot Quickplay " + png("notebook_quickplay.png")), "ok snapshot"); }
        if (c.choice) {
            ASSERT_EQ(Click(c.choice), "ok click");
            EXPECT_FALSE(disabled(Describe(), "Play"));
            ASSERT_EQ(Click("Play"), "ok click");
        } else {
            ASSERT_EQ(Click("Cancel"), "ok click");
        }
        EXPECT_EQ(t.host_reply(), c.reply) << c.inning;
    }
}

TEST_F(EntryDialogs, DiceRollAndSplitResult) {
    // White 4 and red 7: 3 x 11 + 5.
    Open("notebook_dice 0", "Enter Dice Roll");
    std::string shown = Describe();
    EXPECT_TRUE(has(control_of(shown, "1"), "[x]")) << "white starts on 1";
    EXPECT_TRUE(has(control_of(shown, "2", 1), "[x]")) << "red starts on 2";
    EXPECT_EQ(t.host("snapshot \"Enter Dice Roll\" " + png("notebook_dice.png")), "ok snapshot");
    ASSERT_EQ(Click("4", 0), "ok click");
    ASSERT_EQ(Click("7"), "ok click");
    ASSERT_EQ(Click("Select"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=38");
    // Mode 4: only the white faces 4 to 6; a cancel answers -1.
    Open("notebook_dice 4", "Enter Dice Roll");
    shown = Describe();
    for (const char* face : {"1", "2", "3"}) EXPECT_TRUE(disabled(shown, face, 0)) << face;
    for (const char* face : {"4", "5", "6"}) EXPECT_FALSE(disabled(shown, face, 0)) << face;
    EXPECT_FALSE(has(control_of(shown, "1", 0), "[x]")) << "no disabled face is chosen";
    ASSERT_EQ(Click("Select"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=33") << "white 4, red 2";
    Open("notebook_dice 4", "Enter Dice Roll");
    ASSERT_EQ(Click("Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=-1");

    // Card 20 answers 19; closed by its close box, -1.
    Open("notebook_split", "Enter Split Result");
    EXPECT_EQ(t.host("snapshot \"Enter Split Result\" " + png("notebook_split.png")), "ok snapshot");
    ASSERT_EQ(Click("20"), "ok click");
    ASSERT_EQ(Click("Select"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=19");
    Open("notebook_split", "Enter Split Result");
    ASSERT_EQ(t.host("close \"Enter Split Result\""), "ok close");
    EXPECT_EQ(t.host_reply(), "ok result=-1");
}

TEST_F(EntryDialogs, InjuryAndRestMarksToggleAndTheOptionIsSaved) {
    Open("notebook_injury 0 Adams Baker Clark Drew", "Injuries");
    EXPECT_EQ(t.scene(0, "notebook_injury_rows").reply, "ok|Adams (NO)|Baker (NO)|Clark (NO)|Drew (NO)");
    EXPECT_TRUE(control_of(Describe(), "Update injury and rest info").empty()) << "only with its help topic";
    ASSERT_EQ(Click("All"), "ok click");
    ASSERT_EQ(t.scene(0, "notebook_injury_row", "2").reply, "ok");
    EXPECT_EQ(t.scene(0, "notebook_injury_rows").reply, "ok|Adams (YES)|Baker (YES)|Clark (NO)|Drew (YES)");
    EXPECT_EQ(t.host("snapshot Injuries " + png("notebook_injury.png")), "ok snapshot");
    ASSERT_EQ(Click("Cancel"), "ok click");
    const std::string cancelled = t.host_reply();
    EXPECT_EQ(cancelled.substr(0, cancelled.find(" option")), "ok result=0 marks=1101") << "the flips stay";

    // With its help topic: the check box keeps the option word, saved on
    // confirming with the last button (titled as the heading).
    Open("notebook_injury 460 Adams Baker", "Injuries");
    std::string shown = Describe();
    EXPECT_TRUE(has(control_of(shown, "Update injury and rest info"), "[ ]")) << shown;
    ASSERT_EQ(Click("Update injury and rest info"), "ok click");
    ASSERT_EQ(t.scene(0, "notebook_injury_row", "0").reply, "ok");
    ASSERT_EQ(Click("None"), "ok click");
    ASSERT_EQ(t.scene(0, "notebook_injury_row", "1").reply, "ok");
    ASSERT_EQ(Click("Rest Players"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=1 marks=01 option=1");
}

TEST_F(EntryDialogs, ScheduleParametersRefuseNumbersTheGeneratorCannotUse) {
    struct Case {
        const char* args;
        bool ok;
    } cases[] = {
        {"162 60 50 99", true}, {"0 60 50 99", false},   {"161 60 50 99", false}, {"162 60 50 0", false},
        {"162 101 50 99", false}, {"162 60 101 99", false}, {"162 60 50 100", false}, {"2 0 0 1", true},
    };
    for (const Case& c : cases) {
        Open(std::string("notebook_schedule ") + c.args, "Schedule Parameters");
        EXPECT_EQ(disabled(Describe(), "OK"), !c.ok) << c.args;
        ASSERT_EQ(Click("Cancel"), "ok click");
        const std::string reply = t.host_reply();
        EXPECT_TRUE(has(reply, "ok result=0 ")) << reply;
    }
    // Typing into the first field checks each change; OK stores all four.
    Open("notebook_schedule 162 60 50 99", "Schedule Parameters");
    EXPECT_EQ(t.host("snapshot \"Schedule Parameters\" " + png("notebook_schedule.png")), "ok snapshot");
    ASSERT_EQ(Click("162"), "ok click");
    ASSERT_EQ(t.host("type 161"), "ok type");
    EXPECT_TRUE(disabled(Describe(), "OK")) << Describe();
    ASSERT_EQ(t.host("key 8"), "ok key");
    ASSERT_EQ(t.host("type 4"), "ok type");
    EXPECT_FALSE(disabled(Describe(), "OK"));
    ASSERT_EQ(Click("OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=1 games=164 division=60 night=50 speed=99");
    // Without the division: 100 shown, greyed and disabled, left unread.
    Open("notebook_schedule 100 null 30 50", "Schedule Parameters");
    EXPECT_TRUE(has(control_of(Describe(), "100", 1), "(disabled)")) << Describe();
    ASSERT_EQ(Click("OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok result=1 games=100 division=-7 night=30 speed=50");
}

TEST_F(EntryDialogs, SubsetsWriteTheBlockOnlyOnOk) {
    // Home subset 2 kept, the visitors' "By Month" ticked.
    Open("notebook_subsets 001", "Subsets");
    std::string shown = Describe();
    EXPECT_TRUE(has(control_of(shown, "3"), "check")) << "subsets the host cannot read are numbered: " << shown;
    EXPECT_TRUE(has(control_of(shown, "2", 1), "[x]")) << "the home team's box from its byte";
    EXPECT_EQ(t.host("snapshot Subsets " + png("notebook_subsets.png")), "ok snapshot");
    ASSERT_EQ(Click("By Month", 0), "ok click");
    ASSERT_EQ(Click("OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok block=001000000000001000000000000011");
    // Closed another way: the block stays as it was.
    Open("notebook_subsets 1", "Subsets");
    ASSERT_EQ(Click("By Month", 1), "ok click");
    ASSERT_EQ(t.host("close Subsets"), "ok close");
    EXPECT_EQ(t.host_reply(), "ok block=100000000000000000000000000000");
}

TEST_F(EntryDialogs, RemoteQuickplayAgreedByTheHostPlaysOnToTheSixthInning) {
    hs::Screen& remote = t.display().screen();
    const WINDOW visitor = remote.find_window("Visitor Game");
    ASSERT_NE(visitor, NULL_WIN);
    // The host user fields first; his play press hands the turn over.
    ASSERT_EQ(t.scene(0, "game_command", std::to_string(SCREEN_PLAY)).reply, "ok");
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            const hs::MenuEntry* e = remote.menu_item(visitor, 314);
            return e && e->enabled && remote.find(visitor)->enabled;
        },
        TwoCopies::kWaitMs));
    // In manual entry mode Quickplay is refused, and the remote user is told.
    ASSERT_EQ(t.scene(0, "notebook_situation", "entry=0").reply, "ok");
    auto commands_done = [&] {
        const auto& tr = t.display().transcript();
        return std::count(tr.begin(), tr.end(), std::string("< RETURN E_COMMAND"));
    };
    const auto commands = commands_done();
    ASSERT_TRUE(remote.choose_menu(visitor, 314));
    WINDOW error = t.display().wait_window("Error", TwoCopies::kWaitMs);
    ASSERT_NE(error, NULL_WIN);
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(remote.snapshot(error, png("notebook_quickplay_refused.png")));
    ASSERT_TRUE(remote.click(ready_control(t, error, "OK")));
    // The refused command ends after the box is gone: a choice made before
    // then would find the screen still in it.
    ASSERT_TRUE(t.display().pump_until(
        [&] { return commands_done() > commands; }, TwoCopies::kWaitMs));
    EXPECT_EQ(t.host("echo told"), "echo told");
    EXPECT_EQ(remote.find_window("Quickplay"), NULL_WIN);
    ASSERT_EQ(t.scene(0, "notebook_situation", "entry=1").reply, "ok");
    const std::string before = t.scene(0, "notebook_game").reply;

    // The host user says no: nothing changes.
    ASSERT_TRUE(remote.choose_menu(visitor, 314));
    WINDOW q = t.display().wait_window("Quickplay", TwoCopies::kWaitMs);
    if (q == NULL_WIN) {
        const auto tr = t.display().transcript();
        std::string tail;
        for (size_t i = tr.size() > 30 ? tr.size() - 30 : 0; i < tr.size(); ++i) tail += tr[i] + "\n";
        FAIL() << tail << t.scene(1, "game_state").reply;
    }
    ASSERT_TRUE(remote.click(ready_control(t, q, "After Game")));
    ASSERT_TRUE(PlayEnabled(q));
    ASSERT_TRUE(remote.click(remote.find_control(q, "Play")));
    ASSERT_EQ(t.host("wait-enabled \"Quick Play\""), "");
    EXPECT_EQ(t.host("snapshot \"Quick Play\" " + png("notebook_quickplay_asked.png")), "ok snapshot");
    ASSERT_EQ(t.host("click \"Quick Play\" No"), "ok click");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(0, "notebook_game").reply, before);

    // Yes: the computer plays both sides, without the display, with dice
    // and splits automatic; what the users had is kept for the end of the
    // quick mode (the between-plays step ends it at the sixth).
    ASSERT_TRUE(remote.choose_menu(visitor, 314));
    q = t.display().wait_window("Quickplay", TwoCopies::kWaitMs);
    ASSERT_NE(q, NULL_WIN);
    ASSERT_TRUE(remote.click(ready_control(t, q, "Start of 6th Inning")));
    ASSERT_TRUE(PlayEnabled(q));
    ASSERT_TRUE(remote.click(remote.find_control(q, "Play")));
    ASSERT_EQ(t.host("wait-enabled \"Quick Play\""), "");
    ASSERT_EQ(t.host("click \"Quick Play\" Yes"), "ok click");
    auto after = t.scene(0, "notebook_game");
    for (int i = 0; i < 100 && std::stoi(after.at("inning")) < 6; ++i) {
        ASSERT_TRUE(t.settle());
        after = t.scene(0, "notebook_game");
    }
    const auto was = words(before);
    EXPECT_GE(std::stoi(after.at("inning")), 6);
    EXPECT_EQ(after.at("holds"), was.at("managers") + was.at("dice") + was.at("splits"));
    EXPECT_GT(std::stoi(after.at("pspointer")), std::stoi(was.at("pspointer")) + 20) << "five innings of plays";
}

}  // namespace

}  // namespace entry_dialogs_test
