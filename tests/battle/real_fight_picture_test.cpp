// The battle picture files: both headers, brightness, the bounds by motion type, damaged files, the name tables
// and the 14 picture slots.
#include "battle/real_fight_picture.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tests/battle/real_fight_fixture.h"

namespace {

using namespace real_fight_test;

// The sheet is 3 by 2, yet height reads 4: the file stores the two mask rows below the two colour
// rows, and height counts both halves. ColourRow and MaskRow each count from 0 within their own
// half.
TEST(RealFightPicture, ReadsBothHeadersAndSplitsColourFromMask) {
  for (bool longHeader : {true, false}) {
    // Each colour is x + 10 * y, different for every pixel, so a swapped row or column shows:
    // column 2 of row 1 must read 2 + 10 = 12.
    const std::string file = MakeQmrf(
        3, 2, [](int x, int y) { return static_cast<std::uint16_t>(x + 10 * y); },
        [](int x, int) { return x == 1 ? kOpaque : kClear; }, longHeader);
    KWTCRealFightPicture picture;
    ASSERT_TRUE(picture.Read(file, 100)) << longHeader;
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 4);
    EXPECT_EQ(picture.ColourRow(1)[2], 12);
    EXPECT_EQ(picture.MaskRow(1)[1], kOpaque);
    EXPECT_EQ(picture.MaskRow(0)[0], kClear);
  }
}

TEST(RealFightPicture, DarkensOnlyOpaqueColourPixels) {
  // Channels 31, 10 and 1 at 60 %: 18, 6 and 0; the transparent pixel and the mask stay.
  const std::uint16_t colour = (31 << 10) | (10 << 5) | 1;
  // Both pixels carry the same colour and differ in the mask alone, so a change in pixel 0 but not
  // in pixel 1 shows that the mask decides what is darkened.
  const std::string file = MakeQmrf(
      2, 1, [=](int, int) { return colour; }, [](int x, int) { return x == 0 ? kOpaque : kClear; });
  KWTCRealFightPicture picture;
  ASSERT_TRUE(picture.Read(file, 60));
  EXPECT_EQ(picture.ColourRow(0)[0], (18 << 10) | (6 << 5) | 0);
  EXPECT_EQ(picture.ColourRow(0)[1], colour);
  EXPECT_EQ(picture.MaskRow(0)[1], kClear);
}

// A failed Read must leave width, height and pixels empty, so that nobody loops over sizes that
// have no pixels behind them.
TEST(RealFightPicture, DamagedFilesLeaveAnEmptyPicture) {
  const std::string good = MakeBoxSheet(4, 4, 0, 0, 3, 3, kRed);
  std::string wrongMagic = good;
  wrongMagic[0] = 'X';
  std::string pastTheData = good;
  // Byte 12 is the low byte of the width: in the long header the sizes follow the magic and seven
  // more bytes, 5 + 7 = 12.
  pastTheData[12] = 100;  // width 100: the pixels would run past the file
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"header cut", good.substr(0, 10)},
               {"pixels cut", good.substr(0, good.size() - 1)},
               {"wrong magic", wrongMagic},
               {"sizes past the data", pastTheData},
               {"short header past the data", "QMRF" + std::string("\x10\x00\x10\x00", 4) + std::string(8, '\0')}};
  for (const Case& c : cases) {
    // A new picture for each case, so that sizes left by an earlier case cannot hide or cause a
    // failure.
    KWTCRealFightPicture picture;
    EXPECT_FALSE(picture.Read(c.bytes, 100)) << c.what;
    EXPECT_EQ(picture.width, 0) << c.what;
    EXPECT_EQ(picture.height, 0) << c.what;
    EXPECT_TRUE(picture.pixels.empty()) << c.what;
  }
}

// The colour half is half the stored height, rounded down: 1 / 2 = 0 rows. Such a file still reads
// successfully, so code that draws must cope with a picture that has a width but no rows, and
// clipping gives it an empty rectangle.
TEST(RealFightPicture, AFileOfHeightOneHasNoRows) {
  std::string file = "QMRF1" + std::string(7, '\0');
  PutWord(file, 2);
  PutWord(file, 1);
  // The single row of two pixels; without these two words the file would be too short and Read
  // would fail before the row count matters.
  PutWord(file, 5);
  PutWord(file, 6);
  KWTCRealFightPicture picture;
  ASSERT_TRUE(picture.Read(file, 100));
  EXPECT_EQ(picture.ColourRows(), 0);
  RECT rect{0, 0, 2, 1};
  ClipToPicture(picture, rect);
  EXPECT_EQ(rect.bottom - rect.top, 0);
}

TEST(RealFightPicture, FrameHeightsAndBoundsFollowTheMotionType) {
  // A sheet of 400 colour rows; in every frame the opaque box is rows 5-9 of the frame, columns 7-12.
  const struct Case {
    int motionType, frameHeight;
  } cases[] = {{4, 60},   {17, 80},  {18, 80},  {36, 80},  {19, 100}, {37, 100}, {39, 100},
               {41, 100}, {42, 100}, {24, 120}, {38, 120}, {25, 150}, {26, 200}, {27, 130},
               {40, 160}, {43, 160}, {44, 240}, {20, 400}, {0, 400}};
  for (const Case& c : cases) {
    // The height passed in counts colour and mask rows, 400 + 400. Types 20 and 0 have no fixed
    // frame height here and get the whole colour half, 800 / 2 = 400.
    EXPECT_EQ(RealFightFrameHeight(c.motionType, 800), c.frameHeight) << c.motionType;
    const int h = c.frameHeight;
    // The remainder y % h repeats the box in every frame of the sheet, so the frame chosen for the
    // bounds does not change the expected rows.
    auto opaque = [h](int x, int y) { return x >= 7 && x <= 12 && y % h >= 5 && y % h <= 9; };
    const std::string file = MakeQmrf(
        20, 400, [&](int x, int y) { return opaque(x, y) ? kRed : std::uint16_t{0}; },
        [&](int x, int y) { return opaque(x, y) ? kOpaque : kClear; });
    KWTCRealFightPicture picture;
    ASSERT_TRUE(picture.Read(file, 100));
    // Frame 1 is the second one, and its bounds are relative to its own top: with 60 rows a frame
    // the box is at sheet rows 65-69 but must come out as 5-9.
    picture.ComputeBounds(c.motionType, 1);
    if (h + 9 < 400) {
      EXPECT_EQ(picture.top, 5) << c.motionType;
      EXPECT_EQ(picture.bottom, 9) << c.motionType;
    } else {
      // The second frame's box lies past the mask rows: the scan stops there.
      EXPECT_EQ(picture.top, h - 1) << c.motionType;
      EXPECT_EQ(picture.bottom, 0) << c.motionType;
    }
    // The columns are found even for a frame height of 400, where the second frame has no rows at
    // all, so left and right do not depend on that frame alone.
    EXPECT_EQ(picture.left, 7) << c.motionType;
    EXPECT_EQ(picture.right, 12) << c.motionType;
  }
}

// The bounds start at the opposite edges and move only when an opaque pixel is met. With none in a
// frame of 60 rows and 10 columns they stay at 59 and 0, 9 and 0; top greater than bottom thus
// means that nothing was found.
TEST(RealFightPicture, APictureWithoutOpaquePixelsHasInvertedBounds) {
  const std::string file = MakeQmrf(
      10, 60, [](int, int) { return std::uint16_t{0}; }, [](int, int) { return kClear; });
  KWTCRealFightPicture picture;
  ASSERT_TRUE(picture.Read(file, 100));
  picture.ComputeBounds(4, 0);
  EXPECT_EQ(picture.top, 59);
  EXPECT_EQ(picture.bottom, 0);
  EXPECT_EQ(picture.left, 9);
  EXPECT_EQ(picture.right, 0);
}

// Ids without a file give an empty name instead of an error. The variant shows up in the infantry
// names: id 51 with variant 3 is inf01_3, id 66 with variant 12 is inf16_12.
TEST(RealFightPicture, NamesByKindAndId) {
  const struct Case {
    int kind, id, variant;
    const char* name;
  } cases[] = {{kRealFightFigurePicture, 42, 0, "0042.dat"},   {kRealFightFigurePicture, 2001, 0, "2001.dat"},
               {kRealFightEffectPicture, 1, 0, "gwp01.dat"},   {kRealFightEffectPicture, 16, 0, "gwp04.dat"},
               {kRealFightEffectPicture, 33, 0, ""},           {kRealFightEffectPicture, 56, 0, "gef09.dat"},
               {kRealFightEffectPicture, 57, 0, ""},           {kRealFightEffectPicture, 0, 0, ""},
               {kRealFightExtraPicture, 0, 0, "gef13.dat"},    {kRealFightExtraPicture, 1, 0, ""},
               {kRealFightExtraPicture, 29, 0, "efw01.dat"},   {kRealFightExtraPicture, 44, 0, "infa_0.dat"},
               {kRealFightExtraPicture, 51, 3, "inf01_3.dat"}, {kRealFightExtraPicture, 66, 12, "inf16_12.dat"},
               {kRealFightExtraPicture, 69, 0, "gef29.dat"},   {kRealFightExtraPicture, 70, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(RealFightPictureName(c.kind, c.id, c.variant), c.name) << c.kind << " " << c.id;
  }
}

TEST(RealFightPicture, FourteenSlotsAndMissingFilesStillTakeOne) {
  testing_support::TempFolder folder;
  folder.Write("0007.dat", MakeBoxSheet(8, 60, 2, 3, 5, 40, kGreen));
  KWTCRealFightPictureList list;
  EXPECT_EQ(list.Load(folder.Path(), kRealFightFigurePicture, 7, 0, 4, 100), 0);
  const KWTCRealFightPicture* figure = list.Get(0);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->kind, kRealFightFigurePicture);
  EXPECT_EQ(figure->top, 3);
  EXPECT_EQ(figure->bottom, 40);
  EXPECT_EQ(figure->left, 2);
  EXPECT_EQ(figure->right, 5);
  // A missing file and an effect kind without a file each take a slot and draw nothing.
  EXPECT_EQ(list.Load(folder.Path(), kRealFightFigurePicture, 8, 0, 4, 100), 1);
  EXPECT_EQ(list.Load(folder.Path(), kRealFightEffectPicture, 57, 0, 0, 100), 2);
  EXPECT_EQ(list.Get(1)->kind, -1);
  EXPECT_EQ(list.Get(2)->width, 0);
  // Slots 0-2 are taken, so this fills 3-13. The folder holds no such file, yet every load uses up
  // a slot; the next one finds the list full and answers -1.
  for (int slot = 3; slot < kRealFightPictureSlots; ++slot) {
    EXPECT_EQ(list.Load(folder.Path(), kRealFightExtraPicture, 0, 0, 0, 100), slot);
  }
  EXPECT_EQ(list.Load(folder.Path(), kRealFightExtraPicture, 0, 0, 0, 100), -1);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(14), nullptr);
  list.Clear();
  EXPECT_EQ(list.Get(0), nullptr);
}

// The colour half has rows 0-5, so a bottom of 9 is cut to 6 and never reaches the mask rows
// below. A right or bottom edge before its left or top is raised to it: {5, 3, 1, 2} becomes the
// empty {5, 3, 5, 3}, not a negative size.
TEST(RealFightPicture, ClipKeepsTheRectangleInsideTheColourHalf) {
  KWTCRealFightPicture picture;
  ASSERT_TRUE(picture.Read(MakeBoxSheet(10, 6, 0, 0, 9, 5, kRed), 100));
  const struct Case {
    RECT in, out;
  } cases[] = {{{-3, -2, 4, 4}, {0, 0, 4, 4}}, {{2, 1, 20, 9}, {2, 1, 10, 6}}, {{5, 3, 1, 2}, {5, 3, 5, 3}}};
  for (const Case& c : cases) {
    RECT rect = c.in;
    ClipToPicture(picture, rect);
    EXPECT_EQ(rect.left, c.out.left);
    EXPECT_EQ(rect.top, c.out.top);
    EXPECT_EQ(rect.right, c.out.right);
    EXPECT_EQ(rect.bottom, c.out.bottom);
  }
}

}  // namespace
