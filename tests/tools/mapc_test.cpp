// Tests of the map compiler: field tables, source and binary round trips, agreement with the game's reader, faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/error.h"
#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/scenario/scenario_file.h"
#include "model/troops/troop.h"
#include "platform/message_box.h"
#include "support/test_support.h"
#include "tools/mapc/map_document.h"
#include "tools/mapc/record_codec.h"

// g++ 12 at -O3 takes some joined strings of this file for overlapping copies (a false -Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

// Takes one fixture source through the map compiler and back, and compares what comes out at each
// stage. ParseMapSource turns the text into a MapDocument, EncodeMapFile makes the file's bytes,
// and DecodeMapFile with FormatMapSource leads back to text. One test also hands the encoded file
// to the game's own KWTCScenarioFileReader and compares memory with the document. The field
// tables, the bundled map and damaged input have tests of their own. The tests share only the
// constant fixture, and change copies of it.
std::string ReadText(const std::string& path) {
  std::vector<std::uint8_t> bytes = mapc::ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// A small source touching every section, with texts that need escapes.
// Written as UTF-8 whatever the program's own text encoding is.
const char8_t kFixtureSourceUtf8[] =
    u8R"(halvoran-map 6

[header]
turns 12
name "試験 \"島\""
width 3
height 2
slot 4
year 1943
month 2
day 28
climate 1
allied-stores 1
raw598 00ff

[map-text]
world-x -5

[text title]
|作戦 \\ 一
|二行目\x01

[countries]
country 0 name="甲" participation=2 alliance=1 type=0 troop-limit=50 money=100 money-cap=900 fuel=7 fuel-cap=70
country 3 name="丁" policy=2 participation=1 type=1 labels=2

[legend]
.. 平地 1
C* 首都 5
== 海 30

[terrain]
..C*==
....==

[owners]
.1.
...

[territory]
11.
.4.

[roads]
..08..
01....

[rivers]
......
..43..

[cells]
cell 1 0 capital=1 sides=210300 value=513
cell 0 1 tile=9

[labels]
label 0 col=0 row=0 victory=1 text="港"
label 3 col=0 row=1 text="村"

[troops]
troop 0 0 weapon=1101 col=0 row=0 state=1 strengths=10,10,10,10,10,10,10,10,10,10 fuel=40 ammo=6,4
troop 3 2 weapon=2101 col=1 row=1 state=1 set=0 strengths=11 experience=120

[block17]
0102030405
)";
// The raw literal leaves escapes such as \x01 as plain characters for the map compiler to decode,
// so the text holds no NUL that would end this conversion early.
const std::string kFixtureSource(reinterpret_cast<const char*>(kFixtureSourceUtf8));

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Mapc, FieldTablesCoverTheirRecordsByteForByte) {
  struct Case {
    const std::vector<mapc::FieldSpec>* fields;
    std::size_t size;
  };
  // The structs are the measure: a member added to one of them fails here until its table has a
  // matching field.
  for (const Case& c : std::vector<Case>{{&mapc::kHeaderFields, sizeof(KWTCMapHeader)},
                                         {&mapc::kCountryFields, sizeof(KWTCScenarioCountry)},
                                         {&mapc::kTroopFields, sizeof(KWTCTroop)}}) {
    std::vector<mapc::FieldSpec> fields = *c.fields;
    // Sorts a copy by offset, so the tables themselves may list their fields in another order.
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    std::size_t next = 0;
    for (const mapc::FieldSpec& field : fields) {
      // next is where the field before ended. A larger offset means bytes that no field covers, a
      // smaller one means two fields overlap.
      EXPECT_EQ(field.offset, next) << field.key;
      next = field.offset + field.size;
    }
    // Catches bytes left over behind the last field, which the loop cannot see.
    EXPECT_EQ(next, c.size);
  }
}

TEST(Mapc, SourceSurvivesCompileAndView) {
  mapc::MapDocument map = mapc::ParseMapSource(kFixtureSource, "fixture.txt");
  std::vector<std::uint8_t> bytes = mapc::EncodeMapFile(map);
  // Formats the decoded bytes, not the parsed document, so the view can show only what the file
  // really holds.
  std::string view = mapc::FormatMapSource(mapc::DecodeMapFile(bytes, "fixture.map"));
  // The view is the compiler's own form: compiling it gives the same bytes, and viewing again the same text.
  mapc::MapDocument again = mapc::ParseMapSource(view, "view.txt");
  EXPECT_EQ(mapc::EncodeMapFile(again), bytes);
  EXPECT_EQ(mapc::FormatMapSource(again), view);
  EXPECT_STREQ(map.header.mapName, "試験 \"島\"");
  // The doubled backslash of the source becomes one, its second line is joined with CR LF, and
  // \x01 becomes a single control character.
  EXPECT_STREQ(map.text->operationTitle, "作戦 \\ 一\r\n二行目\x01");
  EXPECT_EQ(map.blocks[0].size(), 5u);
  // Only labels 0 and 3 are in the source, so the list reaches up to the highest number; the same
  // goes for troop 2 of country 3 on the next line.
  EXPECT_EQ(map.labels.size(), 4u);
  EXPECT_EQ(map.troops[3].size(), 3u);
  // Cells are numbered row by row: cell 1 0 is index 1, and cell 0 1 is 1 * 3 + 0 = 3 in a map 3
  // wide. The unary plus passes gtest an int value in place of the field itself.
  EXPECT_EQ(+map.cells[1].sideKinds[0], 0x21);  // side 0 kind 1, side 1 kind 2
  EXPECT_EQ(+map.cells[1].valueWord, 513);
  EXPECT_EQ(+map.cells[3].tile, 9);
}

TEST(Mapc, BundledSmallMapIsInTheCompilersOwnForm) {
  std::string source = ReadText(std::string(HALVORAN_SOURCE_DIR) + "/data/maps/skirmish.txt");
  std::vector<std::uint8_t> bytes = mapc::EncodeMapFile(mapc::ParseMapSource(source, "skirmish.txt"));
  // The source must match to the byte, so an edit by hand that spaces or orders things differently
  // fails here even if the map stays the same.
  EXPECT_EQ(mapc::FormatMapSource(mapc::DecodeMapFile(bytes, "skirmish.map")), source);
  // And the build's map file is exactly what the source compiles to.
  EXPECT_EQ(mapc::ReadWholeFile(std::string(HALVORAN_GAME_DIR) + "/map/skirmish.map"), bytes);
}

TEST(Mapc, CompilerAndGameReaderAgreeOnEverySection) {
  platform::SetMessageBoxEcho(false);
  testing_support::BundledProgramFolder folder;
  KWTCGameHolder holder;
  KWTCGameState& game = holder.State();
  // The game's tables are loaded before the reader runs, and the game is needed again below for
  // the expected cells.
  game.LoadTerrain();
  game.LoadArms();
  game.LoadWeapons();
  game.LoadProductTypes();

  mapc::MapDocument map = mapc::ParseMapSource(kFixtureSource, "fixture.txt");
  std::vector<std::uint8_t> bytes = mapc::EncodeMapFile(map);
  std::string path = folder.Write("map/fixture.map", std::string(bytes.begin(), bytes.end()));

  auto text = std::make_unique<KWTCMapText>();
  KWTCMapHeader header{};
  // make_unique sets these arrays to zero, so bytes the reader leaves alone have a known value in
  // the comparisons.
  auto countries = std::make_unique<KWTCScenarioCountry[]>(kScenarioCountryCount);
  auto cells = std::make_unique<KWTCScenarioCell[]>(kMapCellLimit);
  auto labels = std::make_unique<KWTCMapLabel[]>(kMapLabelCount);
  KWTCTroopTables troops = MakeTroopTables();
  // Holds plain pointers into the buffers above, which must therefore live until the comparisons
  // are done.
  KWTCScenarioTargets targets;
  targets.mapText = text.get();
  targets.header = &header;
  targets.countries = countries.get();
  targets.cells = cells.get();
  targets.labels = labels.get();
  for (int c = 0; c < kTroopTableCount; ++c) targets.troops[c] = troops[static_cast<std::size_t>(c)].get();
  KWTCScenarioFileReader reader(&game);
  reader.SetTargets(targets);
  // Stops the test on failure, as the comparisons below would only look at unfilled buffers.
  ASSERT_EQ(reader.ReadSections(path.c_str()), 1);

  // Compares whole records byte for byte, so members without a check of their own are covered as
  // well.
  EXPECT_EQ(std::memcmp(text.get(), map.text.get(), sizeof(KWTCMapText)), 0);
  EXPECT_EQ(std::memcmp(&header, &map.header, sizeof header), 0);
  EXPECT_EQ(std::memcmp(countries.get(), map.countries, sizeof map.countries), 0);
  for (std::size_t i = 0; i < map.cells.size(); ++i) {
    // The change is made to a copy, so the document stays as it was parsed.
    KWTCScenarioCell expected = map.cells[i];
    FixScenarioCellTerrain(expected, map.version, game);  // the reader's only change to a cell
    EXPECT_EQ(std::memcmp(&cells[i], &expected, sizeof expected), 0) << i;
  }
  EXPECT_EQ(std::memcmp(labels.get(), map.labels.data(), sizeof(KWTCMapLabel) * map.labels.size()), 0);
  for (int c = 0; c < kTroopTableCount; ++c) {
    // Goes only as far as the document's own list; the game's table may have more slots behind it.
    for (std::size_t i = 0; i < map.troops[c].size(); ++i) {
      KWTCTroopRecord expected = map.troops[c][i];
      expected.troopNumber = static_cast<std::uint16_t>(i + 1);  // what the reader sets on every record
      expected.levelExperience = expected.experience;
      // Derived by the game from the unit count, and only for slots in use; an empty slot keeps
      // the value from the document.
      if (expected.IsSlotUsed()) expected.fullMachines = static_cast<std::uint8_t>(expected.CountUnits());
      EXPECT_EQ(std::memcmp(&troops[static_cast<std::size_t>(c)][i], &expected, sizeof expected), 0) << c << " " << i;
    }
  }
  std::int32_t size = 0;
  // Block 17 is read by a separate function, and the document keeps it as blocks[0]. The size must
  // be right before five bytes are compared.
  std::unique_ptr<std::uint8_t[]> block = ReadScenarioBlock(path.c_str(), 17, size);
  ASSERT_EQ(size, 5);
  EXPECT_EQ(std::memcmp(block.get(), map.blocks[0].data(), 5), 0);
}

TEST(Mapc, SourceFaultsNameTheLine) {
  struct Case {
    std::string from, to;  // the fixture with one text replaced; the fault is on that line
  };
  for (const Case& c :
       std::vector<Case>{{"halvoran-map 6", "halvoran-map 7"},
                         {"turns 12", "turns 70000"},
                         {"turns 12", "tunrs 12"},
                         {Utf8(u8"C* 首都 5"), Utf8(u8"C* 首府 5")},
                         {"....==", "..xx=="},
                         {".4.", ".A."},
                         {"country 3", "country 8"},
                         {Utf8(u8"text=\"村\""), Utf8(u8"text=\"村村村村村村村村村村村村村村村村村村\"")},
                         {"strengths=11 ", "strengths=11,300 "},
                         {"[cells]", "[cellz]"},
                         {"label 0 col=0", "label 0 col=1"},  // on the capital, where its country's name is drawn
                         {"0102030405", "01020"}}) {
    std::string source = kFixtureSource;
    // The first match is the one replaced, so a case must pick a text whose first appearance is
    // the intended line.
    std::size_t at = source.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    source.replace(at, c.from.size(), c.to);
    std::string line =
        ":" + std::to_string(std::count(source.begin(), source.begin() + static_cast<long>(at), '\n') + 1) + ":";
    try {
      mapc::ParseMapSource(source, "bad.txt");
      // Reached only if the faulty source was accepted, since a refusal jumps to the handler.
      ADD_FAILURE() << c.to << " was accepted";
    } catch (const mapc::SourceError& error) {
      EXPECT_NE(std::string(error.what()).find("bad.txt" + line), std::string::npos) << error.what() << " " << line;
    }
  }
}

TEST(Mapc, ViewRefusesWhatIsNoMapFile) {
  std::vector<std::uint8_t> bytes = mapc::EncodeMapFile(mapc::ParseMapSource(kFixtureSource, "fixture.txt"));
  // Three bytes short, so the file ends inside its last block; the other copy keeps its length and
  // has one byte of its opening changed.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
  std::vector<std::uint8_t> magic = bytes;
  magic[15] = '0';
  for (const auto& damaged : {cut, magic}) EXPECT_THROW(mapc::DecodeMapFile(damaged, "bad.map"), std::runtime_error);
}

}  // namespace
