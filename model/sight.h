// Sight and detection: the rule switches that govern what a camp sees of the others' troops.
#pragma once

// Rule 3: fog of war. Off, every camp sees every cell.
constexpr int kRuleFogOfWar = 3;
// Rule 10: a weapon's third concealment radius counts on cells whose terrain gives cover.
constexpr int kRuleCoverConcealment = 10;
