// Scenes of the game's pace on a game screen the game screen scenes opened:
// the league's base delays as the game screen copies them into the option
// block, and a flight of the ball handed to this copy's screen as the engine
// hands it (the host's delays are read with pace_waits, host copy only).
//
//   pace_delays FLIGHT PBP  the working copies of the base delays of the
//                           ball animation and of the play-by-play
//   pace_flight FIELDER     the ball pitched and hit to FIELDER (1-9; 0:
//                           the pitch alone) on this copy's screen
#include <cstdlib>
#include <string>

#include "host/engine/engine_api.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"

KV_SCENE(pace_delays) {
    if (args.size() < 2) return "error args";
    option.set_flightDelay(std::strtof(args[0].c_str(), nullptr));
    option.set_pbpDelay(std::strtof(args[1].c_str(), nullptr));
    return "ok";
}

KV_SCENE(pace_flight) {
    UGameScreen* s = gamedocument(app) ? gamedocument(app)->managerScreen : nullptr;
    if (!s || args.empty()) return "error no screen";
    const int fielder = std::atoi(args[0].c_str());
    EngineFlight flight{};
    flight.values[0] = fielder ? 1 : 3;  // a ball in play, or the pitch alone
    flight.values[1] = 9;                // a fly ball
    flight.values[11] = fielder;
    flight.count = "";
    flight.field = reinterpret_cast<const uint8_t*>(&vga);
    s->AnimatePlay(&flight);
    return "ok";
}
