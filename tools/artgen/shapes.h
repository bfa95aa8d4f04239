// Small drawing helpers shared by the picture generators: polygons, ellipses, filled circles and outlined fills.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "tools/artgen/image.h"

namespace artgen {

// The dark outline of figures and effects.
inline constexpr Rgb kFigureOutline{22, 26, 24};

// Adds a closed polygon through the points x0, y0, x1, y1, ... to the path.
void Poly(cairo_t* cr, std::initializer_list<double> xy);
// Adds an ellipse of radii rx, ry about (x, y) to the path.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
// Fills a circle; nothing for a radius of 0 or less.
void Circle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1);
// Fills the path and outlines it in the figure outline, the line width given in device pixels.
void FillEdged(cairo_t* cr, Rgb c, double edgePixels);
// Fills the band from y0 to yEnd, width wide from x 0, with a gradient from top at y0 to bottom at y1; below y1
// the last colour carries on.
void VerticalGradient(cairo_t* cr, double width, double y0, double y1, double yEnd, Rgb top, Rgb bottom);

}  // namespace artgen
