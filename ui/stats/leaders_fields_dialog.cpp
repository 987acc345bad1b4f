#include "ui/stats/leaders_fields_dialog.h"

PWR_DEFINE_TYPE(ULeadersFieldsDialog, &UOptionDialog::TypeInfo())

ULeadersFieldsDialog::ULeadersFieldsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "League Leaders") {
    FinishLayout();
}

short ULeadersFieldsDialog::Run(short, const PWR_CStringRW&, short) { return RunDialog(); }
