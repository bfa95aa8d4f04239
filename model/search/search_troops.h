// Searches that collect troops around a cell: enemies, attackable troops and attackers.
#pragma once

#include <cstdint>
#include <vector>

#include "model/search/hex_scanner.h"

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
