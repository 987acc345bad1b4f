// Scenes of the dice: the frames a die tumbles through, with the host's
// random streams seeded, over the game the game screen's scenes start.
//
//   dice_tumble GAME OTHER N   the white die shows N tumbling frames; the
//                              frames and the game stream's next draw
//   dice_draws GAME OTHER N    what the streams give from those seeds with
//                              no die shown: the other stream's N draws of
//                              15 and the game stream's first draw
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/hooks.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/click_image_view.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"

namespace {

struct Seeds {
    uint64_t game = 0, other = 0;
    int count = 0;
};

bool seeds(const std::vector<std::string>& args, Seeds* s) {
    if (args.size() < 3) return false;
    s->game = std::strtoull(args[0].c_str(), nullptr, 10);
    s->other = std::strtoull(args[1].c_str(), nullptr, 10);
    s->count = std::atoi(args[2].c_str());
    return s->count > 0 && s->count < 100;
}

std::string gamedraw() {
    const int previous = host_set_random_stream(HOST_RANDOM_GAME);
    const std::string r = std::to_string(randomly(1000));
    host_set_random_stream(previous);
    host_fix_random_seeds(0, 0);
    return r;
}

}  // namespace

KV_SCENE(dice_tumble) {
    UGameScreen* screen = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    Seeds s;
    if (!screen || !dieViews[0] || !seeds(args, &s)) return "error dice_tumble";
    // Without the card on the screen no highlight draws from the stream.
    const uint8_t mode = option.b[opts::kEntryMode];
    option.b[opts::kEntryMode] = 0;
    host_fix_random_seeds(s.game, s.other);
    std::string frames;
    for (int i = 0; i < s.count; ++i) {
        screen->ShowDie(0, 0);
        frames.append(i ? "," : "").append(std::to_string(dieViews[0]->cell));
    }
    screen->ShowDie(0, 4);
    const int face = dieViews[0]->cell;
    option.b[opts::kEntryMode] = mode;
    return "ok frames=" + frames + " face=" + std::to_string(face) + " next=" + gamedraw();
}

KV_SCENE(dice_draws) {
    Seeds s;
    if (!seeds(args, &s)) return "error dice_draws";
    host_fix_random_seeds(s.game, s.other);
    const int previous = host_set_random_stream(HOST_RANDOM_OTHER);
    std::string frames;
    for (int i = 0; i < s.count; ++i) frames.append(i ? "," : "").append(std::to_string(randomly(15) - 1));
    host_set_random_stream(previous);
    return "ok frames=" + frames + " next=" + gamedraw();
}
