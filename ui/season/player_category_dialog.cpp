/*
 * Edits the category flags of one batter or pitcher and, for a pitcher, the limits for taking him
 * out of a game. The constructor builds the controls for the kind, Run fills them from the
 * player's packed bytes and enters the modal loop, and OK has Store pack them again; Cancel leaves
 * the bytes alone. Run and Store must agree on the layout: check box n of a group stands for bit
 * 0x80 >> n of that group's byte.
 */
#include "ui/season/player_category_dialog.h"

#include <cstdio>
#include <string>

#include "host/compmgr_records.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/rw/rwregexp.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

constexpr long kPlayerCategoryOk = 1, kPlayerCategoryCancel = 2;

// The number a field holds (an empty field: 0), at most `most`.
int categoryfieldvalue(UEdit* field, int most) {
    RWCString text = field->GetText();
    int v = 0;
    // Stops at the first character that is not a digit, or as soon as v passes the limit, so a
    // long number cannot overflow. With most = 15, "27" gives 2, then 27, and returns 15.
    for (const char* p = text.data(); *p >= '0' && *p <= '9' && v <= most; ++p) v = v * 10 + (*p - '0');
    return v > most ? most : v;
}

}  // namespace

// The window starts at a provisional 2048 square and is sized at the end from the controls made.
// Any k but 1 means a batter, any s but 1 side 0; index is kept as given and checked in Run and
// DoCommand.
UPitcherRemovalDialog::UPitcherRemovalDialog(PWR_CDocument* document, const PWR_CStringRW& title, int k, int i, int s)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES, 1),
      kind(k == 1 ? 1 : 0),
      index(i),
      side(s == 1 ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const char* const* table1 = kind ? cmpitcat : cmbatcat;
    const char* const* table2 = kind ? cmpitcat2 : cmbatcat2;
    float y = 7;
    // A null table entry still gets a box with an empty label, because skipping it would shift the
    // later boxes to the wrong bits.
    for (int n = 0; n < 8; ++n, y += 10) {
        std::string label = table1[n] ? table1[n] : "";
        // A batter's label shows its ampersand as written.
        if (!kind) {
            // Doubling the ampersand keeps it from being taken as a shortcut mark. Only the first
            // one in the label is doubled.
            const size_t amp = label.find('&');
            if (amp != std::string::npos) label.insert(amp, 1, '&');
        }
        first.push_back(new PWR_NCheckBox(this, dialogunitrect(7, y, 104, 8), label.c_str()));
    }
    // The second group ends at its first null or empty entry, so it may have fewer than eight
    // boxes or none.
    for (int n = 0; n < 8 && table2[n] && *table2[n]; ++n, y += 10)
        second.push_back(new PWR_NCheckBox(this, dialogunitrect(7, y, 104, 8), table2[n]));
    PWR_CView* last = second.empty() ? first.back() : second.back();
    if (kind) {
        noRemoval = new PWR_NCheckBox(this, dialogunitrect(7, y + 2, 104, 8), "Do not let Tobrik remove");
        y += 14;
        runs = new UEdit(this, PWR_CPoint(150 * hdialogunit, y * vdialogunit), 2, short(0));
        // The mask admits digits but sets no upper limit; categoryfieldvalue applies that when
        // storing.
        runs->SetMask(RWCRegexp("[0-9]*"));
        new UText(this, 7 * hdialogunit, runs, "Remove after allowing ? runs (1-15):");
        y += 14;
        fatigue = new UEdit(this, PWR_CPoint(150 * hdialogunit, y * vdialogunit), 2, short(0));
        fatigue->SetMask(RWCRegexp("[0-9]*"));
        new UText(this, 7 * hdialogunit, fatigue, "Remove if fatigue drops below (1-9):");
        last = fatigue;
        y += 4;
    }
    y = last->GetFrame().Bottom() / vdialogunit + 7;
    auto* ok = new PWR_NButton(this, dialogunitrect(kind ? 90 : 7, y, 40, 14), "OK", kPlayerCategoryOk, true);
    auto* cancel = new PWR_NButton(this, dialogunitrect(kind ? 134 : 51, y, 40, 14), "Cancel", kPlayerCategoryCancel);
    Size(centerwindowrect(kind ? static_cast<PWR_CView*>(runs) : static_cast<PWR_CView*>(first.front()), ok, 0));
    (void)cancel;
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UPitcherRemovalDialog::~UPitcherRemovalDialog() = default;

int16_t UPitcherRemovalDialog::Run() {
    linkhelp(this, kind ? 340 : 339);
    // An index outside the kind's array returns 0 and the dialog is never shown. Otherwise the
    // result is 1, whether the user chose OK or Cancel.
    if (index < 0 || index >= (kind ? kPitchers : kBatters)) return 0;
    newplayer& p = kind ? newpitcher[side][index] : newbatter[side][index];
    const uint8_t flags1 = p.b[newplayer::at::categories];
    const uint8_t flags2 = p.b[kind ? newplayer::at::pitcherCategories2 : newplayer::at::batterCategories2];
    // Box 0 is the top bit: flags of 0xA0 tick boxes 0 and 2.
    for (size_t n = 0; n < first.size(); ++n)
        if (flags1 & (0x80 >> n)) first[n]->Select();
    for (size_t n = 0; n < second.size(); ++n)
        if (flags2 & (0x80 >> n)) second[n]->Select();
    if (kind) {
        if (p.b[newplayer::at::starBalk] & 0x80) noRemoval->Select();
        char text[8];
        // One byte holds both limits, runs in the high four bits and fatigue in the low four: 0x53
        // shows 5 runs and fatigue 3.
        std::snprintf(text, sizeof text, "%d", p.b[newplayer::at::removal] >> 4);
        runs->SetText(text);
        std::snprintf(text, sizeof text, "%d", p.b[newplayer::at::removal] & 15);
        fatigue->SetText(text);
    }
    bringtofront(this);
    SetKeyFocus(first.front());
    RunModal(0);
    return 1;
}

void UPitcherRemovalDialog::Store() {
    newplayer& p = kind ? newpitcher[side][index] : newbatter[side][index];
    // Both bytes are built up from zero, so a bit that has no box is stored as 0.
    uint8_t flags1 = 0, flags2 = 0;
    for (size_t n = 0; n < first.size(); ++n)
        if (first[n]->IsSelected()) flags1 |= uint8_t(0x80 >> n);
    for (size_t n = 0; n < second.size(); ++n)
        if (second[n]->IsSelected()) flags2 |= uint8_t(0x80 >> n);
    p.b[newplayer::at::categories] = flags1;
    p.b[kind ? newplayer::at::pitcherCategories2 : newplayer::at::batterCategories2] = flags2;
    if (kind) {
        uint8_t& keep = p.b[newplayer::at::starBalk];
        // Only the top bit belongs to this box; the mask 0x7F keeps the other seven as they were.
        keep = uint8_t((keep & 0x7F) | (noRemoval->IsSelected() ? 0x80 : 0));
        // The caps of 15 and 9 keep each number within its four bits, and the largest result is 15
        // * 16 + 9 = 249. An empty field stores 0.
        p.b[newplayer::at::removal] = uint8_t(categoryfieldvalue(runs, 15) * 16 + categoryfieldvalue(fatigue, 9));
    }
}

void UPitcherRemovalDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kPlayerCategoryOk:
            // Store indexes the player arrays without a check of its own, so the range is tested
            // here.
            if (index >= 0 && index < (kind ? kPitchers : kBatters)) Store();
            Close();
            return;
        case kPlayerCategoryCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

void UPitcherRemovalDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    // The null command is dropped here and never reaches the base window.
    if (command == MENU_TAG(UCMD_NULL)) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}
