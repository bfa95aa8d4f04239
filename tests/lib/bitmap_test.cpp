// Bitmaps read from BMP files, recolouring of their colour tables, and the drawing of the device contexts.
#include "lib/bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/recolor.h"
#include "lib/support/bmp_bytes.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_draw.h"
#include "support/test_support.h"

using bmp_bytes::Picture8;
using bmp_bytes::Rgb;
using testing_support::TempFolder;

namespace {

// A memory context holding a 32-bit bitmap filled with one colour.
struct Canvas {
  Canvas(int width, int height, COLORREF fill) : dc(nullptr) {
    tqCWindowDC screen(nullptr);
    // Made compatible with the screen, because a new memory context holds a monochrome bitmap and
    // would yield another of that kind.
    bitmap.CreateCompatible(screen, width, height);
    old = SelectObject(dc, bitmap);
    // The corners are inclusive, hence the - 1 on both sides.
    dc.FillRect(0, 0, width - 1, height - 1, fill);
  }
  // Members are destroyed in reverse order, the bitmap before the context. GDI does not delete a
  // bitmap that is still selected, so it is taken out first.
  ~Canvas() { SelectObject(dc, old); }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  tqCMemoryDC dc;
  tqCBitmap bitmap;
  HGDIOBJ old;
};

// The colour of a pixel of a loaded bitmap.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF colour = GetPixel(dc, x, y);
  // A bitmap can be selected into only one context at a time; putting the old one back lets the
  // next call read the same bitmap.
  SelectObject(dc, old);
  return colour;
}

// Entry 0 is the magenta key and entry 3 a grey, the two colours a hue rotation must leave as they
// are.
const std::vector<Rgb> kTable = {{255, 0, 255}, {0, 80, 240}, {200, 100, 50}, {90, 90, 90}};
// 3 × 2: a key pixel, the blue, the brown; the grey, the blue, the key.
const std::vector<int> kPixels = {0, 1, 2, 3, 1, 0};

// Runs the call; answers the caption of the tqCBitmapError it throws, or "none".
template <typename Call>
std::string BitmapErrorOf(Call call) {
  try {
    call();
  } catch (tqCError* error) {
    // Errors are thrown as pointers, so the catcher has to delete them.
    std::unique_ptr<tqCError> owned(error);
    // An error of another class fails the test here, yet its caption is still returned for the
    // caller's comparison.
    EXPECT_NE(dynamic_cast<tqCBitmapError*>(error), nullptr);
    return error->GetCaption();
  }
  return "none";
}

}  // namespace

TEST(Bitmap, LoadsEveryHeaderFormAlike) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"file", Picture8(3, 2, kTable, kPixels)},
      {"bare DIB", Picture8(3, 2, kTable, kPixels, false)},
      {"OS/2 header", Picture8(3, 2, kTable, kPixels, true, true)},
      {"image size 0", Picture8(3, 2, kTable, kPixels, true, false, 0)},
      {"image size wrong", Picture8(3, 2, kTable, kPixels, true, false, 99999)},
  };
  // The rows really take 8 bytes, 3 pixels padded to 4 in each of 2 rows, so the sizes 0 and 99999
  // must not influence the load.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = folder.Write("p.bmp", c.bytes);
    tqCBitmap bitmap;
    bitmap.Load(path.c_str());
    int width = 0, height = 0;
    bitmap.GetSize(width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The four pixels use each table entry once. The last lies in the second row, where a picture
    // loaded upside down would show the key instead of the grey.
    EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(255, 0, 255));
    EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(0, 80, 240));
    EXPECT_EQ(PixelOf(bitmap, 2, 0), RGB(200, 100, 50));
    EXPECT_EQ(PixelOf(bitmap, 0, 1), RGB(90, 90, 90));
  }
}

TEST(Bitmap, DamagedPicturesAreRefusedNamingTheFile) {
  TempFolder folder;
  std::string whole = Picture8(3, 2, kTable, kPixels);
  // Cut in the file header, the info header, the colour table and the rows.
  for (std::size_t length : {std::size_t{0}, std::size_t{10}, std::size_t{30}, std::size_t{60}, whole.size() - 1}) {
    SCOPED_TRACE(length);
    std::string path = folder.Write("cut.bmp", whole.substr(0, length));
    tqCBitmap bitmap;
    EXPECT_EQ(BitmapErrorOf([&] { bitmap.Load(path.c_str()); }), path);
    // A refused load must leave no half-made bitmap behind.
    EXPECT_EQ(bitmap.GetHandle(), nullptr);
  }
  struct Field {
    std::size_t offset;
    std::uint32_t value;
  };
  // Pixel offset past the end, a negative width, 9 bits per pixel, run-length compression, a table of 257.
  for (Field f : std::vector<Field>{{10, 0x7FFFFFFF}, {18, 0xFFFFFFFF}, {28, 9}, {30, 1}, {46, 257}}) {
    SCOPED_TRACE(f.offset);
    std::string damaged = whole;
    // The bit count at offset 28 is a 16-bit field; writing four bytes would also overwrite the
    // compression field at 30. Values go in low byte first.
    for (int i = 0; i < (f.offset == 28 ? 2 : 4); ++i) damaged[f.offset + i] = static_cast<char>(f.value >> (8 * i));
    std::string path = folder.Write("bad.bmp", damaged);
    tqCBitmap bitmap;
    EXPECT_EQ(BitmapErrorOf([&] { bitmap.Load(path.c_str()); }), path);
  }
  // A header of an unknown size is no picture and no error.
  std::string unknown = whole;
  // Byte 14 is the low byte of the info header's size, which becomes 64 instead of 40.
  unknown[14] = 64;
  std::string path = folder.Write("unknown.bmp", unknown);
  tqCBitmap bitmap;
  EXPECT_EQ(BitmapErrorOf([&] { bitmap.Load(path.c_str()); }), "none");
  // As nothing is thrown, the null handle is the only sign that no picture was loaded.
  EXPECT_EQ(bitmap.GetHandle(), nullptr);
  // A missing file throws the file's own error.
  try {
    // Caught by hand, because BitmapErrorOf accepts only a tqCBitmapError and this error comes
    // from opening the file.
    bitmap.Load((folder.Path() + "missing.bmp").c_str());
    ADD_FAILURE() << "no error";
  } catch (tqCError* error) {
    std::unique_ptr<tqCError> owned(error);
    EXPECT_NE(dynamic_cast<tqCFileError*>(error), nullptr);
  }
}

TEST(Bitmap, LoadPartAndPackedDib) {
  TempFolder folder;
  std::string bytes = Picture8(3, 2, kTable, kPixels);
  std::string path = folder.Write("p.bmp", bytes);
  tqCBitmap part;
  // Right and bottom are exclusive: columns 1 and 2 of both rows give 2 × 2. Pixel (1, 1) of the
  // part is therefore (2, 1) of the picture, the key.
  part.LoadPart(path.c_str(), 1, 0, 3, 2);
  int width = 0, height = 0;
  part.GetSize(width, height);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(PixelOf(part, 0, 0), RGB(0, 80, 240));
  EXPECT_EQ(PixelOf(part, 1, 1), RGB(255, 0, 255));

  tqCBitmap packed;
  // These bytes still begin with the file header, which the call has to accept as well.
  packed.CreateFromPackedDib(bytes.data(), bytes.size());
  EXPECT_EQ(PixelOf(packed, 2, 0), RGB(200, 100, 50));
  tqCBitmap cut;
  EXPECT_NE(BitmapErrorOf([&] { cut.CreateFromPackedDib(bytes.data(), bytes.size() - 3); }), "none");
}

TEST(Recolor, HueRotationAndDesaturationCases) {
  struct Case {
    int mode, value;
    RgbColor in, want;
  };
  for (const Case& c : std::vector<Case>{
           {3, 120, {90, 90, 90}, {90, 90, 90}},
           {3, 120, {255, 0, 0}, {0, 255, 0}},
           {3, 240, {255, 0, 0}, {0, 0, 255}},
           {3, 0, {0, 80, 240}, {0, 80, 240}},
           {4, 0, {200, 100, 50}, {160, 160, 160}},
           {4, 255, {200, 100, 50}, {125, 62, 31}},
           {4, 0, {77, 77, 77}, {77, 77, 77}},
       }) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.value << " " << c.in.red << "," << c.in.green << ","
                                    << c.in.blue);
    // Rotation by 120 takes red to green and by 240 to blue. Desaturation by 0 gives a plain grey,
    // while 255 keeps the channels near their 4 : 2 : 1 proportion, though darker.
    RgbColor got = c.mode == 3 ? RotateHue(c.value, c.in) : DesaturateColor(c.value, c.in);
    EXPECT_EQ(got, c.want);
  }
}

TEST(Recolor, NoChannelPassesFullAndNoColourBecomesTheKey) {
  // Pure primaries at 60, 180 and 300 degrees reached 256; these saturated colours landed on magenta.
  struct Case {
    int angle;
    RgbColor in;
  };
  std::vector<Case> cases = {{60, {0, 0, 255}}, {180, {255, 0, 0}},  {300, {0, 255, 0}},
                             {60, {1, 0, 255}}, {200, {84, 255, 0}}, {130, {0, 255, 215}}};
  // 72 angles times 16 × 16 × 16 colours add 294,912 cases to the six above.
  for (int angle = 0; angle < 360; angle += 5) {
    for (int r = 0; r <= 255; r += 17) {
      for (int g = 0; g <= 255; g += 17) {
        for (int b = 0; b <= 255; b += 17) cases.push_back({angle, {r, g, b}});
      }
    }
  }
  int failures = 0;
  for (const Case& c : cases) {
    // The key itself is left out, since only other colours must not turn into it.
    if (c.in == RgbColor{255, 0, 255}) continue;
    // The remainder brings the angle into 0 to 255 for the desaturation, so 300 becomes 44.
    for (RgbColor got : {RotateHue(c.angle, c.in), DesaturateColor(c.angle % 256, c.in)}) {
      bool inRange =
          got.red >= 0 && got.red <= 255 && got.green >= 0 && got.green <= 255 && got.blue >= 0 && got.blue <= 255;
      // The counter rises only for a bad colour, and only the first four are printed; the total is
      // still checked after the loop.
      if ((!inRange || got == RgbColor{255, 0, 255}) && ++failures < 5) {
        ADD_FAILURE() << c.angle << ": " << c.in.red << "," << c.in.green << "," << c.in.blue << " -> " << got.red
                      << "," << got.green << "," << got.blue;
      }
    }
  }
  EXPECT_EQ(failures, 0);
  // Brightness and saturation are kept where nothing is clamped: blue turned a third of the way is red.
  EXPECT_EQ(RotateHue(120, RgbColor{0, 0, 255}), (RgbColor{255, 0, 0}));
}

TEST(Recolor, FilterTurnsTheTableButKeepsTheKeyAndDeepPictures) {
  TempFolder folder;
  std::string path = folder.Write("p.bmp", Picture8(3, 2, kTable, kPixels));
  // The first argument is the angle and the last the mode: 3 rotates, 4 desaturates, and 2 leaves
  // the table alone even with an angle of 120.
  KWTCRecolorFilter red(120, 0, 0, 3);
  red.Load(path.c_str());
  // The expected colour comes from RotateHue itself, so this checks that the filter applies it to
  // the table, not the rotation's own result.
  RgbColor blue = RotateHue(120, RgbColor{0, 80, 240});
  EXPECT_EQ(PixelOf(red, 0, 0), RGB(255, 0, 255));
  EXPECT_EQ(PixelOf(red, 1, 0), RGB(blue.red, blue.green, blue.blue));
  EXPECT_EQ(PixelOf(red, 0, 1), RGB(90, 90, 90));
  KWTCRecolorFilter grey(0, 0, 0, 4);
  grey.Load(path.c_str());
  EXPECT_EQ(PixelOf(grey, 2, 0), RGB(160, 160, 160));
  KWTCRecolorFilter none(120, 0, 0, 2);
  none.Load(path.c_str());
  EXPECT_EQ(PixelOf(none, 1, 0), RGB(0, 80, 240));

  // A 24-bit picture has no table and passes unchanged.
  platform::Bitmap deep(2, 1, 24, true);
  // The value has red in its high byte, unlike a COLORREF: 0x0050F0 is red 0, green 0x50, blue
  // 0xF0.
  deep.Set(0, 0, 0x0050F0);
  deep.Set(1, 0, 0xFF00FF);
  std::string deepPath = folder.Write("deep.bmp", platform::WriteBmp(deep));
  KWTCRecolorFilter turned(120, 0, 0, 3);
  turned.Load(deepPath.c_str());
  EXPECT_EQ(PixelOf(turned, 0, 0), RGB(0, 0x50, 0xF0));
  EXPECT_EQ(PixelOf(turned, 1, 0), RGB(255, 0, 255));
}

TEST(DeviceContext, InclusiveRectanglesAndLinesSetTheirEndPoints) {
  Canvas canvas(6, 6, RGB(0, 0, 0));
  // Equal corners must give one pixel; with GDI's own exclusive right and bottom edges this
  // rectangle would be empty.
  canvas.dc.FillRect(2, 3, 2, 3, RGB(255, 0, 0));
  // GDI's LineTo omits its end point, so a line from a point to itself shows whether the end is
  // drawn too.
  canvas.dc.DrawLine(4, 4, 4, 4, RGB(0, 255, 0));
  canvas.dc.DrawLine(0, 0, 3, 0, RGB(0, 0, 255));
  canvas.dc.FrameRect(0, 1, 1, 2, RGB(9, 9, 9));
  int coloured = 0;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) coloured += canvas.At(x, y) != 0;
  }
  EXPECT_EQ(canvas.At(2, 3), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(4, 4), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(3, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(1, 2), RGB(9, 9, 9));
  // One pixel, one point, a line over columns 0 to 3 and a 2 × 2 frame that is all border; the
  // total rules out stray pixels.
  EXPECT_EQ(coloured, 1 + 1 + 4 + 4);
}

TEST(DeviceContext, TransparentCopiesLeaveTheKeyOut) {
  // Source: black, magenta, white, blue.
  Canvas source(4, 1, RGB(0, 0, 0));
  SetPixel(source.dc, 1, 0, RGB(255, 0, 255));
  SetPixel(source.dc, 2, 0, RGB(255, 255, 255));
  SetPixel(source.dc, 3, 0, RGB(0, 0, 255));
  // The bitmap leaves its own context so that the copies can select it into another.
  SelectObject(source.dc, source.old);
  struct Case {
    COLORREF key;
    std::vector<COLORREF> want;
  };
  const COLORREF g = RGB(10, 200, 30);
  for (const Case& c : std::vector<Case>{
           {kPaletteBlack, {g, RGB(255, 0, 255), RGB(255, 255, 255), RGB(0, 0, 255)}},
           {kTransparentKey, {RGB(0, 0, 0), g, RGB(255, 255, 255), RGB(0, 0, 255)}},
       }) {
    Canvas plain(4, 1, g);
    // GDI colours monochrome bitmaps with the target's text and background colours. Odd values
    // here would tint a copy made through a mask that relied on the defaults, and they must be
    // back afterwards.
    SetTextColor(plain.dc, RGB(1, 2, 3));
    SetBkColor(plain.dc, RGB(4, 5, 6));
    plain.dc.DrawBitmapTransparent(0, 0, source.bitmap, 0, 0, 4, 1, c.key);
    Canvas stretched(8, 2, g);
    stretched.dc.StretchBitmapTransparent(RECT{0, 0, 8, 2}, source.bitmap, RECT{0, 0, 4, 1}, c.key);
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(x);
      EXPECT_EQ(plain.At(x, 0), c.want[x]);
      // Source pixel x covers columns 2x and 2x + 1 in both rows; the lower right pixel of that
      // block is read, column 7 for x = 3.
      EXPECT_EQ(stretched.At(2 * x + 1, 1), c.want[x]);
    }
    EXPECT_EQ(GetTextColor(plain.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(plain.dc), RGB(4, 5, 6));
  }
  // Selected again so that the canvas destructor finds the state it expects.
  source.old = SelectObject(source.dc, source.bitmap);
}
