// The league rebuild's line score pass run on its own over a league's
// line score file (host copy).
#include <cstring>
#include <string>

#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/league/line_score_recount.h"

// line_scores_recount KEY: the pass over league KEY's "%s.LSC"; "ok 1" done.
KV_SCENE(line_scores_recount) {
    if (args.empty() || args[0].size() >= sizeof currentleague) return "error line_scores_recount";
    std::memset(currentleague, 0, sizeof currentleague);
    std::memcpy(currentleague, args[0].data(), args[0].size());
    return "ok " + std::to_string(recountlinescores());
}
