// Records of the scenario map file: its directory entry, and the country and cell records as the file stores them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/map/side_kinds.h"

#pragma pack(push, 1)

// One directory entry: where a section starts, the size of one record and how many there are.
struct KWTCScenarioDirEntry {
  std::int32_t offset;  // from the start of the file
  std::int32_t size;    // bytes of one record
  std::int32_t count;
};
static_assert(sizeof(KWTCScenarioDirEntry) == 12);

// A country as the map sets it up; entry i is country i.
struct KWTCScenarioCountry {
  char name[42];  // Shift-JIS, NUL-terminated
  std::uint8_t policy;
  std::uint8_t participation;
  std::uint8_t allianceMask;
  std::uint8_t productionType;
  std::uint8_t anthem;
  std::uint8_t zoneMode;  // the computer player's zone mode 0-2
  std::uint16_t troopLimit;
  std::int32_t money;
  std::int32_t labelsToTake;
  std::uint16_t productionLimit;
  std::uint8_t unused60[2];
  std::int32_t moneyCap;
  std::int32_t fuel;
  std::int32_t fuelCap;
};
static_assert(sizeof(KWTCScenarioCountry) == 74);
static_assert(offsetof(KWTCScenarioCountry, troopLimit) == 48);
static_assert(offsetof(KWTCScenarioCountry, productionLimit) == 58);
static_assert(offsetof(KWTCScenarioCountry, moneyCap) == 62);
static_assert(offsetof(KWTCScenarioCountry, fuelCap) == 70);

// A map cell as the file stores it (a different order from the game's cell record).
struct KWTCScenarioCell {
  std::uint8_t terrain;  // land.dat row
  std::uint8_t owner;    // building owner: country + 1, 0 none
  std::uint16_t tile;
  std::uint8_t roadSides;
  std::uint8_t riverByte;  // low 6 bits river sides; top 2 bits river kind
  std::uint16_t valueWord;
  std::uint8_t shapeByte;  // bridge shape for bridges
  std::uint8_t valueByte;
  std::uint8_t layerMask;     // building layer mask, 0 = any layer
  std::uint8_t capitalOrder;  // the lowest of a country's capital-kind buildings is its capital
  std::uint8_t railSides;
  std::uint8_t territory;     // country + 1, 0 none
  std::uint8_t sideKinds[3];  // six 4-bit side kinds: side d in byte d / 2, low nibble for even d
  std::uint8_t unused17;

  // Side 0-5's kind, packed as in the game's cell; 0 for any other side.
  int GetSideKind(int side) const { return UnpackSideKind(sideKinds, side); }
};
static_assert(sizeof(KWTCScenarioCell) == 18);
static_assert(offsetof(KWTCScenarioCell, valueWord) == 6);
static_assert(offsetof(KWTCScenarioCell, sideKinds) == 14);

#pragma pack(pop)

// Directory entries.
constexpr int kScenarioEntryText = 0;
constexpr int kScenarioEntryHeader = 1;
constexpr int kScenarioEntryCountries = 2;
constexpr int kScenarioEntryCells = 4;
constexpr int kScenarioEntryLabels = 5;
constexpr int kScenarioEntryFirstTroops = 6;  // + country 0-8
constexpr int kScenarioEntryBlock17 = 17;
constexpr int kScenarioEntryBlock18 = 18;
// The head holds the 16-byte magic, the header length and at most 29 directory entries.
constexpr int kScenarioMagicSize = 16;
constexpr int kScenarioHeadSize = 20;
constexpr int kScenarioEntryLimit = 29;
constexpr int kScenarioHeaderLimit = kScenarioHeadSize + kScenarioEntryLimit * 12;
static_assert(kScenarioHeaderLimit == 368);
// Versions 1-6 of the format.
constexpr int kScenarioVersionCount = 6;
// Countries of the file (the civilians have troops but no country record).
constexpr int kScenarioCountryCount = 8;
