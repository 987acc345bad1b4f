// The pitch window: one pitch played as a short animation of pictures (the
// pitcher's motion, the batter's swing, a runner leading off second, the
// ball in flight). The manager of the batting side clicks on the ball as
// it reaches the plate; how close the click came, in time and place, moves
// the play's result one place up or down the ranking of the possible
// results, and rings drawn around the ball show the judgement.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/tab_window.h"

class PWR_CPicture;

// One step of the animation.
struct UCadenzoStep {
    enum Kind : int { kNone = 0, kPitcher = 1, kBatter = 2, kRunner = 3 };
    int kind = kNone;
    int frame = 0;
    int ballX = 0, ballY = 0;  // 0, 0: no ball
    int pace = 0;              // 0: next step 100 ms later, 1: at once, else 1300 ms later
    int droppable = 0;         // may be skipped when the animation runs late
};

// What one pitch shows and how it was judged.
struct UCadenzoPitch {
    static constexpr int kMaxSteps = 60;
    UCadenzoStep steps[kMaxSteps];
    int pitcherPicture = 1;  // "pitcher1" to "pitcher4"
    int pitcherFrames = 31, releaseFrame = 22;
    bool leftBatter = true;  // "battera1", else "battera4"
    int arrivalX = 0, arrivalY = 0;
    // After the play.
    uint32_t startTick = 0, arrivalTick = 0;
    bool clicked = false;
    uint32_t clickTick = 0;
    int clickX = 0, clickY = 0;
    int score = -1, threshold = 0;
    int judgement = 0;  // 1 good, 0 neither, 2 poor
    int place = -1;     // the answered result's place in the ranking
    int result = 0;
};

class UCadenzoWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kWidth = 640, kHeight = 442;

    UCadenzoWindow(PWR_CDocument* document, const char* backgroundName);
    ~UCadenzoWindow() override;
    void DoCommand(long command, void* data = nullptr) override;

    // Plays one pitch for the result (an id 1 to 6 of the host's prodmatch
    // table) and answers the result, possibly moved one place.
    int ShowPitch(int result);

    PWR_CPicture* backgroundPicture = nullptr;
    // The last pitch played.
    UCadenzoPitch lastPitch;

private:
    XVT_IMAGE runnerImage = NULL_IMAGE;
};

// The steps of a pitch for the game's situation (pictures, release and
// arrival), at most UCadenzoPitch::kMaxSteps, an empty step after the last.
void cadenzoscript(UCadenzoPitch& pitch);
// The threshold of a good click for the batting side's ratings.
int cadenzothreshold();
// 1 good, 0 neither, 2 poor.
int cadenzojudge(int score, int threshold);
// The ids 1 to 6 of prodmatch ordered by the sum of reach and power,
// largest first (equal sums in table order).
void cadenzoranking(int ids[6]);
// The picture's file name in the data folder ("pitcher1.bmp"); empty for a
// name longer than 11 characters.
std::string cadenzopicturefile(const char* name);
