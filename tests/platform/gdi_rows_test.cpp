// Row-at-a-time pixel conversion: reads of a row, pictures made from packed rows and block transfers give
// exactly what reading one pixel at a time gives, for every stored format.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi_bitmap.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"

namespace {

using platform::Bitmap;

struct Format {
  const char* name;
  WORD depth;
  DWORD compression;
  // Red, green and blue in that order, copied into the header for BI_BITFIELDS alone; the other
  // formats leave them zero.
  DWORD masks[3];
};

// The order matters: the block transfer test picks entry 6, the plain 32-bit format, as its
// target. An entry added before it would change what that test draws on.
const Format kFormats[] = {
    {"mono", 1, BI_RGB, {0, 0, 0}},
    {"4-bit", 4, BI_RGB, {0, 0, 0}},
    {"8-bit", 8, BI_RGB, {0, 0, 0}},
    {"16-bit 555", 16, BI_RGB, {0, 0, 0}},
    {"16-bit 565", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
    {"24-bit", 24, BI_RGB, {0, 0, 0}},
    {"32-bit", 32, BI_RGB, {0, 0, 0}},
    {"32-bit BGR masks", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}},
};

// Room for a header with a full colour table or three masks.
struct Info {
  // The pointer leads into the vector, so it is good for as long as this Info lives and its vector
  // is not resized.
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
  // 40 bytes of header and 256 entries of 4 bytes make 1064 bytes, starting out as zero. The three
  // masks need 12 of the bytes after the header.
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
};

// A header of the format, a random colour table and random rows (bottom-up when asked), from a fixed seed.
Info MakeInfo(const Format& format, int width, int height, bool bottomUp, std::mt19937& random) {
  Info info;
  // A negative height marks rows stored from the top down. The colour count stays 0, which stands
  // for a full table: 2, 16 or 256 entries at the depths up to 8.
  info.get()->bmiHeader = BITMAPINFOHEADER{
      sizeof(BITMAPINFOHEADER), width, bottomUp ? height : -height, 1, format.depth, format.compression, 0, 0, 0, 0, 0};
  if (format.depth <= 8) {
    for (int i = 0; i < (1 << format.depth); ++i) {
      // Values in braces are evaluated from left to right, so the three draws become blue, green
      // and red in a fixed order and the seed gives the same table on each run.
      info.get()->bmiColors[i] =
          RGBQUAD{static_cast<BYTE>(random()), static_cast<BYTE>(random()), static_cast<BYTE>(random()), 0};
    }
  } else if (format.compression == BI_BITFIELDS) {
    // The masks stand directly after the header, in the place where a colour table would begin.
    std::memcpy(info.get()->bmiColors, format.masks, sizeof format.masks);
  }
  return info;
}

std::vector<std::uint8_t> RandomRows(const Format& format, int width, int height, std::mt19937& random) {
  // Rows are padded to whole 32-bit words. At width 37, a mono row needs (37 + 31) / 32 = 2 words,
  // or 8 bytes, and a 24-bit row rounds its 111 bytes up to 112.
  const std::size_t stride = ((static_cast<std::size_t>(width) * format.depth + 31) / 32) * 4;
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height));
  // The padding is random too, so a read that strays into it gives a wrong colour, not a harmless
  // zero.
  for (std::uint8_t& byte : rows) byte = static_cast<std::uint8_t>(random());
  return rows;
}

// A DIB section of the format holding random rows, selected into its own memory context.
struct Picture {
  Picture(const Format& format, int width, int height, bool bottomUp, std::mt19937& random) {
    // The header is drawn before the rows. Swapping these two lines would change the pictures that
    // a seed produces.
    Info info = MakeInfo(format, width, height, bottomUp, random);
    std::vector<std::uint8_t> rows = RandomRows(format, width, height, random);
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    handle = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    bitmap = platform::FindBitmap(handle);
    // A failed creation leaves the pointer null for the test to report. Otherwise the section's
    // size must not exceed that of the rows drawn above.
    if (bitmap != nullptr) std::memcpy(bits, rows.data(), bitmap->ByteSize());
    old = SelectObject(dc, handle);
  }
  ~Picture() {
    // The old object goes back first, since GDI does not delete a bitmap that is still selected
    // into a context.
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP handle;
  HGDIOBJ old;
  // Looked up from the handle and not owned here; the destructor frees the bitmap through the
  // handle.
  Bitmap* bitmap = nullptr;
};

}  // namespace

TEST(PixelRows, RowReadsAndPicturesFromRowsMatchPixelReadsInEveryFormat) {
  std::mt19937 random(7);
  for (const Format& format : kFormats) {
    for (bool bottomUp : {false, true}) {
      SCOPED_TRACE(std::string(format.name) + (bottomUp ? " bottom-up" : " top-down"));
      const int width = 37, height = 5;  // an odd width leaves part of the last byte or word of each row
      Picture picture(format, width, height, bottomUp, random);
      ASSERT_NE(picture.bitmap, nullptr);
      const Bitmap& source = *picture.bitmap;
      for (int y = 0; y < height; ++y) {
        // The runs are a whole row, a middle part, the last pixel and an empty run. In mono,
        // pixels 3 to 19 begin and end inside a byte; at 4 bits, pixel 3 is the second half of a
        // byte.
        for (auto [x, count] : {std::pair{0, width}, std::pair{3, 17}, std::pair{36, 1}, std::pair{5, 0}}) {
          // One entry more than the run holds a marker that must survive, which also gives the
          // empty run something to check.
          std::vector<std::uint32_t> row(static_cast<std::size_t>(count) + 1, 0xDEADBEEF);
          source.GetRow(x, y, count, row.data());
          for (int i = 0; i < count; ++i) EXPECT_EQ(row[i], source.Get(x + i, y)) << x + i << "," << y;
          EXPECT_EQ(row[count], 0xDEADBEEFu) << "wrote past the run";
        }
      }

      // A picture made from the same rows holds the colours the rows read as.
      Info info = MakeInfo(format, width, height, bottomUp, random);
      std::vector<std::uint8_t> rows = RandomRows(format, width, height, random);
      HBITMAP made = CreateDIBitmap(nullptr, &info.get()->bmiHeader, CBM_INIT, rows.data(), info.get(), DIB_RGB_COLORS);
      ASSERT_NE(made, nullptr);
      // The reference: a bitmap of the source format that takes the packed rows unchanged, so its
      // Get decodes them one pixel at a time.
      Bitmap layout(width, height, format.depth, bottomUp);
      std::memcpy(layout.Bits(), rows.data(), layout.ByteSize());
      // The constructor is given size, depth and row order but no colours, so the table or masks
      // must be filled in before Get can be compared.
      if (format.depth <= 8) {
        for (int i = 0; i < (1 << format.depth); ++i) layout.colours[i] = info.get()->bmiColors[i];
      } else if (format.compression == BI_BITFIELDS) {
        std::memcpy(layout.masks, format.masks, sizeof layout.masks);
      }
      const Bitmap& picturePixels = *platform::FindBitmap(made);
      for (int y = 0; y < height; ++y) {
        // Comparing through Get checks colours, not bytes, so it does not matter how the new
        // picture stores them.
        for (int x = 0; x < width; ++x) ASSERT_EQ(picturePixels.Get(x, y), layout.Get(x, y)) << x << "," << y;
      }
      DeleteObject(made);
    }
  }
}

TEST(PixelRows, ClippedKeyedAndRasterCopiesFromEveryFormatMatchPixelReads) {
  std::mt19937 random(11);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    const int width = 29, height = 7;
    Picture source(format, width, height, true, random);
    ASSERT_NE(source.bitmap, nullptr);
    // Taking the key from the source makes sure that something is skipped. In the keyed run,
    // source pixel (4, 2) belongs to target pixel (4 + 3 + 1, 2 - 1 + 3) = (8, 4), which lies
    // inside the clip and has to keep the colour underneath.
    const std::uint32_t key = source.bitmap->Get(4, 2);
    constexpr std::uint32_t kUnder = 0x336699;
    struct Copy {
      const char* name;
      DWORD rop;
      bool keyed;
      int toX, fromX;
    };
    // The first runs start left of the source and end beyond its right edge, the clip cutting their left
    // ends; the last starts inside the source.
    for (const Copy& copy : {Copy{"copy", SRCCOPY, false, 1, -3}, Copy{"invert", SRCINVERT, false, 1, -3},
                             Copy{"keyed", SRCCOPY, true, 1, -3}, Copy{"inside", SRCCOPY, false, 5, 2}}) {
      SCOPED_TRACE(copy.name);
      // Each copy gets a new target, because the expected values assume that the whole surface
      // still holds kUnder.
      Picture target(kFormats[6], 40, 12, false, random);
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) target.bitmap->Set(x, y, kUnder);
      }
      // The right and bottom edges are excluded, so columns 2 to 29 can be drawn.
      IntersectClipRect(target.dc, 2, 0, 30, 12);
      // The block is larger than the 29 by 7 source in both directions. Source rows 1 to 6 land on
      // target rows 3 to 8, and the rows below stay as they were.
      const int toX = copy.toX, toY = 3, fromX = copy.fromX, fromY = 1, w = 35, h = 8;
      const std::uint32_t foreground = platform::XrgbOf(GetTextColor(target.dc));
      const std::uint32_t background = platform::XrgbOf(GetBkColor(target.dc));
      if (copy.keyed) {
        // The call expects a COLORREF, so the value that Get returned is converted first.
        ASSERT_TRUE(
            TransparentBlt(target.dc, toX, toY, w, h, source.dc, fromX, fromY, w, h, platform::ColorrefOf(key)));
      } else {
        ASSERT_TRUE(BitBlt(target.dc, toX, toY, w, h, source.dc, fromX, fromY, copy.rop));
      }
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) {
          // Works backwards from the target pixel to the source pixel it would come from. With toX
          // 1 and fromX -3, target column 4 is the first with a source pixel, column 0.
          const int sx = x - toX + fromX, sy = y - toY + fromY;
          std::uint32_t want = kUnder;
          const bool inside = x >= 2 && x < 30 && x >= toX && x < toX + w && y >= toY && y < toY + h && sx >= 0 &&
                              sx < width && sy >= 0 && sy < height;
          if (inside) {
            std::uint32_t value = source.bitmap->Get(sx, sy);
            // The key is compared with the source value before a mono pixel is turned into the
            // target's text or background colour.
            if (!(copy.keyed && value == key)) {
              if (format.depth == 1) value = value != 0 ? background : foreground;
              // Only the three colour bytes take part: a source of 0xFF0000 over 0x336699 gives
              // 0xCC6699.
              want = copy.rop == SRCINVERT ? (value ^ kUnder) & 0xFFFFFF : value;
            }
          }
          ASSERT_EQ(target.bitmap->Get(x, y), want) << x << "," << y;
        }
      }
    }
  }
}
