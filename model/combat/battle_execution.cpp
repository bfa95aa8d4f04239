// The battle execution: a fight of the game's fight record from the stray shot to the results, and its spread hits.
#include <algorithm>

#include "model/combat/battle_display.h"
#include "model/combat/battle_request.h"
#include "model/combat/combat_detail.h"
#include "model/commands/command_detail.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/rule_switches.h"
#include "model/search/search_markers.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"

namespace {

// A ranged shot strays one time in n, n by the attacker's experience level.
constexpr int kStrayOdds[6] = {10, 20, 30, 50, 70, 100};
constexpr int kArmsFlagSpread = 0x04;
// Experience is counted in these steps, so a gain of 5 steps adds 50 points.
constexpr int kExperiencePerStep = 10;

int ExperienceLevelOf(const KWTCGameData& game, const KWTCFightSide& side) {
  return GetTroopExperienceLevelAt(side.country, side.troop, &game);
}

}  // namespace

namespace battle_detail {

// The record is needed for the cell and the layer, so the occupant entry is cleared before the
// troop is destroyed. The entry is cleared only when it names this very troop, so another troop
// holding that place stays on the map. A troop that is already gone is passed over.
void LeaveLayerAndDestroy(KWTCGameData& game, int country, int troop) {
  const KWTCTroop* record = game.FindTroop(country, troop);
  if (record == nullptr) return;
  const int layer = record->GetWeaponRecord(&game).layer;
  if (game.IsTroopOnLayer(record->column, record->row, layer, country, troop)) {
    game.SetOccupant(record->column, record->row, layer, 0, 0);
  }
  game.DestroyTroop(country, troop);
}

// Writes final strengths, not losses, so handing over the same list twice gives the same result.
// Troops that no longer exist are skipped, and negative values are stored as 0 because a troop's
// strengths are unsigned bytes.
void HandOverSpreadHits(KWTCGameData& game) {
  for (const KWTCSpreadHit& hit : game.spreadHits) {
    if (KWTCTroop* troop = game.FindTroop(hit.country, hit.troop)) {
      for (int i = 0; i < kMaxMachines; ++i)
        troop->strengths[i] = static_cast<std::uint8_t>(std::max(0, static_cast<int>(hit.strengths[i])));
    }
  }
}

}  // namespace battle_detail

using battle_detail::LeaveLayerAndDestroy;

// Fights the battle set up in fightRecord, which the caller must have filled. The attacker and
// defender references point into that record, so each SetDefender, ComputeRates or stray below
// changes what they show. Losses gather in the record's "after" values and in spreadHits, and
// reach the troops' own strengths only after the battle has been shown.
void KWTCGameData::ExecuteBattle() {
  KWTCFightRecord& record = fightRecord;
  KWTCFightSide& attacker = record.sides[kFightAttacker];
  KWTCFightSide& defender = record.sides[kFightDefender];
  KWTCScreenPort* port = GetScreenPort();
  // Cleared at the start so that only a stop or quit asked for during this battle is carried out
  // at its end.
  deferredStop = 0;
  deferredQuit = 0;
  battleRunning = 1;
  fullDamageFlags[0] = fullDamageFlags[1] = 0;
  spreadHits.clear();
  wipedTroops.clear();
  // Measured to the aimed cell before any stray, and used unchanged for the stray rule, the spread
  // rule and the display.
  const int distance = GetHexDistance(attacker.column, attacker.row, defender.column, defender.row);

  // 2. A building target hits the ground troop standing on it.
  int layer = kLayerGround;
  // Kept as a constant because SetDefender below may turn the building side into a troop side,
  // while the stray and the display still need to know what was aimed at.
  const bool buildingTarget = record.IsBuildingSide(kFightDefender);
  if (buildingTarget) {
    // Aiming at a building breaks a peace pact with the cell's owner before a shot is fired, so a
    // later stray does not spare it. Territory is stored as country plus one: 3 stands for country
    // 2, and 0 for no owner.
    if (attacker.owner >= 0 && HasPeacePactWithCellOwner(attacker.owner, defender.column, defender.row)) {
      const KWTCMapCell* cell = FindCell(defender.column, defender.row);
      if (cell != nullptr && cell->territory > 0) BreakPeacePact(attacker.owner, cell->territory - 1);
    }
    KWTCOccupantEntry entry{};
    if (GetOccupant(defender.column, defender.row, kLayerGround, entry) &&
        (IsFeatureOn(kRuleHitAnyCountry) || !IsAllied(attacker.owner, entry.country))) {
      // The attacker's armament was settled before the battle, so its slot is put back after
      // ChooseArms has picked arms for the new pairing. The rates come last because they must
      // match the restored slot.
      const int slot = attacker.slot;
      record.SetDefender(entry.country, entry.troop, this);
      record.ChooseArms(this);
      attacker.slot = static_cast<std::int16_t>(slot);
      record.ComputeRates(this);
    }
  } else if (const KWTCTroop* target = FindTroop(defender.country, defender.troop)) {
    layer = target->GetWeaponRecord(this).layer;
  }

  // 3. A user defender may choose its counter arms.
  if (options.selArms != 0 && record.IsTroopSide(kFightDefender) && defender.slot >= 0 &&
      IsUserCountry(defender.owner) && port != nullptr) {
    // An answer of 0 means no counter fire, marked by slot -1. The rates are computed again either
    // way, as the panel may have changed the record.
    if (port->RunAttackArmsPanel(record, false, 3) == 0) defender.slot = -1;
    record.ComputeRates(this);
    port->BringMainWindowToFront();
  }

  // 4. A ranged shot may stray onto a neighbour of the target.
  bool strayed = false;
  bool strayHidden = false;
  if (distance > 1 && IsFeatureOn(kRuleStrayShots) && record.IsTroopSide(kFightAttacker)) {
    // The level is clamped because it indexes kStrayOdds: level 0 strays on one draw in 10, level
    // 5 on one in 100.
    const int level = std::clamp(ExperienceLevelOf(*this, attacker), 0, 5);
    if (Random(0, kStrayOdds[level] - 1) == 0) {
      strayed = true;
      defender.aimed = 0;
      const int viewer = GetPlayerCountry();
      // Worked out before the defender is replaced, since it asks whether the viewer saw the troop
      // aimed at. For a building target only the sight of the attacker counts.
      strayHidden = viewer >= 0 && viewer < kCountryCount &&
                    !IsTroopVisible(viewer, attacker.country, attacker.troop) &&
                    (buildingTarget || !IsTroopVisible(viewer, defender.country, defender.troop));
      // The search starts in a random direction and takes the first neighbour that lies on the
      // map. From 4 the order is 4, 5, 0, 1, 2, 3; at the map's edge the directions leading off it
      // are skipped.
      const int from = Random(0, 5);
      for (int turn = 0; turn < kHexDirectionCount; ++turn) {
        const KWTCHexPos cell =
            GetNeighbourHex(command_detail::MapSizeOf(*this), defender.column, defender.row, (from + turn) % 6);
        if (cell.column < 0) continue;
        const int oldCountry = defender.country;
        const int oldTroop = defender.troop;
        KWTCOccupantEntry entry{};
        // A troop is hit only if it stands on the layer aimed at and its weapon belongs to that
        // layer; the old target itself does not count. It had no time to choose arms, so it gets
        // slot -1 and cannot answer.
        if (GetOccupant(cell.column, cell.row, layer, entry) &&
            !(entry.country == oldCountry && entry.troop == oldTroop) &&
            GetTroop(entry.country, entry.troop).GetWeaponRecord(this).layer == layer) {
          record.SetDefender(entry.country, entry.troop, this);
          defender.slot = -1;
          defender.aimed = 0;
          defender.column = cell.column;
          defender.row = cell.row;
          record.ComputeRates(this);
        } else {
          // Nobody is there to be hit: country -1 marks the empty cell, which the display still
          // shows.
          defender.country = -1;
          defender.slot = -1;
          defender.column = cell.column;
          defender.row = cell.row;
          // For a building target the troop field holds the cell packed as column plus 256 times
          // row, so column 3, row 2 gives 515.
          if (buildingTarget) defender.troop = static_cast<std::int16_t>(cell.column + cell.row * 256);
        }
        break;
      }
    }
  }

  // 5. Full damage by experience.
  if (IsFeatureOn(kRuleFullDamage)) {
    for (int side = 0; side < kFightSideCount; ++side) {
      if (!record.IsTroopSide(side)) continue;
      const int level = ExperienceLevelOf(*this, record.sides[side]);
      // The chance is 5 percent at level 0 and rises by 5 per level, reaching 30 percent at level
      // 5.
      fullDamageSides[side] = Random(0, 99) < 5 * (level + 1);
    }
  } else {
    fullDamageSides[0] = fullDamageSides[1] = false;
  }

  // 6-9. The prediction, then the first and the second striker fire.
  record.Simulate(this);
  // The attacker goes first unless it strikes second. When neither side strikes second the
  // attacker is still handled first, but the fire counts as simultaneous.
  const int first = record.StrikesSecond(kFightAttacker) ? kFightDefender : kFightAttacker;
  const int second = 1 - first;
  int shots[kFightSideCount] = {0, 0};
  const bool firstIsTroop = record.IsTroopSide(first);
  const bool secondIsTroop = record.IsTroopSide(second);
  if (firstIsTroop && secondIsTroop && record.sides[first].attack > 0) {
    shots[first] = ApplyFire(first, fullDamageSides[first]);
    // Only a side that truly strikes second answers with its survivors. If 10 units lose 4, it
    // fires with 6; in a simultaneous exchange it keeps its 10.
    if (record.StrikesSecond(second))
      record.sides[second].units = static_cast<std::int16_t>(record.CountUnitsAfter(second));
  }
  // At a distance of 1 only weapons of layers 0 to 2 spread their hits; from 2 cells on, the layer
  // does not matter. The slot is tested before the arms flags are read, since -1 means no
  // armament.
  const auto spreadRule = [&]() {
    const KWTCWeapon& weapon = GetWeapon(attacker.weapon);
    return attacker.slot >= 0 && (distance > 1 || weapon.layer <= 2) &&
           (weapon.GetArmsFlags(attacker.slot, this) & kArmsFlagSpread) != 0;
  };
  bool spread = false;
  // An attacker that fires first spreads its hits before the answer, so its own losses do not
  // reduce them. An attacker that fires second does so further down, after the answering shots,
  // and only if it has units left.
  if (first == kFightAttacker && record.IsTroopSide(kFightAttacker) && spreadRule()) {
    FireSpread(layer);
    spread = true;
  }
  if (secondIsTroop && firstIsTroop && record.sides[second].attack > 0) {
    shots[second] = ApplyFire(second, fullDamageSides[second]);
  }
  if (first == kFightDefender && record.IsTroopSide(kFightAttacker) && record.CountUnitsAfter(kFightAttacker) > 0 &&
      spreadRule()) {
    FireSpread(layer);
    spread = true;
  }

  // 10. Experience, for a fight against a troop.
  if (IsFeatureOn(kRuleExperience) && record.IsTroopSide(kFightDefender) && record.IsTroopSide(kFightAttacker)) {
    const int la = ExperienceLevelOf(*this, attacker);
    const int ld = ExperienceLevelOf(*this, defender);
    const int attackerLost = record.CountUnitsBefore(kFightAttacker) - record.CountUnitsAfter(kFightAttacker);
    const int defenderLost = record.CountUnitsBefore(kFightDefender) - record.CountUnitsAfter(kFightDefender);
    const bool attackerWiped = record.CountUnitsAfter(kFightAttacker) == 0;
    const bool defenderWiped = record.CountUnitsAfter(kFightDefender) == 0;
    // Each side gains 5 steps for fighting, more for each enemy unit destroyed when the enemy is
    // more experienced, and 5 for wiping it out. Attacker level 1 against defender level 3 with 4
    // units destroyed: 10 * (5 + 3 * 4) = 170, or 220 if that wiped the defender out.
    int attackerGain = kExperiencePerStep * (5 + (std::max(0, ld - la) + 1) * defenderLost + (defenderWiped ? 5 : 0));
    int defenderGain = kExperiencePerStep * (5 + (std::max(0, la - ld) + 1) * attackerLost + (attackerWiped ? 5 : 0));
    // Units that survived beyond the prediction earn a step each, at most 3. With 7 left where 5
    // were predicted, the side gains 20 more.
    const int attackerSaved = record.CountUnitsAfter(kFightAttacker) - record.CountUnitsSimulated(kFightAttacker);
    const int defenderSaved = record.CountUnitsAfter(kFightDefender) - record.CountUnitsSimulated(kFightDefender);
    if (attackerSaved > 0) attackerGain += kExperiencePerStep * std::min(3, attackerSaved);
    if (defenderSaved > 0) defenderGain += kExperiencePerStep * std::min(3, defenderSaved);
    attacker.experienceAfter =
        static_cast<std::int16_t>(std::min(attacker.experienceAfter + attackerGain, kMaxExperience));
    defender.experienceAfter =
        static_cast<std::int16_t>(std::min(defender.experienceAfter + defenderGain, kMaxExperience));
  }

  // 11. The viewer sees the battle; without the map animations of its end (12) the spread hits land
  // and the troops they wiped out are destroyed here.
  KWTCBattleOutcome outcome;
  outcome.buildingTarget = buildingTarget;
  outcome.strayed = strayed;
  outcome.strayHidden = strayHidden;
  outcome.spread = spread;
  outcome.distance = distance;
  outcome.order = first == kFightDefender                ? kBattleOrderDefenderFirst
                  : record.StrikesSecond(kFightDefender) ? kBattleOrderAttackerFirst
                                                         : kBattleOrderEqual;
  outcome.shots[0] = shots[0];
  outcome.shots[1] = shots[1];
  // ShowBattle answers true only when it has handed over the hits and destroyed the wiped out
  // troops itself. On false, even after a battle scene or result panel, that work is done here, so
  // it happens on every path.
  if (port == nullptr || !battle_detail::ShowBattle(*this, *port, outcome)) {
    battle_detail::HandOverSpreadHits(*this);
    for (const KWTCSpreadHit& wiped : wipedTroops) LeaveLayerAndDestroy(*this, wiped.country, wiped.troop);
  }

  // 13. Results.
  for (int side = 0; side < kFightSideCount; ++side) record.ApplyResult(side, this);
  // The acting troop is not destroyed here while actingFlag is set, even with no units left.
  if (record.IsTroopSide(kFightDefender) && record.CountUnitsAfter(kFightDefender) == 0 &&
      !(defender.country == actingCountry && defender.troop == actingTroop && actingFlag != 0)) {
    LeaveLayerAndDestroy(*this, defender.country, defender.troop);
  }
  if (record.IsTroopSide(kFightAttacker) && record.CountUnitsAfter(kFightAttacker) == 0 &&
      record.IsTroopSide(kFightDefender)) {
    lastAttacker = static_cast<std::uint8_t>(defender.owner);
  }

  // 14. Diplomacy.
  if (!strayed && defender.country >= 0 && defender.country < kCountryCount && attacker.owner >= 0 &&
      attacker.owner < kCountryCount) {
    // Firing on an ally costs the attacker all its alliances; otherwise an existing peace pact
    // with the defender is broken. A stray shot has no such consequence, as its victim was not the
    // one aimed at.
    if (IsAllied(attacker.owner, defender.owner)) {
      LeaveAllAlliances(attacker.owner);
    } else if (HasPeacePact(attacker.owner, defender.owner)) {
      BreakPeacePact(attacker.owner, defender.owner);
    }
  }

  // 15. A stop or a quit pressed meanwhile takes effect now.
  battleRunning = 0;
  // The messages below are posted, not sent, so they are handled once control is back in the
  // message loop and not in the middle of this function.
  HWND mainWindow = port != nullptr ? port->GetMainWindow() : nullptr;
  if (deferredStop != 0) {
    deferredStop = 0;
    if (phaseDelegated != 0) {
      phaseDelegated = 0;
      if (mainWindow != nullptr) {
        PostMessageA(mainWindow, KWTM_Undelegate, 0, 0);
        PostMessageA(mainWindow, KWTM_CloseThinkProgress, 0, 0);
      }
    } else {
      RequestThinkInterrupt();
      if (port != nullptr) port->PostThinkWindowStop();
    }
  }
  if (deferredQuit != 0) {
    deferredQuit = 0;
    if (mainWindow != nullptr) PostMessageA(mainWindow, KWTM_Quit, 0, 0);
  }
}

// Fires the attacker's arms at the troops on the six cells around the defender's cell, which after
// a stray is the cell really hit. The results go into spreadHits and wipedTroops for the end of
// the battle. Only troops whose weapon is on the given layer are hit, and the attacker's allies
// are spared unless kRuleHitAnyCountry is on.
void KWTCGameData::FireSpread(int layer) {
  const KWTCFightSide& attacker = fightRecord.sides[kFightAttacker];
  const KWTCFightSide& target = fightRecord.sides[kFightDefender];
  std::vector<KWTCOccupantEntry> troops;
  for (int direction = 0; direction < kHexDirectionCount; ++direction) {
    const KWTCHexPos cell = GetNeighbourHex(command_detail::MapSizeOf(*this), target.column, target.row, direction);
    if (cell.column < 0) continue;
    troops.clear();
    ListTroopsAt(cell.column, cell.row, troops);
    for (const KWTCOccupantEntry& entry : troops) {
      if (!IsFeatureOn(kRuleHitAnyCountry) && IsAllied(attacker.owner, entry.country)) continue;
      const KWTCTroop& troop = GetTroop(entry.country, entry.troop);
      if (troop.GetWeaponRecord(this).layer != layer) continue;
      // Each troop gets a fight record of its own with a copy of the attacker, so the rates and
      // losses of the main battle stay untouched.
      KWTCFightRecord local{};
      local.sides[kFightAttacker] = attacker;
      local.SetDefender(entry.country, entry.troop, this);
      local.ComputeAttackerRates(this);
      const KWTCFightSide& a = local.sides[kFightAttacker];
      if (a.attack <= 0) continue;
      KWTCFightSide& d = local.sides[kFightDefender];
      const int rate = GetHitRate(local, kFightAttacker, true, this);
      // Every troop faces the full number of shots, not a share: 6 units with 2 mounts fire 12 at
      // each. The units are those in the fight record, so an attacker that struck second fires
      // with its survivors.
      const int shotCount = a.units * a.mounts;
      for (int shot = 0; shot < shotCount; ++shot) {
        if (Random(0, 99) >= rate) continue;
        for (int step = 0; step < kFightStrengthCount; ++step) {
          // Shots are spread over the machines in turn, and one whose machine is already at 0
          // passes to the next, wrapping past the last. Shot 0 starts at machine 0 and moves to
          // machine 1 if that one is gone, so no hit is wasted while a machine stands.
          const int machine = (shot + step) % kFightStrengthCount;
          if (d.strengthsAfter[machine] <= 0) continue;
          d.strengthsAfter[machine] =
              static_cast<std::int16_t>(std::max(0, d.strengthsAfter[machine] - a.damagePerHit));
          break;
        }
      }
      const bool wiped = local.CountUnitsAfter(kFightDefender) == 0;
      // Wiped out troops are only listed here. They stay on the map until the display or
      // ExecuteBattle destroys them, and the display needs their cells until then.
      if (wiped) wipedTroops.push_back({entry.country, entry.troop, {}});
      if (IsFeatureOn(kRuleExperience)) {
        d.experienceAfter = static_cast<std::int16_t>(std::min(d.experienceAfter + kExperiencePerStep, kMaxExperience));
      }
      KWTCSpreadHit hit{entry.country, entry.troop, {}};
      for (int i = 0; i < kFightStrengthCount; ++i) hit.strengths[i] = d.strengthsAfter[i];
      if (!wiped) {
        // The record keeps its old strengths until the hits are handed over with the others.
        KWTCTroop& record = GetTroop(entry.country, entry.troop);
        // ApplyResult writes the other results, such as experience, at once, but it also
        // overwrites the strengths, so these are saved and put back.
        std::uint8_t before[kMaxMachines];
        std::copy(std::begin(record.strengths), std::end(record.strengths), before);
        local.ApplyResult(kFightDefender, this);
        std::copy(std::begin(before), std::end(before), record.strengths);
      }
      spreadHits.push_back(hit);
    }
  }
}

// Does nothing if the new troop has no units, if no interceptor was found at the split cell or if
// the interceptor is gone. The fight is built in a local record and copied to fightRecord only
// once confirmed, so a refusal leaves the game's record alone.
void KWTCGameData::InterceptSplitTroop(int country, int troop) {
  const KWTCTroop* record = FindTroop(country, troop);
  if (record == nullptr || record->CountUnits() == 0 || interception.foundAtSplitCell == 0) return;
  const KWTCTroop* interceptor = FindTroop(interception.country, interception.troop);
  if (interceptor == nullptr) return;
  KWTCFightRecord fight{};
  fight.SetAttacker(interception.country, interception.troop, interceptor->column, interceptor->row, false, this);
  fight.SetDefender(country, troop, this);
  fight.ChooseArms(this);
  // As any intercepted troop, the new troop cannot answer.
  fight.sides[kFightDefender].slot = -1;
  // Follows the change of slot, so the rates are those of a defender that does not fire back.
  fight.ComputeRates(this);
  if (!ConfirmInterception(fight)) return;
  fightRecord = fight;
  KWTCScreenPort* port = GetScreenPort();
  if (IsUserCountry(country) && port != nullptr) port->ShowEventMessage(6, country, troop);
  ExecuteBattle();
}

// The interception goes ahead unasked when the option is off, when there is no screen, or when the
// interceptor's country is not a user's. The panel may change the record, so callers must fight
// with the same record they passed in.
bool KWTCGameData::ConfirmInterception(KWTCFightRecord& record) {
  KWTCScreenPort* port = GetScreenPort();
  if (options.askIntercept == 0 || port == nullptr || !IsUserCountry(interception.country)) return true;
  // The interception question of the arms panel; its answer also keeps the armament chosen there.
  const bool intercept = port->RunAttackArmsPanel(record, false, 1) != 0;
  port->BringMainWindowToFront();
  return intercept;
}

void KWTCGameData::ExecuteAreaAttack(int country, int troop, int column, int row, int slot) {
  const KWTCTroop* attacker = FindTroop(country, troop);
  if (attacker == nullptr) return;
  const KWTCWeapon& weapon = attacker->GetWeaponRecord(this);
  KWTCScreenPort* port = GetScreenPort();
  const int viewer = GetPlayerCountry();

  // 1. The battle scene shows the blast to a viewer who sees the attacker.
  const bool shown = port != nullptr && port->IsMainWindowShown() && viewer >= 0 && viewer < kCountryCount &&
                     IsTroopVisible(viewer, country, troop) && options.showFight != 0 && options.fightOnReal != 0;
  // The answer is fixed before the blast, so the map animation at the end does not depend on
  // whether the attacker can still be seen by then.
  if (shown) {
    battleRequest = KWTCBattleRequest{};
    KWTCRealFightSide& side = battleRequest.sides[0];
    side.country = country;
    side.icon = weapon.GetIconIndex(this);
    side.weapon = weapon.id;
    side.layer = weapon.layer;
    side.name = attacker->name;
    side.slot = slot;
    if (const KWTCMapCell* cell = FindCell(attacker->column, attacker->row)) side.terrain = cell->GetEffectiveTerrain();
    // Before and after are equal, so the scene shows no losses for the attacker.
    side.unitsBefore = side.unitsAfter = attacker->CountUnits();
    side.shots = slot >= 0 && slot < kArmsSlotCount ? weapon.GetArmsMountCount(slot) : 0;
    side.mounts = side.shots;
    side.order = kBattleOrderEqual;
    side.distance = 1;
    side.weather = progress->weather;
    side.night = IsNight() ? 1 : 0;
    side.noTarget = 1;
    side.unit = &realFightUnits.GetRecord(weapon.id);
    // The second side is a copy of the attacker turned into an unknown one without arms, standing
    // on the target cell's terrain.
    battleRequest.sides[1] = side;
    battleRequest.sides[1].country = kUnknownSideCountry;
    battleRequest.sides[1].slot = -1;
    if (const KWTCMapCell* cell = FindCell(column, row)) battleRequest.sides[1].terrain = cell->GetEffectiveTerrain();
    PlayBattleScene(*port);
  }

  // 2-4. Every troop of the affected layers within two cells is wiped out, the attacker's own too.
  // An attacker inside its own blast only loses its machines here: its order goes on with the record
  // and removes it afterwards.
  std::vector<KWTCHexPos> area;
  KWTCHexCollector cells(area, this);
  cells.Scan(column, row, 2);
  bool affected[kLayerCount] = {false, false, true, true, true, false};
  if (slot >= 0 && slot < kArmsSlotCount) {
    // A valid slot narrows the blast to those of layers 2 to 4 that its arms can attack. Without
    // one all three are affected; layers 0, 1 and 5 are spared either way.
    for (int layer = 2; layer <= 4; ++layer) affected[layer] = weapon.GetArmsAttack(slot, layer, this) != 0;
  }
  std::vector<KWTCOccupantEntry> troops;
  for (const KWTCHexPos& cell : area) {
    // The list is a separate copy of the cell's troops, so destroying them inside the loop does
    // not disturb it. It is emptied for each cell so that no troop is handled twice.
    troops.clear();
    ListTroopsAt(cell.column, cell.row, troops);
    for (const KWTCOccupantEntry& entry : troops) {
      KWTCTroop& hit = GetTroop(entry.country, entry.troop);
      const int layer = hit.GetWeaponRecord(this).layer;
      if (layer < 0 || layer >= kLayerCount || !affected[layer]) continue;
      hit.SetUnitStrengths(entry.country, nullptr, country, this);
      // The attacker's record must outlive this loop, because the attacker and weapon references
      // are still used.
      if (entry.country != country || entry.troop != troop) LeaveLayerAndDestroy(*this, entry.country, entry.troop);
    }
  }
  // 5. Buildings fall, the ground is laid waste and trenches are filled in.
  for (const KWTCHexPos& cell : area) {
    const KWTCCellOccupancy* occupancy = FindOccupancy(cell.column, cell.row);
    if (occupancy != nullptr && FindBuildingAt(cell.column, cell.row) != nullptr) {
      // The occupancy stores the building's index plus one, so 5 means building 4.
      const int index = occupancy->building - 1;
      DestroyBuilding(index, GetBuilding(index).owner, country, troop);
    }
    KWTCMapCell* ground = FindCell(cell.column, cell.row);
    if (ground == nullptr) continue;
    ground->Devastate(terrains);
    // Tested after Devastate, so it looks at the terrain as the blast left it. Trenches in a cell
    // with a river are left as they are.
    if (ground->terrain == kTerrainTrench && !ground->HasRiver()) {
      RemoveTerrainFeature(cell.column, cell.row, kTerrainWasteland);
    }
  }
  // 6.
  if (shown && options.mapOnBombAnim != 0) port->AnimateBlastList(area.data(), static_cast<int>(area.size()));
}
