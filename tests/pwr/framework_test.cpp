// The framework's pieces on the host copy (the local binding over a
// headless screen of the test's own), where the scenario of both copies
// does not reach: values, type records, environments, drag and drop, the
// toolbar, ownership, and the binding's refusal of handles it never made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pwr/application.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/native.h"
#include "platform/pwr/scroller.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/toolbar.h"
#include "platform/pwr/window.h"
#include "platform/xvt/axvt.h"
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/binding.h"
#include "platform/xvt/util/clock.h"

namespace {

// Covers union, intersection, shifting, inflating and conversion of the rectangle type. Each
// expected rectangle is written out in numbers, so a change in the arithmetic shows at once.
TEST(FrameworkValues, RectanglesUniteMoveAndMeet) {
    struct Case {
        PWR_CRect a, b, unite, meet;
    };
    // The columns are a, b, their union and their intersection. Overlapping: the union takes the
    // outermost edges, 0, 0, 20, 15, and the meet the innermost, 5, 5, 10, 10. Apart: the union
    // spans the gap between the two, while the meet equals a default-built rectangle.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 15}, {0, 0, 20, 15}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 30, 30}, {}},
        {{}, {2, 3, 4, 5}, {2, 3, 4, 5}, {}},  // an empty rectangle adds nothing
    };
    for (const Case& c : cases) {
        PWR_CRect u = c.a;
        u += c.b;
        EXPECT_EQ(u, c.unite);
        EXPECT_EQ(c.a & c.b, c.meet);
    }
    // The shift by (5, -2) gives (6, 0, 16, 20) and the opposite shift brings back (1, 2, 11, 22).
    // Inflating by negative amounts then shrinks both sides: left 2, right 10, top 4, bottom 20.
    PWR_CRect r(1, 2, 11, 22);
    r += PWR_CPoint(5, -2);
    EXPECT_EQ(r, PWR_CRect(6, 0, 16, 20));
    r -= PWR_CPoint(5, -2);
    r.Inflate(-1, -2);
    EXPECT_EQ(r, PWR_CRect(2, 4, 10, 20));
    // Conversion to whole pixels rounds to the nearest: 1.4 becomes 1 and 2.6 becomes 3. Plain
    // truncation would give 2 for the top and fail here.
    RCT x = PWR_CRect(1.4f, 2.6f, 30, 40).ToRCT();
    EXPECT_EQ((std::vector<int>{x.left, x.top, x.right, x.bottom}), (std::vector<int>{1, 3, 30, 40}));
}

TEST(FrameworkValues, TypeRecordsKnowTheirBases) {
    // A cast is allowed to a direct or a remoter base, and refused to a type off the line: the
    // button is a view but no subview, while a window is a subview.
    EXPECT_TRUE(PWR_NButton::TypeInfo().CanCast(PWR_CView::TypeInfo()));
    EXPECT_TRUE(PWR_NButton::TypeInfo().CanCast(PWR_CObjectRWC::TypeInfo()));
    EXPECT_FALSE(PWR_NButton::TypeInfo().CanCast(PWR_CSubview::TypeInfo()));
    EXPECT_TRUE(PWR_CWindow::TypeInfo().CanCast(PWR_CSubview::TypeInfo()));
    EXPECT_TRUE(PWR_CText::TypeInfo().IsSame(PWR_CText::TypeInfo()));
    EXPECT_NE(PWR_CText::TypeInfo().GetId(), PWR_CView::TypeInfo().GetId());
    EXPECT_STREQ(PWR_CScroller::TypeInfo().GetName(), "PWR_CScroller");
}

TEST(FrameworkValues, EnvironmentBecomesDrawingTools) {
    // The wire frame's form: hollow brush, solid pen, exclusive-or.
    PWR_CEnvironment env(COLOR_WHITE, COLOR_BLACK, COLOR_WHITE, PAT_HOLLOW, COLOR_BLACK, PAT_SOLID, 1,
                         PWR_CObjectRWC::GetG()->GetSTDFont(), M_XOR, P_SOLID, 0, COLOR_WHITE, COLOR_BLACK,
                         COLOR_WHITE, COLOR_BLACK);
    // The environment is one set of colours, patterns, mode and font; the drawing tools are
    // derived from it as brush, pen, mode and back colour, so each part is checked apart.
    DRAW_CTOOLS t = env.GetDrawTools();
    EXPECT_EQ(t.brush.pat, PAT_HOLLOW);
    EXPECT_EQ(t.pen.pat, PAT_SOLID);
    EXPECT_EQ(t.pen.width, 1);
    EXPECT_EQ(t.mode, M_XOR);
    EXPECT_EQ(t.back_color, COLOR_WHITE);
    // The monochrome set is used when the screen has no colour.
    env.SetColor(COLOR_LTGRAY, COLOR_BLUE, COLOR_LTGRAY, COLOR_BLUE, COLOR_WHITE, COLOR_BLACK, COLOR_WHITE,
                 COLOR_BLACK);
    // SetColor takes four colours for a colour screen and then four for a monochrome one. The same
    // environment answers blue now and black after the switch below, without being set again.
    EXPECT_EQ(env.GetForeColor(), COLOR_BLUE);
    // The flag is static and so shared by all environments in the process. It must be set back to
    // true before the test ends, or later tests would draw with the monochrome set.
    PWR_CEnvironment::itIsColor = false;
    EXPECT_EQ(env.GetForeColor(), COLOR_BLACK);
    EXPECT_EQ(env.GetDrawTools().back_color, COLOR_WHITE);
    PWR_CEnvironment::itIsColor = true;
}

// A window of the framework on the host copy's screen.
class HostFramework : public ::testing::Test {
protected:
    // The screen is attached before the window below is made.
    struct Attached {
        // The member screen is already constructed when this body runs, although it is declared
        // below, so the binding receives a live screen.
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };
    // The order matters: the window goes while the binding still has a screen, then the count is
    // compared, so that refusals during the destruction are seen too, and the screen is detached
    // last.
    void TearDown() override {
        // A test that has deleted the window itself leaves win null, and deleting a null pointer
        // does nothing.
        delete win;
        EXPECT_EQ(dvv::binding_foreign_handles(), foreign_expected);
        // The copy ends: its standard font goes with the binding's handles.
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
    }
    // The framework holds the binding's handles and the headless screen has its own. Events and
    // checks on the screen need this translation; the binding's calls take the handle from
    // GetXVTWindow().
    WINDOW screen_win() const { return dvv::binding_screen_window(win->GetXVTWindow()); }

    // Members are initialised in the order of declaration, so this one must stay above win.
    Attached attached;
    hs::Screen& screen = attached.screen;
    PWR_CWindow* win = new PWR_CWindow(nullptr, PWR_CRect(10, 10, 310, 210), "Test");
    // A test that provokes refusals on purpose sets this to their number; for the others a single
    // unknown handle fails TearDown.
    long foreign_expected = 0;
};

// Three calls with a wrong handle must each return without harm, leave a line in the log and raise
// the count by one.
TEST_F(HostFramework, HandlesTheBindingNeverMadeAreRefusedLoggedAndCounted) {
    WINDOW bogus = reinterpret_cast<WINDOW>(uintptr_t(0x1234));
    xvt_vobj_set_title(bogus, "x");
    EXPECT_EQ(xvt_vobj_get_title(bogus, nullptr, 0), nullptr);
    xvt_font_set_size(reinterpret_cast<XVT_FNTID>(win->GetXVTWindow()), 12);  // a window is no font
    // Set before the ASSERT below, which leaves the test on failure; TearDown then still compares
    // with the right number.
    foreign_expected = 3;
    ASSERT_EQ(dvv::binding_log().size(), 3u);
    EXPECT_NE(dvv::binding_log()[0].find("xvt_vobj_set_title"), std::string::npos);
    // A control of a window that has gone is refused, but it was the binding's.
    auto* other = new PWR_CWindow(nullptr, PWR_CRect(0, 0, 100, 100), "Other");
    auto* ok = new PWR_NButton(other, PWR_CRect(5, 5, 50, 25), "OK");
    // The handle is read while the button still exists. After Close() only this value is used, not
    // the pointers other and ok.
    WINDOW ctl = ok->GetXVTControl();
    other->Close();
    xvt_vobj_set_title(ctl, "gone");
    // The count stays at 3, because a handle that has gone stale is told apart from one that was
    // never made.
    EXPECT_EQ(dvv::binding_foreign_handles(), 3);
}

TEST_F(HostFramework, DeletingViewsAndWindowsTakesTheirPartsAlong) {
    auto* box = new PWR_CSubview(win, PWR_CRect(10, 10, 100, 100));
    auto* edit = new PWR_NEditControl(box, PWR_CRect(20, 20, 90, 40));
    // Giving the edit control the focus makes the window hold a pointer to it, which the deletion
    // of its parent must clear.
    win->SetKeyFocus(edit);
    WINDOW ctl = dvv::binding_screen_window(edit->GetXVTControl());
    ASSERT_TRUE(screen.valid(ctl));
    delete box;  // its subviews and their controls go with it
    EXPECT_TRUE(win->GetSubviews().empty());
    // Without this the window would send the next key to a deleted view.
    EXPECT_EQ(win->GetKeyFocus(), nullptr);
    EXPECT_FALSE(screen.valid(ctl));
    // Read before the delete, since screen_win() goes through win.
    WINDOW w = screen_win();
    delete win;
    // TearDown deletes win as well; null keeps it from deleting the window twice.
    win = nullptr;
    EXPECT_FALSE(screen.valid(w));
}

// A label made from a point has no size of its own, so its frame must follow the text and be
// measured again when the font changes.
TEST_F(HostFramework, ATextPlacedAtAPointTakesTheSizeOfItsTextInItsNewFont) {
    auto* label = new PWR_CText(win, PWR_CPoint(5, 5), "The visitors ask: bring in the reliever?");
    PWR_CFont big("fixed", 0, 24);
    label->SetFont(big);
    // The font is mapped to the window before its metrics are read, and the expected size is taken
    // from these metrics instead of fixed numbers, so the test holds for whatever font the screen
    // supplies.
    big.Map(win->GetXVTWindow());
    int leading = 0, ascent = 0, descent = 0;
    big.GetMetrics(win->GetXVTWindow(), &leading, &ascent, &descent);
    EXPECT_EQ(label->GetFrame().Right() - label->GetFrame().Left(),
              float(big.GetTextWidth(win->GetXVTWindow(), label->GetText().str())));
    EXPECT_EQ(label->GetFrame().Bottom() - label->GetFrame().Top(), float(leading + ascent + descent));
}

// A sink that writes down what it hears.
struct Sink : PWR_CDragSink {
    using PWR_CDragSink::PWR_CDragSink;
    void Enter(PWR_CDragSource*, const PWR_CPoint&) override { heard.push_back("enter"); }
    void Leave(PWR_CDragSource*, const PWR_CPoint&) override { heard.push_back("leave"); }
    void Drop(PWR_CDragSource*, const PWR_CPoint&, long data) override {
        heard.push_back("drop " + std::to_string(data));
    }
    // Calls in the order they came, so a test can compare the whole sequence at once and catch a
    // missing, doubled or misplaced call.
    std::vector<std::string> heard;
};

TEST_F(HostFramework, ADragVisitsTheSinksAndDropsOnTheOneUnderThePointer) {
    auto* from = new PWR_CRectangle(win, PWR_CRect(10, 10, 50, 50));
    auto* near = new PWR_CRectangle(win, PWR_CRect(100, 10, 140, 50));
    auto* far = new PWR_CRectangle(win, PWR_CRect(200, 10, 240, 50));
    Sink a(near), b(far);
    PWR_CDragSource source(from);
    // The source knows only the sinks registered with it, and it gets the mouse through the
    // window's mouse manager. Both links must stand before the drag starts.
    source.RegisterSink(&a);
    source.RegisterSink(&b);
    win->SetMouseManager(new PWR_CMouseManager(win));
    win->GetMouseManager()->RegisterMouseHandler(&source);
    // The second argument is the data that reaches the sink's Drop, seen below as "drop 6004".
    source.DoDrag(0, 6004, win, 7281);
    EXPECT_EQ(screen.trapped_by(), screen_win());
    auto mouse = [&](int16_t type, int16_t x) {
        EVENT ev{};
        ev.type = type;
        // A PNT holds the vertical coordinate first, so this is y 30, which lies within all three
        // rectangles; only x decides which sink is hit.
        ev.v.mouse.where = PNT{30, x};
        screen.post(screen_win(), ev);
        screen.dispatch();
    };
    // At 120 the pointer enters a; at 130 it is still inside 100 to 140, so no second "enter" is
    // sent; at 220 it leaves a and enters b. The release at the same place drops on b alone.
    mouse(E_MOUSE_MOVE, 120);
    mouse(E_MOUSE_MOVE, 130);
    mouse(E_MOUSE_MOVE, 220);
    mouse(E_MOUSE_UP, 220);
    EXPECT_EQ(a.heard, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"enter", "leave", "drop 6004"}))
        << "the sink takes its marks away before the drop";
    EXPECT_FALSE(source.IsDragging());
    // The drag trapped the pointer for the window; a trap left behind would keep later mouse
    // events from other windows.
    EXPECT_EQ(screen.trapped_by(), NULL_WIN);
}

// A view that counts the moves it gets.
struct MoveCounter : PWR_CView {
    using PWR_CView::PWR_CView;
    void DoMouseMove(const PWR_CPoint&, short, bool, bool) override { ++moves; }
    int moves = 0;
};

TEST_F(HostFramework, MovesOutsideTheMaskArriveOnlyWhileAPressIsFollowed) {
    auto* view = new MoveCounter(win, PWR_CRect(10, 10, 100, 100));
    // The point 50, 50 lies inside the view, so the mask alone decides whether the move arrives.
    win->SetEventMask(EVENT_MASK(EM_ALL & ~XVT_EVENT_BIT(E_MOUSE_MOVE)));
    auto move = [&] {
        EVENT ev{};
        ev.type = E_MOUSE_MOVE;
        ev.v.mouse.where = PNT{50, 50};
        screen.post(screen_win(), ev);
        screen.dispatch();
    };
    move();
    EXPECT_EQ(view->moves, 0);
    win->CaptureMouse(view);
    move();
    EXPECT_EQ(view->moves, 1) << "the view holding the capture follows the pointer";
    // Releasing the capture puts the mask back in force, so the third move is not counted.
    win->ReleaseMouse();
    move();
    EXPECT_EQ(view->moves, 1);
}

// A window whose menu commands are written down.
class MenuWindow : public PWR_CWindow {
public:
    // The last argument names the menu resource, so a menu with the number 3900 must be registered
    // before a MenuWindow is made.
    MenuWindow() : PWR_CWindow(nullptr, PWR_CRect(10, 10, 310, 210), "Menus", WSF_NONE, W_DOC, 3900) {}
    void DoMenuCommand(MENU_TAG tag, bool, bool) override { tags.push_back(tag); }
    std::vector<MENU_TAG> tags;
};

TEST_F(HostFramework, ToolbarButtonsIssueTheirMenuCommandUnlessTheMirrorHoldsItDisabled) {
    // Static storage keeps the texts and the item arrays alive for longer than this test runs.
    // Each item array ends with an entry whose tag is 0.
    static char file[] = "File", open[] = "Open", save[] = "Save";
    static MENU_ITEM items[] = {{3901, open, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
                                {3902, save, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
                                {0, nullptr, 0, FALSE, FALSE, FALSE, FALSE, nullptr}};
    static MENU_ITEM bar[] = {{3900, file, 0, TRUE, FALSE, FALSE, FALSE, items},
                              {0, nullptr, 0, FALSE, FALSE, FALSE, FALSE, nullptr}};
    ASSERT_TRUE(axvt_res_add_menu(3900, bar));
    auto* mw = new MenuWindow();
    auto* tools = new PWR_CToolBar(mw);
    tools->IToolBar(2, 5, COLOR_LTGRAY, COLOR_LTGRAY, COLOR_GRAY);
    auto* open_button = new PWR_CMenuButton(tools, 3901, nullptr);
    tools->AddSeparator();
    auto* save_button = new PWR_CMenuButton(tools, 3902, nullptr);
    // The separator must widen the gap: without it the second button could start right after the
    // usual spacing.
    EXPECT_GT(save_button->GetFrame().Left(), open_button->GetFrame().Right() + 2);
    mw->GetMenuBar()->SetEnabled(3902, false);
    // The buttons take their state from the menu bar here. Item 3902 was disabled just before, so
    // its button goes off, while the button of 3901 stays on.
    tools->UpdateMenuButtons();
    EXPECT_TRUE(open_button->IsEnabled());
    EXPECT_FALSE(save_button->IsEnabled());
    WINDOW sw = dvv::binding_screen_window(mw->GetXVTWindow());
    // Clicks the middle of the view's frame, with the frame's coordinates used directly as those
    // of the window.
    auto press = [&](PWR_CView* v) {
        PWR_CPoint c((v->GetFrame().Left() + v->GetFrame().Right()) / 2, (v->GetFrame().Top() + v->GetFrame().Bottom()) / 2);
        screen.click_at(sw, c.ToPNT());
    };
    press(open_button);
    press(save_button);
    // Both buttons were pressed but only one command came: the press on the disabled one ends in
    // the button.
    EXPECT_EQ(mw->tags, (std::vector<MENU_TAG>{3901}));
    // And the menu itself: a disabled item's command is dropped too.
    EVENT ev{};
    ev.type = E_COMMAND;
    ev.v.cmd.tag = 3902;
    // This event goes to the window without passing through a button, so the refusal has to come
    // from the window's own handling of commands.
    screen.post(sw, ev);
    screen.dispatch();
    EXPECT_EQ(mw->tags, (std::vector<MENU_TAG>{3901}));
    delete mw;
}

// A menu button with hint commands: the pointer moved onto it sends the
// window its hint command, moved off it the clear command; a disabled
// button gives no hint.
TEST_F(HostFramework, ThePointerOnAToolbarButtonSendsItsHintAndOffItTheClear) {
    struct Hinted : PWR_CWindow {
        Hinted() : PWR_CWindow(nullptr, PWR_CRect(10, 10, 310, 210), "Hinted") {}
        void DoCommand(long command, void*) override { commands.push_back(command); }
        std::vector<long> commands;
    };
    auto* w = new Hinted();
    auto* tools = new PWR_CToolBar(w);
    tools->IToolBar(2, 5, COLOR_LTGRAY, COLOR_LTGRAY, COLOR_GRAY);
    auto* first = new PWR_CMenuButton(tools, 3901, nullptr);
    auto* second = new PWR_CMenuButton(tools, 3902, nullptr);
    first->SetHintCommands(730, 729);
    second->SetHintCommands(731, 729);
    // Disabled before any move, so neither its 731 nor a clear command of its own may show up.
    second->Disable();
    WINDOW sw = dvv::binding_screen_window(w->GetXVTWindow());
    auto move = [&](PWR_CPoint p) {
        EVENT ev{};
        ev.type = E_MOUSE_MOVE;
        ev.v.mouse.where = p.ToPNT();
        screen.post(sw, ev);
        screen.dispatch();
    };
    auto centre = [](PWR_CView* v) {
        return PWR_CPoint((v->GetFrame().Left() + v->GetFrame().Right()) / 2,
                          (v->GetFrame().Top() + v->GetFrame().Bottom()) / 2);
    };
    // The first move sends 730 and the second, on the same button, nothing. Moving to the disabled
    // button sends the first one's 729, and leaving that button adds nothing, which gives 730,
    // 729.
    move(centre(first));
    move(centre(first));
    move(centre(second));
    move(PWR_CPoint(150, 150));
    EXPECT_EQ(w->commands, (std::vector<long>{730, 729}));
    delete w;
}

// The menu commands no window or document takes end at the application:
// quit (32009) closes it, as its File menu's "Exit" says; others change
// nothing.
TEST_F(HostFramework, QuitAtTheEndOfTheMenuChainClosesTheApplication) {
    struct Closing : PWR_CApplication {
        int closes = 0;
        // Counts the request and answers true without calling the base, so nothing is really
        // closed and the test can go on.
        bool DoClose() override { return ++closes, true; }
    } app;
    app.DoMenuCommand(3901, false, false);
    EXPECT_EQ(app.closes, 0);
    app.DoMenuCommand(32009, false, false);
    EXPECT_EQ(app.closes, 1);
}

// A window that writes down its timers and commands.
class Recorder : public PWR_CWindow {
public:
    Recorder() : PWR_CWindow(nullptr, PWR_CRect(10, 10, 310, 210), "Recorder") {}
    void DoTimer(long id) override { timers.push_back(id); }
    void DoCommand(long command, void*) override { commands.push_back(command); }
    std::vector<long> timers, commands;
};

TEST_F(HostFramework, TimersRunOnTheInjectableClock) {
    TslFakeClock clock;
    // The fake clock goes in before the timer is created, so that its due time is counted in fake
    // time. The old clock is kept to be put back.
    TslClock* before = tsl_set_clock(&clock);
    auto* r = new Recorder();
    long id = xvt_timer_create(r->GetXVTWindow(), 250);
    ASSERT_GT(id, 0);
    xvt_app_process_pending_events();
    EXPECT_TRUE(r->timers.empty());
    // Exactly the interval: a timer is due when the full 250 have passed, not one tick later. It
    // fires only when pending events are processed.
    clock.advance(250);
    xvt_app_process_pending_events();
    EXPECT_EQ(r->timers, std::vector<long>{id});
    // The 1000 that follow would be enough for four more intervals, so a timer that survived the
    // destroy would show in the count.
    xvt_timer_destroy(id);
    clock.advance(1000);
    xvt_app_process_pending_events();
    EXPECT_EQ(r->timers.size(), 1u);
    delete r;
    // The fake clock is a local of this test and must not stay installed after it returns.
    tsl_set_clock(before);
}

TEST_F(HostFramework, ASizableWireFrameMovesTheEdgeUnderThePress) {
    auto* r = new Recorder();
    auto* box = new PWR_CRectangle(r, PWR_CRect(50, 50, 100, 100));
    PWR_CWireFrame frame(box, true);
    r->SetMouseManager(new PWR_CMouseManager(r));
    r->GetMouseManager()->RegisterMouseHandler(&frame);
    // The point is 2 from the right and 2 from the bottom edge of the box, near enough to take
    // hold of both; the middle of the box holds none.
    EXPECT_EQ(frame.EdgesAt(PWR_CPoint(98, 98)), PWR_CWireFrame::RIGHT | PWR_CWireFrame::BOTTOM);
    EXPECT_EQ(frame.EdgesAt(PWR_CPoint(75, 75)), 0);
    WINDOW sw = dvv::binding_screen_window(r->GetXVTWindow());
    auto mouse = [&](int16_t type, int16_t x, int16_t y) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = PNT{y, x};
        screen.post(sw, ev);
        screen.dispatch();
    };
    // The press takes the right and bottom edges, and the pointer travels 30 across and 20 down.
    // These edges go from 100 to 130 and 120, while left and top stay at 50.
    mouse(E_MOUSE_DOWN, 98, 98);
    mouse(E_MOUSE_MOVE, 128, 118);
    mouse(E_MOUSE_UP, 128, 118);
    EXPECT_EQ(box->GetFrame(), PWR_CRect(50, 50, 130, 120));
    EXPECT_EQ(r->commands, std::vector<long>{PWR_CMD_VIEW_SIZED});
    // A press that moves nothing sends nothing.
    mouse(E_MOUSE_DOWN, 70, 70);
    mouse(E_MOUSE_UP, 70, 70);
    EXPECT_EQ(r->commands.size(), 1u);
    delete r;
}

TEST_F(HostFramework, ListBoxesSendTheirCommandOrDoubleCommand) {
    auto* r = new Recorder();
    auto* list = new PWR_NListBox(r, PWR_CRect(10, 10, 150, 120));
    PWR_CStringCollection rows;
    // Rows keep the order in which they were added and count from 0, so "Lopez" is item 1.
    for (const char* t : {"Ortiz", "Lopez", "Hart"}) rows.Add(t);
    list->Insert(rows);
    list->SetCommand(6001);
    list->SetDoubleCommand(6002);
    EXPECT_EQ(list->GetNumItems(), 3);
    EXPECT_EQ(list->GetItem(1), "Lopez");
    // The second argument limits the length of the text returned. An index past the end, as 7
    // below, gives a null string and no error.
    EXPECT_EQ(list->GetItem(1, 3), "Lop");
    EXPECT_TRUE(list->GetItem(7).isNull());
    WINDOW ctl = dvv::binding_screen_window(list->GetXVTControl());
    screen.select_row(ctl, 2);
    // The last argument makes it a double click: it sends 6002 alone, without 6001 before it, and
    // the selection moves from row 2 to row 0.
    screen.select_row(ctl, 0, true);
    EXPECT_EQ(r->commands, (std::vector<long>{6001, 6002}));
    EXPECT_EQ(list->GetFirstSelectedItem(), "Ortiz");
    EXPECT_TRUE(PWR_NListBox::TypeInfo().CanCast(PWR_CNativeSelectList::TypeInfo()));
    delete r;
}

// A window whose OK button closes it from inside the button's own handler.
class Closing : public PWR_CWindow {
public:
    // The window keeps the pointer and writes through it when it is destroyed, so the caller's
    // flag must outlive the window.
    explicit Closing(bool* gone) : PWR_CWindow(nullptr, PWR_CRect(10, 10, 210, 110), "Closing"), gone_(gone) {
        new PWR_NButton(this, PWR_CRect(10, 10, 80, 30), "OK", 2001);
    }
    ~Closing() override { *gone_ = true; }
    void DoCommand(long command, void*) override {
        // Close() runs while the button's handler is still on the stack, so the objects have to
        // survive until that handler has returned.
        if (command == 2001) Close();
    }
    void DoKey(const PWR_CKey& key) override { keys.push_back(key.GetCharacter()); }
    std::vector<int> keys;

private:
    bool* gone_;
};

TEST_F(HostFramework, AWindowClosedFromItsOwnControlGoesOnceTheHandlerReturns) {
    bool gone = false;
    auto* w = new Closing(&gone);
    // Read before the click: afterwards w points to a deleted window.
    WINDOW sw = dvv::binding_screen_window(w->GetXVTWindow());
    ASSERT_TRUE(screen.click(screen.find_control(sw, "OK")));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(screen.valid(sw));
    // The framework's own table must forget the window too, or a later lookup would return a
    // dangling pointer.
    EXPECT_EQ(PWR_CWindow::Find(dvv::binding_handle_of(sw)), nullptr);
}

TEST_F(HostFramework, EventsOutsideTheWindowsMaskChangeNothing) {
    bool gone = false;
    auto* w = new Closing(&gone);
    WINDOW sw = dvv::binding_screen_window(w->GetXVTWindow());
    // Keys go to the window with the focus. 'a' is sent under the full mask first, to prove that
    // keys do arrive before the mask is narrowed.
    screen.set_focus(sw);
    screen.key('a');
    w->SetEventMask(EM_ALL & ~XVT_EVENT_BIT(E_CHAR) & ~XVT_EVENT_BIT(E_CLOSE));
    screen.key('b');
    screen.close(sw);
    EXPECT_EQ(w->keys, std::vector<int>{'a'});
    EXPECT_FALSE(gone);
    // The mask holds back events, not the destructor: the window still goes when its object is
    // deleted.
    delete w;
    EXPECT_TRUE(gone);
}

}  // namespace
