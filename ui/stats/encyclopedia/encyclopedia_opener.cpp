// The main window's statistics menu opens the encyclopedia of the chosen
// league: the file the league record names, in the statistics folder.
#include <string>

#include "host/globals.h"
#include "host/season_records.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"
#include "ui/stats/encyclopedia/encyclopedia_window.h"

namespace {

long openencyclopedia(UDocumentBase* document, const WindowRequest& request) {
    if (request.leagueRow < 0) return 0;
    // The name field holds 8 bytes with its terminator.
    char name[9] = {};
    for (size_t i = 0; i < 8 && leagueinfo.b[league::kEncyclopedia + i]; ++i)
        name[i] = char(leagueinfo.b[league::kEncyclopedia + i]);
    // A name that is no plain file name opens nothing.
    const std::string file = host::encyclopedia_file(name);
    if (file.empty()) return 0;
    auto* w = new UEncyclopediaWindow(document, file.c_str());
    return w->Run();
}

const bool encyclopediaOpenerRegistered = registerwindowopener(CMD_ENCYCLOPEDIA, openencyclopedia);

}  // namespace
