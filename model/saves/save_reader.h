// Bounded reading of a save file: every read is checked against the bytes left, every stored size against its record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class KWTCCampaignData;
class tqCFile;

// Reads from the file's current position to its end: the first 64 KiB at once (all a foreign file
// needs to be told apart), the rest at once when a record first reaches beyond them, and every
// record from memory. Anything that would read past the end, or a stored size larger than the
// record it fills, throws a new tqCDataFileError naming the file and the block.
class KWTCSaveReader {
 public:
  KWTCSaveReader(tqCFile& file, const char* fileName);

  const char* GetFileName() const { return fileName_; }
  std::int64_t GetPosition() const { return position_; }
  std::int64_t GetBytesLeft() const { return size_ - position_; }

  // The file placed at the reader's position, for a block whose own reader reads the file; the
  // reader goes on from wherever that leaves the file (ContinueAfterFile).
  tqCFile& FileAtPosition();
  void ContinueAfterFile();

  [[noreturn]] void Refuse(const std::string& message) const;

  // The next count bytes, or a refusal naming the block when the file ends first.
  void Read(void* buffer, std::int64_t count, const char* block);
  void Skip(std::int64_t count, const char* block);
  std::int32_t ReadInt32(const char* block);

  // A stored record size: 0 up to recordSize.
  std::int32_t ReadRecordSize(const char* block, std::size_t recordSize);
  // A stored count: 0 up to limit, and count records of recordSize bytes must fit in the file.
  std::int32_t ReadCount(const char* block, std::int32_t limit, std::int32_t storedSize);
  // One record of the stored size into a record of recordSize bytes, its tail zero-filled.
  void ReadRecord(void* record, std::size_t recordSize, std::int32_t storedSize, const char* block) {
    // A record stored at its full size and already in memory, kept short: it runs once per cell.
    if (static_cast<std::size_t>(storedSize) == recordSize && position_ + storedSize <= loaded_) {
      std::memcpy(record, bytes_.data() + position_, recordSize);
      position_ += storedSize;
      return;
    }
    ReadOtherRecord(record, recordSize, storedSize, block);
  }
  // A sized block: the stored size, then one record into the zero-filled record.
  void ReadSizedBlock(void* record, std::size_t recordSize, const char* block);

 private:
  void ReadOtherRecord(void* record, std::size_t recordSize, std::int32_t storedSize, const char* block);
  // Brings the bytes up to the end into memory (the file ending early ends them there).
  void LoadUpTo(std::int64_t end);

  tqCFile& file_;
  const char* fileName_;
  // Where the reader's first byte lies in the file, and the bytes from there to the file's end.
  std::int64_t start_ = 0;
  std::int64_t size_ = 0;
  // The first loaded_ bytes are in memory.
  std::vector<std::uint8_t> bytes_;
  std::int64_t loaded_ = 0;
  std::int64_t position_ = 0;
};

// The magic: the version 1-10, or a refusal of any other head.
int ReadSaveHead(KWTCSaveReader& reader);
// The campaign block, converted from the older versions' forms.
void ReadSaveCampaign(KWTCSaveReader& reader, int version, KWTCCampaignData& campaign);
