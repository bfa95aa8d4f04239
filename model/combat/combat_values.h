// Combat values of a troop: attack, avoidance, support fire, expected losses, the choice of arms and the reach tests.
#pragma once

#include <cstdint>
#include <vector>

class KWTCGameData;
class KWTCMoveRange;
struct KWTCSearchRuleTests;

// Every function takes the game object last; null means the one game object of the program. A troop
// that does not exist, a slot outside 0-4 and a kind outside 0-7 give 0, -1 or false.

// Arms flag bits the choice of arms asks for.
constexpr int kFightRequireAttack = 0x08;
constexpr int kFightRequireAttackAfterMove = 0x88;
constexpr int kFightRequireDefend = 0x10;
// The target kind a building is attacked as.
constexpr int kBuildingAsTargetKind = 3;

// Percent: experience level (0-5) × 5.
int ExperienceBonus(int country, int troop, const KWTCGameData* game = nullptr);
// The target kind of a fight side: its weapon's for a troop, 3 for a building (country 250); -1
// when there is nothing to hit.
int GetFightTargetKind(int country, int troop, const KWTCGameData* game = nullptr);

// 0-999: the slot's arm power against the target's kind raised by the experience bonus; 0 when the
// troop is exhausted or the slot has no arms; at least 1 when the arms have any power.
int AttackStrength(int country, int troop, int targetCountry, int targetTroop, int slot,
                   const KWTCGameData* game = nullptr);
// Percent 0-100 by which the troops of one country around the cell lower the target's avoidance.
int GetSupportFire(int supportingCountry, int excludedTroop, int targetCountry, int targetTroop, int column, int row,
                   const KWTCGameData* game = nullptr);
// The weapon's avoidance value against the attacking kind (0 for kind 7 and unknown kinds).
int GetWeaponAvoidance(int country, int troop, int attackingKind, const KWTCGameData* game = nullptr);
// Terrain avoidance in percent of the cell for the troop's movement type; 0 outside the map.
int GetTerrainAvoidance(int country, int troop, int column, int row, const KWTCGameData* game = nullptr);
// The troop's avoidance against the kind; column -1 leaves out the cell, an opposing country -1
// leaves out supporters. Never below 0.
int GetAvoidance(int country, int troop, int column, int row, int opposingCountry, int opposingTroop, int attackingKind,
                 const KWTCGameData* game = nullptr);

// Expected values (integer arithmetic left to right, in 64 bits, held within 32 bits).
int GetExpectedFire(int country, int troop, int targetCountry, int targetTroop, int slot,
                    const KWTCGameData* game = nullptr);
int GetExpectedLoss(int country, int troop, int targetCountry, int targetTroop, int slot,
                    const KWTCGameData* game = nullptr);
int GetExpectedHits(int country, int troop, int targetCountry, int targetTroop, int slot,
                    const KWTCGameData* game = nullptr);
// The same with a given number of live machines firing.
int GetExpectedHitsWithUnits(int country, int troop, int units, int targetCountry, int targetTroop, int slot,
                             const KWTCGameData* game = nullptr);
int GetExpectedDamagePerHit(int country, int troop, int slot, const KWTCGameData* game = nullptr);

// The slot to fire at the target from (fromColumn, fromRow), or -1. A target cell of -1 means the
// target's own cell; a from-column of -1 means fromRow holds the distance. loss, when given,
// receives the expected loss of the target in tenths of its strength; rangeMap, when given, is the
// water route map for torpedoes.
int SelectAttackWeapon(int country, int troop, int fromColumn, int fromRow, int targetCountry, int targetTroop,
                       int targetColumn, int targetRow, int requiredFlags, int forbiddenFlags, int* loss,
                       const KWTCMoveRange* rangeMap, KWTCGameData* game = nullptr);

// Reach tests; all 0 or false for an exhausted troop.
int GetWeaponReach(int country, int troop, const KWTCGameData* game = nullptr);
int MaxRangeAgainst(int country, int troop, int kind, const KWTCGameData* game = nullptr);
bool CanFireAdjacent(int country, int troop, int kind, const KWTCGameData* game = nullptr);
int MaxBuildingAttackRange(int country, int troop, bool moved, const KWTCGameData* game = nullptr);
// The first loaded slot with all required and none of the forbidden flags and a building attack
// above 0; -1 when none or the troop is exhausted. The List form appends every such slot.
int FindUsableWeaponSlot(int country, int troop, int requiredFlags, int forbiddenFlags,
                         const KWTCGameData* game = nullptr);
void ListUsableWeaponSlots(int country, int troop, int requiredFlags, int forbiddenFlags, std::vector<int>& slots,
                           const KWTCGameData* game = nullptr);

// Fills the combat-value tests of the hex searches (fire at a distance, weapon reach) into the
// table, leaving its other tests as they are; RegisterCombatSearchTests does so on the table in force.
void AddCombatSearchTests(KWTCSearchRuleTests& tests);
void RegisterCombatSearchTests();
