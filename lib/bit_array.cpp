// A fixed-size array of bits, eight to a byte, bit i being bit i % 8 of byte i / 8.
#include "lib/bit_array.h"

#include <cstring>

tqCBitArray::tqCBitArray(int count) { Allocate(count); }

tqCBitArray::~tqCBitArray() { delete[] bytes_; }

void tqCBitArray::Allocate(int count) {
  delete[] bytes_;
  bytes_ = nullptr;
  count_ = 0;
  ready_ = 0;
  if (count <= 0) return;
  bytes_ = new std::uint8_t[(static_cast<std::size_t>(count) + 7) / 8];
  count_ = count;
  Clear();
  ready_ = 1;
}

void tqCBitArray::Clear() {
  if (bytes_ != nullptr) std::memset(bytes_, 0, (static_cast<std::size_t>(count_) + 7) / 8);
}

void tqCBitArray::Set(int index) {
  if (index < 0 || index >= count_) return;
  bytes_[index / 8] = static_cast<std::uint8_t>(bytes_[index / 8] | (1u << (index % 8)));
}

bool tqCBitArray::Test(int index) const {
  if (index < 0 || index >= count_) return false;
  return (bytes_[index / 8] >> (index % 8) & 1u) != 0;
}
