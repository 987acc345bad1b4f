// The "League Leaders" field-choice dialog of the game document's menu:
// which of the 72 statistics the league-leaders report prints (option
// bytes 40 to 111, saved with the options on OK).
#pragma once

#include "host/report_printers.h"
#include "ui/kit/option_dialog.h"

class PWR_NCheckBox;

class ULeadersFieldsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit ULeadersFieldsDialog(PWR_CDocument* owner);
    // The three values are not used.
    short Run(short a, const PWR_CStringRW& b, short c);
    void DoCommand(long command, void* data = nullptr) override;

    PWR_NCheckBox* boxes[kLeaderFields] = {};

protected:
    void Store() override;
};
