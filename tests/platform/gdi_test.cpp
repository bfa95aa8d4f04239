// Drawing: BMP files at every depth, raster operations and colour keys, regions, and the Shift-JIS text layout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/region.h"
#include "platform/sjis.h"

namespace {

using platform::Bitmap;

// A memory context holding a fresh 32-bit bitmap; both go at the end of the scope.
struct Canvas {
  Canvas(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height puts row 0 at the top of the memory. The pixel pointer is not kept,
    // since the tests draw and read through the context.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    // Deselect, then delete: GDI refuses to delete a bitmap that a context still holds.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL) {
  // A negative height asks for the height of the characters, not of the cell with its extra
  // leading. The width tests below expect both to be equal for this face.
  return CreateFontA(-height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS, 0, 0, FIXED_PITCH | FF_MODERN,
                     face);
}

}  // namespace

TEST(BmpFile, RoundTripsAtEveryDepth) {
  for (int depth : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << depth << " bits per pixel");
    std::vector<char> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
    info->bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 13, 7, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, 0, 0};
    // Depths above 8 store colours directly and get no table.
    int entries = depth <= 8 ? 1 << depth : 0;
    for (int i = 0; i < entries; ++i) {
      // The casts keep the low byte: entry 100 gets blue 300 - 256 = 44, green 155 and red 700 -
      // 512 = 188.
      info->bmiColors[i] = RGBQUAD{static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    }
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(handle, nullptr);
    Bitmap* bitmap = platform::FindBitmap(handle);
    // The multiplier is odd, so the bytes run through 256 different values before repeating. Row
    // padding is filled as well: a mono row of 13 pixels uses 2 of its 4 bytes, and the comparison
    // below expects the other 2 back.
    for (std::size_t i = 0; i < bitmap->ByteSize(); ++i)
      static_cast<std::uint8_t*>(bits)[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::string file = platform::WriteBmp(*bitmap);
    std::string error;
    std::unique_ptr<Bitmap> read(platform::ReadBmp(file, "round.bmp", &error));
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->BitsPerPixel(), depth);
    EXPECT_EQ(read->Width(), 13);
    EXPECT_EQ(read->Height(), 7);
    ASSERT_EQ(read->ByteSize(), bitmap->ByteSize());
    EXPECT_EQ(std::memcmp(read->Bits(), bitmap->Bits(), bitmap->ByteSize()), 0);
    for (int y = 0; y < 7; ++y) {
      // Equal bytes do not prove equal colours; a table lost on the way would show up here.
      for (int x = 0; x < 13; ++x) ASSERT_EQ(read->Get(x, y), bitmap->Get(x, y)) << x << "," << y;
    }
    // Writing the result again must give the same file, which covers the headers and the table as
    // well as the pixels.
    EXPECT_EQ(platform::WriteBmp(*read), file);
    DeleteObject(handle);
  }
}

TEST(BmpFile, DamagedFilesAreRefusedWithTheirName) {
  Bitmap picture(5, 3, 8, true);
  std::string good = platform::WriteBmp(picture);
  // Changes one field in a copy of the good file, low byte first as BMP stores numbers: 300 in
  // four bytes becomes 2C 01 00 00. The good file stays intact for the next case.
  auto withField = [&](std::size_t at, std::uint32_t value, int bytes) {
    std::string damaged = good;
    for (int i = 0; i < bytes; ++i) damaged[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return damaged;
  };
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // Every case must give its own reason, so the order of the reader's checks counts: a width of
  // 20000 also lacks its pixel rows, yet has to be called too large. The file cut at 154 bytes
  // ends 100 bytes into the colour table. With a pixel offset of 0xFFFFFFF0, adding the 24 bytes
  // of rows in 32 bits would wrap round to 8 and seem to fit.
  std::vector<Case> cases = {
      {good.substr(0, 20), "too short"},
      {"XY" + good.substr(2), "not a BMP"},
      {withField(14, 200, 4), "header size"},
      {withField(18, 0, 4), "width or height"},
      {withField(28, 7, 2), "bits per pixel"},
      {withField(30, 1, 4), "compressed"},
      {withField(46, 300, 4), "colour count"},
      {good.substr(0, 14 + 40 + 100), "colour table"},
      {good.substr(0, good.size() - 1), "pixel rows"},
      {withField(10, 0xFFFFFFF0u, 4), "pixel rows"},
      {withField(18, 20000, 4), "too large"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::unique_ptr<Bitmap> read(platform::ReadBmp(c.bytes, "bmp\\damaged.bmp", &error));
    EXPECT_EQ(read, nullptr) << c.reason;
    SCOPED_TRACE(c.reason);
    // The message has to start the reason with the name as it was passed in, folder included.
    EXPECT_NE(error.find("bmp\\damaged.bmp: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(Blits, RasterOperationsAndMonochromeMasksGiveAKeyedCopy) {
  // The classic transparent copy: a mask from the key colour, SRCAND of the mask, SRCPAINT of the
  // picture with the key blacked out, must equal TransparentBlt.
  Canvas picture(4, 1), target(4, 1), expected(4, 1);
  const COLORREF key = RGB(255, 0, 255);
  const COLORREF pixels[4] = {RGB(10, 20, 30), key, RGB(200, 100, 50), key};
  for (int x = 0; x < 4; ++x) SetPixel(picture.dc, x, 0, pixels[x]);
  // Both ways of copying start from the same green, so any difference at the end comes from the
  // copy.
  for (Canvas* canvas : {&target, &expected}) {
    RECT all{0, 0, 4, 1};
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(canvas->dc, &all, green);
    DeleteObject(green);
  }
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  // When colour is copied to monochrome, pixels equal to the source context's background colour
  // become white. The key must therefore be set before the mask is made.
  SetBkColor(picture.dc, key);
  ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 1, picture.dc, 0, 0, SRCCOPY));  // key -> white, others -> black
  // In the other direction, the target context's colours replace the mask's bits: white where the
  // key was, black elsewhere. ANDing then keeps the green under the key and clears the rest.
  SetBkColor(target.dc, RGB(255, 255, 255));
  SetTextColor(target.dc, RGB(0, 0, 0));
  ASSERT_TRUE(BitBlt(target.dc, 0, 0, 4, 1, maskDc, 0, 0, SRCAND));
  // The picture is now the target of the mask, and its background colour is still the key. Left
  // so, the mask would arrive in the key colour instead of white.
  SetBkColor(picture.dc, RGB(255, 255, 255));
  SetTextColor(picture.dc, RGB(0, 0, 0));
  ASSERT_TRUE(BitBlt(picture.dc, 0, 0, 4, 1, maskDc, 0, 0, 0x00220326));  // DSna: blacks out the key
  // Each pixel now has one side black, so OR joins them. Pixel 0 is black on the target and takes
  // (10, 20, 30); pixel 1 keeps its green, because the picture is black there.
  ASSERT_TRUE(BitBlt(target.dc, 0, 0, 4, 1, picture.dc, 0, 0, SRCPAINT));
  // The steps above blacked out the key pixels, and TransparentBlt needs them back to know what to
  // skip.
  for (int x = 0; x < 4; ++x) SetPixel(picture.dc, x, 0, pixels[x]);
  ASSERT_TRUE(TransparentBlt(expected.dc, 0, 0, 4, 1, picture.dc, 0, 0, 4, 1, key));
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(target.At(x, 0), expected.At(x, 0)) << x;
    EXPECT_EQ(expected.At(x, 0), pixels[x] == key ? RGB(0, 128, 0) : pixels[x]) << x;
  }
  SelectObject(maskDc, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(Blits, StretchCopiesNearestPixelsAndClipsToTheClipRegion) {
  Canvas source(2, 2), target(4, 4);
  SetPixel(source.dc, 0, 0, RGB(1, 0, 0));
  SetPixel(source.dc, 1, 0, RGB(2, 0, 0));
  SetPixel(source.dc, 0, 1, RGB(3, 0, 0));
  SetPixel(source.dc, 1, 1, RGB(4, 0, 0));
  // Columns 0 to 2 may be drawn, so the last column of the stretched picture is cut off.
  IntersectClipRect(target.dc, 0, 0, 3, 4);
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 2, 2, SRCCOPY));
  // GetPixel gives CLR_INVALID outside the clip region, whose red part is 255, so the clip must go
  // before the pixels are read.
  SelectClipRgn(target.dc, nullptr);
  // Red parts by row. Each source pixel covers two by two target pixels, so column 2 shows source
  // column 1. Column 3 stays 0 because a new DIB section starts out black.
  const int want[4][4] = {{1, 1, 2, 0}, {1, 1, 2, 0}, {3, 3, 4, 0}, {3, 3, 4, 0}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetRValue(target.At(x, y)), want[y][x]) << x << "," << y;
  }
}

TEST(Blits, UnscaledCopiesTakeOnlyTheSourcePixelsInsideBothBitmapsAndTheClip) {
  Canvas source(6, 5), target(7, 6);
  for (int y = 0; y < 5; ++y) {
    // The colour records the position, so a copy that is one pixel off shows in the value: source
    // pixel (3, 2) is (13, 22, 30).
    for (int x = 0; x < 6; ++x) SetPixel(source.dc, x, y, RGB(10 + x, 20 + y, 30));
  }
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 7; ++x) SetPixel(target.dc, x, y, RGB(200, 200, 200));
  }
  IntersectClipRect(target.dc, 1, 0, 7, 5);
  // From (-2, 1) of the source to (0, 2): the source's left edge and the target's bottom and the clip cut it.
  ASSERT_TRUE(BitBlt(target.dc, 0, 2, 9, 9, source.dc, -2, 1, SRCCOPY));
  SelectClipRgn(target.dc, nullptr);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 7; ++x) {
      const int sx = x - 2, sy = y - 1;
      // What is left is columns 2 to 6 and rows 2 to 4, taken from source columns 0 to 4 and rows
      // 1 to 3. Target column 1 is inside the clip but has no source pixel, so it must keep its
      // grey and not turn black.
      const bool copied = x >= 1 && y < 5 && y >= 2 && sx >= 0 && sx < 6 && sy >= 0 && sy < 5;
      EXPECT_EQ(target.At(x, y), copied ? RGB(10 + sx, 20 + sy, 30) : RGB(200, 200, 200)) << x << "," << y;
    }
  }
}

TEST(Regions, CombinationsNormaliseToEqualBands) {
  platform::Region a(RECT{0, 0, 10, 10}), b(RECT{5, 5, 15, 15});
  // Three bands from top to bottom: columns 0 to 10 in rows 0 to 5, 0 to 15 in rows 5 to 10, and 5
  // to 15 in rows 10 to 15.
  EXPECT_EQ(a.Union(b).Rects().size(), 3u);
  EXPECT_EQ(a.Intersect(b), platform::Region(RECT{5, 5, 10, 10}));
  platform::Region ring = platform::Region(RECT{0, 0, 30, 30}).Subtract(platform::Region(RECT{10, 10, 20, 20}));
  EXPECT_FALSE(ring.Contains(15, 15));
  EXPECT_TRUE(ring.Contains(5, 15));
  // Filling the hole has to leave one rectangle, so pieces that touch are joined within a band,
  // and then bands with the same columns are joined.
  EXPECT_EQ(ring.Union(platform::Region(RECT{10, 10, 20, 20})), platform::Region(RECT{0, 0, 30, 30}));
  // Built from rectangles in any order, the same area gives the same list.
  EXPECT_EQ(platform::Region::FromRects({RECT{0, 5, 10, 10}, RECT{0, 0, 10, 5}}), platform::Region(RECT{0, 0, 10, 10}));
  std::vector<char> data(sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  // The header claims 3 rectangles, which need 32 + 48 = 80 bytes, but the buffer has 64. Trusting
  // the count would read past its end.
  header->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 3, 0, RECT{}};
  EXPECT_EQ(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header), nullptr);  // count past the data
}

TEST(Text, WidthsFollowTheShiftJisBytes) {
  struct Case {
    const char* face;
    int height;
    const char* text;
    int width;
  };
  // A byte is half the font height wide. The mixed text has 2 + 2 + 1 + 2 = 7 bytes, the
  // half-width kana being the single one, and 7 times 7 is 49. An empty text has no width but
  // still the full height.
  for (const Case& c : std::vector<Case>{{"ＭＳ ゴシック", 14, "1234", 28},
                                         {"ＭＳ ゴシック", 14, "表", 14},
                                         {"ＭＳ ゴシック", 14, "12表ｱア", 14 + 14 + 7 + 14},
                                         {"ＭＳ ゴシック", 22, "部隊AB", 44 + 22},
                                         {"ＭＳ ゴシック", 12, "", 0}}) {
    HFONT font = MakeFont(c.face, c.height);
    Canvas canvas(8, 8);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    std::string text = c.text;
    SIZE size{};
    // The length is counted in bytes, so a double-byte character counts as two.
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, text.c_str(), static_cast<int>(text.size()), &size));
    EXPECT_EQ(size.cx, c.width) << c.text;
    EXPECT_EQ(size.cy, c.height) << c.text;
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, c.height);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, c.height);
    EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
    SelectObject(canvas.dc, old);
    DeleteObject(font);
  }
}

TEST(Text, DrawnTextStaysInItsCellsAndTransparentModeKeepsTheBackground) {
  Canvas canvas(80, 20);
  RECT all{0, 0, 80, 20};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(canvas.dc, &all, white);
  DeleteObject(white);
  HFONT font = MakeFont("ＭＳ ゴシック", 16);
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetTextColor(canvas.dc, RGB(0, 0, 0));
  SetBkMode(canvas.dc, TRANSPARENT);
  std::string text = std::string("部A");
  // The first character is 16 wide and the second 8, so the cells cover columns 10 to 33 and rows
  // 2 to 17.
  ASSERT_TRUE(TextOutA(canvas.dc, 10, 2, text.c_str(), static_cast<int>(text.size())));
  int inked = 0, outside = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 80; ++x) {
      // Black on white makes one channel enough, and the threshold ignores faint edge pixels of
      // smoothed glyphs.
      bool dark = GetRValue(canvas.At(x, y)) < 128;
      bool inCells = x >= 10 && x < 10 + 16 + 8 && y >= 2 && y < 18;
      if (dark) (inCells ? inked : outside)++;
    }
  }
  // A low bound proves that something was drawn without fixing the shape of the glyphs.
  EXPECT_GT(inked, 20);
  EXPECT_EQ(outside, 0);
  SetBkMode(canvas.dc, OPAQUE);
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  // Spaces leave no ink, so what shows is the background of the two cells alone: 2 times 8 columns
  // from 40, making 55 the last blue one and 56 still white.
  ASSERT_TRUE(TextOutA(canvas.dc, 40, 2, "  ", 2));
  EXPECT_EQ(canvas.At(40, 2), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(55, 17), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(56, 17), RGB(255, 255, 255));
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}
