// The anthem list of anthem.lst and the extra music files of the bgm\ folder, kept by the game object.
#include "model/lists/anthem_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/name_tables.h"
#include "model/text_file_reader.h"
#include "platform/files.h"

namespace {
// The anthem file when anthem.lst names none.
constexpr const char* kFallbackAnthem = "Japan1.wav";
}  // namespace

bool IsMidiFileName(const char* name) {
  std::size_t length = std::strlen(name);
  if (length <= 4) return false;
  const char* extension = name + length - 4;
  return extension[0] == '.' && (extension[1] | 0x20) == 'm' && (extension[2] | 0x20) == 'i' &&
         (extension[3] | 0x20) == 'd';
}

void KWTCGameState::LoadAnthems() {
  anthemNames.clear();
  anthemFiles.clear();
  std::string path;
  MakeDataPath(path, "anthem.lst", kDataPathProgram);
  if (!FileExists(path.c_str())) return;
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, sizeof line);
    std::vector<char*> fields;
    if (SplitCsvLine(line, fields) != 2) continue;
    std::string file = fields[1];
    LowercaseAscii(file);
    anthemNames.push_back(fields[0]);
    anthemFiles.push_back(std::move(file));
  }
}

void KWTCGameState::GetAnthemFile(int anthem, std::string& file) const {
  if (anthemFiles.empty()) {
    file = kFallbackAnthem;
    return;
  }
  if (anthem < 0) anthem = 0;
  std::size_t index = std::min(static_cast<std::size_t>(anthem), anthemFiles.size() - 1);
  file = anthemFiles[index];
}

bool KWTCGameState::IsAnthemFile(const char* path) const {
  for (const std::string& file : anthemFiles) {
    if (file == path) return true;
  }
  return false;
}

void KWTCGameState::ListBgmFiles() {
  musicNames.clear();
  musicPaths.clear();
  // The search gives the files sorted by name, so a music number stays the same file from one
  // machine to the next.
  for (const char* pattern : {"*.wav", "*.mid"}) {
    std::string search;
    MakeDataPath(search, pattern, kDataPathMusic);
    WIN32_FIND_DATAA found;
    HANDLE handle = FindFirstFileA(search.c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE) continue;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      std::string name = found.cFileName;
      LowercaseAscii(name);
      std::string musicPath = std::string(DataPathSubfolder(kDataPathMusic)) + name;
      if (IsAnthemFile(musicPath.c_str())) continue;
      musicNames.push_back(std::move(name));
      musicPaths.push_back(std::move(musicPath));
    } while (FindNextFileA(handle, &found));
    FindClose(handle);
  }
}
