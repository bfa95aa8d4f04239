// The game object: the one holder of the game's data, the state of the map being played and the options.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/arms.h"
#include "model/country.h"
#include "model/game_options.h"
#include "model/map_header.h"
#include "model/random_table.h"
#include "model/terrain.h"
#include "model/weapon.h"

// Empty base whose only member is the virtual destructor.
class KWTCGameDataBase {
 public:
  virtual ~KWTCGameDataBase() = default;
};

class KWTCGameData : public KWTCGameDataBase {
 public:
  KWTCGameData();
  ~KWTCGameData() override;
  KWTCGameData(const KWTCGameData&) = delete;
  KWTCGameData& operator=(const KWTCGameData&) = delete;

  // Builds and loads everything; a missing essential data file shows its message and throws a
  // tqCError. Safe to destroy the object after a throw.
  void Init();

  // ---- Terrain and arms ----

  // land.dat; index = terrain id.
  std::vector<KWTCTerrain> terrains;
  // Tile of terrain 43 (橋), for the building sheets.
  std::uint16_t bridgeTile = 0;
  // warm.dat, in file order; arms id n is arms[n - 1].
  std::vector<KWTCArms> arms;
  // Arms id -> position in arms + 1; 0 = no such arms.
  std::vector<std::uint16_t> armsIdMap = std::vector<std::uint16_t>(kArmsIdMapSize);

  // Read land.dat and warm.dat; a missing file shows its message and throws a tqCError, a damaged
  // one throws a tqCDataFileError naming the file (and the line).
  void LoadTerrain();
  void LoadArms();
  // The record of an arms id that was read; any other id gives an all-zero record.
  const KWTCArms& GetArms(int id) const;
  // Lowest arms id whose name and second name equal the texts byte for byte; 0 when none.
  int FindArms(const char* name, const char* secondName) const;

  // ---- Weapons ----

  // weapon.dat, in file order.
  std::vector<KWTCWeapon> weapons;
  // Weapon id 1-9999 -> position in weapons + 1; 0 = no such weapon.
  std::unique_ptr<std::uint16_t[]> weaponIdMap;

  // Reads weapon.dat (needs the arms); a missing file shows its message and throws a tqCError,
  // a damaged one throws a tqCDataFileError naming the file and line.
  void LoadWeapons();
  // The record of a weapon id that was read (an id that was not gives an empty record).
  const KWTCWeapon& GetWeapon(int id) const;
  // The id was read: for ids that come from map and save files.
  bool HasWeapon(int id) const;

  // ---- Countries and random table ----

  // The eight camps, zero until a map is loaded.
  KWTCCountry countries[kCountryCount]{};
  // Every random draw of the rules; cleared and inactive until a map fills it.
  KWTCRandomTable randomTable;

  // Country 0-7 without a range check (rules pass the numbers of the eight camps only).
  KWTCCountry& GetCountry(int country) {
    assert(country >= 0 && country < kCountryCount);
    return countries[country];
  }
  const KWTCCountry& GetCountry(int country) const {
    assert(country >= 0 && country < kCountryCount);
    return countries[country];
  }
  // For numbers that come from files: null unless 0-7.
  KWTCCountry* FindCountry(int country);
  const KWTCCountry* FindCountry(int country) const;

  // Relations take the numbers 0-8 (8 the civilians); any number without a record is no camp.
  // Played by the user: false for the civilians and any other number without a record.
  bool IsUserCountry(int country) const;
  bool IsHumanCountry(int country) const;
  // 0 for the civilians.
  std::uint8_t GetAllianceMask(int country) const;
  // A camp is always allied with itself (the civilians too); else bit b of a's alliance mask.
  bool IsAllied(int a, int b) const;
  // Bit b of a's peace mask; never with the civilians.
  bool HasPeacePact(int a, int b) const;
  // Neither allied nor at peace.
  bool IsHostile(int a, int b) const;
  // The country's troop limit; 200 for the civilians.
  int GetTroopLimit(int country) const;

  // Money and fuel of a country 0-7; each answers the new amount. Spending takes at most what the
  // country has (nothing when it is in debt); adding stops at the cap. The running totals count
  // what was actually taken or added.
  std::int32_t SpendMoney(int country, std::int32_t amount);
  std::int32_t AddMoney(int country, std::int32_t amount);
  std::int32_t SpendFuel(int country, std::int32_t amount);
  std::int32_t AddFuel(int country, std::int32_t amount);

  // The next draw of the random table: an integer in [lo, hi], both inclusive.
  int Random(int lo, int hi) { return randomTable.Next(lo, hi); }

  // ---- Rule switches and names ----

  // Header of the current map: its name, size in cells, start date and length in turns.
  KWTCMapHeader mapHeader{};

  // Rules of the program's fixed switch table by number 0-51; off and 0 for any other number.
  bool IsFeatureOn(int rule) const;
  std::uint8_t GetFeatureValue(int rule) const;
  // Name of a computer-player policy 0-2; "" for any other number.
  const char* GetAIPolicyName(int policy) const;

  // ---- Options and view state ----

  KWTCGameOptions options;
  // The options were read from the settings file (or at least tried) and may be written back.
  bool optionsRead = false;

  // Last troop and building chosen by the next-troop and next-building commands.
  std::int32_t lastTroopChosen = 0;
  std::int32_t lastBuildingChosen = 0;

  // View state of the map window: 0, 1, 2 = hexes of 16, 32, 48 pixels.
  std::int32_t zoom = 1;
  std::uint8_t hexGrid = 0;
  std::uint8_t borders = 1;
  std::uint8_t searchLayerView = 255;
  std::uint8_t troopLayerView = 255;
  std::uint8_t labelMode = 7;
  std::uint8_t gameUnchanged = 0;

  // Path of the last save.
  std::string savePath;

  std::int32_t GetSeVolume() const { return options.seVolume; }
};

// The one game object, set by start-up for the code that is not handed it (null when none).
KWTCGameData* GetGameData();
void SetGameData(KWTCGameData* gameData);

// A missing essential data file: shows the message (caption "警告", error icon, no owner) and
// throws a new tqCError with code 0, which ends start-up.
[[noreturn]] void ReportMissingDataFile(const char* message);

// The save folders under the program folder, created by Init in this order.
extern const char* const kSaveFolders[11];

// Creates the folder when nothing of that name exists; failures are not reported (the save
// commands report their own).
void CreateFolderIfMissing(const char* path);

// Writes into path the music file of a music id (0 title, 9-14 the fixed pieces, 1-8 the music of
// country id - 1); an id without music leaves path unchanged.
void PlayBgm(int musicId, std::string& path);
