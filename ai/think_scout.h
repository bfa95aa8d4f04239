// Troops the computer player sends toward an area: scouts to the sectors it sees least and to ownerless buildings,
// combat troops into sectors where the enemy is strong, warships to stations on the way to a hostile country.
#pragma once

#include "ai/think_action.h"

// Mission kinds of these actions.
constexpr int kMissionScoutSector = 1;
constexpr int kMissionScoutBuilding = 2;
constexpr int kMissionAdvance = 7;
constexpr int kMissionSeaStation = 13;

// Code 1: a reconnaissance troop heads for a sector it sees poorly, or watches an ownerless building.
class KWTCThinkProcActionScout : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // Another own troop, present, already watches the building (number = index + 1) from the same
  // best sight layer.
  bool IsBuildingScouted(int buildingNumber) const;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  bool CheckBuildingWatch();
  // A hex near one of the sector's ownerless buildings, else a hex of the sector itself.
  bool SearchSector(int sx, int sy);
};

// Code 5: a combat troop moves into a sector where the enemy is at least half as strong as its side.
class KWTCThinkProcActionAdvance : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 13: a warship takes station in a port or on shallow sea toward a hostile country.
class KWTCThinkProcActionSeaStation : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  // The station toward the hostile country h; (-1, -1) for none.
  KWTCHexPos FindStation(int hostile);
};
