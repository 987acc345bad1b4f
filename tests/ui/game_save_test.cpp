// Saving a game in progress through both copies: a play leaves the game
// changed, so the host user's "Save Game" comes on and writes the save file,
// and closing a screen of a changed game asks the host user first.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/ui/two_copies.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSaveGame = 32004, kRestoreGame = 32002;

class GameSave : public TwoCopiesTest {
protected:
    GameSave() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void SetUp() override {
        TwoCopiesTest::SetUp();
        ASSERT_EQ(t.scene(0, "game_start", "0 0").reply.rfind("ok game", 0), 0u);
        ASSERT_EQ(t.scene(1, "game_open").reply.rfind("ok ready=1", 0), 0u);
        ASSERT_EQ(t.scene(0, "game_open").reply.rfind("ok ready=1", 0), 0u);
        ASSERT_TRUE(settle());
        visitor = t.display().screen().find_window("Visitor Game");
        ASSERT_NE(visitor, NULL_WIN);
    }
    std::string Plays() { return t.scene(0, "game_state")["pspointer"]; }
    // One play: the host user's defence is ready, the remote user swings.
    void OnePlay() {
        const std::string before = Plays();
        ASSERT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
        ASSERT_TRUE(settle());
        ASSERT_TRUE(t.display().screen().choose_menu(visitor, 301));
        for (int tries = 0; tries < 20 && Plays() == before; ++tries) ASSERT_TRUE(settle());
        ASSERT_NE(Plays(), before);
        for (int tries = 0; tries < 20 && t.scene(0, "game_state")["mask"] != "ffffffffffffffff"; ++tries)
            ASSERT_TRUE(settle());
        ASSERT_EQ(t.scene(0, "game_state")["mask"], "ffffffffffffffff") << "the host user's screen takes input again";
    }
    fs::path SaveFile() { return fs::path(t.root()) / "data/game/pickup.sav"; }

    WINDOW visitor = NULL_WIN;
};

TEST_F(GameSave, APlayTurnsSaveGameOnAndTheHostUserSavesFromHisMenu) {
    EXPECT_EQ(t.host("menu \"Home Game\" " + std::to_string(kSaveGame)).rfind("error", 0), 0u)
        << "nothing to save before the first play";
    EXPECT_FALSE(fs::exists(SaveFile()));
    OnePlay();
    EXPECT_EQ(t.host("menu \"Home Game\" " + std::to_string(kSaveGame)), "ok menu");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(fs::exists(SaveFile()));
    EXPECT_GT(fs::file_size(SaveFile()), 0u);
    EXPECT_EQ(t.host("menu \"Home Game\" " + std::to_string(kSaveGame)).rfind("error", 0), 0u)
        << "saved: off again until the next play";
}

TEST_F(GameSave, ClosingAChangedGameAsksTheHostUser) {
    OnePlay();
    // The remote user's close box: the host user is asked, and cancels.
    ASSERT_EQ(t.host("answer 2"), "ok answer");
    ASSERT_TRUE(t.display().screen().close(visitor));
    ASSERT_TRUE(settle());
    EXPECT_NE(t.host("posted").find("ask \"Save game before closing?\""), std::string::npos);
    EXPECT_NE(t.display().screen().find(visitor), nullptr) << "cancelled: the screen stays";
    // Asked again, he saves: the file is written and the screen goes.
    ASSERT_EQ(t.host("answer 0"), "ok answer");
    ASSERT_TRUE(t.display().screen().close(visitor));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(fs::exists(SaveFile()));
}

// A saved game restored: once both screens stand, each play-by-play box
// tells where the game resumes.
TEST_F(GameSave, ARestoredGameTellsBothScreensWhereItResumes) {
    OnePlay();
    ASSERT_EQ(t.host("menu \"Home Game\" " + std::to_string(kSaveGame)), "ok menu");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(fs::exists(SaveFile()));
    // Both screens closed: the game is saved, nobody is asked.
    ASSERT_EQ(t.host("close \"Home Game\""), "ok close");
    ASSERT_TRUE(settle());
    if (t.display().screen().find(visitor)) {
        ASSERT_TRUE(t.display().screen().close(visitor));
        ASSERT_TRUE(settle());
    }
    ASSERT_EQ(t.state()["duringgame"], "0");
    ASSERT_EQ(t.host("answer-text pickup.sav"), "ok answer-text");
    ASSERT_EQ(t.host("menu Manager " + std::to_string(kRestoreGame)), "ok menu");
    ASSERT_TRUE(settle());
    ASSERT_EQ(t.state()["duringgame"], "1");
    const std::string resumes = "The~game~resumes~in~the~top~of~inning~1.";
    for (int side : {0, 1}) {
        const std::string lines = t.scene(side, "pbp_lines").reply;
        EXPECT_NE(lines.find(resumes), std::string::npos) << "side " << side << ": " << lines;
    }
}

}  // namespace
