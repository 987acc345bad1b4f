// A display program for the tests: windows with titles, and a transcript of
// every drawing call, message box, timer and event mask.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tavrin/display_interface.h"
#include "tavrin/folders.h"
#include "tavrin/sound.h"

// Stands in for the display side: the constructor hands the library a table of static functions,
// and these reach the live object through one shared pointer to answer from the window list or
// append text to a log. Tests add windows, drive the library, then compare the logs. Because the
// pointer is shared, one FakeDisplay may live at a time. RecordingSound does the same for audio,
// registering itself as the backend and handing out the finish notices a test has queued.
class FakeDisplay {
public:
    struct Window {
        uintptr_t id;
        std::string title;
        bool task_child;
        bool valid = true;
        bool minimized = false;
    };
    // Just an id: find(kTask) gives null unless a test adds a window under it.
    static constexpr uintptr_t kTask = 1;
    std::vector<Window> windows;
    std::vector<std::string> calls;     // drawing, in order
    std::vector<std::string> messages;  // "message: ...", "note: ...", "error: ..."
    std::vector<std::string> other;     // timers, event masks, restores
    TavrinMessageHook hook = nullptr;
    std::string sound;                  // what sound_output answers
    std::vector<std::string> logged;    // the library's log lines
    void (*idle)() = nullptr;           // the library's idle work

    FakeDisplay() {
        // Set before the table is registered, because callbacks that use me() dereference this
        // pointer.
        instance() = this;
        // Filled by position, so the order must match the fields of TavrinDisplayInterface,
        // including the two left null.
        iface_ = TavrinDisplayInterface{TAVRIN_DISPLAY_INTERFACE_VERSION, sizeof(TavrinDisplayInterface),
                                        task_window, list_windows, window_title, window_is_valid, clear_clip,
                                        set_event_mask, is_minimized, restore, draw_ellipse, draw_resource,
                                        bitmap_create, bitmap_destroy, bitmap_from_window, bitmap_to_window,
                                        post_message, post_note, post_error, timer_start, timer_stop,
                                        set_message_hook, nullptr, nullptr, sound_output, log_line,
                                        set_idle_hook};
        tavrin_set_display_interface(&iface_);
    }
    ~FakeDisplay() {
        // Unregistered first, so the table is withdrawn before the pointer behind its callbacks
        // becomes null.
        tavrin_set_display_interface(nullptr);
        instance() = nullptr;
    }
    // The game window: a child of the task window titled "Cubs at Reds".
    uintptr_t add_game_window(uintptr_t id = 10, const std::string& title = "Cubs at Reds") {
        windows.push_back({id, title, true});
        return id;
    }
    // Gives the first match whether or not it is valid, or null for an unknown id. The result
    // points into the vector, so adding a window can invalidate it.
    Window* find(uintptr_t id) {
        for (auto& w : windows)
            if (w.id == id) return &w;
        return nullptr;
    }

private:
    TavrinDisplayInterface iface_{};
    // Incremented before use, so a new display's first bitmap is 101, as the animation transcripts
    // expect. Clearing calls does not restart the numbering.
    uint32_t next_bitmap_ = 100;

    // Returning the local static by reference lets the constructor and destructor assign it, with
    // no definition needed outside the class.
    static FakeDisplay*& instance() {
        static FakeDisplay* d = nullptr;
        return d;
    }
    static FakeDisplay& me() { return *instance(); }
    template <typename... A>
    static void log(std::vector<std::string>& to, const char* fmt, A... args) {
        // Text beyond 255 characters is cut. The arguments go through varargs, so their types must
        // fit the format.
        char text[256];
        std::snprintf(text, sizeof text, fmt, args...);
        to.push_back(text);
    }

    static uintptr_t task_window() { return kTask; }
    static int32_t list_windows(int32_t scope, uintptr_t* out, int32_t max) {
        int32_t n = 0;
        for (auto& w : me().windows) {
            if (!w.valid || (scope == TAVRIN_WINDOWS_OF_TASK && !w.task_child)) continue;
            // Counting continues past max: with three matching windows and max 2, two ids are
            // written and 3 is returned.
            if (n < max) out[n] = w.id;
            ++n;
        }
        return n;
    }
    static int32_t window_title(uintptr_t id, char* buffer, int32_t size) {
        Window* w = me().find(id);
        if (!w) return 0;
        std::snprintf(buffer, size_t(size), "%s", w->title.c_str());
        return 1;
    }
    static int32_t window_is_valid(uintptr_t id) {
        Window* w = me().find(id);
        return w && w->valid;
    }
    static void clear_clip(uintptr_t) {}
    static void set_event_mask(uintptr_t id, int32_t mask) { log(me().other, "mask %lu %d", (unsigned long)id, mask); }
    static int32_t is_minimized(uintptr_t id) {
        Window* w = me().find(id);
        return w && w->minimized;
    }
    static void restore(uintptr_t id) {
        log(me().other, "restore %lu", (unsigned long)id);
        // An unknown id is still logged above but changes no window.
        if (Window* w = me().find(id)) w->minimized = false;
    }
    static void draw_ellipse(uintptr_t, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t pen, uint32_t brush,
                             int32_t hatch, uint32_t bk) {
        // The animation tests read this text back with sscanf, so a change of format must be made
        // there as well.
        log(me().calls, "ellipse %d,%d,%d,%d pen=%06x brush=%06x hatch=%d bk=%06x", l, t, r, b, pen, brush, hatch, bk);
    }
    static int32_t draw_resource(uintptr_t, int32_t id, int32_t x, int32_t y, uint32_t rop) {
        log(me().calls, "sprite %d %d,%d rop=%06x", id, x, y, rop);
        return 1;
    }
    static uint32_t bitmap_create(uintptr_t, int32_t w, int32_t h) {
        uint32_t id = ++me().next_bitmap_;
        log(me().calls, "bitmap %u %dx%d", id, w, h);
        return id;
    }
    static void bitmap_destroy(uint32_t id) { log(me().calls, "free %u", id); }
    static void bitmap_from_window(uint32_t id, uintptr_t, int32_t x, int32_t y, int32_t w, int32_t h) {
        log(me().calls, "save %u %d,%d %dx%d", id, x, y, w, h);
    }
    static void bitmap_to_window(uint32_t id, uintptr_t, int32_t x, int32_t y) {
        log(me().calls, "restore %u %d,%d", id, x, y);
    }
    static void post_message(const char* t) { me().messages.push_back(std::string("message: ") + t); }
    static void post_note(const char* t) { me().messages.push_back(std::string("note: ") + t); }
    static void post_error(const char* t) { me().messages.push_back(std::string("error: ") + t); }
    static void timer_start(uintptr_t w, int32_t id, int32_t ms) {
        log(me().other, "timer+ %lu %d %d", (unsigned long)w, id, ms);
    }
    static void timer_stop(uintptr_t w, int32_t id) { log(me().other, "timer- %lu %d", (unsigned long)w, id); }
    static void set_message_hook(TavrinMessageHook h) { me().hook = h; }
    // Points into the member string, so assigning sound again can leave an earlier result
    // dangling.
    static const char* sound_output() { return me().sound.c_str(); }
    static void log_line(const char* t) { me().logged.push_back(t); }
    static void set_idle_hook(void (*idle)()) { me().idle = idle; }
};

// A sound backend that writes down what it is asked to do. Devices are
// numbered from 1 in the order opened; names are the files' stems.
class RecordingSound final : public TavrinSoundBackend {
public:
    std::vector<std::string> log;
    std::vector<std::string> names;  // by device - 1
    std::vector<std::string> refuse;  // stems whose open fails
    std::vector<uint32_t> finished;   // notices to hand out

    RecordingSound() { tavrin_set_sound_backend(this); }
    ~RecordingSound() override { tavrin_set_sound_backend(nullptr); }
    // Searches from the oldest, so a stem opened twice gives its first number; 0 means it was
    // never opened.
    uint32_t device(const std::string& stem) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == stem) return uint32_t(i + 1);
        return 0;
    }
    // Open the stem first: an unknown one queues 0, which take_finished also returns for an empty
    // queue.
    void finish(const std::string& stem) { finished.push_back(device(stem)); }

    // A refused stem takes no number and needs a non-null error. Opening is not logged, so
    // transcripts begin with what is done to the device.
    uint32_t open(const std::string& path, std::string* error) override {
        std::string stem = std::filesystem::path(path).stem().string();
        for (auto& r : refuse)
            if (r == stem) {
                *error = "cannot open";
                return 0;
            }
        names.push_back(stem);
        return uint32_t(names.size());
    }
    // The name stays in the list, so later devices keep their numbers and a closed number is not
    // reused.
    void close(uint32_t d) override { log.push_back("close " + name(d)); }
    void play(uint32_t d) override { log.push_back("play " + name(d)); }
    void stop(uint32_t d) override { log.push_back("stop " + name(d)); }
    void pause(uint32_t d) override { log.push_back("pause " + name(d)); }
    void resume(uint32_t d) override { log.push_back("resume " + name(d)); }
    bool loop_start(const std::string& path) override {
        // Loops are logged with their extension, unlike devices: bat.wav gives "loop bat.wav" here
        // but "play bat" there.
        log.push_back("loop " + std::filesystem::path(path).filename().string());
        return true;
    }
    void loop_stop() override { log.push_back("loop stop"); }
    // Hands out one notice per call, oldest first, and removes it, so a caller can poll until it
    // gets 0.
    uint32_t take_finished() override {
        if (finished.empty()) return 0;
        uint32_t d = finished.front();
        finished.erase(finished.begin());
        return d;
    }

private:
    // Device 1 is names[0]. Zero or a number beyond the list gives "?" instead of indexing out of
    // range.
    std::string name(uint32_t d) const { return d >= 1 && d <= names.size() ? names[d - 1] : "?"; }
};
