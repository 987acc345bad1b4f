// Scenes of the picture widgets, the chart and the notebook, on either copy:
// a notebook of pages and tabs, a dice box of picture strips, a layout box
// with a wire frame, a toolbar of picture buttons, and a chart. What each
// scene made stays in this copy's statics, so that a later "..._state"
// scene can report it.
#include <cstdio>
#include <string>
#include <vector>

#include "host/globals.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/toolbar.h"
#include "platform/pwr/window.h"
#include "platform/rw/rwcollect.h"
#include "platform/xvt/xvt_api.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"
#include "ui/kit/chart_view.h"
#include "ui/kit/image_button.h"
#include "ui/kit/image_view.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/notebook_window.h"
#include "ui/kit/pictures.h"
#include "ui/resources/menus.h"
#include "ui/kit/wire_frame.h"

namespace picture_scenes {

namespace {

// A window that keeps the commands it gets.
class SceneWindow : public UTabWindow {
public:
    SceneWindow(PWR_CDocument* d, const PWR_CRect& frame, const char* title)
        : UTabWindow(d, frame, PWR_CStringRW(title), WSF_CLOSE, W_DOC, 0) {}
    void DoCommand(long command, void* data) override {
        commands.push_back(command);
        UTabWindow::DoCommand(command, data);
    }
    std::vector<long> commands;
};

// The document's windows must not all go with a closing notebook (the
// application would end): a desk window stays open beside it.
void keepdesk(BApp* app) {
    static PWR_CWindow* desk = nullptr;
    if (desk && PWR_CWindow::Find(desk->GetXVTWindow()) == desk) return;
    desk = new PWR_CWindow(app->itsDocument, PWR_CRect(600, 500, 700, 540), "Desk", WSF_NONE, W_DOC);
}

std::string framestring(const PWR_CRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", int(r.Left()), int(r.Top()), int(r.Right()), int(r.Bottom()));
    return text;
}

std::string commandlist(const std::vector<long>& commands) {
    std::string out;
    for (long c : commands) out += " " + std::to_string(c);
    return out;
}

// ------------------------------------------------------------- notebook

WINDOW notebookwin = NULL_WIN;

UNotebookWindow* opennotebook() {
    return dynamic_cast<UNotebookWindow*>(notebookwin ? PWR_CWindow::Find(notebookwin) : nullptr);
}

}  // namespace

// notebook PAGES: a notebook of that many pages (titles CARD, STATS,
// NOTES, ... on the left pages), the first pages filled with rows.
KV_SCENE(notebook) {
    keepdesk(app);
    int pages = args.empty() ? 6 : std::atoi(args[0].c_str());
    auto* n = new UNotebookWindow(app->itsDocument, PWR_CRect(0, 0, 640, 442), "Notebook");
    static const char* const kTitles[] = {"CARD", "STATS", "NOTES", "LOGS", "CAREER", "CHARTS"};
    for (int p = 0; p < pages; ++p) {
        PWR_CSubview* page = n->AddPageFrame(p % 2 ? "" : kTitles[(p / 2) % 6]);
        if (p == 0) {
            n->lineNumber = 0;
            n->AddTextField(page, "Name", "S. Kowalski", COLOR_BLUE, COLOR_RED);
            n->AddTextField(page, "Year", 2026, COLOR_BLUE, COLOR_RED);
            n->AddTextField(page, "Average", 0.287f, 3, COLOR_BLUE, COLOR_RED);
            n->AddTextLine(page, ".301", COLOR_BLACK);
        } else if (p == 1) {
            n->lineNumber = 0;
            n->AddTextField(page, "Bats", "Left", COLOR_BLUE, COLOR_RED);
            n->AddTextField(page, "Games", 112, COLOR_BLUE, COLOR_RED);
        }
    }
    n->ShowTabs();
    xvt_win_set_cursor(n->GetXVTWindow(), CURSOR_ARROW);
    n->RunModal(1);
    notebookwin = n->GetXVTWindow();
    return std::string("ok notebook partner=") + (n->GetPartner() ? "1" : "0");
}

// "tab T pages P tabs X,Y X,Y ..." of the open notebook, or "none".
KV_SCENE(notebook_state) {
    UNotebookWindow* n = opennotebook();
    if (!n || n->IsClosed()) return "none";
    std::string out = "tab " + std::to_string(n->currentTab) + " pages " + std::to_string(n->pageCount) + " tabs";
    for (UTabPicture* t : n->tabPictures)
        out += " " + std::to_string(int(t->GetFrame().Left())) + "," + std::to_string(int(t->GetFrame().Top()));
    out += std::string(" partner ") + (n->GetPartner() ? "1" : "0");
    return out;
}

// ----------------------------------------------------------------- dice

namespace {
UImageView* whitedie = nullptr;
}

// dice CELL: a dice box with the white die and two red dice (a copy of
// the first red one sharing its picture), the white die showing CELL.
KV_SCENE(dice) {
    auto* w = new SceneWindow(app->itsDocument, PWR_CRect(40, 40, 240, 120), "Dice");
    setviewbackcolor(w, COLOR(0x00008000));
    whitedie = new UImageView(w, PWR_CPoint(20, 20), 35, "WHTDIE");
    auto* red = new UImageView(w, PWR_CPoint(80, 20), 35, "REDDIE");
    auto* second = new UImageView(*red, PWR_CPoint(60, 0));
    red->SetCell(16);
    second->SetCell(19);
    whitedie->SetCell(args.empty() ? 0 : std::atoi(args[0].c_str()));
    return "ok dice " + framestring(whitedie->GetFrame());
}

KV_SCENE(dice_cell) {
    if (!whitedie || args.empty()) return "error dice_cell";
    whitedie->SetCell(std::atoi(args[0].c_str()));
    return "ok cell " + std::to_string(whitedie->cell);
}

// ----------------------------------------------------------- wire frame

namespace {
SceneWindow* layoutwindow = nullptr;
PWR_CView* layoutbox = nullptr;
UWireFrame* layoutframe = nullptr;
}  // namespace

// A layout window with a grey box that a wire frame moves and sizes.
KV_SCENE(wireframe) {
    layoutwindow = new SceneWindow(app->itsDocument, PWR_CRect(60, 60, 460, 360), "Layout");
    layoutbox = new PWR_CRectangle(layoutwindow, PWR_CRect(100, 80, 220, 170));
    setviewbackcolor(layoutbox, COLOR(0x00B0C4DE));
    setviewforecolor(layoutbox, COLOR_BLACK);
    layoutwindow->SetMouseManager(new PWR_CMouseManager(layoutwindow));
    layoutframe = new UWireFrame(layoutbox, nullptr);
    layoutwindow->GetMouseManager()->RegisterMouseHandler(layoutframe);
    return "ok wireframe " + framestring(layoutbox->GetFrame());
}

KV_SCENE(wireframe_state) {
    if (!layoutwindow) return "none";
    return "frame " + framestring(layoutbox->GetFrame()) + " commands" + commandlist(layoutwindow->commands);
}

// -------------------------------------------------------------- buttons

namespace {
SceneWindow* toolbarwindow = nullptr;
std::vector<UImageButton*> toolbarbuttons;

// A 40 x 40 pixmap holding the cell (column, row) of the strip pixmap.
WINDOW cellpixmap(WINDOW win, WINDOW strip, int column, int row) {
    WINDOW p = xvt_pmap_create(win, 1, 40, 40, nullptr);
    if (!p || !strip) return p;
    RCT to{}, from{};
    to.right = to.bottom = 40;
    from.left = int16_t(40 * column);
    from.top = int16_t(40 * row);
    from.right = int16_t(from.left + 40);
    from.bottom = int16_t(from.top + 40);
    xvt_dwin_draw_pmap(p, reinterpret_cast<XVT_PIXMAP>(strip), &to, &from);
    return p;
}
}  // namespace

// A toolbar window: six picture buttons from "buttons.bmp" of the online
// folder (commands 301 to 306, the third disabled) and a row of menu
// buttons under them.
KV_SCENE(buttons) {
    toolbarwindow = new SceneWindow(app->itsDocument, PWR_CRect(80, 80, 340, 180), "Toolbar");
    toolbarbuttons.clear();
    // The online folder stands beside the data folder.
    s_dir online{};
    std::string data = DataDirectory.path;
    std::snprintf(online.path, sizeof online.path, "%s/online", data.substr(0, data.find_last_of('/')).c_str());
    sendpicturename("buttons.bmp");
    XVT_IMAGE picture = readpicture(&online, "buttons.bmp");
    WINDOW win = toolbarwindow->GetXVTWindow();
    WINDOW strip = picturepixmap(win, picture);
    if (picture) xvt_image_destroy(picture);
    for (int i = 0; i < 6; ++i) {
        auto* b = new UImageButton(toolbarwindow, PWR_CRect(2 + 40 * i, 2, 42 + 40 * i, 42));
        b->IImageButton(cellpixmap(win, strip, i, 0), cellpixmap(win, strip, i, 2), cellpixmap(win, strip, i, 1), UCMD_NULL);
        b->SetCommand(SCREEN_PLAY + i);
        toolbarbuttons.push_back(b);
    }
    if (strip) xvt_pmap_destroy(strip);
    toolbarbuttons[2]->Disable();
    auto* bar = new PWR_CToolBar(toolbarwindow);
    bar->Size(PWR_CRect(0, 50, 260, 78));
    // Menu buttons with small pictures of their own: a coloured square.
    for (auto [tag, colour] : {std::pair{MENU_TAG(32001), COLOR_RED}, {MENU_TAG(351), COLOR_GREEN}, {MENU_TAG(352), COLOR_BLUE}}) {
        XVT_IMAGE icon = xvt_image_create(2, 16, 16, 0);
        for (int16_t y = 0; y < 16; ++y)
            for (int16_t x = 0; x < 16; ++x)
                xvt_image_set_pixel(icon, x, y, x < 2 || y < 2 || x > 13 || y > 13 ? COLOR_BLACK : colour);
        new UMenuButton(bar, tag, icon ? new PWR_CImage(icon) : nullptr);
    }
    return "ok buttons";
}

KV_SCENE(buttons_state) {
    if (!toolbarwindow) return "none";
    return "commands" + commandlist(toolbarwindow->commands);
}

// ---------------------------------------------------------------- chart

// A chart of two stacked bars, a line of values with markers, starred
// points and captions along both axes.
KV_SCENE(chart) {
    auto* w = new SceneWindow(app->itsDocument, PWR_CRect(100, 40, 380, 320), "Chart");
    setviewbackcolor(w, COLOR_WHITE);
    auto* c = new UChartView(w, PWR_CRect(5, 20, 265, 260), 5, 10, 30, 10, 20, 25, COLOR_LTGRAY);
    int base = c->AddBar(15, 30, 0.35, COLOR_RED, false, 0, 0, 0, COLOR_BLACK);
    c->AddBar(15, 30, 0.25, COLOR_BLUE, false, 0, 0, base, COLOR_BLACK);
    c->AddBar(60, 30, 0.5, COLOR_GREEN, true, 12, 0, 0, COLOR_BLACK);
    c->AddBar(150, 30, 0.35, COLOR(0x00008080), true, 0.35, 3, 0, COLOR_BLACK);
    PWR_CPoint line[] = {{0, 0.2f}, {0.2f, 0.4f}, {0.4f, 0.35f}, {0.6f, 0.7f}, {0.8f, 0.6f}, {1, 0.9f}};
    c->AddMarker(line, 6, COLOR_RED);
    c->AddPolygon(line, 6, COLOR_BLUE);
    PWR_CPoint level[] = {{0, 0.5f}};
    c->AddPolygon(level, 1, COLOR_MAGENTA);
    PWR_CPoint stars[] = {{0.5f, 0.85f}};
    RWOrdered names, values, dates;
    names.append(new RWCollectableString("Best"));
    for (const char* v : {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"})
        values.append(new RWCollectableString(v));
    for (const char* d : {"4/1", "5/1", "6/1", "7/1", "8/1", "9/1"}) dates.append(new RWCollectableString(d));
    c->PlotPoints(stars, 1, names, COLOR_BLACK, COLOR_BLUE);
    c->PlotLine(values, dates, COLOR_BLACK);
    c->AddLabel(PWR_CPoint(105, 0), "-Season-", COLOR_RED);
    names.clearAndDestroy();
    values.clearAndDestroy();
    dates.clearAndDestroy();
    return "ok chart";
}

}  // namespace picture_scenes
