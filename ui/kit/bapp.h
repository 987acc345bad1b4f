// The application class of the user interface. Two objects of it live in
// the process: the host user's (side 0) and the remote user's (side 1), one
// in each copy of the interface. They reach each other only through
// UApplicationPeer, whose members are all virtual: a direct call would run
// this copy's code and draw on this copy's screen.
#pragma once

#include <cstdint>

#include "platform/pwr/application.h"
#include "platform/xvt/api/help.h"
#include "ui/kit/kit_commands.h"

class UDocumentBase;
class UDocumentPeer;
class UQuestionBox;
class UReportBox;

// What one copy's application may ask of the other copy's.
class UApplicationPeer {
public:
    virtual bool DoClose() = 0;
    virtual int GetSide() = 0;
    virtual int AskUser(const char* title, const char* heading, const char* text, const char** labels, int cancel,
                        int fixed, short hostAnswers, short askPeer) = 0;
    virtual void BlockInput(short askPeer) = 0;
    virtual void UnblockInput(short askPeer) = 0;
    // Closes the question box that copy shows, if any.
    virtual void CloseQuestionBox() = 0;
    // That copy's own link, whether its application runs, and its document
    // as the document's peer interface (null: none).
    virtual UApplicationPeer* PeerApplication() = 0;
    virtual bool Running() = 0;
    virtual UDocumentPeer* DocumentPeer() = 0;
    // Plays a sound through that copy's own sound hook.
    virtual void PlaySound(int operation, int argument) = 0;

protected:
    ~UApplicationPeer() = default;
};

class BApp : public PWR_CApplication, public UApplicationPeer {
public:
    BApp();
    ~BApp() override;

    // The kit's null command (UCMD_NULL) is dropped.
    void DoCommand(long command, void* data = nullptr) override;
    // Settings files, undo manager, game document, task window.
    void StartUp() override;
    void ShutDown() override;
    // On the host side with a peer, closes the peer's application instead;
    // the host user's copy stays.
    bool DoClose() override;
    virtual short OpenDocument();
    virtual void NewDocument();
    void DoPageSetUp() override;
    virtual void DoFrameworkRequest(long request);

    int GetSide() override;
    virtual void SetSide(int side);
    // The question protocol: the answering side runs the box, the other
    // shows it disabled. The chosen button's index from 0, or -1.
    int AskUser(const char* title, const char* heading, const char* text, const char** labels, int cancel, int fixed,
                short hostAnswers, short askPeer) override;
    virtual void ProcessPendingEvents();
    void BlockInput(short askPeer) override;
    void UnblockInput(short askPeer) override;
    void CloseQuestionBox() override;
    UApplicationPeer* PeerApplication() override { return itsPeer; }
    bool Running() override { return IsStarted(); }
    UDocumentPeer* DocumentPeer() override;
    void PlaySound(int operation, int argument) override;
    virtual void SetReportBox(UReportBox* box);
    virtual void PrintIt(int code, int count, const char* text, int attribute, int heading);
    virtual void SetReportTitle();

    UApplicationPeer* itsPeer = nullptr;
    UDocumentBase* itsDocument = nullptr;
    void* itsSpare = nullptr;
    UQuestionBox* itsQuestionBox = nullptr;
    int32_t itsSide = -1;
    UReportBox* itsReportBox = nullptr;
};

// What GoApp compares before it links a host's application to its own: a
// build constant and the sizes of the classes both copies share. A host
// built from other sources would read and write the peer's fields at other
// offsets.
struct BAppBuildIdentity {
    uint32_t build;
    uint32_t bapp_size;
    uint32_t application_size;
    uint32_t document_size;
    uint32_t window_size;
    bool operator==(const BAppBuildIdentity&) const = default;
};
BAppBuildIdentity bapp_build_identity();
// The name under which the host program offers its identity to the
// library it loads (a C function answering a BAppBuildIdentity pointer).
inline constexpr const char* BAPP_HOST_IDENTITY_SYMBOL = "dovovavo_ui_identity";

// This copy's help file, opened by the start-up (null when none could be
// read): windows and menu items are associated with its topics, and the
// help commands show them on this copy's screen.
extern XVT_HELP_INFO helpfile;

// Free functions of the shell, one set per copy.
extern "C++" {
// This copy's application (null before it is made).
BApp* currentapplication();
// Makes the box the target of report output of the current application.
void setreportbox(UReportBox* box);
// Blocks this copy's mouse and keyboard input with a one-pixel window that
// traps the pointer. Blocks do not nest: a block while blocked changes
// nothing, and one unblock ends the block.
void blockuserinput();
void unblockuserinput();
// This copy's block window (null when input is not blocked), and 1 while
// input is blocked, else 0.
WINDOW blockwindow_of();
int blockdepth();
// A league operation of this copy (a dialog open over a league, a drag, a
// delete): the host refuses the other copy's league commands and the other
// copy's input is blocked until the operation ends. 0 when the other copy
// runs one (nothing is blocked then, and no end is due).
short beginleagueoperation(BApp* app);
void endleagueoperation(BApp* app);
// Appends the text with a time stamp to "errorlog.txt" in the program
// directory; 1 written, 0 the file could not be opened.
int writeerrorlog(const char* text);
// Hooks each copy gives bodies of its own (the remote copy's are empty).
void playsound(int operation, int argument);
// A sound of work either user may run (the autoplay's telephone): the host
// program's hook plays it, and sends it on to the remote user's display
// while he is linked. The remote copy's own hook is empty, so there the
// request goes to the host user's application.
void playsoundforeitherside(int operation, int argument);
// Asks the user's display to bring the chat window back (a line or a
// notice came in).
void chatalert();
void timehook();
void playhook(int value);
int commandhook(WINDOW window, long command);
int nullhook();
// Print files: the remote copy sends each to its user's machine (a text
// file, synchronously) under the given base name and answers 1 when it
// went; the host user's copy keeps them where they were written.
bool sendsprintfiles();
int sendprintfile(const char* path, const char* name);
// Where this copy's blog plug-in is installed: a fixed path in the host
// user's copy; null in the remote copy, which never opens anything on the
// host user's screen.
const char* blogpluginpath();
// A timer for a window's next step of work (E_TIMER to the window; gone
// with xvt_timer_destroy): its first tick comes on the event loop's next
// pass, once the loop has handled what waits there (either user's input,
// queued events, due timers), without waiting for the clock to move; later
// ticks every interval_ms. Each copy makes it where its own timers run.
long steptimercreate(WINDOW window, long interval_ms);
// The command id of a player row of the lineup window.
int lineupcommandid(int side, bool pitcher, int slot);
}
