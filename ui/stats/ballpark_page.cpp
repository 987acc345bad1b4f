// The BALLPARK tab of the club notebook: the park's picture reduced beside
// its name, distances, wall heights, type, surface and capacity; then the
// foul territory and a chart of the park's effects.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/day_business.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "platform/pwr/drawn.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/pictures.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/team_notebook.h"


namespace {

const char* const kDistanceRows[7] = {"Left Field Line",    "Left Field",  "Left-Center Field", "Center Field",
                                      "Right-Center Field", "Right Field", "Right Field Line"};
const char* const kStadiums[3] = {"Open air stadium", "Domed stadium", "Retractable dome"};
const char* const kFoulPlaces[5] = {"Left Field Line", "Back of Third", "Behind Home", "Back of First",
                                    "Right Field Line"};
const char* const kFoulSizes[4] = {"Tiny", "Small", "Average", "Large"};

// A value outside its table shows "?" (the tables are the ranges).
const char* fromtable(const char* const* table, int size, int value) {
    return value >= 0 && value < size ? table[value] : "?";
}

// Reads one record of a club file; a file that cannot be opened leaves
// the record zero.
template <class Record, class Reader>
bool readrecord(const std::string& name, Record& record, Reader read) {
    std::memset(record.b, 0, sizeof record.b);
    FILE* f = dfopen(&RosterDirectory, name.c_str(), "rb");
    if (!f) return false;
    const bool ok = read(f, &record);
    if (!ok) std::memset(record.b, 0, sizeof record.b);
    std::fclose(f);
    return ok;
}

bool openslocation(const char* name, vgapark& location) {
    FILE* f = dfopen(&DataDirectory, name, "rb");
    if (!f) return false;
    const bool read = IO_vgapark(f, &location, IO_READ) != 0;
    std::fclose(f);
    if (!read) std::memset(location.b, 0, sizeof location.b);
    return true;
}

bool pictureexists(const char* name) {
    FILE* f = dfopen(&DataDirectory, name, "crb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The window's palette: the standard colours and the picture's.
void setpalette(WINDOW window, XVT_IMAGE image) {
    XVT_PALETTE palette = xvt_palet_create(5, 0);
    if (!palette) return;
    xvt_palet_set_tolerance(palette, 0);
    COLOR standard[11] = {0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00,
                          0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF};
    xvt_palet_add_colors(palette, standard, 11);
    if (image) xvt_palet_add_colors_from_image(palette, image);
    xvt_vobj_set_palet(window, palette);
    xvt_palet_destroy(palette);
}

}  // namespace

void UTeamNotebook::BuildBallparkPages() {
    PWR_CSubview* left = AddPageFrame("BALLPARK");
    const int club = Club();
    readrecord(clubfilename('I', club), itsInfo, [](FILE* f, newteammore* r) {
        return std::fread(r->b, 1, sizeof r->b, f) == sizeof r->b;
    });
    bpark park{};
    if (!readrecord(clubfilename('B', club), park, [](FILE* f, bpark* r) { return IO_bpark(f, r, IO_READ) != 0; })) {
        // A club without a park of its own plays its home games in the park
        // the host finds for it, as a game does: that is the park shown. The
        // host's current park (a game's) is left as it was.
        const bpark current = ballpark;
        if (findballpark(club + 1) || findballpark(0)) park = ballpark;
        ballpark = current;
    }

    // The park location file: "bp%03dd.loc", else "bp%03d.loc".
    const int number = int16_t(park.number());
    vgapark location{};
    char name[32] = {}, picture[32] = {};
    bool found = false;
    for (const char* format : {"bp%03dd.loc", "bp%03d.loc"}) {
        std::snprintf(name, sizeof name, format, number);
        if ((found = openslocation(name, location))) break;
    }
    if (found) {
        applyvgaparkfixes(&location, leagueinfo.team(club)->year(), number);
        std::snprintf(picture, sizeof picture, "%s", name);
        replacesubstring(picture, ".loc", ".bmp");
        if (!pictureexists(picture)) std::snprintf(picture, sizeof picture, "field.bmp");
    } else {
        char message[160];
        std::snprintf(message, sizeof message,
                      "%s - file not found!, edit ballpark for team and enter a valid bp number.", name);
        errormessage(message);
        std::snprintf(picture, sizeof picture, "field.bmp");
        std::memset(location.b, 0, sizeof location.b);
    }

    sendpicturename(picture);
    XVT_IMAGE image = readpicture(&DataDirectory, picture);
    setpalette(GetXVTWindow(), image);
    // The picture shown reduced to 213 x 147: drawn scaled into its frame
    // (the platform draws an image into any rectangle).
    const PWR_CRect page = left->GetFrame();
    if (image)
        new PWR_CPicture(left, PWR_CRect(page.Left() + 20, page.Top() + 20, page.Left() + 233, page.Top() + 167),
                         new PWR_CImage(image));

    // The tables in a font that fits their rows' spacing, each value column
    // just right of its widest label: the page is narrow.
    const WINDOW win = GetXVTWindow();
    PWR_CFont font = notebookpagefont(win);
    shrinkfont(font, win, 12);
    auto widest = [&](const char* const* labels, int n) {
        int w = 0;
        for (int i = 0; i < n; ++i) w = std::max(w, font.GetTextWidth(win, labels[i]));
        return float(w);
    };
    const float distanceX = std::max(140.0f, 20 + widest(kDistanceRows, 7) + 8);
    const float heightX = distanceX + std::max(50.0f, float(font.GetTextWidth(win, "Distance ")));
    const char* const kTypeRows[3] = {"Type", "Surface", "Capacity"};
    const float typeX = std::min(distanceX, 132.0f);

    char text[64];
    park.name(text, sizeof text);
    pagetext(left, 20, 177, text, nullptr, kRed);
    pagetext(left, distanceX - 10, 197, "Distance", &font, kRed);
    pagetext(left, heightX - 10, 197, "Height", &font, kRed);
    for (int i = 0; i < 7; ++i) {
        const float y = float(212 + 15 * i);
        pagetext(left, 20, y, kDistanceRows[i], &font, kBlue);
        std::snprintf(text, sizeof text, "%3d", int(location.distance(i)));
        pagetext(left, distanceX, y, text, &font, kBlack);
        std::snprintf(text, sizeof text, "%2d", int(location.height(i)));
        pagetext(left, heightX, y, text, &font, kBlack);
    }
    pagetext(left, 20, 325, kTypeRows[0], &font, kBlue);
    pagetext(left, typeX, 325, fromtable(kStadiums, 3, location.stadium()), &font, kBlack);
    pagetext(left, 20, 340, kTypeRows[1], &font, kBlue);
    pagetext(left, typeX, 340, location.grass() ? "Grass" : "Turf", &font, kBlack);
    if (const long capacity = long(itsInfo.capacity())) {
        pagetext(left, 20, 355, kTypeRows[2], &font, kBlue);
        pagetext(left, typeX, 355, capacitytext(capacity), &font, kBlack);
    }

    PWR_CSubview* right = AddPageFrame("");
    pagetext(right, 20, 10, "Foul Territory", nullptr, kRed);
    const float sizeX = std::max(140.0f, 20 + widest(kFoulPlaces, 5) + 12);
    for (int i = 0; i < 5; ++i) {
        const float y = float(25 + 15 * i);
        pagetext(right, 20, y, kFoulPlaces[i], &font, kBlue);
        pagetext(right, sizeX, y, fromtable(kFoulSizes, 4, location.foulSize(i)), &font, kBlack);
    }
    pagetext(right, 20, 130, "Ball Park Effects", nullptr, kRed);
    UChartView* chart = pagechart(right, 15, 145, 240, 370, 3, 20, 15, 10, 15, 85, kLightGrey);
    auto bar = [chart](float x, double height, COLOR colour) {
        chart->AddBar(x, 15, std::clamp(height, 0.0, 1.0), colour, false, 0, 0, 0, kBlack);
    };
    // The ballpark's effects on left- and right-handed batters: home
    // runs, then batting average (its singles).
    bar(12, park.leftHomeRuns() * 0.05, kBlue);
    bar(37, park.rightHomeRuns() * 0.05, kRed);
    bar(75, park.leftSingles() * 0.05, kBlue);
    bar(100, park.rightSingles() * 0.05, kRed);
    bar(138, (park.b[bpark::at::doubles] - 40) / 120.0, kGreen);
    bar(163, (park.b[bpark::at::triples] - 40) / 120.0, kMagenta);
    chart->AddLabel(PWR_CPoint(19, 145), "Homeruns", kBlack);
    chart->AddLabel(PWR_CPoint(82, 145), "Average", kBlack);
    chart->AddLabel(PWR_CPoint(145, 145), "Doub/Trip", kBlack);
    chart->AddLabel(PWR_CPoint(8, 160), "Blue: Effect on lefty batters", kBlue);
    chart->AddLabel(PWR_CPoint(8, 175), "Red: Effect on righty batters", kRed);
    chart->AddLabel(PWR_CPoint(8, 190), "Green: Double Effect", kGreen);
    chart->AddLabel(PWR_CPoint(8, 205), "Magenta: Triple Effect", kMagenta);
}
