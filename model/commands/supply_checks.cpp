// The supply checks of the troop commands: arms change, the supply providers of a troop and the supplier test.
#include <algorithm>

#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/game_data.h"
#include "model/troops/troop_access.h"

namespace {

// Finds who can supply a troop, and from which cells. CanChangeArms asks ListSupplyProviderCells
// for at least one cell; that walks the troop's cell and its neighbours and asks
// ListSupplyProvidersAt about each. Both list functions append to the caller's list and return
// only the number they added. HasSupplierOnCell is a separate yes-or-no test that builds no
// provider list.
bool SameEntry(const KWTCOccupantEntry& a, const KWTCOccupantEntry& b) {
  return a.country == b.country && a.troop == b.troop && a.country2 == b.country2;
}

// Only entries from index from onwards are compared, so what the caller had in the list before the
// call neither blocks an addition nor is changed.
void AppendOnce(std::vector<KWTCOccupantEntry>& out, std::size_t from, const KWTCOccupantEntry& entry) {
  for (std::size_t i = from; i < out.size(); ++i) {
    if (SameEntry(out[i], entry)) return;
  }
  out.push_back(entry);
}

// The country fills both country fields, so two entries made here for the same troop compare equal
// in SameEntry.
KWTCOccupantEntry TroopEntry(int country, int troop) {
  return {static_cast<std::int16_t>(country), static_cast<std::int16_t>(troop), static_cast<std::int16_t>(country)};
}

}  // namespace

bool KWTCGameData::CanChangeArms(int country, int troop, int column, int row, int moved) {
  const KWTCTroop* record = FindTroop(country, troop);
  // A weapon with a single arms set has nothing to change to, so the cells are not searched.
  if (record == nullptr || !record->GetWeaponRecord(this).HasSeveralArmsSets()) return false;
  std::vector<KWTCHexPos> cells;
  return ListSupplyProviderCells(cells, country, troop, column, row, moved) > 0;
}

int KWTCGameData::ListSupplyProviderCells(std::vector<KWTCHexPos>& out, int country, int troop, int column, int row,
                                          int /*moved*/) {
  int count = 0;
  std::vector<KWTCOccupantEntry> providers;
  // Direction 6 (the cell itself) first, then the six neighbours in order.
  for (int place = 0; place <= kHexDirectionCount; ++place) {
    // Place 0 gives direction 6, place 1 gives 0 and place 6 gives 5.
    const int direction = place == 0 ? kHexDirectionCount : place - 1;
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), column, row, direction);
    if (cell.column < 0) continue;
    providers.clear();
    // The last argument is 0 for the troop's own cell, where buildings, garrisons and cargo count
    // too, and 1 for a neighbour, where only the ground troop is asked.
    if (ListSupplyProvidersAt(providers, country, troop, cell.column, cell.row, place == 0 ? 0 : 1) > 0) {
      out.push_back(cell);
      ++count;
    }
  }
  return count;
}

int KWTCGameData::ListSupplyProvidersAt(std::vector<KWTCOccupantEntry>& out, int country, int troop, int column,
                                        int row, int neighbour) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !IsOnMap(column, row)) return 0;
  const std::size_t before = out.size();
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  if (neighbour == 0) {
    const KWTCBuilding* building = FindBuildingAt(column, row);
    if (building != nullptr && building->CanStore(country, weapon.GetServiceClass(), this)) {
      // A troop already stored in this building holds its place, so a full garrison does not rule
      // the building out for it.
      const bool storedHere = record->IsStored() && record->column == column && record->row == row;
      if (!IsFeatureOn(kRuleBasing) || storedHere || building->HasFreeGarrisonSlot(this)) {
        // A building has no troop index, so its cell is packed into that field: row 3, column 10
        // gives 3 * 256 + 10 = 778.
        out.push_back({kBuildingProviderCountry, static_cast<std::int16_t>(row * 256 + column), 0});
      }
    }
    // Own troops on the cell, in its garrison and in their cargo with supply stock.
    std::vector<KWTCOccupantEntry> troops;
    ListTroopsAt(column, row, troops);
    ListGarrisonAt(column, row, troops);
    for (const KWTCOccupantEntry& entry : troops) {
      if (entry.country != country) continue;
      const KWTCTroop& holder = GetTroop(entry.country, entry.troop);
      // The asking troop never supplies itself, but its cargo is still walked below, so a troop it
      // carries can be its provider.
      if (entry.troop != troop && holder.GetSupplyStock(this) > 0)
        AppendOnce(out, before, TroopEntry(country, entry.troop));
      // The visited set is new for each holder, so a troop may be reached from two holders;
      // AppendOnce keeps it to one entry.
      troop_detail::VisitedTroops visited;
      troop_detail::MarkSelf(*this, country, holder, visited);
      troop_detail::WalkCargoTree(*this, country, holder, visited, [&](int index, const KWTCTroop& carried) {
        if (index != troop && carried.GetSupplyStock(this) > 0) AppendOnce(out, before, TroopEntry(country, index));
        return true;
      });
    }
    // When another troop holds the asking troop's layer here, the ground supplier is not tried,
    // but providers found so far still count.
    if (IsLayerOccupiedByOther(column, row, weapon.layer, country, troop)) return static_cast<int>(out.size() - before);
  }
  KWTCOccupantEntry ground{};
  // GetOccupant gives the country counted from 0, while SetOccupant takes it plus 1. The asking
  // troop itself is excluded, as it may be the ground occupant of its own cell.
  if (GetOccupant(column, row, kLayerGround, ground) && ground.country == country && ground.troop != troop &&
      GetTroop(ground.country, ground.troop).CanSupply(country, troop, column, row, this)) {
    // On the troop's own cell the supplier may already stand in the list as a troop with stock.
    AppendOnce(out, before, TroopEntry(country, ground.troop));
  }
  return static_cast<int>(out.size() - before);
}

// Two cells are involved: suppliers are looked for on (cellColumn, cellRow), while (column, row)
// is the place passed to CanSupply for the troop to be supplied.
bool KWTCGameData::HasSupplierOnCell(int country, int troop, int cellColumn, int cellRow, int column, int row) const {
  std::vector<KWTCOccupantEntry> troops;
  ListTroopsAt(cellColumn, cellRow, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (entry.country != country || entry.troop == troop) continue;
    if (GetTroop(entry.country, entry.troop).CanSupply(country, troop, column, row, this)) return true;
  }
  return false;
}
