// Deployment of towed and rail guns, bridge building and the engineering work of the core region.
#pragma once

#include <cstdint>

#include "ai/think_action.h"

// Mission kinds of a gun going to (or standing at) its firing position, of a bridge crew and of a
// region work troop.
constexpr int kMissionDeploy = 20;
constexpr int kMissionBridge = 21;
constexpr int kMissionRegionWork = 28;
// A deployed gun found without a mission serves no building.
constexpr std::int16_t kDeployNoBuilding = -1;
// A deployed gun without targets waits until this many turns after the turn of its last target.
constexpr int kDeployIdleTurns = 8;

// Code 21: a gun goes to a firing position near an own building, deploys, fires from there and packs
// up when its longest-range arms are empty or nothing has come in range for eight turns.
class KWTCThinkProcActionDeploy : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  // Nothing of the gun's deployed form stands within 4 hexes of the cell.
  bool IsSiteFree(int column, int row, int deployedForm);

  std::uint8_t transformNow_ = 0;
  std::uint8_t attack_ = 0;
  int targetCountry_ = -1;
  int targetTroop_ = -1;
  int fireColumn_ = -1;
  int fireRow_ = -1;
  int slot_ = -1;
};

// Code 23: an engineer with stock for a bridge goes to a river crossing and bridges it.
class KWTCThinkProcActionBuildBridge : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 31: engineering work in the region of the capital or a big city. It lists no buildings of the
// region, so it never takes up a mission; a mission already held is dropped.
class KWTCThinkProcActionRegionWork : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};
