// Resupply: a troop low on fuel or out of ammunition goes to a building that takes it in or to a supply troop.
#pragma once

#include "ai/think_action.h"

// Mission kinds of a troop on its way to a building and to a supplying troop.
constexpr int kMissionResupplyAtBuilding = 8;
constexpr int kMissionResupplyFromTroop = 30;
// How the troop meets its supplier: it boards it, or it is supplied beside it.
constexpr int kResupplyBoard = 2;
constexpr int kResupplyBeside = 3;

// Code 6.
class KWTCThinkProcActionResupply : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // Some slot holds ammunition at all, and at least half of those slots (and one at least) are empty.
  bool NeedsAmmo() const;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  bool IsLowOnFuel() const;
  bool MissionHolds() const;
  // Mission 30 for the supplier of the country.
  void ChooseSupplier(int supplier, int how);
};
