// The league main window "Manager": the lists of leagues, teams and players
// side by side, an information box along the bottom and, when the option
// is on, a toolbar. Selecting a league fills the teams (row 0 the league's
// free agents), selecting a team fills the players; drags clone teams and
// players into another league, move players between clubs and the free
// agents and sign free agents, each one undoable operation.
#pragma once

#include <memory>

#include "host/lists.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/toolbar.h"
#include "ui/kit/command_table.h"
#include "ui/kit/main_window.h"
#include "ui/resources/menus.h"

class PWR_CMenuBar;
class PWR_CText;
class UCardTextBox;
class UListBox;
class UListDragSink;
struct UDraftState;

// The toolbar of the main window: nine picture buttons that send menu tags.
class UManagerToolBar : public PWR_CToolBar {
    PWR_DECLARE_TYPE();
    UManagerToolBar(PWR_CWindow* window, int location);
    ~UManagerToolBar() override;
};

class UDocumentBase;

class UManagerWindow : public UMainWindow {
    PWR_DECLARE_TYPE();

    // Adds attribute 0x10 (decorated) to the given attributes.
    UManagerWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                   int16_t type, int16_t menubar_rid);
    ~UManagerWindow() override;

    void DisableMenus(short disable) override;
    // A draft in progress goes on in the window made in this one's place.
    std::unique_ptr<UMainWindowCarry> Carry() override;
    void TakeCarry(std::unique_ptr<UMainWindowCarry> carried) override;
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG tag, bool shift, bool control) override;
    void SetKeyFocus(PWR_CView* view) override;
    void UpdateMenus(PWR_CMenuBar* bar) override;
    void UpdateMenus() override;
    void SizeWindow(int width, int height) override;

    short BuildLists();
    void LayOut();

    // The draft's log and its next pick: nothing while no draft runs.
    void WriteDraftLog(const newplayer& player);
    void AdvanceDraft();

    // One row of the window's command table: a list, drag, drop, refresh
    // or hint command and its handler.
    using Handler = void (UManagerWindow::*)(long command, void* data);
    using CommandTable = UCommandTable<UManagerWindow, Handler>;
    static const CommandTable& Commands();

    // The menu bar's and the toolbar's commands, one row per tag in the
    // order the items are updated: its handler (null: the tag passes on to
    // the framework and the document), its enabled rule and, for the undo
    // and draft items, its title. A tag whose rule says off when it
    // arrives changes nothing.
    using MenuHandler = void (UManagerWindow::*)(MENU_TAG tag);
    using MenuTable = UCommandTable<UManagerWindow, MenuHandler>;
    static const MenuTable& MenuCommands();

    // What the enabled rules read, worked out afresh before each update
    // and each command.
    struct MenuConditions {
        UListBox* focus = nullptr;  // the focused list (null: none)
        bool focusSelected = false;
        bool L1 = false, Lany = false, T1 = false, Tany = false, Tmany = false, P1 = false;
        bool FA = false, RT = false, Clock = false, D = false, S = false, A = false;
        // The selected league is the one the draft runs in.
        bool draftLeague = false;
        // The host's clipboard of this copy holds players, or clubs.
        bool players = false, teams = false;
    };
    MenuConditions Conditions();
    MenuConditions conditions;
    // The tag whose rule is being asked (the rules of tags that open
    // another family's window ask for its opener).
    static MENU_TAG currenttag;
    // The toolbar button whose hint shows (null: none).
    PWR_CView* hintedButton = nullptr;

    UManagerToolBar* toolbar = nullptr;
    int canAddTeam = 0;
    int leagueStarted = 0;
    PWR_CText* leagueLabel = nullptr;
    PWR_CText* teamLabel = nullptr;
    PWR_CText* playerLabel = nullptr;
    UListBox* leagueList = nullptr;
    UListBox* teamList = nullptr;
    UListBox* playerList = nullptr;
    UCardTextBox* infoBox = nullptr;
    ULeagueList leagues;
    UTeamList teams;
    UPlayerList players;
    PWR_CDragSource* dragSource = nullptr;
    UListDragSink* leagueSink = nullptr;
    UListDragSink* teamSink = nullptr;
    UDraftState* draft = nullptr;
    // The league row the draft runs in (its red row), -1 without a draft.
    int draftLeagueRow = -1;
    int16_t itsMenuBarId;
    PWR_CMouseManager* itsMouseManager = nullptr;

    // The menu commands' handlers.
    void PassOn(MENU_TAG tag);
    void LeagueOption(MENU_TAG tag);
    void UndoOrRedo(MENU_TAG tag);
    void LockLeague(MENU_TAG tag);
    void BackupLeagues(MENU_TAG tag);
    void RestoreLeague(MENU_TAG tag);
    void OpenPrintFile(MENU_TAG tag);
    void EditCommand(MENU_TAG tag);
    void SelectAllRows(MENU_TAG tag);
    void FindPlayer(MENU_TAG tag);
    void SortPlayers(MENU_TAG tag);
    void GenerateManagers(MENU_TAG tag);
    void PostToBlog(MENU_TAG tag);
    void Help(MENU_TAG tag);
    void OpenRegistered(MENU_TAG tag);
    void NotebookCommand(MENU_TAG tag);
    void DeleteLeagues();
    void TeamEdit(MENU_TAG tag);

    // The draft's menu commands (start or stop, recommend a category,
    // draft the chosen free agents, computer pick, pass), its levelled
    // order and its pass in the log; the team on the clock marked red when
    // the draft's league is the one shown.
    void DraftCommand(MENU_TAG tag);
    // One of them; automatic: the computer's pick that AdvanceDraft asks
    // for, which leaves moving the draft on to it.
    void DraftStep(MENU_TAG tag, bool automatic);
    void LevelDraftOrder();
    void WriteDraftLog();
    void MarkDraftClock();

private:
    void ShowInfo(const std::vector<std::string>& lines);
    void Hint(long command, void*);
    void LeagueSelected(long command, void*);
    void TeamSelected(long command, void*);
    void PlayerSelected(long command, void*);
    void OpenNotebook(long command, void*);
    void StartDrag(long command, void*);
    void DropOnLeague(long command, void* data);
    void DropOnTeam(long command, void* data);
    void RefreshLeagues(long command, void*);
    void LeaguesChanged() override;
    void Ignore(long, void*) {}
    // The selected league and team made current (a failed read ends the
    // command silently: the host reported it).
    bool MakeLeagueCurrent();
    void SelectAlone(UListBox* list, int row);
    void SelectByName(const std::string& name);
};

// Shared by the library's main windows (one per copy of the interface).
extern int toolbarOn;
extern PWR_CText* hintText;

// The document's main window when it is the league manager's, else null
// (also for a null document).
UManagerWindow* managerwindowof(UDocumentBase* document);
