/*
 * Lets the user choose how a player list is sorted and which players it shows. The constructor
 * builds and places the controls, Run fills them from the list's current sorting and filter and
 * then goes modal, and DoCommand reacts to the buttons. The list is changed only by the Sort
 * command, which reads the controls back. In between, a change of sort greys the controls that
 * don't apply to it. Button numbers and the list's codes differ in places, so they are translated
 * on the way in and again on the way out.
 */
#include "ui/league/sort_criteria_dialog.h"
#include "ui/kit/colours.h"

#include <cstdio>
#include <cstdlib>

#include "host/lists.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/rw/rwregexp.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

// DoCommand handles these itself; they don't reach the base class.
constexpr long kSort = 1, kSortCriteriaCancel = 2, kDefault = 2003;
constexpr int kSortCriteriaButtonUnits = 40;

// who is 0 for everyone, 1 for batters, 2 for pitchers; how is the sort code handed to the list. A
// row's place in kSorts is its button number, and ApplySortEnabling relies on batters holding 1 to
// 8 and pitchers starting at 9, so a row added or moved means changing those limits too.
struct SortButton {
    const char* text;
    int who, how;
};
// The buttons in order; "On Base" stands before "Slugging", whose codes
// are the other way round.
constexpr SortButton kSorts[] = {
        {"All Players By Name", 0, 0},      {"Batters By Name", 1, 0},
        {"Batters By Average", 1, 1},       {"Batters By At Bats", 1, 2},
        {"Batters By Home Runs", 1, 3},     {"Batters By On Base", 1, 5},
        {"Batters By Slugging", 1, 4},      {"Batters By Productivity", 1, 6},
        {"Batters By Stolen Bases", 1, 7},  {"Pitchers By Name", 2, 0},
        {"Pitchers By ERA", 2, 8},          {"Pitchers By Baserunners/9", 2, 9},
        {"Pitchers By Innings", 2, 10},     {"Pitchers By Ks/9", 2, 11},
};
// Apart from the first entry, the list's position code is the button number plus 1: "Catchers" is
// button 1 and code 2. Code 1 has no button. Run and the Sort command both make this shift and
// must agree.
constexpr const char* kPositions[] = {"All Batters",    "Catchers",      "First Basemen",   "Second Basemen",
                                      "Third Baseman",  "Short Stops",   "Left Fielders",   "Center Fielders",
                                      "Right Fielders", "Outfielders",   "Middle Infielders"};
// Here the button number is the list's code itself, without a shift.
constexpr const char* kPitcherTypes[] = {"All Pitchers", "Starting Pitchers", "Relievers", "Closers (3+ Rating)"};

// The leading digits of a field's text; none: 0.
int fieldnumber(const UEdit* field) {
    RWCString text = field->GetText();
    long v = 0;
    // The bound on v ends the loop after nine significant digits, at 999999999 at most, so the
    // value fits an int however long the text is.
    for (const char* p = text.data(); *p >= '0' && *p <= '9' && v < 100000000; ++p) v = v * 10 + (*p - '0');
    return int(v);
}

void setedittext(UEdit* field, const char* text) { field->SetText(text); }

void setnumber(UEdit* field, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    field->SetText(text);
}

// An enabled control draws in the dialog's colours; a disabled one grey.
void setgroupenabled(PWR_CView* view, bool on, COLOR normal) {
    // A missing control is skipped, so callers need not test for null.
    if (!view) return;
    on ? view->Enable() : view->Disable();
    setviewforecolor(view, on ? normal : kGrey);
    // A group's buttons go with it.
    if (auto* group = dynamic_cast<PWR_CRadioGroup*>(view))
        for (int i = 0; i < group->GetButtonCount(); ++i) setgroupenabled(group->GetButton(i), on, normal);
    // Comes after the colour is set so that the repaint uses it.
    view->Invalidate();
}

}  // namespace

// Being static, it can be read by Run after the window has closed without touching the object. It
// also means that two of these dialogs would share one result.
int16_t USortCriteriaDialog::result = 0;

PWR_DEFINE_TYPE(USortCriteriaDialog, &UTabModalWindow::TypeInfo())

USortCriteriaDialog::USortCriteriaDialog(PWR_CDocument* document, UPlayerList* list)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Change Player Sort Criterea",
                      UMODAL_ATTRIBUTES, 1),
      playerList(list) {
    // Each way out other than Sort leaves this 0 for Run to return.
    result = 0;
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    // Five characters wider than the other groups: the labels of the
    // fields below it take their room beside the fields in the kit's font.
    sortBy = new URadioGroup(this, PWR_CPoint(7 * uh, 7 * uv), " Sort By ", 30, 14, 1);
    // The group was given 14 as its count, the length of kSorts; the two groups below likewise
    // have 11 and 4. Keep the counts in step with the tables.
    for (const SortButton& s : kSorts) sortBy->AddButton(s.text);
    // Makes a click on a sort button arrive in DoCommand, which then updates the enabling. The
    // other two groups aren't given a command here.
    sortBy->SetCommand(URADIO_BUTTON_COMMAND);
    // Taken after the buttons are in, as the other controls are placed from this frame.
    const PWR_CRect sortFrame = sortBy->GetFrame();
    position = new URadioGroup(this, PWR_CPoint(sortFrame.Right() + 7 * uh, sortFrame.Top()), " Position ", 25, 11, 1);
    for (const char* p : kPositions) position->AddButton(p);
    const PWR_CRect positionFrame = position->GetFrame();
    pitcherType = new URadioGroup(this, PWR_CPoint(positionFrame.Left(), positionFrame.Bottom() + 4 * uv),
                                  " Pitcher Type ", 25, 4, 1);
    for (const char* p : kPitcherTypes) pitcherType->AddButton(p);
    const PWR_CRect typeFrame = pitcherType->GetFrame();

    // The two lists below "Pitcher Type", one at each edge; 5 rows dropped.
    const float listWidth = (typeFrame.Width() - 4 * uh) / 2, listHeight = float(8 * 5 + 15) * uv;
    const float listTop = typeFrame.Bottom() + 4 * uv;
    // The order of these texts matters: the selected index goes to the list's filter unchanged,
    // with 0 for no restriction.
    PWR_CStringCollection batTexts, throwTexts;
    for (const char* t : {"Bat All", "Bat Left", "Bat Right", "Bat Switch"}) batTexts.Add(t);
    for (const char* t : {"Throw All", "Throw Left", "Throw Right"}) throwTexts.Add(t);
    bats = new UListButton(this, PWR_CRect(typeFrame.Left(), listTop, typeFrame.Left() + listWidth, listTop + listHeight),
                           batTexts, 0, 0);
    throws = new UListButton(this,
                             PWR_CRect(typeFrame.Right() - listWidth, listTop, typeFrame.Right(), listTop + listHeight),
                             throwTexts, 0, 0);

    // The fields below "Sort By", their right edges under the group's.
    auto field = [&](float top, int chars, const char* mask, const char* label, UText** labelOut) {
        auto* f = new UEdit(this, PWR_CPoint(sortFrame.Right(), top), -chars, short(0));
        // The name and team code fields pass no mask.
        if (mask) f->SetMask(RWCRegexp(mask));
        *labelOut = new UText(this, sortFrame.Left(), f, label);
        return f;
    };
    // Each field starts 3 units below the actual bottom of the one before, so the order of
    // creation is the order on screen, and a field put in between moves the rest down.
    float top = sortFrame.Bottom() + 5 * uv;
    names = field(top, 10, nullptr, "Names starting with:", &namesLabel);
    top = names->GetFrame().Bottom() + 3 * uv;
    maxRange = field(top, 3, "[1-5]", "Maximum Fielding Range:", &maxRangeLabel);
    top = maxRange->GetFrame().Bottom() + 3 * uv;
    // This mask also matches empty text, which fieldnumber later reads as 0.
    minAtBats = field(top, 3, "[0-9]*", "Minimum at-bats for batters:", &minAtBatsLabel);
    top = minAtBats->GetFrame().Bottom() + 3 * uv;
    minInnings = field(top, 3, "[0-9]*", "Minimum innings for pitchers:", &minInningsLabel);
    top = minInnings->GetFrame().Bottom() + 3 * uv;
    teamCodes = field(top, 3, nullptr, "Team codes starting with:", &teamCodesLabel);
    // The years on the team codes' row, under the two lists' right edges.
    minYear = new UEdit(this, PWR_CPoint(bats->GetFrame().Left() + listWidth, top), -4, short(0));
    minYear->SetMask(RWCRegexp("[0-9]*"));
    minYearLabel = new UText(this, typeFrame.Left() - 2 * uh, minYear, "Min year:");
    maxYear = new UEdit(this, PWR_CPoint(typeFrame.Right(), top), -4, short(0));
    maxYear->SetMask(RWCRegexp("[0-9]*"));
    maxYearLabel = new UText(this, minYear->GetFrame().Right() + 2 * uh, maxYear, "Max year:");

    const float buttonsTop = maxYear->GetFrame().Bottom() + 7 * uv;
    const float bw = float(kSortCriteriaButtonUnits) * uh, bh = 14 * uv;
    auto* sort = new PWR_NButton(this, PWR_CRect(typeFrame.Right() - bw, buttonsTop, typeFrame.Right(), buttonsTop + bh),
                                 "Sort", kSort, true);
    new PWR_NButton(this,
                    PWR_CRect(typeFrame.Right() - 2 * bw - 5 * uh, buttonsTop, typeFrame.Right() - bw - 5 * uh,
                              buttonsTop + bh),
                    "Cancel", kSortCriteriaCancel);
    new PWR_NButton(this, PWR_CRect(sortFrame.Left(), buttonsTop, sortFrame.Left() + bw, buttonsTop + bh), "Default",
                    kDefault);
    // The window opened with a provisional 2048 by 2048 frame. Its real one can be worked out only
    // now, from the placed pitcher group and Sort button.
    PWR_CRect placed = centerwindowrect(pitcherType, sort, 0);
    // A small screen: the dialog moves up, its height kept.
    if (screensmaller(640, 442)) {
        const float lift = float(xvt_vobj_get_attr(NULL_WIN, 507) + xvt_vobj_get_attr(NULL_WIN, 503));
        // Top and bottom shift by the same amount: a lift of 40 with a height of 400 gives a frame
        // from -40 to 360.
        placed = PWR_CRect(placed.Left(), -lift, placed.Right(), -lift + placed.Height());
    }
    Size(placed);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

USortCriteriaDialog::~USortCriteriaDialog() = default;

// A number outside the table, such as -1 for no selection, falls back to the first row. Button 5
// gives who 1, how 5, and button 6 gives who 1, how 4.
void USortCriteriaDialog::SortOfButton(int button, int* who, int* how) {
    if (button < 0 || button >= int(std::size(kSorts))) button = 0;
    *who = kSorts[button].who;
    *how = kSorts[button].how;
}

// The reverse of SortOfButton. For who 0 the how code is ignored, since there is just one such
// button. The pair 2, 8 gives button 10; a pair not in the table, such as 1, 9, gives button 0.
int USortCriteriaDialog::ButtonOfSort(int who, int how) {
    for (int b = 0; b < int(std::size(kSorts)); ++b)
        if (kSorts[b].who == who && (who == 0 || kSorts[b].how == how)) return b;
    return 0;
}

short USortCriteriaDialog::Run() {
    linkhelp(this, 315);
    // These zeros are what the controls show when there is no list.
    int who = 0, how = 0, minYearValue = 0, maxYearValue = 0, atBats = 0, pos = 0, range = 0, innings = 0,
        batsValue = 0, throwsValue = 0, type = 0;
    // The list may write at most 15 characters of name and 3 of team code, plus the terminator.
    char name[16] = {}, team[4] = {};
    if (playerList)
        playerList->GetSortAndFilter(&who, &how, name, team, &minYearValue, &maxYearValue, &atBats, &pos, &range,
                                     &innings, &batsValue, &throwsValue, &type);
    // Terminated whatever the list gave.
    name[sizeof name - 1] = '\0';
    team[sizeof team - 1] = '\0';
    sortBy->SetSelectedButton(ButtonOfSort(who, how));
    // Turns the code back into a button: 2 selects button 1, while 0, 1 and codes past the last
    // button select "All Batters".
    position->SetSelectedButton(pos > 0 && pos - 1 < position->GetButtonCount() ? pos - 1 : 0);
    pitcherType->SetSelectedButton(type >= 0 && type < pitcherType->GetButtonCount() ? type : 0);
    setnumber(minAtBats, atBats);
    setnumber(minInnings, innings);
    // An index the list box doesn't have falls back to the first entry, as for the groups above.
    bats->SelectItem(batsValue >= 0 && batsValue < bats->GetCount() ? batsValue : 0);
    throws->SelectItem(throwsValue >= 0 && throwsValue < throws->GetCount() ? throwsValue : 0);
    setedittext(names, name);
    setedittext(teamCodes, team);
    setnumber(maxRange, range);
    setnumber(minYear, minYearValue);
    setnumber(maxYear, maxYearValue);
    // Must follow the choice of the sort button, which it reads.
    ApplySortEnabling();
    bringtofront(this);
    names->Activate();
    SetKeyFocus(names);
    // With the text selected, typing replaces the old name filter at once.
    names->SelectAll();
    RunModal(0);
    return result;
}

// Position and minimum at-bats go with batter sorts, pitcher type and minimum innings with pitcher
// sorts. The remaining filters apply to both and are left alone.
void USortCriteriaDialog::ApplySortEnabling() {
    const int s = sortBy->GetSelectedButton();
    // Button 0, or no selection, turns both sets on. Button 4 gives batters 1 and pitchers 0;
    // button 10 gives batters 0 and pitchers 1.
    const int batters = s >= 9 ? 0 : 1, pitchers = s >= 1 && s <= 8 ? 0 : 1;
    const COLOR normal = GetEnvironment().GetForeColor();
    // The last state is remembered so that a click within the same kind of sort repaints nothing.
    // Code that enables these controls elsewhere would have to update batterControls and
    // pitcherControls as well.
    if (batters != batterControls) {
        for (PWR_CView* v : {static_cast<PWR_CView*>(position), static_cast<PWR_CView*>(minAtBats),
                             static_cast<PWR_CView*>(minAtBatsLabel)})
            setgroupenabled(v, batters, normal);
        batterControls = batters;
    }
    if (pitchers != pitcherControls) {
        for (PWR_CView* v : {static_cast<PWR_CView*>(pitcherType), static_cast<PWR_CView*>(minInnings),
                             static_cast<PWR_CView*>(minInningsLabel)})
            setgroupenabled(v, pitchers, normal);
        pitcherControls = pitchers;
    }
}

void USortCriteriaDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kSort: {
            const int s = sortBy->GetSelectedButton();
            // Without a selected button the list keeps its sorting, though the filter below is
            // still applied.
            if (playerList && s >= 0) {
                int who = 0, how = 0;
                SortOfButton(s, &who, &how);
                playerList->SetSorting(who, how);
            }
            const int p = position->GetSelectedButton();
            // Undoes the shift made in Run: button 0 stays 0, button 1 becomes code 2, button 10
            // becomes 11.
            const int pos = p <= 0 ? 0 : p + 1;
            const int type = std::max(0, pitcherType->GetSelectedButton());
            if (playerList) {
                // Local copies keep the character data alive for the whole SetFilter call. Greyed
                // fields are read and passed on like the others.
                RWCString nameText = names->GetText(), teamText = teamCodes->GetText();
                playerList->SetFilter(nameText.data(), teamText.data(), fieldnumber(minYear), fieldnumber(maxYear),
                                      fieldnumber(minAtBats), pos, fieldnumber(maxRange), fieldnumber(minInnings),
                                      std::max(0, bats->GetSelectPosition()), std::max(0, throws->GetSelectPosition()),
                                      type);
            }
            // Set before closing, because Run returns this value once the modal loop ends.
            result = 1;
            Close();
            return;
        }
        case kSortCriteriaCancel: Close(); return;
        // Resets the controls alone; the list is untouched until Sort is pressed, and Cancel still
        // drops the change.
        case kDefault:
            sortBy->SetSelectedButton(0);
            position->SetSelectedButton(0);
            pitcherType->SetSelectedButton(0);
            for (UEdit* f : {names, teamCodes, minYear, minAtBats, minInnings}) setedittext(f, "");
            // The two upper limits get the top of their fields, 9999 in four characters and 5
            // under the 1 to 5 mask. Left empty like the others, they would be read as 0.
            setedittext(maxYear, "9999");
            setedittext(maxRange, "5");
            bats->SelectItem(0);
            throws->SelectItem(0);
            // Called directly, so the greying is right whether or not a selection made by code
            // sends the group's command.
            ApplySortEnabling();
            return;
        case URADIO_BUTTON_COMMAND: ApplySortEnabling(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}
