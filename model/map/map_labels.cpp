// The map-label table and the map text of the game object: counting, adding and clearing labels, marked positions, text
// copies.
#include <cstring>

#include "model/game_state.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_text.h"
#include "model/troops/troop_record.h"

// Gives the highest used slot plus one, not the number of used slots: with only slots 0 and 4 in
// use the result is 5. A loop up to this count therefore meets every used label, but must still
// skip free slots.
int KWTCGameState::CountMapLabels() const {
  for (int slot = kMapLabelCount - 1; slot >= 0; --slot) {
    if (mapLabels[static_cast<std::size_t>(slot)].IsUsed()) return slot + 1;
  }
  return 0;
}

// A zeroed slot has an empty text, which is what marks it as free.
void KWTCGameState::ClearMapLabels() { std::memset(mapLabels.get(), 0, sizeof(KWTCMapLabel) * kMapLabelCount); }

bool KWTCGameState::IsMapLabelUsed(int slot) const {
  return slot >= 0 && slot < kMapLabelCount && mapLabels[static_cast<std::size_t>(slot)].IsUsed();
}

// Takes the lowest free slot, so gaps are filled before the end grows. A full table gives -1 and
// stays unchanged.
int KWTCGameState::AddMapLabel(const KWTCMapLabel& label) {
  for (int slot = 0; slot < kMapLabelCount; ++slot) {
    KWTCMapLabel& free = mapLabels[static_cast<std::size_t>(slot)];
    if (free.IsUsed()) continue;
    free = label;
    free.text[kMapLabelTextSize - 1] = 0;
    return slot;
  }
  return -1;
}

// Appends without emptying the list. A cell with both a victory label and a key troop is listed
// twice.
void KWTCGameState::CollectMarkedPositions(std::vector<KWTCHexPos>& list) const {
  for (int slot = 0; slot < kMapLabelCount; ++slot) {
    const KWTCMapLabel& label = mapLabels[static_cast<std::size_t>(slot)];
    if (label.IsUsed() && label.victory == 1) list.push_back({label.column, label.row});
  }
  for (int c = 0; c < kTroopTableCount; ++c) {
    for (int i = 0; i < GetTroopCount(c); ++i) {
      const KWTCTroopRecord& troop = GetTroopRecord(c, i);
      if (troop.IsSlotUsed() && (troop.keyTroopBits & kKeyTroopObjectiveBits) != 0) {
        list.push_back({troop.column, troop.row});
      }
    }
  }
}

void KWTCGameState::GetMapTextCopy(KWTCMapText& block) const {
  block = *mapText;
  // Every field, not only the screens' nine, so that no reader of the copy runs past one.
  TerminateMapTexts(block);
}

bool KWTCGameState::HasMapText() const {
  const auto* bytes = reinterpret_cast<const char*>(mapText.get());
  // Only the first nine fields count, so a text in paragraph2 or caption alone still gives false.
  for (int f = 0; f < kMapTextScreenFieldCount; ++f) {
    if (bytes[kMapTextFields[f].offset] != 0) return true;
  }
  return false;
}
