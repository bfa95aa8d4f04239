// A troop's supply in the supply phase and the sources it draws on: its carrier, a building and a supplying troop.
#include <cstring>

#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"
#include "model/turns/game_progress.h"
#include "model/weapons/arms.h"
#include "platform/message_box.h"

namespace {
// Arms kind of supply stock (補給).
constexpr int kSupplyArmsKind = kArmsKindSupply;
// Layer groups of a supplier that carry no ordinary arms.
constexpr int kLayerGroupAir = 0;
constexpr int kLayerGroupGround = 1;

void ClearFuel(KWTCSupplyOrder& order) { order.fuelChosen = order.fuelCharged = false; }
void ClearArms(KWTCSupplyOrder& order) { order.armsChosen = order.armsCharged = false; }
void ClearSpecialArms(KWTCSupplyOrder& order) {
  order.engineeringChosen = order.engineeringCharged = false;
  order.supplyKindChosen = order.supplyKindCharged = false;
}

// The supplier spends one round from its first supply slot that has rounds left.
void SpendSupplyRound(KWTCGameData& game, KWTCTroop& supplier) {
  const KWTCWeapon& weapon = supplier.GetWeaponRecord(&game);
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (weapon.GetArmsKindOrBase(slot, &game) == kSupplyArmsKind && supplier.ammunition[slot] > 0) {
      --supplier.ammunition[slot];
      return;
    }
  }
}

// What a supply can change on the troop: its fuel and rounds.
struct SupplyState {
  std::uint16_t fuel;
  std::uint8_t ammunition[kArmsSlotCount];
  bool operator==(const SupplyState& other) const {
    return fuel == other.fuel && std::memcmp(ammunition, other.ammunition, sizeof ammunition) == 0;
  }
};

SupplyState StateOf(const KWTCTroop& troop) {
  SupplyState state{troop.fuel, {}};
  std::memcpy(state.ammunition, troop.ammunition, sizeof state.ammunition);
  return state;
}

// Index of the building on the cell; -1 when none.
int BuildingIndexAt(const KWTCGameData& game, int column, int row) {
  const KWTCCellOccupancy* cell = game.FindOccupancy(column, row);
  if (cell == nullptr || cell->building == 0 || cell->building > game.GetBuildingCount()) return -1;
  return cell->building - 1;
}

}  // namespace

bool KWTCGameData::SupplyFromBuilding(int building, KWTCSupplyOrder& order) {
  const KWTCTroop* troop = FindTroop(order.country, order.troop);
  if (troop == nullptr || building < 0 || building >= GetBuildingCount()) return false;
  const KWTCBuilding& record = GetBuilding(building);
  const int serviceClass = troop->GetWeaponRecord(this).GetServiceClass();
  if (!record.CanAdmit(order.country, serviceClass, this)) ClearFuel(order);
  if (!record.CanStore(order.country, serviceClass, this)) {
    ClearArms(order);
    ClearSpecialArms(order);
  }
  if (!order.IsAnythingChosen()) return false;
  NoteSupply(order);
  order.Apply(this);
  return true;
}

bool KWTCGameData::SupplyFromCarrier(KWTCSupplyOrder& order) {
  const KWTCTroop* troop = FindTroop(order.country, order.troop);
  if (troop == nullptr) return false;
  KWTCTroop* carrier = FindTroopByReference(order.country, troop->carrier);
  if (carrier == nullptr) return false;
  ClearSpecialArms(order);
  if (!order.fuelChosen && !order.armsChosen) return false;
  NoteSupply(order);
  order.Apply(this);
  SpendSupplyRound(*this, *carrier);
  return true;
}

bool KWTCGameData::SupplyFromTroop(KWTCSupplyOrder& order, int supplier) {
  KWTCTroop* giver = FindTroop(order.country, supplier);
  if (giver == nullptr || FindTroop(order.country, order.troop) == nullptr) return false;
  const int group = giver->GetWeaponRecord(this).GetLayerGroup();
  if (group == kLayerGroupGround || group == kLayerGroupAir) ClearArms(order);
  ClearSpecialArms(order);
  if (!order.fuelChosen && !order.armsChosen) return false;
  NoteSupply(order);
  order.Apply(this);
  SpendSupplyRound(*this, *giver);
  // The supplier is remembered on the troop it supplied and gains for it.
  if (KWTCTroop* taker = FindTroop(order.country, order.troop)) {
    taker->supplySource = static_cast<std::uint16_t>(supplier);
    taker->supplySourceKind = kSupplySourceTroop;
  }
  giver->GainSupplyExperience();
  return true;
}

void KWTCTroop::TakeSupply(int country, int troop, KWTCGameData* game) {
  KWTCGameData& data = troop_detail::MutableGameOf(game);
  KWTCSupplyOrder order;
  BuildSupplyOrder(order, country, troop, &data);
  if (!order.IsAnythingNeeded()) return;
  if (!order.IsAnythingChosen()) {
    if (data.IsHumanCountry(country) && data.progress->phase == kActionPhase && data.phaseDelegated.load() == 0) {
      MessageBoxA(nullptr, "軍資金が不足しているため、補給を行うことができません。", "注意", MB_OK);
    }
    return;
  }
  const bool basedOnly = data.IsFeatureOn(kRuleBasing);

  // One attempt on the building at the cell of the given troop, then the order is rebuilt. Answers
  // whether the troop's fuel or rounds changed, so a building that has nothing left to give (or a
  // troop whose rounds cannot reach the full load) ends the loop.
  auto supplyFromBuildingUnder = [&](const KWTCTroop& holder) {
    int building = BuildingIndexAt(data, holder.column, holder.row);
    if (building < 0) return false;
    SupplyState before = StateOf(*this);
    bool given = data.SupplyFromBuilding(building, order);
    BuildSupplyOrder(order, country, troop, &data);
    return given && !(StateOf(*this) == before);
  };

  if (IsAboard()) {
    if (CarrierHasSupplyStock(country, &data)) {
      data.SupplyFromCarrier(order);
      BuildSupplyOrder(order, country, troop, &data);
    }
    while (order.IsAnythingNeeded()) {
      // The outermost carrier; a chain longer than a load tree can be (damaged cargo words) ends.
      const KWTCTroop* outermost = this;
      for (int step = 0; outermost->IsAboard() && step <= kMaxCargoTreeSize; ++step) {
        const KWTCTroop* next = data.FindTroopByReference(country, outermost->carrier);
        if (next == nullptr) break;
        outermost = next;
      }
      if (!(outermost->IsStored() || !basedOnly)) break;
      if (!supplyFromBuildingUnder(*outermost)) break;
    }
  } else if (IsStored() || !basedOnly) {
    supplyFromBuildingUnder(*this);
  }

  if (!IsAboard() && !IsStored() && !HasFlag(kTroopOffMap) && order.IsAnythingNeeded()) {
    int supplier = FindAdjacentSupplier(country, troop, column, row, &data);
    if (supplier >= 0) data.SupplyFromTroop(order, supplier);
  }
}
