// What the four terrain reference windows share: the terrain order they list, the sheet font and its
// character height, and the marks of yes and no.
#pragma once

#include <vector>

#include "platform/gdi_types.h"

class KWTCGameState;

constexpr const char* kLandYes = "○";
constexpr const char* kLandNo = "×";

// Terrain ids by ascending display order; equal orders keep the id order.
std::vector<int> TerrainDisplayOrder(const KWTCGameState& game);

// The game's 20-pixel font with large characters, else its 16-pixel font; c is that height.
bool LandCharactersBig(const KWTCGameState& game);
int LandCharacterHeight(bool big);
HFONT LandSheetFont(const KWTCGameState& game);
