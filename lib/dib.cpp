// In-memory device-independent pictures: reading BMP files and bare DIBs with every size checked.
#include "lib/dib.h"

#include <cstring>

#include "lib/error.h"
#include "lib/file.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kCoreHeaderBytes = 12;
// Far beyond every picture of the game; keeps the device bitmap allocatable.
constexpr std::int64_t kLargestSide = 16384;

// Assembled byte by byte, low byte first, so the address needs no alignment.
std::uint32_t Read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::uint16_t Read16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// Throws a pointer, so a handler has to catch by pointer.
[[noreturn]] void Fail(const char* name) { throw new tqCBitmapError(0, name); }

}  // namespace

std::uint64_t tqCDib::RowBytes(std::int64_t width, int bitsPerPixel) {
  if (width < 0) width = -width;
  // Rounds up to whole 32-bit units. Five pixels of 24 bits are 120 bits: (120 + 31) / 32 = 4
  // units, or 16 bytes.
  return ((static_cast<std::uint64_t>(bitsPerPixel) * static_cast<std::uint64_t>(width) + 31) / 32) * 4;
}

// Reads up to byte 35 of a longer header, so the caller must have checked the length; Parse does
// so first.
std::uint32_t tqCDib::ColorCountOf(const std::uint8_t* rawHeader) {
  std::uint32_t headerSize = Read32(rawHeader);
  int bits = headerSize == kCoreHeaderBytes ? Read16(rawHeader + 10) : Read16(rawHeader + 14);
  if (headerSize != kCoreHeaderBytes) {
    std::uint32_t used = Read32(rawHeader + 32);
    if (used != 0) return used;
  }
  switch (bits) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

void tqCDib::Parse(const std::uint8_t* bytes, std::size_t size, const char* name) {
  // The former picture goes first, so an unknown header size leaves the object empty.
  block_.clear();
  colorCount_ = 0;
  if (size < kFileHeaderBytes) Fail(name);
  std::size_t position = 0;
  std::uint64_t pixelOffset = 0;
  if (bytes[0] == 'B' && bytes[1] == 'M') {
    pixelOffset = Read32(bytes + 10);
    position = kFileHeaderBytes;
  }
  // The position is at most 14 and the size at least that, so the subtraction cannot wrap. Forty
  // bytes are required even before a 12-byte header, which covers all the header reads below.
  if (size - position < kInfoHeaderBytes) Fail(name);
  const std::uint8_t* raw = bytes + position;
  std::uint32_t headerSize = Read32(raw);
  if (headerSize != kCoreHeaderBytes && headerSize != kInfoHeaderBytes) return;

  BITMAPINFOHEADER header{};
  std::uint32_t colours = ColorCountOf(raw);
  if (headerSize == kCoreHeaderBytes) {
    // The short header is widened to the 40-byte form, so the block has one layout whatever was
    // read.
    header.biSize = kInfoHeaderBytes;
    header.biWidth = Read16(raw + 4);
    header.biHeight = Read16(raw + 6);
    header.biPlanes = Read16(raw + 8);
    header.biBitCount = Read16(raw + 10);
    header.biClrUsed = header.biClrImportant = colours;
  } else {
    std::memcpy(&header, raw, kInfoHeaderBytes);
  }
  position += headerSize;

  // Checked before anything is allocated: a colour table longer than the depth allows, a side that
  // cannot be a picture, or rows that the file does not hold.
  int bits = header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Fail(name);
  // Only uncompressed rows can be made into a picture; compressed ones would be read as garbage.
  if (header.biCompression != BI_RGB) Fail(name);
  // A 4-bit picture may have at most 16 colours; depths above 8 may carry up to 256.
  if (bits <= 8 ? colours > (1u << bits) : colours > 256) Fail(name);
  std::int64_t width = header.biWidth, height = header.biHeight;
  // A negative height means rows stored top down. Only this 64-bit copy loses the sign, and the
  // header keeps it.
  if (height < 0) height = -height;
  if (width <= 0 || height == 0 || width > kLargestSide || height > kLargestSide) Fail(name);
  std::uint64_t imageSize = RowBytes(width, bits) * static_cast<std::uint64_t>(height);
  // The cast loses nothing: the largest picture, 16384 by 16384 at 4 bytes a pixel, takes 2^30
  // bytes.
  header.biSizeImage = static_cast<DWORD>(imageSize);
  if (header.biClrUsed == 0) header.biClrUsed = colours;

  std::size_t entryBytes = headerSize == kCoreHeaderBytes ? 3 : 4;
  // Dividing the bytes left, rather than multiplying the count, avoids any overflow.
  if ((size - position) / entryBytes < colours) Fail(name);
  block_.assign(kInfoHeaderBytes + colours * sizeof(RGBQUAD) + imageSize, 0);
  // Rows() finds the pixels by this count, so it must be set before the rows are copied.
  colorCount_ = colours;
  std::memcpy(block_.data(), &header, kInfoHeaderBytes);
  RGBQUAD* table = Info()->bmiColors;
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::uint8_t* entry = bytes + position + i * entryBytes;
    table[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    if (entryBytes == 4) table[i].rgbReserved = entry[3];
  }
  position += colours * entryBytes;

  // An offset in the file header overrides the position reached, which allows a gap after the
  // colour table. Without one the rows follow the table directly.
  if (pixelOffset != 0) {
    if (pixelOffset > size) Fail(name);
    position = static_cast<std::size_t>(pixelOffset);
  }
  // The position is within the size here, so the subtraction cannot wrap.
  if (size - position < imageSize) {
    block_.clear();
    colorCount_ = 0;
    Fail(name);
  }
  // Rows are copied as stored, padding included and in the file's order.
  std::memcpy(Rows(), bytes + position, imageSize);
}

void tqCDib::Read(tqCFile& file, const char* name) {
  DWORD start = file.Seek(0, FILE_CURRENT);
  DWORD size = file.GetSize();
  // A position at or past the end gives an empty buffer, which Parse rejects as too short.
  std::vector<std::uint8_t> bytes(size > start ? size - start : 0);
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<DWORD>(bytes.size()));
  Parse(bytes.data(), bytes.size(), name);
}
