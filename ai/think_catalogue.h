// The troop action catalogue: the action class of each think-table code, the replay of deferred moves, and the
// actions that need no family of their own (continued march, plain attack, fallback move).
#pragma once

#include <cstdint>
#include <memory>

#include "ai/think_action.h"
#include "ai/think_runner.h"
#include "model/map/hex_geometry.h"

// Replays a move deferred during the think; a goal still out of reach is not deferred again.
class KWTCThinkProcActionResume : public KWTCThinkProcAction {
 public:
  KWTCThinkProcActionResume(int country, int troop, int level, KWTCAISectorMap& sectors, KWTCGameData* game,
                            const KWTCDeferredMove& move);

 protected:
  bool Check() override { return true; }
  void Perform() override;

 private:
  KWTCDeferredMove move_;
};

// Code 7: a troop on an automatic march takes its next march.
class KWTCThinkProcActionContinueMarch : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  void Perform() override;
};

// Code 9: the best attack the troop has from where it can fire.
class KWTCThinkProcActionAttack : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Search() override;
  void Perform() override;

 private:
  int targetCountry_ = -1;
  int targetTroop_ = -1;
  int fireColumn_ = -1;
  int fireRow_ = -1;
  int slot_ = -1;
};

// Code 12: where a troop goes when no other action moved it: holding an objective, a hostile
// building, toward the nearest enemy capital, back toward its own, or off its carrier.
class KWTCThinkProcActionDefaultMove : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Search() override;
  void Perform() override;

 private:
  bool SearchCapitals();
  bool SearchOffCarrier();
  void Found(KWTCHexPos goal, int intent);

  std::uint8_t found_ = 0;
  KWTCHexPos goal_{-1, -1};
  int intent_ = kIntentAvoidZones;
};

// The action of a think-table code, null for a code without one here (codes whose classes are
// added later answer null too).
std::unique_ptr<KWTCThinkProcAction> MakeThinkAction(int code, int country, int troop, int level,
                                                     KWTCAISectorMap& sectors, KWTCGameData& game);
std::unique_ptr<KWTCThinkProcAction> MakeResumeAction(const KWTCDeferredMove& move, int level, KWTCAISectorMap& sectors,
                                                      KWTCGameData& game);

// Registers the catalogue with the runner.
void InstallThinkActions();
