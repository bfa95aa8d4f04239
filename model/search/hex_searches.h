// The concrete hex-area searches: markers, probes, troop collectors and the searches that choose cells and buildings.
#pragma once

#include <cstdint>
#include <vector>

#include "model/search/hex_scanner.h"

class KWTCMoveZone;

// Tests of the command checks, combat values and troop actions that some searches ask. They are
// set once by the code that owns those rules; a test left null answers no (and a reach 0), so the
// search step that needs it finds nothing.
struct KWTCSearchRuleTests {
  // Command checks.
  bool (*isAreaTargetCell)(KWTCGameData& game, int viewer, int column, int row, bool strict) = nullptr;
  bool (*canAttackTarget)(KWTCGameData& game, int country, int troop, int fromColumn, int fromRow, int targetCountry,
                          int targetTroop, bool moved, const KWTCMoveRange* torpedoRange) = nullptr;
  bool (*hasSupplierOnCell)(KWTCGameData& game, int country, int troop, int cellColumn, int cellRow, int column,
                            int row) = nullptr;
  bool (*canAirDrop)(KWTCGameData& game, int country, int troop) = nullptr;
  bool (*canBuildBridgeAt)(KWTCGameData& game, int column, int row) = nullptr;
  // Combat values.
  bool (*canFireAt)(KWTCGameData& game, int country, int troop, int distance, int layer, int kind) = nullptr;
  int (*getWeaponReach)(KWTCGameData& game, int country, int troop) = nullptr;
  int (*getSlotReach)(KWTCGameData& game, int country, int troop, int slot) = nullptr;
  // Troop actions: (partnerCountry, partner) may merge into the troop; the destroy order of the
  // troop's slot accepts the cell.
  bool (*isMergePartner)(KWTCGameData& game, int country, int troop, int partnerCountry, int partner) = nullptr;
  bool (*isDestroyTargetHex)(KWTCGameData& game, int country, int troop, int slot, int column, int row) = nullptr;
};
void SetSearchRuleTests(const KWTCSearchRuleTests& tests);
const KWTCSearchRuleTests& GetSearchRuleTests();

// The computer player's region of a cell (0 = none), as the bridge-site search asks it.
class KWTCRegionSource {
 public:
  virtual ~KWTCRegionSource() = default;
  virtual int RegionAt(int column, int row) const = 0;
};

// Weapon type 52 stands for "no weapon type" in the uncovered-cell search.
constexpr int kNoWeaponType = 52;

// ============================== Markers and collectors ==============================

// Sets a byte map's cell (column + row × map width) to 1.
class KWTCByteMapMarker : public KWTCHexScanner {
 public:
  explicit KWTCByteMapMarker(std::uint8_t* map, KWTCGameData* game = nullptr);
  std::uint8_t* map;

 protected:
  void Visit(int column, int row) override;
};

// ORs the flag into the range's flag word of each cell.
class KWTCFlagMapMarker : public KWTCHexScanner {
 public:
  KWTCFlagMapMarker(KWTCMoveRange& range, std::uint32_t flag, KWTCGameData* game = nullptr);
  KWTCMoveRange& range;
  std::uint32_t flag;

 protected:
  void Visit(int column, int row) override;
};

// Sets bit column + row × 128 of a bitmap.
class KWTCZoneBitMarker : public KWTCHexScanner {
 public:
  explicit KWTCZoneBitMarker(std::uint8_t* bits, KWTCGameData* game = nullptr);
  std::uint8_t* bits;

 protected:
  void Visit(int column, int row) override;
};

// Appends every cell in walk order.
class KWTCHexCollector : public KWTCHexScanner {
 public:
  explicit KWTCHexCollector(std::vector<KWTCHexPos>& list, KWTCGameData* game = nullptr);
  std::vector<KWTCHexPos>& list;

 protected:
  void Visit(int column, int row) override;
};

// Sets the country's bit in the sight map's layer.
class KWTCSightMarker : public KWTCHexScanner {
 public:
  KWTCSightMarker(int country, int layer, KWTCGameData* game = nullptr);
  int country;
  int layer;

 protected:
  void Visit(int column, int row) override;
};

// Passes the cells to the detection map, which keeps no marks.
class KWTCDetectionMarker : public KWTCHexScanner {
 public:
  KWTCDetectionMarker(int country, int troop, int layer, int relation, int visibility, KWTCGameData* game = nullptr);
  int country;
  int troop;
  int layer;
  int relation;
  int visibility;

 protected:
  void Visit(int column, int row) override;
};

// Cells an area attack of the country may aim at (the command flag is the strict test): in
// marking mode each gets cell mark 0x0004; otherwise the first one sets found and ends the walk.
class KWTCCommandHexMarker : public KWTCHexScanner {
 public:
  KWTCCommandHexMarker(int country, int commandFlag, bool markingMode, KWTCGameData* game = nullptr);
  int country;
  int commandFlag;
  bool markingMode;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// Cells within the hex distance limit of the point and, with a range, stoppable; walk order.
class KWTCDistanceCellCollector : public KWTCHexScanner {
 public:
  KWTCDistanceCellCollector(KWTCHexPos point, int distanceLimit, const KWTCMoveRange* range = nullptr,
                            KWTCGameData* game = nullptr);
  KWTCHexPos point;
  int distanceLimit;
  const KWTCMoveRange* range;

 protected:
  void Visit(int column, int row) override;
};

// ============================== Probes (stop at the first hit) ==============================

// A building whose owner is hostile to the country.
class KWTCHostileBuildingProbe : public KWTCHexScanner {
 public:
  explicit KWTCHostileBuildingProbe(int country, KWTCGameData* game = nullptr);
  int country;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A troop standing in the layer, own or allied, with the weapon type.
class KWTCSameTypeTroopProbe : public KWTCHexScanner {
 public:
  KWTCSameTypeTroopProbe(int country, int weaponType, int layer, KWTCGameData* game = nullptr);
  int country;
  int weaponType;
  int layer;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A troop of the country with the weapon type.
class KWTCOwnTypeTroopSearch : public KWTCHexScanner {
 public:
  KWTCOwnTypeTroopSearch(int country, int weaponType, KWTCGameData* game = nullptr);
  int country;
  int weaponType;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A spotter of the viewer against the target country's troop in the layer: a troop or an intact
// building of a camp allied with the viewer and not with the target, whose sight in the layer
// reaches the ring.
class KWTCSpotterSearch : public KWTCHexScanner {
 public:
  KWTCSpotterSearch(int viewer, int targetCountry, int layer, KWTCGameData* game = nullptr);
  int viewer;
  int targetCountry;
  int layer;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// A hostile troop with a range above 0 against the target kind; recorded as one entry, value -1,
// extra its troop id.
class KWTCEnemyStrikerProbe : public KWTCHexScanner {
 public:
  KWTCEnemyStrikerProbe(int country, int targetKind, KWTCGameData* game = nullptr);
  int country;
  int targetKind;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// found-troop: an own or allied ground troop with the weapon; found-sea (sea mode only): a cell of
// 浅い海 or 海 without river sides. The walk stops when everything asked for was found.
class KWTCDeploySiteProbe : public KWTCHexScanner {
 public:
  KWTCDeploySiteProbe(int country, int weaponId, bool seaMode, KWTCGameData* game = nullptr);
  int country;
  int weaponId;
  bool seaMode;
  std::uint8_t foundTroop = 0;
  std::uint8_t foundSea = 0;

 protected:
  void Visit(int column, int row) override;
};

// Asks the second sight map (which detects nothing) for each cell; it never stops.
class KWTCReactionProbe : public KWTCHexScanner {
 public:
  KWTCReactionProbe(int country, int value, KWTCGameData* game = nullptr);
  int country;
  int value;
  std::uint8_t found = 0;

 protected:
  void Visit(int column, int row) override;
};

// ============================== Troop collectors ==============================

// Troops that are neither own nor allied, hostile unless peace is allowed, visible when asked, of a
// layer in the mask: value 0, extra the troop id. Without collect mode the first one ends the walk.
class KWTCEnemyTroopSearch : public KWTCHexScanner {
 public:
  KWTCEnemyTroopSearch(int country, unsigned layerMask, bool collectMode, bool visibleOnly, bool peaceAllowed,
                       KWTCGameData* game = nullptr);
  int country;
  unsigned layerMask;
  bool collectMode;
  bool visibleOnly;
  bool peaceAllowed;

 protected:
  void Visit(int column, int row) override;
};

// Troops the attacker can attack from its cell (with its torpedo range when it has one); the ids
// go to their own list.
class KWTCAttackableTroopSearch : public KWTCHexScanner {
 public:
  KWTCAttackableTroopSearch(int country, int troop, int fromColumn, int fromRow, bool moved,
                            const KWTCMoveRange* torpedoRange = nullptr, KWTCGameData* game = nullptr);
  // Around the attacker's cell with its weapon reach.
  int ScanWeaponReach();
  int country;
  int troop;
  int fromColumn;
  int fromRow;
  bool moved;
  const KWTCMoveRange* torpedoRange;
  std::vector<std::int32_t> ids;

 protected:
  void Visit(int column, int row) override;
};

// Hostile troops that can fire at a troop of the layer and target kind at the centre, nearest
// first: value the hex distance, extra the troop id.
class KWTCAttackTargetCollector : public KWTCHexScanner {
 public:
  KWTCAttackTargetCollector(int country, int layer, int targetKind, KWTCGameData* game = nullptr);
  int country;
  int layer;
  int targetKind;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// ============================== Searches that choose cells ==============================

// Where a reinforcement arrives: the first standing place around its planned cell (the scan
// centre), or with building-allowed a building of its country that takes it in (extra index + 1).
class KWTCArrivalCellSearch : public KWTCHexScanner {
 public:
  KWTCArrivalCellSearch(int country, int troop, KWTCGameData* game = nullptr);
  int country;
  int troop;
  int moveType;
  int layer;
  int serviceClass;
  bool buildingAllowed = false;

 protected:
  void Visit(int column, int row) override;
};

// Reached cells with cost <= limit and the range's layer free, only in the ring of the first one
// accepted; cheapest first.
class KWTCReachableCellSearch : public KWTCHexScanner {
 public:
  KWTCReachableCellSearch(const KWTCMoveRange& range, int limit, KWTCGameData* game = nullptr);
  const KWTCMoveRange& range;
  int limit;
  int acceptedRing = -1;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Reached within the troop's movement points, its layer free: by supply distance, nearest to the
// capital first. The spread search also keeps away from own and allied troops of the same weapon
// type within the weapon's largest sight range.
class KWTCHomewardCellSearch : public KWTCHexScanner {
 public:
  KWTCHomewardCellSearch(const KWTCMoveRange& range, int country, int troop, KWTCGameData* game = nullptr);
  const KWTCMoveRange& range;
  int country;
  int troop;
  int movePoints;
  int layer;
  int routeMoveType;
  bool spread = false;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};
class KWTCSpreadCellSearch : public KWTCHomewardCellSearch {
 public:
  KWTCSpreadCellSearch(const KWTCMoveRange& range, int country, int troop, KWTCGameData* game = nullptr)
      : KWTCHomewardCellSearch(range, country, troop, game) {
    spread = true;
  }
};

// One cell: the reached cell of lowest cost, or in farthest mode of highest cost (first on ties).
class KWTCNearestReachableCellSearch : public KWTCHexScanner {
 public:
  KWTCNearestReachableCellSearch(const KWTCMoveRange& range, bool farthest, KWTCGameData* game = nullptr);
  const KWTCMoveRange& range;
  bool farthest;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;

 protected:
  void Visit(int column, int row) override;
};

// One cell of a march: stoppable in the troop's range T, the lowest cost in the range D spread from
// the destination, ties by the lower cost in T. A whole ring without an improvement ends the walk.
class KWTCRouteStepCellSearch : public KWTCHexScanner {
 public:
  KWTCRouteStepCellSearch(const KWTCMoveRange& destination, const KWTCMoveRange& troopRange,
                          KWTCGameData* game = nullptr);
  const KWTCMoveRange& destination;
  const KWTCMoveRange& troopRange;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;
  int bestTroopCost = -1;
  int improvementRing = 0;

 protected:
  void Visit(int column, int row) override;
};

// One cell, nearest ring first, then the lowest cost: reached, on the sea or land when those
// filters are set, and with a weapon type no troop of the country of that type within the radius.
class KWTCUncoveredCellSearch : public KWTCHexScanner {
 public:
  KWTCUncoveredCellSearch(int country, const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  int country;
  const KWTCMoveRange& range;
  int weaponType = kNoWeaponType;
  int coverRadius = 0;
  bool seaOnly = false;
  bool landOnly = false;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;
  int bestRing = -1;

 protected:
  void Visit(int column, int row) override;
};

// One cell inside the computer player's zone, nearest ring first, then the lowest cost.
class KWTCApproachCellSearch : public KWTCHexScanner {
 public:
  KWTCApproachCellSearch(const KWTCMoveRange& range, const KWTCMoveZone& zone, KWTCGameData* game = nullptr);
  const KWTCMoveRange& range;
  const KWTCMoveZone& zone;
  bool permitZone = false;
  int costLimit = 10000;
  bool secondMap = false;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;
  int bestRing = -1;

 protected:
  void Visit(int column, int row) override;
};

// One stoppable cell of lowest cost (the second map's with the second-map flag), first on ties.
class KWTCNearestFreeCellSearch : public KWTCHexScanner {
 public:
  KWTCNearestFreeCellSearch(const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  const KWTCMoveRange& range;
  bool permitZone = false;
  bool secondMap = false;
  int costLimit = 10000;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;

 protected:
  void Visit(int column, int row) override;
};

// One stoppable cell without another troop in the troop's layer, nearest the centre, then cheapest.
class KWTCClosestToCentreCellSearch : public KWTCHexScanner {
 public:
  KWTCClosestToCentreCellSearch(int country, int troop, const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  int country;
  int troop;
  const KWTCMoveRange& range;
  int layer;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;
  int bestDistance = -1;

 protected:
  void Visit(int column, int row) override;
};

// The first stoppable cell within the cost limit where the troop can take supply: from a troop of
// its country on the cell or a neighbour (kind 0), or in a building (kind 1).
class KWTCSupplyPointSearch : public KWTCHexScanner {
 public:
  KWTCSupplyPointSearch(int country, int troop, const KWTCMoveRange& range, int costLimit, int serviceClass,
                        KWTCGameData* game = nullptr);
  int country;
  int troop;
  const KWTCMoveRange& range;
  int costLimit;
  int serviceClass;
  int layer;
  bool troopsToo = true;
  bool storeToo = false;
  int bestColumn = -1;
  int bestRow = -1;
  int kind = -1;

 protected:
  void Visit(int column, int row) override;
};

// ============================== Troop searches on buildings and cells ==============================

// Buildings worth taking: ownerless or hostile, scored by income, garrison and sight, a victory
// label near by; best first. Extra = building index + 1.
class KWTCBuildingTargetSearch : public KWTCTroopHexScanner {
 public:
  KWTCBuildingTargetSearch(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);
  int reachFactor;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Buildings of the selected owner classes with a supply distance; farthest from the capital first.
class KWTCOwnerBuildingSearch : public KWTCTroopHexScanner {
 public:
  KWTCOwnerBuildingSearch(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);
  void SelectOwnerlessAndEnemy() {
    selectOwnerless = true;
    selectOther = true;
  }
  bool selectOwnerless = false;
  bool selectOwn = false;
  bool selectAllied = false;
  bool selectOther = false;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Cells of every hostile-to-air threat: for each visible, able troop of the other camps not allied
// with the country, every cell within its anti-air range (its movement points when that range is
// 1) is set to 1. The map is made width × height and cleared first.
void BuildThreatMap(KWTCGameData& game, int country, std::vector<std::uint8_t>& map);

// Where to fall back to around a building: high score for cells near the capital.
class KWTCRetreatCellSearch : public KWTCTroopHexScanner {
 public:
  KWTCRetreatCellSearch(int country, int troop, int reach, KWTCHexPos avoid, int targetBuilding,
                        KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);
  // Radius 5 around the target building when it has an owner, else 3.
  int ScanAroundBuilding();
  KWTCHexPos avoid;
  int targetBuilding;
  KWTCHexPos capital{-1, -1};
  bool hostileNear = false;
  std::vector<std::uint8_t> threatMap;

 protected:
  void Prepare() override;
  void Visit(int column, int row) override;
  int Finish() override;

 private:
  int centreDistance_ = -1;
};

// Reached buildings with a supply distance, ownerless (mode 0) or hostile (mode 1); cheapest first,
// with a random jitter.
class KWTCHostileBuildingSearch : public KWTCTroopHexScanner {
 public:
  KWTCHostileBuildingSearch(int country, int troop, int mode, KWTCMoveRange* range = nullptr,
                            KWTCGameData* game = nullptr);
  int mode;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Cells nearer the capital, each one not farther than the previous; patrol aircraft keep out of
// the threat map.
class KWTCWithdrawCellSearch : public KWTCTroopHexScanner {
 public:
  KWTCWithdrawCellSearch(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);
  std::vector<std::uint8_t> threatMap;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Cells free of zones and reaction zones, each appended when better than the first entry: cheaper,
// or as cheap and nearer the route origin's capital by air (value cost, extra that distance).
class KWTCBestReachCellSearch : public KWTCHexScanner {
 public:
  KWTCBestReachCellSearch(int routeOrigin, const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  int routeOrigin;
  const KWTCMoveRange& range;

 protected:
  void Visit(int column, int row) override;
};

// Buildings to destroy of the owners in the mask (owner byte bit), directly or a bridge next to a
// ground troop; value the score, extra target row × 65536 + column; lowest score first.
class KWTCDestroyBuildingSearch : public KWTCTroopHexScanner {
 public:
  KWTCDestroyBuildingSearch(int country, int troop, unsigned ownerMask, int ringLimit, KWTCMoveRange* range = nullptr,
                            KWTCGameData* game = nullptr);
  unsigned ownerMask;
  int ringLimit;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Damaged buildings to repair, ownerless, own or allied; value the score, extra the approach cell
// (row × 256 + column) + 1 or 0; lowest score first.
class KWTCRepairSiteSearch : public KWTCTroopHexScanner {
 public:
  KWTCRepairSiteSearch(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);

 protected:
  void Visit(int column, int row) override;
  int Finish() override;

 private:
  // The reached neighbour of lowest cost (strictly lower wins, direction order); with
  // skipEngineers, one whose ground layer holds no other engineering troop of the country.
  KWTCHexPos CheapestNeighbour(int column, int row, bool skipEngineers, int& cost) const;
};

// Reached buildings that can refit the troop (with check room also with room for it); cheapest
// first. In keep-best mode only the cheapest is kept.
class KWTCServiceBuildingSearch : public KWTCTroopHexScanner {
 public:
  KWTCServiceBuildingSearch(int country, int troop, bool checkRoom, KWTCMoveRange* range = nullptr,
                            KWTCGameData* game = nullptr);
  bool checkRoom;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Reached cells where the weapon may be based; the range is spread from the start cell.
class KWTCBaseCellSearch : public KWTCTroopHexScanner {
 public:
  KWTCBaseCellSearch(int country, int troop, int weaponId, KWTCHexPos start, int reach, KWTCGameData* game = nullptr);
  int weaponId;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Troops that may merge into this one: value their live machines together, extra the partner id.
class KWTCMergePartnerSearch : public KWTCTroopHexScanner {
 public:
  KWTCMergePartnerSearch(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Reached radar stations and buildings that can store the troop; cheapest first.
class KWTCGarrisonBuildingSearch : public KWTCTroopHexScanner {
 public:
  KWTCGarrisonBuildingSearch(int country, int troop, KWTCMoveRange* range = nullptr, KWTCGameData* game = nullptr);

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// ============================== Route and area searches ==============================

// One reached cell without a building nearest the route origin's capital by low air, with a
// random allowance of 0-10 per cell.
class KWTCRearCellSearch : public KWTCHexScanner {
 public:
  KWTCRearCellSearch(int routeOrigin, int minRadius, const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  int routeOrigin;
  const KWTCMoveRange& range;
  int bestColumn = -1;
  int bestRow = -1;
  int bestScore = -1;

 protected:
  void Visit(int column, int row) override;
};

// A reached cell at random among those of the smallest supply distance.
class KWTCMinRouteCellSearch : public KWTCHexScanner {
 public:
  KWTCMinRouteCellSearch(int routeOrigin, int moveType, const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  int routeOrigin;
  int moveType;
  const KWTCMoveRange& range;
  KWTCHexPos answer{-1, -1};

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// A reached cell at random.
class KWTCRandomReachableCellSearch : public KWTCHexScanner {
 public:
  explicit KWTCRandomReachableCellSearch(const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  const KWTCMoveRange& range;
  KWTCHexPos answer{-1, -1};

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// One cell reached in both ranges where the weapon may be based: the first ring that has one,
// within it the lowest cost in A.
class KWTCCommonReachCellSearch : public KWTCHexScanner {
 public:
  KWTCCommonReachCellSearch(int country, int weaponId, const KWTCMoveRange& a, const KWTCMoveRange& b,
                            KWTCGameData* game = nullptr);
  int country;
  int weaponId;
  const KWTCMoveRange& a;
  const KWTCMoveRange& b;
  int bestColumn = -1;
  int bestRow = -1;
  int bestCost = -1;
  int bestRing = -1;

 protected:
  void Visit(int column, int row) override;
};

// Reached cells inside the computer player's zone where the weapon may be based; the walk ends
// after a ring with no reached cell.
class KWTCZoneBaseCellSearch : public KWTCHexScanner {
 public:
  KWTCZoneBaseCellSearch(int country, int weaponId, const KWTCMoveRange& range, const KWTCMoveZone& zone,
                         KWTCGameData* game = nullptr);
  int country;
  int weaponId;
  const KWTCMoveRange& range;
  const KWTCMoveZone& zone;

 protected:
  void Visit(int column, int row) override;
};

// Airborne drop zones reached below the cost limit, in random order.
class KWTCDropZoneCellSearch : public KWTCHexScanner {
 public:
  KWTCDropZoneCellSearch(int limit, const KWTCMoveRange& range, KWTCGameData* game = nullptr);
  int limit;
  const KWTCMoveRange& range;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};

// Cells the destroy order of the troop's arms slot accepts (cells only). The plain search scans
// with the slot's reach; the slot search with the arms range, from ring 2 unless the arms may
// fire at a neighbour (flag 0x01) or are nuclear (kind 12); the probe stops at the first cell.
class KWTCDestroyTargetSearch : public KWTCHexScanner {
 public:
  KWTCDestroyTargetSearch(int country, int troop, KWTCHexPos centre, int slot, KWTCGameData* game = nullptr);
  // Around the centre with the slot's reach.
  int ScanSlotReach();
  int country;
  int troop;
  KWTCHexPos centre;
  int slot;
  bool stopAtFirst = false;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;
};
class KWTCSlotDestroyTargetSearch : public KWTCDestroyTargetSearch {
 public:
  KWTCSlotDestroyTargetSearch(int country, int troop, KWTCHexPos centre, int slot, KWTCGameData* game = nullptr);
  // Scans with the slot's arms range when it is above 0; answers the cells found.
  int ScanSlotRange();
  int armsRange;
};
class KWTCSlotDestroyTargetProbe : public KWTCSlotDestroyTargetSearch {
 public:
  KWTCSlotDestroyTargetProbe(int country, int troop, KWTCHexPos centre, int slot, KWTCGameData* game = nullptr)
      : KWTCSlotDestroyTargetSearch(country, troop, centre, slot, game) {
    stopAtFirst = true;
  }
};

// ============================== Bridge sites ==============================

// Where a bridge builder (range M) can bridge a river so that troops (range N) cross into the
// target region. An entry's cell is the builder's cell; value = landing row × 2^24 + landing
// column × 2^16 + bridge row × 256 + bridge column; extra 0 for a landing on passable ground, 1
// on ground vehicles cannot enter, and 2 or more for the number of bridges a wider river needs.
// The walk ends after a ring the builder cannot reach; rivers wider than kMaxCrossingDepth bridges
// are not searched.
class KWTCBridgeSiteSearch : public KWTCHexScanner {
 public:
  static constexpr int kMaxCrossingDepth = 8;

  KWTCBridgeSiteSearch(const KWTCMoveRange& builder, int targetRegion, const KWTCMoveRange& carried,
                       const KWTCRegionSource& regions, KWTCGameData* game = nullptr);
  // Leading entries with the first entry's extra.
  int CountLeadingSameExtra() const;
  const KWTCMoveRange& builder;
  int targetRegion;
  const KWTCMoveRange& carried;
  const KWTCRegionSource& regions;
  int bestCost = 1000;

 protected:
  void Visit(int column, int row) override;
  int Finish() override;

 private:
  struct Crossing {
    int depth;
    KWTCHexPos landing;
  };
  // Landings across the river cell x from the origin; each found one is recorded when asked.
  // Answers the first landing found ((-1, -1) none) and sets touched_.
  KWTCHexPos TryCrossing(KWTCHexPos x, KWTCHexPos origin, bool recording, int bound);
  Crossing SearchCrossing(KWTCHexPos current, KWTCHexPos bridge, KWTCHexPos origin, int depth, int bound);
  void Record(KWTCHexPos origin, KWTCHexPos landing, KWTCHexPos bridge, int extra);
  bool CanBuildBridge(int column, int row);
  int OpenSides(int column, int row) const;

  std::vector<std::uint8_t> depthMap_;
  bool touched_ = false;
};
