// Arms of warm.dat: the record every weapon slot refers to, the arms kinds, flags and weapon classes.
#pragma once

#include <array>
#include <cstdint>

constexpr int kArmsKindCount = 14;
constexpr int kArmsClassCount = 3;
constexpr int kTargetKindCount = 8;
constexpr int kArmsNameSize = 20;        // 19 bytes and the NUL
constexpr int kArmsSecondNameSize = 10;  // 9 bytes and the NUL
// The arms id map has this many entries; ids run from 1, so at most 19999 arms can be read.
constexpr int kArmsIdMapSize = 20000;
constexpr int kMaxArmsCount = kArmsIdMapSize - 1;
// Columns of a warm.dat line.
constexpr int kWarmFieldCount = 26;

// Arms kinds (index into kArmsKindNames).
constexpr int kArmsKindNormal = 0;
constexpr int kArmsKindAntiAir = 1;
constexpr int kArmsKindTorpedo = 2;
constexpr int kArmsKindSupply = 3;
constexpr int kArmsKindGun = 4;
constexpr int kArmsKindBomb = 5;
constexpr int kArmsKindDepthCharge = 6;
constexpr int kArmsKindEngineering = 7;
constexpr int kArmsKindMissile = 8;
constexpr int kArmsKindRocket = 9;
constexpr int kArmsKindAerialTorpedo = 10;
constexpr int kArmsKindAerialDepthCharge = 11;
constexpr int kArmsKindNuclear = 12;
constexpr int kArmsKindSpecialAttack = 13;

// Target kinds: 0-5 the layers, 6 a ground target without armour, 7 a building.
constexpr int kTargetStratosphere = 0;
constexpr int kTargetHighAir = 1;
constexpr int kTargetLowAir = 2;
constexpr int kTargetGround = 3;
constexpr int kTargetSurface = 4;
constexpr int kTargetUnderwater = 5;
constexpr int kTargetSoftGround = 6;
constexpr int kTargetBuilding = 7;

// Arms flag bits.
constexpr std::uint16_t kArmsFlagAdjacent = 0x0001;      // fires at a neighbouring hex
constexpr std::uint16_t kArmsFlagRanged = 0x0002;        // fires at 2 hexes or more
constexpr std::uint16_t kArmsFlagBlast = 0x0004;         // also hits the target hex's neighbours
constexpr std::uint16_t kArmsFlagAttack = 0x0008;        // usable when attacking
constexpr std::uint16_t kArmsFlagDefend = 0x0010;        // usable when defending
constexpr std::uint16_t kArmsFlagAfterMove = 0x0080;     // usable after moving
constexpr std::uint16_t kArmsFlagNoUnderwater = 0x0100;  // cannot hit a submerged target
// Nuclear arms never carry these; the loader clears them.
constexpr std::uint16_t kNuclearClearedFlags = kArmsFlagAdjacent | kArmsFlagRanged | kArmsFlagAttack | kArmsFlagDefend;

// One arms of warm.dat; its id is its 1-based position in the arms vector.
struct KWTCArms {
  char name[kArmsNameSize];
  char secondName[kArmsSecondNameSize];
  std::uint8_t range;                     // hexes
  std::uint8_t shots;                     // per attack
  std::uint8_t attack[kTargetKindCount];  // by target kind
  std::uint8_t kind;
  std::uint16_t ammoPrice;  // one unit of ammunition
  std::uint16_t flags;
  std::uint8_t spare[3];
  std::uint8_t weaponClass;  // 0-2: 武器Ａ fires first
};

// Names of the arms kinds 0-13, as warm.dat writes them.
extern const std::array<const char*, kArmsKindCount> kArmsKindNames;
// Names of the weapon classes 0-2.
extern const std::array<const char*, kArmsClassCount> kArmsClassNames;

// Index of the arms kind whose name is the whole text; 0 when none is.
int FindArmsKind(const char* text);
// Index of the last weapon class whose name is the whole text; 0 when none is.
int FindArmsClass(const char* text);
