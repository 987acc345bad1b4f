/*
 * Lets the user choose the league-leaders statistics through one check box per option byte. The
 * constructor fills the boxes from the option block, Run shows the dialog, and Store copies the
 * boxes back and writes the options. Box i and byte kLeaderOptionFirst + i belong together in both
 * directions, so the order of leghead must match that of the bytes. The menu command at the end
 * opens the dialog when its rule allows it.
 */
#include "ui/stats/leaders_fields_dialog.h"

#include "host/functions.h"
#include "host/day_business.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/side.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"
#include "ui/resources/menus.h"

namespace {
constexpr long kSelectAll = 6001, kSelectNone = 6002;
// 72 fields at 24 per column make three columns.
constexpr int kPerColumn = 24;
}  // namespace

PWR_DEFINE_TYPE(ULeadersFieldsDialog, &UOptionDialog::TypeInfo())

ULeadersFieldsDialog::ULeadersFieldsDialog(PWR_CDocument* owner) : UOptionDialog(owner, "League Leaders", 332) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    auto* label = new UText(this, placepoint(nullptr, nullptr, 0x32), "Check fields to display");
    setviewforecolor(label, COLOR(0xFF0000));
    fitlabelheight(label);
    for (int i = 0; i < kLeaderFields; ++i) {
        // Box 0 is placed from the label, boxes 24 and 48 from the box 24 places earlier, which
        // heads the previous column, and the others from the box just before. Each anchor must
        // therefore already exist, so the boxes have to be made in index order.
        const PWR_CRect frame = i == 0                ? placerect(label, label, 17, 0x50)
                                : i % kPerColumn == 0 ? placerect(boxes[i - kPerColumn], boxes[i - kPerColumn], 17, 6)
                                                      : placerect(boxes[i - 1], boxes[i - 1], 17, 0x50);
        boxes[i] = new PWR_NCheckBox(this, frame, leghead[i], option.b[kLeaderOptionFirst + i] != 0);
    }
    // This is box 23, the foot of the first column, and the two buttons are placed from it.
    PWR_CView* last = boxes[kPerColumn - 1];
    auto* all = new PWR_NButton(this, placebuttonrect(last, last, 0x50, 50), "Select All", kSelectAll);
    new PWR_NButton(this, placebuttonrect(all, all, 6, 50), "Select None", kSelectNone);
    nextRow = all->GetFrame().Bottom();
    FinishLayout();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

short ULeadersFieldsDialog::Run(short, const PWR_CStringRW&, short) {
    linkhelp(this, itsHelpTopic);
    bringtofront(this);
    boxes[0]->Activate();
    SetKeyFocus(boxes[0]);
    return RunDialog();
}

void ULeadersFieldsDialog::Store() {
    // Any nonzero byte showed as checked, but what is stored is exactly 1 or 0.
    for (int i = 0; i < kLeaderFields; ++i) option.b[kLeaderOptionFirst + i] = boxes[i]->IsSelected() ? 1 : 0;
    writeoptions(0);
}

void ULeadersFieldsDialog::DoCommand(long command, void* data) {
    // These two commands change only the boxes. The option bytes stay as they were until Store
    // runs.
    if (command == kSelectAll || command == kSelectNone) {
        for (PWR_NCheckBox* b : boxes) command == kSelectAll ? b->Select() : b->Deselect();
        return;
    }
    UOptionDialog::DoCommand(command, data);
}

namespace {

void runleadersfields(UDocumentBase* document, MENU_TAG) {
    leagueop::begin("");
    (new ULeadersFieldsDialog(document))->Run(1, PWR_CObjectRWC::GetG()->GetNULLString(), 1);
}

// The fields are kept in the host's option block, which is the host
// user's as his other options are: the remote user's item stays off (and
// his command, however it comes, changes nothing). Not while a game or the
// autoplay runs.
CommandState leadersfieldsrule(DocumentState& state, int side) {
    return commandstate(side != REMOTE_SIDE && duringgame == 0 && autoplayactive == 0 &&
                        !state.document->Window(DocumentWindow::Autoplay));
}

// The constant exists for its initializer, which registers the command during static
// initialization.
const bool leadersFieldsRegistered =
    registerdocumentcommands({{CMD_LEADERS_FIELDS, runleadersfields, COMMAND_HOST, false, leadersfieldsrule}});

}  // namespace
