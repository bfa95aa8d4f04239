// Shared name tables and the Shift-JIS aware trimming and lower-casing of texts.
#include "model/name_tables.h"

#include <cstring>

#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/sjis.h"

namespace {

// Holds the fixed display names and colours and answers look-ups in them by index, and trims or
// lower-cases Shift-JIS text. The name look-ups mostly go through NameAt, which does the range
// check for them; the carry class search goes by bits instead. Both text routines step through
// their input with CharacterLength, so that the second byte of a double-byte character is not
// taken for a letter or a blank. The look-ups answer pointers to literals, which the caller must
// not free.
constexpr std::array<std::uint32_t, kColorSlotCount> kColorRefs = {
    MakeColorRef(198, 198, 198), MakeColorRef(0, 80, 240),    MakeColorRef(224, 0, 0),   MakeColorRef(0, 160, 80),
    MakeColorRef(200, 160, 0),   MakeColorRef(160, 0, 200),   MakeColorRef(0, 200, 240), MakeColorRef(240, 144, 0),
    MakeColorRef(240, 48, 160),  MakeColorRef(198, 198, 198),
};

constexpr std::array<const char*, kColorNameCount> kColorNames = {
    "BLUE", "RED", "GREEN", "YELLOW", "PURPLE", "CYAN", "ORANGE", "MAGENTA", "民間人",
};

constexpr const char* kHalfWidthRocketName = "自走ﾛｹｯﾄ砲";

struct CarryClassName {
  std::uint32_t bit;
  const char* name;
};

// Walked from the top; the last entry whose bit is in the mask names it.
constexpr std::array<CarryClassName, 9> kCarryClassNames = {{
    {0x200, "艦載機"},
    {0x100, "水上機"},
    {0x080, "小型水上機"},
    {0x020, "重車両"},
    {0x010, "車両"},
    {0x008, "軽車両"},
    {0x004, "歩兵"},
    {0x002, "小型艦"},
    {0x001, "小型潜水艦"},
}};

constexpr std::array<const char*, kTimeOfDayCount> kTimeOfDayNames = {"早朝", "朝", "昼", "夕方", "夜", "深夜"};

constexpr std::array<const char*, kWeatherCount> kWeatherNames = {"晴れ", "曇り", "雨", "嵐", "雪", "吹雪", "霧"};

template <std::size_t N>
const char* NameAt(const std::array<const char*, N>& table, int index) {
  // The negative test has to come before the cast, which would turn -1 into a huge index. A table
  // with fewer names than its count would hold null at the end, and that null would be returned.
  if (index < 0 || static_cast<std::size_t>(index) >= N) return "";
  return table[index];
}

// Bytes of the character at text: 2 for a lead byte with its partner, else 1 (a lead byte right
// before the end has no partner).
std::size_t CharacterLength(const char* text) {
  // Checking the second byte keeps a caller's step from jumping over the terminator.
  return IsDBCSLeadByte(static_cast<BYTE>(text[0])) && text[1] != '\0' ? 2 : 1;
}

// AssignTrimmed compares two bytes of this, which fits its Shift-JIS form 0x81 0x40, so the
// literals must be compiled in that encoding.
constexpr char kFullWidthBlank[] = "　";

}  // namespace

const std::array<const char*, kWeaponTypeCount> kWeaponTypeNames = {
    "戦闘機",     "重戦闘機",     "戦闘攻撃機", "攻撃機",     "艦上戦闘機",     "艦上攻撃機",   "艦上爆撃機",
    "軽爆撃機",   "重爆撃機",     "偵察機",     "艦上偵察機", "水上偵察機",     "哨戒機",       "対潜哨戒機",
    "飛行艇",     "輸送機",       "特殊攻撃機", "軽戦車",     "中戦車",         "重戦車",       "装甲車",
    "偵察車",     "牽引対戦車砲", "牽引砲",     "牽引対空砲", "自走ロケット砲", "対戦車自走砲", "自走砲",
    "自走対空砲", "列車砲",       "装甲列車",   "装甲輸送車", "輸送車",         "補給車",       "工作車",
    "歩兵",       "空母",         "水上機母艦", "戦艦",       "重巡洋艦",       "軽巡洋艦",     "駆逐艦",
    "哨戒艦",     "砲艦",         "魚雷艇",     "揚陸艦",     "輸送艦",         "油槽艦",       "潜水艦",
    "輸送潜水艦", "特攻・空",     "特攻・海",
};

const std::array<const char*, kMoveTypeCount> kMoveTypeNames = {
    "高空",     "低空",     "無限軌道・甲", "無限軌道・乙", "無限軌道・丙", "無限軌道・丁", "無限軌道・戊", "車両・甲",
    "車両・乙", "車両・丙", "歩兵・甲",     "歩兵・乙",     "歩兵・丙",     "歩兵・丁",     "騎馬",         "軌道",
    "海上・甲", "海上・乙", "海上・丙",     "海上・丁",     "海中・甲",     "海中・乙",
};

const std::array<const char*, kAIPolicyCount> kAIPolicyNames = {"侵攻重視", "防御重視", "攻防均衡"};

std::uint32_t GetColorRef(int slot) {
  if (slot < 0 || slot >= kColorSlotCount) slot = 0;
  return kColorRefs[slot];
}

// Indexed by country, while GetColorRef takes country + 1: country 0 is "BLUE" here and slot 1
// there.
const char* GetColorName(int country) { return NameAt(kColorNames, country); }

const char* GetWeaponTypeName(int type) {
  if (type == kWeaponTypeRocketLauncher) return kHalfWidthRocketName;
  return NameAt(kWeaponTypeNames, type);
}

const char* GetMoveTypeName(int type) { return NameAt(kMoveTypeNames, type); }

const char* GetCarryClassName(std::uint32_t classMask) {
  const char* name = "";
  for (const CarryClassName& entry : kCarryClassNames) {
    // No break, so a lower bit overrides a higher one: mask 0x014 first gives the name of 0x010,
    // then that of 0x004. Bit 0x040 has no entry and alone gives "".
    if ((classMask & entry.bit) != 0) name = entry.name;
  }
  return name;
}

const char* GetTimeOfDayName(int slot) { return NameAt(kTimeOfDayNames, slot); }

const char* GetWeatherName(int weather) { return NameAt(kWeatherNames, weather); }

const char* KWTCGameState::GetAIPolicyName(int policy) const { return NameAt(kAIPolicyNames, policy); }

// Walks forward, because from the end a second byte can't be told from a single-byte character.
// For "AB C  " the run starts at 2, is dropped at C and starts again at 4, so four bytes are kept;
// a text of blanks alone becomes empty.
void AssignTrimmed(std::string& target, const char* text) {
  if (text == nullptr) {
    target.clear();
    return;
  }
  const char* blankRun = nullptr;  // start of the blanks that may end the text
  const char* at = text;
  while (*at != '\0') {
    const std::size_t length = CharacterLength(at);
    const bool blank = (length == 1 && *at == ' ') || (length == 2 && std::memcmp(at, kFullWidthBlank, 2) == 0);
    if (!blank) {
      blankRun = nullptr;
    } else if (blankRun == nullptr) {
      blankRun = at;
    }
    at += length;
  }
  target.assign(text, (blankRun != nullptr ? blankRun : at) - text);
}

void LowercaseAscii(char* text) {
  if (text == nullptr) return;
  while (*text != '\0') {
    const std::size_t length = CharacterLength(text);
    // The length test protects second bytes in the A-Z range, such as the 0x41 in the katakana ア
    // (0x83 0x41).
    if (length == 1 && *text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
    text += length;
  }
}

// Works in the string's own buffer; the length stays the same, and the walk stops at the first
// zero byte.
void LowercaseAscii(std::string& text) { LowercaseAscii(text.data()); }
