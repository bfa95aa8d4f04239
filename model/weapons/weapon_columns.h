// The columns of weapon.dat, one comma-separated line per weapon: what the data compiler writes and the game reads.
#pragma once

#include <cstddef>

namespace weapon_column {

constexpr std::size_t kId = 0;
constexpr std::size_t kClass = 1;  // class text of the long name
constexpr std::size_t kSecondName = 2;
constexpr std::size_t kName = 3;
constexpr std::size_t kInProduct = 4;
constexpr std::size_t kLayer = 5;
constexpr std::size_t kMoveType = 6;
constexpr std::size_t kWeaponType = 7;
constexpr std::size_t kMachines = 8;
constexpr std::size_t kStrength = 9;
constexpr std::size_t kProductionTurns = 10;
// The concealment radii 1, 3 and 2, in this order.
constexpr std::size_t kConcealmentRadius1 = 11;
constexpr std::size_t kConcealmentRadius3 = 12;
constexpr std::size_t kConcealmentRadius2 = 13;
// Flag columns, each holding the mark or nothing.
constexpr std::size_t kFlag40 = 14;
constexpr std::size_t kMayOccupy = 15;
constexpr std::size_t kFlag100 = 16;
constexpr std::size_t kEngineer = 17;
constexpr std::size_t kAirdropCarrier = 18;
constexpr std::size_t kFlag800 = 19;
constexpr std::size_t kHardTarget = 20;
constexpr std::size_t kNightPercent = 21;
// Search ranges and reaction values of the six layers.
constexpr std::size_t kSearchRanges = 22;
constexpr std::size_t kReactionValues = 28;
constexpr std::size_t kPrice = 34;
// Twelve cargo slots of two columns each: carry class, capacity.
constexpr std::size_t kCargoSlots = 35;
constexpr std::size_t kCargoSlotColumns = 2;
constexpr std::size_t kCarryClass = 59;
constexpr std::size_t kBoarding = 60;
constexpr std::size_t kLanding = 61;  // the landing word or nothing
// Avoidance against target kinds 0-3, then kind 6, then kinds 4-5.
constexpr std::size_t kAvoidanceKinds0To3 = 62;
constexpr std::size_t kAvoidanceKind6 = 66;
constexpr std::size_t kAvoidanceKinds4To5 = 67;
constexpr std::size_t kSupplyBit1 = 69;
constexpr std::size_t kSupplyBySupplyTruck = 70;
constexpr std::size_t kSupplyByTanker = 71;
constexpr std::size_t kInitialArmsSet = 72;
constexpr std::size_t kBaseModel = 73;
// Five arms slots of four columns each: arms name, second name, mounts, unused.
constexpr std::size_t kArmsSlots = 74;
constexpr std::size_t kArmsSlotColumns = 4;
// Four arms sets of eight columns each: ammunition of the five slots, movement, second movement, fuel.
constexpr std::size_t kArmsSets = 94;
constexpr std::size_t kArmsSetColumns = 8;
constexpr std::size_t kArmsSetMovement = 5;
constexpr std::size_t kArmsSetSecondMovement = 6;
constexpr std::size_t kArmsSetFuel = 7;
constexpr std::size_t kPicture = 126;
constexpr std::size_t kMotion = 127;
constexpr std::size_t kIcon32 = 128;
constexpr std::size_t kIcon2 = 129;
constexpr std::size_t kUnitSprite = 130;
constexpr std::size_t kIcon48 = 131;  // optional: a line may end before it

// A line carries the columns before kIcon48 and may add it.
constexpr std::size_t kRequiredCount = kIcon48;
constexpr std::size_t kCount = kIcon48 + 1;

}  // namespace weapon_column
