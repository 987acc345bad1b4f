/*
 * Shows leagues, teams and players in three lists where a selection in one refills the next and
 * changes the information box. Commands from the lists, the toolbar hints and the drags arrive in
 * DoCommand, which finds the handler in a table, runs it and then updates the menus. The handlers
 * work on the window's own league, team and player lists and on the host's shared current league
 * and clubs, so a league has to be made current before its clubs are read. A drop names an
 * undoable step, lets the host do the work, records the list states and hands over a reload
 * command; a failing host call goes to the undo failure path instead.
 */
#include "ui/league/manager_window.h"
#include "ui/kit/colours.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/roster_moves.h"
#include "host/shared_state.h"
#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/menubar.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/xvt_api.h"
#include "ui/league/draft_state.h"
#include "ui/league/league_operation.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/document_base.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/notebook_window.h"
#include "ui/kit/pictures.h"
#include "ui/kit/side.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/help_topics.h"

// Read from the options afresh by the window's constructor. BuildLists takes the captions' top
// from it, and Hint does nothing while it is 0.
int toolbarOn = 0;
// Belongs to the toolbar of the window constructed last, and is null when that window has no
// toolbar.
PWR_CText* hintText = nullptr;

namespace {

constexpr long kDecorated = 0x10;
// The drag cursors of teams and of players.
constexpr long kTeamCursor = 7282, kPlayerCursor = 7281;
// The caption row's top, below the toolbar when there is one.
constexpr float kCaptionTop = 2, kCaptionTopBelowToolbar = 42;

// Stands in the information box until the first ShowInfo replaces it.
const char* const kWelcome =
        "[1]Welcome to the ballpark!\n[4]If you are new to Kelvane please see the help category 'Getting "
        "Started'.\n[0]Click on a league to begin.";

// One toolbar button: its picture file, the menu tag it sends and the text shown while the pointer
// is on it. Hint indexes kButtons with the command less MANAGER_HINT_FIRST and checks no range, so
// the commands up to MANAGER_HINT_LAST must not outnumber the entries.
struct ToolButton {
    const char* bitmap;
    MENU_TAG tag;
    const char* hint;
};

// The buttons in order; their hint commands are MANAGER_HINT_FIRST on.
const ToolButton kButtons[] = {
        {"filenew.bmp", CMD_NEW_GAME, "Start a new UNSCHEDULED game"},
        {"fileschd.bmp", CMD_SCHEDULED_GAME, "Start a new SCHEDULED game"},
        {"open.bmp", CMD_RESTORE_GAME, "Open a saved game and play it"},
        {"undo.bmp", CMD_UNDO, "Undo the last action"},
        {"cut.bmp", CMD_CUT, "Cut the selected item and place it in the clipboard"},
        {"copy.bmp", CMD_COPY, "Copy the selected item to the clipboard"},
        {"paste.bmp", CMD_PASTE, "Paste the item stored in the clipboard"},
        {"delete.bmp", CMD_DELETE, "Delete the selected item"},
        {"help.bmp", CMD_HELP, "Get Help"},
};

// Gives a new image, or null when the picture cannot be read; the constructor passes either result
// on to the button, so a missing picture does not stop the toolbar from being built.
PWR_CImage* buttonpicture(const char* name) {
    sendpicturename(name);
    XVT_IMAGE image = readpicture(&DataDirectory, name);
    return image ? new PWR_CImage(image) : nullptr;
}

// The column unit: the lists take 4, 2 and 3 of nine parts of the width
// less the margins and gaps.
float columnunit(float width) { return (width - 40) / 9; }

using ListOperation = leagueop::LeagueOperation;
using leagueop::begin;
using leagueop::undo_failure;

// Adds the list's state to the undo manager, if there is one. The drop handlers call it after the
// host's work and before docommandundoable.
void liststate(UListBox* list) {
    if (undomanager) undomanager->AddListState(list);
}

}  // namespace

// ---------------------------------------------------------------- toolbar

PWR_DEFINE_TYPE(UManagerToolBar, &PWR_CToolBar::TypeInfo())

UManagerToolBar::UManagerToolBar(PWR_CWindow* window, int location) : PWR_CToolBar(window, location) {}
UManagerToolBar::~UManagerToolBar() = default;

// ---------------------------------------------------------------- window

PWR_DEFINE_TYPE(UManagerWindow, &UTabWindow::TypeInfo())

const UManagerWindow::CommandTable& UManagerWindow::Commands() {
    using W = UManagerWindow;
    // Built on the first call and shared by all windows of this class: the rows hold member
    // pointers, and DoCommand supplies the window they run on.
    static const CommandTable table = [] {
        CommandTable t;
        t.Add({MANAGER_HINT_CLEAR, &W::Hint});
        // One handler serves the whole range and tells the buttons apart by the command number.
        for (long c = MANAGER_HINT_FIRST; c <= MANAGER_HINT_LAST; ++c) t.Add({MENU_TAG(c), &W::Hint});
        t.Add({MANAGER_SELECT_LEAGUE, &W::LeagueSelected});
        t.Add({MANAGER_SELECT_TEAM, &W::TeamSelected});
        t.Add({MANAGER_SELECT_PLAYER, &W::PlayerSelected});
        t.Add({MANAGER_OPEN_TEAM, &W::OpenNotebook});
        t.Add({MANAGER_OPEN_PLAYER, &W::OpenNotebook});
        t.Add({MANAGER_DRAG_TEAMS, &W::StartDrag});
        t.Add({MANAGER_DRAG_PLAYERS, &W::StartDrag});
        t.Add({MANAGER_DROP_ON_LEAGUE, &W::DropOnLeague});
        t.Add({MANAGER_DROP_ON_TEAM, &W::DropOnTeam});
        t.Add({MANAGER_RELOAD_LEAGUES, &W::RefreshLeagues});
        // Reloading the teams is the league selection run again on the row still selected; the
        // differing command number lets LeagueSelected keep leaguemore. Reloading the players
        // reuses TeamSelected in the same way.
        t.Add({MENU_TAG(MANAGER_RELOAD_TEAMS), &W::LeagueSelected});
        t.Add({MANAGER_RELOAD_PLAYERS, &W::TeamSelected});
        // These rows do nothing, but being in the table keeps the two commands from being passed
        // on to UTabWindow. CMD_NULL is what a double click in the league list sends.
        t.Add({CMD_NULL, &W::Ignore});
        t.Add({MANAGER_NO_UPDATE, &W::Ignore});
        return t;
    }();
    return table;
}

UManagerWindow::UManagerWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                               long attributes, int16_t type, int16_t menubar_rid)
    : UMainWindow(document, frame, title, attributes | kDecorated, type, menubar_rid), itsMenuBarId(menubar_rid) {
    // Has to exist before BuildLists, which registers the drag source with it.
    itsMouseManager = new PWR_CMouseManager(this);
    SetMouseManager(itsMouseManager);
    PWR_CEnvironment env = GetEnvironment();
    SetEnvironment(env);
    setviewbackcolor(this, option.byte(opts::kOldStyle) == 0 ? kBlack : systemcolor(1));
    // Cleared first, so that a window built without a toolbar does not keep pointing at the text
    // of an earlier window's toolbar.
    hintText = nullptr;
    // Must be settled before BuildLists, which starts the captions at 42 with a toolbar and at 2
    // without.
    toolbarOn = option.byte(opts::kToolbar);
    if (toolbarOn) {
        toolbar = new UManagerToolBar(this, 1);
        toolbar->IToolBar(2, 5, kLightGrey, kLightGrey, kGrey);
        // The probe of the first picture: nothing depends on it.
        if (FILE* probe = dfopen(&DataDirectory, "filenew.bmp", "rb")) std::fclose(probe);
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            auto* button = new UMenuButton(toolbar, kButtons[i].tag, buttonpicture(kButtons[i].bitmap));
            // The pointer on the button shows its hint; off it, none.
            button->SetHintCommands(long(MANAGER_HINT_FIRST + long(i)), MANAGER_HINT_CLEAR);
            // The separators follow open.bmp and delete.bmp, which parts the game buttons, the
            // editing buttons and the help button.
            if (i == 2 || i == 7) toolbar->AddSeparator();
        }
        // The hint text starts where a tenth button would go, moved 8 to the right and 5 down.
        PWR_CRect after = toolbar->NextButtonFrame();
        hintText = new PWR_CText(toolbar, PWR_CPoint(after.Left() + 8, after.Top() + 5), "");
        hintText->SetOpaque(false);
        setviewforecolor(hintText, kBlack);
    }
    BuildLists();
    UpdateMenus();
}

UManagerWindow::~UManagerWindow() {
    if (dragSource) {
        // The sinks go with the source they are registered with.
        dragSource->RegisterSink(leagueSink, true);
        dragSource->RegisterSink(teamSink, true);
        delete dragSource;
    }
    delete leagueSink;
    delete teamSink;
    delete draft;
    // The shared hint text goes only when it is this window's own: a new
    // main window (the remake after a style or font change) has set its
    // own before this one is deleted.
    if (toolbar && hintText && hintText->GetEnclosure() == toolbar) hintText = nullptr;
}

// Works from the outside in: the captions give the lists their top edge and the information box
// gives them their bottom edge, so both are made before the lists. Filling the leagues, wiring the
// drags and setting the focus follow, since they need the lists. LayOut repeats the horizontal
// positions used here, so a change to one must be made in the other.
short UManagerWindow::BuildLists() {
    linkhelp(this, 331, kManagerMenuHelp);
    WINDOW win = GetXVTWindow();
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    const float W = float(client.right - client.left), H = float(client.bottom - client.top);
    const float u = columnunit(W);
    const float top = toolbarOn ? kCaptionTopBelowToolbar : kCaptionTop;
    const bool mono = option.byte(opts::kOldStyle) != 0;
    auto caption = [&](float x, const char* text) {
        auto* c = new PWR_CText(this, PWR_CPoint(x, top), text);
        c->SetOpaque(mono);
        setviewforecolor(c, kRed);
        c->SetGlue(0);
        return c;
    };
    leagueLabel = caption(10, "Leagues");
    teamLabel = caption(4 * u + 20, "Teams");
    playerLabel = caption(6 * u + 30, "Players");

    PWR_CFont fixed("fixed", 0, 9);
    int leading = 0, ascent = 0, descent = 0;
    if (XVT_FNTID f = fixed.Map(win)) xvt_font_get_metrics(f, &leading, &ascent, &descent);
    const float L = float(leading + ascent + descent);
    // Six lines of the fixed font plus 4, ending 10 above the bottom. With a line height of 15 and
    // a client height of 600 the box runs from 496 to 590, and the lists then end at 486.
    infoBox = new UCardTextBox(this, PWR_CRect(10, H - 14 - 6 * L, W - 10, H - 10));
    infoBox->SetFont(fixed);
    infoBox->SetText(kWelcome);
    infoBox->SetGlue(0xFF00FFFF);

    const float listTop = leagueLabel->GetFrame().Bottom() + 2, listBottom = infoBox->GetFrame().Top() - 10;
    auto list = [&](float left, float right, long select, long dbl) {
        auto* l = new UListBox(this, PWR_CRect(left, listTop, right, listBottom), 1);
        l->IListBox(nullptr, 0, 1, 1, select, dbl, 1, 0);
        l->SetFitToRows(1);
        return l;
    };
    // The 40 taken off in columnunit is two margins and two gaps of 10. For a width of 490 the
    // unit is 50, and the lists run from 10 to 210, 220 to 320 and 330 to 480.
    leagueList = list(10, 4 * u + 10, MANAGER_SELECT_LEAGUE, CMD_NULL);
    teamList = list(4 * u + 20, 6 * u + 20, MANAGER_SELECT_TEAM, MANAGER_OPEN_TEAM);
    playerList = list(6 * u + 30, 9 * u + 30, MANAGER_SELECT_PLAYER, MANAGER_OPEN_PLAYER);

    // RefreshLeagueList comes before leagues.Refresh, and the rows are shown last; RefreshLeagues
    // and LeaguesChanged keep the same order.
    RefreshLeagueList();
    leagues.Refresh();
    showrowtexts(leagueList, leagues.GetNames());

    dragSource = new PWR_CDragSource(this);
    leagueSink = new UListDragSink(leagueList, MANAGER_DROP_ON_LEAGUE);
    teamSink = new UListDragSink(teamList, MANAGER_DROP_ON_TEAM);
    // The team and player lists get a command that starts a drag; the league list gets none, so
    // leagues are only drop targets.
    teamList->SetSelectCommand(MANAGER_DRAG_TEAMS);
    playerList->SetSelectCommand(MANAGER_DRAG_PLAYERS);
    itsMouseManager->RegisterMouseHandler(dragSource);

    // At least eighty digits wide.
    int digit = 0;
    if (XVT_FNTID f = fixed.Map(win)) {
        xvt_dwin_set_font(win, f);
        digit = xvt_dwin_get_text_width(win, "9", 1);
    }
    // A digit width of 7 asks for 580, so a client width of 500 is enlarged while one of 700 stays
    // as it is. If the font cannot be mapped, digit stays 0 and the minimum falls to 20.
    const int width = std::max(80 * digit + 20, int(W));
    PWR_CRect placed = cascadewindowrect(width, int(H), 1, 1);
    if (width > int(W)) Size(placed);
    bringtofront(this);
    leagueList->Activate();
    SetKeyFocus(leagueList);
    return 1;
}

// Fits the captions, lists and information box to the current client area with the column
// arithmetic of BuildLists. The tops stay where BuildLists put them; only the horizontal positions
// and the bottom edges follow the window.
void UManagerWindow::LayOut() {
    // The list pointers are null until BuildLists has run, and a resize before that has nothing to
    // place.
    if (!leagueList) return;
    RCT client{};
    xvt_vobj_get_client_rect(GetXVTWindow(), &client);
    const float W = float(client.right - client.left), H = float(client.bottom - client.top);
    const float u = columnunit(W);
    moveview(teamLabel, 4 * u + 20, teamLabel->GetFrame().Top());
    moveview(playerLabel, 6 * u + 30, playerLabel->GetFrame().Top());
    // The box keeps its height along the bottom edge, across the width.
    const float boxHeight = infoBox->GetFrame().Height();
    infoBox->Size(PWR_CRect(10, H - 10 - boxHeight, W - 10, H - 10));
    const float bottom = infoBox->GetFrame().Top() - 10;
    auto place = [&](UListBox* l, float left, float right) {
        l->Size(PWR_CRect(left, l->GetFrame().Top(), right, bottom));
    };
    place(leagueList, 10, 4 * u + 10);
    place(teamList, 4 * u + 20, 6 * u + 20);
    place(playerList, 6 * u + 30, 9 * u + 30);
    // A null rectangle repaints the whole client area, including the strips the moved views have
    // left.
    xvt_dwin_invalidate_rect(GetXVTWindow(), nullptr);
}

void UManagerWindow::SizeWindow(int width, int height) {
    // The base class handles the new size first, as LayOut measures the window again instead of
    // using the arguments.
    PWR_CWindow::SizeWindow(width, height);
    LayOut();
}

void UManagerWindow::SetKeyFocus(PWR_CView* view) {
    // A null view is refused as well while some view has the focus, so the focus cannot be cleared
    // through here. Asking for the view that already has it passes straight on, without
    // deactivating it.
    PWR_CView* focused = GetKeyFocus();
    if (focused && focused != view) {
        // Once a list has the focus, only the lists take it.
        if (!view || !view->IsA(UListBox::TypeInfo())) return;
        focused->Deactivate();
    }
    UTabWindow::SetKeyFocus(view);
}

void UManagerWindow::DoCommand(long command, void* data) {
    // Commands without a row go to the base class, and the menu update below is then not run from
    // here.
    const CommandTable::Row* row = Commands().Find(MENU_TAG(command));
    if (!row || !row->run) {
        UTabWindow::DoCommand(command, data);
        return;
    }
    // A row the user chose in a list while one of this copy's league
    // operations waits for an answer is his own browsing, no part of the
    // operation: the operation keeps its league.
    const bool chosen = (command == MANAGER_SELECT_LEAGUE || command == MANAGER_SELECT_TEAM ||
                         command == MANAGER_SELECT_PLAYER) &&
                        data && (data == leagueList || data == teamList || data == playerList);
    {
        // The data pointer is what tells a user's click from a handler's own call: DropOnLeague
        // sends MANAGER_SELECT_LEAGUE without data, so that selection still counts as part of its
        // operation. The object lives just as long as the handler runs and is gone before the
        // menus are updated.
        std::optional<leagueop::Browsing> browsing;
        if (chosen) browsing.emplace();
        (this->*row->run)(command, data);
    }
    // The two excluded commands run Ignore, which changes nothing the menus could depend on.
    if (command != CMD_NULL && command != MANAGER_NO_UPDATE) UpdateMenus();
}

// ------------------------------------------------------------ the commands

void UManagerWindow::ShowInfo(const std::vector<std::string>& lines) {
    // The line break goes in front of a line once there is text, so leading empty lines vanish:
    // "", "A", "", "B" gives A, one empty line, B. An empty vector clears the box.
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
    infoBox->SetText(text.c_str());
}

void UManagerWindow::Hint(long command, void*) {
    if (!toolbarOn || !hintText) return;
    hintText->SetText(command == MANAGER_HINT_CLEAR ? "" : kButtons[command - MANAGER_HINT_FIRST].hint);
    // The button the hint is of: the hint commands come in button order.
    hintedButton = nullptr;
    if (command != MANAGER_HINT_CLEAR && toolbar) {
        // Counts only the menu buttons among the toolbar's subviews, as n moves on only when the
        // cast succeeds; separators and the hint text do not shift the numbering.
        // MANAGER_HINT_FIRST + 3 thus ends on the fourth button, undo.bmp.
        long n = MANAGER_HINT_FIRST;
        for (PWR_CView* v : toolbar->GetSubviews())
            if (dynamic_cast<PWR_CMenuButton*>(v) && n++ == command) hintedButton = v;
    }
}

void UManagerWindow::LeagueSelected(long command, void*) {
    // Both flags start at 0 and are raised only after the league has been read, so with no
    // selection, several leagues selected or a failed read no team can be added.
    canAddTeam = 0;
    leagueStarted = 0;
    // Kept when the command is MANAGER_RELOAD_TEAMS, which runs this same handler for a league
    // already chosen.
    if (command == MANAGER_SELECT_LEAGUE) leaguemore.clear();
    if (playerList->GetRowCount()) showrowtexts(playerList, {});
    std::vector<int> selected = leagueList->GetSelectedRows();
    // Teams are shown for exactly one league; none or several empty the team list and the
    // information box.
    if (selected.size() != 1) {
        teams = UTeamList();
        showrowtexts(teamList, {});
        ShowInfo({});
        if (draft) MarkDraftClock();
        return;
    }
    const int r = selected[0];
    UTeamList* list = leagues.GetTeams(r, 1);
    teams = list ? *list : UTeamList();
    showrowtexts(teamList, teams.GetNames());
    ShowInfo(leagues.GetInfoLines(r));
    // The flags are taken from leagueinfo only when GetLeague has succeeded. A team can be added
    // while the league has not started and at least one of its kMaxTeams places is free.
    if (leagues.GetLeague(r)) {
        leagueStarted = leagueinfo.started() ? 1 : 0;
        canAddTeam = !leagueStarted;
        int used = 0;
        for (int t = 0; t < league::kMaxTeams; ++t) used += leagueinfo.team(t)->inUse() ? 1 : 0;
        if (used == league::kMaxTeams) canAddTeam = 0;
    }
    if (draft) MarkDraftClock();
}

void UManagerWindow::TeamSelected(long, void*) {
    // While a draft runs, the red row marks the team on the clock and is left alone.
    if (!draft) teamList->SetRedRow(-1);
    std::vector<int> selected = teamList->GetSelectedRows();
    // The same rule as for leagues, one level down: players are shown for exactly one team, and a
    // null list from the host counts as an empty one.
    if (selected.size() != 1) {
        players = UPlayerList();
        showrowtexts(playerList, {});
        ShowInfo({});
        return;
    }
    const int t = selected[0];
    UPlayerList* list = teams.GetPlayers(t);
    players = list ? *list : UPlayerList();
    showrowtexts(playerList, players.GetNames());
    ShowInfo(teams.GetInfoLines(t));
}

void UManagerWindow::PlayerSelected(long, void*) {
    // The last level has no list to fill, so only the information box changes, and several
    // selected players clear it.
    std::vector<int> selected = playerList->GetSelectedRows();
    if (selected.size() == 1) ShowInfo(players.GetInfoLines(selected[0]));
    else ShowInfo({});
}

void UManagerWindow::OpenNotebook(long command, void*) {
    // The notebooks are the statistics windows': they open through the
    // kit's openers. A failed selection or host read opens nothing.
    if (!MakeLeagueCurrent()) return;
    const int teamRow = teamList->GetFirstSelected();
    char text[160];
    if (command == MANAGER_OPEN_TEAM) {
        // Row 0 is the free agents and a negative row means no selection; neither has a team
        // notebook.
        if (teamRow <= 0 || !teams.GetTeam(teamRow, 0)) return;
        if (leagueinfo.started()) {
            if (!readleaguestats(0) || !opencloseteamstats(0)) return;
            // The result is kept instead of being tested at once, so that the closing call with 3
            // runs after a failed read too. Only then does a failure of either end the command.
            const bool read = readwriteteamstats(0, 0, currentteam[0]) != 0;
            if (!opencloseteamstats(3) || !read) return;
        }
        // The remainder keeps the index within the league's kMaxTeams entries.
        const TEAMINFO* entry = leagueinfo.team(currentteam[0] % league::kMaxTeams);
        char city[20] = {}, nickname[20] = {};
        entry->name(city, sizeof city);
        entry->nickname(nickname, sizeof nickname);
        std::snprintf(text, sizeof text, "%s %s", city, nickname);
        openteamnotebook(this, text, 0);
        return;
    }
    // The free agents have no club, so 255 takes the place of a team number and reaches the
    // notebook as request.team.
    if (teamRow == 0) currentteam[0] = 255;
    else if (teamRow < 0 || !teams.GetTeam(teamRow, 0)) return;
    if (leagueinfo.started() && !readleaguestats(0)) return;
    const int row = playerList->GetFirstSelected();
    if (row < 0) return;
    // The notebook reads these copies only while it builds its pages.
    const newplayer card = players.GetPlayer(row);
    const uint8_t kind = card.kind();
    if (kind != 'B' && kind != 'P' && kind != 'T' && kind != 'U') return;
    char first[20] = {}, last[20] = {}, team[8] = {};
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    card.team(team, sizeof team);
    std::snprintf(text, sizeof text, "%s %s from %s %d", first, last, team, int(card.year()));
    playerst stats{};
    // Statistics of type 0 count as none: stats then keeps its own type of 0 and the request
    // carries a null pointer.
    const playerst* found = players.GetPlayerStats(card, 1);
    if (found && found->type() != 0) stats = *found;
    PlayerNotebookRequest request;
    request.parent = this;
    request.title = text;
    request.card = &card;
    request.stats = stats.type() != 0 ? &stats : nullptr;
    request.batter = card.isBatter() ? 1 : 0;
    request.team = currentteam[0];
    openplayernotebook(request);
}

// Starts over from the host's league list: the teams, players and information box are emptied,
// since they belonged to a selection in the old rows. LeaguesChanged, by contrast, tries to keep
// the selection.
void UManagerWindow::RefreshLeagues(long, void*) {
    RefreshLeagueList();
    leagues.Refresh();
    showrowtexts(leagueList, leagues.GetNames());
    teams = UTeamList();
    players = UPlayerList();
    showrowtexts(teamList, {});
    showrowtexts(playerList, {});
    ShowInfo({});
    if (draft && draftLeagueRow >= 0) leagueList->SetRedRow(draftLeagueRow);
    // The other user's list shows the same leagues: without it a league
    // gone here would stay his row, and its click would find no league.
    if (auto* document = dynamic_cast<UDocumentBase*>(GetDocument())) document->TellLeaguesChanged();
}

void UManagerWindow::LeaguesChanged() {
    // The keys of the rows this user has chosen and of the draft's row,
    // before the list changes under them.
    auto keyof = [this](int row) {
        // A row whose name cannot be had gives an empty key, which later counts as a league that
        // is gone.
        char key[kLeagueNameSize] = {};
        return leagues.GetLeagueName(row, key) ? std::string(key) : std::string();
    };
    std::vector<std::string> keys, chosen;
    // Taken before the refresh, because row numbers mean nothing afterwards. With A, B and C
    // listed and C chosen, removing A moves C from row 2 to row 1, and the key finds it there.
    for (int row = 0; row < leagues.Count(); ++row) keys.push_back(keyof(row));
    for (int row : leagueList->GetSelectedRows()) chosen.push_back(keyof(row));
    const std::string draftKey = draft && draftLeagueRow >= 0 ? keyof(draftLeagueRow) : std::string();
    const std::vector<std::string> names = leagues.GetNames();

    RefreshLeagueList();
    leagues.Refresh();
    std::vector<std::string> nowKeys;
    for (int row = 0; row < leagues.Count(); ++row) nowKeys.push_back(keyof(row));
    // With the same keys in the same order and the same row texts there is nothing to redraw, and
    // the selection stays untouched.
    if (nowKeys == keys && leagues.GetNames() == names) return;

    showrowtexts(leagueList, leagues.GetNames());
    bool gone = false;
    for (const std::string& key : chosen) {
        const int row = key.empty() ? -1 : leagues.FindLeague(key.c_str());
        if (row >= 0) leagueList->SelectRow(row, 1);
        gone = gone || row < 0;
    }
    // A chosen league that is gone takes its clubs and players with it.
    if (gone) {
        // One missing league is enough to drop the whole selection, including chosen leagues that
        // were found again above.
        leagueList->ClearSelection();
        teams = UTeamList();
        players = UPlayerList();
        showrowtexts(teamList, {});
        showrowtexts(playerList, {});
        ShowInfo({});
    }
    // The draft's row is followed by key too, as its league may have moved to another row.
    if (draft && !draftKey.empty()) {
        draftLeagueRow = leagues.FindLeague(draftKey.c_str());
        leagueList->SetRedRow(draftLeagueRow);
    }
    // This call does not come through DoCommand, which otherwise updates the menus after a
    // handler.
    UpdateMenus();
}

void UManagerWindow::StartDrag(long command, void*) {
    if (!dragSource) return;
    // The registrations are set anew for each drag, since the previous one may have been of the
    // other kind.
    dragSource->RegisterSink(leagueSink, true);
    // Teams go only to a league; players to a league or a club.
    dragSource->RegisterSink(teamSink, command == MANAGER_DRAG_PLAYERS);
    // The command travels with the drag and comes back as the drop's data, by which the drop
    // handlers tell teams from players.
    dragSource->DoDrag(0, command, this, command == MANAGER_DRAG_TEAMS ? kTeamCursor : kPlayerCursor);
}

bool UManagerWindow::MakeLeagueCurrent() {
    // With several leagues selected the first one counts.
    const int r = leagueList->GetFirstSelected();
    return r >= 0 && leagues.GetLeague(r);
}

void UManagerWindow::SelectAlone(UListBox* list, int row) {
    // Changes the selection on screen but refills nothing; DropOnLeague sends the matching select
    // command afterwards.
    list->ClearSelection();
    list->SelectRow(row, 1);
    list->ScrollToRow(row);
    list->Invalidate();
}

void UManagerWindow::SelectByName(const std::string& name) {
    // Adds to the selection without clearing it, so that repeated calls can mark a whole group of
    // players. A name that is not in the list is passed over.
    const int row = playerList->FindRow(PWR_CStringRW(name.c_str()));
    if (row >= 0) playerList->SelectRow(row, 1);
    playerList->Invalidate();
}

void UManagerWindow::DropOnLeague(long, void* data) {
    if (!data) return;
    const auto* drop = static_cast<const UListDropData*>(data);
    // d is the league dropped on and r the one the dragged rows belong to.
    const int d = drop->row, r = leagueList->GetFirstSelected();
    // Onto the league they come from, or onto no league: nothing.
    if (r < 0 || d < 0 || d >= int(leagueList->GetRowCount()) || d == r || leagueList->GetSelectedCount() != 1) return;
    char target[kLeagueNameSize] = {};
    if (!leagues.GetLeagueName(d, target)) return;
    // The drop writes into the target league: the operation holds it too
    // (one the other copy holds refuses the writes, and says who holds it).
    ListOperation operation;
    if (!operation) return;
    host_hold_league(target);

    if (drop->data == MANAGER_DRAG_TEAMS) {
        intRWGOrderedVector chosen;
        for (int row : teamList->GetSelectedRows())
            if (row > 0) chosen.push_back(row);  // row 0 is the free agents, not a club
        if (chosen.empty()) return;
        // Turns the row numbers, in place, into the indexes the host call works with.
        teams.ConvertIndexes(chosen);
        begin("Clone Teams");
        if (!leagues.GetLeague(r) || !CloneTeams(chosen, target)) {
            undo_failure();
            return;
        }
        // The list states are recorded before the selection jumps to the target league below.
        liststate(leagueList);
        liststate(teamList);
        docommandundoable(this, MANAGER_RELOAD_TEAMS);
        SelectAlone(leagueList, d);
        DoCommand(MANAGER_SELECT_LEAGUE);
        return;
    }
    if (drop->data != MANAGER_DRAG_PLAYERS) return;
    intRWGOrderedVector chosen = playerList->GetSelectedRows();
    if (chosen.empty()) return;
    // From here the entries are no longer rows: those of a club's players are packed references,
    // taken apart further down.
    players.ConvertIndexes(chosen);
    begin("Clone Players");
    const int teamRow = teamList->GetFirstSelected();
    // Receives from CloneFreePlayers the index of the first player added; while it is -1 the loop
    // at the end selects nobody.
    int first = -1;
    bool ok;
    std::vector<std::string> names;
    if (teamRow <= 0) {
        teams.GetLeagueName(currentleague);
        ok = CloneFreePlayers(chosen, target, &first) != 0;
    } else {
        // The order matters: the source club is read into slot 0 while its own league is current,
        // and the target league becomes current last, because ClonePlayers is given no league
        // name.
        if (!leagues.GetLeague(r) || !teams.GetTeam(teamRow, 0) || !leagues.GetLeague(d)) return;
        for (int ref : chosen) {
            // A reference holds the index above the low byte and the kind in it: 0x0342 is index 3
            // with 'B', so newbatter[0][3]; any other low byte means a pitcher. The names are
            // collected now because the lists are refilled for the target league before the clones
            // are selected.
            const int index = ref >> 8;
            const bool bat = (ref & 0xff) == 'B';
            if (index >= 0 && index < (bat ? kBatters : kPitchers))
                names.push_back(players.GetName(bat ? newbatter[0][index] : newpitcher[0][index]));
        }
        ok = ClonePlayers(chosen) != 0;
    }
    if (!ok) {
        undo_failure();
        return;
    }
    liststate(leagueList);
    liststate(teamList);
    liststate(playerList);
    docommandundoable(this, MANAGER_RELOAD_PLAYERS);
    SelectAlone(leagueList, d);
    DoCommand(MANAGER_SELECT_LEAGUE);
    // Opens the target's free agents, row 0, where the clones are then looked up and selected.
    SelectAlone(teamList, 0);
    DoCommand(MANAGER_SELECT_TEAM);
    if (teamRow <= 0) {
        // The added players are the last ones by index. With 40 free agents and first at 37 the
        // loop visits 39, 38 and 37, and it stops early if an index has no row.
        for (int index = freeagents - 1; index >= first && first >= 0; --index) {
            const int row = players.ReverseIndex(index);
            if (row < 0) break;
            rosterrec = players.GetPlayer(row);
            SelectByName(players.GetName(rosterrec));
        }
    } else {
        for (const std::string& name : names) SelectByName(name);
    }
}

void UManagerWindow::DropOnTeam(long, void* data) {
    if (!data) return;
    const auto* drop = static_cast<const UListDropData*>(data);
    if (drop->data != MANAGER_DRAG_PLAYERS) return;
    // d is the club dropped on and s the one the players leave; row 0 stands for the free agents
    // on either side. That gives three moves: club to free agents releases, club to club
    // transfers, free agents to club signs.
    const int d = drop->row, s = teamList->GetFirstSelected();
    const int rows = int(teamList->GetRowCount());
    // Onto no club, onto the club they come from, or free agents onto the
    // free agents: nothing.
    if (d < 0 || d >= rows || d == s || (s <= 0 && d <= 0) || playerList->GetSelectedCount() == 0) return;
    ListOperation operation;
    if (!operation) return;
    begin("Transfer");
    if (s > 0) {
        if (!MakeLeagueCurrent() || !teams.GetTeam(s, 0)) return;
        intRWGOrderedVector chosen = playerList->GetSelectedRows();
        players.ConvertIndexes(chosen);
        int ok;
        if (d <= 0) {
            ok = ReleasePlayers(chosen);
        } else {
            // The receiving club goes into slot 1, beside the giving club read into slot 0 above.
            if (!teams.GetTeam(d, 1)) return;
            ok = TransferPlayers(chosen);
        }
        if (!ok) {
            undo_failure();
            return;
        }
        liststate(playerList);
        docommandundoable(this, MANAGER_RELOAD_PLAYERS);
        return;
    }
    // When signing, the club dropped on takes slot 0, as the players come from the league's free
    // agent file and not from a second club.
    if (!teams.GetTeam(d, 0)) return;
    // The extra 8 bytes leave room for the four characters of the suffix behind a name of full
    // length.
    char file[kLeagueNameSize + 8];
    teams.GetLeagueName(file);
    std::strcat(file, ".FRE");
    // Indexes first, then signed from the largest down: the smaller ones
    // stay valid while players leave the file.
    std::vector<int> indexes;
    for (int row : playerList->GetSelectedRows()) indexes.push_back(players.ConvertIndex(row));
    std::sort(indexes.begin(), indexes.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        // players is not reloaded inside the loop, so an index still leads back to the row, and so
        // to the card, that the user chose.
        newplayer card = players.GetPlayer(players.ReverseIndex(*it));
        WriteDraftLog(card);
        if (!acquireplayer(&card, file, *it)) {
            undo_failure();
            break;
        }
    }
    liststate(playerList);
    docommandundoable(this, MANAGER_RELOAD_PLAYERS);
    // Signing in another league than the draft's is no pick of the draft.
    if (!draft || leagueList->GetFirstSelected() == draftLeagueRow) AdvanceDraft();
}

namespace {

PWR_CWindow* makemainwindow(UDocumentBase* document, const PWR_CRect& frame) {
    return new UManagerWindow(document, frame, "Manager", 0x81, 1, MENUBAR_MANAGER);
}

// Initialising this constant registers the window maker when the program's static objects are set
// up, so a document can create the window through DocumentWindow::Main without knowing its class.
const bool managerRegistered = registerdocumentwindow(DocumentWindow::Main, makemainwindow);

}  // namespace

UManagerWindow* managerwindowof(UDocumentBase* document) {
    return document ? dynamic_cast<UManagerWindow*>(document->Window(DocumentWindow::Main)) : nullptr;
}
