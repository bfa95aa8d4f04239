// Transport operations: the landing plan of a transport, troops boarding it, the delivery of its cargo and the
// wait on the landing hex.
#pragma once

#include <cstdint>

#include "ai/think_action.h"
#include "ai/think_return_base.h"

// Mission kinds of a transport with a landing hex in another region and of one that has arrived there.
constexpr int kMissionLandingPlan = 22;
constexpr int kMissionLanded = 29;

// A landing or drop hex packed into one mission word: column in the low byte, row in the high byte.
constexpr std::int16_t PackMissionHex(int column, int row) { return static_cast<std::int16_t>(column + 256 * row); }
constexpr KWTCHexPos UnpackMissionHex(std::int16_t packed) {
  return {static_cast<std::uint16_t>(packed) & 0xFF, (static_cast<std::uint16_t>(packed) >> 8) & 0xFF};
}

// Troops that transports have carried to their landing hexes since the program started; the autoplay
// reports it.
int GetLandedTroopCount();

// Code 24: the transport chooses a landing hex in another region (or has a drop zone planned) and
// waits where it is until troops have boarded.
class KWTCThinkProcActionPlanTransport : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  std::uint8_t onTarget_ = 0;
};

// Code 25: a ground troop goes aboard a transport that has a plan.
class KWTCThinkProcActionBoardTransport : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  std::uint8_t aboard_ = 0;
};

// Code 26: once every troop that agreed to board is aboard, the transport carries them to the
// landing hex or drop zone.
class KWTCThinkProcActionDeliverCargo : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  void Perform() override;

 private:
  // The target hex of the transport's plan.
  KWTCHexPos Target() const;
  // Every present own troop boarding this transport is aboard it.
  bool AllBoardersAboard() const;
};

// Code 27: a transport on its landing hex stays until its cargo has left, then returns to a base.
class KWTCThinkProcActionHoldAtLanding : public KWTCThinkProcActionReturnToBase {
 public:
  using KWTCThinkProcActionReturnToBase::KWTCThinkProcActionReturnToBase;

 protected:
  bool Check() override;
  void Perform() override;

 private:
  std::uint8_t idle_ = 0;
};
