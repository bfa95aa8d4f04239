// The troop command objects: one per command that stores, boards, occupies, merges, splits, transforms, disbands or
// works on buildings, trenches and roads, each with the test whether its troop may carry the command out at a cell.
#pragma once

#include <cstdint>
#include <vector>

#include "model/map/hex_geometry.h"

class KWTCGameData;
class KWTCMoveRange;

// Made on the stack for one test or one execution of the troop (country, troop); the acting country
// is the troop's country. A null game object means the one game object of the program.
class KWTCTroopAction {
 public:
  KWTCTroopAction(int country, int troop, KWTCGameData* game = nullptr);
  virtual ~KWTCTroopAction() = default;
  KWTCTroopAction(const KWTCTroopAction&) = delete;
  KWTCTroopAction& operator=(const KWTCTroopAction&) = delete;

  // The troop may carry the command out when it stands on (column, row); moved is 1 when it will
  // have walked there first. The base answers false.
  virtual bool CanDo(int column, int row, int moved);
  bool CanDoAt(int column, int row, int moved) { return CanDo(column, row, moved); }
  // Carries the command out for the troop on the cell it stands on now; the base does nothing.
  virtual void Execute(int first, int second);

  std::int32_t country;
  std::int32_t troop;
  std::int32_t actingCountry;

 protected:
  // Another troop the acting country sees holds the troop's layer of the cell.
  bool IsBlockedAt(int column, int row) const;
  KWTCGameData& game_;
};

// 収納: goes into the building of the cell.
class KWTCStoreAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Into the garrison; with no free slot onto its layer of the cell, unless another troop holds it.
  void Execute(int first = 0, int second = 0) override;
};

// 搭載: boards a carrier on the cell.
class KWTCBoardAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Aboard the carrier (carrierCountry, carrier); a troop the carrier cannot take stays, or is put
  // back on its layer of the cell when it stands nowhere.
  void Execute(int carrierCountry, int carrier) override;
};

// 占領: captures the building of the cell.
class KWTCOccupyAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Wears down or takes the building of the troop's cell; a taken building loses its garrison and
  // the hostile troops in production there, and a taken capital moves its former owner's capital.
  void Execute(int first = 0, int second = 0) override;
  // Occupying allied buildings; never set.
  std::uint8_t alliedBuildingMode = 0;
};

// 合流: merges into a partner troop on a neighbour.
class KWTCMergeAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Troop (partnerCountry, partner) could take this troop's machines: the same country, weapon
  // and arms set, below the weapon's machines, no cargo and no key-troop bits on either.
  bool IsPartner(int partnerCountry, int partner) const;
  // Neighbours of the cell, in direction order, the troop can step to (within the range's budget,
  // 100 without a range) whose occupant of its layer is a partner; whether any was found.
  bool CollectPartnerHexes(std::vector<KWTCHexPos>& list, int column, int row, const KWTCMoveRange* range) const;
  // Gives the partner machines until it has the given number; its fuel, experience, fatigue and
  // ammunition become the means weighted by the machines. doubled and cost are those of this
  // troop's own move.
  using KWTCTroopAction::Execute;
  void Execute(int partnerCountry, int partner, int machines, int doubled, int cost);
};

// 分散: splits off a new troop onto a neighbour.
class KWTCSplitAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Neighbours of the cell the troop can step to and is not blocked on; whether any was found.
  bool CollectFreeHexes(std::vector<KWTCHexPos>& list, int column, int row, const KWTCMoveRange* range) const;
  // Splits the given number of machines off into a new troop on (column, row), which may be
  // intercepted there. doubled and cost are those of this troop's own move. Nothing is split onto a
  // cell whose layer another troop holds (a hidden one there is revealed) or when the country's
  // troop table is full.
  using KWTCTroopAction::Execute;
  void Execute(int column, int row, int machines, int doubled, int cost);
  // The troop a split made; -1 until then.
  std::int32_t newTroop = -1;
};

// 変形: takes its weapon's base model as its weapon.
class KWTCTransformAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Leaves its building or carrier for its layer of the cell and becomes its base model.
  void Execute(int first = 0, int second = 0) override;
};

// 解散: disbands.
class KWTCDisbandAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // Taken out of every place that names it and destroyed, its machines counted as lost.
  void Execute(int first = 0, int second = 0) override;
};

// 破壊: wears down or destroys a building or trench, or removes road and rail links, by engineering
// work or by fire.
class KWTCDestroyAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  // The cell holds something to destroy: a standing building (not an ally's, not a capital unless
  // capitals may be destroyed), a trench, or road or rail links.
  bool IsTargetHex(int column, int row) const;
  // The targets of an engineering troop standing on the cell: bridges on the neighbours,
  // everything else on the cell itself.
  bool CollectTargetHexes(std::vector<KWTCHexPos>& list, int column, int row) const;
  // target: column in the low 16 bits, row in the high 16 bits; slot: the arms fired, or -1.
  void Execute(int target, int slot) override;
};

// 修復: raises a damaged building, trench or bridge back to its durability.
class KWTCRepairAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  bool CollectTargetHexes(std::vector<KWTCHexPos>& list, int column, int row) const;
  void Execute(int column, int row) override;
};

// 補強: raises a building or trench beyond its durability, up to the reinforcement value.
class KWTCReinforceAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  bool CollectTargetHexes(std::vector<KWTCHexPos>& list, int column, int row) const;
  void Execute(int column, int row) override;
};

// 塹壕設営: digs a trench on the troop's cell.
class KWTCTrenchAction : public KWTCTroopAction {
 public:
  using KWTCTroopAction::KWTCTroopAction;
  bool CanDo(int column, int row, int moved) override;
  void Execute(int first = 0, int second = 0) override;
};
