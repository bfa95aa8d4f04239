// The custom colours of cstmcl.dat: built-in hues, reading and writing the 20 entries.
#include "model/lists/custom_colors.h"

#include <cstring>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "platform/files.h"

namespace {

// Keeps a table of 20 colour entries and moves it between a fixed-size binary file and `entries_`.
// Load decodes and checks the whole file before it touches the table, or fills in the built-in
// hues when there is no file. Save writes the same layout, three 16-bit values per entry, but to
// the program folder, whichever folder Load was given. The index is checked on each access, so a
// bad one reads as zeros and changes nothing.
constexpr const char* kFileName = "cstmcl.dat";

// Hues of entries 0-11 when there is no file; entry 4 (camp 0) keeps the pictures' own blue.
const std::int16_t kBuiltInHues[kBuiltInColorCount] = {140, 105, 165, 175, 0, 130, 255, 200, 60, 330, 170, 80};

// Static storage lets GetEntry return a reference to it when the index is out of range.
const KWTCCustomColor kNoColor = {0, 0, 0};

// Low byte first: 0x2C, 0x01 gives 0x012C = 300. The cast restores negative values, so 0xFE, 0xFF
// gives -2.
std::int16_t GetInt16(const std::uint8_t* bytes) { return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8); }

void PutInt16(std::uint8_t* bytes, std::int16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

KWTCCustomColors::KWTCCustomColors() { std::memset(entries_, 0, sizeof entries_); }

void KWTCCustomColors::Load(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += kFileName;
  if (!FileExists(path.c_str())) {
    // Entries 12-19 are not touched here; they stay zero after construction or keep what was set
    // before.
    for (int i = 0; i < kBuiltInColorCount; ++i) entries_[i] = GetDefault(i);
    return;
  }
  tqCFile file(path.c_str(), 0);
  DWORD size = file.GetSize();
  if (size != kFileSize) {
    throw new tqCDataFileError(path.c_str(), "ファイルの長さが " + std::to_string(size) + " バイトです（" +
                                                 std::to_string(kFileSize) + " バイトのはずです）");
  }
  std::uint8_t bytes[kFileSize];
  file.Read(bytes, kFileSize);
  // Filled apart from `entries_`, so that a bad hue late in the file cannot leave the table half
  // replaced.
  KWTCCustomColor read[kCustomColorCount];
  for (int i = 0; i < kCustomColorCount; ++i) {
    const std::uint8_t* at = bytes + i * sizeof(KWTCCustomColor);
    read[i] = {GetInt16(at), GetInt16(at + 2), GetInt16(at + 4)};
    if (read[i].hue < 0 || read[i].hue > 359) {
      throw new tqCDataFileError(path.c_str(), "色 " + std::to_string(i) + " の色相 " + std::to_string(read[i].hue) +
                                                   " が範囲外です（0～359）");
    }
  }
  std::memcpy(entries_, read, sizeof entries_);
}

void KWTCCustomColors::Save() const {
  std::string path;
  MakeDataPath(path, kFileName, kDataPathProgram);
  std::uint8_t bytes[kFileSize];
  for (int i = 0; i < kCustomColorCount; ++i) {
    std::uint8_t* at = bytes + i * sizeof(KWTCCustomColor);
    PutInt16(at, entries_[i].hue);
    PutInt16(at + 2, entries_[i].second);
    PutInt16(at + 4, entries_[i].third);
  }
  std::string temporary = MakeTemporaryPath(path.c_str());
  try {
    tqCFile file(temporary.c_str(), 1);
    file.Write(bytes, kFileSize);
    // Closed before the move below, which can fail while the file is still open.
    file.Close();
  } catch (tqCError*) {
    DeleteFileA(temporary.c_str());
    throw;
  }
  if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    throw new tqCFileError(2, nullptr);
  }
}

const KWTCCustomColor& KWTCCustomColors::GetEntry(int index) const {
  if (index < 0 || index >= kCustomColorCount) return kNoColor;
  return entries_[index];
}

// The hue is stored unchecked; callers keep it within 0-359, because Load refuses a saved file
// with any other.
void KWTCCustomColors::SetEntry(int index, const KWTCCustomColor& entry) {
  if (index < 0 || index >= kCustomColorCount) return;
  entries_[index] = entry;
}

KWTCCustomColor KWTCCustomColors::GetDefault(int index) {
  if (index < 0 || index >= kBuiltInColorCount) return kNoColor;
  return {kBuiltInHues[index], 0, 0};
}
