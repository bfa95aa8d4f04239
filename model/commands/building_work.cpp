// The work on buildings, trenches and roads: the destroy, repair, reinforce and trench orders, their tests and the
// cells they reach.
#include <algorithm>

#include "model/combat/combat_values.h"
#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/rule_switches.h"
#include "model/search/search_sites.h"
#include "model/ui/screen_port.h"

namespace {

// Passed to the slot search as the required flags when the troop has already moved.
constexpr int kRequiredAfterMove = 0x80;
// Both the test and the order read this constant, so the stock that CanDo asks for is the stock
// that Execute uses up.
constexpr int kTrenchStock = 2;

// The weapon works on buildings: either engineering flag.
bool IsWorker(const KWTCWeapon& weapon) { return (weapon.flags & (kWeaponFlag100 | kWeaponEngineer)) != 0; }

bool IsBridgeCategory(int category) { return category == kCategoryBridge || category == kCategoryIronBridge; }

// A cell without a terrain record gives -1, which lets callers compare categories without a null
// test of their own.
int CategoryAt(const KWTCGameData& game, int column, int row) {
  const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(game, column, row);
  return terrain != nullptr ? terrain->category : -1;
}

// The work amount of a troop: its strength level for a one-machine weapon, else its live machines.
int WorkAmount(const KWTCGameData& game, const KWTCTroop& troop) {
  // A weapon of ten machines with seven still alive works with an amount of 7.
  return troop.GetWeaponRecord(&game).machines == 1 ? troop.GetStrengthLevel(&game) : troop.CountUnits();
}

const KWTCTerrain* KindOf(const KWTCGameData& game, const KWTCBuilding& building) {
  return FindTerrainRecord(game.terrains, building.kind);
}

// For each of the six neighbours in direction order and then the cell itself.
template <typename Visit>
void ForAroundAndSelf(const KWTCGameData& game, int column, int row, Visit&& visit) {
  // The last pass, with direction equal to kHexDirectionCount, stands for the cell itself and sets
  // the visitor's second argument. Cells off the map are skipped, so a visitor can count on
  // FindCell to succeed.
  for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = direction == kHexDirectionCount
                                ? KWTCHexPos{column, row}
                                : GetNeighbourHex(command_detail::MapSizeOf(game), column, row, direction);
    if (cell.column < 0 || game.FindCell(cell.column, cell.row) == nullptr) continue;
    visit(cell, direction == kHexDirectionCount);
  }
}

bool Contains(const std::vector<KWTCHexPos>& cells, int column, int row) {
  return std::any_of(cells.begin(), cells.end(),
                     [&](const KWTCHexPos& cell) { return cell.column == column && cell.row == row; });
}

// The report of work on a building, shown for the acting country or else the building's owner.
void ReportBuildingWork(KWTCGameData& game, int acting, const KWTCBuilding& now, const KWTCBuilding& before,
                        bool repair, bool reinforce) {
  if (game.options.showBuildDialog == 0) return;
  // Owners are stored counting from 1, with 0 for nobody, hence the subtraction. An ownerless
  // building asks about country -1 here.
  if (!game.ShouldShowCommandResult(acting) && !game.ShouldShowCommandResult(now.owner - 1)) return;
  if (KWTCScreenPort* port = GetScreenPort()) port->ShowBuildingWorkPopup(now, before, repair, reinforce);
}

// Trenches and bridges without a building have no owner to inform, so the acting country alone
// decides whether the popup appears.
void ReportBridgeWork(KWTCGameData& game, int acting, int category, int now, int before, bool repair, bool reinforce) {
  if (game.options.showBuildDialog == 0 || !game.ShouldShowCommandResult(acting)) return;
  if (KWTCScreenPort* port = GetScreenPort()) port->ShowBridgeWorkPopup(category, now, before, repair, reinforce);
}

// Repair (up to the terrain's durability) or reinforcement (up to its reinforcement value) of a trench or
// an iron bridge without a building: a trench record on the cell gains the amount; the work is reported.
void WorkOnTrenchOrBridge(KWTCGameData& game, int acting, const KWTCTerrain& terrain, int column, int row, int amount,
                          bool repair) {
  // Both values stay 0 when there is no trench record to change, as with an iron bridge; the popup
  // then gets 0 for before and after.
  int old = 0;
  int now = 0;
  const int trench = game.FindTrenchAt(column, row);
  if (terrain.category == kCategoryTrench && trench >= 0) {
    KWTCTrench& work = game.GetTrench(trench);
    old = work.durability;
    // An old value of 40 with an amount of 30 and a limit of 60 gives 60. The target lists offer
    // trenches below the limit, which matters because the minimum would pull a higher value down.
    now = std::min<int>(repair ? terrain.durability : terrain.reinforcementValue, old + amount);
    work.durability = static_cast<std::uint8_t>(now);
  }
  ReportBridgeWork(game, acting, terrain.category, now, old, repair, !repair);
}

void ShowExplosion(KWTCGameData& game, int column, int row, bool large) {
  if (game.options.mapOnBombAnim == 0) return;
  if (KWTCScreenPort* port = GetScreenPort()) port->AnimateExplosion(column, row, large);
}

// The sound and the large explosion of something destroyed.
void ShowDestroyed(KWTCGameData& game, int column, int row) {
  // Sound and animation hang on separate options, so one can appear without the other.
  KWTCScreenPort* port = GetScreenPort();
  if (port != nullptr && game.options.playSe != 0) port->PlaySound(kSoundDestroyed);
  ShowExplosion(game, column, row, true);
}

void BreakPactWithCellOwner(KWTCGameData& game, int country, int column, int row) {
  if (!game.HasPeacePactWithCellOwner(country, column, row)) return;
  const KWTCMapCell* cell = game.FindCell(column, row);
  // Territory is also counted from 1; the zero test keeps unclaimed land from being turned into
  // country -1.
  if (cell != nullptr && cell->territory != 0) game.BreakPeacePact(country, cell->territory - 1);
}

// A garrison troop keeps the share of its strength that the building kept, machine by machine from
// the first: a machine no stronger than what is left keeps its strength, a stronger one gets what is
// left; a troop whose share is nothing is destroyed.
void DamageGarrison(KWTCGameData& game, KWTCBuilding& building, int oldDurability, int newDurability, int acting) {
  for (KWTCGarrisonSlot& slot : building.garrison) {
    if (slot.country == 0) continue;
    const int country = slot.country - 1;
    const int index = slot.troop;
    KWTCTroop* troop = game.FindTroop(country, index);
    if (troop == nullptr) {
      // A slot whose troop no longer exists is simply freed.
      slot = KWTCGarrisonSlot{};
      continue;
    }
    // The product comes before the division, since the durability ratio alone would round down to
    // 0. A total strength of 25 in a building that falls from 100 to 40 leaves 25 * 40 / 100 = 10.
    int left = oldDurability > 0 ? troop->SumUnitStrength() * newDurability / oldDurability : 0;
    // Rounding down can wipe out a weak troop while the building still stands: a strength of 5 at
    // 10 of 100 durability gives 0.
    if (left == 0) {
      game.DestroyTroop(country, index);
      slot = KWTCGarrisonSlot{};
      continue;
    }
    std::int16_t strengths[kMaxMachines] = {};
    for (int machine = 0; machine < kMaxMachines; ++machine) {
      const int strength = troop->strengths[machine];
      if (strength <= left) {
        strengths[machine] = static_cast<std::int16_t>(strength);
        left -= strength;
      } else {
        strengths[machine] = static_cast<std::int16_t>(left);
      }
    }
    // The acting country is passed as the destroyer, unlike in DestroyBuilding, which credits
    // nobody for the garrison's losses.
    troop->SetUnitStrengths(country, strengths, acting, &game);
  }
}

}  // namespace

// ---- 破壊 ----

bool KWTCDestroyAction::IsTargetHex(int column, int row) const {
  // A building settles the answer alone: a trench, road or railway on the same cell is looked at
  // when there is no building.
  if (const KWTCBuilding* building = game_.FindBuildingAt(column, row)) {
    if (building->durability == 0) return false;
    // With the rule off, buildings of allies are spared, while ownerless ones and the acting
    // country's own remain targets.
    if (!game_.IsFeatureOn(kRuleAttackAllies) && building->owner != 0 && !building->IsOwnedBy(actingCountry) &&
        game_.IsAllied(actingCountry, building->owner - 1)) {
      return false;
    }
    const KWTCTerrain* kind = KindOf(game_, *building);
    // A building whose terrain record is missing counts as no capital and may be destroyed.
    return game_.IsFeatureOn(kRuleDestroyCapitals) || kind == nullptr || kind->category != kCategoryCapital;
  }
  const int trench = game_.FindTrenchAt(column, row);
  if (trench >= 0) return game_.GetTrench(trench).durability > 0;
  const KWTCMapCell* cell = game_.FindCell(column, row);
  return cell != nullptr && (cell->HasRoad() || cell->HasRail());
}

// Lists the cells within reach of engineering work; attacks by weapon fire are left to CanDo.
// Cells are appended, and the result says whether this call added one.
bool KWTCDestroyAction::CollectTargetHexes(std::vector<KWTCHexPos>& list, int column, int row) const {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || !game_.IsFeatureOn(kRuleBuildingAttacks) || !IsWorker(record->GetWeaponRecord(&game_))) {
    return false;
  }
  bool found = false;
  ForAroundAndSelf(game_, column, row, [&](KWTCHexPos cell, bool self) {
    if (!IsTargetHex(cell.column, cell.row)) return;
    // Bridges are destroyed from a neighbour, everything else on the cell itself.
    if (IsBridgeCategory(CategoryAt(game_, cell.column, cell.row)) == self) return;
    list.push_back(cell);
    found = true;
  });
  return found;
}

// Engineering work is tried first and asks for neither clear weather nor a usable weapon. Fire
// from a distance needs both, and a nuclear weapon gets a last chance through the area target
// test.
bool KWTCDestroyAction::CanDo(int column, int row, int moved) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || IsBlockedAt(column, row)) return false;
  std::vector<KWTCHexPos> cells;
  if (CollectTargetHexes(cells, column, row)) return true;
  if (!game_.IsFeatureOn(kRuleBuildingAttacks) || !game_.IsClearWeather() || !record->IsNotExhausted()) return false;
  const int slot = FindUsableWeaponSlot(country, troop, moved != 0 ? kRequiredAfterMove : 0, 0, &game_);
  if (slot < 0) return false;
  const int reach = MaxBuildingAttackRange(country, troop, moved != 0, &game_);
  KWTCDestroyTargetSearch search(country, troop, {column, row}, slot, &game_);
  // One target is enough for a yes, so the search need not list the rest.
  search.stopAtFirst = true;
  if (reach > 0 && search.Scan(column, row, reach) > 0) return true;
  if (record->GetWeaponRecord(&game_).GetArmsKind(slot, &game_) != kArmsKindNuclear) return false;
  bool aimed = false;
  ForAroundAndSelf(game_, column, row, [&](KWTCHexPos cell, bool /*self*/) {
    // The walk over the cells cannot be stopped from inside the visitor; once a target is found,
    // the short circuit skips the remaining tests. The loose form is used, so a visible ground
    // troop does not rule a cell out.
    aimed = aimed || game_.IsAreaTargetCell(country, cell.column, cell.row, false);
  });
  return aimed;
}

// Chooses between engineering work, an area attack and ordinary fire, applies the damage, and
// settles pacts and alliances for the ordinary and engineering cases. The cost in ammunition and
// the experience come last, if the troop still lives.
void KWTCDestroyAction::Execute(int target, int slot) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return;
  // The column sits in the low 16 bits and the row in the next 16: 327692 is 5 * 65536 + 12, which
  // means column 12, row 5.
  const int column = target & 0xFFFF;
  const int row = (target >> 16) & 0xFFFF;
  if (game_.FindCell(column, row) == nullptr) return;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  const bool validSlot = slot >= 0 && slot < kArmsSlotCount;

  std::vector<KWTCHexPos> reachable;
  // The reachable cells are collected again from where the troop stands now. If the target is
  // among them, engineering work takes precedence even when a valid slot was given.
  const bool engineering = IsWorker(weapon) && CollectTargetHexes(reachable, record->column, record->row) &&
                           Contains(reachable, column, row);
  const bool fired = !engineering && validSlot;
  if (fired && weapon.GetArmsKind(slot, &game_) == kArmsKindNuclear) {
    game_.ExecuteAreaAttack(country, troop, column, row, slot);
  } else {
    // Five machines with two mounts and a building attack of 6 deal 60. Engineering uses the
    // troop's work amount instead.
    const int amount =
        fired ? record->CountUnits() * weapon.GetArmsMountCount(slot) * weapon.GetArmsBuildingAttack(slot, &game_)
              : WorkAmount(game_, *record);
    if (KWTCBuilding* building = game_.FindBuildingAt(column, row)) {
      // The copy keeps the old state for the popup and for the owner checks, as the building is
      // changed right after.
      const KWTCBuilding before = *building;
      const int old = building->durability;
      // Clamping at 0 keeps the narrowing cast from wrapping: 30 minus 45 must be stored as 0, not
      // 241.
      const int now = std::max(0, old - amount);
      building->durability = static_cast<std::uint8_t>(now);
      const bool shown =
          game_.ShouldShowCommandResult(actingCountry) || game_.ShouldShowCommandResult(before.owner - 1);
      if (shown) {
        ShowExplosion(game_, column, row, false);
        ReportBuildingWork(game_, actingCountry, *building, before, false, false);
        if (now == 0) ShowDestroyed(game_, column, row);
      }
      const int owner = before.owner - 1;
      // For an ownerless building the pact at stake is the one with the country that holds the
      // territory.
      if (owner < 0) {
        BreakPactWithCellOwner(game_, actingCountry, column, row);
      } else if (owner != actingCountry) {
        // Work on one's own building breaks no pact.
        if (game_.IsAllied(actingCountry, owner)) {
          // Hitting an ally's building costs the acting country all its alliances, while under a
          // peace pact that one pact alone is broken.
          game_.LeaveAllAlliances(actingCountry);
        } else if (game_.HasPeacePact(actingCountry, owner)) {
          game_.BreakPeacePact(actingCountry, owner);
        }
      }
      if (now > 0) {
        // A damaged building passes its loss on to the garrison; a destroyed one leaves the
        // garrison to DestroyBuilding.
        DamageGarrison(game_, *building, old, now, actingCountry);
      } else {
        // DestroyBuilding takes an index, so it is worked out from the position in the buildings
        // array. The owner passed along is the stored one, counted from 1, not the local value
        // counted from 0.
        const int index = static_cast<int>(building - game_.buildings.data());
        game_.DestroyBuilding(index, building->owner, country, troop);
      }
    } else {
      BreakPactWithCellOwner(game_, actingCountry, column, row);
      KWTCMapCell& cell = *game_.FindCell(column, row);
      // The category is read before anything changes, because removing the trench alters the
      // terrain that the later bridge test would otherwise see.
      const int category = CategoryAt(game_, column, row);
      const bool shown = game_.ShouldShowCommandResult(actingCountry);
      if (category == kCategoryTrench || category == kCategoryIronBridge) {
        int old = 0;
        int now = 0;
        // Stays true when there is no trench record, so an iron bridge falls to a single order
        // whatever the amount.
        bool destroyed = true;
        const int trench = game_.FindTrenchAt(column, row);
        if (category == kCategoryTrench && trench >= 0) {
          KWTCTrench& record = game_.GetTrench(trench);
          old = record.durability;
          now = std::max(0, old - amount);
          record.durability = static_cast<std::uint8_t>(now);
          destroyed = now == 0;
        }
        if (shown) {
          ShowExplosion(game_, column, row, false);
          ReportBridgeWork(game_, actingCountry, category, now, old, false, false);
          if (destroyed) ShowDestroyed(game_, column, row);
        }
        if (destroyed) {
          // This call also drops the trench record and redoes the ground condition of the cell.
          if (category == kCategoryTrench) game_.RemoveTerrainFeature(column, row, kTerrainPlain);
          cell.roadSides = 0;
          if (category == kCategoryIronBridge) {
            // A fallen railway bridge carries no train either.
            cell.railSides = 0;
            // A ground troop on the bridge falls with it. If that is the acting troop itself, it
            // loses its machines but is not removed here, and the unit count test near the end
            // then stops the order.
            game_.DestroyGroundTroopAt(column, row, kLayerGround, country, troop);
          }
        }
      } else if (cell.HasRoad() || cell.HasRail()) {
        cell.roadSides = 0;
        cell.railSides = 0;
        if (shown) ShowDestroyed(game_, column, row);
        // Over a river the road or railway was the crossing, so a ground troop there is lost; on
        // dry land it stays.
        if (cell.HasRiver()) game_.DestroyGroundTroopAt(column, row, kLayerGround, country, troop);
      }
    }
  }

  // The troop is looked up again because the steps above may have removed it or left it without
  // machines; in both cases there is nothing to charge or reward.
  record = game_.FindTroop(country, troop);
  if (record == nullptr || record->CountUnits() == 0) return;
  // A shot implies a slot within range, so the index is valid here; the test keeps the count from
  // dropping below 0.
  if (fired && record->ammunition[slot] > 0) --record->ammunition[slot];
  record->GainWorkExperience();
}

// ---- 修復 ----

bool KWTCRepairAction::CollectTargetHexes(std::vector<KWTCHexPos>& list, int column, int row) const {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return false;
  const KWTCWeapon& weapon = record->GetWeaponRecord(&game_);
  if (!IsWorker(weapon)) return false;
  bool found = false;
  ForAroundAndSelf(game_, column, row, [&](KWTCHexPos cell, bool self) {
    const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(game_, cell.column, cell.row);
    if (terrain == nullptr) return;
    bool damaged = false;
    // Categories from kCategoryCapital up are judged by their building record, trenches by their
    // trench record.
    if (terrain->category >= kCategoryCapital) {
      const KWTCBuilding* building = game_.FindBuildingAt(cell.column, cell.row);
      // Ownerless buildings may be repaired too, which reinforcement does not allow.
      damaged = building != nullptr && (building->owner == 0 || game_.IsAllied(building->owner - 1, actingCountry)) &&
                building->durability < terrain->durability;
    } else if (terrain->category == kCategoryTrench) {
      const int trench = game_.FindTrenchAt(cell.column, cell.row);
      damaged = trench >= 0 && game_.GetTrench(trench).durability < terrain->durability;
    }
    if (!damaged) return;
    const bool bridge = IsBridgeCategory(terrain->category);
    // On its own cell a troop can repair anything but a bridge. On a neighbour a bridge is
    // accepted from either kind of worker, while anything else is refused to a weapon that carries
    // kWeaponFlag100.
    if (self ? bridge : !(bridge || (weapon.flags & kWeaponFlag100) == 0)) return;
    list.push_back(cell);
    found = true;
  });
  return found;
}

bool KWTCRepairAction::CanDo(int column, int row, int /*moved*/) {
  if (game_.FindTroop(country, troop) == nullptr || IsBlockedAt(column, row)) return false;
  std::vector<KWTCHexPos> cells;
  return CollectTargetHexes(cells, column, row);
}

void KWTCRepairAction::Execute(int column, int row) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return;
  int amount = WorkAmount(game_, *record);
  // A work vehicle with an amount of 6 therefore repairs 12.
  if (record->GetWeaponRecord(&game_).weaponType == kWeaponTypeWorkVehicle) amount *= 2;
  if (KWTCBuilding* building = game_.FindBuildingAt(column, row)) {
    const KWTCBuilding before = *building;
    const KWTCTerrain* kind = KindOf(game_, *building);
    const int full = kind != nullptr ? kind->durability : 0;
    // Repair stops at the normal durability of the kind; going beyond it is left to reinforcement.
    building->durability = static_cast<std::uint8_t>(std::min(full, building->durability + amount));
    ReportBuildingWork(game_, actingCountry, *building, before, true, false);
    // At least full durability makes a destroyed building whole again, as a retaken capital is
    // promoted at least at the large city's values.
    if (building->durability >= full && !building->IsIntact()) {
      // The mark is cleared at full durability and not before, so a partly repaired ruin still
      // counts as destroyed.
      building->destroyed = 0;
      game_.StatsBuildingRestored(building->owner, building->kind);
      // The copied kind is asked because a destroyed capital is demoted and its current kind may
      // no longer say capital. Promotion also requires that the initial owner holds the place
      // again.
      const KWTCTerrain* copy = FindTerrainRecord(game_.terrains, building->kindCopy);
      if (copy != nullptr && copy->category == kCategoryCapital && building->initialOwner == building->owner) {
        game_.PromoteCapitalCell(column, row);
      }
    }
  } else if (const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(game_, column, row)) {
    if (terrain->category == kCategoryTrench || terrain->category == kCategoryIronBridge) {
      WorkOnTrenchOrBridge(game_, actingCountry, *terrain, column, row, amount, true);
    }
  }
  record->GainWorkExperience();
}

// ---- 補強 ----

bool KWTCReinforceAction::CollectTargetHexes(std::vector<KWTCHexPos>& list, int column, int row) const {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  // The kWeaponEngineer flag is required here, while the other flag is enough for destroying and
  // repairing. The stock must cover the one unit that Execute uses.
  if (record == nullptr || (record->GetWeaponRecord(&game_).flags & kWeaponEngineer) == 0 ||
      record->GetEngineeringStock(&game_) <= 0) {
    return false;
  }
  bool found = false;
  // Unlike destroying and repairing, this makes no difference between a bridge and other sites, or
  // between the troop's own cell and a neighbour.
  ForAroundAndSelf(game_, column, row, [&](KWTCHexPos cell, bool /*self*/) {
    bool below = false;
    if (const KWTCBuilding* building = game_.FindBuildingAt(cell.column, cell.row)) {
      const KWTCTerrain* kind = KindOf(game_, *building);
      // Reinforcement starts where repair ends. With a durability of 60 and a reinforcement value
      // of 90, a building at 59 must be repaired first, 60 to 89 qualify, and 90 is finished.
      below = kind != nullptr && building->owner != 0 && game_.IsAllied(building->owner - 1, actingCountry) &&
              building->durability >= kind->durability && building->durability < kind->reinforcementValue;
    } else if (const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(game_, cell.column, cell.row)) {
      const int trench = game_.FindTrenchAt(cell.column, cell.row);
      // A trench follows the same range, but without a test of who owns it.
      below = terrain->category == kCategoryTrench && trench >= 0 &&
              game_.GetTrench(trench).durability >= terrain->durability &&
              game_.GetTrench(trench).durability < terrain->reinforcementValue;
    }
    if (!below) return;
    list.push_back(cell);
    found = true;
  });
  return found;
}

bool KWTCReinforceAction::CanDo(int column, int row, int /*moved*/) {
  if (game_.FindTroop(country, troop) == nullptr || !game_.IsFeatureOn(kRuleReinforce) || IsBlockedAt(column, row)) {
    return false;
  }
  std::vector<KWTCHexPos> cells;
  return CollectTargetHexes(cells, column, row);
}

void KWTCReinforceAction::Execute(int column, int row) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return;
  const int amount = WorkAmount(game_, *record);
  if (KWTCBuilding* building = game_.FindBuildingAt(column, row)) {
    const KWTCBuilding before = *building;
    const KWTCTerrain* kind = KindOf(game_, *building);
    const int top = kind != nullptr ? kind->reinforcementValue : 0;
    building->durability = static_cast<std::uint8_t>(std::min(top, building->durability + amount));
    ReportBuildingWork(game_, actingCountry, *building, before, false, true);
  } else {
    const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(game_, column, row);
    if (terrain == nullptr || (terrain->category != kCategoryTrench && terrain->category != kCategoryIronBridge)) {
      // Leaving here skips the experience and the stock below, so an order on an unsuitable cell
      // costs nothing.
      return;
    }
    WorkOnTrenchOrBridge(game_, actingCountry, *terrain, column, row, amount, false);
  }
  record->GainWorkExperience();
  // The price is one unit of stock, however much durability was gained.
  record->UseEngineeringStock(1, &game_);
}

// ---- 塹壕設営 ----

bool KWTCTrenchAction::CanDo(int column, int row, int /*moved*/) {
  const KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr || (record->GetWeaponRecord(&game_).flags & kWeaponEngineer) == 0) return false;
  // The stock has to cover the full price of a trench, as Execute takes it in one step.
  if (record->GetEngineeringStock(&game_) < kTrenchStock || IsBlockedAt(column, row)) return false;
  const KWTCMapCell* cell = game_.FindCell(column, row);
  // One trench to a cell: a second record would outlive the first one's removal.
  if (cell == nullptr || game_.FindTrenchAt(column, row) >= 0) return false;
  // A railway is judged before a road and a road before the ground beneath, so a cell with both is
  // tested as a railway cell.
  const int terrain = cell->HasRail() ? kTerrainRail : cell->HasRoad() ? kTerrainRoad : cell->GetEffectiveTerrain();
  const KWTCTerrain* site = FindTerrainRecord(game_.terrains, terrain);
  return site != nullptr && (site->flags & kTerrainFlagTrenchSite) != 0;
}

// Both arguments are ignored: the trench is dug where the troop stands.
void KWTCTrenchAction::Execute(int /*first*/, int /*second*/) {
  KWTCTroop* record = game_.FindTroop(country, troop);
  if (record == nullptr) return;
  const int column = record->column;
  const int row = record->row;
  KWTCMapCell* cell = game_.FindCell(column, row);
  const KWTCTerrain* here = command_detail::EffectiveTerrainAt(game_, column, row);
  const KWTCTerrain* trench = FindTerrainRecord(game_.terrains, kTerrainTrench);
  // The site is tested again before anything is written, so a refused order leaves the cell, the
  // experience and the stock as they were.
  if (cell == nullptr || here == nullptr || trench == nullptr || (here->flags & kTerrainFlagTrenchSite) == 0) return;
  if (game_.FindTrenchAt(column, row) >= 0) return;
  cell->terrain = static_cast<std::uint8_t>(kTerrainTrench);
  // The start terrain is changed along with the current one, just as RemoveTerrainFeature does
  // when the trench goes.
  cell->startTerrain = cell->terrain;
  cell->tile = trench->tile;
  record->GainBuildExperience();
  // A new trench starts at the full durability of its terrain record, so it needs no repair before
  // it can be reinforced.
  game_.AddTrench(KWTCTrench{column, row, trench->durability, 0});
  record->UseEngineeringStock(kTrenchStock, &game_);
}
