// Production types of producttype.dat: the weapons a country may produce, each with the date it becomes available.
#pragma once

#include <bit>
#include <cstdint>

#include "model/game_date.h"

static_assert(std::endian::native == std::endian::little, "producttype.dat records are stored as they lie in memory");

constexpr int kProductTypeNameSize = 34;  // 33 bytes and the NUL
// One bit for every weapon id 0-9999.
constexpr int kWeaponSetBytes = 1250;
constexpr int kDatedEntryCount = 1000;
constexpr int kSuccessorCount = 4;
// The weapon's product-type bits have room for the first sixteen production types only.
constexpr int kMarkedProductTypeCount = 16;

#pragma pack(push, 1)

// When a weapon of a production type becomes available, and what a troop of it may become.
struct KWTCDatedEntry {
  std::uint16_t weaponId;  // 0 = empty entry
  std::uint8_t year;       // year of availability - 1900
  std::uint8_t month;
  std::uint8_t flag;  // not 0: a successor, developed in a campaign rather than given at the start
  std::uint8_t spare;
  std::uint16_t evolveTo[kSuccessorCount];   // command 進化; 0 = none
  std::uint16_t improveTo[kSuccessorCount];  // command 改良; 0 = none

  int GetYear() const { return year + 1900; }
  // The dated weapon is available on the date: its year is earlier, or the same year and the
  // date's month is not before the entry's.
  bool IsAvailableOn(const KWTCGameDate& date) const;
};
static_assert(sizeof(KWTCDatedEntry) == 22);

// One record of producttype.dat, kept unchanged; production type j is the j-th record.
struct KWTCProductType {
  char name[kProductTypeNameSize];          // Shift-JIS
  std::uint8_t weaponSet[kWeaponSetBytes];  // bit (id mod 8) of byte (id / 8)
  KWTCDatedEntry entries[kDatedEntryCount];

  // The id is in the weapon set; false for ids outside 0-9999.
  bool HasWeapon(int id) const;
  void AddWeapon(int id);
  // The first dated entry of the weapon; null for id 0 or when the type dates it nowhere.
  const KWTCDatedEntry* FindEntry(int id) const;
};
static_assert(sizeof(KWTCProductType) == 23284);

#pragma pack(pop)

// The production types' file in the program folder.
constexpr const char* kProductTypeFileName = "producttype.dat";
