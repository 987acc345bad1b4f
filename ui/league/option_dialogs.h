// The option dialogs the game document's menus open: the league's game
// rules, lineups and usage, game preferences, dice, sound, autoplay options
// and events, and the program's miscellaneous switches. Each is a modal
// dialog owned by the document, a table of rows over the league record and
// the option block; Run fills it from the host's records, runs it until it
// closes, and OK stores the choices only when every rule of the dialog
// accepts them.
#pragma once

#include <string>
#include <vector>

#include "ui/kit/dialog_table.h"
#include "ui/kit/option_dialog.h"
#include "ui/league/table_option_dialog.h"

// The dialogs' own commands.
inline constexpr long kRulesRadioCommand = 2004;    // a radio button of the game rules
inline constexpr long kMaxRulesCommand = 2006;      // "Max Rules"
inline constexpr long kBallparkGroupCommand = 6000;  // "Ballpark Effects"
inline constexpr long kSelectAllCommand = 6001;
inline constexpr long kSelectNoneCommand = 6002;

// The rule level, the ballpark, weather and clutch code and the rule
// families (bytes 1321-1329); "Max Rules" at the maximum level.
class UGameRulesDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UGameRulesDialog(PWR_CDocument* owner);
    short Run();
    void DoCommand(long command, void* data = nullptr) override;
    // "Weather Effects" only with "Ballpark Effects".
    void UpdateWeatherBox();

    // The 12 + 14 max-rule flags as "Default" and the max rules dialog
    // leave them; they reach the league record with OK.
    leaguei itsStagedFlags;

protected:
    bool Accept(StagedRecords& staged) override;
    void Filled() override;
};

// The fourteen maximum-rule refinements, over the game rules dialog's
// staged flags.
class UMaxRulesDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    UMaxRulesDialog(PWR_CDocument* owner, const PWR_CStringRW& title, leaguei* flags);
    short Run();
    void DoCommand(long command, void* data = nullptr) override;

private:
    leaguei* itsFlags;
};

class ULineupUsageOptionsDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit ULineupUsageOptionsDialog(PWR_CDocument* owner);
    short Run() { return UTableOptionDialog::Run(); }

protected:
    bool Accept(StagedRecords& staged) override;
};

class UGamePreferencesDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UGamePreferencesDialog(PWR_CDocument* owner);
    // 1 when accepted.
    short Run() { return UTableOptionDialog::Run(); }

protected:
    bool Accept(StagedRecords& staged) override;

private:
    std::string itsVisitorLabel, itsHomeLabel;
};

class UDiceSettingsDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UDiceSettingsDialog(PWR_CDocument* owner);
    short Run() { return UTableOptionDialog::Run(); }

protected:
    bool Accept(StagedRecords& staged) override;
};

class USoundSettingsDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit USoundSettingsDialog(PWR_CDocument* owner);
    short Run() { return UTableOptionDialog::Run(); }
};

class UAutoplayOptionsDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UAutoplayOptionsDialog(PWR_CDocument* owner);
    short Run() { return UTableOptionDialog::Run(); }
};

class UAutoplayEventsDialog : public UTableOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UAutoplayEventsDialog(PWR_CDocument* owner);
    short Run() { return UTableOptionDialog::Run(); }
    void DoCommand(long command, void* data = nullptr) override;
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

// "Print Options": how reports are printed and saved, the report switches
// of the options record (the same bytes the miscellaneous dialog shows).
class UPrintOptionsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit UPrintOptionsDialog(PWR_CDocument* owner);
    void Run();

    DialogViews itsControls;

protected:
    void Store() override;
};

// Runs the option dialog of a document command (51-53, 59-62) as the
// document's menu does; 1 when it was accepted.
short runoptiondialog(PWR_CDocument* document, long command);
