// The kit's document: what the one document of a copy of the interface is
// whatever the families of windows on top of it (game, league, season,
// statistics). It holds the link with the other copy's document, the
// windows the families register under a role, and the table of document
// commands the families register their handlers and enabled rules in. The
// families never include each other: they meet here.
#pragma once

#include <cstddef>

#include "platform/pwr/document.h"
#include "platform/pwr/geometry.h"
#include "ui/kit/command_table.h"
#include "ui/kit/side.h"

class BApp;
class PWR_CMenuBar;
class PWR_CWindow;
class UDocumentBase;
class UNotebookPeer;
class UNotebookWindow;

// What one copy's document may ask of the other copy's: virtual members
// only, so that no call on the other copy's document can run this copy's
// code (and draw on this copy's display). A family's document derives its
// own peer interface from it.
class UDocumentPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    virtual void DoMenuCommand(MENU_TAG command, bool shift, bool control) = 0;
    // That copy's notebook window (null: none open).
    virtual UNotebookPeer* NotebookWindow() = 0;

protected:
    ~UDocumentPeer() = default;
};

// The windows of which a document keeps one, made by the family that owns
// them.
enum class DocumentWindow : int {
    Main,      // the league main window "Manager"
    Autoplay,  // the autoplay window (made and started)
    // The league's schedule editor, modal: made and run by its starter
    // for the current league, in maintenance (Schedule) or playing mode
    // (SchedulePlay); its result in scheduleeditorresult() (schedule_hooks.h).
    Schedule,
    SchedulePlay,
    // The invisible game screen an autoplayed game is played on ("Autogame"):
    // made while the display is off and started with its play command, it
    // plays the game set up for the computer to its end and closes itself.
    AutoGame,
    kCount,
};

// What the document's command rules read.
struct DocumentState {
    UDocumentBase* document;
};
// The two rules of the document's items: enabled while no game is on and
// no autoplay runs, and enabled while the host user may act (no autoplay;
// during a game, his turn). Both off in the remote user's copy.
CommandState documentfreerule(DocumentState& state, int side);
CommandState documentturnrule(DocumentState& state, int side);

// A document command's handler.
using DocumentHandler = void (*)(UDocumentBase* document, MENU_TAG command);
using DocumentCommandRow = UCommandRow<DocumentState, DocumentHandler>;
using DocumentCommandTable = UCommandTable<DocumentState, DocumentHandler>;

// The document commands every copy's document runs: the families add
// their rows when the copy is loaded (a row of a tag present replaces it).
DocumentCommandTable& documentcommands();
// Adds rows; answers true so that a family can register from a static.
bool registerdocumentcommands(std::initializer_list<DocumentCommandRow> rows);

// How a family makes its window of a role, and starts it once the
// document holds it (null: nothing to start).
using DocumentWindowMaker = PWR_CWindow* (*)(UDocumentBase* document, const PWR_CRect& frame);
using DocumentWindowStarter = void (*)(PWR_CWindow* window);
bool registerdocumentwindow(DocumentWindow role, DocumentWindowMaker maker, DocumentWindowStarter start = nullptr);
// What is registered for the role (a test's scene wraps them to watch the
// windows the role makes).
DocumentWindowMaker documentwindowmaker(DocumentWindow role);
DocumentWindowStarter documentwindowstarter(DocumentWindow role);

// What a main-window command hands the window it opens (another family's
// notebook, report, editor or dialog): the rows and indexes of the lists'
// selections (-1: none), a title and a chosen file, as the command's
// opener needs them. The command has made the league and team current.
struct WindowRequest {
    MENU_TAG tag = 0;
    int leagueRow = -1;
    int teamRow = -1;
    int teamIndex = -1;
    int playerRow = -1;
    int playerIndex = -1;
    // For the commands that pass one: a mode, a flag.
    int mode = 0;
    const char* title = nullptr;
    const char* directory = nullptr;
    const char* file = nullptr;
    // The player list the command works on (the host's list object).
    void* players = nullptr;
    // A game set-up's child window: the other copy's window of the same
    // command, to be linked with the new one (null: none), and the window
    // the new one tells when it is done.
    void* partner = nullptr;
    PWR_CWindow* caller = nullptr;
};
// Opens the window of a command and answers its result (0: failed or
// cancelled, which undoes the command's operation).
using WindowOpener = long (*)(UDocumentBase* document, const WindowRequest& request);
// The family that owns the window of a menu tag registers its opener under
// that tag; until one is registered the command's item stays disabled.
bool registerwindowopener(MENU_TAG tag, WindowOpener opener);
WindowOpener windowopener(MENU_TAG tag);
// Opens the window of tag through its registered opener, on the parent's
// document, for the league row and club: with a key, that league is made
// current first. Nothing opens without an opener, a kit document, or when
// the league cannot be made current.
void openregisteredwindow(PWR_CDocument* parent, MENU_TAG tag, int leagueRow, int teamIndex = -1,
                          const char* key = nullptr);

// How the copy makes its document (the game family registers it), and the
// size of that document's class (the build identity compares it).
using DocumentMaker = UDocumentBase* (*)(BApp* application);
bool registerdocumentmaker(DocumentMaker maker, size_t size);
// The copy's document for application, or null when none is registered.
UDocumentBase* makedocument(BApp* application);
size_t documentsize();

class UDocumentBase : public PWR_CDocument {
public:
    explicit UDocumentBase(BApp* application);
    ~UDocumentBase() override;

    void DoCommand(long command, void* data = nullptr) override;
    // A registered row runs its handler (a row of the other copy changes
    // nothing); any other passes to the framework.
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;

    // Starts the document.
    virtual void DoNew() {}
    // 1 the document may close.
    virtual short DoClose() { return 1; }
    // Enables the registered commands' items of the bar.
    virtual void UpdateMenus(PWR_CMenuBar* bar);
    void UpdateMenus(PWR_CWindow* window) override;
    // Whether the copy's commands that need no game may run now, and those
    // that wait for the host user's turn (the document's enabled rules).
    virtual bool CommandsFree() { return true; }
    virtual bool CommandsTurn() { return true; }
    // The main window closes and opens again (its look changed).
    virtual void ReopenMainWindow() {}
    // A question this copy put to the other user and still waits on is
    // withdrawn, as if he had cancelled it (nothing when none waits).
    virtual void WithdrawQuestion() {}
    // A registered window went: its role is empty again.
    void RemoveWindow(PWR_CWindow* window) override;

    // Makes the window of role with its family's maker (null: none
    // registered), keeps it, then starts it.
    PWR_CWindow* OpenWindow(DocumentWindow role, const PWR_CRect& frame);
    PWR_CWindow* Window(DocumentWindow role) const { return windows_[int(role)]; }

    // The other copy's document (null: not linked).
    virtual UDocumentPeer* Peer() const { return nullptr; }
    // This copy changed the leagues and read its list again: the other
    // copy's main window reads its list again too.
    void TellLeaguesChanged();
    // This document as the other copy sees it (null: it offers none).
    virtual UDocumentPeer* PeerInterface() { return nullptr; }

    BApp* application = nullptr;
    UNotebookWindow* notebookWindow = nullptr;

private:
    PWR_CWindow* windows_[int(DocumentWindow::kCount)] = {};
};

// The document last constructed (owner of question boxes and entry
// dialogs), or null.
extern UDocumentBase* currentdocument;
