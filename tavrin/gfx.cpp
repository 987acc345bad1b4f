// Emulation of the game engine's graphics library on the display's game
// window, and the engine's data objects the display program reads.
#include "tavrin/gfx.h"

#include <cstdio>
#include <cstring>

#include "tavrin/display_interface.h"
#include "tessel/core/export.h"

namespace {

// The default view has the field's own size at the origin, so MapPoint leaves coordinates
// unchanged until another view is set.
TavrinFieldView g_view{0, 0, 640, 442};
uintptr_t g_game_window = 0;
uintptr_t g_chat_window = 0;
int g_hatch_turn = 0;

// Ball circles cycle through these brushes.
constexpr int32_t kHatchCycle[4] = {TAVRIN_HATCH_HORIZONTAL, TAVRIN_HATCH_FDIAGONAL, TAVRIN_HATCH_VERTICAL,
                                    TAVRIN_HATCH_BDIAGONAL};
constexpr uint32_t kRed = 0xFF0000, kBlack = 0x000000, kWhite = 0xFFFFFF;

bool title_contains(const TavrinDisplayInterface* d, uintptr_t window, const char* text) {
    char title[256];
    if (!d->window_title(window, title, sizeof title)) return false;
    title[sizeof title - 1] = '\0';
    return std::strstr(title, text) != nullptr;
}

// Each caller passes its own cache variable. A cached window is checked for validity only, not for
// its title, so it stays in use after a title change. Clipping is cleared on every successful
// call, cached or not.
uintptr_t find_window(uintptr_t& cache, int32_t scope, const char* text) {
    const TavrinDisplayInterface* d = tavrin_display();
    if (!d) return 0;
    if (cache && d->window_is_valid(cache)) {
        d->window_clear_clip(cache);
        return cache;
    }
    cache = 0;
    uintptr_t windows[256];
    int32_t n = d->list_windows(scope, windows, 256);
    // list_windows answers how many windows exist, which may exceed what it wrote; without the cap
    // the loop would read past the array.
    if (n > 256) n = 256;
    for (int32_t i = 0; i < n; ++i) {
        if (title_contains(d, windows[i], text)) {
            cache = windows[i];
            break;
        }
    }
    if (cache) d->window_clear_clip(cache);
    return cache;
}

}  // namespace

uintptr_t findgamewindow() { return find_window(g_game_window, TAVRIN_WINDOWS_OF_TASK, " at"); }
uintptr_t findchatwindow() { return find_window(g_chat_window, TAVRIN_WINDOWS_OF_SCREEN, "Chat "); }

void restorechatwindow() {
    uintptr_t chat = findchatwindow();
    if (!chat) return;
    // Needs no null check: a nonzero chat window means there is a display.
    const TavrinDisplayInterface* d = tavrin_display();
    if (d->window_is_minimized(chat)) d->window_restore(chat);
}

void tavrin_forget_windows() {
    g_game_window = 0;
    g_chat_window = 0;
    g_hatch_turn = 0;
}

void tavrin_set_field_view(const TavrinFieldView& view) { g_view = view; }

extern "C" {

TSL_EXPORT unsigned char ballpark[256];
TSL_EXPORT FILE* bparkf;
TSL_EXPORT unsigned char vga[512];
TSL_EXPORT int16_t displayon = 1;
TSL_EXPORT int32_t soundblaster = 0;

// Scales field units to the view, adds its corner and packs both. With a view at (10, 20) sized
// 320 x 221, the point (100, -3) scales to (50, -1) and lands on (60, 19), packed as 0x003C0013. A
// result of 0 means either no game window or the window's top left pixel.
TSL_EXPORT uint32_t MapPoint(int16_t x, int16_t y) {
    if (!findgamewindow()) return 0;
    // Products in 32 bits, sums wrap in 16 bits, divisions truncate toward zero.
    int32_t h = g_view.width == 640 ? x : int32_t(x) * g_view.width / 640;
    int32_t v = g_view.height == 442 ? y : int32_t(y) * g_view.height / 442;
    auto hh = uint16_t(int16_t(g_view.left) + h);
    // Unsigned, so that a negative vertical value does not spread its sign bits over the
    // horizontal half.
    auto vv = uint16_t(int16_t(g_view.top) + v);
    return uint32_t(hh) << 16 | vv;
}

// Takes window pixels, without going through MapPoint. Only colour 8 gets a red hatch and advances
// the cycle; any other colour fills solid black. The ellipse's right and bottom edges are
// exclusive, hence the + 1: x = 100, r = 5 covers columns 95 to 105.
TSL_EXPORT void grDrawCircle(int16_t x, int16_t y, int16_t r, int16_t colour) {
    uintptr_t w = findgamewindow();
    if (!w) return;
    uint32_t brush = kBlack;
    int32_t hatch = TAVRIN_HATCH_SOLID;
    if (colour == 8) {
        brush = kRed;
        hatch = kHatchCycle[g_hatch_turn];
        g_hatch_turn = (g_hatch_turn + 1) % 4;
    }
    tavrin_display()->draw_ellipse(w, x - r, y - r, x + r + 1, y + r + 1, kBlack, brush, hatch, kWhite);
}

// Mode 1 draws by XOR, so drawing the same image twice at one place restores what was there; every
// other mode copies.
TSL_EXPORT void grDrawImage(int16_t id, int16_t x, int16_t y, int16_t mode) {
    uintptr_t w = findgamewindow();
    if (!w) return;
    tavrin_display()->draw_resource(w, id, x, y, mode == 1 ? TAVRIN_ROP_INVERT : TAVRIN_ROP_COPY);
}

// Overwrites any handle already in the header without freeing it, so destroy the old bitmap first.
// Without a game window the header stays untouched.
TSL_EXPORT int16_t gxCreateVirtual(GXHEADER* header, int16_t w, int16_t h) {
    uintptr_t win = findgamewindow();
    if (!win || !header) return 0;
    header->bitmap = tavrin_display()->bitmap_create(win, w, h);
    return header->bitmap != 0 ? 1 : 0;
}

// Columns 10 to 19 give a width of 10.
TSL_EXPORT void gxGetImage(GXHEADER* header, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    uintptr_t win = findgamewindow();
    if (!win || !header || !header->bitmap) return;
    // The corners are inclusive.
    tavrin_display()->bitmap_from_window(header->bitmap, win, x1, y1, int32_t(x2) - x1 + 1, int32_t(y2) - y1 + 1);
}

// Answers 0 only when there is no game window; a header without a bitmap draws nothing and still
// answers 1.
TSL_EXPORT int16_t gxPutImage(GXHEADER* header, int16_t x, int16_t y) {
    uintptr_t win = findgamewindow();
    if (!win) return 0;
    if (!header || !header->bitmap) return 1;
    tavrin_display()->bitmap_to_window(header->bitmap, win, x, y);
    return 1;
}

// Asks for a display but not for a game window, so bitmaps can still be freed once that window is
// gone.
TSL_EXPORT void gxDestroyVirtual(GXHEADER* header) {
    // The header keeps its value, as the engine's library left it.
    if (header && header->bitmap && tavrin_display()) tavrin_display()->bitmap_destroy(header->bitmap);
}

}  // extern "C"
