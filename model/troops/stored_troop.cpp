// Conversion between the troop record and the campaign's stored troop, and the stored troop's experience and fatigue.
#include "model/troops/stored_troop.h"

#include <algorithm>
#include <cstring>

#include "model/troops/troop_record.h"

std::string KWTCStoredTroop::GetName() const { return std::string(name, strnlen(name, sizeof name)); }

void KWTCStoredTroop::FromTroop(const KWTCTroopRecord& troop, int slotValue) {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  used = 1;
  std::memcpy(name, troop.name, sizeof name);
  weapon = troop.weapon;
  productionTurns = troop.productionTurns;
  armsSet = troop.armsSet;
  std::memcpy(ammunition, troop.ammunition, sizeof ammunition);
  fuel = troop.fuel;
  flags = static_cast<std::uint16_t>(troop.flags & kStoredTroopFlags);
  experience = troop.experience;
  levelExperience = troop.levelExperience;
  fatigue = troop.fatigue;
  std::memcpy(cargo, troop.cargo, sizeof cargo);
  carrier = troop.carrier;
  std::memcpy(strengths, troop.strengths, sizeof strengths);
  fullMachines = troop.fullMachines;
  troopNumber = static_cast<std::uint16_t>(slotValue);
}

void KWTCStoredTroop::ToTroop(KWTCTroopRecord& troop) const {
  std::memset(static_cast<void*>(&troop), 0, sizeof troop);
  troop.state = 1;
  troop.offMap = 0;
  // The troop's name field is one byte longer, so the name always ends with its NUL there.
  std::memcpy(troop.name, name, sizeof name);
  troop.weapon = weapon;
  troop.productionTurns = productionTurns;
  troop.armsSet = armsSet;
  std::memcpy(troop.ammunition, ammunition, sizeof ammunition);
  troop.fuel = fuel;
  troop.flags = flags;
  troop.experience = experience;
  troop.levelExperience = levelExperience;
  troop.fatigue = fatigue;
  std::memcpy(troop.cargo, cargo, sizeof cargo);
  troop.carrier = carrier;
  std::memcpy(troop.strengths, strengths, sizeof strengths);
  troop.fullMachines = fullMachines;
}

int KWTCStoredTroop::ClampExperience(int value) {
  // The same rule as the troop's: never below the threshold of the level reached.
  KWTCTroopRecord troop{};
  troop.levelExperience = levelExperience;
  troop.experience = experience;
  int floor = troop.ClampExperience(value);
  experience = troop.experience;
  return floor;
}

void KWTCStoredTroop::RecoverFatigue() {
  fatigue = static_cast<std::uint16_t>(std::max(fatigue - kFatigueRecovery, 0));
}
