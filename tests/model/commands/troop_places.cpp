// The place check of the action scenarios: layers, garrisons and cargo walked against the troop tables.
#include "model/commands/troop_places.h"

#include <map>
#include <sstream>
#include <utility>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/troops/ghost_troops.h"
#include "model/troops/troop_record.h"

namespace command_test {

// Compares the troop tables with the places that refer to them and writes one line for each
// disagreement. Layers, garrisons and cargo lists are walked in turn, and each valid reference
// adds one to a shared count for its troop. A last walk over the tables then expects a count of
// one for each troop that should be on the map. The game is only read, so the check can run
// between the steps of a scenario.
int CountUsedTroops(const KWTCGameState& game, int country) {
  int count = 0;
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    if (game.GetTroopRecord(country, index).IsSlotUsed()) ++count;
  }
  return count;
}

std::string CheckTroopPlaces(const KWTCGameState& game) {
  std::ostringstream faults;
  using Key = std::pair<int, int>;
  std::map<Key, int> places;
  // The indices come from the data under test and may be out of range. The range checks stand
  // first, so the record is not read for a bad index.
  const auto used = [&](int country, int index) {
    return country >= 0 && country < kTroopTableCount && index >= 0 && index < game.GetTroopCount(country) &&
           game.GetTroopRecord(country, index).IsSlotUsed();
  };

  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      for (int layer = 0; layer < kCellLayerCount; ++layer) {
        KWTCOccupantEntry entry{};
        if (!game.GetOccupant(column, row, layer, entry)) continue;
        if (!used(entry.country, entry.troop)) {
          faults << "layer " << layer << " of (" << column << ", " << row << ") names a free slot\n";
          // Without a used record there is nothing to compare or count, so the entry ends here.
          continue;
        }
        const KWTCTroopRecord& troop = game.GetTroopRecord(entry.country, entry.troop);
        if (troop.column != column || troop.row != row || troop.HasFlag(kTroopNotStanding)) {
          faults << "troop " << entry.country << "/" << entry.troop << " stands where it is not\n";
        }
        // A troop with the wrong position is still counted, since the entry does name it. The last
        // walk can then report a second place separately.
        ++places[{entry.country, entry.troop}];
      }
    }
  }
  for (const KWTCBuilding& building : game.buildings) {
    for (const KWTCGarrisonSlot& slot : building.garrison) {
      if (slot.country == 0) continue;
      // Slots hold the country plus 1, with 0 for an empty slot, while the troop index is stored
      // as it is: 1 means country 0.
      const int country = slot.country - 1;
      if (!used(country, slot.troop)) {
        faults << "a garrison of (" << building.column << ", " << building.row << ") names a free slot\n";
        continue;
      }
      const KWTCTroopRecord& troop = game.GetTroopRecord(country, slot.troop);
      if (!troop.IsStored() || troop.column != building.column || troop.row != building.row) {
        faults << "troop " << country << "/" << slot.troop << " is garrisoned but not stored there\n";
      }
      ++places[{country, slot.troop}];
    }
  }
  for (int country = 0; country < kTroopTableCount; ++country) {
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      const KWTCTroopRecord& carrier = game.GetTroopRecord(country, index);
      if (!carrier.IsSlotUsed()) continue;
      for (int slot = 0; slot < kCargoSlotCount; ++slot) {
        // Cargo is stored as index plus 1, so an empty 0 becomes -1 and is skipped, and 3 means
        // troop 2.
        const int cargo = carrier.GetCargo(slot) - 1;
        if (cargo < 0) continue;
        if (!used(country, cargo)) {
          faults << "the cargo of " << country << "/" << index << " names a free slot\n";
          continue;
        }
        const KWTCTroopRecord& troop = game.GetTroopRecord(country, cargo);
        // The back reference counts from 1 too: cargo of the carrier at index 4 must say 5.
        if (!troop.IsAboard() || troop.carrier != index + 1) {
          faults << "troop " << country << "/" << cargo << " is cargo but not aboard its carrier\n";
        }
        ++places[{country, cargo}];
      }
    }
  }
  for (int country = 0; country < kTroopTableCount; ++country) {
    for (int index = 0; index < game.GetTroopCount(country); ++index) {
      const KWTCTroopRecord& troop = game.GetTroopRecord(country, index);
      // Troops in production or off the map have no place to be found in, so they are left out.
      if (!troop.IsOnMap() || troop.IsInProduction() || troop.HasFlag(kTroopOffMap)) continue;
      const auto found = places.find({country, index});
      // A troop missing from the map was met nowhere and counts 0, which is a fault just as 2 is.
      const int count = found == places.end() ? 0 : found->second;
      if (count != 1) faults << "troop " << country << "/" << index << " is in " << count << " places\n";
    }
  }
  // The developer's ghost-troop checks see what the counts above may miss (a troop standing on
  // another's layer entry, a troop stored in a building that may not keep it).
  return faults.str() + ListGhostTroops(game);
}

}  // namespace command_test
