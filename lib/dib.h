// In-memory device-independent pictures: reading BMP files and bare DIBs into one block of header, colour
// table and rows, with every size checked against the bytes there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi_types.h"

class tqCFile;

// One block: the 40-byte info header, its colour table of 4-byte entries, then the pixel rows. Empty when
// the picture has a header of an unknown size (no picture, no error).
class tqCDib {
 public:
  bool Empty() const { return block_.empty(); }
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(block_.data()); }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(block_.data()); }
  BITMAPINFOHEADER& Header() { return Info()->bmiHeader; }
  // The number of colour-table entries that follow the header.
  std::size_t ColorCount() const { return colorCount_; }
  std::uint8_t* Rows() { return block_.data() + sizeof(BITMAPINFOHEADER) + colorCount_ * sizeof(RGBQUAD); }

  // Reads a BMP file image or a bare DIB from the bytes. Throws a tqCBitmapError with the name as caption
  // when a header, the colour table or the rows are cut short or the sizes are impossible.
  void Parse(const std::uint8_t* bytes, std::size_t size, const char* name);
  // Reads from the file's current position to its end, the same way.
  void Read(tqCFile& file, const char* name);

  // Bytes of one row: ((bits per pixel × width + 31) / 32) × 4.
  static std::uint64_t RowBytes(std::int64_t width, int bitsPerPixel);
  // The colour count of a raw header: for a 12-byte header by its depth; otherwise colours used when set,
  // else 2, 16 or 256 for 1, 4 and 8 bits per pixel and 0 for every other depth.
  static std::uint32_t ColorCountOf(const std::uint8_t* rawHeader);

 private:
  std::vector<std::uint8_t> block_;
  std::size_t colorCount_ = 0;
};
