// Route and area searches: rear, route-distance, random, common-reach, zone-base and drop-zone cells.
#pragma once

#include "model/search/hex_scanner.h"

class KWTCMoveZone;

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
