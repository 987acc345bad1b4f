// Scenes of the reports the statistics family prints itself: a day's best
// performances run in a copy's open "League Stats" window (the window's
// own route to them needs a day of newspaper recaps, which the host does
// not keep), and the names of the club statistics table in its order.
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/stats/reports_window.h"

namespace {

UReportsWindow* leaguereportsof(BApp* app) {
    if (!app || !app->itsDocument) return nullptr;
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* r = dynamic_cast<UReportsWindow*>(w); r && r->mode == 1) return r;
    return nullptr;
}

}  // namespace

// recordbook SUBLEAGUE DAY: the record book (DAY -1) or the best
// performances of schedule day DAY, for a sub-league (0 the whole league),
// into the copy's "League Stats" window, framed as the window frames a
// report.
KV_SCENE(recordbook) {
    UReportsWindow* w = leaguereportsof(app);
    if (!w || args.size() < 2) return "error recordbook";
    setreportbox(w->reportBox);
    printit(0, 0, nullptr, 0, 0);
    w->RecordBookReport(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    printit(1, 0, nullptr, 0, 0);
    return "ok";
}

// club_players: the names of the host's club statistics table, in order,
// between bars.
KV_SCENE(club_players) {
    std::string names;
    for (int i = 0; i < playerstats[0].count(); ++i) names += playerstats[0].entry(i)->lastName() + "|";
    return "ok " + names;
}
