// The game object: the one holder of the game's data, the state of the map being played and the options.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/object.h"
#include "model/campaign/campaign_id_ref.h"
#include "model/combat/battle_request.h"
#include "model/combat/fight_record.h"
#include "model/commands/order_state.h"
#include "model/country.h"
#include "model/game_options.h"
#include "model/lists/custom_colors.h"
#include "model/lists/history.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/lists/ship_names.h"
#include "model/lists/weather_table.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_header.h"
#include "model/pictures/game_pictures.h"
#include "model/random_table.h"
#include "model/troops/troop_tables.h"
#include "model/turns/map_game_waits.h"
#include "model/turns/turn_phases.h"
#include "model/turns/victory.h"
#include "model/weapons/producible_list.h"
#include "platform/win_types.h"

class KWTCCampaignData;
class KWTCCampaignFile;
class KWTCDetectionMap;
class KWTCDevelopPlanHook;
class KWTCMapBitMask;
class KWTCPreGameHook;
class KWTCSightMap;
class KWTCWeapon;
class tqCBitmap;
class tqCEvent;
class tqCFile;
class tqCFont;
struct KWTCArms;
struct KWTCBuilding;
struct KWTCCampaignListEntry;
struct KWTCCellOccupancy;
struct KWTCDatedEntry;
struct KWTCGameDate;
struct KWTCGameProgress;
struct KWTCGeneral;
struct KWTCHexPos;
struct KWTCMapCell;
struct KWTCMapLabel;
struct KWTCMapText;
struct KWTCOccupantEntry;
struct KWTCProductType;
struct KWTCSavedGame;
struct KWTCSaveSummary;
struct KWTCSupplyOrder;
struct KWTCTerrain;
struct KWTCTrench;
struct KWTCTurnStats;
class KWTCGameProgressThread;
class KWTCMoveRange;
class KWTCScreenPort;

// Empty base whose only member is the virtual destructor; the application object owns the game object
// through it.
class KWTCGameDataBase : public tqCObject {
 public:
  ~KWTCGameDataBase() override = default;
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
  std::vector<std::uint16_t> armsIdMap;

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
  std::vector<std::uint16_t> weaponIdMap;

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

  // ---- Production types and producible lists ----

  // producttype.dat, in file order; production type j is productTypes[j].
  std::vector<KWTCProductType> productTypes;
  // The weapons each country may produce now.
  KWTCProducibleList producibleLists[kCountryCount]{};
  // The weapon list window's ids, its sort key and its product-type filter (0 all weapons, n the
  // weapons of production type n - 1); kept while the program runs, never saved.
  std::vector<std::int32_t> weaponList;
  std::int32_t weaponListSortKey = 0;
  std::int32_t weaponListFilter = 0;

  // Reads producttype.dat from the program folder and appends its records; a missing file leaves
  // the list empty without a message, a damaged one throws a tqCDataFileError naming the file.
  void LoadProductTypes();
  // Sets bit j of a weapon's product-type bits when production type j (0-15) dates it.
  void MarkProductTypes();
  int GetProductTypeCount() const;
  // Index from the rules (always one that exists).
  const KWTCProductType& GetProductType(int index) const;
  // For indexes that come from map and save files: null when no such production type was read.
  const KWTCProductType* FindProductType(int index) const;
  // The same, refusing a missing production type with a tqCDataFileError naming the file that
  // asked for it.
  const KWTCProductType& RequireProductType(int index, const char* fileName) const;
  // The first dated entry of the weapon in the first production type that dates it; null for id 0
  // or when none does.
  const KWTCDatedEntry* FindWeaponEntry(int weaponId) const;
  // The weapon's dated entry is available on the date; false when it has none.
  bool IsWeaponEntryAvailable(int weaponId, const KWTCGameDate& date) const;

  // Country 0-7.
  KWTCProducibleList& GetProducibleList(int country) {
    assert(country >= 0 && country < kCountryCount);
    return producibleLists[country];
  }
  const KWTCProducibleList& GetProducibleList(int country) const {
    assert(country >= 0 && country < kCountryCount);
    return producibleLists[country];
  }
  void SetProducibleList(int country, const KWTCProducibleList& block) { GetProducibleList(country) = block; }

  // Empties the weapon list and keeps the filter; then lists, in weapon-table order, every weapon in
  // the game that is no variant of a lower id (base model 0 or not below its own id), for a filter
  // n >= 1 only those in the weapon set of production type n - 1 (none when it does not exist).
  void BuildWeaponList(int filter);
  // With reverse 1 reverses the list; otherwise sorts it ascending by key 0-5 (kWeaponSortBy...)
  // with SortIdList, a key outside 0-5 leaving it as it is. Either way the key is kept.
  void SortWeaponList(int key, int reverse);

  // ---- Lists and small data files ----

  // Battle-graphics table of rf\unitdata.dat: empty until start-up fills it after the screen checks.
  KWTCRealFightUnitTable realFightUnits;
  // anthem.lst: anthem i's name and file (lower-cased, relative to the program folder).
  std::vector<std::string> anthemNames;
  std::vector<std::string> anthemFiles;
  // Extra music of the bgm\ folder: file names and "bgm\" + name; a music byte of 50 + i names entry i.
  std::vector<std::string> musicNames;
  std::vector<std::string> musicPaths;
  // Ship names given out per weapon (saved with the game) and the names of shipname.dat.
  KWTCShipNameUse shipNameUse;
  KWTCShipNameList shipNames;
  // cstmcl.dat: entry country + 4 is a camp's colour.
  KWTCCustomColors customColors;

  // ---- Fonts and pictures (model/pictures/) ----

  // The ten fonts of every window, "ＭＳ ゴシック" in the sizes of kGameFontSizes (kGameFontCount of them,
  // empty until Init makes them).
  std::unique_ptr<tqCFont[]> fonts;

  // The twenty bitmaps in the order of KWTCGameBitmap; empty until Init loads them.
  std::unique_ptr<tqCBitmap> bitmaps[kGameBitmapCount];
  // Init's loading of the bmp\ pictures and sheets; a picture that cannot be read shows a message naming it
  // and throws a tqCError.
  void LoadBitmaps();
  // The 16-pixel building sheet and the two unit sheets (one row per camp, in its custom colour); the main
  // window rebuilds them after the custom colours change.
  void BuildBuilding16Sheet();
  void BuildUnit32Sheet();
  // A map cell (its river terrain, its building in the owner's colour) at 32 × 24 or 48 × 36, transparently.
  // A building cell reads its pictures from the files: for panels, not whole maps.
  void DrawTerrain32(HDC dc, int x, int y, int column, int row);
  void DrawTerrain48(HDC dc, int x, int y, int column, int row);
  // A terrain kind at 32 × 24 or 16 × 12.
  void DrawTerrainKind32(HDC dc, int x, int y, int terrain);
  void DrawTerrainKind16(HDC dc, int x, int y, int terrain);
  // A weapon's unit icon at 32 or 48 pixels in camp c's colour (-1 grey); transparent 0 fills black first.
  void DrawUnit32(HDC dc, int x, int y, int camp, int weaponId, int transparent);
  void DrawUnit48(HDC dc, int x, int y, int camp, int weaponId, int transparent);
  // weather.dat: 30 rows of five percentages, zero until read.
  KWTCWeatherTable weatherTable;
  // history.dat.
  KWTCHistory history;
  // general.dat, in file order.
  std::vector<KWTCGeneral> generals;

  // Reads anthem.lst: every line of exactly two fields is an anthem; a missing file leaves none.
  void LoadAnthems();
  // The file of anthem i; the last one's for i past the end; "Japan1.wav" when there is none.
  void GetAnthemFile(int anthem, std::string& file) const;
  // The path equals one of the anthem files byte for byte.
  bool IsAnthemFile(const char* path) const;
  // Rebuilds the music lists from the .wav, then the .mid files of the bgm\ folder, each sorted by
  // name, leaving out the anthem files.
  void ListBgmFiles();
  // Read weather.dat and general.dat; a missing file shows its message and throws a tqCError, a
  // damaged one throws a tqCDataFileError naming the file and line.
  void LoadWeather();
  void LoadGenerals();
  // Appends the names of mapclear.dat (none when it is missing).
  void LoadClearedMaps(std::vector<std::string>& names) const;
  // Adds the name to mapclear.dat unless it is there; the file is replaced through a temporary
  // file, so a failed write (a thrown tqCFileError) leaves the previous list whole.
  void AddClearedMap(const char* mapName);
  // The default name of a new troop of the weapon: its display name, or the next unused ship name
  // of the weapon when ship names are asked for (which counts the name as given out).
  std::string MakeTroopName(const KWTCWeapon& weapon, bool useShipNames);

  // ---- Map cells, occupancy and buildings ----

  // The three per-cell grids, made zeroed for the largest map with the game object; cell
  // (column, row) of the current map is entry column + row × width of each.
  std::unique_ptr<KWTCMapCell[]> cells;
  std::unique_ptr<KWTCCellOccupancy[]> occupancy;
  std::unique_ptr<std::uint16_t[]> cellMarks;
  // Buildings in the order they were made (a cell's occupancy holds index + 1), and the trenches.
  std::vector<KWTCBuilding> buildings;
  std::vector<KWTCTrench> trenches;
  // Cells the map window must redraw; none until a map starts.
  std::unique_ptr<KWTCMapBitMask> redrawMask;

  // Position of a cell in the grids; -1 for a cell outside the map (or the grids). Every query
  // below answers "nothing" for such a cell, and every change leaves it alone.
  int GetCellIndex(int column, int row) const;
  bool IsOnMap(int column, int row) const { return GetCellIndex(column, row) >= 0; }
  // Null outside the map.
  KWTCMapCell* FindCell(int column, int row);
  const KWTCMapCell* FindCell(int column, int row) const;
  KWTCCellOccupancy* FindOccupancy(int column, int row);
  const KWTCCellOccupancy* FindOccupancy(int column, int row) const;

  // The cell's river kind (kRiverKind...); 0 outside the map.
  int GetRiverKind(int column, int row) const;
  // Some of the six river sides is set.
  bool HexHasRiver(int column, int row) const;
  // IsSeaTerrain / IsLandRegionTerrain of the cell's surface class (a road, a railway, else the
  // effective terrain).
  bool IsSeaCell(int column, int row) const;
  bool IsLandRegionCell(int column, int row) const;

  int GetBuildingCount() const;
  // Index from the rules (always one that exists).
  KWTCBuilding& GetBuilding(int index);
  const KWTCBuilding& GetBuilding(int index) const;
  // The building the cell's occupancy points to; null outside the map, without one, or when the
  // reference names no building of the list.
  KWTCBuilding* FindBuildingAt(int column, int row);
  const KWTCBuilding* FindBuildingAt(int column, int row) const;
  // Index from the rules (always one that exists).
  KWTCTrench& GetTrench(int index);
  void AddTrench(const KWTCTrench& trench);
  // Removes the first trench on the cell, the later ones moving up; nothing when there is none.
  void RemoveTrench(int column, int row);

  // Occupancy. A layer is 0-5; with rule 17 (stacking layers) off every layer is taken as 0, so
  // a cell holds one troop. A stored country is country + 1 (0 frees the layer). A layer outside
  // 0-5 and an occupant that is no troop (country beyond the civilians, troop slot 250 or more)
  // count as free.
  bool GetOccupant(int column, int row, int layer, KWTCOccupantEntry& entry) const;
  void SetOccupant(int column, int row, int layer, int storedCountry, int troop);
  bool GetProductionOccupant(int column, int row, int layer, KWTCOccupantEntry& entry) const;
  // With rule 45 the production occupant, else the standing occupant.
  void SetProductionOccupant(int column, int row, int layer, int storedCountry, int troop);
  // Append the standing occupants in layer order / the building's garrison in slot order, leaving
  // out slots beyond the country's troop count and empty troop records; answer the number appended.
  int ListTroopsAt(int column, int row, std::vector<KWTCOccupantEntry>& list) const;
  int ListGarrisonAt(int column, int row, std::vector<KWTCOccupantEntry>& list) const;
  bool IsLayerOccupied(int column, int row, int layer) const;
  bool IsProductionLayerOccupied(int column, int row, int layer) const;
  // The layer's occupant is neither the country nor allied with it.
  bool IsLayerHostile(int column, int row, int layer, int country) const;
  bool HasHostileTroopAt(int column, int row, int country) const;
  bool IsTroopOnLayer(int column, int row, int layer, int country, int troop) const;
  bool IsLayerOccupiedByOther(int column, int row, int layer, int country, int troop) const;
  // Another troop stands on the layer and the country sees it.
  bool IsLayerBlockedFor(int column, int row, int layer, int country, int troop) const;
  // The country sees a standing occupant, or else a production occupant, of the cell.
  bool HasVisibleTroopAt(int column, int row, int country) const;
  // Rule 17 on: HasFriendlyOnLayers; off: the one occupant is own or allied and its weapon flies,
  // drives or sails on the layer.
  bool HasFriendlyInLayer(int column, int row, int layer, int country) const;
  // Some occupant of the layer (of any layer for kEveryLayer) is own or allied.
  bool HasFriendlyOnLayers(int column, int row, int layer, int country) const;
  // A troop on one of the six neighbours is own or allied.
  bool HasFriendlyNeighbour(int column, int row, int country) const;
  // The troop can supply another troop of its country on a neighbour / another troop of its
  // country on a neighbour can supply it; the troop stands at (column, row).
  bool CanSupplyNeighbour(int column, int row, int country, int troop) const;
  bool HasSupplierNeighbour(int column, int row, int country, int troop) const;
  // Neighbours whose occupant of the layer is own or allied and has a weapon of that layer.
  int CountFriendlyNeighbours(int column, int row, int country, int layer) const;
  // Occupancy border bits of one cell / of every cell of the map.
  void UpdateBorderBits(int column, int row);
  void UpdateAllBorderBits();

  // Mark words. Setting bits the word lacks, or clearing bits it holds, marks the cell for redraw.
  std::uint16_t GetCellMark(int column, int row) const;
  void SetCellMark(int column, int row, std::uint16_t bits);
  void ClearCellMark(int column, int row, std::uint16_t bits);
  void ClearCellMarks(std::uint16_t bits);
  // Sets the cell's bit in the redraw mask (nothing without one).
  void MarkCellForRedraw(int column, int row);

  // ---- Cell passage, bridge and base rules ----

  // The cell serves as an air base / a seaplane base.
  bool IsAirBaseCell(int column, int row) const;
  bool IsSeaplaneBaseCell(int column, int row) const;

  // ---- Sight and detection ----

  // The viewer sees the troop.
  bool IsTroopVisible(int viewer, int country, int troop) const;

  // ---- Troops ----

  // Used-slot counts of the nine troop tables (countries 0-7, the civilians 8): only slots below
  // the count are looked at. The tables themselves, 250 zeroed records each, are made with the
  // game object, so they exist before any map loads.
  std::int32_t troopCounts[kTroopTableCount] = {};
  KWTCTroopTables troopTables;
  // Ids (index × 65536 + country) of the troop list window, one list per table.
  std::vector<std::int32_t> troopLists[kTroopTableCount];
  // Ids (pool slot × 65536 + country) of the campaign's stored troops, sorted for the organisation screen.
  std::vector<std::int32_t> storedTroopLists[kTroopTableCount];

  // Country 0-8 and index 0-249 from the rules, without a range check.
  KWTCTroop& GetTroop(int country, int index);
  const KWTCTroop& GetTroop(int country, int index) const;
  // The used-slot count of a table, kept within 0-250 (0 for a country outside 0-8).
  int GetTroopCount(int country) const;
  // For numbers that come from records and files: null unless the country is 0-8 and the index
  // below its used-slot count.
  KWTCTroop* FindTroop(int country, int index);
  const KWTCTroop* FindTroop(int country, int index) const;
  // A reference stored as index + 1 (cargo, carrier): null for 0, for one past the used slots and
  // for a free slot.
  KWTCTroop* FindTroopByReference(int country, int reference);
  const KWTCTroop* FindTroopByReference(int country, int reference) const;
  // Index of a record inside the country's table; -1 when it lies elsewhere.
  int IndexOfTroop(int country, const KWTCTroop* troop) const;
  // Writes the record into the next slot (the used-slot count) and raises the count; -1, and
  // nothing written, when the table is full or the country is outside 0-8.
  int AddTroop(int country, const KWTCTroop& troop);
  // Zeroes every record and every used-slot count.
  void ClearTroopTables();
  // Entries of a troop list: the larger of the troop limit and the used-slot count, never more
  // than the 250 slots; 0 for a slot outside 0-8.
  int GetTroopListLength(int slot) const;
  // The cell's territory is a country with which the country has a peace pact.
  bool HasPeacePactWithCellOwner(int country, int column, int row) const;
  // The current country of the progress record is 0-7 and not played by the user.
  bool IsComputerCountryTurn() const;

  // ---- Progress ----

  // Turn, phase, turn order, date, weather, ground, capitals and the kind of game; made zeroed with
  // the game object.
  std::unique_ptr<KWTCGameProgress> progress;

  // The kind of game is a campaign.
  bool IsCampaign() const;
  // The time of day is 夜 (4) or 深夜 (5).
  bool IsNight() const;
  // The country the user watches and plays; kNoPlayerCountry for none. Setting a number outside
  // 0-7 sets none.
  int GetPlayerCountry() const;
  void SetPlayerCountry(int country);
  // The stop flag is set: the game is decided or must stop.
  bool IsStopRequested() const;
  // Appends the indexes of the country's home capitals: buildings of terrain 31 (首都) that the
  // country owns and owned when the map started; answers the number appended (0 for a country
  // outside 0-7).
  int ListHomeCapitals(int country, std::vector<int>& list) const;

  // ---- Map file ----

  // Texts and labels of the current map (a label slot is free while its text is empty), and the
  // map file's two blocks 17 and 18, kept unread with the map (null and 0 when it has none).
  std::unique_ptr<KWTCMapText> mapText;
  std::unique_ptr<KWTCMapLabel[]> mapLabels;
  std::unique_ptr<std::uint8_t[]> mapBlock17;
  std::int32_t mapBlock17Size = 0;
  std::unique_ptr<std::uint8_t[]> mapBlock18;
  std::int32_t mapBlock18Size = 0;

  // ---- Movement range ----

  // Cost 0-255 of entering the cell for the movement type (0-21); 0 = cannot enter, and 0 outside
  // the map. Railways count only with useRails.
  int GetMoveCost(int column, int row, int moveType, bool useRails) const;

  // ---- Starting a map ----

  // The screens shown before a game starts; null runs the headless answers (GetHeadlessPreGameHook).
  KWTCPreGameHook* preGameHook = nullptr;
  // The campaign being played, 1 or 2 (0 for none): the campaign record's id, read and set as a
  // number; setting it sets the record's side (country 0 for campaign 1, else 1).
  KWTCCampaignIdRef campaignId{campaign};
  // The file the current map was loaded from (names it in errors); empty before the first map.
  std::string mapFile;

  // Clears the per-map state: texts, cells, occupancy, marks, blocks 17 and 18, troops, labels and
  // the progress record for a new game, and fills the random table anew. Header and countries are
  // left to the map reader.
  void ResetMapData();
  // Loads the map file and sets it up for play. The file is read and checked first; only a sound
  // map replaces the current state, so a refused map (shown over the main window) leaves the game
  // as it was. In a campaign with keepOwnSide 0 the campaign side's troops of the file are not
  // read (they come from the campaign). False when the map cannot be read or set up.
  bool LoadScenario(const char* path, int keepOwnSide);
  // The first map of a campaign by the name its stage gives: looked up in the map list and loaded
  // with the campaign side's own troops. False when the list does not name it or it cannot load.
  bool LoadCampaignFirstMap(int campaign, const char* mapName);
  // The rebuild after a load: buildings and trenches, cell tiles and coasts, labels in the cells,
  // strengths, troops on their cells, borders, participation and alliances, producible lists and a
  // full redraw mask. Answers true when the map may be played.
  bool SetUpLoadedMap();
  void BuildBuildingsAndTrenches();
  void InitCellsFromTerrain();
  void RegisterMapLabelsInCells();
  // Used-slot counts and the troops entered on their cells (stored troops in their building's
  // garrison unless skipStored); with skipStored 0 every troop's full-machine count is its live
  // machines.
  void RecountTroops(int skipStored);
  // Every used troop of countries 0-7 at full strength for its weapon (the machines it has, the
  // weapon's machine count at most), its arms set loaded again.
  void RefillTroopStrengths();
  // The country's producible weapons on the map's start date; a production type that does not
  // exist throws a tqCDataFileError naming the map file.
  void BuildProducibleList(int country);
  // The campaign side: 0 for campaign 1, else 1 (also its production type).
  int GetCampaignSide() const;

  // Map labels: the count is the highest used slot + 1; AddMapLabel answers the slot it took, -1
  // when all 200 are used.
  int CountMapLabels() const;
  void ClearMapLabels();
  bool IsMapLabelUsed(int slot) const;
  int AddMapLabel(const KWTCMapLabel& label);
  // The cells of the victory labels, then of the key troops of countries 0-8.
  void CollectMarkedPositions(std::vector<KWTCHexPos>& list) const;
  // A copy of the map text with every text field NUL-terminated.
  void GetMapTextCopy(KWTCMapText& block) const;
  // Some screen text of the map is not empty.
  bool HasMapText() const;

  // The pre-game screens through the hook; true when the game is to start.
  bool RunPreGameDialogs();

  // ---- Map game ----

  // The running game-progress thread, or null; StartSession makes it, StopSession joins and deletes it.
  KWTCGameProgressThread* progressThread = nullptr;
  // Game-run flags, read and written by both threads: a map game is running; the thread waits for
  // the user's action or production phase; the user asked the computer player to pause; the user
  // handed the phases to the computer; an order is being entered on the map; march selection mode.
  std::atomic<std::uint8_t> mapGameRunning{0};
  std::atomic<std::uint8_t> waitingForUser{0};
  std::atomic<std::uint8_t> thinkInterruptRequested{0};
  std::atomic<std::uint8_t> phaseDelegated{0};
  std::atomic<std::uint8_t> orderEntry{0};
  std::atomic<std::uint8_t> marchSelectionMode{0};
  // Battle flags: a battle is being executed; a stop click and a quit deferred until it ends.
  std::atomic<std::uint8_t> battleRunning{0};
  std::atomic<std::uint8_t> deferredStop{0};
  std::atomic<std::uint8_t> deferredQuit{0};
  // Set by the user-interface thread when the battle scene it was asked to play for a computer
  // order has ended; the order's thread polls it.
  std::atomic<std::uint8_t> battleSceneDone{0};
  // The three phase events, the progress and map-draw waits and the request events.
  KWTCMapGameWaits waits;
  // Progress of the computer player's turn: troops in all, troops done, the percentage last shown.
  std::int32_t thinkTotal = 0;
  std::int32_t thinkDone = 0;
  std::int32_t thinkReported = 0;

  // Starting and stopping (user-interface thread). StartSession prepares the loaded map, starts the
  // thread when none runs and sets the running flag; StopSession stops and joins the thread and
  // frees the per-game data. The destructor must call StopSession before it frees anything else.
  void StartSession();
  void StopSession();
  // Sets the thread's stop flag and releases every wait of the user's phases and of the interrupt;
  // true when the thread has ended or there is none.
  bool ReleaseAllWaits();
  bool IsGameThreadEnded() const;

  // Gates asked by menus and windows.
  bool CanAcceptCommand() const;
  bool CanInterruptGame() const;
  bool IsThinkInterruptRequested() const;
  // List row width of the game's list windows: 344 pixels with CharSizeBig on, else 280.
  int GetListWidth() const;

  // Waits of the game-progress thread and the signals of the user-interface thread. The phase waits
  // poll every 500 ms and answer false when the thread is asked to stop first.
  bool WaitForHumanTurnEnd();
  void SignalHumanTurnEnd(int flag);
  bool WaitForHumanProductionEnd();
  void SignalHumanProductionEnd(int flag);
  int WaitThinkInterruptAnswer();
  void AnswerThinkInterrupt(int code);
  void RequestThinkInterrupt();

  // Request events (game-progress thread): a record for a posted request, and the wait for its
  // answer, which gives the record back. The wait answers false, leaving the record to the window
  // that may still answer, when the thread is asked to stop first; result gets the record's answer.
  tqCEvent* AcquireRequestEvent();
  bool WaitForRequest(tqCEvent* event, int* result = nullptr);
  // Posts a request to a window; when no map game runs or the window is missing (or the post
  // fails), sets the event at once and posts nothing. Answers whether it posted.
  bool PostRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam, tqCEvent* event);

  // Posted requests whose event the user-interface side releases after drawing.
  void PostThinkProgress(int percent, tqCEvent* event);
  void ReleaseProgressWait();
  void PostMapFlashHex(int column, int row, tqCEvent* event);
  void PostMapCenterOn(int column, int row, tqCEvent* event);
  void ReleaseMapDrawWait();

  // Think progress of the computer player.
  void BeginThinkProgress(int country);
  void StepThinkProgress();

  // After each order of a computer-played troop (game-progress thread).
  void FinishComputerTroopAction();
  // A new turn: troops that cannot stand in a river are carried away.
  void DrownTroopsInRivers();

  // ---- Passage, sight and placement ----

  // What each camp sees, per cell and stacking layer, and the detection map of rule 31 (which keeps
  // no marks); both are made for every loaded map and are null while none is loaded.
  std::unique_ptr<KWTCSightMap> sightMap;
  std::unique_ptr<KWTCDetectionMap> detectionMap;

  // Passage. The map-label slot + 1 on the cell (0 outside the map or without a label); the index
  // of the first trench on the cell (-1 outside the map or when none).
  int GetMapLabelAt(int column, int row) const;
  int FindTrenchAt(int column, int row) const;
  // Side mask (bit d = hex side d) of a bridge building by its shape; 0 when the shape names no
  // bridge of the table or the index no building.
  int GetBridgeSides(int building) const;
  // Sides the country may use at the cell: all (0xff) without a bridge, none at a bridge of a
  // country not allied with it, else the bridge's sides.
  int GetOpenBridgeSides(int column, int row, int country) const;
  // The step across side 0-5 uses open bridge sides on both cells; false off the map.
  bool CanCrossBridge(int column, int row, int direction, int country) const;
  // No closed border lies on the side (0-5) on either cell; direction 6 (staying) always passes.
  bool CanCrossSide(int column, int row, int direction) const;
  // A peace border stops the step from the from-cell into the neighbouring cell.
  bool IsStoppedByPeaceBorder(int column, int row, int fromColumn, int fromRow, int country) const;
  // Airborne troops may drop on the cell (like IsAirBaseCell: its terrain, trench or road).
  bool IsDropZoneCell(int column, int row) const;
  // An aircraft of the country counts as airborne on the cell; never a troop that moves on the
  // ground or at sea.
  bool CannotLandAt(int country, int troop, int column, int row) const;
  // The troop may not stay on the cell: an aircraft off an air base, a seaplane off a seaplane
  // base, or any troop on a building that is neither its country's nor (by the map's first ally
  // switch) an ally's.
  bool CannotStayAt(int country, int troop, int column, int row) const;

  // Sight. Both recomputations do nothing without a sight map. RecomputeSight rebuilds all sight;
  // RecomputeOthersSight keeps the current country's own bits (what its troops marked while
  // moving) and rebuilds everyone else's (everything when no country 0-7 is current).
  void RecomputeSight();
  void RecomputeOthersSight();
  // Sight of every building / of one (ownerless and destroyed ones see nothing).
  void MarkBuildingsSight();
  void MarkBuildingSight(int building);
  // Sight of every troop of slot 0-8 that stands on the map (not in production, aboard, stored or
  // off the map), and of one troop placed at (column, row).
  void MarkCountryTroopsSight(int slot);
  void MarkTroopSight(int column, int row, int country, int troop);
  // The viewer sees the troop at the cell: fog off, own or allied, or the cell seen in the troop's
  // layer and, for a concealed weapon, a spotter of the viewer near enough. Without a sight map
  // nothing is hidden.
  bool IsTroopSeenAt(int viewer, int country, int troop, int column, int row) const;
  // Troops of camps not allied with the viewer that stand on the map and the viewer sees.
  int CountSeenEnemyTroops(int viewer) const;
  // Detection marks of rule 31; the detection map keeps none, so this changes nothing.
  void UpdateDetectionMarks();
  // Clears bit country of the sight-limit byte of every troop on the map (not in production) of
  // the camps that take part and are in play.
  void ClearSightLimitBit(int country);

  // Placement. Layer mask (bit L = layer L) in which the country may place a new troop at the
  // building on the cell; 0 when none.
  std::uint16_t GetPlacementLayers(int column, int row, int country) const;
  // A campaign game, and the cell is one of the six neighbours of the country's capital.
  bool IsNextToCapital(int country, int column, int row) const;
  // 0x08 when the ground layer is free and the cell is not a destroyed bridge (placement next to
  // the capital), else 0.
  std::uint16_t GetPlacementEdgeLayers(int column, int row) const;
  // Troops the country may still have: its troop limit minus its troop count.
  int GetFreeTroopRoom(int country) const;
  // The country's troop count is below its troop limit; in a campaign the campaign side, unless
  // the pool is ignored, also needs its troops and stored troops together below 500.
  bool HasTroopRoom(int country, bool ignorePool) const;
  // The campaign side may deploy the stored troop of pool slot 0-749 at the cell, given the layers
  // its building offers and the layers of the ground next to the capital.
  bool CanDeployStoredTroop(int slot, int column, int row, std::uint16_t buildingLayers,
                            std::uint16_t edgeLayers) const;
  // In a campaign, the campaign side (with troop room) may deploy some stored troop at the cell.
  bool CanDeployAt(int column, int row, int country) const;

  // ---- Turn phases and victory ----

  // Pending-elimination bits (kPending...), set by the rules and cleared by CheckElimination.
  std::uint8_t pendingChecks = 0;
  // Statistics of each turn, the latest last, and whether they changed since the windows were told.
  std::vector<KWTCTurnStats> turnStats;
  std::uint8_t statisticsChanged = 0;
  // Route-distance caches of the eight camps.
  KWTCCountryCache countryCaches[kCountryCount];
  // Set when a game ends that finishes the campaign.
  std::uint8_t campaignFinished = 0;
  // Stage entry of the campaign map to load after this one; -1 none.
  std::int32_t nextCampaignMap = -1;
  // kGameEndByRules, or the outcome forced by the developer menus (kGameEnd...).
  std::int32_t gameEndState = kGameEndByRules;
  // Country of the last battle's attacker; 0xFF none.
  std::uint8_t lastAttacker = 0xFF;
  // Incomes of the last income phase, for the income report.
  KWTCIncomeReport lastIncome;
  // The replenishment question in flight; it outlives the wait, so a late answer lands here.
  KWTCFillTroopRequest fillTroopRequest;

  // Counts of a camp's troops and buildings (0 for a number without a table or record). Values and
  // incomes are summed in 64 bits and held at the 32-bit maximum.
  int CountTroops(int country) const;
  int CountDeployedTroops(int country) const;
  int CountDeployedUnits(int country) const;
  std::int32_t SumDeployedTroopValue(int country) const;
  int CountOwnedBuildings(int country) const;
  std::int32_t SumBuildingMoneyIncome(int country) const;
  std::int32_t SumBuildingFuelIncome(int country) const;

  // Phase 1: from turn 2 on pays the country's building money and fuel (held at the caps) and
  // clears its production spending; the report also says whether the dated events are due. The
  // caller posts the refreshes, the income report and the dated events, and moves to phase 2.
  KWTCIncomeReport CollectIncome(int country);
  // Phase 2: the troops' per-turn flags and fatigue, and with rule 7 their supply. The caller
  // redraws and moves to phase 3.
  void ResetTroopTurnFlags(int country);
  // Phase 3: refit and repair in buildings and from carriers, arm-slot and building countdowns.
  // The caller redraws, refreshes, brings in arrivals and moves to phase 4.
  void SupplyAndRepair(int country);
  // One troop of phase 3 (and the troops it carries): on a stored troop's building / from its carrier.
  void SupplyTroop(int country, int troop);
  void RepairTroop(int country, int troop);
  // Offers refill and repair: a computer-played country takes what is offered, the user answers
  // the replenishment dialog (nothing is bought without an answer).
  void OfferSupplyAndRepair(int country, int troop, bool refill, bool repair, bool aboard);
  void RepairAboard(int country, int troop) { OfferSupplyAndRepair(country, troop, false, true, true); }
  // Refill and repair arithmetic, cut to what the money pays.
  int GetRefillCount(int country, int troop);
  void RefillUnits(int country, int troop, int count);
  int GetRepairAmount(int country, int troop, bool aboard);
  void RepairStrength(int country, int troop, int points, bool aboard);
  int GetUnitsPerTurn(int country, int troop);
  int GetStrengthPerTurn(int country, int troop);
  int RollSupplyStep(int country, int troop);
  // Supply sources of a troop's supply order: each clears what it cannot give, carries out the
  // rest, and answers whether anything was given.
  bool SupplyFromBuilding(int building, KWTCSupplyOrder& order);
  bool SupplyFromCarrier(KWTCSupplyOrder& order);
  bool SupplyFromTroop(KWTCSupplyOrder& order, int supplier);
  // Run before a supply is carried out; does nothing.
  void NoteSupply(const KWTCSupplyOrder& /*order*/) {}
  // Every troop of the current country on the map that is neither in production nor has acted
  // takes its supply.
  void SupplyCountryTroops();
  // After the action phase: ambushes (rule 31) and the pending elimination checks.
  void RunAmbushChecks(int country);
  // Frees the route maps of every camp whose cache is not valid, then marks every cache valid /
  // frees every route map and marks every cache not valid.
  void DropSupplyDistanceCaches();
  void FreeSupplyDistanceCaches();

  // Turn statistics: a new record of the active camps appended (game start, every new turn), and
  // the updates of the latest record (none while there is none).
  void RecordTurnStatistics();
  // Record i; null when there is none.
  const KWTCTurnStats* GetTurnStats(int index) const;
  void StatsBuildingChanged(int newOwner, int kind, int oldOwner, bool intact, int oldKind);
  void StatsBuildingLost(int owner, int kind);
  void StatsBuildingRestored(int owner, int kind);
  void StatsAddUnitsDestroyed(int country, int machines);
  void StatsAddLosses(int country, int weapon, int machines, int strengthLost);
  void UpdateTroopStatistics();

  // Outcome queries.
  int GetResultCountry() const;
  bool IsCampaignGreatVictory() const;
  bool IsCampaignVictory() const;
  bool IsCampaignDefeat() const;
  bool IsGreatVictory() const;
  bool IsVictory() const;
  bool IsDefeat() const;
  // kOutcome... in the order great victory, victory, defeat, draw.
  int GetGameOutcome() const;
  int GetWinningCountry() const;
  bool HasHomeCapital(int country) const;
  // Capital loss, troop loss and victory labels; answers the pending bits it found (set during the
  // call included) and clears them.
  std::uint8_t CheckElimination(bool show);
  void LoseCapitals(int country);
  void EliminateCountry(int country);
  // The bookkeeping of a decided game, once per game (the progress record remembers it, so a
  // loaded save of a finished game is not booked again); answers false, doing nothing, when the
  // game was already finished. The caller sets its flags, posts the game end and stops.
  bool FinishGame();

  // ---- Counts, refills and lists ----

  // The capital cell of country 0-7 in the progress record; (-1, -1) without one or for any other
  // number.
  KWTCHexPos GetCapitalPos(int country) const;
  // Route cost from the country's capital to the cell for the movement type (0-21), from the
  // route map cached for the country; -1 where no route exists, for a cell outside the map, and
  // when no route map can be made (no capital on the map, a number out of range).
  int GetSupplyDistance(int country, int moveType, int column, int row);

  // After a save is loaded: every used troop of countries 0-7 cut to its weapon (machines, strength
  // per machine, ammunition of its arms set with the base model's, fuel); troops whose weapon is
  // not in the game are left alone.
  void ClampTroopsToWeapons();

  // Fills the troop list of slot 0-8 with an id for every slot 0 .. GetTroopListLength - 1 and
  // sorts it by key 0-9 (kTroopSortBy... of troop_list.h; another key keeps slot order), placed
  // troops first. Reverse turns the whole list round for key 0, for the other keys only the
  // leading run of placed troops. Nothing for any other slot.
  void BuildTroopList(int country, int key, bool reverse);
  // Fills the stored-troop list of slot 0-8 with an id (pool slot × 65536 + slot) for every pool
  // slot in use, in pool order, and sorts it by key 0-9 (kStoredSortBy... of troop_list.h; keys 3
  // and 7 and any other key keep pool order). Reverse as BuildTroopList, over the troops in use.
  // Nothing for any other slot or without a campaign record.
  void BuildStoredTroopList(int country, int key, bool reverse);

  // ---- Campaign ----

  // The campaign record, carried from map to map and saved with every game.
  std::unique_ptr<KWTCCampaignData> campaign;
  // The development plan screen; null shows none (the headless answer).
  KWTCDevelopPlanHook* developPlanHook = nullptr;

  // camplist.dat of the program folder (none when it is missing); the path of a campaign id ("" when
  // it is not listed); its campaign file read and checked: false when it cannot be read, is no
  // campaign file, or is damaged (that is shown), the file left as it was.
  void ReadCampaignList(std::vector<KWTCCampaignListEntry>& list) const;
  std::string GetCampaignPath(int id) const;
  bool LoadCampaignFile(int id, KWTCCampaignFile& file) const;
  // A new campaign: its file, the record's campaign and side, its first map with the side's own
  // troops, then the record made ready (PrepareNewCampaign). False when any of it fails.
  bool StartCampaign(int id);
  void PrepareNewCampaign();
  // The map of the stage in nextCampaignMap loaded and started (the side's troops come from the
  // record); false when it cannot be, or the user leaves before it starts.
  bool NextCampaignMap();
  // Asks whether to play the campaign again from its first map keeping the record; true when that
  // map started.
  bool RestartCampaign();
  // The stage action of the current stage for an outcome (kOutcome...): the action and the
  // next-stage byte; kStageActionNone when the campaign file cannot be read.
  int GetCampaignStageAction(int outcome, int& nextStage) const;
  // The end of a campaign map: the current stage's action for the outcome sets nextCampaignMap and
  // campaignFinished, stores the surviving troops, banks the earnings and notes a won map in
  // mapclear.dat. Answers the action.
  int ApplyCampaignStageAction(int outcome);
  // The development plan of the campaign side on the map's start date (duringMap 0) or the game
  // date (1), shown when it has entries; then the obsolete weapons are dropped.
  void ShowDevelopPlan(HWND parent, int duringMap);
  void BuildDevelopPlan(const KWTCGameDate& date, std::vector<std::int32_t>& plan) const;
  // The closed plan applied (entries: weapon id in bits 0-13, kDevelopOrdered when ordered,
  // kDevelopImprovement for an improvement): each successor is recorded as a line of its first
  // predecessor that lacks it, each new weapon is decided, each ordered weapon so handled is
  // developed and joins the campaign's producible list of its layer group, which goes to the side.
  void ApplyDevelopPlan(const std::vector<std::int32_t>& plan);
  // The weapon may be developed by the date: its dated entry is available, it is not developed
  // and its development entry exists and is not stopped.
  bool CanDevelopWeapon(int weapon, const KWTCGameDate& date) const;
  // Successor i (0-3) of the entry, an improvement with improve 1, may be developed by the date.
  bool CanDevelopSuccessor(const KWTCDatedEntry& entry, int index, int improve, const KWTCGameDate& date) const;

  // ---- Troop production ----

  // Produces machines (cut to the weapon's machines) of the weapon for country 0-7 at the cell,
  // into the building on it when intoBuilding, in the slot given or (-1) the first free one.
  // Answers the slot, or -1, changing nothing, when the country may not: no troop room (its troop
  // limit or the 250 slots), the production limit of rule 50 reached, the cost above its money (a
  // camp in debt pays for nothing), or, outside a building, a cell the weapon cannot enter.
  int ProduceTroop(int column, int row, int country, int weaponId, int machines, bool intoBuilding, int slot);
  // Puts a finished record into the first free slot or the next one, with the next free troop
  // number; -1 when the table is full.
  int AddTroopRecord(int country, const KWTCTroop& troop);
  // The first slot below the used-slot count that is free; -1 when none.
  int FindFreeTroopSlot(int country) const;
  // The lowest number 1 .. troop limit no used slot carries; -1 when all are taken.
  int NextFreeTroopNumber(int country) const;
  // Appends every number 1 .. troop limit no used slot carries, ascending.
  void ListFreeTroopNumbers(int country, std::vector<std::int32_t>& list) const;
  // Troops standing on the map and not in production / used slots in production.
  int CountActiveTroops(int country) const;
  int CountTroopsInProduction(int country) const;
  // The campaign side deploys stored troop 0-749 (with its cargo) at the cell, into the building
  // there when intoBuilding; answers the new troop's slot, -1 when the stored slot is empty or
  // the table is full.
  int DeployStoredTroop(int storedSlot, int column, int row, bool intoBuilding);
  // The deployment screen's placing of a stored troop at the cell: into the building when it offers
  // the troop's layer and serves it, else onto the ground next to the capital; -1, and nothing
  // placed, when the troop cannot be deployed there.
  int PlaceStoredTroop(int storedSlot, int column, int row);
  // The deployment screen's answer where no user answers: at each place the production phase offers
  // (the buildings in list order, then the cells next to the capital), the stored troops are placed
  // in pool order until none fits; answers how many were placed.
  int DeployStoredTroopsInPoolOrder();
  // A stored troop deployed as cargo of the carrier (troop index); -1 without troop room.
  int DeployStoredCargo(int storedSlot, int carrier);
  // Reinforcements of the country whose arrival turn has come (phase 3).
  void ArriveTroops(int country);
  // The carrier's cargo arrives with it, to any depth.
  void ArriveCargo(int country, int carrier, bool announce);
  // The production reset of the campaign side at turn 0: route movement type 8, route values 0.
  void ResetCampaignSideRoute(int country);

  // ---- Saves ----

  // The map window's view origin as the last save took it (0, 0 without a map window) or a load
  // read it.
  std::int16_t scrollColumn = 0;
  std::int16_t scrollRow = 0;

  // The whole game into the file at path, through a temporary file renamed into place, so that a
  // failed write keeps the previous save; with rememberPath the path becomes the save path. A file
  // error is shown over the main window and answered false.
  bool SaveGameToFile(const char* path, bool rememberPath);
  // Writes the save blocks (version 10) at the file's position; the view origin is asked from the
  // map window first. File errors are thrown.
  void SaveGame(tqCFile& file);
  // False at once for a missing file; otherwise loads it, a damaged file shown over the main window
  // and answered false with the game left as it was.
  bool LoadGameFromFile(const char* path);
  // Reads a save of any version 1-10 from the file's position; only a file that reads and checks
  // whole replaces the game, which is then rebuilt for play. A damaged file throws a new
  // tqCDataFileError naming fileName before anything changes.
  bool LoadGame(tqCFile& file, const char* fileName);
  // The staged save replacing the game's state, and the rebuild after it.
  void TakeOverSavedGame(KWTCSavedGame& saved);
  // A user-music anthem (50 and up) of each camp in play found again by its file name in the music
  // list; 0 when the list no longer has it.
  void ResolveUserMusicAnthems();
  // What the save dialogs show of a save: false for a missing file (no message) and for a damaged
  // one (shown over the main window). The FromFile form reads an open file and throws.
  bool ReadSaveSummary(const char* path, KWTCSaveSummary& summary);
  bool ReadSaveSummaryFromFile(tqCFile& file, const char* fileName, KWTCSaveSummary& summary);

  // Automatic saves (kAutoSave...), only with the setting AutoSave on; never remembered as the save
  // path. The path: save\autosave\single, \scenario1 or \scenario2 under the program folder, then
  // turn\startNNNturn.ext, turn\startNNNturn_L.ext (L the current country's letter) or userend.ext,
  // ext ggd in a campaign, else ggs. False for another kind or a kind 1 without a current country.
  static constexpr int kAutoSaveTurn = 0;
  static constexpr int kAutoSaveCountryTurn = 1;
  static constexpr int kAutoSaveProductionEnd = 2;
  void AutoSave(int kind);
  bool GetAutoSavePath(int kind, std::string& path) const;

  // ---- Combat values ----

  // The current fight: orders fill a local record and copy it here before the battle.
  KWTCFightRecord fightRecord{};
  // One flag per fight side, set when the side fires with full damage; reset at the start of
  // each battle.
  std::uint8_t fullDamageFlags[kFightSideCount] = {};

  // The troop can fire at a troop on the layer at the distance: its reaction value for the layer and
  // its range against the kind reach that far, and at distance 1 it has arms for a neighbour.
  // False for an exhausted troop.
  bool CanFireAt(int country, int troop, int distance, int layer, int kind) const;
  // The side (0-1) fires at the other side of the current fight, which loses strength in its
  // strengths after; with fullDamage every hit does the full damage per hit. Answers the hits.
  int ApplyFire(int side, bool fullDamage);

  // ---- Troop commands and their checks ----
  //
  // A check says whether the troop may carry the command out at (column, row); moved is 1 when it
  // first walks there along its planned path. No check changes the game. "Blocked for the troop":
  // another troop the country sees holds the troop's layer of the cell.

  // Bit n for each command 0-21 the troop may carry out; a troop that can drop keeps only the drop
  // and store bits. The after-move mask: every command but the drop with moved 1, never boarding,
  // always ending the move.
  std::uint32_t GetCommandMask(int country, int troop, int column, int row, int moved);
  std::uint32_t GetCommandMaskAfterMove(int country, int troop, int column, int row);
  // The check of one command code; false for codes outside 1-21.
  bool CanDoCommand(int country, int troop, int column, int row, int kind, int moved);

  // Weather 晴れ / weather in which aircraft and ships fight (not 嵐, not 吹雪).
  bool IsClearWeather() const;
  bool IsFlyingWeather() const;

  // Attack: a troop within reach it may attack, or (attacks on cells) a cell within its area reach.
  bool CanBattle(int country, int troop, int column, int row, int moved);
  // The troop at (fromColumn, fromRow) may attack the target: another, non-allied country's troop it
  // sees, in weather it can be fought in, with arms for it (after a move only arms that fire after
  // moving); rangeMap is the water route of torpedoes.
  bool CanAttackTarget(int country, int troop, int fromColumn, int fromRow, int targetCountry, int targetTroop,
                       int moved, const KWTCMoveRange* rangeMap);
  // A cell an area attack may aim at: not blank or sea without rivers; with strict, no ground troop
  // the viewer sees.
  bool IsAreaTargetCell(int viewer, int column, int row, bool strict) const;
  // Largest range of the loaded slots with an attack against kind 3 (after a move only those that
  // fire after moving); 0 for an exhausted troop.
  int GetCellAttackReach(int country, int troop, int moved) const;

  // Air drop from a flying carrier off its base, in clear weather, with fuel and a drop cell.
  bool CanAirborne(int country, int troop);
  bool CanAirDrop(int country, int troop);
  // The six neighbours then the centre: on the map, the ground layer not blocked, a drop zone.
  int ListDropCells(int country, int troop, int column, int row, std::vector<KWTCHexPos>& out) const;

  // Arms change: several usable arms sets and a supply provider on or next to the cell.
  bool CanChangeArms(int country, int troop, int column, int row, int moved);
  // The cell, then its six neighbours, where ListSupplyProvidersAt finds a provider.
  int ListSupplyProviderCells(std::vector<KWTCHexPos>& out, int country, int troop, int column, int row, int moved);
  // Providers at the cell (neighbour 0: the troop's own cell): a building that stores the troop,
  // own troops with supply stock, and the own ground troop that can supply it. Answers the count
  // of entries in out.
  int ListSupplyProvidersAt(std::vector<KWTCOccupantEntry>& out, int country, int troop, int column, int row,
                            int neighbour);
  // Some troop of the country on the cell can supply the troop standing at (column, row).
  bool HasSupplierOnCell(int country, int troop, int cellColumn, int cellRow, int column, int row) const;

  // Bridges: an engineer with stock 3 or more next to a bridgeable river cell with an exit.
  bool CanBuildBridge(int country, int troop, int column, int row);
  // The cell's terrain takes a bridge and every troop on it could cross one and is not on the ground.
  bool CanBuildBridgeAt(int column, int row) const;
  // Cells on the far side of the river cell from the from cell where the troop may step off the
  // bridge: directions (c+2), (c+3), (c+4) of the river cell, c the direction to the from cell.
  int ListBridgeExitCells(int country, int troop, std::vector<KWTCHexPos>& out, int fromColumn, int fromRow,
                          int riverColumn, int riverRow) const;

  // Roads and rails laid along the acting troop's path (after a move only).
  bool CanBuildRoad(int country, int troop, int column, int row);
  bool CanBuildRail(int country, int troop, int column, int row);
  // Link tests on two adjacent cells a and b (d the direction from a to b).
  bool IsRoadBearingCell(int column, int row) const;
  bool IsRoadEnd(int column, int row) const;
  bool IsRailEnd(int column, int row) const;
  bool HasRoadLink(int aColumn, int aRow, int direction, int bColumn, int bRow) const;
  bool HasRailLink(int aColumn, int aRow, int direction, int bColumn, int bRow) const;
  bool CanLayRoadBetween(int aColumn, int aRow, int bColumn, int bRow) const;
  bool CanLayRailBetween(int aColumn, int aRow, int bColumn, int bRow) const;

  // Special attack: a special-attack slot and a target it can hurt on a neighbour or the cell.
  bool CanSpecialAttack(int country, int troop, int column, int row);
  // Non-allied troops the country sees on the six neighbours then the centre (or the centre only).
  int ListSpecialAttackTargets(std::vector<KWTCOccupantEntry>& out, int country, int troop, int column, int row,
                               bool withNeighbours) const;

  // Evolution and improvement in a campaign, without a move, at a building that refits the weapon.
  bool CanEvolve(int country, int troop, int moved) const;
  bool CanImprove(int country, int troop, int moved) const;

  // Ending the move on the cell: not blocked, and the troop cannot drop.
  bool CanEndMoveAt(int country, int troop, int column, int row);
  // The troop may move this turn (has not acted unless ignoreActed), off its building or carrier.
  bool CanTroopMove(int country, int troop, int ignoreActed);
  // The troop aboard could change to another own carrier on its cell.
  bool CanChangeCarrier(int country, int troop);
  // Own troops on the cell and in its garrison, with their cargo trees, that could take the troop
  // aboard (carrier entries).
  int ListCarriersAt(std::vector<std::int32_t>& out, int country, int troop, int column, int row) const;

  // ---- Order state ----

  // The acting troop's own movement range (owned) and the range in use (the own one, or the
  // computer player's).
  std::unique_ptr<KWTCMoveRange> actingRange;
  KWTCMoveRange* moveRange = nullptr;
  // The troop that receives orders; the flag is set while an order is prepared or carried out.
  std::int32_t actingCountry = 0;
  std::int32_t actingTroop = 0;
  std::uint8_t actingFlag = 0;
  // Troops chosen for an automatic march, the planned route, the cells of the current march pass
  // and the waypoints.
  std::vector<std::int32_t> selectionList;
  std::vector<KWTCHexPos> routeCells;
  std::vector<KWTCHexPos> marchCells;
  std::vector<KWTCRouteWaypoint> waypoints;
  // First and second movement allowance of the acting troop.
  std::int32_t firstAllowance = 0;
  std::int32_t secondAllowance = 0;
  // The acting troop was made acting by the computer player.
  std::uint8_t computerOrder = 0;
  // 0, or 3 or 4: which free cells may end the walk of a computer order.
  std::int32_t computerStopMode = 0;
  // Troops that already reacted to a move (reaction zones only).
  std::vector<std::int32_t> reactedTroops;
  KWTCOrderEffects orderEffects;
  // Troops behind the rows of the map's popup menus (troop index × 65536 + country).
  std::vector<std::int32_t> menuTroops;
  KWTCInterceptionState interception;
  KWTCAmbushStop ambushStop;

  // The country that destroyed the attacker in the last battle; kNoBattleCountry none.
  static constexpr std::int32_t kNoBattleCountry = 255;
  std::int32_t battleCountry = kNoBattleCountry;
  // The route of an automatic march is being entered.
  std::int32_t routeEntryMode = 0;
  // The troop struck by the explosion effect; the map window does not draw it while the mark stands.
  std::int32_t struckCountry = 0;
  std::int32_t struckTroop = 0;

  // Making a troop acting: chosen by the user on the map (the first chosen for a march with
  // fromSelection), for a march or the troop list, or by the computer player with its own range.
  void SelectTroop(int country, int troop, bool fromSelection);
  void SetActingTroop(int country, int troop);
  void SetComputerActingTroop(int country, int troop, KWTCMoveRange* range);
  // Marks the cells the acting troop can still reach after a planned cost of spent.
  void RefreshMoveRange(int spent);
  void ResetMoveRange();
  // The end of an order: checks, marks cleared, range released, windows told.
  void FinishTroopAction();
  void FinishTroopActionQuiet();
  void FinishListTroopAction();
  void SetExplosionMark(int column, int row, int country, int troop);
  bool IsMoveRangeCell(int column, int row) const;
  bool IsTargetMarkCell(int column, int row) const;
  void ClearMenuTroops();
  // The index of the new entry; false for an index without an entry.
  int AddMenuTroop(int country, int troop);
  bool GetMenuTroop(int index, int& country, int& troop) const;

  // The route the user plans: the path previewed to the cell (the cell alone with single), a
  // waypoint reached through the range, a single target cell, and taking them back. The cost of the
  // planned route to the cell.
  void PreviewRouteTo(int column, int row, bool single);
  void AddRouteWaypoint(int column, int row);
  void AddRouteCell(int column, int row);
  void CancelRoute();
  void UndoRouteWaypoint(int& column, int& row);
  int GetRouteCostTo(int column, int row) const;

  // Automatic marches set up on the map.
  void BeginMarchSelection();
  void BeginMarchRouteEntry();
  void EndMarchSelection();
  void AddToSelection(int country, int troop);
  bool IsTroopSelected(int country, int troop) const;
  // Matches the troop index only.
  bool IsInSelection(int country, int troop) const;
  int GetSelectionCount() const;
  int GetSelectedTroop(int index) const;
  // Stores the planned route (or the troop to follow, a and b) in every chosen troop.
  void CommitMarchRoute(bool follow, int a, int b);
  void MarkMarchRoute();
  void ClearMarchRouteMarks();
  // Every marching troop of the current country takes its next march; the acting troop's march.
  void ContinueMarches();
  void AdvanceMarch();
  // The followed troop's cell while the marcher may still follow it.
  bool GetFollowedTroopCell(int country, const KWTCTroop& marcher, int& column, int& row) const;

  // The path of the acting troop to the cell: the march cells while a march pass runs; else the
  // planned route's cells and the range's path from the last waypoint; else the range's path. False
  // when the cell cannot be reached (or no range is in use).
  bool GetPathTo(std::vector<KWTCHexPos>& out, int column, int row) const;
  // The current country's next troop that may move / next building, after the last one chosen.
  void SelectNextTroop();
  void SelectNextBuilding();
  // The current country has a marching troop on the map that may still move.
  bool HasMarchingTroops();
  // The developer's placement: a full troop of the weapon for the country on the cell; false,
  // changing nothing, without troop room, on a cell the weapon cannot enter or a taken layer.
  bool CreateTroopAt(int column, int row, int country, int weapon);

  // ---- Command execution ----
  //
  // Orders of the acting troop: it walks its path one cell at a time, may be stopped or intercepted,
  // burns fuel and then acts. p1 and p2 depend on the command code.

  // The path to the cell (the cell alone with single), then ExecuteCommand; nothing without a path.
  void ExecuteCommandTo(int column, int row, int code, std::int32_t p1, std::int32_t p2, bool single);
  void ExecuteCommand(const std::vector<KWTCHexPos>& path, int column, int row, int code, std::int32_t p1,
                      std::int32_t p2);
  // The second half of the walk; a cost of -1 is taken from the movement range.
  void MoveAndAct(int startColumn, int startRow, int column, int row, int code, std::int32_t p1, std::int32_t p2,
                  int cost);
  // The computer player's order: the range path cut to the budget and to a cell it may end on.
  void ExecuteComputerCommand(int column, int row, int code, std::int32_t p1, std::int32_t p2, bool useSecondAllowance);
  // The walk may go on after stepping onto the cell: no non-allied troop that can hurt the mover
  // beside it or on it, none on its layer of the cell (hidden ones count too).
  bool CanPassStep(int column, int row) const;
  // A hidden enemy beside the cell that can fire at the acting troop; sets the interception state.
  void FindInterceptor(int column, int row);
  // Ambushes belong to reaction zones, which the game does not use.
  bool IsAmbushedAt(int /*column*/, int /*row*/) const { return false; }
  bool IsDetectedAt(int /*column*/, int /*row*/) const { return false; }
  // Road and rail links laid between adjacent cells; the engineering stock a laying spends.
  bool LayRoadStep(KWTCHexPos a, KWTCHexPos b);
  bool LayRailStep(KWTCHexPos a, KWTCHexPos b);
  void UseWorkStock();
  // The river cell becomes a road bridge of the acting country, open towards the troop and the exit.
  void BuildBridge(int riverColumn, int riverRow, int exitColumn, int exitRow);
  // Arms change of the acting troop, where it stands / after a move; the money and fuel it costs.
  void ChangeArmsInPlace(int set, std::int32_t provider);
  void ChangeArms(int set, std::int32_t provider);
  int GetArmsCost(int country, int troop, int set) const;
  int GetArmsFuelCost(int country, int troop, int set) const;
  // The cells of a walk the viewer sees, walked by the move marker.
  void AnimateMove(const std::vector<KWTCHexPos>& cells, int motionClass, int code);
  void AnimateMoveMarker(const std::vector<KWTCHexPos>& cells, int motionClass, bool keepLast);
  // Removing troops: destroyed (counted, with its cargo, and taken out of every place that names
  // it) or erased (cleared with its cargo, uncounted); alliances left and pacts broken.
  void DestroyTroop(int country, int troop);
  void EraseTroop(int country, int troop);
  // A fallen capital's cell becomes a large city, a retaken one a capital again; each caps or fills the
  // building's occupation points and durability and answers the building on the cell or null.
  KWTCBuilding* DemoteCapitalCell(int column, int row);
  KWTCBuilding* PromoteCapitalCell(int column, int row);
  // Work on buildings and the ground, shared by the destroy order and the area attack: the building
  // destroyed (its incomes, garrison, bridge troop, owner and a capital's rank go), a trench removed
  // (the cell takes the terrain), and the ground troop of the cell dropped. (country, troop) is the
  // troop that does it; when the dropped troop is that troop itself it is only emptied, and the
  // order that runs it removes it.
  void DestroyBuilding(int building, int owner, int country, int troop);
  void RemoveTerrainFeature(int column, int row, int terrain);
  void DestroyGroundTroopAt(int column, int row, int layer, int country, int troop);
  // Report pop-ups and explosions are shown for the country: the main window is shown and a person
  // plays the country (false for no country).
  bool ShouldShowCommandResult(int country) const;
  void LeaveAllAlliances(int country);
  void BreakPeacePact(int a, int b);
  // The end of a country's turn: aircraft in the air burn fuel and may crash; acted flags clear.
  void ConsumeAirFuelAtTurnEnd(int country);

  // ---- Battle execution ----

  // Fights the game's fight record; its callers fill it first.
  void ExecuteBattle();
  // Spread hits of the attacker's arms on the troops of the layer around the defender.
  void FireSpread(int layer);
  // The area attack of the troop's slot on every troop of the affected layers within two cells.
  void ExecuteAreaAttack(int country, int troop, int column, int row, int slot);
  // After a split: the interceptor met at the split cell attacks the new troop.
  void InterceptSplitTroop(int country, int troop);
  // With the option AskIntercept on, a user's interceptor is asked first on the arms panel (which may
  // choose its armament in the record); false when the user declines and nobody is intercepted.
  bool ConfirmInterception(KWTCFightRecord& record);
  // Plays the battle scene of battleRequest: modally for the user's order; for a computer order on
  // the user-interface thread, waiting until it has ended.
  void PlayBattleScene(KWTCScreenPort& port);
  // The battle scene's request of the last battle, the spread hits and the troops they wiped out,
  // and each side's full-damage draw.
  KWTCBattleRequest battleRequest;
  std::vector<KWTCSpreadHit> spreadHits;
  std::vector<KWTCSpreadHit> wipedTroops;
  bool fullDamageSides[kFightSideCount] = {false, false};

  // Helpers of the order's start and end.
  void ResetOrderState(int country, int troop);
  void PostMapRefresh();
  void EndOrderCommon(std::uint8_t pending);
  void PostResultsIfChanged(KWTCScreenPort* port, std::uint8_t pending);
  void EndOrderTurnCheck();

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
  // The analysis map chosen in the developer menu (0 none); the map drawing shows nothing for it.
  std::int32_t analysisMode = 0;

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
