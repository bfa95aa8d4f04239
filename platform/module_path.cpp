// The executable's path in the game's form (GetModuleFileNameA) and the C library's _splitpath.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/sjis.h"

namespace platform {

ModulePath GameModulePath() {
  std::string hostPath = ExecutablePath();
  // The folder keeps every character of its host path through its game form.
  return {GamePath(ProgramFolder()), Utf8ToSjis(hostPath.substr(hostPath.rfind('/') + 1))};
}

}  // namespace platform

DWORD GetModuleFileNameA(HMODULE /*module*/, LPSTR path, DWORD size) {
  if (path == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const platform::ModulePath module = platform::GameModulePath();
  std::string full = module.folder + module.name;
  // '/' (0x2F) is never the trail byte of a double-byte character, so each one is a separator.
  for (char& c : full) {
    if (c == '/') c = '\\';
  }
  if (full.size() < size) {
    std::memcpy(path, full.c_str(), full.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(full.size());
  }
  // Cut to size - 1 bytes (at a character boundary); Windows then answers the size.
  platform::CopySjisField(path, size, full);
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

namespace {

// Copies a piece of a path into a caller's field of the given size, cut at a character boundary.
void CopyPiece(char* out, std::size_t size, std::string_view piece) {
  if (out == nullptr) return;
  std::size_t length = platform::SjisCutLength(piece, size - 1);
  if (length > 0) std::memcpy(out, piece.data(), length);
  out[length] = '\0';
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  std::string_view whole = path == nullptr ? std::string_view() : std::string_view(path);
  // The folder ends at the last separator, the extension starts at the last '.' after it; a
  // trail byte equal to '\' is part of its character.
  std::size_t nameStart = 0;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(whole[i])) && i + 1 < whole.size()) {
      ++i;
    } else if (whole[i] == '\\' || whole[i] == '/') {
      nameStart = i + 1;
      dot = std::string_view::npos;
    } else if (whole[i] == '.') {
      dot = i;
    }
  }
  std::size_t extStart = dot == std::string_view::npos ? whole.size() : dot;
  CopyPiece(drive, _MAX_DRIVE, {});  // Linux paths have no drive
  CopyPiece(dir, _MAX_DIR, whole.substr(0, nameStart));
  CopyPiece(fname, _MAX_FNAME, whole.substr(nameStart, extStart - nameStart));
  CopyPiece(ext, _MAX_EXT, whole.substr(extStart));
}
