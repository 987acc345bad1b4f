// The dice box's split bar, the ball's flight and the pitch window through
// both copies: the split bar stops on its own copy's press, a play with the
// flight on animates on the display's hook library, the ballpark picture's
// rubber band lets go on release, and the pitch window judges presses by
// their time and place on the injectable clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/xvt/util/clock.h"
#include "programs/display/tavrin_interface.h"
#include "tests/ui/game_start.h"

namespace pitch_test {

namespace {

size_t count_lines(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
}

std::string output_dir() {
    std::string dir = KV_BINARY_DIR "/pitch";
    std::filesystem::create_directories(dir);
    return dir;
}

// A line for the host without waiting for its reply.
void send_line(TwoCopies& t, const std::string& line) {
    ASSERT_TRUE(t.send_host(line)) << line;
}

// Replies until one that starts with prefix.
std::string reply_starting(TwoCopies& t, const std::string& prefix) {
    for (int i = 0; i < 8; ++i) {
        std::string r = t.host_reply();
        if (r.rfind(prefix, 0) == 0 || r.empty()) return r;
    }
    return "";
}

// Both copies and the host on one fake clock that moves only when waited on.
void fake_time(TwoCopies& t) {
    std::string on = t.scene(0, "pbp_fakeclock", "on").reply;
    ASSERT_EQ(on.rfind("ok ", 0), 0u) << on;
    ASSERT_EQ(t.scene(1, "pbp_fakeclock", "on " + on.substr(3)).reply.rfind("ok", 0), 0u);
}

class SplitBar : public TwoCopiesTest {
protected:
    SplitBar() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
    void Prepare() override {
        fake_time(t);
    }
};

TEST_F(SplitBar, WaitingBarStopsOnTheDisplaysPressOnTheRemoteCopy) {
    std::istringstream where(t.scene(1, "pitch_splitbar").reply.substr(3));
    int x = 0, y = 0;
    where >> x >> y;
    WINDOW visitor = t.display().screen().find_window("Visitor Game");
    ASSERT_NE(visitor, NULL_WIN);
    // The screen is busy, as during a play: the press comes all the same.
    const std::string before = t.scene(1, "game_state")["mask"];
    ASSERT_TRUE(t.send_scene(1, "pitch_split", "14"));
    // Once the bar waits, its window takes presses again.
    bool waiting = t.display().pump_until(
        [&] {
            const hs::Window* w = t.display().screen().find(visitor);
            return w && (w->mask & XVT_EVENT_BIT(E_MOUSE_DOWN));
        },
        TwoCopies::kWaitMs);
    ASSERT_TRUE(waiting) << "the bar waits for the press";
    EXPECT_TRUE(t.display().screen().click_at(visitor, PNT{int16_t(y), int16_t(x)}));
    EXPECT_EQ(count_lines(t.display().transcript(), "> EVENT E_MOUSE_DOWN"), 1u);
    auto r = words(reply_starting(t, "ok waited="));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r["stopped"], "1") << "stopped by the press, not by the limit";
    EXPECT_EQ(r["number"], "14");
    EXPECT_EQ(r["waiting"], "0");
    EXPECT_EQ(t.scene(1, "game_state")["mask"], before) << "the busy mask is back";
}

TEST_F(SplitBar, WaitingBarStopsOnTheHostUsersPressOnTheHostCopy) {
    std::istringstream where(t.scene(0, "pitch_splitbar").reply.substr(3));
    int x = 0, y = 0;
    where >> x >> y;
    const int64_t now = 1000000000;
    // The press comes a minute into the wait: the marker circled meanwhile
    // and still waited for the manager.
    send_line(t, TwoCopies::scene_line(0, "pitch_split", "9 " + std::to_string(now)) + "\nwait-clock " + std::to_string(now + 60000) +
                     "\nclick-at \"Home Game\" " +
                     std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(reply_starting(t, "ok click-at"), "ok click-at");
    auto r = words(reply_starting(t, "ok waited="));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r["stopped"], "1");
    EXPECT_GE(std::stoi(r["waited"]), 60000);
    EXPECT_LT(std::stoi(r["waited"]), 60100);
    EXPECT_EQ(r["number"], "9");
    // A screen that sends nothing at all for two minutes no longer answers:
    // only then does the bar give up, where it drew.
    auto alone = t.scene(0, "pitch_split", "5");
    EXPECT_EQ(alone["stopped"], "0");
    EXPECT_GE(std::stoi(alone["waited"]), 120000);
    EXPECT_LT(std::stoi(alone["waited"]), 120200) << "the bar's own pauses aside";
}

class BallFlight : public TwoCopiesTest {
protected:
    BallFlight() : TwoCopiesTest({.programs = TwoCopies::kScenes, .faces = TwoCopies::kFixedMetrics, .hooks = TwoCopies::kTavrin}) {}
};

TEST_F(BallFlight, APlayWithTheFlightOnIsAnimatedOnTheDisplay) {
    // The hook library's waits on fake time; every pixel the animation
    // changes on the game window is kept: the long exposure.
    TslFakeClock clock(1000);
    dsp::tavrin_set_clock(&clock);
    struct Exposure {
        hs::Screen* screen = nullptr;
        WINDOW game = NULL_WIN;
        std::vector<hs::Rgb> before, exposure;
        int width = 0, height = 0, drawings = 0;
    } e;
    e.screen = &t.display().screen();
    dsp::tavrin_set_observer([&e](const dsp::TavrinCall& c) {
        if (!e.game || c.window != e.game) return;
        const hs::Canvas* canvas = e.screen->find(e.game)->canvas.get();
        if (!canvas) return;
        if (e.before.empty()) {
            e.width = canvas->width(), e.height = canvas->height();
            for (int y = 0; y < e.height; ++y)
                for (int x = 0; x < e.width; ++x) e.before.push_back(canvas->pixel(x, y));
            e.exposure = e.before;
        }
        if (c.text.rfind("sprite", 0) != 0 && c.text.rfind("ellipse", 0) != 0) return;
        ++e.drawings;
        for (int y = std::max<int>(0, c.area.top); y < std::min<int>(e.height, c.area.bottom); ++y)
            for (int x = std::max<int>(0, c.area.left); x < std::min<int>(e.width, c.area.right); ++x) {
                hs::Rgb p = canvas->pixel(x, y);
                if (p != e.before[size_t(y * e.width + x)]) e.exposure[size_t(y * e.width + x)] = p;
            }
    });
    struct Restore {
        ~Restore() {
            dsp::tavrin_set_observer(nullptr);
            dsp::tavrin_set_clock(nullptr);
        }
    } restore;

    ASSERT_TRUE(start_game_with_screens(t));
    // The game window as the product titles it ("visitors at home").
    ASSERT_EQ(t.scene(1, "pitch_title", "\"Visitors at Home\"").reply, "ok");
    ASSERT_TRUE(t.settle());
    e.game = e.screen->find_window("Visitors at Home");
    ASSERT_NE(e.game, NULL_WIN);
    const size_t flights = count_lines(t.display().transcript(), "< USER 1");

    // The play in two presses: the host user's defence, the remote user's bat.
    ASSERT_EQ(t.host("menu \"Home Game\" 301"), "ok menu");
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            const hs::MenuEntry* play = e.screen->menu_item(e.game, 301);
            return play && play->enabled;
        },
        TwoCopies::kWaitMs));
    ASSERT_TRUE(e.screen->choose_menu(e.game, 301));
    t.display().pump_until([&] { return count_lines(t.display().transcript(), "< USER 1") > flights; },
                           TwoCopies::kWaitMs);
    ASSERT_TRUE(t.settle());

    EXPECT_EQ(count_lines(t.display().transcript(), "< USER 1"), flights + 1) << "one flight per play";
    EXPECT_GT(e.drawings, 0) << "the hook library read a play it could draw";
    ASSERT_FALSE(e.exposure.empty());
    int changed = 0;
    for (size_t i = 0; i < e.exposure.size(); ++i) changed += e.exposure[i] != e.before[i];
    EXPECT_GT(changed, 50) << "the pitch and the ball's path";
    hs::Canvas exposure(e.width, e.height);
    hs::Box all{0, 0, e.width, e.height};
    exposure.draw_pixels(e.exposure.data(), e.width, e.height, all, all);
    EXPECT_TRUE(exposure.write_png(output_dir() + "/pitch_flight.png"));
}

class RubberBand : public TwoCopiesTest {
protected:
    RubberBand() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0"}) {}
};

TEST_F(RubberBand, TheScreensReleaseLetsGoOfThePicturesBand) {
    EXPECT_EQ(t.scene(0, "pitch_band").reply, "ok before=1 after=0");
    EXPECT_EQ(t.state()["trapped"], "0") << "the pointer is free again";
    EXPECT_EQ(t.scene(1, "pitch_band").reply, "ok before=1 after=0");
}

class PitchWindow : public TwoCopiesTest {
protected:
    PitchWindow() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_EQ(t.scene(0, "game_start", "0 0").reply.rfind("ok game", 0), 0u);
        fake_time(t);
        ASSERT_EQ(t.scene(0, "pitch_window", "notebook").reply, "ok");
    }
    // A pitch with the host user's press DT ms after the ball's arrival,
    // DX, DY pixels from where it arrives (plus 10, 10); how it went. With a
    // path, a snapshot of the window while it shows the judgement.
    std::map<std::string, std::string> Pitch(int result, int dt, int dx, int dy, const std::string& png = "") {
        auto aim = t.scene(0, "pitch_aim", "7");
        // Each pitch starts at a time the clock has not reached yet.
        const int64_t now = next_start += 50000000;
        const int x = std::stoi(aim["x"]) + 10 + dx, y = std::stoi(aim["y"]) + 10 + dy;
        // Bases empty: the ball arrives 3.5 s after the start.
        send_line(t, TwoCopies::scene_line(0, "pitch_show", std::to_string(result) + " 1 " + std::to_string(now)) + "\nwait-clock " +
                         std::to_string(now + 3500 + dt) + "\nclick-at \"THE CADENZO\" " + std::to_string(x) + " " +
                         std::to_string(y) +
                         (png.empty() ? ""
                                      : "\nwait-clock " + std::to_string(now + 4200) + "\nsnapshot \"THE CADENZO\" " + png));
        EXPECT_EQ(reply_starting(t, "ok click-at"), "ok click-at");
        if (!png.empty()) { EXPECT_EQ(reply_starting(t, "ok snapshot"), "ok snapshot"); }
        auto r = words(reply_starting(t, "ok result="));
        EXPECT_EQ(std::stoll(r["arrival"]) - std::stoll(r["start"]), 3500);
        EXPECT_EQ(std::stoll(r["start"]), now);
        return r;
    }
    int64_t next_start = 1000000000;
};

TEST_F(PitchWindow, TheScriptFollowsTheSituation) {
    EXPECT_EQ(t.scene(0, "pitch_aim", "7 1 1").reply.substr(0, 2), "ok");
    auto empty = t.scene(0, "pitch_aim", "7 1 1");
    EXPECT_EQ(empty["picture"], "1");
    EXPECT_EQ(empty["frames"], "31");
    EXPECT_EQ(empty["release"], "22");
    EXPECT_EQ(empty["steps"], "40") << "pitcher 0, batter 1, pitcher 1-30, batter 2-9";
    auto second = t.scene(0, "pitch_aim", "7 0 1 second");
    EXPECT_EQ(second["picture"], "4");
    EXPECT_EQ(second["frames"], "29");
    EXPECT_EQ(second["release"], "20");
    EXPECT_EQ(second["first"], "3") << "the runner leads off second first";
}

TEST_F(PitchWindow, PressesAreJudgedByTimeAndPlace) {
    // Ratings all 0: the threshold stays 150. Results rank 1 to 6.
    struct Case {
        int result, dt, dx;
        int score, judgement, answer;
    };
    // The window reads the press once the animation is over, two frames
    // after the arrival: a later press is not seen.
    const Case cases[] = {
        {3, 50, 0, 50, 1, 2},      // good: one place up
        {3, 50, 5, 70, 1, 2},      // five pixels right cost 20
        {3, 150, 0, 150, 1, 2},    // the threshold is still good
        {3, 160, 0, 160, 0, 3},    // neither: stays
        {3, 100, 50, 300, 0, 3},   // twice the threshold is not yet poor
        {3, 100, 51, 304, 2, 4},   // poor: one place down
        {1, 50, 0, 50, 1, 1},      // already first
        {6, 100, 60, 340, 2, 6},   // already last
        {6, -300, 0, 300, 0, 6},   // early counts as late
    };
    int rating = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + std::to_string(c.dt) + " " + std::to_string(c.dx));
        auto r = Pitch(c.result, c.dt, c.dx, 0, c.result == 3 && c.dt == 50 && c.dx == 0 ? output_dir() + "/pitch_window.png" : "");
        EXPECT_EQ(r["clicked"], "1");
        EXPECT_EQ(r["threshold"], "150");
        EXPECT_EQ(std::stoi(r["score"]), c.score);
        EXPECT_EQ(std::stoi(r["judgement"]), c.judgement);
        EXPECT_EQ(std::stoi(r["result"]), c.answer);
        // A close good or poor press moves the batter's rating by one
        // (the scene resets it before each pitch).
        rating = c.judgement == 1 ? 1 : c.judgement == 2 ? -1 : 0;
        EXPECT_EQ(std::stoi(r["rating"]), rating);
    }
}

TEST_F(PitchWindow, WithoutAPersonAtBatOrAPressTheResultStays) {
    t.scene(0, "pitch_aim", "7");
    auto computer = t.scene(0, "pitch_show", "2 0");
    EXPECT_EQ(computer["result"], "2");
    EXPECT_EQ(computer["clicked"], "0");
    t.scene(0, "pitch_aim", "7");
    auto nobody = t.scene(0, "pitch_show", "4 1");
    EXPECT_EQ(nobody["result"], "4");
    EXPECT_EQ(nobody["clicked"], "0");
    EXPECT_EQ(std::stoll(nobody["end"]) - std::stoll(nobody["arrival"]), 200 + 1000) << "two frames, then a second";
}

}  // namespace

}  // namespace pitch_test
