// Bounded reading of a save file: every read is checked against the bytes left, every stored size against its record.
#include "model/saves/save_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "platform/files.h"

namespace {

// What the reader brings into memory first: the head blocks, and all of any foreign file the head
// check refuses.
constexpr std::int64_t kFirstChunk = 64 * 1024;

}  // namespace

// Takes the file's current position as byte 0 of the reader, so all later positions are relative
// to start_. Nothing is left to read when the file already stands at or past its end. The name is
// kept as a pointer, not copied, so the caller's string must outlive the reader; a null name
// becomes the empty string.
KWTCSaveReader::KWTCSaveReader(tqCFile& file, const char* fileName)
    : file_(file), fileName_(fileName != nullptr ? fileName : "") {
  start_ = file.Seek(0, FILE_CURRENT);
  const std::int64_t size = file.GetSize();
  size_ = size > start_ ? size - start_ : 0;
  LoadUpTo(std::min(size_, kFirstChunk));
}

void KWTCSaveReader::LoadUpTo(std::int64_t end) {
  if (end <= loaded_) return;
  bytes_.resize(static_cast<std::size_t>(end));
  // A block's own reader may have moved the file since the last load, so the position is set again
  // to the first byte not yet in memory.
  file_.Seek(static_cast<LONG>(start_ + loaded_), FILE_BEGIN);
  file_.Read(bytes_.data() + loaded_, static_cast<DWORD>(end - loaded_));
  // The file's own reading answers success at an early end: a file that shrank meanwhile ends
  // where the read ended.
  const std::int64_t reached = static_cast<std::int64_t>(file_.Seek(0, FILE_CURRENT)) - start_;
  if (reached < end) {
    // Lowering size_ makes GetBytesLeft fall, so later checks refuse what is gone. It never drops
    // below loaded_, because those bytes are already held.
    size_ = std::max(reached, loaded_);
    end = size_;
    bytes_.resize(static_cast<std::size_t>(end));
  }
  loaded_ = end;
}

tqCFile& KWTCSaveReader::FileAtPosition() {
  file_.Seek(static_cast<LONG>(start_ + position_), FILE_BEGIN);
  return file_;
}

void KWTCSaveReader::ContinueAfterFile() {
  const std::int64_t at = static_cast<std::int64_t>(file_.Seek(0, FILE_CURRENT)) - start_;
  // A file left beyond the end puts the reader exactly at the end, so the next non-empty read is
  // refused.
  position_ = std::clamp<std::int64_t>(at, 0, size_);
}

void KWTCSaveReader::Refuse(const std::string& message) const { throw new tqCDataFileError(fileName_, message); }

void KWTCSaveReader::Read(void* buffer, std::int64_t count, const char* block) {
  if (count < 0 || count > GetBytesLeft()) {
    Refuse(std::string(block) + " の途中でファイルが終わっています");
  }
  // With 200,000 bytes in the file and 65,536 loaded, 100 bytes at 65,500 reach 65,600, so
  // everything up to 200,000 is loaded in one go.
  if (position_ + count > loaded_) LoadUpTo(size_);
  // The load may have found a shorter file and lowered size_, so the count is checked again before
  // the copy.
  if (count > GetBytesLeft()) Refuse(std::string(block) + " の途中でファイルが終わっています");
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(count));
  position_ += count;
}

void KWTCSaveReader::Skip(std::int64_t count, const char* block) {
  if (count < 0 || count > GetBytesLeft()) {
    Refuse(std::string(block) + " の途中でファイルが終わっています");
  }
  // Only the position moves; nothing is loaded until a later Read needs bytes beyond loaded_.
  position_ += count;
}

std::int32_t KWTCSaveReader::ReadInt32(const char* block) {
  std::uint8_t bytes[4];
  Read(bytes, 4, block);
  // Lowest byte first, whatever the machine's order: 2C 01 00 00 gives 300. A set top bit gives a
  // negative number, which the size and count checks refuse.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[2]) << 16 |
                                   static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int32_t KWTCSaveReader::ReadRecordSize(const char* block, std::size_t recordSize) {
  const std::int32_t size = ReadInt32(block);
  if (size < 0 || static_cast<std::size_t>(size) > recordSize) {
    Refuse(std::string(block) + " のレコード長 " + std::to_string(size) + " が正しくありません（0-" +
           std::to_string(recordSize) + "）");
  }
  return size;
}

std::int32_t KWTCSaveReader::ReadCount(const char* block, std::int32_t limit, std::int32_t storedSize) {
  const std::int32_t count = ReadInt32(block);
  if (count < 0 || count > limit) {
    Refuse(std::string(block) + " の件数 " + std::to_string(count) + " が正しくありません（0-" + std::to_string(limit) +
           "）");
  }
  // The product is taken in 64 bits so it cannot overflow: 1,000 records of 100 bytes need 100,000
  // bytes left.
  if (static_cast<std::int64_t>(count) * storedSize > GetBytesLeft()) {
    Refuse(std::string(block) + " の途中でファイルが終わっています");
  }
  return count;
}

void KWTCSaveReader::ReadOtherRecord(void* record, std::size_t recordSize, std::int32_t storedSize, const char* block) {
  if (storedSize < 0 || static_cast<std::size_t>(storedSize) > recordSize) {
    Refuse(std::string(block) + " のレコード長 " + std::to_string(storedSize) + " が正しくありません（0-" +
           std::to_string(recordSize) + "）");
  }
  // Clearing first leaves zeros behind a shorter record: 20 stored bytes in a 32-byte record leave
  // the last 12 zero.
  std::memset(record, 0, recordSize);
  Read(record, storedSize, block);
}

void KWTCSaveReader::ReadSizedBlock(void* record, std::size_t recordSize, const char* block) {
  const std::int32_t size = ReadRecordSize(block, recordSize);
  ReadRecord(record, recordSize, size, block);
}
