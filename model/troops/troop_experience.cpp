// Experience of a troop: gains and clamps of the points, levels, rank letters and the progress bar.
#include <algorithm>
#include <cstdint>

#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/troops/troop_access.h"

const int kExperienceThresholds[kExperienceThresholdCount] = {200, 500, 1000, 1700, 2500};

namespace {

// The threshold of a level: 0 for level 0, else the threshold the level was reached at.
int ThresholdBelow(int level) {
  return level <= 0 ? 0 : kExperienceThresholds[std::min(level, kExperienceThresholdCount) - 1];
}

std::uint16_t ToPoints(std::int64_t value) {
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, kMaxExperience));
}

// The level of the level experience, the threshold below the current experience's level and the
// threshold of the next level; false at the top level (or when damaged data puts the current
// experience above the level experience, so that no span is left).
bool ProgressSpan(const KWTCTroopRecord& troop, int& base, int& next) {
  int level = GetTroopExperienceLevel(troop);
  if (level >= kExperienceThresholdCount) return false;
  base = ThresholdBelow(GetExperienceLevel(troop.experience));
  next = kExperienceThresholds[level];
  return next > base;
}

}  // namespace

int GetExperienceLevel(int points) {
  return static_cast<int>(std::count_if(std::begin(kExperienceThresholds), std::end(kExperienceThresholds),
                                        [points](int threshold) { return points >= threshold; }));
}

int GetTroopExperienceLevel(const KWTCTroopRecord& troop) { return GetExperienceLevel(troop.levelExperience); }

int GetTroopExperienceLevelAt(int country, int index, const KWTCGameState* game) {
  const KWTCTroop* troop = troop_detail::GameOf(game).FindTroop(country, index);
  return troop == nullptr ? 0 : GetTroopExperienceLevel(*troop);
}

const char* GetRankLetter(int level) {
  static const char* const kRankLetters[kExperienceLevelCount] = {"Ｅ", "Ｄ", "Ｃ", "Ｂ", "Ａ", "★"};
  return level >= 0 && level < kExperienceLevelCount ? kRankLetters[level] : "";
}

int GetExperienceProgress(const KWTCTroopRecord& troop) {
  int base = 0, next = 0;
  if (!ProgressSpan(troop, base, next)) return 100;
  return (troop.experience - base) * 100 / (next - base);
}

void GetExperienceBar(const KWTCTroopRecord& troop, int& points, int& span) {
  int base = 0, next = 0;
  if (!ProgressSpan(troop, base, next)) {
    points = span = 100;
    return;
  }
  points = (troop.experience - base) / 10;
  span = (next - base) / 10;
}

void KWTCTroopRecord::AddExperience(int amount) {
  // A loss may lower the points but never below 0 (the record's word must not wrap), and never
  // the level experience.
  experience = ToPoints(std::int64_t{experience} + std::int64_t{amount} * 3 / 2);
  levelExperience = std::max(levelExperience, experience);
}

int KWTCTroopRecord::ClampExperience(int value) {
  int floor = ThresholdBelow(GetTroopExperienceLevel(*this));
  experience = ToPoints(std::max(value, floor));
  return floor;
}

int KWTCTroopRecord::ScaleExperience(int total, int part) {
  if (total == 0) return ClampExperience(experience);
  return ClampExperience(ToPoints(std::int64_t{part} * experience / total));
}

void KWTCTroop::GainWorkExperience() {
  if (IsRuleSwitchOn(kRuleExperience)) AddExperience((CountUnits() + 1) / 2 * 10);
}

void KWTCTroop::GainSupplyExperience() {
  if (IsRuleSwitchOn(kRuleExperience)) AddExperience(10);
}

void KWTCTroop::GainBuildExperience() {
  if (IsRuleSwitchOn(kRuleExperience)) AddExperience((CountUnits() + 1) / 2);
}

void KWTCTroop::GainMoveExperience(int amount) {
  if (IsRuleSwitchOn(kRuleExperience)) AddExperience(amount * 10 / 3);
}
