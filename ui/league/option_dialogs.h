// The option dialogs the game document's menus open: the league's game
// rules, lineups and usage, game preferences, dice, sound, autoplay options
// and events, and the program's miscellaneous switches. Each is a modal
// dialog owned by the document; Run fills it from the host's records, runs
// it until it closes and stores the choices when it is accepted.
#pragma once

#include <vector>

#include "ui/kit/dialog_table.h"
#include "ui/kit/option_dialog.h"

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

// The program's display and report switches: option bytes 142 to 148, a
// table of check boxes.
class UMiscOptionsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UMiscOptionsDialog(PWR_CDocument* owner);
    void Run();

    DialogViews itsControls;

protected:
    void Store() override;
};
