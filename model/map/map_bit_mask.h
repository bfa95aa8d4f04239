// One bit per cell of the map, used to mark cells (for instance the ones to redraw).
#pragma once

#include <cstdint>
#include <memory>

class KWTCMapBitMask {
 public:
  // A mask of the current map's size. Its bits are clear; creators call Fill right away.
  KWTCMapBitMask();
  // A mask of the given size (negative sizes count as 0).
  KWTCMapBitMask(int width, int height);
  ~KWTCMapBitMask();
  KWTCMapBitMask(const KWTCMapBitMask&) = delete;
  KWTCMapBitMask& operator=(const KWTCMapBitMask&) = delete;

  // Set and Clear ignore a cell outside the mask.
  void Set(int column, int row);
  void Clear(int column, int row);
  // A cell outside the mask tests true.
  bool Test(int column, int row) const;
  // Sets every bit, the unused ones of the last byte included.
  void Fill();

  std::int32_t GetWidth() const { return width_; }
  std::int32_t GetHeight() const { return height_; }
  // (width × height + 7) / 8; the bit of cell i = row × width + column is bit i mod 8 of byte i / 8.
  std::int32_t GetByteCount() const { return byteCount_; }
  const std::uint8_t* GetBits() const { return bits_.get(); }

 private:
  bool Contains(int column, int row) const;

  std::int32_t width_;
  std::int32_t height_;
  std::int32_t byteCount_;
  std::unique_ptr<std::uint8_t[]> bits_;
};
