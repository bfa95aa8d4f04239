// Binary list files: a 32-bit record size R, then records of R bytes each.
#include "model/binary_list_file.h"

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "platform/files.h"

// Reads and writes lists of fixed-size records behind a four-byte little-endian record size.
// Reading accepts a stored size smaller than the caller's and widens each record with zeros, while
// writing always stores the caller's full size. Both report failure by throwing a pointer to an
// error object, so a handler has to catch the pointer type.
std::vector<std::vector<std::uint8_t>> ReadBinaryListRecords(const char* path, std::size_t recordSize) {
  std::vector<std::vector<std::uint8_t>> records;
  if (!FileExists(path)) return records;
  tqCFile file(path, 0);
  DWORD size = file.GetSize();
  if (size < 4) throw new tqCDataFileError(path, "ファイルが短すぎます（レコード長がありません）");
  std::uint8_t header[4];
  file.Read(header, 4);
  // The top byte is made unsigned before its shift, since a promoted int could run into the sign
  // bit. A value with the highest bit set turns negative here and is refused below.
  std::int32_t stored = static_cast<std::int32_t>(header[0] | header[1] << 8 | header[2] << 16 |
                                                  static_cast<std::uint32_t>(header[3]) << 24);
  if (stored <= 0 || static_cast<std::size_t>(stored) > recordSize) {
    throw new tqCDataFileError(
        path, "レコード長 " + std::to_string(stored) + " が正しくありません（1～" + std::to_string(recordSize) + "）");
  }
  // Only whole records after the header count: a partial record at the end is not read.
  std::size_t count = (size - 4) / static_cast<std::size_t>(stored);
  // Measured with recordSize, not the stored size, because that is what each record takes in
  // memory: at 64 bytes the limit is 262144 records.
  if (count > kBinaryListBytesLimit / recordSize) {
    throw new tqCDataFileError(path, "レコードが多すぎます（" + std::to_string(count) + " 件）");
  }
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Stored records of 8 bytes read into 12 leave the last 4 bytes zero.
    std::vector<std::uint8_t> record(recordSize, 0);
    file.Read(record.data(), static_cast<DWORD>(stored));
    records.push_back(std::move(record));
  }
  return records;
}

void WriteBinaryListRecords(const char* path, std::size_t recordSize, const std::vector<const void*>& records) {
  // The list is built beside the target, so the existing file stays whole until the move replaces
  // it.
  std::string temporary = MakeTemporaryPath(path);
  {
    tqCFile file(temporary.c_str(), 1);
    std::uint32_t size = static_cast<std::uint32_t>(recordSize);
    std::uint8_t header[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                              static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    file.Write(header, 4);
    for (const void* record : records) file.Write(record, static_cast<DWORD>(recordSize));
    // Closed before the move, which needs the finished file without an open handle on it.
    file.Close();
  }
  if (!MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    throw new tqCFileError(2, nullptr);
  }
}
