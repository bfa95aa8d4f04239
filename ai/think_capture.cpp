// Capture and occupation: which buildings a country may take, the capture mission on foot or by
// ride, and the occupation of a building within this turn's reach.
#include "ai/think_capture.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ai/sector_map.h"
#include "ai/sector_search.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/search/search_buildings.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"

namespace {

// The occupation's choice starts above any cost this turn can have.
constexpr int kNoCost = 10000;
// Turns of a troop without movement points.
constexpr int kNoMoveTurns = 999;
// The far search walks the sectors with any building share out to this ring.
constexpr int kLowestShare = 1;
constexpr int kHighestShare = 14;
constexpr int kLastRing = 100;

bool IsPresent(const KWTCTroop& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

// Building numbers are index + 1, so number 1 reads slot 0. Zero, negative and too large numbers
// give null, so callers can pass mission values straight in.
const KWTCBuilding* BuildingByNumber(const KWTCGameState& game, int number) {
  if (number <= 0 || number > static_cast<int>(game.buildings.size())) return nullptr;
  return &game.GetBuilding(number - 1);
}

}  // namespace

// The special cases come first: number 0 passes without a lookup, and a number outside the list
// fails. The owner is stored as country + 1, with 0 for ownerless, so country 2 appears as 3. The
// country's own building is refused before the treaty tests, a peace partner's is open unless
// humanOnAutomatic is set, and for the remaining owners only hostility counts.
bool IsCapturableBuilding(const KWTCGameState& game, int country, bool humanOnAutomatic, int buildingNumber) {
  if (buildingNumber == 0) return true;
  const KWTCBuilding* building = BuildingByNumber(game, buildingNumber);
  if (building == nullptr) return false;
  if (building->owner == 0) {
    return !(humanOnAutomatic && game.HasPeacePactWithCellOwner(country, building->column, building->row));
  }
  const int owner = building->owner - 1;
  if (owner == country) return false;
  if (game.HasPeacePact(country, owner)) return !humanOnAutomatic;
  return game.IsHostile(country, owner);
}

// Rounds the division up in integers: 6 points and cost 13 give (6 + 13 - 1) / 6 = 3 turns, cost
// 12 gives 17 / 6 = 2. The test for missing movement points also guards the division.
int CountTurns(int movePoints, int cost) {
  if (movePoints <= 0) return kNoMoveTurns;
  return (movePoints + cost - 1) / movePoints;
}

// ============================== Capture ==============================

void KWTCThinkProcActionCapture::WriteCapture(KWTCHexPos hex, int buildingNumber) {
  // Check and Perform rely on this value order: 0 and 1 hold the goal hex, 2 the building number.
  Troop().mission =
      KWTCTroopMission(kMissionCapture, static_cast<std::int16_t>(hex.column), static_cast<std::int16_t>(hex.row),
                       static_cast<std::int16_t>(buildingNumber), 0, 0);
}

void KWTCThinkProcActionCapture::WriteRide(int carrier, int buildingNumber) {
  const KWTCTroop& ride = State().GetTroop(country, carrier);
  // A ride uses the slots differently: 0 and 1 hold the carrier's hex at this moment, 2 its index
  // from 0, and 4 the building number. Slot 3 starts at 0; Perform treats a 1 there as leave to
  // get off even when the building is beyond this turn's movement.
  Troop().mission =
      KWTCTroopMission(kMissionRide, static_cast<std::int16_t>(ride.column), static_cast<std::int16_t>(ride.row),
                       static_cast<std::int16_t>(carrier), 0, static_cast<std::int16_t>(buildingNumber));
}

int KWTCThinkProcActionCapture::FindRide() const {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  // The pick-up number counts from 1, so after the subtraction a negative value means none. Only
  // then is the troop's present carrier considered, and only in the low air or ground layer.
  int carrier = FindPickUpMission(troop) - 1;
  if (carrier < 0 && self.IsAboard()) {
    const KWTCTroop* holder = game.FindTroopByReference(country, self.carrier);
    if (holder != nullptr) {
      const int layer = game.GetWeapon(holder->weapon).layer;
      if (layer == kLayerLowAir || layer == kLayerGround) {
        carrier = self.carrier - 1;
      }
    }
  }
  if (carrier < 0 || carrier >= game.GetTroopCount(country) || normalMap_ == nullptr) return -1;
  const KWTCTroop& ride = game.GetTroop(country, carrier);
  const int cost = normalMap_->GetCost(ride.column, ride.row);
  if (!normalMap_->CanStopAt(ride.column, ride.row) || cost < 0 || cost > self.GetMovePoints(&game)) return -1;
  if (!ride.CanLoad(country, troop, country, carrier, &game)) return -1;
  return carrier;
}

int KWTCThinkProcActionCapture::CarrierTurns(int carrier, KWTCHexPos goal) const {
  KWTCGameState& game = State();
  const KWTCTroop& ride = game.GetTroop(country, carrier);
  KWTCMoveRange map(country, carrier, &Game());
  // With the whole fuel as budget instead of one turn's points, the range can cover goals several
  // turns away; CountTurns then splits the cost into turns.
  map.budget = ride.fuel;
  map.markTroops = true;
  map.Compute();
  map.MarkStopHexes(false);
  return CountTurns(ride.GetMovePoints(&game), map.GetCost(goal.column, goal.row));
}

// Compares walk and ride in whole turns and rewrites the mission only when the ride needs strictly
// fewer, so a tie keeps the troop on foot. Walking a cost of 10 with 2 points takes 5 turns; a
// carrier with 8 points and a cost of 12 takes 2, so the mission becomes a ride. Unlike FindRide,
// it does not fall back on a carrier the troop is already aboard.
void KWTCThinkProcActionCapture::TryFasterRide() {
  KWTCGameState& game = State();
  EnsureMaps();
  const int carrier = FindPickUpMission(troop) - 1;
  if (carrier < 0 || carrier >= game.GetTroopCount(country) || normalMap_ == nullptr) return;
  const KWTCTroop& self = Troop();
  const KWTCTroop& ride = game.GetTroop(country, carrier);
  const int reach = normalMap_->GetCost(ride.column, ride.row);
  if (!normalMap_->CanStopAt(ride.column, ride.row) || reach < 0 || reach > self.GetMovePoints(&game)) return;
  if (!ride.CanLoad(country, troop, country, carrier, &game) || ride.GetMovePoints(&game) < 1) return;
  const KWTCHexPos goal{self.mission.values[0], self.mission.values[1]};
  const int footTurns = CountTurns(self.GetMovePoints(&game), normalMap_->GetCost(goal.column, goal.row));
  if (CarrierTurns(carrier, goal) < footTurns) WriteRide(carrier, self.mission.values[2]);
}

// Decides whether the troop's present mission still stands. A capture without a valid building
// fails, while a ride may go on with building 0 once the troop is aboard.
bool KWTCThinkProcActionCapture::Check() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  // Whether the building (0 = none) is still worth taking: ownerless or not allied.
  auto worthTaking = [&](int number) {
    const KWTCBuilding* building = BuildingByNumber(game, number);
    return building != nullptr && (building->owner == 0 || !game.IsAllied(country, building->owner - 1));
  };
  if (self.mission.kind == kMissionCapture) {
    if (!worthTaking(self.mission.values[2])) return false;
    TryFasterRide();
    return true;
  }
  if (self.mission.kind != kMissionRide) return false;
  const int carrier = self.mission.values[2];
  if (carrier < 0 || carrier >= game.GetTroopCount(country)) return false;
  const KWTCTroop& ride = game.GetTroop(country, carrier);
  if (self.IsAboard() && game.FindTroopByReference(country, self.carrier) == &ride) {
    const int building = self.mission.values[4];
    return building == 0 || worthTaking(building);
  }
  const KWTCWeapon& weapon = game.GetWeapon(self.weapon);
  // While the troop still waits to board, the building is not examined, only whether the carrier
  // is on the map and has room for this weapon and number of units.
  return IsPresent(ride) && ride.CanCarryWeapon(country, self.weapon, &game) &&
         ride.HasCargoRoom(weapon.carryClass, self.CountUnits(), country, &game);
}

bool KWTCThinkProcActionCapture::Search() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  if (self.fuel <= 0) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int carrier = FindRide();
  // Computed once and reused by wayTo for each building. It stays empty without a ride, so
  // way.ride can be true only when carrier is a valid index.
  std::optional<KWTCMoveRange> rideMap;
  if (carrier >= 0) {
    const KWTCTroop& ride = game.GetTroop(country, carrier);
    rideMap.emplace(country, carrier, &Game());
    rideMap->budget = ride.fuel;
    rideMap->markTroops = true;
    rideMap->Compute();
    rideMap->MarkStopHexes(false);
  }
  KWTCBuildingTargetSearch targets(country, troop, normalMap_, &Game());
  targets.reach = self.fuel / 3;
  targets.ScanFromTroop();
  const int movePoints = self.GetMovePoints(&game);
  // Turns (and the cost of the faster way) to the hex; whether the ride is the faster way.
  struct Way {
    int cost;
    int turns;
    bool ride;
  };
  auto wayTo = [&](KWTCHexPos hex) {
    const int cost = normalMap_->GetCost(hex.column, hex.row);
    Way way{cost, CountTurns(movePoints, cost), false};
    if (rideMap.has_value()) {
      const int rideCost = rideMap->GetCost(hex.column, hex.row);
      const int rideTurns = CountTurns(game.GetTroop(country, carrier).GetMovePoints(&game), rideCost);
      if (rideTurns < way.turns) way = {rideCost, rideTurns, true};
    }
    return way;
  };
  auto write = [&](const Way& way, KWTCHexPos hex, int number) {
    if (way.ride) {
      WriteRide(carrier, number);
    } else {
      WriteCapture(hex, number);
    }
  };
  bool found = false;
  // Every qualifying building rewrites the mission, so the last one in the list (the lowest score)
  // stands.
  for (const KWTCHexResult& result : targets.Results()) {
    const int number = result.extra;
    if (HasCaptureMission(number) || !IsCapturableBuilding(game, country, humanOnAutomatic != 0, number)) continue;
    const KWTCHexPos hex{result.column, result.row};
    write(wayTo(hex), hex, number);
    found = true;
  }
  if (found) return true;

  // Nothing in reach: the sectors with buildings, nearest ring first, each judged by the cost and
  // turns of its ownerless and not allied buildings.
  KWTCBuildingShareRingSearch rings(sectors_, kLowestShare, kHighestShare, &Game());
  int sx = 0;
  int sy = 0;
  sectors_.SectorOf(self.column, self.row, sx, sy);
  rings.Run(sx, sy, 0, kLastRing);
  struct Candidate {
    KWTCHexPos hex;
    int number;
    int value;
    Way way;
  };
  for (const KWTCSectorResult& sector : rings.Results()) {
    KWTCSectorBuildingSearch buildings(sectors_, country, true, true, false, false, &Game());
    buildings.Run(sector.Column(), sector.Row());
    // The list is rebuilt for each sector, so a usable building in a sector listed earlier wins
    // over a cheaper one listed later.
    std::vector<Candidate> candidates;
    for (const KWTCSectorResult& building : buildings.Results()) {
      const KWTCHexPos hex{building.Column(), building.Row()};
      const Way way = wayTo(hex);
      // The turn count decides as long as costs stay below 1000: 5 turns at cost 30 score 5030 and
      // lose to 4 turns at cost 45 with 4045. A count below 1, as CountTurns gives for cost -1
      // while the troop has movement points, is marked -1.
      candidates.push_back({hex, building.key, way.turns < 1 ? -1 : way.cost + 1000 * way.turns, way});
    }
    // The -1 entries sort to the front, so the loop below has to skip them rather than stop. Equal
    // scores keep the order of the search.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
    for (const Candidate& candidate : candidates) {
      if (candidate.value == -1 || HasCaptureMission(candidate.number) ||
          !IsCapturableBuilding(game, country, humanOnAutomatic != 0, candidate.number)) {
        continue;
      }
      write(candidate.way, candidate.hex, candidate.number);
      return true;
    }
  }
  return false;
}

void KWTCThinkProcActionCapture::Perform() {
  KWTCGameState& game = State();
  KWTCTroop& self = Troop();
  if (self.mission.kind == kMissionRide) {
    const int carrier = self.mission.values[2];
    if (carrier < 0 || carrier >= game.GetTroopCount(country)) return;
    const KWTCTroop& ride = game.GetTroop(country, carrier);
    // Aboard, the building decides: with none, or with one beyond this turn's movement while slot
    // 3 is not 1, the troop stays aboard and is marked as acted. Otherwise the mission becomes a
    // capture before the move, so Check treats it as one from then on.
    if (self.IsAboard() && game.FindTroopByReference(country, self.carrier) == &ride) {
      const KWTCBuilding* building = BuildingByNumber(game, self.mission.values[4]);
      EnsureMaps();
      const int cost =
          building != nullptr && normalMap_ != nullptr ? normalMap_->GetCost(building->column, building->row) : -1;
      const bool withinTurn = cost >= 0 && cost <= self.GetMovePoints(&game);
      if (building == nullptr || (self.mission.values[3] != 1 && !withinTurn)) {
        self.SetActed();
        return;
      }
      WriteCapture({building->column, building->row}, self.mission.values[4]);
      MoveTo(building->column, building->row, kIntentOccupy, 0, 0);
      return;
    }
    const KWTCHexPos goal{self.mission.values[0], self.mission.values[1]};
    // Boarding needs the carrier to be still on the hex recorded when the ride was written. If it
    // has left or cannot load, the troop is simply sent to that hex.
    if (IsPresent(ride) && ride.column == goal.column && ride.row == goal.row &&
        ride.CanLoad(country, troop, country, carrier, &game)) {
      MoveTo(goal.column, goal.row, kIntentBoard, country, carrier);
    } else {
      MoveTo(goal.column, goal.row, kIntentMove, 0, 0);
    }
    return;
  }
  if (self.mission.kind == kMissionCapture) MoveTo(self.mission.values[0], self.mission.values[1], kIntentOccupy, 0, 0);
}

// ============================== Occupation ==============================

bool KWTCThinkProcActionOccupy::Search() {
  KWTCGameState& game = State();
  const KWTCTroop& self = Troop();
  if (self.mission.kind == kMissionBoarding) return false;
  EnsureMaps();
  if (normalMap_ == nullptr) return false;
  const int movePoints = self.GetMovePoints(&game);
  int best = kNoCost;
  // Cleared first, because the return value and Perform both judge by column_; a goal left from an
  // earlier search would pass as found.
  column_ = -1;
  row_ = -1;
  // On equal costs the first building stays: with 6 points and costs 9, 4 and 4, the first is out
  // of reach and the second is taken.
  for (std::size_t index = 0; index < game.buildings.size(); ++index) {
    const KWTCBuilding& building = game.buildings[index];
    if (!IsCapturableBuilding(game, country, humanOnAutomatic != 0, static_cast<int>(index) + 1)) continue;
    const int cost = normalMap_->GetCost(building.column, building.row);
    if (cost < 0 || cost > movePoints || cost >= best) continue;
    best = cost;
    column_ = building.column;
    row_ = building.row;
  }
  return column_ >= 0;
}

void KWTCThinkProcActionOccupy::Perform() {
  KWTCGameState& game = State();
  EnsureMaps();
  if (column_ < 0 || normalMap_ == nullptr) return;
  // An own troop on the same layer may be holding the hex. Once MakeWay succeeds the map is out of
  // date, so it is recomputed and its stop hexes marked again before the last test reads it.
  if (!normalMap_->CanStopAt(column_, row_)) {
    KWTCOccupantEntry occupant{};
    const int layer = game.GetWeapon(Troop().weapon).layer;
    if (game.GetOccupant(column_, row_, layer, occupant) && occupant.country == country && MakeWay(occupant.troop)) {
      normalMap_->Compute();
      normalMap_->MarkStopHexes(false);
    }
  }
  if (normalMap_->CanStopAt(column_, row_)) MoveTo(column_, row_, kIntentOccupy, 0, 0);
}
