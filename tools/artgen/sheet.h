// Sheet building blocks: hex geometry, cell strips, and the time-of-day and fog rows made from a day row.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/artgen/colour.h"
#include "tools/artgen/image.h"

namespace artgen {

// The hexagon of one map cell, w × h pixels with pointed top and bottom; rows overlap by w / 8.
struct Hex {
  double w, h;
  double o() const { return w / 8; }
  double cx() const { return w / 2; }
  double cy() const { return h / 2; }
  // Middle of side 0-5: upper left, upper right, right, lower right, lower left, left.
  void SideMid(int side, double& x, double& y) const;
  // Corner k of side s runs from corner s to corner s + 1; corner 0 is the left top (0, o).
  void Corner(int k, double& x, double& y) const;
  // Adds the hexagon to the path, grown by a fraction of a pixel so that neighbours leave no gap.
  void Path(cairo_t* cr, double grow = 0.5) const;
};

using CellPainter = std::function<void(cairo_t* cr, int column)>;

// One row of cells side by side, each painted in its own clipped w × h box.
Image DrawStrip(int columns, int w, int h, Rgb key, const CellPainter& paint);

// Six time rows and six fog rows below one another, made from a day strip.
Image TimeAndFogRows(const Image& day, Rgb key, bool keepHue);

// Building and bridge sheets: per time a plain row and a colour row, then the twelve fogged rows.
Image PairedTimeAndFogRows(const Image& plain, const Image& colour, Rgb key, bool plainKeepsHue);

}  // namespace artgen
