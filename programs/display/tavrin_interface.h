// What libTavrin.so finds in the display program: its windows, drawing,
// sprites, off-screen bitmaps, message boxes, native timers and messages,
// and the clock, all carried out on the screen of the display that loaded
// the library. The program exports `tavrin_display_interface`, which the
// library looks up by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/xvt/screen/screen.h"
#include "tavrin/display_interface.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/export.h"

extern "C" TSL_EXPORT const TavrinDisplayInterface* tavrin_display_interface(void);

namespace dsp {

// Makes the screen the one the library works on (the display that loads
// it). A new screen forgets the sprites, bitmaps and hook of the last one.
void tavrin_attach(hs::Screen* screen);
// Lets go of the screen when it is the attached one (before it is freed, and
// before the library is unloaded: its hook is forgotten too).
void tavrin_detach(hs::Screen* screen);

// The clock the library's waits run on (the animation, the sound delays):
// the display's own (tsl_clock()) unless one is set here; null goes back to
// it. Tests set fake time for the library while the connection runs on the
// real clock of a peer in another process.
void tavrin_set_clock(TslClock* clock);

// Where the library's sounds go (read by the library when it first loads
// its sounds): "off" (or empty) nowhere, "auto" the machine's sound server
// when one answers, "file:PATH" mixed into the wave file PATH.
void tavrin_set_sound_output(const std::string& output);
// Where the library's log lines go (null: nowhere).
void tavrin_set_log(std::function<void(const std::string&)> log);
// The library's idle work (sound notices): the display calls this whenever
// it looks for input.
void tavrin_idle();

// One call the library made: as text ("sprite 2001 279,130 rop=cc0020"),
// with the window it drew on (null for none) and the area it changed
// there (empty for none).
struct TavrinCall {
    std::string text;
    WINDOW window = NULL_WIN;
    RCT area{};
};
// Called after every call the library makes (null: none).
void tavrin_set_observer(std::function<void(const TavrinCall&)> observer);

// The display's sprites: pitching frames 1 to 8 (2001-2008, and mirrored
// for the other side 2101-2108), batting frames 1 to 11 (2201-2211, and
// mirrored 2301-2311). They fit the areas the animation saves around the
// pitcher (96 x 116) and the batter (76 x 76).
inline constexpr int TAVRIN_PITCHER_WIDTH = 60, TAVRIN_PITCHER_HEIGHT = 90;
inline constexpr int TAVRIN_BATTER_WIDTH = 48, TAVRIN_BATTER_HEIGHT = 64;
// The grass the sprites stand on.
inline constexpr COLOR TAVRIN_GRASS = 0x2E8B3A;
// The sprite's picture: a pixmap of the attached screen, made on first use;
// null for an id the display has no sprite for.
WINDOW tavrin_sprite(int32_t id);

}  // namespace dsp
