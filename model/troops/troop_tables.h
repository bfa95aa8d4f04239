// The game object's nine troop tables, named without the troop record itself.
#pragma once

#include <array>
#include <memory>

struct KWTCTroop;
struct KWTCTroopRecord;

// Nine troop tables: countries 0-7 and the civilians (8), 250 slots each.
constexpr int kTroopTableCount = 9;
constexpr int kTroopSlotCount = 250;

// The nine tables of 250 records, zeroed; the game object owns them.
using KWTCTroopTables = std::array<std::unique_ptr<KWTCTroop[]>, kTroopTableCount>;
KWTCTroopTables MakeTroopTables();
