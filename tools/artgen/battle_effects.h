// The battle scene's weapon-effect and extra pictures: flashes, shots, bombs, torpedoes, rockets, wakes, smoke,
// splashes and explosions, each a sheet of frames in the grid its effect reads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/image.h"

namespace artgen {

struct EffectPicture {
  std::string name;  // the file name in the rf folder
  int width, height;
  int cellW, cellH;  // the frame grid
  std::function<Image()> make;
};

std::vector<EffectPicture> EffectPictures();

}  // namespace artgen
