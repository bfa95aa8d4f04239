// The scroll bar's arithmetic at each end of the track and for each page size.
#include "lib/scroll_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kTrackStart = 29;
constexpr int kTrackLength = 100;
constexpr int kTrackEnd = kTrackStart + kTrackLength - 1;

TEST(ScrollGeometry, ThirtyPositionsWithAPageOfNineOnAHundredPixels) {
  const tqCScrollRange range = MakeScrollRange(0, 29, 9);
  const int thumb = ScrollThumbLength(range, kTrackLength);
  EXPECT_EQ(thumb, 30);
  struct Case {
    int asked, position, offset;
  };
  for (const Case& c :
       std::vector<Case>{{-4, 0, 0}, {0, 0, 0}, {10, 10, 33}, {20, 20, 66}, {21, 21, 70}, {25, 21, 70}}) {
    const int position = ClampScrollPosition(range, c.asked);
    EXPECT_EQ(position, c.position) << c.asked;
    EXPECT_EQ(ScrollThumbOffset(range, position, kTrackLength, thumb), c.offset) << c.asked;
  }
  // Dragging: kept on the track, and the position follows the thumb.
  EXPECT_EQ(ClampThumbCoordinate(kTrackStart - 5, kTrackStart, kTrackEnd, thumb), kTrackStart);
  EXPECT_EQ(ClampThumbCoordinate(kTrackEnd, kTrackStart, kTrackEnd, thumb), kTrackEnd - thumb + 1);
  EXPECT_EQ(ScrollPositionAt(range, kTrackStart, kTrackStart, kTrackEnd, thumb), 0);
  EXPECT_EQ(ScrollPositionAt(range, kTrackStart + 50, kTrackStart, kTrackEnd, thumb), 15);
  EXPECT_EQ(ScrollPositionAt(range, kTrackEnd - thumb + 1, kTrackStart, kTrackEnd, thumb), 21);
}

TEST(ScrollGeometry, APageLargerThanTheRangeFillsTheTrack) {
  const tqCScrollRange range = MakeScrollRange(0, 4, 9);
  EXPECT_EQ(range.page, 5);
  EXPECT_EQ(ScrollThumbLength(range, kTrackLength), kTrackLength);
  for (int asked : {-1, 0, 3, 7}) EXPECT_EQ(ClampScrollPosition(range, asked), 0) << asked;
}

TEST(ScrollGeometry, EmptyOrReversedRangesStaySane) {
  // A maximum below the minimum is raised to it before the page is cut, so no page goes negative.
  const tqCScrollRange reversed = MakeScrollRange(0, -5, 3);
  EXPECT_EQ(reversed.maximum, 0);
  EXPECT_EQ(reversed.page, 1);
  EXPECT_EQ(ClampScrollPosition(reversed, 4), 0);
  EXPECT_EQ(ScrollThumbLength(MakeScrollRange(0, 9, 0), kTrackLength), kTrackLength);
  EXPECT_EQ(ScrollPositionAt(MakeScrollRange(0, 9, 1), 5, 5, 4, 3), 0);
}

TEST(ScrollGeometry, PageStepsAndTheSmallestThumb) {
  struct Case {
    int page, step;
  };
  for (const Case& c : std::vector<Case>{{0, 1}, {1, 1}, {2, 1}, {9, 8}, {20, 19}}) {
    EXPECT_EQ(ScrollPageStep(MakeScrollRange(0, 99, c.page)), c.step) << c.page;
  }
  // A thousand positions with a page of one: the thumb is kept at 3 pixels, and at the track's end it
  // shows the last page although the proportion would say less.
  const tqCScrollRange range = MakeScrollRange(0, 999, 1);
  const int thumb = ScrollThumbLength(range, kTrackLength);
  EXPECT_EQ(thumb, 3);
  EXPECT_EQ(ScrollPositionAt(range, kTrackEnd - thumb + 1, kTrackStart, kTrackEnd, thumb), 999);
  EXPECT_EQ(ScrollPositionAt(range, kTrackEnd - thumb, kTrackStart, kTrackEnd, thumb), 960);
}

}  // namespace
