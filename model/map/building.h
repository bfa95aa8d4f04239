// The building record with its garrison and the tests of who may use it, and the trench record.
#pragma once

#include <cstdint>

#include "model/map/terrain.h"

class KWTCGameState;
class KWTCWeapon;

// A building has twelve garrison slots; its kind's garrison capacity says how many are usable.
constexpr int kGarrisonSlotCount = kMaxGarrisonCapacity;

#pragma pack(push, 1)

// One garrison slot: country + 1 (0 = free) and the troop index.
struct KWTCGarrisonSlot {
  std::uint16_t country;
  std::uint16_t troop;
};
static_assert(sizeof(KWTCGarrisonSlot) == 4);

// One building of the map, 74 bytes, stored byte for byte in save files. The cell's occupancy
// record points to it by index + 1.
//
// The queries that look at the building's kind take the game object; null means the one game
// object of the program (GetGameData). A kind that land.dat does not give counts as a kind with
// no durability, no garrison and no service.
struct KWTCBuilding {
  std::uint8_t kind;   // terrain id of the building
  std::uint8_t owner;  // country + 1; 0 = ownerless
  std::int32_t column;
  std::int32_t row;
  std::uint8_t durability;        // full at the kind's durability
  std::uint8_t occupationPoints;  // starts at the kind's occupation value; occupation wears it down
  KWTCGarrisonSlot garrison[kGarrisonSlotCount];
  std::uint8_t destroyed;  // 1 = destroyed; any other value = intact
  std::uint8_t unused61;
  std::uint16_t valueWord;  // from the scenario; while not 0 the owner's supply phase counts down
  std::uint8_t valueByte;
  std::uint8_t bridgeShape;  // bridges: shape + 1, 0 = from the tile; other buildings: the countdown
  std::uint8_t scenarioByte;
  std::uint8_t initialOwner;  // owner when the map started (country + 1)
  std::uint8_t layerMask;     // bit L: serves troops of layer L; 0 = every layer
  std::uint8_t unused69[3];
  std::int16_t kindCopy;

  bool IsIntact() const { return destroyed != 1; }
  bool IsOwnedBy(int country) const { return owner != 0 && owner == country + 1; }
  bool IsDamaged(const KWTCGameState* game = nullptr) const;

  // Usable garrison slots: the kind's garrison capacity, never more than the twelve slots.
  int GetGarrisonCapacity(const KWTCGameState* game = nullptr) const;
  bool HasFreeGarrisonSlot(const KWTCGameState* game = nullptr) const;
  // Used slots among all twelve.
  int CountGarrison() const;
  // Takes the troop (country 0-8, troop 0-249) into the first free usable slot; false when there
  // is none or the troop is no troop.
  bool AddToGarrison(int country, int troop, const KWTCGameState* game = nullptr);
  // Frees the first slot holding exactly the troop; nothing when none does.
  void RemoveFromGarrison(int country, int troop);

  // Service classes of KWTCWeapon::GetServiceClass: 0 aircraft, 1 seaplanes, 3 ground, 4 ships.
  // May garrison a troop of the class: owned, intact, with capacity, own or allied under the
  // first ally switch, the class served (aircraft and seaplanes only on a base cell) and a free
  // usable slot.
  bool CanServe(int country, int serviceClass, const KWTCGameState* game = nullptr) const;
  bool CanAdmit(int country, int serviceClass, const KWTCGameState* game = nullptr) const;
  bool CanStore(int country, int serviceClass, const KWTCGameState* game = nullptr) const;
  bool CanRefit(int country, const KWTCWeapon& weapon, const KWTCGameState* game = nullptr) const;
  bool CanResupply(int country, int serviceClass, const KWTCGameState* game = nullptr) const;
};
static_assert(sizeof(KWTCBuilding) == 74);

// One trench, 10 bytes, stored byte for byte in save files.
struct KWTCTrench {
  std::int32_t column;
  std::int32_t row;
  std::uint8_t durability;  // starts at the trench terrain's durability
  std::uint8_t unused;
};
static_assert(sizeof(KWTCTrench) == 10);

#pragma pack(pop)
