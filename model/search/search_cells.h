// Searches that choose one cell or a list of cells from a movement range.
#pragma once

#include "model/game_types.h"
#include "model/search/hex_scanner.h"

class KWTCMoveZone;

// Weapon type 52 stands for "no weapon type" in the uncovered-cell search.
constexpr int kNoWeaponType = kWeaponTypeCount;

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
