// Which troop supplies another: supply trucks and tankers, and the search for a supplier next to a troop.
#include <vector>

#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"

using troop_detail::GameOf;

// Decides whether one troop can supply another and finds a supplier within reach of a given
// position. CanSupply matches the supplier's weapon type with the receiver's supply bits and then
// asks for stock; FindAdjacentSupplier runs that test on the country's troops around the position.
// The position is passed in and not read from the receiver, so a cell it does not stand on can be
// asked about too.
bool KWTCTroop::CanSupply(int country, int troop, int column, int row, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCTroop* other = data.FindTroop(country, troop);
  if (other == nullptr) return false;
  const KWTCWeapon& otherWeapon = other->GetWeaponRecord(&data);
  switch (GetWeaponRecord(&data).weaponType) {
    case kWeaponTypeSupplyTruck:
      if ((otherWeapon.supplyBits & kSupplyBySupplyTruck) == 0) return false;
      break;
    case kWeaponTypeTanker:
      if ((otherWeapon.supplyBits & kSupplyByTanker) == 0) return false;
      // A tanker serves aircraft and seaplanes only while the receiver's cell is a base of the
      // matching kind.
      if (otherWeapon.GetServiceClass() == kServiceAircraft && !data.IsAirBaseCell(column, row)) return false;
      if (otherWeapon.GetServiceClass() == kServiceSeaplane && !data.IsSeaplaneBaseCell(column, row)) return false;
      break;
    default:
      return false;
  }
  return GetSupplyStock(&data) > 0;
}

int KWTCTroop::FindAdjacentSupplier(int country, int troop, int column, int row, const KWTCGameState* game) const {
  const KWTCGameState& data = GameOf(game);
  const KWTCMapSize map{data.mapHeader.width, data.mapHeader.height};
  // With stacking layers on, one extra place after the neighbours stands for the troop's own hex.
  const int places = IsRuleSwitchOn(kRuleStackingLayers) ? kHexDirectionCount + 1 : kHexDirectionCount;
  std::vector<KWTCOccupantEntry> occupants;
  for (int place = 0; place < places; ++place) {
    KWTCHexPos cell = place < kHexDirectionCount ? GetNeighbourHex(map, column, row, place) : KWTCHexPos{column, row};
    if (cell.column < 0) continue;
    occupants.clear();
    data.ListTroopsAt(cell.column, cell.row, occupants);
    for (const KWTCOccupantEntry& entry : occupants) {
      // The troop itself is passed over, which matters once its own hex is searched.
      if (entry.country != country || entry.troop == troop) continue;
      const KWTCTroop* supplier = data.FindTroop(country, entry.troop);
      // The receiver's position goes in, not the supplier's, because the base test concerns the
      // receiver.
      if (supplier != nullptr && supplier->CanSupply(country, troop, column, row, &data)) return entry.troop;
    }
  }
  return -1;
}
