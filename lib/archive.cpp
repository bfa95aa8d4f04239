// The picture archive reader: both layouts, run-length entries, every offset and size checked against the file.
#include "lib/archive.h"

#include <cstring>

#include "lib/error.h"
#include "platform/files.h"

namespace {

// Reads numbered entries out of an archive file into one memory buffer, telling two layouts apart
// by the header. ReadEntry picks the reader for the layout, and that reader fetches stored bytes
// through ReadAt, which checks each range against fileSize_. Run-length data is decoded in two
// passes: DecodedSize counts, then DecodeInto writes into decoded_, sized from that count. The
// constructor must set fileSize_ before ReadHeader, and a new entry replaces decoded_, so pointers
// handed out earlier die with it.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::uint64_t kDirectoryStart = 20;
constexpr std::uint64_t kDirectoryEntryBytes = 16;
constexpr std::uint64_t kChunkHeaderBytes = 3;

std::uint32_t Read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

bool IsRunMethod(int method) { return method == 0 || method == 1; }

}  // namespace

tqCArchive::tqCArchive(const char* fileName) : tqCFile(fileName, 0), name_(fileName) {
  fileSize_ = GetSize();
  ReadHeader();
}

void tqCArchive::Damaged() const { throw new tqCFileError(1, name_.c_str()); }

void tqCArchive::ReadHeader() {
  // The seventeenth byte stays zero and ends the string for strcmp. Both marks have 13 characters,
  // so byte 13 must be zero to match, while bytes 14 and 15 do not count.
  char header[kHeaderBytes + 1] = {};
  form_ = kUnknown;
  if (fileSize_ < kHeaderBytes) return;
  ReadAt(0, header, kHeaderBytes);
  if (std::strcmp(header, "ARCVE2 ver.00") == 0) {
    form_ = kChunked;
  } else if (std::strcmp(header, "ARCVE Ver1.00") == 0) {
    form_ = kDirectory;
  }
}

void tqCArchive::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
  // The offset is tested first, so the subtraction after it cannot wrap.
  if (offset > fileSize_ || count > fileSize_ - offset) Damaged();
  Seek(static_cast<LONG>(offset), FILE_BEGIN);
  if (count != 0) Read(buffer, static_cast<DWORD>(count));
}

// Byte units 5 5 4 7 trace as: 5 is emitted, the equal unit makes 4 a length, 3 more copies
// follow, then 7 stands alone, 5 units in all. The value after a length is not compared with the
// run before, so 5 5 4 5 5 2 gives six copies of 5. A length of 0 or 1 adds nothing to the copy
// already out.
std::size_t tqCArchive::DecodeRuns(std::uint8_t* destination, const std::uint8_t* source, int method, std::size_t count,
                                   std::size_t capacity) {
  const std::size_t unitBytes = method == 1 ? 2 : 1;
  auto unit = [&](std::size_t at) -> unsigned {
    return unitBytes == 1 ? source[at] : static_cast<unsigned>(source[2 * at] | (source[2 * at + 1] << 8));
  };
  std::size_t produced = 0;
  auto emit = [&](unsigned value, std::size_t copies) {
    // produced is at most capacity here, so the difference cannot wrap. A run that does not fit
    // writes nothing, but the runs before it stay written.
    if (copies > capacity - produced) {
      produced = capacity + 1;
      return false;
    }
    if (destination != nullptr) {
      for (std::size_t i = 0; i < copies; ++i) {
        std::uint8_t* at = destination + (produced + i) * unitBytes;
        at[0] = static_cast<std::uint8_t>(value);
        if (unitBytes == 2) at[1] = static_cast<std::uint8_t>(value >> 8);
      }
    }
    produced += copies;
    return true;
  };
  if (count == 0) return 0;
  unsigned value = unit(0);
  std::size_t position = 1;
  while (true) {
    if (!emit(value, 1)) return produced;
    if (position >= count) break;
    if (unit(position) == value) {
      // A run mark with no length after it ends the input: the lone value stands.
      if (position + 1 >= count) break;
      unsigned length = unit(position + 1);
      if (length > 1 && !emit(value, length - 1)) return produced;
      position += 2;
      if (position >= count) break;
    }
    value = unit(position);
    ++position;
  }
  return produced;
}

std::size_t tqCArchive::DecodedSize(const std::uint8_t* data, std::size_t bytes, int method) {
  if (!IsRunMethod(method)) return bytes;
  // 16-bit runs are counted in units: an odd byte cannot belong to one.
  if (method == 1 && bytes % 2 != 0) Damaged();
  const std::size_t unitBytes = method == 1 ? 2 : 1;
  // The null destination makes this a count only. For method 1 the limit is 33554432 units, and an
  // answer one above it means damage.
  std::size_t units = DecodeRuns(nullptr, data, method, bytes / unitBytes, kLargestEntry / unitBytes);
  if (units > kLargestEntry / unitBytes) Damaged();
  return units * unitBytes;
}

std::size_t tqCArchive::DecodeInto(std::uint8_t* out, std::size_t room, const std::uint8_t* data, std::size_t bytes,
                                   int method) {
  if (!IsRunMethod(method)) {
    if (bytes > room) Damaged();
    if (bytes != 0) std::memcpy(out, data, bytes);
    return bytes;
  }
  // This division would drop an odd last byte; both readers call DecodedSize first, which refuses
  // such a block.
  const std::size_t unitBytes = method == 1 ? 2 : 1;
  std::size_t units = DecodeRuns(out, data, method, bytes / unitBytes, room / unitBytes);
  if (units > room / unitBytes) Damaged();
  return units * unitBytes;
}

DWORD tqCArchive::ReadEntry(int index, const std::uint8_t** bytes) {
  if (form_ == kUnknown) return 0;
  decoded_.clear();
  decoded_.shrink_to_fit();
  // A negative index would wrap in the unsigned offset sums: in the directory layout -1 gives 20 -
  // 16 = 4, inside the header, which ReadAt would accept.
  if (index < 0) Damaged();
  DWORD size = form_ == kDirectory ? ReadDirectoryEntry(index) : ReadChunkedEntry(index);
  *bytes = decoded_.data();
  return size;
}

DWORD tqCArchive::ReadDirectoryEntry(int index) {
  std::uint8_t entry[kDirectoryEntryBytes];
  ReadAt(kDirectoryStart + kDirectoryEntryBytes * static_cast<std::uint64_t>(index), entry, sizeof entry);
  int method = entry[0];
  std::uint32_t decodedSize = Read32(entry + 4), storedSize = Read32(entry + 8), offset = Read32(entry + 12);
  if (decodedSize > kLargestEntry || offset > fileSize_ || storedSize > fileSize_ - offset) Damaged();
  std::vector<std::uint8_t> stored(storedSize);
  ReadAt(offset, stored.data(), storedSize);
  if (!IsRunMethod(method)) {
    // Stored as is: the stored bytes are the entry, whatever the directory says it decodes to.
    decoded_ = std::move(stored);
    return static_cast<DWORD>(decoded_.size());
  }
  // Counted first, so that a directory size that the runs do not fill is found before anything is written.
  if (DecodedSize(stored.data(), stored.size(), method) != decodedSize) Damaged();
  decoded_.resize(decodedSize);
  DecodeInto(decoded_.data(), decoded_.size(), stored.data(), stored.size(), method);
  return decodedSize;
}

DWORD tqCArchive::ReadChunkedEntry(int index) {
  std::uint8_t offsets[8];
  // Entry i runs from offset i to offset i + 1, so two neighbours are read together: index 2 reads
  // 8 bytes at 24. The last entry needs an offset after it.
  ReadAt(kHeaderBytes + 4 * static_cast<std::uint64_t>(index), offsets, sizeof offsets);
  std::uint64_t start = Read32(offsets), end = Read32(offsets + 4);
  if (start > end || end > fileSize_) Damaged();
  // The whole entry is read once; both passes walk its chunks in memory.
  std::vector<std::uint8_t> stored(static_cast<std::size_t>(end - start));
  ReadAt(start, stored.data(), stored.size());
  // A chunk is a 16-bit little-endian length, a method byte and that many stored bytes: 04 00 00
  // 05 05 04 07 is one method 0 chunk that decodes to 5 bytes. One or two bytes left at the end
  // count as damage.
  auto walk = [&](auto&& chunk) {
    std::size_t position = 0;
    while (position < stored.size()) {
      if (stored.size() - position < kChunkHeaderBytes) Damaged();
      std::size_t length = stored[position] | (stored[position + 1] << 8);
      int method = stored[position + 2];
      position += kChunkHeaderBytes;
      if (stored.size() - position < length) Damaged();
      chunk(stored.data() + position, length, method);
      position += length;
    }
  };
  std::size_t total = 0;
  walk([&](const std::uint8_t* data, std::size_t length, int method) {
    total += DecodedSize(data, length, method);
    if (total > kLargestEntry) Damaged();
  });
  decoded_.resize(total);
  std::size_t produced = 0;
  walk([&](const std::uint8_t* data, std::size_t length, int method) {
    produced += DecodeInto(decoded_.data() + produced, total - produced, data, length, method);
  });
  return static_cast<DWORD>(total);
}
