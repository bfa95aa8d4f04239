// The production planner's twelve category planners: each weighs the country's own troops of its kinds against the
// main enemy's and queues weapons in the four lists.
#include <algorithm>

#include "ai/production_think.h"
#include "ai/sector_map.h"
#include "model/campaign/campaign_data.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_header.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/weapons/producible_list.h"
#include "model/weapons/weapon.h"

namespace {

// Building attacks (rule 15) let bombers plan against the buildings rather than the ground troops.
constexpr int kMoveTypeInfantry = 10;  // 歩兵・甲
// carryClass values that PlanCarriers counts: this one sets the demand for type 36, the next one
// the demand for type 37.
constexpr std::uint16_t kCarryCarrierAircraft = 0x200;
constexpr std::uint16_t kCarrySeaplane = 0x100;

}  // namespace

// A negative id is dropped, so a failed PickWeapon can be passed straight in. Repeated ids stay,
// since each entry stands for one troop to produce.
void KWTCProductionThink::Queue(int list, int weaponId) {
  if (weaponId >= 0) lists_[list].push_back(weaponId);
}

int KWTCProductionThink::PickAndQueue(int list, int type) {
  const int weaponId = PickWeapon(-1, type);
  Queue(list, weaponId);
  return weaponId;
}

// With an enemy near the capital, a later draw moves up to list 1 one time in three. The random
// number is then drawn for draw 0 too.
int KWTCProductionThink::ListOfDraw(int draw) {
  int list = draw == 0 ? 1 : 2;
  if (enemyNearCapital_ != 0 && Game().Random(0, 2) == 0) list = 1;
  return list;
}

int KWTCProductionThink::TankSum() const { return ownByType_[17] + ownByType_[18] + ownByType_[19] + ownByType_[20]; }

// The planners only append to lists_; they change neither the troop counts nor capacity_. So
// PlanGuns measures against the tanks already counted, not those PlanTanks has just queued, and
// the lists together may hold more than the sites can take. ProduceOne ends that when no site has
// room.
void KWTCProductionThink::PlanCategories() {
  PlanAircraft();
  PlanEngineers();
  PlanTanks();
  PlanInfantry();
  PlanGuns();
  PlanAntiAir();
  PlanReconCars();
  PlanSupplyTrucks();
  PlanTrucks();
  if (enemyNearCapital_ == 0 && ownProducingPorts_ >= 1) {
    PlanCarriers();
    PlanSeaTransports();
    PlanWarships();
  }
}

// Each block adds at most one aircraft to picks, and only the end of the method moves them to list
// 1, after trimming them to the air room. Two airports and one troop of type 36 give room for 6 *
// 3 = 18.
void KWTCProductionThink::PlanAircraft() {
  const int* t = ownByType_;
  const int* e = enemyByLayer_;
  const int* o = ownByLayer_;
  const int airRoom = 6 * (ownAirports_ + t[36]);
  if (o[0] + o[1] >= airRoom) return;
  // Six percent of the troop limit, rounded up: a limit of 120 gives 819 / 100 = 8.
  const int limitShare = (6 * Limit() + 99) / 100;
  std::vector<std::int32_t> picks;
  auto pick = [&](int type) {
    const int id = PickWeapon(-1, type);
    if (id >= 0) picks.push_back(id);
    return id;
  };
  if (t[0] + t[1] + t[4] < (e[0] + e[1] + e[2] + 1) / 2) {
    static constexpr int kFighters[3] = {1, 4, 0};
    pick(kFighters[Game().Random(0, 2)]);
  }
  if (t[2] + t[3] + t[5] + t[6] + t[16] < (e[3] + 3) / 4) {
    // Type 2 is tried first when the enemy leads on layers 1 and 2, then a random one of four
    // types, then type 3, so a country with few producible types still gets a pick.
    int id = -1;
    if (e[1] + e[2] > o[1] + o[2]) id = PickWeapon(-1, 2);
    if (id < 0) {
      static constexpr int kAttackers[4] = {3, 5, 6, 16};
      id = PickWeapon(-1, kAttackers[Game().Random(0, 3)]);
    }
    if (id < 0) id = PickWeapon(-1, 3);
    if (id >= 0) picks.push_back(id);
  }
  // One bomber per fifteen targets, rounded up: 31 targets allow 45 / 15 = 3.
  const int bomberBound = Game().IsFeatureOn(kRuleBuildingAttacks) ? (otherBuildings_ + 14) / 15 : (e[3] + 14) / 15;
  if (t[7] + t[8] < bomberBound) pick(Game().Random(0, 1) == 0 ? 7 : 8);
  if (Game().IsFeatureOn(kRuleFogOfWar)) {
    const int bound = std::min(CountUnalliedInPlay(), limitShare);
    if (t[9] + t[10] + t[11] + t[14] < bound) {
      static constexpr int kScouts[4] = {9, 10, 11, 14};
      pick(kScouts[Game().Random(0, 3)]);
    }
  }
  if (t[12] + t[13] < std::min((e[5] + 3) / 4, limitShare)) pick(Game().Random(0, 1) == 0 ? 12 : 13);
  // Transport aircraft when the main enemy has no land route to the capital; without a main enemy
  // or an own capital there is no route to ask for.
  const int enemy = MainEnemy();
  const KWTCHexPos capital = Game().GetCapitalPos(country_);
  if (enemy >= 0 && Game().IsOnMap(capital.column, capital.row) &&
      Game().GetSupplyDistance(enemy, kMoveTypeInfantry, capital.column, capital.row) == -1 &&
      t[15] < (o[3] + 11) / 12) {
    pick(15);
  }
  int n = static_cast<int>(picks.size());
  // Shuffling before the cut makes the dropped picks random instead of always the last categories.
  // The early return above guarantees o[1] < airRoom, so n stays positive.
  if (o[1] + n > airRoom) {
    Shuffle(picks);
    n = airRoom - o[1];
  }
  for (int i = 0; i < n; ++i) lists_[1].push_back(picks[static_cast<std::size_t>(i)]);
}

// Queues at most one troop per run. With 6 destroyed buildings and no river map, up to 3 engineers
// put the next one in list 1, 4 or 5 put it in list 2, and 6 end the planning.
void KWTCProductionThink::PlanEngineers() {
  int destroyed = 0;
  for (const KWTCBuilding& building : Game().buildings) {
    if (building.destroyed == 1) ++destroyed;
  }
  const int base = riverMap_ != 0 ? 4 : 0;
  const int engineers = ownByType_[34];
  if (engineers > base && engineers >= destroyed) return;
  Queue(engineers <= std::max(destroyed / 2, base) ? 1 : 2, PickWeapon(kLayerGround, 34));
}

// Aims at five more tanks than the enemy has ground troops, using at most half the capacity. With
// 12 enemy troops, 10 tanks and capacity 8, n is min(7, 4) = 4.
void KWTCProductionThink::PlanTanks() {
  const int tanks = TankSum();
  if (tanks >= enemyByLayer_[kLayerGround] + 5) return;
  const int n = std::min(enemyByLayer_[kLayerGround] + 5 - tanks, capacity_ / 2);
  static constexpr int kTanks[4] = {17, 18, 19, 20};
  for (int draw = 0; draw < n; ++draw) {
    const int id = PickWeapon(-1, kTanks[Game().Random(0, 3)]);
    if (id >= 0) Queue(ListOfDraw(draw), id);
  }
}

// The target is a tenth of the troop limit, rounded up. For a limit of 100 it is 10: without
// infantry every draw goes to list 0, with 1 to 4 the first goes to list 1 and the rest to list 2,
// and from 5 on all go to list 3.
void KWTCProductionThink::PlanInfantry() {
  const int target = (Limit() + 9) / 10;
  const int infantry = ownByType_[35];
  if (infantry >= target) return;
  const int n = std::min((capacity_ + 1) / 2, target - infantry);
  for (int draw = 0; draw < n; ++draw) {
    const int list = infantry == 0 ? 0 : infantry >= target / 2 ? 3 : draw == 0 ? 1 : 2;
    PickAndQueue(list, 35);
  }
}

void KWTCProductionThink::PlanGuns() {
  const int* t = ownByType_;
  const int guns = t[22] + t[23] + t[25] + t[26] + t[27];
  const int tanks = TankSum();
  if (guns >= tanks) return;
  const int n = std::min(tanks - guns, capacity_ / 3);
  for (int draw = 0; draw < n; ++draw) {
    // Eleven equally likely values weight the types: 23 and 22 get one each, 25 two, 26 three and
    // 27 four.
    const int r = Game().Random(0, 10);
    const int type = r == 0 ? 23 : r == 1 ? 22 : r <= 3 ? 25 : r <= 6 ? 26 : 27;
    const int id = PickWeapon(-1, type);
    if (id >= 0) Queue(ListOfDraw(draw), id);
  }
}

void KWTCProductionThink::PlanAntiAir() {
  const int have = ownByType_[24] + ownByType_[28];
  const int want = (enemyByLayer_[1] + enemyByLayer_[2] + 2) / 3;
  if (have >= want) return;
  const int n = std::min(want - have, (capacity_ + 3) / 4);
  for (int draw = 0; draw < n; ++draw) {
    const int type = Game().Random(0, 1) == 1 ? 28 : 24;
    PickAndQueue(have < (n + 1) / 2 ? 1 : 2, type);
  }
}

void KWTCProductionThink::PlanReconCars() {
  if (!Game().IsFeatureOn(kRuleFogOfWar)) return;
  const int inPlay = CountInPlay();
  // The count of countries in play is the floor. With 4 in play, 40 tanks and a limit of 200, the
  // target is max(4, min(10, 6)) = 6.
  const int target = std::max(inPlay, std::min(TankSum() / 4, (3 * Limit() + 99) / 100));
  const int cars = ownByType_[21];
  if (cars < target) PickAndQueue(cars < inPlay ? 1 : 2, 21);
}

void KWTCProductionThink::PlanSupplyTrucks() {
  const int trucks = ownByType_[33];
  // One truck per eight other ground troops, rounded up: 33 ground troops with 1 truck among them
  // want 39 / 8 = 4.
  const int want = (ownByLayer_[kLayerGround] - trucks + 7) / 8;
  if (trucks < want) PickAndQueue(trucks < (want - trucks + 1) / 2 ? 1 : 2, 33);
}

void KWTCProductionThink::PlanTrucks() {
  const int trucks = ownByType_[31] + ownByType_[32];
  if (trucks >= (ownByType_[35] + 3) / 4) return;
  const int type = Game().Random(0, 1) == 0 ? 32 : 31;
  PickAndQueue(trucks == 0 ? 1 : 2, type);
}

void KWTCProductionThink::PlanCarriers() {
  const KWTCGameData& game = Game();
  int carried[2] = {};
  for (int index = 0; index < game.GetTroopCount(country_); ++index) {
    const KWTCTroopRecord& troop = game.GetTroopRecord(country_, index);
    if (!troop.IsOnMap() || troop.IsInProduction()) continue;
    const std::uint16_t carryClass = game.GetWeapon(troop.weapon).carryClass;
    if (carryClass == kCarryCarrierAircraft) ++carried[0];
    if (carryClass == kCarrySeaplane) ++carried[1];
  }
  if (ownByType_[36] < (carried[0] + 5) / 6) PickAndQueue(ownByType_[36] == 0 ? 1 : 3, 36);
  if (ownByType_[37] < (carried[1] + 5) / 6) PickAndQueue(ownByType_[37] == 0 ? 1 : 3, 37);
}

void KWTCProductionThink::PlanSeaTransports() {
  const int transports = ownByType_[45] + ownByType_[46] + ownByType_[49];
  const KWTCRegionMap& regions = sectors_.Regions();
  // With a limit of 90 and two regions the cap is min(5, 4) = 4.
  if (transports >= std::min((Limit() + 19) / 20, 2 * regions.GetRegionCount())) return;
  // Without a main enemy (or its capital) there is no landing region to plan for.
  const int enemy = MainEnemy();
  if (enemy < 0) return;
  const KWTCHexPos capital = Game().GetCapitalPos(enemy);
  const int region = regions.RegionAt(capital.column, capital.row);
  // Region 0 means the capital lies in no land region, and region ids start at 1, hence the index
  // region - 1 below.
  if (region == 0) return;
  const std::uint8_t flags = regions.RegionInfo(region - 1).bytes[kRegionFlags];
  std::vector<int> types;
  if ((flags & kRegionShallowWater) != 0) types.push_back(45);
  if ((flags & kRegionPortBit) != 0) {
    types.push_back(46);
    types.push_back(49);
  }
  if (types.empty()) return;
  PickAndQueue(1, types[static_cast<std::size_t>(Game().Random(0, static_cast<int>(types.size()) - 1))]);
}

void KWTCProductionThink::PlanWarships() {
  const int* t = ownByType_;
  const int* e = enemyByLayer_;
  const int heavy = t[38] + t[39] + t[40];
  // The constant 4 keeps a minimum fleet wanted even when the enemy has nothing on layers 2 and 4.
  if (heavy < (e[2] + e[4] + 3) / 4 + 4) {
    static constexpr int kHeavy[3] = {38, 39, 40};
    const int type = kHeavy[Game().Random(0, 2)];
    int id = PickWeapon(-1, type);
    if (id < 0 && type != 40) id = PickWeapon(-1, 40);
    Queue(heavy == 0 ? 1 : 3, id);
  }
  const int light = t[41] + t[42] + t[43] + t[44];
  if (light < (e[4] + 1) / 2) {
    static constexpr int kLight[4] = {41, 43, 42, 44};
    PickAndQueue(light == 0 ? 1 : 3, kLight[Game().Random(0, 3)]);
  }
  // These two quotients round down, so fewer than 4 enemy troops or 12 own troops on layer 4 ask
  // for none.
  if (t[48] < e[4] / 4) PickAndQueue(t[48] == 0 ? 1 : 3, 48);
  if (t[47] < ownByLayer_[4] / 12) PickAndQueue(t[47] == 0 ? 1 : 3, 47);
}
