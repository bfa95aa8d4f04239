// Troops of a loaded save cut to their weapons: strengths, ammunition and fuel never above what the weapon allows.
#include <algorithm>
#include <cstdint>

#include "model/game_data.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

void KWTCGameData::ClampTroopsToWeapons() {
  for (int country = 0; country < kCountryCount; ++country) {
    for (int index = 0; index < kTroopSlotCount; ++index) {
      KWTCTroopRecord& troop = GetTroopRecord(country, index);
      if (!troop.IsSlotUsed() || !HasWeapon(troop.weapon)) continue;
      const KWTCWeapon& weapon = GetWeapon(troop.weapon);
      // A base model that names no weapon of the game counts as none.
      const KWTCWeapon& base =
          weapon.baseModel != 0 && HasWeapon(weapon.baseModel) ? GetWeapon(weapon.baseModel) : weapon;
      const int machines = std::min<int>(weapon.machines, kMaxMachines);
      const std::uint8_t strength = weapon.strength;
      for (int m = 0; m < kMaxMachines; ++m) {
        const std::uint8_t now = troop.strengths[m];
        troop.strengths[m] = m < machines ? std::min(now, strength) : std::uint8_t{0};
      }
      // A set number out of range reads set 0, as every other arms-set query does.
      const int set = troop.armsSet < kArmsSetCount ? troop.armsSet : 0;
      for (int slot = 0; slot < kArmsSlotCount; ++slot) {
        const std::uint8_t own = weapon.armsSets[set].ammunition[slot];
        const std::uint8_t based = base.armsSets[set].ammunition[slot];
        const std::uint8_t most = std::max(own, based);
        const std::uint8_t rounds = troop.ammunition[slot];
        troop.ammunition[slot] = std::min(rounds, most);
      }
      const std::uint16_t fuel = weapon.armsSets[set].fuel;
      const std::uint16_t tank = troop.fuel;
      troop.fuel = std::min(tank, fuel);
    }
  }
}
