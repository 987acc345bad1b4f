/*
 * Four modal dialogs share one course here. A constructor creates the controls, each placed
 * against an earlier one, and ends by sizing the window round them. Run enters the modal loop,
 * during which the controls' commands arrive in DoCommand; a confirming command stores its answer
 * in modalresult before Close, and Run returns that value once the loop ends. Cancel only closes,
 * so whatever modalresult held beforehand is the cancel answer. The first three dialogs set that
 * value in their constructors, so nothing else may write modalresult between construction and Run;
 * the injury dialog sets it in Run.
 */
#include "ui/game/entry_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/rw/rwbitvec.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/kit/colours.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/question_box.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

constexpr long kEntryOk = 1, kEntryCancel = 2;
constexpr long kRowChosen = 6001, kNone = 6002, kAll = 6003, kNullCommand = UCMD_NULL;
// The usual button width in horizontal dialog units; the injury dialog widens its buttons beyond
// this for a long heading.
constexpr int kButtonUnits = 40;

// All groups send the same command, so DoCommand is not told by it which group changed and has to
// read the selection of each group it depends on.
URadioGroup* makegroup(PWR_CSubview* window, const PWR_CPoint& origin, const char* caption, int chars, int rows,
                       int columns) {
    auto* g = new URadioGroup(window, origin, caption, chars, rows, columns);
    g->SetCommand(URADIO_BUTTON_COMMAND);
    return g;
}

// Buttons 1..count captioned from first on, laid out by columns of rows.
void numberbuttons(URadioGroup* g, int first, int count, int rows, int columns) {
    // Captions rise with the order of adding, so the button at index n - 1 shows first + n - 1,
    // and the dialogs calculate their results from that index. With 5 rows, n = 7 lands in row 1,
    // column 1, counted from 0.
    for (int n = 1; n <= count; ++n) {
        char caption[8];
        std::snprintf(caption, sizeof caption, "%d", first + n - 1);
        g->AddButton(caption, (n - 1) % rows, (n - 1) / rows, columns);
    }
}

// The common start of a run: to the front, the group active with the key
// focus, the modal loop.
void runwith(UTabModalWindow* w, PWR_CView* focus) {
    bringtofront(w);
    // A null focus is allowed: the window then runs without an active view being set here.
    if (focus) {
        focus->Activate();
        w->SetKeyFocus(focus);
    }
    w->RunModal(0);
}

void waitcursor(PWR_CWindow* w) { xvt_win_set_cursor(w->GetXVTWindow(), CURSOR_WAIT); }

}  // namespace

// ---------------------------------------------------------------- Quickplay

PWR_DEFINE_TYPE(UQuickplayDialog, &UTabModalWindow::TypeInfo())

UQuickplayDialog::UQuickplayDialog(int inning)
    : UTabModalWindow(currentdialogowner(), centeredrect(2048, 2048), "Quickplay", UMODAL_ATTRIBUTES, 1) {
    waitcursor(this);
    group = makegroup(this, placepoint(nullptr, nullptr, 0x45), "Quickplay to", 19, 5, 1);
    for (const char* c :
         {"Start of 6th Inning", "Start of 7th Inning", "Start of 8th Inning", "Start of 9th Inning", "After Game"})
        group->AddButton(c);
    // An inning that has begun cannot be chosen; from the ninth on only
    // "After Game" is left.
    const int k = std::min(inning, 9) - 6;
    // For inning 7, k is 1 and the buttons for the 6th and 7th are disabled. Before the 6th, k is
    // negative and nothing is. The cap at 9 keeps k at 3 in extra innings, so "After Game" (index
    // 4) stays enabled.
    for (int i = 0; i <= k; ++i) group->GetButton(i)->Disable();
    playButton = new PWR_NButton(this, placebuttonrect(group, group, 0x441, kButtonUnits), "Play", kEntryOk, true);
    // No button is selected at the start, so Play waits for the first choice; DoCommand enables
    // it.
    playButton->Disable();
    auto* cancel = new PWR_NButton(this, placebuttonrect(playButton, playButton, 7, kButtonUnits), "Cancel", kEntryCancel);
    (void)cancel;
    // No choice gives 0, as the answers are 6 to 9 and 99, so it can stand for a cancel.
    modalresult = 0;
    // The window was created with a provisional 2048 by 2048 rectangle; its real size can be
    // worked out only now that the controls have their frames.
    Size(centerwindowrect(group, playButton, 0));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

UQuickplayDialog::~UQuickplayDialog() = default;

int UQuickplayDialog::Run() {
    runwith(this, group);
    return modalresult;
}

void UQuickplayDialog::DoCommand(long command, void* data) {
    switch (command) {
        case URADIO_BUTTON_COMMAND:
            if (group->GetSelectedButton() >= 0) playButton->Enable();
            return;
        case kEntryOk: {
            const int chosen = group->GetSelectedButton();
            if (chosen < 0) return;
            // Index 0 is the 6th inning and index 3 the 9th. "After Game" is index 4, which gives
            // 10 and is replaced by 99.
            modalresult = chosen + 6;
            if (modalresult == 10) modalresult = kToEndOfGame;
            Close();
            return;
        }
        case kEntryCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// ---------------------------------------------------------------- dice roll

PWR_DEFINE_TYPE(UDiceRollDialog, &UTabModalWindow::TypeInfo())

UDiceRollDialog::UDiceRollDialog(int mode)
    : UTabModalWindow(currentdialogowner(), centeredrect(2048, 2048), "Enter Dice Roll", UMODAL_ATTRIBUTES, 1) {
    waitcursor(this);
    whiteGroup = makegroup(this, placepoint(nullptr, nullptr, 0x45), "White", 3, 6, 1);
    numberbuttons(whiteGroup, 1, 6, 6, 1);
    // Indexes 0 to 2 are the faces 1 to 3; the selection made further down has to avoid them.
    if (mode == 4)
        for (int i = 0; i < 3; ++i) whiteGroup->GetButton(i)->Disable();
    redGroup = makegroup(this, placepoint(whiteGroup, whiteGroup, 0x05), "Red", 3, 6, 2);
    // "2" to "12" as the grid's cells 1 to 11: the first column's top row
    // stays empty, so that "7" to "12" fill the second.
    for (int n = 1; n <= 11; ++n) {
        char caption[8];
        std::snprintf(caption, sizeof caption, "%d", n + 1);
        // The cell is n but the button's index is n - 1, because the empty cell gets no button.
        // Total 7 (n = 6) sits at the top of the second column with index 5, so an index is always
        // the total minus 2.
        redGroup->AddButton(caption, n % 6, n / 6, 2);
    }
    // Both groups start with a selection, so Select is usable at once. In mode 4 it is index 3,
    // face 4, the first one still enabled.
    whiteGroup->SetSelectedButton(mode == 4 ? 3 : 0);
    redGroup->SetSelectedButton(0);
    selectButton = new PWR_NButton(this, placebuttonrect(redGroup, redGroup, 0x41, kButtonUnits), "Select", kEntryOk, true);
    cancelButton =
        new PWR_NButton(this, placebuttonrect(selectButton, selectButton, 7, kButtonUnits), "Cancel", kEntryCancel);
    // 0 is a real roll here (white 1, red 2), so a cancel needs a negative value.
    modalresult = -1;
    Size(centerwindowrect(redGroup, selectButton, 0));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

UDiceRollDialog::~UDiceRollDialog() = default;

int UDiceRollDialog::Run() {
    runwith(this, whiteGroup);
    return modalresult;
}

void UDiceRollDialog::DoCommand(long command, void* data) {
    switch (command) {
        case URADIO_BUTTON_COMMAND:
            if (whiteGroup->GetSelectedButton() >= 0 && redGroup->GetSelectedButton() >= 0) selectButton->Enable();
            return;
        case kEntryOk: {
            const int white = whiteGroup->GetSelectedButton(), red = redGroup->GetSelectedButton();
            if (white < 0 || red < 0) return;
            // There are eleven red totals, so the factor 11 gives each pair its own number. White
            // 3 and red 7 are indexes 2 and 5: 2 * 11 + 5 = 27. Mode 4 yields 33 to 65.
            modalresult = white * 11 + red;
            Close();
            return;
        }
        case kEntryCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// ---------------------------------------------------------------- split card

PWR_DEFINE_TYPE(USplitResultDialog, &UTabModalWindow::TypeInfo())

USplitResultDialog::USplitResultDialog()
    : UTabModalWindow(currentdialogowner(), centeredrect(2048, 2048), "Enter Split Result", UMODAL_ATTRIBUTES, 1) {
    waitcursor(this);
    cardGroup = makegroup(this, placepoint(nullptr, nullptr, 0x45), "Card", 2, 5, 4);
    numberbuttons(cardGroup, 1, 20, 5, 4);
    cardGroup->SetSelectedButton(0);
    selectButton = new PWR_NButton(this, placebuttonrect(cardGroup, cardGroup, 0x41, kButtonUnits), "Select", kEntryOk, true);
    // Card 1 answers 0, so closing without a selection has to be told apart by -1.
    modalresult = -1;
    Size(centerwindowrect(cardGroup, selectButton, 0));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

USplitResultDialog::~USplitResultDialog() = default;

int USplitResultDialog::Run() {
    runwith(this, cardGroup);
    return modalresult;
}

void USplitResultDialog::DoCommand(long command, void* data) {
    switch (command) {
        case URADIO_BUTTON_COMMAND:
            if (cardGroup->GetSelectedButton() >= 0) selectButton->Enable();
            return;
        case kEntryOk:
            if (cardGroup->GetSelectedButton() < 0) return;
            modalresult = cardGroup->GetSelectedButton();
            Close();
            return;
        case kEntryCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// ---------------------------------------------------------------- injury and rest

PWR_DEFINE_TYPE(UInjuryRestDialog, &UTabModalWindow::TypeInfo())

UInjuryRestDialog::UInjuryRestDialog(SLIST items, RWBitVec* marks, const char* title, const char* heading,
                                     int topic, int widthChars, int rows)
    : UTabModalWindow(currentdialogowner(), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1),
      itemList(items),
      itemMarks(marks),
      helpTopic(topic) {
    waitcursor(this);
    const float uh = hdialogunit, uv = vdialogunit;
    auto* headingLabel = new UText(this, placepoint(nullptr, nullptr, 0x00), heading ? heading : "");
    setviewforecolor(headingLabel, kRed);
    // For other topics updateCheck stays null, which is why later uses test it first.
    if (helpTopic == kInjuryTopic)
        updateCheck = new PWR_NCheckBox(this, placerect(headingLabel, headingLabel, 28, 0x15),
                                        "Update injury and rest info");
    auto* hint = new UText(this, placepoint(nullptr, headingLabel, 0x45), "Click on item to toggle");
    // A character counts as 4 horizontal units and a row as 8 vertical ones: 30 characters make
    // 128 units plus 4 pixels. The lower limit of 1 keeps the box from collapsing on a zero or
    // negative size.
    const float width = float(4 * std::max(widthChars, 1) + 8) * uh + 4;
    const float height = float(8 * std::max(rows, 1)) * uv + 4;
    listBox = new UListBox(this, makerect(placepoint(hint, hint, 0x50), width, height), 0);
    listBox->IListBox(nullptr, 0, 1, 1, kRowChosen, kNullCommand, 1, 0);
    struct ButtonDef {
        const char* title;
        long command;
    };
    const ButtonDef buttons[] = {{"All", kAll}, {"None", kNone}, {"Cancel", kEntryCancel}, {heading ? heading : "", kEntryOk}};
    // The column is 40 units wide, wider when the heading's title would
    // not fit its button.
    const PWR_CFont& font = GetEnvironment().GetFont();
    font.Map(GetXVTWindow());
    // The measured text width is divided by the unit's size to get dialog units, plus 12 for
    // margins. A heading of 60 units gives 72; one of 20 gives 32 and the width stays 40.
    const int units =
        std::max(kButtonUnits, int(float(font.GetTextWidth(GetXVTWindow(), heading ? heading : "")) / uh) + 12);
    PWR_CView* above = listBox;
    // Each button is placed from the one before it, the first from the list box. The last is the
    // confirming one and the default; above still points to it after the loop, for the sizing
    // below.
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const bool last = i + 1 == std::size(buttons);
        PWR_CRect r = placebuttonrect(listBox, above, i == 0 ? 0x05 : 0x55, units);
        above = new PWR_NButton(this, r, buttons[i].title, buttons[i].command, last);
    }
    // The check box may reach further right than the buttons, and a list of few rows may end above
    // the last button, so the outermost control is looked up for each edge.
    PWR_CView* right = updateCheck && updateCheck->GetFrame().Right() > above->GetFrame().Right() ? updateCheck : above;
    PWR_CView* bottom = above->GetFrame().Bottom() > listBox->GetFrame().Bottom() ? above : listBox;
    Size(centerwindowrect(right, bottom, 0));
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

UInjuryRestDialog::~UInjuryRestDialog() = default;

PWR_CStringRW UInjuryRestDialog::RowText(int i) const {
    const char* text = nullptr;
    int k = 0;
    // The list has no access by index, so it is walked from its start. A missing item gives an
    // empty text, and without marks the row reads " (NO)".
    for (SLIST_ELT e = itemList ? xvt_slist_get_first(itemList) : nullptr; e; e = xvt_slist_get_next(itemList, e), ++k)
        if (k == i) {
            text = xvt_slist_get(itemList, e, nullptr);
            break;
        }
    std::string row = text ? text : "";
    row += itemMarks && itemMarks->testBit(size_t(i)) ? " (YES)" : " (NO)";
    return PWR_CStringRW(row.c_str());
}

void UInjuryRestDialog::FillList() {
    RWOrdered rows;
    const int n = itemList ? xvt_slist_count(itemList) : 0;
    for (int i = 0; i < n; ++i) rows.append(new RWCollectableString(RowText(i).data()));
    listBox->SetRows(&rows);
    // RWOrdered holds pointers only and does not delete its items when it goes out of scope, so
    // the strings allocated above are freed here.
    rows.clearAndDestroy();
}

int16_t UInjuryRestDialog::Run() {
    linkhelp(this, XVT_HELP_TID(helpTopic));
    // The box shows the stored option word as it is at each run.
    if (updateCheck) setchecked(updateCheck, option.word(opts::kInjuryRest) != 0 ? 1 : 0);
    FillList();
    modalresult = 0;
    bringtofront(this);
    RunModal(0);
    return int16_t(modalresult);
}

void UInjuryRestDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kRowChosen: {
            const int r = listBox->GetFirstSelected();
            const int n = itemList ? xvt_slist_count(itemList) : 0;
            // Without marks, or with no valid row selected, a click changes nothing.
            if (r < 0 || r >= n || !itemMarks) return;
            itemMarks->setBit(size_t(r), !itemMarks->testBit(size_t(r)));
            // Only this row's text changes, so the list need not be rebuilt as it is for All and
            // None.
            listBox->SetRowText(r, RowText(r));
            return;
        }
        case kAll:
        case kNone:
            if (itemMarks) command == kAll ? itemMarks->setAll() : itemMarks->clearAll();
            FillList();
            return;
        case kEntryOk:
            modalresult = 1;
            if (updateCheck) {
                // The option changes only on confirming, unlike the marks, which have already been
                // altered by each click.
                le::put16(option.b, opts::kInjuryRest, updateCheck->IsSelected() ? 1 : 0);
                writeoptions(0);
            }
            Close();
            return;
        case kEntryCancel: Close(); return;
        case kNullCommand: return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}
