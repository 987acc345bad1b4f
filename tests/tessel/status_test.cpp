// The status strip's state, layout, texts and what it asks to be drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"
#include "tessel/core/log.h"
#include "platform/xvt/axvt.h"
#include "tessel/core/xvt_codec.h"
#include "tessel/status.h"

namespace status_test {

struct Drawn {
    int redraws = 0;
    std::vector<std::pair<int16_t, int>> lights;  // left edge, lit
    std::vector<std::string> texts;
    std::vector<int> frames;
};

// The callbacks capture nothing and find their Drawn through the context pointer, so d has to
// outlive the painter's use; the fixture removes the painter before drawn_ goes. p{} zeroes any
// member not set below.
TSL_STATUS_PAINTER painter_for(Drawn* d) {
    TSL_STATUS_PAINTER p{};
    p.redraw = [](void* c) { static_cast<Drawn*>(c)->redraws++; };
    p.light = [](void* c, const RCT* r, int lit) { static_cast<Drawn*>(c)->lights.emplace_back(r->left, lit); };
    p.text = [](void* c, int16_t, int16_t, const char* t) { static_cast<Drawn*>(c)->texts.emplace_back(t); };
    p.frame = [](void* c, int i, const RCT*) { static_cast<Drawn*>(c)->frames.push_back(i); };
    p.context = d;
    return p;
}

class StatusTest : public ::testing::Test {
public:
    void SetUp() override {
        RCT client{0, 0, 480, 640};
        TSL_STATUS_PAINTER p = painter_for(&drawn_);
        // The painter is in place before the strip is created, so its first drawing is recorded
        // too. Tests that count later paints therefore take a count beforehand or clear the
        // record.
        tsl_status_set_painter(&p);
        tsl_status_create(NULL_WIN, &client);
    }
    void TearDown() override {
        tsl_status_destroy();
        tsl_status_set_painter(nullptr);
        axvt_app_reset();
    }
    Drawn drawn_;
};

TEST_F(StatusTest, TextIsPaddedOrCutToFiftyCharacters) {
    const std::string sixty(60, 'x');
    // Sixty characters are cut to 50, the 17 of the second text get 33 blanks, and an empty text
    // becomes 50 blanks, which is what wipes an older text from the strip.
    const std::pair<std::string, std::string> cases[] = {
        {sixty, std::string(50, 'x')},
        {"Receiving data...", "Receiving data..." + std::string(50 - 17, ' ')},
        {"", std::string(50, ' ')},
    };
    for (const auto& [in, shown] : cases) {
        tsl_status_set_text(in.c_str());
        ASSERT_FALSE(drawn_.texts.empty());
        EXPECT_EQ(drawn_.texts.back(), shown);
        EXPECT_EQ(std::string(tsl_status()->text), shown);
    }
}

TEST_F(StatusTest, LightsRedrawOnlyWhenTheyChange) {
    tsl_status_read_on();
    tsl_status_read_on();
    tsl_status_write_on();
    tsl_status_read_off();
    tsl_status_write_off();
    tsl_status_write_off();
    using L = std::vector<std::pair<int16_t, int>>;
    // Six calls leave four paints: the second read_on and the second write_off find the light
    // already in that state. 10 and 23 are the left edges of the read and write lights.
    EXPECT_EQ(drawn_.lights, (L{{10, 1}, {23, 1}, {10, 0}, {23, 0}}));
}

TEST_F(StatusTest, StripStaysTwentyPixelsHighAtTheBottom) {
    EXPECT_EQ(tsl_status()->strip.top, 460);
    EXPECT_EQ(tsl_status()->strip.bottom, 480);
    int before = drawn_.redraws;
    RCT resized{0, 0, 300, 800};
    tsl_status_layout(&resized);
    const RCT& s = tsl_status()->strip;
    // The top follows from the bottom edge: 300 - 20 = 280, as 480 - 20 = 460 was before.
    EXPECT_EQ(s.top, 280);
    EXPECT_EQ(s.bottom, 300);
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.right, 800);
    EXPECT_EQ(drawn_.redraws, before + 1);
    RCT frame = tsl_status_frame_place();
    EXPECT_EQ(frame.left, 710);
    EXPECT_EQ(frame.right, 790);
}

TEST_F(StatusTest, WithoutAPictureThereIsNoAnimation) {
    EXPECT_EQ(tsl_status()->frame_count, 0);
    tsl_status_timer();
    EXPECT_TRUE(drawn_.frames.empty());
}

TEST_F(StatusTest, LogLinesShowUntilTheStripIsDestroyed) {
    std::string path = ::testing::TempDir() + "status_test.log";
    TSL_LOG* log = tsl_log_open(path.c_str(), "w");
    ASSERT_NE(log, nullptr);
    tsl_log(log, "Send Successful.");
    ASSERT_FALSE(drawn_.texts.empty());
    EXPECT_EQ(drawn_.texts.back().substr(0, 16), "Send Successful.");

    tsl_status_destroy();
    // Counted after the destroy, so anything drawn by the destroy itself is left out. TearDown
    // destroys once more, so a strip that is already gone has to be accepted there.
    size_t texts = drawn_.texts.size(), lights = drawn_.lights.size();
    tsl_log(log, "after");
    tsl_status_set_text("after");
    tsl_status_read_on();
    tsl_status_timer();
    EXPECT_EQ(drawn_.texts.size(), texts);
    EXPECT_EQ(drawn_.lights.size(), lights);
    tsl_log_close(log);
    std::remove(path.c_str());
}

TEST_F(StatusTest, LinesFasterThanAPersonReadsArePaintedAtTheLoopsTurnAndAllAreLogged) {
    TslFakeClock clock(5000);
    TslClock* previous = tsl_set_clock(&clock);
    // The strip is made anew under the fake clock, so the intervals below are measured from a
    // first paint at 5000. With a parent it also gets a window, and its lines can wait for the
    // event loop; the strip of SetUp, made with NULL_WIN, paints them at once.
    tsl_status_destroy();
    RCT client{0, 0, 480, 640};
    tsl_status_create(axvt_task_win(), &client);
    ASSERT_NE(tsl_status()->window, NULL_WIN);
    std::string path = ::testing::TempDir() + "status_turns.log";
    TSL_LOG* log = tsl_log_open(path.c_str(), "w");
    ASSERT_NE(log, nullptr);
    // Takes texts of at most 50 characters; with a longer one the unsigned subtraction would wrap
    // to a huge count.
    auto padded = [](const std::string& t) { return t + std::string(50 - t.size(), ' '); };
    drawn_.texts.clear();

    // Lines within the interval of the strip's last paint (its first
    // drawing): kept, and the latest painted when the loop turns.
    tsl_log(log, "Sending packet 1");
    tsl_log(log, "Sending packet 2");
    tsl_log(log, "Sending packet 3");
    EXPECT_TRUE(drawn_.texts.empty());
    axvt_process_pending_events(0);
    EXPECT_EQ(drawn_.texts, std::vector<std::string>{padded("Sending packet 3")});

    // A line after a quiet interval shows at once; the same line again is
    // nothing new to paint.
    clock.advance(TSL_STATUS_TEXT_INTERVAL_MS);
    tsl_log(log, "Receiving data...");
    tsl_log(log, "Receiving data...");
    EXPECT_EQ(drawn_.texts.back(), padded("Receiving data..."));
    EXPECT_EQ(drawn_.texts.size(), 2u);

    // A long task that never lets the loop turn: a line a millisecond
    // shows progress at most once an interval, and the last one at the
    // loop's next turn.
    drawn_.texts.clear();
    // The last line must not fall on the end of an interval, or it would be painted at once and
    // the check for a waiting line below would fail.
    const int lines = 950;
    for (int i = 0; i < lines; ++i) {
        clock.advance(1);
        tsl_log(log, "Line %d", i);
    }
    EXPECT_GE(drawn_.texts.size(), 2u) << "progress is shown meanwhile";
    // The clock moves 950 ms in all, and paints lie at least one interval apart; the 1 allows for
    // the remainder of the division.
    EXPECT_LE(drawn_.texts.size(), size_t(lines / TSL_STATUS_TEXT_INTERVAL_MS + 1));
    const std::string last = padded("Line " + std::to_string(lines - 1));
    EXPECT_NE(drawn_.texts.back(), last) << "the last line came within the interval";
    axvt_process_pending_events(0);
    EXPECT_EQ(drawn_.texts.back(), last) << "the strip ends showing the last line";
    EXPECT_EQ(axvt_queued_events(), 0);

    // A line still waiting when the strip goes is painted by nobody.
    tsl_log(log, "Closing");
    size_t painted = drawn_.texts.size();
    tsl_status_destroy();
    axvt_process_pending_events(0);
    EXPECT_EQ(drawn_.texts.size(), painted);

    tsl_log_close(log);
    // Read after the close, when buffered lines have reached the file: 3 + 2 + 950 + 1 = 956.
    std::ifstream in(path);
    int logged = 0;
    for (std::string line; std::getline(in, line);) ++logged;
    EXPECT_EQ(logged, 3 + 2 + lines + 1) << "every line is in the log";
    std::remove(path.c_str());
    tsl_set_clock(previous);
}

TEST_F(StatusTest, TheStripIsAWindowOfTheTaskWindowThatEndsWithIt) {
    tsl_status_destroy();
    tsl_status_create(axvt_task_win());
    WINDOW strip = tsl_status()->window;
    ASSERT_NE(strip, NULL_WIN);
    EXPECT_EQ(axvt_vobj_get_parent(strip), axvt_task_win());
    EVENT update{};
    update.type = E_UPDATE;
    int before = drawn_.redraws;
    axvt_win_dispatch_event(strip, &update);
    EXPECT_EQ(drawn_.redraws, before + 1);

    // The window is destroyed directly, not through tsl_status_destroy, so the strip has to learn
    // of it and clear exists; otherwise write_on would still ask for a light.
    axvt_win_destroy(strip);
    EXPECT_EQ(tsl_status()->exists, 0);
    size_t lights = drawn_.lights.size();
    tsl_status_write_on();
    EXPECT_EQ(drawn_.lights.size(), lights);
}

TEST_F(StatusTest, ListsReadFromTheWireShowDownloadingList) {
    TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, 0);
    SLIST list = xvt_slist_create();
    xvt_slist_add_at_pos(list, -1, "one", 1);
    tsl_put_slist(p, list);
    xvt_slist_destroy(list);
    // Drops what the strip drew so far, so the two texts counted below come from tsl_get_slist:
    // the notice while it reads, then blanks to clear it.
    drawn_.texts.clear();
    SLIST got = tsl_get_slist(p);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(drawn_.texts.size(), 2u);
    EXPECT_EQ(drawn_.texts[0], "Downloading List..." + std::string(50 - 19, ' '));
    EXPECT_EQ(drawn_.texts[1], std::string(50, ' '));
    xvt_slist_destroy(got);
    tsl_packet_free(p);
}

}  // namespace status_test
