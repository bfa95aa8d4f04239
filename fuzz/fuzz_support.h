// Helpers of the fuzz targets: one temporary program folder per process, input files in it, and refusing damaged files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class KWTCGameData;

namespace fuzz_support {

// Host path of the process's temporary program folder, ending in '/'. The first call makes it,
// points the program folder there, silences message boxes and removes the folder at exit.
const std::string& ProgramFolder();

// The settings file's name in the program folder: the executable's name with ".ini".
std::string SettingsFileName();

// Writes the input to a file of the program folder (relative host path, folders made as needed)
// and answers its host path.
std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size);

// Copies a file of the compiled program folder into the temporary one under the same name.
void CopyBundled(const std::string& relative);

// Removes a file of the temporary program folder when it exists.
void Remove(const std::string& relative);

// Reports a broken promise of a reader (not caught by a sanitizer) and ends the run as a crash.
[[noreturn]] void Fail(const char* what);

// Runs a reader: a damaged file must be refused with a thrown tqCError, which is deleted here.
// Any other exception escapes and ends the run as a crash.
template <typename Reader>
void Refusing(Reader&& reader);

// A game object with the bundled land.dat, warm.dat, weapon.dat and producttype.dat loaded, made
// once per process; the readers that check ids against the data set use it.
const KWTCGameData& BundledData();

// A fresh game object, as cheap to destroy as it can be (it writes no settings back).
std::unique_ptr<KWTCGameData> NewGame();

// Copy the terrains and arms, the weapons, the production types of the bundled data into a
// fresh game object.
void TakeBundledTerrainAndArms(KWTCGameData& game);
void TakeBundledWeapons(KWTCGameData& game);
void TakeBundledProductTypes(KWTCGameData& game);

}  // namespace fuzz_support

#include "lib/error.h"

namespace fuzz_support {
// Counts the reader runs and refusals, reported when the process ends.
void CountRun(bool refused);
}  // namespace fuzz_support

template <typename Reader>
void fuzz_support::Refusing(Reader&& reader) {
  try {
    reader();
  } catch (tqCError* error) {
    delete error;
    CountRun(true);
    return;
  }
  CountRun(false);
}
