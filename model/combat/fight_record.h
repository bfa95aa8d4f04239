// The fight record: attacker and defender of one fight with their arms, strengths and rates, and its operations.
#pragma once

#include <cstddef>
#include <cstdint>

class KWTCGameData;

// A side's country for a building target, and the fight side numbers.
constexpr int kFightBuildingCountry = 250;
constexpr int kFightAttacker = 0;
constexpr int kFightDefender = 1;
constexpr int kFightSideCount = 2;
// Strike order of a side without arms: it never fires first.
constexpr int kNoStrikeOrder = 100;
constexpr int kFightDisplayValueCount = 8;
constexpr int kFightStrengthCount = 10;

#pragma pack(push, 1)

// One side of a fight, 128 bytes stored as they stand.
struct KWTCFightSide {
  std::int16_t country;  // 0-8; 250 a building; -1 nothing to hit
  std::int16_t troop;    // troop index; for a building its cell as column + row × 256
  std::int16_t owner;    // the side's country (250 for a building)
  std::uint16_t weapon;
  std::int16_t slot;         // arms slot 0-4; -1 = the side does not fire
  std::int16_t strikeOrder;  // class of the slot's arms; 100 without; the lower fires first
  std::int32_t column;       // the side's cell (the attacker's firing cell)
  std::int32_t row;
  std::int16_t attack;
  std::int16_t avoidance;
  std::int16_t damagePerHit;
  std::int16_t mounts;
  std::int16_t units;  // live machines
  std::int16_t strengthsBefore[kFightStrengthCount];
  std::int16_t strengthsAfter[kFightStrengthCount];
  std::int16_t experienceBefore;
  std::int16_t experienceAfter;
  std::uint8_t moved;  // attacker: it fires after a move
  std::uint8_t aimed;  // defender: the attacker chose this target
  // For the battle panels: arm power against the opponent's kind, experience bonus, avoidance value
  // against the opponent's kind, experience bonus, 0, terrain avoidance of the cell, 0, support.
  std::int32_t displayValues[kFightDisplayValueCount];
  std::int16_t simulatedStrengths[kFightStrengthCount];
};
static_assert(sizeof(KWTCFightSide) == 128);
static_assert(offsetof(KWTCFightSide, column) == 12);
static_assert(offsetof(KWTCFightSide, strengthsBefore) == 30);
static_assert(offsetof(KWTCFightSide, moved) == 74);
static_assert(offsetof(KWTCFightSide, displayValues) == 76);
static_assert(offsetof(KWTCFightSide, simulatedStrengths) == 108);

// One fight: side 0 the attacker, side 1 the defender. A side number outside 0-1 is answered with
// nothing (0, false) and changes nothing. Operations that look at troops take the game object; null
// means the one game object of the program.
struct KWTCFightRecord {
  KWTCFightSide sides[kFightSideCount];

  // Fills a side from the troop (country 0-8) or, for country 250, from the building cell packed as
  // column + row × 256. A troop that does not exist leaves the side with nothing to hit (country -1).
  void FillSide(int side, int country, int troop, const KWTCGameData* game = nullptr);
  // Side 0 from the troop, firing from (column, row); moved: it fires after a move.
  void SetAttacker(int country, int troop, int column, int row, bool moved, const KWTCGameData* game = nullptr);
  void SetDefender(int country, int troop, const KWTCGameData* game = nullptr);
  // Reloads the side's units and both strength arrays from its troop.
  void LoadStrengths(int side, const KWTCGameData* game = nullptr);

  // The attacker's slot for the attack, and the defender's counter-fire slot when it sees the attacker.
  void ChooseArms(KWTCGameData* game = nullptr);
  // Strike orders, attack, avoidance, damage per hit and mounts of both sides (display values first).
  void ComputeRates(const KWTCGameData* game = nullptr);
  // For spread hits: the attacker's attack, mounts and half damage per hit, and the defender's avoidance.
  void ComputeAttackerRates(const KWTCGameData* game = nullptr);
  void FillDisplayValues(const KWTCGameData* game = nullptr);

  // The strengths each side is predicted to keep, the first striker firing first.
  void Simulate(const KWTCGameData* game = nullptr);
  void SimulateSide(int side, const KWTCGameData* game = nullptr);

  // Writes the side back to its troop: strengths, experience, fatigue, one round and the fought flag.
  void ApplyResult(int side, KWTCGameData* game = nullptr) const;

  bool IsBuildingSide(int side) const;
  bool IsTroopSide(int side) const;
  // The other side's strike order is strictly lower: this side fires after it.
  bool StrikesSecond(int side) const;
  // The name some callers use for StrikesSecond (true when the other side fires first).
  bool FiresFirst(int side) const { return StrikesSecond(side); }

  int CountUnitsBefore(int side) const;
  int CountUnitsAfter(int side) const;
  int CountUnitsSimulated(int side) const;
  // The troop's strength level computed with the side's strengths before / after.
  int StrengthBefore(int side, const KWTCGameData* game = nullptr) const;
  int StrengthAfter(int side, const KWTCGameData* game = nullptr) const;
};
static_assert(sizeof(KWTCFightRecord) == 256);

#pragma pack(pop)

// Firing of one side of the record. The hit rate is 1-100 for an attack above 0 (an attack of 0 or
// less is answered as it is); randomize draws one number.
int GetHitRate(const KWTCFightRecord& record, int side, bool randomize, KWTCGameData* game = nullptr);
// A per-hit damage drawn around the side's damage per hit, never above it.
int RollDamagePerHit(const KWTCFightRecord& record, int side, KWTCGameData* game = nullptr);
// The damage the side is expected to deal; 0 when the other side is no troop.
int GetDamageCap(const KWTCFightRecord& record, int side, const KWTCGameData* game = nullptr);
