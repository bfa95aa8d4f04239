// The custom colours of cstmcl.dat: the hue by which each camp's unit and building pictures are turned.
#pragma once

#include <cstdint>
#include <string>

constexpr int kCustomColorCount = 20;
constexpr int kBuiltInColorCount = 12;
// Entry country + 4 is the colour of camp 0-7 (buildings of owner o use entry o + 3, the same one).
constexpr int kFirstCountryColor = 4;

#pragma pack(push, 1)
// The hue angle 0-359 of the recolour filter and two values handed to it unchanged.
struct KWTCCustomColor {
  std::int16_t hue;
  std::int16_t second;
  std::int16_t third;
};
#pragma pack(pop)
static_assert(sizeof(KWTCCustomColor) == 6);

class KWTCCustomColors {
 public:
  // cstmcl.dat holds exactly the 20 entries.
  static constexpr std::uint32_t kFileSize = kCustomColorCount * sizeof(KWTCCustomColor);

  // Every entry (0, 0, 0).
  KWTCCustomColors();

  // Reads cstmcl.dat from the folder (the program folder at start-up). A missing file sets
  // entries 0-11 to the built-in colours; a file of any size but 120 bytes, or a hue outside
  // 0-359, throws a tqCDataFileError and leaves the entries as they were.
  void Load(const std::string& folder);
  // Writes the 120 bytes to cstmcl.dat in the program folder through a temporary file, so that a
  // failed write leaves the previous file whole; a failure throws a tqCFileError.
  void Save() const;

  // Entries 0-19; any other index reads as (0, 0, 0) and is not written.
  const KWTCCustomColor& GetEntry(int index) const;
  void SetEntry(int index, const KWTCCustomColor& entry);
  // The built-in colour of entries 0-11; (0, 0, 0) for the others, which have none.
  static KWTCCustomColor GetDefault(int index);

 private:
  KWTCCustomColor entries_[kCustomColorCount];
};
