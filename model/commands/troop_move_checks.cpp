// The movement checks of the troop commands: whether a troop may move, leave its carrier, drop from it or change it.
#include "model/commands/command_codes.h"
#include "model/commands/command_detail.h"
#include "model/game_data.h"

namespace {

// Carry classes that leave their carrier on their own: 艦載機, 水上機, 小型水上機, 小型艦, 小型潜水艦.
constexpr std::uint16_t kSelfLeavingClasses = 512 | 256 | 128 | 2 | 1;

// The first carrier of the chain that is not itself aboard; null when the troop rides in nothing
// (a carrier word naming no troop, or a chain longer than any load tree, counts as nothing).
const KWTCTroop* FindOutermostCarrier(const KWTCGameData& game, int country, const KWTCTroop& troop) {
  const KWTCTroop* carrier = game.FindTroopByReference(country, troop.carrier);
  for (int depth = 0; carrier != nullptr && depth <= kMaxCargoTreeSize; ++depth) {
    if (!carrier->IsAboard()) return carrier;
    carrier = game.FindTroopByReference(country, carrier->carrier);
  }
  return nullptr;
}

bool IsFlyingLayer(int layer) { return layer >= 0 && layer <= 2; }

}  // namespace

bool KWTCGameData::CanTroopMove(int country, int troop, int ignoreActed) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr) return false;
  if (record->HasFlag(kTroopActed) && ignoreActed == 0) return false;
  if (!record->IsStored() && !record->IsAboard()) return true;
  const KWTCWeapon& weapon = record->GetWeaponRecord(this);
  const int column = record->column;
  const int row = record->row;
  if (country < kCountryCount) {
    if (IsFeatureOn(kRuleStackingLayers) ? IsLayerHostile(column, row, weapon.layer, country)
                                         : HasHostileTroopAt(column, row, country)) {
      return false;
    }
  }
  if (!record->IsAboard()) return true;
  const bool canStep = GetMoveCost(column, row, weapon.moveType, true) >= 1;
  if ((weapon.carryClass & kSelfLeavingClasses) != 0) return canStep;
  // Only the outermost carrier decides: the troop leaves where it can be based, or drops from it.
  const KWTCTroop* carrier = FindOutermostCarrier(*this, country, *record);
  if (carrier == nullptr) return false;
  if (carrier->CanBaseHere(column, row, country, this) && canStep) return true;
  if (!IsFlyingLayer(carrier->GetWeaponRecord(this).layer) || !IsClearWeather()) return false;
  if ((weapon.flags & kWeaponAirdropCarrier) == 0 || record->fuel == 0) return false;
  std::vector<KWTCHexPos> cells;
  return ListDropCells(country, troop, column, row, cells) > 0;
}

bool KWTCGameData::CanAirborne(int country, int troop) { return CanAirDrop(country, troop); }

bool KWTCGameData::CanAirDrop(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !IsClearWeather() || !record->IsAboard()) return false;
  if ((record->GetWeaponRecord(this).flags & kWeaponAirdropCarrier) == 0) return false;
  const KWTCTroop* carrier = FindOutermostCarrier(*this, country, *record);
  if (carrier == nullptr || !IsFlyingLayer(carrier->GetWeaponRecord(this).layer)) return false;
  if (carrier->CanBaseHere(record->column, record->row, country, this)) return false;
  if (record->fuel == 0) return false;
  std::vector<KWTCHexPos> cells;
  return ListDropCells(country, troop, record->column, record->row, cells) > 0;
}

int KWTCGameData::ListDropCells(int country, int troop, int column, int row, std::vector<KWTCHexPos>& out) const {
  int count = 0;
  // Direction 6 is the centre itself, after the six neighbours.
  for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), column, row, direction);
    if (cell.column < 0) continue;
    if (IsLayerBlockedFor(cell.column, cell.row, kLayerGround, country, troop)) continue;
    if (!IsDropZoneCell(cell.column, cell.row)) continue;
    out.push_back(cell);
    ++count;
  }
  return count;
}

bool KWTCGameData::CanChangeCarrier(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || !record->IsAboard() || record->HasFlag(kTroopActed)) return false;
  std::vector<std::int32_t> carriers;
  ListCarriersAt(carriers, country, troop, record->column, record->row);
  const int present = record->carrier - 1;
  for (std::int32_t entry : carriers) {
    if (CarrierEntryTroop(entry) != present) return true;
  }
  return false;
}

int KWTCGameData::ListCarriersAt(std::vector<std::int32_t>& out, int country, int troop, int column, int row) const {
  const std::size_t before = out.size();
  std::vector<KWTCOccupantEntry> troops;
  ListTroopsAt(column, row, troops);
  ListGarrisonAt(column, row, troops);
  for (const KWTCOccupantEntry& entry : troops) {
    if (entry.country != country || entry.troop == troop) continue;
    GetTroop(entry.country, entry.troop).CollectCarriersFor(out, country, troop, entry.country, entry.troop, this);
  }
  return static_cast<int>(out.size() - before);
}
