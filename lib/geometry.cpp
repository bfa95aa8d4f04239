// Integer points and rectangles: distance, straight and curved interpolation, containment and offsets.
#include "lib/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Products are formed in 64 bits, so large coordinates cannot overflow.
int InterpolateCoordinate(int from, int to, int step, int steps) {
  // Multiplying first keeps the fraction: from 10 to 0 at step 1 of 3 gives -10 / 3 = -3, so 7.
  // With step / steps formed first, the point would stay at 10 until the last step.
  return from + static_cast<int>(std::int64_t{step} * (std::int64_t{to} - from) / steps);
}

int CurveCoordinate(int start, int control, int end, std::int64_t t) {
  std::int64_t straight = (std::int64_t{end} - start) * t * t / 1000000;
  // Zero at both ends of the curve. With start 0, control 100, end 0 and t 500 it is 100 * 2 * 500
  // * 500 / 1000000 = 50.
  std::int64_t bend = (std::int64_t{control} - start) * 2 * t * (1000 - t) / 1000000;
  return static_cast<int>(start + straight + bend);
}

bool Between(int value, int a, int b) { return std::min(a, b) <= value && value <= std::max(a, b); }

}  // namespace

int tqCPoint::DistanceTo(const tqCPoint& other) const {
  std::int64_t dx = std::int64_t{other.x} - x;
  std::int64_t dy = std::int64_t{other.y} - y;
  return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void tqCPoint::Interpolate(tqCPoint& out, const tqCPoint& to, int step, int steps) const {
  if (steps == 0) {
    out = to;
    return;
  }
  // Both coordinates are worked out before out is written, so out may be this very point.
  out = tqCPoint(InterpolateCoordinate(x, to.x, step, steps), InterpolateCoordinate(y, to.y, step, steps));
}

void tqCPoint::CurvePoint(tqCPoint& out, const tqCPoint& control, const tqCPoint& end, int step, int steps) const {
  if (steps == 0) {
    out = end;
    return;
  }
  // Step 1 of 3 gives 333; step equal to steps gives 1000, which lands exactly on the end.
  std::int64_t t = std::int64_t{step} * 1000 / steps;
  out = tqCPoint(CurveCoordinate(x, control.x, end.x, t), CurveCoordinate(y, control.y, end.y, t));
}

bool tqCRect::Contains(const tqCPoint& point) const {
  return Between(point.x, left, right) && Between(point.y, top, bottom);
}

bool PointInRect(const tqCPoint& point, const tqCRect& rect) { return rect.Contains(point); }
