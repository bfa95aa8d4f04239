// Reading weapon.dat into the weapon vector and id map, with the names each weapon shows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/name_tables.h"
#include "model/text_file_reader.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_columns.h"
#include "platform/message_box.h"
#include "platform/sjis.h"

namespace {

// The position in this table is the number stored in weapon.layer, so the order must stay: 0-2
// air, 3 ground, 4-5 sea.
const char* const kLayerNames[kLayerCount] = {"超高空", "高空", "低空", "地上", "海上", "海中"};

// A cargo slot of a class accepts that class and the smaller ones listed with it.
struct CarryClass {
  const char* name;
  // Used when the class stands in a cargo slot column; it goes into cargoMasks.
  std::uint16_t accepts;
  // Used when the class stands in the weapon's own carry class column; it goes into carryClass.
  std::uint16_t own;
};
// A weapon fits a slot when its own bit is in the slot's mask. A 軽車両 slot has 0x00C, which holds
// its own 0x008 and the 0x004 of 歩兵, but not the 0x010 of 車両.
const CarryClass kCarryClasses[] = {
    {"なし", 0x000, 0x000},   {"艦載機", 0x200, 0x200},     {"水上機", 0x180, 0x100}, {"小型水上機", 0x080, 0x080},
    {"重車両", 0x03C, 0x020}, {"車両", 0x01C, 0x010},       {"軽車両", 0x00C, 0x008}, {"歩兵", 0x004, 0x004},
    {"小型艦", 0x003, 0x002}, {"小型潜水艦", 0x001, 0x001},
};

namespace col = weapon_column;

// Returns the position of the text in the table. A text that is not found gives 0, the same as the
// first name, so the first entry doubles as the default.
template <typename Table>
int IndexOfName(const Table& names, const char* text) {
  int index = 0;
  for (const char* name : names) {
    if (std::strcmp(name, text) == 0) return index;
    ++index;
  }
  return 0;
}

// Returns null for a text outside the table; the callers turn that into a mask or class bit of 0.
const CarryClass* FindCarryClass(const char* text) {
  const CarryClass* found = nullptr;
  for (const CarryClass& carry : kCarryClasses) {
    if (std::strcmp(carry.name, text) == 0) found = &carry;
  }
  return found;
}

// "-" stands for an empty name.
std::string_view NameColumn(const char* field) { return std::strcmp(field, "-") == 0 ? "" : field; }

// atoi gives 0 for a blank or non-numeric column, so such a column cannot be told from a written
// 0. Where 0 is not allowed, the range check of the caller catches it.
int Number(const char* field) { return std::atoi(field); }

// Writes the text into the field, cut at a character boundary so that it always fits.
void PutName(char* field, std::size_t size, const std::string& text) { platform::CopySjisField(field, size, text); }

// Derives displayName and longName from name, secondName and layer, so these must be filled in
// before the call. The class text in prefix goes into the long name only.
void BuildNames(KWTCWeapon& weapon, std::string_view prefix) {
  std::string name = weapon.name;
  std::string second = weapon.secondName;

  std::string display = second;
  if (!second.empty() && !name.empty()) display += ' ';
  display += name;
  PutName(weapon.displayName, sizeof weapon.displayName, display);

  std::string longName;
  if (weapon.layer == kLayerGround) {
    // Ground troops read second name, class text, name: "九七式 中戦車 チハ".
    for (std::string_view part : {std::string_view(second), prefix, std::string_view(name)}) {
      if (part.empty()) continue;
      if (!longName.empty()) longName += ' ';
      longName.append(part);
    }
  } else {
    // Outside the ground layer the class text comes first, followed by the display name: class
    // text, second name, name.
    if (!prefix.empty()) {
      longName.append(prefix);
      longName += ' ';
    }
    longName += display;
  }
  PutName(weapon.longName, sizeof weapon.longName, longName);
}

// Only tells the user and returns, so loading goes on. The slot keeps armsId 0, which HasArms
// treats as having no arms.
void ReportUnmatchedArms(const KWTCWeapon& weapon, const KWTCArmsSlot& slot) {
  char text[128];
  std::snprintf(text, sizeof text, "一致する武装がみつかりませんでした。\n%s %s", slot.armsName, slot.secondName);
  MessageBoxA(nullptr, text, weapon.name, MB_OK);
}

}  // namespace

// Works in passes: each line becomes a record and a map entry, then the base models are checked,
// then the icons are set. Nothing is cleared first, so weapons and weaponIdMap are expected to be
// empty. FindArms is asked during the first pass, so the arms must be available by then.
void KWTCGameState::LoadWeapons() {
  std::string path;
  MakeDataPath(path, "weapon.dat", kDataPathProgramToo);
  if (!FileExists(path.c_str())) ReportMissingDataFile("兵器データ weapon.dat が見つかりません");

  KWTCTextFileReader reader;
  reader.Load(path.c_str());
  // Line of each record, for the checks that run after the whole file is read.
  std::vector<int> lineOf;
  char line[kTextLineSize];
  while (!reader.AtEnd()) {
    reader.ReadLine(line, kTextLineSize);
    std::vector<char*> fields;
    SplitCsvLine(line, fields);
    // Lines with an empty first column are skipped before the column count is checked, so a blank
    // line raises no error.
    if (fields[0][0] == '\0') continue;
    // Columns 0-130 are indexed below without a further check, so this has to come first. Only
    // column 131 is optional, and its reader tests the size itself.
    RequireFields(reader, fields, col::kRequiredCount);
    auto column = [&](std::size_t i) { return fields[i]; };
    auto number = [&](std::size_t i) { return Number(column(i)); };

    KWTCWeapon weapon;
    // The zeroes matter later: flags and supplyBits are built up with |=, and an arms slot without
    // a name keeps armsId 0.
    std::memset(&weapon, 0, sizeof weapon);
    int id = number(col::kId);
    // Keeps the id a valid index of weaponIdMap and reserves 0, which baseModel uses for none.
    if (id < 1 || id >= kWeaponIdLimit) {
      ThrowDataLineError(reader, "兵器番号 " + std::string(column(col::kId)) + " は 1～9999 の範囲にありません");
    }
    weapon.id = static_cast<std::uint16_t>(id);
    platform::CopySjisField(weapon.secondName, sizeof weapon.secondName, NameColumn(column(col::kSecondName)));
    platform::CopySjisField(weapon.name, sizeof weapon.name, NameColumn(column(col::kName)));
    weapon.inProduct = FieldIsFlag(column(col::kInProduct)) ? 1 : 0;
    weapon.layer = static_cast<std::uint8_t>(IndexOfName(kLayerNames, column(col::kLayer)));
    weapon.moveType = static_cast<std::uint8_t>(IndexOfName(kMoveTypeNames, column(col::kMoveType)));
    weapon.weaponType = static_cast<std::uint8_t>(IndexOfName(kWeaponTypeNames, column(col::kWeaponType)));
    int machines = number(col::kMachines);
    if (machines < 1 || machines > kMaxMachines) {
      ThrowDataLineError(reader, "機数 " + std::string(column(col::kMachines)) + " は 1～10 の範囲にありません");
    }
    weapon.machines = static_cast<std::uint8_t>(machines);
    weapon.strength = static_cast<std::uint8_t>(number(col::kStrength));
    weapon.productionTurns = static_cast<std::uint8_t>(number(col::kProductionTurns));
    weapon.concealmentRadius1 = static_cast<std::uint8_t>(number(col::kConcealmentRadius1));
    weapon.concealmentRadius3 = static_cast<std::uint8_t>(number(col::kConcealmentRadius3));
    weapon.concealmentRadius2 = static_cast<std::uint8_t>(number(col::kConcealmentRadius2));

    struct FlagColumn {
      std::size_t column;
      std::uint16_t bit;
    };
    for (FlagColumn flag :
         {FlagColumn{col::kFlag40, kWeaponFlag40}, FlagColumn{col::kMayOccupy, kWeaponMayOccupy},
          FlagColumn{col::kFlag100, kWeaponFlag100}, FlagColumn{col::kEngineer, kWeaponEngineer},
          FlagColumn{col::kAirdropCarrier, kWeaponAirdropCarrier}, FlagColumn{col::kFlag800, kWeaponFlag800},
          FlagColumn{col::kHardTarget, kWeaponHardTarget}, FlagColumn{col::kBoarding, kWeaponBoarding}}) {
      if (FieldIsFlag(column(flag.column))) weapon.flags |= flag.bit;
    }
    // This flag has no column of its own; it is decided by the id alone.
    if (IsTransformWeaponId(id)) weapon.flags |= kWeaponCanTransform;
    // The landing column holds a word instead of the usual mark, so it cannot join the loop above.
    if (std::strcmp(column(col::kLanding), "揚陸") == 0) weapon.flags |= kWeaponLanding;

    weapon.nightPercent = static_cast<std::uint8_t>(number(col::kNightPercent));
    for (std::size_t i = 0; i < kLayerCount; ++i) {
      weapon.searchRanges[i] = static_cast<std::uint8_t>(number(col::kSearchRanges + i));
      weapon.reactionValues[i] = static_cast<std::uint8_t>(number(col::kReactionValues + i));
    }
    weapon.price = number(col::kPrice);
    for (std::size_t i = 0; i < kCargoSlotCount; ++i) {
      // Slot 0 reads columns 35 and 36, slot 11 reads 57 and 58, just before the carry class in
      // 59.
      std::size_t at = col::kCargoSlots + col::kCargoSlotColumns * i;
      const CarryClass* carry = FindCarryClass(column(at));
      weapon.cargoMasks[i] = carry != nullptr ? carry->accepts : 0;
      weapon.cargoCapacities[i] = static_cast<std::uint8_t>(number(at + 1));
    }
    const CarryClass* own = FindCarryClass(column(col::kCarryClass));
    weapon.carryClass = own != nullptr ? own->own : 0;
    for (std::size_t i = 0; i < 4; ++i) {
      weapon.values62to65[i] = static_cast<std::uint16_t>(number(col::kAvoidanceKinds0To3 + i));
    }
    // The file gives kind 6 in column 66, ahead of kinds 4 and 5 in 67 and 68. The record stores
    // them as 4, 5, 6, so the first two entries come from the later columns.
    weapon.values67to68And66[0] = static_cast<std::uint16_t>(number(col::kAvoidanceKinds4To5));
    weapon.values67to68And66[1] = static_cast<std::uint16_t>(number(col::kAvoidanceKinds4To5 + 1));
    weapon.values67to68And66[2] = static_cast<std::uint16_t>(number(col::kAvoidanceKind6));
    if (FieldIsFlag(column(col::kSupplyBit1))) weapon.supplyBits |= kSupplyBit1;
    if (FieldIsFlag(column(col::kSupplyBySupplyTruck))) weapon.supplyBits |= kSupplyBySupplyTruck;
    if (FieldIsFlag(column(col::kSupplyByTanker))) weapon.supplyBits |= kSupplyByTanker;
    int initialSet = number(col::kInitialArmsSet);
    // The number is an index into the four armsSets, so it is checked before it is narrowed and
    // stored.
    if (initialSet < 0 || initialSet >= kArmsSetCount) {
      ThrowDataLineError(reader,
                         "初期兵装 " + std::string(column(col::kInitialArmsSet)) + " は 0～3 の範囲にありません");
    }
    weapon.initialArmsSet = static_cast<std::uint8_t>(initialSet);
    int baseModel = number(col::kBaseModel);
    // Only the range can be checked now, as the base model may stand on a later line. The range
    // check also keeps the map lookup after the loop within bounds.
    if (baseModel < 0 || baseModel >= kWeaponIdLimit) {
      ThrowDataLineError(reader, "原型 " + std::string(column(col::kBaseModel)) + " は兵器番号の範囲にありません");
    }
    weapon.baseModel = static_cast<std::uint16_t>(baseModel);

    for (std::size_t i = 0; i < kArmsSlotCount; ++i) {
      KWTCArmsSlot& slot = weapon.armsSlots[i];
      // Slot 4 starts at column 90: names in 90 and 91, mounts in 92. The fourth column of each
      // slot is not read.
      std::size_t at = col::kArmsSlots + col::kArmsSlotColumns * i;
      platform::CopySjisField(slot.armsName, sizeof slot.armsName, column(at));
      platform::CopySjisField(slot.secondName, sizeof slot.secondName, column(at + 1));
      slot.mounts = static_cast<std::uint8_t>(number(at + 2));
    }
    for (std::size_t s = 0; s < kArmsSetCount; ++s) {
      KWTCArmsSet& set = weapon.armsSets[s];
      // Set 3 starts at column 118: ammunition in 118-122, movement in 123, second movement in
      // 124, fuel in 125. Ammunition entry i belongs to arms slot i.
      std::size_t at = col::kArmsSets + col::kArmsSetColumns * s;
      for (std::size_t i = 0; i < kArmsSlotCount; ++i) set.ammunition[i] = static_cast<std::uint8_t>(number(at + i));
      set.movement = static_cast<std::uint8_t>(number(at + col::kArmsSetMovement));
      set.secondMovement = static_cast<std::uint8_t>(number(at + col::kArmsSetSecondMovement));
      set.fuel = static_cast<std::uint16_t>(number(at + col::kArmsSetFuel));
    }
    weapon.picture = static_cast<std::uint16_t>(number(col::kPicture));
    weapon.motion = static_cast<std::uint16_t>(number(col::kMotion));
    weapon.icon32 = static_cast<std::uint16_t>(number(col::kIcon32));
    weapon.icon2 = static_cast<std::uint16_t>(number(col::kIcon2));
    weapon.unitSprite = static_cast<std::uint16_t>(number(col::kUnitSprite));
    weapon.icon48 = fields.size() > col::kIcon48 ? static_cast<std::uint16_t>(number(col::kIcon48)) : weapon.icon32;
    weapon.spriteCopies[0] = weapon.spriteCopies[1] = weapon.unitSprite;

    for (KWTCArmsSlot& slot : weapon.armsSlots) {
      // A slot without a name is simply empty and must not raise the message below.
      if (slot.armsName[0] == '\0') continue;
      slot.armsId = static_cast<std::uint16_t>(FindArms(slot.armsName, slot.secondName));
      if (slot.armsId == 0) ReportUnmatchedArms(weapon, slot);
    }
    BuildNames(weapon, column(col::kClass));

    weapons.push_back(weapon);
    // Kept in step with weapons, one entry per record, so that lineOf[i] is the line of
    // weapons[i].
    lineOf.push_back(reader.GetLineNumber());
    // Stores the index plus one, taken after the push: the first weapon gets 1, and 0 stays free
    // to mean that the id is unknown. If an id occurs twice, both records stay in the vector but
    // the id leads to the later one.
    weaponIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(weapons.size());
  }
  reader.Free();

  // A base model must be a weapon of the file: the icons and the arms of an improved model are
  // looked up through it.
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    int base = weapons[i].baseModel;
    if (base != 0 && weaponIdMap[static_cast<std::size_t>(base)] == 0) {
      throw new tqCDataFileError(path.c_str(), std::to_string(lineOf[i]) + "行目: 原型の兵器番号 " +
                                                   std::to_string(base) + " の兵器がありません");
    }
  }
  // Waits until all the records are in, because the icon may depend on a base model further down
  // the file. The result replaces all three icon numbers read from the columns.
  for (KWTCWeapon& weapon : weapons) {
    std::uint16_t icon = static_cast<std::uint16_t>(weapon.GetIconIndex(this));
    weapon.icon32 = weapon.icon2 = weapon.icon48 = icon;
  }
}

bool KWTCGameState::HasWeapon(int id) const {
  // The range tests come first and stop the evaluation, so 0, negative ids and 10000 never reach
  // the map.
  return id > 0 && id < kWeaponIdLimit && weaponIdMap[static_cast<std::size_t>(id)] != 0;
}

const KWTCWeapon& KWTCGameState::GetWeapon(int id) const {
  // Every id the game passes was read; an id that was not gives an empty record, not a wild read.
  static const KWTCWeapon kNoWeapon{};
  if (!HasWeapon(id)) return kNoWeapon;
  // Undoes the plus one of LoadWeapons: map value 1 is weapons[0]. The reference points into the
  // vector, so it must not be kept across a change that reallocates it.
  return weapons[weaponIdMap[static_cast<std::size_t>(id)] - 1u];
}
