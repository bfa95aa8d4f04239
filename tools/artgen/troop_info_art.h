// The faces of the troop detail and arms change dialogs: the arms change ground and the troop and cargo pages.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kArmChangeWidth = 920, kArmChangeHeight = 680;
inline constexpr int kTroopPageWidth = 756, kTroopPageHeight = 188;

Image MakeArmChangeFace();  // change_bg: four panel places, the set buttons' column and the arms table
Image MakeTroopPage();      // info_unit: the troop's name, experience, machines, fuel, fatigue and pictures
Image MakeCargoPage();      // info_carry: two columns of six cargo rows

}  // namespace artgen
