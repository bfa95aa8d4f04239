// The game object's tables and state: the data files read at start-up, the map being played with its cells,
// troops, camps and progress, the flags of the running game and the options. KWTCGameData adds the rules on them.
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
class KWTCDetectionMap;
class KWTCDevelopPlanHook;
class KWTCGameData;
class KWTCMapBitMask;
class KWTCPreGameHook;
class KWTCSightMap;
class KWTCWeapon;
class tqCBitmap;
class tqCFont;
struct KWTCArms;
struct KWTCBuilding;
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
struct KWTCTerrain;
struct KWTCTrench;
struct KWTCTurnStats;
class KWTCGameProgressThread;
class KWTCMoveRange;

// Empty base whose only member is the virtual destructor; the application object owns the game object
// through it.
class KWTCGameDataBase : public tqCObject {
 public:
  ~KWTCGameDataBase() override = default;
};

class KWTCGameState : public KWTCGameDataBase {
 public:
  KWTCGameState();
  ~KWTCGameState() override;
  KWTCGameState(const KWTCGameState&) = delete;
  KWTCGameState& operator=(const KWTCGameState&) = delete;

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
  // The same troop as its record, for code that reads and writes only the fields (it needs no rules).
  KWTCTroopRecord& GetTroopRecord(int country, int index);
  const KWTCTroopRecord& GetTroopRecord(int country, int index) const;
  // The used-slot count of a table, kept within 0-250 (0 for a country outside 0-8).
  int GetTroopCount(int country) const;
  // For numbers that come from records and files: null unless the country is 0-8 and the index
  // below its used-slot count.
  KWTCTroop* FindTroop(int country, int index);
  const KWTCTroop* FindTroop(int country, int index) const;
  KWTCTroopRecord* FindTroopRecord(int country, int index);
  const KWTCTroopRecord* FindTroopRecord(int country, int index) const;
  // A reference stored as index + 1 (cargo, carrier): null for 0, for one past the used slots and
  // for a free slot.
  KWTCTroop* FindTroopByReference(int country, int reference);
  const KWTCTroop* FindTroopByReference(int country, int reference) const;
  // Index of a record inside the country's table; -1 when it lies elsewhere.
  int IndexOfTroop(int country, const KWTCTroop* troop) const;
  // Writes the record into the next slot (the used-slot count) and raises the count; -1, and
  // nothing written, when the table is full or the country is outside 0-8.
  int AddTroop(int country, const KWTCTroopRecord& troop);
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

  // Gates asked by menus and windows.
  bool CanAcceptCommand() const;
  bool CanInterruptGame() const;
  bool IsThinkInterruptRequested() const;
  // List row width of the game's list windows: 344 pixels with CharSizeBig on, else 280.
  int GetListWidth() const;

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

  // ---- Counts, refills and lists ----

  // The capital cell of country 0-7 in the progress record; (-1, -1) without one or for any other
  // number.
  KWTCHexPos GetCapitalPos(int country) const;

  // ---- Campaign ----

  // The campaign record, carried from map to map and saved with every game.
  std::unique_ptr<KWTCCampaignData> campaign;
  // The development plan screen; null shows none (the headless answer).
  KWTCDevelopPlanHook* developPlanHook = nullptr;

  // ---- Saves ----

  // The map window's view origin as the last save took it (0, 0 without a map window) or a load
  // read it.
  std::int16_t scrollColumn = 0;
  std::int16_t scrollRow = 0;

  // ---- Combat values ----

  // The current fight: orders fill a local record and copy it here before the battle.
  KWTCFightRecord fightRecord{};
  // One flag per fight side, set when the side fires with full damage; reset at the start of
  // each battle.
  std::uint8_t fullDamageFlags[kFightSideCount] = {};

  // ---- Troop commands and their checks ----

  // Weather 晴れ / weather in which aircraft and ships fight (not 嵐, not 吹雪).
  bool IsClearWeather() const;
  bool IsFlyingWeather() const;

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

  // ---- Battle execution ----

  // The battle scene's request of the last battle, the spread hits and the troops they wiped out,
  // and each side's full-damage draw.
  KWTCBattleRequest battleRequest;
  std::vector<KWTCSpreadHit> spreadHits;
  std::vector<KWTCSpreadHit> wipedTroops;
  bool fullDamageSides[kFightSideCount] = {false, false};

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

// A missing essential data file: shows the message (caption "警告", error icon, no owner) and
// throws a new tqCError with code 0, which ends start-up.
[[noreturn]] void ReportMissingDataFile(const char* message);

// The save folders under the program folder, created by Init in this order.
extern const char* const kSaveFolders[11];

// Creates the folder when nothing of that name exists; failures are not reported (the save
// commands report their own).
void CreateFolderIfMissing(const char* path);

// The one game object of the program as its tables and state (null when none); GetGameData gives it with its
// rules. Start-up sets it for the code that is not handed it.
KWTCGameState* GetGameState();
KWTCGameData* GetGameData();
void SetGameData(KWTCGameData* gameData);
// A game object as its tables and state, for code that holds the game object without its rules' header.
KWTCGameState& GameStateOf(KWTCGameData& game);
