// The unit art: one silhouette per icon cell, in the blue that the game turns into each country's colour.
#pragma once

#include <cairo.h>

#include "tools/artgen/image.h"

namespace artgen {

// Icon cells of the unit sheets; cell = the weapon type's icon (light variants of four guns in between).
inline constexpr int kUnitIcons = 54;

// Draws icon cell 0-53 into a w × h box; acted gives the dimmed look of a troop that has moved.
void PaintUnit(cairo_t* cr, int icon, double w, double h, bool acted);

// The same shapes in other colours, for the battle figures: the map's blue parts take these colours, guns are
// raised by a share of their way to the vertical, and outlines keep a width in pixels at any size.
struct UnitLook {
  Rgb body, light, dark, edge, metal, metalLight, glass;
  double raise = 0;
  double edgePixels = 1.5;
};
void PaintUnitLook(cairo_t* cr, int icon, double w, double h, const UnitLook& look);

// Rings every sprite of a sheet of w × h cells with a one-pixel dark edge (the small sizes' outline).
void OutlineSprites(Image& image, int cellW, int cellH, bool acted);

// The icon cell of weapon type 0-51, as the game maps them (the light variants are not reached by type).
int IconOfWeaponType(int type);

// The weapon type of a name of the weapon table, or -1.
int WeaponTypeOfName(const char* utf8Name);

}  // namespace artgen
