// Scenes of the schedule editor: a league made current, the editor opened
// through the document's window registry as the main window's schedule
// command opens it, and the host's league bytes and play globals read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/functions.h"
#include "host/engine/engine_api.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "platform/pwr/window.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/schedule_hooks.h"
#include "ui/league/schedule_copy.h"

// schedule_league KEY: that league current, read from its files.
KV_SCENE(schedule_league) {
    std::snprintf(currentleague, sizeof currentleague, "%s", args.empty() ? "2026NC" : args[0].c_str());
    return readleague(1) && readoptions() ? "ok" : "error read";
}

// schedule_editor MODE: the editor of the current league (0 maintenance,
// 1 playing) run on this copy until it closes; its result and the play
// globals it set.
KV_SCENE(schedule_editor) {
    if (!app || !app->itsDocument) return "error no document";
    const int mode = args.empty() ? 0 : std::atoi(args[0].c_str());
    lastday = -7;
    alldays = -7;
    app->itsDocument->OpenWindow(mode == 1 ? DocumentWindow::SchedulePlay : DocumentWindow::Schedule,
                                 PWR_CRect(0, 0, 600, 400));
    return "ok result=" + std::to_string(scheduleeditorresult()) + " lastday=" + std::to_string(lastday) +
           " alldays=" + std::to_string(alldays) + " currentday=" + std::to_string(currentday) +
           " autoplay=" + std::to_string(app->itsDocument->Window(DocumentWindow::Autoplay) != nullptr);
}

// schedule_autoplay_close: closes the autoplay window a play command
// opened (its day loop is the season side's).
KV_SCENE(schedule_autoplay_close) {
    if (!app || !app->itsDocument) return "error no document";
    PWR_CWindow* w = app->itsDocument->Window(DocumentWindow::Autoplay);
    if (w) w->Close();
    return "ok closed=" + std::to_string(w != nullptr);
}

// schedule_import PATH: the import of that text file into a fresh copy
// of the editor's schedule; the lines taken, the games as
// day:slot:visitors:home:flag:status:starter:starter, then what the host
// said (after "said=", to the end of the reply).
KV_SCENE(schedule_import) {
    if (args.empty()) return "error args";
    FILE* in = std::fopen(args[0].c_str(), "r");
    if (!in) return "error open";
    const std::string pitchersName = std::string(currentleague) + "schpit.txt";
    FILE* pitchers = dfopen(&RosterDirectory, pitchersName.c_str(), "w");
    enginecalllog(1);
    ScheduleCopy copy;
    const int taken = importschedule(copy, in, pitchers);
    std::fclose(in);
    if (pitchers) std::fclose(pitchers);
    std::string out = "ok taken=" + std::to_string(taken) + " games=";
    for (int d = 0; d < sched::kDays; ++d)
        for (int g = 0; g < sched::kSlots; ++g) {
            const ScheduleSlot& s = copy.days[size_t(d)].slots[size_t(g)];
            if (s.status == kStatusEmpty) continue;
            out += std::to_string(d) + ":" + std::to_string(g) + ":" + std::to_string(s.visitors) + ":" +
                   std::to_string(s.home) + ":" + std::to_string(s.flag) + ":" + std::to_string(s.status) + ":" +
                   std::to_string(s.visitorStarter) + ":" + std::to_string(s.homeStarter) + ";";
        }
    std::string said, calls = enginecalls();
    for (size_t at = calls.find("errormessage("); at != std::string::npos; at = calls.find("errormessage(", at + 1)) {
        // The call ends at the last ')' before the next call.
        const size_t next = calls.find("errormessage(", at + 1);
        const size_t end = calls.rfind(')', next == std::string::npos ? std::string::npos : next);
        said += "[" + calls.substr(at + 13, end == std::string::npos || end < at + 13 ? 0 : end - at - 13) + "]";
    }
    // One reply line: a line end in a message travels as "\\n".
    std::string escaped;
    for (char c : said) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + " said=" + escaped;
}

// schedule_pitcher CLUB I: the first and last name and key of pitcher I
// of a club.
KV_SCENE(schedule_pitcher) {
    if (args.size() < 2) return "error args";
    currentteam[0] = uint8_t(std::atoi(args[0].c_str()));
    if (!readroster(0)) return "error roster";
    const newplayer& p = newpitcher[0][std::atoi(args[1].c_str()) % kPitchers];
    char first[24] = {}, last[24] = {};
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return std::string("ok first=") + first + " last=" + last + " key=" + std::to_string(p.code());
}
