// The kit's option dialog: a modal dialog owned by the document with a
// title, OK and Cancel under its controls and a modal run. OK (command 1)
// stores and closes; Cancel (2) closes. The option dialogs of the league,
// season and statistics families derive from it.
#pragma once

#include <memory>

#include "platform/xvt/api/help.h"
#include "ui/kit/tab_window.h"

class UOptionDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // helpTopic: the topic the dialog ties itself to when it runs.
    UOptionDialog(PWR_CDocument* owner, const PWR_CStringRW& title, XVT_HELP_TID helpTopic = 0);
    void DoCommand(long command, void* data = nullptr) override;
    // 1 when the dialog was accepted.
    short RunDialog();

protected:
    // Puts the buttons under the last control and sizes the window: OK at
    // the left and Cancel beside it, or (okRight) OK right-aligned with the
    // controls above and Cancel to its left.
    void FinishLayout(bool okRight = false);
    // Stores the dialog's choices in the host's records (OK).
    virtual void Store() {}
    // The next free row for a control, in window coordinates.
    float nextRow = 0;
    // 1 once OK was pressed; shared with the run that waits on it.
    std::shared_ptr<short> itsAccepted = std::make_shared<short>(0);
    XVT_HELP_TID itsHelpTopic = 0;
};

// A title with the current league's year and name ("... for %d %s").
PWR_CStringRW leaguetitle(const char* format);

