// The game's table of pre-drawn random bytes: filling, drawing, and its stored form in save files.
#include "model/random_table.h"

#include <cstring>
#include <memory>
#include <string>

#include "lib/error.h"
#include "lib/file.h"
#include "platform/crt_rand.h"
#include "platform/files.h"

namespace {

// Row k: which byte of the current group becomes the first (most significant), second, third and
// fourth byte of the drawn number on the k-th pass over the table.
constexpr std::uint8_t kByteOrders[KWTCRandomTable::kByteOrderCount][4] = {
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1}, {1, 0, 2, 3}, {1, 0, 3, 2},
    {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 0, 1, 3}, {2, 0, 3, 1},
    {2, 3, 1, 0}, {2, 3, 0, 1}, {3, 1, 2, 0}, {3, 1, 0, 2}, {3, 2, 1, 0}, {3, 2, 0, 1}, {3, 0, 1, 2}, {3, 0, 2, 1},
};

// Offsets in the stored cursor block; the other bytes are written as 0 and not read.
constexpr int kGroupCursorOffset = 1;
constexpr int kByteOrderOffset = 5;

void PutInt32(std::uint8_t* at, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

// Bytes left between the file's position and its end.
DWORD BytesLeft(tqCFile& file) {
  DWORD position = file.Seek(0, FILE_CURRENT);
  DWORD size = file.GetSize();
  return position < size ? size - position : 0;
}

[[noreturn]] void ThrowDamaged(const char* fileName, const std::string& message) {
  throw new tqCDataFileError(fileName != nullptr ? fileName : "", message);
}

void RequireBytes(tqCFile& file, DWORD count, const char* fileName) {
  if (BytesLeft(file) < count) ThrowDamaged(fileName, "乱数表の途中でファイルが終わっています");
}

}  // namespace

void KWTCRandomTable::Reset() {
  std::memset(table_, 0, sizeof table_);
  activeFlag_ = 0;
  groupCursor_ = 0;
  byteOrderIndex_ = 0;
}

void KWTCRandomTable::Fill() {
  for (std::uint8_t& byte : table_) byte = static_cast<std::uint8_t>(platform::CrtRand());
  activeFlag_ = 1;
  groupCursor_ = 0;
  byteOrderIndex_ = 0;
}

int KWTCRandomTable::Next(int a, int b) {
  std::uint32_t number;
  if (IsActive()) {
    const std::uint8_t* group = table_ + 4 * groupCursor_;
    const std::uint8_t* order = kByteOrders[byteOrderIndex_];
    number = static_cast<std::uint32_t>(group[order[0]]) << 24 | static_cast<std::uint32_t>(group[order[1]]) << 16 |
             static_cast<std::uint32_t>(group[order[2]]) << 8 | static_cast<std::uint32_t>(group[order[3]]);
    if (++groupCursor_ == kGroupCount) {
      groupCursor_ = 0;
      if (++byteOrderIndex_ == kByteOrderCount) byteOrderIndex_ = 0;
    }
  } else {
    number = static_cast<std::uint32_t>(platform::CrtRand());
  }
  // An empty range has no value in it; its first bound keeps callers on a known value.
  if (b < a) return a;
  // The count of values as an unsigned number; 0 only for the whole range of int.
  std::uint32_t count = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a) + 1u;
  std::uint32_t offset = count == 0 ? number : number % count;
  return static_cast<int>(static_cast<std::uint32_t>(a) + offset);
}

void KWTCRandomTable::Save(tqCFile& file) const {
  file.Write(&activeFlag_, 1);
  if (!IsActive()) return;
  file.Write(table_, sizeof table_);
  std::uint8_t cursor[kCursorBlockBytes] = {};
  PutInt32(cursor + kGroupCursorOffset, groupCursor_);
  PutInt32(cursor + kByteOrderOffset, byteOrderIndex_);
  file.Write(cursor, sizeof cursor);
}

void KWTCRandomTable::Load(tqCFile& file, const char* fileName) {
  RequireBytes(file, 1, fileName);
  std::uint8_t flag = 0;
  file.Read(&flag, 1);
  if (flag != 1) {
    Reset();
    activeFlag_ = flag;
    return;
  }
  RequireBytes(file, kTableBytes + kCursorBlockBytes, fileName);
  // Read aside first, so that a refused table leaves the current one untouched.
  auto bytes = std::make_unique<std::uint8_t[]>(kTableBytes);
  std::uint8_t cursor[kCursorBlockBytes];
  file.Read(bytes.get(), kTableBytes);
  file.Read(cursor, sizeof cursor);
  std::int32_t group = GetInt32(cursor + kGroupCursorOffset);
  std::int32_t order = GetInt32(cursor + kByteOrderOffset);
  if (group < 0 || group >= kGroupCount) {
    ThrowDamaged(fileName, "乱数表の位置 " + std::to_string(group) + " が範囲外です（0～4095）");
  }
  if (order < 0 || order >= kByteOrderCount) {
    ThrowDamaged(fileName, "乱数表の並び番号 " + std::to_string(order) + " が範囲外です（0～23）");
  }
  std::memcpy(table_, bytes.get(), kTableBytes);
  activeFlag_ = 1;
  groupCursor_ = group;
  byteOrderIndex_ = order;
}

void KWTCRandomTable::Skip(tqCFile& file, const char* fileName) {
  RequireBytes(file, 1, fileName);
  std::uint8_t flag = 0;
  file.Read(&flag, 1);
  if (flag != 1) return;
  RequireBytes(file, kTableBytes + kCursorBlockBytes, fileName);
  file.Seek(kTableBytes + kCursorBlockBytes, FILE_CURRENT);
}
