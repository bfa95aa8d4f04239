// The weapon table: readable weapon.tsv (checked against warm.tsv beside it) to the Shift-JIS CSV weapon.dat.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "model/name_tables.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_columns.h"
#include "platform/sjis.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace datac {
namespace {

namespace col = weapon_column;

// The source names the arms it mounts by the (name, second name) pairs of this table.
constexpr const char* kArmsSourceName = "warm.tsv";
// ReadArmsPairs looks up both columns by these names; if the arms table lacks one, the lookup
// throws at its first row.
constexpr const char* kArmsNameColumn = "name";
constexpr const char* kArmsSecondNameColumn = "second";

// String literals here are Shift-JIS (as everywhere in the program); source cells are UTF-8 and
// are converted before they are compared with them.
const char* const kLayers[] = {"超高空", "高空", "低空", "地上", "海上", "海中"};
// Serves both the "carry" column and the class part of a cargo slot. The first entry equals
// kNoCarryClass, so writing it out and leaving "carry" empty give the same field.
const char* const kCarryClasses[] = {"なし", "艦載機", "水上機", "小型水上機", "重車両",
                                     "車両", "軽車両", "歩兵",   "小型艦",     "小型潜水艦"};

// Words of the flags column and the weapon.dat column each sets.
const std::map<std::string, std::size_t> kFlagColumns = {
    {"col14", col::kFlag40},           {"occupy", col::kMayOccupy},
    {"demolish", col::kFlag100},       {"engineer", col::kEngineer},
    {"airdrop", col::kAirdropCarrier}, {"col19", col::kFlag800},
    {"armoured", col::kHardTarget},    {"boarding", col::kBoarding},
    {"col69", col::kSupplyBit1},       {"truck", col::kSupplyBySupplyTruck},
    {"tanker", col::kSupplyByTanker},
};
// Written for each flag word and also compared with the converted "product" cell, so it has to be
// in Shift-JIS.
constexpr const char* kFlagMark = "○";
// Kept out of kFlagColumns because its column takes a text of its own instead of the common mark.
constexpr const char* kLandingWord = "landing";
constexpr const char* kLandingMark = "揚陸";
constexpr const char* kNoCarryClass = "なし";

// Runs of blanks count as one separator, so no empty words arise and an empty cell gives an empty
// list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Unlike Words, this keeps empty parts: "a//3" gives "a", "", "3", and empty text gives one empty
// part. Callers can therefore check the number of parts first and then find which one is blank.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// Strips spaces only; tabs cannot occur inside a cell because they separate the cells.
std::string Trimmed(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Compares contents byte for byte, so the text must already be converted to Shift-JIS like the
// names.
template <typename Table>
bool Contains(const Table& names, const std::string& sjis) {
  for (const char* name : names) {
    if (sjis == name) return true;
  }
  return false;
}

// Compile walks the rows and owns the field list of the current one; the other methods check one
// cell or group and write their results into that list by column index. The table and the arms
// pairs are held by reference, so both must outlive the object.
class WeaponSource {
 public:
  WeaponSource(const TsvTable& table, const std::set<std::pair<std::string, std::string>>& arms)
      : table_(table), arms_(arms) {}

  std::string Compile();

 private:
  using Row = TsvTable::Row;

  long Ranged(const Row& row, const std::string& column, long low, long high) const {
    // An empty cell is 0 here: with low at 1 the column is mandatory, with low at 0 a blank is
    // written as "0".
    long value = table_.Number(row, column);
    if (value < low || value > high) {
      table_.Fail(row, "column '" + column + "' is " + std::to_string(value) + ", outside " + std::to_string(low) +
                           "-" + std::to_string(high));
    }
    return value;
  }
  // For one number inside a cell that holds several, where TsvTable::Number cannot be used because
  // it takes the cell as a whole.
  long RangedText(const Row& row, const std::string& what, const std::string& text, long low, long high) const {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, since strtol would return 0 for it and stop at the terminator
    // as if all were well. A number too large for long comes back as the extreme value of long and
    // fails the range test.
    if (text.empty() || *end != '\0' || value < low || value > high) {
      table_.Fail(row, what + " '" + text + "' is not a number in " + std::to_string(low) + "-" + std::to_string(high));
    }
    return value;
  }
  // A text of the source as Shift-JIS, refused when it is longer than its field or holds a comma.
  std::string Text(const Row& row, const std::string& what, const std::string& utf8, std::size_t maxBytes) const {
    std::string sjis = ToSjis(utf8, table_.Name() + ":" + std::to_string(row.line));
    if (sjis.size() > maxBytes) {
      table_.Fail(row, what + " '" + utf8 + "' is longer than " + std::to_string(maxBytes) + " bytes");
    }
    // A plain search is enough: the second byte of a Shift-JIS character is 0x40 or higher, and a
    // comma is 0x2C.
    if (sjis.find(',') != std::string::npos) table_.Fail(row, what + " '" + utf8 + "' holds a comma");
    return sjis;
  }
  // The cell in Shift-JIS; it must be one of the names.
  template <typename Table>
  std::string OneOf(const Row& row, const std::string& column, const Table& names) const {
    // An empty cell is not treated specially and is refused unless the table has an empty name, so
    // the caller tests an optional column before calling.
    std::string text = table_.Cell(row, column);
    std::string sjis = ToSjis(text, table_.Name());
    if (!Contains(names, sjis)) table_.Fail(row, "column '" + column + "' names no known entry: '" + text + "'");
    return sjis;
  }

  void Numbers(const Row& row, const std::string& column, std::vector<std::string>& out, std::size_t first,
               std::size_t count, long high) const;
  void Cargo(const Row& row, std::vector<std::string>& out) const;
  void Slot(const Row& row, int slot, std::vector<std::string>& out) const;
  void ArmsSet(const Row& row, int set, std::vector<std::string>& out) const;

  const TsvTable& table_;
  const std::set<std::pair<std::string, std::string>>& arms_;
};

// Writes the numbers to consecutive places from out[first], which must already exist. An empty
// cell changes nothing and leaves the caller's defaults; otherwise exactly count numbers are
// required, so a value cannot slip to the wrong place. A "-" among the numbers is refused, since
// it means empty only as a whole cell.
void WeaponSource::Numbers(const Row& row, const std::string& column, std::vector<std::string>& out, std::size_t first,
                           std::size_t count, long high) const {
  std::vector<std::string> words = Words(table_.Cell(row, column));
  if (!words.empty() && words.size() != count) {
    table_.Fail(row, "column '" + column + "' needs " + std::to_string(count) + " numbers");
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    out[first + i] = std::to_string(RangedText(row, "column '" + column + "' value", words[i], 0, high));
  }
}

// Overwrites just the slots that are listed. The others keep the class and capacity Compile filled
// in beforehand, so that filling has to come first.
void WeaponSource::Cargo(const Row& row, std::vector<std::string>& out) const {
  std::vector<std::string> slots = Words(table_.Cell(row, "cargo"));
  if (slots.size() > kCargoSlotCount) table_.Fail(row, "more than 12 cargo slots");
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // For "歩兵:2" the parts are the class "歩兵" and the capacity "2", which go to the two
    // neighbouring columns at and at + 1.
    std::vector<std::string> parts = SplitOn(slots[i], ':');
    if (parts.size() != 2 || !Contains(kCarryClasses, ToSjis(parts[0], table_.Name()))) {
      table_.Fail(row, "cargo slot '" + slots[i] + "' is not <carry class>:<capacity>");
    }
    std::size_t at = col::kCargoSlots + col::kCargoSlotColumns * i;
    out[at] = ToSjis(parts[0], table_.Name());
    out[at + 1] = std::to_string(RangedText(row, "cargo capacity", parts[1], 0, 255));
  }
}

// "name/second name/mounts"; the names must be an arms pair of warm.tsv.
void WeaponSource::Slot(const Row& row, int slot, std::vector<std::string>& out) const {
  // Slots count from 0 in the code and from 1 in the source: slot 0 reads column "slot1".
  std::string column = "slot" + std::to_string(slot + 1);
  std::string cell = table_.Cell(row, column);
  std::size_t at = col::kArmsSlots + col::kArmsSlotColumns * static_cast<std::size_t>(slot);
  out[at + 3] = "0";
  if (cell.empty()) {
    // An unused slot has empty names but "0" mounts; the names must be cleared because Compile
    // starts each field as "0".
    out[at] = out[at + 1] = "";
    out[at + 2] = "0";
    return;
  }
  std::vector<std::string> parts = SplitOn(cell, '/');
  // The slash always separates, so an arms whose name contains one cannot be mounted: its cell
  // would split into four parts.
  if (parts.size() != 3) table_.Fail(row, column + " '" + cell + "' is not <arms name>/<second name>/<mounts>");
  // Blanks around the slashes are allowed; they must go before the lookup because the pairs come
  // from trimmed cells.
  std::string name = Trimmed(parts[0]);
  std::string second = Trimmed(parts[1]);
  if (name.empty() || second.empty()) table_.Fail(row, column + " '" + cell + "' lacks a name");
  // Both sides are still UTF-8 here; the conversion to Shift-JIS follows only for the output.
  if (arms_.count({name, second}) == 0) {
    table_.Fail(row, column + " names arms '" + name + "/" + second + "' that " + kArmsSourceName + " lacks");
  }
  out[at] = Text(row, column + " arms name", name, 19);
  out[at + 1] = Text(row, column + " second name", second, 9);
  out[at + 2] = std::to_string(RangedText(row, column + " mounts", Trimmed(parts[2]), 0, 255));
}

// "ammunition of slots 1-5 / movement second movement / fuel"; empty = an unused set.
void WeaponSource::ArmsSet(const Row& row, int set, std::vector<std::string>& out) const {
  // Sets count from 0 in the source as well, so the first column is "set0", unlike the slots.
  std::string column = "set" + std::to_string(set);
  std::string cell = table_.Cell(row, column);
  std::size_t at = col::kArmsSets + col::kArmsSetColumns * static_cast<std::size_t>(set);
  // Zeroing the whole set first lets an unused set, missing ammunition values and a missing second
  // movement all come out as "0".
  for (std::size_t i = 0; i < col::kArmsSetColumns; ++i) out[at + i] = "0";
  if (cell.empty()) return;
  // For "10 20 / 5 / 300", slots 1 and 2 get ammunition 10 and 20, slots 3-5 stay 0, movement is
  // 5, the second movement 0 and fuel 300.
  std::vector<std::string> parts = SplitOn(cell, '/');
  if (parts.size() != 3) table_.Fail(row, column + " '" + cell + "' is not <ammunition> / <movement> / <fuel>");
  std::vector<std::string> ammunition = Words(parts[0]);
  std::vector<std::string> movement = Words(parts[1]);
  std::vector<std::string> fuel = Words(parts[2]);
  // Ammunition may be left out altogether, as in "/ 5 / 300", but a movement and a fuel value are
  // required.
  if (ammunition.size() > 5 || movement.empty() || movement.size() > 2 || fuel.size() != 1) {
    table_.Fail(row, column + " '" + cell + "' needs up to 5 ammunition values, 1 or 2 movements and a fuel");
  }
  for (std::size_t i = 0; i < ammunition.size(); ++i) {
    out[at + i] = std::to_string(RangedText(row, column + " ammunition", ammunition[i], 0, 255));
  }
  for (std::size_t i = 0; i < movement.size(); ++i) {
    out[at + col::kArmsSetMovement + i] = std::to_string(RangedText(row, column + " movement", movement[i], 0, 255));
  }
  out[at + col::kArmsSetFuel] = std::to_string(RangedText(row, column + " fuel", fuel[0], 0, 65535));
}

std::string WeaponSource::Compile() {
  // The ids are gathered in a pass of their own so that "base" can name a weapon listed further
  // down.
  std::set<long> ids;
  for (const Row& row : table_.Rows()) {
    long id = Ranged(row, "id", 1, 9999);
    if (!ids.insert(id).second) table_.Fail(row, "weapon id " + std::to_string(id) + " is used twice");
  }

  std::string out;
  std::set<long> pictures;
  std::set<long> sprites;
  for (const Row& row : table_.Rows()) {
    // Each column starts as "0", so one that is not assigned below is still written and the later
    // fields keep their places.
    std::vector<std::string> f(col::kCount, "0");
    // Needs no range check, as the first pass has already refused ids outside 1-9999.
    f[col::kId] = std::to_string(table_.Number(row, "id"));
    f[col::kClass] = Text(row, "class", table_.Cell(row, "class"), 51);
    std::string second = table_.Cell(row, "second");
    std::string name = table_.Cell(row, "name");
    // Parsing turned "-" into an empty cell; here the dash is put back, so a missing name is
    // written as "-" and not as an empty field.
    f[col::kSecondName] = second.empty() ? "-" : Text(row, "second name", second, 17);
    f[col::kName] = name.empty() ? "-" : Text(row, "name", name, 33);
    std::string product = table_.Cell(row, "product");
    f[col::kInProduct] = product.empty() ? "" : ToSjis(product, table_.Name());
    // The cell is compared after conversion because kFlagMark is Shift-JIS.
    if (!product.empty() && f[col::kInProduct] != kFlagMark)
      table_.Fail(row, "column 'product' is neither the flag mark nor -");
    f[col::kLayer] = OneOf(row, "layer", kLayers);
    f[col::kMoveType] = OneOf(row, "move", kMoveTypeNames);
    f[col::kWeaponType] = OneOf(row, "type", kWeaponTypeNames);
    f[col::kMachines] = std::to_string(Ranged(row, "machines", 1, kMaxMachines));
    f[col::kStrength] = std::to_string(Ranged(row, "strength", 1, 255));
    f[col::kProductionTurns] = std::to_string(Ranged(row, "turns", 0, 255));
    // The source lists the concealment radii 1, 2, 3.
    std::vector<std::string> hide(3, "0");
    // Read into a list of its own because the three radii go to separately named columns, which
    // need not be adjacent or in this order.
    Numbers(row, "hide", hide, 0, 3, 255);
    f[col::kConcealmentRadius1] = hide[0];
    f[col::kConcealmentRadius2] = hide[1];
    f[col::kConcealmentRadius3] = hide[2];
    // A flag that is not set is an empty field, not "0", so these columns are cleared before the
    // words are applied. The order of the words does not matter, and a repeated word just sets the
    // same mark again.
    for (const auto& [word, column] : kFlagColumns) f[column] = "";
    f[col::kLanding] = "";
    for (const std::string& word : Words(table_.Cell(row, "flags"))) {
      if (word == kLandingWord) {
        f[col::kLanding] = kLandingMark;
        continue;
      }
      auto flag = kFlagColumns.find(word);
      if (flag == kFlagColumns.end()) table_.Fail(row, "unknown flag '" + word + "'");
      f[flag->second] = kFlagMark;
    }
    f[col::kNightPercent] = std::to_string(Ranged(row, "night", 0, 255));
    Numbers(row, "search", f, col::kSearchRanges, kLayerCount, 255);
    Numbers(row, "reaction", f, col::kReactionValues, kLayerCount, 255);
    f[col::kPrice] = std::to_string(Ranged(row, "price", 0, 100000000));
    // Only the class column needs filling; the capacity beside it keeps its "0". This must run
    // before Cargo, which would otherwise have its entries overwritten.
    for (std::size_t i = 0; i < kCargoSlotCount; ++i) f[col::kCargoSlots + col::kCargoSlotColumns * i] = kNoCarryClass;
    Cargo(row, f);
    f[col::kCarryClass] =
        table_.Cell(row, "carry").empty() ? std::string(kNoCarryClass) : OneOf(row, "carry", kCarryClasses);
    // The source lists the avoidance against target kinds 0-6 in order.
    std::vector<std::string> avoid(7, "0");
    // Seven numbers are split over three column groups: with "1 2 3 4 5 6 7", kinds 0-3 get 1-4,
    // kinds 4 and 5 get 5 and 6, and kind 6 gets 7.
    Numbers(row, "avoid", avoid, 0, 7, 65535);
    for (std::size_t i = 0; i < 4; ++i) f[col::kAvoidanceKinds0To3 + i] = avoid[i];
    f[col::kAvoidanceKinds4To5] = avoid[4];
    f[col::kAvoidanceKinds4To5 + 1] = avoid[5];
    f[col::kAvoidanceKind6] = avoid[6];
    f[col::kInitialArmsSet] = std::to_string(Ranged(row, "init", 0, 3));
    long base = table_.Number(row, "base");
    // An empty cell or 0 means no base model; another value must be an id from the first pass.
    if (base != 0 && ids.count(base) == 0) {
      table_.Fail(row, "base model " + std::to_string(base) + " names no weapon of the table");
    }
    f[col::kBaseModel] = std::to_string(base);
    for (int slot = 0; slot < kArmsSlotCount; ++slot) Slot(row, slot, f);
    for (int set = 0; set < kArmsSetCount; ++set) ArmsSet(row, set, f);
    long picture = Ranged(row, "picture", 1, 65535);
    // The last two digits are the cell number: 205 names cell 5, while 300 would name cell 0 and
    // is refused below. The lower bound of 101 is cell 1 of the first hundred.
    long sprite = Ranged(row, "sprite", 101, 65535);
    // Cell 0 of a munit\ file does not exist: cells count from 1.
    if (sprite % 100 == 0) table_.Fail(row, "sprite " + std::to_string(sprite) + " names cell 0");
    if (!pictures.insert(picture).second) table_.Fail(row, "picture " + std::to_string(picture) + " is used twice");
    if (!sprites.insert(sprite).second) table_.Fail(row, "sprite " + std::to_string(sprite) + " is used twice");
    f[col::kPicture] = std::to_string(picture);
    f[col::kMotion] = std::to_string(Ranged(row, "motion", 0, 19));
    // One source value fills all three icon columns, so they cannot differ from each other.
    f[col::kIcon32] = f[col::kIcon2] = f[col::kIcon48] = std::to_string(Ranged(row, "icon", 0, 65535));
    f[col::kUnitSprite] = std::to_string(sprite);
    out += CsvLine(f);
  }
  return out;
}

// The names stay in UTF-8, as Slot compares them. A repeated pair merges in the set without an
// error here; CompileWarm is where it is refused.
std::set<std::pair<std::string, std::string>> ReadArmsPairs(const std::string& path) {
  TsvTable arms = TsvTable::Load(path);
  std::set<std::pair<std::string, std::string>> pairs;
  for (const TsvTable::Row& row : arms.Rows()) {
    pairs.emplace(arms.Cell(row, kArmsNameColumn), arms.Cell(row, kArmsSecondNameColumn));
  }
  return pairs;
}

}  // namespace

void CompileWeapons(const std::string& source, const std::string& output) {
  TsvTable table = TsvTable::Load(source);
  // The arms table is taken from the directory of the source: "data/weapon.tsv" leads to
  // "data/warm.tsv", and a bare file name to the current directory.
  std::string armsPath = (std::filesystem::path(source).parent_path() / kArmsSourceName).string();
  std::set<std::pair<std::string, std::string>> arms = ReadArmsPairs(armsPath);
  // Compile runs to its end before WriteWholeFile is entered, so a refused row leaves the old
  // output in place. The temporary object refers to table and arms, which live until the function
  // returns.
  WriteWholeFile(output, WeaponSource(table, arms).Compile());
}

}  // namespace datac
