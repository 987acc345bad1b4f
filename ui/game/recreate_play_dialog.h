// "Recreate Play": in manual entry mode the managers type in what happened
// on the field instead of rolling the dice. The user picks the play result,
// where the batter and every runner ended up and, for an error, the fielder
// charged; the dialog checks the runners' moves, builds the play entry, puts
// it on the host's play stack and has the engine process it.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class UListButton;
class UText;

class URecreatePlayDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Built for the situation of the game as it stands, in the current
    // game document.
    URecreatePlayDialog();
    ~URecreatePlayDialog() override;

    // Runs until OK (with a valid entry) or Cancel closes the dialog.
    void Run();
    // 2006 a list's choice changed, 1 OK, 2 Cancel.
    void DoCommand(long command, void* data = nullptr) override;

    UListButton* resultList = nullptr;
    UListButton* batterList = nullptr;
    // The runners on 1st, 2nd and 3rd; null for an empty base.
    UListButton* runnerLists[3] = {};
    UListButton* fielderList = nullptr;
    UText* fielderLabel = nullptr;
    PWR_NButton* okButton = nullptr;

private:
    // Every choice made that OK needs.
    bool Ready() const;
    void SelectionChanged();
    void Accept();
};
