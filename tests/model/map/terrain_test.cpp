// Terrain records of land.dat: the columns, the skipped lines, the flag marks, damaged files and the bundled set.
#include "model/map/terrain.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/list_test_helpers.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "support/test_support.h"

using testing_support::TempProgramFolder;

namespace {

using Fields = std::vector<std::string>;

// Joins the fields as they are, without quoting, so a field that holds a comma would shift every
// column behind it. The line ends in CR LF.
std::string CsvLine(const Fields& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\r\n";
}

// A plain line of the given terrain: its name, category 基本地形 and its id as tile; all else empty.
Fields PlainTerrain(int id) {
  Fields fields(kLandFieldCount);
  fields[0] = kTerrainNames[id];
  fields[2] = "基本地形";
  // With the id as tile, a test can tell from the tile which line a value came from.
  fields[80] = std::to_string(id);
  return fields;
}

// The 49 terrains, each line passed through the edit before it is written.
std::string LandFile(const std::function<void(int id, Fields&)>& edit = nullptr) {
  std::string file;
  for (int id = 0; id < kTerrainCount; ++id) {
    Fields fields = PlainTerrain(id);
    if (edit) edit(id, fields);
    file += CsvLine(fields);
  }
  return file;
}

}  // namespace

// Gives each column group of terrain 35 distinct values, so a column read one place off shows up
// as a wrong number. The other 48 lines stay plain, since the loader wants the full set.
TEST(TerrainLoader, EveryColumnFillsItsField) {
  TempProgramFolder folder;
  folder.Write("land.dat", LandFile([](int id, Fields& f) {
                 if (id != 35) return;
                 f[1] = "7";
                 f[2] = "基地";
                 for (int type = 0; type < kMoveTypeCount; ++type) {
                   // Movement costs take columns 3 to 24 and terrain effects 25 to 46, one per
                   // movement type. The last type, 21, therefore reads cost 22 from column 24 and
                   // effect 71 from column 46.
                   f[3 + type] = std::to_string(type + 1);
                   f[25 + type] = std::to_string(50 + type);
                 }
                 f[47] = "120";
                 f[48] = "12";
                 f[49] = "30";
                 // Each class group is five columns wide and class n sets bit n of its mask.
                 // Columns 50 and 53 are classes 0 and 3 of the group starting at 50, which gives
                 // 1 + 8 = 0x09.
                 f[50] = f[53] = "○";  // admits classes 0 and 3
                 f[55] = "○";          // stores class 0
                 f[61] = f[64] = "○";  // refits classes 1 and 4
                 f[69] = "○";          // places class 4
                 for (int layer = 0; layer < kTerrainLayerCount; ++layer) f[70 + layer] = std::to_string(layer + 2);
                 // Stays under the cap of 12 garrison slots, so the number must arrive unchanged.
                 f[76] = "10";
                 // The largest value a 16-bit field holds; reading it through a signed 16-bit type
                 // would turn it negative.
                 f[77] = "65535";
                 f[78] = "300";
                 f[79] = "21";
                 f[80] = "9";
                 f[81] = f[82] = f[88] = "○";
                 f[89] = "3";
                 // The links are written as terrain names and stored as ids: 雪原 becomes 17 and 凍結湖
                 // becomes 27.
                 f[90] = "雪原";
                 f[91] = "4";
                 f[92] = "凍結湖";
               }));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadTerrain();
  ASSERT_EQ(game.terrains.size(), 49u);
  const KWTCTerrain& t = game.terrains[35];
  EXPECT_EQ(t.id, 35);
  EXPECT_STREQ(t.name, "空軍基地");
  EXPECT_EQ(t.value1, 7);
  EXPECT_EQ(t.category, 19);
  EXPECT_EQ(t.moveCosts[0], 1);
  EXPECT_EQ(t.moveCosts[21], 22);
  EXPECT_EQ(t.terrainEffects[0], 50);
  EXPECT_EQ(t.terrainEffects[21], 71);
  EXPECT_EQ(t.durability, 120);
  EXPECT_EQ(t.reinforcementValue, 12);
  EXPECT_EQ(t.occupationValue, 30);
  EXPECT_EQ(t.admitMask, 0x09);
  EXPECT_EQ(t.storeMask, 0x01);
  EXPECT_EQ(t.refitMask, 0x12);
  // The marks in columns 61 and 64 fill this mask as well as refitMask, so both come out as 2 + 16
  // = 0x12.
  EXPECT_EQ(t.fourthMask, 0x12);
  EXPECT_EQ(t.fifthMask, 0x10);
  EXPECT_EQ(t.layerValues[0], 2);
  EXPECT_EQ(t.layerValues[5], 7);
  EXPECT_EQ(t.garrisonCapacity, 10);
  EXPECT_EQ(t.moneyIncome, 65535);
  EXPECT_EQ(t.fuelIncome, 300);
  EXPECT_EQ(t.minimapColor, 21);
  EXPECT_EQ(t.tile, 9);
  EXPECT_EQ(t.flags, kTerrainFlagCover | kTerrainFlagAirBase | kTerrainFlagRoadBearing);
  EXPECT_EQ(t.link1Threshold, 3);
  EXPECT_EQ(t.link1, 17);
  EXPECT_EQ(t.link2Threshold, 4);
  EXPECT_EQ(t.link2, 27);
  // Comes from the bridge's own line, terrain 43, whose plain tile equals its id; the edit of
  // terrain 35 must not touch it.
  EXPECT_EQ(game.bridgeTile, 43);
}

// Ids are counted over the lines that are kept, not over the lines of the file. If the comment
// line and the blank line before 密林 were counted, it would move from id 5 to id 7.
TEST(TerrainLoader, ALineWithAnEmptyFirstFieldUsesNoId) {
  TempProgramFolder folder;
  std::string file;
  for (int id = 0; id < kTerrainCount; ++id) {
    if (id == 5) file += ",a header line,or a comment\r\n\r\n";
    file += CsvLine(PlainTerrain(id));
  }
  folder.Write("land.dat", file);
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadTerrain();
  ASSERT_EQ(game.terrains.size(), 49u);
  EXPECT_EQ(game.terrains[5].id, 5);
  EXPECT_STREQ(game.terrains[5].name, "密林");
  EXPECT_EQ(game.terrains[48].id, 48);
}

TEST(TerrainLoader, TheMarkAsPrefixTurnsOnClassColumnsButNotTerrainFlags) {
  TempProgramFolder folder;
  folder.Write("land.dat", LandFile([](int id, Fields& f) {
                 if (id == 1) {
                   f[50] = "○付き";  // class columns test only the first two bytes
                   // The mark is there but not at the start, so refit class 0 stays off.
                   f[60] = "x○";
                   f[82] = "○付き";  // terrain flags must be exactly the mark
                   f[83] = "○";
                   f[84] = "○";  // column 84 is not read: bit 3 stays clear
                   // The trailing blank makes this differ from the mark, so only the flag of
                   // column 83 is left set.
                   f[86] = "○ ";
                 }
               }));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadTerrain();
  const KWTCTerrain& t = game.terrains[1];
  EXPECT_EQ(t.admitMask, 0x01);
  EXPECT_EQ(t.refitMask, 0);
  EXPECT_EQ(t.flags, kTerrainFlagSeaplaneBase);
}

TEST(TerrainLoader, NumbersKeepTheirFieldWidthAndUnknownNamesGiveZero) {
  TempProgramFolder folder;
  folder.Write("land.dat", LandFile([](int id, Fields& f) {
                 if (id == 2) {
                   // Numbers too large for their field wrap rather than clamp or fail: 300 - 256 =
                   // 44, -1 becomes 255 and 70000 - 65536 = 4464.
                   f[3] = "300";     // 8-bit: 300 keeps its low byte, 44
                   f[47] = "-1";     // 255
                   f[77] = "70000";  // 16-bit: 4464
                   f[2] = "基本";    // no category of that name
                   f[90] = "平";     // no terrain of that name
                   f[92] = "平地 ";  // a trailing blank is part of the text
                 }
                 if (id == 3) f[76] = "13";   // a building has at most 12 garrison slots
                 // The cap applies however the number is narrowed: both 300 and its low byte 44
                 // lie above 12.
                 if (id == 4) f[76] = "300";  // low byte 44, capped as well
               }));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadTerrain();
  const KWTCTerrain& t = game.terrains[2];
  EXPECT_EQ(t.moveCosts[0], 44);
  EXPECT_EQ(t.durability, 255);
  EXPECT_EQ(t.moneyIncome, 4464);
  EXPECT_EQ(t.category, 0);
  EXPECT_EQ(t.link1, 0);
  EXPECT_EQ(t.link2, 0);
  EXPECT_EQ(game.terrains[3].garrisonCapacity, 12);
  EXPECT_EQ(game.terrains[4].garrisonCapacity, 12);
}

// The name field has room for 13 bytes of text, and each of these characters takes two. Seven of
// them need 14 bytes, so six are kept and the thirteenth byte stays unused rather than holding
// half a character.
TEST(TerrainLoader, ALongNameIsCutAtACharacterBoundary) {
  TempProgramFolder folder;
  folder.Write("land.dat", LandFile([](int id, Fields& f) {
                 if (id == 1) f[0] = "山山山山山山山";   // 14 bytes: the seventh character does not fit
                 if (id == 2) f[0] = "a山山山山山山山";  // 15 bytes: 13 fit, the last byte would split
               }));
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadTerrain();
  EXPECT_STREQ(game.terrains[1].name, "山山山山山山");
  EXPECT_STREQ(game.terrains[2].name, "a山山山山山山");
}

TEST(TerrainLoader, DamagedFilesAreRefusedNamingTheFile) {
  struct Case {
    std::string file;
    std::vector<std::string> wanted;  // parts of the caption and message
  };
  std::string shortLine = LandFile([](int id, Fields& f) {
    // One field short on the line of id 7. Lines are counted from 1 in the message, hence 8行目.
    if (id == 7) f.resize(kLandFieldCount - 1);
  });
  std::string fortyEight = LandFile();
  // Cuts at the name of the last terrain, id 48, which leaves 48 complete lines.
  fortyEight.resize(fortyEight.rfind("線路"));
  const std::vector<Case> cases = {
      {shortLine, {"land.dat", "8行目", "92"}},
      {fortyEight, {"land.dat", "48"}},
      {"", {"land.dat", "0"}},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.Write("land.dat", c.file);
    KWTCGameHolder holder;
    KWTCGameState& game = holder.State();
    std::string error = list_tests::DataFileError([&game] { game.LoadTerrain(); });
    ASSERT_FALSE(error.empty());
    for (const std::string& part : c.wanted) EXPECT_NE(error.find(part), std::string::npos) << error;
    // A refused file leaves no partial list behind, even when the seven lines before the bad one
    // were good.
    EXPECT_TRUE(game.terrains.empty());
  }
}

TEST(TerrainLoader, AMissingFileShowsItsMessageAndEndsStartUp) {
  TempProgramFolder folder;
  platform::SetMessageBoxEcho(false);
  // Empties the record of boxes shown earlier, so that the single box counted below must come from
  // this load.
  platform::TakeShownMessageBoxes();
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  try {
    game.LoadTerrain();
    ADD_FAILURE() << "no error";
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the catcher has to free it. The null cast shows that a
    // missing file raises a different error from the one for damaged data.
    std::unique_ptr<tqCError> owned(error);
    EXPECT_EQ(dynamic_cast<tqCDataFileError*>(error), nullptr);
  }
  std::vector<platform::ShownMessageBox> boxes = platform::TakeShownMessageBoxes();
  // Switched back on before the assertion, which leaves the test at once when it fails and would
  // otherwise keep the echo off for later tests.
  platform::SetMessageBoxEcho(true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "地形データ land.dat が見つかりません");
  EXPECT_EQ(boxes[0].caption, "警告");
}

TEST(TerrainOfCell, RiverSidesShowTheRiverOfTheirKind) {
  struct Case {
    bool river;
    int kind, terrain, want;
  };
  // Without a river side the cell's own terrain comes back and the kind is ignored. With one, the
  // kind alone decides: 0 gives 14, 1 gives 15 and 2 gives 26, while the unlisted kind 7 falls
  // back to 14.
  for (const Case& c : std::vector<Case>{{false, 0, 1, 1},
                                         {false, 2, 30, 30},
                                         {true, 0, 1, 14},
                                         {true, 1, 1, 15},
                                         {true, 2, 17, 26},
                                         {true, 7, 1, 14}}) {
    EXPECT_EQ(GetCellTerrain(c.river, c.kind, c.terrain), c.want) << c.river << " " << c.kind << " " << c.terrain;
  }
}

// An unknown name gives 0, which is also the id of a real entry (基本地形 among the categories), so a
// caller cannot tell the two apart. A mere beginning such as 浅い does not find 浅い海.
TEST(TerrainNames, CategoryAndTerrainLookUpsMatchWholeTexts) {
  EXPECT_EQ(FindTerrainCategory("基本地形"), 0);
  EXPECT_EQ(FindTerrainCategory("要塞"), 24);
  EXPECT_EQ(FindTerrainCategory("港"), 17);
  EXPECT_EQ(FindTerrainCategory(""), 0);
  EXPECT_EQ(FindTerrainByName("線路"), 48);
  EXPECT_EQ(FindTerrainByName("浅い海"), 29);
  EXPECT_EQ(FindTerrainByName("浅い"), 0);
}

TEST(TerrainBundledData, HoldsTheGamesTerrainsInIdOrder) {
  platform::SetProgramFolder(HALVORAN_GAME_DIR "/");
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  game.LoadTerrain();
  // Reset right after the load, so that a failing assertion below cannot leave later tests reading
  // from the game folder.
  platform::SetProgramFolder("");
  ASSERT_EQ(game.terrains.size(), 49u);
  EXPECT_EQ(game.bridgeTile, game.terrains[kTerrainBridge].tile);
  constexpr int kSeaTypes = 16;  // movement types 16-21 are ships and submarines
  for (int id = 0; id < kTerrainCount; ++id) {
    const KWTCTerrain& t = game.terrains[id];
    SCOPED_TRACE(id);
    EXPECT_STREQ(t.name, kTerrainNames[id]);
    EXPECT_LE(t.garrisonCapacity, kMaxGarrisonCapacity);
    // Aircraft fly over everything but the blank terrain.
    EXPECT_EQ(t.moveCosts[0] != 0, id != 0);
    EXPECT_EQ(t.moveCosts[1] != 0, id != 0);
    // Categories from the capital upwards are drawn from the building sheet, and in the bundled
    // data these are exactly ids 31 to 44. The tile limit below depends on this split.
    bool buildingPicture = t.category >= kCategoryCapital;
    EXPECT_EQ(buildingPicture, id >= 31 && id <= 44);
    // Tiles stay inside their sheets: 36 base cells, 20 building cells (cell 20 is the ruin).
    EXPECT_LT(t.tile, buildingPicture ? 20 : 36);
    bool anyShip = false, anyGround = false;
    // Starts at 2 because types 0 and 1 are the aircraft checked above. Types 2 to 15 count as
    // ground and 16 to 21 as ships; a cost of 0 means the type cannot enter.
    for (int type = 2; type < kMoveTypeCount; ++type) {
      (type >= kSeaTypes ? anyShip : anyGround) |= t.moveCosts[type] != 0;
      if (t.moveCosts[type] == 0) {
        // A terrain that a type cannot enter must not carry an effect for it either.
        EXPECT_EQ(t.terrainEffects[type], 0) << type;
      }
    }
    // Open to no ground type at all; the next check is its counterpart, terrains closed to every
    // ship.
    if (id == 16 || id == 28 || id == 29 || id == 30) {
      EXPECT_FALSE(anyGround);
    }
    if (id == 1 || id == 11 || id == 31) {
      EXPECT_FALSE(anyShip);
    }
  }
  EXPECT_EQ(game.terrains[7].moveCosts[16], 0);  // no ship on a beach
  EXPECT_NE(game.terrains[30].moveCosts[16], 0);
  EXPECT_NE(game.terrains[39].moveCosts[20], 0);  // submarines put in at the naval base
  EXPECT_TRUE(game.terrains[35].flags & kTerrainFlagAirBase);
  EXPECT_TRUE(game.terrains[40].flags & kTerrainFlagSeaplaneBase);
  EXPECT_TRUE(game.terrains[14].flags & kTerrainFlagBridgeSite);
  EXPECT_TRUE(game.terrains[1].flags & kTerrainFlagDropZone);
  EXPECT_EQ(game.terrains[1].link2, 17);  // 平地 → 雪原
  EXPECT_EQ(game.terrains[3].link2, 19);  // 林 → 雪林
  // Rain and storms wet the ground and never cover it with snow; snow cover does.
  // Ids 17-27 are the snow and ice terrains, 雪原 to 凍結湖.
  for (const KWTCTerrain& terrain : game.terrains) {
    if (terrain.id >= 17 && terrain.id <= 27) continue;
    // The first argument is the wetness and the second the snow, so this asks for heavy rain
    // without any snow.
    const int wet = terrain.GetSeasonalTerrain(20, 0);
    // The unary plus prints the id as a number even if it is stored in a character-sized type.
    EXPECT_FALSE(wet >= 17 && wet <= 27) << +terrain.id << " turns into " << wet;
  }
  // Reinforcement raises a building or a trench above its full durability.
  for (const KWTCTerrain& terrain : game.terrains) {
    if (terrain.durability != 0) {
      EXPECT_GT(terrain.reinforcementValue, terrain.durability) << +terrain.id;
    }
  }
  // Snow 2 with no wetness is enough to turn 平地 into 雪原, the same id as its link2 checked above.
  EXPECT_EQ(game.terrains[1].GetSeasonalTerrain(0, 2), 17);
  EXPECT_EQ(game.terrains[15].GetSeasonalTerrain(0, 3), 26);  // 深河川 freezes
  EXPECT_EQ(game.terrains[kTerrainBridge].category, kCategoryBridge);
  EXPECT_EQ(game.terrains[39].category, kCategoryPort);
  EXPECT_GT(game.terrains[31].moneyIncome, 0);
  EXPECT_GT(game.terrains[38].moneyIncome, 0);
}
