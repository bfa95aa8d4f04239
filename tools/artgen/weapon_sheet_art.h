// The weapon data sheet's pictures: the sheet's ground and the backgrounds of its three pages.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// info_back.bmp: 920 × 680, the sheet with its header wells, picture stage, page frame and arms-table headings.
Image MakeWeaponSheetBack();
// info_special.bmp, info_weapon.bmp, info_move.bmp: 756 × 188 page backgrounds, drawn at (156, 300) of the sheet.
Image MakeWeaponFeaturePage();
Image MakeWeaponArmsPage();
Image MakeWeaponMovePage();

}  // namespace artgen
