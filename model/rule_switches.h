// The rule switches: a fixed table of the program that turns rules of the game on and off by number.
#pragma once

#include <array>
#include <cstdint>

constexpr int kRuleSwitchCount = 52;

// The rule switches by number: what each one turns on.
enum KWTCRule : int {
  kRuleZonesOfControl = 1,           // Zones of control stop movers.
  kRuleZoneNeedsAttack = 2,          // A zone of control holds only where its troop can attack.
  kRuleFogOfWar = 3,                 // Fog of war; off, every camp sees every cell, and concealment needs it.
  kRuleSixSightLayers = 4,           // Six sight layers; off, every layer shares layer 0.
  kRuleOccupationSteps = 5,          // A building is occupied step by step, by occupation points.
  kRuleBasing = 6,                   // Aircraft and ships are based, land and are supplied in buildings.
  kRuleSupplyPhase = 7,              // The supply phase.
  kRuleSupplyCosts = 8,              // Supplies cost money and fuel.
  kRuleCoverConcealment = 10,        // A weapon's third concealment radius counts on cells whose terrain gives cover.
  kRuleFatigue = 11,                 // Fatigue.
  kRuleExperience = 12,              // Experience.
  kRulePlaceAnywhere = 13,           // New troops may be placed at any building, not only near the capital.
  kRuleRetreatToCapital = 14,        // A country's capital may be the target of a retreat.
  kRuleBuildingAttacks = 15,         // Buildings may be attacked; engineers work on them.
  kRuleStackingLayers = 17,          // Six stacking layers; off, every layer folds into layer 0.
  kRuleMerge = 18,                   // Troops may merge.
  kRuleSecondMove = 19,              // A troop that can move has a second movement allowance.
  kRuleStrayShots = 20,              // A shot from beyond the next cell may stray.
  kRuleSupportFire = 21,             // Support fire.
  kRuleFullDamage = 22,              // A side may deal full damage in a battle, by its experience.
  kRuleAttackAllies = 23,            // Allied troops and buildings may be attacked and occupied.
  kRuleOwnerlessRuins = 24,          // A destroyed building other than a capital belongs to nobody.
  kRuleOwnerlessOnElimination = 25,  // An eliminated country's buildings become ownerless.
  kRuleAircraftBaseAnywhere = 26,    // Aircraft may be based anywhere.
  kRuleCargoKeepsStrength = 27,      // Cargo keeps its strength unless the carrier falls below it.
  kRuleSplit = 28,                   // Troops may split.
  kRuleRefit = 29,                   // Refit.
  kRuleHitAnyCountry = 30,           // Building attacks and spread fire hit allied troops too.
  kRuleReactionZones = 31,           // Reaction zones and ambushes.
  kRuleProductionPhase = 33,         // The production phase.
  kRuleDestroyCapitals = 34,         // Capitals may be destroyed.
  kRulePlaceAtAllies = 39,           // New troops may be placed at allied buildings.
  kRuleShuffleTurnOrder = 43,        // The turn order is shuffled.
  kRuleProductionTurns = 45,         // Production takes turns and waits in its occupant slot.
  kRuleCellAttacks = 46,             // Attacks on cells.
  kRuleReinforce = 47,               // Buildings and trenches may be reinforced beyond their durability.
  kRuleRepair = 48,                  // Repair.
  kRuleKeepShuffledOrder = 49,       // A shuffled order is kept across the turn boundary.
  kRuleProductionLimit = 50,         // The production limit.
};

using KWTCRuleSwitchTable = std::array<std::uint8_t, kRuleSwitchCount>;

// The table built into the program (1 = on, 0 = off).
extern const KWTCRuleSwitchTable kRuleSwitches;

// Value of a rule in the table in force; 0 for a number outside 0-51.
std::uint8_t GetRuleSwitchValue(int rule);
// A rule is on when its value is above 0.
inline bool IsRuleSwitchOn(int rule) { return GetRuleSwitchValue(rule) > 0; }

// Replaces the table in force while it lives, so that a test can reach what the fixed table
// switches off; the previous table comes back on destruction. Overrides nest. Not for the game.
class KWTCRuleSwitchOverride {
 public:
  // Starts as a copy of the table in force.
  KWTCRuleSwitchOverride();
  explicit KWTCRuleSwitchOverride(const KWTCRuleSwitchTable& table);
  ~KWTCRuleSwitchOverride();
  KWTCRuleSwitchOverride(const KWTCRuleSwitchOverride&) = delete;
  KWTCRuleSwitchOverride& operator=(const KWTCRuleSwitchOverride&) = delete;

  // Changes one rule of the replacement table; a number outside 0-51 is ignored.
  void Set(int rule, std::uint8_t value);

 private:
  KWTCRuleSwitchTable table_;
  const KWTCRuleSwitchTable* previous_;
};
