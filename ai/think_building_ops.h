// Buildings as objectives of the computer player: defending its own, bombarding, staging near, demolishing and
// repairing them, and the two target-list actions.
#pragma once

#include "ai/think_action.h"
#include "model/map/hex_geometry.h"

class KWTCCandidateList;

// Mission kinds of these actions (defend and staging are the base's kMissionDefend and kMissionStaging).
constexpr int kMissionBombardBuilding = 11;
constexpr int kMissionDemolishBuilding = 26;
constexpr int kMissionRepairBuilding = 27;

// A troop whose weapon builds and demolishes (weapon flag 0x0100 or 0x1000).
bool IsEngineeringTroop(const KWTCGameState& game, const KWTCTroop& troop);

// Code 8: a troop guards an own building that is weak, from a rear hex beside it.
class KWTCThinkProcActionDefendBuilding : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // A rear hex near the building toward one hostile country drawn at random, at a radius of 0-3
  // taken in random order; (-1, -1) for none.
  KWTCHexPos FindRearHex(KWTCHexPos building, int moveType);

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 10: a troop with building attack fires at a hostile building from range, in clear weather.
class KWTCThinkProcActionBombardBuilding : public KWTCThinkProcAction {
 public:
  KWTCThinkProcActionBombardBuilding(int country, int troop, int level, KWTCAISectorMap& sectors,
                                     KWTCGameData* game = nullptr);

  int turnMultiplier;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 11: a troop gathers near a building to be attacked, for a few turns.
class KWTCThinkProcActionStageNearBuilding : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 29: an engineering troop demolishes a hostile building.
class KWTCThinkProcActionDemolishBuilding : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 30: an engineering troop repairs a damaged allied building.
class KWTCThinkProcActionRepairBuilding : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 35: an engineering troop demolishes the best candidate around it. Nothing fills the candidate
// lists yet, so the action never finds a target.
class KWTCThinkProcActionDemolish : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // The first candidate, in the list's order, with a hex to work from within this turn's movement;
  // whether one was found.
  bool FindApproach(const KWTCCandidateList& candidates);

 protected:
  bool Check() override { return false; }
  bool Search() override;
  void Perform() override;

 private:
  KWTCHexPos chosen_{-1, -1};
  KWTCHexPos target_{-1, -1};
};

// Code 36: a troop fires at the best candidate around it from a free hex in range. Nothing fills the
// candidate list yet, so the action never finds a target.
class KWTCThinkProcActionBombard : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override { return false; }
  bool Search() override;
  void Perform() override;

 private:
  KWTCHexPos chosen_{-1, -1};
  KWTCHexPos target_{-1, -1};
};
