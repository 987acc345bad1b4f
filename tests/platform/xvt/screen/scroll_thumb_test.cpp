// The scroll bar's thumb against what its list shows: the part in view of
// the whole, the whole track when everything is in view.
#include <gtest/gtest.h>

#include "platform/xvt/screen/scroll_thumb.h"

namespace {

TEST(ScrollThumb, TheShareInViewOfTheWhole) {
    // A bar 116 long and 16 thick: a track of 84 between the arrows.
    struct Case {
        const char* name;
        int min, max, pos, proportion;
        int at, size;
    } cases[] = {
        {"no rows", 0, 0, 0, 5, 16, 84},
        {"one row of five in view", 0, 1, 0, 5, 16, 84},
        {"five rows, five in view", 0, 5, 0, 5, 16, 84},
        {"five rows, a proportion never set", 0, 5, 0, 0, 16, 16},
        {"ten rows, five in view, at the top", 0, 10, 0, 5, 16, 42},
        {"ten rows, five in view, at the end", 0, 10, 5, 5, 58, 42},
        {"a position past the end stays on the track", 0, 10, 9, 5, 58, 42},
        {"160 days, 12 in view: never thinner than the bar is thick", 0, 160, 0, 12, 16, 16},
        {"160 days at the end", 0, 160, 148, 12, 84, 16},
        {"a range that does not start at 0", 10, 20, 15, 5, 58, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hs::ThumbSpan t = hs::scroll_thumb(116, 16, c.min, c.max, c.pos, c.proportion);
        EXPECT_EQ(t.at, c.at);
        EXPECT_EQ(t.size, c.size);
    }
}

}  // namespace
