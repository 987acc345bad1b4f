// A person's desktop on the headless screen: frames, menu bars and
// drop-downs drawn by the screen (a snapshot is the same pixels), and a
// person's presses and keys fed into the screen's own input paths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/xvt/screen/canvas.h"
#include "platform/xvt/screen/screen.h"

namespace {

constexpr int kTop = hs::Screen::kDesktopTop;
constexpr MENU_TAG kFile = 100, kNew = 101, kGone = 102, kChecked = 103, kEdit = 200, kUndo = 201;

struct Seen {
    std::vector<std::pair<WINDOW, EVENT>> events;
    hs::Handler handler() {
        return [this](WINDOW w, EVENT* e) {
            events.emplace_back(w, *e);
            return 0L;
        };
    }
    int count(int16_t type) const {
        int n = 0;
        for (const auto& [w, e] : events) n += e.type == type;
        return n;
    }
    const EVENT* last(int16_t type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->second.type == type) return &it->second;
        return nullptr;
    }
};

// A key the person presses alone (no shift, control or alt); virt: a
// virtual key (Tab, an arrow, F1).
bool person_presses_key(hs::Screen& s, int16_t ch, bool virt = false) {
    return s.person_key(ch, virt, false, false, false);
}

// The person's press and release at the middle of control id of the box
// on top.
void person_clicks_control(hs::Screen& s, int id) {
    const WINDOW box = s.top_windows().back();
    const hs::Window* c = s.find(s.control(box, id));
    const hs::Window* w = s.find(box);
    const int x = w->rect.left + (c->rect.left + c->rect.right) / 2,
              y = w->rect.top + kTop + (c->rect.top + c->rect.bottom) / 2;
    s.person_press(x, y, 0, false, false, false);
    s.person_release(x, y, 0, false, false);
}

// A document window with a two-menu bar at client (100, 100), 300 by 200.
class PersonDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        static char file[] = "~File", make[] = "~New", gone[] = "~Gone", checked[] = "~Checked", edit[] = "~Edit",
                    undo[] = "~Undo";
        static MENU_ITEM file_items[] = {{kNew, make, 'N', TRUE, FALSE, FALSE, FALSE, nullptr},
                                         {kGone, gone, 0, FALSE, FALSE, FALSE, FALSE, nullptr},
                                         {kChecked, checked, 0, TRUE, TRUE, TRUE, FALSE, nullptr},
                                         {}};
        static MENU_ITEM edit_items[] = {{kUndo, undo, 0, TRUE, FALSE, FALSE, FALSE, nullptr}, {}};
        static MENU_ITEM bar[] = {{kFile, file, 0, TRUE, FALSE, FALSE, FALSE, file_items},
                                  {kEdit, edit, 0, TRUE, FALSE, FALSE, FALSE, edit_items},
                                  {}};
        RCT r{100, 100, 300, 400};  // top, left, bottom, right
        doc = s.create_window(W_DOC, r, "Doc", NULL_WIN, WSF_CLOSE, EM_ALL, seen.handler(), 0, bar);
        s.dispatch();
        seen.events.clear();
    }
    // Desktop points of the window's parts.
    int title_y() const { return 100 + kTop - 30; }
    int bar_y() const { return 100 + kTop - 10; }
    int client(int y) const { return 100 + kTop + y; }

    // The person at a box the screen shows: each pump call does the next
    // of his steps, noting the title of the box on top (which has the
    // focus); with none left he has gone.
    void person_steps(std::vector<std::function<void(hs::Screen&)>> steps, std::string* title) {
        auto next = std::make_shared<size_t>(0);
        s.set_person_pump([this, steps, title, next] {
            if (*next >= steps.size()) return false;
            *title = s.title(s.top_windows().back());
            EXPECT_EQ(s.focus_top(), s.top_windows().back());
            steps[(*next)++](s);
            return true;
        });
    }

    // A modeless dialog at (200, 200): a field (id 1) holding text over
    // OK (2, the default button) and Cancel (3).
    WINDOW edit_dialog(const char* text, Seen& d) {
        static WIN_DEF defs[5] = {};
        defs[0].wtype = WD_MODELESS;
        defs[0].rct = RCT{200, 200, 300, 400};
        defs[0].text = const_cast<char*>("Dialog");
        defs[1].wtype = WC_EDIT, defs[1].rct = RCT{10, 10, 30, 100}, defs[1].v.ctl.ctrl_id = 1;
        defs[1].text = const_cast<char*>(text);
        defs[2].wtype = WC_PUSHBUTTON, defs[2].rct = RCT{50, 10, 70, 80}, defs[2].v.ctl.ctrl_id = 2;
        defs[2].text = const_cast<char*>("OK"), defs[2].v.ctl.flags = CTL_FLAG_DEFAULT;
        defs[3].wtype = WC_PUSHBUTTON, defs[3].rct = RCT{50, 100, 70, 180}, defs[3].v.ctl.ctrl_id = 3;
        defs[3].text = const_cast<char*>("Cancel");
        defs[4].wtype = W_NONE;
        const WINDOW dlg = s.create_dialog(defs, EM_ALL, d.handler());
        s.dispatch();
        return dlg;
    }

    hs::Screen s{true};
    Seen seen;
    WINDOW doc = NULL_WIN;
};

TEST_F(PersonDesktop, AWindowsSnapshotIsItsPartOfTheDesktop) {
    // Something drawn in the client area, and a drop-down open over it.
    s.set_cbrush(doc, CBRUSH{PAT_SOLID, COLOR_RED});
    s.draw_rect(doc, RCT{10, 10, 50, 60});
    for (bool open : {false, true}) {
        if (open) {
            ASSERT_TRUE(s.person_press(110, bar_y(), 0, false, false, false));
        }
        hs::Canvas desktop(s.desktop_width(), s.desktop_height());
        s.render_desktop(desktop);
        const std::vector<uint8_t> png = s.snapshot_png(doc);
        ASSERT_FALSE(png.empty());
        // The snapshot's height: the title bar, the menu bar and the client.
        const hs::Canvas* c = s.find(doc)->canvas.get();
        std::string path = ::testing::TempDir() + "/person_desktop.png";
        ASSERT_TRUE(s.snapshot(doc, path));
        cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_image_surface_get_width(shot), c->width());
        ASSERT_EQ(cairo_image_surface_get_height(shot), c->height() + 40);
        const uint8_t* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        int differ = 0;
        for (int y = 0; y < c->height() + 40; ++y)
            for (int x = 0; x < c->width(); ++x)
                differ += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) !=
                          desktop.pixel(100 + x, 100 + kTop - 40 + y);
        cairo_surface_destroy(shot);
        EXPECT_EQ(differ, 0) << (open ? "with the drop-down open" : "closed");
        if (!open) {
            EXPECT_EQ(desktop.pixel(150, client(30)), 0xFF0000u) << "the client drawn under its frame";
        }
    }
}

TEST_F(PersonDesktop, MenusOpenByMouseAndChooseOnlyEnabledItems) {
    // A press on "File" drops it down; a release on an item chooses it.
    ASSERT_TRUE(s.person_press(110, bar_y(), 0, false, false, false));
    EXPECT_EQ(s.open_menu().win, doc);
    EXPECT_EQ(s.open_menu().title, 0);
    s.person_release(110, bar_y(), 0, false, false);
    EXPECT_EQ(s.open_menu().win, doc) << "the release on the title keeps it open";
    // Rows: 18 pixels from 2 below the bar.
    const int row = [&](int i) { return client(2 + 18 * i + 9); }(1);
    s.person_press(115, row, 0, false, false, false);
    s.person_release(115, row, 0, false, false);
    EXPECT_EQ(seen.count(E_COMMAND), 0) << "a greyed item is not chosen";
    EXPECT_EQ(s.open_menu().win, doc);
    const int first = client(2 + 9);
    s.person_press(115, first, 0, false, false, false);
    s.person_release(115, first, 0, false, false);
    ASSERT_NE(seen.last(E_COMMAND), nullptr);
    EXPECT_EQ(seen.last(E_COMMAND)->v.cmd.tag, kNew);
    EXPECT_EQ(s.open_menu().win, NULL_WIN);
    // A press beside the drop-down closes it and goes nowhere else.
    s.person_press(110, bar_y(), 0, false, false, false);
    s.person_release(110, bar_y(), 0, false, false);
    s.person_press(390, client(150), 0, false, false, false);
    EXPECT_EQ(s.open_menu().win, NULL_WIN);
    EXPECT_EQ(seen.count(E_MOUSE_DOWN), 0);
}

TEST_F(PersonDesktop, MenusOpenByKeyboard) {
    struct Case {
        std::vector<std::pair<int16_t, bool>> keys;  // (key, virtual) after Alt+F
        MENU_TAG chosen;
    };
    const Case cases[] = {
        {{{'n', false}}, kNew},                               // the item's letter
        {{{40, true}, {13, false}}, kNew},                    // Down, Enter
        {{{40, true}, {40, true}, {40, true}, {13, false}}, kChecked},  // past the greyed item
        {{{39, true}, {40, true}, {13, false}}, kUndo},       // Right to Edit
        {{{'g', false}}, 0},                                  // a greyed item's letter
        {{{27, false}}, 0},                                   // Esc
    };
    for (const Case& k : cases) {
        seen.events.clear();
        s.close_drop_down();
        ASSERT_TRUE(s.person_key('f', false, false, false, true));
        EXPECT_EQ(s.open_menu().title, 0);
        for (auto [ch, virt] : k.keys) person_presses_key(s, ch, virt);
        const EVENT* e = seen.last(E_COMMAND);
        EXPECT_EQ(e ? e->v.cmd.tag : 0, k.chosen);
    }
    // Ctrl with the item's key chooses it without the menu.
    seen.events.clear();
    s.close_drop_down();
    EXPECT_TRUE(s.person_key('n', false, false, true, false));
    ASSERT_NE(seen.last(E_COMMAND), nullptr);
    EXPECT_EQ(seen.last(E_COMMAND)->v.cmd.tag, kNew);
}

TEST_F(PersonDesktop, FrameDragsClosesAndActivates) {
    RCT r{300, 500, 400, 700};
    Seen other;
    WINDOW second = s.create_window(W_DOC, r, "Second", NULL_WIN, WSF_CLOSE, EM_ALL, other.handler());
    s.dispatch();
    EXPECT_EQ(s.focus_top(), second);
    // A press in the first window's client brings it up.
    s.person_press(150, client(150), 0, false, false, false);
    s.person_release(150, client(150), 0, false, false);
    EXPECT_EQ(s.focus_top(), doc);
    EXPECT_EQ(s.top_windows().back(), doc);
    EXPECT_EQ(seen.count(E_MOUSE_DOWN), 1);
    EXPECT_EQ(seen.count(E_MOUSE_UP), 1);
    EXPECT_EQ(seen.last(E_MOUSE_DOWN)->v.mouse.where.h, 50);
    EXPECT_EQ(seen.last(E_MOUSE_DOWN)->v.mouse.where.v, 150);
    // The title bar drags the window.
    s.person_press(150, title_y(), 0, false, false, false);
    s.person_motion(170, title_y() + 15, false, false);
    s.person_release(170, title_y() + 15, 0, false, false);
    EXPECT_EQ(s.client_rect(doc).left, 0);  // client coordinates do not move
    EXPECT_EQ(s.find(doc)->rect.left, 120);
    EXPECT_EQ(s.find(doc)->rect.top, 115);
    EXPECT_EQ(seen.count(E_MOUSE_DOWN), 1) << "a press on the frame is not the window's";
    // The close box asks the window to close.
    const int right = 120 + 300;
    s.person_press(right - 10, 115 + kTop - 30, 0, false, false, false);
    s.person_release(right - 10, 115 + kTop - 30, 0, false, false);
    EXPECT_EQ(seen.count(E_CLOSE), 1);
    // Outside every window: nothing.
    EXPECT_FALSE(s.person_press(1000, 700, 0, false, false, false));
}

TEST_F(PersonDesktop, AModalDialogStaysAboveAndItsOwnerRefusesInput) {
    RCT r{150, 150, 250, 350};
    Seen dialog;
    WINDOW modal = s.create_window(WD_MODAL, r, "Question", NULL_WIN, 0, EM_ALL, dialog.handler());
    s.dispatch();
    seen.events.clear();
    const int beeps = s.beeps();
    EXPECT_FALSE(s.person_press(110, client(10), 0, false, false, false));
    EXPECT_FALSE(s.person_press(110, bar_y(), 0, false, false, false));
    EXPECT_FALSE(s.person_key('f', false, false, false, true));
    EXPECT_EQ(s.open_menu().win, NULL_WIN);
    EXPECT_EQ(seen.count(E_MOUSE_DOWN) + seen.count(E_COMMAND), 0);
    EXPECT_EQ(s.beeps(), beeps + 2);
    EXPECT_EQ(s.top_windows().back(), modal);
    EXPECT_EQ(s.focus_top(), modal);
}

// The other user's question, shown here disabled over this user's window
// (which still takes his input), stays above it when he clicks the window:
// he can still read what he waits on. A window that takes input comes up
// as before.
TEST_F(PersonDesktop, ADisabledBoxStaysAboveTheWindowAPersonClicks) {
    RCT box_rect{150, 150, 250, 350}, other_rect{300, 500, 400, 700};
    Seen box_seen, other_seen;
    WINDOW other = s.create_window(W_DOC, other_rect, "Other", NULL_WIN, 0, EM_ALL, other_seen.handler());
    WINDOW box = s.create_window(W_DOC, box_rect, "Game is Over", NULL_WIN, 0, EM_ALL, box_seen.handler());
    s.set_enabled(box, false);
    s.dispatch();
    seen.events.clear();
    // A press in the window's client, beside the box: the window takes it,
    // and the box stays on top.
    s.person_press(110, client(10), 0, false, false, false);
    s.person_release(110, client(10), 0, false, false);
    EXPECT_EQ(seen.count(E_MOUSE_DOWN), 1);
    EXPECT_EQ(s.top_windows().back(), box);
    EXPECT_EQ(s.focus_top(), doc);
    // The other window comes up over the first, still under the box.
    s.person_press(510, 300 + kTop + 10, 0, false, false, false);
    s.person_release(510, 300 + kTop + 10, 0, false, false);
    const std::vector<WINDOW> order = s.top_windows();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[order.size() - 1], box);
    EXPECT_EQ(order[order.size() - 2], other);
    EXPECT_EQ(order[order.size() - 3], doc);
    EXPECT_EQ(s.focus_top(), other);
    // Enabled again, a press on a window under it brings that window up.
    s.set_enabled(box, true);
    s.person_press(110, client(10), 0, false, false, false);
    s.person_release(110, client(10), 0, false, false);
    EXPECT_EQ(s.top_windows().back(), doc);
    // A main window with its menu bar, disabled (while a dialog of its own
    // runs), keeps nothing under it: the other window comes up.
    s.set_enabled(doc, false);
    s.person_press(510, 300 + kTop + 10, 0, false, false, false);
    s.person_release(510, 300 + kTop + 10, 0, false, false);
    EXPECT_EQ(s.top_windows().back(), other);
}

TEST_F(PersonDesktop, DialogKeysAndTab) {
    Seen d;
    const WINDOW dlg = edit_dialog("", d);
    auto pressed = [&] {
        const EVENT* e = d.last(E_CONTROL);
        return e ? e->v.ctl.id : 0;
    };
    // Tab reaches the edit, typing goes into it, Enter presses the default
    // button, Esc the Cancel button.
    person_presses_key(s, 9, true);
    EXPECT_EQ(s.focus(), s.control(dlg, 1));
    for (char c : std::string("Ab")) person_presses_key(s, c);
    EXPECT_EQ(s.title(s.control(dlg, 1)), "Ab");
    person_presses_key(s, '\r');
    EXPECT_EQ(pressed(), 2);
    person_presses_key(s, 27);
    EXPECT_EQ(pressed(), 3);
    // Shift+Tab goes back.
    person_presses_key(s, 9, true);
    const WINDOW was = s.focus();
    s.person_key(9, true, true, false, false);
    EXPECT_NE(s.focus(), was);
}

TEST_F(PersonDesktop, F1AsksForHelpOverTheFocusOrTheHighlightedItem) {
    ASSERT_TRUE(person_presses_key(s, 112, true));
    const EVENT* e = seen.last(E_HELP);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->v.help.obj, doc);
    EXPECT_EQ(e->v.help.tid_kind, XVT_HELP_TID_WIN);
    seen.events.clear();
    s.person_key('f', false, false, false, true);
    person_presses_key(s, 40, true);
    ASSERT_TRUE(person_presses_key(s, 112, true));
    e = seen.last(E_HELP);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->v.help.tid_kind, XVT_HELP_TID_MENU);
    EXPECT_EQ(e->v.help.tid, uint32_t(kNew));
    EXPECT_EQ(s.open_menu().win, NULL_WIN);
    EXPECT_EQ(seen.count(E_COMMAND), 0) << "help does not choose the item";
}

TEST_F(PersonDesktop, PointerShapeFollowsTheWindowUnderIt) {
    s.set_cursor(doc, CURSOR_WAIT);
    EXPECT_EQ(s.cursor_at(150, client(50)), CURSOR_WAIT);
    EXPECT_EQ(s.cursor_at(900, 700), CURSOR_ARROW);
    s.set_cursor(doc, CURSOR_IBEAM);
    EXPECT_EQ(s.cursor_at(150, client(50)), CURSOR_IBEAM);
}

}  // namespace

namespace {

// The person at the box: each pump call does the next of his steps.
TEST_F(PersonDesktop, APersonAnswersQuestionsInABox) {
    struct Case {
        std::vector<std::function<void(hs::Screen&)>> steps;
        int answer;
    };
    auto key = [](int16_t ch, bool virt = false) { return [=](hs::Screen& s) { person_presses_key(s, ch, virt); }; };
    // The second button of the box on top, by a press on it.
    auto press_second = [](hs::Screen& s) { person_clicks_control(s, 2); };
    const Case cases[] = {
        {{key('\r')}, 0},                    // Enter: the first button
        {{press_second}, 1},                 // a press on the second
        {{key(27)}, 2},                      // Esc: the last
        {{key(9, true), key(9, true), key('\r')}, 1},  // Tab to the second, Enter presses it
        {{}, 2},                             // the person has gone: the last button
    };
    for (const Case& k : cases) {
        std::string title;
        person_steps(k.steps, &title);
        seen.events.clear();
        EXPECT_EQ(s.ask("Yes", "No", "Cancel", "Save the league?"), k.answer);
        EXPECT_EQ(s.top_windows().back(), doc) << "the box has gone";
        EXPECT_EQ(s.focus_top(), doc);
        EXPECT_EQ(seen.count(E_FOCUS), 0) << "the application's window saw no focus change";
        if (!k.steps.empty()) {
            EXPECT_EQ(title, "Question");
        }
    }
    // A message waits for its OK; a script's queued answer needs no person.
    int pumped = 0;
    s.set_person_pump([&] {
        ++pumped;
        person_presses_key(s, '\r');
        return true;
    });
    s.post_message("error", "The league is locked");
    EXPECT_EQ(pumped, 1);
    s.answer_next(1);
    EXPECT_EQ(s.ask("Yes", "No", "", "Again?"), 1);
    EXPECT_EQ(pumped, 1);
}

}  // namespace

namespace {

// A question that wants a text: the person types it into the box's field.
TEST_F(PersonDesktop, APersonTypesTheAnswerToATextQuestion) {
    struct Case {
        std::string keys;  // typed; '\r' Enter, '\x1b' Esc, '\b' backspace
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"Pine\r", "Pine"},         // typing replaces the text offered
        {"\r", "Old Name"},         // Enter alone keeps it
        {"\x1b", std::nullopt},     // Esc cancels
        {"X\x1b", std::nullopt},    // typed, then cancelled
        {"", std::nullopt},         // the person has gone
    };
    for (const Case& k : cases) {
        std::string title;
        std::vector<std::function<void(hs::Screen&)>> steps;
        for (char c : std::string(k.keys))
            steps.push_back([c](hs::Screen& screen) { person_presses_key(screen, int16_t(c)); });
        person_steps(steps, &title);
        EXPECT_EQ(s.prompt("The league's new name:", "Old Name"), k.answer) << k.keys;
        EXPECT_EQ(s.top_windows().back(), doc) << "the box has gone";
        if (!k.keys.empty()) {
            EXPECT_EQ(title, "Question");
        }
    }
    // The OK button by a press gives what was typed too.
    int pumped = 0;
    s.set_person_pump([&] {
        if (pumped++ == 0) {
            person_presses_key(s, 'Z');
            return true;
        }
        person_clicks_control(s, 1);
        return true;
    });
    EXPECT_EQ(s.prompt("Name?", "A"), std::optional<std::string>("Z"));
}

}  // namespace

namespace {

constexpr uint32_t kSelected = 0x000080;  // the highlight a person sees

// The desktop as a person sees it now.
std::unique_ptr<hs::Canvas> desktop_of(hs::Screen& s) {
    auto c = std::make_unique<hs::Canvas>(s.desktop_width(), s.desktop_height());
    s.render_desktop(*c);
    return c;
}

// A window whose View menu holds a sub-menu: View > Zoom > In, Out; Plain.
class SubMenus : public PersonDesktop {
protected:
    static constexpr MENU_TAG kView = 300, kZoom = 301, kIn = 302, kOut = 303, kPlain = 304;
    void SetUp() override {
        PersonDesktop::SetUp();
        static char view[] = "~View", zoom[] = "~Zoom", in[] = "~In", out[] = "~Out", plain[] = "~Plain";
        static MENU_ITEM zoom_items[] = {{kIn, in, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
                                         {kOut, out, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
                                         {}};
        static MENU_ITEM view_items[] = {{kZoom, zoom, 0, TRUE, FALSE, FALSE, FALSE, zoom_items},
                                         {kPlain, plain, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
                                         {}};
        static MENU_ITEM bar[] = {{kView, view, 0, TRUE, FALSE, FALSE, FALSE, view_items}, {}};
        s.destroy(doc);
        doc = s.create_window(W_DOC, RCT{100, 100, 300, 400}, "Doc", NULL_WIN, WSF_CLOSE, EM_ALL, seen.handler(), 0, bar);
        s.dispatch();
        seen.events.clear();
    }
    MENU_TAG chosen() const {
        const EVENT* e = seen.last(E_COMMAND);
        return e ? e->v.cmd.tag : 0;
    }
    // The first row of the drop-down ("Zoom").
    int zoom_y() const { return client(2 + 9); }
};

TEST_F(SubMenus, ASubMenuOpensFromItsItemAndItsItemsAreChosenByMouse) {
    s.person_press(110, bar_y(), 0, false, false, false);
    s.person_release(110, bar_y(), 0, false, false);
    // The pointer over "Zoom": its sub-menu opens beside the drop-down,
    // level with it.
    s.person_motion(115, zoom_y(), false, false);
    EXPECT_EQ(s.open_menu().sub.size(), 1u);
    const std::unique_ptr<hs::Canvas> shown = desktop_of(s);
    const hs::Canvas& d = *shown;
    // Along the highlighted row the drop-down's frame is the first black.
    int frame = 115;
    while (frame < 700 && d.pixel(frame, zoom_y()) != 0x000000) ++frame;
    ASSERT_LT(frame, 700) << "no frame right of the highlighted item";
    EXPECT_NE(d.pixel(frame + 45, zoom_y()), d.pixel(frame + 45, zoom_y() + 60)) << "nothing drawn beside the item";
    // The pointer onto "In" highlights it; the release chooses it.
    s.person_motion(frame + 45, zoom_y(), false, false);
    EXPECT_EQ(desktop_of(s)->pixel(frame + 45, zoom_y()), kSelected);
    EXPECT_EQ(s.open_menu().sub, std::vector<int>{0});
    s.person_press(frame + 45, zoom_y() + 18, 0, false, false, false);
    s.person_release(frame + 45, zoom_y() + 18, 0, false, false);
    EXPECT_EQ(chosen(), kOut);
    EXPECT_EQ(s.open_menu().win, NULL_WIN);
    // A release on the item that has the sub-menu chooses nothing.
    seen.events.clear();
    s.person_press(110, bar_y(), 0, false, false, false);
    s.person_release(115, zoom_y(), 0, false, false);
    EXPECT_EQ(chosen(), 0);
    EXPECT_EQ(s.open_menu().win, doc);
}

TEST_F(SubMenus, ASubMenuIsWorkedByKeys) {
    struct Case {
        std::vector<std::pair<int16_t, bool>> keys;  // (key, virtual) after Alt+V
        MENU_TAG chosen;
        size_t open_after;  // sub-menus still open (the menu stays open when nothing was chosen)
    };
    const Case cases[] = {
        {{{40, true}, {39, true}, {13, false}}, kIn, 0},               // Down, Right, Enter
        {{{'z', false}, {'o', false}}, kOut, 0},                      // the letters
        {{{'z', false}, {40, true}, {13, false}}, kOut, 0},           // Down in the sub-menu
        {{{40, true}, {13, false}, {13, false}}, kIn, 0},             // Enter opens, Enter chooses
        {{{'z', false}, {37, true}, {40, true}, {13, false}}, kPlain, 0},  // Left closes it
        {{{'z', false}, {27, false}}, 0, 0},                          // Esc closes the sub-menu alone
    };
    for (const Case& k : cases) {
        seen.events.clear();
        s.close_drop_down();
        ASSERT_TRUE(s.person_key('v', false, false, false, true));
        for (auto [ch, virt] : k.keys) person_presses_key(s, ch, virt);
        EXPECT_EQ(chosen(), k.chosen);
        EXPECT_EQ(s.open_menu().sub.size(), k.open_after);
    }
    EXPECT_EQ(s.open_menu().win, doc) << "Esc in the sub-menu left its menu open";
}

// A list button of twelve rows in a dialog: a press drops its rows down,
// a press on one chooses it.
class ListButtons : public PersonDesktop {
protected:
    void SetUp() override {
        PersonDesktop::SetUp();
        static WIN_DEF defs[3] = {};
        defs[0].wtype = WD_MODELESS;
        defs[0].rct = RCT{150, 450, 500, 700};
        defs[0].text = const_cast<char*>("Choose");
        defs[1].wtype = WC_LISTBUTTON, defs[1].rct = RCT{20, 20, 40, 160}, defs[1].v.ctl.ctrl_id = 1;
        defs[2].wtype = W_NONE;
        dlg = s.create_dialog(defs, EM_ALL, d.handler());
        list = s.control(dlg, 1);
        for (char c = 'A'; c <= 'L'; ++c) s.list_add(list, -1, std::string("Row ") + c);
        s.list_set_selected(list, 0, true);
        s.dispatch();
        d.events.clear();
    }
    // Desktop point of the button's middle.
    int x() const { return 450 + 80; }
    int y() const { return 150 + kTop + 30; }
    void press(int px, int py) {
        s.person_press(px, py, 0, false, false, false);
        s.person_release(px, py, 0, false, false);
    }
    Seen d;
    WINDOW dlg = NULL_WIN, list = NULL_WIN;
};

TEST_F(ListButtons, APressDropsTheRowsDownAndAPressOnOneChoosesIt) {
    press(x(), y());
    EXPECT_EQ(s.open_list().ctl, list);
    EXPECT_EQ(s.list_first_selected(list), 0) << "the press changed the choice itself";
    EXPECT_EQ(d.count(E_CONTROL), 0);
    // The chosen row is highlighted under the button: its band's height is
    // a row's.
    const std::unique_ptr<hs::Canvas> shown = desktop_of(s);
    const hs::Canvas& c = *shown;
    int top = y();
    while (top < y() + 60 && c.pixel(x(), top) != kSelected) ++top;
    ASSERT_LT(top, y() + 60) << "no rows drawn under the button";
    int bottom = top;
    while (c.pixel(x(), bottom) == kSelected) ++bottom;
    const int row = bottom - top;
    // The snapshot of the dialog shows the rows as the desktop does.
    const std::string path = ::testing::TempDir() + "/list_drop.png";
    ASSERT_TRUE(s.snapshot(dlg, path));
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
    // The snapshot's first row is the top of the dialog's frame.
    const int shot_top = 150 + kTop - (cairo_image_surface_get_height(shot) - s.find(dlg)->canvas->height());
    const uint32_t in_shot = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot) +
                                                               (top + 1 - shot_top) * cairo_image_surface_get_stride(shot))[x() - 450] & 0xFFFFFF;
    cairo_surface_destroy(shot);
    EXPECT_EQ(in_shot, kSelected);
    // The fourth row, by a press on it.
    press(x(), top + 3 * row + row / 2);
    EXPECT_EQ(s.open_list().ctl, NULL_WIN);
    EXPECT_EQ(s.list_first_selected(list), 3);
    ASSERT_EQ(d.count(E_CONTROL), 1);
    // Keys: Down twice, Enter; and Esc leaves the choice alone.
    press(x(), y());
    person_presses_key(s, 40, true);
    person_presses_key(s, 40, true);
    person_presses_key(s, '\r');
    EXPECT_EQ(s.list_first_selected(list), 5);
    press(x(), y());
    person_presses_key(s, 40, true);
    person_presses_key(s, 27);
    EXPECT_EQ(s.open_list().ctl, NULL_WIN);
    EXPECT_EQ(s.list_first_selected(list), 5);
    // Eight rows show; the wheel brings the last ones, and a press beside
    // the list closes it and chooses nothing.
    press(x(), y());
    s.person_wheel(x(), top + row, false);
    s.person_wheel(x(), top + row, false);
    EXPECT_EQ(s.open_list().top, 4);
    press(x(), top + 7 * row + row / 2);
    EXPECT_EQ(s.list_first_selected(list), 11);
    press(x(), y());
    press(x() + 200, y() + 100);
    EXPECT_EQ(s.open_list().ctl, NULL_WIN);
    EXPECT_EQ(s.list_first_selected(list), 11);
}

}  // namespace

namespace {

// A field holding "8" in a dialog: how a person replaces or adds to it.
TEST_F(PersonDesktop, AFieldsTextIsReplacedOrAddedToAsAPersonExpects) {
    struct Case {
        const char* how;
        std::function<void(hs::Screen&)> reach;
        const char* after;  // "9" typed
    };
    // Desktop points of the field: its left edge and behind its text.
    const int y = 200 + kTop + 20, left = 200 + 12, behind = 200 + 95;
    auto press = [](int x, int y, bool dbl) {
        return [=](hs::Screen& s) {
            s.person_press(x, y, 0, dbl, false, false);
            s.person_release(x, y, 0, false, false);
        };
    };
    const Case cases[] = {
        {"Tab into it", [](hs::Screen& s) { person_presses_key(s, 9, true); }, "9"},
        {"a double click on the number", [&](hs::Screen& s) { press(left + 4, y, false)(s), press(left + 4, y, true)(s); }, "9"},
        {"a click behind the text", press(behind, y, false), "89"},
        {"a click before it", press(left, y, false), "98"},
    };
    for (const Case& c : cases) {
        Seen d;
        const WINDOW dlg = edit_dialog("8", d);
        c.reach(s);
        person_presses_key(s, '9');
        EXPECT_EQ(s.title(s.control(dlg, 1)), c.after) << c.how;
        s.destroy(dlg);
        s.dispatch();
    }
}

}  // namespace

namespace {

// A field's selected text shows white on the highlight, so that a person
// sees what typing will replace; a caret alone highlights nothing.
TEST_F(PersonDesktop, TheSelectedTextOfTheFieldIsDrawnHighlighted) {
    struct Case {
        const char* how;
        std::function<void(hs::Screen&)> reach;
        bool highlighted;
        bool whole;  // from the text's first letter
    };
    // Desktop points of the field: its middle row, and behind its text.
    const int y = 200 + kTop + 20, left = 200 + 10, right = 200 + 100, behind = 200 + 95;
    auto press = [](int x, int y, bool dbl) {
        return [=](hs::Screen& s) {
            s.person_press(x, y, 0, dbl, false, false);
            s.person_release(x, y, 0, false, false);
        };
    };
    const Case cases[] = {
        {"Tab into it", [](hs::Screen& s) { s.person_key(9, true, false, false, false); }, true, true},
        {"a double click on the last word", [&](hs::Screen& s) { press(behind, y, false)(s), press(behind, y, true)(s); },
         true, false},
        {"a click behind the text", press(behind, y, false), false, false},
    };
    for (const Case& c : cases) {
        Seen d;
        const WINDOW dlg = edit_dialog("Pine Valley", d);
        c.reach(s);
        const std::unique_ptr<hs::Canvas> shown = desktop_of(s);
        int first = -1, last = -1, light = 0;
        for (int x = left; x < right; ++x) {
            if (shown->pixel(x, y) != kSelected) continue;
            if (first < 0) first = x;
            last = x;
            // The letters over the highlight, in the band's rows: light.
            for (int row = y - 6; row <= y + 6; ++row) light += (shown->pixel(x, row) >> 16) >= 0xC0;
        }
        EXPECT_EQ(first >= 0, c.highlighted) << c.how;
        if (c.highlighted) {
            EXPECT_GT(light, 10) << c.how << ": no letters over the highlight";
            EXPECT_EQ(first <= left + 4, c.whole) << c.how << ": highlight from x " << first;
            EXPECT_GT(last, first + 10) << c.how;
        }
        s.destroy(dlg);
        s.dispatch();
    }
}

}  // namespace

namespace {

// A plain document window (not a dialog) with a list box of twelve rows,
// five of them shown (id 1), a default button "Select" (2) and a check box
// (3): a keyboard user moves the list's choice with the keys and presses
// the default button with Enter.
class ListBoxKeys : public PersonDesktop {
protected:
    void SetUp() override {
        PersonDesktop::SetUp();
        list = s.create_control(WC_LBOX, RCT{10, 10, int16_t(10 + 5 * row_h() + 3), 150}, "", doc, 0, 0, 1);
        for (char c = 'A'; c <= 'L'; ++c) s.list_add(list, -1, std::string("Row ") + c);
        select = s.create_control(WC_PUSHBUTTON, RCT{150, 10, 170, 90}, "Select", doc, CTL_FLAG_DEFAULT, 0, 2);
        check = s.create_control(WC_CHECKBOX, RCT{150, 100, 170, 190}, "Check", doc, 0, 0, 3);
        s.dispatch();
        seen.events.clear();
    }
    // A row's height in the list's font, as the screen lays rows out.
    int row_h() {
        const hs::FontMetrics& m = s.fonts().face(hs::FontSpec{"system", 8}).metrics();
        return m.ascent + m.descent + 2;
    }
    // The list's E_CONTROL events since the last call, each with the row
    // chosen when it came.
    int list_events() {
        int n = 0;
        for (const auto& [w, e] : seen.events) n += e.type == E_CONTROL && e.v.ctl.id == 1;
        seen.events.clear();
        return n;
    }
    WINDOW list = NULL_WIN, select = NULL_WIN, check = NULL_WIN;
};

TEST_F(ListBoxKeys, ArrowsHomeEndAndPageKeysMoveTheChoiceAsAClickDoes) {
    // A click on the second row gives the list the focus.
    const hs::Window* k = s.find(list);
    ASSERT_TRUE(s.click_at(doc, PNT{int16_t(k->rect.top + 2 + row_h() + 2), int16_t(k->rect.left + 20)}));
    ASSERT_EQ(s.list_first_selected(list), 1);
    ASSERT_EQ(s.focus(), list);
    ASSERT_EQ(list_events(), 1) << "the click told the window";
    struct Case {
        const char* key;
        int16_t code;
        int row;     // chosen after it
        int events;  // the list's events it sent
    };
    const Case cases[] = {
        {"Down", 40, 2, 1},     {"Down", 40, 3, 1},   {"Up", 38, 2, 1},     {"Page Down", 34, 6, 1},
        {"End", 35, 11, 1},     {"Down at the end", 40, 11, 0},             {"Page Up", 33, 7, 1},
        {"Home", 36, 0, 1},     {"Up at the top", 38, 0, 0},                {"Page Up at the top", 33, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(person_presses_key(s, c.code, true));
        EXPECT_EQ(s.list_first_selected(list), c.row);
        EXPECT_EQ(list_events(), c.events);
        // The row chosen is in view.
        const hs::Window* now = s.find(list);
        EXPECT_LE(now->top_row, c.row);
        EXPECT_LT(c.row, now->top_row + s.list_rows_shown(list));
        EXPECT_EQ(s.focus(), list);
    }
    // The window sees the same event a click on the row sends.
    person_presses_key(s, 40, true);
    const EVENT* e = seen.last(E_CONTROL);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->v.ctl.ci.win, list);
    EXPECT_EQ(e->v.ctl.ci.type, WC_LBOX);
    EXPECT_FALSE(e->v.ctl.ci.v.lbox.dbl_click);
}

TEST_F(ListBoxKeys, AListOfManyChoicesKeepsOnlyTheRowTheKeysReach) {
    s.destroy(list);
    list = s.create_control(WC_LBOX, RCT{10, 10, 100, 150}, "", doc, CTL_FLAG_MULTIPLE, 0, 1);
    for (char c = 'A'; c <= 'D'; ++c) s.list_add(list, -1, std::string("Row ") + c);
    s.dispatch();
    ASSERT_TRUE(s.select_row(list, 0));
    ASSERT_TRUE(s.select_row(list, 2));
    seen.events.clear();
    // From the first row chosen, one down.
    EXPECT_TRUE(person_presses_key(s, 40, true));
    EXPECT_EQ(s.describe(doc).back(), "list 1 \"\" {\"Row A\", *\"Row B\", \"Row C\", \"Row D\"}");
    EXPECT_EQ(list_events(), 1);
}

// Enter presses the default button of a window that is no dialog, whatever
// control has the focus; a focused button is pressed itself.
TEST_F(ListBoxKeys, EnterPressesTheDefaultButtonOfAnyWindow) {
    struct Case {
        const char* focus;
        std::function<void()> reach;
        int pressed;
    };
    const Case cases[] = {
        {"the list", [&] { s.select_row(list, 3); }, 2},
        {"the check box", [&] { s.click(check); }, 2},
        {"nothing", [&] { s.set_focus(doc); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        c.reach();
        seen.events.clear();
        EXPECT_TRUE(person_presses_key(s, '\r'));
        const EVENT* e = seen.last(E_CONTROL);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->v.ctl.id, c.pressed);
        EXPECT_EQ(seen.count(E_CHAR), 0) << "Enter went on as a character";
    }
}

// The list box and the list button with the focus carry a dotted frame a
// person sees; without the focus they have none.
TEST_F(ListBoxKeys, TheFocusedListBoxAndListButtonAreMarked) {
    ASSERT_TRUE(s.select_row(list, 1));
    const hs::Window* k = s.find(list);
    // The chosen row's band on the desktop, at its left edge: the frame's
    // dots show there, white on the highlight.
    const int x = 100 + k->rect.left + 1, top = 100 + kTop + k->rect.top + 2 + row_h();
    auto marked = [&](int at_x, int from, int to, uint32_t dot) {
        const std::unique_ptr<hs::Canvas> shown = desktop_of(s);
        int dots = 0;
        for (int y = from; y < to; ++y) dots += shown->pixel(at_x, y) == dot;
        return dots;
    };
    EXPECT_GT(marked(x, top, top + row_h(), 0xFFFFFF), 2) << "no focus mark on the focused list's row";
    s.set_focus(select);
    EXPECT_EQ(marked(x, top, top + row_h(), 0xFFFFFF), 0) << "a mark without the focus";

    // A list button: its choice on the highlight while it has the focus.
    const WINDOW button = s.create_control(WC_LISTBUTTON, RCT{120, 200, 140, 290}, "", doc, 0, 0, 4);
    s.list_add(button, -1, "One");
    s.list_set_selected(button, 0, true);
    s.dispatch();
    EXPECT_EQ(marked(100 + 210, 100 + kTop + 122, 100 + kTop + 138, kSelected), 0);
    // Tab reaches it from the check box.
    s.set_focus(check);
    person_presses_key(s, 9, true);
    ASSERT_EQ(s.focus(), button);
    EXPECT_GT(marked(100 + 210, 100 + kTop + 122, 100 + kTop + 138, kSelected), 5);
}

// With a menu open, the pointer over another title of the bar drops that
// menu down in its place.
TEST_F(PersonDesktop, HoveringAnotherTitleSwitchesTheOpenMenu) {
    ASSERT_TRUE(s.person_press(110, bar_y(), 0, false, false, false));
    s.person_release(110, bar_y(), 0, false, false);
    ASSERT_EQ(s.open_menu().title, 0);
    // "Edit" stands right of "File".
    int edit_x = 130;
    while (edit_x < 300 && s.open_menu().title == 0) s.person_motion(edit_x++, bar_y(), false, false);
    EXPECT_EQ(s.open_menu().win, doc);
    EXPECT_EQ(s.open_menu().title, 1);
    EXPECT_EQ(seen.count(E_COMMAND), 0);
    // And back over "File".
    s.person_motion(110, bar_y(), false, false);
    EXPECT_EQ(s.open_menu().title, 0);
    // Without a menu open, the pointer over the bar opens nothing.
    person_presses_key(s, 27);
    s.person_motion(edit_x, bar_y(), false, false);
    EXPECT_EQ(s.open_menu().win, NULL_WIN);
}

}  // namespace

namespace {

// A window's own keys: the arrows, the page keys, Home and End reach it
// with the toolkit's codes, which its lists and fields read; other keys
// keep theirs.
TEST_F(PersonDesktop, AWindowGetsTheToolkitsCodesOfTheMovingKeys) {
    s.set_focus(doc);
    const std::pair<int16_t, int16_t> keys[] = {{38, 301}, {40, 302}, {39, 303}, {37, 304}, {33, 305},
                                                {34, 306}, {36, 309}, {35, 310}, {46, 46}};
    for (const auto& [pressed, got] : keys) {
        seen.events.clear();
        EXPECT_TRUE(person_presses_key(s, pressed, true));
        const EVENT* e = seen.last(E_CHAR);
        ASSERT_NE(e, nullptr) << pressed;
        EXPECT_EQ(e->v.chr.ch, got) << pressed;
        EXPECT_TRUE(e->v.chr.virtual_key);
    }
}

}  // namespace
