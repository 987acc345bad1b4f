/*
 * Checks a table that hands out 32-bit ids for pointers and maps them back. An id stays unique for
 * the life of its table, a lookup must name the kind the id was issued under, and a released id
 * resolves to null. Each test builds its own table, so no state carries over.
 */
#include "tessel/core/handles.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(HandleTable, IdsAreNeverZeroMinusOneOrReused) {
    TslHandleTable t;
    int a = 0, b = 0;
    std::set<uint32_t> seen;
    for (int i = 0; i < 100; ++i) {
        uint32_t id = t.issue(TSL_ID_WINDOW, &a);
        ASSERT_NE(id, 0u);
        ASSERT_NE(id, 0xFFFFFFFFu);
        // insert reports false for a value already in the set, so releasing each id at once tests
        // that a freed id is not handed out again.
        EXPECT_TRUE(seen.insert(id).second);
        t.release(id);
    }
    uint32_t id = t.issue(TSL_ID_FONT, &b);
    EXPECT_EQ(seen.count(id), 0u);
    EXPECT_EQ(t.issue(TSL_ID_FONT, nullptr), 0u);
}

TEST(HandleTable, ResolvesOnlyLiveIdsOfTheirOwnKind) {
    TslHandleTable t;
    int win = 0, font = 0;
    uint32_t w = t.issue(TSL_ID_WINDOW, &win);
    uint32_t f = t.issue(TSL_ID_FONT, &font);
    EXPECT_EQ(t.resolve(w, TSL_ID_WINDOW), &win);
    EXPECT_EQ(t.resolve(f, TSL_ID_FONT), &font);
    EXPECT_EQ(t.resolve(w, TSL_ID_FONT), nullptr);
    EXPECT_EQ(t.resolve(f, TSL_ID_WINDOW), nullptr);
    EXPECT_EQ(t.resolve(0, TSL_ID_WINDOW), nullptr);
    EXPECT_EQ(t.resolve(0xFFFFFFFFu, TSL_ID_WINDOW), nullptr);
    EXPECT_EQ(t.resolve(12345, TSL_ID_WINDOW), nullptr);
    t.release(w);
    EXPECT_EQ(t.resolve(w, TSL_ID_WINDOW), nullptr);
    t.release(w);  // twice: ignored
    // Only the font is left: two issued, one released, and the repeated release does not lower the
    // count again.
    EXPECT_EQ(t.live(), 1u);
}

TEST(HandleTable, StopsIssuingRatherThanWrapping) {
    TslHandleTable t;
    int a = 0;
    // One below 0xFFFFFFFF, which is never issued, so the next id is the last one and the call
    // after it gets 0.
    t.set_next_for_test(0xFFFFFFFEu);
    EXPECT_EQ(t.issue(TSL_ID_IMAGE, &a), 0xFFFFFFFEu);
    EXPECT_EQ(t.issue(TSL_ID_IMAGE, &a), 0u);
    t.set_next_for_test(1);  // the table stays exhausted
    EXPECT_EQ(t.issue(TSL_ID_IMAGE, &a), 0u);
}

}  // namespace
