// The display's hook library at work: a game-screen application (in its own
// process, on the real clock) sends sounds, a level check, a ballpark
// picture, a play and a chat alert; the display stand-in (here, on fake
// time) hands them to libTavrin.so, which draws on the headless screen.
// The calls the library made and the screen's pixels are the evidence; a
// long exposure of the animation is written as PNG.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "programs/display/display.h"
#include "programs/display/tavrin_interface.h"
#include "platform/xvt/util/clock.h"
#include "tessel/image/checksum.h"
#include "tests/e2e/ball_app.h"
#include "programs/display/idle_barrier.h"

namespace {

namespace fs = std::filesystem;

const char* const kSounds[] = {"crowd2", "crowd3", "crowd4", "crowd5", "hr1",  "peanuts", "split",  "tele",
                               "yearbook", "hotdogs", "dice", "roll", "usa", "canada", "ballgame"};  // no bat

// What the library did, and every pixel it changed while the play ran.
struct Recorder {
    hs::Screen* screen = nullptr;
    WINDOW game = NULL_WIN;
    std::vector<std::string> calls;           // on any window
    std::vector<hs::Rgb> before, exposure;    // the game window before the play; the long exposure
    int width = 0, height = 0;

    void operator()(const dsp::TavrinCall& c) {
        calls.push_back(c.text);
        if (!game) game = screen->find_window("Visitors at Home");
        const hs::Canvas* canvas = game ? screen->find(game)->canvas.get() : nullptr;
        if (!canvas) return;
        // The animation's first call is its first save-under bitmap.
        if (before.empty() && c.text.rfind("bitmap ", 0) == 0) {
            width = canvas->width(), height = canvas->height();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) before.push_back(canvas->pixel(x, y));
            exposure = before;
        }
        bool drawing = c.text.rfind("sprite", 0) == 0 || c.text.rfind("ellipse", 0) == 0;
        if (before.empty() || !drawing || c.window != game) return;
        for (int y = std::max<int>(0, c.area.top); y < std::min<int>(height, c.area.bottom); ++y)
            for (int x = std::max<int>(0, c.area.left); x < std::min<int>(width, c.area.right); ++x) {
                hs::Rgb p = canvas->pixel(x, y);
                if (p != before[size_t(y * width + x)]) exposure[size_t(y * width + x)] = p;
            }
    }
    std::vector<std::string> matching(const std::string& pattern) const {
        std::vector<std::string> out;
        std::regex re(pattern);
        for (const std::string& c : calls)
            if (std::regex_search(c, re)) out.push_back(c);
        return out;
    }
};

std::string transcript(const dsp::Display& d) {
    std::string t;
    for (const std::string& l : d.transcript()) t += l + "\n";
    return t;
}

TEST(TavrinSession, UserPacketsTakeEffectOnTheDisplaysScreen) {
    fs::path base = fs::temp_directory_path() / ("tavrin_e2e_" + std::to_string(getpid()));
    fs::path out = fs::path(KV_BINARY_DIR) / "tavrin_session";
    fs::remove_all(base);
    // The game's folder goes however the test ends (the child leaves
    // through _exit and never removes it).
    struct RemoveBase {
        fs::path base;
        ~RemoveBase() {
            std::error_code ec;
            fs::remove_all(base, ec);
        }
    } remove_base{base};
    fs::create_directories(base / "data");
    fs::create_directories(out);
    for (const char* s : kSounds) std::ofstream(base / "data" / (std::string(s) + ".wav")) << "RIFF";
    XVT_LIMAGE park = ball_app_park_picture();
    ASSERT_TRUE(xvt_limage_write_bmp(park, (base / "data" / "park.bmp").c_str()));
    uint32_t park_checksum = tsl_image_checksum(park);
    xvt_limage_destroy(park);

    BallApp app;
    ASSERT_TRUE(app.listen());
    // settle() ends on the application's answer that it has nothing left.
    dsp::Display* display = nullptr;
    dsp::ChildIdleBarrier barrier([&] { return display ? display->counters().events_sent : 0; },
                                  [&] { return !display || dsp::answered_all(*display); });
    app.answer_idle_on(barrier.child_end());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app.run();
        if (!app.failure.empty()) std::fprintf(stderr, "application: %s\n", app.failure.c_str());
        _exit(app.finished && app.picture_from_cache ? 0 : 1);
    }
    barrier.child_started();

    // The display runs in the game's folder; the library's waits on fake
    // time (the connection on real time, as its peer's). Both are put back
    // (and the application stopped) however the test ends.
    TslFakeClock clock(1000);
    dsp::tavrin_set_clock(&clock);
    struct Restore {
        fs::path here;
        pid_t child;
        int status = 0;
        ~Restore() {
            dsp::tavrin_set_clock(nullptr);
            fs::current_path(here);
            if (child > 0) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
            }
        }
    } restore{fs::current_path(), child};
    fs::current_path(base);
    {
        dsp::Options o;
        o.tavrin_path = KV_LIBTAVRIN;
        o.fixed_metrics = true;
        o.settle_timeout_ms = 60000;
        o.handshake_timeout_ms = 60000;
        dsp::Display d(o);
        display = &d;
        d.set_barrier(&barrier);
        ASSERT_EQ(d.error(), "");
        hs::Screen& s = d.screen();
        Recorder rec;
        rec.screen = &s;
        dsp::tavrin_set_observer([&](const dsp::TavrinCall& c) { rec(c); });
        struct Unobserve {  // before the recorder goes, however the block ends
            ~Unobserve() { dsp::tavrin_set_observer(nullptr); }
        } unobserve;
        ASSERT_TRUE(d.connect("127.0.0.1", app.port()));
        ASSERT_TRUE(d.start()) << d.error();
        WINDOW game = d.wait_window("Visitors at Home", 60000);
        ASSERT_NE(game, NULL_WIN);
        WINDOW chat = d.wait_window("Chat with Visitors", 60000);
        ASSERT_NE(chat, NULL_WIN);
        ASSERT_TRUE(d.settle()) << transcript(d);

        // Sounds: opened from the data folder (the missing one reported),
        // the hook installed and the one-second timer on the game window.
        ASSERT_EQ(s.posted().size(), 1u);  // and nothing for the level check
        EXPECT_EQ(s.posted()[0].kind, "error");
        EXPECT_EQ(s.posted()[0].text, "Error (file not found) opening sound '" + (base / "data" / "bat.wav").string() + "'");
        EXPECT_TRUE(s.native_timer_running(game, 1000));
        ASSERT_GE(rec.calls.size(), 3u);
        EXPECT_EQ(rec.calls[0], "error: " + s.posted()[0].text);
        EXPECT_EQ(rec.calls[1], "hook set");
        EXPECT_EQ(rec.calls[2], "timer+ 1000 1000");

        // The picture: filed in the cache under its checksum, then taken
        // from there for the application's draw.
        char cache_name[16];
        std::snprintf(cache_name, sizeof cache_name, "%08x.RGB", park_checksum);
        EXPECT_TRUE(fs::is_regular_file(base / "online" / "cache" / cache_name)) << cache_name;
        EXPECT_EQ(d.counters().images_cached, 1);
        EXPECT_EQ(d.counters().images, 1);
        const hs::Canvas& field = *s.find(game)->canvas;
        EXPECT_EQ(field.pixel(20, 20), hs::Rgb(dsp::TAVRIN_GRASS));
        EXPECT_EQ(field.pixel(320, 300), 0xB07840u);  // the infield

        // The play took seconds of the library's time, none of the test's.
        EXPECT_GT(clock.now_ms(), 1000 + 5000);
        // The play: the pitcher's wind-up, the pitch and swing, the flight.
        const std::vector<std::string> pitching = rec.matching("^sprite 20");
        ASSERT_EQ(pitching.size(), 8u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(pitching[size_t(i)], "sprite " + std::to_string(2001 + i) + " 309,200 rop=cc0020");
        const std::vector<std::string> batting = rec.matching("^sprite 22");
        ASSERT_FALSE(batting.empty());
        int last = 0;
        for (const std::string& b : batting) {
            int frame = std::stoi(b.substr(7, 4)) - 2200;
            EXPECT_GE(frame, last) << b;  // the swing only goes forward
            EXPECT_NE(b.find(" 299,375 "), std::string::npos) << b;
            last = frame;
        }
        EXPECT_GE(last, 9);
        EXPECT_TRUE(rec.matching("^sprite 2[13]").empty());
        // The ball climbs to its height and comes down near its target
        // (400, 60), its shadow under it.
        const std::vector<std::string> balls = rec.matching("^ellipse .* hatch=[0-3] ");
        const std::vector<std::string> shadows = rec.matching("^ellipse .* hatch=-1 ");
        EXPECT_GT(balls.size(), 300u);
        EXPECT_GT(shadows.size(), 300u);
        int top = 1000, lx = 0, ly = 0;
        for (const std::string& b : balls) {
            int l, t;
            ASSERT_EQ(std::sscanf(b.c_str(), "ellipse %d,%d", &l, &t), 2) << b;
            top = std::min(top, t + 3);
            lx = l + 3, ly = t + 3;
        }
        EXPECT_LT(top, 100);
        EXPECT_NEAR(lx, 400, 3);
        EXPECT_NEAR(ly, 50, 4);  // the ball still a little above the ground
        // Every bitmap made was freed, and the window is as it was before.
        EXPECT_EQ(rec.matching("^bitmap ").size(), rec.matching("^free ").size());
        std::vector<hs::Rgb> after;
        for (int y = 0; y < field.height(); ++y)
            for (int x = 0; x < field.width(); ++x) after.push_back(field.pixel(x, y));
        EXPECT_EQ(after, rec.before);
        EXPECT_NE(rec.exposure, rec.before);
        // The long exposure: the ball's path on the field.
        hs::Canvas exposure(rec.width, rec.height);
        hs::Box all{0, 0, rec.width, rec.height};
        exposure.draw_pixels(rec.exposure.data(), rec.width, rec.height, all, all);
        ASSERT_TRUE(exposure.write_png((out / "ball_path.png").string()));
        ASSERT_TRUE(s.snapshot(game, (out / "after_play.png").string()));
        int high = 0, red = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < rec.width; ++x) {
                size_t i = size_t(y * rec.width + x);
                high += rec.exposure[i] != rec.before[i];
                red += rec.exposure[i] == 0xFF0000;
            }
        EXPECT_GT(high, 200);  // the ball high in the air
        EXPECT_GT(red, 0);     // its red hatch

        // A chat line while the chat window is minimised brings it back.
        s.set_minimized(chat, true);
        s.set_focus(game);
        ASSERT_TRUE(s.key('c'));
        EXPECT_TRUE(d.settle()) << transcript(d);
        EXPECT_FALSE(s.minimized(chat));
        EXPECT_EQ(rec.matching("^restore window").size(), 1u);

        // Closing the game window closes the sounds (the timer stops).
        ASSERT_TRUE(s.close(game));
        EXPECT_TRUE(d.pump_until([&] { return !s.valid(game) && !s.valid(chat); }, 60000)) << "both windows closed";
        EXPECT_TRUE(d.settle()) << transcript(d);
        EXPECT_EQ(rec.matching("^timer- 1000").size(), 1u);
        EXPECT_EQ(d.counters().unknown_requests, 0);
        for (const dsp::Violation& v : d.violations()) ADD_FAILURE() << "violation: " << v.what;
        if (HasFailure()) std::fprintf(stderr, "%s", transcript(d).c_str());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    restore.child = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
