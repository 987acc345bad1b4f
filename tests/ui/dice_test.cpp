// The dice on the remote user's game screen tumble through frames drawn
// from the host's random numbers (its stream for everything but play
// resolution), so that showing them never changes how a seeded game goes.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/two_copies.h"

namespace {

class Dice : public TwoCopiesTest {
protected:
    Dice() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
};

TEST_F(Dice, TumblingFramesComeFromTheHostsRandomNumbersAndLeaveThePlaysOwnAlone) {
    for (const char* seeds : {"11 29 12", "4242 7 12"}) {
        auto shown = t.scene(1, "dice_tumble", seeds);
        ASSERT_TRUE(shown.ok()) << shown.reply;
        auto drawn = t.scene(1, "dice_draws", seeds);
        ASSERT_TRUE(drawn.ok()) << drawn.reply;
        EXPECT_EQ(shown["frames"], drawn["frames"]) << seeds;
        EXPECT_EQ(shown["next"], drawn["next"]) << "the play's stream is untouched: " << seeds;
        EXPECT_EQ(shown["face"], "18") << "a face is its picture, 4 + 14";
    }
    // Different seeds, different tumbles: not a fixed sequence.
    EXPECT_NE(t.scene(1, "dice_tumble", "11 29 12")["frames"], t.scene(1, "dice_tumble", "11 30 12")["frames"]);
    ASSERT_TRUE(settle());
}

}  // namespace
