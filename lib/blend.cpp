// Blending two images into a third by levels of sixteenths, on the locked pixels.
#include <algorithm>
#include <cstring>

#include "lib/graphics.h"

namespace {

// One pixel of 16 or 32 bits: each masked channel mixed and cut back to its mask; other bits become 0.
DWORD MixMasked(DWORD first, DWORD second, int level, const DWORD masks[3]) {
  DWORD mixed = 0;
  for (int channel = 0; channel < 3; ++channel) {
    DWORD mask = masks[channel];
    // 64-bit sums: a 32-bit red channel times 16 does not fit in 32 bits.
    std::uint64_t sum = static_cast<std::uint64_t>(first & mask) * static_cast<std::uint64_t>(16 - level) +
                        static_cast<std::uint64_t>(second & mask) * static_cast<std::uint64_t>(level);
    mixed |= static_cast<DWORD>(sum >> 4) & mask;
  }
  return mixed;
}

}  // namespace

void tqCGraphics::BlendImages(int destinationId, const RECT& destinationRect, DWORD firstId, const RECT& firstRect,
                              DWORD secondId, const RECT& secondRect, int level, bool everyFourthRow) {
  tqCImage* first = GetImage(firstId);
  tqCImage* second = GetImage(secondId);
  tqCImage* destinationImage = destinationId == -1 ? nullptr : GetImage(static_cast<DWORD>(destinationId));
  tqCScreen* screen = FirstScreen();
  if (first == nullptr || second == nullptr || (destinationId != -1 && destinationImage == nullptr) ||
      (destinationId == -1 && screen == nullptr)) {
    return;
  }
  level = std::clamp(level, 0, 16);
  platform::LockedSurface to, from1, from2;
  HRESULT locked =
      destinationImage != nullptr ? destinationImage->Lock(&destinationRect, &to) : screen->Lock(&destinationRect, &to);
  if (locked != DD_OK) return;
  auto unlockDestination = [&] { destinationImage != nullptr ? destinationImage->Unlock() : screen->Unlock(); };
  if (first->Lock(&firstRect, &from1) != DD_OK) {
    unlockDestination();
    return;
  }
  // The same image as two sources is locked once.
  bool sameSource = second == first;
  if (sameSource) {
    platform::LockedSurface whole;
    first->Unlock();
    if (first->Lock(nullptr, &whole) != DD_OK) {
      unlockDestination();
      return;
    }
    auto at = [&](const RECT& rect, platform::LockedSurface* part) {
      *part = whole;
      part->bits += static_cast<std::ptrdiff_t>(rect.top) * whole.pitch + rect.left * (whole.bitsPerPixel / 8);
      part->width = std::max(0, std::min<int>(rect.right, whole.width) - rect.left);
      part->height = std::max(0, std::min<int>(rect.bottom, whole.height) - rect.top);
    };
    if (firstRect.left < 0 || firstRect.top < 0 || secondRect.left < 0 || secondRect.top < 0 ||
        firstRect.left >= whole.width || firstRect.top >= whole.height || secondRect.left >= whole.width ||
        secondRect.top >= whole.height) {
      first->Unlock();
      unlockDestination();
      return;
    }
    at(firstRect, &from1);
    at(secondRect, &from2);
  } else if (second->Lock(&secondRect, &from2) != DD_OK) {
    first->Unlock();
    unlockDestination();
    return;
  }
  int bits = from1.bitsPerPixel;
  // The destination rectangle gives rows and pixels per row; sources only say where their pixels start, so
  // the work stops at the smallest of the three locked areas and never reads past a source.
  int rows = std::min({to.height, from1.height, from2.height});
  int pixels = std::min({to.width, from1.width, from2.width});
  bool formatsMatch = to.bitsPerPixel == bits && from2.bitsPerPixel == bits;
  if (formatsMatch && (bits == 16 || bits == 24 || bits == 32)) {
    const DWORD masks[3] = {from1.blueMask, from1.greenMask, from1.redMask};
    int phase = level & 3;
    for (int row = 0; row < rows; ++row, phase = (phase + 1) & 3) {
      if (everyFourthRow && level != 16 && phase != 0) continue;
      std::uint8_t* out = to.bits + static_cast<std::ptrdiff_t>(row) * to.pitch;
      const std::uint8_t* in1 = from1.bits + static_cast<std::ptrdiff_t>(row) * from1.pitch;
      const std::uint8_t* in2 = from2.bits + static_cast<std::ptrdiff_t>(row) * from2.pitch;
      if (bits == 24) {
        for (int i = 0; i < pixels * 3; ++i)
          out[i] = static_cast<std::uint8_t>((in1[i] * (16 - level) + in2[i] * level) >> 4);
      } else if (bits == 16) {
        for (int x = 0; x < pixels; ++x) {
          std::uint16_t a, b;
          std::memcpy(&a, in1 + x * 2, 2);
          std::memcpy(&b, in2 + x * 2, 2);
          auto mixed = static_cast<std::uint16_t>(MixMasked(a, b, level, masks));
          std::memcpy(out + x * 2, &mixed, 2);
        }
      } else {
        for (int x = 0; x < pixels; ++x) {
          DWORD a, b;
          std::memcpy(&a, in1 + x * 4, 4);
          std::memcpy(&b, in2 + x * 4, 4);
          DWORD mixed = MixMasked(a, b, level, masks);
          std::memcpy(out + x * 4, &mixed, 4);
        }
      }
    }
  }
  unlockDestination();
  first->Unlock();
  if (!sameSource) second->Unlock();
}
