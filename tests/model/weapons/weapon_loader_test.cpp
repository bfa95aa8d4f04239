// Reading weapon.dat: columns, names, flags, the id map, damaged files and the bundled data set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/weapons/weapon.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "support/test_support.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using testing_support::TempProgramFolder;

namespace {

// Nothing is quoted, so a field must not contain a comma. A line made of one empty field becomes a
// bare line end.
std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\r\n";
}

// A warm.dat line: name, second name, range, shots, attack by kinds 0-3, 6, 4, 5, 7 (file order),
// kind, price; no flags; class 武器Ａ.
std::string ArmsLine(const char* name, const char* second, int range, int shots, std::vector<int> attacks,
                     const char* kind) {
  std::vector<std::string> f(26, "");
  f[0] = name;
  f[1] = second;
  f[2] = std::to_string(range);
  f[3] = std::to_string(shots);
  // The eight attack values go to columns 4 to 11 as given, so the caller lists them in file
  // order; fewer than eight would read past the vector.
  for (int i = 0; i < 8; ++i) f[4 + static_cast<std::size_t>(i)] = std::to_string(attacks[static_cast<std::size_t>(i)]);
  f[12] = kind;
  f[13] = "5";
  f[25] = "武器Ａ";
  return Join(f);
}

// A used weapon.dat line with everything zero or empty, to be filled by the cases.
std::vector<std::string> WeaponFields(int id, const char* name = "名前") {
  std::vector<std::string> f(132, "0");
  f[0] = std::to_string(id);
  f[1] = "";
  f[2] = "-";
  f[3] = name;
  for (int c : {4, 14, 15, 16, 17, 18, 19, 20, 60, 61, 69, 70, 71}) f[static_cast<std::size_t>(c)] = "";
  f[5] = "地上";
  f[6] = "歩兵・甲";
  f[7] = "歩兵";
  f[8] = "10";
  // Class names stand in the odd columns 35 to 59. The even ones between them keep 0 and hold the
  // capacities, as 36 does for 35.
  for (int c = 35; c <= 59; c += 2) f[static_cast<std::size_t>(c)] = "なし";
  // Five arms slots of four columns start at 74. Since 74 % 4 is 2, the name column gets an empty
  // text, which leaves the slot unused and shows no message box.
  for (int c = 74; c < 94; ++c) f[static_cast<std::size_t>(c)] = c % 4 == 0 || c % 4 == 3 ? "0" : "";
  return f;
}

class WeaponFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
    // The line order gives these arms the ids 1 and 2 that the tests expect in the slots.
    folder_.Write("warm.dat", ArmsLine("小銃", "6.5mm", 1, 3, {0, 0, 2, 1, 10, 0, 0, 1}, "通常") +
                                  ArmsLine("爆弾", "250kg", 1, 1, {0, 0, 0, 20, 28, 24, 0, 20}, "航空爆弾"));
  }
  void TearDown() override { platform::SetMessageBoxEcho(true); }

  void Load(const std::vector<std::vector<std::string>>& lines) {
    std::string text;
    for (const auto& fields : lines) text += Join(fields);
    folder_.Write("weapon.dat", text);
    // Arms must be loaded first: weapon slots name their arms, and LoadWeapons turns the names
    // into ids.
    game_.LoadArms();
    game_.LoadWeapons();
  }
  // The message of the damaged-file error the lines raise; empty when they load.
  std::string LoadError(const std::vector<std::vector<std::string>>& lines) {
    try {
      Load(lines);
    } catch (tqCDataFileError* error) {
      // The texts are copied before the delete, as the thrown object belongs to this handler. An
      // error of another class isn't caught here and fails the test.
      std::string caption = error->GetCaption();
      std::string message = error->GetMessage();
      delete error;
      EXPECT_NE(caption.find("weapon.dat"), std::string::npos) << caption;
      return message;
    }
    return "";
  }

  // Declaration order matters: the folder exists before the game and outlives it, and game_ is
  // bound to a holder_ that is already constructed.
  TempProgramFolder folder_;
  KWTCGameHolder holder_;
  KWTCGameState& game_ = holder_.State();
};

TEST_F(WeaponFiles, ColumnsFillTheRecord) {
  auto f = WeaponFields(1101, "歩兵大隊");
  f[2] = "三八式";
  f[4] = "○";
  f[9] = "12";
  f[10] = "3";
  // Columns 11, 12 and 13 fill the concealment radii 1, 3 and 2 in that order; the different
  // values 1, 2 and 4 would show a swap.
  f[11] = "1";
  f[12] = "2";
  f[13] = "4";
  f[15] = "○";
  f[17] = "○";
  f[21] = "70";
  f[22] = "1";
  f[27] = "6";
  f[33] = "9";
  f[34] = "15";
  f[35] = "車両";
  f[36] = "6";
  f[59] = "歩兵";
  f[62] = "1";
  f[65] = "4";
  // The record stores these three as 67, 68, 66, so the values repeat their column numbers to make
  // the order visible.
  f[66] = "66";
  f[67] = "67";
  f[68] = "68";
  f[69] = "○";
  f[71] = "○";
  f[72] = "1";
  f[74] = "小銃";
  f[75] = "6.5mm";
  f[76] = "2";
  // Set 0 takes the eight columns from 94: five for ammunition, then movement, second movement and
  // fuel. Set 1 therefore starts at 102 and has the last three at 107 to 109.
  f[102 + 0] = "7";  // set 1, slot 0 ammunition
  f[107] = "5";
  f[108] = "2";
  f[109] = "300";
  f[126] = "12";
  f[127] = "1";
  f[130] = "1101";
  Load({f});
  const KWTCWeapon& w = game_.GetWeapon(1101);
  // The unary plus passes an int, so byte-sized fields are printed as numbers and not as
  // characters when a check fails.
  EXPECT_EQ(+w.id, 1101);
  EXPECT_STREQ(w.name, "歩兵大隊");
  EXPECT_STREQ(w.secondName, "三八式");
  EXPECT_EQ(+w.inProduct, 1);
  EXPECT_EQ(+w.layer, 3);
  EXPECT_EQ(+w.moveType, 10);
  EXPECT_EQ(+w.weaponType, 35);
  EXPECT_EQ(+w.machines, 10);
  EXPECT_EQ(+w.strength, 12);
  EXPECT_EQ(+w.productionTurns, 3);
  EXPECT_EQ(+w.concealmentRadius1, 1);
  EXPECT_EQ(+w.concealmentRadius3, 2);
  EXPECT_EQ(+w.concealmentRadius2, 4);
  EXPECT_EQ(+w.flags, kWeaponMayOccupy | kWeaponEngineer);
  EXPECT_EQ(+w.nightPercent, 70);
  EXPECT_EQ(+w.searchRanges[0], 1);
  EXPECT_EQ(+w.searchRanges[5], 6);
  EXPECT_EQ(+w.reactionValues[5], 9);
  EXPECT_EQ(+w.price, 15);
  // 車両 maps to several class bits, 0x010 + 0x008 + 0x004, while 歩兵 in the carry class below gives
  // 0x004 alone.
  EXPECT_EQ(+w.cargoMasks[0], 0x01C);
  EXPECT_EQ(+w.cargoCapacities[0], 6);
  EXPECT_EQ(+w.cargoMasks[1], 0);
  EXPECT_EQ(+w.carryClass, 0x004);
  EXPECT_EQ(+w.values62to65[0], 1);
  EXPECT_EQ(+w.values62to65[3], 4);
  EXPECT_EQ(+w.values67to68And66[0], 67);
  EXPECT_EQ(+w.values67to68And66[1], 68);
  EXPECT_EQ(+w.values67to68And66[2], 66);
  EXPECT_EQ(+w.supplyBits, kSupplyBit1 | kSupplyByTanker);
  EXPECT_EQ(+w.initialArmsSet, 1);
  EXPECT_EQ(+w.armsSlots[0].armsId, 1);
  EXPECT_EQ(+w.armsSlots[0].mounts, 2);
  EXPECT_EQ(+w.armsSlots[1].armsId, 0);
  EXPECT_EQ(+w.armsSets[1].ammunition[0], 7);
  EXPECT_EQ(+w.armsSets[1].movement, 5);
  EXPECT_EQ(+w.armsSets[1].secondMovement, 2);
  EXPECT_EQ(+w.armsSets[1].fuel, 300);
  EXPECT_EQ(+w.picture, 12);
  EXPECT_EQ(+w.motion, 1);
  EXPECT_EQ(+w.unitSprite, 1101);
  EXPECT_EQ(+w.spriteCopies[0], 1101);
  EXPECT_EQ(+w.spriteCopies[1], 1101);
  // Icons are replaced by the weapon type's cell (歩兵 = 35 -> 39).
  EXPECT_EQ(+w.icon32, 39);
  EXPECT_EQ(+w.icon2, 39);
  EXPECT_EQ(+w.icon48, 39);
  EXPECT_EQ(+w.productTypeBits, 0);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
}

TEST_F(WeaponFiles, FlagTextsMustMatchExactly) {
  struct Case {
    int column;
    const char* text;
    std::uint16_t flags;
  };
  // The doubled mark, the trailing blank and the longer word show that neither a prefix match nor
  // trimming takes place. ○ in column 61 sets nothing, because that column expects 揚陸.
  const std::vector<Case> cases = {
      {14, "○", kWeaponFlag40},
      {16, "○", kWeaponFlag100},
      {18, "○", kWeaponAirdropCarrier},
      {19, "○", kWeaponFlag800},
      {20, "○", kWeaponHardTarget},
      {60, "○", kWeaponBoarding},
      {61, "揚陸", kWeaponLanding},
      {15, "○○", 0},
      {20, "○ ", 0},
      {61, "揚陸艦", 0},
      {61, "○", 0},
      {14, "1", 0},
  };
  for (const Case& c : cases) {
    // A fresh game for each case keeps the weapon of the previous case out.
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    auto f = WeaponFields(5);
    f[static_cast<std::size_t>(c.column)] = c.text;
    folder_.Write("weapon.dat", Join(f));
    game.LoadArms();
    game.LoadWeapons();
    EXPECT_EQ(game.GetWeapon(5).flags, c.flags) << c.column << " " << platform::SjisToUtf8(c.text);
  }
}

TEST_F(WeaponFiles, TransformIdsGetTheirFlagWithoutColumns) {
  std::vector<std::vector<std::string>> lines;
  for (int id : {2005, 2006, 2109, 2110, 2111}) lines.push_back(WeaponFields(id));
  Load(lines);
  // The flag comes from the id itself. The neighbours 2005 and 2110 must stay without it, so a
  // range check such as 2109 to 2111 would fail.
  for (int id : {2006, 2109, 2111}) EXPECT_EQ(game_.GetWeapon(id).flags, kWeaponCanTransform) << id;
  for (int id : {2005, 2110}) EXPECT_EQ(game_.GetWeapon(id).flags, 0) << id;
}

TEST_F(WeaponFiles, DisplayAndLongNames) {
  struct Case {
    const char* layer;
    const char* prefix;
    const char* second;
    const char* name;
    const char* display;
    const char* longName;
  };
  // A name or second name of "-" counts as absent. The display name is second name, blank, name.
  // In the long name 地上 puts the prefix between the two, while 高空 puts it first. With both names
  // absent 地上 gives the bare prefix, but 海上 keeps the blank after it.
  const std::vector<Case> cases = {
      {"地上", "中戦車", "九七式", "チハ", "九七式 チハ", "九七式 中戦車 チハ"},
      {"高空", "三菱", "零式", "艦上戦闘機", "零式 艦上戦闘機", "三菱 零式 艦上戦闘機"},
      {"地上", "", "-", "歩兵大隊", "歩兵大隊", "歩兵大隊"},
      {"地上", "工兵", "-", "-", "", "工兵"},
      {"海上", "", "陽炎型", "-", "陽炎型", "陽炎型"},
      {"低空", "川西", "-", "飛行艇", "飛行艇", "川西 飛行艇"},
      {"海上", "特設", "-", "-", "", "特設 "},
  };
  for (const Case& c : cases) {
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    auto f = WeaponFields(7, c.name);
    f[1] = c.prefix;
    f[2] = c.second;
    f[5] = c.layer;
    folder_.Write("weapon.dat", Join(f));
    game.LoadArms();
    game.LoadWeapons();
    const KWTCWeapon& w = game.GetWeapon(7);
    EXPECT_STREQ(w.displayName, c.display) << platform::SjisToUtf8(c.longName);
    EXPECT_STREQ(w.longName, c.longName) << platform::SjisToUtf8(c.longName);
  }
}

TEST_F(WeaponFiles, LongTextsAreCutAtACharacterBoundary) {
  auto f = WeaponFields(8, "あいうえおかきくけこさしすせそたちつてと");  // 40 bytes
  f[1] = "ながいながいながいながいながいながいながいながいながい";       // 54 bytes
  f[2] = "なにぬねのはひふへほ";                                         // 20 bytes
  // In this layer the prefix leads the long name, so it overruns the field on its own.
  f[5] = "高空";
  Load({f});
  const KWTCWeapon& w = game_.GetWeapon(8);
  EXPECT_STREQ(w.name, "あいうえおかきくけこさしすせそた");  // 32 of 33 bytes
  EXPECT_STREQ(w.secondName, "なにぬねのはひふ");            // 16 of 17 bytes
  for (const char* text : {w.name, w.secondName, w.displayName, w.longName}) {
    EXPECT_TRUE(platform::IsValidSjis(text)) << platform::SjisToUtf8(text);
  }
  EXPECT_EQ(std::strlen(w.displayName), 41u);  // 16 + blank + 32 would be 49: cut to 41
  EXPECT_EQ(std::strlen(w.longName), 50u);     // prefix alone fills the 51 bytes: cut to 50
  // The display name is built from the names already cut: 16 + 1 leaves 24 of the 41 bytes, which
  // is twelve characters of the name.
  EXPECT_EQ(std::string(w.displayName), "なにぬねのはひふ あいうえおかきくけこさし");
}

TEST_F(WeaponFiles, LaterDuplicateWinsTheIdMap) {
  Load({WeaponFields(30, "前"), WeaponFields(31, "別"), WeaponFields(30, "後")});
  EXPECT_EQ(game_.weapons.size(), 3u);
  EXPECT_STREQ(game_.GetWeapon(30).name, "後");
  EXPECT_STREQ(game_.GetWeapon(31).name, "別");
  // Map values are positions counted from 1, so the third line gives 3 and 0 is left for an
  // unknown id. The first record for 30 stays in weapons but can't be reached by its id.
  EXPECT_EQ(+game_.weaponIdMap[30], 3);
  EXPECT_FALSE(game_.HasWeapon(32));
  EXPECT_EQ(game_.GetWeapon(32).id, 0);  // an unknown id reads an empty record
  // This id is above the range a file may use, so the lookup has to check it before reading the
  // map.
  EXPECT_EQ(game_.GetWeapon(12345).id, 0);
}

TEST_F(WeaponFiles, LinesWithoutIdAreSkippedAndColumn131IsOptional) {
  auto shortLine = WeaponFields(40);
  // This leaves columns 0 to 130, the shortest line that loads; a line of 130 columns is refused.
  shortLine.resize(131);
  auto skipped = WeaponFields(41);
  skipped[0] = "";
  Load({shortLine, skipped, {""}, WeaponFields(42)});
  EXPECT_EQ(game_.weapons.size(), 2u);
  EXPECT_TRUE(game_.HasWeapon(40));
  EXPECT_TRUE(game_.HasWeapon(42));
}

TEST_F(WeaponFiles, UnmatchedArmsShowABoxAndLeaveTheSlotEmpty) {
  auto f = WeaponFields(50, "試作");
  f[74] = "小銃";
  // Name and second name must both match. The failed slot keeps its name with id 0, and loading
  // goes on to fill the next slot.
  f[75] = "7.7mm";  // warm.dat has 小銃 6.5mm only
  f[78] = "爆弾";
  f[79] = "250kg";
  Load({f});
  const KWTCWeapon& w = game_.GetWeapon(50);
  EXPECT_EQ(+w.armsSlots[0].armsId, 0);
  EXPECT_STREQ(w.armsSlots[0].armsName, "小銃");
  EXPECT_EQ(+w.armsSlots[1].armsId, 2);
  auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("一致する武装がみつかりませんでした。\n小銃 7.7mm"));
  EXPECT_EQ(boxes[0].caption, std::string("試作"));
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].type, MB_OK);
}

TEST_F(WeaponFiles, DamagedLinesAreRefusedNamingTheLine) {
  struct Case {
    int column;
    const char* text;
    const char* message;
  };
  // A valid weapon 59 comes first, so the faulty line is number 2, counted from 1. 266 is 256 +
  // 10: narrowed to a byte before the check, it would pass as 10. Base model 77 is a possible id
  // that no line defines.
  const std::vector<Case> cases = {
      {8, "11", "2行目"}, {8, "0", "2行目"},  {8, "266", "2行目"}, {0, "10000", "2行目"},
      {0, "-3", "2行目"}, {72, "4", "2行目"}, {73, "77", "2行目"}, {73, "10000", "2行目"},
  };
  for (const Case& c : cases) {
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    auto f = WeaponFields(60);
    f[static_cast<std::size_t>(c.column)] = c.text;
    folder_.Write("weapon.dat", Join(WeaponFields(59)) + Join(f));
    game.LoadArms();
    std::string message;
    try {
      game.LoadWeapons();
    } catch (tqCDataFileError* error) {
      message = error->GetMessage();
      EXPECT_NE(error->GetCaption().find("weapon.dat"), std::string::npos);
      delete error;
    }
    // The message stays empty when nothing is thrown, so an accepted line fails here.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.column << "=" << c.text << ": " << message;
  }
  auto tooShort = WeaponFields(61);
  tooShort.resize(130);
  EXPECT_NE(LoadError({tooShort}).find("1行目"), std::string::npos);
}

TEST_F(WeaponFiles, ABaseModelMayComeLaterInTheFile) {
  auto improved = WeaponFields(71);
  // Weapon 72 is defined on the next line, so a base model can't be judged until the whole file
  // has been read.
  improved[73] = "72";
  EXPECT_EQ(LoadError({improved, WeaponFields(72)}), "");
  EXPECT_EQ(game_.GetWeapon(71).baseModel, 72);
}

TEST(WeaponFile, MissingFileShowsItsMessageAndThrows) {
  TempProgramFolder folder;
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  bool thrown = false;
  try {
    // The folder is empty, so this covers a missing weapon.dat: it both shows a box and throws,
    // unlike a missing producttype.dat.
    game.LoadWeapons();
  } catch (tqCError* error) {
    thrown = true;
    delete error;
  }
  EXPECT_TRUE(thrown);
  auto boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("兵器データ weapon.dat が見つかりません"));
  platform::SetMessageBoxEcho(true);
}

TEST(WeaponDataSet, EveryBundledWeaponLoadsWithItsArms) {
  // The folder setting applies to the whole process, so it is changed again at the end; otherwise
  // later tests would read the bundled files.
  platform::SetProgramFolder(HALVORAN_GAME_DIR);
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  game.LoadWeapons();
  // An arms text without a match would have shown a box, so this one check covers the slots of the
  // whole data set.
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  EXPECT_GE(game.weapons.size(), 120u);
  ASSERT_TRUE(game.HasWeapon(2001));
  EXPECT_EQ(+game.GetWeapon(2001).inProduct, 0);
  for (const KWTCWeapon& w : game.weapons) {
    SCOPED_TRACE(w.id);
    EXPECT_GE(+w.machines, 1);
    EXPECT_LE(+w.machines, kMaxMachines);
    EXPECT_NE(+w.name[0], '\0');
    EXPECT_TRUE(w.HasArmsSet(w.initialArmsSet));
    // Weapons in the game move and carry fuel; the building target of the battle scene is in no
    // camp's hands and does neither.
    if (w.inProduct == 1) {
      EXPECT_GT(+w.armsSets[w.initialArmsSet].movement, 0);
      EXPECT_GT(+w.armsSets[w.initialArmsSet].fuel, 0);
    }
    for (const KWTCArmsSlot& slot : w.armsSlots) {
      if (slot.armsName[0] != '\0') {
        EXPECT_NE(+slot.armsId, 0) << platform::SjisToUtf8(slot.armsName);
      }
    }
    if (w.baseModel != 0) {
      EXPECT_TRUE(game.HasWeapon(w.baseModel));
    }
    // The id map leads to the last record with an id, so an earlier duplicate would give a
    // different address here.
    EXPECT_EQ(&game.GetWeapon(w.id), &w);  // ids are unique
  }
  // The transform ids are weapons whose base model is the form they turn into.
  for (int id : {2006, 2109, 2111}) {
    ASSERT_TRUE(game.HasWeapon(id)) << id;
    // Zero means no base model; the loop above has already checked that a nonzero one exists.
    EXPECT_NE(game.GetWeapon(id).baseModel, 0) << id;
  }
  platform::SetMessageBoxEcho(true);
  platform::SetProgramFolder("");
}

}  // namespace
