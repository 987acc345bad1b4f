// The owner-drawn list, its drop targets and the list button on the host
// copy's framework over a screen of the test's own. Mouse and key input is
// posted to the screen as a window system would post it, so that the
// window's event mask and the pointer capture take part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/globals.h"
#include "platform/pwr/document.h"
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/binding.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/drag_window.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"

namespace {

// Distinct numbers tell in the recorded list which event sent a command; kNull stands for sending
// none.
constexpr long kCommand = 6001, kDouble = 6002, kSelect = 6003, kNull = UCMD_NULL;

// Records the commands its views send, with the list's selection at the
// moment of each.
class ListWindow : public UDragTabModalWindow {
public:
    ListWindow(PWR_CDocument* doc, const char* title) : UDragTabModalWindow(doc, PWR_CRect(20, 20, 420, 320), title, WSF_NONE) {}
    // Records first, then acts. A select command starts a drag with data 77 from inside the list's
    // own mouse handling when a source is set; without one it is just recorded.
    void DoCommand(long command, void* data) override {
        got.push_back(command);
        // The cast is made for whatever data comes, but the row is read only for kDrop, whose data
        // is a UListDropData.
        if (auto* drop = static_cast<UListDropData*>(data); command == kDrop && drop) dropped.push_back(drop->row);
        if (command == kSelect && source) source->DoDrag(0, 77, this, CURSOR_PLUS);
    }
    static constexpr long kDrop = 7001;
    std::vector<long> got;
    std::vector<int> dropped;
    // Null unless a test sets it, so select commands start no drag by default.
    PWR_CDragSource* source = nullptr;
};

class ListHost : public ::testing::Test {
protected:
    struct Attached {
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };
    void SetUp() override {
        // These globals are changed by some tests and outlive them, so they get their plain values
        // before each test.
        option.b[opts::kOldStyle] = 0;
        bgcolor = 0x00FFFFFF;
        txcolor = COLOR_BLACK;
    }
    void TearDown() override {
        while (!doc.GetWindows().empty()) delete doc.GetWindows().back();
        // The windows are gone by now, and the screen is still attached while they and the shared
        // objects are cleared away.
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
    }

    // A list of n rows "row 0" .. in a new window; a select command when select.
    UListBox* make_list(int rows, short multiple, long select = kNull, float height = 200) {
        // Replaces the window pointer without deleting an earlier window. A test that makes
        // several lists deletes each window itself, and TearDown takes those the document still
        // has.
        window = new ListWindow(&doc, "Lists");
        auto* list = new UListBox(window, PWR_CRect(10, 10, 210, 10 + height), multiple);
        list->IListBox(nullptr, 0, 1, 1, kCommand, kDouble, 1, 0);
        list->SetSelectCommand(select);
        for (int i = 0; i < rows; ++i) list->AddRow("row " + std::to_string(i));
        // Lets the pending paints run, so that a test starts with the rows on the screen.
        screen.dispatch();
        return list;
    }
    WINDOW screen_of(PWR_CWindow* w) { return dvv::binding_screen_window(w->GetXVTWindow()); }
    void mouse(int16_t type, float x, float y, bool shift = false, bool control = false) {
        EVENT ev{};
        ev.type = type;
        // A PNT has its vertical part first, hence y before x.
        ev.v.mouse.where = PNT{int16_t(y), int16_t(x)};
        ev.v.mouse.shift = shift;
        ev.v.mouse.control = control;
        // Posted to the window and not to the list: the window must find the list under the point,
        // or send the event to whoever holds the pointer.
        screen.post(screen_of(window), ev);
        screen.dispatch();
    }
    // The y of the middle of row i of a list at the top of the window.
    float row_y(UListBox* list, int i) { return 10 + 2 + float(i * list->itsRowHeight + list->itsRowHeight / 2); }
    // Presses and releases in the middle of row i. The row need not exist: an index past the last
    // one gives a point in the blank part below.
    void click(UListBox* list, int i, bool shift = false, bool control = false) {
        mouse(E_MOUSE_DOWN, 50, row_y(list, i), shift, control);
        mouse(E_MOUSE_UP, 50, row_y(list, i), shift, control);
    }
    void key(int code) {
        EVENT ev{};
        ev.type = E_CHAR;
        ev.v.chr.ch = int16_t(code);
        // Marks the character as a key code and not as text. The tests below use 301 for up, 302
        // for down, 309 for home and 310 for end.
        ev.v.chr.virtual_key = TRUE;
        screen.post(screen_of(window), ev);
        screen.dispatch();
    }
    std::vector<uint32_t> pixels(PWR_CWindow* w, const PWR_CRect& r) {
        std::vector<uint32_t> out;
        for (int y = int(r.Top()); y < int(r.Bottom()); ++y)
            for (int x = int(r.Left()); x < int(r.Right()); ++x) out.push_back(pixel(w, x, y));
        return out;
    }
    uint32_t pixel(PWR_CWindow* w, int x, int y) {
        const hs::Window* s = screen.find(screen_of(w));
        // The value given when there is no canvas has a top byte that is not zero, unlike the
        // colours the tests compare with, so a lacking window fails a test and cannot match.
        return s && s->canvas ? s->canvas->pixel(x, y) : 0xDEADBEEF;
    }

    // Members are made from top to bottom and destroyed in reverse, so the screen is attached
    // before the document exists and goes after it.
    Attached attached;
    hs::Screen& screen = attached.screen;
    PWR_CDocument doc{nullptr};
    ListWindow* window = nullptr;
};

TEST_F(ListHost, RowsHashTextsAndLookups) {
    UListBox* list = make_list(0, 0);
    EXPECT_EQ(list->GetRowsHash(), 0u);
    list->AddRow("abc");
    EXPECT_EQ(list->GetRowsHash(), 0x2825u);
    RWOrdered split;
    split.append(new PWR_CStringRWC("a"));
    split.append(new PWR_CStringRWC("bc"));
    list->SetRows(&split);
    // The strings are destroyed before the rows are read again, so the list must have copied them.
    split.clearAndDestroy();
    EXPECT_EQ(list->GetRowsHash(), 0x2825u) << "the hash runs across row ends";
    EXPECT_EQ(list->GetRowText(5), "");
    EXPECT_EQ(list->GetRowText(-1), "");
    // Row 7 does not exist: the call is ignored and adds no rows, so the count stays 2.
    list->SetRowText(7, "x");
    EXPECT_EQ(list->GetRowCount(), 2u);
    list->SetRowText(1, "ABC");
    EXPECT_EQ(list->FindRow("abc"), -1) << "case counts";
    EXPECT_EQ(list->FindRow("ABC"), 1);
    EXPECT_EQ(list->GetTypeInfo().GetId(), 21000);
    EXPECT_STREQ(list->GetTypeInfo().GetName(), "UListBox");
}

TEST_F(ListHost, SelectRowOutsideOrUnchangedDrawsNothing) {
    UListBox* list = make_list(3, 1);
    list->SelectRow(1, 1);
    screen.dispatch();
    auto before = screen.snapshot_png(screen_of(window));
    // The four calls are a row below 0, a row past the last, a row already selected and a row
    // already clear.
    list->SelectRow(-1, 1);
    list->SelectRow(3, 1);
    list->SelectRow(1, 1);
    list->SelectRow(0, 0);
    EXPECT_EQ(screen.snapshot_png(screen_of(window)), before);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{1}));
}

TEST_F(ListHost, EmptyListPressClearsAndTheReleaseStillSendsTheCommand) {
    UListBox* list = make_list(0, 0);
    EXPECT_EQ(list->GetFirstSelected(), -1);
    EXPECT_TRUE(list->GetSelectedRows().empty());
    key(302);
    EXPECT_TRUE(window->got.empty()) << "arrow keys do nothing";
    // There is no row 1 here, so the press lands on the blank list and selects nothing.
    click(list, 1);
    EXPECT_EQ(window->got, (std::vector<long>{kCommand}));
}

struct MouseCase {
    const char* name;
    short multiple;
    long select;
    // Selected through SelectRow before the first step.
    std::vector<int> preselect;
    // Steps: 'd' press, 'm' move, 'u' release, 'D' double; row; shift; control.
    struct Step {
        char what;
        int row;
        bool shift = false, control = false;
    };
    // Rows are counted in a list of six, 0 to 5, so row 9 is the blank space below them.
    std::vector<Step> steps;
    std::vector<long> commands;
    std::vector<int> selection;
};

TEST_F(ListHost, MouseCasesGiveTheirCommandsAndSelections) {
    // A press on a selected row leaves the choice open. With 1, 2 and 3 selected, a press on 2
    // keeps all three; a release there leaves 2 alone, while a move to row 4 sends kCommand and
    // kSelect, and the later release adds nothing. A shift-press on row 9 after a click on 1
    // extends from 1 to the last row, 5.
    const MouseCase cases[] = {
        {"press one of three selected keeps them", 1, kSelect, {1, 2, 3}, {{'d', 2}}, {}, {1, 2, 3}},
        {"release without moving leaves the pressed row", 1, kSelect, {1, 2, 3}, {{'d', 2}, {'u', 2}}, {kCommand}, {2}},
        {"moving off the row starts the drag", 1, kSelect, {1, 2, 3}, {{'d', 2}, {'m', 4}, {'u', 4}},
         {kCommand, kSelect}, {1, 2, 3}},
        {"without select command the selection follows", 0, kNull, {}, {{'d', 1}, {'m', 3}}, {}, {3}},
        {"dragging below the last row empties it", 0, kNull, {}, {{'d', 1}, {'m', 9}, {'u', 9}}, {kCommand}, {}},
        {"shift-press with no selection", 1, kNull, {}, {{'d', 2, true}, {'u', 2, true}}, {kCommand}, {2}},
        {"shift-press below the last row after a press", 1, kNull, {}, {{'d', 1}, {'u', 1}, {'d', 9, true}, {'u', 9, true}},
         {kCommand, kCommand}, {1, 2, 3, 4, 5}},
        {"control toggles", 1, kNull, {1}, {{'d', 3, false, true}, {'u', 3, false, true}}, {kCommand}, {1, 3}},
        {"control-drag paints", 1, kNull, {}, {{'d', 1, false, true}, {'m', 2, false, true}, {'u', 3, false, true}},
         {kCommand}, {1, 2, 3}},
        {"single selection ignores shift", 0, kNull, {}, {{'d', 1}, {'u', 1}, {'d', 3, true}, {'u', 3, true}},
         {kCommand, kCommand}, {3}},
        {"double click", 0, kNull, {}, {{'d', 2}, {'u', 2}, {'D', 2}, {'u', 2}}, {kCommand, kDouble}, {2}},
        {"double click on another row is a press", 0, kNull, {}, {{'d', 2}, {'u', 2}, {'D', 4}, {'u', 4}},
         {kCommand, kCommand}, {4}},
    };
    for (const MouseCase& c : cases) {
        // A new window for each case, so the recorded commands and the selection start empty.
        UListBox* list = make_list(6, c.multiple, c.select);
        for (int r : c.preselect) list->SelectRow(r, 1);
        for (const MouseCase::Step& s : c.steps) {
            const int16_t type = s.what == 'd'   ? E_MOUSE_DOWN
                                 : s.what == 'm' ? E_MOUSE_MOVE
                                 : s.what == 'u' ? E_MOUSE_UP
                                                 : E_MOUSE_DBL;
            mouse(type, 50, row_y(list, s.row), s.shift, s.control);
        }
        EXPECT_EQ(window->got, c.commands) << c.name;
        EXPECT_EQ(list->GetSelectedRows(), c.selection) << c.name;
        // After a final release nobody may hold the pointer; a case that ends with the button down
        // asks nothing here.
        EXPECT_EQ(screen.trapped_by(), c.steps.back().what == 'u' ? NULL_WIN : screen.trapped_by()) << c.name;
        delete window;
    }
}

TEST_F(ListHost, ArrowKeysMoveOneSelectionAndStopAtTheEnds) {
    UListBox* list = make_list(20, 1, kNull, 100);
    // Without the focus the window would not pass the keys on to this list.
    window->SetKeyFocus(list);
    list->SelectRow(0, 1);
    list->SelectRow(3, 1);
    // Up starts from the first selected row, 0, and can go no further, so even the second selected
    // row 3 stays.
    key(301);
    EXPECT_TRUE(window->got.empty()) << "up on row 0";
    // Down goes from the first selected row, 0, to 1, and row 3 loses its selection.
    key(302);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{1})) << "arrows leave exactly one row";
    EXPECT_EQ(window->got, (std::vector<long>{kCommand}));
    key(310);
    // Origins are 0 or negative, so the bottom is the usable height less the full height of the
    // rows.
    EXPECT_EQ(list->GetScrollingOrigin().y, list->UsableHeight() - list->itsVirtualHeight) << "end: the bottom";
    // From row 1 the last row, 19, is reached after 18 presses; the other 7 change nothing.
    for (int i = 0; i < 25; ++i) key(302);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{19}));
    // Home scrolls but does not select: row 19 stays selected, out of view, for the next check.
    key(309);
    EXPECT_EQ(list->GetScrollingOrigin().y, 0);
    const size_t sent = window->got.size();
    key(302);
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{19})) << "down on the last row";
    EXPECT_EQ(list->GetScrollingOrigin().y, 0) << "does nothing at all";
    EXPECT_EQ(window->got.size(), sent);
    key(310);
    key(309);
    EXPECT_EQ(list->GetScrollingOrigin().y, 0);
}

// A person's arrow keys on his keyboard reach the focused list as the
// toolkit's codes: they move its choice as the codes above do.
TEST_F(ListHost, APersonsArrowKeysMoveTheFocusedList) {
    UListBox* list = make_list(20, 1, kNull, 100);
    window->SetKeyFocus(list);
    list->SelectRow(2, 1);
    // Two focuses are needed: the screen's on the window, and the window's on the list.
    screen.set_focus(screen_of(window));
    ASSERT_TRUE(screen.person_key(40, true, false, false, false));
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{3}));
    ASSERT_TRUE(screen.person_key(38, true, false, false, false));
    ASSERT_TRUE(screen.person_key(38, true, false, false, false));
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{1}));
    // The selection goes from 2 to 3, back to 2 and then to 1, with one command for each key.
    EXPECT_EQ(window->got, (std::vector<long>{kCommand, kCommand, kCommand}));
}

TEST_F(ListHost, VerticalScrollingGoesByWholeRowsWithinTheExtent) {
    UListBox* list = make_list(20, 0, kNull, 100);
    const float rh = float(list->itsRowHeight);
    const float lowest = list->UsableHeight() - list->itsVirtualHeight;
    const float page = list->itsVPageIncrement;
    // The list is 100 high, of which 96 is left for rows. With rows 15 high, 6 whole rows fit and
    // take 90, so a page is 5 rows and one row stays in view as a guide.
    EXPECT_EQ(page, float(((96 - 96 % list->itsRowHeight) - list->itsRowHeight) / list->itsRowHeight))
        << "whole visible rows less one";
    // The from and to values are origins, so row 3 at the top is -3 times the row height. The
    // position matters to the thumb cases alone.
    struct Case {
        const char* name;
        float from;
        int control;
        float position;
        float to;
    } cases[] = {
        {"line down", 0, SC_LINE_DOWN, 0, -rh},
        {"line up at the top", 0, SC_LINE_UP, 0, 0},
        {"page down", 0, SC_PAGE_DOWN, 0, -page * rh},
        {"page up", -page * rh - rh, SC_PAGE_UP, 0, -rh},
        {"page down at the bottom", lowest, SC_PAGE_DOWN, 0, lowest},
        {"thumb", 0, SC_THUMB, 3, -3 * rh},
        {"thumb past the end", 0, SC_THUMB, 32767, lowest},
        {"thumb tracking", 0, SC_THUMBTRACK, 2, -2 * rh},
        {"another control", -rh, 9, 5, -rh},
    };
    for (const Case& c : cases) {
        // Sets the start anew, so that a case does not depend on where the last one ended.
        list->SetScrollingOrigin(PWR_CPoint(0, c.from));
        list->VScroll(c.control, c.position);
        EXPECT_EQ(list->GetScrollingOrigin().y, c.to) << c.name;
    }
    // The bar counts rows: its thumb moved to row 4 shows row 4 first.
    list->SetScrollingOrigin(PWR_CPoint(0, 0));
    PWR_NScrollBar* bar = list->GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    // Goes through the bar on the screen and not straight to VScroll, which tests the way from the
    // bar to the list as well.
    EXPECT_TRUE(screen.scroll(dvv::binding_screen_window(bar->GetXVTControl()), VSCROLL, SC_THUMB, 4));
    EXPECT_EQ(list->GetFirstVisibleRow(), 4);
    EXPECT_EQ(bar->GetPosition(), 4);
}

TEST_F(ListHost, TheBarShowsTheListsRowsWhateverMovedEither) {
    // A bar is told only values it does not hold already: after each step
    // the bar on the screen must still show the list's extent, first row
    // and page, also where the bar moved itself or was told by others.
    UListBox* list = make_list(10, 0, kNull, 100);
    PWR_NScrollBar* bar = list->GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    const WINDOW control = bar->GetXVTControl();
    auto add = [&](int n) {
        for (int i = 0; i < n; ++i) list->AddRow("more " + std::to_string(i));
    };
    // Worked out at the time of the call, because the steps change the row count.
    auto last = [&] { return int(list->GetRowCount()) - 1; };
    // The steps build on one another: each starts from the rows, size and origin the last one
    // left, so their order matters.
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"rows added", [&] { add(10); }},
        {"scrolled to the last row", [&] { list->ScrollToRow(last()); }},
        {"the thumb dragged past the end",
         [&] { screen.scroll(dvv::binding_screen_window(control), VSCROLL, SC_THUMB, 32767); }},
        {"the thumb dragged to the top", [&] { screen.scroll(dvv::binding_screen_window(control), VSCROLL, SC_THUMB, 0); }},
        {"scrolled to the last row again", [&] { list->ScrollToRow(last()); }},
        {"resized", [&] { list->Size(PWR_CRect(10, 10, 260, 160)); }},
        {"rows added while hidden, then shown",
         [&] {
             // A hidden list still gets rows and scrolls; once shown, its bar must have caught up
             // with both.
             list->Hide();
             add(5);
             list->ScrollToRow(last());
             list->Show();
         }},
        {"page up", [&] { list->VScroll(SC_PAGE_UP, 0); }},
        {"cleared", [&] { list->ClearRows(); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        screen.dispatch();
        const float rh = float(list->itsRowHeight);
        const auto shown = screen.sbar(dvv::binding_screen_window(control), VSCROLL);
        // The bar counts in rows, so the extent and the usable height are divided by the row
        // height and cut to whole numbers.
        EXPECT_EQ(shown.max, int(list->itsVirtualHeight / rh));
        EXPECT_EQ(shown.pos, list->GetFirstVisibleRow());
        EXPECT_EQ(shown.proportion, int(list->UsableHeight() / rh));
    }
}

TEST_F(ListHost, TheExtentIsAsWideAsTheWidestRowWhateverChanged) {
    UListBox* list = make_list(0, 0, kNull, 100);
    const WINDOW win = window->GetXVTWindow();
    const std::string wide(60, 'W'), wider(70, 'W'), narrow = "ab";
    // The extent a list of these rows must have: the widest row and the
    // margin, never less than the usable width.
    auto expected = [&](const std::vector<std::string>& rows) {
        // Measures with the font the list has at the time of the call, so the same function still
        // serves after the font changes.
        float w = 0;
        for (const std::string& r : rows) w = std::max(w, float(list->GetEnvironment().GetFont().GetTextWidth(win, r)));
        // The margin is 8. For rows narrower than the list, or none at all, the usable width is
        // the result.
        return std::max(rows.empty() ? 0 : w + 8, list->UsableWidth());
    };
    // If the wide row fitted, both sides of the checks below would be the usable width and prove
    // nothing.
    ASSERT_GT(expected({wide}), list->UsableWidth()) << "the wide row must be wider than the list";

    list->AddRow(narrow);
    list->AddRow(wide);
    EXPECT_EQ(list->itsVirtualWidth, expected({narrow, wide})) << "a wide row added";
    // Shrinking is the harder way: the old maximum belonged to this row, so the other rows decide
    // the new one.
    list->SetRowText(1, narrow);
    EXPECT_EQ(list->itsVirtualWidth, expected({narrow, narrow})) << "the widest row made narrow";
    list->SetRowText(0, wider);
    EXPECT_EQ(list->itsVirtualWidth, expected({wider, narrow})) << "another row made wider";
    list->ClearRows();
    list->AddRow(narrow);
    EXPECT_EQ(list->itsVirtualWidth, expected({narrow})) << "rows cleared";
    RWOrdered rows;
    rows.append(new PWR_CStringRWC(wide));
    list->SetRows(&rows);
    rows.clearAndDestroy();
    EXPECT_EQ(list->itsVirtualWidth, expected({wide})) << "rows replaced";
    PWR_CFont bigger = list->GetEnvironment().GetFont();
    bigger.SetSize(bigger.GetSize() * 2);
    list->SetFont(bigger);
    EXPECT_GT(list->itsVirtualWidth, expected({narrow}));
    // The expected width is now measured in the doubled font, so an extent kept from the old font
    // would fail.
    EXPECT_EQ(list->itsVirtualWidth, expected({wide})) << "the same rows in a bigger font";
}

TEST_F(ListHost, FitToRowsTrimsTheFrameAndKeepsTheVisibleHeight) {
    UListBox* list = make_list(3, 0);
    const int rh = list->itsRowHeight;
    // Asks for five and a half rows and 4 for the borders. With rows 15 high that is 4 + 75 + 7 =
    // 86; the frame is cut to 79, while the visible height stays at the 86 asked for.
    const float asked = float(4 + 5 * rh + rh / 2);
    list->Size(PWR_CRect(10, 10, 210, 10 + asked));
    list->SetFitToRows(1);
    EXPECT_EQ(list->GetFrame().Height(), float(4 + 5 * rh));
    EXPECT_EQ(list->itsVisibleHeight, asked);
}

TEST_F(ListHost, ZeroMetricsGiveRowsOneUnitHigh) {
    // A list made while no screen answers: every metric comes back 0.
    dvv::binding_attach(nullptr);
    PWR_CObjectRWC::GetG()->Reset();
    // Has no enclosure and lives on the stack, so it goes at the end of the test and not with a
    // window.
    UListBox list(nullptr, PWR_CRect(0, 0, 100, 100), 0);
    list.AddRow("a");
    // A height of 0 is raised to 1, because paging and finding the first row count in whole rows
    // and need a divisor.
    EXPECT_EQ(list.itsRowHeight, 1);
    EXPECT_EQ(list.GetFirstVisibleRow(), 0);
    list.VScroll(SC_PAGE_DOWN, 0);
    list.ScrollToRow(0);
    // Attached again before the list is destroyed and before TearDown runs.
    dvv::binding_attach(&screen);
}

TEST_F(ListHost, RowsShowTheirMarksAndSelection) {
    UListBox* list = make_list(4, 1);
    RWBitVec blue(4), red(4);
    // Row 1 gets both marks, row 2 red alone, and row 0 stays plain for comparison.
    blue.setBit(1);
    red.setBit(1);
    red.setBit(2);
    list->SetBlueRows(blue);
    list->SetRedRows(red);
    list->SetRedRow(3);
    list->SelectRow(2, 1);
    // There are four rows, so 9 clears the red row set to 3 just above; it is not kept for later
    // rows.
    list->SetRedRow(9);
    EXPECT_EQ(list->itsRedRow, -1) << "beyond the count: no red row";
    COLOR text = 0, back = 0;
    list->RowColors(1, &text, &back);
    EXPECT_EQ(text, COLOR(0x05FF00FF)) << "blue and red: magenta";
    list->RowColors(2, &text, &back);
    // Selection swaps the roles: the red that would colour the text fills the row, and the text
    // takes another colour.
    EXPECT_EQ(back, COLOR(0x01FF0000)) << "a selected marked row: the mark as background";
    EXPECT_EQ(text, systemcolor(4));
    list->RowColors(0, &text, &back);
    EXPECT_EQ(back, bgcolor);
    window->Invalidate();
    screen.dispatch();
    // Row 2's fill, inside its rectangle and outside the text.
    EXPECT_EQ(pixel(window, 150, int(row_y(list, 2))), 0xFF0000u);
    // Column 150 is inside the list and to the right of the short text, so it shows the fill
    // alone.
    EXPECT_EQ(pixel(window, 150, int(row_y(list, 0))), 0xFFFFFFu);
}

TEST_F(ListHost, AShortRowLeavesNothingOfTheLongRowItReplacedBesideTheBar) {
    // A row wider than the list is painted up to the bar; made short, the
    // extent shrinks to the list's width, and the row's next paint must
    // still cover every column the long text reached.
    const struct {
        const char* how;
        // False reads the pixels right after SetRowText, which must paint the row itself; true
        // reads them after a full update.
        bool whole_window;
    } cases[] = {{"the row's own paint", false}, {"the window's update", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        UListBox* list = make_list(0, 0);
        list->AddRow(std::string(80, 'W'));
        list->AddRow("second");
        screen.dispatch();
        const PWR_CRect inner = list->GetClippedFrame();
        // Cut to the visible part, because a row can be wider than the list.
        const PWR_CRect row = list->RowRect(0) & inner;
        // The last four columns before the bar, along the row.
        const PWR_CRect edge(inner.Right() - 4, row.Top(), inner.Right(), row.Bottom());
        // Taken from the second row, whose short text does not reach this far, so it is the plain
        // background.
        const uint32_t back = pixel(window, int(inner.Right()) - 2, int(list->RowRect(1).Top()) + 1);
        const auto before = pixels(window, edge);
        // Makes sure there is something to leave behind: without glyph pixels at the edge, the
        // later check would pass for no reason.
        ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](uint32_t p) { return p != back; }))
            << "the long text reaches the bar";

        list->SetRowText(0, "ab");
        if (c.whole_window) {
            window->Invalidate();
            screen.dispatch();
        }
        const auto after = pixels(window, edge);
        EXPECT_TRUE(std::all_of(after.begin(), after.end(), [&](uint32_t p) { return p == back; }))
            << "glyph pixels of the long text are left beside the bar";
        delete window;
        window = nullptr;
    }
}

TEST_F(ListHost, OldStyleListIsBlackOnWhiteWithoutFillerRows) {
    // Set before the list is made, together with a background colour that an old-style list must
    // ignore.
    option.b[opts::kOldStyle] = 1;
    bgcolor = 0x0000FFFF;
    UListBox* list = make_list(2, 0);
    COLOR text = 0, back = 0;
    list->RowColors(0, &text, &back);
    EXPECT_EQ(back, COLOR(0x0BFFFFFF));
    EXPECT_EQ(text, COLOR(0x07000000));
    // Gives the window a grey of its own, so that white list rows and bare window can be told
    // apart.
    setviewbackcolor(window, 0x00808080);
    window->Invalidate();
    screen.dispatch();
    EXPECT_EQ(pixel(window, 150, int(row_y(list, 1))), 0xFFFFFFu);
    // Row 5 of a list of two: nothing is filled there.
    EXPECT_EQ(pixel(window, 150, int(row_y(list, 5))), 0x808080u) << "below the rows the window shows";
}

// ------------------------------------------------------------ drop targets

class SinkHost : public ListHost {
protected:
    // The task-window point of a point of the window.
    PWR_CPoint task_point(float x, float y) {
        PNT p{int16_t(y), int16_t(x)};
        // Changes the point in place from the window's coordinates to the task window's, which is
        // what RowAt expects.
        xvt_vobj_translate_points(window->GetXVTWindow(), PWR_CObjectRWC::GetG()->GetTaskWin()->GetXVTWindow(), &p,
                                  1);
        return PWR_CPoint(p);
    }
};

TEST_F(SinkHost, RowsGapsExclusionsAndTheRedRow) {
    UListBox* list = make_list(10, 0);
    UListDragSink sink(list, ListWindow::kDrop);
    const int rh = list->itsRowHeight;
    // The y is in the window, whose list starts at 10 with rows from 12 on.
    auto at = [&](float y) { return sink.RowAt(task_point(50, y), 1); };
    EXPECT_EQ(at(10 + 3 * rh + 3), 3);
    sink.itsGapMode = 1;
    // Gap n lies above row n, so the lower half of row 3 gives 4 and the space after ten rows
    // gives 10.
    EXPECT_EQ(at(10 + 3 * rh + rh - 2), 4) << "the lower half of row 3: the gap below it";
    EXPECT_EQ(at(10 + 10 * rh + 2), 10) << "below the last row: the gap after it";
    sink.itsGapMode = 0;
    // One bit for each row, counted from the lowest: bit 3 shuts out row 3.
    sink.itsExcludedRows = 1u << 3;
    EXPECT_EQ(at(10 + 3 * rh + 3), -1);
    sink.itsExcludedRows = 0;
    list->SetRedRow(5);
    EXPECT_EQ(at(10 + 3 * rh + 3), -1) << "with a red row only that row";
    EXPECT_EQ(at(10 + 5 * rh + 3), 5);
}

TEST_F(SinkHost, ADragFromOneListDropsOnTheRowOfAScrolledList) {
    UListBox* from = make_list(4, 0, kSelect, 100);
    auto* to = new UListBox(window, PWR_CRect(220, 10, 380, 110), 0);
    to->IListBox(nullptr, 0, 1, 1, 8001, kNull, 1, 0);
    for (int i = 0; i < 20; ++i) to->AddRow("target " + std::to_string(i));
    const int rh = to->itsRowHeight;
    // Puts row 5 at the top, so that visible rows and list rows differ in the checks below.
    to->SetScrollingOrigin(PWR_CPoint(0, float(-5 * rh)));
    UListDragSink sink(to, ListWindow::kDrop);
    PWR_CDragSource source(from);
    source.RegisterSink(&sink);
    window->itsMouseManager->RegisterMouseHandler(&source);
    // Lets the window's DoCommand start the drag when the select command comes.
    window->source = &source;
    screen.dispatch();
    const PWR_CRect area = to->GetFrame();
    // The picture before any mark, to compare with during the drag and after it.
    const auto clean = pixels(window, area);

    mouse(E_MOUSE_DOWN, 50, row_y(from, 1));
    // Leaving the pressed row makes the list send kSelect, and the window starts the drag from
    // that command.
    mouse(E_MOUSE_MOVE, 50, row_y(from, 2));
    EXPECT_TRUE(source.IsDragging()) << "the select command began the drag";
    // The list's top, its border, two whole rows and half a row: the middle of the third visible
    // row.
    const float third = float(10 + 2 + 2 * rh + rh / 2);
    mouse(E_MOUSE_MOVE, 300, third);
    // The highlight counts visible rows, so it is 2 here although the drop below reports row 7.
    EXPECT_EQ(sink.itsHighlight, 2);
    EXPECT_NE(pixels(window, area), clean) << "the mark shows";
    // Another move inside the same row; it too may leave no trace after the drop.
    mouse(E_MOUSE_MOVE, 302, third + 1);
    mouse(E_MOUSE_UP, 300, third);
    EXPECT_EQ(window->dropped, (std::vector<int>{7})) << "scrolled by 5: the third visible row is row 7";
    // The target list's own command 8001 is absent: the release belongs to the drag and not to the
    // list under the pointer.
    EXPECT_EQ(window->got, (std::vector<long>{kCommand, kSelect, ListWindow::kDrop}));
    EXPECT_EQ(sink.itsHighlight, -1);
    EXPECT_EQ(pixels(window, area), clean) << "every mark drawn was removed";
    EXPECT_EQ(screen.trapped_by(), NULL_WIN);
}

TEST_F(SinkHost, RectSinkSendsItsCommandsButNoNullOne) {
    make_list(1, 0);
    struct Got {
        long command;
        int32_t data;
    };
    class Target : public UTabWindow {
    public:
        using UTabWindow::UTabWindow;
        void DoCommand(long command, void* data) override {
            // Command 11 comes with area data and 10 with point data, so the command must choose
            // the cast.
            int32_t d = command == 11 ? static_cast<URectAreaData*>(data)->data : static_cast<URectPointData*>(data)->data;
            got.push_back({command, d});
        }
        std::vector<Got> got;
    };
    auto* target = new Target(&doc, PWR_CRect(50, 400, 250, 500), "Target", WSF_NONE, W_DOC, 0);
    // The commands are 10 for the drop, 11 for entering and 11 for leaving; moving about inside
    // has the null one.
    URectDragSink sink(target, PWR_CRect(10, 10, 100, 60), 10, 11, 11, kNull);
    PWR_CDragSource source(nullptr);
    source.RegisterSink(&sink);
    window->itsMouseManager->RegisterMouseHandler(&source);
    // Starts the drag directly, with no list or press involved; 42 is the data each command must
    // bring.
    source.DoDrag(0, 42, window, CURSOR_PLUS);
    // Points of the target window, vertical part first: 30, 30 is inside the rectangle, while 200
    // down is below its bottom at 60.
    PNT in{30, 30}, out{200, 150};
    // The mouse events are posted to the other window, so the points are changed into its
    // coordinates.
    xvt_vobj_translate_points(target->GetXVTWindow(), window->GetXVTWindow(), &in, 1);
    xvt_vobj_translate_points(target->GetXVTWindow(), window->GetXVTWindow(), &out, 1);
    mouse(E_MOUSE_MOVE, in.h, in.v);
    mouse(E_MOUSE_MOVE, in.h + 1, in.v);
    mouse(E_MOUSE_MOVE, out.h, out.v);
    mouse(E_MOUSE_MOVE, in.h, in.v);
    // The drop sends the leave command first and then its own, which makes the last two entries 11
    // and 10.
    mouse(E_MOUSE_UP, in.h, in.v);
    std::vector<long> commands;
    for (const Got& g : target->got) {
        commands.push_back(g.command);
        EXPECT_EQ(g.data, 42);
    }
    EXPECT_EQ(commands, (std::vector<long>{11, 11, 11, 11, 10})) << "enter, leave, enter, leave, drop; no over";
}

TEST_F(ListHost, ListButtonKeepsBlackOnWhite) {
    // Set before the button is made, to show that the button does not take it over.
    bgcolor = 0x0000FFFF;
    make_list(1, 0);
    PWR_CStringCollection items;
    items.Add("Home");
    items.Add("Visitors");
    auto* button = new UListButton(window, PWR_CRect(10, 250, 150, 270), items, 1, 4001);
    EXPECT_EQ(button->GetEnvironment().GetBackColor(), COLOR(0x0BFFFFFF));
    EXPECT_EQ(button->GetEnvironment().GetForeColor(), COLOR(0x07000000));
    EXPECT_EQ(button->GetSelectPosition(), 1);
    EXPECT_EQ(button->GetCommand(), 4001);
    PWR_CStringCollection other;
    other.Add("AL");
    EXPECT_EQ(button->IListButton(other, 0), 1);
    // The new items replace Home and Visitors and are not added to them.
    EXPECT_EQ(button->GetNumItems(), 1);
}

}  // namespace
