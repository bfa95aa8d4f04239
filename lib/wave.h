// One wave file held whole in memory, with its format record and sample data found in place.
#pragma once

#include <string>

#include "platform/sound.h"

class tqCWave {
 public:
  // Reads the whole file; a file that cannot be read throws tqCFileError, one that is no RIFF WAVE file
  // with its "fmt " chunk first throws tqCDataFileError naming the file.
  explicit tqCWave(const char* fileName);
  ~tqCWave();
  tqCWave(const tqCWave&) = delete;
  tqCWave& operator=(const tqCWave&) = delete;

  // The "fmt " chunk's record at offset 20 (fields past a short chunk read 0).
  const WAVEFORMATEX* GetFormat() const { return &format_; }
  // The "data" chunk's contents; null and 0 when the file has none. A chunk that claims more bytes than
  // the file holds is cut at the end of the file.
  const BYTE* GetData() const;
  DWORD GetDataSize() const;
  const std::string& GetFileName() const { return fileName_; }

 private:
  std::string fileName_;
  BYTE* image_ = nullptr;
  DWORD size_ = 0;
  WAVEFORMATEX format_{};
  DWORD dataOffset_ = 0;  // 0: no data chunk
  DWORD dataSize_ = 0;
};
