// The faces of the save and load dialogs: single games and campaigns, each in a save and a load colouring.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kSaveLoadFaceWidth = 960, kSaveLoadFaceHeight = 688;

Image MakeSingleSaveFace(bool save);
Image MakeCampaignSaveFace(bool save);

}  // namespace artgen
