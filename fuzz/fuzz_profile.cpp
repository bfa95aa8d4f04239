// Fuzz target of the settings file: the settings-file functions and the game's options reading it, and writing keys.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lib/file.h"
#include "model/game_options.h"
#include "platform/profile.h"

namespace {

// Reads into a buffer of exactly size bytes, so that a write past it is caught.
void ReadInto(const char* section, const char* key, DWORD size, const char* file) {
  auto buffer = std::make_unique<char[]>(size);
  const DWORD copied = GetPrivateProfileStringA(section, key, "既定値", buffer.get(), size, file);
  if (size != 0 && copied >= size) fuzz_support::Fail("a settings read answers more than fits its buffer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The settings file of this program, which the game's options read too.
  fuzz_support::WriteInput(fuzz_support::SettingsFileName(), data, size);
  std::string path;
  tqCProfile::GetIniPath(path);
  const char* file = path.c_str();

  // The section list, then the keys of its first section, in buffers large and tiny.
  char sections[4096];
  GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, file);
  const std::string first = sections;
  char keys[4096];
  GetPrivateProfileStringA(first.c_str(), nullptr, "", keys, sizeof keys, file);
  const std::string firstKey = keys;
  for (DWORD tiny : {0u, 1u, 2u, 3u}) {
    ReadInto(nullptr, nullptr, tiny, file);
    ReadInto(first.c_str(), nullptr, tiny, file);
    ReadInto(first.c_str(), firstKey.c_str(), tiny, file);
  }

  // Values of keys the game reads, as text and as numbers.
  ReadInto("Environment", "ShowFight", 260, file);
  ReadInto(first.c_str(), firstKey.c_str(), 260, file);
  GetPrivateProfileIntA(first.c_str(), firstKey.c_str(), -1, file);
  GetPrivateProfileIntA("Environment", "TroopListOption", 7, file);
  // The game's own options, read through the settings keys.
  KWTCGameOptions options;
  options.Read();

  // Writing keeps every other line: set a key, delete one key and one section, and read back.
  WritePrivateProfileStringA("Environment", "ShowFight", "3", file);
  char value[16];
  GetPrivateProfileStringA("Environment", "ShowFight", "", value, sizeof value, file);
  if (std::strcmp(value, "3") != 0) fuzz_support::Fail("a written settings key does not read back");
  WritePrivateProfileStringA(first.c_str(), "新しい鍵", "値", file);
  if (!firstKey.empty()) WritePrivateProfileStringA(first.c_str(), firstKey.c_str(), nullptr, file);
  WritePrivateProfileStringA(first.c_str(), nullptr, nullptr, file);

  // A section's key lines in buffers large and tiny, then the options written back in one rewrite.
  for (DWORD tiny : {1u, 2u, 3u, 4096u}) {
    auto buffer = std::make_unique<char[]>(tiny);
    const DWORD copied = GetPrivateProfileSectionA("Environment", buffer.get(), tiny, file);
    if (copied >= tiny) fuzz_support::Fail("a section read answers more than fits its buffer");
  }
  options.showFight = 0;
  options.waveVolume = -42;
  if (!options.Write()) fuzz_support::Fail("the options cannot be written back");
  KWTCGameOptions back;
  back.Read();
  if (back.showFight != 0 || back.waveVolume != -42) fuzz_support::Fail("written options do not read back");
  return 0;
}
