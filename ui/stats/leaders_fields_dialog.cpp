#include "ui/stats/leaders_fields_dialog.h"

#include "ui/kit/document_base.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

PWR_DEFINE_TYPE(ULeadersFieldsDialog, &UOptionDialog::TypeInfo())

ULeadersFieldsDialog::ULeadersFieldsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "League Leaders") {
    FinishLayout();
}

short ULeadersFieldsDialog::Run(short, const PWR_CStringRW&, short) { return RunDialog(); }

namespace {

void runleadersfields(UDocumentBase* document, MENU_TAG) {
    if (undomanager) undomanager->Begin("");
    (new ULeadersFieldsDialog(document))->Run(1, PWR_CObjectRWC::GetG()->GetNULLString(), 1);
}

const bool registered =
    registerdocumentcommands({{CMD_LEADERS_FIELDS, runleadersfields, COMMAND_HOST, false, documentturnrule}});

}  // namespace
