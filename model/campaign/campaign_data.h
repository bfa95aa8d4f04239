// The campaign record: the side's stored troops, money and fuel pools, weapon development and map history carried from
// one map to the next.
#pragma once

#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/game_date.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_tables.h"
#include "model/weapons/producible_list.h"
#include "platform/win_types.h"

static_assert(std::endian::native == std::endian::little, "the campaign record is saved as it lies in memory");

class KWTCGameData;
class KWTCGameState;

// Slots 0-499 lie in the first block of stored troops, 500-749 in the second.
constexpr int kStoredTroopFirstBlock = 500;
// Of the 750 stored troops at most 500 may be taken onto a map.
constexpr int kStoredTroopMapLimit = 500;
constexpr int kDevelopmentEntryCount = 1000;
constexpr int kDevelopmentLineCount = 8;
constexpr int kMapHistoryCount = 50;
constexpr int kDestroyedWeaponBytes = 1250;
// The fuel pool never holds more than this.
constexpr std::int32_t kCampaignFuelLimit = 99999999;

// Development entry word: the weapon id in the low 14 bits and two flags.
constexpr std::uint16_t kDevelopmentWeaponMask = 0x3FFF;
constexpr std::uint16_t kDevelopmentDeveloped = 0x8000;
constexpr std::uint16_t kDevelopmentStopped = 0x4000;

#pragma pack(push, 1)

// One weapon of the side's production type and the successor lines already decided for it.
struct KWTCDevelopmentEntry {
  std::uint16_t weapon;                        // id in the low 14 bits, kDevelopment... flags
  std::uint16_t lines[kDevelopmentLineCount];  // successor ids decided for this weapon; 0 = free
};
static_assert(sizeof(KWTCDevelopmentEntry) == 18);

// A world-map position of a map played; (-1, -1) = free.
struct KWTCMapHistoryEntry {
  std::int32_t x;
  std::int32_t y;
};
static_assert(sizeof(KWTCMapHistoryEntry) == 8);

// 93184 bytes, stored raw in every save.
class KWTCCampaignData {
 public:
  std::uint8_t playerCountry;  // the campaign side
  std::uint8_t unused1;
  std::uint16_t stage;        // current stage of the campaign file
  std::uint16_t campaignId;   // id of camplist.dat
  KWTCGameDate campaignDate;  // the end of the last map played
  KWTCGameDate mapStartDate;  // the start of the current map
  KWTCStoredTroop storedTroops[kStoredTroopFirstBlock];
  std::int32_t moneyPool;
  std::uint8_t oldProducibleList60[60];  // the producible-list copy of saves before version 6
  std::uint16_t productionType;          // the side's
  KWTCDevelopmentEntry development[kDevelopmentEntryCount];
  KWTCMapHistoryEntry mapHistory[kMapHistoryCount];
  std::int32_t fuelPool;
  // Bit w (byte w / 8, bit w mod 8) for weapon id w: a troop of it was destroyed in a campaign
  // map and none has been produced since.
  std::uint8_t destroyedWeapons[kDestroyedWeaponBytes];
  std::uint8_t oldProducibleList240[240];  // the copy of saves of versions 6-7
  std::uint8_t mapStartFlag;               // cleared when a map starts
  std::uint8_t unused67983;
  KWTCProducibleList producibleList;  // the side's, carried between maps
  KWTCStoredTroop moreStoredTroops[kStoredTroopSlotCount - kStoredTroopFirstBlock];

  // Zeroes everything; the map history is free.
  KWTCCampaignData();

  // ---- Campaign and stored troops ----

  // The id; the side is country 0 for campaign 1, country 1 for any other.
  void SetCampaign(int id);
  // Slot 0-749 from the rules, without a range check.
  KWTCStoredTroop& GetStoredTroop(int slot);
  const KWTCStoredTroop& GetStoredTroop(int slot) const;
  // For slot numbers that come from records: null outside 0-749.
  KWTCStoredTroop* FindStoredTroop(int slot);
  const KWTCStoredTroop* FindStoredTroop(int slot) const;
  // First free slot of 750; -1 when all are used.
  int FindFreeSlot() const;
  // Lowest troop number from 1 that no stored troop uses (numbers up to 750); -1 when none.
  int FindFreeTroopNumber() const;
  int CountHeldTroops() const;
  // Loads the stored troop into the stored carrier when a cargo slot of its weapon takes it beside the
  // cargo aboard: aboard flag and carrier word set. False, and nothing changed, otherwise.
  bool LoadHeldCargo(int carrierSlot, int cargoSlot, const KWTCGameData* game = nullptr);
  // Takes the stored troop off the carrier: aboard flag and carrier word cleared.
  void UnloadHeldCargo(int carrierSlot, int cargoSlot);
  // Erases the stored troop and, to any depth, the troops it carries; first off its carrier.
  void DisbandHeldTroop(int slot);
  // Each stored troop in production counts down one turn; at 0 its production flag clears.
  void TickProductionCountdowns();

  // ---- Destroyed weapons ----

  bool IsWeaponDestroyed(int weapon) const;
  void SetWeaponDestroyed(int weapon, bool destroyed);

  // ---- Map history ----

  void ResetMapHistory();
  // Into the first free pair; nothing when all 50 are used.
  void AddMapHistory(int x, int y);
  int CountMapHistory() const;
  // Pair i; (-1, -1) outside 0-49.
  KWTCMapHistoryEntry GetMapHistory(int index) const;
  bool IsNotInMapHistory(int x, int y) const;

  // ---- Development entries ----

  // Entry index of the weapon, or -1.
  int FindDevelopmentEntry(int weapon) const;
  bool IsDeveloped(int weapon) const;
  bool IsDevelopmentStoppedOrMissing(int weapon) const;
  void MarkDeveloped(int weapon);
  void MarkDevelopmentStopped(int weapon);
  // True when the weapon has no entry.
  bool IsLineAssigned(int weapon, int line) const;
  // Into the first free of the weapon's 8 line ids; nothing when none is free.
  void AssignLine(int weapon, int line);
  // The weapon is among the 4 evolve or 4 improve successors of a weapon of the producible-list copy.
  bool IsSuccessorOfListedWeapon(int weapon, const KWTCGameState* game = nullptr) const;
  // The entries from the production type's dated entries, those on the producible-list copy developed.
  void BuildDevelopmentList(const KWTCGameState* game = nullptr);
  // Generation tests over the evolution successors (see campaign_develop.cpp).
  bool IsThreeGenerationsBehind(int weapon, const KWTCGameState* game = nullptr) const;
  int GetListedGenerationDepth(int weapon, const KWTCGameState* game = nullptr) const;
  // Removes every listed weapon three listed generations behind, telling the user of each.
  void DropObsoleteWeapons(HWND parent, KWTCGameData* game = nullptr);
  // The development plan is due before the map: false when the campaign date lies in the map
  // start's month, not before 4 o'clock of day 1, or the map starts before 4 o'clock of day 1.
  bool IsDevelopmentCheckDue() const;

  // ---- Between maps ----

  // After the first map is loaded: dates, pools, producible list and production type from the side.
  void InitForNewCampaign(KWTCGameData* game = nullptr);
  // After the next map is loaded (its side's troops left out): the stage, the side's list, the
  // dates, the fuel pool, the stored troops advanced by the time between the maps, sunk ships.
  void ProceedToNextMap(int newStage, KWTCGameData* game = nullptr);
  // The same when the campaign is played again from its first map.
  void RestartAtNextMap(int newStage, KWTCGameData* game = nullptr);
  // The end of the map just played becomes the campaign date (when it is later).
  void NoteMapEnd(const KWTCGameDate& end);
  // Machines and strength bought from the money pool for steps turns of refit; cargo too.
  void RefitHeldTroop(int slot, int steps, const KWTCGameData* game = nullptr);
  int UnitsPerStep(int slot, const KWTCGameData* game = nullptr) const;
  int StrengthPerStep(int slot, const KWTCGameData* game = nullptr) const;

  // ---- Pools ----

  // The side's fuel = the pool up to its fuel cap, taken from the pool.
  void TransferFuelToCountry(KWTCGameData* game = nullptr);
  void ReturnCountryFuel(const KWTCGameData* game = nullptr);
  // A tenth of the side's money and fuel into the pools.
  void BankMapEarnings(const KWTCGameData* game = nullptr);
  // Every used troop of the side that is not aboard (its cargo with it).
  void StoreSurvivingTroops(const KWTCGameData* game = nullptr);
  // One troop of the side's table; the stored slot, -1 when the pool is full.
  int StoreTroop(int troop, const KWTCGameData* game = nullptr);
  // The cargo of the stored troop in the slot (its words still naming the side's troops).
  void StoreCargo(int slot, const KWTCGameData* game = nullptr);

  // ---- Older saves ----

  void ConvertBeforeV6();
  void ConvertV6V7();

 private:
  void AdvanceStoredTroops(int steps, const KWTCGameData& game);
  void RefitTroop(int slot, int steps, const KWTCGameData& game, int depth);
  void StoreCargoTree(int slot, const KWTCGameData& game, std::bitset<kTroopSlotCount>& visited);
  void RemoveDestroyedShips(bool shipTypesOnly, KWTCGameData& game) const;
  void AddFuelFromSide(const KWTCGameData& game);
};

#pragma pack(pop)

static_assert(sizeof(KWTCCampaignData) == 93184);
static_assert(offsetof(KWTCCampaignData, stage) == 2);
static_assert(offsetof(KWTCCampaignData, campaignId) == 4);
static_assert(offsetof(KWTCCampaignData, campaignDate) == 6);
static_assert(offsetof(KWTCCampaignData, mapStartDate) == 14);
static_assert(offsetof(KWTCCampaignData, storedTroops) == 22);
static_assert(offsetof(KWTCCampaignData, moneyPool) == 48022);
static_assert(offsetof(KWTCCampaignData, oldProducibleList60) == 48026);
static_assert(offsetof(KWTCCampaignData, productionType) == 48086);
static_assert(offsetof(KWTCCampaignData, development) == 48088);
static_assert(offsetof(KWTCCampaignData, mapHistory) == 66088);
static_assert(offsetof(KWTCCampaignData, fuelPool) == 66488);
static_assert(offsetof(KWTCCampaignData, destroyedWeapons) == 66492);
static_assert(offsetof(KWTCCampaignData, oldProducibleList240) == 67742);
static_assert(offsetof(KWTCCampaignData, mapStartFlag) == 67982);
static_assert(offsetof(KWTCCampaignData, producibleList) == 67984);
static_assert(offsetof(KWTCCampaignData, moreStoredTroops) == 69184);
