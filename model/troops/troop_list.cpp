// The troop list window's sorted lists of a camp's troops: the ids, the ten sort keys and the reversed order.
#include "model/troops/troop_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "model/game_data.h"
#include "model/troops/troop.h"
#include "model/weapons/sort_id_list.h"
#include "model/weapons/weapon.h"

namespace {

// State rank values of key 2.
constexpr int kRankStored = 2;
constexpr int kRankAboard = 4;
constexpr int kRankCarrying = 6;
constexpr int kRankActedOnly = 8;
constexpr int kRankInProduction = 10;

// A troop on the map of a camp 0-7 within the used slots; the civilians' troops are never placed.
const KWTCTroop* FindPlacedTroop(const KWTCGameState& game, std::int32_t id) {
  const int country = TroopIdCountry(id);
  // An id may name a table past the camps; null makes the sort treat that troop as unplaced.
  if (country >= kCountryCount) return nullptr;
  const KWTCTroop* troop = game.FindTroop(country, TroopIdIndex(id));
  return troop != nullptr && troop->IsOnMap() ? troop : nullptr;
}

bool ComparePlaced(const KWTCGameState& game, int key, std::int32_t idA, const KWTCTroop& a, std::int32_t idB,
                   const KWTCTroop& b) {
  switch (key) {
    case kTroopSortByNumber: {
      const std::uint16_t numberA = a.troopNumber;
      const std::uint16_t numberB = b.troopNumber;
      return numberA < numberB;
    }
    case kTroopSortByWeaponType: {
      const int typeA = a.GetWeaponRecord(&game).weaponType;
      const int typeB = b.GetWeaponRecord(&game).weaponType;
      return KeyThenNumber(typeA, typeB, a, b);
    }
    case kTroopSortByState:
      return KeyThenNumber(GetTroopStateRank(a.flags), GetTroopStateRank(b.flags), a, b);
    // The column decides first: (3, 9) comes before (4, 1), and (3, 2) before (3, 9). Troops on
    // one cell fall to the troop number.
    case kTroopSortByPosition: {
      const int columnA = a.column;
      const int columnB = b.column;
      if (columnA != columnB) return columnA < columnB;
      const int rowA = a.row;
      const int rowB = b.row;
      return KeyThenNumber(rowA, rowB, a, b);
    }
    case kTroopSortByWeaponName: {
      const KWTCWeapon& weaponA = a.GetWeaponRecord(&game);
      const KWTCWeapon& weaponB = b.GetWeaponRecord(&game);
      // The length limit keeps the comparison inside a name field without a NUL. Equal names
      // answer false both ways, as no troop number breaks the tie.
      return std::strncmp(weaponA.name, weaponB.name, sizeof weaponA.name) < 0;
    }
    case kTroopSortByName:
      return KeyThenNumber(a.GetName(), b.GetName(), a, b);
    case kTroopSortByLevel: {
      // The level is looked up by country and index, which is why the ids are passed along with
      // the records.
      const int levelA = GetTroopExperienceLevelAt(TroopIdCountry(idA), TroopIdIndex(idA), &game);
      const int levelB = GetTroopExperienceLevelAt(TroopIdCountry(idB), TroopIdIndex(idB), &game);
      return KeyThenNumber(levelA, levelB, a, b);
    }
    case kTroopSortByMachines:
      return KeyThenNumber(a.CountUnits(), b.CountUnits(), a, b);
    case kTroopSortByFuel: {
      const int fuelA = a.fuel;
      const int fuelB = b.fuel;
      return KeyThenNumber(fuelA, fuelB, a, b);
    }
    case kTroopSortByFatigue: {
      const int fatigueA = a.fatigue;
      const int fatigueB = b.fatigue;
      return KeyThenNumber(fatigueA, fatigueB, a, b);
    }
    default:
      return false;
  }
}

}  // namespace

// The first matching flag wins, so a troop in production that is also stored ranks 10, not 2. The
// flags 0x0009 of a new stored troop give 2 + 1 = 3.
int GetTroopStateRank(unsigned flags) {
  int rank = 0;
  if ((flags & kTroopInProduction) != 0) {
    rank = kRankInProduction;
  } else if ((flags & kTroopStored) != 0) {
    rank = kRankStored;
  } else if ((flags & kTroopAboard) != 0) {
    rank = kRankAboard;
  } else if ((flags & kTroopCarrying) != 0) {
    rank = kRankCarrying;
  }
  // Without the special case a troop that has only acted would get 1 and sort before the stored
  // ones; 8 puts it between carrying (6, 7) and in production (10, 11).
  if ((flags & kTroopActed) != 0) rank = rank == 0 ? kRankActedOnly : rank + 1;
  return rank;
}

void KWTCGameData::BuildTroopList(int country, int key, bool reverse) {
  if (country < 0 || country >= kTroopTableCount) return;
  std::vector<std::int32_t>& list = troopLists[country];
  list.clear();
  const int length = GetTroopListLength(country);
  for (int index = 0; index < length; ++index) list.push_back(MakeTroopId(country, index));

  // An unknown key skips the sort and leaves the ids in slot order.
  const bool known = key >= kTroopSortByNumber && key <= kTroopSortByFatigue;
  if (known) {
    // Asks whether a stays before b: true when only a is placed, false when only b is, and true
    // for two unplaced ids whichever way round. That last answer rules out std::sort, which needs
    // a strict order.
    SortIdList(list, [this, key](std::int32_t idA, std::int32_t idB) {
      const KWTCTroop* a = FindPlacedTroop(*this, idA);
      const KWTCTroop* b = FindPlacedTroop(*this, idB);
      // Placed troops first; two others keep their order.
      if (a == nullptr || b == nullptr) return b == nullptr;
      return ComparePlaced(*this, key, idA, *a, idB, *b);
    });
  }
  if (!reverse) return;
  if (key == kTroopSortByNumber) {
    std::reverse(list.begin(), list.end());
    return;
  }
  // Only the placed troops at the front turn round. With A, B, C placed and X not, A B C X becomes
  // C B A X here, while the number key above gives X C B A.
  const auto placedEnd =
      std::find_if(list.begin(), list.end(), [this](std::int32_t id) { return FindPlacedTroop(*this, id) == nullptr; });
  std::reverse(list.begin(), placedEnd);
}
