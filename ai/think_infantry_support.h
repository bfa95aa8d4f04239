// Support of infantry by the computer player: carriers that fetch infantry and drive it toward its
// building, and combat troops that escort infantry.
#pragma once

#include "ai/think_action.h"
#include "model/map/hex_geometry.h"

// Code 3: a carrier vehicle fetches an infantry troop and takes it to a drop hex near its building.
class KWTCThinkProcActionPickUp : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // A hex that both the carrier and the infantry, walking from there, reach near a building the
  // infantry may capture; the infantry's mission becomes the ride to it. (-1, -1) for none.
  KWTCHexPos FindDropHex(int infantry);

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 4: a combat vehicle or gun stays near an infantry troop and its objective.
class KWTCThinkProcActionEscortInfantry : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};
