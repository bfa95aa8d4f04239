// The options of the settings file's "Environment" section that the game object keeps.
#pragma once

#include <cstddef>
#include <cstdint>

struct KWTCGameOptions {
  std::uint8_t showFight = 1;
  std::uint8_t fightOnReal = 1;
  std::uint8_t fightOfAll = 1;
  std::uint8_t mapOnTroopNum = 1;
  std::uint8_t mapOnBombAnim = 1;
  std::uint8_t mapOnLabel = 1;
  std::uint8_t mapOnLabelSize = 0;
  std::uint8_t playBgm = 1;
  std::uint8_t playSe = 1;
  std::uint8_t playChime = 1;
  std::uint8_t showIncome = 1;
  std::uint8_t showTurnEnd = 1;
  std::uint8_t troopCommandFix = 0;
  std::uint8_t mapOnWinLabel = 1;
  std::uint8_t mapOnWinLabelSize = 0;
  std::int32_t troopMoveAnim = 0;
  std::int32_t waveVolume = 0;
  std::int32_t seVolume = 0;
  std::uint8_t autoSave = 1;
  std::uint8_t autoSaveCountry = 1;
  std::uint8_t stageNight = 1;
  std::uint8_t hel = 0;
  std::int32_t troopListOption = -1;
  std::uint8_t showUnitIcon = 1;
  std::uint8_t selArms = 0;
  std::uint8_t selArmsKind = 3;
  std::uint8_t playMoneyAlarm = 0;
  std::int32_t moneyAlarm = 0;
  std::uint8_t askIntercept = 0;
  std::uint8_t showBuildDialog = 1;
  std::uint8_t showSwerve = 1;
  std::uint8_t movingFight = 0;
  std::uint8_t charSizeBig = 0;
  std::uint8_t showHistoryNavi = 1;

  // Reads every option from the settings file, each missing key giving its default.
  void Read();
  // Writes every option back in one rewrite of the settings file: flags as "1" or "0", integers
  // in decimal. False when the file could not be written (it is then left as it was).
  bool Write() const;
};

// How one option is stored: a flag (on only when the stored value is exactly 1) or an integer.
enum class KWTCOptionKind { kFlag, kInt8, kInt32 };

struct KWTCOptionInfo {
  const char* key;
  KWTCOptionKind kind;
  std::size_t offset;  // of the member in KWTCGameOptions
  int defaultValue;
};

// The 34 options in the order they are read and written.
constexpr int kOptionCount = 34;
extern const KWTCOptionInfo kOptionTable[kOptionCount];

// The section of the settings file that holds the options.
extern const char kEnvironmentSection[];

// The hidden developer mode: on exactly when the settings file's Environment key LXTGZG_IAEC holds "MOSS"; read
// anew at every call.
bool IsDeveloperMode();
