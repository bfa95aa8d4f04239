// Stacking layers of a cell under rule 17: six layers with one standing troop each, or a single layer 0.
#pragma once

#include "model/map/map_cell.h"
#include "model/rule_switches.h"

inline bool IsStackingLayersOn() { return IsRuleSwitchOn(kRuleStackingLayers); }

// The layer an operation works on: 0 with stacking off, else the layer itself (-1 when it is none).
inline int FoldStackingLayer(int layer) {
  if (!IsStackingLayersOn()) return 0;
  return layer >= 0 && layer < kCellLayerCount ? layer : -1;
}

// Layers the whole-cell questions walk: 0-5, or 0 alone with stacking off.
inline int CountStackingLayers() { return IsStackingLayersOn() ? kCellLayerCount : 1; }
