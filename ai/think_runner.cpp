// The troop think's runner: rows of the think table, troops in index order, their actions, the stop checks, the
// pacing and the replay of deferred moves.
#include "ai/think_runner.h"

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

bool HasAction(int code) { return (code >= 1 && code <= 31) || (code >= 33 && code <= 36); }

}  // namespace

std::vector<KWTCDeferredMove>& GetDeferredMoves() { return g_deferredMoves; }

void SetThinkActions(const KWTCThinkActions& actions) { g_actions = actions; }
const KWTCThinkActions& GetThinkActions() { return g_actions; }

struct KWTCTroopThinkRunner::Maps {
  std::optional<KWTCMoveRange> normal;
  std::optional<KWTCMoveRange> variant;
  std::optional<KWTCMoveRange> baseReach;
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

void KWTCTroopThinkRunner::BuildMaps(int troop, Maps& maps) {
  const int fuel = game_.GetTroopRecord(country_, troop).fuel;
  // Where the move zone holds the whole map the zone-restricted range and the unrestricted one
  // are the same range, so the second is copied from the first rather than spread again. The
  // same argument names the range whose work is taken over: whole for a marked range, the step
  // costs for the unmarked one.
  const bool copyVariant = AreRangeCopiesOn() && sectors_.IsMoveZoneWhole();
  auto make = [&](std::optional<KWTCMoveRange>& map, bool marked, bool zone, const KWTCMoveRange* same) {
    map.emplace(country_, troop, &game_);
    map->budget = fuel;
    map->markTroops = marked;
    map->secondMap = marked;
    // A zone that holds the whole map restricts nothing, and its cells need not be asked.
    map->zoneRestriction = zone && !copyVariant ? &sectors_ : nullptr;
    if (same != nullptr && marked) {
      map->ComputeAsCopyOf(*same);
    } else if (same != nullptr) {
      map->ComputeWithStepCostsOf(*same);
    } else {
      map->Compute();
      if (marked) map->MarkStopHexes(false);
    }
    ++rangesBuilt;
  };
  make(maps.normal, true, true, nullptr);
  make(maps.variant, true, false, copyVariant ? &*maps.normal : nullptr);
  // The base reach differs from the unrestricted range only in its troops left unmarked: its step
  // costs are that range's.
  make(maps.baseReach, false, false, AreRangeCopiesOn() ? &*maps.variant : nullptr);
  KWTCThinkProcAction::MarkBaseInReach(game_, country_, troop, *maps.baseReach);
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

void KWTCTroopThinkRunner::Pace() {
  KWTCThinkPacing& pacing = GetThinkPacing();
  if (pacing.IsButtonHeld()) actionCounter_ += kActionsPerPause;
  if (actionCounter_ >= kActionsPerPause) {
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
      // sight) cost none.
      Maps maps;
      for (const std::int16_t code : row.codes) {
        if (code == 0) continue;
        bool finished = false;
        if (HasAction(code) && g_actions.make != nullptr) {
          if (std::unique_ptr<KWTCThinkProcAction> action =
                  g_actions.make(code, country_, troop, level_, sectors_, game_)) {
            action->SetMapSource([this, troop, &maps](KWTCThinkProcAction& user) {
              if (!maps.normal) BuildMaps(troop, maps);
              user.SetMaps(&*maps.normal, &*maps.variant, &*maps.baseReach);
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
        Pace();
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
        BuildMaps(move.troop, maps);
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
