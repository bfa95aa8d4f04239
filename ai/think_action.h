// The base of every troop action of the computer player: its run protocol, the aircraft base-reach rule, attack
// scoring and the shared queries over missions and the map.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/game_types.h"
#include "model/map/hex_geometry.h"

class KWTCAISectorMap;
class KWTCGameData;
class KWTCGameState;
class KWTCMoveRange;
class KWTCHexScanner;
struct KWTCTroop;

// Base modes: what an aircraft can land on within its fuel.
constexpr int kBaseModeFree = 0;
constexpr int kBaseModeBuilding = 1;
constexpr int kBaseModeCarrier = 2;
constexpr int kBaseModeSupplier = 3;

// Weapon type 52 stands for any type in the boarding count.
constexpr int kThinkAnyWeaponType = kWeaponTypeCount;

// Intents of a move: what the troop does when it arrives.
constexpr int kIntentMove = 0;
constexpr int kIntentAvoidZones = 1;
constexpr int kIntentOccupy = 2;
constexpr int kIntentBoard = 3;
constexpr int kIntentStore = 4;
constexpr int kIntentDestroyWithSlot = 5;
constexpr int kIntentChangeArms = 6;
constexpr int kIntentTransform = 7;
constexpr int kIntentBridge = 8;
constexpr int kIntentDestroy = 10;
constexpr int kIntentRepair = 11;
constexpr int kIntentRoad = 12;
constexpr int kIntentRail = 13;
constexpr int kIntentMerge = 14;
constexpr int kIntentAdjustedMove = 17;
constexpr int kIntentAdjustedPlainMove = 18;

// Mission kinds the counters look for.
constexpr int kMissionCapture = 3;
constexpr int kMissionPickUp = 5;
constexpr int kMissionEscort = 6;
constexpr int kMissionDefend = 10;
constexpr int kMissionStaging = 12;
constexpr int kMissionShipEscort = 14;
constexpr int kMissionAirEscort = 15;
constexpr int kMissionCompanion = 16;
constexpr int kMissionBoarding = 23;
constexpr int kMissionSupply = 24;
constexpr int kMissionLanding = 25;

class KWTCThinkProcAction {
 public:
  // Null means the one game object of the program; the sector map is the computer player's, updated
  // for the country.
  KWTCThinkProcAction(int country, int troop, int level, KWTCAISectorMap& sectors, KWTCGameData* game = nullptr);
  virtual ~KWTCThinkProcAction();
  KWTCThinkProcAction(const KWTCThinkProcAction&) = delete;
  KWTCThinkProcAction& operator=(const KWTCThinkProcAction&) = delete;

  // The runner's three movement ranges: the normal reach (troops marked, second cost map, the
  // move zone), the same without the zone, and the base reach (troops unmarked).
  void SetMaps(KWTCMoveRange* normal, KWTCMoveRange* variant, KWTCMoveRange* baseReach);
  // Or a source that builds them (and calls SetMaps) when an operation first needs them: an action
  // that decides without looking at the ranges costs no range. The source may leave the variant and
  // the base reach unbuilt (null) until an operation first reads them, and builds what it left before
  // the game changes (kAll), so that each answers as if built with the normal range, unless no range
  // of the troop is read again (kForgo: asking later is a fault).
  enum class MapRequest { kNormal, kVariant, kBaseReach, kAll, kForgo };
  using MapSource = std::function<void(KWTCThinkProcAction&, MapRequest)>;
  void SetMapSource(MapSource source) { mapSource_ = std::move(source); }

  // Checks the mission or searches a new one and acts; answers whether the troop is finished.
  bool Run();

  // ---- The aircraft base-reach rule ----

  // The troop's base mode is read from its base reach (an aircraft); every other troop's is free.
  static bool HasBaseMode(KWTCGameData& game, int country, int troop);
  // Sets the base mode for the troop from what its base-reach range reaches.
  static void MarkBaseInReach(KWTCGameData& game, int country, int troop, const KWTCMoveRange& baseReach);
  static int GetBaseMode();
  static void SetBaseMode(int mode);
  // The troop, at (column, row) with the fuel left, can still reach something to land on.
  bool CanReachBaseFrom(int column, int row, int fuelLeft);

  // ---- Moves ----

  // The last cell of the route to the goal that lies in the move zone within the allowance (the
  // first step may use the second allowance); (-1, -1) when the troop's own cell lies outside the
  // zone; the goal itself when the map has no route to it.
  KWTCHexPos StepTowardGoal(const KWTCMoveRange& map, int allowance, int secondAllowance, KWTCHexPos goal) const;
  // A random reachable cell near the end of the troop's route toward the goal within one turn;
  // with a country, the troop's own cell unless the pick is nearer that country's capital.
  KWTCHexPos StepAlongRoute(const KWTCMoveRange& map, int troop, KWTCHexPos goal, int country);
  // Moves the troop toward the goal within this turn and gives it the intent's command when it
  // arrives; a goal out of reach is deferred while goals are remembered. a and b go to the command.
  void MoveTo(int column, int row, int intent, std::int32_t a, std::int32_t b);
  // The command a move of the intent gives where the troop stops (0 none), at the goal it was
  // sent to or elsewhere; an engineer with stock builds a road where nothing else is given.
  int IntentCommand(int intent, bool atGoal, KWTCHexPos stop);
  // The own troop standing where the acting troop wants to stop steps aside or is stored; whether
  // it moved.
  bool MakeWay(int other);

  // ---- Attacks ----

  // The visible enemy troop in the attack zone that the troop scores best against, with the cell to
  // fire from and the weapon slot; the first country (in number order) that offers any target
  // decides. False when there is none.
  bool FindAttackTarget(int& targetCountry, int& targetTroop, int& fireColumn, int& fireRow, int& slot);
  // Own gain minus the counter's gain on the 0-10 strength scale; -10 without a usable slot.
  int ScoreExchange(int targetCountry, int targetTroop, int distance, bool area, int& slot);
  // 0 when an own or allied troop stands next to the target, else 1.
  int IsolationRank(int targetCountry, int targetTroop) const;
  // Visible hostile ground troops of the kinds in the mask on the cell's neighbours (1 each) and the
  // cell (2); another visible ground troop on the cell makes it 0.
  int ScoreBlastCell(int column, int row, unsigned kindMask) const;
  // Fires at the target from the firing cell with the slot (or at a blast cell beside it); always
  // false.
  bool AttackTarget(int targetCountry, int targetTroop, int fireColumn, int fireRow, int slot);
  // Blast arms aim at the cell beside the target that hits the most hostile troops; whether they
  // did.
  bool AttackNeighbourCell(int targetCountry, int targetTroop, int fireColumn, int fireRow, int slot);

  // ---- Shared queries ----

  // Countries in play hostile to the acting one, shuffled; without any, those at peace with it.
  void ListHostileCountries(std::vector<int>& countries);
  // Ownerless and hostile buildings no other troop means to capture, nearest first; with a nonzero
  // flag nothing, and the flag is answered.
  int ListCaptureBuildings(KWTCHexScanner& list, int flag);
  // An airborne landing goal for the troop, written as its mission (kind 25): a drop zone near a
  // friendly building far away or in another region, else one within half its fuel, else its own
  // cell.
  void PlanLandingTarget();
  // Not an aircraft aboard a carrier, or the carrier was hit and a hostile troop that can fire at
  // it stands within 8 hexes.
  bool MayLaunchFromCarrier();
  // Mission counters over the country's troops on the map and not in production.
  int FindPickUpMission(int troop) const;
  int FindEscortMission(int troop, int targetKind) const;
  int CountDefenders(int building, int targetKind) const;
  int CountStagingTroops(int building) const;
  int CountShipEscorts(int troop) const;
  int CountAirEscorts(int troop) const;
  int CountCompanions(int troop) const;
  int CountBoardingTroops(int transport, int weaponType) const;
  bool HasSupplyMission(int troop) const;
  bool HasCaptureMission(int buildingNumber) const;

  int country;
  int troop;
  int level;
  std::uint8_t humanOnAutomatic = 0;
  std::uint8_t forceDone = 0;
  std::uint8_t rememberGoals = 1;

 protected:
  // The troop may still move this turn.
  virtual bool IsActive();
  virtual bool Check();
  virtual bool Search();
  virtual void Perform();

  KWTCGameData& Game() const { return game_; }
  // The same object as its tables and state, for the actions that read only those.
  KWTCGameState& State() const { return state_; }
  // Asks the map source for the ranges once, before the first use.
  void EnsureMaps();
  // The variant and the base reach, built now if the source left them for later.
  KWTCMoveRange* VariantMap();
  KWTCMoveRange* BaseReachMap();
  // Has the source build the ranges it left for later, before this action changes the game.
  void CompleteMaps();
  // Tells the source that the ranges it left for later will not be read: the troop is finished.
  void ForgoMaps();
  KWTCTroop& Troop() const;
  // Troops of the acting country on the map and not in production whose mission kind and target
  // match; the first index + 1 (find) or how many (count).
  template <typename Match>
  int ScanMissions(Match match, bool countAll) const;

  KWTCGameData& game_;
  KWTCGameState& state_;
  KWTCAISectorMap& sectors_;
  KWTCMoveRange* normalMap_ = nullptr;

 private:
  // Read through VariantMap and BaseReachMap: they may not be built yet.
  KWTCMoveRange* variantMap_ = nullptr;
  KWTCMoveRange* baseReachMap_ = nullptr;
  MapSource mapSource_;
};
