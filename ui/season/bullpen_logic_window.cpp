/*
 * Edits one club's bullpen orders and lines on private copies, which Run loads from teamtobrik and
 * Ok copies back before writing the roster. An edit arrives in DoCommand, StoreName or StoreLine
 * puts it into the copies, and the lists are then rebuilt from them. currentOrder and currentLine
 * say which entry the name field and the line editor belong to, so the old entry has to be stored
 * before they change, and they have to be right before the lists are filled again. The storing
 * flag keeps the program's own filling of the controls from being taken for an edit.
 */
#include "ui/season/bullpen_logic_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/compmgr_records.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/rw/rwregexp.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"

namespace {

// The place of a letter here is its bit in a line's batter type byte, counted down from 0x80: S at
// place 2 is 0x20. The check boxes, LineText, ShowLine and StoreLine share this order, so changing
// it would change the meaning of stored lines.
constexpr const char* kBatTypeLetters = "LRSlr";

// A field's text read as a decimal number (an empty field reads 0).
int bullpenfieldnumber(UEdit* field) {
    RWCString text = field->GetText();
    // A text without leading digits, such as a lone "+" which the score mask lets through, also
    // reads as 0.
    return std::atoi(text.data());
}

// The rule of every reorder by drag: the entry from row s dropped in gap g.
template <class Move>
int dropat(int s, int g, int count, Move move) {
    // Gap g lies above row g, so g may equal count, below the last row. The move callback swaps
    // two neighbours, which carries the entry along and keeps the order of the others. The result
    // is the entry's new row, or -1 when nothing moved.
    if (s < 0 || s >= count || g < 0 || g > count) return -1;
    // Upwards the entry lands at the gap itself: s 3 and g 1 swap rows 3 and 2, then 2 and 1, and
    // give 1.
    if (s > g) {
        for (int i = s; i > g; --i) move(i, i - 1);
        return g;
    }
    // Downwards the rows close up behind the entry, so it lands one above the gap number: s 1 and
    // g 4 give 3. The gaps directly above and below the entry (g equal to s or s + 1) reach the
    // final return and move nothing.
    if (s < g - 1) {
        for (int i = s; i < g - 1; ++i) move(i, i + 1);
        return g - 1;
    }
    return -1;
}

}  // namespace

// Builds the controls empty; Run fills them. Positions are worked out in dialog units and
// multiplied into window units, so a frame read back from a control is first divided by the unit
// again. Any side other than 1 counts as 0.
UBullpenLogicWindow::UBullpenLogicWindow(PWR_CDocument* document, const PWR_CStringRW& title, int s)
    : UDragTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES),
      side(s == 1 ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    // The header and the rows of LineText line up by character count, which needs a fixed-width
    // font.
    const PWR_CFont courier("courier", 0, 8);

    new UText(this, PWR_CPoint(7 * hdialogunit, 7 * vdialogunit), "ORDER");
    idGroup = new URadioGroup(this, PWR_CPoint(7 * hdialogunit, 17 * vdialogunit), "ID", 1, 15, 1);
    for (int n = 0; n < kOrders; ++n) idGroup->AddButton(std::string(1, char('A' + n)).c_str());
    idGroup->SetCommand(kOrderChosen);
    const float listX = idGroup->GetFrame().Right() / hdialogunit + 5;
    nameField = new UEdit(this, PWR_CPoint(listX * hdialogunit, 7 * vdialogunit), 20, short(0));
    nameField->SetTextCommand(kOrderName);
    orderList = new UListBox(this, dialogunitrect(listX, 21, 90, 120), 0);
    orderList->IListBox(nullptr, 0, 1, 1, kReliefChosen, UListBox::kNullCommand, 1, 0);
    orderList->SetSelectCommand(kReliefDrag);

    const float linesX = listX + 96;
    auto* header = new UText(this, PWR_CPoint(linesX * hdialogunit, 7 * vdialogunit),
                             "       Score      Outs    BatType  ID Force?", &courier);
    setviewforecolor(header, COLOR_RED);
    header->SetText("       Score      Outs    BatType  ID Force?");
    new UText(this, PWR_CPoint(linesX * hdialogunit, 0), "BULLPEN LOGIC");
    lineList = new UListBox(this, dialogunitrect(linesX, 21, 170, 120), 0);
    lineList->IListBox(nullptr, 0, 1, 1, kLineChosen, UListBox::kNullCommand, 1, 0);
    lineList->SetFont(courier);
    lineList->SetSelectCommand(kLineDrag);

    // The card and the line editor share the area below the lists.
    const float belowY = std::max(orderList->GetFrame().Bottom(), idGroup->GetFrame().Bottom()) / vdialogunit + 6;
    card = new UCardTextBox(this, PWR_CPoint(7 * hdialogunit, belowY * vdialogunit), 70,
                            const_cast<PWR_CFont*>(&courier));
    // Records a view as part of the line editor and hands it back, so that creating and recording
    // fit in one expression. ShowEditor switches the recorded views.
    auto editor = [this](PWR_CView* v) {
        if (editorCount < int(std::size(editorViews))) editorViews[editorCount++] = v;
        return v;
    };
    auto* score = static_cast<UText*>(editor(new UText(this, PWR_CPoint(7 * hdialogunit, (belowY + 2) * vdialogunit),
                                                       "SCORE:")));
    const float fx = score->GetFrame().Right() / hdialogunit + 3;
    // The fields follow the order of a line's first four bytes: score from, score to, outs from,
    // outs to. The second pair stands 70 units further right, so field 3 is at fx + 94.
    for (int i = 0; i < 4; ++i) {
        const float x = fx + (i % 2) * 24 + (i >= 2 ? 70 : 0);
        numbers[i] = new UEdit(this, PWR_CPoint(x * hdialogunit, belowY * vdialogunit), 3, short(0));
        // Scores may carry a sign. Outs may not, because a minus on the upper outs limit is how a
        // line stores Force.
        numbers[i]->SetMask(RWCRegexp(i < 2 ? "[0-9\\+\\-]*" : "[0-9]*"));
        numbers[i]->SetTextCommand(kLineEdited);
        editor(numbers[i]);
    }
    editor(new UText(this, PWR_CPoint((fx + 52) * hdialogunit, (belowY + 2) * vdialogunit), "OUTS:"));
    auto* batLabel = new UText(this, PWR_CPoint(7 * hdialogunit, (belowY + 18) * vdialogunit), "BatType:");
    editor(batLabel);
    for (int i = 0; i < 5; ++i) {
        batTypes[i] = new PWR_NCheckBox(this, dialogunitrect(fx + 20 * i, belowY + 16, 18, 10),
                                        std::string(1, kBatTypeLetters[i]).c_str());
        batTypes[i]->SetCommand(kLineEdited);
        editor(batTypes[i]);
    }
    auto* idLabel = new UText(this, PWR_CPoint(7 * hdialogunit, (belowY + 32) * vdialogunit), "OrderID:");
    editor(idLabel);
    // The list starts empty: its items contain the order names, which FillOrderIds supplies once
    // Run has loaded them.
    orderIds = new UListButton(this, dialogunitrect(fx, belowY + 30, 100, 90), PWR_CStringCollection(), 0, kLineEdited);
    editor(orderIds);
    auto* forceLabel = new UText(this, PWR_CPoint(7 * hdialogunit, (belowY + 46) * vdialogunit), "Force:");
    editor(forceLabel);
    force = new PWR_NCheckBox(this, dialogunitrect(fx, belowY + 44, 12, 10), "");
    force->SetCommand(kLineEdited);
    editor(force);
    for (UText* l : {batLabel, idLabel, forceLabel}) alignviewwidth(l, score);

    const float by = belowY + 60;
    auto* ok = new PWR_NButton(this, dialogunitrect(linesX + 40, by, 40, 14), "OK", kOk, true);
    new PWR_NButton(this, dialogunitrect(linesX + 85, by, 40, 14), "Cancel", kCancel);
    deleteButton = new PWR_NButton(this, dialogunitrect(linesX + 130, by, 40, 14), "Delete", kDelete);
    editor(deleteButton);

    // Each source knows just the sink of its own list, so a reliever cannot be dropped among the
    // lines, nor a line among the relievers.
    orderSource = new PWR_CDragSource(orderList);
    lineSource = new PWR_CDragSource(lineList);
    orderSink = new UListDragSink(orderList, kReliefDrop);
    lineSink = new UListDragSink(lineList, kLineDrop);
    orderSource->RegisterSink(orderSink, true);
    lineSource->RegisterSink(lineSink, true);
    // The frame given to the base class was provisional; the real size follows from where the
    // controls ended up.
    Size(centerwindowrect(lineList, ok, 0));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// The window owns its sources and sinks. A source leaves the mouse manager before it is deleted,
// as the manager would otherwise keep a pointer to a dead handler.
UBullpenLogicWindow::~UBullpenLogicWindow() {
    for (PWR_CDragSource* s : {orderSource, lineSource}) {
        if (itsMouseManager) itsMouseManager->UnregisterMouseHandler(s);
        delete s;
    }
    delete orderSink;
    delete lineSink;
}

// Takes the copies, cleans the orders and fills the controls. The relievers must be counted before
// FillOrderList, which limits its rows by that count.
int16_t UBullpenLogicWindow::Run() {
    linkhelp(this, 640);
    supertobrik& t = teamtobrik[side];
    for (int n = 0; n < kOrders; ++n) {
        std::memcpy(orders[n], compmgr::order(t, n), kOrderSize);
        std::memcpy(names[n], compmgr::ordername(t, n), kNameSize);
        // The stored name may fill all 21 bytes, so the last one is forced to zero before the name
        // is used as a string.
        names[n][kNameSize - 1] = 0;
    }
    for (int i = 0; i < kLines; ++i) std::memcpy(lines[i], compmgr::line(t, i), kLineSize);
    relievers = 0;
    for (int i = 0; i < totpitch[side] && i < kPitchers; ++i)
        if (newpitcher[side][i].kind() && compmgr::reliefendurance(newpitcher[side][i])) ++relievers;
    CleanOrders();
    currentLine = 0;
    // With no current order, the StoreName calls inside FillOrderIds and FillOrderList do nothing.
    // Otherwise the still empty name field would overwrite the name of order A.
    currentOrder = -1;
    idGroup->SetSelectedButton(0);
    FillOrderIds();
    FillOrderList();
    orderList->ClearSelection();
    if (orderList->GetRowCount() > 0) orderList->SelectRow(0, 1);
    FillLineList();
    ShowLine();
    // ShowEditor returns at once when the state does not change. The editor's views were created
    // showing, so the flag is set first to make the following call hide them.
    editorShown = true;
    ShowEditor(false);
    DescribeReliever();
    bringtofront(this);
    itsMouseManager->RegisterMouseHandler(orderSource);
    itsMouseManager->RegisterMouseHandler(lineSource);
    orderList->Deactivate();
    SetKeyFocus(idGroup);
    RunModal(1);
    return 1;
}

// Rebuilds each order in two passes: the usable keys in their old sequence, then the club's
// remaining relievers. With relievers 7, 12 and 30, an order of 12, 0, 7, 12 becomes 12, 7, 30.
// Used places are packed at the front and zeros follow, which lets FillOrderList stop at the first
// zero.
void UBullpenLogicWindow::CleanOrders() {
    for (auto& order : orders) {
        uint8_t kept[kOrderSize] = {};
        int n = 0;
        for (uint8_t key : order) {
            if (!key) continue;
            char kind = 0;
            const int index = findslot(side, key, &kind);
            // Gone from the club, a batter, or a pitcher who cannot relieve.
            if (index < 0 || kind != 'P' || index >= kPitchers) continue;
            if (index >= totpitch[side] || !compmgr::reliefendurance(newpitcher[side][index])) continue;
            bool twice = false;
            // A reliever listed twice keeps his first, higher place.
            for (int j = 0; j < n; ++j) twice = twice || kept[j] == key;
            if (!twice && n < kOrderSize) kept[n++] = key;
        }
        // Every reliever not yet listed, in record order.
        for (int i = 0; i < totpitch[side] && i < kPitchers && n < kOrderSize; ++i) {
            const newplayer& p = newpitcher[side][i];
            // A pitcher whose code is 0 cannot be listed, since 0 marks an empty place in an
            // order.
            if (!p.kind() || !p.code() || !compmgr::reliefendurance(p)) continue;
            bool listed = false;
            for (int j = 0; j < n; ++j) listed = listed || kept[j] == p.code();
            if (!listed) kept[n++] = p.code();
        }
        std::memcpy(order, kept, kOrderSize);
    }
}

// Writes the name field into the current order's name, cut to 20 characters and a terminator. It
// does nothing while no order is current.
void UBullpenLogicWindow::StoreName() {
    if (currentOrder < 0 || currentOrder >= kOrders) return;
    RWCString text = nameField->GetText();
    std::snprintf(names[currentOrder], kNameSize, "%s", text.data());
}

void UBullpenLogicWindow::FillOrderList() {
    // The typed name still belongs to the order being left, so it is stored before currentOrder
    // changes.
    StoreName();
    const int chosen = idGroup->GetSelectedButton();
    if (chosen < 0 || chosen >= kOrders) return;
    currentOrder = chosen;
    // DoCommand ignores kOrderName while storing is set, so putting the new order's name in the
    // field does not count as typing.
    storing = true;
    nameField->SetText(names[currentOrder]);
    storing = false;
    std::vector<std::string> rows;
    RWBitVec blue(kOrderSize);
    for (int i = 0; i < kOrderSize && i < relievers && orders[currentOrder][i]; ++i) {
        const int key = orders[currentOrder][i];
        char first[32] = "", last[32] = "";
        char kind = 0;
        const int index = findslot(side, key, &kind);
        if (index >= 0 && kind == 'P' && index < kPitchers) {
            newpitcher[side][index].firstName(first, sizeof first);
            newpitcher[side][index].lastName(last, sizeof last);
        }
        // A key that finds no pitcher still gets a row, though a blank one. Row numbers therefore
        // stay equal to places in the order, on which MoveReliever and DescribeReliever rely.
        rows.push_back(std::string(first) + " " + last);
        for (int m = 0; m < 35; ++m)
            if (getminor(side, m) == key) blue.setBit(size_t(i));
    }
    showrowtexts(orderList, rows);
    orderList->SetBlueRows(blue);
}

// Rebuilds the choice of orders, whose item positions are the order numbers stored in the lines.
// The chosen position is put back afterwards; without one, order A is chosen.
void UBullpenLogicWindow::FillOrderIds() {
    const int keep = orderIds->GetSelectPosition();
    StoreName();
    PWR_CStringCollection items;
    for (int n = 0; n < kOrders; ++n) {
        char text[32];
        std::snprintf(text, sizeof text, "%c-%s", 'A' + n, names[n]);
        items.Add(text);
    }
    orderIds->IListButton(items, keep >= 0 ? keep : 0);
}

std::string UBullpenLogicWindow::LineText(int i) const {
    if (i < 0 || i >= kLines) return "";
    const int8_t* l = reinterpret_cast<const int8_t*>(lines[i]);
    const int outsTo = std::abs(int(l[tobrik_rec::kLineOutsTo]));
    const int order = lines[i][tobrik_rec::kLineOrder];
    char row[96];
    std::snprintf(row, sizeof row, "%2d:%3d to%3d  %3d to%3d   @ %c   %s", i + 1, l[tobrik_rec::kLineScoreFrom],
                  l[tobrik_rec::kLineScoreTo], l[tobrik_rec::kLineOutsFrom], outsTo,
                  order < kOrders ? char('A' + order) : '?', l[tobrik_rec::kLineOutsTo] < 0 ? "Yes" : "No");
    char types[16] = "";
    for (int b = 0; b < 5; ++b) {
        const size_t n = std::strlen(types);
        // A type that is not set leaves a blank, so each letter keeps its column: 0xA0 gives L, a
        // blank, S and two blanks.
        types[n] = (lines[i][tobrik_rec::kLineBatTypes] & (0x80 >> b)) ? kBatTypeLetters[b] : ' ';
        types[n + 1] = 0;
    }
    padstring(types, 8);
    replacesubstring(row, "@", types);
    return row;
}

// Rebuilds every row and selects currentLine again, so callers set currentLine before they call
// it.
void UBullpenLogicWindow::FillLineList() {
    std::vector<std::string> rows;
    for (int i = 0; i < kLines; ++i) rows.push_back(LineText(i));
    showrowtexts(lineList, rows);
    lineList->ClearSelection();
    lineList->SelectRow(currentLine, 1);
}

// Loads the selected line into the editor and makes it current. Storing stays set meanwhile; a
// command from one control would otherwise store a mix of the new line and the values of the old
// one.
void UBullpenLogicWindow::ShowLine() {
    const int r = lineList->GetFirstSelected();
    if (r < 0 || r >= kLines) return;
    storing = true;
    const int8_t* l = reinterpret_cast<const int8_t*>(lines[r]);
    const int shown[4] = {l[tobrik_rec::kLineScoreFrom], l[tobrik_rec::kLineScoreTo], l[tobrik_rec::kLineOutsFrom],
                          std::abs(int(l[tobrik_rec::kLineOutsTo]))};
    for (int i = 0; i < 4; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", shown[i]);
        numbers[i]->SetText(text);
    }
    l[tobrik_rec::kLineOutsTo] < 0 ? force->Select() : force->Deselect();
    for (int b = 0; b < 5; ++b)
        (lines[r][tobrik_rec::kLineBatTypes] & (0x80 >> b)) ? batTypes[b]->Select() : batTypes[b]->Deselect();
    orderIds->SelectItem(lines[r][tobrik_rec::kLineOrder] < kOrders ? lines[r][tobrik_rec::kLineOrder] : 0);
    currentLine = r;
    storing = false;
}

void UBullpenLogicWindow::StoreLine() {
    if (currentLine < 0 || currentLine >= kLines) return;
    uint8_t* l = lines[currentLine];
    // Each number is kept in its signed byte: one that does not fit is
    // limited to -128..127, never wrapped.
    for (int i = 0; i < 4; ++i) {
        int v = bullpenfieldnumber(numbers[i]);
        v = v < -128 ? -128 : v > 127 ? 127 : v;
        l[i] = uint8_t(int8_t(v));
    }
    // Force is kept as the sign: 18 outs with Force become -18, stored as 0xEE. -128 is left alone
    // because its negative does not fit a signed byte.
    if (force->IsSelected() && int8_t(l[tobrik_rec::kLineOutsTo]) != -128)
        l[tobrik_rec::kLineOutsTo] = uint8_t(-int8_t(l[tobrik_rec::kLineOutsTo]));
    uint8_t types = 0;
    for (int b = 0; b < 5; ++b)
        if (batTypes[b]->IsSelected()) types |= uint8_t(0x80 >> b);
    l[tobrik_rec::kLineBatTypes] = types;
    // Force is allowed just for lines that cover all batter types. Clearing any type box therefore
    // switches it off and takes the sign away again.
    if (types != tobrik_rec::kAllBatTypes) {
        force->Deselect();
        force->Disable();
        l[tobrik_rec::kLineOutsTo] = uint8_t(std::abs(int(int8_t(l[tobrik_rec::kLineOutsTo]))) & 0x7F);
    } else {
        force->Enable();
    }
    const int p = orderIds->GetSelectPosition();
    l[tobrik_rec::kLineOrder] = uint8_t(p >= 0 && p < kOrders ? p : 0);
}

// Swaps the line editor and the player card, which occupy the same area. On showing, Force is
// disabled again if the boxes do not cover all types.
void UBullpenLogicWindow::ShowEditor(bool show) {
    if (show == editorShown) return;
    editorShown = show;
    for (int i = 0; i < editorCount; ++i) show ? editorViews[i]->Show() : editorViews[i]->Hide();
    show ? card->Hide() : card->Show();
    if (show) {
        bool all = true;
        for (PWR_NCheckBox* b : batTypes) all = all && b->IsSelected();
        if (!all) {
            force->Deselect();
            force->Disable();
        }
    }
    Invalidate();
}

// Shows the card of the selected reliever, whose row is his place in the order. Without a
// selection or a matching pitcher the card is emptied, so it cannot keep describing someone else.
void UBullpenLogicWindow::DescribeReliever() {
    const int r = orderList->GetFirstSelected();
    if (currentOrder < 0 || r < 0 || r >= kOrderSize) {
        card->SetText("");
        return;
    }
    char kind = 0;
    const int key = orders[currentOrder][r];
    const int index = key ? findslot(side, key, &kind) : -1;
    if (index < 0 || kind != 'P' || index >= kPitchers) {
        card->SetText("");
        return;
    }
    const char* text =
            DescribePlayer(&newpitcher[side][index], FindStats(side, key), ComputeGamesPlayedRatio(side));
    card->SetText(text ? text : "");
}

// Moves the later lines up one place and blanks the last, keeping the count at fifty. The editor
// is then reloaded, because its controls still hold the deleted line and the next store would
// write that over its successor.
void UBullpenLogicWindow::DeleteLine() {
    const int r = lineList->GetFirstSelected();
    if (r < 0 || r >= kLines) return;
    for (int i = r; i < kLines - 1; ++i) std::memcpy(lines[i], lines[i + 1], kLineSize);
    const uint8_t blank[kLineSize] = {0, 0, 0, 0, 0xFF, 0xFF, 0};
    std::memcpy(lines[kLines - 1], blank, kLineSize);
    currentLine = r;
    FillLineList();
    ShowLine();
}

void UBullpenLogicWindow::MoveReliever(const void* data) {
    const auto* drop = static_cast<const UListDropData*>(data);
    if (!drop || drop->data != kReliefDrag || currentOrder < 0) return;
    // The rows shown are the limit, not the 25 places, so a reliever cannot be dragged among the
    // trailing zeros.
    const int count = int(orderList->GetRowCount());
    uint8_t* order = orders[currentOrder];
    const int landed = dropat(orderList->GetFirstSelected(), drop->row, count,
                              [order](int a, int b) { std::swap(order[a], order[b]); });
    if (landed < 0) return;
    FillOrderList();
    orderList->ClearSelection();
    orderList->SelectRow(landed, 1);
    DescribeReliever();
}

void UBullpenLogicWindow::MoveLine(const void* data) {
    const auto* drop = static_cast<const UListDropData*>(data);
    if (!drop || drop->data != kLineDrag) return;
    const int landed = dropat(lineList->GetFirstSelected(), drop->row, kLines, [this](int a, int b) {
        uint8_t keep[kLineSize];
        std::memcpy(keep, lines[a], kLineSize);
        std::memcpy(lines[a], lines[b], kLineSize);
        std::memcpy(lines[b], keep, kLineSize);
    });
    if (landed < 0) return;
    // The current line follows the moved one, so later edits reach the line the user dragged.
    currentLine = landed;
    FillLineList();
    ShowLine();
}

// Works on the copies and stops at the first bad line. The outs limit is compared without its
// Force sign: 27 to -18 is reversed, as 27 is above 18.
int UBullpenLogicWindow::CheckLines(std::string* message) const {
    char text[128];
    for (int i = 0; i < kLines; ++i) {
        const int8_t* l = reinterpret_cast<const int8_t*>(lines[i]);
        if (l[tobrik_rec::kLineScoreFrom] > l[tobrik_rec::kLineScoreTo])
            std::snprintf(text, sizeof text, "Error - Line %d scores reversed!", i + 1);
        else if (l[tobrik_rec::kLineOutsFrom] > std::abs(int(l[tobrik_rec::kLineOutsTo])))
            std::snprintf(text, sizeof text, "Error - Line %d innings reversed!", i + 1);
        else if (l[tobrik_rec::kLineOutsTo] < 0 && lines[i][tobrik_rec::kLineBatTypes] != tobrik_rec::kAllBatTypes)
            std::snprintf(text, sizeof text,
                          "Error line %d - Cannot use Force unless all BatType items are checked.", i + 1);
        else
            continue;
        if (message) *message = text;
        return i;
    }
    return -1;
}

// A failed check leaves the window open and the club's records untouched.
void UBullpenLogicWindow::Ok() {
    std::string message;
    if (CheckLines(&message) >= 0) {
        errormessage(message.c_str());
        return;
    }
    leagueop::begin("SuperTobrikBullpen Update");
    StoreName();
    if (editorShown) StoreLine();
    // writeroster is given just the side, so the copies go into teamtobrik before it is called.
    supertobrik& t = teamtobrik[side];
    for (int n = 0; n < kOrders; ++n) {
        std::memcpy(compmgr::order(t, n), orders[n], kOrderSize);
        std::memcpy(compmgr::ordername(t, n), names[n], kNameSize);
    }
    for (int i = 0; i < kLines; ++i) std::memcpy(compmgr::line(t, i), lines[i], kLineSize);
    if (!writeroster(side)) leagueop::undo_failure();
    Close();
}

void UBullpenLogicWindow::DoCommand(long command, void* data) {
    switch (command) {
        case kOk: Ok(); return;
        case kCancel: Close(); return;
        case kOrderChosen:
            // The list is refilled for the new letter before its first row is selected and
            // described.
            FillOrderList();
            orderList->ClearSelection();
            if (orderList->GetRowCount() > 0) orderList->SelectRow(0, 1);
            ShowEditor(false);
            DescribeReliever();
            return;
        case kOrderName:
            if (storing) return;
            StoreName();
            FillOrderIds();
            return;
        case kDelete: DeleteLine(); return;
        case kLineChosen:
            // The editor still holds the line being left, so it is stored before ShowLine makes
            // the clicked row current. FillLineList comes last, to show the stored values and
            // select the new line.
            if (editorShown) StoreLine();
            ShowLine();
            FillLineList();
            ShowEditor(true);
            return;
        case kReliefDrag:
            // Gap mode makes the drop report a gap between rows, which is what dropat expects.
            orderSink->itsGapMode = 1;
            orderSource->DoDrag(0, kReliefDrag, this, 7281);
            return;
        case kLineDrag:
            lineSink->itsGapMode = 1;
            lineSource->DoDrag(0, kLineDrag, this, 3);
            return;
        case kLineEdited:
            if (storing) return;
            StoreLine();
            FillLineList();
            return;
        case kReliefChosen:
            ShowEditor(false);
            DescribeReliever();
            return;
        case kReliefDrop: MoveReliever(data); return;
        case kLineDrop: MoveLine(data); return;
        default: UPassOnCommand<UDragTabModalWindow>(this, command, data);
    }
}

void UBullpenLogicWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == MENU_TAG(UCMD_NULL)) return;
    UDragTabModalWindow::DoMenuCommand(command, shift, control);
}
