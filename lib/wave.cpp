// The wave file image: read once, the chunk walk kept inside the image.
#include "lib/wave.h"

#include <algorithm>
#include <cstring>

#include "lib/error.h"
#include "lib/file.h"

namespace {

// Loads a wave file into one block of memory and notes where its samples lie. The constructor
// reads the image, checks its marks, copies the format record, then walks the chunks until it
// meets "data". GetData points into that block, so its result is good only while the object lives.
DWORD Little32(const BYTE* at) {
  return static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) | (static_cast<DWORD>(at[2]) << 16) |
         (static_cast<DWORD>(at[3]) << 24);
}

}  // namespace

tqCWave::tqCWave(const char* fileName) : fileName_(fileName != nullptr ? fileName : "") {
  tqCFile file(fileName, 0);
  size_ = file.GetSize();
  image_ = new BYTE[size_ == 0 ? 1 : size_];
  try {
    file.Read(image_, size_);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the image is freed here and in refuse.
    delete[] image_;
    throw;
  }
  auto refuse = [&](const char* reason) {
    delete[] image_;
    image_ = nullptr;
    throw new tqCDataFileError(fileName, reason);
  };
  if (size_ < 20 || std::memcmp(image_, "RIFF", 4) != 0 || std::memcmp(image_ + 8, "WAVE", 4) != 0) {
    refuse("not a RIFF WAVE file");
  }
  if (std::memcmp(image_ + 12, "fmt ", 4) != 0) refuse("the first chunk is not the format chunk");
  DWORD formatSize = Little32(image_ + 16);
  if (formatSize < 16 || formatSize > size_ - 20) refuse("the format chunk is damaged");
  std::memcpy(&format_, image_ + 20, std::min<DWORD>(formatSize, sizeof format_));
  // Chunks follow each other unpadded; every header read stays inside the image.
  DWORD at = 20 + formatSize;
  while (at <= size_ - 8) {
    DWORD chunkSize = Little32(image_ + at + 4);
    if (std::memcmp(image_ + at, "data", 4) == 0) {
      dataOffset_ = at + 8;
      dataSize_ = std::min<DWORD>(chunkSize, size_ - dataOffset_);
      break;
    }
    // A chunk reaching past the end stops the walk. Comparing with the bytes left, rather than
    // adding first, keeps a huge chunkSize from wrapping at round to an earlier offset.
    if (chunkSize > size_ - at - 8) break;
    at += 8 + chunkSize;
  }
}

tqCWave::~tqCWave() { delete[] image_; }

const BYTE* tqCWave::GetData() const { return dataOffset_ == 0 ? nullptr : image_ + dataOffset_; }

DWORD tqCWave::GetDataSize() const { return dataSize_; }
