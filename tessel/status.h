// The connection status strip along the bottom of the application
// machine's task window: a read light, a write light, a bar, the latest log
// message, a second text and an animation frame. This keeps the strip's
// window, state, layout and texts and decides what must be redrawn; the
// drawing itself goes to a painter that the application machine's screen
// provides. XVT errors are suppressed while the painter runs.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"

inline constexpr int16_t TSL_STATUS_HEIGHT = 20;
inline constexpr int16_t TSL_STATUS_FRAME_HEIGHT = 12;
inline constexpr int16_t TSL_STATUS_FRAME_WIDTH = 80;
// The animation picture when "animate.bmp" is not in the current folder.
inline constexpr int16_t TSL_STATUS_ANIMATION_RESOURCE = 28108;

// Places inside the strip (top, left, bottom, right).
inline constexpr RCT TSL_STATUS_READ_LIGHT = {5, 10, 15, 20};
inline constexpr RCT TSL_STATUS_WRITE_LIGHT = {5, 23, 15, 33};
inline constexpr RCT TSL_STATUS_BAR = {5, 43, 15, 193};
inline constexpr int16_t TSL_STATUS_TEXT_X = 203;
inline constexpr int16_t TSL_STATUS_SECOND_X = 553;
inline constexpr int16_t TSL_STATUS_BASELINE = 14;
// Lines that come sooner than this after the last one painted wait for the
// event loop's next turn, which paints the latest (milliseconds).
inline constexpr int64_t TSL_STATUS_TEXT_INTERVAL_MS = 100;

inline constexpr COLOR TSL_STATUS_BACKGROUND = 0x0AC0C0C0;
inline constexpr COLOR TSL_STATUS_LIGHT_OUT = 0x0200FF00;
inline constexpr COLOR TSL_STATUS_LIGHT_LIT = 0x01FF0000;
inline constexpr COLOR TSL_STATUS_BAR_GREY = 0x09808080;
inline constexpr COLOR TSL_STATUS_SHADOW = 0x08404040;

struct TSL_STATUS_PAINTER {
    // Everything: background, bevels, both lights, bar, both texts, frame.
    void (*redraw)(void* context);
    void (*light)(void* context, const RCT* place, int lit);
    // text at its baseline, already padded or cut to its width
    void (*text)(void* context, int16_t x, int16_t y, const char* text);
    // frame index of the animation at its place
    void (*frame)(void* context, int index, const RCT* place);
    void* context;
};

struct TSL_STATUS {
    int exists;         // created and not yet destroyed
    WINDOW window;      // the strip's window (null when made without a task window)
    RCT strip;          // in the task window's client coordinates
    char text[256];     // "%-50.50s" of the latest message
    char second[256];   // "%-10.10s"
    int16_t read_light;
    int16_t write_light;
    int frame_count;    // picture height / 12; 0 without a picture
    int frame;          // current frame
};

// The painter the strip draws with from its next creation on (copied; null
// draws nothing).
void tsl_status_set_painter(const TSL_STATUS_PAINTER* painter);

// The process-wide strip.
TSL_STATUS* tsl_status(void);
// Makes the strip, a child window of the task window (none for a null
// task window), at the bottom of the client area when it is known (else at
// the first layout), loads the animation (height / 12 frames of
// "animate.bmp" in the current folder, else of image resource 28108; none
// when both are missing) and draws
// everything. Log lines are shown on it from now on.
void tsl_status_create(WINDOW task, const RCT* client = nullptr);
// The task window was resized: the strip stays 20 pixels high at the bottom.
void tsl_status_layout(const RCT* client);
// E_DESTROY of the strip: everything after this does nothing.
void tsl_status_destroy(void);
// The latest message. A strip with a window paints it at once when its
// text was last painted TSL_STATUS_TEXT_INTERVAL_MS or more ago, else at
// the event loop's next turn (the latest of the lines that came meanwhile);
// a text the strip already shows is not painted again.
void tsl_status_set_text(const char* text);
void tsl_status_read_on(void);
void tsl_status_read_off(void);
void tsl_status_write_on(void);
void tsl_status_write_off(void);
// E_UPDATE of the strip.
void tsl_status_update(void);
// E_TIMER of the strip: the next animation frame, wrapping to the first.
void tsl_status_timer(void);
// Frame index of the animation (80 x 12), or null when there is none.
XVT_LIMAGE tsl_status_frame_image(int index);
// The animation's place: (4, right - 90, 16, right - 10) of the strip.
RCT tsl_status_frame_place(void);
