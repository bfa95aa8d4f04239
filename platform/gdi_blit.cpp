// Block transfers: the source part is read into a row buffer first (so a context may copy onto itself),
// with Windows' colour rules between monochrome and colour, then written through the raster operation.
#include "platform/gdi_blit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using platform::Bitmap;
using platform::DeviceContext;
using platform::Region;

// What the source side gives: a bitmap, the offset of its logical origin and its colour rule.
struct Source {
  // Borrowed, never freed through this struct. Null stands for a missing source, which Transfer
  // accepts as long as the raster operation does not read one.
  const Bitmap* bitmap = nullptr;
  // Added to source coordinates to reach bitmap pixels. It stays zero when the source is a DIB and
  // not a device context.
  POINT origin{0, 0};
  COLORREF background = 0xFFFFFF;  // a colour source becomes white where it has this colour, for mono targets
};

// ROP3: bit (P * 4 + S * 2 + D) of the code byte gives the result bit.
std::uint32_t ApplyRop(std::uint8_t code, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination) {
  // The common codes are answered directly; for example, 0xCC has exactly the bits set whose index
  // has S = 1, which is the source itself.
  switch (code) {
    case 0xCC:
      return source;
    case 0x88:
      return source & destination;
    case 0xEE:
      return source | destination;
    case 0x66:
      return source ^ destination;
    case 0xF0:
      return pattern;
    default:
      break;
  }
  std::uint32_t result = 0;
  // Each set bit of the code contributes the pixels where pattern, source and destination match
  // that bit's index, for all 24 colour bits at once. Code 0x5A has bits 1, 3, 4 and 6 set, which
  // together make pattern XOR destination.
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    std::uint32_t p = (i & 4) ? pattern : ~pattern, s = (i & 2) ? source : ~source,
                  d = (i & 1) ? destination : ~destination;
    result |= p & s & d;
  }
  // The inverted operands have ones in the unused top byte, so it is cleared to keep the value in
  // 0x00RRGGBB form.
  return result & 0xFFFFFF;
}

// The lock on both stores, taken once when they are the same.
struct BlitLocks {
  BlitLocks(const Bitmap* target, const Bitmap* source) {
    std::mutex* first = target != nullptr ? target->pixelLock.get() : nullptr;
    std::mutex* second = source != nullptr ? source->pixelLock.get() : nullptr;
    // Locking one std::mutex twice from the same thread is undefined, so a shared lock is taken
    // once. This also covers two bitmaps without locks, where both pointers are null.
    if (first == second) second = nullptr;
    if (target != nullptr && target->pixelLock != nullptr) platform::NoteStoreWrite();
    // Locks are taken in address order. Otherwise two threads copying between the same pair of
    // stores in opposite directions could each hold one lock and wait forever for the other.
    if (first != nullptr && second != nullptr && second < first) std::swap(first, second);
    if (first != nullptr) a = std::unique_lock(*first);
    if (second != nullptr) b = std::unique_lock(*second);
  }
  std::unique_lock<std::mutex> a, b;
};

// Shared by the blit functions here. It normalises the rectangles, clips to the target, gathers
// the source pixels and then combines them with the target. A non-null key marks a source colour
// to skip. False means there is no target, or a source is needed and missing; an empty or fully
// clipped transfer counts as success.
bool Transfer(DeviceContext& destination, int x, int y, int width, int height, const Source& source, int sourceX,
              int sourceY, int sourceWidth, int sourceHeight, DWORD rop, const std::uint32_t* key) {
  Bitmap* target = destination.Target();
  if (target == nullptr) return false;
  if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return true;
  // Mirroring depends on the signs differing: two negative widths cancel out. It must be worked
  // out before the sizes are made positive below.
  bool mirrorX = (width < 0) != (sourceWidth < 0), mirrorY = (height < 0) != (sourceHeight < 0);
  // Moves the corner so that the rectangle covers the same span with a positive size: x = 10 and
  // width = -4 become x = 6 and width = 4.
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  if (sourceWidth < 0) sourceX += sourceWidth, sourceWidth = -sourceWidth;
  if (sourceHeight < 0) sourceY += sourceHeight, sourceHeight = -sourceHeight;

  // Held until the function returns, so reading the source and writing the target happen under the
  // same locks.
  BlitLocks locks(target, source.bitmap);
  Region area = destination.DrawableArea();
  RECT device{x + destination.origin.x, y + destination.origin.y, x + destination.origin.x + width,
              y + destination.origin.y + height};
  // After these two intersections the coordinates lie inside the target bitmap, which the
  // unchecked Row, Get and Set calls below depend on.
  device = platform::IntersectRects(device, area.Bounds());
  device = platform::IntersectRects(device, RECT{0, 0, target->Width(), target->Height()});
  if (platform::IsEmptyRect(device)) return true;

  // The raster operation code sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  std::uint8_t code = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  // Unscaled copies from one XRGB bitmap into another (every present of a window's picture) go row by row;
  // what they write is what the pixel loop below would.
  auto isXrgb = [](const Bitmap& bitmap) {
    return bitmap.BitsPerPixel() == 32 && bitmap.masks[0] == 0xFF0000 && bitmap.masks[1] == 0xFF00 &&
           bitmap.masks[2] == 0xFF;
  };
  // The two bitmaps must differ because this path has no intermediate buffer: an overlapping copy
  // within one bitmap could read pixels it had already overwritten.
  if (code == 0xCC && key == nullptr && !mirrorX && !mirrorY && width == sourceWidth && height == sourceHeight &&
      source.bitmap != nullptr && source.bitmap != target && isXrgb(*source.bitmap) && isXrgb(*target)) {
    // The offset turns a target column into a source column. With zero origins, x = 10 and sourceX
    // = 3, it is -7, so target column 10 reads source column 3. A source 20 pixels wide then
    // covers target columns 7 to 26, which is the rectangle computed below.
    const int offsetX = sourceX + source.origin.x - (x + destination.origin.x);
    const int offsetY = sourceY + source.origin.y - (y + destination.origin.y);
    const RECT inSource = platform::IntersectRects(
        device, RECT{-offsetX, -offsetY, source.bitmap->Width() - offsetX, source.bitmap->Height() - offsetY});
    for (const RECT& allowed : area.Rects()) {
      const RECT part = platform::IntersectRects(inSource, allowed);
      for (int py = part.top; py < part.bottom; ++py) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(source.bitmap->Row(py + offsetY));
        auto* out = reinterpret_cast<std::uint32_t*>(target->Row(py));
        for (int px = part.left; px < part.right; ++px) out[px] = in[px + offsetX] & 0xFFFFFF;
      }
    }
    return true;
  }
  const LOGBRUSH* brush = platform::BrushOf(destination.brush);
  // The pattern is one flat colour taken from the brush; no brush or a null brush counts as black.
  std::uint32_t pattern = brush != nullptr && brush->lbStyle != BS_NULL ? platform::XrgbOf(brush->lbColor) : 0;
  // Compares the result bits for S = 1 with those for S = 0; if they agree, the source has no
  // influence. For 0xF0 both sides are 0x30, so no source is needed. For 0xCC they are 0x33 and 0,
  // so one is.
  bool usesSource = ((code >> 2) & 0x33) != (code & 0x33);
  bool monoSource = source.bitmap != nullptr && source.bitmap->BitsPerPixel() == 1;
  bool monoTarget = target->BitsPerPixel() == 1;
  std::uint32_t foreground = platform::XrgbOf(destination.textColour);
  std::uint32_t background = platform::XrgbOf(destination.backgroundColour);
  std::uint32_t sourceBackground = platform::XrgbOf(source.background);

  // Source pixel of each target column and row (nearest pixel), read before anything is written.
  int columns = device.right - device.left, rows = device.bottom - device.top;
  std::vector<std::uint32_t> read(static_cast<std::size_t>(columns) * rows, 0);
  // Marks which target pixels will be written. Without a source all of them are. With one, each
  // stays unmarked until a source pixel is found, so places outside the source or matching the key
  // keep their old contents.
  std::vector<bool> present(read.size(), !usesSource);
  if (usesSource) {
    if (source.bitmap == nullptr) return false;
    // Without horizontal scaling or mirroring a target row reads one run of a source row, converted at once.
    const bool runs = !mirrorX && width == sourceWidth;
    std::vector<std::uint32_t> run(runs ? static_cast<std::size_t>(columns) : 0);
    for (int row = 0; row < rows; ++row) {
      int dy = device.top + row - (y + destination.origin.y);
      if (mirrorY) dy = height - 1 - dy;
      // Scales by integer division, widened so that the product cannot overflow. From 5 source
      // rows to 10 target rows, dy = 7 reads row 7 * 5 / 10 = 3.
      int sy = sourceY + static_cast<int>(static_cast<long long>(dy) * sourceHeight / height) + source.origin.y;
      if (sy < 0 || sy >= source.bitmap->Height()) continue;
      int first = 0, last = columns, runStart = 0;
      if (runs) {
        // The source column that falls on buffer column 0, which may be negative. With runStart =
        // -3, a source 10 wide and 20 columns, first is 3 and last is 13, so source columns 0 to 9
        // fill run[3] to run[12]. GetRow does no clipping, so these limits are required.
        runStart = sourceX + device.left - (x + destination.origin.x) + source.origin.x;
        first = std::max(0, -runStart);
        last = std::min(columns, source.bitmap->Width() - runStart);
        if (first >= last) continue;
        source.bitmap->GetRow(runStart + first, sy, last - first, run.data() + first);
      }
      for (int column = first; column < last; ++column) {
        std::uint32_t value;
        if (runs) {
          value = run[static_cast<std::size_t>(column)];
        } else {
          int dx = device.left + column - (x + destination.origin.x);
          // Counts from the far edge, so the first target column reads the last source column.
          if (mirrorX) dx = width - 1 - dx;
          int sx = sourceX + static_cast<int>(static_cast<long long>(dx) * sourceWidth / width) + source.origin.x;
          if (sx < 0 || sx >= source.bitmap->Width()) continue;
          value = source.bitmap->Get(sx, sy);
        }
        std::size_t at = static_cast<std::size_t>(row) * columns + column;
        // The key is compared with the source's own colour, before the monochrome rules below can
        // change it.
        if (key != nullptr && value == *key) continue;
        if (monoSource && !monoTarget) {
          // A monochrome source acts as a stencil coloured by the destination context: non-black
          // pixels take its background colour and black ones its text colour.
          value = value != 0 ? background : foreground;
        } else if (!monoSource && monoTarget) {
          value = value == sourceBackground ? 0xFFFFFF : 0;
        }
        read[at] = value;
        present[at] = true;
      }
    }
  }
  for (const RECT& allowed : area.Rects()) {
    RECT part = platform::IntersectRects(device, allowed);
    for (int py = part.top; py < part.bottom; ++py) {
      std::size_t rowStart = static_cast<std::size_t>(py - device.top) * columns;
      if (code == 0xCC && target->BitsPerPixel() == 32 && target->masks[0] == 0xFF0000) {
        auto* out = reinterpret_cast<std::uint32_t*>(target->Row(py));
        for (int px = part.left; px < part.right; ++px) {
          std::size_t at = rowStart + (px - device.left);
          if (present[at]) out[px] = read[at];
        }
        continue;
      }
      for (int px = part.left; px < part.right; ++px) {
        std::size_t at = rowStart + (px - device.left);
        if (!present[at]) continue;
        // The target is read only now, after the source has been fully gathered, so a context
        // copying onto itself still combines the original source pixels.
        std::uint32_t result = ApplyRop(code, pattern, read[at], target->Get(px, py));
        target->Set(px, py, result);
      }
    }
  }
  return true;
}

// A null context gives a Source without a bitmap, which lets operations that use just the pattern
// or the destination go ahead.
Source SourceOf(const DeviceContext* dc) {
  Source source;
  if (dc == nullptr) return source;
  source.bitmap = dc->Target();
  source.origin = dc->origin;
  source.background = dc->backgroundColour;
  return source;
}

}  // namespace

// Passing the same width and height for both sides rules out scaling, and also mirroring, since
// the signs match.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  return StretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  DeviceContext* target = platform::FindDc(destination);
  if (target == nullptr) return FALSE;
  return Transfer(*target, x, y, width, height, SourceOf(platform::FindDc(source)), sourceX, sourceY, sourceWidth,
                  sourceHeight, rop, nullptr);
}

// Unlike StretchBlt, this requires a source context and refuses negative sizes, so it never
// mirrors. Pixels equal to the key are left out and the others are copied.
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT keyColour) {
  DeviceContext* target = platform::FindDc(destination);
  DeviceContext* from = platform::FindDc(source);
  if (target == nullptr || from == nullptr || width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) {
    return FALSE;
  }
  // The key arrives in COLORREF order and is swapped to match the values Get returns: pure red
  // 0x0000FF becomes 0xFF0000.
  std::uint32_t key = platform::XrgbOf(keyColour & 0xFFFFFF);
  return Transfer(*target, x, y, width, height, SourceOf(from), sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY,
                  &key);
}

namespace {

// The rows of a DIB as a bitmap; null when the header is refused.
Bitmap* LayoutOf(const void* bits, const BITMAPINFO* info) {
  if (bits == nullptr || info == nullptr) return nullptr;
  // Assumes a full table for the depth, or room for three masks; MakeBitmapFromInfo still limits
  // the entries to biClrUsed when that is set.
  std::size_t table = info->bmiHeader.biBitCount <= 8 ? (std::size_t{1} << info->bmiHeader.biBitCount) * 4 : 12;
  Bitmap* layout = platform::MakeBitmapFromInfo(info, table);
  if (layout != nullptr) std::memcpy(layout->Bits(), bits, layout->ByteSize());
  return layout;
}

}  // namespace

// Copies the DIB into a temporary bitmap and passes it to Transfer as a source with zero origin.
// The temporary is freed on each return path. Success returns the absolute target height, even
// when clipping left nothing to draw.
int StretchDIBits(HDC destination, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD rop) {
  DeviceContext* target = platform::FindDc(destination);
  Bitmap* layout = LayoutOf(bits, info);
  if (target == nullptr || layout == nullptr) {
    delete layout;
    return 0;
  }
  // For a bottom-up layout the source rectangle's y counts up from the last row.
  int top = layout->BottomUp() ? layout->Height() - sourceY - sourceHeight : sourceY;
  Source source;
  source.bitmap = layout;
  bool done = Transfer(*target, x, y, width, height, source, sourceX, top, sourceWidth, sourceHeight, rop, nullptr);
  delete layout;
  return done ? std::abs(height) : 0;
}

int SetDIBitsToDevice(HDC destination, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY, UINT,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  // Source and target get the same size, so pixels map one to one. The helper's result serves only
  // as a success flag, because this call reports lines and not the target height.
  int done = StretchDIBits(destination, x, y, static_cast<int>(width), static_cast<int>(height), sourceX, sourceY,
                           static_cast<int>(width), static_cast<int>(height), bits, info, usage, SRCCOPY);
  return done != 0 ? static_cast<int>(lines) : 0;
}
