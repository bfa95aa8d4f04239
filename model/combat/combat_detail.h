// Helpers shared by the combat rule files: the troop of a fight side, loaded slots and clamped 64-bit values.
#pragma once

#include <cstdint>

#include "model/combat/fight_record.h"
#include "model/troops/troop_access.h"

namespace combat_detail {

// The troop of a country 0-8 and index below the table's used slots that holds a troop; else null.
const KWTCTroop* FindFighter(const KWTCGameData& game, int country, int troop);
// The slot is 0-4, has arms and the troop has ammunition in it.
bool IsLoadedSlot(const KWTCTroop& troop, const KWTCWeapon& weapon, int slot);
// A 64-bit value held within the 32-bit range.
int ClampToInt(std::int64_t value);

}  // namespace combat_detail
