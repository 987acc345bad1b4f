// The window system's event rules, control state and the script interface.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/xvt/api/tx.h"
#include "platform/xvt/screen/screen.h"
#include "platform/xvt/util/clock.h"

namespace screen_test {

namespace {

using hs::Screen;

RCT rct(int left, int top, int right, int bottom) {
    RCT r;
    r.left = static_cast<int16_t>(left);
    r.top = static_cast<int16_t>(top);
    r.right = static_cast<int16_t>(right);
    r.bottom = static_cast<int16_t>(bottom);
    return r;
}

// Every event that reached a handler, as text.
struct Log {
    std::vector<std::string> lines;
    std::map<WINDOW, std::string> names;

    hs::Handler handler(std::string name) {
        return [this, name](WINDOW, EVENT* ev) {
            lines.push_back(name + " " + text(*ev));
            return 0L;
        };
    }
    static std::string text(const EVENT& ev) {
        switch (ev.type) {
            case E_CREATE: return "create";
            case E_DESTROY: return "destroy";
            case E_FOCUS: return ev.v.active.active ? "focus on" : "focus off";
            case E_SIZE: return "size " + std::to_string(ev.v.size.width) + "x" + std::to_string(ev.v.size.height);
            case E_UPDATE: {
                const RCT& r = ev.v.update.rct;
                return "update " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                       "," + std::to_string(r.bottom);
            }
            case E_CLOSE: return "close";
            case E_MOUSE_DOWN: return "down " + std::to_string(ev.v.mouse.where.h) + "," + std::to_string(ev.v.mouse.where.v);
            case E_MOUSE_UP: return "up";
            case E_MOUSE_DBL: return "dbl";
            case E_CHAR: return std::string("char ") + static_cast<char>(ev.v.chr.ch);
            case E_VSCROLL: return "vscroll " + std::to_string(ev.v.scroll.what);
            case E_COMMAND: return "command " + std::to_string(ev.v.cmd.tag);
            case E_TIMER: return "timer " + std::to_string(ev.v.timer.id);
            case E_CONTROL: {
                std::string s = "control " + std::to_string(ev.v.ctl.id);
                if (ev.v.ctl.ci.type == WC_LBOX && ev.v.ctl.ci.v.lbox.dbl_click) s += " dbl";
                if (ev.v.ctl.ci.type == WC_EDIT && ev.v.ctl.ci.v.edit.focus_change)
                    s += ev.v.ctl.ci.v.edit.active ? " focus on" : " focus off";
                if (ev.v.ctl.ci.type == WC_VSCROLL) s += " scroll " + std::to_string(ev.v.ctl.ci.v.scroll.what);
                return s;
            }
            default: return "event " + std::to_string(ev.type);
        }
    }
    std::vector<std::string> take() {
        auto r = lines;
        lines.clear();
        return r;
    }
};

using Lines = std::vector<std::string>;

MENU_ITEM kMenu[] = {
    {100, const_cast<char*>("Play"), 0, TRUE, FALSE, FALSE, FALSE, nullptr},
    {101, const_cast<char*>("Quit"), 0, FALSE, FALSE, FALSE, FALSE, nullptr},
    {0, nullptr, 0, 0, 0, 0, 0, nullptr},
};

// Window A with a button (1), a check box (2), a list (3) and an edit (4),
// and window B above nothing (made first, so A is on top).
struct Desk {
    Screen screen{true};
    Log log;
    WINDOW a{}, b{}, button{}, check{}, list{}, edit{}, sbar{};

    explicit Desk(long mask_a = EM_ALL) {
        b = screen.create_window(W_DOC, rct(300, 10, 400, 110), "B", NULL_WIN, 0, EM_ALL, log.handler("B"));
        a = screen.create_window(W_DOC, rct(10, 10, 210, 160), "A", NULL_WIN, 0, mask_a, log.handler("A"), 0, kMenu);
        button = screen.create_control(WC_PUSHBUTTON, rct(10, 10, 80, 32), "Go", a, 0, 0, 1);
        check = screen.create_control(WC_CHECKBOX, rct(10, 40, 100, 56), "Loud", a, 0, 0, 2);
        list = screen.create_control(WC_LBOX, rct(110, 10, 190, 80), "", a, 0, 0, 3);
        edit = screen.create_control(WC_EDIT, rct(10, 90, 190, 112), "", a, 0, 0, 4);
        sbar = screen.create_control(WC_VSCROLL, rct(192, 10, 200, 80), "", a, 0, 0, 5);
        for (const char* row : {"Anders", "Berit", "Cato"}) screen.list_add(list, -1, row);
        screen.dispatch();
        log.take();
    }
};

TEST(Screen, CreationSendsCreateAtOnceThenSizeFocusAndOneUpdate) {
    Screen s(true);
    Log log;
    WINDOW w = s.create_window(W_DOC, rct(0, 0, 120, 80), "W", NULL_WIN, 0, EM_ALL, log.handler("W"));
    EXPECT_EQ(log.take(), Lines{"W create"});
    s.create_control(WC_PUSHBUTTON, rct(10, 10, 50, 30), "OK", w, 0, 0, 1);  // inside the waiting update
    s.dispatch();
    EXPECT_EQ(log.take(), (Lines{"W size 120x80", "W focus on", "W update 0,0,120,80"}));
    WINDOW hidden = s.create_window(W_DOC, rct(0, 0, 50, 50), "H", NULL_WIN, WSF_INVISIBLE, EM_ALL, log.handler("H"));
    s.dispatch();
    EXPECT_EQ(log.take(), Lines{"H create"});
    s.set_visible(hidden, true);
    s.dispatch();
    EXPECT_EQ(log.take(), (Lines{"H update 0,0,50,50", "W focus off", "H focus on"}));
}

// The screen and task windows span the whole screen and are seldom drawn
// on: they, and a window only cleared, hold no pixels; a snapshot of the
// desktop still shows what a window holding them would.
TEST(Screen, WindowsNothingIsDrawnOnHoldNoPixels) {
    Screen s(true);
    Log log;
    WINDOW w = s.create_window(W_DOC, rct(10, 10, 130, 90), "W", NULL_WIN, 0, EM_ALL, log.handler("W"));
    s.dispatch();
    const auto holds = [&](WINDOW win) { return s.find(win)->canvas->holds_pixels(); };
    EXPECT_FALSE(holds(s.screen_window()));
    EXPECT_FALSE(holds(s.task_window()));
    s.clear(w, COLOR_CYAN);
    EXPECT_FALSE(holds(w));
    const std::vector<uint8_t> cleared = s.desktop_png();
    EXPECT_FALSE(holds(w));
    s.draw_rect(w, rct(0, 0, 120, 80));  // the default tools: a black outline on white
    EXPECT_TRUE(holds(w));
    s.clear(w, COLOR_CYAN);
    EXPECT_EQ(s.desktop_png(), cleared);
    EXPECT_FALSE(holds(s.task_window()));
}

TEST(Screen, UpdatesOfOneWindowMergeAndOthersStayApart) {
    Desk d;
    RCT r1 = rct(0, 0, 10, 10), r2 = rct(50, 20, 60, 40), r3 = rct(5, 5, 15, 15);
    d.screen.invalidate(d.a, &r1);
    d.screen.invalidate(d.b, &r3);
    d.screen.invalidate(d.a, &r2);
    RCT outside = rct(500, 500, 600, 600);
    d.screen.invalidate(d.a, &outside);  // nothing of it lies in the window
    EXPECT_TRUE(d.screen.update_pending(d.a, &r2));
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), (Lines{"A update 0,0,60,40", "B update 5,5,15,15"}));
    d.screen.invalidate(d.a, nullptr);
    d.screen.update(d.a);  // delivered at once
    EXPECT_EQ(d.log.take(), Lines{"A update 0,0,200,150"});
    EXPECT_EQ(d.screen.queued(), 0u);
}

// A window made and then made larger before anything is delivered: the
// update, merged with the one of its making, is painted after both sizes,
// at the larger one; an update merged while nothing of its window came
// after it keeps its place.
TEST(Screen, AnUpdateMergedAfterAResizeComesAfterIt) {
    Screen s(true);
    Log log;
    WINDOW w = s.create_window(W_DOC, rct(0, 0, 120, 80), "W", NULL_WIN, 0, EM_ALL, log.handler("W"));
    WINDOW other = s.create_window(W_DOC, rct(300, 0, 350, 50), "O", NULL_WIN, 0, EM_ALL, log.handler("O"));
    s.move(w, rct(0, 0, 200, 150));
    s.dispatch();
    EXPECT_EQ(log.take(), (Lines{"W create", "O create", "W size 120x80", "W focus on", "O size 50x50", "W focus off",
                                 "O focus on", "O update 0,0,50,50", "W size 200x150", "W update 0,0,200,150"}));
    RCT a = rct(0, 0, 10, 10), b = rct(20, 20, 30, 30);
    s.invalidate(w, &a);
    s.invalidate(other, &a);
    s.invalidate(w, &b);
    s.dispatch();
    EXPECT_EQ(log.take(), (Lines{"W update 0,0,30,30", "O update 0,0,10,10"}));
}

// Each case: how the desk is set up, what the person does, and what reaches
// the handlers.
struct InputCase {
    const char* name;
    long mask_a;
    std::function<void(Desk&)> setup;
    std::function<bool(Desk&)> act;
    bool taken;
    Lines events;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class InputRules : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputRules, DropOrDeliver) {
    const InputCase& c = GetParam();
    Desk d(c.mask_a);
    if (c.setup) c.setup(d);
    d.screen.dispatch();
    d.log.take();
    EXPECT_EQ(c.act(d), c.taken);
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), c.events);
}

const long kNoMouse = EM_ALL & ~(XVT_EVENT_BIT(E_MOUSE_DOWN) | XVT_EVENT_BIT(E_MOUSE_UP));
const long kNoKeys = EM_ALL & ~XVT_EVENT_BIT(E_CHAR);

INSTANTIATE_TEST_SUITE_P(
    Events, InputRules,
    ::testing::Values(
        InputCase{"button", EM_ALL, nullptr, [](Desk& d) { return d.screen.click(d.button); }, true, {"A control 1"}},
        InputCase{"mouse", EM_ALL, nullptr, [](Desk& d) { return d.screen.click_at(d.a, PNT{140, 20}); }, true,
                  {"A down 20,140", "A up"}},
        InputCase{"mouse masked", kNoMouse, nullptr, [](Desk& d) { return d.screen.click_at(d.a, PNT{140, 20}); },
                  true, {}},
        InputCase{"keys masked", kNoKeys, nullptr, [](Desk& d) { return d.screen.type("x"); }, true, {}},
        InputCase{"control event masked", EM_ALL & ~XVT_EVENT_BIT(E_CONTROL), nullptr,
                  [](Desk& d) { return d.screen.click(d.button); }, true, {}},
        InputCase{"disabled control", EM_ALL, [](Desk& d) { d.screen.set_enabled(d.button, false); },
                  [](Desk& d) { return d.screen.click(d.button); }, false, {}},
        InputCase{"hidden control", EM_ALL, [](Desk& d) { d.screen.set_visible(d.check, false); },
                  [](Desk& d) { return d.screen.click(d.check); }, false, {}},
        InputCase{"disabled window", EM_ALL, [](Desk& d) { d.screen.set_enabled(d.a, false); },
                  [](Desk& d) {
                      return d.screen.click(d.button) || d.screen.click_at(d.a, PNT{5, 5}) ||
                             d.screen.select_row(d.list, 0) || d.screen.type("x") || d.screen.choose_menu(d.a, 100);
                  },
                  false, {}},
        InputCase{"trapped elsewhere", EM_ALL, [](Desk& d) { d.screen.trap_pointer(d.b); },
                  [](Desk& d) { return d.screen.click(d.button); }, false,
                  {"B down -245,21", "B up"}},  // the press lands on B, in B's coordinates
        InputCase{"trap on a mouse-blind window", EM_ALL,
                  [](Desk& d) {
                      d.screen.set_event_mask(d.b, kNoMouse);
                      d.screen.trap_pointer(d.b);
                  },
                  [](Desk& d) { return d.screen.click_at(d.a, PNT{140, 20}) && !d.screen.select_row(d.list, 1); }, true,
                  {}},
        InputCase{"trap released", EM_ALL,
                  [](Desk& d) {
                      d.screen.trap_pointer(d.b);
                      d.screen.release_pointer();
                  },
                  [](Desk& d) { return d.screen.click(d.button); }, true, {"A control 1"}},
        InputCase{"modal dialog up", EM_ALL,
                  [](Desk& d) {
                      d.screen.create_window(WD_MODAL, rct(0, 0, 50, 50), "M", NULL_WIN, 0, EM_ALL, d.log.handler("M"));
                  },
                  [](Desk& d) { return d.screen.click(d.button); }, false, {}},
        InputCase{"menu item", EM_ALL, nullptr, [](Desk& d) { return d.screen.choose_menu(d.a, 100); }, true,
                  {"A command 100"}},
        InputCase{"disabled menu item", EM_ALL, nullptr, [](Desk& d) { return d.screen.choose_menu(d.a, 101); }, false,
                  {}},
        InputCase{"menu item enabled later", EM_ALL, [](Desk& d) { d.screen.set_menu_enabled(d.a, 101, true); },
                  [](Desk& d) { return d.screen.choose_menu(d.a, 101); }, true, {"A command 101"}},
        InputCase{"close box", EM_ALL, nullptr, [](Desk& d) { return d.screen.close(d.a); }, true, {"A close"}},
        InputCase{"scroll bar", EM_ALL, nullptr, [](Desk& d) { return d.screen.scroll(d.sbar, VSCROLL, SC_LINE_DOWN, 0); },
                  true, {"A control 5 scroll 2"}},
        InputCase{"keys to a window", EM_ALL, nullptr, [](Desk& d) { return d.screen.type("ok"); }, true,
                  {"A char o", "A char k"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Screen, DestroySendsDestroyToTheWindowThenItsChildrenAndForgetsThem) {
    Desk d;
    WINDOW child = d.screen.create_window(W_PLAIN, rct(0, 0, 20, 20), "", d.a, 0, EM_ALL, d.log.handler("child"));
    d.screen.dispatch();
    d.log.take();
    d.screen.invalidate(d.a, nullptr);
    d.screen.destroy(d.a);
    EXPECT_EQ(d.log.take(), (Lines{"A destroy", "child destroy"}));
    EXPECT_FALSE(d.screen.valid(d.a));
    EXPECT_FALSE(d.screen.valid(child));
    EXPECT_FALSE(d.screen.valid(d.button));
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), Lines{"B focus on"});  // nothing for A is left queued
    EXPECT_FALSE(d.screen.click(d.button));
}

// The next step of a handler's work: due at the next run_timers, the clock
// standing; then every interval, as any timer.
TEST(Screen, ATimerMadeAtOnceIsDueWithoutTheClockMoving) {
    TslFakeClock clock(1000);
    TslClock* old = tsl_set_clock(&clock);
    Desk d;
    EXPECT_EQ(d.screen.timer_create_at_once(d.a, 0), XVT_TIMER_ERROR);
    const long beat = d.screen.timer_create(d.a, 50);
    EXPECT_FALSE(d.screen.first_tick_due());
    const long id = d.screen.timer_create_at_once(d.a, 100);
    EXPECT_TRUE(d.screen.first_tick_due());
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), Lines{"A timer " + std::to_string(id)});
    EXPECT_FALSE(d.screen.first_tick_due());
    clock.advance(99);
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), Lines{"A timer " + std::to_string(beat)});
    clock.advance(1);
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), Lines{"A timer " + std::to_string(id)});
    EXPECT_FALSE(d.screen.first_tick_due());
    tsl_set_clock(old);
}

TEST(Screen, TimersFireOnTheInjectedClock) {
    TslFakeClock clock(1000);
    TslClock* old = tsl_set_clock(&clock);
    Desk d;
    long id = d.screen.timer_create(d.a, 100);
    EXPECT_EQ(d.screen.timer_create(d.a, 0), XVT_TIMER_ERROR);
    d.screen.run_timers();
    clock.advance(99);
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_TRUE(d.log.take().empty());
    clock.advance(350);  // late: one event, not three
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_EQ(d.log.take(), Lines{"A timer " + std::to_string(id)});
    d.screen.timer_destroy(id);
    clock.advance(1000);
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_TRUE(d.log.take().empty());
    tsl_set_clock(old);
}

TEST(Screen, QuestionsAreAnsweredByTheScriptAndRecorded) {
    Screen s(true);
    s.answer_next(1);
    s.answer_next(7);
    EXPECT_EQ(s.ask("Yes", "No", "", "Save the game?"), 1);
    EXPECT_EQ(s.ask("OK", "", "", "Really?"), 0);  // out of range: the only button
    EXPECT_EQ(s.ask("A", "B", "C", "Third?"), 0);   // nothing scripted: the first button
    s.answer_next_text(std::string("Ola"));
    s.answer_next_text(std::nullopt);
    EXPECT_EQ(s.prompt("Name?", "x"), std::optional<std::string>("Ola"));
    EXPECT_EQ(s.prompt("Name?", "x"), std::nullopt);
    EXPECT_EQ(s.prompt("Name?", "x"), std::optional<std::string>("x"));
    s.post_message("error", "Disk full");
    ASSERT_EQ(s.posted().size(), 7u);
    EXPECT_EQ(s.posted()[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(s.posted()[0].text, "Save the game?");
    EXPECT_EQ(s.posted()[6].kind, "error");
}

TEST(Screen, TextEditsKeepParagraphsSelectionAndLimit) {
    Desk d;
    TXEDIT t = d.screen.tx_create(d.a, rct(0, 0, 100, 50), 0, hs::FontSpec{}, 0, 10);
    EXPECT_TRUE(d.screen.tx_add_par(t, 0, "abc"));
    EXPECT_TRUE(d.screen.tx_add_par(t, 5, "de"));
    EXPECT_TRUE(d.screen.tx_append(t, 0, "XY"));
    EXPECT_FALSE(d.screen.tx_append(t, 1, "long text"));  // beyond the limit of 10
    EXPECT_EQ(d.screen.tx(t)->pars, (std::vector<std::string>{"abcXY", "de"}));
    d.screen.tx_set_sel(t, 1, 9, 0, 3);  // reversed and past the end: ordered and clamped
    EXPECT_EQ(d.screen.tx(t)->sel_par0, 0);
    EXPECT_EQ(d.screen.tx(t)->sel_ch0, 3);
    EXPECT_EQ(d.screen.tx(t)->sel_ch1, 2);
    // Keys handed to the text editor replace the selection, split at Return
    // and stop at the limit.
    EVENT x{};
    x.type = E_CHAR;
    x.v.chr.ch = 'x';
    EXPECT_FALSE(d.screen.tx_process_event(d.a, x));  // not active yet
    d.screen.tx_set_active(t);
    d.screen.tx_set_sel(t, 0, 1, 0, 3);
    for (char ch : std::string("Q\rZZZZZ")) {
        EVENT ev{};
        ev.type = E_CHAR;
        ev.v.chr.ch = ch;
        d.screen.tx_process_event(d.a, ev);
    }
    EXPECT_EQ(d.screen.tx(t)->pars, (std::vector<std::string>{"aQ", "ZZZZXY", "de"}));
    EXPECT_TRUE(d.screen.tx_rem_par(t, 0));
    EXPECT_TRUE(d.screen.tx_clear(t));
    EXPECT_EQ(d.screen.tx(t)->pars, std::vector<std::string>{""});
    // The empty edit's one paragraph gives way to the first one added, even
    // an empty one; an empty paragraph added after it stays.
    for (const char* p : {"", "a", ""}) EXPECT_TRUE(d.screen.tx_add_par(t, 99, p));
    EXPECT_EQ(d.screen.tx(t)->pars, (std::vector<std::string>{"", "a", ""}));
    d.screen.destroy(d.a);
    EXPECT_EQ(d.screen.tx(t), nullptr);
}

// Scrolling moves the first paragraph shown; the text scrolled to its end
// fills the view down to its last paragraph, no further; clearing shows
// the top again.
TEST(Screen, TextEditsScrollToTheirEndAndNoFurther) {
    Desk d;
    hs::FontSpec font;
    const hs::FontFace& f = d.screen.fonts().face(font);
    const int line_h = f.metrics().ascent + f.metrics().descent + f.metrics().leading;
    TXEDIT t = d.screen.tx_create(d.a, rct(0, 0, 100, int16_t(4 + 3 * line_h)), 0, font, 0, 0);
    for (int i = 0; i < 10; ++i) d.screen.tx_add_par(t, 99, "line " + std::to_string(i));
    EXPECT_EQ(d.screen.tx(t)->top, 0);
    d.screen.tx_scroll_vert(t, 32767);
    EXPECT_EQ(d.screen.tx(t)->top, 7) << "lines 7, 8 and 9 fill the view";
    d.screen.tx_scroll_vert(t, -2);
    EXPECT_EQ(d.screen.tx(t)->top, 5);
    d.screen.tx_scroll_vert(t, -100);
    EXPECT_EQ(d.screen.tx(t)->top, 0);
    d.screen.tx_scroll_vert(t, 9);
    d.screen.tx_clear(t);
    EXPECT_EQ(d.screen.tx(t)->top, 0);
    d.screen.tx_scroll_vert(t, 5);
    EXPECT_EQ(d.screen.tx(t)->top, 0) << "an empty text does not scroll";
}

// A wrapping edit shows a paragraph in as many lines as its width takes,
// broken at a blank where the line has one; with TX_AUTOVSCROLL typing
// scrolls the caret's line into view. A plain edit shows a paragraph a line.
TEST(Screen, WrappingTextEditsBreakAtBlanksAndFollowTheCaret) {
    Desk d;
    hs::FontSpec font;
    const hs::FontFace& f = d.screen.fonts().face(font);
    const int line_h = f.metrics().ascent + f.metrics().descent + f.metrics().leading;
    const int w = f.text_width("x");
    // Nine characters across, two lines down.
    const RCT frame = rct(0, 0, int16_t(4 + 9 * w), int16_t(4 + 2 * line_h));
    auto shown = [&](TXEDIT t) {
        std::vector<std::string> out;
        for (const Screen::TextLine& l : d.screen.tx_lines(*d.screen.tx(t)))
            out.push_back(d.screen.tx(t)->pars[size_t(l.par)].substr(l.start, l.length));
        return out;
    };
    const std::vector<std::string> pars = {"one two three", "", "abcdefghijklmno"};
    TXEDIT wrap = d.screen.tx_create(d.a, frame, TX_WRAP | TX_AUTOVSCROLL, font, 0, 0);
    TXEDIT plain = d.screen.tx_create(d.a, frame, 0, font, 0, 0);
    for (TXEDIT t : {wrap, plain})
        for (size_t p = 0; p < pars.size(); ++p) d.screen.tx_add_par(t, int(p), pars[p]);
    EXPECT_EQ(shown(wrap), (std::vector<std::string>{"one two", "three", "", "abcdefghi", "jklmno"}));
    EXPECT_EQ(shown(plain), pars);
    d.screen.tx_scroll_vert(wrap, 100);
    EXPECT_EQ(d.screen.tx(wrap)->top, 3) << "the last two lines fill the view";
    d.screen.tx_scroll_vert(wrap, -100);
    for (TXEDIT t : {wrap, plain}) {
        d.screen.tx_set_active(t);
        d.screen.tx_set_sel(t, 2, 15, 2, 15);
        EVENT ev{};
        ev.type = E_CHAR;
        ev.v.chr.ch = 'p';
        EXPECT_TRUE(d.screen.tx_process_event(d.a, ev));
    }
    EXPECT_EQ(d.screen.tx(wrap)->top, 3) << "the caret's line is the last shown";
    EXPECT_EQ(d.screen.tx(plain)->top, 0);
}

TEST(Screen, UnknownHandlesAreIgnored) {
    Screen s(true);
    WINDOW bogus = reinterpret_cast<WINDOW>(0xDEAD0);
    s.draw_rect(bogus, rct(0, 0, 1, 1));
    s.destroy(bogus);
    s.set_title(bogus, "x");
    EXPECT_FALSE(s.click(bogus));
    EXPECT_EQ(s.list_count(bogus), 0);
    EXPECT_EQ(s.create_control(WC_PUSHBUTTON, rct(0, 0, 1, 1), "x", bogus, 0, 0, 1), NULL_WIN);
    EXPECT_TRUE(s.snapshot_png(bogus).empty());
    EXPECT_EQ(s.tx_create(bogus, rct(0, 0, 1, 1), 0, {}, 0, 0), NULL_TXEDIT);
}

TEST(Screen, DrawingGoesToTheWindowCanvasWithItsToolsAndClip) {
    Screen s(true);
    WINDOW w = s.create_window(W_DOC, rct(0, 0, 60, 40), "W", NULL_WIN, 0, EM_ALL, nullptr);
    DRAW_CTOOLS t = s.draw_ctools(w);
    t.brush = {PAT_SOLID, COLOR_RED};
    t.pen = {1, PAT_SOLID, P_SOLID, COLOR_BLUE};
    s.set_draw_ctools(w, t);
    RCT clip = rct(0, 0, 30, 40);
    s.set_clip(w, &clip);
    s.draw_rect(w, rct(10, 10, 50, 30));
    const hs::Window* win = s.find(w);
    EXPECT_EQ(win->canvas->pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(win->canvas->pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(win->canvas->pixel(40, 20), 0xFFFFFFu);  // clipped
    WINDOW pm = s.pixmap_create(w, 4, 4);
    s.clear(pm, COLOR_GREEN);
    s.set_clip(w, nullptr);
    s.draw_pixmap(w, pm, rct(40, 0, 44, 4), rct(0, 0, 4, 4));
    EXPECT_EQ(win->canvas->pixel(41, 1), 0x00FF00u);
    EXPECT_EQ(s.text_width(w, "abc"), 30);  // fixed metrics, 12 points
}

// Backspace takes the character before the caret, delete the one after it;
// either takes a selection whole, and neither does anything at its end.
TEST(Script, BackspaceAndDeleteEditAroundTheCaret) {
    struct Case {
        const char* text;
        int first, last;
        const char* keys;
        const char* after;
    } cases[] = {
            {"0", 0, 0, "\x7f" "6", "6"},    // caret before the text: delete, then type
            {"0", 0, 0, "\b6", "60"},        // nothing before the caret to take
            {"123", 1, 1, "\x7f", "13"},
            {"123", 1, 1, "\b", "23"},
            {"123", 3, 3, "\x7f", "123"},     // nothing after the caret
            {"12345", 1, 4, "\x7f", "15"},   // a selection goes whole
    };
    for (const Case& c : cases) {
        Desk d;
        Screen& s = d.screen;
        ASSERT_TRUE(s.click(d.edit));
        s.set_title(d.edit, c.text);
        s.set_text_sel(d.edit, c.first, c.last);
        s.type(c.keys);
        EXPECT_EQ(s.title(d.edit), c.after) << c.text << " " << c.first << "-" << c.last;
    }
}

// A person's session: a window with a button, a list and an edit field.
TEST(Script, ClickSelectTypeSeeEventsInOrderAndSnapshot) {
    Desk d;
    Screen& s = d.screen;
    WINDOW a = s.find_window("A");
    ASSERT_EQ(a, d.a);
    ASSERT_EQ(s.find_control(a, "Go"), d.button);
    ASSERT_EQ(s.find_control(a, int16_t{4}), d.edit);

    EXPECT_TRUE(s.click(s.find_control(a, "Go")));
    EXPECT_TRUE(s.select_row(d.list, "Berit"));
    EXPECT_TRUE(s.select_row(d.list, 2, true));
    EXPECT_TRUE(s.click(d.edit));
    EXPECT_TRUE(s.type("Hi"));
    EXPECT_TRUE(s.type("\bey"));
    s.set_checked(d.check, true);  // the application answers the check box
    // Each change of a control's state redraws its part of the window.
    Lines seen = d.log.take(), input;
    int updates = 0;
    for (const auto& line : seen) {
        if (line.rfind("A update", 0) == 0)
            ++updates;
        else
            input.push_back(line);
    }
    EXPECT_GE(updates, 3);
    EXPECT_EQ(input, (Lines{"A control 1", "A control 3", "A control 3 dbl", "A control 4 focus on",
                                   "A control 4", "A control 4", "A control 4", "A control 4", "A control 4"}));
    EXPECT_EQ(s.title(d.edit), "Hey");
    EXPECT_EQ(s.list_first_selected(d.list), 2);
    EXPECT_EQ(s.list_count_selected(d.list), 1);
    EXPECT_EQ(s.describe(a), (Lines{"window \"A\"", "button 1 \"Go\"", "check 2 \"Loud\" [x]",
                                    "list 3 \"\" {\"Anders\", \"Berit\", *\"Cato\"}", "edit 4 \"Hey\"",
                                    "vscroll 5 \"\""}));

    // The application draws into its window, then the snapshot is taken.
    DRAW_CTOOLS t = s.draw_ctools(a);
    t.brush = {PAT_SOLID, COLOR_YELLOW};
    s.set_draw_ctools(a, t);
    s.draw_oval(a, rct(100, 100, 190, 140));
    s.set_font(a, hs::FontSpec{"system", 10});
    s.draw_text(a, 110, 128, "drawn");
    auto path = std::filesystem::path(KV_BINARY_DIR) / "screen_scenario.png";
    ASSERT_TRUE(s.snapshot(a, path.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 200);
    // The title bar, the window's menu bar beneath it, the client area.
    EXPECT_EQ(cairo_image_surface_get_height(png), 150 + 20 + 20);
    auto px = [&](int x, int y) {
        cairo_surface_flush(png);
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(png) +
                                          y * cairo_image_surface_get_stride(png))[x] & 0xFFFFFF;
    };
    EXPECT_EQ(px(5, 5), 0x000080u);                 // title bar of the focused window
    EXPECT_EQ(px(3, 20 + 3), 0xD4D0C8u);            // the menu bar
    EXPECT_EQ(px(12, 40 + 12), 0xD4D0C8u);          // button face
    EXPECT_EQ(px(112, 40 + 10 + 2 + 2 * 17), 0x000080u);  // selected third row
    EXPECT_EQ(px(145, 40 + 120), 0xFFFF00u);        // the application's oval
    cairo_surface_destroy(png);
}

}  // namespace

namespace {

// The native messages a hook saw, as "<window name> <message> <wparam>".
struct NativeLog {
    std::vector<std::string> lines;
    std::map<WINDOW, std::string> names;
    hs::NativeHook hook() {
        return [this](WINDOW w, uint32_t m, uintptr_t wp, intptr_t) {
            lines.push_back(names[w] + " " + std::to_string(m) + " " + std::to_string(wp));
        };
    }
};

// A list box longer than its box: the row the application selects is
// scrolled into view, and a click on a shown row picks that row.
TEST(Script, AListBoxShowsTheRowSelectedAndAClickPicksTheRowShown) {
    Desk d;
    Screen& s = d.screen;
    for (int i = 3; i < 20; ++i) s.list_add(d.list, -1, "Row " + std::to_string(i));
    const int shown = s.list_rows_shown(d.list);
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown, 10);
    EXPECT_EQ(s.list_top(d.list), 0);
    struct Case {
        int row;
        int top;
    };
    const Case cases[] = {
        {shown - 1, 0},                // shown already
        {15, 15 - shown + 1},          // below: it becomes the last row shown
        {16 - shown + 1, 16 - shown},  // shown already
        {2, 2},                        // above: it becomes the first
        {19, 19 - shown + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(s.list_set_selected(d.list, c.row, true));
        EXPECT_EQ(s.list_top(d.list), c.top);
    }
    // Taking a selection away scrolls nothing.
    ASSERT_TRUE(s.list_set_selected(d.list, 1, false));
    EXPECT_EQ(s.list_top(d.list), 19 - shown + 1);

    // The box's first line is the top row.
    s.dispatch();
    d.log.take();
    EXPECT_TRUE(s.click_at(d.a, PNT{13, 120}));
    EXPECT_EQ(s.list_first_selected(d.list), 19 - shown + 1);
    EXPECT_EQ(d.log.take(), (Lines{"A update 110,10,190,80", "A control 3"}));

    // Rows taken from the end: the last rows fill the box.
    for (int i = 19; i >= 10; --i) ASSERT_TRUE(s.list_remove(d.list, i));
    EXPECT_EQ(s.list_top(d.list), std::max(0, 10 - shown));
    s.list_clear(d.list);
    EXPECT_EQ(s.list_top(d.list), 0);
}

TEST(Screen, NativeMessagesReachTheHookBeforeTheEvents) {
    TslFakeClock clock(0);
    TslClock* old = tsl_set_clock(&clock);
    Desk d;
    NativeLog n;
    n.names = {{d.a, "A"}, {d.b, "B"}, {d.button, "button"}};
    d.screen.set_native_hook(n.hook());
    d.log.take();

    EXPECT_TRUE(d.screen.click(d.button));
    EXPECT_TRUE(d.screen.click_at(d.a, PNT{5, 5}));
    d.screen.set_focus(d.a);
    EXPECT_TRUE(d.screen.key('x'));
    d.screen.activate_app(false);
    EXPECT_EQ(n.lines, (Lines{"button 513 0", "button 514 0", "A 513 0", "A 514 0", "A 256 120", "A 258 120",
                              "A 257 120", "B 28 0", "A 28 0"}));
    n.lines.clear();

    // Native timers tick through the hook only: no event reaches a handler.
    EXPECT_TRUE(d.screen.native_timer_start(d.a, 1000, 1000));
    EXPECT_FALSE(d.screen.native_timer_start(reinterpret_cast<WINDOW>(0x7777), 1, 10));
    clock.advance(999);
    d.screen.run_timers();
    EXPECT_TRUE(n.lines.empty());
    clock.advance(1);
    d.screen.run_timers();
    d.screen.dispatch();
    EXPECT_EQ(n.lines, Lines{"A 275 1000"});
    d.log.take();
    EXPECT_TRUE(d.screen.native_timer_running(d.a, 1000));
    d.screen.native_timer_stop(d.a, 1000);
    EXPECT_FALSE(d.screen.native_timer_running(d.a, 1000));

    // Destruction: the native message first, then E_DESTROY; the window's
    // native timers end with it.
    d.screen.native_timer_start(d.a, 7, 10);
    n.lines.clear();
    d.screen.destroy(d.a);
    ASSERT_FALSE(n.lines.empty());
    EXPECT_EQ(n.lines[0], "A 2 0");
    EXPECT_EQ(d.log.lines.at(0), "A destroy");
    EXPECT_FALSE(d.screen.native_timer_running(d.a, 7));
    tsl_set_clock(old);
}

TEST(Screen, AMinimisedWindowTakesNoInputUntilRestored) {
    Desk d;
    d.screen.set_minimized(d.a, true);
    EXPECT_TRUE(d.screen.minimized(d.a));
    EXPECT_FALSE(d.screen.click(d.button));
    EXPECT_FALSE(d.screen.click_at(d.a, PNT{5, 5}));
    d.screen.set_minimized(d.a, false);
    EXPECT_FALSE(d.screen.minimized(d.a));
    EXPECT_TRUE(d.screen.click(d.button));
    EXPECT_FALSE(d.screen.minimized(reinterpret_cast<WINDOW>(0x7777)));
}

}  // namespace

}  // namespace screen_test
