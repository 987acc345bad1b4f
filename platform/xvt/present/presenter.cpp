// The X11 side of a person's window: one xcb connection, one window the
// size of the screen's desktop, cairo's xcb surface to draw it, and the
// translation of X input into the screen's person_* calls.
#include "platform/xvt/present/presenter.h"

#include <cairo-xcb.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/xvt/screen/screen.h"
#include "platform/xvt/util/clock.h"

namespace hs {

namespace {

// The glyphs of the X cursor font for the screen's pointer shapes.
constexpr uint16_t kGlyphArrow = 68, kGlyphIbeam = 152, kGlyphCross = 34, kGlyphPlus = 90, kGlyphWait = 150,
                   kGlyphHelp = 92;

// Two presses of a button this close in time and place are a double click.
constexpr uint32_t kDoubleClickMs = 400;
// The distance is checked on each axis apart and the limit counts: a press 4 pixels right and 4
// down of the last one still pairs with it.
constexpr int kDoubleClickPixels = 4;

// X key symbols the screen takes as virtual keys (the Windows codes), or
// as the control characters its edits know.
struct KeyMap {
    // Matched whole against the symbol that keysym() picks, so Shift has already been applied to
    // it.
    uint32_t keysym;
    int16_t code;
    // Handed to person_key as its second argument: true marks code as a virtual key, false as a
    // character.
    bool virtual_key;
};
// The symbols here all lie above 0xff, clear of the Latin-1 ranges take() passes through as they
// are. F1 to F12 are worked out in take() and need no entry.
constexpr KeyMap kKeys[] = {
    {0xff08, '\b', false}, {0xff09, 9, true},     {0xfe20, 9, true},     {0xff0d, '\r', false},
    {0xff8d, '\r', false}, {0xff1b, 27, false},   {0xffff, 0x7f, false}, {0xff50, 36, true},
    {0xff51, 37, true},    {0xff52, 38, true},    {0xff53, 39, true},    {0xff54, 40, true},
    {0xff55, 33, true},    {0xff56, 34, true},    {0xff57, 35, true},    {0xff63, 45, true},
};

}  // namespace

// Owns the connection and what was made on it. A default-built one holds nothing, so open() can
// drop a half-built presenter at any failure and the destructor releases just what exists.
struct Presenter::X {
    xcb_connection_t* conn = nullptr;
    xcb_window_t win = 0;
    xcb_atom_t protocols = 0, delete_window = 0, input_done = 0;
    cairo_surface_t* surface = nullptr;
    std::unique_ptr<Canvas> frame;
    // Compared with each new frame in present(), so that an unchanged desktop sends no pixels to
    // the server.
    std::vector<uint8_t> shown;  // the pixels last put on the window
    bool exposed = true;
    // Keyboard: the key symbols of each key code.
    xcb_keycode_t min_code = 8;
    int per_code = 0;
    std::vector<xcb_keysym_t> keysyms;
    // Pointer shapes by the screen's CURSOR_* value.
    xcb_cursor_t cursors[6] = {};
    // -1 matches no shape, so the first set_cursor() always sends one.
    int16_t cursor = -1;
    // The last press, for double clicks.
    uint8_t last_button = 0;
    uint32_t last_time = 0;
    // No press has button 0, so with last_button at 0 the first press can't count as a double
    // click.
    int last_x = -100, last_y = -100;
    int pointer_x = 0, pointer_y = 0;

    ~X() {
        if (surface) {
            // Cairo keeps what it learnt of the connection until the device
            // is finished: a later connection at the same address would
            // find it stale.
            cairo_device_t* device = cairo_device_reference(cairo_surface_get_device(surface));
            // The order matters: the surface and its device go while the connection is still open,
            // because cairo may use it to release them. The extra reference keeps the device alive
            // past the surface.
            cairo_surface_destroy(surface);
            if (device) cairo_device_finish(device), cairo_device_destroy(device);
        }
        if (conn) xcb_disconnect(conn);
    }

    // Waits for the server's answer. Gives 0 when the request fails, which open() tests before it
    // uses the window manager's atoms.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }

    void load_keymap() {
        const xcb_setup_t* setup = xcb_get_setup(conn);
        min_code = setup->min_keycode;
        // Both ends count: codes 8 to 255 make 248.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r =
            xcb_get_keyboard_mapping_reply(conn, xcb_get_keyboard_mapping(conn, min_code, uint8_t(count)), nullptr);
        // Emptied before the reply is looked at: after a failed request per_code is 0 and keysym()
        // answers 0 for every key, rather than using a stale table.
        keysyms.clear();
        per_code = 0;
        if (!r) return;
        per_code = r->keysyms_per_keycode;
        const xcb_keysym_t* k = xcb_get_keyboard_mapping_keysyms(r);
        // The symbols lie inside the reply, so they are copied before it is freed.
        keysyms.assign(k, k + xcb_get_keyboard_mapping_keysyms_length(r));
        std::free(r);
    }

    // The table holds per_code symbols for each key code in turn, the plain one first and the
    // shifted one next. With min_code 8 and per_code 7, code 38 starts at (38 - 8) * 7 = 210, and
    // its shifted symbol is at 211. Codes outside the table give 0.
    xcb_keysym_t keysym(xcb_keycode_t code, bool shift) const {
        const size_t at = size_t(code - min_code) * size_t(per_code);
        // A code below min_code makes the index wrap to a huge value; nothing is read with it, as
        // this test comes first.
        if (code < min_code || per_code == 0 || at >= keysyms.size()) return 0;
        const xcb_keysym_t plain = keysyms[at];
        const xcb_keysym_t shifted = per_code > 1 ? keysyms[at + 1] : 0;
        if (!shift) return plain;
        if (shifted) return shifted;
        // A letter with one symbol: its capital.
        return plain >= 'a' && plain <= 'z' ? plain - 0x20 : plain;
    }
};

Presenter::Presenter(Screen& screen) : screen_(screen), x_(std::make_unique<X>()) {}

// Defined here, where X is a complete type: the unique_ptr in the header could not delete it
// otherwise.
Presenter::~Presenter() = default;

namespace {

// The X connection DISPLAY names, or null with why.
xcb_connection_t* connect_display(int* number, std::string* error) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (error) *error = "no X display to open a window on (DISPLAY is not set)";
        return nullptr;
    }
    xcb_connection_t* c = xcb_connect(nullptr, number);
    if (c && !xcb_connection_has_error(c)) return c;
    // A failed xcb_connect still returns an object, which has to be released with xcb_disconnect.
    if (c) xcb_disconnect(c);
    if (error) *error = std::string("cannot open the X display \"") + display + "\"";
    return nullptr;
}

// The connection the check made, kept for the window: a server with no
// other client resets when its last one leaves, and refuses connections
// meanwhile (a bare Xvfb does).
xcb_connection_t* checked_connection = nullptr;
int checked_screen = 0;

}  // namespace

// Calling it again makes no second connection while the first is still waiting for a window.
bool Presenter::available(std::string* error) {
    if (checked_connection) return true;
    checked_connection = connect_display(&checked_screen, error);
    return checked_connection != nullptr;
}

namespace {

// The connection a window is opened on: the one the check kept, else a
// new one.
xcb_connection_t* window_connection(int* number, std::string* error) {
    xcb_connection_t* c = checked_connection;
    *number = checked_screen;
    // Ownership passes to the caller, so a second window gets a connection of its own.
    checked_connection = nullptr;
    if (c && !xcb_connection_has_error(c)) return c;
    if (c) xcb_disconnect(c);
    // Reached when no connection was kept or the kept one has since broken; the screen number is
    // then written afresh.
    return connect_display(number, error);
}

}  // namespace

std::pair<int, int> Presenter::place(Place place, int screen_width, int desktop_width) {
    if (place == kFirstWindow) return {0, 0};
    // Both desktops and the gap must fit. For a desktop 800 wide that takes 1608 pixels: a screen
    // of 1920 puts the second window at 808, 0, one of 1600 at 48, 48.
    if (screen_width >= 2 * desktop_width + kBesideGap) return {desktop_width + kBesideGap, 0};
    return {kOffset, kOffset};
}

std::unique_ptr<Presenter> Presenter::open(Screen& screen, const std::string& title, Place where, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<Presenter>();
    };
    // The constructor is private, so std::make_unique can't be used here.
    std::unique_ptr<Presenter> p(new Presenter(screen));
    X& x = *p->x_;
    int number = 0;
    x.conn = window_connection(&number, error);
    if (!x.conn) return nullptr;
    const char* display = std::getenv("DISPLAY");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.conn));
    // The roots come in order, and the display's screen number is an index into them.
    for (int i = 0; i < number && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return fail(std::string("the X display \"") + display + "\" has no screen");
    xcb_screen_t* root = it.data;
    xcb_visualtype_t* visual = nullptr;
    // Cairo needs the visual's full description, while the screen names only its id, so the id is
    // looked up through the depths. The break leaves the inner loop only; the test of visual ends
    // the outer one.
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(root); d.rem && !visual; xcb_depth_next(&d))
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == root->root_visual) {
                visual = v.data;
                break;
            }
    if (!visual || root->root_depth < 24) return fail("the X display's screen is not a true-colour screen");

    const uint16_t w = uint16_t(screen.desktop_width()), h = uint16_t(screen.desktop_height());
    x.win = xcb_generate_id(x.conn);
    // The values must stand in the order of their mask bits: back pixel first, then event mask.
    const uint32_t values[] = {root->black_pixel,
                               XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                   XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS |
                                   XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    const auto [left, top] = place(where, root->width_in_pixels, w);
    xcb_create_window(x.conn, XCB_COPY_FROM_PARENT, x.win, root->root, int16_t(left), int16_t(top), w, h, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(x.conn, XCB_PROP_MODE_REPLACE, x.win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(title.size()), title.data());
    // The desktop has the screen's size: the window keeps it.
    // The place is the program's choice (a window manager may still place
    // it otherwise).
    uint32_t hints[18] = {};
    hints[0] = 4 | 16 | 32;  // position, minimum and maximum size given
    hints[1] = uint32_t(left), hints[2] = uint32_t(top);
    // Equal minimum and maximum sizes are what ask the window manager not to resize the window.
    hints[5] = hints[7] = w;
    hints[6] = hints[8] = h;
    xcb_change_property(x.conn, XCB_PROP_MODE_REPLACE, x.win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        hints);
    x.protocols = x.atom("WM_PROTOCOLS");
    x.delete_window = x.atom("WM_DELETE_WINDOW");
    x.input_done = x.atom("_KV_INPUT_DONE");
    // With this the window manager asks for a close by a client message, which take() turns into
    // why_, instead of cutting the connection.
    if (x.protocols && x.delete_window)
        xcb_change_property(x.conn, XCB_PROP_MODE_REPLACE, x.win, x.protocols, XCB_ATOM_ATOM, 32, 1, &x.delete_window);
    const xcb_font_t font = xcb_generate_id(x.conn);
    xcb_open_font(x.conn, font, 6, "cursor");
    // The order is that of the CURSOR_* values, since set_cursor() indexes the cursors by them.
    const uint16_t glyphs[6] = {kGlyphArrow, kGlyphIbeam, kGlyphCross, kGlyphPlus, kGlyphWait, kGlyphHelp};
    for (int i = 0; i < 6; ++i) {
        x.cursors[i] = xcb_generate_id(x.conn);
        // In the cursor font each shape's mask is the glyph after it, so the arrow, 68, takes 69.
        // The colours are black on a white outline.
        xcb_create_glyph_cursor(x.conn, x.cursors[i], font, font, glyphs[i], uint16_t(glyphs[i] + 1), 0, 0, 0, 0xffff,
                                0xffff, 0xffff);
    }
    xcb_close_font(x.conn, font);
    x.load_keymap();
    xcb_map_window(x.conn, x.win);
    x.surface = cairo_xcb_surface_create(x.conn, x.win, visual, w, h);
    x.frame = std::make_unique<Canvas>(w, h);
    xcb_flush(x.conn);
    if (xcb_connection_has_error(x.conn)) return fail(std::string("the X display \"") + display + "\" refused the window");
    return p;
}

uint32_t Presenter::window() const { return x_->win; }

// Events xcb has already read into its queue don't make the descriptor readable, so call poll()
// before waiting on it.
int Presenter::fd() const { return xcb_get_file_descriptor(x_->conn); }

void Presenter::wait(int ms) {
    // A window that has gone returns at once, without the pause.
    if (!why_.empty()) return;
    pollfd p{xcb_get_file_descriptor(x_->conn), POLLIN, 0};
    ::poll(&p, 1, ms);
}

bool Presenter::poll() {
    if (!why_.empty()) return false;
    // Each event is taken whole before the next is read: a press that opens
    // a modal dialog runs its loop from the pump, which polls again.
    while (xcb_generic_event_t* e = xcb_poll_for_event(x_->conn)) {
        take(e);
        std::free(e);
        // Taking the event may have closed the window, directly or in a nested poll(); the events
        // left are then not fed to the screen.
        if (!why_.empty()) return false;
    }
    // xcb_poll_for_event gives null both for an empty queue and for a broken connection; this
    // tells them apart.
    if (xcb_connection_has_error(x_->conn)) {
        why_ = "the X connection was lost";
        return false;
    }
    return true;
}

void Presenter::close() {
    // The first reason stays, so a lost connection is not reported as a closed window.
    if (why_.empty()) why_ = "the window was closed";
    if (!x_->win || xcb_connection_has_error(x_->conn)) return;
    xcb_destroy_window(x_->conn, x_->win);
    xcb_flush(x_->conn);
}

void Presenter::take(void* event) {
    X& x = *x_;
    auto* e = static_cast<xcb_generic_event_t*>(event);
    // The top bit marks events sent by another client, as the window manager's close message is;
    // it is masked off so they match too.
    switch (e->response_type & ~0x80) {
        case XCB_EXPOSE: x.exposed = true; break;
        case XCB_MAPPING_NOTIFY: x.load_keymap(); break;
        case XCB_DESTROY_NOTIFY: why_ = "the window was closed"; break;
        case XCB_CLIENT_MESSAGE: {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == x.protocols && m->data.data32[0] == x.delete_window) why_ = "the window was closed";
            break;
        }
        case XCB_MOTION_NOTIFY: {
            auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
            x.pointer_x = m->event_x, x.pointer_y = m->event_y;
            // Motion lifts the frame limit only when the screen answers true, and is not counted
            // in inputs_.
            if (screen_.person_motion(m->event_x, m->event_y, m->state & XCB_MOD_MASK_SHIFT, m->state & XCB_MOD_MASK_CONTROL))
                input_since_ = true;
            set_cursor(m->event_x, m->event_y);
            break;
        }
        case XCB_BUTTON_PRESS: {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            // Counted before the screen is called, so a modal loop run from within that call
            // already sees this press in inputs().
            ++inputs_;
            input_since_ = true;
            x.pointer_x = b->event_x, x.pointer_y = b->event_y;
            const bool shift = b->state & XCB_MOD_MASK_SHIFT, control = b->state & XCB_MOD_MASK_CONTROL;
            // X reports the wheel as presses of buttons 4 and 5. They leave last_button alone, so
            // a wheel step between two presses doesn't spoil a double click.
            if (b->detail == 4 || b->detail == 5) {
                screen_.person_wheel(b->event_x, b->event_y, b->detail == 4);
                break;
            }
            if (b->detail != 1 && b->detail != 3) break;
            // The times are unsigned 32-bit milliseconds, so the difference stays right when the
            // server's clock wraps. Presses at 1000 and 1300 in one place make a double click; a
            // third at 1500 finds last_button 0 and counts as single.
            const bool dbl = b->detail == x.last_button && b->time - x.last_time <= kDoubleClickMs &&
                             std::abs(b->event_x - x.last_x) <= kDoubleClickPixels &&
                             std::abs(b->event_y - x.last_y) <= kDoubleClickPixels;
            // A third press starts over.
            x.last_button = dbl ? 0 : b->detail;
            x.last_time = b->time, x.last_x = b->event_x, x.last_y = b->event_y;
            screen_.person_press(b->event_x, b->event_y, b->detail == 1 ? 0 : 1, dbl, shift, control);
            break;
        }
        case XCB_BUTTON_RELEASE: {
            auto* b = reinterpret_cast<xcb_button_release_event_t*>(e);
            ++inputs_;
            input_since_ = true;
            // Releases of the wheel and other buttons are counted as input but not passed on.
            if (b->detail == 1 || b->detail == 3)
                screen_.person_release(b->event_x, b->event_y, b->detail == 1 ? 0 : 1, b->state & XCB_MOD_MASK_SHIFT,
                                       b->state & XCB_MOD_MASK_CONTROL);
            break;
        }
        case XCB_KEY_RELEASE: ++inputs_; break;
        case XCB_KEY_PRESS: {
            auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
            ++inputs_;
            input_since_ = true;
            const bool shift = k->state & XCB_MOD_MASK_SHIFT, control = k->state & XCB_MOD_MASK_CONTROL,
                       alt = k->state & XCB_MOD_MASK_1;
            const xcb_keysym_t sym = x.keysym(k->detail, shift);
            if (sym >= 0xffbe && sym <= 0xffc9) {  // F1 to F12
                // Gives 112 for 0xffbe up to 123 for 0xffc9.
                screen_.person_key(int16_t(112 + (sym - 0xffbe)), true, shift, control, alt);
                break;
            }
            for (const KeyMap& m : kKeys)
                if (m.keysym == sym) {
                    // Symbol 0xfe20 has the same code as 0xff09 and is told apart by counting as
                    // Shift held.
                    screen_.person_key(m.code, m.virtual_key, shift || sym == 0xfe20, control, alt);
                    return;
                }
            // Characters of Latin-1; modifier keys and others give nothing.
            if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff))
                screen_.person_key(int16_t(sym), false, shift, control, alt);
            break;
        }
        default: break;
    }
}

void Presenter::set_cursor(int x, int y) {
    int16_t c = screen_.cursor_at(x, y);
    // Keeps the index within the cursors made in open(), whatever the screen answers.
    if (c < 0 || c > CURSOR_HELP) c = CURSOR_ARROW;
    if (c == x_->cursor) return;
    x_->cursor = c;
    const uint32_t value = x_->cursors[c];
    // Only queued here; it reaches the server with a later flush, such as the one that ends
    // present().
    xcb_change_window_attributes(x_->conn, x_->win, XCB_CW_CURSOR, &value);
}

void Presenter::present() {
    if (!why_.empty()) return;
    X& x = *x_;
    const int64_t now = tsl_clock().now_ms();
    // Input or an exposure draws at once. Otherwise, after a frame at 1000 ms, a call at 1030 does
    // nothing and one at 1040 renders.
    if (!input_since_ && !x.exposed && now - shown_at_ < kFrameMs) return;
    input_since_ = false;
    shown_at_ = now;
    screen_.render_desktop(*x.frame);
    cairo_surface_t* image = x.frame->surface();
    // Cairo requires a flush before an image's pixels are read directly.
    cairo_surface_flush(image);
    const uint8_t* data = cairo_image_surface_get_data(image);
    const size_t bytes = size_t(cairo_image_surface_get_stride(image)) * size_t(x.frame->height());
    // An exposed window has lost its pixels, so it is painted even when the frame equals the last
    // one.
    if (x.exposed || x.shown.size() != bytes || std::memcmp(x.shown.data(), data, bytes) != 0) {
        x.shown.assign(data, data + bytes);
        cairo_t* cr = cairo_create(x.surface);
        cairo_set_source_surface(cr, image, 0, 0);
        // Replaces the window's pixels outright instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(x.surface);
        x.exposed = false;
    }
    // The desktop may have changed under a pointer that didn't move, so the shape is looked up
    // again at its last place.
    set_cursor(x.pointer_x, x.pointer_y);
    xcb_flush(x.conn);
}

void Presenter::acknowledge() {
    // acknowledged_ starts with all bits set, so the first call goes through even with no input
    // taken.
    if (!why_.empty() || acknowledged_ == inputs_) return;
    // Lifts the frame limit, so that present() renders now and the snapshot holds the current
    // desktop.
    input_since_ = true;
    present();
    if (!snapshot_path_.empty()) {
        // Written whole, then put in place: a reader never sees half a file.
        const std::string part = snapshot_path_ + ".part";
        // The rename replaces the earlier file in one step; when writing fails, that file stays as
        // it was.
        if (x_->frame->write_png(part)) std::rename(part.c_str(), snapshot_path_.c_str());
    }
    acknowledged_ = inputs_;
    const uint32_t done = uint32_t(inputs_);
    // Comes last on purpose: the server handles one connection's requests in order, so whoever
    // sees the new count finds the window already painted. The property holds the low 32 bits of
    // inputs_.
    xcb_change_property(x_->conn, XCB_PROP_MODE_REPLACE, x_->win, x_->input_done, XCB_ATOM_CARDINAL, 32, 1, &done);
    xcb_flush(x_->conn);
}

}  // namespace hs
