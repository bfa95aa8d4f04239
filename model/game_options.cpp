// The options of the settings file's "Environment" section: the table of keys, reading and writing.
#include "model/game_options.h"

#include <cstring>

#include "lib/file.h"

const char kEnvironmentSection[] = "Environment";

#define HALVORAN_OPTION(key, kind, member, value) \
  { key, KWTCOptionKind::kind, offsetof(KWTCGameOptions, member), value }

const KWTCOptionInfo kOptionTable[kOptionCount] = {
    HALVORAN_OPTION("ShowFight", kFlag, showFight, 1),
    HALVORAN_OPTION("FightOnReal", kFlag, fightOnReal, 1),
    HALVORAN_OPTION("FightOfAll", kFlag, fightOfAll, 1),
    HALVORAN_OPTION("MapOnTroopNum", kFlag, mapOnTroopNum, 1),
    HALVORAN_OPTION("MapOnBombAnim", kFlag, mapOnBombAnim, 1),
    HALVORAN_OPTION("MapOnLabel", kFlag, mapOnLabel, 1),
    HALVORAN_OPTION("MapOnLabelSize", kFlag, mapOnLabelSize, 0),
    HALVORAN_OPTION("PlayBGM", kFlag, playBgm, 1),
    HALVORAN_OPTION("PlaySE", kFlag, playSe, 1),
    HALVORAN_OPTION("PlayChime", kFlag, playChime, 1),
    HALVORAN_OPTION("ShowIncome", kFlag, showIncome, 1),
    HALVORAN_OPTION("ShowTurnEnd", kFlag, showTurnEnd, 1),
    HALVORAN_OPTION("TroopCommandFix", kFlag, troopCommandFix, 0),
    HALVORAN_OPTION("MapOnWinLabel", kFlag, mapOnWinLabel, 1),
    HALVORAN_OPTION("MapOnWinLabelSize", kFlag, mapOnWinLabelSize, 0),
    HALVORAN_OPTION("TroopMoveAnim", kInt32, troopMoveAnim, 0),
    HALVORAN_OPTION("WaveVolume", kInt32, waveVolume, 0),
    HALVORAN_OPTION("SeVolume", kInt32, seVolume, 0),
    HALVORAN_OPTION("AutoSave", kFlag, autoSave, 1),
    HALVORAN_OPTION("AutoSaveCountry", kFlag, autoSaveCountry, 1),
    HALVORAN_OPTION("StageNight", kFlag, stageNight, 1),
    HALVORAN_OPTION("HEL", kFlag, hel, 0),
    HALVORAN_OPTION("TroopListOption", kInt32, troopListOption, -1),
    HALVORAN_OPTION("ShowUnitIcon", kFlag, showUnitIcon, 1),
    HALVORAN_OPTION("SelArms", kFlag, selArms, 0),
    HALVORAN_OPTION("SelArmsKind", kInt8, selArmsKind, 3),
    HALVORAN_OPTION("PlayMoneyAlarm", kFlag, playMoneyAlarm, 0),
    HALVORAN_OPTION("MoneyAlarm", kInt32, moneyAlarm, 0),
    HALVORAN_OPTION("AskIntercept", kFlag, askIntercept, 0),
    HALVORAN_OPTION("ShowBuildDialog", kFlag, showBuildDialog, 1),
    HALVORAN_OPTION("ShowSwerve", kFlag, showSwerve, 1),
    HALVORAN_OPTION("MovingFight", kFlag, movingFight, 0),
    HALVORAN_OPTION("CharSizeBig", kFlag, charSizeBig, 0),
    HALVORAN_OPTION("ShowHistoryNavi", kFlag, showHistoryNavi, 1),
};

#undef HALVORAN_OPTION

void KWTCGameOptions::Read() {
  auto* base = reinterpret_cast<unsigned char*>(this);
  for (const KWTCOptionInfo& option : kOptionTable) {
    tqCProfile profile(kEnvironmentSection, option.key);
    unsigned char* member = base + option.offset;
    switch (option.kind) {
      case KWTCOptionKind::kFlag:
        *member = profile.ReadFlag(option.defaultValue == 1) ? 1 : 0;
        break;
      case KWTCOptionKind::kInt8:
        *member = static_cast<std::uint8_t>(profile.ReadInt(option.defaultValue));
        break;
      case KWTCOptionKind::kInt32: {
        std::int32_t value = profile.ReadInt(option.defaultValue);
        std::memcpy(member, &value, sizeof value);
        break;
      }
    }
  }
}

void KWTCGameOptions::Write() const {
  const auto* base = reinterpret_cast<const unsigned char*>(this);
  for (const KWTCOptionInfo& option : kOptionTable) {
    tqCProfile profile(kEnvironmentSection, option.key);
    const unsigned char* member = base + option.offset;
    switch (option.kind) {
      case KWTCOptionKind::kFlag:
        profile.WriteFlag(*member == 1);
        break;
      case KWTCOptionKind::kInt8:
        profile.WriteInt(*member);
        break;
      case KWTCOptionKind::kInt32: {
        std::int32_t value;
        std::memcpy(&value, member, sizeof value);
        profile.WriteInt(value);
        break;
      }
    }
  }
}
