// Bounded reading of a save file: every read is checked against the bytes left, every stored size against its record.
#include "model/saves/save_reader.h"

#include <cstring>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "platform/files.h"

KWTCSaveReader::KWTCSaveReader(tqCFile& file, const char* fileName)
    : file_(file), fileName_(fileName != nullptr ? fileName : "") {
  size_ = file.GetSize();
}

std::int64_t KWTCSaveReader::GetPosition() { return file_.Seek(0, FILE_CURRENT); }

std::int64_t KWTCSaveReader::GetBytesLeft() {
  const std::int64_t left = size_ - GetPosition();
  return left > 0 ? left : 0;
}

void KWTCSaveReader::Refuse(const std::string& message) const { throw new tqCDataFileError(fileName_, message); }

void KWTCSaveReader::Read(void* buffer, std::int64_t count, const char* block) {
  if (count < 0 || count > GetBytesLeft()) {
    Refuse(std::string(block) + " の途中でファイルが終わっています");
  }
  if (count > 0) file_.Read(buffer, static_cast<DWORD>(count));
}

void KWTCSaveReader::Skip(std::int64_t count, const char* block) {
  if (count < 0 || count > GetBytesLeft()) {
    Refuse(std::string(block) + " の途中でファイルが終わっています");
  }
  if (count > 0) file_.Seek(static_cast<LONG>(count), FILE_CURRENT);
}

std::int32_t KWTCSaveReader::ReadInt32(const char* block) {
  std::uint8_t bytes[4];
  Read(bytes, 4, block);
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
  if (static_cast<std::int64_t>(count) * storedSize > GetBytesLeft()) {
    Refuse(std::string(block) + " の途中でファイルが終わっています");
  }
  return count;
}

void KWTCSaveReader::ReadRecord(void* record, std::size_t recordSize, std::int32_t storedSize, const char* block) {
  std::memset(record, 0, recordSize);
  Read(record, storedSize, block);
}

void KWTCSaveReader::ReadSizedBlock(void* record, std::size_t recordSize, const char* block) {
  const std::int32_t size = ReadRecordSize(block, recordSize);
  ReadRecord(record, recordSize, size, block);
}
