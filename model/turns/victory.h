// Result codes, pending-elimination bits and game-end states of the victory and elimination rules.
#pragma once

#include <cstdint>

// Result codes of a camp: 1-99 a win, above 100 a loss.
constexpr int kResultUndecided = 0;
constexpr int kResultAlliesRemain = 1;  // every remaining camp is allied
constexpr int kResultLabelsHeld = 3;    // holds the victory labels
constexpr int kResultLossOffset = 100;  // 100 + the winner's code for the other remaining camps
constexpr int kResultCapitalLost = 111;
constexpr int kResultTroopsLost = 112;

constexpr bool IsWinResult(int code) { return code >= 1 && code <= 99; }
constexpr bool IsLossResult(int code) { return code > 100; }

// Pending-elimination bits, set by the rules and tested by CheckElimination.
constexpr std::uint8_t kPendingBuildingChanged = 0x01;
constexpr std::uint8_t kPendingTroopLost = 0x02;
constexpr std::uint8_t kPendingTroopLossTest = 0x04;

// Game-end state: decided by the rules, or one outcome forced (developer menus).
constexpr int kGameEndGreatVictory = 0;
constexpr int kGameEndVictory = 1;
constexpr int kGameEndDraw = 2;
constexpr int kGameEndDefeat = 3;
constexpr int kGameEndByRules = 4;

// Outcome of a finished game, as campaign stage actions index it.
constexpr int kOutcomeGreatVictory = 0;
constexpr int kOutcomeVictory = 1;
constexpr int kOutcomeDraw = 2;
constexpr int kOutcomeDefeat = 3;

// In-play state of an eliminated camp.
constexpr std::uint16_t kCountryEliminated = 2;

// Game-end notice kinds.
constexpr int kNoticeCapitalLost = 0;
constexpr int kNoticeTroopsLost = 1;
constexpr int kNoticeVictory = 2;
