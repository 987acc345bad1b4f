// The framework's test application run on both copies of the interface:
// the remote copy (a child process: the framework over Tessel's request
// stubs) with the display stand-in, and the host copy (in this process:
// the framework over the local XVT binding) on a headless screen of its
// own. One scenario of a person's actions and the same assertions run on
// both; then the snapshots of the two screens are compared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "programs/display/display.h"
#include "programs/display/executor.h"
#include "programs/dovovavo/binding/binding.h"
#include "tests/e2e/app_process.h"
#include "programs/display/idle_barrier.h"
#include "tests/pwr/app/frame_app.h"

namespace {

// What the scenario needs of a copy.
class Copy {
public:
    // Scenarios reach a copy only through this interface, so a step cannot tell which of the two
    // it is running on.
    virtual ~Copy() = default;
    virtual const char* name() const = 0;
    virtual hs::Screen& screen() = 0;
    // How many times the copy made this XVT call.
    virtual int calls(const std::string& function) = 0;
    virtual int pages() = 0;
    // Rules the copy's binding saw broken (display violations, foreign handles).
    virtual std::vector<std::string> broken() = 0;
};

// One action and what must hold after it. The runner lets the application work off the action
// between act and check, so a check must not be folded into its act.
struct Step {
    const char* name;
    std::function<void(Copy&)> act;
    std::function<void(Copy&)> check;
};

// Returns the first child of the type, or NULL_WIN if the window is gone or has none. With two
// radio buttons in Field it would find only one of them, so those are looked up by title.
WINDOW control_of_type(hs::Screen& s, WINDOW win, int16_t type) {
    const hs::Window* w = s.find(win);
    if (!w) return NULL_WIN;
    for (WINDOW c : w->children)
        if (const hs::Window* k = s.find(c); k && k->type == type) return c;
    return NULL_WIN;
}

// The fallback for a missing window or canvas has bits set above the 24 of a colour, so it equals
// none of the colours expected below.
uint32_t pixel(hs::Screen& s, WINDOW win, int x, int y) {
    const hs::Window* w = s.find(win);
    return w && w->canvas ? w->canvas->pixel(x, y) : 0xDEADBEEFu;
}

// Only queues the event; nothing is handled until the caller dispatches. The point is stored with
// y first.
void post(hs::Screen& s, WINDOW win, int16_t type, int16_t x, int16_t y) {
    EVENT ev{};
    ev.type = type;
    ev.v.mouse.where = PNT{y, x};
    s.post(win, ev);
}

// Searches depth first: an entry is compared before its children, and its children before the next
// entry. The pointer leads into the given menu and is good only while that menu is unchanged.
const hs::MenuEntry* menu_entry(const std::vector<hs::MenuEntry>& menu, MENU_TAG tag) {
    for (const hs::MenuEntry& e : menu) {
        if (e.tag == tag) return &e;
        if (const hs::MenuEntry* c = menu_entry(e.children, tag)) return c;
    }
    return nullptr;
}

// The scenario, with what it keeps between steps.
struct Scenario {
    // Window handles belong to one screen, so each copy needs a Scenario of its own. The steps
    // capture this, so the object must not be copied or moved once built.
    WINDOW field = NULL_WIN, notes = NULL_WIN;
    // Kept here because both windows are gone by the end of the scenario, while the comparison
    // comes after both runs.
    std::vector<uint8_t> field_png, notes_png;
    std::vector<Step> steps;

    // The application reports what it handled in the title of Field, so most checks read this one
    // string on either copy.
    std::string title(Copy& c) { return c.screen().title(field); }

    Scenario() {
        // For steps that only look at the state the application has reached.
        auto nothing = [](Copy&) {};
        // The order is part of the test: the first step finds the windows all others use, several
        // steps build on what the step before left behind, and the last ends the application.
        steps = {
            {"a window and its controls", nothing,
             [this](Copy& c) {
                 hs::Screen& s = c.screen();
                 field = s.find_window("Field");
                 notes = s.find_window("Notes");
                 ASSERT_NE(field, NULL_WIN);
                 ASSERT_NE(notes, NULL_WIN);
                 // Field, Notes and the main loop's own invisible window.
                 EXPECT_EQ(c.calls("xvt_win_create"), 3);
                 const hs::Window* w = s.find(field);
                 EXPECT_EQ(w->type, W_DOC);
                 EXPECT_EQ(w->rect.left, 40);
                 EXPECT_EQ(w->rect.top, 40);
                 EXPECT_EQ(w->rect.right, 440);
                 EXPECT_EQ(w->rect.bottom, 340);
                 EXPECT_TRUE(w->flags & WSF_CLOSE);
                 const hs::MenuEntry* pitch = menu_entry(w->menu, FRAME_APP_PITCH);
                 ASSERT_NE(pitch, nullptr);
                 EXPECT_EQ(pitch->title, "Pitch");
                 // Each control is one xvt_ctl_create with an id of its own.
                 EXPECT_EQ(c.calls("xvt_ctl_create"), 7);
                 std::set<int16_t> ids;
                 std::multiset<int16_t> types;
                 for (WINDOW k : w->children) {
                     const hs::Window* x = s.find(k);
                     // Children that are not controls are passed over, so the counts below are of
                     // controls alone.
                     if (!x || !XVT_IS_CONTROL_TYPE(x->type)) continue;
                     EXPECT_NE(x->ctl_id, 0);
                     ids.insert(x->ctl_id);
                     types.insert(x->type);
                 }
                 // A set drops duplicates, so seven entries prove that no two controls share an
                 // id. The types go into a multiset instead, which keeps both radio buttons.
                 EXPECT_EQ(ids.size(), 7u);
                 EXPECT_EQ(types, (std::multiset<int16_t>{WC_PUSHBUTTON, WC_CHECKBOX, WC_LISTBUTTON, WC_RADIOBUTTON,
                                                          WC_RADIOBUTTON, WC_EDIT, WC_VSCROLL}));
                 // The radio step later clicks "Away" and expects this mark to be gone, so it has
                 // to be there at the start.
                 EXPECT_TRUE(s.checked(s.find_control(field, "Home")));
             }},
            {"an update draws the subviews in order", nothing,
             [this](Copy& c) {
                 hs::Screen& s = c.screen();
                 EXPECT_EQ(pixel(s, field, 30, 150), 0xFF0000u);   // the rectangle alone
                 // Red here would mean that the rectangle was drawn after the circle and covered
                 // it.
                 EXPECT_EQ(pixel(s, field, 100, 165), 0x00FF00u);  // the circle, drawn after it
                 EXPECT_EQ(pixel(s, field, 10, 121), 0x0000FFu);   // the rectangle's outline
                 EXPECT_EQ(pixel(s, field, 250, 130), 0xFF0000u);  // the scroller's first band
                 EXPECT_EQ(pixel(s, field, 250, 170), 0x00FF00u);  // and its second
                 // Counts the pixels that are not white in a field of 60 by 16, 960 in all. More
                 // than 20 shows that text was drawn, without tying the test to the shapes of a
                 // font.
                 int ink = 0;
                 for (int y = 200; y < 216; ++y)
                     for (int x = 10; x < 70; ++x) ink += pixel(s, field, x, y) != 0xFFFFFFu;
                 EXPECT_GT(ink, 20) << "the text \"Play ball\"";
             }},
            {"a button click reaches the window's DoCommand",
             [this](Copy& c) { c.screen().click(c.screen().find_control(field, "OK")); },
             [this](Copy& c) { EXPECT_EQ(title(c), "Command 2001 from OK"); }},
            {"a check box turns over and sends its command",
             [this](Copy& c) { c.screen().click(c.screen().find_control(field, "Sound")); },
             [this](Copy& c) {
                 EXPECT_EQ(title(c), "Command 2002 from Sound");
                 EXPECT_TRUE(c.screen().checked(c.screen().find_control(field, "Sound")));
             }},
            {"an edit change gives its text command",
             [this](Copy& c) {
                 hs::Screen& s = c.screen();
                 // The click gives the edit control the focus; the keys typed next go to whatever
                 // holds it.
                 s.click(control_of_type(s, field, WC_EDIT));
                 s.type("Hart");
             },
             [this](Copy& c) { EXPECT_EQ(title(c), "Text Hart"); }},
            {"a list button pick sends its command",
             [this](Copy& c) { c.screen().select_row(control_of_type(c.screen(), field, WC_LISTBUTTON), 2); },
             [this](Copy& c) { EXPECT_EQ(title(c), "Command 2003 from row 2"); }},
            {"a radio button selects itself alone and the group reports",
             [this](Copy& c) { c.screen().click(c.screen().find_control(field, "Away")); },
             [this](Copy& c) {
                 hs::Screen& s = c.screen();
                 EXPECT_EQ(title(c), "Command 2004 from button 1");
                 // Both marks are checked: the new one must be set and the old one cleared, since
                 // the buttons of a group exclude each other.
                 EXPECT_TRUE(s.checked(s.find_control(field, "Away")));
                 EXPECT_FALSE(s.checked(s.find_control(field, "Home")));
             }},
            {"a scroll-bar event reaches the scroller",
             [this](Copy& c) {
                 // One line down moves the contents by 10, as the title reports.
                 c.screen().scroll(control_of_type(c.screen(), field, WC_VSCROLL), VSCROLL, SC_LINE_DOWN, 0);
             },
             [this](Copy& c) {
                 EXPECT_EQ(title(c), "Scrolled 10");
                 // After the scroll by 10 this pixel shows what stood at y 165 before, which is in
                 // the second band.
                 EXPECT_EQ(pixel(c.screen(), field, 250, 155), 0x00FF00u);  // the bands moved up
             }},
            {"a menu command falls through window, document and application",
             [this](Copy& c) { c.screen().choose_menu(field, FRAME_APP_PITCH); },
             [this](Copy& c) { EXPECT_EQ(title(c), "Menu 3101: window document application"); }},
            {"a command of a disabled item is dropped",
             [this](Copy& c) {
                 // The event is posted directly, past the menu, where a disabled item could not be
                 // chosen. So it tests that the framework itself checks the item before it passes
                 // the command on.
                 EVENT ev{};
                 ev.type = E_COMMAND;
                 ev.v.cmd.tag = FRAME_APP_BUNT;
                 c.screen().post(field, ev);
                 c.screen().dispatch();
             },
             [this](Copy& c) {
                 const hs::MenuEntry* bunt = menu_entry(c.screen().find(field)->menu, FRAME_APP_BUNT);
                 ASSERT_NE(bunt, nullptr);
                 EXPECT_FALSE(bunt->enabled);
                 // The title is still that of the step before, which shows that no handler ran for
                 // this command.
                 EXPECT_EQ(title(c), "Menu 3101: window document application");
             }},
            {"a drag moves the marker and sends 20006",
             [this](Copy& c) {
                 hs::Screen& s = c.screen();
                 // The pointer travels from 160, 245 to 190, 265, that is 30 across and 20 down.
                 // The marker ends at 170, 250, so it stood at 140, 230. All four events are
                 // queued first and handled in order by one dispatch.
                 post(s, field, E_MOUSE_DOWN, 160, 245);
                 post(s, field, E_MOUSE_MOVE, 175, 255);
                 post(s, field, E_MOUSE_MOVE, 190, 265);
                 post(s, field, E_MOUSE_UP, 190, 265);
                 s.dispatch();
             },
             [this](Copy& c) {
                 hs::Screen& s = c.screen();
                 EXPECT_EQ(title(c), "Moved to 170,250");
                 EXPECT_EQ(pixel(s, field, 185, 265), 0xFFFF00u);  // the new place
                 // This point lay inside the marker before the drag and lies outside its new
                 // place, so white proves that the old picture was wiped.
                 EXPECT_EQ(pixel(s, field, 150, 240), 0xFFFFFFu);  // the old one, cleared
                 EXPECT_EQ(s.trapped_by(), NULL_WIN);
             }},
            {"a two-page print job runs", [this](Copy& c) { c.screen().choose_menu(field, FRAME_APP_PRINT); },
             [this](Copy& c) {
                 EXPECT_EQ(title(c), "Printed 2");
                 // The title is the application's own count and this is the copy's, so the two
                 // must agree.
                 EXPECT_EQ(c.pages(), 2);
             }},
            {"snapshots", nothing,
             [this](Copy& c) {
                 // Taken before the next step closes Notes. The test compares these bytes in
                 // memory; the files written below are for a person to look at when the copies
                 // differ.
                 field_png = c.screen().snapshot_png(field);
                 notes_png = c.screen().snapshot_png(notes);
                 std::ofstream(std::string(KV_BINARY_DIR) + "/pwr_field_" + c.name() + ".png", std::ios::binary)
                     .write(reinterpret_cast<const char*>(field_png.data()), std::streamsize(field_png.size()));
                 std::ofstream(std::string(KV_BINARY_DIR) + "/pwr_notes_" + c.name() + ".png", std::ios::binary)
                     .write(reinterpret_cast<const char*>(notes_png.data()), std::streamsize(notes_png.size()));
             }},
            {"a close destroys the window and its object", [this](Copy& c) { c.screen().close(notes); },
             [this](Copy& c) {
                 EXPECT_FALSE(c.screen().valid(notes));
                 // The object behind Notes reports its end through Field, which must therefore
                 // still be open.
                 EXPECT_EQ(title(c), "Notes gone");
             }},
            {"quitting closes the application", [this](Copy& c) { c.screen().choose_menu(field, FRAME_APP_QUIT); },
             [this](Copy& c) {
                 // Field is gone now, so this check cannot read its title and asks the screen
                 // instead.
                 EXPECT_FALSE(c.screen().valid(field));
                 // The message after << is evaluated only when the expectation fails, so front()
                 // is not called on an empty list.
                 EXPECT_TRUE(c.broken().empty()) << c.broken().front();
             }},
        };
    }
};

// Both copies must end with this same line. The two windows deleted are Field and Notes.
const char* const kSummary = "startup 1, doclose 1, shutdown 1, windows deleted 2";

// ----------------------------------------------------------- remote copy

class RemoteCopy : public Copy {
public:
    explicit RemoteCopy(dsp::Display& d) : d_(d) {}
    const char* name() const override { return "remote"; }
    hs::Screen& screen() override { return d_.screen(); }
    // The transcript has a line for each request carried out. Whole lines are compared, so a
    // function whose name merely begins with the one asked for is not counted.
    int calls(const std::string& function) override {
        const std::vector<std::string>& t = d_.transcript();
        return int(std::count(t.begin(), t.end(), "< EXECUTE " + function));
    }
    int pages() override { return int(d_.executor().print_pages()); }
    // Only the text of each violation is kept, so that both copies give the same kind of list.
    std::vector<std::string> broken() override {
        std::vector<std::string> out;
        for (const dsp::Violation& v : d_.violations()) out.push_back(v.what);
        return out;
    }

private:
    dsp::Display& d_;
};

// The failing ASSERTs here leave only this function, not the whole test. The caller notices an
// early end by the empty snapshot.
void run_remote(Scenario& sc) {
    int display_end = -1, app_end = -1;
    ASSERT_TRUE(loopback_pair(display_end, app_end));
    AppProcess app(KV_FRAME_REMOTE_APP);
    // settle() ends on the application's answer that it has nothing left.
    dsp::Display* display = nullptr;
    // The barrier is needed to start the child, before there is a display. Until the pointer is
    // set, the two functions answer 0 events and nothing outstanding.
    dsp::ChildIdleBarrier barrier([&] { return display ? display->counters().events_sent : 0; },
                                  [&] { return !display || dsp::answered_all(*display); });
    app.keep_open(barrier.child_end());
    // The child inherits its end of the socket and learns the number from the option, for example
    // "-s7" for descriptor 7. The parent closes its own copy afterwards.
    ASSERT_TRUE(app.start({"-s" + std::to_string(app_end)}, {barrier.env()}, app_end));
    ::close(app_end);
    barrier.child_started();
    dsp::Options o;
    o.fixed_metrics = true;
    dsp::Display d(o);
    // From here on the barrier reads the real counters. It must be set before d starts to exchange
    // events with the application.
    display = &d;
    d.set_barrier(&barrier);
    d.adopt(display_end);
    ASSERT_TRUE(d.start()) << d.error();
    ASSERT_NE(d.wait_window("Notes", 20000), NULL_WIN);
    // Opening Notes is not the end of the start-up; the first check reads pixels, so the remaining
    // drawing has to be finished first.
    ASSERT_TRUE(d.settle());
    RemoteCopy copy(d);
    for (Step& step : sc.steps) {
        SCOPED_TRACE(std::string("remote copy: ") + step.name);
        step.act(copy);
        // The application is another process and answers later. Without this wait the check could
        // read the title or pixels from before the action.
        const dsp::Settled settled = d.settle();
        EXPECT_TRUE(settled) << settled.pending;
        step.check(copy);
    }
    // The last step made the application quit, so the connection is expected to close. Only then
    // is the exit code collected.
    d.pump_until([&] { return !d.connected(); }, 20000);
    EXPECT_FALSE(d.connected());
    EXPECT_EQ(app.finish(), 0) << app.output;
    // The whole output is compared, so any other line the program prints fails the test as well.
    EXPECT_EQ(app.output, std::string("frame_app: ") + kSummary + "\n");
}

// ------------------------------------------------------------- host copy

class HostCopy : public Copy {
public:
    explicit HostCopy(hs::Screen& s) : s_(s) {}
    const char* name() const override { return "host"; }
    hs::Screen& screen() override { return s_; }
    int calls(const std::string& function) override { return dvv::binding_calls(function); }
    int pages() override { return dvv::binding_print_pages(); }
    // The log has a line for each refused handle, so an empty one means that none was refused.
    std::vector<std::string> broken() override { return dvv::binding_log(); }

private:
    hs::Screen& s_;
};

// The person acts whenever the application waits for input: each time the
// main loop has nothing left to do, the last step is checked and the next
// one acted out.
void run_host(Scenario& sc) {
    // Attached before the application starts, as its windows are made on this screen.
    hs::Screen screen(true);
    dvv::binding_attach(&screen);
    HostCopy copy(screen);
    // Index of the step to act out next; the step before it has been acted but not yet checked. At
    // 0 there is nothing to check.
    size_t next = 0;
    bool last_checked = false;
    // Called from inside the main loop. The first call acts step 0, the second checks step 0 and
    // acts step 1, and so on. True says there is new work to process, false that the scenario is
    // over.
    dvv::binding_set_idle([&] {
        if (next > 0) {
            SCOPED_TRACE(std::string("host copy: ") + sc.steps[next - 1].name);
            sc.steps[next - 1].check(copy);
            last_checked = next == sc.steps.size();
        }
        if (next == sc.steps.size()) return false;
        sc.steps[next++].act(copy);
        return true;
    });
    // Runs the whole application in this thread and returns when it has ended; the steps happen
    // inside this call, through the idle function above.
    frame_app_run(0, nullptr);
    // The last step ended the application: it is checked after.
    if (!last_checked && next == sc.steps.size()) {
        SCOPED_TRACE(std::string("host copy: ") + sc.steps.back().name);
        sc.steps.back().check(copy);
    }
    // An application that ended too early would leave steps undone without any check failing, so
    // their number is compared.
    EXPECT_EQ(next, sc.steps.size());
    EXPECT_EQ(frame_app_summary(), kSummary);
    // The idle function refers to locals of this function, and the binding to the screen; both are
    // taken away before these go out of scope.
    dvv::binding_set_idle(nullptr);
    dvv::binding_attach(nullptr);
}

TEST(FrameworkTwoCopies, SameScenarioSameAssertionsSameScreens) {
    // Two objects, because handles and snapshots are filled in during a run and the second run
    // would overwrite those of the first.
    Scenario remote, host;
    run_remote(remote);
    run_host(host);
    // Two empty snapshots would compare as equal, so a run that broke off early must be caught
    // before the comparison.
    ASSERT_FALSE(remote.field_png.empty());
    ASSERT_FALSE(host.field_png.empty());
    // Compared byte for byte as PNG data. The result is passed as a plain bool, so a failure
    // prints the message and not the bytes.
    EXPECT_TRUE(remote.field_png == host.field_png) << "the Field window differs between the copies";
    EXPECT_TRUE(remote.notes_png == host.notes_png) << "the Notes window differs between the copies";
}

}  // namespace
