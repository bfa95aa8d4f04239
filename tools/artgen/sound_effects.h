// The game's sound effects: explosions, gunfire, engines, buttons, the chime and the alert.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct SoundEffect {
  std::string path;  // under the program folder
  std::vector<float> samples;
};

std::vector<SoundEffect> MakeSoundEffects();

// The numbers of the battle scene's sounds, each made for both sides.
const std::vector<int>& BattleSoundNumbers();

}  // namespace artgen
