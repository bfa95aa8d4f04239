// Queries on a weapon record: layer and service classes, sight, arms slots and sets, icons and cost.
#include "model/weapons/weapon.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "lib/error.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/weapons/arms.h"

namespace {

// Answers questions about one weapon record, looking up its arms and base model in the game state
// where needed. Queries that take a game pointer resolve it here: null means the current game, and
// with neither there is an error. Arms queries go on through ArmsOf to KWTCGameState::GetArms. Set
// queries read the ammunition of an arms set, where 0 means that the slot is not used in that set.
const KWTCGameState& GameOf(const KWTCGameState* game) {
  if (game != nullptr) return *game;
  const KWTCGameState* current = GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  return *current;
}

// The slot is not checked and must be a valid index. A slot with arms id 0 yields the all-zero
// record, so its range, shots and attack values read as 0.
const KWTCArms& ArmsOf(const KWTCWeapon& weapon, int slot, const KWTCGameState* game) {
  return GameOf(game).GetArms(weapon.armsSlots[slot].armsId);
}

// What GetArmsKindOrBase answers for a slot that neither the weapon nor its base model arms.
constexpr int kNoArmsKind = 14;

constexpr int kBuildingTargetKind = kTargetBuilding;
constexpr int kSoftGroundTargetKind = kTargetSoftGround;
// GetBestTargetKind answers this when no slot can fire.
constexpr int kNoTargetKind = kTargetSoftGround;

// Weapon types whose icon differs for a model that moves less than its base model.
int BelowBaseIcon(int weaponType) {
  // These cells fall in the gaps that TypeIcon leaves. The -1 tells GetIconIndex that the type has
  // no such variant.
  switch (weaponType) {
    case kWeaponTypeTowedAntiTankGun:
      return 23;
    case kWeaponTypeTowedGun:
      return 25;
    case kWeaponTypeTowedAntiAircraftGun:
      return 27;
    case kWeaponTypeRailwayGun:
      return 33;
    default:
      return -1;
  }
}

// Icon cell by weapon type: types 0-22 map to themselves; the cells between are kept for the
// variants of BelowBaseIcon.
int TypeIcon(int weaponType) {
  if (weaponType <= kWeaponTypeTowedAntiTankGun) return weaponType;
  // Steps of two keep a free cell after each type: the towed gun gets 24, its variant 25, and the
  // next type 26.
  if (weaponType <= kWeaponTypeRocketLauncher) return 24 + (weaponType - kWeaponTypeTowedGun) * 2;
  if (weaponType <= kWeaponTypeRailwayGun) return 29 + (weaponType - kWeaponTypeTankDestroyer);
  if (weaponType <= kWeaponTypeTransportSubmarine) return 34 + (weaponType - kWeaponTypeArmouredTrain);
  if (weaponType == kWeaponTypeSpecialAttackAir) return 16;
  if (weaponType == kWeaponTypeSpecialAttackSea) return 52;
  return 0;
}

// Indexed by the weapon's motion number. Several motions share 0, the same answer
// GetBattleMotionKind gives beyond the table.
constexpr std::uint8_t kMotionKinds[20] = {0, 1, 2, 3, 0, 0, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 10, 11, 0, 0};

}  // namespace

// The result is also the number of the producible list that KWTCProducibleList::Build puts the
// weapon in.
int KWTCWeapon::GetLayerGroup() const {
  if (layer <= 2) return 0;
  return layer == kLayerGround ? 1 : 2;
}

// Gives the index into an arms' attack values to use against this weapon. On the ground the
// hard-target flag decides between 3 and 6; elsewhere the layer number is itself the index.
int KWTCWeapon::GetTargetKind() const {
  if (layer != kLayerGround) return layer;
  return (flags & kWeaponHardTarget) != 0 ? kLayerGround : kSoftGroundTargetKind;
}

int KWTCWeapon::GetServiceClass() const {
  if (layer == kLayerGround) return kServiceGround;
  if (layer > kLayerGround) return kServiceShip;
  // Seaplanes (水上偵察機) and flying boats (飛行艇) are based at seaplane bases.
  return weaponType == kWeaponTypeSeaplaneReconnaissance || weaponType == kWeaponTypeFlyingBoat ? kServiceSeaplane
                                                                                                : kServiceAircraft;
}

// Move types outside the listed ranges, such as 6, belong to no group and give 0.
int KWTCWeapon::GetGroundMoveGroup() const {
  int type = moveType;
  if (type >= 2 && type <= 5) return 1;    // tracks
  if (type >= 7 && type <= 9) return 2;    // wheels
  if (type >= 10 && type <= 13) return 3;  // infantry
  if (type == 14) return 4;                // cavalry
  if (type == 15) return 5;                // rails
  if (type >= 16 && type <= 21) return 6;  // ships
  return 0;
}

// The answers are target kinds: 1 high air, 3 ground, 4 surface, 5 underwater. Types not listed
// fall to 6, soft ground.
int GetPrimaryTargetKind(int weaponType) {
  switch (weaponType) {
    case kWeaponTypeFighter:
    case kWeaponTypeHeavyFighter:
    case kWeaponTypeFighterBomber:
    case kWeaponTypeCarrierFighter:
    case kWeaponTypeTowedAntiAircraftGun:
    case kWeaponTypeSelfPropelledAntiAir:
      return 1;
    case kWeaponTypeAttacker:
    case kWeaponTypeCarrierAttacker:
    case kWeaponTypeCarrierBomber:
    case kWeaponTypeLightBomber:
    case kWeaponTypeHeavyBomber:
    case kWeaponTypeLightTank:
    case kWeaponTypeMediumTank:
    case kWeaponTypeHeavyTank:
    case kWeaponTypeArmouredCar:
    case kWeaponTypeTowedAntiTankGun:
    case kWeaponTypeTowedGun:
    case kWeaponTypeRocketLauncher:
    case kWeaponTypeTankDestroyer:
    case kWeaponTypeSelfPropelledGun:
    case kWeaponTypeRailwayGun:
    case kWeaponTypeArmouredTrain:
    case kWeaponTypeInfantry:
      return 3;
    case kWeaponTypePatrolAircraft:
    case kWeaponTypeAntiSubmarinePatrol:
    case kWeaponTypeDestroyer:
    case kWeaponTypePatrolShip:
      return 5;
    case kWeaponTypeSpecialAttacker:
    case kWeaponTypeBattleship:
    case kWeaponTypeHeavyCruiser:
    case kWeaponTypeLightCruiser:
    case kWeaponTypeGunboat:
    case kWeaponTypeTorpedoBoat:
    case kWeaponTypeSubmarine:
    case kWeaponTypeSpecialAttackAir:
    case kWeaponTypeSpecialAttackSea:
      return 4;
    default:
      return 6;
  }
}

int KWTCWeapon::GetMaxSearchRange() const { return *std::max_element(searchRanges, searchRanges + kLayerCount); }

// The strict comparison keeps the lowest layer on a tie. Sight 3, 3, 2 therefore stops at layer 0
// and is then moved to 1, as is a weapon with no sight at all.
int KWTCWeapon::GetBestSightLayer() const {
  int best = 0;
  for (int i = 1; i < kLayerCount; ++i) {
    if (searchRanges[i] > searchRanges[best]) best = i;
  }
  // Equal sight at both high layers counts as the more common one, 高空.
  if (best == 0 && searchRanges[0] == searchRanges[1]) best = 1;
  return best;
}

// Ties go to the lowest layer, without the high-layer exception of GetBestSightLayer.
int KWTCWeapon::GetBestReactionLayer() const {
  int best = 0;
  for (int i = 1; i < kLayerCount; ++i) {
    if (reactionValues[i] > reactionValues[best]) best = i;
  }
  return best;
}

int KWTCWeapon::CountCargoSlots() const {
  return static_cast<int>(
      std::count_if(cargoMasks, cargoMasks + kCargoSlotCount, [](std::uint16_t m) { return m != 0; }));
}

int KWTCWeapon::GetArmsRange(int slot, const KWTCGameState* game) const { return ArmsOf(*this, slot, game).range; }

int KWTCWeapon::GetArmsShots(int slot, const KWTCGameState* game) const { return ArmsOf(*this, slot, game).shots; }

int KWTCWeapon::GetArmsAmmoCost(int slot, const KWTCGameState* game) const {
  return ArmsOf(*this, slot, game).ammoPrice;
}

int KWTCWeapon::GetArmsFlags(int slot, const KWTCGameState* game) const { return ArmsOf(*this, slot, game).flags; }

int KWTCWeapon::GetArmsAttack(int slot, int kind, const KWTCGameState* game) const {
  return ArmsOf(*this, slot, game).attack[kind];
}

int KWTCWeapon::GetArmsBuildingAttack(int slot, const KWTCGameState* game) const {
  return GetArmsAttack(slot, kBuildingTargetKind, game);
}

int KWTCWeapon::GetArmsKind(int slot, const KWTCGameState* game) const { return ArmsOf(*this, slot, game).kind; }

int KWTCWeapon::GetArmsClass(int slot, const KWTCGameState* game) const {
  return ArmsOf(*this, slot, game).weaponClass;
}

// Asks HasArms first because an empty slot would read as kind 0, a real kind; 14 lies outside the
// kinds 0-13. Only the direct base model is consulted, not the base of that base.
int KWTCWeapon::GetArmsKindOrBase(int slot, const KWTCGameState* game) const {
  if (HasArms(slot)) return GetArmsKind(slot, game);
  if (baseModel == 0) return kNoArmsKind;
  const KWTCWeapon& base = GameOf(game).GetWeapon(baseModel);
  return base.HasArms(slot) ? base.GetArmsKind(slot, game) : kNoArmsKind;
}

// The initial set counts even with no ammunition at all; another set needs ammunition in at least
// one slot.
bool KWTCWeapon::HasArmsSet(int set) const {
  if (set == initialArmsSet) return true;
  const std::uint8_t* ammunition = armsSets[set].ammunition;
  return std::any_of(ammunition, ammunition + kArmsSlotCount, [](std::uint8_t a) { return a != 0; });
}

bool KWTCWeapon::HasSeveralArmsSets() const {
  int count = 0;
  for (int set = 0; set < kArmsSetCount; ++set) count += HasArmsSet(set) ? 1 : 0;
  return count > 1;
}

// A slot counts only if it is armed and has ammunition in this set, so the same weapon can pass
// with one set and fail with another.
bool KWTCWeapon::CanSetAttackKind(int set, int kind, const KWTCGameState* game) const {
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!HasArms(slot) || armsSets[set].ammunition[slot] == 0) continue;
    const KWTCArms& arms = ArmsOf(*this, slot, game);
    if (arms.attack[kind] > 0) return true;
    // A hard ground target may also be hit with arms made for soft ones; arms that hit buildings
    // count against the two high layers as well.
    if (kind == kLayerGround && arms.attack[kSoftGroundTargetKind] > 0) return true;
    if ((kind == 0 || kind == 1) && arms.attack[kBuildingTargetKind] > 0) return true;
  }
  return false;
}

// Reaction and attack must meet on the same layer: a reaction value for layer 2 does not help if
// the arms can only attack layer 3.
bool KWTCWeapon::CanIntercept(const KWTCGameState* game) const {
  for (int layerIndex = 0; layerIndex < kLayerCount; ++layerIndex) {
    if (reactionValues[layerIndex] == 0) continue;
    for (int set = 0; set < kArmsSetCount; ++set) {
      if (HasArmsSet(set) && CanSetAttackKind(set, layerIndex, game)) return true;
    }
  }
  return false;
}

// Firepower, mounts × shots, ranks before attack value. A slot with 2 × 3 = 6 beats one with 1 × 4
// = 4 even if the latter hits harder; among slots of equal power the highest single attack
// decides, and the earlier one wins a tie.
int KWTCWeapon::GetBestTargetKind(int set, const KWTCGameState* game) const {
  int bestPower = -1;
  int bestAttack = 0;
  int result = kNoTargetKind;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!HasArms(slot) || armsSets[set].ammunition[slot] == 0) continue;
    const KWTCArms& arms = ArmsOf(*this, slot, game);
    int power = armsSlots[slot].mounts * arms.shots;
    if (power < bestPower) continue;
    if (power > bestPower) {
      bestPower = power;
      // Forgets what weaker slots achieved. If the strongest slot can attack no layer, the answer
      // stays at kNoTargetKind.
      bestAttack = 0;
      result = kNoTargetKind;
    }
    for (int kind = 0; kind < kLayerCount; ++kind) {
      if (arms.attack[kind] > bestAttack) {
        bestAttack = arms.attack[kind];
        result = kind;
      }
    }
  }
  return result;
}

// Looks at the slots alone, regardless of ammunition, so it can be true while
// GetBuildingAttackRange gives 0 for a particular set.
bool KWTCWeapon::CanAttackBuildings(const KWTCGameState* game) const {
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!HasArms(slot)) continue;
    const KWTCArms& arms = ArmsOf(*this, slot, game);
    if (arms.attack[kBuildingTargetKind] > 0 && arms.kind != kArmsKindNuclear) return true;
  }
  return false;
}

int KWTCWeapon::GetBuildingAttackRange(int set, const KWTCGameState* game) const {
  int best = 0;
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (!HasArms(slot) || armsSets[set].ammunition[slot] == 0) continue;
    const KWTCArms& arms = ArmsOf(*this, slot, game);
    // Nuclear arms are left out, as in CanAttackBuildings, so a weapon with no other arms against
    // buildings gets 0.
    if (arms.attack[kBuildingTargetKind] > 0 && arms.kind != kArmsKindNuclear) best = std::max<int>(best, arms.range);
  }
  return best;
}

bool KWTCWeapon::HasSupplyArms(const KWTCGameState* game) const {
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    if (HasArms(slot) && ArmsOf(*this, slot, game).kind == kArmsKindSupply) return true;
  }
  return false;
}

// Compares the initial sets of both models; second movement matters only when movement is equal.
// With 6 and 4 against a base of 6 and 5 the weapon is below its base, while full equality is not
// below.
bool KWTCWeapon::IsNotBelowBase(const KWTCGameState* game) const {
  if (baseModel == 0) return true;
  const KWTCWeapon& base = GameOf(game).GetWeapon(baseModel);
  const KWTCArmsSet& own = armsSets[initialArmsSet];
  const KWTCArmsSet& theirs = base.armsSets[base.initialArmsSet];
  if (own.movement != theirs.movement) return own.movement > theirs.movement;
  return own.secondMovement >= theirs.secondMovement;
}

int KWTCWeapon::GetIconIndex(const KWTCGameState* game) const {
  if (baseModel != 0 && BelowBaseIcon(weaponType) >= 0 && IsBelowBase(game)) return BelowBaseIcon(weaponType);
  return TypeIcon(weaponType);
}

void KWTCWeapon::GetPicturePath(std::string& path) const {
  char file[16];
  // Pads to four digits: picture 42 becomes 0042.bmp.
  std::snprintf(file, sizeof file, picture < 1000 ? "%04d.bmp" : "%d.bmp", static_cast<int>(picture));
  MakeDataPath(path, file, kDataPathUnit);
}

int KWTCWeapon::GetUpkeepEstimate() const {
  int movement = armsSets[initialArmsSet].movement;
  int divisor = layer <= 2 ? 2 : 3;
  // Division rounded up: movement 7 gives 4 for an air weapon and 3 for the others.
  return (movement + divisor - 1) / divisor;
}

int KWTCWeapon::GetBattleMotionKind() const {
  // A motion number beyond the table has no motion of its own.
  return motion < std::size(kMotionKinds) ? kMotionKinds[motion] : 0;
}

bool IsTransformWeaponId(int id) { return id == 2006 || id == 2109 || id == 2111; }

// Price of n parts out of size of a full troop. Ten machines at 500 make 5000, so 3 of 10 cost
// 1500. A size of 0 or less counts as 1, and n is capped at size so that the share never exceeds
// the full price.
std::int32_t WeaponCost(const KWTCWeapon& weapon, int n, int size) {
  if (size <= 0) size = 1;
  if (n > size) n = size;
  // In 64 bits: ten machines at a large price overflow 32 bits.
  std::int64_t fullTroop = std::max<std::int64_t>(std::int64_t{weapon.machines} * weapon.price, 1);
  // Multiplies before dividing so that small prices are not lost: 9 of 10 at a full price of 5
  // gives 45 / 10 = 4, while 5 / 10 first would give 0.
  std::int64_t cost = std::int64_t{n} * fullTroop / size;
  // The lower bound makes even a share that rounds to 0, or an n of 0 or less, cost 1.
  cost = std::clamp<std::int64_t>(cost, 1, std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(cost);
}
