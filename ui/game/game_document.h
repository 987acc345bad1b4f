// The game document of a copy of the interface, with its link to the other
// copy's document. This first form holds the peer link and the start; the
// game's windows, saving and closing questions come with game play.
#pragma once

#include "platform/pwr/document.h"

class BApp;
class UGameScreen;
class UNotebookWindow;

class UGameDocument : public PWR_CDocument {
public:
    UGameDocument(BApp* application, long id);
    ~UGameDocument() override;

    // Opens the document's windows (the chat and the main window, with game
    // play); links the two documents when the peer application has one.
    virtual void DoNew();

    BApp* itsApplication = nullptr;
    UGameDocument* peerDocument = nullptr;
    // This copy's game screen while a game is shown, else null.
    UGameScreen* managerScreen = nullptr;
    long itsId = 0;
    // The notebook window open in this copy, else null; the notebook sets
    // and clears it.
    UNotebookWindow* notebookWindow = nullptr;
};

// The document last constructed (owner of question boxes and entry
// dialogs), or null.
extern UGameDocument* currentdocument;

// Makes the game document of an application.
UGameDocument* makegamedocument(BApp* application);
