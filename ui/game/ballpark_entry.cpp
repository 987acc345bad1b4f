#include "ui/game/ballpark_entry.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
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

// The entry's window, which tells when it is gone (the user may close it
// while it stands).
class UBallparkEntryWindow : public UTabWindow {
public:
    UBallparkEntryWindow(PWR_CDocument* document, const PWR_CRect& frame, const char* title, bool* gone)
        : UTabWindow(document, frame, PWR_CStringRW(title), kEntryAttributes, W_DOC, 0), gone_(gone) {}
    ~UBallparkEntryWindow() override { *gone_ = true; }

private:
    bool* gone_;
};

// The picture of the entry last shown, and its file's name.
XVT_IMAGE entryImage = NULL_IMAGE;
std::string entryPicture;

}  // namespace

XVT_IMAGE takeballparkentrypicture(const char* picture) {
    if (!entryImage || !picture || entryPicture != picture) return NULL_IMAGE;
    XVT_IMAGE image = entryImage;
    entryImage = NULL_IMAGE;
    entryPicture.clear();
    return image;
}

void dropballparkentrypicture() {
    if (entryImage) xvt_image_destroy(entryImage);
    entryImage = NULL_IMAGE;
    entryPicture.clear();
}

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
    bool gone = false;
    auto* entry = new UBallparkEntryWindow(document, centeredrect(w, h), name, &gone);
    // The picture view keeps the image while the entry stands.
    auto* view = new PWR_CPicture(entry, PWR_CRect(0, 0, w, h), new PWR_CImage(image));
    xvt_dwin_update(entry->GetXVTWindow());
    playdelay(kEntryMs);
    if (gone) return;
    // The picture outlives the entry, for the game screen to take.
    dropballparkentrypicture();
    entryImage = view->GetImage()->Release();
    entryPicture = found.picture;
    entry->Close();
}
