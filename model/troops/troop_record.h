// The troop record: one unit on the map, stored byte for byte in maps and saves, and what needs no game object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/troops/troop_constants.h"
#include "model/troops/troop_mission.h"
#include "model/weapons/weapon.h"

#pragma pack(push, 1)

struct KWTCWaypoint {
  std::uint8_t column;
  std::uint8_t row;
};

// One troop, 166 bytes, little-endian, stored byte for byte. Zero bytes are a free slot. Code that reads
// and writes only the fields uses the record; the rules that look at the weapon, other troops or the rule
// switches are members of KWTCTroop (model/troops/troop.h), which adds no field.
struct KWTCTroopRecord {
  std::uint8_t state;  // low byte of the arrival word; 1 = on the map
  char name[kTroopNameSize];
  std::uint16_t weapon;
  std::uint8_t productionTurns;  // turns until a troop in production is delivered
  std::uint8_t column;
  std::uint8_t row;
  std::uint8_t armsSet;  // 0-3
  std::uint8_t unused42[2];
  std::uint16_t levelExperience;  // highest experience ever reached: decides the level
  std::uint16_t fuel;
  std::uint16_t flags;
  std::uint16_t experience;              // 0-2550
  std::uint16_t fatigue;                 // 0-50
  std::uint16_t cargo[kCargoSlotCount];  // carried troop index + 1; 0 = empty
  std::uint16_t carrier;                 // index + 1 of the troop this one rides in
  std::uint8_t unused80[4];
  std::int16_t carrierStrengthSeen;  // the carrier's strength sum when last looked at
  std::uint8_t unused86[4];
  std::uint16_t supplySource;  // troop or building index this troop last took supply from
  std::int16_t supplySourceKind;
  std::uint8_t unused94;
  std::uint8_t sightLimitBits;  // bit c: sees only 1 hex until country c's next turn
  std::uint8_t keyTroopBits;
  std::uint8_t unused97[3];
  std::uint8_t offMap;                   // high byte of the arrival word
  std::uint8_t strengths[kMaxMachines];  // per machine; 0 = lost or absent
  std::uint8_t unused111;
  KWTCTroopMission mission;
  std::uint8_t marching;  // 1 = follows its marching route on its own
  std::uint8_t unused125;
  KWTCWaypoint waypoints[kTroopWaypointCount];
  std::uint8_t waypointCount;
  std::uint8_t follow;              // 1 = the route ends at a followed troop
  std::uint16_t destinationColumn;  // or the followed troop's country
  std::uint16_t destinationRow;     // or the followed troop's index
  std::int16_t group;
  std::uint8_t fullMachines;  // machines when complete; 0 counts as 10
  std::uint8_t countdowns[kTroopCountdownCount];
  std::uint8_t unused156[2];
  std::uint16_t troopNumber;  // 1-based, unique within the country
  std::uint8_t ammunition[kArmsSlotCount];
  std::uint8_t unused165;

  // ---- Arrival word, flags and small state ----

  int GetArrival() const { return offMap * 256 + state; }
  bool IsSlotUsed() const { return state != 0 || offMap != 0; }
  bool IsOnMap() const { return offMap == 0 && state == 1; }
  bool HasFlag(std::uint16_t flag) const { return (flags & flag) != 0; }
  bool IsInProduction() const { return HasFlag(kTroopInProduction); }
  bool IsAboard() const { return HasFlag(kTroopAboard); }
  bool IsStored() const { return HasFlag(kTroopStored); }
  void SetActed() { flags |= kTroopActed; }
  // Marching byte, waypoints, waypoint count, follow flag, destination and group to 0.
  void ClearPendingOrder();
  // The record's name up to its NUL (never past the field).
  std::string GetName() const;

  // ---- Strength ----

  int SumUnitStrength() const;
  // Machines whose strength is not 0.
  int CountUnits() const;
  // Full machines (10 when 0) minus live machines.
  int GetMissingUnits() const;
  // Writes the positive values of ten strengths from machine 0 on, the rest 0; all 0 for null.
  void WriteUnitStrengths(const std::int16_t* strengths);

  // ---- Supply sources ----

  int GetSupplyTroop() const { return supplySourceKind == kSupplySourceTroop ? supplySource : -1; }
  int GetSupplyBase() const { return supplySourceKind == kSupplySourceBuilding ? supplySource : -1; }

  // ---- Cargo ----

  int GetCargo(int slot) const { return cargo[slot]; }
  void SetCargo(int slot, int troop) { cargo[slot] = static_cast<std::uint16_t>(troop + 1); }
  void ClearCargo(int slot) { cargo[slot] = 0; }
  bool HasAnyCargo() const;
  void UnloadCargo(int troop);

  // ---- Experience ----

  // Adds a signed amount × 3 / 2, kept within 0-2550; the level experience follows a rise.
  void AddExperience(int amount);
  // Experience := the larger of the value and the threshold of the level reached; answers that
  // threshold.
  int ClampExperience(int value);
  // ClampExperience (part × experience / total); with a total of 0 the experience itself is clamped.
  int ScaleExperience(int total, int part);
};

#pragma pack(pop)

static_assert(sizeof(KWTCTroopRecord) == 166);
static_assert(offsetof(KWTCTroopRecord, name) == 1);
static_assert(offsetof(KWTCTroopRecord, weapon) == 36);
static_assert(offsetof(KWTCTroopRecord, productionTurns) == 38);
static_assert(offsetof(KWTCTroopRecord, column) == 39);
static_assert(offsetof(KWTCTroopRecord, armsSet) == 41);
static_assert(offsetof(KWTCTroopRecord, levelExperience) == 44);
static_assert(offsetof(KWTCTroopRecord, fuel) == 46);
static_assert(offsetof(KWTCTroopRecord, flags) == 48);
static_assert(offsetof(KWTCTroopRecord, experience) == 50);
static_assert(offsetof(KWTCTroopRecord, fatigue) == 52);
static_assert(offsetof(KWTCTroopRecord, cargo) == 54);
static_assert(offsetof(KWTCTroopRecord, carrier) == 78);
static_assert(offsetof(KWTCTroopRecord, carrierStrengthSeen) == 84);
static_assert(offsetof(KWTCTroopRecord, supplySource) == 90);
static_assert(offsetof(KWTCTroopRecord, supplySourceKind) == 92);
static_assert(offsetof(KWTCTroopRecord, sightLimitBits) == 95);
static_assert(offsetof(KWTCTroopRecord, keyTroopBits) == 96);
static_assert(offsetof(KWTCTroopRecord, offMap) == 100);
static_assert(offsetof(KWTCTroopRecord, strengths) == 101);
static_assert(offsetof(KWTCTroopRecord, mission) == 112);
static_assert(offsetof(KWTCTroopRecord, marching) == 124);
static_assert(offsetof(KWTCTroopRecord, waypoints) == 126);
static_assert(offsetof(KWTCTroopRecord, waypointCount) == 142);
static_assert(offsetof(KWTCTroopRecord, follow) == 143);
static_assert(offsetof(KWTCTroopRecord, destinationColumn) == 144);
static_assert(offsetof(KWTCTroopRecord, destinationRow) == 146);
static_assert(offsetof(KWTCTroopRecord, group) == 148);
static_assert(offsetof(KWTCTroopRecord, fullMachines) == 150);
static_assert(offsetof(KWTCTroopRecord, countdowns) == 151);
static_assert(offsetof(KWTCTroopRecord, troopNumber) == 158);
static_assert(offsetof(KWTCTroopRecord, ammunition) == 160);

// Experience level 0-5 of a number of points.
int GetExperienceLevel(int points);
int GetTroopExperienceLevel(const KWTCTroopRecord& troop);
// Ｅ, Ｄ, Ｃ, Ｂ, Ａ, ★ for levels 0-5; "" for any other.
const char* GetRankLetter(int level);
// Percent of the way to the next level (100 at the top level).
int GetExperienceProgress(const KWTCTroopRecord& troop);
// The same in tens of points: how far and how long the bar is.
void GetExperienceBar(const KWTCTroopRecord& troop, int& points, int& span);
