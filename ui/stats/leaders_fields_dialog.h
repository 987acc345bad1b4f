// The "League Leaders" field-choice dialog of the game document's menu:
// which statistics the league-leaders report prints.
#pragma once

#include "ui/kit/option_dialog.h"

class ULeadersFieldsDialog : public UOptionDialog {
    PWR_DECLARE_TYPE();
    explicit ULeadersFieldsDialog(PWR_CDocument* owner);
    // The three values are not used.
    short Run(short a, const PWR_CStringRW& b, short c);
};
