// The owner-drawn list, its drop targets and the list button through both
// copies: the remote user's on the display stand-in (input posted to the
// display's screen and carried over the wire), the host user's on its own
// screen (input handed to the window's handler by a scene, pixels from the
// host's snapshot).
#include <cairo.h>
#include <gtest/gtest.h>

#include <sstream>

#include "tests/ui/two_copies.h"

namespace {

// The list's fill, the highlight's fill, then the text colour on a highlighted and on a plain row,
// in the 0xRRGGBB form that pixels() returns, so they compare directly.
constexpr uint32_t kCyan = 0x00FFFF, kNavy = 0x000080, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kClientHeight = 260;  // the scene windows' client area is 400 x 260

// A value stays 0 when the scene's reply does not name it, which is why the tests check for more
// than 0 before they compute places from it.
struct Geometry {
    int rowheight = 0, ascent = 0, width = 0;
};

// One copy's scene window, worked as its user would work it.
class ListSide {
public:
    // Side 0 is the host user's copy and side 1 the remote user's. The TwoCopies object is held by
    // reference and must outlive this one.
    ListSide(TwoCopies& t, int side) : t_(t), side_(side) {}

    std::string scene(const std::string& line) { return t_.scene(side_, line).reply; }

    // Opens a scene and waits for its window; the geometry it reports.
    Geometry open(const std::string& line, const std::string& title) {
        std::istringstream in(scene(line));
        title_ = title;
        Geometry g;
        std::string word;
        // The reply is read word by word: a known word takes the number after it, and other words
        // are passed over, so their order does not matter.
        while (in >> word) {
            if (word == "rowheight") in >> g.rowheight;
            if (word == "ascent") in >> g.ascent;
            if (word == "width") in >> g.width;
        }
        // Only the remote window has to travel over the wire before it can be worked. The checks
        // are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        if (side_ == 1) {
            EXPECT_NE(t_.display().wait_window(title, 20000), NULL_WIN) << title;
            EXPECT_TRUE(t_.settle());
        }
        return g;
    }

    // Looked up by title on each call, so the handle is that of the window standing now, also
    // after open() was called again. open() must have set the title first.
    WINDOW remote_window() { return t_.display().screen().find_window(title_); }

    // A mouse event at a point of the window's client area.
    void mouse(int16_t type, int x, int y, bool shift = false, bool control = false) {
        if (side_ == 0) {
            // Only these four event types have a word in the scene's command; at() throws on
            // another one.
            static const std::map<int16_t, const char*> kKinds = {
                {E_MOUSE_DOWN, "down"}, {E_MOUSE_MOVE, "move"}, {E_MOUSE_UP, "up"}, {E_MOUSE_DBL, "double"}};
            scene(std::string("listbox_mouse ") + kKinds.at(type) + " " + std::to_string(x) + " " +
                  std::to_string(y) + " " + (shift ? "1" : "0") + " " + (control ? "1" : "0"));
            return;
        }
        EVENT ev{};
        ev.type = type;
        // The point takes the vertical coordinate first: x 50, y 30 becomes {30, 50}.
        ev.v.mouse.where = PNT{int16_t(y), int16_t(x)};
        ev.v.mouse.shift = shift;
        ev.v.mouse.control = control;
        t_.display().screen().post(remote_window(), ev);
        // Waits until the event has been carried to the other side and answered, so that a state()
        // or pixels() call right after sees its effect. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(t_.settle());
    }

    void key(int code) {
        if (side_ == 0) {
            t_.host("key " + std::to_string(code));
            return;
        }
        t_.display().screen().key(int16_t(code), true);
        ASSERT_TRUE(t_.settle());
    }

    // The reply holds several parts divided by semicolons; field() takes one of them out.
    std::string state() { return scene("listbox_state"); }

    // The window's client pixels as they stand now (0xRRGGBB).
    std::function<uint32_t(int, int)> pixels() {
        if (side_ == 1) {
            const hs::Window* w = t_.display().screen().find(remote_window());
            if (!w || !w->canvas) return [](int, int) { return 0xDEADBEEFu; };
            const int width = w->canvas->width(), height = w->canvas->height();
            // The pixels are copied out at once, so the returned reader keeps showing this moment
            // while the window goes on changing. The tests that compare before and after rely on
            // that.
            auto copy = std::make_shared<std::vector<uint32_t>>();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) copy->push_back(w->canvas->pixel(x, y));
            return [copy, width, height](int x, int y) {
                // Rows lie one after another: in a canvas 400 wide, point (3, 2) is entry 2 * 400
                // + 3 = 803. The value for a point outside has bits above the low 24, so it equals
                // none of the expected colours.
                return x >= 0 && y >= 0 && x < width && y < height ? (*copy)[size_t(y * width + x)] : 0xDEADBEEFu;
            };
        }
        // The counter gives each shot its own file, so a later one does not write over an earlier
        // one of the same window.
        const std::string path = t_.root() + "/side0_" + title_ + "_" + std::to_string(shots_++) + ".png";
        t_.host("snapshot " + title_ + " " + path);
        // The surface is shared because std::function needs a copyable reader; it is destroyed
        // with the last copy. On a file it cannot read, cairo returns a surface in an error state
        // rather than null, hence the status check before its data is touched.
        auto png = std::shared_ptr<cairo_surface_t>(cairo_image_surface_create_from_png(path.c_str()),
                                                    cairo_surface_destroy);
        cairo_surface_flush(png.get());
        // Whatever the snapshot shows above the client area is skipped by counting from the
        // bottom: an image 290 high gives top 30, so client row 0 is image row 30. This holds only
        // while the scene windows are kClientHeight high.
        const int top = cairo_image_surface_get_height(png.get()) - kClientHeight;
        return [png, top](int x, int y) {
            if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return 0xDEADBEEFu;
            const unsigned char* row =
                cairo_image_surface_get_data(png.get()) + (y + top) * cairo_image_surface_get_stride(png.get());
            // A cairo pixel of these formats is a 32-bit word whose top byte is alpha or unused,
            // so it is masked off to leave 0xRRGGBB. The point must lie inside the client area.
            return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
        };
    }

    // Writes the window's snapshot for a person to look at.
    void keep_snapshot(const std::string& name) {
        // Goes to the build folder instead of the test's own root, with the side in the name so
        // that the two copies' pictures stand next to each other.
        const std::string path = std::string(KV_BINARY_DIR) + "/" + name + "_side" + std::to_string(side_) + ".png";
        if (side_ == 1)
            t_.display().screen().snapshot(remote_window(), path);
        else
            t_.host("snapshot " + title_ + " " + path);
    }

    int side() const { return side_; }

private:
    TwoCopies& t_;
    int side_;
    std::string title_;
    int shots_ = 0;
};

// The rows start 2 below the list's top edge. With rows 14 high and the list at 10, row 1 starts
// at 10 + 2 + 14 = 26 and its middle is 33. A row number past the last gives the place where that
// row would be.
int row_top(const Geometry& g, int row, int list_top = 10) { return list_top + 2 + row * g.rowheight; }
int row_mid(const Geometry& g, int row, int list_top = 10) { return row_top(g, row, list_top) + g.rowheight / 2; }

// Returns the name together with its value: "selection" from "commands 6001;selection 1" gives
// "selection 1". A part that is there but empty gives the bare name, while a missing one gives
// "?", so a test can tell the two apart. The first occurrence of the name counts.
std::string field(const std::string& state, const std::string& name) {
    size_t at = state.find(name);
    if (at == std::string::npos) return "?";
    size_t end = state.find(';', at);
    return state.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// ------------------------------------------------------------------ drawing

class ListBoxTwoCopies : public TwoCopiesTest {
protected:
    ListBoxTwoCopies() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(ListBoxTwoCopies, ThreeRowsArePaintedAtTheirPlacesOnEitherCopy) {
    for (int side : {1, 0}) {
        ListSide s(t, side);
        // Taken before the scene opens, so that the window's first painting falls into the part of
        // the transcript searched below.
        const size_t from = t.display().transcript().size();
        // Row 1 selected: highlight text on the highlight colour.
        Geometry g = s.open("listbox 3 0 20003 1", "Rows");
        ASSERT_GT(g.rowheight, 0);
        ASSERT_GT(g.width, 0);
        s.keep_snapshot("list_three_rows");
        auto px = s.pixels();
        const uint32_t fill[] = {kCyan, kNavy, kCyan};
        const uint32_t text[] = {kBlack, kWhite, kBlack};
        // The row rectangles run from 2 to (extent - 2) of the list's left
        // edge at x 10; the text starts 5 in, the baseline ascent below the top.
        const int left = 10 + 2, right = 10 + g.width - 2;
        for (int i = 0; i < 3; ++i) {
            const int top = row_top(g, i);
            EXPECT_EQ(px(left, top), fill[i]) << "side " << side << " row " << i;
            // The right and bottom edges are exclusive, so this is the last pixel inside the row,
            // diagonally opposite the one checked before.
            EXPECT_EQ(px(right - 1, top + g.rowheight - 1), fill[i]) << "side " << side << " row " << i;
            bool margin_clean = true, text_seen = false, below_text = false;
            for (int y = top; y < top + g.rowheight; ++y) {
                // The text starts at 10 + 5 = 15, and the row's fill at 12, so columns 12 to 14
                // must hold nothing but fill.
                for (int x = left; x < left + 3; ++x) margin_clean &= px(x, y) == fill[i];
                for (int x = left + 3; x < left + 40; ++x) {
                    bool ink = px(x, y) == text[i];
                    text_seen |= ink;
                    // Ink may reach 3 pixels below the baseline, which leaves room for descenders;
                    // anything lower means the text was placed by something other than its ascent.
                    below_text |= ink && y > top + g.ascent + 3;
                }
            }
            EXPECT_TRUE(margin_clean) << "side " << side << " row " << i << ": nothing left of the text";
            EXPECT_TRUE(text_seen) << "side " << side << " row " << i << ": the text in its colour";
            EXPECT_FALSE(below_text) << "side " << side << " row " << i << ": the text on its baseline";
        }
        // Below the rows: blank filler rows in the list's colours.
        EXPECT_EQ(px(left, row_top(g, 3)), kCyan);
        // A point where a fourth row's text would be, to show that the filler row is painted
        // without any.
        EXPECT_EQ(px(left + 20, row_top(g, 3) + g.ascent - 2), kCyan);
        if (side == 1) {
            // On the wire: per row the tools, the clip, the fill and the
            // text, in the list's font (Tessel sends a font only when it
            // changes).
            std::vector<std::string> draws;
            const auto& all = t.display().transcript();
            // The prefix "< EXECUTE " is 10 characters long, so substr(10) leaves the bare call
            // name. Other traffic is left out and may stand between the drawing calls.
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].rfind("< EXECUTE xvt_dwin_", 0) == 0) draws.push_back(all[i].substr(10));
            std::vector<std::string> expected;
            for (int i = 0; i < 3; ++i)
                for (const char* r : {"xvt_dwin_set_draw_ctools", "xvt_dwin_set_clip", "xvt_dwin_draw_rect",
                                      "xvt_dwin_draw_text"})
                    expected.push_back(r);
            // search() wants the 3 * 4 = 12 names as one unbroken run, so a font set between two
            // rows would fail here. That the font was set at all is checked on its own in the next
            // line.
            EXPECT_NE(std::search(draws.begin(), draws.end(), expected.begin(), expected.end()), draws.end());
            EXPECT_NE(std::find(draws.begin(), draws.end(), "xvt_dwin_set_font"), draws.end());
            const hs::Window* w = t.display().screen().find(s.remote_window());
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->font.family, "courier");
            EXPECT_EQ(w->font.size, 9);
        }
    }
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

TEST_F(ListBoxTwoCopies, RowsHashOfAbcOnEitherCopy) {
    for (int side : {0, 1}) {
        ListSide s(t, side);
        s.open("listbox 3 0 20003", "Rows");
        EXPECT_EQ(s.scene("listbox_rows abc"), "hash 0x2825") << "side " << side;
        // The same letters divided over two rows give the same hash: the row ends do not count. No
        // rows at all give 0.
        EXPECT_EQ(s.scene("listbox_rows a bc"), "hash 0x2825") << "side " << side;
        EXPECT_EQ(s.scene("listbox_rows"), "hash 0x0") << "side " << side;
    }
}

// ------------------------------------------------------------ mouse and keys

struct Step {
    // A step names a row, not a pixel; the test turns it into the middle of that row. Rows past
    // the last are allowed and mean the empty space below.
    int16_t type;
    int row;
    bool shift = false, control = false;
};

// The commands and selection are whole parts of the state as field() returns them, name included,
// so an extra command or row fails the case as surely as a missing one.
struct MouseCase {
    const char* name;
    const char* open;  // rows, multiple, select command, selected rows
    std::vector<Step> steps;
    const char* commands;
    const char* selection;
};

TEST_F(ListBoxTwoCopies, MouseCasesGiveExactlyTheirCommandsAndSelections) {
    // The third number in the opening line decides what leaving the pressed row does. With 6003
    // that command is sent and the selected rows stay; with 20003 nothing is sent and the
    // selection follows the pointer.
    const MouseCase cases[] = {
        {"press one of three selected rows keeps them", "4 1 6003 0 1 2", {{E_MOUSE_DOWN, 1}}, "commands",
         "selection 0 1 2"},
        {"releasing without moving leaves the pressed row", "4 1 6003 0 1 2",
         {{E_MOUSE_DOWN, 1}, {E_MOUSE_UP, 1}}, "commands 6001", "selection 1"},
        {"moving off the row sends the command, then the select command", "4 1 6003 0 1 2",
         {{E_MOUSE_DOWN, 1}, {E_MOUSE_MOVE, 3}, {E_MOUSE_UP, 3}}, "commands 6001 6003", "selection 0 1 2"},
        {"without a select command the selection follows the pointer", "4 0 20003",
         {{E_MOUSE_DOWN, 0}, {E_MOUSE_MOVE, 2}, {E_MOUSE_UP, 2}}, "commands 6001", "selection 2"},
        {"dragging below the last row empties it", "4 0 20003",
         {{E_MOUSE_DOWN, 0}, {E_MOUSE_MOVE, 5}, {E_MOUSE_UP, 5}}, "commands 6001", "selection"},
        {"shift-press with no selection selects the pressed row", "4 1 20003",
         {{E_MOUSE_DOWN, 2, true}, {E_MOUSE_UP, 2, true}}, "commands 6001", "selection 2"},
        {"shift-press below the last row extends to it", "4 1 20003",
         {{E_MOUSE_DOWN, 1}, {E_MOUSE_UP, 1}, {E_MOUSE_DOWN, 5, true}, {E_MOUSE_UP, 5, true}},
         "commands 6001 6001", "selection 1 2 3"},
        {"double click: the release, then only the double command", "4 0 20003",
         {{E_MOUSE_DOWN, 2}, {E_MOUSE_UP, 2}, {E_MOUSE_DBL, 2}, {E_MOUSE_UP, 2}}, "commands 6001 6002",
         "selection 2"},
        {"a double click on another row is a press", "4 0 20003",
         {{E_MOUSE_DOWN, 2}, {E_MOUSE_UP, 2}, {E_MOUSE_DBL, 3}, {E_MOUSE_UP, 3}}, "commands 6001 6001",
         "selection 3"},
        {"an empty list: a press clears, the release still sends", "0 0 20003",
         {{E_MOUSE_DOWN, 1}, {E_MOUSE_UP, 1}}, "commands 6001", "selection"},
    };
    for (int side : {1, 0}) {
        ListSide s(t, side);
        for (const MouseCase& c : cases) {
            // The scene is opened anew for each case, so the expected commands are those of its
            // own steps alone.
            Geometry g = s.open(std::string("listbox ") + c.open, "Rows");
            // Row 5 stands for the empty space below a list of four, and must still be inside the
            // list, which ends at 110 less its 2 of edge. Rows 17 high put its middle at 12 + 85 +
            // 8 = 105, which fits; rows 18 high put it at 111, which does not.
            ASSERT_LT(row_mid(g, 5), 110 - 2) << "row 5's place lies inside the list";
            for (const Step& st : c.steps) s.mouse(st.type, 50, row_mid(g, st.row), st.shift, st.control);
            const std::string state = s.state();
            EXPECT_EQ(field(state, "commands"), c.commands) << "side " << side << ": " << c.name;
            EXPECT_EQ(field(state, "selection"), c.selection) << "side " << side << ": " << c.name;
        }
    }
    // Read once after all cases on both copies, among them the first case, which presses and never
    // releases.
    EXPECT_EQ(t.state()["trapped"], "0") << "every press let the pointer go";
}

TEST_F(ListBoxTwoCopies, ArrowKeysMoveOneSelectionAndEndAndHomeScroll) {
    for (int side : {1, 0}) {
        ListSide s(t, side);
        // Twenty rows with multiple selection, rows 0 and 4 selected, so that the arrow keys start
        // from more than one row.
        Geometry g = s.open("listbox 20 1 20003 0 4", "Rows");
        ASSERT_EQ(s.scene("listbox_focus"), "ok focus");
        if (side == 1) { ASSERT_TRUE(t.settle()); }
        s.key(301);
        EXPECT_EQ(field(s.state(), "commands"), "commands") << "side " << side << ": up on row 0 does nothing";
        // Down from rows 0 and 4 goes on from the upper one and drops the other, leaving row 1
        // alone.
        s.key(302);
        std::string state = s.state();
        EXPECT_EQ(field(state, "commands"), "commands 6001") << "side " << side;
        EXPECT_EQ(field(state, "selection"), "selection 1") << "side " << side << ": exactly one row";
        s.key(310);
        // The origin is negative when scrolled: the list's height of 100 less all its rows and 4
        // for the edges. Rows 14 high give 100 - 284 = -184.
        const int bottom = 100 - (20 * g.rowheight + 4);
        EXPECT_EQ(field(s.state(), "origin"), "origin " + std::to_string(bottom)) << "side " << side;
        s.keep_snapshot("list_scrolled");
        s.key(309);
        EXPECT_EQ(field(s.state(), "origin"), "origin 0") << "side " << side;
    }
}

// Rows added one by one while a long task runs, each shown at once: the
// list scrolls its rows on the screen and paints only the new row, and
// shows then, pixel for pixel, what a whole repaint shows.
TEST_F(ListBoxTwoCopies, RowsShownOneByOneLookAsAWholeRepaintAndCostOneRowEach) {
    const std::vector<std::string> lines = {"Delta", "Echo",  "Foxtrot", "Golf",   "Hotel", "India",
                                            "Juliet", "Kilo", "Lima",    "Mike",   "November"};
    for (int side : {1, 0}) {
        ListSide s(t, side);
        Geometry g = s.open("listbox 3 0 20003", "Rows");
        ASSERT_GT(g.rowheight, 0);
        // Taken after the first three rows were painted, so that only the work for the added rows
        // is counted.
        const size_t from = t.display().transcript().size();
        std::string shown = "listbox_show";
        for (const std::string& l : lines) shown += " " + l;
        // The 3 rows the list opened with and the 11 added here.
        ASSERT_EQ(s.scene(shown), "ok shown 14");
        if (side == 1) { ASSERT_TRUE(t.settle()); }
        // The last row at the bottom of the 100-unit list.
        const int bottom = 100 - (14 * g.rowheight + 4);
        EXPECT_EQ(field(s.state(), "origin"), "origin " + std::to_string(bottom)) << "side " << side;
        s.keep_snapshot("list_rows_shown");
        // Must be read before the repaint is asked for below, since it is the picture that the
        // repaint is measured against.
        auto as_shown = s.pixels();
        if (side == 1) {
            // Each row drawn once: the rows already shown were moved, not
            // drawn again; each move of them is one scroll.
            int texts = 0, scrolls = 0;
            const auto& all = t.display().transcript();
            for (size_t i = from; i < all.size(); ++i) {
                // Each comparison adds 0 or 1. The whole line has to match, so other calls that
                // merely begin alike are not counted.
                texts += all[i] == "< EXECUTE xvt_dwin_draw_text";
                scrolls += all[i] == "< EXECUTE xvt_dwin_scroll_rect";
            }
            // Eleven texts for eleven new rows; drawing even one of the earlier rows again would
            // make it more.
            EXPECT_EQ(texts, int(lines.size()));
            EXPECT_GT(scrolls, 0);
            t.display().screen().invalidate(s.remote_window(), nullptr);
            ASSERT_TRUE(t.settle());
        } else {
            ASSERT_EQ(s.scene("listbox_repaint"), "ok repainted");
        }
        auto repainted = s.pixels();
        int differ = 0;
        // The whole client area is compared, not just the list, so a scroll that moved pixels
        // outside the list's edges would show as well.
        for (int y = 0; y < kClientHeight; ++y)
            for (int x = 0; x < 400; ++x) differ += as_shown(x, y) != repainted(x, y);
        EXPECT_EQ(differ, 0) << "side " << side << ": pixels unlike a whole repaint";
    }
}

// ------------------------------------------------------------------ dragging

TEST_F(ListBoxTwoCopies, ADragDropsOnTheRightRowOfAScrolledListWithItsMarksInPairs) {
    for (int side : {1, 0}) {
        ListSide s(t, side);
        Geometry g = s.open("drag_lists", "Drag");
        ASSERT_GT(g.rowheight, 0);
        // The pixels of the target list's area, 160 wide and 100 high, gathered into one vector so
        // that two moments can be compared with a single test.
        auto target_pixels = [&] {
            auto px = s.pixels();
            std::vector<uint32_t> out;
            for (int y = 10; y < 110; ++y)
                for (int x = 170; x < 330; ++x) out.push_back(px(x, y));
            return out;
        };
        const auto before = target_pixels();
        s.mouse(E_MOUSE_DOWN, 50, row_mid(g, 1));
        // Leaving the pressed row while still over the source list is what starts the drag and
        // sends 6003.
        s.mouse(E_MOUSE_MOVE, 50, row_mid(g, 2));
        // Over the second, then the third visible row of the target.
        s.mouse(E_MOUSE_MOVE, 250, row_mid(g, 1));
        s.mouse(E_MOUSE_MOVE, 250, row_mid(g, 2));
        EXPECT_NE(target_pixels(), before) << "side " << side << ": the mark shows";
        s.keep_snapshot("list_drag_mark");
        // One pixel further in the same row must not draw another mark; the count of 2 below, one
        // for each target row entered, depends on it.
        s.mouse(E_MOUSE_MOVE, 252, row_mid(g, 2) + 1);
        s.mouse(E_MOUSE_UP, 250, row_mid(g, 2));
        const std::string state = s.state();
        EXPECT_EQ(field(state, "commands"), "commands 6001 6003 6004") << "side " << side;
        // Rows count from 0: 5 scrolled off plus visible row 2 is 7.
        EXPECT_EQ(field(state, "dropped"), "dropped 7") << "side " << side << ": 5 rows scrolled off, the third shown";
        EXPECT_EQ(field(state, "marks"), "marks 2 drawn 2 removed") << "side " << side;
        // The release must take the last mark away and bring back exactly the pixels it covered.
        EXPECT_EQ(target_pixels(), before) << "side " << side << ": no mark is left";
    }
    EXPECT_EQ(t.state()["trapped"], "0");
}

TEST_F(ListBoxTwoCopies, TheListButtonKeepsBlackOnWhiteBesideAListInTheHostsColours) {
    // The remote copy only, because the button's colours and rows are read from the control on the
    // display's screen.
    ListSide s(t, 1);
    s.open("list_button", "Choice");
    hs::Screen& remote = t.display().screen();
    const hs::Window* w = remote.find(s.remote_window());
    ASSERT_NE(w, nullptr);
    const hs::Window* button = nullptr;
    for (WINDOW c : w->children)
        if (const hs::Window* k = remote.find(c); k && k->type == WC_LISTBUTTON) button = k;
    ASSERT_NE(button, nullptr);
    std::map<int, COLOR> colors;
    // Keyed by component type, so their order does not matter. A type that was not set reads as 0
    // below and fails its check.
    for (const XVT_COLOR_COMPONENT& c : button->colors) colors[c.type] = c.color;
    EXPECT_EQ(colors[XVT_COLOR_BACKGROUND], COLOR(0x0BFFFFFF));
    EXPECT_EQ(colors[XVT_COLOR_FOREGROUND], COLOR(0x07000000));
    EXPECT_EQ(button->rows.size(), 2u);
    // This list's top is at 40, so the point is the first pixel of its first row, in the margin
    // left of the text.
    EXPECT_EQ(s.pixels()(12, 40 + 2), kCyan) << "the list beside it follows the host's colours";
    s.keep_snapshot("list_button");
}

}  // namespace
