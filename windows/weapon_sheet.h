// The weapon data sheet: the header, the three pages and the arms table that the weapon and troop detail
// dialogs and the arms change dialog draw into a device context they have prepared.
#pragma once

#include <cstdint>

#include "platform/gdi_types.h"

// Every routine draws with the font, text colour and background mode selected into the context (the sheet font,
// white, transparent), except where a routine names its own colour; the text colour is white again after each.
// Weapons are weapon ids; an id the weapon table does not hold draws as an empty record.

// The weapon's identity, prices, carrying capacity, search and avoidance values, then its picture.
void DrawWeaponSheetHeader(HDC dc, int weapon);
// The weapon picture of unit\, centred over the sheet's picture place; a missing file draws nothing.
void DrawWeaponPicture(HDC dc, int weapon);
// The page of feature badges.
void DrawWeaponFeaturePage(HDC dc, int weapon);
// The arms page of arms set 0-3. The troop values, when given, are seven numbers: the current ammunition of
// slots 0-4, the troop's summed machine strength and its current fuel.
void DrawWeaponArmsPage(HDC dc, int armsSet, int weapon, const std::uint16_t* troopValues);
// The movement costs of the weapon's movement type on fifty terrains.
void DrawWeaponMovePage(HDC dc, int weapon);
// The arms table of the five slots; a slot that arms set 0-3 loads lies on the highlight strip of row k taken
// from (stripLeft, stripTop + 24k) of the strip bitmap.
void DrawWeaponArmsTable(HDC dc, int armsSet, int weapon, HBITMAP strip, int stripLeft, int stripTop);
