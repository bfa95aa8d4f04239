// The battle scene's set-up: the side states from the two hand-over records, the figures' kills, hits and
// targets, the brightness and the scene kinds.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "battle/real_fight_scene.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/map/terrain.h"
#include "model/weapons/weapon.h"
#include "platform/crt_rand.h"

namespace {

// Turns the two hand-over records of a fight into a script: which figures stand, whom they aim at,
// which shots kill and which figures fall. SetUpSides copies both records first, because
// backgrounds and targets depend on the opposite side, and then fills each side's figures. Scene
// kinds, kills, dropped shots and leftover losses follow in that order, each step reading what the
// ones before it wrote into the shared side states. Losses are taken from the records, not from
// the side states, so a building target is written back into its record before anything counts it.
constexpr int kFormationDepth[kRealFightFigures] = {0, 3, 7, 1, 4, 8, 2, 5, 9, 6};
constexpr int kRammingEffect = 57;
constexpr int kUnitsOfBuilding = 10;

// Takes zero-based background numbers, that is, terrain minus 1: terrain 15 arrives as 14 and
// becomes 50. Numbers without a variant pass through, and no result is itself a case, so applying
// it twice does no harm.
int WaterVariant(int number) {
  switch (number) {
    case 14:
      return 50;
    case 15:
      return 54;
    case 27:
      return 51;
    case 28:
      return 53;
    case 29:
    case 42:
    case 43:
      return 52;
    case 38:
      return 55;
    case 39:
      return 56;
    default:
      return number;
  }
}

int RailVariant(int number) {
  // Backgrounds 30-41 move to 62-73; the three single cases below fill 61, 74 and 75 around them.
  if (number >= 30 && number <= 41) return number + 32;
  if (number == 43) return 75;
  if (number == 47) return 61;
  if (number == 48) return 74;
  return number;
}

// The weapon's movement type cannot enter shallows.
bool CannotWade(const KWTCRealFightScene& scene, int weaponId) {
  const KWTCGameState* game = RealFightGame(scene);
  if (game == nullptr) return false;
  const KWTCWeapon& weapon = game->GetWeapon(weaponId);
  // The terrain list may be shorter than the constant expects; the weapon then counts as able to
  // wade, as it does without a game or with a movement type out of range.
  if (kTerrainShoal >= static_cast<int>(game->terrains.size())) return false;
  const KWTCTerrain& shallows = game->terrains[kTerrainShoal];
  return weapon.moveType < kMoveTypeCount && shallows.moveCosts[weapon.moveType] == 0;
}

// The side comes in with its own terrain as background, set by CopyRecord, and keeps it when no
// branch matches. The first match wins, so the order of the tests matters.
void PickBackground(KWTCRealFightScene& scene, const KWTCRealFightSide* records, int s) {
  KWTCRealFightSideState& side = scene.sides[s];
  const KWTCRealFightSideState& other = scene.sides[1 - s];
  const int otherTerrain = records[1 - s].terrain - 1;
  if (side.IsAirSide()) {
    if (other.IsAirSide()) {
      side.background = kBackgroundSky;
    } else if (other.IsSeaSide() && IsOneOf(side.effectKind, {17, 18})) {
      side.background = 52;
    } else if (other.IsSeaSide() && IsOneOf(side.effectKind, {20, 22, 23})) {
      side.background = kBackgroundSky;
    } else if (side.effectKind == 24) {
      // The aircraft is shown over the water of the side it attacks, so the number comes from the
      // other record and not from its own terrain.
      side.background = WaterVariant(otherTerrain);
    }
  } else if (side.IsGroundSide()) {
    // The railway types are tested before the effect kind: such a weapon gets its rail variant
    // even when effect 58 or the shoal rule would also fit.
    const int type = real_fight_setup::WeaponTypeOf(scene, side.weaponId);
    if (type == kWeaponTypeRailwayGun || type == kWeaponTypeArmouredTrain) {
      side.background = RailVariant(side.background);
    } else if (side.effectKind == 58) {
      side.background = WaterVariant(otherTerrain);
    } else if (records[s].terrain == kTerrainShoal && CannotWade(scene, side.weaponId)) {
      side.background = 6;
    }
  } else if (side.layer == 4) {
    side.background = WaterVariant(side.background);
  } else if (side.IsSubmergedSide()) {
    const int own = side.effectKind, theirs = other.effectKind;
    // Three effects of the other side put the view under water whatever this side uses. Otherwise
    // both must qualify: own effect 36 against a submerged side with effect 0 is under water,
    // against a surface ship with effect 0 it is not.
    const bool underWater =
        theirs == 40 || theirs == 24 || theirs == 38 ||
        (IsOneOf(own, {0, 36, 37, 41}) && (IsOneOf(theirs, {36, 37, 41}) || (theirs == 0 && other.IsSubmergedSide())));
    side.background = underWater ? kBackgroundUnderWater : WaterVariant(side.background);
  }
}

void SetUpFigures(KWTCRealFightScene& scene, const KWTCRealFightSide* records, int s) {
  KWTCRealFightSideState& side = scene.sides[s];
  const KWTCRealFightSideState& other = scene.sides[1 - s];
  const int before = records[s].unitsBefore;
  const int otherBefore = records[1 - s].unitsBefore;
  const bool single = real_fight_setup::IsSingleFigure(side);
  for (int j = 0; j < kRealFightFigures; ++j) {
    // A side of 4 units has figures 0-3 present. This holds for a single large figure too,
    // although only its figure 0 gets life.
    side.present[j] = j < before ? 1 : 0;
    side.positionX[j] = side.positionY[j] = kRealFightUnset;
    side.life[j] = 0;
    side.destroyedAt[j] = side.struckAt[j] = -1;
    side.fallsWith[j] = -1;
    side.moveMarks[j] = side.shotMarks[j] = 0;
    side.figureFlags[j] = 0;
    side.figures[j] = KWTCRealFightFigure{};
    // Three draws per figure, absent ones included, so the number of random values used does not
    // depend on the size of the sides.
    side.jitter1[j] = platform::CrtRand() % 100;
    side.jitter2[j] = platform::CrtRand() % 100;
    side.jitter3[j] = platform::CrtRand() % 100;
  }
  if (single) {
    // Life counts the hits a figure can take. A single figure standing for 8 units starts with 8,
    // while each figure of a group starts with 1.
    side.life[0] = before;
  } else {
    for (int j = 0; j < before && j < kRealFightFigures; ++j) side.life[j] = 1;
  }
  const bool bothAir = side.IsAirSide() && other.IsAirSide();
  const int singleDepth = bothAir ? 5 : side.effectKind == kRammingEffect ? 9 : 10;
  for (int j = 0; j < kRealFightFigures; ++j) {
    if (side.present[j] != 0) side.depth[j] = single ? singleDepth : kFormationDepth[j];
  }
  const bool manyShots = IsOneOf(side.effectKind, {11, 12, 13, 14, 15, 19, 24, 35, 36, 37, 38, 39, 40});
  // A group has one shot for each of the ten figures. A single figure fires once, or once per
  // mount for the listed effects.
  scene.shots[s] = !single ? 10 : manyShots ? side.mounts : 1;
  // A side with no units before has nothing to aim at.
  for (int j = 0; j < kRealFightFigures && before > 0 && otherBefore > 0; ++j) {
    KWTCRealFightFigure& figure = side.figures[j];
    if (side.life[j] > 0) {
      figure.ownIndex = static_cast<std::int16_t>(j % before);
      // Targets wrap round when the other side is smaller: with 3 enemies, figure 3 aims at 0 and
      // figure 4 at 1.
      figure.target = static_cast<std::int16_t>(j % otherBefore);
    } else if (single && j < side.mounts) {
      // The entries of a single figure beyond 0 have no life and serve as its further mounts: with
      // 3 mounts, entries 0, 1 and 2 each get a target.
      figure.target = static_cast<std::int16_t>(j % otherBefore);
    }
  }
  side.blinkStart = records[s].fullDamage != 0 ? 0 : -1;
  side.unitsBefore = static_cast<std::uint8_t>(records[s].unitsBefore);
  side.unitsAfter = static_cast<std::uint8_t>(records[s].unitsAfter);
}

// Aims every shot at the other side's one large figure.
void AimAtSingleFigures(KWTCRealFightScene& scene) {
  for (int s = 0; s < 2; ++s) {
    if (!real_fight_setup::IsSingleFigure(scene.sides[1 - s])) continue;
    for (KWTCRealFightFigure& figure : scene.sides[s].figures) {
      if (figure.target < 0) continue;
      figure.target = 0;
      figure.ownIndex = 0;
    }
  }
}

// The figure of a kill or hit j: in order, or for a side of several figures that strikes first counted back
// from the last figure both sides have, folding at figure 0.
int KillIndex(const KWTCRealFightScene& scene, const KWTCRealFightSide* records, int s, int j) {
  if (real_fight_setup::IsSingleFigure(scene.sides[s]) || !real_fight_setup::StrikesFirst(scene, s)) return j;
  return std::abs(std::min(records[s].unitsBefore, records[1 - s].unitsBefore) - 1 - j);
}

// The first shots, as many as the other side's losses, are kills, and the rest are hits that do
// not destroy. With 3 losses and 5 shots, j = 0-2 kill and j = 3 and 4 only hit.
void ScoreKillsAndHits(KWTCRealFightScene& scene, const KWTCRealFightSide* records) {
  for (int s = 0; s < 2; ++s) {
    const int o = 1 - s;
    KWTCRealFightSideState& side = scene.sides[s];
    const int losses = records[o].unitsBefore - records[o].unitsAfter;
    for (int j = 0; j < losses && j < kRealFightFigures; ++j) {
      const int index = KillIndex(scene, records, s, j);
      // Assigned and not added, so two kills folded onto one figure count once; ShowEveryLoss
      // makes up the difference.
      if (index >= 0 && index < kRealFightFigures) side.figures[index].hitsScored = 1;
    }
    // The lower limit of 0 covers a side that ends with more units than it began with, whose
    // losses are negative.
    for (int j = std::max(losses, 0); j < records[s].shots && j < kRealFightFigures; ++j) {
      const int index = KillIndex(scene, records, s, j);
      if (index < 0 || index >= kRealFightFigures) continue;
      KWTCRealFightFigure& figure = side.figures[index];
      if (figure.target < 0) continue;
      ++figure.hitsScored;
      // The extra life balances the extra hit. A target with life 1 that takes one kill and one
      // hit has life 2 against 2 scored and still falls; with the hit alone it has 2 against 1 and
      // stands.
      ++scene.sides[o].life[figure.target];
    }
  }
}

// The side that strikes first loses the shots of its figures that fall before they fire.
void DropLostShots(KWTCRealFightScene& scene, const KWTCRealFightSide* records) {
  if (scene.firstStrike != 1 && scene.firstStrike != 2) return;
  const int f = scene.firstStrike == 2 ? 0 : 1;
  KWTCRealFightSideState& side = scene.sides[f];
  // These sides keep all their shots, even when they are wiped out.
  const bool keeps = side.motionType == 18 || IsOneOf(side.effectKind, {44, 57, 58});
  if (keeps) return;
  if (!real_fight_setup::IsSingleFigure(side)) {
    const int losses = records[f].unitsBefore - records[f].unitsAfter;
    // A target of -1 means the figure does not fire. With 10 units before and 7 after, figures 0,
    // 1 and 2 fall silent. A single figure skips this and loses its shots only when no unit is
    // left.
    for (int j = 0; j < losses && j < kRealFightFigures; ++j) side.figures[j].target = -1;
  }
  if (records[f].unitsAfter == 0) {
    for (KWTCRealFightFigure& figure : side.figures) figure.target = -1;
    // Without any shot left the side counts as done, just like a side without a weapon in
    // SetUpSides.
    side.finished = 1;
  }
}

// The losses of a side of several figures that the other side's shots do not account for (it destroyed more than it
// had figures aiming, or marked some figures twice) fall with the other side's last shots: every loss the exchange
// gave is shown as a falling figure.
void ShowEveryLoss(KWTCRealFightScene& scene, const KWTCRealFightSide* records) {
  for (int s = 0; s < 2; ++s) {
    const int o = 1 - s;
    const KWTCRealFightSideState& side = scene.sides[s];
    KWTCRealFightSideState& other = scene.sides[o];
    // A side without a weapon fires no shot for them to fall with.
    if (side.effectKind <= 0 || real_fight_setup::IsSingleFigure(other)) continue;
    // The figures the shots destroy: those whose life the hits aimed at them take.
    int aimed[kRealFightFigures] = {};
    int shooters[kRealFightFigures];
    int shooterCount = 0;
    // Walking down from figure 9 puts the last shooters at the front of the list, so they are used
    // first below.
    for (int j = kRealFightFigures - 1; j >= 0; --j) {
      const KWTCRealFightFigure& figure = side.figures[j];
      if (figure.target < 0 || figure.target >= kRealFightFigures) continue;
      shooters[shooterCount++] = j;
      aimed[figure.target] += figure.hitsScored;
    }
    bool falls[kRealFightFigures] = {};
    int shown = 0;
    for (int j = 0; j < kRealFightFigures; ++j) {
      // The same balance of life and scored hits as in ScoreKillsAndHits; true adds 1 to the
      // number shown.
      falls[j] = other.life[j] > 0 && aimed[j] >= other.life[j];
      shown += falls[j];
    }
    const int losses = std::min(records[o].unitsBefore - records[o].unitsAfter, kRealFightFigures);
    // Stops when enough figures fall or nobody is left to fire; in the second case fallsWith stays
    // -1.
    for (int j = 0, next = 0; j < kRealFightFigures && shown < losses && shooterCount > 0; ++j) {
      if (other.present[j] == 0 || other.life[j] <= 0 || falls[j]) continue;
      falls[j] = true;
      // The remainder goes round the shooters: with shooters 9 and 8 and three losses left over,
      // the figures fall with 9, 8 and 9.
      other.fallsWith[j] = static_cast<std::int8_t>(shooters[next++ % shooterCount]);
      ++shown;
    }
  }
}

void SetBrightness(KWTCRealFightScene& scene, const KWTCRealFightSide* records) {
  scene.figureBrightness = scene.backgroundBrightness = kFullBrightness;
  // Night replaces the weather's dimming and does not add to it. Night and weather are both taken
  // from side 0 for the whole scene.
  if (records[0].night != 0) {
    scene.figureBrightness = scene.backgroundBrightness = 60;
    return;
  }
  switch (scene.sides[0].weather) {
    case 1:
    case 6:
      scene.backgroundBrightness = 80;
      break;
    case 2:
    case 4:
      scene.figureBrightness = 95;
      scene.backgroundBrightness = 80;
      break;
    case 3:
    case 5:
      scene.figureBrightness = 90;
      scene.backgroundBrightness = 70;
      break;
    default:
      break;
  }
}

void CopyRecord(KWTCRealFightScene& scene, KWTCRealFightSide* records, int s) {
  KWTCRealFightSide& record = records[s];
  KWTCRealFightSideState& side = scene.sides[s];
  const KWTCGameState* game = RealFightGame(scene);
  side.country = record.country;
  // Terrain numbers start at 1, backgrounds at 0.
  side.background = record.terrain - 1;
  side.distance = record.distance;
  side.weather = record.weather;
  side.iconCell = record.icon;
  side.layer = record.layer;
  side.unit = record.unit;
  side.armSlot = record.slot;
  side.mounts = record.mounts;
  side.buildingTarget = record.noTarget;
  side.weaponId = record.weapon;
  // Only the defender can be a building. Its weapon, unit and layer are replaced, and the record
  // is set to 10 units before and 0 after, so the later steps count ten losses. Without a game the
  // record's own unit and icon remain.
  if (record.noTarget != 0 && s == 1) {
    side.weaponId = kRealFightBuildingWeapon;
    if (game != nullptr) {
      record.unit = &game->realFightUnits.GetRecord(kRealFightBuildingWeapon);
      side.iconCell = game->GetWeapon(kRealFightBuildingWeapon).GetIconIndex(game);
    }
    side.unit = record.unit;
    record.unitsBefore = kUnitsOfBuilding;
    record.unitsAfter = 0;
    side.layer = 3;
  }
  side.name = record.name;
  side.motionType = side.unit != nullptr ? side.unit->motionType : 0;
  // Stays 0 when there is no unit record or the slot is out of range, which SetUpSides treats as a
  // side without a weapon.
  side.effectKind = 0;
  if (side.armSlot >= 0 && side.armSlot < kRealFightArmGroups && side.unit != nullptr) {
    const KWTCRealFightArmGroup& group = side.unit->armGroups[side.armSlot];
    side.effectKind = group.effectKind;
    side.pictureSet = group.pictureSet;
    side.muzzleX = group.muzzleX;
    side.secondX = group.secondX;
    side.muzzleY = group.muzzleY;
    side.secondY = group.secondY;
  }
}

}  // namespace

namespace real_fight_setup {

// Looks at the process-wide scene for its game, since it gets only a side. The side's weapon id
// must already be reduced by SetUpSides. Without a game the answer is false, so the side is shown
// as a group.
bool IsSingleFigure(const KWTCRealFightSideState& side) {
  const KWTCGameState* game = RealFightGame(RealFightScene());
  return game != nullptr && game->GetWeapon(side.weaponId).machines == 1;
}

bool StrikesFirst(const KWTCRealFightScene& scene, int side) {
  return (side == 0 && scene.firstStrike == 2) || (side == 1 && scene.firstStrike == 1);
}

bool Side0StrikeMatchesGround(const KWTCRealFightScene& scene) {
  const bool air = scene.sides[0].IsAirSide();
  // True for an air side 0 that does not strike first and for any other side 0 that does.
  return air != StrikesFirst(scene, 0);
}

int WeaponTypeOf(const KWTCRealFightScene& scene, int weaponId) {
  const KWTCGameState* game = RealFightGame(scene);
  return game != nullptr ? game->GetWeapon(weaponId).weaponType : 0;
}

void SetUpSides(KWTCRealFightScene& scene, KWTCRealFightSide* records) {
  // Both records are copied before the loop because each pass also reads the other side's layer
  // and effect, and a building rewrites its unit counts.
  CopyRecord(scene, records, 0);
  CopyRecord(scene, records, 1);
  for (int s = 0; s < 2; ++s) {
    KWTCRealFightSideState& side = scene.sides[s];
    // Brings large ids into the range of the weapon lookups that follow: 10013 becomes 12. It has
    // to happen before the background and the figures are chosen.
    if (side.weaponId >= 10001) side.weaponId %= 10001;
    // A building keeps the plain terrain background from its record.
    if (!(s == 1 && side.buildingTarget != 0)) PickBackground(scene, records, s);
    side.finished = side.effectKind <= 0 ? 1 : 0;
    SetUpFigures(scene, records, s);
  }
  AimAtSingleFigures(scene);
  // If neither side has a weapon, the film gets a fixed end at frame 60, two seconds at 30 frames
  // a second. Otherwise the end stays open.
  scene.lastFrame = scene.sides[0].finished != 0 && scene.sides[1].finished != 0 ? 60 : 0;
  // Has to be set before the scene kinds and the kills, which both ask who strikes first.
  scene.firstStrike = records[0].order;
  PickSceneKinds(scene);
  for (KWTCRealFightSideState& side : scene.sides) {
    if (IsSingleFigure(side) && side.sceneKind == 2) side.depth[0] = 7;
  }
  ScoreKillsAndHits(scene, records);
  DropLostShots(scene, records);
  ShowEveryLoss(scene, records);
  for (KWTCRealFightSideState& side : scene.sides) {
    // No figure has a fire frame yet; the motion classes choose it while the film runs.
    for (KWTCRealFightFigure& figure : side.figures) figure.fireFrame = kRealFightUnset;
  }
  SetBrightness(scene, records);
}

// The first matching rule decides, from the higher side downwards: air, sea, then ground. Both
// sides get the same kind except where a single large figure meets a group in the air.
void PickSceneKinds(KWTCRealFightScene& scene) {
  KWTCRealFightSideState& s0 = scene.sides[0];
  KWTCRealFightSideState& s1 = scene.sides[1];
  // A smaller layer number is higher up: with layers 3 and 2, side 1 is hi. On equal layers it is
  // side 0.
  const int hiIndex = s1.layer < s0.layer ? 1 : 0;
  const KWTCRealFightSideState& hi = scene.sides[hiIndex];
  const KWTCRealFightSideState& lo = scene.sides[1 - hiIndex];
  const int e0 = s0.effectKind, e1 = s1.effectKind;
  const int hiType = WeaponTypeOf(scene, hi.weaponId), loType = WeaponTypeOf(scene, lo.weaponId);
  const int distance = s0.distance;
  auto both = [&](int kind) { s0.sceneKind = s1.sceneKind = kind; };
  auto either = [&](std::initializer_list<int> set) { return IsOneOf(e0, set) || IsOneOf(e1, set); };
  const bool loGroundOrSea = lo.IsGroundSide() || lo.IsSeaSide();
  if (hi.IsAirSide()) {
    const int he = hi.effectKind;
    // These two effects decide whichever side carries them, before the lower side is even looked
    // at.
    if (either({16})) {
      both(10);
    } else if (either({44})) {
      both(12);
    } else if (lo.IsAirSide() && either({21})) {
      both(5);
    } else if (lo.IsAirSide() && either({14})) {
      both(6);
    } else if (lo.IsSeaSide() && IsOneOf(he, {17, 18, 20, 22})) {
      both(11);
    } else if (he == 23) {
      both(11);
    } else if (lo.IsSeaSide() && he == 24) {
      both(13);
    } else if (loGroundOrSea && he == 19) {
      both(lo.IsGroundSide() ? 8 : 11);
    } else if (loGroundOrSea && ((he >= 1 && he <= 10) || (he >= 45 && he <= 55))) {
      both(hi.layer == 2 && hi.motionType == 4 ? 7 : 9);
    } else if (loGroundOrSea && he == 0) {
      both(hiType == 7 || hiType == 8 ? 10 : 9);
    } else if (loGroundOrSea) {
      // Listed weapons are sorted by id before the weapon type is asked, so they can differ from
      // the rest of their type.
      if (IsOneOf(hi.weaponId, {201, 310, 701, 703, 704, 705, 715, 734})) {
        both(7);
      } else if (hi.weaponId == 612) {
        both(10);
      } else {
        both(hiType == 6 ? 7 : hiType == 7 || hiType == 8 ? 10 : 9);
      }
    } else if (s0.IsStrikeEffect() && s1.IsStrikeEffect()) {
      // When both sides have strike effects, the order decides: 14 if side 0 goes first, otherwise
      // 4. With only one such side it is 14 in either order.
      both(StrikesFirst(scene, 0) ? 14 : 4);
    } else if (s0.IsStrikeEffect() != s1.IsStrikeEffect()) {
      both(14);
    } else if (IsSingleFigure(s0) != IsSingleFigure(s1) && (IsSingleFigure(s0) ? s1.effectKind : s0.effectKind) > 0) {
      s0.sceneKind = IsSingleFigure(s0) ? 1 : 2;
      s1.sceneKind = IsSingleFigure(s1) ? 1 : 2;
    } else {
      both(3);
    }
    return;
  }
  if (hi.IsSeaSide()) {
    if (!lo.IsSeaSide()) {
      both(0);
    } else if (lo.IsSubmergedSide() && lo.effectKind == 57) {
      both(12);
    } else if (hi.IsSubmergedSide() && lo.IsSubmergedSide()) {
      both(24);
    } else if (lo.IsSubmergedSide() && lo.IsUnderwaterView()) {
      both(23);
    } else if (hi.IsSubmergedSide() != lo.IsSubmergedSide()) {
      both(22);
    } else if (distance < 2) {
      both(20);
    } else {
      both(21);
    }
    return;
  }
  if (hi.IsGroundSide() && lo.IsGroundSide()) {
    auto gun = [](int type) { return type == 22 || type == 25 || type == 27; };
    // Distance comes first: 4 or more gives 17, and 2 or 3 gives 16, whatever the weapons are.
    if (distance >= 4) {
      both(17);
    } else if (distance >= 2) {
      both(16);
    } else if (hiType == kWeaponTypeRailwayGun || hiType == kWeaponTypeArmouredTrain ||
               loType == kWeaponTypeRailwayGun || loType == kWeaponTypeArmouredTrain ||
               (hi.effectKind > 0 && gun(hiType)) || either({31, 56}) || (lo.effectKind > 0 && gun(loType))) {
      // Both weapons must be of types 17-19; a single one against another type gets the general
      // kind 15.
      both(16);
    } else if (hiType >= 17 && hiType <= 19 && loType >= 17 && loType <= 19) {
      both(18);
    } else {
      both(15);
    }
    return;
  }
  if (hi.IsGroundSide() && lo.IsSeaSide()) {
    both(hi.effectKind == 58 ? 12 : 19);
    return;
  }
  // Pairs that no branch covers, such as a ground side above one that is neither ground nor sea.
  both(0);
}

}  // namespace real_fight_setup
