// The record of one camp of a map game: participation, alliances and peace, money and fuel with their totals, and
// counts.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the country record is stored as it lies in memory");

// Countries 0-7 have a record; number 8 stands for the civilians, who have troops but no record.
constexpr int kCountryCount = 8;
constexpr int kCiviliansCountry = 8;

// Participation values.
constexpr std::uint8_t kCountryAbsent = 0;
constexpr std::uint8_t kCountryUserPlayed = 1;
constexpr std::uint8_t kCountryComputerPlayed = 2;

// The main enemy of a country that has none.
constexpr std::uint16_t kNoMainEnemy = 8;

// Zone modes of the computer player: no restriction; own and ownerless ground; also allied ground and
// the surroundings of borders.
constexpr std::uint8_t kZoneModeFree = 0;
constexpr std::uint8_t kZoneModeOwnGround = 1;
constexpr std::uint8_t kZoneModeAlliedGround = 2;

// The troop limit answered for the civilians and any number without a record.
constexpr int kDefaultTroopLimit = 200;

#pragma pack(push, 1)
// One camp, 180 bytes, stored as it lies in memory in save files (little-endian). The reserved
// bytes are kept at 0 and never read. Money and fuel are signed: a camp in debt cannot pay.
struct KWTCCountry {
  char name[42];                // Shift-JIS, NUL-terminated
  std::uint8_t policy;          // computer player's policy 0-2
  std::uint8_t participation;   // kCountryAbsent, kCountryUserPlayed, kCountryComputerPlayed
  std::uint8_t allianceMask;    // bit n: allied with country n; a taking-part country has its own bit
  std::uint8_t productionType;  // index of the production-type record
  std::uint8_t anthem;          // 0-49 anthem list entry; 50 + i: entry i of the user music list
  std::uint8_t zoneMode;        // where the computer player moves: 0 anywhere, 1 own ground, 2 also allied ground
  std::uint16_t troopLimit;     // most troops the country may have
  std::int32_t money;
  std::uint16_t inPlayState;  // 1 still in the game; anything else eliminated or absent
  std::uint16_t result;       // 0 undecided, 1-99 a win, above 100 a loss
  std::uint16_t mainEnemy;    // the country the computer player plans against; kNoMainEnemy for none
  std::uint16_t routeValueA;  // cleared with the route movement type
  std::uint16_t routeValueB;
  std::uint8_t reserved64[12];
  std::uint16_t routeMoveType;  // movement type of the capital route map of the computer's searches
  std::uint8_t reserved78[12];
  std::int32_t productionSpending;  // money spent on producing troops
  std::int32_t enemyTroopsDestroyed;
  std::int32_t ownTroopsDestroyed;
  std::int32_t buildingsCaptured;
  std::uint8_t reserved106[4];
  std::uint16_t troopsProduced;  // counted against the production limit
  std::uint16_t productionLimit;
  std::uint8_t reserved114[4];
  std::int32_t labelsToTake;  // victory labels the country must hold (its low byte counts)
  std::uint64_t moneyEarned;  // running total of money actually added
  std::uint64_t moneySpent;   // running total of money actually taken
  std::int32_t unitsFielded;  // machines produced or deployed
  std::int32_t unitsLost;
  std::int32_t startingMoney;  // the map's starting money, uncapped
  std::uint8_t peaceMask;      // bit n: at peace with country n
  std::uint8_t reserved151;
  std::int32_t moneyCap;
  std::int32_t fuel;
  std::int32_t fuelCap;
  std::uint64_t fuelEarned;  // running total of fuel actually added
  std::uint64_t fuelSpent;   // running total of fuel actually taken
};
#pragma pack(pop)

static_assert(sizeof(KWTCCountry) == 180);
static_assert(offsetof(KWTCCountry, policy) == 42);
static_assert(offsetof(KWTCCountry, participation) == 43);
static_assert(offsetof(KWTCCountry, allianceMask) == 44);
static_assert(offsetof(KWTCCountry, productionType) == 45);
static_assert(offsetof(KWTCCountry, anthem) == 46);
static_assert(offsetof(KWTCCountry, zoneMode) == 47);
static_assert(offsetof(KWTCCountry, troopLimit) == 48);
static_assert(offsetof(KWTCCountry, money) == 50);
static_assert(offsetof(KWTCCountry, inPlayState) == 54);
static_assert(offsetof(KWTCCountry, result) == 56);
static_assert(offsetof(KWTCCountry, mainEnemy) == 58);
static_assert(offsetof(KWTCCountry, routeValueA) == 60);
static_assert(offsetof(KWTCCountry, routeValueB) == 62);
static_assert(offsetof(KWTCCountry, routeMoveType) == 76);
static_assert(offsetof(KWTCCountry, productionSpending) == 90);
static_assert(offsetof(KWTCCountry, enemyTroopsDestroyed) == 94);
static_assert(offsetof(KWTCCountry, ownTroopsDestroyed) == 98);
static_assert(offsetof(KWTCCountry, buildingsCaptured) == 102);
static_assert(offsetof(KWTCCountry, troopsProduced) == 110);
static_assert(offsetof(KWTCCountry, productionLimit) == 112);
static_assert(offsetof(KWTCCountry, labelsToTake) == 118);
static_assert(offsetof(KWTCCountry, moneyEarned) == 122);
static_assert(offsetof(KWTCCountry, moneySpent) == 130);
static_assert(offsetof(KWTCCountry, unitsFielded) == 138);
static_assert(offsetof(KWTCCountry, unitsLost) == 142);
static_assert(offsetof(KWTCCountry, startingMoney) == 146);
static_assert(offsetof(KWTCCountry, peaceMask) == 150);
static_assert(offsetof(KWTCCountry, moneyCap) == 152);
static_assert(offsetof(KWTCCountry, fuel) == 156);
static_assert(offsetof(KWTCCountry, fuelCap) == 160);
static_assert(offsetof(KWTCCountry, fuelEarned) == 164);
static_assert(offsetof(KWTCCountry, fuelSpent) == 172);

// Whether a fall of the money from oldMoney to newMoney crosses the money alarm's threshold: the
// new money is at or below it while the old money was above it.
inline bool CrossesMoneyAlarm(std::int32_t oldMoney, std::int32_t newMoney, std::int32_t threshold) {
  return newMoney <= threshold && oldMoney > threshold;
}
