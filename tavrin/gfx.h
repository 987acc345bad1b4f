// The game engine's graphics calls, carried out on the display's game window,
// and the window look-ups behind them.
#pragma once

#include <cstdint>

struct GXHEADER {
    uint32_t bitmap;  // off-screen bitmap handle, 0 for none
};

// Where the field picture (640 x 442 field units) lies on the game window.
struct TavrinFieldView {
    int32_t left, top, width, height;
};

extern "C" {
uint32_t MapPoint(int16_t x, int16_t y);
void grDrawCircle(int16_t x, int16_t y, int16_t r, int16_t colour);
void grDrawImage(int16_t id, int16_t x, int16_t y, int16_t mode);
int16_t gxCreateVirtual(GXHEADER* header, int16_t w, int16_t h);
void gxGetImage(GXHEADER* header, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t gxPutImage(GXHEADER* header, int16_t x, int16_t y);
void gxDestroyVirtual(GXHEADER* header);
}

// MapPoint's packed result: vertical in the low half, horizontal in the high.
inline int16_t tavrin_point_h(uint32_t p) { return int16_t(uint16_t(p >> 16)); }
inline int16_t tavrin_point_v(uint32_t p) { return int16_t(uint16_t(p)); }

void tavrin_set_field_view(const TavrinFieldView& view);

// The game window: the first child of the task window whose title contains
// " at"; cached while valid. 0 for none. Its clipping is removed.
uintptr_t findgamewindow();
// The chat window: the first window of the screen whose title contains "Chat ".
uintptr_t findchatwindow();
// Restores the chat window when it is minimised.
void restorechatwindow();
// Forgets both cached windows and restarts the hatch cycle (a new display).
void tavrin_forget_windows();
