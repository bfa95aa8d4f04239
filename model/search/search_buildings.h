// Troop searches on buildings and cells: targets, retreats, services, bases and merge partners.
#pragma once

#include <cstdint>
#include <vector>

#include "model/search/hex_scanner.h"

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
