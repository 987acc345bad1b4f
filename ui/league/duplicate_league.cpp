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
    if (!writeleague(1)) return 0;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        currentteam[0] = uint8_t(slot);
        currentballpark = int16_t(slot);
        setleague(source);
        if (!readroster(0) || !readballpark()) return 0;
        setleague(name);
        if (!writeroster(0) || !writeballpark()) return 0;
    }

    // Free agents, record by record.
    FILE* from = dfopen(&RosterDirectory, (source + ".FRE").c_str(), "rb");
    if (!from) {
        errormessage("ERROR: Cannot find free agent file!");
        return 0;
    }
    FILE* to = dfopen(&RosterDirectory, (name + ".FRE").c_str(), "wb");
    if (!to) {
        std::fclose(from);
        errormessage("ERROR: Cannot create free agent file!");
        return 0;
    }
    int16_t count = 0;
    bool ok = IO_SI(from, &count, IO_READ) && count >= 0 && IO_SI(to, &count, IO_WRITE);
    for (int i = 0; ok && i < count; ++i) {
        newplayer card{};
        ok = IO_newbat(from, &card, IO_READ) && IO_newbat(to, &card, IO_WRITE);
    }
    std::fclose(from);
    ok = std::fclose(to) == 0 && ok;
    if (!ok) return 0;

    // The schedule, day by day; a source without one gets none.
    from = dfopen(&RosterDirectory, (source + ".sch").c_str(), "rb");
    if (from) {
        to = dfopen(&RosterDirectory, (name + ".sch").c_str(), "wb");
        if (!to) {
            std::fclose(from);
            errormessage("Cannot create schedule file!");
            return 0;
        }
        for (int day = 0; ok && day < 250; ++day) {
            SCH record{};
            ok = IO_SCH(from, &record, IO_READ) && IO_SCH(to, &record, IO_WRITE);
        }
        std::fclose(from);
        ok = std::fclose(to) == 0 && ok;
        if (!ok) return 0;
        if (played != 0) {
            CursorArrow();
            (new URestartLeagueDialog(document, 0, "Restart Duplicate League"))->Run();
        }
    }
    return 1;
}

const bool duplicateLeagueRegistered = registerwindowopener(CMD_DUPLICATE_LEAGUE, duplicateleague);

}  // namespace
