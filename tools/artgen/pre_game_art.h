// The faces of the screens before a map: the map set-up, the single-map choice, the world map with its text
// panel, and the operation briefing.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kPreGameFaceWidth = 960, kPreGameFaceHeight = 680;
inline constexpr int kWorldMapWidth = 1920, kWorldMapHeight = 1360;
inline constexpr int kMapMessageWidth = 936, kMapMessageHeight = 168;

// map_setup.bmp: eight camp panels with their labels, the minimap square, the building table and the dates.
Image MakeMapSetupFace();
// sel_map_bg.bmp: the title strip and nine map slots in a 3 × 3 grid, with the bar's well.
Image MakeSelMapBackground();
// worldmap.bmp: an invented world of seas and continents, the map details' view ground.
Image MakeWorldMap();
// map_mess_bg.bmp: the translucent text panel, with a key-coloured shadow margin.
Image MakeMapMessagePanel();
// mission_bg.bmp: the briefing's paper with the minimap box, the text block and the building table.
Image MakeMissionFace();

}  // namespace artgen
