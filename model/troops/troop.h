// The troop (the record of model/troops/troop_record.h with the rules every other rule uses on it) and its supply
// order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/troops/troop_record.h"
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

// One troop: the record and the rules on it; it adds no field, so a table of troops is a table of records.
//
// Operations that look at the weapon, other troops or the rules take the game object; null means
// the one game object of the program (GetGameData). A country argument names the table the troop
// and its cargo live in (carried troops belong to the carrier's country). Troop references inside
// the record (cargo, carrier) are index + 1 and are checked against the table's used slots before
// use: a reference to no troop counts as empty.
struct KWTCTroop : KWTCTroopRecord {
  // ---- Small state ----

  // False only when rule 11 is on and fatigue is at its maximum.
  bool IsNotExhausted() const;
  const KWTCWeapon& GetWeaponRecord(const KWTCGameState* game = nullptr) const;
  // The troop's own name when it differs from the weapon's (its name, or its second name when the
  // name is empty); else the weapon's long name when it has at most 32 bytes, else the own name.
  void GetDisplayName(std::string& text, const KWTCGameState* game = nullptr) const;

  // ---- Strength ----

  // 0-10: one-machine weapons by strength (rounded up), others by live machines (rounded down).
  int GetStrengthLevel(const KWTCGameState* game = nullptr) const;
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

  // After this troop fell from one strength level to another, its cargo (and theirs, to any
  // depth) loses machines to match.
  void ScaleCargoToLevel(int country, int oldLevel, int newLevel, KWTCGameState* game = nullptr);
  // Cuts the troop to strength level f (below its own).
  void CutToStrengthLevel(int level, const KWTCGameState* game = nullptr);
  // New machine strengths after a fight or attack (ten values, or none for all 0), with the losses
  // counted for the country and the acting country (0-7) and the cargo cut to match.
  void SetUnitStrengths(int country, const std::int16_t* strengths, int actingCountry, KWTCGameData* game = nullptr);

  // ---- Cargo and carriers ----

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

  // Gains, only while rule 12 is on.
  void GainWorkExperience();
  void GainSupplyExperience();
  void GainBuildExperience();
  void GainMoveExperience(int amount);
};

static_assert(sizeof(KWTCTroop) == 166);
static_assert(std::is_standard_layout_v<KWTCTroop>);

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

// The level of a troop of the tables; 0 for a slot that holds no troop.
int GetTroopExperienceLevelAt(int country, int index, const KWTCGameState* game = nullptr);
