// The turn order shuffle: the order of the next turn, drawn when rule 43 is on.
#include <utility>

#include "lib/error.h"
#include "model/game_state.h"
#include "model/rule_switches.h"
#include "model/turns/game_progress.h"

namespace {

bool IsActive(const bool active[kCountryCount], int country) {
  return country >= 0 && country < kCountryCount && active[country];
}

}  // namespace

void ShuffleTurnOrderOf(const std::uint8_t order[kCountryCount], std::uint8_t next[kCountryCount],
                        const bool active[kCountryCount], bool shuffle, bool keepShuffle, const KWTCRandomDraw& draw) {
  for (int position = 0; position < kCountryCount; ++position) next[position] = static_cast<std::uint8_t>(position);
  if (!shuffle) return;
  for (int position = 0; position < kCountryCount; ++position) {
    int other = draw(0, kCountryCount - 1);
    // The draw answers within its bounds; a stray answer must not index past the order.
    if (other < 0 || other >= kCountryCount) other = position;
    std::swap(next[position], next[other]);
  }
  if (keepShuffle) return;

  // The country that moves last this turn must not also move first in the next.
  int lastThisTurn = -1;
  for (int position = kCountryCount - 1; position >= 0; --position) {
    if (IsActive(active, order[position])) {
      lastThisTurn = order[position];
      break;
    }
  }
  int first = 0;
  while (first < kCountryCount && !IsActive(active, next[first])) ++first;
  if (first == kCountryCount || next[first] != lastThisTurn) return;
  for (int second = first + 1; second < kCountryCount; ++second) {
    if (IsActive(active, next[second])) {
      std::swap(next[first], next[second]);
      return;
    }
  }
}

void KWTCGameProgress::ShuffleTurnOrder(KWTCGameState* game) {
  KWTCGameState* current = game != nullptr ? game : GetGameState();
  if (current == nullptr) throw new tqCError(0, "no game object");
  KWTCGameState& data = *current;
  bool active[kCountryCount];
  for (int country = 0; country < kCountryCount; ++country) {
    const KWTCCountry& record = data.GetCountry(country);
    active[country] = record.participation != kCountryAbsent && record.inPlayState == 1;
  }
  ShuffleTurnOrderOf(turnOrder, nextTurnOrder, active, data.IsFeatureOn(kRuleShuffleTurnOrder),
                     data.IsFeatureOn(kRuleKeepShuffledOrder), [&data](int lo, int hi) { return data.Random(lo, hi); });
}
