// The arithmetic of the program-drawn scroll bar: thumb length, clamped positions, thumb offsets and drags.
#include "lib/scroll_geometry.h"

#include <algorithm>

// Converts between scroll positions and pixels on a track, both with their end values included.
// MakeScrollRange puts the limits in order first, so the other functions can divide by the range's
// count. Position to pixel and back both round down, so the last position is handled apart in each
// direction to make it meet the track's end exactly.
tqCScrollRange MakeScrollRange(int minimum, int maximum, int page) {
  // The maximum is raised before the page is cut, so that an empty range cannot leave a negative page.
  if (maximum < minimum) maximum = minimum;
  const int count = maximum - minimum + 1;
  page = std::clamp(page, 0, count);
  return tqCScrollRange{minimum, maximum, page};
}

int ScrollThumbLength(const tqCScrollRange& range, int trackLength) {
  // A page of 20 out of 100 on a track of 240 gives 48 pixels; page 0 fills the track.
  const int length = range.page != 0 ? range.page * trackLength / range.Count() : trackLength;
  return std::max(3, length);
}

int ClampScrollPosition(const tqCScrollRange& range, int position) {
  if (position < range.minimum) position = range.minimum;
  if (position > range.maximum) position = range.maximum;
  if (position + range.page > range.maximum + 1) position = range.LastFirst();
  return position;
}

int ScrollThumbOffset(const tqCScrollRange& range, int position, int trackLength, int thumbLength) {
  // Rounding and the minimum length of 3 could otherwise leave a gap or push the thumb past the
  // end.
  if (position + range.page == range.maximum + 1) return trackLength - thumbLength;
  return (position - range.minimum) * trackLength / range.Count();
}

int ClampThumbCoordinate(int proposed, int trackStart, int trackEnd, int thumbLength) {
  if (proposed < trackStart) return trackStart;
  // On a track from 24 to 263 a thumb of 48 stops at 216.
  if (proposed + thumbLength > trackEnd + 1) return trackEnd - thumbLength + 1;
  return proposed;
}

int ScrollPositionAt(const tqCScrollRange& range, int coordinate, int trackStart, int trackEnd, int thumbLength) {
  if (coordinate + thumbLength == trackEnd + 1) return range.LastFirst();
  const int trackLength = trackEnd - trackStart + 1;
  if (trackLength <= 0) return range.minimum;
  return range.minimum + range.Count() * (coordinate - trackStart) / trackLength;
}

// A page of 20 moves by 19, so one entry stays in view; pages of 0 or 1 still move by 1.
int ScrollPageStep(const tqCScrollRange& range) { return range.page >= 2 ? range.page - 1 : 1; }
