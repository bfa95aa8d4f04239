// Shared name tables (colours, weapon and movement types, carry classes, times of day, weather) and two text routines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/game_types.h"

// A colour as the drawing layer takes it: 0x00BBGGRR.
constexpr std::uint32_t MakeColorRef(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
         static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

constexpr int kColorSlotCount = 10;
constexpr int kColorNameCount = 9;
constexpr int kMoveTypeCount = 22;
constexpr int kTimeOfDayCount = 6;
constexpr int kWeatherCount = 7;
constexpr int kAIPolicyCount = 3;

// Display colour of slot country + 1 (slot 0 and 9 grey); a slot outside 0-9 gives slot 0's grey.
std::uint32_t GetColorRef(int slot);

// Every name look-up below answers "" for an index outside its table.

// Colour name of a country 0-7, 8 the civilians.
const char* GetColorName(int country);

// Weapon type names as weapon.dat spells them; type 25 is written in full-width katakana here.
extern const std::array<const char*, kWeaponTypeCount> kWeaponTypeNames;
// Weapon type name for display: as the table, except type 25 in half-width katakana.
const char* GetWeaponTypeName(int type);

// Movement type names as weapon.dat spells them.
extern const std::array<const char*, kMoveTypeCount> kMoveTypeNames;
const char* GetMoveTypeName(int type);

// Name of the lowest carry class bit set in the mask, or "" when the mask has none of them.
const char* GetCarryClassName(std::uint32_t classMask);

const char* GetTimeOfDayName(int slot);
const char* GetWeatherName(int weather);

extern const std::array<const char*, kAIPolicyCount> kAIPolicyNames;

// Assigns the text without its trailing half-width and full-width blanks; a blank inside stays.
void AssignTrimmed(std::string& target, const char* text);

// Lower-cases A-Z in place; double-byte characters (their second bytes included) are left alone.
void LowercaseAscii(char* text);
void LowercaseAscii(std::string& text);
