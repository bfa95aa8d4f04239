// Tests of the scenario map file reader: a map written byte by byte, the older versions' tile rules, damaged files
// and the bundled maps.
#include "model/scenario/scenario_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/scenario/map_start.h"
#include "platform/message_box.h"
#include "support/test_support.h"

namespace {

// The game data the reader checks against: the bundled terrains, weapons and production types.
class ScenarioFile : public ::testing::Test {
 protected:
  // Runs once for the whole suite, since the tables are the same for each test: the tests hand
  // game_ to the reader and look values up in it. The terrain, arms, weapon and production tables
  // must be loaded before a reader is built on them.
  static void SetUpTestSuite() {
    platform::SetMessageBoxEcho(false);
    // A named local, so it stays in place until the function returns and covers all four Load
    // calls below.
    testing_support::BundledProgramFolder folder;
    holder_ = new KWTCGameHolder;
    game_ = &holder_->State();
    game_->LoadTerrain();
    game_->LoadArms();
    game_->LoadWeapons();
    game_->LoadProductTypes();
  }
  static void TearDownTestSuite() {
    // game_ is the address of the state that holder_ hands out, so there is one object to delete
    // and both pointers are reset together.
    delete holder_;
    holder_ = nullptr;
    game_ = nullptr;
  }

  static KWTCGameHolder* holder_;
  static KWTCGameState* game_;
  // gtest builds a new fixture object for each test, so this folder is not shared between tests,
  // unlike the static game data above.
  testing_support::TempFolder folder_;
};
KWTCGameHolder* ScenarioFile::holder_ = nullptr;
KWTCGameState* ScenarioFile::game_ = nullptr;

// A map file assembled byte by byte: sections are appended after a 248-byte head.
class MapBytes {
 public:
  // The head is 16 bytes of magic, the head's own length at 16, then a table of 12-byte entries
  // from byte 20. The default 248 is 20 + 12 * 19, room for entries 0 to 18. The version takes two
  // digits: 6 gives "06" and so "RADUDE0000000006". headerLength must be at least 16, because the
  // magic is copied in without growing the vector.
  explicit MapBytes(int version, int headerLength = 248) : bytes_(static_cast<std::size_t>(headerLength), 0) {
    std::string magic = "RADUDE00000000" + std::string(version < 10 ? "0" : "") + std::to_string(version);
    std::memcpy(bytes_.data(), magic.data(), 16);
    Put32(16, headerLength);
  }
  // Writing past the end enlarges the file with zero bytes, and only the low eight bits of value
  // are kept. The wider Put functions go through here, lowest byte first.
  void Put8(std::size_t at, int value) { Grow(at + 1), bytes_[at] = static_cast<std::uint8_t>(value); }
  void Put16(std::size_t at, int value) { Put8(at, value & 0xff), Put8(at + 1, (value >> 8) & 0xff); }
  void Put32(std::size_t at, std::int64_t value) {
    // The 64-bit parameter takes offsets as well as negative numbers: -37 is stored as db ff ff
    // ff, its 32-bit two's complement.
    for (int i = 0; i < 4; ++i) Put8(at + i, static_cast<int>((value >> (8 * i)) & 0xff));
  }
  void PutText(std::size_t at, const char* text) {
    // No terminator is written. The text ends in the file only because the bytes after it are
    // still zero.
    for (std::size_t i = 0; text[i] != 0; ++i) Put8(at + i, static_cast<std::uint8_t>(text[i]));
  }
  // Starts section k of count records of recordSize bytes; answers its offset.
  std::size_t Section(int k, int recordSize, int count) {
    // A section starts at the current end of the file, so sections lie in the order of the calls,
    // whatever their k. Entry k takes offset, record size and count at 20, 24 and 28 plus 12 * k;
    // for k = 4 the count is at byte 76. Entries never started stay all zero.
    std::size_t offset = bytes_.size();
    Put32(20 + 12 * k, static_cast<std::int64_t>(offset));
    Put32(24 + 12 * k, recordSize);
    Put32(28 + 12 * k, count);
    Grow(offset + static_cast<std::size_t>(recordSize) * static_cast<std::size_t>(count));
    return offset;
  }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::string Write(const testing_support::TempFolder& folder, const std::string& name) const {
    return folder.Write(name, std::string(bytes_.begin(), bytes_.end()));
  }

 private:
  void Grow(std::size_t size) {
    // Only ever enlarges, so filling in fields of an earlier section cannot cut off a later one.
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  std::vector<std::uint8_t> bytes_;
};

// Offsets of the fixture's sections, so damages can reach them.
struct Fixture {
  // MapBytes has no default constructor, so a version must be given here; MakeFixture replaces the
  // whole map with one of the version asked for.
  MapBytes map{6};
  // Kept as offsets rather than pointers, because the byte vector may move when it grows and when
  // the fixture is returned.
  std::size_t header = 0, countries = 0, cells = 0, labels = 0, troops0 = 0, troops1 = 0;
};

// A 4 × 3 map of 1942-06-01, two camps, a river cell, a capital, a factory, two labels and three troops.
Fixture MakeFixture(int version = 6) {
  Fixture f;
  f.map = MapBytes(version);
  MapBytes& m = f.map;
  std::size_t text = m.Section(0, 8336, 1);
  m.PutText(text + 2468, "作戦名");
  // The 78 bytes from 8258 run to 8336, the very end of the record, so the reader has to give up
  // the last character for a NUL: the load test expects a length of 77.
  for (int i = 0; i < 78; ++i) m.Put8(text + 8258 + i, 'x');  // caption with no NUL of its own
  m.Put32(text + 8136, 120);
  f.header = m.Section(1, 608, 1);
  // Width 4 and height 3 below tie the other sections together: the cell section must have 12
  // records, and labels and troops must stay within columns 0 to 3 and rows 0 to 2.
  m.Put16(f.header + 534, 30);
  m.PutText(f.header + 536, "試験の地図");
  m.Put16(f.header + 578, 4);
  m.Put16(f.header + 580, 3);
  m.Put8(f.header + 582, 2);
  m.Put16(f.header + 586, 1942);
  m.Put8(f.header + 588, 6);
  m.Put8(f.header + 589, 1);
  // Two of the eight countries; the others must come out zero.
  f.countries = m.Section(2, 74, 2);
  std::size_t c0 = f.countries, c1 = f.countries + 74;
  // All 42 name bytes are set, and the load test expects 41 characters, the last one giving way to
  // the terminator.
  for (int i = 0; i < 42; ++i) m.Put8(c0 + i, 'A');  // a name that fills its field
  m.Put8(c0 + 43, 2);
  // Camp 0's own bit, 0x01, is missing on purpose. As the camp takes part, the reader adds it and
  // 0x04 becomes 0x05.
  m.Put8(c0 + 44, 0x04);
  m.Put8(c0 + 45, 200);  // no such production type: becomes 0
  m.Put16(c0 + 48, 120);
  // Above the 999999 that the loaded country may hold, as is the 2000000 at offset 62, so both
  // show the cut. The starting money is expected to keep the full 1500000.
  m.Put32(c0 + 50, 1500000);
  m.Put32(c0 + 54, 3);
  m.Put16(c0 + 58, 40);
  m.Put32(c0 + 62, 2000000);
  m.Put32(c0 + 66, 500);
  m.Put32(c0 + 70, 900);
  m.PutText(c1, "連邦");
  m.Put8(c1 + 43, 0);  // not taking part: keeps its mask as stored
  // Camp 1's own bit would be 0x02. The mask must come out as 0x01, which shows that nothing is
  // added for a camp that sits out.
  m.Put8(c1 + 44, 0x01);
  m.Put8(c1 + 45, 1);
  // Section 3 is skipped, so its entry stays zero and the map must load without it. Cells lie row
  // by row: index = column + 4 * row, which puts (1, 1) at 5 and (2, 2) at 10.
  f.cells = m.Section(4, 18, 12);
  for (int i = 0; i < 12; ++i) {
    m.Put8(f.cells + 18 * i, 1);        // 平地
    m.Put16(f.cells + 18 * i + 2, 77);  // a tile that open terrain replaces
  }
  std::size_t river = f.cells + 18 * 1;  // (1, 0): stored as 深河川 with rivers on sides 0 and 1, deep
  m.Put8(river, 15);
  m.Put8(river + 5, 0x43);
  std::size_t capital = f.cells + 18 * 5;  // (1, 1)
  m.Put8(capital, 31);
  m.Put8(capital + 1, 1);
  m.Put16(capital + 2, 5);
  m.Put8(capital + 11, 1);
  m.Put8(capital + 13, 1);
  // Edge kinds are packed two to a byte with the lower side in the low four bits: 0x21 gives side
  // 0 kind 1 and side 1 kind 2, and 0x30 two bytes on gives side 5 kind 3.
  m.Put8(capital + 14, 0x21);
  m.Put8(capital + 16, 0x30);
  std::size_t factory = f.cells + 18 * 10;  // (2, 2)
  m.Put8(factory, 38);
  m.Put8(factory + 1, 2);
  m.Put16(factory + 2, 20);
  // This value and the bytes at 8, 9 and 10 are expected in the occupancy record of the cell,
  // while the rail sides at 12 stay in the cell itself. Each has a value of its own, so a mix-up
  // of fields shows.
  m.Put16(factory + 6, 0x1234);
  m.Put8(factory + 8, 7);
  m.Put8(factory + 9, 9);
  m.Put8(factory + 10, 0x08);
  m.Put8(factory + 12, 0x09);
  f.labels = m.Section(5, 37, 2);
  m.PutText(f.labels, "首都");
  m.Put8(f.labels + 34, 1);
  m.Put8(f.labels + 35, 1);
  m.Put8(f.labels + 36, 1);
  m.PutText(f.labels + 37, "工場");
  m.Put8(f.labels + 37 + 34, 2);
  m.Put8(f.labels + 37 + 35, 2);
  f.troops0 = m.Section(6, 166, 2);
  // The two troops differ in weapon and column only. Both carry ten strengths, so any difference
  // in the machines loaded comes from the weapon table.
  for (int t = 0; t < 2; ++t) {
    std::size_t troop = f.troops0 + 166 * static_cast<std::size_t>(t);
    m.Put8(troop, 1);
    m.Put16(troop + 36, t == 0 ? 1101 : 1112);  // 歩兵大隊 (10 machines), チハ (5 machines)
    m.Put8(troop + 39, static_cast<std::uint8_t>(t));
    m.Put8(troop + 40, 0);
    m.Put16(troop + 50, 300);                                  // experience
    for (int s = 0; s < 10; ++s) m.Put8(troop + 101 + s, 10);  // ten strengths, also for the tank
  }
  f.troops1 = m.Section(7, 160, 1);  // a shorter record: its tail stays zero
  m.Put8(f.troops1, 1);
  m.Put16(f.troops1 + 36, 2101);
  m.Put8(f.troops1 + 39, 3);
  m.Put8(f.troops1 + 40, 2);
  // One strength is set, and the load test expects fullMachines to be 1: the entries count, not
  // the value 11.
  m.Put8(f.troops1 + 101, 11);
  m.Put16(f.troops1 + 158, 99);  // beyond the short record: not read
  return f;
}

// The map loader's staging buffers as the destinations of one load, every troop table wanted,
// filled with a pattern so that any write shows.
struct Destinations : KWTCStagedMap {
  Destinations() {
    for (bool& wanted : troopsWanted) wanted = true;
    // A load that finds no block reports size 0, so -1 tells "never written" apart from "written
    // as absent".
    block17Size = block18Size = -1;
  }

  KWTCScenarioLoadRequest Request() { return MakeRequest(); }
  // Sets the first 16 cells, 4 labels and 4 troops of each table, somewhat more than the fixture's
  // 12, 2 and 2, so a write just past the real records shows too. AllEqual must cover the same
  // ranges; change both together.
  void Fill(std::uint8_t pattern) {
    std::memset(text.get(), pattern, sizeof(KWTCMapText));
    std::memset(&header, pattern, sizeof header);
    std::memset(countries, pattern, sizeof countries);
    std::memset(cells.get(), pattern, sizeof(KWTCMapCell) * 16);
    std::memset(labels.get(), pattern, sizeof(KWTCMapLabel) * 4);
    for (auto& table : troops) std::memset(table.get(), pattern, sizeof(KWTCTroop) * 4);
  }
  // Compares raw bytes, padding included, which works because Fill set the padding as well. Block
  // 17 is outside the pattern and is held against the constructor's values instead.
  bool AllEqual(std::uint8_t pattern) const {
    auto same = [pattern](const void* data, std::size_t size) {
      auto* bytes = static_cast<const std::uint8_t*>(data);
      for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != pattern) return false;
      }
      return true;
    };
    bool troopsSame = true;
    for (const auto& table : troops) troopsSame = troopsSame && same(table.get(), sizeof(KWTCTroop) * 4);
    return same(text.get(), sizeof(KWTCMapText)) && same(&header, sizeof header) && same(countries, sizeof countries) &&
           same(cells.get(), sizeof(KWTCMapCell) * 16) && same(labels.get(), sizeof(KWTCMapLabel) * 4) && troopsSame &&
           block17 == nullptr && block17Size == -1;
  }
};

TEST(ScenarioMagic, KnowsTheSixVersionsOnly) {
  struct Case {
    const char* head;
    int version;
  };
  // The accepted ends 1 and 6 are tested with their neighbours 0 and 7. The 10 needs both digits
  // to be looked at, and the last case shows that letter case counts. A refusal is answered with
  // -1.
  for (const Case& c : std::vector<Case>{{"RADUDE0000000001", 1},
                                         {"RADUDE0000000006", 6},
                                         {"RADUDE0000000007", -1},
                                         {"RADUDE0000000000", -1},
                                         {"RADUDE0000000010", -1},
                                         {"radude0000000003", -1}}) {
    EXPECT_EQ(CheckScenarioMagic(c.head), c.version) << c.head;
  }
}

// The files the reader answers 0 for without a word are refused with what is wrong; a file with a known magic is
// left to the reader, however damaged the rest is.
TEST(ScenarioMark, AFileThatIsNoMapIsRefusedSayingWhy) {
  testing_support::TempFolder folder;
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;  // empty: not refused
  };
  // The lengths choose the message: 15 bytes is still too short, while 4096 zero bytes are long
  // enough and fail on the identifier instead. The zero tails are built with std::string(n, '\0')
  // because a plain literal would end at its first NUL.
  const Case cases[] = {
      {"empty", "", "ファイルが空です"},
      {"cut to 5 bytes", "RADUD", "ファイルが短すぎます（5 バイト、地図の識別子の16バイトがありません）"},
      {"one byte short of the magic", "RADUDE000000000",
       "ファイルが短すぎます（15 バイト、地図の識別子の16バイトがありません）"},
      {"all zero", std::string(4096, '\0'), "地図ファイルの識別子がありません"},
      {"an unknown version", "RADUDE0000000007" + std::string(20, '\0'), "地図ファイルの識別子がありません"},
      {"the magic alone", "RADUDE0000000006", ""},
      {"a known magic and damage after it", "RADUDE0000000001" + std::string(40, '\xff'), ""},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write("m.map", c.bytes);
    // Stays empty when nothing is thrown, so the one comparison after the catch checks refusals
    // and accepted files alike.
    std::string said;
    try {
      CheckScenarioMark(path.c_str());
    } catch (tqCError* error) {
      // Errors are thrown as pointers and the catcher has to free them. The owner is set up first
      // because ASSERT_NE below returns from the test when it fails.
      std::unique_ptr<tqCError> owned(error);
      auto* dataError = dynamic_cast<tqCDataFileError*>(error);
      ASSERT_NE(dataError, nullptr) << c.what;
      EXPECT_EQ(dataError->GetCaption(), path) << c.what;
      said = dataError->GetMessage();
    }
    EXPECT_EQ(said, c.said) << c.what;
  }
  // A file that cannot be opened says so as a file error.
  const std::string missing = folder.Path() + "missing.map";
  bool refused = false;
  try {
    CheckScenarioMark(missing.c_str());
  } catch (tqCError* error) {
    std::unique_ptr<tqCError> owned(error);
    refused = dynamic_cast<tqCFileError*>(error) != nullptr && error->GetCaption() == missing;
  }
  EXPECT_TRUE(refused);
}

TEST_F(ScenarioFile, ByteByByteMapLoadsIntoTheGameRecords) {
  Fixture f = MakeFixture();
  std::string path = f.map.Write(folder_, "fixture.map");
  Destinations out;
  // Starts from zero bytes, as some expectations below look at places the file has no record for,
  // such as the third label.
  out.Fill(0);
  KWTCScenarioFileReader reader(out.Request(), game_);
  ASSERT_TRUE(reader.Load(path.c_str()));
  EXPECT_EQ(reader.GetTargets().version, 6);

  EXPECT_STREQ(out.text->operationTitle, "作戦名");
  EXPECT_EQ(std::strlen(out.text->caption), 77u);  // forced to end inside its field
  // The unary plus turns a narrow field into an int value, so gtest prints a number rather than a
  // character on failure and binds its reference to a temporary, not to the field.
  EXPECT_EQ(+out.text->worldX, 120);
  EXPECT_EQ(+out.header.turnCount, 30);
  EXPECT_STREQ(out.header.mapName, "試験の地図");
  EXPECT_EQ(+out.header.width, 4);
  EXPECT_EQ(+out.header.height, 3);
  EXPECT_EQ(+out.header.startTimeSlot, 2);

  const KWTCCountry& c0 = out.countries[0];
  EXPECT_EQ(std::strlen(c0.name), 41u);
  EXPECT_EQ(+c0.participation, 2);
  EXPECT_EQ(+c0.allianceMask, 0x05);  // own bit added: it takes part
  EXPECT_EQ(+c0.productionType, 0);   // 200 does not exist
  EXPECT_EQ(+c0.troopLimit, 120);
  EXPECT_EQ(+c0.productionLimit, 40);
  EXPECT_EQ(+c0.moneyCap, 999999);
  EXPECT_EQ(+c0.money, 999999);
  EXPECT_EQ(+c0.startingMoney, 1500000);
  EXPECT_EQ(+c0.fuelCap, 900);
  EXPECT_EQ(+c0.fuel, 500);
  EXPECT_EQ(+c0.labelsToTake, 3);
  EXPECT_EQ(+c0.inPlayState, 1);
  const KWTCCountry& c1 = out.countries[1];
  EXPECT_STREQ(c1.name, "連邦");
  EXPECT_EQ(+c1.allianceMask, 0x01);
  EXPECT_EQ(+c1.inPlayState, 0);
  EXPECT_EQ(+c1.productionType, 1);
  for (int i = 2; i < kCountryCount; ++i) {
    // A camp the map leaves out has nothing but no main enemy.
    KWTCCountry zero{};
    zero.mainEnemy = kNoMainEnemy;
    // Comparing the record as bytes catches any field left set, without a list of fields to keep
    // up to date.
    EXPECT_EQ(std::memcmp(&out.countries[i], &zero, sizeof zero), 0) << i;
  }

  const KWTCMapCell& plain = out.cells[0];
  EXPECT_EQ(+plain.terrain, 1);
  // The stored 77 is gone: open terrain takes its tile from the loaded terrain table.
  EXPECT_EQ(+plain.tile, game_->terrains[1].tile);
  const KWTCMapCell& river = out.cells[1];
  // Stored as terrain 15, the cell comes out as terrain 1, with the river moved to riverWord and
  // riverKind. The start fields must hold the same, as the map has just begun.
  EXPECT_EQ(+river.terrain, 1);
  EXPECT_EQ(+river.startTerrain, 1);
  EXPECT_EQ(river.riverWord & kRiverSideBits, 0x03);
  EXPECT_EQ(+river.riverKind, kRiverKindDeep);
  EXPECT_EQ(+river.startRiverKind, kRiverKindDeep);
  const KWTCMapCell& capital = out.cells[5];
  EXPECT_EQ(+capital.terrain, 31);
  EXPECT_EQ(+capital.tile, 5);
  EXPECT_EQ(+capital.capitalOrder, 1);
  EXPECT_EQ(+capital.territory, 1);
  EXPECT_EQ(capital.GetEdgeKind(0), 1);
  EXPECT_EQ(capital.GetEdgeKind(1), 2);
  EXPECT_EQ(capital.GetEdgeKind(5), 3);
  // The owner byte of the file's cell record lands in the occupancy array, which runs parallel to
  // the cells and uses the same index. It holds the camp index plus one.
  EXPECT_EQ(+out.occupancy[5].building, 1);
  const KWTCMapCell& factory = out.cells[10];
  EXPECT_EQ(+factory.tile, 20);  // version 6: a building's tile is kept
  EXPECT_EQ(+factory.railSides, 0x09);
  const KWTCCellOccupancy& factoryExtras = out.occupancy[10];
  EXPECT_EQ(+factoryExtras.building, 2);
  EXPECT_EQ(+factoryExtras.scenarioValueWord, 0x1234);
  EXPECT_EQ(+factoryExtras.scenarioByte, 7);
  EXPECT_EQ(+factoryExtras.scenarioValueByte, 9);
  EXPECT_EQ(+factoryExtras.scenarioLayerMask, 0x08);

  EXPECT_STREQ(out.labels[0].text, "首都");
  EXPECT_EQ(+out.labels[0].victory, 1);
  EXPECT_EQ(+out.labels[1].column, 2);
  EXPECT_FALSE(out.labels[2].IsUsed());

  const KWTCTroop& infantry = out.troops[0][0];
  EXPECT_EQ(+infantry.weapon, 1101);
  // Troop numbers count from 1 within each camp's table: 1 and 2 here, and 1 again for the first
  // troop of the other camp.
  EXPECT_EQ(+infantry.troopNumber, 1);
  EXPECT_EQ(+infantry.levelExperience, 300);
  EXPECT_EQ(+infantry.fullMachines, 10);
  const KWTCTroop& tank = out.troops[0][1];
  EXPECT_EQ(+tank.troopNumber, 2);
  EXPECT_EQ(tank.CountUnits(), 5);  // strengths beyond the weapon's five machines are cleared
  EXPECT_EQ(+tank.fullMachines, 5);
  const KWTCTroop& enemy = out.troops[1][0];
  EXPECT_EQ(+enemy.weapon, 2101);
  EXPECT_EQ(+enemy.column, 3);
  EXPECT_EQ(+enemy.troopNumber, 1);  // set by the reader, not read from beyond the short record
  EXPECT_EQ(+enemy.fullMachines, 1);

  EXPECT_EQ(out.block17, nullptr);
  EXPECT_EQ(out.block17Size, 0);
  EXPECT_EQ(out.block18Size, 0);
}

TEST_F(ScenarioFile, OlderVersionsRenumberPortAndFactoryTiles) {
  struct Case {
    int version;
    int terrain;
    int storedTile;
    int tile;
  };
  // Terrain 38 shows the limit between versions: tile 20 becomes 12 in version 3 and stays 20 in
  // version 4. Terrain 40 goes from 12 to 14 in version 1 and is left alone in version 6. The last
  // two cases guard the rest: terrain 33 keeps its tile even in version 2, and open terrain drops
  // the stored 77 for its own.
  for (const Case& c : std::vector<Case>{
           {3, 38, 20, 12}, {4, 38, 20, 20}, {1, 40, 12, 14}, {6, 40, 12, 12}, {2, 33, 7, 7}, {3, 2, 77, 2}}) {
    SCOPED_TRACE(c.version * 1000 + c.terrain);
    Fixture f = MakeFixture(c.version);
    // Overwrites the factory cell in place, so the offsets and the file length stay as built and
    // only terrain and tile differ.
    f.map.Put8(f.cells + 18 * 10, c.terrain);
    f.map.Put16(f.cells + 18 * 10 + 2, c.storedTile);
    std::string path = f.map.Write(folder_, "old.map");
    Destinations out;
    KWTCScenarioFileReader reader(out.Request(), game_);
    ASSERT_TRUE(reader.Load(path.c_str()));
    EXPECT_EQ(reader.GetTargets().version, c.version);
    EXPECT_EQ(+out.cells[10].tile, c.tile);
  }
}

TEST_F(ScenarioFile, DamagedMapIsRefusedAndLeavesTheTargetsAlone) {
  struct Damage {
    const char* what;
    std::function<void(Fixture&)> apply;
  };
  // Many entries sit just past a limit: column 4 on a map 4 wide, row 3 on one 3 high, a 75-byte
  // country record where 74 is right. Addresses of the form 20, 24 or 28 plus 12 * k change the
  // offset, size or count of section k in the head. An offset of 1 << 20 lies far beyond this file
  // of 10122 bytes, and cutting off 10 bytes leaves section 7 incomplete.
  const std::vector<Damage> damages = {
      {"width 0", [](Fixture& f) { f.map.Put16(f.header + 578, 0); }},
      {"width 129", [](Fixture& f) { f.map.Put16(f.header + 578, 129); }},
      {"height 200", [](Fixture& f) { f.map.Put16(f.header + 580, 200); }},
      {"cell count not width x height", [](Fixture& f) { f.map.Put32(28 + 12 * 4, 11); }},
      {"terrain that does not exist", [](Fixture& f) { f.map.Put8(f.cells, 200); }},
      {"owner beyond the camps", [](Fixture& f) { f.map.Put8(f.cells + 1, 9); }},
      {"territory beyond the camps", [](Fixture& f) { f.map.Put8(f.cells + 13, 12); }},
      {"label off the map", [](Fixture& f) { f.map.Put8(f.labels + 37 + 34, 4); }},
      {"troop off the map", [](Fixture& f) { f.map.Put8(f.troops0 + 40, 3); }},
      {"troop of an unknown weapon", [](Fixture& f) { f.map.Put16(f.troops0 + 36, 9999); }},
      {"arms set 4", [](Fixture& f) { f.map.Put8(f.troops0 + 41, 4); }},
      {"start slot 6", [](Fixture& f) { f.map.Put8(f.header + 582, 6); }},
      {"month 13", [](Fixture& f) { f.map.Put8(f.header + 588, 13); }},
      {"31 June", [](Fixture& f) { f.map.Put8(f.header + 589, 31); }},
      {"section beyond the file", [](Fixture& f) { f.map.Put32(20 + 12 * 6, 1 << 20); }},
      {"negative size", [](Fixture& f) { f.map.Put32(24 + 12 * 5, -37); }},
      {"file cut short", [](Fixture& f) { f.map.Bytes().resize(f.map.Bytes().size() - 10); }},
      {"header length 400", [](Fixture& f) { f.map.Put32(16, 400); }},
      {"header length 12", [](Fixture& f) { f.map.Put32(16, 12); }},
      {"country record of 75 bytes", [](Fixture& f) { f.map.Put32(24 + 12 * 2, 75); }},
      {"nine countries", [](Fixture& f) { f.map.Put32(28 + 12 * 2, 9); }},
      {"251 troops", [](Fixture& f) { f.map.Put32(28 + 12 * 6, 251); }},
      {"201 labels", [](Fixture& f) { f.map.Put32(28 + 12 * 5, 201); }},
      {"map text larger than its record", [](Fixture& f) { f.map.Put32(24, 8337); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Built anew for each damage, so one fault is tested at a time and cannot be hidden by an
    // earlier one.
    Fixture f = MakeFixture();
    damage.apply(f);
    std::string path = f.map.Write(folder_, "damaged.map");
    Destinations out;
    // A pattern other than zero also reveals a reader that clears its targets before it refuses
    // the file.
    out.Fill(0xab);
    KWTCScenarioFileReader reader(out.Request(), game_);
    bool refused = false;
    try {
      reader.Load(path.c_str());
    } catch (tqCError* error) {
      auto* dataError = dynamic_cast<tqCDataFileError*>(error);
      // EXPECT rather than ASSERT: the test must go on to the delete below, which an early return
      // would skip.
      EXPECT_NE(dataError, nullptr);
      if (dataError != nullptr) {
        EXPECT_EQ(dataError->GetCaption(), path);
        EXPECT_FALSE(dataError->GetMessage().empty());
      }
      delete error;
      refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(out.AllEqual(0xab));
  }
}

TEST_F(ScenarioFile, UnknownMagicAndMissingFileAnswerZeroWithoutWriting) {
  Fixture f = MakeFixture();
  // Byte 15 is the last digit of the magic, so the file now claims version 9 while everything
  // after it is still intact.
  f.map.Bytes()[15] = '9';
  std::string path = f.map.Write(folder_, "other.map");
  for (const std::string& file : {path, folder_.Path() + "missing.map"}) {
    Destinations out;
    out.Fill(0xab);
    KWTCScenarioFileReader reader(out.Request(), game_);
    EXPECT_FALSE(reader.Load(file.c_str()));
    EXPECT_TRUE(out.AllEqual(0xab));
    // Set to -1 so that the 0 expected below can only have come from the call, even though no
    // block is returned.
    std::int32_t size = -1;
    EXPECT_EQ(ReadScenarioBlock(file.c_str(), 17, size), nullptr);
    EXPECT_EQ(size, 0);
  }
}

TEST_F(ScenarioFile, OpaqueBlocksComeWholeOnlyWhenTheHeaderCoversThem) {
  // A head long enough for entries 0-18, with block 17 of 5 bytes and count ignored.
  Fixture full = MakeFixture();
  std::size_t block = full.map.Section(17, 5, 99);
  // Section made room for 5 * 99 = 495 bytes; this trims the file to the five that exist. A reader
  // that multiplied by the count would run past the end of the file, so a successful load shows
  // that it does not.
  full.map.Bytes().resize(block + 5);
  for (int i = 0; i < 5; ++i) full.map.Put8(block + i, 0x10 + i);
  std::string path = full.map.Write(folder_, "blocks.map");
  Destinations out;
  KWTCScenarioFileReader reader(out.Request(), game_);
  ASSERT_TRUE(reader.Load(path.c_str()));
  ASSERT_EQ(out.block17Size, 5);
  ASSERT_NE(out.block17, nullptr);
  EXPECT_EQ(out.block17[4], 0x14);
  EXPECT_EQ(out.block18, nullptr);
  EXPECT_EQ(out.block18Size, 0);

  // The same file with a header length that ends after entry 16.
  full.map.Put32(16, 20 + 12 * 17);
  path = full.map.Write(folder_, "short_head.map");
  std::int32_t size = -1;
  EXPECT_EQ(ReadScenarioBlock(path.c_str(), 17, size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(ScenarioFile, HeaderOnlyReadSkipsEveryOtherTarget) {
  Fixture f = MakeFixture();
  std::string path = f.map.Write(folder_, "preview.map");
  KWTCMapHeader header{};
  auto countries = std::make_unique<KWTCScenarioCountry[]>(kScenarioCountryCount);
  // Built without a request, the reader gets its destinations from SetTargets. Only header and
  // countries are set; the other sections of the file have nowhere to go.
  KWTCScenarioFileReader reader(game_);
  KWTCScenarioTargets targets;
  targets.header = &header;
  targets.countries = countries.get();
  reader.SetTargets(targets);
  ASSERT_EQ(reader.ReadSections(path.c_str()), 1);
  EXPECT_EQ(reader.GetTargets().version, 6);
  EXPECT_EQ(+header.width, 4);
  // The file says 200, so the unknown production type is already replaced while sections are read.
  // The cut of money to 999999 belongs to the later conversion that Load adds.
  EXPECT_EQ(+countries[0].productionType, 0);
  EXPECT_EQ(+countries[0].money, 1500000);  // the raw record, not converted
}

TEST_F(ScenarioFile, BundledMapsLoadWithTheirCampsPlacesAndConditions) {
  struct Case {
    const char* file;
    int width, camps, minTroops;
  };
  // The troop figures are lower bounds, so a bundled map may gain troops without breaking the
  // test; width and number of camps must match exactly.
  for (const Case& c : std::vector<Case>{{"skirmish.map", 24, 2, 14},
                                         {"twin_rivers.map", 56, 2, 60},
                                         {"four_shores.map", 72, 4, 120},
                                         {"great_continent.map", 128, 8, 1100}}) {
    SCOPED_TRACE(c.file);
    std::string path = std::string(HALVORAN_GAME_DIR) + "/map/" + c.file;
    Destinations out;
    KWTCScenarioFileReader reader(out.Request(), game_);
    ASSERT_TRUE(reader.Load(path.c_str()));
    EXPECT_EQ(+out.header.width, c.width);
    int camps = 0, troops = 0;
    for (int i = 0; i < kCountryCount; ++i) camps += out.countries[i].participation != 0 ? 1 : 0;
    EXPECT_EQ(camps, c.camps);
    // Assumes that the camps taking part fill the first indices without gaps, which the
    // participation checks at the end confirm.
    for (int country = 0; country < c.camps; ++country) {
      int capitals = 0;
      for (int i = 0; i < out.header.width * out.header.height; ++i) {
        // Terrain 31 is the capital, and its owner is stored as camp index plus one, so camp 0 is
        // looked for as 1. Each camp must have exactly one.
        if (out.cells[i].terrain == 31 && out.occupancy[i].building == country + 1) ++capitals;
      }
      EXPECT_EQ(capitals, 1) << country;
      for (int t = 0; t < kTroopSlotCount; ++t) troops += out.troops[country][t].IsSlotUsed() ? 1 : 0;
    }
    EXPECT_GE(troops, c.minTroops);
    // A new single map gives camp 0 to the player, has its place on the world picture (1920 × 1360) for the
    // map details, and names how it is won and lost for the operation details.
    EXPECT_EQ(+out.countries[0].participation, kCountryUserPlayed);
    for (int country = 1; country < c.camps; ++country) {
      EXPECT_EQ(+out.countries[country].participation, kCountryComputerPlayed) << country;
    }
    EXPECT_NE(out.text->operationText1[0], 0);
    EXPECT_NE(out.text->operationText2[0], 0);
  }
}

// Every bundled map, single or of a campaign, has its place on the world picture (1920 × 1360) where the map
// details' view (960 × 680, kept inside the picture) shows its mark clear of the text panel.
TEST_F(ScenarioFile, BundledMapsHaveTheirMarkOnTheWorldMapClearOfThePanel) {
  for (const char* file : {"skirmish.map", "twin_rivers.map", "four_shores.map", "great_continent.map",
                           "campaign_jpn_0.map", "campaign_jpn_1.map", "campaign_jpn_2.map", "campaign_jpn_3.map",
                           "campaign_usa_0.map", "campaign_usa_1.map", "campaign_usa_2.map", "campaign_usa_3.map"}) {
    SCOPED_TRACE(file);
    Destinations out;
    KWTCScenarioFileReader reader(out.Request(), game_);
    ASSERT_TRUE(reader.Load((std::string(HALVORAN_GAME_DIR) + "/map/" + file).c_str()));
    const int x = out.text->worldX, y = out.text->worldY;
    // Zero is excluded, so a map whose place was never filled in fails here, before the view is
    // worked out from it.
    ASSERT_TRUE(x > 0 && x < 1920 && y > 0 && y < 1360) << x << ", " << y;
    // The view is centred on the mark, half its width being 480, and then held inside the picture:
    // x = 300 gives 0, x = 1000 gives 520 and x = 1500 gives 960. The next line does the same for
    // the height with 340.
    const int viewX = x <= 480 ? 0 : x + 480 < 1920 ? x - 480 : 1920 - 960;
    const int viewY = y <= 340 ? 0 : y + 340 < 1360 ? y - 340 : 1360 - 680;
    // One of the four is enough: the mark lies left of, above, right of or below the panel. The
    // place (1000, 500) has its view at (520, 160) and its mark at (480, 340) within it, below 183
    // and so clear. With (1000, 150) the view stops at the top edge, the mark is at (480, 150) and
    // the check fails.
    EXPECT_TRUE(x - viewX + 8 <= 16 || y - viewY + 8 <= 16 || x - viewX > 951 || y - viewY > 183) << x << ", " << y;
  }
}

}  // namespace
