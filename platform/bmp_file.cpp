// BMP reading and writing with every field checked before it is used as a size or an offset.
#include "platform/bmp_file.h"

#include <cstring>
#include <memory>

#include "platform/files.h"

namespace platform {
namespace {

// Turns the bytes of a BMP file into a Bitmap and a Bitmap back into such bytes. ReadBmp brings
// the 12-byte and the larger headers into one BITMAPINFOHEADER, puts the colour table or masks
// behind it, has MakeBitmapFromInfo create the picture and copies the pixel rows in last. WriteBmp
// appends its fields strictly in file order. LoadImageA reads a whole file into memory and hands
// it to ReadBmp. Read16 and Read32 do no bounds check of their own, so a caller must know the
// length first.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
  // The top byte becomes unsigned 32-bit before its shift, because a byte of 0x80 or more moved up
  // by 24 does not fit a signed int.
  return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint8_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
}

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

Bitmap* Fail(std::string* error, std::string_view name, const char* reason) {
  if (error != nullptr) *error = std::string(name) + ": " + reason;
  return nullptr;
}

}  // namespace

Bitmap* ReadBmp(std::string_view bytes, std::string_view name, std::string* error) {
  // These 26 bytes, the file header and the smallest picture header, cover the fixed reads at 10
  // and 14 below.
  if (bytes.size() < 14 + 12) return Fail(error, name, "too short for a BMP header");
  if (bytes[0] != 'B' || bytes[1] != 'M') return Fail(error, name, "not a BMP file");
  std::uint32_t pixelOffset = Read32(bytes, 10);
  std::uint32_t headerSize = Read32(bytes, 14);
  if (headerSize != 12 && (headerSize < 40 || headerSize > 124)) return Fail(error, name, "unknown header size");
  if (14 + static_cast<std::size_t>(headerSize) > bytes.size()) return Fail(error, name, "header runs past the end");
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  std::size_t tableEntrySize = 4;
  if (headerSize == 12) {
    // OS/2 header: 16-bit sizes and three-byte colour entries.
    header.biWidth = Read16(bytes, 18);
    // The 16-bit height keeps its sign: 0xFFF0 becomes -16, a picture of 16 rows stored from the
    // top.
    header.biHeight = static_cast<std::int16_t>(Read16(bytes, 20));
    header.biPlanes = Read16(bytes, 22);
    header.biBitCount = Read16(bytes, 24);
    tableEntrySize = 3;
  } else {
    header.biWidth = static_cast<LONG>(Read32(bytes, 18));
    header.biHeight = static_cast<LONG>(Read32(bytes, 22));
    header.biPlanes = Read16(bytes, 26);
    header.biBitCount = Read16(bytes, 28);
    header.biCompression = Read32(bytes, 30);
    header.biClrUsed = Read32(bytes, 46);
  }
  if (header.biPlanes != 1) return Fail(error, name, "plane count is not 1");
  // A negative height is a row order, not an error, but INT32_MIN has no positive counterpart to
  // serve as a row count.
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) {
    return Fail(error, name, "width or height out of range");
  }
  int depth = header.biBitCount;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    return Fail(error, name, "unsupported bits per pixel");
  }
  if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && (depth == 16 || depth == 32))) {
    return Fail(error, name, "compressed pictures are not supported");
  }
  if (depth <= 8 && header.biClrUsed > (1u << depth)) return Fail(error, name, "colour count out of range");

  // Colour table or masks right after the header.
  std::size_t tableStart = 14 + headerSize;
  // A count of zero stands for the full table: at 4 bits that is 16 entries, or 64 bytes with
  // four-byte entries.
  std::size_t entries = depth <= 8 ? (header.biClrUsed != 0 ? header.biClrUsed : 1u << depth) : 0;
  std::size_t tableBytes = entries * tableEntrySize;
  if (header.biCompression == BI_BITFIELDS && headerSize == 40) tableBytes = 12;
  if (tableStart + tableBytes > bytes.size()) return Fail(error, name, "colour table runs past the end");
  // Room for 256 entries whatever the file holds, so the loop below stays inside; entries the file
  // leaves out remain black.
  std::vector<char> infoBytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes.data());
  info->bmiHeader = header;
  if (depth <= 8) {
    for (std::size_t i = 0; i < entries; ++i) {
      const char* entry = bytes.data() + tableStart + i * tableEntrySize;
      info->bmiColors[i] =
          RGBQUAD{static_cast<BYTE>(entry[0]), static_cast<BYTE>(entry[1]), static_cast<BYTE>(entry[2]), 0};
    }
  } else if (header.biCompression == BI_BITFIELDS) {
    // Masks follow a 40-byte header, or are its own fields in the larger headers.
    std::size_t at = headerSize == 40 ? tableStart : 14 + 40;
    std::uint32_t masks[3] = {Read32(bytes, at), Read32(bytes, at + 4), Read32(bytes, at + 8)};
    std::memcpy(info->bmiColors, masks, sizeof masks);
  }
  // The unique_ptr frees the bitmap if the pixel check below fails; release passes it to the
  // caller only on success.
  std::unique_ptr<Bitmap> bitmap(MakeBitmapFromInfo(info, infoBytes.size() - sizeof(BITMAPINFOHEADER)));
  if (bitmap == nullptr) return Fail(error, name, "picture too large");
  // A shorter table keeps its own length, which WriteBmp later uses as the colour count.
  if (depth <= 8 && header.biClrUsed != 0) bitmap->colours.resize(entries);
  // The offset is compared with the size first, since the unsigned subtraction after it would
  // otherwise wrap round to a huge remainder.
  if (pixelOffset < tableStart || pixelOffset > bytes.size() || bytes.size() - pixelOffset < bitmap->ByteSize()) {
    return Fail(error, name, "pixel rows run past the end");
  }
  std::memcpy(bitmap->Bits(), bytes.data() + pixelOffset, bitmap->ByteSize());
  return bitmap.release();
}

std::string WriteBmp(const Bitmap& bitmap) {
  std::size_t tableBytes = bitmap.BitsPerPixel() <= 8 ? bitmap.colours.size() * 4 : 0;
  // Plain 16-bit BMPs mean 5-5-5, so other layouts need their masks written: a green mask of 0x7E0
  // makes this true.
  bool masked = bitmap.BitsPerPixel() == 16 && !(bitmap.masks[0] == 0x7C00 && bitmap.masks[1] == 0x3E0);
  if (masked) tableBytes = 12;
  // With 256 colours the pixels start at 14 + 40 + 1024 = 1078, with masks at 66.
  std::uint32_t offset = static_cast<std::uint32_t>(14 + 40 + tableBytes);
  std::string out;
  out += "BM";
  Put32(out, offset + static_cast<std::uint32_t>(bitmap.ByteSize()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(bitmap.Width()));
  Put32(out, static_cast<std::uint32_t>(bitmap.BottomUp() ? bitmap.Height() : -bitmap.Height()));
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(bitmap.BitsPerPixel()));
  Put32(out, masked ? BI_BITFIELDS : BI_RGB);
  Put32(out, static_cast<std::uint32_t>(bitmap.ByteSize()));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, bitmap.BitsPerPixel() <= 8 ? static_cast<std::uint32_t>(bitmap.colours.size()) : 0);
  Put32(out, 0);
  if (masked) {
    for (DWORD mask : bitmap.masks) Put32(out, mask);
  } else {
    for (std::size_t i = 0; i < tableBytes / 4; ++i) {
      const RGBQUAD& entry = bitmap.colours[i];
      out += {static_cast<char>(entry.rgbBlue), static_cast<char>(entry.rgbGreen), static_cast<char>(entry.rgbRed), 0};
    }
  }
  out.append(reinterpret_cast<const char*>(bitmap.Bits()), bitmap.ByteSize());
  return out;
}

}  // namespace platform

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int, int, UINT flags) {
  if (name == nullptr || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE)) return nullptr;
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  DWORD size = GetFileSize(file, nullptr);
  std::string bytes(size, '\0');
  DWORD read = 0;
  // A short read counts as failure, so ReadBmp does not take the zeros left in the buffer for file
  // content.
  bool ok = size != INVALID_FILE_SIZE && ReadFile(file, bytes.data(), size, &read, nullptr) && read == size;
  CloseHandle(file);
  if (!ok) return nullptr;
  platform::Bitmap* bitmap = platform::ReadBmp(bytes, name, nullptr);
  return bitmap != nullptr ? platform::RegisterBitmap(bitmap) : nullptr;
}
