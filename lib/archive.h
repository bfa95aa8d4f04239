// The picture archive: numbered entries, each a whole BMP file image, stored plain or run-length coded, in
// the "ARCVE Ver1.00" (directory) or "ARCVE2 ver.00" (offset table and chunks) layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/file.h"

class tqCArchive : public tqCFile {
 public:
  // Layouts told by the 16-byte header: 0 "ARCVE2 ver.00", 1 "ARCVE Ver1.00", 2 anything else.
  enum Form { kChunked = 0, kDirectory = 1, kUnknown = 2 };
  // Entries are decoded in memory; no picture of the game comes near this.
  static constexpr std::size_t kLargestEntry = std::size_t{1} << 26;

  // Opens the archive for reading (the file's own error when it cannot) and reads its header.
  explicit tqCArchive(const char* fileName);

  int GetForm() const { return form_; }

  // Decodes entry index (0 the first) and points bytes at it; answers the number of bytes. The bytes stay
  // valid until the next ReadEntry. An unknown layout answers 0 and leaves bytes alone. An index outside
  // the archive, or sizes and offsets that the file does not hold, throw a tqCFileError (code 1) naming
  // the file.
  DWORD ReadEntry(int index, const std::uint8_t** bytes);

  // Expands runs of method 0 (byte units) or 1 (16-bit little-endian units): v v c stands for c copies of v,
  // a lone v for one. count is in units, and so is the answer; with a null destination it only counts.
  // Never writes more than capacity units; answers capacity + 1 when the runs would go beyond it.
  static std::size_t DecodeRuns(std::uint8_t* destination, const std::uint8_t* source, int method, std::size_t count,
                                std::size_t capacity);

 private:
  void ReadHeader();
  DWORD ReadDirectoryEntry(int index);
  DWORD ReadChunkedEntry(int index);
  // Reads count bytes at offset, which must lie within the file.
  void ReadAt(std::uint64_t offset, void* buffer, std::size_t count);
  // The decoded size of one stored block of bytes, or of its runs.
  std::size_t DecodedSize(const std::uint8_t* data, std::size_t bytes, int method);
  // Decodes into the buffer at the output position; answers the bytes produced.
  std::size_t DecodeInto(std::uint8_t* out, std::size_t room, const std::uint8_t* data, std::size_t bytes, int method);
  [[noreturn]] void Damaged() const;

  std::string name_;
  DWORD fileSize_ = 0;
  int form_ = kUnknown;
  std::vector<std::uint8_t> decoded_;
};
