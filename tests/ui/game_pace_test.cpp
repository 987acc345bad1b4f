// The pace of a game on the screens: the league's base delays of the ball
// animation and of the play-by-play, as the game screens hold them, set how
// long the game waits for the eye. The evidence is the waits the host is
// asked for, kept by a clock that lets them pass at once, and the host
// user's screen as it stands during and after the ball's flight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"

namespace game_pace_test {

namespace {

namespace fs = std::filesystem;

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// Pixels of the ball's red in a snapshot.
int redpixels(const std::string& png) {
    PngPixels p(png);
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) n += p.at(x, y) == 0xFF0000;
    return n;
}

std::vector<int> numbers(const std::string& list) {
    std::vector<int> out;
    std::istringstream in(list);
    for (std::string n; std::getline(in, n, ',');)
        if (n != "-") out.push_back(std::stoi(n));
    return out;
}

class GamePace : public TwoCopiesTest {
protected:
    GamePace() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0 day"}) {}
    void Prepare() override { ASSERT_EQ(t.scene(0, "pace_waits", "on").reply, "ok"); }
    void TearDown() override {
        if (t.started()) { EXPECT_EQ(t.scene(0, "pace_waits", "off").reply, "ok"); }
        TwoCopiesTest::TearDown();
    }
    void Delays(const std::string& flight, const std::string& pbp) {
        ASSERT_EQ(t.scene(0, "pace_delays", flight + " " + pbp).reply, "ok");
    }
    // The waits asked of the host since the last call, in order.
    std::vector<int> Waits() {
        const std::string reply = t.scene(0, "pace_waits", "read").reply;
        EXPECT_EQ(reply.rfind("ok ", 0), 0u) << reply;
        return numbers(reply.size() > 3 ? reply.substr(3) : "-");
    }
};

// A line of play-by-play, from the engine through either copy's export,
// holds the game once both screens show it, for as long as the league's
// base delay of the play-by-play asks: 100 ms at its default of 5. The
// ball animation's delay has no part in it; an empty line holds nothing.
TEST_F(GamePace, ALineOfPlayByPlayHoldsTheGameAsItsBaseDelayAsks) {
    const struct Case {
        const char* pbp;
        std::vector<int> waits;
    } cases[] = {{"5", {100}}, {"10", {200}}, {"2.5", {50}}, {"0", {}}};
    for (const Case& c : cases) {
        for (int side : {1, 0}) {
            Delays("7", c.pbp);
            Waits();
            ASSERT_EQ(t.scene(side, "pbp_put", "0 Gomez~singles~to~left.").reply, "ok same=1");
            EXPECT_EQ(Waits(), c.waits) << "base delay " << c.pbp << " through copy " << side;
        }
    }
    Delays("5", "5");
    ASSERT_EQ(t.scene(1, "pbp_put", "0 -").reply, "ok same=1");
    EXPECT_EQ(Waits(), std::vector<int>{}) << "no line, no wait";
}

// The host user's screen shows the ball's flight itself (the remote user's
// display animates it from the play packet): a ball drawn step by step
// from the mound to the plate and on to the fielder, each step waiting as
// the league's base delay of the ball animation asks (10 ms a pitched step
// and 20 ms a step in flight at the default of 5), the field drawn afresh
// under the path once the ball has landed.
TEST_F(GamePace, TheBallsFlightOnTheHostUsersScreenStepsAtItsBaseDelay) {
    const std::string before = picture_snapshot("flight_before"), during = picture_snapshot("flight_during"),
                      after = picture_snapshot("flight_after");
    ASSERT_EQ(t.host("snapshot \"Home Game\" " + before), "ok snapshot");

    Delays("5", "5");
    Waits();
    ASSERT_EQ(t.scene(0, "pace_waits", "on " + during + " 10 Home~Game").reply, "ok");
    ASSERT_EQ(t.scene(0, "pace_flight", "8").reply, "ok");
    const std::vector<int> atDefault = Waits();
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.host("snapshot \"Home Game\" " + after), "ok snapshot");
    ASSERT_GE(atDefault.size(), 10u) << "the ball goes step by step";
    int pitched = 0, inFlight = 0;
    for (int w : atDefault) (w == 10 ? pitched : inFlight) += 1;
    EXPECT_GT(pitched, 0);
    EXPECT_GT(inFlight, 0);
    EXPECT_EQ(pitched + inFlight, int(atDefault.size())) << "every step waits 10 or 20 ms at the default";
    EXPECT_GT(redpixels(during), redpixels(before)) << "the ball is on the field while it flies";
    EXPECT_EQ(file_bytes(after), file_bytes(before)) << "no ball is left behind";

    // Twice the delay: the same steps, each waiting twice as long; no delay:
    // the same steps at once.
    Delays("10", "5");
    ASSERT_EQ(t.scene(0, "pace_flight", "8").reply, "ok");
    std::vector<int> doubled = atDefault;
    for (int& w : doubled) w *= 2;
    EXPECT_EQ(Waits(), doubled);
    Delays("0", "5");
    ASSERT_EQ(t.scene(0, "pace_flight", "8").reply, "ok");
    EXPECT_EQ(Waits(), std::vector<int>{});

    // The pitch alone: only the pitched steps.
    Delays("5", "5");
    ASSERT_EQ(t.scene(0, "pace_flight", "0").reply, "ok");
    EXPECT_EQ(Waits(), std::vector<int>(size_t(pitched), 10));
}

}  // namespace

}  // namespace game_pace_test
