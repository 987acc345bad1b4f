// What the application shows in the host user's own message boxes: errors
// raised while no display is connected, and font cache mismatches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "tessel/host.h"

namespace local_boxes_test {

// Holds each box posted during a test as "kind: text". SetUp empties it, so a count or index into
// it covers the running test only.
std::vector<std::string> g_boxes;

class LocalBoxes : public ::testing::Test {
public:
    void SetUp() override {
        axvt_app_reset();
        g_boxes.clear();
        // The lambda captures nothing and ignores its context argument, so the global list is the
        // one way it can hand boxes to the test.
        axvt_dm_set_poster([](const char* kind, const char* text, void*) {
            g_boxes.push_back(std::string(kind) + ": " + text);
        }, nullptr);
        axvt_vobj_set_attr(NULL_WIN, ATTR_ERRMSG_HANDLER, reinterpret_cast<long>(tsl_host_error_handler));
    }
    void TearDown() override {
        axvt_dm_set_poster(nullptr, nullptr);
        axvt_app_reset();
    }
};

TEST_F(LocalBoxes, ErrorsWithoutADisplayShowInALocalErrorBox) {
    axvt_errmsg_raise(NULL_WIN, 2, 0x00510000, "packeth", 42, "xvt_win_create");
    ASSERT_EQ(g_boxes.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a "begins with" check.
    // The first "error: " is the kind added by the poster, the second "Error: " opens the text
    // itself.
    EXPECT_EQ(g_boxes[0].rfind("error: Error: ", 0), 0u) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find("\nCategory:"), std::string::npos);
    EXPECT_NE(g_boxes[0].find("\nFunction:xvt_win_create\nFile:packeth line:42"), std::string::npos) << g_boxes[0];
    EXPECT_EQ(g_boxes[0].find("HOST APPLICATION"), std::string::npos);

    // A connection whose socket is closed is no display either.
    TSL_CONNECTION* c = tsl_connection_new();
    ASSERT_NE(c, nullptr);
    tsl_set_connection(axvt_task_win(), c);
    axvt_errmsg_raise(NULL_WIN, 2, 0x00510000, "packeth", 43, "xvt_win_create");
    // The list is not cleared between the two raises, so the second box takes the count from 1 to
    // 2.
    EXPECT_EQ(g_boxes.size(), 2u);
    // Detach before freeing, or the task window would keep the address of a freed connection.
    tsl_set_connection(axvt_task_win(), nullptr);
    tsl_connection_free(c);
}

TEST_F(LocalBoxes, FontCacheMismatchShowsALocalWarningBox) {
    TSL_CONNECTION* c = tsl_connection_new();
    ASSERT_NE(c, nullptr);
    TSL_FONT_REC* known = tsl_font_rec_new();
    known->ascent = 12;
    tsl_font_cache_add(c->objects, known);
    TSL_FONT_REC* claim = tsl_font_rec_new();
    // Both records are otherwise as tsl_font_rec_new made them, so the lookup matches them and 12
    // against 13 is the one difference to report.
    claim->ascent = 13;
    EXPECT_NE(tsl_font_cache_find(c->objects, claim), nullptr) << "the cached font is used all the same";
    EXPECT_EQ(g_boxes, std::vector<std::string>{"warning: Font cache entry mismatch for ascent"});
    tsl_font_rec_free(known);
    tsl_font_rec_free(claim);
    tsl_connection_free(c);
}

}  // namespace local_boxes_test
