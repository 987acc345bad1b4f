// The artwork the sample league ships, drawn by our code: ballpark pictures
// (day and night) with their location records, the toolbar buttons, the
// dice strips, the notebook pictures and the pitch window strips.
#pragma once

#include <string>
#include <vector>

#include "host/league_records.h"
#include "host/raster.h"

namespace host {

struct ParkStyle {
    int number;
    const char* name;   // shown on the scoreboard of the picture
    int wall;           // outfield wall distance in pixels from home
    Rgb stands;         // colour of the seats
    Rgb wallColour;
};

// The park's location record: fielders, runners and batters on the picture.
vgapark park_location(const ParkStyle& style);
Raster park_picture(const ParkStyle& style, bool night);
Raster toolbar_buttons();
// The main window's toolbar pictures, 0 to 8 in the order of its buttons.
Raster manager_button(int which);
Raster die_strip(bool red);
Raster notebook_picture(bool plain);
Raster tab_picture(int which);  // 0 left, 1 right, 2 active
Raster pitcher_strip(int picture);  // 1..4
Raster batter_strip(int picture);   // 1 or 4
Raster base_runner();

// The stems of the sounds ("crowd1" .. "ballgame"), each written as
// stem + ".wav" into the data folder.
const std::vector<std::string>& sample_sound_names();
// The wave file's bytes (16-bit mono PCM); empty for an unknown stem.
std::vector<uint8_t> sample_sound(const std::string& stem);

inline constexpr int kDieCellWidth = 35;
inline constexpr int kDieCellHeight = 33;
inline constexpr int kDieCells = 21;

}  // namespace host
