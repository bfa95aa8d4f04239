// The rule switches: the fixed table, the table in force, and the game object's look-ups.
#include "model/rule_switches.h"

#include "model/game_state.h"

// Holds the built-in switch values and the pointer to the table in force, which an override aims
// at its own copy while it lives and which the game object's look-ups read through.
const KWTCRuleSwitchTable kRuleSwitches = {
    0, 1, 1, 1, 1, 1, 1, 1, 1, 0,  // 0-9
    1, 1, 1, 1, 0, 1, 0, 1, 1, 1,  // 10-19
    1, 1, 1, 0, 1, 0, 0, 1, 1, 1,  // 20-29
    1, 0, 1, 1, 1, 1, 0, 0, 0, 0,  // 30-39
    1, 1, 1, 0, 1, 1, 1, 1, 1, 0,  // 40-49
    1, 0,                          // 50-51
};

const KWTCRuleSwitchTable* rule_switches_detail::activeTable = &kRuleSwitches;

using rule_switches_detail::activeTable;

KWTCRuleSwitchOverride::KWTCRuleSwitchOverride() : KWTCRuleSwitchOverride(*activeTable) {}

KWTCRuleSwitchOverride::KWTCRuleSwitchOverride(const KWTCRuleSwitchTable& table)
    : table_(table), previous_(activeTable) {
  activeTable = &table_;
}

// Overrides must end in the reverse order of their creation: one that ends too early would put
// back its previous table while a later override is still meant to apply.
KWTCRuleSwitchOverride::~KWTCRuleSwitchOverride() { activeTable = previous_; }

void KWTCRuleSwitchOverride::Set(int rule, std::uint8_t value) {
  if (rule < 0 || rule >= kRuleSwitchCount) return;
  table_[rule] = value;
}

bool KWTCGameState::IsFeatureOn(int rule) const { return IsRuleSwitchOn(rule); }

std::uint8_t KWTCGameState::GetFeatureValue(int rule) const { return GetRuleSwitchValue(rule); }
