/*
 * Shows the figures kept for one player of the trade table tvane in a form, and writes them back
 * when the user presses Okay. Run copies the slot's entry into counts and averages, builds fields
 * that point straight at those members, and then sits in the modal loop. Okay reaches Store
 * through DoCommand; Store has the form write its fields into the members and then copies the
 * members into the entry. Cancel closes without touching the table, since the members are a
 * working copy.
 */
#include "ui/season/experience_dialog.h"

#include <string>

#include "host/trade.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/tab_window.h"

namespace {


// One row of the form: a label, and the count (index into the 16-bit
// figures) or average (index into the floats) it edits; neither for a
// heading.
struct ExperienceRow {
    const char* label;
    int count;    // -1: none
    int average;  // -1: none
    int width;
};

// These rows come first for both kinds of player. A row with -1 in both indexes, such as "Career
// Totals", becomes a plain label.
constexpr ExperienceRow kCommon[] = {{"Age", 0, -1, 2}, {"Experience", 1, -1, 2}, {"Career Totals", -1, -1, 0}};
constexpr ExperienceRow kBatter[] = {{"At Bats", 2, -1, 5},  {"On Base", -1, 0, 5}, {"Slugging", -1, 1, 5},
                           {"Current Year (Optional)", -1, -1, 0},
                           {"At Bats", 3, -1, 3},  {"On Base", -1, 2, 5}, {"Slugging", -1, 3, 5}};
// Batter and pitcher rows index the same counts array, so their numbers must stay apart: batters
// use 2 and 3, pitchers 4 to 10, and 0 and 1 belong to the common rows.
constexpr ExperienceRow kExperiencePitcher[] = {{"Innings", 4, -1, 5}, {"Hits", 5, -1, 5}, {"Walks", 6, -1, 5},
                            {"Current Year (Optional)", -1, -1, 0},
                            {"Innings", 7, -1, 3}, {"Hits", 8, -1, 3}, {"Walks", 9, -1, 3}, {"Saves", 10, -1, 2}};

// Floats use the form's format 2: three decimals.
constexpr int kThreeDecimals = 2;
// The slot's eleven counts, in the order the rows number them.
constexpr size_t kCounts[11] = {tradeslot::at::age,          tradeslot::at::experience,  tradeslot::at::careerAtBats,
                                tradeslot::at::yearAtBats,   tradeslot::at::careerInnings, tradeslot::at::careerHits,
                                tradeslot::at::careerWalks,  tradeslot::at::yearInnings,  tradeslot::at::yearHits,
                                tradeslot::at::yearWalks,    tradeslot::at::saves};

}  // namespace

// Odd arguments are folded into range: any s but 1 becomes side 0, and a j outside 0 to 2 becomes
// slot 0. That keeps 3 * side + slot between 0 and 5 in Run and Store. The 2048 square is
// provisional; Run sizes the window once its rows are known.
UExperienceDialog::UExperienceDialog(PWR_CDocument* document, const PWR_CStringRW& title, int p, int s, int j)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES, int16_t(W_DOC)),
      pitcher(p ? 1 : 0),
      side(s == 1 ? 1 : 0),
      slot(j >= 0 && j < 3 ? j : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    form = new UEditForm(this, PWR_CPoint(7 * hdialogunit, 7 * vdialogunit), 0, 22, 6, 1, 12, 0);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

int16_t UExperienceDialog::Run() {
    linkhelp(this, 304);
    // Three slots for each side, so side 1, slot 2 is entry 5.
    const tradeslot& e = tvane[3 * side + slot];
    for (int i = 0; i < 11; ++i) counts[i] = le::u16(e.b, kCounts[i]);
    averages[0] = e.careerOnBase();
    averages[1] = e.careerSlugging();
    averages[2] = e.yearOnBase();
    averages[3] = e.yearSlugging();

    form->ClearFields();
    auto add = [this](const ExperienceRow& r) {
        if (r.count >= 0)
            form->AddUShortField(r.label, &counts[r.count], r.width, 0, 0, 0, 0, 0, 0);
        else if (r.average >= 0)
            form->AddFloatField(r.label, &averages[r.average], r.width, kThreeDecimals, 0, 0, 0, 0, 0);
        else
            form->AddLabel(r.label, 0, 0);
    };
    for (const ExperienceRow& r : kCommon) add(r);
    // The other kind's figures get no row, but they were loaded above and Store writes them back
    // unchanged.
    if (pitcher)
        for (const ExperienceRow& r : kExperiencePitcher) add(r);
    else
        for (const ExperienceRow& r : kBatter) add(r);
    // The frame is read after this call because the buttons are placed from its bottom and right
    // edges.
    form->FitToRows();
    const PWR_CRect f = form->GetFrame();
    const float y = f.Bottom() / vdialogunit + 7;
    auto* okay = new PWR_NButton(this, PWR_CRect(f.Right() - 84 * hdialogunit, y * vdialogunit,
                                                 f.Right() - 44 * hdialogunit, (y + 14) * vdialogunit),
                                 "Okay", kOkay, true);
    auto* cancel = new PWR_NButton(this, PWR_CRect(f.Right() - 40 * hdialogunit, y * vdialogunit, f.Right(),
                                                   (y + 14) * vdialogunit),
                                   "Cancel", kCancel);
    Size(centerwindowrect(form, cancel, 0));
    (void)okay;
    bringtofront(this);
    form->FocusFirstField();
    RunModal(0);
    return 1;
}

void UExperienceDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == UListBox::kNullCommand) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}

void UExperienceDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kOkay:
            Store();
            Close();
            return;
        case kCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// A whole-number field led by "+" or "-" adds to or takes from the value
// the entry holds; one without a sign replaces it.
void UExperienceDialog::Store() {
    // Must run before Apply, while f.value still holds the old number. With 450 held and " +12"
    // typed, the leading blank is dropped and the field's text becomes "450+12", which is left to
    // the form to work out. Float fields are passed over by the type test, so a sign there gets no
    // such treatment.
    for (int i = 0; i < form->GetFieldCount(); ++i) {
        const UEditFormField& f = form->GetField(i);
        if (f.type != UEDIT_USHORT || !f.edit || !f.value) continue;
        std::string text = f.edit->GetText().data();
        const size_t first = text.find_first_not_of(' ');
        if (first != std::string::npos && (text[first] == '+' || text[first] == '-'))
            f.edit->SetText(std::to_string(*static_cast<uint16_t*>(f.value)) + text.substr(first));
    }
    // "Okay" stores what the form takes and closes whatever it reports.
    form->Apply();
    tradeslot& e = tvane[3 * side + slot];
    // Goes through the same kCounts offsets Run read from, so a change to that table moves both
    // directions together.
    for (int i = 0; i < 11; ++i) le::put16(e.b, kCounts[i], counts[i]);
    e.set_careerOnBase(averages[0]);
    e.set_careerSlugging(averages[1]);
    e.set_yearOnBase(averages[2]);
    e.set_yearSlugging(averages[3]);
}
