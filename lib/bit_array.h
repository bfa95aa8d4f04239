// A fixed-size array of bits, eight to a byte, bit i being bit i % 8 of byte i / 8.
#pragma once

#include <cstdint>

class tqCBitArray {
 public:
  tqCBitArray() = default;
  // Empty, then Allocate (count).
  explicit tqCBitArray(int count);
  ~tqCBitArray();
  tqCBitArray(const tqCBitArray&) = delete;
  tqCBitArray& operator=(const tqCBitArray&) = delete;

  // Frees the old bits and resets; for a count above 0 allocates (count + 7) / 8 bytes, all bits clear,
  // and becomes ready.
  void Allocate(int count);
  void Clear();
  // An index outside 0 to count - 1 sets nothing and tests false.
  void Set(int index);
  bool Test(int index) const;

  int GetCount() const { return count_; }
  bool IsReady() const { return ready_ != 0; }

 private:
  std::uint8_t* bytes_ = nullptr;
  int count_ = 0;
  int ready_ = 0;
};
