// The weapon command: readable weapon.tsv, checked against warm.tsv, to weapon.dat as the game reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/name_tables.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_columns.h"
#include "platform/sjis.h"
#include "support/test_support.h"
#include "tools/datac/commands.h"
#include "tools/datac/tsv_table.h"

namespace {

// The sources are UTF-8 files, so the texts are written as such whatever the literals' charset.
std::string U(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

// Two arms with every column of warm.tsv, so that warm.dat compiles from the same source.
std::string Warm() {
  // An arm is identified by name and second name together; the default slot of Row, "小銃/6.5mm/2",
  // points at the first of these two.
  return U(
      "name\tsecond\trange\tshots\tatk_stratos\tatk_high\tatk_low\tatk_hard\tatk_soft\tatk_surface\tatk_under\t"
      "atk_building\tkind\tprice\tadjacent\tranged\tblast\tattack\tdefend\tafter_move\tno_underwater\tclass\n"
      "小銃\t6.5mm\t1\t3\t0\t0\t2\t1\t10\t0\t0\t1\t通常\t1\t○\t-\t-\t○\t○\t○\t-\t武器Ａ\n"
      "爆弾\t250kg\t1\t1\t0\t0\t0\t20\t20\t20\t0\t20\t通常\t10\t○\t-\t-\t○\t-\t-\t-\t武器Ｂ\n");
}

// The 35 columns stand in the same order as the cells in Row. A column added or moved here needs
// the same change there, or the values land under the wrong names.
const char* const kHeader =
    "id\tclass\tsecond\tname\tproduct\tlayer\tmove\ttype\tmachines\tstrength\tturns\thide\tflags\tnight\tsearch\t"
    "reaction\tprice\tcargo\tcarry\tavoid\tinit\tbase\tslot1\tslot2\tslot3\tslot4\tslot5\tset0\tset1\tset2\tset3\t"
    "picture\tmotion\ticon\tsprite\n";

// Builds one valid weapon line. The parameters are the cells that the tests vary; the rest is
// fixed, so a refused row can be traced to the one cell that was changed. The id also feeds the
// picture and, with a 7 appended, the sprite: 1101 gives 1101 and 11017.
std::string Row(const std::string& id, const std::string& machines = "10", const std::string& base = "0",
                const std::string& slot1 = "小銃/6.5mm/2", const std::string& flags = "occupy landing truck") {
  std::vector<std::string> cells = {id,
                                    U("歩兵"),
                                    "-",
                                    U("歩兵大隊"),
                                    U("○"),
                                    U("地上"),
                                    U("歩兵・甲"),
                                    U("歩兵"),
                                    machines,
                                    "12",
                                    "1",
                                    "1 2 3",
                                    flags,
                                    "70",
                                    "0 0 1 2 1 0",
                                    "0 0 0 1 0 0",
                                    "15",
                                    U("車両:6 歩兵:10"),
                                    U("歩兵"),
                                    "1 2 3 4 5 6 7",
                                    "0",
                                    base,
                                    U(slot1),
                                    "-",
                                    "-",
                                    "-",
                                    "-",
                                    "8 / 3 0 / 40",
                                    "-",
                                    "-",
                                    "-",
                                    id,
                                    "0",
                                    "5",
                                    id + "7"};
  std::string line;
  // The tab goes before each cell but the first. One at the end of the line would open a 36th cell
  // under a header of 35 columns.
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line + "\n";
}

// Splits at each comma and keeps empty fields, so "a,,b" gives three and an empty line gives one.
// The count is then always the number of commas plus one, which is what the column check needs.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// What the compiler writes is what the game's loader reads back, field by field.
TEST(WeaponCompiler, CompiledWeaponsLoadThroughTheGamesLoader) {
  // LoadArms and LoadWeapons take no path, so the compiled files are written into a program folder
  // rather than a plain temporary one.
  testing_support::TempProgramFolder program;
  // The arms come first: warm.tsv has to be there when the weapons are compiled, as their slots
  // are checked against it, and warm.dat is what LoadArms reads.
  datac::CompileWarm(program.Write("warm.tsv", Warm()), program.Path() + "warm.dat");
  // The second weapon names 1101 as its base model, which is in the same source. Its "-" for the
  // slot and the flags tests the empty forms of both.
  std::string source = program.Write(
      "weapon.tsv", std::string("# weapons\n") + kHeader + Row("1101") + Row("1102", "5", "1101", "-", "-"));
  datac::CompileWeapons(source, program.Path() + "weapon.dat");

  std::string out = program.Read("weapon.dat");
  std::size_t end = out.find("\r\n");
  ASSERT_NE(end, std::string::npos);
  // The fields of weapon.dat are told apart by position alone, so one comma too many or too few
  // would shift the values after it.
  EXPECT_EQ(Fields(out.substr(0, end)).size(), weapon_column::kCount);

  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadArms();
  game.LoadWeapons();
  ASSERT_EQ(game.weapons.size(), 2u);
  const KWTCWeapon& w = game.GetWeapon(1101);
  // The source has "-" here, which arrives in the game as an empty name.
  EXPECT_STREQ(w.secondName, "");
  EXPECT_STREQ(w.name, "歩兵大隊");
  // The unary plus turns small integer fields into int, so that a failure prints a number instead
  // of a character.
  EXPECT_EQ(+w.inProduct, 1);
  EXPECT_EQ(+w.layer, kLayerGround);
  EXPECT_STREQ(kMoveTypeNames[w.moveType], "歩兵・甲");
  EXPECT_STREQ(kWeaponTypeNames[w.weaponType], "歩兵");
  EXPECT_EQ(+w.machines, 10);
  EXPECT_EQ(+w.strength, 12);
  EXPECT_EQ(+w.productionTurns, 1);
  // The source lists the concealment radii 1, 2, 3.
  EXPECT_EQ(+w.concealmentRadius1, 1);
  EXPECT_EQ(+w.concealmentRadius2, 2);
  EXPECT_EQ(+w.concealmentRadius3, 3);
  // One source column feeds two fields: "occupy" and "landing" become flag bits, while "truck"
  // becomes the supply bit checked next.
  EXPECT_EQ(+w.flags, kWeaponMayOccupy | kWeaponLanding);
  EXPECT_EQ(+w.supplyBits, kSupplyBySupplyTruck);
  EXPECT_EQ(+w.nightPercent, 70);
  const std::uint8_t search[kLayerCount] = {0, 0, 1, 2, 1, 0};
  const std::uint8_t reaction[kLayerCount] = {0, 0, 0, 1, 0, 0};
  for (int i = 0; i < kLayerCount; ++i) {
    EXPECT_EQ(+w.searchRanges[i], search[i]) << i;
    EXPECT_EQ(+w.reactionValues[i], reaction[i]) << i;
  }
  EXPECT_EQ(+w.price, 15);
  // 車両 takes the vehicles and infantry, 歩兵 only infantry; the third slot is none.
  EXPECT_EQ(+w.cargoMasks[0], 0x01C);
  EXPECT_EQ(+w.cargoCapacities[0], 6);
  EXPECT_EQ(+w.cargoMasks[1], 0x004);
  EXPECT_EQ(+w.cargoCapacities[1], 10);
  EXPECT_EQ(+w.cargoMasks[2], 0);
  // The carry class 歩兵 is the same bit as the 歩兵 cargo mask. It also lies within 車両's 0x01C, so
  // 0x01C & 0x004 is not zero.
  EXPECT_EQ(+w.carryClass, 0x004);
  // Avoidance by target kind 0-6.
  EXPECT_EQ(+w.values62to65[0], 1);
  EXPECT_EQ(+w.values62to65[3], 4);
  // The seven avoidance numbers are split over two arrays: 1 to 4 go into the first, and 5, 6 and
  // 7 into this one.
  EXPECT_EQ(+w.values67to68And66[0], 5);
  EXPECT_EQ(+w.values67to68And66[1], 6);
  EXPECT_EQ(+w.values67to68And66[2], 7);
  EXPECT_EQ(+w.initialArmsSet, 0);
  EXPECT_EQ(+w.baseModel, 0);
  EXPECT_STREQ(w.armsSlots[0].armsName, "小銃");
  EXPECT_STREQ(w.armsSlots[0].secondName, "6.5mm");
  EXPECT_EQ(+w.armsSlots[0].mounts, 2);
  EXPECT_EQ(+w.armsSlots[0].armsId, game.FindArms("小銃", "6.5mm"));
  // Needed beside the line above, which two zeros would satisfy as well.
  EXPECT_NE(+w.armsSlots[0].armsId, 0);
  EXPECT_STREQ(w.armsSlots[1].armsName, "");
  // The set "8 / 3 0 / 40" reads as ammunition 8, then movement 3 with second movement 0, then
  // fuel 40.
  EXPECT_EQ(+w.armsSets[0].ammunition[0], 8);
  EXPECT_EQ(+w.armsSets[0].movement, 3);
  EXPECT_EQ(+w.armsSets[0].secondMovement, 0);
  EXPECT_EQ(+w.armsSets[0].fuel, 40);
  EXPECT_EQ(+w.picture, 1101);
  EXPECT_EQ(+w.unitSprite, 11017);

  const KWTCWeapon& improved = game.GetWeapon(1102);
  EXPECT_EQ(+improved.machines, 5);
  EXPECT_EQ(+improved.baseModel, 1101);
  // A "-" in the flags column clears the supply bits too, since both come from that column.
  EXPECT_EQ(+improved.flags, 0);
  EXPECT_EQ(+improved.supplyBits, 0);
  EXPECT_STREQ(improved.armsSlots[0].armsName, "");
  EXPECT_EQ(+improved.unitSprite, 11027);
}

TEST(WeaponCompiler, RefusesRowsTheGameCouldNotUse) {
  struct Case {
    std::string rows;
    const char* what;
  };
  // Each row but the last case's spoils one cell of a row that otherwise compiles. 10 machines
  // pass in the test above and 11 are refused here; the ids 0 and 10000 are refused on either
  // side. 小銃 exists but not with 7.7mm, so a matching name alone is not enough for a slot. The
  // last case is two good rows that share an id.
  const std::vector<Case> cases = {
      {Row("1101", "11"), "machines"},
      {Row("0"), "id"},
      {Row("10000"), "id"},
      {Row("1101", "10", "77"), "base model 77"},
      {Row("1101", "10", "0", "小銃/7.7mm/2"), "warm.tsv lacks"},
      {Row("1101", "10", "0", "小銃/6.5mm/2", "sticky"), "unknown flag"},
      {Row("1101") + Row("1101"), "used twice"},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder folder;
    // The same arms for each case, so a refusal comes from the weapon rows.
    folder.Write("warm.tsv", Warm());
    std::string source = folder.Write("weapon.tsv", kHeader + c.rows);
    try {
      datac::CompileWeapons(source, folder.Path() + "weapon.dat");
      ADD_FAILURE() << c.what;
    } catch (const datac::SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
      // The colon asks for a place in weapon.tsv. This holds for the arm that warm.tsv lacks as
      // well: the error points at the weapon row that named it.
      EXPECT_NE(std::string(error.what()).find("weapon.tsv:"), std::string::npos) << error.what();
    }
    // A refused source must leave no output file behind.
    EXPECT_FALSE(folder.Exists("weapon.dat"));
  }
}

}  // namespace
