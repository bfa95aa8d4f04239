// The weapon record of weapon.dat (the kind of a troop) with its arms slots and arms sets, and the queries on it.
#pragma once

#include <cstdint>
#include <string>

#include "model/game_types.h"

class KWTCGameState;

constexpr int kArmsSlotCount = 5;
constexpr int kArmsSetCount = 4;
constexpr int kCargoSlotCount = 12;
// A troop has ten strength slots, so no weapon fields more than ten machines.
constexpr int kMaxMachines = 10;
// Weapon ids are 1-9999: the id map has 10000 entries.
constexpr int kWeaponIdLimit = 10000;

// Weapon flags.
constexpr std::uint16_t kWeaponCanTransform = 0x0001;
constexpr std::uint16_t kWeaponFlag40 = 0x0040;
constexpr std::uint16_t kWeaponMayOccupy = 0x0080;
constexpr std::uint16_t kWeaponFlag100 = 0x0100;
constexpr std::uint16_t kWeaponAirdropCarrier = 0x0400;
constexpr std::uint16_t kWeaponFlag800 = 0x0800;
constexpr std::uint16_t kWeaponEngineer = 0x1000;
constexpr std::uint16_t kWeaponHardTarget = 0x2000;
constexpr std::uint16_t kWeaponLanding = 0x4000;
constexpr std::uint16_t kWeaponBoarding = 0x8000;

// Service classes (KWTCWeapon::GetServiceClass): where a troop of the weapon is based and served.
constexpr int kServiceAircraft = 0;
constexpr int kServiceSeaplane = 1;
constexpr int kServiceGround = 3;
constexpr int kServiceShip = 4;

// Supply bits: who may supply a troop of this weapon.
constexpr std::uint8_t kSupplyBySupplyTruck = 0x01;
constexpr std::uint8_t kSupplyBit1 = 0x02;
constexpr std::uint8_t kSupplyByTanker = 0x04;

#pragma pack(push, 1)

// One of the five armament mounts of a weapon, naming an arms record of warm.dat.
struct KWTCArmsSlot {
  char armsName[20];
  char secondName[10];
  std::uint8_t mounts;
  std::uint8_t spare;
  std::uint16_t armsId;  // 0 = no arms in this slot
};
static_assert(sizeof(KWTCArmsSlot) == 34);

// One of the four loads a troop may carry: ammunition per slot and its movement and fuel.
struct KWTCArmsSet {
  std::uint8_t ammunition[kArmsSlotCount];
  std::uint8_t movement;
  std::uint8_t secondMovement;
  std::uint8_t spare;
  std::uint16_t fuel;
};
static_assert(sizeof(KWTCArmsSet) == 10);

class KWTCWeapon {
 public:
  std::uint16_t id;
  char name[34];
  std::uint8_t inProduct;  // 1: the weapon exists in the game
  std::uint8_t layer;
  std::uint8_t moveType;
  std::uint8_t weaponType;
  std::uint8_t machines;  // machines of a full troop, at most kMaxMachines
  std::uint8_t spare1;
  std::uint16_t flags;
  std::uint8_t strength;  // of one machine
  std::uint8_t productionTurns;
  std::uint8_t concealmentRadius1;  // the "range field": hexes, 0 = none
  std::uint8_t concealmentRadius3;
  std::uint8_t concealmentRadius2;
  std::uint8_t nightPercent;
  std::uint8_t searchRanges[kLayerCount];
  std::uint8_t reactionValues[kLayerCount];
  std::int32_t price;                         // of one machine
  std::uint16_t cargoMasks[kCargoSlotCount];  // carry classes a slot accepts; 0 = no slot
  std::uint8_t cargoCapacities[kCargoSlotCount];
  std::uint16_t carryClass;  // this weapon's own carry class bit
  std::uint16_t spare2;
  std::uint16_t values62to65[4];
  std::uint16_t values67to68And66[3];
  std::uint8_t supplyBits;
  std::uint8_t spare3;
  std::uint8_t initialArmsSet;
  std::uint8_t spare4;
  std::uint16_t baseModel;  // weapon id this weapon is improved from; 0 = none
  KWTCArmsSlot armsSlots[kArmsSlotCount];
  KWTCArmsSet armsSets[kArmsSetCount];
  std::uint16_t picture;
  std::uint16_t motion;
  std::uint16_t icon32;
  std::uint16_t icon2;
  std::uint16_t unitSprite;  // munit\ file number * 100 + cell
  std::uint16_t icon48;
  std::uint16_t spriteCopies[2];
  char secondName[18];
  char displayName[42];
  char longName[52];
  std::uint16_t productTypeBits;

  // The queries that look at arms or at the base model take the game object; null means the one
  // game object of the program (GetGameData).

  int GetLayer() const { return layer; }
  // 0 air (layers 0-2), 1 ground (layer 3), 2 sea (layers 4-5).
  int GetLayerGroup() const;
  // The target kind under which the weapon is attacked.
  int GetTargetKind() const;
  // 0 aircraft, 1 seaplanes, 3 ground troops, 4 ships.
  int GetServiceClass() const;
  int GetGroundMoveGroup() const;
  // A troop of this weapon of the country may be based on the cell: the terrain suits the service
  // class, and a building there is allied (rules 6 and 26 may waive the building).
  bool CanBaseAt(int column, int row, int country, const KWTCGameState* game = nullptr) const;
  int GetProductionTurns() const { return productionTurns; }
  int GetMaxSearchRange() const;
  int GetBestSightLayer() const;
  int GetBestReactionLayer() const;
  int CountCargoSlots() const;

  // Slot 0-4.
  bool HasArms(int slot) const { return armsSlots[slot].armsId != 0; }
  const KWTCArmsSlot& GetArmsSlot(int slot) const { return armsSlots[slot]; }
  int GetArmsMountCount(int slot) const { return armsSlots[slot].mounts; }
  int GetArmsRange(int slot, const KWTCGameState* game = nullptr) const;
  int GetArmsShots(int slot, const KWTCGameState* game = nullptr) const;
  int GetArmsAmmoCost(int slot, const KWTCGameState* game = nullptr) const;
  int GetArmsFlags(int slot, const KWTCGameState* game = nullptr) const;
  int GetArmsAttack(int slot, int kind, const KWTCGameState* game = nullptr) const;
  int GetArmsBuildingAttack(int slot, const KWTCGameState* game = nullptr) const;
  int GetArmsKind(int slot, const KWTCGameState* game = nullptr) const;
  int GetArmsClass(int slot, const KWTCGameState* game = nullptr) const;
  // The kind of the slot's arms, else of the base model's arms in the slot, else 14.
  int GetArmsKindOrBase(int slot, const KWTCGameState* game = nullptr) const;

  // Set 0-3.
  bool HasArmsSet(int set) const;
  bool HasSeveralArmsSets() const;
  bool CanSetAttackKind(int set, int kind, const KWTCGameState* game = nullptr) const;
  bool CanIntercept(const KWTCGameState* game = nullptr) const;
  int GetBestTargetKind(int set, const KWTCGameState* game = nullptr) const;
  bool CanAttackBuildings(const KWTCGameState* game = nullptr) const;
  int GetBuildingAttackRange(int set, const KWTCGameState* game = nullptr) const;
  bool HasSupplyArms(const KWTCGameState* game = nullptr) const;

  // Compares the movement of the initial set with the base model's.
  bool IsNotBelowBase(const KWTCGameState* game = nullptr) const;
  bool IsBelowBase(const KWTCGameState* game = nullptr) const { return !IsNotBelowBase(game); }

  // The cell of the unit picture sheets for this weapon.
  int GetIconIndex(const KWTCGameState* game = nullptr) const;
  // The weapon picture's path in unit\.
  void GetPicturePath(std::string& path) const;
  int GetUpkeepEstimate() const;
  int GetBattleMotionKind() const;
};
static_assert(sizeof(KWTCWeapon) == 466);

#pragma pack(pop)

// The target kind a weapon type is mainly built to attack: 1 air, 3 ground, 4 ships, 5 submarines,
// 6 other.
int GetPrimaryTargetKind(int weaponType);

// The money for n machines of a troop of the given size (at least 1).
std::int32_t WeaponCost(const KWTCWeapon& weapon, int n, int size);

// Weapon ids that get the transform flag whatever their flag columns say.
bool IsTransformWeaponId(int id);
