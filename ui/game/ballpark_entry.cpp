#include "ui/game/ballpark_entry.h"

#include <algorithm>
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_screen.h"
#include "ui/kit/layout.h"
#include "ui/kit/pictures.h"
#include "ui/kit/tab_window.h"

namespace {

// How long the entry stands, on the host's clock of the game's delays (a
// session nobody watches lets it pass at once).
constexpr int kEntryMs = 1500;
constexpr long kEntryAttributes = WSF_DECORATED | WSF_NO_MENUBAR;

// The park's picture as the game screen looks for it (the night picture
// for a night game first, then the day one, the plain one, ballpark 000's).
bool entrypicture(BallparkTry& found) {
    for (int t = 0; t < 5; ++t) {
        found = ballparktry(t, ballpark.number(), weather.night() != 0);
        if (FILE* f = dfopen(&DataDirectory, found.picture, "crb")) {
            std::fclose(f);
            return true;
        }
    }
    return false;
}

}  // namespace

void showballparkentry(PWR_CDocument* document) {
    if (!document || !displayon || option.byte(opts::kNoBallparkEntry)) return;
    BallparkTry found{};
    if (!entrypicture(found)) return;
    sendpicturename(found.picture);
    XVT_IMAGE image = readpicture(&DataDirectory, found.picture);
    if (!image) return;
    int16_t w = 0, h = 0;
    xvt_image_get_dimensions(image, &w, &h);
    // Titled with the park's name; a park without one goes by its club's.
    char name[22] = {};
    ballpark.name(name, sizeof name);
    if (!name[0]) leagueinfo.team(std::min<int>(currentteam[0], league::kMaxTeams - 1))->name(name, sizeof name);
    auto* entry = new UTabWindow(document, centeredrect(w, h), PWR_CStringRW(name), kEntryAttributes, W_DOC, 0);
    if (XVT_PALETTE palette = xvt_palet_create(5, 0)) {
        xvt_palet_set_tolerance(palette, 0);
        xvt_palet_add_colors_from_image(palette, image);
        xvt_vobj_set_palet(entry->GetXVTWindow(), palette);
        xvt_palet_destroy(palette);
    }
    // The picture view keeps the image.
    new PWR_CPicture(entry, PWR_CRect(0, 0, w, h), new PWR_CImage(image));
    xvt_dwin_update(entry->GetXVTWindow());
    playdelay(kEntryMs);
    // Closed already when the user closed it while it stood.
    const std::vector<PWR_CWindow*>& open = document->GetWindows();
    if (std::find(open.begin(), open.end(), entry) != open.end()) entry->Close();
}
