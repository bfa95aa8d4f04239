// The options of the settings file's "Environment" section: the table of keys, reading and writing.
#include "model/game_options.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lib/file.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/sjis.h"

// Moves the game's options between a struct and one section of the settings file, driven by a
// single table. Each table row ties a key to a member's byte offset, its storage kind and its
// default, so Read and Write need no code per option. Read looks up the keys one at a time, while
// Write merges the current values into the section's existing lines and replaces the section in
// one call.
const char kEnvironmentSection[] = "Environment";

// The kind must match the member's width, because Read and StoredText go by it alone: one byte for
// kFlag and kInt8, four for kInt32. A kInt32 row on a byte member would overwrite its neighbours.
#define HALVORAN_OPTION(key, kind, member, value) \
  { key, KWTCOptionKind::kind, offsetof(KWTCGameOptions, member), value }

// A new option needs a member, a row here and a higher kOptionCount; with too few rows the
// remaining entries would have null keys. Row order is also the order in which Write appends
// missing keys.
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
        // Copied as bytes because the member is reached through a byte pointer and an offset, not
        // through its own type.
        std::memcpy(member, &value, sizeof value);
        break;
      }
    }
  }
}

namespace {

// The option's value as the settings file stores it: flags as "1" or "0", integers in decimal.
std::string StoredText(const KWTCGameOptions& options, const KWTCOptionInfo& option) {
  const unsigned char* member = reinterpret_cast<const unsigned char*>(&options) + option.offset;
  switch (option.kind) {
    case KWTCOptionKind::kFlag:
      // A flag byte other than 1, such as 2, is stored as "0".
      return *member == 1 ? "1" : "0";
    case KWTCOptionKind::kInt8:
      // The byte is promoted to int, so 3 becomes the text "3" and not the character with code 3.
      return std::to_string(*member);
    case KWTCOptionKind::kInt32: {
      std::int32_t value;
      std::memcpy(&value, member, sizeof value);
      return std::to_string(value);
    }
  }
  return "0";
}

// The key lines of the section as the file holds them now.
std::vector<std::string> ReadSectionLines(const std::string& ini) {
  WIN32_FIND_DATAA found;
  DWORD fileSize = 0;
  HANDLE search = FindFirstFileA(ini.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    fileSize = found.nFileSizeLow;
    FindClose(search);
  }
  // The section's lines are never longer than the file; a file that grew meanwhile is read again.
  std::vector<char> buffer(static_cast<std::size_t>(fileSize) + 16);
  DWORD length;
  // A result of the buffer size less 2 means the text was cut off, so the read is repeated with
  // twice the room.
  while ((length = GetPrivateProfileSectionA(kEnvironmentSection, buffer.data(), static_cast<DWORD>(buffer.size()),
                                             ini.c_str())) == buffer.size() - 2) {
    buffer.resize(buffer.size() * 2);
  }
  std::vector<std::string> lines;
  // The lines lie end to end, each closed by a NUL: for "A=1" and "B=2" the offset goes 0, 4, 8
  // and stops at the length.
  for (std::size_t at = 0; at < length && buffer[at] != '\0'; at += lines.back().size() + 1) {
    lines.emplace_back(buffer.data() + at);
  }
  return lines;
}

}  // namespace

bool KWTCGameOptions::Write() const {
  std::string ini;
  tqCProfile::GetIniPath(ini);
  // Every option in one rewrite of the file, so that the file holds either all the old values or
  // all the new ones; the section's other keys keep their values and places.
  std::vector<std::string> lines = ReadSectionLines(ini);
  // Marks the options that already have a line, so that the second loop appends just the others.
  bool placed[kOptionCount] = {};
  for (std::string& line : lines) {
    // Without an equals sign find gives npos, and the whole line counts as the key.
    const std::string_view key = std::string_view(line).substr(0, line.find('='));
    for (int i = 0; i < kOptionCount; ++i) {
      if (platform::SjisCompareNoCase(key, kOptionTable[i].key) != 0) continue;
      // The file's own spelling of the key is kept. The new text is complete before it replaces
      // the line that key points into; key must not be used after this, and the break sees to
      // that. A repeated key has each of its lines updated, as placed is not tested here.
      line = std::string(key) + "=" + StoredText(*this, kOptionTable[i]);
      placed[i] = true;
      break;
    }
  }
  for (int i = 0; i < kOptionCount; ++i) {
    if (!placed[i]) lines.push_back(std::string(kOptionTable[i].key) + "=" + StoredText(*this, kOptionTable[i]));
  }
  std::string list;
  for (const std::string& line : lines) list += line + '\0';
  // The extra NUL after the last line's own marks the end of the list.
  list += '\0';
  // This call replaces the whole section, so a line left out of the list would be lost from the
  // file.
  return WritePrivateProfileSectionA(kEnvironmentSection, list.data(), ini.c_str()) != FALSE;
}

// This key has no row in kOptionTable, so Read does not load it and Write passes its line through
// unchanged.
bool IsDeveloperMode() { return tqCProfile(kEnvironmentSection, "LXTGZG_IAEC").ReadBoolSetting(); }
