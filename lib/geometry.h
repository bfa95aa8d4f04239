// Integer points and rectangles: distance, straight and curved interpolation, containment and offsets.
#pragma once

class tqCPoint {
 public:
  tqCPoint() = default;
  tqCPoint(int x, int y) : x(x), y(y) {}

  // The integer part of the Euclidean distance.
  int DistanceTo(const tqCPoint& other) const;
  // The point step / steps of the way to `to`: this + step * (to - this) / steps per coordinate, the
  // product first, the quotient truncated toward zero. With steps 0 the way is done: out = to.
  void Interpolate(tqCPoint& out, const tqCPoint& to, int step, int steps) const;
  // The point of the quadratic Bezier curve from this point through the control point to the end, at
  // t = step * 1000 / steps thousandths (truncated): start + (end - start) * t^2 / 1000000
  // + (control - start) * 2t(1000 - t) / 1000000, each quotient truncated toward zero. With steps 0: the end.
  void CurvePoint(tqCPoint& out, const tqCPoint& control, const tqCPoint& end, int step, int steps) const;

  bool operator==(const tqCPoint&) const = default;

  int x = 0;
  int y = 0;
};

class tqCRect {
 public:
  tqCRect() = default;
  tqCRect(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}

  // Edges included; the rectangle may be given in either orientation.
  bool Contains(const tqCPoint& point) const;
  void OffsetX(int d) {
    left += d;
    right += d;
  }
  void OffsetY(int d) {
    top += d;
    bottom += d;
  }

  bool operator==(const tqCRect&) const = default;

  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

bool PointInRect(const tqCPoint& point, const tqCRect& rect);
