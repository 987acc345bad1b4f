// Duplicating a league under a new key (the main window's command 107):
// the league record, every club's roster and ballpark, the free agents and
// the schedule copied through the host; a duplicate of a started league is
// offered a restart. The main window has begun the undo operation
// "Duplicate League"; a result of 0 undoes it.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_copy.h"
#include "host/shared_state.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/league/new_league_name.h"
#include "ui/league/restart_league_dialog.h"
#include "ui/resources/menus.h"

namespace {

using newleague::setleague;

// Ends every return the same way: the roster folder back and the arrow
// cursor.
class Restore {
public:
    explicit Restore(const s_dir& target) : target_(target) {}
    ~Restore() {
        RosterDirectory = target_;
        CursorArrow();
    }

private:
    s_dir target_;
};

bool samefolder(const s_dir& a, const s_dir& b) {
    namespace fs = std::filesystem;
    std::error_code e1, e2;
    const fs::path pa = fs::weakly_canonical(fs::path(a.path), e1), pb = fs::weakly_canonical(fs::path(b.path), e2);
    return !e1 && !e2 && pa == pb;
}

long duplicateleague(UDocumentBase* document, const WindowRequest&) {
    const s_dir target = RosterDirectory;
    Restore restore(target);
    FILE_SPEC spec{};
    spec.dir = target;
    std::snprintf(spec.type, sizeof spec.type, "leg");
    LastDirectory = nullptr;
    SelectDirectory(nullptr);
    if (xvt_dm_post_file_open(&spec, "Select league to duplicate:") != FL_OK) return 0;
    // The file dialog's answer comes from the user's display: only a league
    // of the roster folder is read.
    if (!samefolder(spec.dir, target)) return 0;
    std::string source = spec.name;
    for (size_t at = 0; at + 4 <= source.size(); ++at)
        if (strncasecmp(source.c_str() + at, ".leg", 4) == 0) {
            source.erase(at, 4);
            break;
        }
    setleague(source);
    if (!readleague(1)) return 0;
    std::string name;
    if (!newleague::askname("Enter 6 character league name (eg. 1990NL)", source, "", &name)) return 0;

    CursorWait();
    setleague(name);
    const int played = le::u16(leagueinfo.b, league::kStarted);
    le::put16(leagueinfo.b, league::kStarted, 0);
    newleague::stampname(name);
    if (const std::string fault = newleague::existsfault(name); !fault.empty()) {
        errormessage(fault.c_str());
        return 0;
    }
    // The record, every club's roster and ballpark, the free agents and the
    // schedule (a source without one gets none), copied by the host whole.
    switch (copyleague(source.c_str(), name.c_str(), COPY_LEAGUE_FREE_AGENTS | COPY_LEAGUE_SCHEDULE, nullptr)) {
        case COPY_LEAGUE_DONE: break;
        case COPY_LEAGUE_EXISTS: errormessage(newleague::existsfault(name).c_str()); return 0;
        case COPY_LEAGUE_NO_FREE_AGENTS: errormessage("ERROR: Cannot find free agent file!"); return 0;
        case COPY_LEAGUE_FREE_AGENTS_UNWRITTEN: errormessage("ERROR: Cannot create free agent file!"); return 0;
        case COPY_LEAGUE_SCHEDULE_UNWRITTEN: errormessage("Cannot create schedule file!"); return 0;
        default: return 0;
    }
    if (played != 0 && newleague::rosterfileexists(name + ".sch")) {
        CursorArrow();
        (new URestartLeagueDialog(document, 0, "Restart Duplicate League"))->Run();
    }
    return 1;
}

const bool duplicateLeagueRegistered = registerwindowopener(CMD_DUPLICATE_LEAGUE, duplicateleague);

}  // namespace
