// Victory and elimination: the outcome queries, the capital-loss, troop-loss and victory-label checks, and finishing a
// game.
#include "model/turns/victory.h"

#include <algorithm>
#include <vector>

#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"

namespace {

// Decides who has won, lost or left the game, and carries out an elimination. CheckElimination
// works through the pendingChecks bits in stages: lost capitals, lost troops, victory labels, then
// the results and stop flag that follow, with early stages raising bits for later ones. A country
// that falls goes through LoseCapitals and then EliminateCountry, which relies on the capital's
// new owner. The outcome queries only read the stored results, the turn and a forced end state,
// and FinishGame uses them to close a campaign map.
bool TakesPart(const KWTCCountry& record) { return record.participation != kCountryAbsent; }
bool InPlay(const KWTCCountry& record) { return record.inPlayState == 1; }

// The game-end notice (capital lost, troops lost, victory) is shown only while the main window is
// shown and the caller allows it; answers whether it would be shown.
bool MayShowNotice(bool show) {
  KWTCScreenPort* port = GetScreenPort();
  // Without a screen port the answer is no, so the checks can run with no window at all.
  return show && port != nullptr && port->IsMainWindowShown();
}

void ShowGameEndNotice(int kind, int country) {
  if (KWTCScreenPort* port = GetScreenPort()) port->ShowGameEndNotice(kind, country);
}

}  // namespace

// Picks the country whose result stands for the game: the campaign side, else the current country
// if a user plays it, else the first user country that won, then one still undecided, then one
// that lost. With no match it takes the first country taking part, or -1.
int KWTCGameData::GetResultCountry() const {
  if (IsCampaign()) return GetCampaignSide();
  const int current = progress->currentCountry;
  if (IsUserCountry(current)) return current;
  auto first = [this](auto&& test) {
    for (int country = 0; country < kCountryCount; ++country) {
      if (test(countries[country], country)) return country;
    }
    return -1;
  };
  int found = first([this](const KWTCCountry& c, int n) { return IsUserCountry(n) && IsWinResult(c.result); });
  if (found < 0) {
    // A result equal to kResultLossOffset alone counts as undecided, as it does in
    // CheckElimination.
    found = first([this](const KWTCCountry& c, int n) {
      return IsUserCountry(n) && (c.result == kResultUndecided || c.result == kResultLossOffset);
    });
  }
  if (found < 0)
    found = first([this](const KWTCCountry& c, int n) { return IsUserCountry(n) && IsLossResult(c.result); });
  if (found < 0) found = first([](const KWTCCountry& c, int) { return TakesPart(c); });
  return found;
}

namespace {

// A gameEndState in this range overrides the stored results in the queries below. The range test
// needs the victory and defeat constants to stay in sequence.
bool IsForced(int state) { return state >= kGameEndGreatVictory && state <= kGameEndDefeat; }

}  // namespace

bool KWTCGameData::IsCampaignGreatVictory() const {
  if (IsForced(gameEndState)) return gameEndState == kGameEndGreatVictory;
  // The turn limit is inclusive: with greatVictoryTurn 20, a win seen on turn 20 is great and on
  // turn 21 is not. The current turn is compared, so the answer holds for the moment of asking.
  const KWTCCountry* side = FindCountry(GetCampaignSide());
  return side != nullptr && TakesPart(*side) && InPlay(*side) && IsWinResult(side->result) &&
         progress->turn <= mapHeader.greatVictoryTurn;
}

bool KWTCGameData::IsCampaignVictory() const {
  if (IsForced(gameEndState)) return gameEndState == kGameEndVictory;
  const KWTCCountry* side = FindCountry(GetCampaignSide());
  // Excludes the great victory, so the two campaign answers cannot both be true.
  return side != nullptr && TakesPart(*side) && InPlay(*side) && IsWinResult(side->result) && !IsCampaignGreatVictory();
}

bool KWTCGameData::IsCampaignDefeat() const {
  if (IsForced(gameEndState)) return gameEndState == kGameEndDefeat;
  const KWTCCountry* side = FindCountry(GetCampaignSide());
  // Being out of play is a defeat here even without a loss result.
  return side != nullptr && TakesPart(*side) && (IsLossResult(side->result) || !InPlay(*side));
}

bool KWTCGameData::IsGreatVictory() const {
  if (IsCampaign()) return IsCampaignGreatVictory();
  if (IsForced(gameEndState)) return gameEndState == kGameEndGreatVictory;
  const KWTCCountry* result = FindCountry(GetResultCountry());
  return result != nullptr && TakesPart(*result) && InPlay(*result) && IsWinResult(result->result) &&
         progress->turn <= mapHeader.greatVictoryTurn;
}

bool KWTCGameData::IsVictory() const {
  if (IsCampaign()) return IsCampaignVictory();
  if (IsForced(gameEndState)) return gameEndState == kGameEndVictory;
  const KWTCCountry* result = FindCountry(GetResultCountry());
  // Also true for a great victory when no end state is forced, so callers that tell the two apart
  // must ask IsGreatVictory first.
  return result != nullptr && IsWinResult(result->result);
}

bool KWTCGameData::IsDefeat() const {
  if (IsGreatVictory() || IsVictory()) return false;
  if (IsCampaign()) return IsCampaignDefeat();
  if (IsForced(gameEndState)) return gameEndState == kGameEndDefeat;
  const KWTCCountry* result = FindCountry(GetResultCountry());
  return result != nullptr && IsLossResult(result->result);
}

int KWTCGameData::GetGameOutcome() const {
  // The order matters, because IsVictory can hold for a great victory too. What matches none of
  // the three is a draw.
  if (IsGreatVictory()) return kOutcomeGreatVictory;
  if (IsVictory()) return kOutcomeVictory;
  if (IsDefeat()) return kOutcomeDefeat;
  return kOutcomeDraw;
}

int KWTCGameData::GetWinningCountry() const {
  const int current = progress->currentCountry;
  // The current country is preferred when several have won; otherwise the lowest index is taken.
  if (current < kCountryCount && IsWinResult(countries[current].result)) return current;
  for (int country = 0; country < kCountryCount; ++country) {
    if (IsWinResult(countries[country].result)) return country;
  }
  return -1;
}

bool KWTCGameData::HasHomeCapital(int country) const {
  std::vector<int> capitals;
  return ListHomeCapitals(country, capitals) > 0;
}

// Runs the pending checks and returns the bits that were set, including those raised along the
// way. The stages must keep this order, since a fallen country changes owners and troops that the
// later ones look at.
std::uint8_t KWTCGameData::CheckElimination(bool show) {
  KWTCGameProgress& record = *progress;
  bool fell = false;
  int endKind = 0;

  if ((pendingChecks & kPendingBuildingChanged) != 0) {
    for (int country = 0; country < kCountryCount; ++country) {
      KWTCCountry& c = countries[country];
      // Only a country whose bit is set in capitalOwnerMask can fall this way; for country 3 that
      // is the bit of value 8.
      if (!TakesPart(c) || !InPlay(c) || (record.capitalOwnerMask & (1u << country)) == 0) continue;
      if (HasHomeCapital(country)) continue;
      // Must come before EliminateCountry, which reads the new owner at the capital's position and
      // passes the remaining buildings to that owner.
      LoseCapitals(country);
      c.result = kResultCapitalLost;
      if (MayShowNotice(show)) ShowGameEndNotice(kNoticeCapitalLost, country);
      fell = true;
      // The fall may have destroyed troops, so the next stage has to run in this same call.
      pendingChecks |= kPendingTroopLossTest;
      EliminateCountry(country);
      endKind = kStopCapitalLost;
    }
  }

  if ((pendingChecks & kPendingTroopLossTest) != 0) {
    for (int country = 0; country < kCountryCount; ++country) {
      KWTCCountry& c = countries[country];
      // A country with a troop count of 0 is passed over, so having no troops at all does not
      // eliminate it here.
      if (!TakesPart(c) || !InPlay(c) || GetTroopCount(country) <= 0) continue;
      // Three used slots all in production keep the country in play; two in production and one
      // neither in production nor on the map do not.
      int used = 0;
      int inProduction = 0;
      int standing = 0;
      for (int index = 0; index < GetTroopCount(country); ++index) {
        const KWTCTroopRecord& troop = GetTroopRecord(country, index);
        if (!troop.IsSlotUsed()) continue;
        ++used;
        if (troop.IsInProduction()) {
          ++inProduction;
        } else if (troop.IsOnMap()) {
          ++standing;
        }
      }
      // A country whose remaining troops are all still being produced stays in the game.
      if (standing > 0 || (used > 0 && inProduction == used)) continue;
      if (MayShowNotice(show)) ShowGameEndNotice(kNoticeTroopsLost, country);
      LoseCapitals(country);
      c.result = kResultTroopsLost;
      fell = true;
      EliminateCountry(country);
      // A capital loss found earlier in this call stays the recorded kind of ending.
      if (endKind == 0) endKind = kStopTroopsLost;
      // Lets the label stage run, since the elimination may have moved label buildings to other
      // owners.
      pendingChecks |= kPendingTroopLost;
    }
  }

  if ((pendingChecks & (kPendingBuildingChanged | kPendingTroopLost)) != 0 && record.stopFlag == 0) {
    const int current = record.currentCountry < kCountryCount ? record.currentCountry : 0;
    // With country 3 current, the order is 3, 1, 2, 0, 4, 5, 6, 7. The first to win sets the stop
    // flag, which ends the loop.
    for (int position = 0; position < kCountryCount && record.stopFlag == 0; ++position) {
      // The current country first, then 1-7 with 0 in the current country's place.
      int country = position == 0 ? current : (position == current ? 0 : position);
      KWTCCountry& c = countries[country];
      const int labels = c.labelsToTake & 0xFF;
      if (!TakesPart(c) || !InPlay(c) || labels == 0) continue;
      bool allHeld = true;
      bool anyLabel = false;
      bool anyTaken = false;
      for (int slot = 0; slot < kMapLabelCount; ++slot) {
        const KWTCMapLabel& label = mapLabels[static_cast<std::size_t>(slot)];
        if (!label.IsUsed() || label.victory != 1) continue;
        const KWTCBuilding* building = FindBuildingAt(label.column, label.row);
        if (building == nullptr) continue;
        anyLabel = true;
        const int owner = static_cast<int>(building->owner) - 1;
        // An intact label building must belong to the country or an ally. One that is not intact
        // blocks the win only while it still belongs to them.
        if (building->IsIntact()) {
          if (owner < 0 || !IsAllied(country, owner)) allHeld = false;
        } else if (owner >= 0 && IsAllied(country, owner)) {
          allHeld = false;
        }
        // Taken means owned by this very country, not an ally, and by someone else or nobody at
        // the start. initialOwner is stored as country + 1.
        if (building->IsOwnedBy(country) && building->initialOwner != country + 1) anyTaken = true;
      }
      // A value of 1 asks for every label building to be held, and at least one must exist. Other
      // nonzero values need just one taken building.
      const bool wins = labels == 1 ? anyLabel && allHeld : anyTaken;
      if (!wins) continue;
      record.stopFlag = kStopLabelsHeld;
      c.result = kResultLabelsHeld;
      if (MayShowNotice(show)) {
        ShowGameEndNotice(kNoticeVictory, country);
        // Keeps the victory notice further down from appearing a second time.
        show = false;
      }
    }
  }

  if (record.stopFlag != 0) {
    int winner = -1;
    for (int country = 0; country < kCountryCount && winner < 0; ++country) {
      const KWTCCountry& c = countries[country];
      if (TakesPart(c) && InPlay(c) && IsWinResult(c.result)) winner = country;
    }
    if (winner >= 0) {
      const int code = countries[winner].result;
      for (int country = 0; country < kCountryCount; ++country) {
        KWTCCountry& c = countries[country];
        if (country == winner || !TakesPart(c) || !InPlay(c)) continue;
        // Results already decided are kept. Undecided allies of the winner receive the same code,
        // the others that code plus kResultLossOffset.
        if (c.result != kResultUndecided && c.result != kResultLossOffset) continue;
        c.result = static_cast<std::uint16_t>(IsAllied(country, winner) ? code : code + kResultLossOffset);
      }
    }
  }

  if (fell && record.stopFlag == 0) {
    std::vector<int> remaining;
    bool anyUser = false;
    bool userInPlay = false;
    for (int country = 0; country < kCountryCount; ++country) {
      const KWTCCountry& c = countries[country];
      if (c.participation == kCountryUserPlayed) {
        anyUser = true;
        if (InPlay(c)) userInPlay = true;
      }
      if (TakesPart(c) && InPlay(c)) remaining.push_back(country);
    }
    // For an empty list all_of is true without calling the lambda, so front() is not touched; that
    // is also why the empty case is tested before allAllied.
    const bool allAllied = std::all_of(remaining.begin(), remaining.end(),
                                       [&](int country) { return IsAllied(remaining.front(), country); });
    if (remaining.empty()) {
      // Nobody is left to play on.
      record.stopFlag = static_cast<std::uint8_t>(endKind);
    } else if (allAllied) {
      for (int country : remaining) countries[country].result = kResultAlliesRemain;
      record.stopFlag = static_cast<std::uint8_t>(endKind);
    } else if (anyUser && !userInPlay) {
      record.stopFlag = static_cast<std::uint8_t>(endKind);
    }
  }

  if (record.stopFlag == kStopLabelsHeld) {
    int winner = GetWinningCountry();
    if (winner >= 0 && MayShowNotice(show)) ShowGameEndNotice(kNoticeVictory, winner);
  }

  // Copied before the reset, so the caller still learns what was checked.
  const std::uint8_t found = pendingChecks;
  pendingChecks = 0;
  return found;
}

namespace {

// A building changing hands loses its garrison and the troops in production on its cell.
void DestroyGarrisonAndProduction(KWTCGameData& game, KWTCBuilding& building) {
  // Garrison slots hold the country as country + 1, with 0 for an empty slot. The values are
  // copied and the slot cleared before DestroyTroop, so the troop is no longer listed here when it
  // is destroyed.
  for (KWTCGarrisonSlot& slot : building.garrison) {
    if (slot.country == 0) continue;
    const int country = slot.country - 1;
    const int troop = slot.troop;
    slot = KWTCGarrisonSlot{};
    game.DestroyTroop(country, troop);
  }
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    KWTCOccupantEntry entry{};
    if (!game.GetProductionOccupant(building.column, building.row, layer, entry)) continue;
    // The cell entry is likewise cleared first. Its country is the plain index, unlike the
    // garrison slot's.
    game.SetProductionOccupant(building.column, building.row, layer, 0, 0);
    game.DestroyTroop(entry.country, entry.troop);
  }
}

}  // namespace

void KWTCGameData::LoseCapitals(int country) {
  if (FindCountry(country) == nullptr) return;
  const KWTCTerrain* city = FindTerrainRecord(terrains, kTerrainLargeCity);
  int newOwner = 0;
  const int phase = progress->phase;
  // In the action and production phases the capital goes to the country whose turn it is, or to
  // the last attacker if the loser itself is moving. If country 2 falls in country 5's turn,
  // newOwner is 6. Otherwise it stays 0, meaning no owner.
  if (!IsFeatureOn(kRuleOwnerlessOnElimination) && (phase == kActionPhase || phase == kProductionPhase)) {
    const int current = progress->currentCountry;
    if (current != country) {
      newOwner = current < kCountryCount ? current + 1 : 0;
    } else {
      newOwner = lastAttacker < kCountryCount ? lastAttacker + 1 : 0;
    }
  }
  for (KWTCBuilding& building : buildings) {
    const KWTCTerrain* kind = FindTerrainRecord(terrains, building.kind);
    if (!building.IsOwnedBy(country) || kind == nullptr || kind->category != kCategoryCapital) continue;
    // Saved before the kind is overwritten, because the statistics must take the capital's income
    // from the old owner.
    const int oldKind = building.kind;
    building.kind = kTerrainLargeCity;
    building.kindCopy = kTerrainLargeCity;
    if (city != nullptr) {
      // Capped at the city's values, never raised: with a city durability of 5, a capital at 8
      // drops to 5 and one at 3 stays at 3.
      building.durability = std::min(building.durability, city->durability);
      building.occupationPoints = std::min(building.occupationPoints, city->occupationValue);
    }
    if (KWTCMapCell* cell = FindCell(building.column, building.row)) {
      cell->terrain = kTerrainLargeCity;
      if (city != nullptr) cell->tile = city->tile;
      MarkCellForRedraw(building.column, building.row);
    }
    const int oldOwner = building.owner;
    building.owner = static_cast<std::uint8_t>(newOwner);
    StatsBuildingChanged(newOwner, kTerrainLargeCity, oldOwner, building.IsIntact(), oldKind);
    DestroyGarrisonAndProduction(*this, building);
  }
}

void KWTCGameData::EliminateCountry(int country) {
  KWTCCountry* record = FindCountry(country);
  if (record == nullptr) return;
  RecomputeSight();
  int newOwner = 0;
  if (!IsFeatureOn(kRuleOwnerlessOnElimination)) {
    // LoseCapitals has already settled who holds the capital, so the other buildings follow it.
    // With no building at that position, the current country takes them.
    const KWTCCapitalPosition capital = progress->capitals[country];
    const KWTCBuilding* atCapital = FindBuildingAt(capital.column, capital.row);
    if (atCapital != nullptr) {
      newOwner = atCapital->owner;
    } else {
      const int current = progress->currentCountry;
      newOwner = current < kCountryCount ? current + 1 : 0;
    }
    // Buildings never pass to the country that leaves the game.
    if (newOwner == country + 1 || newOwner > kCountryCount) newOwner = 0;
  }
  for (KWTCBuilding& building : buildings) {
    if (!building.IsOwnedBy(country)) continue;
    const int oldOwner = building.owner;
    building.owner = static_cast<std::uint8_t>(newOwner);
    StatsBuildingChanged(newOwner, building.kind, oldOwner, building.IsIntact(), -1);
    MarkCellForRedraw(building.column, building.row);
    // The building's index is its distance from the start of the array.
    MarkBuildingSight(static_cast<int>(&building - buildings.data()));
    DestroyGarrisonAndProduction(*this, building);
  }
  for (int index = 0; index < GetTroopCount(country); ++index) {
    KWTCTroopRecord& troop = GetTroopRecord(country, index);
    if (!troop.IsSlotUsed()) continue;
    const int column = troop.column;
    const int row = troop.row;
    for (int layer = 0; layer < kCellLayerCount; ++layer) {
      // The cell is cleared only where it names this very troop, so other occupants of the same
      // cell stay.
      if (IsTroopOnLayer(column, row, layer, country, index)) SetOccupant(column, row, layer, 0, 0);
      KWTCOccupantEntry entry{};
      if (troop.IsInProduction() && GetProductionOccupant(column, row, layer, entry) && entry.country == country &&
          entry.troop == index) {
        SetProductionOccupant(column, row, layer, 0, 0);
      }
    }
    if (troop.IsStored()) {
      // The building may now belong to someone else, but it must not keep a reference to a troop
      // that is about to be wiped.
      if (KWTCBuilding* building = FindBuildingAt(column, row)) building->RemoveFromGarrison(country, index);
    }
    troop.state = 0;
    troop.offMap = 0;
    MarkCellForRedraw(column, row);
  }
  // Blanks every slot, not just the counted ones. It has to follow the loop above, which still
  // needs each troop's position and flags.
  for (int index = 0; index < kTroopSlotCount; ++index) GetTroopRecord(country, index) = KWTCTroopRecord{};
  troopCounts[country] = 0;
  // From here on the in-play tests in CheckElimination skip the country, so it is not eliminated
  // twice.
  record->inPlayState = kCountryEliminated;
}

bool KWTCGameData::FinishGame() {
  // A second call returns false and changes nothing, so the campaign action is not applied twice.
  if (progress->gameFinished != 0) return false;
  // Cleared before the stage action, which may choose the next map.
  nextCampaignMap = -1;
  if (IsCampaign()) {
    // The current stage's action for the outcome: next stage, stored troops, banked earnings, the
    // cleared-map list, campaignFinished.
    ApplyCampaignStageAction(GetGameOutcome());
  }
  progress->gameFinished = 1;
  return true;
}
