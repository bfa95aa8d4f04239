// Troops the computer player keeps beside another own troop: escorts of carriers and transport ships, escorts of
// aircraft that carry troops, and companions of aircraft, transport vehicles and ships.
#pragma once

#include "ai/think_action.h"

// Code 14: a warship guards a carrier, seaplane tender or transport ship.
class KWTCThinkProcActionEscortShip : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

  // 空母, 水上機母艦, 揚陸艦, 輸送艦 and 輸送潜水艦 are escorted.
  static bool IsEscortedType(int weaponType);
  // Escorts the ship may have: one for an empty landing or transport ship, else two.
  static int EscortLimit(const KWTCGameState& game, const KWTCTroop& ship);

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Code 15: a fighter guards an aircraft that carries troops.
class KWTCThinkProcActionEscortAircraft : public KWTCThinkProcAction {
 public:
  using KWTCThinkProcAction::KWTCThinkProcAction;

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;
};

// Codes 16, 17 and 18: a troop keeps near an own troop of the types its variant accepts.
class KWTCThinkProcActionAccompany : public KWTCThinkProcAction {
 public:
  using Filter = bool (*)(int weaponType);
  using Condition = bool (KWTCThinkProcActionAccompany::*)() const;

  using KWTCThinkProcAction::KWTCThinkProcAction;

  // Installs a variant: which weapon types are accompanied and when a new one is looked for.
  void Install(Filter filter, Condition precondition);

  virtual bool TypeFilter(int weaponType) const;
  virtual bool Precondition() const;
  virtual int MaxCompanions() const { return 2; }

  // Code 16: attack and bomber aircraft, reconnaissance planes, flying boats and transport planes.
  static bool FilterAir(int weaponType);
  // Code 17: transport vehicles (輸送車).
  static bool FilterTruck(int weaponType);
  // Code 18: the escorted ship types.
  static bool FilterShip(int weaponType);
  // The acting troop is not aboard a carrier.
  bool NotCarried() const;
  bool Always() const { return true; }

 protected:
  bool Check() override;
  bool Search() override;
  void Perform() override;

 private:
  Filter filter_ = nullptr;
  Condition precondition_ = &KWTCThinkProcActionAccompany::Always;
};
