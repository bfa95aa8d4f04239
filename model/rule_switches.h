// The rule switches: a fixed table of the program that turns rules of the game on and off by number.
#pragma once

#include <array>
#include <cstdint>

#include "model/game_types.h"

using KWTCRuleSwitchTable = std::array<std::uint8_t, kRuleSwitchCount>;

// The table built into the program (1 = on, 0 = off).
extern const KWTCRuleSwitchTable kRuleSwitches;

namespace rule_switches_detail {
// The table in force: the fixed one, or the innermost override's. Read inline, since the rules are
// asked of every cell and troop a movement range looks at.
extern const KWTCRuleSwitchTable* activeTable;
}  // namespace rule_switches_detail

// Value of a rule in the table in force; 0 for a number outside 0-51.
inline std::uint8_t GetRuleSwitchValue(int rule) {
  if (rule < 0 || rule >= kRuleSwitchCount) return 0;
  return (*rule_switches_detail::activeTable)[static_cast<std::size_t>(rule)];
}
// A rule is on when its value is above 0.
inline bool IsRuleSwitchOn(int rule) { return GetRuleSwitchValue(rule) > 0; }

// Replaces the table in force while it lives, so that a test can reach what the fixed table
// switches off; the previous table comes back on destruction. Overrides nest. Not for the game.
class KWTCRuleSwitchOverride {
 public:
  // Starts as a copy of the table in force.
  KWTCRuleSwitchOverride();
  explicit KWTCRuleSwitchOverride(const KWTCRuleSwitchTable& table);
  ~KWTCRuleSwitchOverride();
  KWTCRuleSwitchOverride(const KWTCRuleSwitchOverride&) = delete;
  KWTCRuleSwitchOverride& operator=(const KWTCRuleSwitchOverride&) = delete;

  // Changes one rule of the replacement table; a number outside 0-51 is ignored.
  void Set(int rule, std::uint8_t value);

 private:
  KWTCRuleSwitchTable table_;
  const KWTCRuleSwitchTable* previous_;
};
