// Bounded reading of a save file: every read is checked against the bytes left, every stored size against its record.
#pragma once

#include <cstdint>
#include <string>

class KWTCCampaignData;
class tqCFile;

// Reads from the file's current position to its end. Anything that would read past the end, or a
// stored size larger than the record it fills, throws a new tqCDataFileError naming the file and
// the block.
class KWTCSaveReader {
 public:
  KWTCSaveReader(tqCFile& file, const char* fileName);

  tqCFile& GetFile() { return file_; }
  const char* GetFileName() const { return fileName_; }
  std::int64_t GetPosition();
  std::int64_t GetBytesLeft();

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
  void ReadRecord(void* record, std::size_t recordSize, std::int32_t storedSize, const char* block);
  // A sized block: the stored size, then one record into the zero-filled record.
  void ReadSizedBlock(void* record, std::size_t recordSize, const char* block);

 private:
  tqCFile& file_;
  const char* fileName_;
  std::int64_t size_ = 0;
};

// The magic: the version 1-10, or a refusal of any other head.
int ReadSaveHead(KWTCSaveReader& reader);
// The campaign block, converted from the older versions' forms.
void ReadSaveCampaign(KWTCSaveReader& reader, int version, KWTCCampaignData& campaign);
