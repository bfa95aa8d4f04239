// Ship names of shipname.dat per weapon, and how many of each weapon's names were given out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class tqCFile;

#pragma pack(push, 1)
struct KWTCShipName {
  std::uint16_t weaponId;
  char name[34];
};
#pragma pack(pop)
static_assert(sizeof(KWTCShipName) == 36);

class KWTCShipNameList {
 public:
  // Empties the list and reads shipname.dat from the program folder; a missing file leaves it
  // empty. A damaged line throws a tqCDataFileError naming the file and line; a name longer than
  // 33 bytes is cut at a character boundary.
  void Load();
  // Appends the names of the weapon's entries, in file order.
  void ListNames(int weaponId, std::vector<std::string>& names) const;

  const std::vector<KWTCShipName>& GetEntries() const { return entries_; }

 private:
  std::vector<KWTCShipName> entries_;
};

// Ship names given out per weapon; saved with the game.
class KWTCShipNameUse {
 public:
  struct Entry {
    std::uint16_t weaponId;
    std::uint16_t uses;
  };

  // The weapon's count, 0 without an entry.
  int GetUses(int weaponId) const;
  // Count + 1, or a new entry with count 1 at the end.
  void AddUse(int weaponId);
  void Clear() { entries_.clear(); }

  // The save block: signed 32-bit entry count, signed 32-bit entry size (4), then the entries.
  void Save(tqCFile& file) const;
  // Reads the block with the entry size found in the file (a smaller entry leaves the rest zero).
  // A count or size that does not fit the file throws a tqCDataFileError and changes nothing.
  void Load(tqCFile& file, const char* fileName);

  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
