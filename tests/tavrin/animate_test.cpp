// The play animation, read back from the drawing calls it makes on the
// display, on fake time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tavrin/hooks.h"
#include "tavrin/user_packets.h"
#include "platform/xvt/util/clock.h"
#include "tests/tavrin/fake_display.h"
#include "tests/tavrin/play_packet.h"

namespace animate_test {

extern "C" int32_t soundblaster;

namespace {

using Log = std::vector<std::string>;

int no_jitter() { return 16380; }  // randomint(10) = 6: targets move by 0

struct Ellipse {
    int cx, cy, radius;
    bool ball;
};

class Animation : public ::testing::Test {
protected:
    TslFakeClock clock{0};
    TslClock* previous = nullptr;
    FakeDisplay display;

    void SetUp() override {
        previous = tsl_set_clock(&clock);
        display.add_game_window();
        tavrin_set_rand15(no_jitter);
    }
    void TearDown() override {
        tavrin_set_rand15(nullptr);
        tsl_set_clock(previous);
    }
    void play(const PlayValues& v) {
        TSL_PACKET* p = make_play_packet(v);
        xvt_net_receive_packet(p, USER_PACKET_PLAY);
        tsl_packet_free(p);
    }
    Log drawn(const char* prefix) const {
        Log out;
        for (auto& c : display.calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    std::vector<Ellipse> ellipses() const {
        std::vector<Ellipse> out;
        for (auto& c : display.calls) {
            int l, t, r, b, hatch;
            unsigned pen, brush, bk;
            if (std::sscanf(c.c_str(), "ellipse %d,%d,%d,%d pen=%x brush=%x hatch=%d bk=%x", &l, &t, &r, &b, &pen,
                            &brush, &hatch, &bk) == 8)
                out.push_back({l + (r - l - 1) / 2, t + (b - t - 1) / 2, (r - l - 1) / 2, hatch >= 0});
        }
        return out;
    }
    std::vector<int> batting_frames() const {
        std::vector<int> out;
        for (auto& c : display.calls) {
            int id;
            if (std::sscanf(c.c_str(), "sprite %d", &id) == 1 && id > 2200) out.push_back(id % 100);
        }
        return out;
    }
};

// A pitch that ends at the plate (P1 = 3): pitcher (300, 200), batter (320, 300).
PlayValues pitch_only() {
    PlayValues v;
    v.p[1] = 3;
    return v;
}

TEST_F(Animation, NoPitchAndNoFlightDrawsNothing) {
    PlayValues v = pitch_only();
    v.p[6] = 2;
    play(v);
    EXPECT_EQ(display.calls, Log{});
}

TEST_F(Animation, TheWindUpThePitchAndTheSwing) {
    play(pitch_only());
    const Log& c = display.calls;
    ASSERT_GT(c.size(), 14u);
    // Wind-up: the area around the pitcher saved, eight frames, restored.
    EXPECT_EQ(Log(c.begin(), c.begin() + 11),
              (Log{"bitmap 101 96x116", "save 101 280,130 96x116", "sprite 2001 289,150 rop=cc0020",
                   "sprite 2002 289,150 rop=cc0020", "sprite 2003 289,150 rop=cc0020", "sprite 2004 289,150 rop=cc0020",
                   "sprite 2005 289,150 rop=cc0020", "sprite 2006 289,150 rop=cc0020", "sprite 2007 289,150 rop=cc0020",
                   "sprite 2008 289,150 rop=cc0020", "restore 101 280,130"}));
    // The ball shows at the release point, then the batter's area is saved.
    EXPECT_EQ(Log(c.begin() + 11, c.begin() + 17),
              (Log{"bitmap 102 9x9", "save 102 306,196 9x9",
                   "ellipse 307,197,314,204 pen=000000 brush=ff0000 hatch=0 bk=ffffff", "restore 102 306,196",
                   "bitmap 103 76x76", "save 103 280,270 76x76"}));
    EXPECT_EQ(Log(c.end() - 4, c.end()), (Log{"restore 103 280,270", "free 101", "free 102", "free 103"}));

    // 34 steps of 3 from y 200 to the plate; the swing over the last 77.
    EXPECT_EQ(drawn("save 102").size(), 1u + 34u);
    std::vector<int> frames = batting_frames();
    EXPECT_EQ(frames.size(), 26u);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    EXPECT_EQ(frames.front(), 1);
    EXPECT_EQ(frames.back(), 11);
    // The ball over the batter (y 281 .. 299) is drawn again on top and left
    // for the batter's area to repair (y 280 and below is restored at once).
    EXPECT_EQ(ellipses().size(), 1u + 34u + 7u);
    EXPECT_EQ(drawn("restore 102").size(), 1u + 27u);
    // 560 ms of wind-up, 10 ms a step.
    EXPECT_EQ(clock.now_ms(), 560 + 340);
}

TEST_F(Animation, SwingFramesAreLimitedByThePlay) {
    struct Case {
        int p1, p2, p16;
        const char* count;
        int highest;
    } cases[] = {
        {3, 0, 0, "1-1", 11}, {3, 11, 0, "1-1", 5},  {3, 11, 0, "3-2", 9}, {3, 13, 0, "3-2", 9},
        {3, 13, 0, "1-1", 5}, {3, 13, 1, "1-1", 11}, {3, 12, 0, "3-2", 5},
    };
    for (const auto& c : cases) {
        display.calls.clear();
        PlayValues v = pitch_only();
        v.p[1] = c.p1, v.p[2] = c.p2, v.p[16] = c.p16, v.count = c.count;
        play(v);
        std::vector<int> f = batting_frames();
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(*std::max_element(f.begin(), f.end()), c.highest) << c.p2 << " " << c.count << " " << c.p16;
    }
    display.calls.clear();
    PlayValues v;
    v.p[1] = 4;  // every frame is the ninth
    play(v);
    std::vector<int> f = batting_frames();
    EXPECT_EQ(std::count(f.begin(), f.end(), 9), long(f.size()));
}

TEST_F(Animation, TheBatSoundPlaysOnceWhenAsked) {
    RecordingSound backend;
    sound(1, 0);
    struct Case {
        int p1, p4, p5, p7, p12;
        int bats;
    } cases[] = {
        {2, 1, 1, 0, 0, 1},  // the swing, once
        {0, 1, 1, 0, 6, 1},  // the swing; the flight adds none
        {0, 1, 1, 1, 6, 1},  // no swing sound: the flight's first step plays it
        {0, 0, 1, 0, 0, 0},  // no swing sound and no flight
        {0, 1, 0, 0, 6, 0},  // sounds off
    };
    for (const auto& c : cases) {
        backend.log.clear();
        PlayValues v;
        v.p[1] = c.p1, v.p[4] = c.p4, v.p[5] = c.p5, v.p[7] = c.p7, v.p[12] = c.p12;
        play(v);
        EXPECT_EQ(std::count(backend.log.begin(), backend.log.end(), "play bat"), c.bats)
            << c.p1 << " " << c.p4 << " " << c.p5 << " " << c.p7 << " " << c.p12;
    }
}

// A ground ball from (320, 300) to fielder table 1's first entry (200, 150),
// without the pitch.
PlayValues ground_ball() {
    PlayValues v;
    auto f = FieldRecordBuilder::standard();
    f.point(159, 320, 300);
    v.set_field(f);
    v.p[6] = 2, v.p[12] = 6, v.p[21] = 2, v.p[23] = 1, v.p[24] = 0;
    return v;
}

TEST_F(Animation, AGroundBallBouncesWithItsShadow) {
    play(ground_ball());
    // Heights: -6 .. 0, then a bounce to P21 - 15 and down again; no shadow
    // while the ball is on the ground.
    std::vector<int> heights;
    auto e = ellipses();
    for (size_t i = 0; i < e.size(); ++i) {
        ASSERT_TRUE(e[i].ball);
        if (i + 1 < e.size() && !e[i + 1].ball) {
            EXPECT_EQ(e[i + 1].radius, 2);
            heights.push_back(e[i].cy - e[i + 1].cy);
            ++i;
        } else {
            heights.push_back(0);
        }
    }
    std::vector<int> expected = {-6, -5, -4, -3, -2, -1, 0};
    for (int bounce = 0; bounce < 2; ++bounce)
        for (int h = -13; h <= 0; ++h) expected.push_back(h);
    expected.resize(22);
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(e.front().cx, 320);
    EXPECT_EQ(e.back().cx, 202);  // y 153: -147 / 150 x 120 + 320.5 = 202.9
    // 40 + 20 ms on the first step, 20 + 20 after.
    EXPECT_EQ(clock.now_ms(), 60 + 21 * 40);
}

TEST_F(Animation, NoFielderOrABallThatStaysMeansNoFlight) {
    PlayValues v = ground_ball();
    v.p[12] = 0;
    play(v);
    EXPECT_EQ(display.calls, (Log{"bitmap 101 9x9", "bitmap 102 9x9", "free 101", "free 102"}));
    display.calls.clear();
    v = ground_ball();
    v.p[32] = 1;
    play(v);
    EXPECT_EQ(ellipses().size(), 0u);
}

TEST_F(Animation, AShortFlyBallStaysOnTheField) {
    // Fielder 6 two units in front of the batter: the flight has no quarter
    // to divide by.
    PlayValues v;
    auto f = FieldRecordBuilder::standard();
    f.point(159, 320, 300).fielder(6, 280, 298);
    v.set_field(f);
    v.p[6] = 2, v.p[12] = 6, v.p[31] = 1;
    play(v);
    auto e = ellipses();
    ASSERT_EQ(e.size(), 4u);  // two steps, each with its shadow
    EXPECT_EQ(e[0].cy, 295);
    EXPECT_EQ(e[1].cy, 300);
    EXPECT_EQ(e[2].cy, 291);
    EXPECT_EQ(e[2].cx, 318);
}

TEST_F(Animation, RecordsThatDoNotFitTheFieldDrawNothing) {
    std::vector<std::pair<const char*, std::function<void(PlayValues&)>>> cases = {
        {"field record short", [](PlayValues& v) { v.field.resize(231); }},
        {"field record long", [](PlayValues& v) { v.field.push_back(0); }},
        {"fielder 10", [](PlayValues& v) { v.p[12] = 10; }},
        {"fielder -1", [](PlayValues& v) { v.p[12] = -1; }},
        {"fielder table 1 entry 3", [](PlayValues& v) { v.p[23] = 1, v.p[24] = 3; }},
        {"fielder table 2 entry 5", [](PlayValues& v) { v.p[23] = 2, v.p[24] = 5; }},
        {"fielder table entry -1", [](PlayValues& v) { v.p[23] = 2, v.p[24] = -1; }},
        {"target table entry 7", [](PlayValues& v) { v.p[11] = 1, v.p[33] = 7; }},
        {"target table entry -1", [](PlayValues& v) { v.p[11] = 3, v.p[33] = -1; }},
        {"pitcher off the field", [](PlayValues& v) {
             auto f = FieldRecordBuilder::standard();
             v.set_field(f.fielder(1, 700, 200));
         }},
        {"batter off the field", [](PlayValues& v) {
             auto f = FieldRecordBuilder::standard();
             v.set_field(f.point(68, 320, -3000));
         }},
        {"fielder off the field", [](PlayValues& v) {
             auto f = FieldRecordBuilder::standard();
             v.set_field(f.fielder(6, -1, 100));
         }},
        {"view wider than a window", [](PlayValues& v) { v.p[36] = 40000; }},
        {"view to the left", [](PlayValues& v) { v.p[34] = -5; }},
        {"ground ball bounce", [](PlayValues& v) { v.p[21] = 104; }},
    };
    PlayValues good;
    good.p[12] = 6;
    good.p[11] = 1;
    play(good);
    ASSERT_NE(display.calls, Log{});
    for (auto& [name, change] : cases) {
        display.calls.clear();
        PlayValues v = good;
        change(v);
        play(v);
        EXPECT_EQ(display.calls, Log{}) << name;
    }
}

TEST_F(Animation, TheFieldViewScalesEveryPoint) {
    PlayValues v = pitch_only();
    v.p[34] = 10, v.p[35] = 20, v.p[36] = 320, v.p[37] = 221;
    play(v);
    // The pitcher's release point (310, 200) maps to (165, 120).
    EXPECT_EQ(display.calls[1], "save 101 135,50 96x116");
}

}  // namespace

}  // namespace animate_test
