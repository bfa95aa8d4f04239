// Searches for buildings to destroy or repair and for cells a destroy order accepts.
#pragma once

#include "model/search/hex_scanner.h"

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
