// Bitmap objects: layouts, pixel access by format, and the creation functions.
#include "platform/gdi_bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi_dc.h"

namespace platform {
namespace {

// Stores pictures as padded rows of packed pixels and converts between those formats and
// 0x00RRGGBB. Bitmap fixes its layout at construction, and Get, GetRow and Set then reach pixels
// through Row, which hides whether the rows are stored bottom-up. The creation functions build a
// Bitmap and register it for a handle. The transfer functions look the handle up and often go
// through a temporary Bitmap in the caller's layout, copying pixel by pixel between the two. The
// pixel methods make no bounds checks, so callers must clip coordinates first.
int MaskShift(DWORD mask) {
  int shift = 0;
  while (mask != 0 && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Counts the run of ones that starts at the lowest set bit, so the mask must be contiguous. For
// 0x03E0 the shift of 5 leaves 0x1F, which gives 5. A zero mask gives 0, which Expand and Narrow
// both rely on.
int MaskBits(DWORD mask) {
  mask >>= MaskShift(mask);
  int bits = 0;
  while (mask & 1) {
    mask >>= 1;
    ++bits;
  }
  return bits;
}

// A channel of a masked pixel widened to 8 bits, with the mask's place and width worked out once.
struct Channel {
  // The members are initialised in declaration order, but each one is computed from the parameter,
  // so none depends on another. GetRow builds one Channel per colour before its loop to avoid
  // rescanning the masks for each pixel.
  explicit Channel(DWORD channelMask) : mask(channelMask), shift(MaskShift(channelMask)), bits(MaskBits(channelMask)) {}
  std::uint32_t Expand(std::uint32_t value) const {
    if (bits == 0) return 0;
    std::uint32_t channel = (value & mask) >> shift;
    if (bits >= 8) return channel >> (bits - 8);
    // Repeats the channel's top bits in the low bits so that full intensity stays full. With 5
    // bits, 31 becomes 248 | (31 >> 2) = 255; a plain shift would stop at 248. With 6 bits, 63
    // becomes 252 | (63 >> 4) = 255.
    return (channel << (8 - bits)) | (channel >> (2 * bits - 8 > 0 ? 2 * bits - 8 : 0));
  }
  DWORD mask;
  int shift, bits;
};

std::uint32_t Expand(std::uint32_t value, DWORD mask) { return Channel(mask).Expand(value); }

// The reverse of Expand for one channel: it drops the low bits that do not fit, without rounding,
// and moves the rest under the mask. For 0xFF and mask 0x7C00, 255 >> 3 is 31, and 31 << 10 gives
// 0x7C00. A zero mask yields 0, so absent channels add nothing when the results are ORed together.
std::uint32_t Narrow(std::uint32_t channel, DWORD mask) {
  int bits = MaskBits(mask);
  std::uint32_t value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return (value << MaskShift(mask)) & mask;
}

}  // namespace

// Negative sizes become zero, which leaves an empty pixel buffer. The stride rounds each row up to
// 4 bytes: 3 pixels at 24 bits need 72 bits, and (72 + 31) / 32 * 4 gives 12 bytes, 3 of them
// padding. The buffer size reads stride_, so stride_ must stay declared before bits_ in the class.
Bitmap::Bitmap(int width, int height, int bitsPerPixel, bool bottomUp)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      bitsPerPixel_(bitsPerPixel),
      stride_(((std::max(0, width) * bitsPerPixel + 31) / 32) * 4),
      bottomUp_(bottomUp),
      bits_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(std::max(0, height)), 0) {
  if (bitsPerPixel <= 8) {
    // The table gets one entry for every index the depth can express, so a stored index has an
    // entry even when the caller supplies a shorter table. Entries start black, except that index
    // 1 of a monochrome bitmap is white.
    colours.assign(std::size_t{1} << bitsPerPixel, RGBQUAD{0, 0, 0, 0});
    if (bitsPerPixel == 1) colours[1] = RGBQUAD{255, 255, 255, 0};
  } else if (bitsPerPixel == 16) {
    // The default 16-bit layout is 5-5-5 with the top bit unused. MakeBitmapFromInfo replaces
    // these masks when the header carries its own.
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }
}

// Answers with a DIBSECTION only for a DIB section and a large enough size; otherwise it gives as
// much of a BITMAP as fits. A null buffer asks for the size needed, and the result is the number
// of bytes written. The pixel pointer is filled in for DIB sections alone, so other bitmaps do not
// expose their storage.
int Bitmap::Describe(int size, void* buffer) const {
  BITMAP description{0,
                     width_,
                     height_,
                     stride_,
                     1,
                     static_cast<WORD>(bitsPerPixel_),
                     dibSection ? const_cast<std::uint8_t*>(bits_.data()) : nullptr};
  if (dibSection && size >= static_cast<int>(sizeof(DIBSECTION))) {
    if (buffer == nullptr) return sizeof(DIBSECTION);
    DIBSECTION section{};
    section.dsBm = description;
    section.dsBmih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                      width_,
                                      bottomUp_ ? height_ : -height_,
                                      1,
                                      static_cast<WORD>(bitsPerPixel_),
                                      bitsPerPixel_ == 16 || bitsPerPixel_ == 32 ? BI_BITFIELDS : BI_RGB,
                                      static_cast<DWORD>(bits_.size()),
                                      0,
                                      0,
                                      static_cast<DWORD>(colours.size()),
                                      0};
    std::memcpy(section.dsBitfields, masks, sizeof masks);
    std::memcpy(buffer, &section, sizeof section);
    return sizeof section;
  }
  if (buffer == nullptr) return sizeof(BITMAP);
  // A short buffer receives the leading bytes of the structure and no more. A zero or negative
  // size must leave before the memcpy, because the cast to size_t would turn a negative count into
  // a huge one.
  int count = std::min(size, static_cast<int>(sizeof description));
  if (count <= 0) return 0;
  std::memcpy(buffer, &description, static_cast<std::size_t>(count));
  return count;
}

std::uint32_t Bitmap::Get(int x, int y) const {
  const std::uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
    case 32: {
      std::uint32_t value;
      // memcpy reads the four bytes without assuming that the pointer is aligned for a 32-bit
      // integer. The common mask layout then needs only its unused top byte cleared, which skips
      // three channel conversions.
      std::memcpy(&value, row + x * 4, 4);
      if (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF) return value & 0xFFFFFF;
      return (Expand(value, masks[0]) << 16) | (Expand(value, masks[1]) << 8) | Expand(value, masks[2]);
    }
    case 24:
      return (static_cast<std::uint32_t>(row[x * 3 + 2]) << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
    case 16: {
      std::uint32_t value = row[x * 2] | (row[x * 2 + 1] << 8);
      return (Expand(value, masks[0]) << 16) | (Expand(value, masks[1]) << 8) | Expand(value, masks[2]);
    }
    default: {
      int perByte = 8 / bitsPerPixel_;
      // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 0 shifts by 4 and
      // x = 1 by 0. At 1 bit, x = 10 lies in byte 1 and shifts by 7 - 2 = 5.
      int shift = (perByte - 1 - x % perByte) * bitsPerPixel_;
      std::uint8_t index = static_cast<std::uint8_t>((row[x / perByte] >> shift) & ((1 << bitsPerPixel_) - 1));
      // The table is a public vector that could be made shorter than the depth allows, so an index
      // past its end reads as black instead of running off the vector.
      if (index >= colours.size()) return 0;
      const RGBQUAD& entry = colours[index];
      return (static_cast<std::uint32_t>(entry.rgbRed) << 16) | (entry.rgbGreen << 8) | entry.rgbBlue;
    }
  }
}

// Resolves the row and the format once instead of once per pixel. Formats without a loop of their
// own, namely 1 and 4 bits and 32 bits with unusual masks, leave the switch and use Get. Results
// must stay identical to Get, since callers choose between the two for speed alone. The range x to
// x + count - 1 must lie inside the row, and out must have room for count values.
void Bitmap::GetRow(int x, int y, int count, std::uint32_t* out) const {
  const std::uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
    case 32:
      if (masks[0] != 0xFF0000 || masks[1] != 0xFF00 || masks[2] != 0xFF) break;
      for (int i = 0; i < count; ++i) {
        std::uint32_t value;
        std::memcpy(&value, row + (x + i) * 4, 4);
        out[i] = value & 0xFFFFFF;
      }
      return;
    case 24:
      for (int i = 0; i < count; ++i) {
        const std::uint8_t* pixel = row + (x + i) * 3;
        out[i] = (static_cast<std::uint32_t>(pixel[2]) << 16) | (pixel[1] << 8) | pixel[0];
      }
      return;
    case 16: {
      const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
      for (int i = 0; i < count; ++i) {
        std::uint32_t value = row[(x + i) * 2] | (row[(x + i) * 2 + 1] << 8);
        out[i] = (red.Expand(value) << 16) | (green.Expand(value) << 8) | blue.Expand(value);
      }
      return;
    }
    case 8:
      for (int i = 0; i < count; ++i) {
        std::uint8_t index = row[x + i];
        if (index >= colours.size()) {
          out[i] = 0;
          continue;
        }
        const RGBQUAD& entry = colours[index];
        out[i] = (static_cast<std::uint32_t>(entry.rgbRed) << 16) | (entry.rgbGreen << 8) | entry.rgbBlue;
      }
      return;
    default:
      break;
  }
  for (int i = 0; i < count; ++i) out[i] = Get(x + i, y);
}

// Searches linearly for the smallest squared distance in red, green and blue. The largest possible
// distance is 3 * 255 * 255 = 195075, so the starting value of 1 << 30 loses to any entry. The
// strict comparison gives ties to the lowest index, and an exact match ends the search. An empty
// table gives 0.
std::uint8_t Bitmap::NearestIndex(std::uint32_t xrgb) const {
  int red = (xrgb >> 16) & 0xFF, green = (xrgb >> 8) & 0xFF, blue = xrgb & 0xFF;
  int best = 0, bestDistance = 1 << 30;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    int dr = colours[i].rgbRed - red, dg = colours[i].rgbGreen - green, db = colours[i].rgbBlue - blue;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
      if (distance == 0) break;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// Alters just the addressed pixel. Reading it back with Get may give a different colour, because
// masked formats drop low bits and indexed formats take the closest table entry.
void Bitmap::Set(int x, int y, std::uint32_t xrgb) {
  std::uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
    case 32: {
      std::uint32_t value = xrgb & 0xFFFFFF;
      if (!(masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)) {
        value = Narrow((xrgb >> 16) & 0xFF, masks[0]) | Narrow((xrgb >> 8) & 0xFF, masks[1]) |
                Narrow(xrgb & 0xFF, masks[2]);
      }
      std::memcpy(row + x * 4, &value, 4);
      return;
    }
    case 24:
      // 24-bit pixels are stored blue first, then green, then red, which is the order Get and
      // GetRow put back together.
      row[x * 3] = static_cast<std::uint8_t>(xrgb);
      row[x * 3 + 1] = static_cast<std::uint8_t>(xrgb >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(xrgb >> 16);
      return;
    case 16: {
      std::uint32_t value =
          Narrow((xrgb >> 16) & 0xFF, masks[0]) | Narrow((xrgb >> 8) & 0xFF, masks[1]) | Narrow(xrgb & 0xFF, masks[2]);
      row[x * 2] = static_cast<std::uint8_t>(value);
      row[x * 2 + 1] = static_cast<std::uint8_t>(value >> 8);
      return;
    }
    default: {
      // A monochrome bitmap stores white for the background colour and black for everything else at
      // blit time; here any colour goes to the nearest entry.
      int perByte = 8 / bitsPerPixel_;
      int shift = (perByte - 1 - x % perByte) * bitsPerPixel_;
      std::uint8_t mask = static_cast<std::uint8_t>(((1 << bitsPerPixel_) - 1) << shift);
      std::uint8_t& byte = row[x / perByte];
      // Several pixels share this byte, so the neighbours' bits are kept and just this pixel's
      // bits are replaced. At 4 bits with x = 1 the mask is 0x0F, and writing index 5 over 0xA3
      // gives 0xA5.
      byte = static_cast<std::uint8_t>((byte & ~mask) | ((NearestIndex(xrgb) << shift) & mask));
      return;
    }
  }
}

// The dynamic_cast makes the handle's type part of the test: an object of another kind comes back
// as null, just as a null lookup result does.
Bitmap* FindBitmap(HGDIOBJ bitmap) { return dynamic_cast<Bitmap*>(LookupHandle(bitmap)); }

HBITMAP RegisterBitmap(Bitmap* bitmap) { return static_cast<HBITMAP>(RegisterGdiObject(bitmap)); }

// The returned bitmap belongs to the caller, who either registers it or deletes it. Pixels are
// left zeroed, because this function reads the header and the table but no picture data. The
// checks come before the allocation, so a refused header costs nothing.
Bitmap* MakeBitmapFromInfo(const BITMAPINFO* info, std::size_t tableBytes) {
  if (info == nullptr) return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  int depth = header.biBitCount;
  bool depthKnown = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
  bool masked = header.biCompression == BI_BITFIELDS;
  // Explicit masks are accepted at 16 and 32 bits only, and other compression modes are refused.
  // The later code can therefore assume plain, uncompressed rows.
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 || !depthKnown ||
      (header.biCompression != BI_RGB && !(masked && (depth == 16 || depth == 32)))) {
    return nullptr;
  }
  LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // 16384 a side and 256 MB of pixels: far beyond any picture the game has, small enough to allocate.
  if (header.biWidth > 16384 || height > 16384 ||
      static_cast<std::uint64_t>(header.biWidth) * height * depth / 8 > (std::uint64_t{1} << 28)) {
    return nullptr;
  }
  auto* bitmap = new Bitmap(header.biWidth, height, depth, header.biHeight > 0);
  bitmap->dibSection = true;
  if (depth <= 8) {
    // A biClrUsed of zero means a full table. The count is capped by the depth and then by the
    // bytes the caller vouches for, so a 4-bit header claiming 300 colours copies at most 16.
    // Entries not copied keep the constructor's defaults.
    std::size_t entries = header.biClrUsed != 0 ? std::min<std::size_t>(header.biClrUsed, std::size_t{1} << depth)
                                                : std::size_t{1} << depth;
    entries = std::min(entries, tableBytes / sizeof(RGBQUAD));
    for (std::size_t i = 0; i < entries; ++i) bitmap->colours[i] = info->bmiColors[i];
  } else if (masked) {
    if (tableBytes < 3 * sizeof(DWORD)) {
      delete bitmap;
      return nullptr;
    }
    // With BI_BITFIELDS the three DWORD masks occupy the place where a colour table would start,
    // in red, green, blue order.
    std::memcpy(bitmap->masks, info->bmiColors, sizeof bitmap->masks);
  }
  return bitmap;
}

// Takes width and height from the bitmap and just the depth and row order from the header. The
// header is not validated here, so it must already have been accepted. The bits must cover the
// whole picture with rows padded to 4 bytes.
void CopyBitsFromInfo(Bitmap& bitmap, const BITMAPINFO* info, const void* bits) {
  Bitmap source(bitmap.Width(), bitmap.Height(), info->bmiHeader.biBitCount, info->bmiHeader.biHeight > 0);
  std::memcpy(source.Bits(), bits, source.ByteSize());
  // When depth, row order and masks agree, the bytes mean the same in both layouts and are copied
  // as they are. For indexed formats this copies indices and leaves the bitmap's own colour table
  // unchanged.
  if (source.BitsPerPixel() == bitmap.BitsPerPixel() && source.BottomUp() == bitmap.BottomUp() &&
      std::memcmp(source.masks, bitmap.masks, sizeof source.masks) == 0) {
    std::memcpy(bitmap.Bits(), bits, bitmap.ByteSize());
    return;
  }
  source.colours = bitmap.colours;
  std::memcpy(source.masks, bitmap.masks, sizeof source.masks);
  if (info->bmiHeader.biBitCount <= 8) {
    std::size_t entries = std::min<std::size_t>(source.colours.size(), std::size_t{1} << info->bmiHeader.biBitCount);
    for (std::size_t i = 0; i < entries; ++i) source.colours[i] = info->bmiColors[i];
  }
  // Both sides address rows by picture position, so a difference in row order is resolved here
  // without any flipping code.
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.Set(x, y, source.Get(x, y));
  }
}

}  // namespace platform

using platform::Bitmap;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The layout is top-down because device bitmap data starts with the top row, so row y of the
  // input lands in row y of the bitmap.
  auto* bitmap = new Bitmap(width, height, static_cast<int>(bitsPerPixel), false);
  if (bits != nullptr) {
    // Rows of a device bitmap are word-aligned; ours are double-word aligned.
    int sourceStride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      // A monochrome row 9 pixels wide takes 2 bytes in the input and 4 here. Copying the smaller
      // of the two strides avoids reading into the next input row and leaves the padding zero.
      std::memcpy(bitmap->Row(y), static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * sourceStride,
                  static_cast<std::size_t>(std::min(sourceStride, bitmap->Stride())));
    }
  }
  return platform::RegisterBitmap(bitmap);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // A memory context holding a monochrome bitmap makes monochrome bitmaps, as on Windows.
  int depth = platform::DcDepth(dc);
  if (depth == 0 || width < 0 || height < 0) return nullptr;
  // Colour bitmaps are made at 32 bits whatever colour depth the context reports; CreateDIBitmap
  // depends on this for its fast path.
  return platform::RegisterBitmap(new Bitmap(width, height, depth == 1 ? 1 : 32, false));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  // Cleared first so that a failed call leaves the caller with a null pointer and not a stale one.
  if (bits != nullptr) *bits = nullptr;
  std::size_t table =
      info == nullptr ? 0
      : info->bmiHeader.biBitCount <= 8
          ? (info->bmiHeader.biClrUsed != 0 ? info->bmiHeader.biClrUsed : 1u << info->bmiHeader.biBitCount) *
                sizeof(RGBQUAD)
          : 3 * sizeof(DWORD);
  Bitmap* bitmap = platform::MakeBitmapFromInfo(info, table);
  if (bitmap == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The caller draws straight into the bitmap's own storage, so this buffer must not be
  // reallocated while the bitmap exists.
  if (bits != nullptr) *bits = bitmap->Bits();
  return platform::RegisterBitmap(bitmap);
}

// The first header sets the size of the new bitmap, while info describes the layout of the
// supplied bits. Without CBM_INIT, or with bits or info missing, the result is a blank bitmap. The
// output takes the context's format, not that of the input.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT) {
  if (header == nullptr) return nullptr;
  LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP made = CreateCompatibleBitmap(dc, header->biWidth, height);
  Bitmap* bitmap = platform::FindBitmap(made);
  if (bitmap == nullptr) return nullptr;
  if ((init & CBM_INIT) && bits != nullptr && info != nullptr) {
    std::size_t table = info->bmiHeader.biBitCount <= 8 ? (std::size_t{1} << info->bmiHeader.biBitCount) * 4 : 12;
    Bitmap* layout = platform::MakeBitmapFromInfo(info, table);
    if (layout == nullptr) {
      // The new bitmap is already registered at this point, so it has to be released through its
      // handle.
      DeleteObject(made);
      return nullptr;
    }
    std::memcpy(layout->Bits(), bits, layout->ByteSize());
    // The two headers may give different sizes, so only the part common to both is converted and
    // the remainder stays zero.
    const int rows = std::min(bitmap->Height(), layout->Height());
    const int columns = std::min(bitmap->Width(), layout->Width());
    if (bitmap->BitsPerPixel() == 32) {
      // A compatible colour bitmap is plain XRGB: each row converts straight into place.
      for (int y = 0; y < rows; ++y) layout->GetRow(0, y, columns, reinterpret_cast<std::uint32_t*>(bitmap->Row(y)));
    } else {
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) bitmap->Set(x, y, layout->Get(x, y));
      }
    }
    delete layout;
  }
  return made;
}

// With a buffer, the picture is first converted in full to a temporary bitmap in the requested
// layout, and then the requested stored lines are copied out. The requested height matters just
// for its sign, which picks the row order; the size is the bitmap's own. The return value is the
// number of lines delivered, or 0 on failure.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
  Bitmap* bitmap = platform::FindBitmap(handle);
  if (bitmap == nullptr || info == nullptr) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  if (bits == nullptr) {
    header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                              bitmap->Width(),
                              bitmap->Height(),
                              1,
                              static_cast<WORD>(bitmap->BitsPerPixel() == 1 ? 1 : 32),
                              BI_RGB,
                              static_cast<DWORD>(bitmap->Height() * ((bitmap->Width() * 32 + 31) / 32) * 4),
                              0,
                              0,
                              0,
                              0};
    return static_cast<int>(bitmap->Height());
  }
  if (header.biBitCount != 32 && header.biBitCount != 24) return 0;
  Bitmap layout(bitmap->Width(), bitmap->Height(), header.biBitCount, header.biHeight > 0);
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) layout.Set(x, y, bitmap->Get(x, y));
  }
  UINT available = static_cast<UINT>(bitmap->Height());
  if (start >= available) return 0;
  lines = std::min(lines, available - start);
  // Lines count from the bottom of a bottom-up layout, as the stored order runs.
  std::memcpy(bits, layout.Bits() + static_cast<std::size_t>(start) * layout.Stride(),
              static_cast<std::size_t>(lines) * layout.Stride());
  return static_cast<int>(lines);
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
  Bitmap* bitmap = platform::FindBitmap(handle);
  if (bitmap == nullptr || info == nullptr || bits == nullptr || start != 0) return 0;
  std::size_t table = info->bmiHeader.biBitCount <= 8 ? (std::size_t{1} << info->bmiHeader.biBitCount) * 4 : 12;
  Bitmap* layout = platform::MakeBitmapFromInfo(info, table);
  if (layout == nullptr) return 0;
  std::memcpy(layout->Bits(), bits, layout->ByteSize());
  int rows = std::min<int>(static_cast<int>(lines), std::min(bitmap->Height(), layout->Height()));
  for (int y = 0; y < rows; ++y) {
    // Stored lines of a bottom-up picture begin at its last row. If both bitmaps are 10 rows tall
    // and 3 lines are asked for, rows 9, 8 and 7 are written.
    int row = layout->BottomUp() ? layout->Height() - 1 - y : y;
    for (int x = 0; x < std::min(bitmap->Width(), layout->Width()); ++x) bitmap->Set(x, row, layout->Get(x, row));
  }
  delete layout;
  return rows;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours) {
  Bitmap* bitmap = platform::FindBitmap(platform::DcBitmap(dc));
  // Bitmaps above 8 bits have an empty table, so even start 0 fails this test and the call returns
  // 0. It also keeps the subtraction below from wrapping: for 256 entries, start 250 and count 20
  // give 6.
  if (bitmap == nullptr || colours == nullptr || start >= bitmap->colours.size()) return 0;
  count = std::min<UINT>(count, static_cast<UINT>(bitmap->colours.size()) - start);
  std::copy_n(bitmap->colours.begin() + start, count, colours);
  return count;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours) {
  Bitmap* bitmap = platform::FindBitmap(platform::DcBitmap(dc));
  if (bitmap == nullptr || colours == nullptr || start >= bitmap->colours.size()) return 0;
  count = std::min<UINT>(count, static_cast<UINT>(bitmap->colours.size()) - start);
  // Pixels hold indices, so changing entries recolours what is already in the bitmap without
  // touching its bytes.
  std::copy_n(colours, count, bitmap->colours.begin() + start);
  return count;
}
