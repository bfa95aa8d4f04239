// The land art: terrain tiles, edge joins, roads, rails, rivers, beaches and country borders.
#pragma once

#include <cairo.h>

#include "tools/artgen/colour.h"
#include "tools/artgen/sheet.h"

namespace artgen {

// Tile columns of the base terrain sheets (one spare column for readers that take 36).
inline constexpr int kBaseTiles = 36;

// The main colour of a base tile, also used for the minimap.
Rgb TerrainColour(int tile);

// A whole terrain hex of base tile 0-35; grid adds the hex outline.
void PaintTerrain(cairo_t* cr, const Hex& hex, int tile, bool grid);

enum class LinkKind { Road, Rail, River, DeepRiver, FrozenRiver };
// Roads, rails and rivers from the centre to every side whose bit is set in the 6-bit mask.
void PaintLinks(cairo_t* cr, const Hex& hex, int mask, LinkKind kind, bool grid);

// A strip of sand and surf along one side of a land hex.
void PaintBeach(cairo_t* cr, const Hex& hex, int side);

// One side of a country border, edge kind 0-3 (plain, and the joins where the border turns).
void PaintBorder(cairo_t* cr, const Hex& hex, int side, int kind);

// The neighbour's terrain reaching over side s, so that land and water meet in a soft line.
void PaintJoin(cairo_t* cr, const Hex& hex, int neighbourTile, int side, bool grid);

}  // namespace artgen
