// Scenes of the dice box's split bar, the ball's flight, the ballpark
// picture's rubber band and the pitch window, on either copy.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "platform/pwr/mouse.h"
#include "platform/win/win.h"
#include "platform/xvt/util/clock.h"
#include "platform/xvt/xvt_api.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/cadenzo_window.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/split_view.h"
#include "ui/kit/bapp.h"

namespace pitch_scenes {

namespace {

UGameScreen* screen_of(BApp* app) { return gamedocument(app) ? gamedocument(app)->managerScreen : nullptr; }

UCadenzoWindow* pitchWindow = nullptr;

int arg(const std::vector<std::string>& args, size_t i, int otherwise) {
    return args.size() > i ? std::atoi(args[i].c_str()) : otherwise;
}

// A fake clock (pbp_fakeclock) moved on to the time in args[i], when given
// (a fake clock moves on while the host waits for its next line, so a
// test names the time a scene starts at). Never back: the copies' timers
// would stop for as long.
void set_fake_clock(const std::vector<std::string>& args, size_t i) {
    if (args.size() <= i || !tsl_clock().is_fake()) return;
    const int64_t to = std::atoll(args[i].c_str());
    if (to > tsl_clock().now_ms()) static_cast<TslFakeClock&>(tsl_clock()).set(to);
}

}  // namespace

// pitch_title TITLE: this copy's game screen retitled (the display's hook
// library finds the game window by " at" in its title).
KV_SCENE(pitch_title) {
    UGameScreen* s = screen_of(app);
    if (!s || args.empty()) return "error no screen";
    xvt_vobj_set_title(s->GetXVTWindow(), args[0].c_str());
    return "ok";
}

// pitch_splitbar: where this copy's split bar lies (its centre).
KV_SCENE(pitch_splitbar) {
    if (!splitView) return "error no split bar";
    const PWR_CRect& r = splitView->GetFrame();
    return "ok " + std::to_string(int((r.Left() + r.Right()) / 2)) + " " + std::to_string(int((r.Top() + r.Bottom()) / 2));
}

// pitch_split VALUE [TIME]: the split shown on this copy's screen in the
// mode where the manager clicks for it, from TIME on a fake clock; how long
// the bar waited and whether this copy's probe stopped it.
namespace {
SplitInputProbe copyProbe = nullptr;
bool probeStopped = false;
SplitInput watched_probe(uint32_t since) {
    SplitInput seen = copyProbe ? copyProbe(since) : SplitInput::None;
    probeStopped = probeStopped || seen == SplitInput::Stop;
    return seen;
}
}  // namespace
KV_SCENE(pitch_split) {
    UGameScreen* s = screen_of(app);
    if (!s || args.empty()) return "error no screen";
    set_fake_clock(args, 1);
    option.b[opts::kSplits] = 2;
    copyProbe = splitinputprobe();
    probeStopped = false;
    setsplitinputprobe(watched_probe, splitinputwatch());
    const int64_t t0 = tsl_clock().now_ms();
    s->ShowSplit(std::atoi(args[0].c_str()));
    const int64_t waited = tsl_clock().now_ms() - t0;
    setsplitinputprobe(copyProbe, splitinputwatch());
    return "ok waited=" + std::to_string(waited) + " stopped=" + (probeStopped ? "1" : "0") +
           " number=" + std::to_string(splitView->number) + " waiting=" + std::to_string(awaitSplitClick);
}

// pitch_band: a press on the ballpark picture starts its rubber band; the
// screen's release lets go of it. Whether the band was tracked before and
// after.
KV_SCENE(pitch_band) {
    UGameScreen* s = screen_of(app);
    if (!s || !s->parkPicture) return "error no picture";
    PWR_CWireFrame* band = nullptr;
    for (PWR_CWireFrame* f : s->wireFrames)
        if (f->GetOwner() == s->parkPicture) band = f;
    if (!band) return "error no band";
    const PWR_CRect& r = s->parkPicture->GetFrame();
    PWR_CPoint p((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
    short button = 0;
    bool shift = false, control = false;
    band->DoDown(s, p, button, shift, control);
    const bool before = band->IsTracking();
    s->DoMouseUp(p, 0, false, false);
    return std::string("ok before=") + (before ? "1" : "0") + " after=" + (band->IsTracking() ? "1" : "0");
}

// pitch_window PICTURE: the pitch window with that background.
KV_SCENE(pitch_window) {
    if (!app || !app->itsDocument || args.empty()) return "error no document";
    pitchWindow = new UCadenzoWindow(app->itsDocument, args[0].c_str());
    return "ok";
}

// pitch_aim SEED [B8 B7] [runners]: the game's random numbers fixed at
// SEED, the matchup's picture bytes set (8: the pitcher, 7: the batter)
// and the bases emptied (or a runner on second); where the coming pitch
// will arrive. The pitch played next draws the same numbers.
KV_SCENE(pitch_aim) {
    const uint64_t seed = uint64_t(arg(args, 0, 1));
    matchup.b[8] = uint8_t(arg(args, 1, 1));
    matchup.b[7] = uint8_t(arg(args, 2, 1));
    for (int b = 1; b <= 3; ++b) bases[b].b[baserec::at::runner] = 0;
    if (args.size() > 3 && args[3] == "second") bases[2].b[baserec::at::runner] = 1;
    host_fix_random_seeds(seed, 99);
    UCadenzoPitch aim;
    cadenzoscript(aim);
    host_fix_random_seeds(seed, 99);
    int steps = 0;
    while (steps < UCadenzoPitch::kMaxSteps && aim.steps[steps].kind) ++steps;
    std::ostringstream o;
    o << "ok x=" << aim.arrivalX << " y=" << aim.arrivalY << " picture=" << aim.pitcherPicture
      << " frames=" << aim.pitcherFrames << " release=" << aim.releaseFrame << " steps=" << steps
      << " first=" << aim.steps[0].kind;
    return o.str();
}

// pitch_show RESULT USER [TIME]: the batting side managed by a person
// (USER 1) or the computer; the prodmatch results ranked 1 to 6 in table
// order and the batting side's ratings all 0; the pitch played from TIME
// on a fake clock, and how it went.
KV_SCENE(pitch_show) {
    if (!pitchWindow) return "error no window";
    set_fake_clock(args, 2);
    const int side = offense == 1 ? 1 : 0;
    option.b[16 + side] = uint8_t(arg(args, 1, 1));
    for (int i = 0; i < 6; ++i) {
        uint8_t* e = prodmatch[i].b;
        const float reach = float(6 - i), power = 0.0f;
        std::memcpy(e + 8, &reach, 4);
        std::memcpy(e + 16, &power, 4);
    }
    for (int k = 0; k < kBatters; ++k) newbatter[side][k].b[24] = 0;
    matchup.b[0] = 0;
    matchup.b[2] = 0;
    const int answer = pitchWindow->ShowPitch(arg(args, 0, 3));
    const UCadenzoPitch& P = pitchWindow->lastPitch;
    std::ostringstream o;
    o << "ok result=" << answer << " start=" << P.startTick << " arrival=" << P.arrivalTick << " clicked=" << P.clicked
      << " click=" << P.clickTick << " at=" << P.clickX << "," << P.clickY << " score=" << P.score
      << " threshold=" << P.threshold << " judgement=" << P.judgement << " place=" << P.place
      << " rating=" << int(int8_t(newbatter[side][0].b[24])) << " end=" << tsl_clock().now_ms();
    return o.str();
}

}  // namespace pitch_scenes
