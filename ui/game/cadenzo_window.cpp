/*
 * Plays an animated pitch and lets the batting side's user time a click on the ball, which can
 * move the play's result and the batter's rating by one. ShowPitch runs it: cadenzoscript writes
 * timed steps into lastPitch, the loop draws them and notes when the ball arrives, and a click is
 * scored by its distance from that arrival in time and place. The batting team's ratings set the
 * threshold, and the judgement shifts the result within cadenzoranking's order. Callers go on with
 * the number returned.
 */
#include "ui/game/cadenzo_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "ui/kit/bapp.h"
#include "platform/pwr/drawn.h"
#include "platform/win/win.h"
#include "platform/xvt/util/clock.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/input_probe.h"
#include "ui/kit/colours.h"
#include "ui/kit/layout.h"
#include "ui/kit/pictures.h"

PWR_DEFINE_TYPE(UCadenzoWindow, &UTabWindow::TypeInfo())

namespace {

// Places on the window.
constexpr RCT kPitcherPlace{47, 282, 227, 381};  // top, left, bottom, right
constexpr int kPitcherFrameWidth = 99, kPitcherFrameHeight = 180;
constexpr int kBatterFrameWidth = 250, kBatterFrameHeight = 215, kBatterTop = 226, kBatterBottom = 441;
constexpr int kBatterFrames = 10, kArrivalFrame = 7;
constexpr RCT kRunnerPlace{45, 230, 127, 280};
constexpr int kRunnerWidth = 50, kRunnerHeight = 82;
constexpr int kReleaseY = 65;
constexpr int kBall = 9;
constexpr int kBallPatterns[4] = {3, 5, 4, 6};

constexpr int16_t kPitchCursor = 7284;
constexpr long kBlackPen = 1;

// Rating bytes of the 251-byte player records.
constexpr size_t kKindByte = card::kKind, kRatingByte = card::kGameRating;
constexpr int kStartThreshold = 150;
// A threshold this large is as lenient as any: it grows no further (a team
// of very poor ratings would otherwise overflow it).
constexpr int kThresholdCeiling = 100000000;

// The clock of the animation (the host's time hook is told first).
uint32_t animationclock() {
    timehook();
    return GetTickCount();
}

// Null when the name is too long or the picture cannot be read; the callers then go without that
// picture and carry on.
XVT_IMAGE readbitmap(const char* name) {
    const std::string file = cadenzopicturefile(name);
    if (file.empty()) return NULL_IMAGE;
    SelectDirectory(&DataDirectory);
    return readpicture(&DataDirectory, file.c_str());
}

bool any_runner() { return bases[1].runner() || bases[2].runner() || bases[3].runner(); }

int batting_side() { return offense == 1 ? 1 : 0; }

// The rating is a signed byte: 255 reads as -1.
int8_t rating(const newplayer& p) { return int8_t(p.b[kRatingByte]); }

// The cast leaves no negative index, so the one comparison bounds it; callers must expect null.
newplayer* current_batter() {
    const int k = uint8_t(matchup.batterIndex());
    return k < kBatters ? &newbatter[batting_side()][k] : nullptr;
}

// Takes left first, unlike RCT's own order of top, left, bottom, right used in the constants
// above.
RCT rect(int left, int top, int right, int bottom) {
    RCT r;
    r.left = int16_t(left);
    r.top = int16_t(top);
    r.right = int16_t(right);
    r.bottom = int16_t(bottom);
    return r;
}

}  // namespace

std::string cadenzopicturefile(const char* name) {
    // A buffer of 16 bytes holds the name and ".bmp".
    if (!name || std::strlen(name) > 11) return {};
    return std::string(name) + ".bmp";
}

// Fills P for the current matchup. The steps run: a runner if second base is taken, pitcher frame
// 0, batter frame 1, the other pitcher frames, then batter frames 2 to 9. That is at most 40 steps
// (31 pitcher, 9 batter) and a closing empty one, which the array must hold.
void cadenzoscript(UCadenzoPitch& P) {
    // 1 or 2 for a nonzero pitcher side, 3 or 4 for zero; the even numbers go with runners on base
    // and have the shorter motion.
    P.pitcherPicture = (matchup.pitcherSide() != 0 ? 1 : 3) + (any_runner() ? 1 : 0);
    const bool longMotion = P.pitcherPicture == 1 || P.pitcherPicture == 3;
    P.pitcherFrames = longMotion ? 31 : 29;
    P.releaseFrame = longMotion ? 22 : 20;
    P.leftBatter = matchup.batterSide() != 0;
    const int batterLeft = P.leftBatter ? 188 : 236;
    const int releaseX = P.pitcherPicture <= 2 ? 286 : 372;
    // The pitch is a plain one; it arrives over the plate, in front of
    // the batter.
    P.arrivalX = randomly(65) + 130 + batterLeft;
    P.arrivalY = 326 + randomly(20);

    int n = 0;
    auto add = [&](int kind, int frame, int pace, int droppable) -> UCadenzoStep& {
        UCadenzoStep& s = P.steps[n++];
        s = UCadenzoStep{kind, frame, 0, 0, pace, droppable};
        return s;
    };
    if (bases[2].runner()) add(UCadenzoStep::kRunner, 0, 1, 0);
    add(UCadenzoStep::kPitcher, 0, 1, 0);
    add(UCadenzoStep::kBatter, 1, 1, 0);
    int release = -1, arrival = -1;
    for (int i = 1; i < P.pitcherFrames; ++i) {
        // Odd frames from 3 on may be skipped. The release frames, 20 and 22, are even, and among
        // the batter's frames only even ones are droppable, so neither the release nor the arrival
        // at frame 7 is lost when the drawing runs late.
        UCadenzoStep& s = add(UCadenzoStep::kPitcher, i, 0, i > 1 && i % 2 == 1);
        if (i == P.releaseFrame) {
            s.ballX = releaseX, s.ballY = kReleaseY;
            release = n - 1;
        }
    }
    for (int j = 2; j < kBatterFrames; ++j) {
        UCadenzoStep& s = add(UCadenzoStep::kBatter, j, 0, j % 2 == 0);
        if (j == kArrivalFrame) {
            s.ballX = P.arrivalX, s.ballY = P.arrivalY;
            arrival = n - 1;
        }
    }
    // The ball flies on a straight line from the release to the plate.
    const int between = arrival - release;
    // Release and arrival lie 14 steps apart in both motions. With an arrival at y 331, step 7
    // puts the ball at 65 + 266 * 7 / 14 = 198. Positions belong to steps, not to time, so a
    // skipped step leaves the path unchanged.
    for (int k = 1; k < between; ++k) {
        UCadenzoStep& s = P.steps[release + k];
        s.ballX = releaseX + (P.arrivalX - releaseX) * k / between;
        s.ballY = kReleaseY + (P.arrivalY - kReleaseY) * k / between;
    }
    P.steps[n] = UCadenzoStep{};
}

// Sums the ratings of the side's 'B' cards and adds the current batter's on top unless the pitcher
// bats. A point above zero cuts the threshold by a tenth and one below raises it by a ninth, in
// whole numbers: a sum of 2 gives 150, 135, 121; a sum of -2 gives 150, 166, 184. Better ratings
// thus demand a closer click.
int cadenzothreshold() {
    const int side = batting_side();
    long points = 0;
    for (int k = 0; k < kBatters; ++k)
        if (newbatter[side][k].b[kKindByte] == 'B') points += rating(newbatter[side][k]);
    if (matchup.batterIsPitcher() == 0)
        if (const newplayer* p = current_batter()) points += rating(*p);
    int threshold = kStartThreshold;
    for (; points > 0 && threshold > 0; --points) threshold = threshold * 9 / 10;
    // The last step can end at 111111110 at most, whose sixfold in ShowPitch still fits a 32-bit
    // int.
    for (; points < 0 && threshold < kThresholdCeiling; ++points) threshold = threshold * 10 / 9;
    return threshold;
}

// 1 is a good click, 0 a middling one, 2 a bad one: with a threshold of 150, a score of 150 gives
// 1, 300 gives 0 and 301 gives 2.
int cadenzojudge(int score, int threshold) {
    if (score <= threshold) return 1;
    if (score <= 2 * threshold) return 0;
    return 2;
}

// Orders the results 1 to 6 by reach plus power, result n being at index n - 1 of prodmatch; equal
// sums keep the lower number first.
void cadenzoranking(int ids[6]) {
    float sums[6];
    for (int i = 0; i < 6; ++i) {
        ids[i] = i + 1;
        sums[i] = prodmatch[i].reach() + prodmatch[i].power();
    }
    // Insertion sort: stable, largest first.
    for (int i = 1; i < 6; ++i)
        for (int j = i; j > 0 && sums[j] > sums[j - 1]; --j) {
            std::swap(sums[j], sums[j - 1]);
            std::swap(ids[j], ids[j - 1]);
        }
}

UCadenzoWindow::UCadenzoWindow(PWR_CDocument* document, const char* backgroundName)
    : UTabWindow(document, cascadewindowrect(kWidth, kHeight, 0, 1), "THE CADENZO",
                 0x30 + screensmaller(kWidth, kHeight), 1, 2) {
    XVT_IMAGE image = readbitmap(backgroundName);
    if (XVT_PALETTE palette = xvt_palet_create(5, 0)) {
        xvt_palet_set_tolerance(palette, 0);
        if (image) xvt_palet_add_colors_from_image(palette, image);
        xvt_vobj_set_palet(GetXVTWindow(), palette);
        xvt_palet_destroy(palette);
    }
    int16_t w = 0, h = 0;
    if (image) xvt_image_get_dimensions(image, &w, &h);
    // The picture view keeps the image from here on.
    backgroundPicture = new PWR_CPicture(this, PWR_CRect(0, 0, w, h), image ? new PWR_CImage(image) : nullptr);
}

// The runner's picture is kept from pitch to pitch; ShowPitch destroys the pitcher's and batter's
// itself.
UCadenzoWindow::~UCadenzoWindow() {
    if (runnerImage) xvt_image_destroy(runnerImage);
}

void UCadenzoWindow::DoCommand(long command, void* data) { PWR_CWindow::DoCommand(command, data); }

// Takes the play's result, 1 to 6, and returns it or a neighbour in the ranking; any other number
// comes back unchanged. Returns only after the animation and a last second of display.
int UCadenzoWindow::ShowPitch(int result) {
    UCadenzoPitch& P = lastPitch;
    P = UCadenzoPitch{};
    cadenzoscript(P);
    char name[16];
    std::snprintf(name, sizeof name, "pitcher%d", P.pitcherPicture);
    XVT_IMAGE pitcher = readbitmap(name);
    XVT_IMAGE batter = readbitmap(P.leftBatter ? "battera1" : "battera4");
    if (!runnerImage) runnerImage = readbitmap("baserunr");
    const int batterLeft = P.leftBatter ? 188 : 236;

    // Shown in front.
    WINDOW w = GetXVTWindow();
    Enable();
    Show();
    xvt_vobj_raise(w);
    xvt_dwin_update(w);
    const bool user = option.byte(opts::kHomeHuman + batting_side()) != 0;
    if (user) xvt_win_set_cursor(w, kPitchCursor);
    xvt_dwin_set_std_cpen(w, kBlackPen);
    // Set again for each pitch, since the arrival step leaves it grey.
    xvt_dwin_set_back_color(w, kWhite);
    PressProbe probe = pressprobe();
    InputWatch watch = user ? pressprobewatch() : nullptr;
    if (watch) watch(w, true);

    // The play: each step at its time; a late animation skips the steps
    // it may.
    uint32_t deadline = 0;
    P.startTick = animationclock();
    int lastPitcherFrame = -1, patternTurn = 0;
    bool ballDrawn = false;
    int lastBallX = 0, lastBallY = 0;
    auto draw_pitcher = [&](int i) {
        // The picture holds its frames side by side: frame 3 starts at column 297 and ends at 396.
        RCT src = rect(kPitcherFrameWidth * i, 0, kPitcherFrameWidth * (i + 1), kPitcherFrameHeight);
        if (pitcher) xvt_dwin_draw_image(w, pitcher, &kPitcherPlace, &src);
        lastPitcherFrame = i;
    };
    // Waits let the manager's press come in meanwhile.
    auto wait_until = [&](uint32_t until) {
        // Sleeps at most 10 ms at a time so that the probe is asked often; the unsigned difference
        // holds across a wrap of the tick counter.
        for (uint32_t now = animationclock(); win_tick_after(until, now); now = animationclock()) {
            const uint32_t left = until - now;
            tsl_clock().sleep_ms(left < 10 ? left : 10);
            if (probe && user) probe(0, nullptr);
        }
    };
    for (const UCadenzoStep& s : P.steps) {
        if (s.kind == UCadenzoStep::kNone) break;
        // With the deadline at 1000 and the clock at 1050, a droppable step is skipped and the
        // next falls due at 1100, so the animation catches up. Other steps are drawn late, and the
        // schedule restarts from them.
        if (win_tick_after(animationclock(), deadline) && s.droppable) {
            deadline += 100;
            continue;
        }
        wait_until(deadline);
        const uint32_t now = animationclock();
        // Pace 0 holds a step for 100 ms, 1 lets the next follow at once, anything else waits 1300
        // ms.
        deadline = s.pace == 0 ? now + 100 : s.pace == 1 ? now : now + 1300;
        if (s.kind == UCadenzoStep::kPitcher) {
            draw_pitcher(s.frame);
        } else if (s.kind == UCadenzoStep::kBatter) {
            const RCT place = rect(batterLeft, kBatterTop, batterLeft + kBatterFrameWidth, kBatterBottom);
            RCT src = rect(kBatterFrameWidth * s.frame, 0, kBatterFrameWidth * (s.frame + 1), kBatterFrameHeight);
            if (batter) xvt_dwin_draw_image(w, batter, &place, &src);
            if (s.frame == kArrivalFrame) P.arrivalTick = now;
            // A ball left over the pitcher goes with his last frame.
            const bool inside = lastBallX >= place.left && lastBallX + kBall <= place.right &&
                                lastBallY >= place.top && lastBallY + kBall <= place.bottom;
            // A ball inside the batter's frame has just been painted over by it; one outside needs
            // the pitcher redrawn.
            if (ballDrawn && !inside && lastPitcherFrame >= 0) draw_pitcher(lastPitcherFrame);
        } else if (s.kind == UCadenzoStep::kRunner) {
            RCT src = rect(0, 0, kRunnerWidth, kRunnerHeight);
            if (runnerImage) xvt_dwin_draw_image(w, runnerImage, &kRunnerPlace, &src);
        }
        // A step at 0, 0 carries no ball.
        if (s.ballX || s.ballY) {
            if (s.kind == UCadenzoStep::kBatter && s.frame == kArrivalFrame) xvt_dwin_set_back_color(w, kLightGrey);
            CBRUSH brush{int16_t(kBallPatterns[patternTurn++ % 4]), kRed};
            xvt_dwin_set_cbrush(w, &brush);
            RCT ball = rect(s.ballX, s.ballY, s.ballX + kBall, s.ballY + kBall);
            xvt_dwin_draw_oval(w, &ball);
            ballDrawn = true;
            lastBallX = s.ballX, lastBallY = s.ballY;
        }
    }

    // The click: the first press after the start.
    UPress press;
    // Only a press later than the start counts, and one at y 0 is taken as none.
    if (user && probe && probe(P.startTick, &press) && win_tick_after(press.tick, P.startTick) && press.y != 0) {
        P.clicked = true;
        P.clickTick = press.tick;
        P.clickX = press.x, P.clickY = press.y;
    }
    if (watch) watch(w, false);

    int ids[6];
    cadenzoranking(ids);
    int place = -1;
    for (int i = 0; i < 6; ++i)
        if (ids[i] == result) place = i;
    P.result = result;
    if (P.clicked) {
        // Subtracts the earlier tick from the later, so early and late clicks cost alike and the
        // unsigned difference does not wrap.
        const int timeError = int(win_tick_after(P.clickTick, P.arrivalTick) ? P.clickTick - P.arrivalTick
                                                                                 : P.arrivalTick - P.clickTick);
        const int placeError = std::abs(P.clickX - P.arrivalX - 10) + std::abs(P.clickY - P.arrivalY - 10);
        // A millisecond costs 1 and a pixel 4: 40 ms late and 8 pixels off gives 40 + 32 = 72.
        P.score = timeError + 4 * placeError;
        P.threshold = cadenzothreshold();
        P.judgement = cadenzojudge(P.score, P.threshold);
        // With a threshold of 150, a score up to 150 earns a rating point and 301 to 900 costs
        // one; a wilder click leaves the rating alone but still lowers the result. The new rating
        // enters later thresholds.
        if (matchup.batterIsPitcher() == 0 && P.score <= 6 * P.threshold && P.judgement != 0)
            if (newplayer* b = current_batter()) {
                const int r = rating(*b) + (P.judgement == 1 ? 1 : -1);
                // At the ends of the signed byte the rating stays, where storing it would turn 128
                // into -128.
                if (r >= -128 && r <= 127) b->b[kRatingByte] = uint8_t(int8_t(r));
            }
        if (place >= 0) {
            // Place 0 ranks highest: from place 2 a good click returns ids[1], a bad one ids[3].
            // The first cannot rise nor the last drop.
            if (P.judgement == 1 && place > 0) --place;
            else if (P.judgement == 2 && place < 5) ++place;
            P.result = ids[place];
        }
    } else if (!user) {
        // For the display only: the result stays.
        const int drawn = randomly(6);
        P.judgement = drawn > 2 ? 0 : drawn;
        // A drop cannot end in first place nor a rise in last, so a colour that would claim so is
        // swapped.
        if (place == 0 && P.judgement == 2) P.judgement = 1;
        if (place == 5 && P.judgement == 1) P.judgement = 2;
    }
    P.place = place;

    // The rings round the ball's arrival, the answered result's in the
    // judgement's colour.
    const int cx = P.arrivalX, cy = P.arrivalY;
    // Largest first, because the filled smaller discs are painted over the larger: radius 60 down
    // to 10, with first place innermost. At place -1 they all stay grey.
    for (int k = 5; k >= 0; --k) {
        const int radius = 10 * k + 10;
        COLOR colour = kLightGrey;
        if (k == place) colour = P.judgement == 1 ? kGreen : P.judgement == 2 ? kRed : kYellow;
        CBRUSH brush{PAT_SOLID, colour};
        xvt_dwin_set_cbrush(w, &brush);
        RCT ring = rect(cx - radius, cy - radius, cx + radius, cy + radius);
        xvt_dwin_draw_oval(w, &ring);
    }

    wait_until(animationclock() + 1000);
    xvt_win_set_cursor(w, CURSOR_WAIT);
    Hide();
    Disable();
    if (pitcher) xvt_image_destroy(pitcher);
    if (batter) xvt_image_destroy(batter);
    return P.result;
}
