// Small helpers of the platform tests: UTF-8 literals as host text, and host paths in the game's form.
#pragma once

#include <string>
#include <string_view>

#include "platform/sjis.h"

namespace platform_testing {

// A u8"" literal as host (UTF-8) text; plain literals are compiled to Shift-JIS.
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A host path (UTF-8, '/') as the game writes it: Shift-JIS with '\' separators.
inline std::string GamePath(std::string_view hostPath) {
  std::string path = platform::Utf8ToSjis(hostPath);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace platform_testing
