#include "ui/kit/message_hooks.h"

#include "host/hooks.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/layout.h"
#include "ui/kit/question_box.h"

namespace {

BApp* app_of(void* context) { return static_cast<BApp*>(context); }

void show_error(void* context, const char* text) {
    static const char* ok[] = {"OK", nullptr};
    BApp* app = app_of(context);
    // This copy's user answers, on this copy's screen only.
    app->AskUser("Error", nullptr, text, ok, 0, 0, short(app->GetSide() != 1), 0);
}

// A message about the club this copy's user manages: a box on his screen
// that his OK closes, standing beside his windows. Nothing waits for it, so
// the game goes on for both users meanwhile.
void show_notice(void*, const char* text) {
    static const char* ok[] = {"OK", nullptr};
    auto* box = new UQuestionBox("Error", nullptr, text, ok, 0, 0, 1);
    if (!box->GetXVTWindow()) {
        // This side's screen is gone: nobody is there to read it.
        delete box;
        return;
    }
    xvt_win_set_cursor(box->GetXVTWindow(), CURSOR_ARROW);
    bringtofront(box);
}

int ask(void* context, const char* title, const char* heading, const char* text, const char* const* labels, int cancel,
        int fixed, int hostAnswers) {
    return app_of(context)->AskUser(title, heading, text, const_cast<const char**>(labels), cancel, fixed,
                                    short(hostAnswers != 0), 1);
}

int print(void* context, int code, int count, const char* text, int colour, int heading) {
    app_of(context)->PrintIt(code, count, text, colour, heading);
    return 0;
}

void heading(void* context) { app_of(context)->SetReportTitle(); }

void idle(void* context) { app_of(context)->ProcessPendingEvents(); }

int has_report_box(void* context) { return app_of(context)->itsReportBox != nullptr; }

HostMessageHooks hooks_for(BApp* app) {
    return HostMessageHooks{app, show_error, ask, print, heading, idle, nullptr, has_report_box, show_notice};
}

}  // namespace

void installmessagehooks(int side, BApp* application) {
    static HostMessageHooks hooks[2];
    if (side != 0 && side != 1) return;
    if (!application) {
        host_set_message_hooks(side, nullptr);
        return;
    }
    hooks[side] = hooks_for(application);
    host_set_message_hooks(side, &hooks[side]);
}
