// The capturing actions of the computer player: capture by infantry on foot or by ride, and
// occupation of a building within this turn's reach.
#pragma once

#include <cstdint>

#include "ai/think_action.h"

class KWTCGameState;

// Mission kind of a troop riding (or waiting for) a carrier toward a building.
constexpr int kMissionRide = 4;

// Whether the country may take the building (number = index + 1; 0 counts as capturable); a user
// country played automatically spares the buildings of its peace partners and the ownerless ones
// in their territory.
bool IsCapturableBuilding(const KWTCGameState& game, int country, bool humanOnAutomatic, int buildingNumber);

// Turns for m movement points to cover a route of cost c; an unreachable route (-1) takes 0, no
// movement points 999.
int CountTurns(int movePoints, int cost);

// Code 2: gives an infantry troop a building to take, on foot or riding its carrier.
class KWTCThinkProcActionCapture : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // A carrier that has come to pick the troop up and would get it to its building sooner turns
  // the capture into a ride.
  void TryFasterRide();

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

  // The carrier index of a possible ride for the troop, -1 for none.
  int FindRide() const;
  // The carrier's turns to the hex on a range of its fuel, troops marked; -1 when it has no move.
  int CarrierTurns(int carrier, KWTCHexPos goal) const;
  void WriteCapture(KWTCHexPos hex, int buildingNumber);
  void WriteRide(int carrier, int buildingNumber);
};

// Code 22: takes the cheapest capturable building within this turn's movement points at once.
class KWTCThinkProcActionOccupy : public KWTCThinkProcActionCapture {
 public:
  using KWTCThinkProcActionCapture::KWTCThinkProcActionCapture;

 protected:
  bool Check() override { return false; }
  bool Search() override;
  void Perform() override;

 private:
  std::int32_t column_ = -1;
  std::int32_t row_ = -1;
};
