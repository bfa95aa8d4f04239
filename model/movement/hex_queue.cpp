// The growing ring queue of cells used by the movement range spread.
#include "model/movement/hex_queue.h"

namespace {

// A request of 17 gives 32; the ring wraps positions by masking with capacity - 1, which only
// works for powers of two.
std::size_t RoundUpToPowerOfTwo(std::size_t capacity) {
  std::size_t rounded = 16;
  while (rounded < capacity) rounded *= 2;
  return rounded;
}

}  // namespace

KWTCHexQueue::KWTCHexQueue(std::size_t capacity) : capacity_(RoundUpToPowerOfTwo(capacity)) {
  entries_ = std::make_unique_for_overwrite<KWTCHexPos[]>(capacity_);
}

KWTCHexQueue::~KWTCHexQueue() = default;

void KWTCHexQueue::Grow() {
  const std::size_t larger = capacity_ * 2;
  auto grown = std::make_unique_for_overwrite<KWTCHexPos[]>(larger);
  // With capacity 16 and read_ 14, this copies 14, 15, then 0.
  for (std::size_t i = 0; i < count_; ++i) grown[i] = entries_[(read_ + i) & (capacity_ - 1)];
  entries_ = std::move(grown);
  capacity_ = larger;
  read_ = 0;
  // Push grows only a full ring, so this is the old capacity, still inside the doubled one.
  write_ = count_;
}
