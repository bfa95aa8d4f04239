// The battle-graphics table of rf\unitdata.dat: one record of battle-scene data per weapon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KWTCGameState;

constexpr int kRealFightArmGroups = 6;

#pragma pack(push, 1)
// How one arm slot looks in the battle scene: its effect, the infantry picture set and two points
// of the figure (the muzzle and a second point) in picture pixels.
struct KWTCRealFightArmGroup {
  std::uint8_t effectKind;  // 0 none, 1-74
  std::uint8_t pictureSet;
  std::int16_t muzzleX;
  std::int16_t secondX;
  std::int16_t muzzleY;
  std::int16_t secondY;
};
static_assert(sizeof(KWTCRealFightArmGroup) == 10);

// 17 signed 32-bit values: value 0 holds the weapon id in its low 16 bits and the motion type in
// its third byte, values 1-15 the six arm groups, value 16 the picture id.
struct KWTCRealFightUnit {
  std::uint16_t weaponId;
  std::uint8_t motionType;
  std::uint8_t spare;
  KWTCRealFightArmGroup armGroups[kRealFightArmGroups];
  std::int32_t pictureId;
};
#pragma pack(pop)
static_assert(sizeof(KWTCRealFightUnit) == 68);

class KWTCRealFightUnitTable {
 public:
  static constexpr std::uint32_t kHeaderSize = 16;
  static constexpr int kIdMapSize = 10000;

  // Empty, every map entry 0.
  KWTCRealFightUnitTable();

  // Mode 0 reads rf\unitdata.dat when it exists (an error is shown in its own message box and
  // ends the reading; what was read stays), then gives every weapon of the game object (null:
  // the program's one) without a record a record with its id as weapon and picture id. Any other
  // mode does nothing.
  void Load(int mode, const KWTCGameState* game = nullptr);

  // Weapon id -> position + 1 (0 = none); ids outside 0-9999 are never stored and read as 0.
  void SetIndex(int weaponId, int positionPlusOne);
  int GetIndex(int weaponId) const;
  // The weapon's record; an id without one gives an all-zero record.
  const KWTCRealFightUnit& GetRecord(int weaponId) const;

  const std::vector<KWTCRealFightUnit>& GetRecords() const { return records_; }

  static void GetDataPath(std::string& path);

 private:
  // Reads the file's records; throws a tqCDataFileError for a damaged file.
  void ReadFile(const std::string& path);
  void Append(const KWTCRealFightUnit& record);

  std::vector<KWTCRealFightUnit> records_;
  std::vector<std::uint16_t> idMap_;
};
