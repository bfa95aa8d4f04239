// One bit per cell of the map: allocation from the map's size, and the bit operations.
#include "model/map/map_bit_mask.h"

#include <cstring>

#include "model/map/hex_geometry.h"

namespace {
constexpr int kBitsPerByte = 8;
}

// Without a game object the size is 0 × 0, so the mask has no cells and Test answers true
// everywhere.
KWTCMapBitMask::KWTCMapBitMask() : KWTCMapBitMask(GetCurrentMapSize().width, GetCurrentMapSize().height) {}

// The byte count rounds up: 10 × 5 cells are 50 bits, and (50 + 7) / 8 gives 7 bytes. It is worked
// out from the clamped members, so they must stay declared before it, and in 64 bits so that the
// product cannot overflow.
KWTCMapBitMask::KWTCMapBitMask(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      byteCount_(static_cast<std::int32_t>((std::int64_t{width_} * height_ + kBitsPerByte - 1) / kBitsPerByte)),
      bits_(new std::uint8_t[byteCount_]()) {}

KWTCMapBitMask::~KWTCMapBitMask() = default;

bool KWTCMapBitMask::Contains(int column, int row) const {
  return column >= 0 && column < width_ && row >= 0 && row < height_;
}

void KWTCMapBitMask::Set(int column, int row) {
  if (!Contains(column, row)) return;
  const std::int64_t index = std::int64_t{row} * width_ + column;
  // In a mask 10 wide, column 3 of row 2 is index 23, so bit 7 of byte 2.
  bits_[index / kBitsPerByte] |= static_cast<std::uint8_t>(1u << (index % kBitsPerByte));
}

void KWTCMapBitMask::Clear(int column, int row) {
  if (!Contains(column, row)) return;
  const std::int64_t index = std::int64_t{row} * width_ + column;
  bits_[index / kBitsPerByte] &= static_cast<std::uint8_t>(~(1u << (index % kBitsPerByte)));
}

bool KWTCMapBitMask::Test(int column, int row) const {
  if (!Contains(column, row)) return true;
  const std::int64_t index = std::int64_t{row} * width_ + column;
  return ((bits_[index / kBitsPerByte] >> (index % kBitsPerByte)) & 1) != 0;
}

void KWTCMapBitMask::Fill() { std::memset(bits_.get(), 0xFF, byteCount_); }
