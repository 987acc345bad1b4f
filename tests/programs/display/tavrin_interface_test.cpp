// The display's side of libTavrin.so's interface, called as the library
// calls it, with its effects read back from the headless screen.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "programs/display/tavrin_interface.h"
#include "platform/xvt/util/clock.h"

namespace {

using dsp::tavrin_attach;
using dsp::tavrin_detach;

// Callers give left before top, but RCT is filled top first, so the arguments are reordered here:
// rct(0, 0, 200, 150) becomes {0, 0, 150, 200}, 200 wide and 150 high. Each value is cast to
// int16_t and has to fit it.
RCT rct(int left, int top, int right, int bottom) {
    return RCT{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}
uintptr_t u(WINDOW w) { return reinterpret_cast<uintptr_t>(w); }

// Gives each test a fresh headless screen with three windows. They are created in the order other,
// game, chat, and the listing test depends on that order as well as on chat being modeless.
struct Desk : ::testing::Test {
    hs::Screen screen{true};
    const TavrinDisplayInterface& d = *tavrin_display_interface();
    WINDOW game{}, chat{}, other{};
    void SetUp() override {
        tavrin_attach(&screen);
        auto none = [](WINDOW, EVENT*) { return 0L; };
        other = screen.create_window(W_DOC, rct(0, 0, 100, 100), "Standings", NULL_WIN, 0, EM_ALL, none);
        game = screen.create_window(W_DOC, rct(0, 0, 200, 150), "Visitors at Home", NULL_WIN, 0, EM_ALL, none);
        chat = screen.create_window(WD_MODELESS, rct(0, 0, 100, 80), "Chat with Home", NULL_WIN, 0, EM_ALL, none);
        // Runs the event queue before the test body starts; the timer test later expects queued()
        // to be 0.
        screen.dispatch();
        // Tests compare pixels against this known background, and the sprite test records it as
        // its reference before drawing anything.
        screen.clear(game, TAVRIN_GRASS_COLOR);
    }
    // The listing test has already detached by the time this runs, so detaching the same screen
    // twice has to be accepted.
    void TearDown() override { tavrin_detach(&screen); }
    static constexpr COLOR TAVRIN_GRASS_COLOR = dsp::TAVRIN_GRASS;
    // The result of find is used unchecked, so w must be a window that still exists.
    hs::Rgb px(WINDOW w, int x, int y) { return screen.find(w)->canvas->pixel(x, y); }
    // Collects pixels row by row, with r and b exclusive: 18, 18, 27, 27 gives 9 by 9, or 81
    // pixels. Two areas compare equal only if they have the same shape and were read in the same
    // order.
    std::vector<hs::Rgb> area(WINDOW w, int l, int t, int r, int b) {
        std::vector<hs::Rgb> v;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) v.push_back(px(w, x, y));
        return v;
    }
};

TEST_F(Desk, TheInterfaceIsVersionedAndComplete) {
    EXPECT_EQ(d.version, TAVRIN_DISPLAY_INTERFACE_VERSION);
    EXPECT_EQ(d.size, sizeof(TavrinDisplayInterface));
    // Every member after version and size is a function pointer, all set.
    constexpr size_t n = (sizeof(TavrinDisplayInterface) - 8) / sizeof(void*);
    // Copying the bytes checks the members without naming them, so a function added later is
    // covered too. The offset of 8 holds only while version and size fill exactly 8 bytes and
    // pointers alone follow.
    void* fns[n];
    std::memcpy(fns, reinterpret_cast<const char*>(&d) + 8, sizeof fns);
    for (size_t i = 0; i < n; ++i) EXPECT_NE(fns[i], nullptr) << i;
}

TEST_F(Desk, WindowsAreListedByScopeInOrderOfCreationWithTheirTitles) {
    uintptr_t out[8] = {};
    // The task scope leaves out the modeless chat window, hence 2 of the 3 windows.
    ASSERT_EQ(d.list_windows(TAVRIN_WINDOWS_OF_TASK, out, 8), 2);
    EXPECT_EQ(out[0], u(other));
    EXPECT_EQ(out[1], u(game));
    screen.raise(other);  // stacking does not change the order
    // The result is the number of windows that exist, not the number written: with room for one,
    // out gets one entry and the call still returns 3. The later call with nullptr and 0 uses this
    // to ask for the count alone.
    ASSERT_EQ(d.list_windows(TAVRIN_WINDOWS_OF_SCREEN, out, 1), 3);
    EXPECT_EQ(out[0], u(other));
    EXPECT_EQ(d.task_window(), u(screen.task_window()));

    // Eight bytes hold seven characters and the terminator. A shortened title still returns 1; 0
    // means that there is no such window.
    char title[8];
    EXPECT_EQ(d.window_title(u(game), title, sizeof title), 1);
    EXPECT_STREQ(title, "Visitor");  // cut to the buffer
    EXPECT_EQ(d.window_title(0x7777, title, sizeof title), 0);
    EXPECT_EQ(d.window_is_valid(u(chat)), 1);
    screen.destroy(chat);
    EXPECT_EQ(d.window_is_valid(u(chat)), 0);
    EXPECT_EQ(d.list_windows(TAVRIN_WINDOWS_OF_SCREEN, nullptr, 0), 2);

    // Without a screen there are no windows at all.
    tavrin_detach(&screen);
    EXPECT_EQ(d.list_windows(TAVRIN_WINDOWS_OF_SCREEN, out, 8), 0);
    // The game window still exists on the screen at this point; it counts as invalid because the
    // interface no longer has a screen to look it up in.
    EXPECT_EQ(d.window_is_valid(u(game)), 0);
    EXPECT_EQ(d.bitmap_create(u(game), 9, 9), 0u);
}

TEST_F(Desk, AMinimisedWindowIsRestoredAndRepainted) {
    screen.set_minimized(chat, true);
    EXPECT_EQ(d.window_is_minimized(u(chat)), 1);
    // Nothing is pending while the window is minimised, so the update found after window_restore
    // must come from the restore.
    EXPECT_FALSE(screen.update_pending(chat, nullptr));
    d.window_restore(u(chat));
    EXPECT_EQ(d.window_is_minimized(u(chat)), 0);
    EXPECT_TRUE(screen.update_pending(chat, nullptr));
}

TEST_F(Desk, SpritesExistForEveryFrameOfTheAnimationAndNoOtherId) {
    std::set<int32_t> have;
    // The valid ids are 2001 to 2008, 2101 to 2108, 2201 to 2211 and 2301 to 2311. The loop below
    // also tries the gaps between these runs and the ids on either side of them.
    for (int first : {2001, 2101}) for (int i = 0; i < 8; ++i) have.insert(first + i);
    for (int first : {2201, 2301}) for (int i = 0; i < 11; ++i) have.insert(first + i);
    for (int32_t id = 1990; id < 2320; ++id)
        EXPECT_EQ(d.draw_resource(u(game), id, 0, 0, TAVRIN_ROP_COPY), have.count(id) ? 1 : 0) << id;
    EXPECT_EQ(d.draw_resource(0x7777, 2001, 0, 0, TAVRIN_ROP_COPY), 0);

    // Frames differ from each other; the other side's frames are mirrored.
    auto canvas = [&](int32_t id) { return screen.find(dsp::tavrin_sprite(id))->canvas.get(); };
    const hs::Canvas* a = canvas(2001);
    ASSERT_EQ(a->width(), dsp::TAVRIN_PITCHER_WIDTH);
    ASSERT_EQ(canvas(2201)->width(), dsp::TAVRIN_BATTER_WIDTH);
    int differ = 0, mirrored = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            // Each comparison adds 0 or 1. The mirrored count pairs column x with column width - 1
            // - x of the same row, and more than 95 in 100 pixels have to match, not all of them.
            differ += a->pixel(x, y) != canvas(2005)->pixel(x, y);
            mirrored += a->pixel(x, y) == canvas(2101)->pixel(a->width() - 1 - x, y);
        }
    EXPECT_GT(differ, 20);
    EXPECT_GT(mirrored, a->width() * a->height() * 95 / 100);
    EXPECT_NE(canvas(2201)->pixel(24, 30), canvas(2201)->pixel(0, 0));  // a figure on the grass
}

TEST_F(Desk, SpritesAreCopiedOrInvertedOntoTheWindow) {
    // Has to be read before the window is cleared to white, while it still shows the plain grass
    // from SetUp.
    auto before = area(game, 10, 10, 10 + dsp::TAVRIN_BATTER_WIDTH, 10 + dsp::TAVRIN_BATTER_HEIGHT);
    screen.clear(game, 0xFFFFFF);
    ASSERT_EQ(d.draw_resource(u(game), 2203, 10, 10, TAVRIN_ROP_COPY), 1);
    const hs::Canvas* sprite = screen.find(dsp::tavrin_sprite(2203))->canvas.get();
    EXPECT_EQ(px(game, 10, 10), sprite->pixel(0, 0));
    // Window position 34, 40 less the drawing origin 10, 10 is sprite position 24, 30, where the
    // previous test finds the figure in frame 2201.
    EXPECT_EQ(px(game, 34, 40), sprite->pixel(24, 30));
    EXPECT_EQ(px(game, 9, 9), 0xFFFFFFu);
    // Inverting twice leaves the window as it was.
    screen.clear(game, TAVRIN_GRASS_COLOR);
    d.draw_resource(u(game), 2203, 10, 10, TAVRIN_ROP_INVERT);
    // Inverting combines the colours by exclusive or, so equal colours give 0. The second drawing
    // combines 0 with grass and gives grass again.
    EXPECT_EQ(px(game, 10, 10), 0u);  // grass on grass
    d.draw_resource(u(game), 2203, 10, 10, TAVRIN_ROP_INVERT);
    EXPECT_EQ(area(game, 10, 10, 10 + dsp::TAVRIN_BATTER_WIDTH, 10 + dsp::TAVRIN_BATTER_HEIGHT), before);
}

TEST_F(Desk, BitmapsSaveAnAreaAndPutItBack) {
    DRAW_CTOOLS t = screen.draw_ctools(game);
    t.brush = CBRUSH{PAT_SOLID, 0xFF0000};
    screen.set_draw_ctools(game, t);
    // The rectangle starts at 20, 20 and the saved area at 18, 18, so the area holds both
    // background and rectangle and a shifted copy would show.
    screen.draw_rect(game, rct(20, 20, 30, 30));
    t.mode = M_XOR;  // the application's tools stay as it set them
    screen.set_draw_ctools(game, t);
    auto saved = area(game, 18, 18, 27, 27);

    uint32_t b = d.bitmap_create(u(game), 9, 9), c = d.bitmap_create(u(game), 4, 4);
    EXPECT_NE(b, 0u);
    EXPECT_NE(c, b);
    d.bitmap_from_window(b, u(game), 18, 18, 9, 9);
    screen.clear(game, 0x0000FF);
    // The window's own mode is still M_XOR here. Drawing with it would mix the saved pixels with
    // the blue; the match below shows that they replace it.
    d.bitmap_to_window(b, u(game), 18, 18);
    EXPECT_EQ(area(game, 18, 18, 27, 27), saved);
    // The bitmap covers 18 to 26 in both directions, so 27, 27 is the first pixel past its corner
    // and keeps the blue.
    EXPECT_EQ(px(game, 27, 27), 0x0000FFu);
    EXPECT_EQ(screen.draw_ctools(game).mode, M_XOR);
    // Elsewhere, and not after it is freed.
    d.bitmap_to_window(b, u(game), 100, 100);
    EXPECT_EQ(area(game, 100, 100, 109, 109), saved);
    d.bitmap_destroy(b);
    screen.clear(game, 0x0000FF);
    // A freed handle is ignored in both directions, and the window stays blue.
    d.bitmap_to_window(b, u(game), 18, 18);
    d.bitmap_from_window(b, u(game), 0, 0, 9, 9);
    EXPECT_EQ(px(game, 20, 20), 0x0000FFu);
    // An empty size yields handle 0, the same answer as when no screen is attached.
    EXPECT_EQ(d.bitmap_create(u(game), 0, 9), 0u);
    EXPECT_GT(d.bitmap_create(u(game), 9, 9), c);  // never reused
}

TEST_F(Desk, EllipsesAreOutlinedAndFilledSolidOrHatchedOnTheBackground) {
    d.draw_ellipse(u(game), 10, 10, 41, 41, 0x000000, 0xFF0000, TAVRIN_HATCH_HORIZONTAL, 0xFFFFFF);
    EXPECT_EQ(px(game, 25, 10), 0x000000u);  // outline
    std::set<hs::Rgb> inside;
    // Column 25 runs through the middle of the ellipse, and rows 15 to 35 stay clear of its
    // outline, so only hatch lines and the background between them are met.
    for (int y = 15; y < 36; ++y) inside.insert(px(game, 25, y));
    EXPECT_EQ(inside, (std::set<hs::Rgb>{0xFF0000, 0xFFFFFF}));
    EXPECT_EQ(px(game, 10, 10), TAVRIN_GRASS_COLOR);  // outside the ellipse
    d.draw_ellipse(u(game), 60, 10, 65, 15, 0x000000, 0x000000, TAVRIN_HATCH_SOLID, 0xFFFFFF);
    EXPECT_EQ(px(game, 62, 12), 0x000000u);
}

TEST_F(Desk, TimersMessagesAndTheClockAreTheDisplays) {
    TslFakeClock clock(5000);
    TslClock* old = tsl_set_clock(&clock);
    // The hook is a plain function pointer, so its lambda cannot capture a local vector; a static
    // one has to be emptied before use.
    static std::vector<std::string> seen;
    seen.clear();
    d.set_message_hook([](uintptr_t, uint32_t m, uintptr_t wp, intptr_t) -> int16_t {
        seen.push_back(std::to_string(m) + ":" + std::to_string(wp));
        return 1;
    });
    d.timer_start(u(game), 1000, 1000);
    EXPECT_TRUE(screen.native_timer_running(game, 1000));
    clock.advance(1000);
    screen.run_timers();
    EXPECT_EQ(screen.queued(), 0u);  // no event for the application
    screen.set_focus(game);
    // One key reaches the hook as three messages, 256, 258 and 257, each carrying 97, the code of
    // 'a'. Deactivating the application then gives 28 three times, as many as there are windows,
    // and destroying game gives the closing 2.
    screen.key('a');
    screen.activate_app(false);
    d.timer_stop(u(game), 1000);
    EXPECT_FALSE(screen.native_timer_running(game, 1000));
    screen.destroy(game);
    // Timer ticks stay with the display; keys, activation and destruction reach the hook.
    EXPECT_EQ(seen, (std::vector<std::string>{"256:97", "258:97", "257:97", "28:0", "28:0", "28:0", "2:0"}));

    // 5000 at the start plus the 1000 advanced. Sleeping moves the fake clock on instead of
    // waiting, which gives 6250 next.
    EXPECT_EQ(d.clock_now_ms(), 6000);
    d.clock_sleep_ms(250);
    EXPECT_EQ(clock.now_ms(), 6250);
    TslFakeClock library(70);  // the library's own time, when one is set
    // From here the interface uses this clock alone: 70 plus 30 gives 100, while the other clock
    // stays at 6250. Passing nullptr returns to the shared clock, and has to happen before library
    // goes out of scope.
    dsp::tavrin_set_clock(&library);
    d.clock_sleep_ms(30);
    EXPECT_EQ(d.clock_now_ms(), 100);
    EXPECT_EQ(clock.now_ms(), 6250);
    dsp::tavrin_set_clock(nullptr);
    EXPECT_EQ(d.clock_now_ms(), 6250);

    d.post_error("Error (file not found) opening sound 'bat.wav'");
    d.post_note("n");
    ASSERT_EQ(screen.posted().size(), 2u);
    EXPECT_EQ(screen.posted()[0].kind, "error");
    EXPECT_EQ(screen.posted()[0].text, "Error (file not found) opening sound 'bat.wav'");
    EXPECT_EQ(screen.posted()[1].kind, "note");
    // The fake clock is a local, so the previous one must be back in place before the test
    // returns.
    tsl_set_clock(old);
}

}  // namespace
