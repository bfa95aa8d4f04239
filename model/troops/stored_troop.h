// The campaign's stored troop (a troop kept between the maps of a campaign) and its conversion to and from the troop
// record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/troops/troop_constants.h"
#include "model/weapons/weapon.h"

class KWTCGameState;
struct KWTCTroopRecord;

// A campaign keeps at most 750 stored troops.
constexpr int kStoredTroopSlotCount = 750;
constexpr int kStoredTroopNameSize = 34;
// Flags a stored troop keeps: aboard, carrying, in production.
constexpr std::uint16_t kStoredTroopFlags = kTroopAboard | kTroopCarrying | kTroopInProduction;

#pragma pack(push, 1)
// 96 bytes, little-endian, stored byte for byte inside the campaign record. Cargo and carrier
// words name stored-troop slots + 1.
struct KWTCStoredTroop {
  std::uint8_t used;                // 1 = the slot holds a troop
  char name[kStoredTroopNameSize];  // NUL-terminated unless all 34 bytes are used
  std::uint8_t productionTurns;
  std::uint16_t weapon;
  std::uint8_t armsSet;
  std::uint8_t ammunition[kArmsSlotCount];
  std::uint16_t fuel;
  std::uint16_t flags;
  std::uint16_t experience;
  std::uint16_t levelExperience;
  std::uint16_t fatigue;
  std::uint16_t cargo[kCargoSlotCount];
  std::uint16_t carrier;
  std::uint8_t strengths[kMaxMachines];
  std::uint8_t fullMachines;
  std::uint8_t unused91;
  std::uint16_t troopNumber;  // the stored troop's own number, given when it is stored
  std::uint8_t unused94[2];

  bool IsUsed() const { return used == 1; }
  std::string GetName() const;

  // Writes the troop into this record (cleared first), with the given number.
  void FromTroop(const KWTCTroopRecord& troop, int slotValue);
  // Writes this record into a zeroed troop on the map (state 1, off-map byte 0).
  void ToTroop(KWTCTroopRecord& troop) const;

  // The troop's rules on the stored record.
  int ClampExperience(int value);
  void RecoverFatigue();

  // Stored-record versions of the troop's strength, arms and cargo operations. Cargo words name
  // stored slots + 1; whether the cargo fits is the caller's to check.
  int CountUnits() const;
  int SumUnitStrength() const;
  // Loads arms set 0-3 of the weapon (raised to the base model's where higher) and a full tank.
  void SetArmsSet(int set, const KWTCGameState* game = nullptr);
  // The slot + 1 into the first empty cargo word and the carrying flag; false when all 12 are used.
  bool LoadCargo(int slot);
  // Empties every cargo word naming the slot; the carrying flag clears when none is left.
  void UnloadCargo(int slot);
};
#pragma pack(pop)

static_assert(sizeof(KWTCStoredTroop) == 96);
static_assert(offsetof(KWTCStoredTroop, weapon) == 36);
static_assert(offsetof(KWTCStoredTroop, fuel) == 44);
static_assert(offsetof(KWTCStoredTroop, cargo) == 54);
static_assert(offsetof(KWTCStoredTroop, carrier) == 78);
static_assert(offsetof(KWTCStoredTroop, strengths) == 80);
static_assert(offsetof(KWTCStoredTroop, troopNumber) == 92);

// The experience bar of a stored troop, as GetExperienceProgress and GetExperienceBar of the troop.
int GetStoredExperienceProgress(const KWTCStoredTroop& troop);
void GetStoredExperienceBar(const KWTCStoredTroop& troop, int& points, int& span);
