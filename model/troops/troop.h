// The troop record (one unit on the map, stored byte for byte in maps and saves) and the rules every other rule uses on
// a troop.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/troops/troop_constants.h"
#include "model/troops/troop_mission.h"
#include "model/troops/troop_tables.h"
#include "model/weapons/weapon.h"

class KWTCGameData;
class KWTCGameState;

struct KWTCSupplyOrder;

// A troop aboard a carrier as the seating of its cargo sees it.
struct KWTCCargoSeat {
  std::uint32_t classBits;
  int machines;
};
// Seats the troops aboard in the tightest free slots of the carrier's weapon that take them and answers
// whether a free slot still takes one more troop of the carry classes and machines.
bool HasCargoSeat(const KWTCWeapon& carrier, const std::vector<KWTCCargoSeat>& aboard, std::uint32_t classBits,
                  int machines);

#pragma pack(push, 1)

struct KWTCWaypoint {
  std::uint8_t column;
  std::uint8_t row;
};

// One troop, 166 bytes, little-endian, stored byte for byte. Zero bytes are a free slot.
//
// Operations that look at the weapon, other troops or the rules take the game object; null means
// the one game object of the program (GetGameData). A country argument names the table the troop
// and its cargo live in (carried troops belong to the carrier's country). Troop references inside
// the record (cargo, carrier) are index + 1 and are checked against the table's used slots before
// use: a reference to no troop counts as empty.
struct KWTCTroop {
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
  // False only when rule 11 is on and fatigue is at its maximum.
  bool IsNotExhausted() const;
  // Marching byte, waypoints, waypoint count, follow flag, destination and group to 0.
  void ClearPendingOrder();
  // The record's name up to its NUL (never past the field).
  std::string GetName() const;
  const KWTCWeapon& GetWeaponRecord(const KWTCGameState* game = nullptr) const;
  // The troop's own name when it differs from the weapon's (its name, or its second name when the
  // name is empty); else the weapon's long name when it has at most 32 bytes, else the own name.
  void GetDisplayName(std::string& text, const KWTCGameState* game = nullptr) const;

  // ---- Strength ----

  int SumUnitStrength() const;
  // Machines whose strength is not 0.
  int CountUnits() const;
  // 0-10: one-machine weapons by strength (rounded up), others by live machines (rounded down).
  int GetStrengthLevel(const KWTCGameState* game = nullptr) const;
  // Full machines (10 when 0) minus live machines.
  int GetMissingUnits() const;
  bool HasDamagedUnit(const KWTCGameState* game = nullptr) const;

  // ---- Arms, ammunition, fuel and movement ----

  // Loads arms set 0-3: its ammunition (raised to the base model's where higher) and a full tank.
  void SetArmsSet(int set, const KWTCGameState* game = nullptr);
  // Smaller of the set's first movement value and the fuel / of its second value and half the fuel.
  int GetMovePoints(const KWTCGameState* game = nullptr) const;
  int GetAltMovePoints(const KWTCGameState* game = nullptr) const;
  // Larger of the slot's ammunition in the current set of the weapon and of its base model.
  int GetMaxAmmo(int slot, const KWTCGameState* game = nullptr) const;
  // Larger of the ammunition prices of the slot's arms in the weapon and in its base model.
  int GetAmmoPrice(int slot, const KWTCGameState* game = nullptr) const;
  bool NeedsAmmo(const KWTCGameState* game = nullptr) const;
  bool NeedsFuel(const KWTCGameState* game = nullptr) const;
  // Some slot with a maximum above 0 is empty and holds supply (3) or engineering (7) arms.
  bool IsSupplyStockEmpty(const KWTCGameState* game = nullptr) const;
  // Rounds of the weapon's own supply (3) / engineering (7) slots.
  int GetSupplyStock(const KWTCGameState* game = nullptr) const;
  int GetEngineeringStock(const KWTCGameState* game = nullptr) const;
  // Takes n rounds from those slots in slot order, emptying one before the next.
  void UseSupplyStock(int n, const KWTCGameState* game = nullptr);
  void UseEngineeringStock(int n, const KWTCGameState* game = nullptr);

  // ---- Ranges and attack ----

  // The sight range in a layer, given whether it is night and the weather (0 and 1 fair): 1 under
  // a sight limit, never below 1.
  int ComputeSightRange(int layer, bool night, int weather, const KWTCGameState* game = nullptr) const;
  // The slot's attack against a target kind; at night × the night percentage (at least 1).
  int ComputeArmPower(int slot, int targetKind, bool night, const KWTCGameState* game = nullptr) const;
  // The same at the current time of day and weather of the game.
  int GetSightRange(int layer, const KWTCGameState* game = nullptr) const;
  int GetArmPower(int slot, int targetKind, const KWTCGameState* game = nullptr) const;
  // Not exhausted and some armed slot with ammunition attacks the kind.
  bool CanAttackKind(int targetKind, const KWTCGameState* game = nullptr) const;
  // Largest range of armed slots with ammunition that attack the kind: without area arms / all or
  // area arms only; 0 when exhausted or none.
  int GetMaxDirectRange(int targetKind, const KWTCGameState* game = nullptr) const;
  int GetMaxRange(int targetKind, bool areaOnly, const KWTCGameState* game = nullptr) const;
  int GetMaxAreaRange(int targetKind, const KWTCGameState* game = nullptr) const {
    return GetMaxRange(targetKind, true, game);
  }
  int GetMaxRangeOfArmKind(int armsKind, bool areaOnly, const KWTCGameState* game = nullptr) const;
  // First armed slot with ammunition of special-attack arms (13); -1 when none.
  int FindSpecialAttackSlot(const KWTCGameState* game = nullptr) const;
  bool HasSpecialAttackArm(const KWTCGameState* game = nullptr) const { return FindSpecialAttackSlot(game) >= 0; }

  // ---- Supply sources ----

  int GetSupplyTroop() const { return supplySourceKind == kSupplySourceTroop ? supplySource : -1; }
  int GetSupplyBase() const { return supplySourceKind == kSupplySourceBuilding ? supplySource : -1; }
  // Fills the order with what the troop lacks, its cost and what the country can afford.
  void BuildSupplyOrder(KWTCSupplyOrder& order, int country, int troop, const KWTCGameState* game = nullptr) const;
  // The carrier (of the country's table) has supply stock; the troop is moreover an aircraft.
  bool CarrierHasSupplyStock(int country, const KWTCGameState* game = nullptr) const;
  bool CanRepairFromCarrier(int country, const KWTCGameState* game = nullptr) const;
  // This troop (a supply truck or a tanker with stock) supplies the other troop standing at the cell.
  bool CanSupply(int country, int troop, int column, int row, const KWTCGameState* game = nullptr) const;
  // Index of the first troop of the country on a neighbour (or, with stacking layers, on the cell)
  // that can supply the troop; -1 when none.
  int FindAdjacentSupplier(int country, int troop, int column, int row, const KWTCGameState* game = nullptr) const;
  // One troop's supply in the supply phase: from its carrier, the building that holds it (or its
  // outermost carrier) and a supplier next to it.
  void TakeSupply(int country, int troop, KWTCGameData* game = nullptr);

  // ---- Losses ----

  // Writes the positive values of ten strengths from machine 0 on, the rest 0; all 0 for null.
  void WriteUnitStrengths(const std::int16_t* strengths);
  // After this troop fell from one strength level to another, its cargo (and theirs, to any
  // depth) loses machines to match.
  void ScaleCargoToLevel(int country, int oldLevel, int newLevel, KWTCGameState* game = nullptr);
  // Cuts the troop to strength level f (below its own).
  void CutToStrengthLevel(int level, const KWTCGameState* game = nullptr);
  // New machine strengths after a fight or attack (ten values, or none for all 0), with the losses
  // counted for the country and the acting country (0-7) and the cargo cut to match.
  void SetUnitStrengths(int country, const std::int16_t* strengths, int actingCountry, KWTCGameData* game = nullptr);

  // ---- Cargo and carriers ----

  int GetCargo(int slot) const { return cargo[slot]; }
  void SetCargo(int slot, int troop) { cargo[slot] = static_cast<std::uint16_t>(troop + 1); }
  void ClearCargo(int slot) { cargo[slot] = 0; }
  bool HasAnyCargo() const;
  // The carrier's strength sum fell since it was last looked at (the remembered value is kept
  // then); otherwise remembers it.
  bool CarrierLostStrength(int country, const KWTCGameState* game = nullptr);
  void BoardCarrier(int country, int carrier, const KWTCGameState* game = nullptr);
  // One more troop of the carry classes and machines fits beside the cargo aboard.
  bool HasCargoRoom(std::uint32_t classBits, int machines, int country, const KWTCGameState* game = nullptr) const;
  bool CanCarryWeapon(int country, int weaponId, const KWTCGameState* game = nullptr) const;
  // Some slot of the weapon takes the other troop, ignoring the cargo aboard.
  bool HasCargoSpaceFor(int country, int troop, const KWTCGameState* game = nullptr) const;
  bool LoadCargo(int country, int troop, const KWTCGameState* game = nullptr);
  void UnloadCargo(int troop);
  // Index + 1 of the first carried troop whose weapon has the type; 0 when none.
  int FindCargoOfType(int country, int weaponType, const KWTCGameState* game = nullptr) const;
  // Every troop in the cargo tree takes this troop's cell.
  void MoveCargoWithCarrier(int country, KWTCGameState* game = nullptr) const;
  bool ContainsCargo(int country, int troop, const KWTCGameState* game = nullptr) const;
  // Troops in the cargo tree, this troop not counted.
  int CountNestedCargo(int country, const KWTCGameState* game = nullptr) const;
  bool IsNestingOk(int country, int troop, const KWTCGameState* game = nullptr) const;
  // The weapon may be based on the cell; with rule 6 a troop that is no ground troop is based on a
  // building's cell only while stored there.
  bool CanBaseHere(int column, int row, int country, const KWTCGameState* game = nullptr) const;
  // Loading the troop into the carrier is possible where the carrier is: aircraft and small ships
  // anywhere, others where the outermost carrier may be based, or inside one outermost carrier.
  bool IsLoadPositionOk(int carrierCountry, int carrier, int country, int troop,
                        const KWTCGameState* game = nullptr) const;
  // This troop, the carrier, can take the troop aboard: with the nesting limit and room (CanLoad),
  // without the nesting test and with room unless the troop is aboard already (CanTakeAboard), or
  // itself or through some troop of its cargo tree (CanLoadNested).
  bool CanLoad(int country, int troop, int carrierCountry, int carrier, const KWTCGameState* game = nullptr) const;
  bool CanTakeAboard(int country, int troop, int carrierCountry, int carrier,
                     const KWTCGameState* game = nullptr) const;
  bool CanLoadNested(int country, int troop, int carrierCountry, int carrier,
                     const KWTCGameState* game = nullptr) const;
  // Appends (carrier × 65536 + carrier country) for this troop and every troop in its cargo tree
  // that can take the troop aboard.
  void CollectCarriersFor(std::vector<std::int32_t>& list, int country, int troop, int carrierCountry, int carrier,
                          const KWTCGameState* game = nullptr) const;

  // ---- Experience ----

  // Adds a signed amount × 3 / 2, kept within 0-2550; the level experience follows a rise.
  void AddExperience(int amount);
  // Experience := the larger of the value and the threshold of the level reached; answers that
  // threshold.
  int ClampExperience(int value);
  // ClampExperience (part × experience / total); with a total of 0 the experience itself is clamped.
  int ScaleExperience(int total, int part);
  // Gains, only while rule 12 is on.
  void GainWorkExperience();
  void GainSupplyExperience();
  void GainBuildExperience();
  void GainMoveExperience(int amount);
};

#pragma pack(pop)

static_assert(sizeof(KWTCTroop) == 166);
static_assert(offsetof(KWTCTroop, name) == 1);
static_assert(offsetof(KWTCTroop, weapon) == 36);
static_assert(offsetof(KWTCTroop, productionTurns) == 38);
static_assert(offsetof(KWTCTroop, column) == 39);
static_assert(offsetof(KWTCTroop, armsSet) == 41);
static_assert(offsetof(KWTCTroop, levelExperience) == 44);
static_assert(offsetof(KWTCTroop, fuel) == 46);
static_assert(offsetof(KWTCTroop, flags) == 48);
static_assert(offsetof(KWTCTroop, experience) == 50);
static_assert(offsetof(KWTCTroop, fatigue) == 52);
static_assert(offsetof(KWTCTroop, cargo) == 54);
static_assert(offsetof(KWTCTroop, carrier) == 78);
static_assert(offsetof(KWTCTroop, carrierStrengthSeen) == 84);
static_assert(offsetof(KWTCTroop, supplySource) == 90);
static_assert(offsetof(KWTCTroop, supplySourceKind) == 92);
static_assert(offsetof(KWTCTroop, sightLimitBits) == 95);
static_assert(offsetof(KWTCTroop, keyTroopBits) == 96);
static_assert(offsetof(KWTCTroop, offMap) == 100);
static_assert(offsetof(KWTCTroop, strengths) == 101);
static_assert(offsetof(KWTCTroop, mission) == 112);
static_assert(offsetof(KWTCTroop, marching) == 124);
static_assert(offsetof(KWTCTroop, waypoints) == 126);
static_assert(offsetof(KWTCTroop, waypointCount) == 142);
static_assert(offsetof(KWTCTroop, follow) == 143);
static_assert(offsetof(KWTCTroop, destinationColumn) == 144);
static_assert(offsetof(KWTCTroop, destinationRow) == 146);
static_assert(offsetof(KWTCTroop, group) == 148);
static_assert(offsetof(KWTCTroop, fullMachines) == 150);
static_assert(offsetof(KWTCTroop, countdowns) == 151);
static_assert(offsetof(KWTCTroop, troopNumber) == 158);
static_assert(offsetof(KWTCTroop, ammunition) == 160);

// One troop's pending supply, built and applied in one supply phase. Each kind has two chosen
// copies: the one that is applied and the one that is charged.
struct KWTCSupplyOrder {
  int country = 0;
  int troop = 0;
  bool fuelNeeded = false;
  int fuelCost = 0;
  bool fuelChosen = false;
  bool fuelCharged = false;
  bool armsNeeded = false;  // ordinary arms
  int armsCost = 0;
  bool armsChosen = false;
  bool armsCharged = false;
  bool engineeringNeeded = false;  // arms kind 7
  int engineeringCost = 0;
  bool engineeringChosen = false;
  bool engineeringCharged = false;
  bool supplyKindNeeded = false;  // arms kind 3
  int supplyKindCost = 0;
  bool supplyKindChosen = false;
  bool supplyKindCharged = false;

  bool IsAnythingNeeded() const { return fuelNeeded || armsNeeded || engineeringNeeded || supplyKindNeeded; }
  bool IsAnythingChosen() const { return fuelChosen || armsChosen || engineeringChosen || supplyKindChosen; }
  int GetFuelCost() const { return fuelCharged ? fuelCost : 0; }
  int GetArmsCost() const;
  // Refills what is chosen and, with rule 8, charges the country; nothing when the order names no
  // troop.
  void Apply(KWTCGameState* game = nullptr) const;
};

// Experience level 0-5 of a number of points.
int GetExperienceLevel(int points);
int GetTroopExperienceLevel(const KWTCTroop& troop);
// The level of a troop of the tables; 0 for a slot that holds no troop.
int GetTroopExperienceLevelAt(int country, int index, const KWTCGameState* game = nullptr);
// Ｅ, Ｄ, Ｃ, Ｂ, Ａ, ★ for levels 0-5; "" for any other.
const char* GetRankLetter(int level);
// Percent of the way to the next level (100 at the top level).
int GetExperienceProgress(const KWTCTroop& troop);
// The same in tens of points: how far and how long the bar is.
void GetExperienceBar(const KWTCTroop& troop, int& points, int& span);
