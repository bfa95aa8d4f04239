// The stored troop's strength, arms, cargo and experience-bar operations, as the troop's own on the map.
#include <cstring>

#include "model/troops/stored_troop.h"
#include "model/troops/troop.h"

// Counts the strengths above zero, so 10, 0 and 3 give 2; a damaged machine counts as much as a
// whole one.
int KWTCStoredTroop::CountUnits() const {
  int live = 0;
  for (std::uint8_t strength : strengths) live += strength != 0 ? 1 : 0;
  return live;
}

int KWTCStoredTroop::SumUnitStrength() const {
  int sum = 0;
  for (std::uint8_t strength : strengths) sum += strength;
  return sum;
}

void KWTCStoredTroop::SetArmsSet(int set, const KWTCGameState* game) {
  // The troop's rule, applied to a troop record made from this one.
  KWTCTroop troop{};
  // The copy must come first, because the troop's SetArmsSet looks up ammunition and fuel by the
  // weapon in the record.
  ToTroop(troop);
  troop.SetArmsSet(set, game);
  // These are the three fields that the troop's SetArmsSet writes; another one written there must
  // be copied back here too.
  armsSet = troop.armsSet;
  std::memcpy(ammunition, troop.ammunition, sizeof ammunition);
  fuel = troop.fuel;
}

// Words hold slot + 1 so that 0 can mean empty: slot 0 is stored as 1. With no empty word, nothing
// changes and the answer is false.
bool KWTCStoredTroop::LoadCargo(int slot) {
  for (std::uint16_t& word : cargo) {
    if (word != 0) continue;
    word = static_cast<std::uint16_t>(slot + 1);
    flags = static_cast<std::uint16_t>(flags | kTroopCarrying);
    return true;
  }
  return false;
}

void KWTCStoredTroop::UnloadCargo(int slot) {
  bool any = false;
  for (std::uint16_t& word : cargo) {
    if (word == slot + 1) word = 0;
    // Tested after the clearing, so the carrying flag survives while other cargo remains.
    any = any || word != 0;
  }
  if (!any) flags = static_cast<std::uint16_t>(flags & ~kTroopCarrying);
}

int GetStoredExperienceProgress(const KWTCStoredTroop& stored) {
  KWTCTroop troop{};
  stored.ToTroop(troop);
  return GetExperienceProgress(troop);
}

void GetStoredExperienceBar(const KWTCStoredTroop& stored, int& points, int& span) {
  KWTCTroop troop{};
  stored.ToTroop(troop);
  GetExperienceBar(troop, points, span);
}
