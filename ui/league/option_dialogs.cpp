#include "ui/league/option_dialogs.h"

#include <algorithm>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/layout.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {

DialogRecord optionrecord() { return {option.b, sizeof option.b}; }

// A switch of the options record: checked when its byte is not 0.
constexpr DialogRow optionswitch(const char* label, size_t byte) {
    return DialogRow{DialogControl::CheckBox, label, 0, DialogPlace{7, -1, 130, 10}, {optionrecord, byte, kFlagCodec}};
}

// The seven switches of the miscellaneous dialog, from option byte 142 on.
constexpr size_t kMiscFirstByte = opts::kToolbar;
const DialogRow kMiscRows[] = {
    optionswitch("Toolbar on manager screen", kMiscFirstByte),
    optionswitch("Color headings on reports", kMiscFirstByte + 1),
    optionswitch("Bold headings on reports", kMiscFirstByte + 2),
    optionswitch("Save formatting to prt files", kMiscFirstByte + 3),
    optionswitch("Also save print files as HTML", kMiscFirstByte + 4),
    optionswitch("Use old style interface", kMiscFirstByte + 5),
    optionswitch("Don't show ballpark entry", kMiscFirstByte + 6),
};

}  // namespace

#define KV_OPTION_DIALOG(cls, title)                                         \
    PWR_DEFINE_TYPE(cls, &UOptionDialog::TypeInfo())                          \
    cls::cls(PWR_CDocument* owner) : UOptionDialog(owner, title) { FinishLayout(); }

KV_OPTION_DIALOG(UGameRulesDialog, leaguetitle("Game Rules for %d %s"))
KV_OPTION_DIALOG(ULineupUsageOptionsDialog, leaguetitle("Lineups and Usage Options for %d %s"))
KV_OPTION_DIALOG(UGamePreferencesDialog, leaguetitle("Game Preferences for %d %s"))
KV_OPTION_DIALOG(UDiceSettingsDialog, leaguetitle("Dice/Cards/Splits Settings for %d %s"))
KV_OPTION_DIALOG(USoundSettingsDialog, "Sound Settings for League")
KV_OPTION_DIALOG(UAutoplayOptionsDialog, leaguetitle("Autoplay Options for %d %s"))
KV_OPTION_DIALOG(UAutoplayEventsDialog, leaguetitle("Autoplay Events for %d %s"))

void UGameRulesDialog::Run() { RunDialog(); }
void ULineupUsageOptionsDialog::Run() { RunDialog(); }
short UGamePreferencesDialog::Run() { return RunDialog(); }
void UDiceSettingsDialog::Run() { RunDialog(); }
void USoundSettingsDialog::Run() { RunDialog(); }
void UAutoplayOptionsDialog::Run() { RunDialog(); }
void UAutoplayEventsDialog::Run() { RunDialog(); }

PWR_DEFINE_TYPE(UMiscOptionsDialog, &UOptionDialog::TypeInfo())

UMiscOptionsDialog::UMiscOptionsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "Miscellaneous") {
    itsControls = builddialog(this, kMiscRows, nextRow);
    nextRow = itsControls.nextRow;
    FinishLayout();
}

void UMiscOptionsDialog::Run() { RunDialog(); }

void UMiscOptionsDialog::Store() {
    if (storedialog(kMiscRows, itsControls)) writeoptions(0);
}

// ---------------------------------------------------------------- commands

namespace {

void rundialog(UDocumentBase* document, MENU_TAG command) {
    if (undomanager) undomanager->Begin("");
    switch (command) {
        case CMD_GAME_RULES: (new UGameRulesDialog(document))->Run(); break;
        case CMD_LINEUP_USAGE: (new ULineupUsageOptionsDialog(document))->Run(); break;
        case CMD_GAME_PREFERENCES: (new UGamePreferencesDialog(document))->Run(); break;
        case CMD_DICE_SETTINGS: (new UDiceSettingsDialog(document))->Run(); break;
        case CMD_SOUND_SETTINGS: (new USoundSettingsDialog(document))->Run(); break;
        case CMD_AUTOPLAY_OPTIONS: (new UAutoplayOptionsDialog(document))->Run(); break;
        case CMD_AUTOPLAY_EVENTS: (new UAutoplayEventsDialog(document))->Run(); break;
        default: break;
    }
}

// The main window shows the toolbar and the interface's style: it is made
// again when they change (not during a game); report headings are drawn
// again in every window.
void runmiscoptions(UDocumentBase* document, MENU_TAG) {
    if (undomanager) undomanager->Begin("");
    const uint8_t toolbar = option.byte(opts::kToolbar), colour = option.byte(opts::kColorHeadings),
                  bold = option.byte(opts::kBoldHeadings), old_style = option.byte(opts::kOldStyle);
    (new UMiscOptionsDialog(document))->Run();
    if (toolbar != option.byte(opts::kToolbar) && duringgame == 0) document->ReopenMainWindow();
    if (old_style != option.byte(opts::kOldStyle) && duringgame == 0) document->ReopenMainWindow();
    if (colour != option.byte(opts::kColorHeadings) || bold != option.byte(opts::kBoldHeadings))
        for (PWR_CWindow* w : document->GetWindows()) xvt_dwin_invalidate_rect(w->GetXVTWindow(), nullptr);
}

const bool registered = registerdocumentcommands({
    {CMD_GAME_RULES, rundialog, COMMAND_HOST, false, documentfreerule},
    {CMD_LINEUP_USAGE, rundialog, COMMAND_HOST, false, documentfreerule},
    {CMD_GAME_PREFERENCES, rundialog, COMMAND_HOST, false, documentturnrule},
    {CMD_DICE_SETTINGS, rundialog, COMMAND_HOST, false, documentturnrule},
    {CMD_SOUND_SETTINGS, rundialog, COMMAND_HOST, false, documentturnrule},
    {CMD_AUTOPLAY_OPTIONS, rundialog, COMMAND_HOST, false, documentturnrule},
    {CMD_AUTOPLAY_EVENTS, rundialog, COMMAND_HOST, false, documentturnrule},
    {CMD_MISC_OPTIONS, runmiscoptions, COMMAND_HOST, false, documentturnrule},
});

}  // namespace
