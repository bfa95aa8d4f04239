// The arithmetic of the program-drawn scroll bar: thumb length, clamped positions, thumb offsets and drags.
#pragma once

// The positions minimum..maximum, of which page are visible at once, along a track of trackLength pixels.
struct tqCScrollRange {
  int minimum;
  int maximum;
  int page;

  int Count() const { return maximum - minimum + 1; }
  // The last position whose page still fits.
  int LastFirst() const { return maximum - page + 1; }
};

// The range as stored: the page cut to the count, a maximum below the minimum raised to it.
tqCScrollRange MakeScrollRange(int minimum, int maximum, int page);
// page × track / count, the whole track without a page, never below 3 pixels.
int ScrollThumbLength(const tqCScrollRange& range, int trackLength);
// The position kept inside the range so that its page fits.
int ClampScrollPosition(const tqCScrollRange& range, int position);
// Where the thumb of a position starts, from the track's start; a last page puts it at the track's end.
int ScrollThumbOffset(const tqCScrollRange& range, int position, int trackLength, int thumbLength);
// A thumb coordinate proposed by a drag kept on the track (start and end both included).
int ClampThumbCoordinate(int proposed, int trackStart, int trackEnd, int thumbLength);
// The position a dragged thumb shows; a thumb at the track's end shows the last page.
int ScrollPositionAt(const tqCScrollRange& range, int coordinate, int trackStart, int trackEnd, int thumbLength);
// The step of a click on the track beside the thumb: a page less one position, at least one.
int ScrollPageStep(const tqCScrollRange& range);
