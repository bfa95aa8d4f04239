// The developer's consistency report of troops, garrisons and cells.
#include "model/troops/ghost_troops.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "model/country.h"
#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/name_tables.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// Builds a text report by comparing three records of where troops are: the troop tables, the
// building garrisons and the cells' occupants. CheckTroops starts from the troops, CheckGarrisons
// from the buildings and CheckCells from the map, and each appends its lines to one shared string
// through AppendLine. The game is only read, so the report repairs nothing. Troop numbers are
// printed from 1 while the tables count from 0.
void AppendLine(std::string& text, const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  // vsnprintf answers the length the whole text would have had, so a longer line is limited to the
  // 511 bytes really written. A negative answer, a formatting failure, appends nothing.
  if (length > 0) text.append(line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1)));
}

// The countries by their record's name; the civilians by theirs.
std::string CountryName(const KWTCGameState& game, int country) {
  if (const KWTCCountry* record = game.FindCountry(country)) return FixedFieldText(record->name, sizeof record->name);
  return GetColorName(country);
}

const KWTCTroop* TroopAt(const KWTCGameState& game, int country, int index) {
  // Garrison slots and cell entries may hold any numbers when the data disagree, so both indices
  // are checked before the table is touched.
  if (country < 0 || country >= kTroopTableCount || index < 0 || index >= game.GetTroopCount(country)) return nullptr;
  return &game.GetTroop(country, index);
}

std::string TroopName(const KWTCTroop& troop) { return FixedFieldText(troop.name, sizeof troop.name); }

// The troops of the countries in play: on their cell's layer, or stored in a building that takes them.
void CheckTroops(const KWTCGameState& game, std::string& text) {
  for (int country = 0; country < kCountryCount; ++country) {
    const KWTCCountry& record = game.GetCountry(country);
    // Only this check leaves out countries that are not in play; garrison and cell entries are
    // examined whatever their country.
    if (record.participation == kCountryAbsent || record.inPlayState != 1) continue;
    const std::string countryName = CountryName(game, country);
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      const KWTCTroop& troop = game.GetTroop(country, index);
      const std::string name = TroopName(troop);
      // A troop on the map that carries the not-standing flag goes on to the stored test below
      // instead of being looked for in its cell.
      if (troop.IsOnMap() && !troop.IsInProduction() && !troop.HasFlag(kTroopNotStanding)) {
        KWTCOccupantEntry occupant{};
        const int layer = troop.GetWeaponRecord(&game).layer;
        if (!game.GetOccupant(troop.column, troop.row, layer, occupant)) {
          AppendLine(text, "%s国 No.%d %s (%d,%d) 幽霊部隊!!\n", countryName.c_str(), index + 1, name.c_str(),
                     troop.column, troop.row);
        } else if (occupant.country != country || occupant.troop != index) {
          AppendLine(text, "%s国 No.%d %s (%d,%d) 幽霊部隊(他の部隊がいる,%d,%d)!!\n", countryName.c_str(), index + 1,
                     name.c_str(), troop.column, troop.row, occupant.country, occupant.troop + 1);
        }
      } else if (troop.IsStored() && !troop.IsInProduction()) {
        const KWTCBuilding* building = game.FindBuildingAt(troop.column, troop.row);
        // Owner 0 means nobody, any other value is the country + 1, so owner 3 is tested as
        // country 2. The zero test comes first to keep -1 out of IsAllied.
        if (building != nullptr && (building->owner == 0 || !game.IsAllied(country, building->owner - 1))) {
          AppendLine(text, "%s国 No.%d %s (%d,%d) 中立敵対建物に収納中!!\n", countryName.c_str(), index + 1,
                     name.c_str(), troop.column, troop.row);
        }
      }
    }
  }
}

// Every garrison slot names a stored troop of the building's cell, and no troop twice.
void CheckGarrisons(const KWTCGameState& game, std::string& text) {
  for (const KWTCBuilding& building : game.buildings) {
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
      const KWTCGarrisonSlot& entry = building.garrison[slot];
      // A slot's country is stored + 1 with 0 for an empty slot, but its troop is a plain index:
      // country 2 and troop 4 mean country 1, printed as No.5.
      if (entry.country == 0) continue;
      const int country = entry.country - 1;
      const std::string countryName = CountryName(game, country);
      const KWTCTroop* troop = TroopAt(game, country, entry.troop);
      const std::string name = troop != nullptr ? TroopName(*troop) : std::string();
      // A stored troop still in production counts as kept, unlike in CheckCells. A slot that
      // points outside the table gives null and is reported with an empty name and position
      // (-1,-1).
      const bool kept = troop != nullptr && (troop->IsOnMap() || troop->IsInProduction()) && troop->IsStored() &&
                        troop->column == building.column && troop->row == building.row;
      if (!kept) {
        AppendLine(text, "(%d,%d)建物に 幽霊収納部隊 %s国 No.%d %s 実際の位置(%d,%d)\n", building.column, building.row,
                   countryName.c_str(), entry.troop + 1, name.c_str(), troop != nullptr ? troop->column : -1,
                   troop != nullptr ? troop->row : -1);
      }
      // Looking only at later slots reports each pair once; the same troop in three slots gives
      // three lines.
      for (int later = slot + 1; later < kGarrisonSlotCount; ++later) {
        if (building.garrison[later].country == entry.country && building.garrison[later].troop == entry.troop) {
          AppendLine(text, "(%d,%d)建物において同一部隊の収納情報あり %s国 No.%d %s\n", building.column, building.row,
                     countryName.c_str(), entry.troop + 1, name.c_str());
        }
      }
    }
  }
}

// Every occupant of a cell is a troop in its country's table, on the map and out of production.
void CheckCells(const KWTCGameState& game, std::string& text) {
  std::vector<KWTCOccupantEntry> occupants;
  for (int row = 0; row < game.mapHeader.height; ++row) {
    for (int column = 0; column < game.mapHeader.width; ++column) {
      // One list serves all cells, so it is emptied before the next cell is read.
      occupants.clear();
      game.ListTroopsAt(column, row, occupants);
      for (const KWTCOccupantEntry& entry : occupants) {
        const KWTCTroop* troop = TroopAt(game, entry.country, entry.troop);
        // The troop's own position plays no part here; CheckTroops makes that comparison from the
        // troop's side.
        if (troop != nullptr && troop->IsOnMap() && !troop->IsInProduction()) continue;
        AppendLine(text, "(%d,%d)座標の部隊情報に幽霊部隊あり %s国 No.%d\n", column, row,
                   CountryName(game, entry.country).c_str(), entry.troop + 1);
      }
    }
  }
}

}  // namespace

// The three checks do not depend on one another, so one disagreement may be reported from more
// than one side.
std::string ListGhostTroops(const KWTCGameState& game) {
  std::string text;
  CheckTroops(game, text);
  CheckGarrisons(game, text);
  CheckCells(game, text);
  return text;
}
