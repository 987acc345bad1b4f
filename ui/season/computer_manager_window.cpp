/*
 * Edits one club's computer manager on five pages that share the same place in the window. Run
 * loads the stored bytes into slots, games and choice lists, the drop handlers and choices change
 * these, and Save gathers them into the host's records and writes the roster. Players are held as
 * one-byte keys, with 0 for nobody, and are looked up again whenever they are shown or saved.
 * Slots 0 to 6 are starters, 7 to 10 relievers and 11 to 17 batters. Each page's views are kept in
 * pages, so ShowPage can switch them as a group.
 */
#include "ui/season/computer_manager_window.h"
#include "ui/kit/colours.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "host/compmgr_records.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/native.h"
#include "platform/pwr/scroller.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/preset_lineups_hook.h"
#include "ui/kit/side.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"
#include "ui/season/bullpen_logic_window.h"
#include "ui/season/player_category_dialog.h"

namespace {

// The window is built hidden (WSF_INVISIBLE on the modal attributes
// UMODAL_ATTRIBUTES): its fifty-four choice lists fill item by item, and each item
// added to a shown list is an update of the window on the display.
constexpr long kBuiltHidden = 0x20;
constexpr long kComputerManagerDragCursor = 7281;
// The area reserved for each page, in dialog units. The card and the buttons are placed from it,
// so a page that grows beyond it would run into them.
constexpr int kPageWidth = 305, kPageHeight = 170;
// A category's position in this list is its page number, so the order must match the page numbers
// that the Build methods use.
constexpr const char* kManagerCategories[UComputerManagerWindow::kPages] = {
        "Pitchers", "Starter Schedule", "Batters", "Manager Tendencies", "Super Tobrik Baserunning"};
// The rows are in stored order: row r heads the r-th run of columns in the baserunning bytes.
constexpr const char* kRunnerRows[tobrik_rec::kBaserunningRows] = {
        "Lead Runner is tying run", "Lead Runner is go ahead run", "Lead Runner is insurance run",
        "Lead Runner is other run", "Lead Runner is trying for third"};
constexpr const char* kNotes[5] = {
        "Notes: Percentage is minimum safe chance to send the runner.  For example, say the",
        "runner has a safe chance of 60%.  If you selected 0% to 60% for that category then",
        "he will always try to advance.  But if you selected 65% to 100% for that category",
        "then he will never try to advance.  If you select 'N/A' then the original computer",
        "manager's logic is used.  See the help file for more information."};

// "%2d%%" from 0 by fives: the percentages of the tendencies (to 95) and,
// after "N/A", of the baserunning thresholds (to 100).
PWR_CStringCollection percentages(int last, bool withNa) {
    // An item's position is the value stored for it. 60% is therefore stored as 12 in a plain list
    // and as 13 in a list that begins with N/A, where 0 means N/A.
    PWR_CStringCollection c;
    if (withNa) c.Add("N/A");
    for (int p = 0; p <= last; p += 5) {
        char text[8];
        std::snprintf(text, sizeof text, "%2d%%", p);
        c.Add(text);
    }
    return c;
}

// Replaces a list's rows and their blue marks together. Blue may be shorter than rows; the rows
// beyond it stay unmarked.
void setmanagerlistrows(UListBox* list, const std::vector<std::string>& rows, const std::vector<bool>& blue) {
    list->SetRowTexts(rows);
    RWBitVec marks(rows.size());
    for (size_t i = 0; i < blue.size() && i < rows.size(); ++i)
        if (blue[i]) marks.setBit(i);
    list->SetBlueRows(marks);
    list->Invalidate();
}

// The list button's choice, or `keep` when it has none.
int managerchoice(UListButton* list, int keep) {
    // Works with choose: a stored value that has no item leaves the list without a choice, and
    // saving then puts the old value back instead of a 0.
    const int p = list ? list->GetSelectPosition() : -1;
    return p < 0 ? keep : p;
}

// A player's card: the side's pitcher or batter record at index.
newplayer& playerof(int side, bool pitcher, int index) {
    // The index is not checked here; callers first compare it with kPitchers or kBatters.
    return pitcher ? newpitcher[side][index] : newbatter[side][index];
}

// Shows or hides a page's view; a list's scroll bars are controls of
// their own and go with it.
void setshown(PWR_CView* v, bool on) {
    on ? v->Show() : v->Hide();
    on ? v->Activate() : v->Deactivate();
    if (auto* scroller = dynamic_cast<PWR_CScroller*>(v))
        for (PWR_CView* bar : {static_cast<PWR_CView*>(scroller->GetVScrollBar()),
                               static_cast<PWR_CView*>(scroller->GetHScrollBar())})
            if (bar) on ? bar->Show() : bar->Hide();
}

void choose(UListButton* list, int position) {
    if (!list) return;
    // A position outside the list clears the choice. A byte of 9 in a list of three items shows as
    // blank rather than as some other setting.
    list->SelectItem(position >= 0 && position < list->GetCount() ? position : -1);
}

}  // namespace

// Set while Cancel runs, to make DoCommand ignore further commands. It belongs to the class and
// not to one window, so it can still be cleared after the window has closed.
int16_t UComputerManagerWindow::commandGuard = 0;

// Builds all five pages over each other and leaves the first one showing. The player rows must be
// ready before the pages are built, since MakePlayerList copies them into the lists.
UComputerManagerWindow::UComputerManagerWindow(PWR_CDocument* document, const PWR_CStringRW& title, int s)
    : UDragTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES | kBuiltHidden),
      side(s == 1 ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);

    // The top row: the category list and the legend.
    new UText(this, PWR_CPoint(7 * hdialogunit, 9 * vdialogunit), "Category");
    category = new UListButton(this, dialogunitrect(45, 7, 110, 80), stringcollection(std::span<const char* const>(kManagerCategories, kPages)), 0, kCategory);
    legend = new UText(this, PWR_CPoint(165 * hdialogunit, 9 * vdialogunit), "Blue = In Minors");
    setviewforecolor(legend, kBlue);

    // The club's players: pitchers by name, batters by name; "None" first.
    pitcherPlayers = new UPlayerList(currentleague, currentteam[side]);
    pitcherPlayers->SetSorting(2, 0);
    batterPlayers = new UPlayerList(currentleague, currentteam[side]);
    batterPlayers->SetSorting(1, 0);
    // Row 0 is "None", so list row r stands for player r - 1 of the sorted list. The marks are
    // gathered in the same loop to keep both vectors the same length.
    auto rowsof = [this](UPlayerList* list, bool pitchers, std::vector<std::string>& rows, std::vector<bool>& blue) {
        rows = {"None"};
        blue = {false};
        for (const std::string& n : list->GetNames()) rows.push_back(n);
        const int count = pitchers ? totpitch[side] : totbat[side];
        for (int r = 1; r < int(rows.size()); ++r) {
            // The record index sits above the low eight bits of the converted value, hence the
            // shift.
            const int index = list->ConvertIndex(r - 1) >> 8;
            bool minor = false;
            if (r <= count && index >= 0 && index < (pitchers ? kPitchers : kBatters))
                minor = IsMinor(playerof(side, pitchers, index).code());
            blue.push_back(minor);
        }
    };
    rowsof(pitcherPlayers, true, pitcherRows, pitcherBlue);
    rowsof(batterPlayers, false, batterRows, batterBlue);

    const float px = 7, py = 26;
    BuildPitchersPage(px, py);
    BuildSchedulePage(px, py);
    BuildBattersPage(px, py);
    BuildTendenciesPage(px, py);
    BuildBaserunningPage(px, py);

    // The card, under the pages, centred in the page width.
    PWR_CFont cardFont("fixed", 0, 9);
    PWR_CRect cardFrame = UCardTextBox::SizeForColumns(PWR_CPoint(0, 0), 74, &cardFont);
    // The card's width depends on its font, so it is measured first and then centred under the
    // pages, but never left of the window's edge.
    const float cardLeft = px * hdialogunit + (kPageWidth * hdialogunit - cardFrame.Width()) / 2;
    card = new UCardTextBox(this, PWR_CPoint(cardLeft > 0 ? cardLeft : 0, (py + kPageHeight + 2) * vdialogunit), 74,
                            &cardFont);

    // The buttons at the bottom.
    const float by = card->GetFrame().Bottom() / vdialogunit + 6;
    auto* save = new PWR_NButton(this, dialogunitrect(px + kPageWidth - 40, by, 40, 14), "Save", kSave, true);
    new PWR_NButton(this, dialogunitrect(px + kPageWidth - 85, by, 40, 14), "Cancel", kCancel);
    new PWR_NButton(this, dialogunitrect(px, by, 50, 14), "Super Tobrik", kSuperTobrik);
    clearButton = new PWR_NButton(this, dialogunitrect(px + 55, by, 40, 14), "Clear", kClear);
    // Clear acts on the starter schedule alone, so it stays hidden until DoCommand switches to
    // that page.
    clearButton->Hide();
    // The first page shows; the others wait hidden in the same place.
    for (int page = 1; page < kPages; ++page)
        for (PWR_CView* v : pages[page]) setshown(v, false);
    // The notes of the baserunning page may be wider than the pages.
    PWR_CView* right = widest && widest->GetFrame().Right() > save->GetFrame().Right() ? widest : save;
    // The frame was provisional until here; the window now reaches to the widest note or the Save
    // button, whichever ends further right.
    Size(centerwindowrect(right, save, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// Sources leave the mouse manager before they are deleted, so that it holds no dead handler. The
// sinks and the two player lists are deleted here as well, as the window owns them.
UComputerManagerWindow::~UComputerManagerWindow() {
    for (PWR_CDragSource* s : {pitcherSource, batterSource, starterSource, gameSource}) {
        if (!s) continue;
        if (itsMouseManager) itsMouseManager->UnregisterMouseHandler(s);
        delete s;
    }
    for (Slot& s : slots) delete s.sink;
    delete gameSink;
    delete pitcherPlayers;
    delete batterPlayers;
}

// Makes a page's player list and enters it in that page's views. The drag command given here later
// tells the drop handlers which list a player came from.
UListBox* UComputerManagerWindow::MakePlayerList(int page, const PWR_CRect& frame, long click, long dbl, long drag) {
    auto* list = new UListBox(this, frame, 0);
    list->IListBox(nullptr, 0, 1, 1, click, dbl, 1, 0);
    list->SetSelectCommand(drag);
    list->SetFitToRows(1);
    // Page 2 lists batters; the other pages that call this list pitchers.
    const bool pitchers = page != 2;
    setmanagerlistrows(list, pitchers ? pitcherRows : batterRows, pitchers ? pitcherBlue : batterBlue);
    pages[page].push_back(list);
    return list;
}

// The drag source is made before the slots because AddSlot registers each slot's sink with it.
void UComputerManagerWindow::BuildPitchersPage(float x, float y) {
    pitcherList = MakePlayerList(0, dialogunitrect(x, y, 90, 101), kPitcherClick, kPitcherDouble, kPitcherDrag);
    pitcherSource = new PWR_CDragSource(pitcherList);
    // The four relievers under the list, their boxes lined up.
    float labelWidth = 0;
    std::vector<UText*> labels;
    for (int i = 0; i < 4; ++i) {
        auto* l = new UText(this, PWR_CPoint(x * hdialogunit, (y + 106 + 15 * i + 2) * vdialogunit), reliefhead[i]);
        labels.push_back(l);
        pages[0].push_back(l);
        if (l->GetFrame().Width() > labelWidth) labelWidth = l->GetFrame().Width();
    }
    // The boxes start right of the widest label, so the labels are all created and measured first.
    const float boxX = x + labelWidth / hdialogunit + 3;
    for (int i = 0; i < 4; ++i) AddSlot(0, 7 + i, dialogunitrect(boxX, y + 106 + 15 * i, 62, 12));
    // The seven starters right of the list.
    const float sx = x + 96;
    for (int i = 0; i < teamctrl_rec::kStarterSlots; ++i) {
        auto* l = new UText(this, PWR_CPoint(sx * hdialogunit, (y + 15 * i + 2) * vdialogunit), starthead[i]);
        pages[0].push_back(l);
        AddSlot(0, i, dialogunitrect(sx + 52, y + 15 * i, 62, 12));
        // The role choice starts empty; Run sets it, and a pitcher dropped on the slot gets the
        // first role.
        roles[i] = new UListButton(this, dialogunitrect(sx + 118, y + 15 * i, 72, 60), stringcollection(std::span<const char* const>(cmstartrelief, 3)), -1, 0);
        pages[0].push_back(roles[i]);
    }
}

void UComputerManagerWindow::BuildSchedulePage(float x, float y) {
    starterList = MakePlayerList(1, dialogunitrect(x, y, 90, 101), kStarterClick, kStarterDouble, kStarterDrag);
    starterSource = new PWR_CDragSource(starterList);
    gameList = new UListBox(this, dialogunitrect(x + 96, y, 168, 101), 0);
    // Clicking a game sends no command; its rows serve as a place to drop on and to drag from.
    gameList->IListBox(nullptr, 0, 1, 1, UListBox::kNullCommand, UListBox::kNullCommand, 1, 0);
    gameList->SetFont(PWR_CFont("fixed", 0, 8));
    gameList->SetFitToRows(1);
    gameList->SetSelectCommand(kGameDrag);
    pages[1].push_back(gameList);
    gameSource = new PWR_CDragSource(gameList);
    gameSink = new UListDragSink(gameList, kGameDrop);
    // One sink takes both kinds of drag: a pitcher onto a game, and a game onto another game.
    // DropOnGame tells them apart by the drag's data.
    starterSource->RegisterSink(gameSink, true);
    gameSource->RegisterSink(gameSink, true);
}

// The first three rows are slots 11 to 13 and take a player alone. The other four, slots 14 to 17,
// also have a field position.
void UComputerManagerWindow::BuildBattersPage(float x, float y) {
    batterList = MakePlayerList(2, dialogunitrect(x, y, 90, 101), kBatterClick, kBatterDouble, kBatterDrag);
    batterSource = new PWR_CDragSource(batterList);
    const float sx = x + 96;
    for (int row = 0; row < 7; ++row) {
        auto* l = new UText(this, PWR_CPoint(sx * hdialogunit, (y + 15 * row + 2) * vdialogunit), subhead[row]);
        pages[2].push_back(l);
        AddSlot(2, 11 + row, dialogunitrect(sx + 62, y + 15 * row, 80, 12));
        if (row >= 3) {
            positions[row - 3] =
                    new UListButton(this, dialogunitrect(sx + 146, y + 15 * row, 62, 90), stringcollection(std::span<const char* const>(cmdefposition, 8)), -1, 0);
            pages[2].push_back(positions[row - 3]);
        }
    }
    // The club's preset lineups, where its depth charts are kept: the lineups
    // the computer plays its games with.
    auto* presets = new PWR_NButton(this, dialogunitrect(x, y + 106, 90, 14), "Preset Lineups", kPresetLineups);
    // Without a registered opener the button would have nothing to open, so it is disabled.
    if (!presetlineupsopener()) presets->Disable();
    pages[2].push_back(presets);
}

// The rows run down two columns of six: row 7 is the second entry of the right column, at x + 155
// and y + 22.
void UComputerManagerWindow::BuildTendenciesPage(float x, float y) {
    for (int k = 0; k < teamctrl_rec::kTendencyRows; ++k) {
        const float cx = x + (k < 6 ? 0 : 155), cy = y + 4 + 18 * (k % 6);
        auto* l = new UText(this, PWR_CPoint(cx * hdialogunit, (cy + 2) * vdialogunit), tendhead[k]);
        pages[3].push_back(l);
        PWR_CStringCollection items;
        // Apart from the relief hook row, which Save converts, an item's position is stored as it
        // is, so the order of these lists is part of the saved data.
        switch (k) {
            case 4: items = stringcollection(std::span<const char* const>(cmreliefintensity, 7)); break;
            case 5: items = stringcollection(std::span<const char* const>(cmcloserusage, 2)); break;
            case 7: items = stringcollection(std::span<const char* const>(cmwhichinn, 5)); break;
            case 8:
            case 9:
            case 11: items = percentages(95, false); break;
            case 10: items = stringcollection(std::span<const char* const>(yesorno, 2)); break;
            default: items = stringcollection(std::span<const char* const>(cmintensity, 5)); break;
        }
        tendencies[k] = new UListButton(this, dialogunitrect(cx + 75, cy, 70, 90), items, -1, 0);
        pages[3].push_back(tendencies[k]);
    }
}

// Each number of outs has a Lead and a Trail column, so heading pair g and half c stand over
// column 2 * g + c: Trail with 1 out is column 3. The choices are kept row by row, in the order of
// the stored bytes.
void UComputerManagerWindow::BuildBaserunningPage(float x, float y) {
    const float gx = x + 140, cw = 27;
    struct Group {
        const char* text;
        COLOR colour;
    };
    const Group groups[3] = {{"With 0 Outs", kMagenta}, {"With 1 Out", kRed}, {"With 2 Outs", kBlack}};
    for (int g = 0; g < 3; ++g) {
        auto* h = new UText(this, PWR_CPoint((gx + 2 * cw * g + 10) * hdialogunit, y * vdialogunit), groups[g].text);
        if (g < 2) setviewforecolor(h, groups[g].colour);
        pages[4].push_back(h);
        for (int c = 0; c < 2; ++c) {
            auto* l = new UText(this, PWR_CPoint((gx + cw * (2 * g + c) + 6) * hdialogunit, (y + 10) * vdialogunit),
                                c == 0 ? "Lead" : "Trail");
            if (g < 2) setviewforecolor(l, groups[g].colour);
            pages[4].push_back(l);
        }
    }
    const PWR_CStringCollection items = percentages(100, true);
    for (int r = 0; r < tobrik_rec::kBaserunningRows; ++r) {
        const float ry = y + 22 + 16 * r;
        auto* l = new UText(this, PWR_CPoint(x * hdialogunit, (ry + 2) * vdialogunit), kRunnerRows[r]);
        pages[4].push_back(l);
        for (int c = 0; c < tobrik_rec::kBaserunningColumns; ++c) {
            UListButton* b = new UListButton(this, dialogunitrect(gx + cw * c, ry, cw - 2, 90), items, -1, 0);
            // The choices take the colour of their heading; the last pair keeps the default
            // colour, as its headings do.
            if (c < 4) setviewforecolor(b, c < 2 ? kMagenta : kRed);
            baserunning[tobrik_rec::kBaserunningColumns * r + c] = b;
            pages[4].push_back(b);
        }
    }
    for (int n = 0; n < 5; ++n) {
        auto* l = new UText(this, PWR_CPoint(x * hdialogunit, (y + 108 + 10 * n) * vdialogunit), kNotes[n]);
        setviewforecolor(l, kBlue);
        pages[4].push_back(l);
        // Remembers the note that reaches furthest right, from which the constructor takes the
        // window's width.
        if (!widest || l->GetFrame().Right() > widest->GetFrame().Right()) widest = l;
    }
}

// Makes one slot: a bordered box with the player's name and a drop area of the same frame. The
// slot number is added to the drop command, and DoCommand subtracts it again to find the slot.
void UComputerManagerWindow::AddSlot(int page, int slot, const PWR_CRect& rect) {
    if (slot < 0 || slot >= kSlots || page < 0 || page >= kPages) return;
    Slot& s = slots[slot];
    s.box = new UText(this, rect, " None");
    s.box->SetLayout(UTEXT_LEFT);
    // The box keeps its width whatever name it shows.
    s.box->Size(rect);
    s.box->itsBorder = 1;
    s.box->SetOpaque(true);
    setviewbackcolor(s.box, kWhite);
    pages[page].push_back(s.box);
    // The drop area copies the frame at this moment, so the box must have its final size by now.
    s.sink = new URectDragSink(this, s.box->GetFrame(), kSlotDrop + slot, kSlotEnter, kSlotLeave, UCMD_NULL);
    (page == 0 ? pitcherSource : batterSource)->RegisterSink(s.sink, true);
}

bool UComputerManagerWindow::IsMinor(int key) const {
    // Key 0 is nobody and is refused before the search, where an entry of 0 would match it.
    if (key == 0) return false;
    for (int n = 0; n < 35; ++n)
        if (getminor(side, n) == key) return true;
    return false;
}

// Gives a slot a key and shows the player's name, blue when he is in the minors. The result is 1
// when a player of the slot's kind was found. Otherwise the box reads None although the key is
// kept; Save looks it up again and stores 0 for it.
int16_t UComputerManagerWindow::SetSlot(int slot, int key) {
    if (slot < 0 || slot >= kSlots) return 0;
    Slot& s = slots[slot];
    // Keys are one byte, as in the stored records.
    s.key = uint8_t(key);
    char kind = 0;
    const int index = key ? findslot(side, key, &kind) : -1;
    const bool pitcher = kind == 'P';
    // A slot takes the kind its page lists: a key that names a player of
    // the other kind finds no one here.
    const bool wanted = slot <= 10 ? pitcher : kind == 'B';
    if (index >= 0 && wanted && index < (pitcher ? kPitchers : kBatters)) {
        const newplayer& p = playerof(side, pitcher, index);
        char first[32], last[32], text[80];
        p.firstName(first, sizeof first);
        p.lastName(last, sizeof last);
        std::snprintf(text, sizeof text, " %s, %s", last, first);
        propercase(text);
        s.box->SetText(text);
        setviewforecolor(s.box, IsMinor(key) ? kBlue : kBlack);
        s.box->Invalidate();
        return 1;
    }
    s.box->SetText(" None");
    setviewforecolor(s.box, kBlack);
    s.box->Invalidate();
    return 0;
}

// Fills the controls from the club's records and then shows the window. It returns 0 before
// showing anything when a started league's player statistics cannot be read, and the caller then
// has to close the window.
int16_t UComputerManagerWindow::Run() {
    linkhelp(this, 338);
    if (leagueinfo.started() && !readplayerstats(side == 1 ? 1 : 0)) return 0;
    LoadSchedule();
    newteamctrl& c = teamctrl[side];
    // A starter slot without a player shows no role, even if the record holds one.
    for (int i = 0; i < teamctrl_rec::kStarterSlots; ++i)
        choose(roles[i], SetSlot(i, compmgr::starterkey(c, i)) ? compmgr::starterrole(c, i) : -1);
    for (int i = 0; i < 4; ++i) SetSlot(7 + i, compmgr::relieverkey(c, i));
    for (int row = 0; row < 7; ++row) {
        const int found = SetSlot(11 + row, compmgr::batterkey(c, row));
        // The stored position is two above the item's place: 2 is the first item and 9 the eighth.
        // Save adds the 2 back.
        if (row >= 3) choose(positions[row - 3], found ? compmgr::batterposition(c, row) - 2 : -1);
    }
    // The relief hook row is shown from hooknum, one place further down, since its items do not
    // follow the stored byte directly.
    for (int k = 0; k < teamctrl_rec::kTendencyRows; ++k)
        choose(tendencies[k], k == teamctrl_rec::kReliefHookRow ? hooknum(side) + 1 : compmgr::tendencybyte(c, k));
    const uint8_t* runs = compmgr::baserunning(teamtobrik[side]);
    for (int i = 0; i < tobrik_rec::kBaserunningRows * tobrik_rec::kBaserunningColumns; ++i)
        choose(baserunning[i], runs[i]);
    // Takes the same path as a choice by the user, so the first page, the Clear button and the
    // card are set up in one place.
    DoCommand(kCategory);
    for (PWR_CDragSource* s : {pitcherSource, batterSource, starterSource, gameSource})
        itsMouseManager->RegisterMouseHandler(s);
    // Comes after the filling, so the lists are not redrawn on the display for each item.
    Show();
    bringtofront(this);
    pitcherList->Deactivate();
    SetKeyFocus(category);
    RunModal(0);
    return 1;
}

// ---------------------------------------------------------------- pages

void UComputerManagerWindow::ShowPage() {
    const int p = category ? category->GetSelectPosition() : 0;
    // No choice counts as the first page.
    const int page = p < 0 || p >= kPages ? 0 : p;
    // Only the page that goes and the page that comes change: every hide
    // and show is a request to the display and an update of the window.
    if (page != shownPage) {
        for (PWR_CView* v : pages[shownPage]) setshown(v, false);
        shownPage = page;
    }
    // Runs even when the page has not changed, so the first call from Run also puts the page's
    // views in their shown state.
    for (PWR_CView* v : pages[shownPage]) setshown(v, true);
    if (shownPage > 2) {
        card->Hide();
        // The legend stays in place but is painted in the background colour, because these pages
        // list no players.
        setviewforecolor(legend, GetEnvironment().GetBackColor());
    } else {
        card->Show();
        setviewforecolor(legend, kBlue);
    }
    Invalidate();
}

// ---------------------------------------------------------------- players

int UComputerManagerWindow::ChosenIndex(UListBox* list, bool pitchers) {
    // Turns the selected row into a record index. "None", no selection and an index outside the
    // record arrays all give -1, so callers need a single check.
    const int r = list ? list->GetFirstSelected() : -1;
    if (r < 1) return -1;
    UPlayerList* players = pitchers ? pitcherPlayers : batterPlayers;
    const int index = players->ConvertIndex(r - 1) >> 8;
    return index >= 0 && index < (pitchers ? kPitchers : kBatters) ? index : -1;
}

// "None" gives key 0, which is also the key of an empty slot; dragging it onto a slot or a game
// therefore empties that place.
int UComputerManagerWindow::ChosenKey(UListBox* list, bool pitchers) {
    const int index = ChosenIndex(list, pitchers);
    return index < 0 ? 0 : playerof(side, pitchers, index).code();
}

void UComputerManagerWindow::ShowCard(UListBox* list, bool pitchers) {
    const int index = ChosenIndex(list, pitchers);
    if (index < 0) {
        // The card is emptied for "None", so it does not go on showing the player chosen before.
        card->SetText("");
        return;
    }
    newplayer& p = playerof(side, pitchers, index);
    const char* text = DescribePlayer(&p, FindStats(side, p.code()), ComputeGamesPlayedRatio(side));
    card->SetText(text ? text : "");
}

// A double click on "None" has no player behind it and opens nothing.
void UComputerManagerWindow::OpenPlayerDialog(UListBox* list, bool pitchers) {
    const int index = ChosenIndex(list, pitchers);
    if (index < 0) return;
    char last[32], title[64];
    playerof(side, pitchers, index).lastName(last, sizeof last);
    std::snprintf(title, sizeof title, "Edit %s", last);
    auto* dialog = new UPitcherRemovalDialog(GetDocument(), title, pitchers ? 1 : 0, index, side);
    dialog->Run();
}

// ---------------------------------------------------------------- drags

void UComputerManagerWindow::StartDrag(long command) {
    PWR_CDragSource* source = command == kPitcherDrag   ? pitcherSource
                              : command == kBatterDrag  ? batterSource
                              : command == kStarterDrag ? starterSource
                                                        : gameSource;
    // A starter or a game drops on a game's row, not between rows.
    if (command == kStarterDrag || command == kGameDrag) gameSink->itsGapMode = 0;
    source->DoDrag(0, command, this, kComputerManagerDragCursor);
}

void UComputerManagerWindow::DrawSlotFrame(const void* data) { UDrawAreaFrame(this, data, PAT_HOLLOW, 1); }

// Puts the dragged player into a slot. The row still selected in the source list says who was
// dragged.
void UComputerManagerWindow::DropOnSlot(int slot, const void* data) {
    if (!data || slot < 0 || slot >= kSlots) return;
    const long source = static_cast<const URectPointData*>(data)->data;
    // Pitchers go to slots 0 to 10, batters to 11 to 17.
    int key;
    // A pitcher dropped on a batter's slot, or the reverse, is ignored and the slot keeps its
    // player.
    if (source == kPitcherDrag && slot <= 10) key = ChosenKey(pitcherList, true);
    else if (source == kBatterDrag && slot >= 11) key = ChosenKey(batterList, false);
    else return;
    // A newly placed starter begins with the first role. Dropping "None" makes SetSlot return 0,
    // so the role choice is then left alone.
    if (SetSlot(slot, key) && source == kPitcherDrag && slot < teamctrl_rec::kStarterSlots) choose(roles[slot], 0);
}

void UComputerManagerWindow::DropOnGame(const void* data) {
    if (!data) return;
    const auto* drop = static_cast<const UListDropData*>(data);
    const int target = drop->row;
    if (target < 0 || target >= gameCount) return;
    if (drop->data == kStarterDrag) {
        // The pitcher replaces the game's starter; he may start any number of games.
        games[target].starter = uint8_t(ChosenKey(starterList, true));
    } else if (drop->data == kGameDrag) {
        const int from = gameList->GetFirstSelected();
        if (from < 0 || from >= gameCount) return;
        // With Shift held the dragged game's starter is copied to the target; otherwise the two
        // games exchange starters. With A in game 2 and B in game 5, dragging 2 onto 5 gives A in
        // both, or B in 2 and A in 5.
        if (itsMouseShift) {
            games[target].starter = games[from].starter;
        } else {
            const uint8_t keep = games[target].starter;
            games[target].starter = games[from].starter;
            games[from].starter = keep;
        }
    } else {
        return;
    }
    // All rows are rebuilt, as one change can alter the start numbers shown for later games.
    RefreshSchedule();
}

// ---------------------------------------------------------------- starter schedule

void UComputerManagerWindow::LoadSchedule() {
    // Starters are stored by the club's own game number, not by day. All kGames entries are loaded
    // before the schedule is read, so Save writes back those beyond the last scheduled game
    // unchanged, even when no schedule could be opened.
    const uint8_t* stored = compmgr::starters(teamtobrik[side]);
    for (int k = 0; k < kGames; ++k) games[k] = Game{0, 0, 0, stored[k]};
    gameCount = 0;
    char name[32];
    std::snprintf(name, sizeof name, "%s.sch", currentleague);
    schedulef = dfopen(&RosterDirectory, name, "rb");
    // Tries again after each creation until the file opens. Declining, or a failed creation,
    // leaves the game list empty.
    while (!schedulef) {
        static const char* const kCreate[3] = {"Create It?", "Cancel", nullptr};
        const int answer = askuser("Warning", nullptr, "Schedule file not found - Do you wish to create it?",
                                   const_cast<const char**>(kCreate), 1, 0, currentside() == 0 ? 1 : 0);
        if (answer != 0 || !createschedfile()) return;
        schedulef = dfopen(&RosterDirectory, name, "rb");
    }
    std::vector<std::string> rows;
    std::vector<bool> blue;
    const int club = currentteam[side];
    bool failed = false;
    for (int d = 0; d < sched::kDays && !failed; ++d) {
        // Each read puts one day's games into the shared legschedule record, replacing the day
        // before.
        if (!IO_SCH(schedulef, &legschedule, 0) || std::ferror(schedulef)) {
            errormessage("Disk error occured on schedulef file!");
            failed = true;
            break;
        }
        for (int s = 0; s < sched::kSlots && gameCount < kGames; ++s) {
            if (legschedule.empty(s)) continue;
            const int visitors = legschedule.visitors(s), home = legschedule.home(s);
            Game& g = games[gameCount];
            // Games between other clubs are skipped and do not advance gameCount, which keeps it
            // in step with the stored starters.
            if (visitors == club) g.opponent = home, g.away = 1;
            else if (home == club) g.opponent = visitors, g.away = 0;
            else continue;
            g.day = d;
            const int minor = FormatScheduleRow(gameCount);
            // msg is a shared buffer that the next row overwrites, so its text is copied into rows
            // at once.
            rows.push_back(msg);
            blue.push_back(minor != 0);
            ++gameCount;
        }
    }
    std::fclose(schedulef);
    schedulef = nullptr;
    if (failed) rows.clear(), blue.clear();
    setmanagerlistrows(gameList, rows, blue);
}

// Writes the row of game k into the shared msg buffer and returns 1 when its starter is in the
// minors. figurescheduleday must run first, because the date is read from mm, dd and yy.
int16_t UComputerManagerWindow::FormatScheduleRow(int k) {
    if (k < 0 || k >= kGames) {
        msg[0] = 0;
        return 0;
    }
    const Game& g = games[k];
    figurescheduleday(g.day);
    char opponent[8] = "";
    if (g.opponent >= 0 && g.opponent < league::kMaxTeams) leagueinfo.team(g.opponent)->abbrev(opponent, sizeof opponent);
    std::snprintf(msg, kMsgSize, "%2d/%2d/%2d %s %s", mm, dd, yy % 100, g.away ? "at" : "vs", opponent);
    int16_t result = 0;
    char starter[96] = " None";
    char kind = 0;
    const int index = g.starter ? findslot(side, g.starter, &kind) : -1;
    if (index >= 0 && kind == 'P' && index < kPitchers) {
        int n = 0;
        // Counts the pitcher's starts up to and including this game: if he starts games 0, 4 and
        // 5, the row of game 5 shows his third.
        for (int i = 0; i <= k; ++i)
            if (games[i].starter == g.starter) ++n;
        char ordinal[16], first[32], last[32];
        numberdisplay(n, ordinal);
        newpitcher[side][index].firstName(first, sizeof first);
        newpitcher[side][index].lastName(last, sizeof last);
        std::snprintf(starter, sizeof starter, " %s %s - %s", first, last, ordinal);
        result = IsMinor(g.starter) ? 1 : 0;
    }
    // The limit is the room left in msg less one byte for the terminator, so a long name is cut
    // short.
    std::strncat(msg, starter, kMsgSize - std::strlen(msg) - 1);
    return result;
}

void UComputerManagerWindow::RefreshSchedule() {
    std::vector<std::string> rows;
    std::vector<bool> blue;
    for (int k = 0; k < gameCount; ++k) {
        blue.push_back(FormatScheduleRow(k) != 0);
        rows.push_back(msg);
    }
    setmanagerlistrows(gameList, rows, blue);
}

// ---------------------------------------------------------------- save and cancel

void UComputerManagerWindow::Save() {
    // Gathers the window's choices into the records and writes the roster. A choice list left
    // blank keeps the stored value. The window closes whether or not the write succeeds.
    leagueop::begin("Update Comp Manager");
    const newteamctrl oldCtrl = teamctrl[side];
    // The records are read now and not when the window opened, so changes that the bullpen window
    // stored in the meantime are carried along and not overwritten.
    const supertobrik oldTobrik = teamtobrik[side];
    // Every value first into copies; the host's records change in one step.
    newteamctrl c = oldCtrl;
    supertobrik t = oldTobrik;
    // A slot whose player is no longer on the club is stored empty.
    auto keyof = [this](int slot) {
        char kind = 0;
        const int key = slots[slot].key;
        if (!key) return 0;
        const int index = findslot(side, key, &kind);
        // The player must also be of the slot's kind, the same rule by which SetSlot shows him.
        return index >= 0 && (slot <= 10 ? kind == 'P' : kind == 'B') ? key : 0;
    };
    for (int i = 0; i < teamctrl_rec::kStarterSlots; ++i) {
        compmgr::starterkey(c, i) = uint8_t(keyof(i));
        compmgr::starterrole(c, i) = uint8_t(managerchoice(roles[i], compmgr::starterrole(c, i)));
    }
    for (int i = 0; i < 4; ++i) compmgr::relieverkey(c, i) = uint8_t(keyof(7 + i));
    for (int row = 0; row < 7; ++row) {
        compmgr::batterkey(c, row) = uint8_t(keyof(11 + row));
        if (row >= 3) {
            // A blank position choice skips the store, so the byte already in the record remains.
            const int p = managerchoice(positions[row - 3], -1);
            if (p >= 0) compmgr::batterposition(c, row) = uint8_t(p + 2);
        }
    }
    for (int k = 0; k < teamctrl_rec::kTendencyRows; ++k) {
        const int p = managerchoice(tendencies[k], -1);
        if (p < 0) continue;
        // The first item is stored as 6 and each later one as its position less one: item 1
        // becomes 0 and item 4 becomes 3.
        if (k == teamctrl_rec::kReliefHookRow) compmgr::tendencybyte(c, k) = uint8_t(p == 0 ? 6 : p - 1);
        else compmgr::tendencybyte(c, k) = uint8_t(p);
    }
    uint8_t* runs = compmgr::baserunning(t);
    for (int i = 0; i < tobrik_rec::kBaserunningRows * tobrik_rec::kBaserunningColumns; ++i)
        runs[i] = uint8_t(managerchoice(baserunning[i], runs[i]));
    uint8_t* starters = compmgr::starters(t);
    for (int k = 0; k < kGames; ++k) starters[k] = games[k].starter;
    // Both records are in place before writeroster is called, since it is given just the side.
    teamctrl[side] = c;
    teamtobrik[side] = t;
    if (!writeroster(side)) {
        // The records in memory go back to what the file still holds.
        teamctrl[side] = oldCtrl;
        teamtobrik[side] = oldTobrik;
        leagueop::undo_failure();
    }
    Close();
}

void UComputerManagerWindow::Cancel() {
    // Pending events are processed below while the window still exists. The guard makes DoCommand
    // drop commands that arrive then, such as a second click on a button.
    commandGuard = 1;
    Disable();
    leagueop::begin("");
    xvt_app_process_pending_events();
    Close();
    commandGuard = 0;
}

// ---------------------------------------------------------------- commands

void UComputerManagerWindow::DoCommand(long command, void* data) {
    if (commandGuard) return;
    // The slot drops form a range of commands, one for each slot, so they are handled before the
    // switch.
    if (command >= kSlotDrop && command < kSlotDrop + kSlots) {
        DropOnSlot(int(command - kSlotDrop), data);
        return;
    }
    switch (command) {
        case kSave: Save(); return;
        case kCancel: Cancel(); return;
        case kSuperTobrik: {
            // The bullpen window works on the same club's teamtobrik and saves by itself,
            // independently of Save and Cancel here.
            auto* w = new UBullpenLogicWindow(GetDocument(), "Super Tobrik Bullpen Management", side);
            w->Run();
            return;
        }
        case kPresetLineups: openpresetlineups(GetDocument(), side); return;
        case kClear:
            if (finalwarning("clear the entire starter schedule (this can not be undone)")) {
                // Clears the scheduled games in this window's copy; the club's record changes when
                // Save is chosen.
                for (int k = 0; k < gameCount; ++k) games[k].starter = 0;
                RefreshSchedule();
            }
            return;
        case kSlotEnter:
        case kSlotLeave: DrawSlotFrame(data); return;
        case kCategory: {
            const int p = category->GetSelectPosition();
            if (p == 1) clearButton->Show();
            else clearButton->Hide();
            // ShowPage sets shownPage, so it has to run before the card is chosen by page. Each
            // page's list keeps its own selection, and the card returns to that player.
            ShowPage();
            if (shownPage == 0) ShowCard(pitcherList, true);
            else if (shownPage == 1) ShowCard(starterList, true);
            else if (shownPage == 2) ShowCard(batterList, false);
            return;
        }
        case kPitcherClick: ShowCard(pitcherList, true); return;
        case kStarterClick: ShowCard(starterList, true); return;
        case kBatterClick: ShowCard(batterList, false); return;
        case kPitcherDouble: OpenPlayerDialog(pitcherList, true); return;
        case kStarterDouble: OpenPlayerDialog(starterList, true); return;
        case kBatterDouble: OpenPlayerDialog(batterList, false); return;
        case kPitcherDrag:
        case kBatterDrag:
        case kStarterDrag:
        case kGameDrag: StartDrag(command); return;
        case kGameDrop: DropOnGame(data); return;
        default: UDragTabModalWindow::DoCommand(command, data);
    }
}

void UComputerManagerWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    // The null command is dropped here and does not reach the base class.
    if (command == MENU_TAG(UCMD_NULL)) return;
    UDragTabModalWindow::DoMenuCommand(command, shift, control);
}
