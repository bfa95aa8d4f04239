// Sort keys of the troop list window's lists of map troops (KWTCGameData::BuildTroopList).
#pragma once

// Keys 0-9, one per column of the troop list; every key but the weapon name breaks ties by troop
// number.
constexpr int kTroopSortByNumber = 0;
constexpr int kTroopSortByWeaponType = 1;
constexpr int kTroopSortByState = 2;
constexpr int kTroopSortByPosition = 3;  // column, then row
constexpr int kTroopSortByWeaponName = 4;
constexpr int kTroopSortByName = 5;
constexpr int kTroopSortByLevel = 6;
constexpr int kTroopSortByMachines = 7;
constexpr int kTroopSortByFuel = 8;
constexpr int kTroopSortByFatigue = 9;

// Rank of a troop's state for key 2: no state 0, stored 2, aboard 4, carrying 6, in production 10,
// each one more when the troop has acted (acted alone 8).
int GetTroopStateRank(unsigned flags);
