// Scenes of the box score window over a game in progress (the game screen's
// scenes start the game): the window in either mode on either copy, what it
// holds, and the result of its run.
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/globals.h"
#include "host/league_records.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/box_score_window.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"

namespace box_score_scenes {

namespace {

UGameScreen* screenof(BApp* app) { return gamedocument(app) ? gamedocument(app)->managerScreen : nullptr; }

UBoxScoreWindow* windowof(BApp* app) {
    UGameScreen* s = screenof(app);
    return s ? dynamic_cast<UBoxScoreWindow*>(s->boxScoreWindow) : nullptr;
}

}  // namespace

// boxscore_view: the game screen's viewing mode (shown without waiting).
KV_SCENE(boxscore_view) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    int r = s->OpenBoxScore(1);
    return "ok view " + std::to_string(r);
}

// boxscore_end [SCHEDULED]: the end-of-game mode, its modal state started
// without waiting so that the test can work it (option byte 13 as given,
// the league's autoplay output value as given by a second argument).
KV_SCENE(boxscore_end) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    if (args.size() > 0) option.b[opts::kLeagueGame] = uint8_t(std::atoi(args[0].c_str()));
    if (args.size() > 1) leagueinfo.b[league::kAutoplayWhat] = uint8_t(std::atoi(args[1].c_str()));
    auto* w = new UBoxScoreWindow(s->GetDocument(), 1);
    s->boxScoreWindow = w;
    int r = w->Run(1);
    return "ok end " + std::to_string(r);
}

// boxscore_state: the window's fields and its report.
KV_SCENE(boxscore_state) {
    UBoxScoreWindow* w = windowof(app);
    std::ostringstream o;
    o << "ok result=" << boxscoreresult;
    if (!w) return o.str() + " window=none";
    o << " choice=" << w->boxScoreChoice << " story=" << w->storyCheckBox->IsSelected()
      << " storyEnabled=" << w->storyCheckBox->IsEnabled() << " mode=" << w->endOfGameMode
      << " rows=" << w->reportBox->GetRowCount() << " height=" << int(w->reportBox->GetFrame().Height())
      << " comment=[" << w->boxScoreComment << "]";
    return o.str();
}

// boxscore_rows: the report's rows, each after a bar.
KV_SCENE(boxscore_rows) {
    UBoxScoreWindow* w = windowof(app);
    if (!w) return "error no window";
    std::string out = "ok";
    for (unsigned r = 0; r < w->reportBox->GetRowCount(); ++r)
        out.append("|").append(std::string(w->reportBox->GetRowText(int(r)).data()));
    return out;
}

// boxscore_close: the game screen lets its window go.
KV_SCENE(boxscore_close) {
    UGameScreen* s = screenof(app);
    if (!s) return "error no screen";
    s->CloseBoxScore();
    return std::string("ok closed ") + (s->boxScoreWindow ? "kept" : "cleared");
}

}  // namespace box_score_scenes
