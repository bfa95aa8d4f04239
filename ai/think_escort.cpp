// Escorts and companions: the computer player's troops that stay beside a ship, an aircraft or a vehicle of their
// own country.
#include "ai/think_escort.h"

#include "ai/think_mission_support.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/movement/move_range.h"
#include "model/search/search_cells.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

using think_mission::Word;

namespace {

// Search joins an aircraft with fewer escorts than this, while Check keeps a mission up to and
// including it.
constexpr int kAircraftEscortLimit = 2;
// Escorts keep to the farthest reachable hex within this radius of their ship or aircraft.
constexpr int kEscortRadius = 3;
// Companions keep to the nearest reachable hex within these radii: on the ground and elsewhere.
constexpr int kGroundCompanionRadius = 2;
constexpr int kCompanionRadius = 4;

// The own troop of a mission's target, when the index names one that is present.
KWTCTroop* PresentTarget(KWTCGameState& game, int country, int index) {
  // Both a missing and an absent troop come back as null, so callers need one test for a lost
  // target.
  KWTCTroop* target = think_mission::FindTroop(game, country, index);
  return target != nullptr && think_mission::IsPresent(*target) ? target : nullptr;
}

int TypeOf(const KWTCGameState& game, const KWTCTroop& troop) { return game.GetWeapon(troop.weapon).weaponType; }

bool IsLoadedAircraft(const KWTCGameState& game, const KWTCTroop& troop) {
  // The aircraft test is an ordered comparison: kLayerLowAir and every layer value below it pass.
  return troop.HasFlag(kTroopCarrying) && game.GetWeapon(troop.weapon).layer <= kLayerLowAir;
}

}  // namespace

// ============================== Ship escort ==============================

bool KWTCThinkProcActionEscortShip::IsEscortedType(int weaponType) {
  switch (weaponType) {
    case kWeaponTypeCarrier:
    case kWeaponTypeSeaplaneTender:
    case kWeaponTypeLandingShip:
    case kWeaponTypeTransportShip:
    case kWeaponTypeTransportSubmarine:
      return true;
    default:
      return false;
  }
}

int KWTCThinkProcActionEscortShip::EscortLimit(const KWTCGameState& game, const KWTCTroop& ship) {
  const int type = TypeOf(game, ship);
  const bool transport =
      type == kWeaponTypeLandingShip || type == kWeaponTypeTransportShip || type == kWeaponTypeTransportSubmarine;
  // An empty transport gets one escort; a loaded one gets two, as do carriers and seaplane tenders
  // whether loaded or not. The limit can therefore drop during a mission: once a transport with
  // two escorts unloads, a Check that counts both fails.
  return transport && !ship.HasFlag(kTroopCarrying) ? 1 : 2;
}

bool KWTCThinkProcActionEscortShip::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionShipEscort) return false;
  const KWTCTroop* ship = PresentTarget(game, country, mission.values[2]);
  if (ship == nullptr || !IsEscortedType(TypeOf(game, *ship))) return false;
  // Equality is allowed here but not in Search. With a limit of 2, a troop joins at a count of 0
  // or 1 and its mission holds at 2, but not at 3. A strict test here would end missions as soon
  // as the limit was filled.
  return CountShipEscorts(mission.values[2]) <= EscortLimit(game, *ship);
}

bool KWTCThinkProcActionEscortShip::Search() {
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int chosen =
      think_mission::NearestOwnTroop(game, country, troop, *normalMap_, [&](int index, const KWTCTroop& candidate) {
        // The type is tested first, so escorts are counted only for ships that qualify.
        return IsEscortedType(TypeOf(game, candidate)) && CountShipEscorts(index) < EscortLimit(game, candidate);
      });
  if (chosen < 0) return false;
  // Only the ship's index is stored; the position values stay 0 because Perform looks up where the
  // ship is each time.
  Troop().mission = KWTCTroopMission(kMissionShipEscort, 0, 0, Word(chosen), 0, 0);
  return true;
}

namespace {

// Beside the guarded troop: the reachable hex within the radius, farthest or nearest, else its own hex.
void KeepBeside(KWTCThinkProcAction& action, KWTCGameData& game, const KWTCMoveRange& map, const KWTCTroop& guarded,
                bool farthest, int radius, int intent) {
  // The search is centred on the guarded troop but uses the mover's own map, so a chosen hex is
  // one the mover can reach.
  KWTCNearestReachableCellSearch beside(map, farthest, &game);
  beside.Scan(guarded.column, guarded.row, radius);
  // A negative column means that nothing within the radius was reachable. The order then names the
  // guarded troop's own hex, so the mover still heads toward it.
  if (beside.bestColumn >= 0) {
    action.MoveTo(beside.bestColumn, beside.bestRow, intent, 0, 0);
  } else {
    action.MoveTo(guarded.column, guarded.row, intent, 0, 0);
  }
}

}  // namespace

void KWTCThinkProcActionEscortShip::Perform() {
  // An attack takes precedence: when one is made, the escort gets no move order in this think.
  if (think_mission::AttackFirst(*this)) return;
  KWTCGameState& game = State();
  const KWTCTroop* ship = PresentTarget(game, country, Troop().mission.values[2]);
  EnsureMaps();
  // Without a ship or a map the method returns without giving any order.
  if (ship == nullptr || normalMap_ == nullptr) return;
  KeepBeside(*this, Game(), *normalMap_, *ship, true, kEscortRadius, kIntentMove);
}

// ============================== Aircraft escort ==============================

bool KWTCThinkProcActionEscortAircraft::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionAirEscort) return false;
  const KWTCTroop* aircraft = PresentTarget(game, country, mission.values[2]);
  // The cargo is tested again each time, so the mission ends once the aircraft has unloaded, even
  // if it is still present.
  if (aircraft == nullptr || !IsLoadedAircraft(game, *aircraft)) return false;
  return CountAirEscorts(mission.values[2]) <= kAircraftEscortLimit;
}

bool KWTCThinkProcActionEscortAircraft::Search() {
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int chosen =
      think_mission::NearestOwnTroop(game, country, troop, *normalMap_, [&](int index, const KWTCTroop& candidate) {
        // Only a loaded aircraft is worth joining, and the nearest one with room is taken.
        return IsLoadedAircraft(game, candidate) && CountAirEscorts(index) < kAircraftEscortLimit;
      });
  if (chosen < 0) return false;
  Troop().mission = KWTCTroopMission(kMissionAirEscort, 0, 0, Word(chosen), 0, 0);
  return true;
}

void KWTCThinkProcActionEscortAircraft::Perform() {
  if (think_mission::AttackFirst(*this)) return;
  KWTCGameState& game = State();
  const KWTCTroop* aircraft = PresentTarget(game, country, Troop().mission.values[2]);
  EnsureMaps();
  if (aircraft == nullptr || normalMap_ == nullptr) return;
  // Like ship escorts, it asks for the farthest reachable hex within 3 of the aircraft, not the
  // closest.
  KeepBeside(*this, Game(), *normalMap_, *aircraft, true, kEscortRadius, kIntentMove);
}

// ============================== Companions ==============================

void KWTCThinkProcActionAccompany::Install(Filter filter, Condition precondition) {
  filter_ = filter;
  precondition_ = precondition;
}

bool KWTCThinkProcActionAccompany::TypeFilter(int weaponType) const {
  // Without a filter no type matches, so Check refuses any mission and Search finds nobody.
  return filter_ != nullptr && filter_(weaponType);
}

// The member pointer is called without a null test, so it must be set before Search runs.
bool KWTCThinkProcActionAccompany::Precondition() const { return (this->*precondition_)(); }

bool KWTCThinkProcActionAccompany::FilterAir(int weaponType) {
  switch (weaponType) {
    case kWeaponTypeAttacker:
    case kWeaponTypeCarrierAttacker:
    case kWeaponTypeCarrierBomber:
    case kWeaponTypeLightBomber:
    case kWeaponTypeHeavyBomber:
    case kWeaponTypeReconnaissance:
    case kWeaponTypeCarrierReconnaissance:
    case kWeaponTypeSeaplaneReconnaissance:
    case kWeaponTypeFlyingBoat:
    case kWeaponTypeTransportAircraft:
      return true;
    default:
      return false;
  }
}

bool KWTCThinkProcActionAccompany::FilterTruck(int weaponType) { return weaponType == kWeaponTypeTransportTruck; }

bool KWTCThinkProcActionAccompany::FilterShip(int weaponType) {
  return KWTCThinkProcActionEscortShip::IsEscortedType(weaponType);
}

// A precondition for Install: a troop aboard another does not start accompanying anyone.
bool KWTCThinkProcActionAccompany::NotCarried() const { return !Troop().IsAboard(); }

// The precondition is not asked here. It only governs taking up a mission, so a companion keeps
// its mission when the condition stops holding, as long as the target is present, has a matching
// type and is within the companion limit.
bool KWTCThinkProcActionAccompany::Check() {
  KWTCGameState& game = State();
  const KWTCTroopMission& mission = Troop().mission;
  if (mission.kind != kMissionCompanion) return false;
  const KWTCTroop* other = PresentTarget(game, country, mission.values[2]);
  if (other == nullptr || !TypeFilter(TypeOf(game, *other))) return false;
  return CountCompanions(mission.values[2]) <= MaxCompanions();
}

bool KWTCThinkProcActionAccompany::Search() {
  // Tested before the maps are requested, so a troop that may not start costs no map work.
  if (!Precondition()) return false;
  KWTCGameState& game = State();
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int chosen =
      think_mission::NearestOwnTroop(game, country, troop, *normalMap_, [&](int index, const KWTCTroop& candidate) {
        // Room is needed below MaxCompanions to join, whereas Check also accepts a count equal to
        // it.
        return TypeFilter(TypeOf(game, candidate)) && CountCompanions(index) < MaxCompanions();
      });
  if (chosen < 0) return false;
  Troop().mission = KWTCTroopMission(kMissionCompanion, 0, 0, Word(chosen), 0, 0);
  return true;
}

// Unlike the escorts, a companion does not try to attack first; it only keeps its place.
void KWTCThinkProcActionAccompany::Perform() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  const KWTCTroop* other = PresentTarget(game, country, self.mission.values[2]);
  EnsureMaps();
  if (other == nullptr || normalMap_ == nullptr) return;
  // The radius depends on the companion's own layer, not on that of the troop it follows: a ground
  // companion looks within 2 hexes, any other within 4.
  const int radius = game.GetWeapon(self.weapon).layer == kLayerGround ? kGroundCompanionRadius : kCompanionRadius;
  // The false asks for the nearest reachable hex, where escorts ask for the farthest, and the move
  // is ordered with kIntentAvoidZones instead of kIntentMove.
  KeepBeside(*this, Game(), *normalMap_, *other, false, radius, kIntentAvoidZones);
}
