// The application class: start-up, the question protocol across both
// sides, input blocking on both sides, closing.
#include "ui/kit/bapp.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "host/headlines.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/colours.h"
#include "ui/kit/document_base.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/question_box.h"
#include "ui/kit/report_box.h"
#include "ui/kit/settings_files.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

// Raised whenever a class both copies share changes its layout.
constexpr uint32_t kBuild = 20261216;
constexpr int kFreeScreenBottom = 28;
constexpr const char* kVisitorSuffix = " - VISITOR";
constexpr const char* kHelpFile = "helpwick";
constexpr const char* kTechFile = "tech1.txt";

}  // namespace

BAppBuildIdentity bapp_build_identity() {
    return BAppBuildIdentity{kBuild, uint32_t(sizeof(BApp)), uint32_t(sizeof(PWR_CApplication)),
                             uint32_t(documentsize()), uint32_t(sizeof(PWR_CWindow))};
}

XVT_HELP_INFO helpfile = nullptr;

namespace {
// The undo manager this copy's start-up made (its shut-down deletes it).
UUndoManager* ownedUndoManager = nullptr;
}  // namespace

BApp::BApp() = default;
BApp::~BApp() = default;

void BApp::DoCommand(long command, void* data) {
    if (command == UCMD_NULL) return;
    PWR_CApplication::DoCommand(command, data);
}

void BApp::StartUp() {
    PWR_CApplication::StartUp();
    InitializeDirectories();

    SettingsColours colours = readcolourfile(&GameDirectory);
    if (colours.damaged) {
        SelectDirectory(&GameDirectory);
        erasefiles(kColourFile, &GameDirectory);
        bgcolor = kCyan;
        txcolor = kBlack;
    } else if (!colours.present) {
        bgcolor = option.byte(opts::kOldStyle) == 0 ? kCyan : kWhite;
        txcolor = kBlack;
    } else {
        if (colours.has_text) txcolor = colours.text;
        if (colours.has_background) bgcolor = colours.background;
    }

    SettingsFont font = readfontfile(&GameDirectory);
    if (font.damaged) {
        SelectDirectory(&GameDirectory);
        erasefiles(kFontFile, &GameDirectory);
    } else if (font.present) {
        // The application's environment: every window and control made
        // from now on draws its text in this font and these colours.
        PWR_CEnvironment env = GetEnvironment();
        env.SetFont(font.apply(env.GetFont()));
        env.SetColor(bgcolor, txcolor, bgcolor, txcolor, kWhite, kBlack, kBlack, kBlack);
        DoSetEnvironment(env);
    }

    // The help file of the installation.
    FILE_SPEC help{};
    std::snprintf(help.dir.path, sizeof help.dir.path, "%s", GameDirectory.path);
    std::snprintf(help.name, sizeof help.name, "%s", kHelpFile);
    helpfile = xvt_help_open_helpfile(&help, 0);

    // This copy's undo manager, unless one was given already.
    if (!undomanager) undomanager = ownedUndoManager = new UUndoManager;

    registermenus();
    NewDocument();

    // The task window fills the screen but for a strip at the bottom.
    if (PWR_CWindow* task = GetG()->GetTaskWin()) {
        WINDOW t = task->GetXVTWindow();
        long frame_w = xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_WIDTH);
        long frame_h = xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_HEIGHT);
        long top = xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT) + xvt_vobj_get_attr(NULL_WIN, ATTR_DOC_TITLE_HEIGHT) +
                   frame_h;
        long width = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH);
        long height = xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT);
        task->Size(PWR_CRect(float(frame_w), float(top), float(width - frame_w),
                             float(height - kFreeScreenBottom - frame_h)));
        // The remote user's task window says whose it is.
        if (itsSide == 1) {
            char title[256] = {};
            if (!xvt_vobj_get_title(t, title, sizeof title)) title[0] = '\0';
            xvt_vobj_set_title(t, (std::string(title) + kVisitorSuffix).c_str());
        }
    }
}

void BApp::ShutDown() {
    if (ownedUndoManager && undomanager == ownedUndoManager) undomanager = nullptr;
    delete ownedUndoManager;
    ownedUndoManager = nullptr;
    if (PWR_CObjectRWC* gu = PWR_CObjectRWC::GetGU()) {
        delete gu;
        PWR_CObjectRWC::SetGU(nullptr);
    }
    PWR_CApplication::ShutDown();
}

bool BApp::DoClose() {
    if (itsSide == 0 && itsPeer) return itsPeer->DoClose();
    // The document's closing question (the host user's, for either copy).
    if (itsDocument && !itsDocument->DoClose()) return false;
    // The help file stays open for a technician's copy ("tech1.txt").
    if (helpfile) {
        FILE* tech = dfopen(&GameDirectory, kTechFile, "r");
        if (tech) {
            std::fclose(tech);
        } else {
            xvt_help_close_helpfile(helpfile);
            helpfile = nullptr;
        }
    }
    if (!PWR_CApplication::DoClose()) return false;
    if (itsSide == 1) xvt_app_destroy();
    return true;
}

short BApp::OpenDocument() { return 0; }

void BApp::NewDocument() {
    itsDocument = makedocument(this);
    if (itsDocument) itsDocument->DoNew();
}

void BApp::DoPageSetUp() {
    SelectDirectory(nullptr);
    PWR_CApplication::DoPageSetUp();
}

void BApp::DoFrameworkRequest(long) {}

int BApp::GetSide() { return itsSide; }
void BApp::SetSide(int side) { itsSide = side; }

int BApp::AskUser(const char* title, const char* heading, const char* text, const char** labels, int cancel,
                  int fixed, short hostAnswers, short askPeer) {
    // A question ends any block on both sides: whoever answers can.
    UnblockInput(1);
    const bool answers = itsSide == -1 || (hostAnswers && itsSide == 0) || (!hostAnswers && itsSide == 1);
    for (;;) {
        UQuestionBox* box = new UQuestionBox(title, heading, text, labels, cancel, fixed, short(answers));
        if (!box->GetXVTWindow()) {
            // This side's screen is gone (the remote user's display has
            // left): nothing can be shown or answered here, now or later.
            // When this side was to answer, the question ends with the
            // cancel answer and the other side's box goes; otherwise the
            // answering side goes on with its own box.
            delete box;
            itsQuestionBox = nullptr;
            if (answers && itsPeer) itsPeer->CloseQuestionBox();
            return -1;
        }
        itsQuestionBox = box;
        box->Disable();
        xvt_vobj_raise(box->GetXVTWindow());
        if (askPeer && itsPeer) {
            int answer = itsPeer->AskUser(title, heading, text, labels, cancel, fixed, hostAnswers, 0);
            if (answer != -1) {
                // The peer answered: its box is closed; ours goes too.
                if (itsQuestionBox) itsQuestionBox->Close();
                itsQuestionBox = nullptr;
                xvt_scr_set_busy_cursor();
                ProcessPendingEvents();
                return answer;
            }
        }
        // The other side answers; this box stays up, disabled, until the
        // answering side closes it.
        if (!answers) {
            // Without the other side nobody would ever close this box.
            if (!itsPeer && itsQuestionBox) {
                itsQuestionBox->Close();
                itsQuestionBox = nullptr;
            }
            // Shown now: the answering side's loop may keep this side's
            // requests waiting.
            ProcessPendingEvents();
            return -1;
        }
        box->Enable();
        bool ended = false;
        int result = box->Run(&ended);
        itsQuestionBox = nullptr;
        if (itsPeer) itsPeer->CloseQuestionBox();
        // A box closed unanswered is asked again, unless this copy's events
        // have ended (the program ends): then nobody can answer it, and the
        // question ends as cancelled.
        if (result != -1 || cancel || ended) {
            xvt_scr_set_busy_cursor();
            ProcessPendingEvents();
            return result;
        }
    }
}

void BApp::CloseQuestionBox() {
    if (!itsQuestionBox) return;
    itsQuestionBox->Close();
    itsQuestionBox = nullptr;
}

UDocumentPeer* BApp::DocumentPeer() { return itsDocument ? itsDocument->PeerInterface() : nullptr; }

void BApp::PlaySound(int operation, int argument) { playsound(operation, argument); }

void BApp::ProcessPendingEvents() { xvt_app_process_pending_events(); }

void BApp::BlockInput(short askPeer) {
    blockuserinput();
    if (askPeer && itsPeer) itsPeer->BlockInput(0);
}

void BApp::UnblockInput(short askPeer) {
    unblockuserinput();
    if (askPeer && itsPeer) itsPeer->UnblockInput(0);
}

void BApp::SetReportBox(UReportBox* box) { itsReportBox = box; }

namespace {
// The destination of the report being written (set by code 5 until its
// end): 1 print it, 2 save it as a print file; and that file's name.
int printmode = 0;
char printfilename[100] = {};
}  // namespace

// The host's report output into the report box that is its target.
void BApp::PrintIt(int code, int count, const char* text, int attribute, int heading) {
    UReportBox* box = itsReportBox;
    if (!box || code < 0 || code > 6) return;
    if (!text) text = "";
    switch (code) {
        case 5:
            printmode = count;
            std::snprintf(printfilename, sizeof printfilename, "%s", text);
            [[fallthrough]];
        case 0:
            headline1[0] = headline2[0] = 0;
            firstprintline = 1;
            box->ClearRows();
            return;
        case 2: {
            // The heading is itself a line: the flag goes first.
            if (firstprintline) {
                firstprintline = 0;
                printheading();
            }
            std::string line = count > 1 ? std::string(size_t(count - 1), ' ') + text : std::string(text);
            box->AddLine(line.c_str(), attribute);
            return;
        }
        case 3:
            for (int i = 0; i < count; ++i) box->AddRow("");
            return;
        case 4:
            box->AddLine("", 2);
            if (heading == -2) firstprintline = 1;
            else if (heading != -1) printheading();
            return;
        default: {  // 1 and 6: the end
            box->UpdateExtent(0);
            box->Invalidate();
            const int mode = printmode;
            printmode = 0;
            // The report is over, whichever way it went: its box takes no
            // later output (the host's next report, the other user's, would
            // land in this user's box). A window's next report sets it again.
            itsReportBox = nullptr;
            if (mode == 1) box->Print(PWR_CObjectRWC::GetG()->GetMAXRect());
            else if (mode == 2) box->SaveToFile(&CurrentPrintDirectory, printfilename);
            return;
        }
    }
}
// The report's title lines in the heading colours: asked for by the host's
// page heading, so they come before the report's first line.
void BApp::SetReportTitle() {
    if (!itsReportBox) return;
    if (headline1[0]) itsReportBox->AddLine(headline1, -1);
    if (headline2[0]) itsReportBox->AddLine(headline2, -2);
}
