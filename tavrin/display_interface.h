// What this library needs from the display program it is loaded into.
//
// The display program exports one C function
//
//     extern "C" const TavrinDisplayInterface* tavrin_display_interface(void);
//
// which this library looks up with dlsym(RTLD_DEFAULT, ...) on first use. An
// executable must put the name into its dynamic symbol table (link with
// -Wl,--export-dynamic-symbol=tavrin_display_interface, or CMake's
// ENABLE_EXPORTS); a display library loaded before this one may export it
// instead. When the name is absent (this library linked into the application
// side's process) there is no display: user packets have no effect and the
// graphics calls draw nothing.
//
// All handles are the display's own; 0 means none. Coordinates are window
// pixels. Colours are 0xRRGGBB. Every function pointer must be set, except
// the clock pair (both null: the system clock) and the sound trio at the end
// (null: no sound is played, nothing is logged, no idle work).
#pragma once

#include <cstdint>

extern "C" {

inline constexpr uint32_t TAVRIN_DISPLAY_INTERFACE_VERSION = 2;

// Native window messages the sound hook looks at (the numbers the display's
// window system uses for them).
enum : uint32_t {
    TAVRIN_MSG_DESTROY = 2,         // the window is being destroyed
    TAVRIN_MSG_ACTIVATEAPP = 28,    // wparam 0: the display goes to the background; else to the front
    TAVRIN_MSG_KEY_FIRST = 256,     // keyboard messages 256 .. 264
    TAVRIN_MSG_KEY_LAST = 264,
    TAVRIN_MSG_BUTTON_FIRST = 513,  // mouse-button messages 513 .. 521
    TAVRIN_MSG_BUTTON_LAST = 521,
    TAVRIN_MSG_SOUND_DONE = 953,    // lparam: the sound device whose play ended
};

// Raster operations of draw_resource.
enum : uint32_t {
    TAVRIN_ROP_COPY = 0xCC0020,
    TAVRIN_ROP_INVERT = 0x660046,  // source XOR destination
};

// Hatch styles of draw_ellipse; TAVRIN_HATCH_SOLID for a solid brush.
enum : int32_t {
    TAVRIN_HATCH_SOLID = -1,
    TAVRIN_HATCH_HORIZONTAL = 0,
    TAVRIN_HATCH_VERTICAL = 1,
    TAVRIN_HATCH_FDIAGONAL = 2,
    TAVRIN_HATCH_BDIAGONAL = 3,
};

enum : int32_t {
    TAVRIN_WINDOWS_OF_TASK = 0,    // the task window's child windows
    TAVRIN_WINDOWS_OF_SCREEN = 1,  // every window of the screen
};

// The hook this library installs with set_message_hook: the display calls it
// for every native message of its windows (before its own handling); the
// result is always 1.
using TavrinMessageHook = int16_t (*)(uintptr_t window, uint32_t message, uintptr_t wparam, intptr_t lparam);

struct TavrinDisplayInterface {
    uint32_t version;  // TAVRIN_DISPLAY_INTERFACE_VERSION
    uint32_t size;     // sizeof(TavrinDisplayInterface)

    // --- Windows
    uintptr_t (*task_window)(void);
    // Writes up to max windows of the scope (TAVRIN_WINDOWS_OF_*) in their
    // order of creation; answers how many there are.
    int32_t (*list_windows)(int32_t scope, uintptr_t* out, int32_t max);
    // Copies the title (NUL-terminated, cut to size); 0 for an unknown window.
    int32_t (*window_title)(uintptr_t window, char* buffer, int32_t size);
    int32_t (*window_is_valid)(uintptr_t window);
    void (*window_clear_clip)(uintptr_t window);
    // Which event types reach the window: 0 none, -1 all.
    void (*window_set_event_mask)(uintptr_t window, int32_t mask);
    int32_t (*window_is_minimized)(uintptr_t window);
    void (*window_restore)(uintptr_t window);

    // --- Drawing on a window
    // Ellipse inside [left, right) x [top, bottom), outlined with the pen
    // colour and filled with the brush (hatch lines in brush colour on the
    // background colour, or solid).
    void (*draw_ellipse)(uintptr_t window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         uint32_t pen_colour, uint32_t brush_colour, int32_t hatch, uint32_t background);
    // Draws the display's sprite resource id whole at (x, y) with the raster
    // operation; answers 0 (and draws nothing) when there is no such sprite.
    int32_t (*draw_resource)(uintptr_t window, int32_t id, int32_t x, int32_t y, uint32_t rop);
    // Off-screen bitmaps compatible with the window; handles fit 32 bits.
    uint32_t (*bitmap_create)(uintptr_t window, int32_t width, int32_t height);
    void (*bitmap_destroy)(uint32_t bitmap);
    // Copies the window rectangle at (x, y), width x height, to the bitmap's origin.
    void (*bitmap_from_window)(uint32_t bitmap, uintptr_t window, int32_t x, int32_t y, int32_t width,
                               int32_t height);
    // Copies the whole bitmap to (x, y) on the window.
    void (*bitmap_to_window)(uint32_t bitmap, uintptr_t window, int32_t x, int32_t y);

    // --- Message boxes (shown on the display, modal)
    void (*post_message)(const char* text);
    void (*post_note)(const char* text);
    void (*post_error)(const char* text);

    // --- Timers and native messages
    void (*timer_start)(uintptr_t window, int32_t id, int32_t period_ms);
    void (*timer_stop)(uintptr_t window, int32_t id);
    void (*set_message_hook)(TavrinMessageHook hook);

    // --- Time: the display's clock, so that a display running on fake time
    // runs this library's waits (the animation, playdelay, delay_) on it too.
    int64_t (*clock_now_ms)(void);         // milliseconds, monotonic
    void (*clock_sleep_ms)(int64_t ms);    // waits (a fake clock advances)

    // --- Sound: where the person at the display hears the game's sounds,
    // as the display was told, read once when the sounds are first loaded:
    // "" or "off" nowhere; "auto" the machine's sound server when one
    // answers (else nowhere); "file:PATH" mixed into the wave file PATH on
    // the clock above (what would have been heard).
    const char* (*sound_output)(void);
    // One line for the display's log (which sound output was taken, and
    // sounds that cannot be played).
    void (*log)(const char* text);
    // Work the library does between the display's messages (the notices of
    // sounds that have ended, as the window system would deliver them): the
    // display calls idle whenever it waits for or has handled input. Null
    // stops it.
    void (*set_idle_hook)(void (*idle)(void));
};

using TavrinDisplayInterfaceFunction = const TavrinDisplayInterface* (*)(void);
}

// The interface in use: the display's, or null outside a display program.
const TavrinDisplayInterface* tavrin_display();
// The clock for waits: the display's when it offers one, else tsl_clock().
class TslClock;
TslClock& tavrin_clock();
// Tests only (not exported): installs an interface in place of the lookup;
// null goes back to looking it up. Also forgets the cached windows.
void tavrin_set_display_interface(const TavrinDisplayInterface* display);
