// The works of an order: road and rail links, bridges, arms changes, and the fuel of aircraft at a turn's end.
#include <algorithm>

#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/commands/troop_action.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/movement/cell_passage.h"
#include "model/movement/move_range.h"
#include "model/ui/screen_port.h"
#include "platform/message_box.h"

namespace {

// Applies the lasting effects of orders to the game: side bits and bridge records on the map,
// payment and boarding for an arms change, and fuel burnt by troops that cannot land. Most of it
// acts on the troop named by actingCountry and actingTroop, which must be set first. Laying and
// paying test first and change state afterwards, so a refused step leaves nothing half done.
// ExecuteComputerCommand joins planning to execution: it cuts the traced path to what the troop
// can reach and stop on, then hands it to ExecuteCommand.
constexpr int kBridgeStockUsed = 3;
constexpr int kEventCrash = 0;
constexpr int kServiceTroopProvider = 7;  // a provider word's low half above this names a building

// Tries each side of the first cell until its neighbour is the second; -1 means that the cells do
// not touch, which also covers two equal cells.
int DirectionBetween(const KWTCGameData& game, KWTCHexPos from, KWTCHexPos to) {
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    if (GetNeighbourHex(command_detail::MapSizeOf(game), from.column, from.row, direction) == to) return direction;
  }
  return -1;
}

// Rounds up by adding divisor - 1 before dividing: 105 over 10 gives 114 / 10 = 11. A zero or
// negative divisor gives 0 instead of a division fault.
int CeilDiv(std::int64_t value, std::int64_t divisor) {
  return divisor <= 0 ? 0 : static_cast<int>((value + divisor - 1) / divisor);
}

}  // namespace

// Repeats the CanLayRoadBetween test at the moment of laying, so a step that is already linked
// returns false and changes nothing.
bool KWTCGameData::LayRoadStep(KWTCHexPos a, KWTCHexPos b) {
  const int direction = DirectionBetween(*this, a, b);
  if (direction < 0 || !CanLayRoadBetween(a.column, a.row, b.column, b.row)) return false;
  // Only road-bearing cells store a side bit. A bridge end with a building needs none, because the
  // link checks count a building cell as joined on every side.
  if (IsRoadBearingCell(a.column, a.row))
    FindCell(a.column, a.row)->roadSides |= static_cast<std::uint8_t>(1u << direction);
  if (IsRoadBearingCell(b.column, b.row)) {
    FindCell(b.column, b.row)->roadSides |= static_cast<std::uint8_t>(1u << OppositeHexDirection(direction));
  }
  return true;
}

bool KWTCGameData::LayRailStep(KWTCHexPos a, KWTCHexPos b) {
  const int direction = DirectionBetween(*this, a, b);
  if (direction < 0 || !CanLayRailBetween(a.column, a.row, b.column, b.row)) return false;
  // Sets the rail bit and clears the road bit on the same side, so a railway replaces a road
  // there. Both cells go through it, each with the side that faces the other.
  const auto lay = [&](KWTCHexPos cell, int side) {
    if (!IsRoadBearingCell(cell.column, cell.row)) return;
    KWTCMapCell& record = *FindCell(cell.column, cell.row);
    record.railSides |= static_cast<std::uint8_t>(1u << side);
    record.roadSides &= static_cast<std::uint8_t>(~(1u << side));
  };
  lay(a, direction);
  lay(b, OppositeHexDirection(direction));
  return true;
}

// One call pays for one piece of work: a gain of build experience and one unit of engineering
// stock.
void KWTCGameData::UseWorkStock() {
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (troop == nullptr) return;
  troop->GainBuildExperience();
  troop->UseEngineeringStock(1, this);
}

// Turns the river cell into bridge terrain and adds a building record for it. The bridge joins the
// acting troop's side to the exit side, so the troop must still stand next to the river cell.
void KWTCGameData::BuildBridge(int riverColumn, int riverRow, int exitColumn, int exitRow) {
  const KWTCTerrain* terrain = command_detail::EffectiveTerrainAt(*this, riverColumn, riverRow);
  const KWTCTerrain* bridge = FindTerrainRecord(terrains, kTerrainBridge);
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (terrain == nullptr || bridge == nullptr || troop == nullptr || (terrain->flags & kTerrainFlagBridgeSite) == 0) {
    return;
  }
  KWTCMapCell& cell = *FindCell(riverColumn, riverRow);
  // The start values change along with the current ones, so the cell's starting state is a bridge
  // without a river too.
  cell.terrain = cell.startTerrain = static_cast<std::uint8_t>(kTerrainBridge);
  cell.tile = bridge->tile;
  cell.riverWord = 0;
  cell.riverKind = cell.startRiverKind = 0;
  const KWTCHexPos river{riverColumn, riverRow};
  // The side is taken from the river cell towards the troop. The lower bound of 0 keeps the shifts
  // below valid when the two cells are not neighbours.
  const int near = std::max(0, DirectionBetween(*this, river, {troop->column, troop->row}));
  // The side straight across is the default, kept when the exit matches none of the three sides
  // tried below.
  int far = (near + 3) % kHexDirectionCount;
  // Turns 2 to 4 leave out the troop's side and the two next to it, as ListBridgeExitCells does.
  // With near 0 the candidates are sides 2, 3 and 4.
  for (int turn = 2; turn <= 4; ++turn) {
    const int direction = (near + turn) % kHexDirectionCount;
    if (GetNeighbourHex(command_detail::MapSizeOf(*this), riverColumn, riverRow, direction) ==
        KWTCHexPos{exitColumn, exitRow}) {
      far = direction;
      break;
    }
  }
  // The two joined sides as bits: near 0 and far 2 give 1 | 4 = 5, which is looked up among the
  // bridge shapes. Without a match the shape stays 0.
  const int mask = (1 << near) | (1 << far);
  int shape = 0;
  for (int s = 0; s < kBridgeShapeCount; ++s) {
    if (kBridgeSideMasks[static_cast<std::size_t>(s)] == mask) shape = s;
  }
  KWTCBuilding record{};
  record.kind = static_cast<std::uint8_t>(kTerrainBridge);
  record.kindCopy = kTerrainBridge;
  // Owners are stored one higher than the country index, which leaves 0 for a building without an
  // owner.
  record.owner = record.initialOwner = static_cast<std::uint8_t>(actingCountry + 1);
  record.column = riverColumn;
  record.row = riverRow;
  record.durability = bridge->durability;
  record.occupationPoints = bridge->occupationValue;
  record.bridgeShape = static_cast<std::uint8_t>(shape + 1);
  buildings.push_back(record);
  // The occupancy holds the building's index plus one, which is the list size right after the
  // push. Reading it before the push would name the wrong building.
  FindOccupancy(riverColumn, riverRow)->building = static_cast<std::uint16_t>(buildings.size());
  troop->GainBuildExperience();
  troop->UseEngineeringStock(kBridgeStockUsed, this);
  MarkCellForRedraw(riverColumn, riverRow);
}

// Returns 0 for an unknown troop, a set out of range or the supply cost rule switched off, so the
// change is then free of charge.
int KWTCGameData::GetArmsCost(int country, int troop, int set) const {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !IsFeatureOn(kRuleSupplyCosts) || set < 0 || set >= kArmsSetCount) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  const int units = record->CountUnits();
  int cost = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    const int rounds = weapon.armsSets[set].ammunition[slot];
    if (!weapon.HasArms(slot) || rounds == 0) continue;
    // The price covers a full weapon's machines, so it is scaled by the units left and rounded up
    // per slot. Price 7, 3 units, 5 rounds and 10 machines give 105 / 10, so 11. The 64-bit
    // product keeps large values from overflowing.
    cost += CeilDiv(std::int64_t{weapon.GetArmsAmmoCost(slot, this)} * units * rounds, weapon.machines);
  }
  return cost;
}

int KWTCGameData::GetArmsFuelCost(int country, int troop, int set) const {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !IsFeatureOn(kRuleSupplyCosts) || set < 0 || set >= kArmsSetCount) return 0;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  // Scaled like the ammunition: 5 units, set fuel 50 and 8 machines give 250 / 8, rounded up to
  // 32.
  return CeilDiv(std::int64_t{record->CountUnits()} * weapon.armsSets[set].fuel, weapon.machines);
}

namespace {

// Pays the arms change of the acting troop; false, with the warning while an order is entered on the
// map, when the money or the fuel is short.
bool PayArmsChange(KWTCGameData& game, int set) {
  const int country = game.actingCountry;
  const int money = game.GetArmsCost(country, game.actingTroop, set);
  const int fuel = game.GetArmsFuelCost(country, game.actingTroop, set);
  const KWTCCountry& camp = game.GetCountry(country);
  const char* warning = nullptr;
  // Money is tested before fuel, so a camp short of both gets one warning, the one about money.
  if (camp.money < money) {
    warning = "軍資金が不足しています。";
  } else if (camp.fuel < fuel) {
    warning = "燃料が不足しています。";
  }
  if (warning != nullptr) {
    if (game.orderEntry != 0) {
      KWTCScreenPort* port = GetScreenPort();
      MessageBoxA(port != nullptr ? port->GetMainWindow() : nullptr, warning, "警告", MB_OK | MB_ICONWARNING);
    }
    return false;
  }
  // Both sums are taken only after both tests have passed; a refused change costs nothing.
  game.SpendMoney(country, money);
  game.SpendFuel(country, fuel);
  return true;
}

// A troop provider (country low, index high) takes the troop aboard when both share the cell and it
// can load it, and spends one round of supply.
void TakeFromTroopProvider(KWTCGameData& game, std::int32_t provider) {
  // The word packs two numbers: 0x00050002 means country 2, troop 5.
  const int providerCountry = provider & 0xFFFF;
  const int providerTroop = (provider >> 16) & 0xFFFF;
  KWTCTroop* supplier = game.FindTroop(providerCountry, providerTroop);
  KWTCTroop& troop = game.GetTroop(game.actingCountry, game.actingTroop);
  if (supplier == nullptr) return;
  // The order matters: LoadCargo changes the supplier and runs only once the shared cell and
  // CanLoad have been confirmed.
  if (supplier->column == troop.column && supplier->row == troop.row &&
      supplier->CanLoad(game.actingCountry, game.actingTroop, providerCountry, providerTroop, &game) &&
      supplier->LoadCargo(game.actingCountry, game.actingTroop, &game)) {
    const int layer = troop.GetWeaponRecord(&game).layer;
    // The layer is cleared only when this troop is the one entered there, so another troop's entry
    // is not wiped.
    if (game.IsTroopOnLayer(troop.column, troop.row, layer, game.actingCountry, game.actingTroop)) {
      game.SetOccupant(troop.column, troop.row, layer, 0, 0);
    }
    troop.BoardCarrier(providerCountry, providerTroop, &game);
  }
  // The supply round is spent whether or not the troop was taken aboard.
  supplier->UseSupplyStock(1, &game);
}

}  // namespace

// Paying is part of the condition, so from the next line on the cost has already been taken. A
// building provider needs no further step here.
void KWTCGameData::ChangeArmsInPlace(int set, std::int32_t provider) {
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (troop == nullptr || !PayArmsChange(*this, set)) return;
  troop->SetArmsSet(set, this);
  troop->SetActed();
  if ((provider & 0xFFFF) <= kServiceTroopProvider) TakeFromTroopProvider(*this, provider);
}

// Besides changing the arms, this settles where the troop ends up: in the building's garrison,
// aboard the provider, or entered on its cell's layer.
void KWTCGameData::ChangeArms(int set, std::int32_t provider) {
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (troop == nullptr || !PayArmsChange(*this, set)) return;
  troop->SetArmsSet(set, this);
  const int layer = troop->GetWeaponRecord(this).layer;
  if ((provider & 0xFFFF) > kServiceTroopProvider) {
    // A building provider; with basing the troop is stored there (the store order's work).
    if (KWTCBuilding* building = FindBuildingAt(troop->column, troop->row);
        building != nullptr && IsFeatureOn(kRuleBasing) && building->AddToGarrison(actingCountry, actingTroop, this)) {
      // A stored troop no longer stands on the map, so its entry on the layer has to go as well.
      troop->flags |= kTroopStored;
      if (IsTroopOnLayer(troop->column, troop->row, layer, actingCountry, actingTroop)) {
        SetOccupant(troop->column, troop->row, layer, 0, 0);
      }
    } else if (!IsLayerOccupied(troop->column, troop->row, layer)) {
      // Without a place in the garrison the troop is entered on the cell, but only when the layer
      // is free.
      SetOccupant(troop->column, troop->row, layer, actingCountry + 1, actingTroop);
    }
    return;
  }
  troop->SetActed();
  TakeFromTroopProvider(*this, provider);
  // Tested after the boarding attempt, so that a troop now carried is not put back on the map.
  if (!troop->HasFlag(kTroopNotStanding) && !IsLayerOccupied(troop->column, troop->row, layer)) {
    SetOccupant(troop->column, troop->row, layer, actingCountry + 1, actingTroop);
  }
}

// Two passes: the first burns fuel and removes troops that run dry, the second clears the acted
// flags. They cannot be merged into one reset up front, because the first pass spares troops that
// have acted.
void KWTCGameData::ConsumeAirFuelAtTurnEnd(int country) {
  KWTCScreenPort* port = GetScreenPort();
  for (int index = 0; index < GetTroopCount(country); ++index) {
    KWTCTroop& troop = GetTroop(country, index);
    if (!troop.IsSlotUsed() || troop.IsInProduction() || troop.HasFlag(kTroopActed)) continue;
    if (troop.IsAboard() || troop.IsStored()) continue;
    if (!CannotLandAt(country, index, troop.column, troop.row)) continue;
    const KWTCWeapon& weapon = troop.GetWeaponRecord(this);
    // Half the movement of the current arms set, rounded down. With movement 9 the need is 4: fuel
    // 5 leaves 1, while fuel 4 counts as run dry.
    const int half = weapon.armsSets[troop.armsSet & 3].movement / 2;
    if (troop.fuel > half) {
      troop.fuel = static_cast<std::uint16_t>(troop.fuel - half);
      continue;
    }
    troop.fuel = 0;
    // An empty tank alone does not destroy the troop; it must also be unable to stay on this cell.
    if (!CannotStayAt(country, index, troop.column, troop.row)) continue;
    if (IsUserCountry(country) && port != nullptr) port->ShowEventMessage(kEventCrash, country, index);
    // The position is copied first because the redraw below needs it after the troop is destroyed.
    const int column = troop.column;
    const int row = troop.row;
    if (IsTroopOnLayer(column, row, weapon.layer, country, index)) SetOccupant(column, row, weapon.layer, 0, 0);
    DestroyTroop(country, index);
    MarkCellForRedraw(column, row);
    if (port != nullptr) {
      port->PostInfoPanelReset();
      port->PostPanelTroopRefresh();
      port->RedrawHex(column, row);
    }
  }
  for (int index = 0; index < GetTroopCount(country); ++index) {
    KWTCTroop& troop = GetTroop(country, index);
    if (troop.IsSlotUsed() && !troop.IsInProduction())
      troop.flags = static_cast<std::uint16_t>(troop.flags & ~kTroopActed);
  }
  if (pendingChecks != 0) CheckElimination(true);
}

// Fits a planned order to the present map: the path is shortened where needed, a fight is
// prepared, and the order is kept only if the troop still reaches its target.
void KWTCGameData::ExecuteComputerCommand(int column, int row, int code, std::int32_t p1, std::int32_t p2,
                                          bool useSecondAllowance) {
  KWTCTroop* troop = FindTroop(actingCountry, actingTroop);
  if (troop == nullptr || moveRange == nullptr) return;
  std::vector<KWTCHexPos> path;
  if (!moveRange->TracePath(column, row, path)) return;
  const int budget = useSecondAllowance ? secondAllowance : troop->GetMovePoints(this);
  const int layer = troop->GetWeaponRecord(this).layer;
  std::vector<KWTCHexPos> kept;
  if (!path.empty() && CanAirDrop(actingCountry, actingTroop)) {
    const KWTCHexPos first = path.front();
    // An air drop moves one cell at most. An occupied first cell cancels the whole command, and a
    // first cell that is not adjacent leaves the path empty.
    if (GetHexDistance(first.column, first.row, troop->column, troop->row) == 1) {
      if (IsLayerOccupied(first.column, first.row, layer)) return;
      kept.push_back(first);
    }
  } else {
    std::size_t end = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const KWTCHexPos& cell = path[i];
      if (moveRange->GetCost(cell.column, cell.row) > budget) break;
      bool candidate;
      // A cell held by another troop can only be the end of the path when it is the target and the
      // order puts the troop inside something there.
      if (IsLayerOccupiedByOther(cell.column, cell.row, layer, actingCountry, actingTroop)) {
        const bool target = cell.column == column && cell.row == row;
        const KWTCBuilding* building = FindBuildingAt(cell.column, cell.row);
        // For a boarding order p1 and p2 are the carrier's country and index; with other codes the
        // lookup result is not used.
        const KWTCTroop* carrier = FindTroop(p1, p2);
        candidate =
            target && (((code == kCommandStore || code == kCommandChangeArms) && building != nullptr &&
                        building->HasFreeGarrisonSlot(this)) ||
                       (code == kCommandBoard && carrier != nullptr &&
                        carrier->HasCargoRoom(troop->GetWeaponRecord(this).carryClass, troop->CountUnits(), p1, this)));
      } else if (computerStopMode == 3) {
        candidate = !CanSupplyNeighbour(cell.column, cell.row, actingCountry, actingTroop);
      } else if (computerStopMode == 4) {
        candidate = !HasSupplierNeighbour(cell.column, cell.row, actingCountry, actingTroop);
      } else {
        candidate = true;
      }
      // Remembers the last cell fit for stopping, so unfit cells may still be crossed. Fit, unfit,
      // fit, unfit gives an end of 3, and the fourth cell is cut off.
      if (candidate) end = i + 1;
    }
    kept.assign(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(end));
  }
  if (code == kCommandBattle) {
    // A path holding nothing but the troop's own cell counts as not having moved.
    const bool moved = !(kept.empty() || (kept.size() == 1 && kept[0] == KWTCHexPos{troop->column, troop->row}));
    KWTCFightRecord record{};
    record.SetAttacker(actingCountry, actingTroop, column, row, moved, this);
    record.SetDefender(p1 & 0xFFFF, (p1 >> 16) & 0xFFFF, this);
    record.ChooseArms(this);
    // Set after ChooseArms so that the planned slot in p2 replaces the automatic choice, and
    // before the rates are computed.
    record.sides[kFightAttacker].slot = static_cast<std::int16_t>(p2);
    record.ComputeRates(this);
    fightRecord = record;
  }
  SetCellMark(troop->column, troop->row, kMarkActingTroop);
  const int viewer = GetPlayerCountry();
  if (kept.empty() && (viewer < 0 || viewer >= kCountryCount || IsTroopVisible(viewer, actingCountry, actingTroop))) {
    SetCellMark(troop->column, troop->row, kMarkRouteEnd);
  }
  if (KWTCScreenPort* port = GetScreenPort()) port->RedrawHex(troop->column, troop->row);
  // A troop that acts where it stands has an empty path that ends on its own cell.
  const KWTCHexPos end = kept.empty() ? KWTCHexPos{troop->column, troop->row} : kept.back();
  // A path cut short of the target goes on with code 0, so the planned order is not carried out
  // from the wrong cell.
  if (!(end == KWTCHexPos{column, row})) code = 0;
  ExecuteCommand(kept, column, row, code, p1, p2);
}
