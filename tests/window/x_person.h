// A person at an X server, for the tests of the programs' windows: finds
// their windows, moves the pointer, presses buttons and keys through the
// XTEST extension (input the server treats as a real device's), reads a
// window's pixels back from the server, and waits on the _KV_INPUT_DONE
// property a program's window sets once it has handled the input taken
// (its barrier: a change of the property ends the wait, never quiet time).
#pragma once

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/xvt/util/clock.h"

class XPerson {
public:
    explicit XPerson(const std::string& display) {
        conn_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        done_ = atom("_KV_INPUT_DONE");
        name_ = atom("WM_NAME");
        // New windows and property changes of the root's children come as
        // events: the waits below end on them.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        load_keymap();
        xcb_flush(conn_);
    }
    ~XPerson() {
        if (conn_) xcb_disconnect(conn_);
    }
    XPerson(const XPerson&) = delete;
    XPerson& operator=(const XPerson&) = delete;

    bool ok() const { return conn_ && !xcb_connection_has_error(conn_); }

    // The top-level window of this name (0: none yet).
    xcb_window_t find(const std::string& name) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr);
        if (!t) return 0;
        xcb_window_t found = 0;
        const xcb_window_t* kids = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t) && !found; ++i)
            if (text_property(kids[i], name_) == name) found = kids[i];
        std::free(t);
        return found;
    }

    // Waits until a window of this name stands and has set its barrier
    // property (the program's first answer).
    xcb_window_t wait_window(const std::string& name, int64_t timeout_ms) {
        const int64_t deadline = tsl_clock().now_ms() + timeout_ms;
        for (;;) {
            if (xcb_window_t w = find(name)) {
                watch(w);
                if (done(w)) return w;
            }
            if (!next_event(deadline)) return 0;
        }
    }

    // Waits until a window of this name stands (a program run without a
    // test's barrier sets no _KV_INPUT_DONE).
    xcb_window_t wait_named(const std::string& name, int64_t timeout_ms) {
        const int64_t deadline = tsl_clock().now_ms() + timeout_ms;
        for (;;) {
            if (xcb_window_t w = find(name)) return w;
            if (!next_event(deadline)) return 0;
        }
    }

    // The program's count of input events it has handled to the end.
    std::optional<uint32_t> done(xcb_window_t w) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, w, done_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<uint32_t> out;
        if (r && xcb_get_property_value_length(r) == 4) out = *static_cast<uint32_t*>(xcb_get_property_value(r));
        std::free(r);
        return out;
    }

    // Waits until the window's program has handled count input events.
    bool wait_done(xcb_window_t w, uint32_t count, int64_t timeout_ms) {
        watch(w);
        const int64_t deadline = tsl_clock().now_ms() + timeout_ms;
        for (;;) {
            if (std::optional<uint32_t> d = done(w); d && *d >= count) return true;
            if (!next_event(deadline)) return false;
        }
    }

    void move_window(xcb_window_t w, int x, int y) {
        const uint32_t at[] = {uint32_t(x), uint32_t(y)};
        xcb_configure_window(conn_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
        xcb_aux_sync();
    }

    // Where the window's top left corner is on the screen.
    std::pair<int, int> origin(xcb_window_t w) {
        xcb_translate_coordinates_reply_t* r =
            xcb_translate_coordinates_reply(conn_, xcb_translate_coordinates(conn_, w, root_, 0, 0), nullptr);
        std::pair<int, int> out{0, 0};
        if (r) out = {r->dst_x, r->dst_y};
        std::free(r);
        return out;
    }

    // What a window manager sends when the person closes a window by its
    // frame: WM_DELETE_WINDOW of the window's WM_PROTOCOLS.
    void close_by_window_manager(xcb_window_t w) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = atom("WM_PROTOCOLS");
        m.data.data32[0] = atom("WM_DELETE_WINDOW");
        m.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(conn_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_aux_sync();
    }

    // ---- input: each press and release is one event the window takes.
    void pointer(int x, int y) { fake(XCB_MOTION_NOTIFY, 0, x, y); }
    void button(uint8_t b, bool down) { fake(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, b, 0, 0); }
    // Press and release at a screen point: two input events.
    void click(int x, int y, uint8_t b = 1) {
        pointer(x, y);
        button(b, true);
        button(b, false);
    }
    // A key by its X key symbol, with modifiers held (their own presses and
    // releases are input events too: 2 + 2 per modifier).
    int key(uint32_t keysym, std::vector<uint32_t> modifiers = {}) {
        int events = 0;
        for (uint32_t m : modifiers) fake(XCB_KEY_PRESS, code(m), 0, 0), ++events;
        fake(XCB_KEY_PRESS, code(keysym), 0, 0);
        fake(XCB_KEY_RELEASE, code(keysym), 0, 0);
        events += 2;
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) fake(XCB_KEY_RELEASE, code(*it), 0, 0), ++events;
        return events;
    }
    // Types text of letters, digits and blanks: 2 events a character
    // (capitals 4: with the shift key).
    int type(const std::string& text) {
        int events = 0;
        for (char c : text) {
            if (c >= 'A' && c <= 'Z') events += key(uint32_t(c) + 0x20, {kShift});
            else events += key(uint8_t(c));
        }
        return events;
    }

    // The window's pixels as the X server holds them (0xRRGGBB, row-major).
    std::vector<uint32_t> pixels(xcb_window_t w, int* width, int* height) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, w), nullptr);
        if (!g) return {};
        *width = g->width, *height = g->height;
        std::free(g);
        std::vector<uint32_t> out;
        xcb_get_image_reply_t* img = xcb_get_image_reply(
            conn_, xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(*width), uint16_t(*height), ~0u),
            nullptr);
        if (!img) return out;
        // A true-colour screen of depth 24 keeps 32 bits a pixel.
        const size_t n = size_t(*width) * size_t(*height);
        if (size_t(xcb_get_image_data_length(img)) >= n * 4) {
            const uint32_t* p = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img));
            out.reserve(n);
            for (size_t i = 0; i < n; ++i) out.push_back(p[i] & 0xFFFFFF);
        }
        std::free(img);
        return out;
    }

    static constexpr uint32_t kShift = 0xffe1, kControl = 0xffe3, kAlt = 0xffe9, kReturn = 0xff0d, kTab = 0xff09,
                              kEscape = 0xff1b, kDown = 0xff54, kF1 = 0xffbe, kBackSpace = 0xff08;

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        std::free(r);
        return a;
    }

    std::string text_property(xcb_window_t w, xcb_atom_t a) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, w, a, XCB_ATOM_ANY, 0, 256), nullptr);
        std::string out;
        if (r) out.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        std::free(r);
        return out;
    }

    void watch(xcb_window_t w) {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, w, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }

    // Waits for the next X event up to the deadline; false when it passed.
    bool next_event(int64_t deadline) {
        for (;;) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
                std::free(e);
                return true;
            }
            const int64_t left = deadline - tsl_clock().now_ms();
            if (left <= 0 || xcb_connection_has_error(conn_)) return false;
            pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
            ::poll(&p, 1, int(std::min<int64_t>(left, 1000)));
        }
    }

    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

    void fake(uint8_t type, uint8_t detail, int x, int y) {
        xcb_test_fake_input(conn_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE,
                            int16_t(x), int16_t(y), 0);
        xcb_aux_sync();
    }

    void load_keymap() {
        const xcb_setup_t* s = xcb_get_setup(conn_);
        min_ = s->min_keycode;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            conn_, xcb_get_keyboard_mapping(conn_, min_, uint8_t(s->max_keycode - s->min_keycode + 1)), nullptr);
        if (!r) return;
        per_ = r->keysyms_per_keycode;
        const xcb_keysym_t* k = xcb_get_keyboard_mapping_keysyms(r);
        syms_.assign(k, k + xcb_get_keyboard_mapping_keysyms_length(r));
        std::free(r);
    }

    uint8_t code(uint32_t keysym) const {
        for (size_t i = 0; per_ > 0 && i < syms_.size(); ++i)
            if (syms_[i] == keysym) return uint8_t(min_ + int(i) / per_);
        return 0;
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t done_ = 0, name_ = 0;
    uint8_t min_ = 8;
    int per_ = 0;
    std::vector<xcb_keysym_t> syms_;
};
