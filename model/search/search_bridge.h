// The search for bridge sites that carry troops across a river into a target region.
#pragma once

#include <cstdint>
#include <vector>

#include "model/search/hex_scanner.h"

// The computer player's region of a cell (0 = none), as the bridge-site search asks it.
class KWTCRegionSource {
 public:
  virtual ~KWTCRegionSource() = default;
  virtual int RegionAt(int column, int row) const = 0;
};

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
