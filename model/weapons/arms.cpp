// Arms of warm.dat: the kind and class names, the loader, the arms id map and the look-ups.
#include "model/weapons/arms.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/text_file_reader.h"
#include "platform/sjis.h"

// Turns warm.dat into the list of arms that weapons refer to by id. LoadArms walks the file, and
// ReadArms converts one line, looking up its kind and class texts in these two tables, whose order
// therefore fixes the stored numbers. GetArms goes from an id through armsIdMap to a vector
// position, so LoadArms must run before it can answer with a real record. Id 0 stands for no arms
// throughout.
const std::array<const char*, kArmsKindCount> kArmsKindNames = {
    "通常", "対空",     "魚雷",       "補給",     "大砲",     "航空爆弾", "爆雷",
    "工作", "ミサイル", "ロケット弾", "航空魚雷", "航空爆雷", "核",       "特攻",
};

const std::array<const char*, kArmsClassCount> kArmsClassNames = {"武器Ａ", "武器Ｂ", "武器Ｃ"};

namespace {

// Numbers are read as atoi reads them and kept in the field's width.
long Number(const char* field) { return std::strtol(field, nullptr, 10); }
// The cast keeps the low 8 bits instead of clamping: 300 becomes 44. An empty field gives 0.
std::uint8_t Byte(const char* field) { return static_cast<std::uint8_t>(Number(field)); }
std::uint16_t Word(const char* field) { return static_cast<std::uint16_t>(Number(field)); }

// Column of warm.dat that holds the attack against each target kind 0-7.
constexpr int kAttackColumns[kTargetKindCount] = {4, 5, 6, 7, 9, 10, 8, 11};

struct FlagColumn {
  int column;
  std::uint16_t bit;
};
// Columns 17, 18, 23 and 24 are not read.
constexpr FlagColumn kFlagColumns[] = {
    {14, kArmsFlagAdjacent}, {15, kArmsFlagRanged},    {16, kArmsFlagBlast},        {19, kArmsFlagAttack},
    {20, kArmsFlagDefend},   {21, kArmsFlagAfterMove}, {22, kArmsFlagNoUnderwater},
};

// Indexes columns up to 25 unchecked, so the caller must have run RequireFields first.
KWTCArms ReadArms(const std::vector<char*>& fields) {
  KWTCArms arms{};
  platform::CopySjisField(arms.name, sizeof arms.name, fields[0]);
  platform::CopySjisField(arms.secondName, sizeof arms.secondName, fields[1]);
  arms.range = Byte(fields[2]);
  arms.shots = Byte(fields[3]);
  for (int kind = 0; kind < kTargetKindCount; ++kind) arms.attack[kind] = Byte(fields[kAttackColumns[kind]]);
  arms.kind = static_cast<std::uint8_t>(FindArmsKind(fields[12]));
  arms.ammoPrice = Word(fields[13]);
  for (const FlagColumn& flag : kFlagColumns) {
    if (FieldIsFlag(fields[flag.column])) arms.flags |= flag.bit;
  }
  // Has to follow the flag loop, which would set the bits again. A nuclear line with flags 0x001F
  // keeps only 0x0004, the blast bit.
  if (arms.kind == kArmsKindNuclear) arms.flags &= static_cast<std::uint16_t>(~kNuclearClearedFlags);
  arms.weaponClass = static_cast<std::uint8_t>(FindArmsClass(fields[25]));
  return arms;
}

}  // namespace

// An unknown text gives the same 0 as 通常, so a misspelt kind loads as a normal one without an
// error.
int FindArmsKind(const char* text) {
  for (int kind = 0; kind < kArmsKindCount; ++kind) {
    if (std::strcmp(kArmsKindNames[kind], text) == 0) return kind;
  }
  return 0;
}

int FindArmsClass(const char* text) {
  int found = 0;
  for (int weaponClass = 0; weaponClass < kArmsClassCount; ++weaponClass) {
    if (std::strcmp(kArmsClassNames[weaponClass], text) == 0) found = weaponClass;
  }
  return found;
}

void KWTCGameState::LoadArms() {
  std::string path;
  MakeDataPath(path, "warm.dat", kDataPathProgram);
  if (!FileExists(path.c_str())) ReportMissingDataFile("兵装データ warm.dat が見つかりません");

  // Filled aside, so that a damaged file leaves no half-read list behind.
  std::vector<KWTCArms> loaded;
  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, kTextLineSize);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    // The pair of names is the key; a line without both is not an arms.
    if (fields.size() < 2 || fields[0][0] == '\0' || fields[1][0] == '\0') continue;
    RequireFields(reader, fields, kWarmFieldCount);
    // Checked before the append: with 19999 arms stored, the next one would need id 20000, one
    // past the end of the map.
    if (loaded.size() >= static_cast<std::size_t>(kMaxArmsCount)) {
      ThrowDataLineError(reader, "兵装は" + std::to_string(kMaxArmsCount) + "個までです");
    }
    loaded.push_back(ReadArms(fields));
  }
  reader.Free();

  arms = std::move(loaded);
  // Entry 0 stays 0, which GetArms reads as no arms.
  std::fill(armsIdMap.begin(), armsIdMap.end(), 0);
  for (std::size_t n = 1; n <= arms.size(); ++n) armsIdMap[n] = static_cast<std::uint16_t>(n);
}

// Unknown ids get a shared all-zero record, so callers need no null check. A reference into the
// vector is valid only until LoadArms replaces the list.
const KWTCArms& KWTCGameState::GetArms(int id) const {
  static const KWTCArms kNoArms{};
  if (id <= 0 || id >= static_cast<int>(armsIdMap.size())) return kNoArms;
  int position = armsIdMap[id];
  if (position == 0 || position > static_cast<int>(arms.size())) return kNoArms;
  return arms[position - 1];
}

// Both names must match, and the first of several equal pairs wins. The answer is a position + 1,
// which equals the id because the loader maps n to n.
int KWTCGameState::FindArms(const char* name, const char* secondName) const {
  for (std::size_t i = 0; i < arms.size(); ++i) {
    if (std::strcmp(arms[i].name, name) == 0 && std::strcmp(arms[i].secondName, secondName) == 0) {
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}
