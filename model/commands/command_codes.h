// The troop command codes, their mask bits, and the entries of the command checks' target and provider lists.
#pragma once

#include <cstdint>

// Command codes. A command mask has bit n for command n.
constexpr int kCommandBattle = 1;          // 戦闘
constexpr int kCommandOccupy = 2;          // 占領
constexpr int kCommandTransform = 3;       // 変形
constexpr int kCommandDestroy = 4;         // 破壊
constexpr int kCommandRepair = 5;          // 修復
constexpr int kCommandReinforce = 6;       // 補強
constexpr int kCommandMerge = 7;           // 合流
constexpr int kCommandSplit = 8;           // 分散
constexpr int kCommandStore = 9;           // 収納
constexpr int kCommandBoard = 10;          // 搭載
constexpr int kCommandAirborne = 11;       // 空挺
constexpr int kCommandChangeArms = 12;     // 武装交換
constexpr int kCommandBuildBridge = 13;    // 架橋
constexpr int kCommandTrench = 14;         // 塹壕設営
constexpr int kCommandBuildRoad = 15;      // 道路施設
constexpr int kCommandBuildRail = 16;      // 線路施設
constexpr int kCommandDisband = 17;        // 解散
constexpr int kCommandSpecialAttack = 18;  // 特攻
constexpr int kCommandEvolve = 19;         // 進化
constexpr int kCommandImprove = 20;        // 改良
constexpr int kCommandEndMove = 21;        // 承認
constexpr int kCommandCancel = 22;         // 否認: a button of the command window, never in a mask
// Codes 1-21 can be tested; 0 and everything above 21 never can.
constexpr int kLastTestedCommand = 21;

constexpr std::uint32_t CommandBit(int command) { return std::uint32_t{1} << command; }

// A building as a supply provider: {kBuildingProviderCountry, row × 256 + column, 0}.
constexpr std::int16_t kBuildingProviderCountry = 2000;

// Carrier list entries: country in the low 16 bits, troop index in the high 16 bits.
constexpr std::int32_t MakeCarrierEntry(int country, int troop) { return troop * 65536 + country; }
constexpr int CarrierEntryCountry(std::int32_t entry) { return entry & 0xFFFF; }
constexpr int CarrierEntryTroop(std::int32_t entry) { return (entry >> 16) & 0xFFFF; }
