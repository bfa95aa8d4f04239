// The weapon data sheet's pictures: the sheet's ground, the backgrounds of its three pages and the weapon pictures.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/image.h"

namespace artgen {

// info_back.bmp: 920 × 680, the sheet with its header wells, picture stage, page frame and arms-table headings.
Image MakeWeaponSheetBack();
// info_special.bmp, info_weapon.bmp, info_move.bmp: 756 × 188 page backgrounds, drawn at (156, 300) of the sheet.
Image MakeWeaponFeaturePage();
Image MakeWeaponArmsPage();
Image MakeWeaponMovePage();

// The weapon pictures of the unit folder: the unit icon of the weapon's type, large, on the key colour; the sheet
// stands them on their layer's line under the header.
inline constexpr int kWeaponPictureWidth = 192, kWeaponPictureHeight = 120;
Image MakeWeaponPicture(int icon);
// The picture numbers the weapon table's picture column names, each once, with the icon of the first weapon
// that names it.
std::vector<WeaponPicture> ReadWeaponPictures(const std::string& weaponTable);

}  // namespace artgen
