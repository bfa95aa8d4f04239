// The first-in first-out queue of cells that a movement range spreads from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/map/hex_geometry.h"

// A ring of cells that starts with room for one map's worth (16384) unless told otherwise, and doubles whenever a push
// would meet an entry not yet popped, so no pending entry is ever overwritten however often the
// spread pushes a cell again. Cells come out in the order they went in.
class KWTCHexQueue {
 public:
  static constexpr std::size_t kInitialCapacity = 16384;

  // Room for the capacity rounded up to a power of two (at least 16 entries).
  explicit KWTCHexQueue(std::size_t capacity = kInitialCapacity);
  ~KWTCHexQueue();
  KWTCHexQueue(const KWTCHexQueue&) = delete;
  KWTCHexQueue& operator=(const KWTCHexQueue&) = delete;
  KWTCHexQueue(KWTCHexQueue&&) noexcept = default;
  KWTCHexQueue& operator=(KWTCHexQueue&&) noexcept = default;

  void Push(const KWTCHexPos& entry) {
    if (count_ == capacity_) Grow();
    entries_[write_] = entry;
    write_ = (write_ + 1) & (capacity_ - 1);
    ++count_;
  }
  // The oldest entry; the queue must not be empty.
  const KWTCHexPos& Front() const { return entries_[read_]; }
  void Pop() {
    read_ = (read_ + 1) & (capacity_ - 1);
    --count_;
  }
  bool IsEmpty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  std::size_t Capacity() const { return capacity_; }
  // Forgets every entry and keeps the room.
  void Clear() { read_ = write_ = count_ = 0; }

 private:
  // Doubles the ring, laying the pending entries out from position 0 in queue order.
  void Grow();

  std::unique_ptr<KWTCHexPos[]> entries_;
  std::size_t capacity_;  // a power of two
  std::size_t read_ = 0;
  std::size_t write_ = 0;
  std::size_t count_ = 0;
};
