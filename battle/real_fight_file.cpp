// Whole-file reads of the battle scene's rf folder.
#include "battle/real_fight_file.h"

#include "lib/error.h"
#include "lib/file.h"

bool ReadRealFightFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  try {
    tqCFile file(path.c_str(), 0);
    const DWORD size = file.GetSize();
    bytes.resize(size);
    if (size > 0) file.Read(bytes.data(), size);
  } catch (tqCError* error) {
    // Errors arrive as pointers, so the handler frees them here, and clearing the bytes drops a
    // buffer already sized for a failed read.
    delete error;
    bytes.clear();
    return false;
  }
  return true;
}
