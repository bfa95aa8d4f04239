// Showing a fought battle to the viewing country: which sides' cells it may see, the exchange on the map, the
// stray notice, the battle scene or the simple result panel, and the blasts and strikes of the battle's end.
#include "model/combat/battle_display.h"

#include <algorithm>
#include <vector>

#include "model/combat/battle_request.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"
#include "model/weapons/weapon.h"

namespace {

constexpr int kAbsentColumn = 0xFFFF;
constexpr int kEventStrayShot = 5;

// The sides whose cells the viewer is shown.
struct TakenCells {
  bool side[kFightSideCount] = {false, false};
  bool Any() const { return side[kFightAttacker] || side[kFightDefender]; }
};

// The defender is the one the attacker aimed at and the viewer is on the attacker's side, so it knows the target.
bool IsAimedForViewer(const KWTCGameData& game, const KWTCFightRecord& record, int viewer) {
  return record.sides[kFightDefender].aimed != 0 && game.IsAllied(viewer, record.sides[kFightAttacker].owner);
}

bool SeesSide(const KWTCGameData& game, const KWTCFightRecord& record, int side, int viewer) {
  const KWTCFightSide& s = record.sides[side];
  return record.IsTroopSide(side) && game.IsTroopVisible(viewer, s.country, s.troop);
}

TakenCells TakeCells(const KWTCGameData& game, const KWTCFightRecord& record, bool buildingTarget, int viewer) {
  TakenCells taken;
  for (int side = 0; side < kFightSideCount; ++side) {
    taken.side[side] = record.sides[side].country == -1 ||
                       (side == kFightDefender && IsAimedForViewer(game, record, viewer)) ||
                       SeesSide(game, record, side, viewer);
  }
  if (buildingTarget) {
    // A building is always in sight; a troop standing on it only when seen there. Without the
    // attacker's cell the building alone shows nothing.
    const bool troop = record.IsTroopSide(kFightDefender);
    taken.side[kFightDefender] = !troop || SeesSide(game, record, kFightDefender, viewer);
    if (!taken.side[kFightAttacker] && !troop) taken.side[kFightDefender] = false;
  }
  return taken;
}

// The descriptor of one side for the battle scene.
void FillSideRequest(const KWTCGameData& game, const KWTCFightRecord& record, int side,
                     const KWTCBattleOutcome& outcome, KWTCRealFightSide& out) {
  const KWTCFightSide& s = record.sides[side];
  const KWTCTroop* troop = game.FindTroop(s.country, s.troop);
  out = KWTCRealFightSide{};
  out.country = s.owner;
  if (troop != nullptr) {
    const KWTCWeapon& weapon = troop->GetWeaponRecord(&game);
    out.icon = weapon.GetIconIndex(&game);
    out.weapon = weapon.id;
    out.layer = weapon.layer;
    out.name = troop->name;
    out.unit = &game.realFightUnits.GetRecord(weapon.id);
  }
  out.slot = s.slot;
  if (const KWTCMapCell* cell = game.FindCell(s.column, s.row)) {
    // A railway gun or an armoured train fights on its rails, out in the open.
    const int type = troop != nullptr ? troop->GetWeaponRecord(&game).weaponType : -1;
    const bool onRails = (type == kWeaponTypeRailwayGun || type == kWeaponTypeArmouredTrain) && cell->HasRail() &&
                         game.FindBuildingAt(s.column, s.row) == nullptr;
    out.terrain = onRails ? kTerrainRail : cell->GetEffectiveTerrain();
  }
  out.unitsBefore = record.CountUnitsBefore(side);
  out.unitsAfter = record.CountUnitsAfter(side);
  out.fullDamage = game.fullDamageFlags[side];
  out.shots = outcome.shots[side];
  out.order = outcome.order;
  out.distance = outcome.distance;
  out.weather = game.progress->weather;
  out.night = game.IsNight() ? 1 : 0;
  out.mounts = s.mounts;
}

void FillRequest(KWTCGameData& game, const TakenCells& taken, const KWTCBattleOutcome& outcome, int viewer) {
  const KWTCFightRecord& record = game.fightRecord;
  KWTCBattleRequest& request = game.battleRequest;
  request = KWTCBattleRequest{};
  const bool building = record.IsBuildingSide(kFightDefender);
  FillSideRequest(game, record, kFightAttacker, outcome, request.sides[0]);
  // A building is shown as the attacker's mirror image, unknown, with nothing to hit.
  FillSideRequest(game, record, building ? kFightAttacker : kFightDefender, outcome, request.sides[1]);
  if (building) request.sides[0].noTarget = request.sides[1].noTarget = 1;
  const bool defenderKnown = IsAimedForViewer(game, record, viewer) || SeesSide(game, record, kFightDefender, viewer);
  for (int side = 0; side < kFightSideCount; ++side) {
    const bool unknown =
        outcome.strayed || !taken.side[side] || (side == kFightDefender && (building || !defenderKnown));
    if (unknown) request.sides[side].country = kUnknownSideCountry;
  }
}

// The spread hits land; the defender's record carries its own damage while the hit cells are redrawn.
void ShowSpreadHits(KWTCGameData& game, KWTCScreenPort& port) {
  const KWTCFightSide& defender = game.fightRecord.sides[kFightDefender];
  KWTCTroop* shown =
      game.fightRecord.IsTroopSide(kFightDefender) ? game.FindTroop(defender.country, defender.troop) : nullptr;
  std::uint8_t kept[kMaxMachines] = {};
  if (shown != nullptr) {
    std::copy(std::begin(shown->strengths), std::end(shown->strengths), kept);
    for (int i = 0; i < kMaxMachines; ++i)
      shown->strengths[i] = static_cast<std::uint8_t>(std::clamp<int>(defender.strengthsAfter[i], 0, 255));
  }
  battle_detail::HandOverSpreadHits(game);
  std::vector<KWTCHexPos> cells;
  for (const KWTCSpreadHit& hit : game.spreadHits) {
    const KWTCTroop* troop = game.FindTroop(hit.country, hit.troop);
    if (troop == nullptr) continue;
    const KWTCHexPos cell{troop->column, troop->row};
    if (std::find_if(cells.begin(), cells.end(),
                     [&](const KWTCHexPos& c) { return c.column == cell.column && c.row == cell.row; }) != cells.end())
      continue;
    cells.push_back(cell);
    port.RedrawHex(cell.column, cell.row);
  }
  // The fight's results are written with the others, from the fight record.
  if (shown != nullptr) std::copy(std::begin(kept), std::end(kept), shown->strengths);
}

}  // namespace

namespace battle_detail {

bool ShowBattle(KWTCGameData& game, KWTCScreenPort& port, const KWTCBattleOutcome& outcome) {
  const KWTCFightRecord& record = game.fightRecord;
  const KWTCFightSide& attacker = record.sides[kFightAttacker];
  const KWTCFightSide& defender = record.sides[kFightDefender];
  const KWTCGameOptions& options = game.options;
  const int viewer = game.GetPlayerCountry();
  const bool users =
      options.fightOfAll != 0 || game.IsUserCountry(attacker.owner) || game.IsUserCountry(defender.owner);
  if (!users || !port.IsMainWindowShown() || outcome.strayHidden || viewer < 0 || viewer >= kCountryCount) return false;
  const TakenCells taken = TakeCells(game, record, outcome.buildingTarget, viewer);
  if (!taken.Any()) return false;

  // The two cells fire at each other; after a stray the aimed cell is not the one hit.
  if (options.mapOnBombAnim != 0 || options.movingFight != 0) {
    const bool from = taken.side[kFightAttacker];
    const bool to = taken.side[kFightDefender] && !outcome.strayed;
    if (from || to) {
      port.AnimateExchange(from ? attacker.column : kAbsentColumn, from ? attacker.row : 0,
                           to ? defender.column : kAbsentColumn, to ? defender.row : 0);
    }
  }

  if (outcome.strayed && options.showSwerve != 0 && game.IsTroopVisible(viewer, attacker.country, attacker.troop)) {
    port.ShowEventMessage(kEventStrayShot, attacker.country, attacker.troop);
    if (game.computerOrder != 0) port.BringMainWindowToFront();
  }

  if (options.showFight != 0 && (record.IsBuildingSide(kFightDefender) || record.IsTroopSide(kFightDefender))) {
    if (options.fightOnReal != 0) {
      FillRequest(game, taken, outcome, viewer);
      game.PlayBattleScene(port);
    } else {
      port.RunBattleResultPanel();
      if (game.computerOrder != 0) port.BringMainWindowToFront();
    }
  }

  if (options.mapOnBombAnim == 0) return false;
  if (outcome.spread && taken.side[kFightDefender]) port.AnimateAreaBlast(defender.column, defender.row);
  ShowSpreadHits(game, port);
  for (int side = 0; side < kFightSideCount; ++side) {
    const KWTCFightSide& s = record.sides[side];
    if (taken.side[side] && record.IsTroopSide(side) && record.CountUnitsAfter(side) == 0)
      port.AnimateStrike(s.column, s.row, s.country, s.troop);
  }
  if (outcome.strayed && !outcome.spread && (taken.side[kFightDefender] || record.IsTroopSide(kFightDefender)))
    port.AnimateExplosion(defender.column, defender.row, false);
  for (const KWTCSpreadHit& wiped : game.wipedTroops) {
    const KWTCTroop* troop = game.FindTroop(wiped.country, wiped.troop);
    if (troop == nullptr) continue;
    if (game.IsTroopVisible(viewer, wiped.country, wiped.troop))
      port.AnimateStrike(troop->column, troop->row, wiped.country, wiped.troop);
    LeaveLayerAndDestroy(game, wiped.country, wiped.troop);
  }
  return true;
}

}  // namespace battle_detail
