// Transport operations: landing plans, boarding, delivery and the wait on the landing hex.
#include "ai/think_transport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ai/region_map.h"
#include "ai/sector_map.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/search/search_routes.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// Regions a transport may land in, by the region's class flags.
constexpr unsigned kLandingShipRegions = kRegionShallowWater;
constexpr unsigned kAirTransportRegions = kRegionFriendlyAirBase;
constexpr unsigned kShipRegions = kRegionPortBit;
// Landing plans are measured against the main enemy's capital for tracked vehicles (無限軌道・甲).
constexpr int kTrackedMoveType = 2;
// In the transport's own region a landing hex lies at least a sixth of the map away, 10 at least.
constexpr int kMinOwnRegionDistance = 10;
// After the first accepted hex a transport other than a landing ship looks at four more.
constexpr int kExtraLandingHexes = 4;
// An index, not a count: the draw covers entries 0 to 4, five hexes at most.
constexpr int kMaxDrawnLandingHex = 4;

// Running total of delivered troops, added to when a landing plan is completed; nothing here sets
// it back to zero.
int g_landedTroops = 0;

bool IsPresent(const KWTCTroop& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

// The flag is read from the weapon of the troop that rides, not from that of the transport.
bool IsAirborne(const KWTCGameData& game, const KWTCTroop& troop) {
  return (game.GetWeapon(troop.weapon).flags & kWeaponAirdropCarrier) != 0;
}

// The landing ship is tested before the layers so that it gets shallow-water regions whatever its
// layer. A weapon on a layer not named here gets 0, which matches no region, so its plan search
// finds no candidates.
unsigned RegionMask(const KWTCWeapon& weapon) {
  if (weapon.weaponType == kWeaponTypeLandingShip) return kLandingShipRegions;
  if (weapon.layer <= 2) return kAirTransportRegions;
  if (weapon.layer == kLayerSea || weapon.layer == kLayerUnderSea) return kShipRegions;
  return 0;
}

// The transport's own troop index when valid, else -1.
const KWTCTroop* OwnTroop(const KWTCGameData& game, int country, int index) {
  if (index < 0 || index >= game.GetTroopCount(country)) return nullptr;
  return &game.GetTroop(country, index);
}

// The troops in the carrier's cargo slots (one level: what rides inside them travels with them), each
// troop once and never the carrier itself, so that a damaged cargo table cannot make the walk loop.
std::vector<int> CargoOf(const KWTCGameData& game, int country, int carrier) {
  std::vector<int> cargo;
  const KWTCTroop* transport = OwnTroop(game, country, carrier);
  if (transport == nullptr) return cargo;
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    // Cargo slots hold the troop index plus one, so an empty slot of 0 becomes -1 and is skipped.
    const int index = transport->GetCargo(slot) - 1;
    if (index < 0 || index == carrier || OwnTroop(game, country, index) == nullptr) continue;
    if (std::find(cargo.begin(), cargo.end(), index) != cargo.end()) continue;
    cargo.push_back(index);
  }
  return cargo;
}

// The carrier field also holds index plus one, whereas a boarding mission keeps the plain index in
// values[2]. Mixing the two would name the neighbouring troop.
bool IsAboardOf(const KWTCTroop& cargo, int carrier) { return cargo.IsAboard() && cargo.carrier == carrier + 1; }

bool HasPlan(const KWTCTroop& transport) {
  return transport.mission.kind == kMissionLandingPlan || transport.mission.kind == kMissionLanding;
}

bool StandsOn(const KWTCTroop& troop, KWTCHexPos hex) { return troop.column == hex.column && troop.row == hex.row; }

}  // namespace

int GetLandedTroopCount() { return g_landedTroops; }

// ============================== Transport plan ==============================

bool KWTCThinkProcActionPlanTransport::Check() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (!HasPlan(self)) return false;
  // A landing mission is first created with zeros, and 0 in values[3] shows that its target is
  // still to be planned. This has to happen before values[2] is unpacked below.
  if (self.mission.kind == kMissionLanding && self.mission.values[3] == 0) PlanLandingTarget();
  const KWTCHexPos target = UnpackMissionHex(self.mission.values[2]);
  if (StandsOn(self, target)) {
    // Tells Perform that the transport has arrived and need not be held waiting.
    onTarget_ = 1;
    return true;
  }
  if (self.mission.kind == kMissionLandingPlan) {
    // The two plans have different goals: a landing plan needs a hex where the transport can base,
    // a landing mission a drop zone cell. A target that has lost that quality ends the plan.
    return game.GetWeapon(self.weapon).CanBaseAt(target.column, target.row, country, &game);
  }
  return game.IsDropZoneCell(target.column, target.row);
}

// Picks a region first and a hex second: the suitable regions are shuffled, the base hexes in
// range are gathered once, and the first region with an acceptable hex supplies the target.
bool KWTCThinkProcActionPlanTransport::Search() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  // An empty transport starts a plan only from a hex where it can base; a loaded one may plan from
  // anywhere.
  if (!weapon.CanBaseAt(self.column, self.row, country, &game) && !self.HasFlag(kTroopCarrying)) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const KWTCRegionMap& regions = sectors_.Regions();

  // Regions worth landing in, shuffled.
  const unsigned mask = RegionMask(weapon);
  std::vector<int> candidates;
  for (int index = 0; index < regions.GetRegionCount(); ++index) {
    const KWTCRegionRecord& record = regions.RegionInfo(index);
    if ((record.bytes[kRegionFlags] & mask) == 0) continue;
    // A region without enemy troops and without ownerless or other countries' buildings offers
    // nothing to land for.
    if (record.bytes[kRegionEnemyTroops] == 0 && record.bytes[kRegionOwnerlessBuildings] == 0 &&
        record.bytes[kRegionOtherBuildings] == 0) {
      continue;
    }
    // Region numbers as RegionAt gives them start at 1, while RegionInfo is indexed from 0.
    candidates.push_back(index + 1);
  }
  const int count = static_cast<int>(candidates.size());
  for (int i = 0; i < count; ++i) {
    const int j = game.Random(0, count - 1);
    if (j != i) std::swap(candidates[static_cast<std::size_t>(i)], candidates[static_cast<std::size_t>(j)]);
  }
  if (candidates.empty()) return false;

  KWTCZoneBaseCellSearch bases(country, self.weapon, *normalMap_, sectors_, &game);
  // Leaves out the hex the transport already stands on.
  bases.minimumRadius = 1;
  bases.Scan(self.column, self.row, self.fuel);
  const int ownRegion = regions.RegionAt(self.column, self.row);
  // Without a main enemy there is no capital to measure the landing against.
  const int enemy = game.GetCountry(country).mainEnemy;
  const bool measured = enemy >= 0 && enemy < kCountryCount && game.GetCapitalPos(enemy).column >= 0;
  // The transport's present distance from the enemy capital, the yardstick for every landing hex;
  // -1 switches the comparison off.
  const int e0 = measured ? game.GetSupplyDistance(enemy, kTrackedMoveType, self.column, self.row) : -1;
  // On a map 120 wide and 90 high this gives 20; on one of 48 by 40 the sixth is only 8, so 10
  // applies.
  const int minDistance =
      std::max(std::max<int>(game.mapHeader.width, game.mapHeader.height) / 6, kMinOwnRegionDistance);
  const bool landingShip = weapon.weaponType == kWeaponTypeLandingShip;

  for (const int region : candidates) {
    std::vector<KWTCHexPos> accepted;
    int examinedAfterFirst = 0;
    for (const KWTCHexResult& result : bases.Results()) {
      // The counter starts with the first accepted hex and counts every later result, including
      // those of other regions. Four more are looked at and the next one ends the loop, so at most
      // five hexes are accepted.
      if (!accepted.empty() && !landingShip && examinedAfterFirst++ >= kExtraLandingHexes) break;
      if (regions.RegionAt(result.column, result.row) != region) continue;
      if (region == ownRegion && GetHexDistance(self.column, self.row, result.column, result.row) < minDistance) {
        continue;
      }
      // A landing must not put the troops farther from the enemy capital than the transport is
      // now; an equal distance is accepted.
      if (e0 != -1 && game.GetSupplyDistance(enemy, kTrackedMoveType, result.column, result.row) > e0) continue;
      accepted.push_back({result.column, result.row});
    }
    if (accepted.empty()) continue;
    const int n = static_cast<int>(accepted.size());
    const int last = region != ownRegion ? std::min(n - 1, kMaxDrawnLandingHex) : n - 1;
    // A landing ship that stays in its own region draws from the later half of the list: with nine
    // hexes, entries 4 to 8. All others draw from the start.
    const int first = landingShip && region == ownRegion ? n / 2 : 0;
    const KWTCHexPos hex = accepted[static_cast<std::size_t>(game.Random(first, last))];
    // The target is packed into values[2], where Check, the boarding troops and the delivery read
    // it; values[0] and values[1] stay 0.
    self.mission = KWTCTroopMission(kMissionLandingPlan, 0, 0, PackMissionHex(hex.column, hex.row), 0, 0);
    return true;
  }
  return false;
}

void KWTCThinkProcActionPlanTransport::Perform() {
  // Not yet on its target: the transport waits here for its troops this turn.
  if (onTarget_ == 0) forceDone = 1;
}

// ============================== Boarding ==============================

bool KWTCThinkProcActionBoardTransport::Check() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (self.mission.kind != kMissionBoarding) return false;
  const int carrier = self.mission.values[2];
  const KWTCTroop* transport = OwnTroop(game, country, carrier);
  // A troop already aboard stays under its carrier's plan. Once the transport stands on the target
  // the mission is cleared, which frees the troop for other actions; before that it is marked as
  // acted so that it does not leave on the way.
  if (transport != nullptr && IsAboardOf(self, carrier)) {
    if (HasPlan(*transport)) {
      if (StandsOn(*transport, UnpackMissionHex(transport->mission.values[2]))) {
        self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
      } else {
        self.flags |= kTroopActed;
      }
    }
    // Keeps Perform from sending a troop that is already aboard after its transport.
    aboard_ = 1;
    return true;
  }
  // values[3] is the hex where the transport stood when it was chosen. If it has moved since, or
  // can no longer load this troop, the boarding is given up.
  if (transport != nullptr && IsPresent(*transport) && StandsOn(*transport, UnpackMissionHex(self.mission.values[3])) &&
      transport->CanLoad(country, troop, country, carrier, &game)) {
    return true;
  }
  self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  return false;
}

bool KWTCThinkProcActionBoardTransport::Search() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (self.IsAboard()) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  const bool airborne = IsAirborne(game, self);
  const int movePoints = self.GetMovePoints(&game);
  // Each transport takes up to two boarding infantry troops, but only one of any other weapon
  // type.
  const int limit = weapon.weaponType == kWeaponTypeInfantry ? 2 : 1;
  std::vector<int> candidates;
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    if (index == troop) continue;
    const KWTCTroop& transport = game.GetTroop(country, index);
    if (transport.state != 1) continue;
    // A transport with a landing plan is open to every troop; the exception below is for airborne
    // troops only.
    bool wanted = transport.mission.kind == kMissionLandingPlan;
    if (!wanted && airborne && !transport.HasFlag(kTroopCarrying)) {
      // An airborne troop also takes an empty transport without a plan when its own arms set moves it
      // no farther than the transport's arms-set number would: it gains by riding.
      const int own = weapon.armsSets[self.armsSet % kArmsSetCount].movement;
      const int other = weapon.armsSets[transport.armsSet % kArmsSetCount].movement;
      wanted = own <= other;
    }
    if (!wanted || transport.offMap != 0) continue;
    const int cost = normalMap_->GetCost(transport.column, transport.row);
    // The transport may be up to two turns' movement away: with 6 move points a cost of 12 is
    // accepted and 13 is not.
    if (cost < 0 || cost > 2 * movePoints) continue;
    if (!transport.CanLoad(country, troop, country, index, &game)) continue;
    if (CountBoardingTroops(index, weapon.weaponType) >= limit) continue;
    candidates.push_back(index);
  }
  if (candidates.empty()) return false;
  // Drawn at random among all that qualify, with no preference for the nearest.
  const int chosen = candidates[static_cast<std::size_t>(game.Random(0, static_cast<int>(candidates.size()) - 1))];
  KWTCTroop& transport = game.GetTroop(country, chosen);
  // Records the transport's present hex beside its index, so that Check can notice when it leaves.
  self.mission = KWTCTroopMission(kMissionBoarding, 0, 0, static_cast<std::int16_t>(chosen),
                                  PackMissionHex(transport.column, transport.row), 0);
  if (airborne && game.GetWeapon(transport.weapon).layer <= 2 && !transport.HasFlag(kTroopCarrying) &&
      CountBoardingTroops(chosen, kThinkAnyWeaponType) == 0) {
    // Puts a flying transport on a landing mission in place of any plan it had. The zeros leave
    // the target open; the transport's own Check sees 0 in values[3] and has it planned.
    transport.mission = KWTCTroopMission(kMissionLanding, 0, 0, 0, 0, 0);
  }
  return true;
}

void KWTCThinkProcActionBoardTransport::Perform() {
  if (aboard_ != 0) return;
  KWTCGameData& game = Game();
  const int carrier = Troop().mission.values[2];
  const KWTCTroop* transport = OwnTroop(game, country, carrier);
  if (transport == nullptr || !IsPresent(*transport)) return;
  // A transport that cannot load the troop at this moment is still approached, with a plain move
  // in place of boarding.
  const int intent = transport->CanLoad(country, troop, country, carrier, &game) ? kIntentBoard : kIntentMove;
  MoveTo(transport->column, transport->row, intent, country, carrier);
}

// ============================== Delivery ==============================

KWTCHexPos KWTCThinkProcActionDeliverCargo::Target() const { return UnpackMissionHex(Troop().mission.values[2]); }

// Settles which kind of delivery applies and whether its target still holds, then asks for
// something to deliver. Standing on the target already answers false, since there is no way left
// to go.
bool KWTCThinkProcActionDeliverCargo::Check() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  if (self.mission.kind == kMissionLandingPlan) {
    const KWTCHexPos target = Target();
    if (!game.GetWeapon(self.weapon).CanBaseAt(target.column, target.row, country, &game)) return false;
    if (StandsOn(self, target)) return false;
  } else {
    // A loaded transport without a landing plan or landing mission turns to a drop as soon as one
    // airborne troop is found in its cargo.
    if (self.HasFlag(kTroopCarrying) && self.mission.kind != kMissionLanding) {
      for (const int index : CargoOf(game, country, troop)) {
        KWTCTroop& cargo = game.GetTroop(country, index);
        if (!IsAirborne(game, cargo)) continue;
        self.mission = KWTCTroopMission(kMissionLanding, 0, 0, 0, 0, 0);
        if (cargo.mission.kind != kMissionBoarding) {
          // The pickup hex is left at 0 because the troop is already aboard; its boarding check
          // reads that hex only for troops still on their way.
          cargo.mission = KWTCTroopMission(kMissionBoarding, 0, 0, static_cast<std::int16_t>(troop), 0, 0);
        }
        break;
      }
    }
    if (self.mission.kind != kMissionLanding) return false;
    if (self.mission.values[3] == 0) PlanLandingTarget();
    const KWTCHexPos target = Target();
    if (!game.IsDropZoneCell(target.column, target.row) || StandsOn(self, target)) return false;
  }
  // Troops still on their way count too, so the transport is held for them by Perform instead of
  // going off to another action.
  return self.HasFlag(kTroopCarrying) || CountBoardingTroops(troop, kThinkAnyWeaponType) > 0;
}

// Only troops whose boarding mission names this transport are waited for; with none of them the
// answer is true.
bool KWTCThinkProcActionDeliverCargo::AllBoardersAboard() const {
  const KWTCGameData& game = Game();
  for (int index = 0; index < game.GetTroopCount(country); ++index) {
    if (index == troop) continue;
    const KWTCTroop& other = game.GetTroop(country, index);
    if (!IsPresent(other) || other.mission.kind != kMissionBoarding || other.mission.values[2] != troop) continue;
    if (!IsAboardOf(other, troop)) return false;
  }
  return true;
}

void KWTCThinkProcActionDeliverCargo::Perform() {
  // Set before the early returns, so the transport is done for this turn even when it only waits
  // or gives up its target.
  forceDone = 1;
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  // While a boarding troop is still on its way the transport waits.
  if (!self.HasFlag(kTroopCarrying) || !AllBoardersAboard()) return;
  // A copy, needed after the move to tell whether the transport has arrived.
  const KWTCHexPos target = Target();
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  // A landing hex within this turn's reach that another troop holds (one the country may not even see)
  // is given up before the transport moves: the cargo stays aboard and the next plan chooses another hex.
  const KWTCMoveRange* baseReach = BaseReachMap();
  const int cost = baseReach != nullptr ? baseReach->GetCost(target.column, target.row) : -1;
  if (cost >= 0 && cost <= self.GetMovePoints(&game) &&
      game.IsLayerOccupiedByOther(target.column, target.row, weapon.layer, country, troop)) {
    self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
    return;
  }
  int intent = kIntentMove;
  const KWTCBuilding* building = game.FindBuildingAt(target.column, target.row);
  // Storing applies only while the basing rule is on and the building at the target can serve this
  // kind of transport; otherwise it is an ordinary move.
  if (game.IsFeatureOn(kRuleBasing) && building != nullptr &&
      building->CanServe(country, weapon.GetServiceClass(), &game)) {
    intent = kIntentStore;
  }
  MoveTo(target.column, target.row, intent, 0, 0);
  KWTCTroop& moved = Troop();
  // Only a landing plan ends in the landed state, and only when the move really reached the
  // target. A transport stopped on the way keeps its plan and continues later.
  if (moved.mission.kind == kMissionLandingPlan && StandsOn(moved, target)) {
    moved.mission = KWTCTroopMission(kMissionLanded, 0, 0, 0, 0, 0);
    // Counts the troops in the transport's own slots; troops riding inside those are not added.
    g_landedTroops += static_cast<int>(CargoOf(game, country, troop).size());
  }
}

// ============================== Holding at the landing hex ==============================

bool KWTCThinkProcActionHoldAtLanding::Check() {
  KWTCGameData& game = Game();
  KWTCTroop& self = Troop();
  // Any other mission is none of this action's business: true with idle_ set leads to a Perform
  // that does nothing and leaves the mission alone.
  if (self.mission.kind != kMissionLanded) {
    idle_ = 1;
    return true;
  }
  // Both conditions are needed to hold: a loaded transport also gives up the landing hex once it
  // can no longer base there.
  if (game.GetWeapon(self.weapon).CanBaseAt(self.column, self.row, country, &game) && self.HasFlag(kTroopCarrying)) {
    self.flags |= kTroopActed;
    return true;
  }
  // The cargo has left: the return-to-base search chooses where to go.
  self.mission = KWTCTroopMission(0, 0, 0, 0, 0, 0);
  return false;
}

void KWTCThinkProcActionHoldAtLanding::Perform() {
  // The move back to base runs only after a search has replaced the landed mission; a transport
  // that is holding still has that mission and stays put.
  if (idle_ == 0 && Troop().mission.kind != kMissionLanded) KWTCThinkProcActionReturnToBase::Perform();
}
