// The colour chooser runs on the copy that calls it: the host user's
// chooser stays on the host's screen.
#include <gtest/gtest.h>

#include "tests/ui/two_copies.h"

namespace {

class ColorChooser : public TwoCopiesTest {};

TEST_F(ColorChooser, StandardColourThenOkAnswersItAndCancelTheGivenColour) {
    ASSERT_EQ(t.host("choosecolor 00ff00"), "ok choosecolor");
    ASSERT_EQ(t.host("wait-window Color"), "");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.display().screen().find_window("Color"), NULL_WIN) << "nothing on the remote user's screen";
    EXPECT_EQ(t.host("snapshot Color " + t.root() + "/color.png"), "ok snapshot");
    EXPECT_EQ(t.host("click Color Navy"), "ok click");
    EXPECT_EQ(t.host("click Color OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "color 000080");

    ASSERT_EQ(t.host("choosecolor 123456"), "ok choosecolor");
    ASSERT_EQ(t.host("wait-enabled Color"), "");
    EXPECT_EQ(t.host("click Color Red"), "ok click");
    EXPECT_EQ(t.host("click Color Cancel"), "ok click");
    EXPECT_EQ(t.host_reply(), "color 123456");
    EXPECT_EQ(t.state()["foreign"], "0");
}

}  // namespace
