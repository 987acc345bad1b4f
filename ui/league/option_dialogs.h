// The option dialogs the game document's menus open: the league's game
// rules, lineups and usage, game preferences, dice, sound, autoplay options
// and events, and the program's miscellaneous switches. Each is a modal
// dialog owned by the document; Run fills it from the host's records, runs
// it until it closes and stores the choices when it is accepted.
#pragma once

#include <memory>
#include <vector>

#include "ui/kit/tab_window.h"

class PWR_NCheckBox;

// What the dialogs share: the title, the OK and Cancel buttons and the
// modal run. OK (command 1) stores and closes; Cancel (2) closes.
class UOptionDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    UOptionDialog(PWR_CDocument* owner, const PWR_CStringRW& title);
    void DoCommand(long command, void* data = nullptr) override;
    // 1 when the dialog was accepted.
    short RunDialog();

protected:
    // Puts the buttons under the last control and sizes the window.
    void FinishLayout();
    // Stores the dialog's choices in the host's records (OK).
    virtual void Store() {}
    // The next free row for a control, in window coordinates.
    float nextRow = 0;
    // 1 once OK was pressed; shared with the run that waits on it.
    std::shared_ptr<short> itsAccepted = std::make_shared<short>(0);
};

// A title with the current league's year and name ("... for %d %s").
PWR_CStringRW leaguetitle(const char* format);

class UGameRulesDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UGameRulesDialog(PWR_CDocument* owner);
    void Run();
};

class ULineupUsageOptionsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit ULineupUsageOptionsDialog(PWR_CDocument* owner);
    void Run();
};

class UGamePreferencesDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UGamePreferencesDialog(PWR_CDocument* owner);
    // Non-zero when accepted.
    short Run();
};

class UDiceSettingsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UDiceSettingsDialog(PWR_CDocument* owner);
    void Run();
};

class USoundSettingsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit USoundSettingsDialog(PWR_CDocument* owner);
    void Run();
};

class UAutoplayOptionsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UAutoplayOptionsDialog(PWR_CDocument* owner);
    void Run();
};

class UAutoplayEventsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UAutoplayEventsDialog(PWR_CDocument* owner);
    void Run();
};

// The program's display and report switches: option bytes 142 to 148.
class UMiscOptionsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UMiscOptionsDialog(PWR_CDocument* owner);
    void Run();

    std::vector<PWR_NCheckBox*> itsBoxes;

protected:
    void Store() override;
};
