// The troop think's runner: rows of the think table, troops in index order, their actions, the stop checks, the
// pacing and the replay of deferred moves.
#include "ai/think_runner.h"

#include <cassert>
#include <optional>

#include "ai/sector_map.h"
#include "ai/think_pacing.h"
#include "ai/think_table.h"
#include "model/country.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/movement/move_range.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"

namespace {

constexpr std::uint16_t kTroopThinkDone = 0x2000;

std::vector<KWTCDeferredMove> g_deferredMoves;
KWTCThinkActions g_actions;

bool IsPresent(const KWTCTroopRecord& troop) { return troop.IsOnMap() && !troop.IsInProduction(); }

using MapRequest = KWTCThinkProcAction::MapRequest;

bool HasAction(int code) { return (code >= 1 && code <= 31) || (code >= 33 && code <= 36); }

}  // namespace

std::vector<KWTCDeferredMove>& GetDeferredMoves() { return g_deferredMoves; }

void SetThinkActions(const KWTCThinkActions& actions) { g_actions = actions; }
const KWTCThinkActions& GetThinkActions() { return g_actions; }

struct KWTCTroopThinkRunner::Maps {
  std::optional<KWTCMoveRange> normal;
  std::optional<KWTCMoveRange> variant;
  std::optional<KWTCMoveRange> baseReach;
  // The move zone held the whole map when the normal range was built: the variant is its copy.
  bool copyVariant = false;
  // The normal range's marked radius when built.
  int normalMarks = -1;
  // The ranges not built will not be asked for.
  bool forgone = false;
};

KWTCTroopThinkRunner::KWTCTroopThinkRunner(int country, int level, const std::atomic<std::uint8_t>* stopFlag,
                                           KWTCAISectorMap& sectors, KWTCGameData* game)
    : game_(game != nullptr ? *game : *GetGameData()),
      sectors_(sectors),
      country_(country),
      level_(level),
      stopFlag_(stopFlag) {}

bool KWTCTroopThinkRunner::IsEligible(int troop, int key) const {
  const KWTCTroopRecord& record = game_.GetTroopRecord(country_, troop);
  if (!IsPresent(record) || record.HasFlag(kTroopActed | kTroopThinkDone)) return false;
  const KWTCWeapon& weapon = game_.GetWeapon(record.weapon);
  if (key >= 0 && key < kThinkKeyEveryTroop) return weapon.weaponType == key;
  switch (key) {
    case kThinkKeyEveryTroop:
      return true;
    case kThinkKeyMayOccupy:
      return (weapon.flags & kWeaponMayOccupy) != 0;
    case kThinkKeyFlag100:
      return (weapon.flags & kWeaponFlag100) != 0;
    case kThinkKeyEngineer:
      return (weapon.flags & kWeaponEngineer) != 0;
    default:
      return false;
  }
}

void KWTCTroopThinkRunner::BuildMaps(int troop, Maps& maps, bool late) {
  // Where the move zone holds the whole map the zone-restricted range and the unrestricted one
  // are the same range, so the second is copied from the first rather than spread again.
  maps.copyVariant = AreRangeCopiesOn() && sectors_.IsMoveZoneWhole();
  MakeMap(maps.normal, troop, true, true, nullptr, maps.copyVariant);
  maps.normalMarks = maps.normal->GetMarkedRadius();
  // Only an aircraft's base mode reads the base reach (and so the variant, whose step costs it
  // takes); another troop's may wait until an action reads them.
  if (late && AreRangeCopiesOn() && !KWTCThinkProcAction::HasBaseMode(game_, country_, troop)) {
    KWTCThinkProcAction::SetBaseMode(kBaseModeFree);
    return;
  }
  BuildBaseReach(troop, maps);
  KWTCThinkProcAction::MarkBaseInReach(game_, country_, troop, *maps.baseReach);
}

void KWTCTroopThinkRunner::BuildVariant(int troop, Maps& maps) {
  if (maps.variant) return;
  assert(!maps.forgone);
  // Built later than the normal range, the variant sees the same game (the ranges are completed before
  // it changes); but once the normal range has marked more troops, its copy would no longer answer as
  // a copy made with it, which marks those troops when asked, so it is spread anew.
  const bool copy = maps.copyVariant && maps.normal->GetMarkedRadius() == maps.normalMarks;
  MakeMap(maps.variant, troop, true, false, copy ? &*maps.normal : nullptr, maps.copyVariant);
}

void KWTCTroopThinkRunner::BuildBaseReach(int troop, Maps& maps) {
  if (maps.baseReach) return;
  assert(!maps.forgone);
  // The base reach differs from the unrestricted range only in its troops left unmarked: its step
  // costs are that range's.
  BuildVariant(troop, maps);
  MakeMap(maps.baseReach, troop, false, false, AreRangeCopiesOn() ? &*maps.variant : nullptr, maps.copyVariant);
}

void KWTCTroopThinkRunner::MakeMap(std::optional<KWTCMoveRange>& map, int troop, bool marked, bool zone,
                                   const KWTCMoveRange* same, bool zoneWhole) {
  // The range named as the same one has its work taken over: whole for a marked range, the step
  // costs for the unmarked one.
  map.emplace(country_, troop, &game_);
  map->budget = game_.GetTroopRecord(country_, troop).fuel;
  map->markTroops = marked;
  map->secondMap = marked;
  // A zone that holds the whole map restricts nothing, and its cells need not be asked.
  map->zoneRestriction = zone && !zoneWhole ? &sectors_ : nullptr;
  if (same != nullptr && marked) {
    map->ComputeAsCopyOf(*same);
  } else if (same != nullptr) {
    map->ComputeWithStepCostsOf(*same);
  } else {
    map->Compute();
    if (marked) map->MarkStopHexes(false);
  }
  ++rangesBuilt;
}

void KWTCTroopThinkRunner::CheckStops(bool inPlay) {
  if (game_.IsThinkInterruptRequested()) {
    const int answer = game_.WaitThinkInterruptAnswer();
    if (answer != 0) throw KWTCThinkProcActionExp{answer};
  }
  if (game_.IsHumanCountry(country_) && game_.phaseDelegated == 0) throw KWTCThinkProcActionExp{4};
  if (inPlay) {
    const KWTCCountry& record = game_.GetCountry(country_);
    if (record.participation == kCountryAbsent || record.inPlayState != 1) throw KWTCThinkProcActionExp{0};
  }
  if (stopFlag_ != nullptr && stopFlag_->load() == 1) throw KWTCThinkProcActionExp{3};
}

void KWTCTroopThinkRunner::Pace(int troop, Maps& maps) {
  KWTCThinkPacing& pacing = GetThinkPacing();
  if (pacing.IsButtonHeld()) actionCounter_ += kActionsPerPause;
  if (actionCounter_ >= kActionsPerPause) {
    // The main window runs while the think pauses: the troop's ranges are completed before.
    if (maps.normal) BuildBaseReach(troop, maps);
    pacing.Pause(kPauseMs);
    actionCounter_ = 0;
  }
}

void KWTCTroopThinkRunner::Run() {
  GetDeferredMoves().clear();
  // The used-slot count: slots are reused, so troops may stand behind a free slot.
  const int count = game_.GetTroopCount(country_);
  for (int troop = 0; troop < count; ++troop) {
    KWTCTroopRecord& record = game_.GetTroopRecord(country_, troop);
    if (IsPresent(record) && !record.HasFlag(kTroopActed)) record.flags &= static_cast<std::uint16_t>(~kTroopThinkDone);
  }
  for (const KWTCThinkRow& row : ThinkProcTable) {
    for (int troop = 0; troop < count; ++troop) {
      if (!IsEligible(troop, row.key)) continue;
      // The ranges are built when an action of the row first looks at them, and then serve the
      // rest of the row: actions that decide without them (no march to continue, no target in
      // sight) cost none. The variant and the base reach wait for their first reader or for the
      // game's next change, and a troop that stays where it stands forgoes them.
      Maps maps;
      for (const std::int16_t code : row.codes) {
        if (code == 0) continue;
        bool finished = false;
        if (HasAction(code) && g_actions.make != nullptr) {
          if (std::unique_ptr<KWTCThinkProcAction> action =
                  g_actions.make(code, country_, troop, level_, sectors_, game_)) {
            action->SetMapSource([this, troop, &maps](KWTCThinkProcAction& user, MapRequest request) {
              if (request == MapRequest::kForgo) {
                maps.forgone = true;
                return;
              }
              if (!maps.normal) {
                // Nothing built, nothing to complete.
                if (request == MapRequest::kAll) return;
                BuildMaps(troop, maps, true);
              }
              if (request == MapRequest::kVariant) BuildVariant(troop, maps);
              if (request == MapRequest::kBaseReach || request == MapRequest::kAll) BuildBaseReach(troop, maps);
              user.SetMaps(&*maps.normal, maps.variant ? &*maps.variant : nullptr,
                           maps.baseReach ? &*maps.baseReach : nullptr);
            });
            finished = action->Run();
            ++actionsRun;
            ++actionCounter_;
          }
        }
        if (game_.IsStopRequested()) throw KWTCThinkProcActionExp{2};
        if (finished) {
          GetThinkPacing().Pause(kTroopDonePauseMs);
          break;
        }
        Pace(troop, maps);
      }
      CheckStops(true);
    }
  }
  std::vector<KWTCDeferredMove>& deferred = GetDeferredMoves();
  for (const KWTCDeferredMove& move : deferred) {
    if (move.country != country_ || move.troop >= count) continue;
    const KWTCTroopRecord& record = game_.GetTroopRecord(country_, move.troop);
    if (!IsPresent(record) || record.HasFlag(kTroopActed)) continue;
    if (g_actions.resume != nullptr) {
      if (std::unique_ptr<KWTCThinkProcAction> action = g_actions.resume(move, level_, sectors_, game_)) {
        Maps maps;
        BuildMaps(move.troop, maps, false);
        action->SetMaps(&*maps.normal, &*maps.variant, &*maps.baseReach);
        action->Run();
        ++actionsRun;
      }
    }
    CheckStops(false);
  }
  deferred.clear();
  // Buildings have no actions of their own; each is a point at which the think may be stopped.
  for (const KWTCBuilding& building : game_.buildings) {
    if (building.IsOwnedBy(country_) && building.IsIntact()) CheckStops(false);
  }
}

KWTCTroopThink::KWTCTroopThink(int country, int level, const std::atomic<std::uint8_t>* stopFlag,
                               KWTCAISectorMap& sectors, KWTCGameData* game)
    : runner_(country, level, stopFlag, sectors, game) {}

void KWTCTroopThink::Run() { runner_.Run(); }
