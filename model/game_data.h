// The game object: the rules of the game on the tables and state that KWTCGameState holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "platform/win_types.h"

class KWTCCampaignFile;
class KWTCScreenPort;
class tqCEvent;
class tqCFile;
struct KWTCCampaignListEntry;
struct KWTCSaveSummary;
struct KWTCSavedGame;
struct KWTCSupplyOrder;

class KWTCGameData : public KWTCGameState {
 public:
  KWTCGameData();
  ~KWTCGameData() override;
  KWTCGameData(const KWTCGameData&) = delete;
  KWTCGameData& operator=(const KWTCGameData&) = delete;

  // ---- Starting a map ----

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

  // The pre-game screens through the hook; true when the game is to start.
  bool RunPreGameDialogs();

  // ---- Map game ----

  // Starting and stopping (user-interface thread). StartSession prepares the loaded map, starts the
  // thread when none runs and sets the running flag; StopSession stops and joins the thread and
  // frees the per-game data. The destructor must call StopSession before it frees anything else.
  void StartSession();
  void StopSession();
  // Sets the thread's stop flag and releases every wait of the user's phases and of the interrupt;
  // true when the thread has ended or there is none.
  bool ReleaseAllWaits();
  bool IsGameThreadEnded() const;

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

  // ---- Turn phases and victory ----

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
  int AddTroopRecord(int country, const KWTCTroopRecord& troop);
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
  bool GetFollowedTroopCell(int country, const KWTCTroopRecord& marcher, int& column, int& row) const;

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

  // Helpers of the order's start and end.
  void ResetOrderState(int country, int troop);
  void PostMapRefresh();
  void EndOrderCommon(std::uint8_t pending);
  void PostResultsIfChanged(KWTCScreenPort* port, std::uint8_t pending);
  void EndOrderTurnCheck();
};
