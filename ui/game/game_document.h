// The game document: the one document of a copy of the interface, on the
// kit's document base. It owns the copy's windows of the game (chat, game
// screen, game set-up) and opens those the other families register with the
// base (the main window, the autoplay window), links itself with the other
// copy's document, runs the set-up and the restoring of saved games, and
// answers whether the document or a window may close. The option dialogs'
// commands are rows the league and statistics families register.
//
// The two documents reach each other only through UGameDocumentPeer, whose
// members are all virtual: a call on the other copy's document always runs
// that copy's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/pwr/geometry.h"
#include "platform/xvt/xvt.h"
#include "ui/kit/command_record.h"
#include "ui/kit/document_base.h"

class BApp;
class PWR_CEnvironment;
class PWR_CMenuBar;
class UChatPeer;
class UChatWindow;
class UGameScreen;
class UGameScreenPeer;
class UGameSetupPeer;
class UGameSetupWindow;
class ULineupPeer;
class UStartingPitcherDialog;
class UStartingPitcherPeer;
class UMainWindow;

// The game directory record: a file specification of the games folder with
// the save-game name, copied whole between the two documents.
struct GameDirectoryRecord {
    FILE_SPEC spec;
};

// What one copy's game document asks of the other's.
class UGameDocumentPeer : public UDocumentPeer {
public:
    // The save question on this copy's screen (see AskSaveGame below).
    virtual short AskSaveGame(const char* question) = 0;
    virtual short SaveBoxScore(const PWR_CRect& frame) = 0;
    virtual void GetGameDirectory(GameDirectoryRecord* record) = 0;
    virtual void SetGameDirectory(const GameDirectoryRecord* record, short mirror) = 0;
    virtual short OpenLineupWindow(ULineupPeer* partner, int team, int value, const char* message) = 0;
    // This copy's starting pitcher dialog of team, linked with the other
    // copy's (partner), which waits for it.
    virtual short OpenStartingPitcher(UStartingPitcherPeer* partner, int team) = 0;
    // The windows of that copy the other reads.
    virtual UGameScreenPeer* ManagerScreen() = 0;
    virtual UChatPeer* ChatWindow() = 0;
    virtual UGameSetupPeer* GameSetup() = 0;
    // That copy's own link (the two are linked both ways).
    virtual UGameDocumentPeer* PeerDocument() = 0;
    virtual void SetPeerDocument(UGameDocumentPeer* peer) = 0;
    // Whether that copy is passing a command on to this one.
    virtual bool IsForwarding() = 0;

protected:
    ~UGameDocumentPeer() = default;
};

class UGameDocument : public UDocumentBase, public UGameDocumentPeer {
public:
    // Links with the peer application's document when it has one.
    UGameDocument(BApp* application, long id);
    ~UGameDocument() override;

    // 10 opens the game screen, 11 the autoplay window; 20003 is dropped.
    void DoCommand(long command, void* data = nullptr) override;
    // The option dialogs, font and colours, projections, new game and
    // restore. shift and control carry the two further values of a
    // command passed on from the peer document (new game: both 0 when the
    // user chose it).
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    // Starts the document: its chat window and its main window.
    void DoNew() override;
    // The chat window and its greeting.
    virtual void BuildChatWindow();
    // 1 the document may close (the host side asks the save question).
    short DoClose() override;
    // Restores a saved game: 1 restored, 0 not.
    virtual short DoOpen();
    // Has the game screen save the game; 1 when nothing is left to save.
    virtual short DoSave();
    using UDocumentBase::UpdateMenus;
    bool CommandsFree() override;
    bool CommandsTurn() override;
    void ReopenMainWindow() override;
    // The main window made anew (with the application's environment
    // changed first when one is given), its draft carried over.
    void RemakeMainWindow(const PWR_CEnvironment* environment);
    // Whether the window may close (the save question for the game screen).
    bool CanCloseWindow(PWR_CWindow* window) override;
    // Forgets a window that went; the main window comes back after a game.
    void RemoveWindow(PWR_CWindow* window) override;

    virtual short MarkSaved();
    virtual short MarkUnchanged();
    virtual void OpenManagerWindow();
    // The host side saves the box score; the remote side passes it on.
    short SaveBoxScore(const PWR_CRect& frame) override;
    void GetGameDirectory(GameDirectoryRecord* record) override;
    void SetGameDirectory(const GameDirectoryRecord* record, short mirror) override;
    // Opens a lineup window of this document (the peer's protocol).
    short OpenLineupWindow(ULineupPeer* partner, int team, int value, const char* message) override;
    short OpenStartingPitcher(UStartingPitcherPeer* partner, int team) override;
    // The starting pitcher dialog of team for a game autoplay sets up: on
    // both screens, linked, the managing user's taking input; returns once
    // either closed it. Non-zero when a starter was chosen.
    short AskStartingPitcher(int team);
    // The starting pitcher dialog AskStartingPitcher waits on for the other
    // user is cancelled on both screens.
    void WithdrawQuestion() override;
    // The save question on this copy's screen when the document needs
    // saving: 1 go on (saved or discarded), 0 cancelled or not saved. The
    // remote copy asks the host copy's document.
    short AskSaveGame(const char* question) override;

    UGameScreenPeer* ManagerScreen() override;
    UChatPeer* ChatWindow() override;
    UGameSetupPeer* GameSetup() override;
    UGameDocumentPeer* PeerDocument() override { return peerDocument; }
    void SetPeerDocument(UGameDocumentPeer* peer) override;
    bool IsForwarding() override { return forwarding_.IsOn(); }
    UDocumentPeer* Peer() const override { return peerDocument; }
    UNotebookPeer* NotebookWindow() override;
    UDocumentPeer* PeerInterface() override { return this; }

    // New game, restore, font and colours, projections: the document's own
    // rows of the kit's document commands.
    static void RunCommand(UDocumentBase* document, MENU_TAG command);

    GameDirectoryRecord gameDirectory{};
    UGameSetupWindow* gameSetup = nullptr;
    UGameDocumentPeer* peerDocument = nullptr;
    // The dialog AskStartingPitcher waits on while the other user answers
    // it, with the dialog's own running flag (gone with the dialog).
    UStartingPitcherDialog* askedStarter = nullptr;
    std::shared_ptr<int16_t> askedStarterRunning;
    UGameScreen* managerScreen = nullptr;
    UChatWindow* chatWindow = nullptr;

private:
    // Set while this document passes new game on to the peer document.
    UForwardingFlag forwarding_;

    // The windows a game screen or the autoplay window replaces: the main
    // window hidden and disabled, the chat kept, every other closed.
    void ClearForGame();
    void OpenGameScreen();
    void OpenAutoplayWindow();
    void WriteRulesSummary();
    void NewGame(bool shift, bool control);
    void FontAndColours();
    // False (after telling the user) when the other user is not there.
    bool PeerConnected();
    // The main window and the game screen, as framework windows.
    PWR_CWindow* ScreenWindow() const;
    UMainWindow* MainWindow() const;
    PWR_CWindow* AutoplayWindow() const;
};

// The game document of an application (null: none).
UGameDocument* gamedocument(BApp* application);
// The other copy's game document, through the application's link (null:
// not linked).
UGameDocumentPeer* peergamedocument(BApp* application);

// A saved game just read (readsaved) played again from its play stack, as
// restoring it does: what the engine keeps beside the saved state follows
// the plays and changes it holds.
void replaysavedgame();
