// The game document: the one document of a copy of the interface. It owns
// the copy's windows of the game and of the league side (chat, main window,
// game screen, autoplay, game set-up, notebook), links itself with the other
// copy's document, runs the option dialogs, the set-up and the restoring of
// saved games, and answers whether the document or a window may close.
//
// The two documents call each other's virtual operations directly, so every
// operation one calls on the other is virtual.
#pragma once

#include <cstddef>

#include "platform/pwr/document.h"
#include "platform/pwr/geometry.h"
#include "platform/xvt/xvt.h"

class BApp;
class PWR_CMenuBar;
class UAutoplayWindow;
class UChatWindow;
class UGameScreen;
class UGameSetupWindow;
class UManagerWindow;
class UNotebookWindow;

// The game directory record: a file specification of the games folder with
// the save-game name, copied whole between the two documents.
struct GameDirectoryRecord {
    FILE_SPEC spec;
};

class UGameDocument : public PWR_CDocument {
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
    virtual void DoNew();
    // The chat window and its greeting.
    virtual void BuildChatWindow();
    // 1 the document may close (the host side asks the save question).
    virtual short DoClose();
    // Restores a saved game: 1 restored, 0 not.
    virtual short DoOpen();
    // Has the game screen save the game; 1 when nothing is left to save.
    virtual short DoSave();
    void UpdateMenus(PWR_CWindow* window) override;
    // Enables the document's items of the bar (on the remote side none).
    virtual void UpdateMenus(PWR_CMenuBar* bar);
    // Whether the window may close (the save question for the game screen).
    bool CanCloseWindow(PWR_CWindow* window) override;
    // Forgets a window that went; the main window comes back after a game.
    void RemoveWindow(PWR_CWindow* window) override;

    virtual short MarkSaved();
    virtual short MarkUnchanged();
    virtual void OpenManagerWindow();
    // The host side saves the box score; the remote side passes it on.
    virtual short SaveBoxScore(const PWR_CRect& frame);
    virtual void GetGameDirectory(GameDirectoryRecord* record);
    virtual void SetGameDirectory(const GameDirectoryRecord* record, short mirror);
    // Opens a lineup window of this document (the peer's protocol).
    virtual short OpenLineupWindow(PWR_CWindow* partner, int team, int value, const char* message);
    // The save question on this copy's screen when the document needs
    // saving: 1 go on (saved or discarded), 0 cancelled or not saved. The
    // remote copy asks the host copy's document.
    virtual short AskSaveGame(const char* question);

    GameDirectoryRecord gameDirectory{};
    UGameSetupWindow* gameSetup = nullptr;
    UGameDocument* peerDocument = nullptr;
    UGameScreen* managerScreen = nullptr;
    UNotebookWindow* notebookWindow = nullptr;
    UChatWindow* chatWindow = nullptr;
    UAutoplayWindow* autoplayWindow = nullptr;
    UManagerWindow* mainWindow = nullptr;
    BApp* application = nullptr;

private:
    // Set while this document passes new game on to the peer document,
    // which alone may then take it on the remote side.
    bool forwarding_ = false;

    // The windows a game screen or the autoplay window replaces: the main
    // window hidden and disabled, the chat kept, every other closed.
    void ClearForGame();
    void OpenGameScreen();
    void OpenAutoplayWindow();
    void WriteRulesSummary();
    void NewGame(bool shift, bool control);
    void RunOptionDialog(MENU_TAG command);
    void MiscOptions();
    void FontAndColours();
    // False (after telling the user) when the other user is not there.
    bool PeerConnected();
    // The main window and the game screen, as framework windows.
    PWR_CWindow* ScreenWindow() const;
    PWR_CWindow* MainWindow() const;
};

// The document last constructed (owner of question boxes and entry
// dialogs), or null.
extern UGameDocument* currentdocument;

// Makes the game document of an application.
UGameDocument* makegamedocument(BApp* application);

// The side of this copy's application (0 the host user, 1 the remote
// user, -1 when there is none).
int currentside();
