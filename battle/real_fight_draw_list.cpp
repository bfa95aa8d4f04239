// The battle frame's depth-sorted draw list.
#include "battle/real_fight_draw_list.h"

// Sprites are gathered into fixed layers and painted afterwards, far layers first, so that nearer
// ones cover them. Both public add methods go through Add and differ only in the entry where the
// search begins, a split Draw relies on to tell a gap from a layer's end. Entries stay in place
// until Clear resets them.
void KWTCRealFightDrawList::Clear() {
  for (auto& layer : entries_) {
    for (auto& entry : layer) entry = KWTCRealFightDrawEntry{};
  }
}

int KWTCRealFightDrawList::Add(int layer, int from, const KWTCRealFightDrawEntry& entry) {
  if (layer < 0 || layer >= kDrawListLayers) return -1;
  for (int i = from; i < kDrawListEntries; ++i) {
    if (entries_[layer][i].used != 0) continue;
    entries_[layer][i] = entry;
    // The mark is set here whatever the caller passed, since an entry left at 0 would be skipped
    // by Draw and overwritten by the next Add.
    entries_[layer][i].used = 1;
    return i;
  }
  return -1;
}

int KWTCRealFightDrawList::AddFigureSprite(int layer, const KWTCRealFightDrawEntry& entry) {
  return Add(layer, 0, entry);
}

int KWTCRealFightDrawList::AddEffectSprite(int layer, const KWTCRealFightDrawEntry& entry) {
  return Add(layer, kFirstEffectEntry, entry);
}

void KWTCRealFightDrawList::Draw(int frame, KWTCRealFightDrawTarget& target) const {
  for (int layer = kDrawListLayers - 1; layer >= 0; --layer) {
    for (int i = 0; i < kDrawListEntries; ++i) {
      const KWTCRealFightDrawEntry& e = entries_[layer][i];
      if (e.used == 0) {
        // Figures may leave gaps among the first entries; past them a free entry ends the layer.
        if (i >= kFirstEffectEntry) break;
        continue;
      }
      if (e.blended != 0) {
        target.DrawBlendedSprite(e.picture, e.x, e.y, e.width, e.height, e.sourceX, e.sourceY, e.blendLevel, e.side);
      } else {
        target.DrawSprite(e.picture, e.x, e.y, e.width, e.height, e.sourceX, e.sourceY, e.side, e.flip != 0);
      }
    }
    if (layer == kLabelLayer) target.DrawLabels(frame);
  }
}
