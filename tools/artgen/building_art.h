// The building and bridge art: plain pictures and the parts that take the owner's colour.
#pragma once

#include <cairo.h>

#include "tools/artgen/sheet.h"

namespace artgen {

// Columns of the building sheets: tiles 0-19, the destroyed building in 20, spare cells up to 26 for the
// reader that takes 27 cells of the small sheet.
inline constexpr int kBuildingColumns = 27;
inline constexpr int kDestroyedBuilding = 20;
// Bridges: shapes 1-9 intact in columns 0-8, destroyed in 9-17.
inline constexpr int kBridgeColumns = 18;

// The blue that the game turns into a country's colour (kept off full saturation and brightness).
inline constexpr Rgb kOwnerBlue{52, 86, 206};

// A building hex; colourPart draws only its owner-coloured pieces.
void PaintBuilding(cairo_t* cr, const Hex& hex, int tile, bool colourPart);

// A bridge of shape column 0-17 (rail for the iron bridge); colourPart adds the owner's colour.
void PaintBridge(cairo_t* cr, const Hex& hex, int column, bool rail, bool colourPart);

// The side mask of bridge shape 1-9 (the two sides it joins).
int BridgeSides(int shape);

}  // namespace artgen
