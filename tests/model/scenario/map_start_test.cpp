// Starting a map: the reset, the checked load of a map file, the rebuild for play, labels, map text, producible lists
// and the pre-game screens.
#include "model/scenario/map_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/error.h"
#include "model/campaign/campaign_data.h"
#include "model/commands/troop_places.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_bit_mask.h"
#include "model/scenario/map_list.h"
#include "model/scenario/scenario_records.h"
#include "model/support/test_screen_port.h"
#include "model/turns/game_progress.h"
#include "model/ui/pre_game_hook.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/product_type.h"
#include "platform/crt_rand.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "support/test_support.h"
#include "tests/model/support/product_types.h"
#include "tests/model/support/small_game.h"

using testing_support::BundledProgramFolder;

namespace {

constexpr int kPlain = 1;     // 平地
constexpr int kSea = 30;      // 海
constexpr int kCapital = 31;  // 首都
constexpr int kLargeCity = 32;
constexpr int kTrench = 45;  // 塹壕

// A map file built in code: the records as the file stores them, written by Encode.
struct FixtureMap {
  std::unique_ptr<KWTCMapText> text = std::make_unique<KWTCMapText>();
  KWTCMapHeader header{};
  KWTCScenarioCountry countries[kScenarioCountryCount]{};
  std::vector<KWTCScenarioCell> cells;
  std::vector<KWTCMapLabel> labels;
  std::vector<KWTCTroop> troops[kTroopTableCount];

  FixtureMap(int width, int height) {
    header.width = static_cast<std::uint16_t>(width);
    header.height = static_cast<std::uint16_t>(height);
    header.turnCount = 10;
    header.startYear = 1942;
    header.startMonth = 7;
    header.startDay = 1;
    header.startTimeSlot = 1;
    std::strcpy(header.mapName, "試験の地図");
    std::strcpy(text->operationTitle, "作戦");
    cells.resize(static_cast<std::size_t>(width * height));
    for (KWTCScenarioCell& cell : cells) cell.terrain = kPlain;
  }
  KWTCScenarioCell& Cell(int column, int row) { return cells[static_cast<std::size_t>(row * header.width + column)]; }
  void Country(int country, const char* name, int participation, int allianceMask) {
    KWTCScenarioCountry& record = countries[country];
    std::strcpy(record.name, name);
    record.participation = static_cast<std::uint8_t>(participation);
    record.allianceMask = static_cast<std::uint8_t>(allianceMask);
    record.troopLimit = 100;
    record.money = 5000;
    record.moneyCap = 99999;
  }
  void Building(int column, int row, int terrain, int owner) {
    Cell(column, row).terrain = static_cast<std::uint8_t>(terrain);
    Cell(column, row).owner = static_cast<std::uint8_t>(owner);
  }
  void Label(int slot, int column, int row, int victory, const char* name) {
    if (labels.size() <= static_cast<std::size_t>(slot)) labels.resize(static_cast<std::size_t>(slot) + 1);
    KWTCMapLabel& label = labels[static_cast<std::size_t>(slot)];
    std::strcpy(label.text, name);
    label.column = static_cast<std::uint8_t>(column);
    label.row = static_cast<std::uint8_t>(row);
    label.victory = static_cast<std::uint8_t>(victory);
  }
  KWTCTroop& Troop(int country, int column, int row, int weapon) {
    KWTCTroop troop{};
    troop.state = 1;
    troop.weapon = static_cast<std::uint16_t>(weapon);
    troop.column = static_cast<std::uint8_t>(column);
    troop.row = static_cast<std::uint8_t>(row);
    std::memset(troop.strengths, 7, sizeof troop.strengths);  // ten machines, whatever the weapon has
    troops[country].push_back(troop);
    return troops[country].back();
  }

  // Magic, header length, entries 0-18, then the sections in entry order.
  std::string Encode() const {
    constexpr int kEntries = 19;
    std::string bytes(kScenarioHeadSize + kEntries * 12, '\0');
    char magic[kScenarioMagicSize];
    MakeScenarioMagic(6, magic);
    std::memcpy(bytes.data(), magic, sizeof magic);
    const std::int32_t headerLength = static_cast<std::int32_t>(bytes.size());
    std::memcpy(bytes.data() + kScenarioMagicSize, &headerLength, 4);
    auto section = [&bytes](int entry, const void* data, std::size_t size, std::size_t count) {
      const KWTCScenarioDirEntry record{static_cast<std::int32_t>(bytes.size()), static_cast<std::int32_t>(size),
                                        static_cast<std::int32_t>(count)};
      std::memcpy(bytes.data() + kScenarioHeadSize + 12 * entry, &record, sizeof record);
      bytes.append(static_cast<const char*>(data), size * count);
    };
    section(kScenarioEntryText, text.get(), sizeof(KWTCMapText), 1);
    section(kScenarioEntryHeader, &header, sizeof header, 1);
    section(kScenarioEntryCountries, countries, sizeof(KWTCScenarioCountry), kScenarioCountryCount);
    section(kScenarioEntryCells, cells.data(), sizeof(KWTCScenarioCell), cells.size());
    section(kScenarioEntryLabels, labels.data(), sizeof(KWTCMapLabel), labels.size());
    for (int c = 0; c < kTroopTableCount; ++c) {
      section(kScenarioEntryFirstTroops + c, troops[c].data(), sizeof(KWTCTroop), troops[c].size());
    }
    return bytes;
  }
};

// Everything a map start writes, as bytes, for comparing two game states.
std::string Snapshot(const KWTCGameData& game) {
  std::string bytes;
  auto add = [&bytes](const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), size); };
  add(game.mapText.get(), sizeof(KWTCMapText));
  add(&game.mapHeader, sizeof game.mapHeader);
  add(game.countries, sizeof game.countries);
  add(game.cells.get(), sizeof(KWTCMapCell) * kMapCellLimit);
  add(game.occupancy.get(), sizeof(KWTCCellOccupancy) * kMapCellLimit);
  add(game.cellMarks.get(), sizeof(std::uint16_t) * kMapCellLimit);
  add(game.buildings.data(), sizeof(KWTCBuilding) * game.buildings.size());
  add(game.trenches.data(), sizeof(KWTCTrench) * game.trenches.size());
  add(game.mapLabels.get(), sizeof(KWTCMapLabel) * kMapLabelCount);
  add(game.troopCounts, sizeof game.troopCounts);
  for (const auto& table : game.troopTables) add(table.get(), sizeof(KWTCTroop) * kTroopSlotCount);
  add(game.producibleLists, sizeof game.producibleLists);
  add(game.randomTable.GetBytes(), KWTCRandomTable::kTableBytes);
  const std::int32_t cursors[3] = {game.randomTable.GetActiveFlag(), game.randomTable.GetGroupCursor(),
                                   game.randomTable.GetByteOrderIndex()};
  add(cursors, sizeof cursors);
  add(game.progress.get(), sizeof(KWTCGameProgress));
  const std::int32_t blocks[2] = {game.mapBlock17Size, game.mapBlock18Size};
  add(blocks, sizeof blocks);
  bytes += game.mapFile;
  return bytes;
}

// The bundled data set in a temporary program folder and a started game object.
class MapStart : public ::testing::Test {
 protected:
  void SetUp() override {
    game->Init();
    SetGameData(game.get());
    for (const KWTCWeapon& weapon : game->weapons) {
      if (weapon.layer == kLayerGround && weapon.machines > 1 && weapon.machines < kMaxMachines &&
          weapon.strength > 0) {
        groundWeapon = weapon.id;
        break;
      }
    }
    ASSERT_NE(groundWeapon, 0) << "the bundled weapons have no ground weapon of 2-9 machines";
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override { SetGameData(nullptr); }

  // 8 × 6 plain with a sea corner, a trench, the capital of absent country 2 and country 0's
  // capital; countries 0 and 1 take part, allied also with absent country 2.
  FixtureMap SmallMap() const {
    FixtureMap map(8, 6);
    map.Country(0, "青国", kCountryComputerPlayed, 0x06);
    map.Country(1, "赤国", kCountryComputerPlayed, 0x01);
    map.Country(2, "白国", kCountryAbsent, 0);
    map.Building(2, 1, kCapital, 3);  // country 2's
    map.Building(5, 4, kCapital, 1);  // country 0's
    map.Cell(3, 3).terrain = kTrench;
    map.Cell(0, 0).terrain = kSea;
    map.Cell(1, 0).terrain = kSea;
    map.Cell(0, 1).territory = 1;
    map.Label(0, 5, 4, 1, "青都");
    map.Label(3, 1, 1, 0, "野原");
    map.Troop(0, 1, 1, groundWeapon);
    map.Troop(0, 5, 4, groundWeapon).flags = kTroopStored;  // in its capital's garrison
    map.Troop(0, 6, 1, groundWeapon).keyTroopBits = 0x01;
    map.Troop(1, 6, 4, groundWeapon);
    return map;
  }
  std::string WriteMap(const FixtureMap& map, const char* name = "fixture.map") {
    return folder.Write(std::string("map/") + name, map.Encode());
  }
  // Loads every map of the bundled map list in turn and runs check on it.
  template <typename Check>
  void ForEachBundledMap(Check check) {
    KWTCMapList maps;
    ASSERT_TRUE(maps.Load());
    ASSERT_GT(maps.GetCount(), 0);
    for (const KWTCMapListEntry& entry : maps.GetEntries()) {
      SCOPED_TRACE(entry.fileName);
      std::string path;
      MakeDataPath(path, entry.fileName, kDataPathMap);
      ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
      check();
    }
  }

  BundledProgramFolder folder;
  std::unique_ptr<KWTCGameData> game = std::make_unique<KWTCGameData>();
  int groundWeapon = 0;
};

TEST_F(MapStart, AFixtureMapLoadsWithItsBuildingsTroopsAndLabels) {
  ASSERT_TRUE(game->LoadScenario(WriteMap(SmallMap()).c_str(), 0));
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());

  EXPECT_STREQ(game->mapHeader.mapName, "試験の地図");
  EXPECT_EQ(+game->mapHeader.width, 8);
  // Alliances with the absent country vanish; the absent country stays absent.
  EXPECT_EQ(+game->countries[0].allianceMask, 0x03);
  EXPECT_EQ(+game->countries[2].participation, kCountryAbsent);

  // Buildings are numbered in cell order. The absent country's capital is an ownerless large city.
  ASSERT_EQ(game->GetBuildingCount(), 2);
  const KWTCBuilding& city = game->GetBuilding(0);
  EXPECT_EQ(+city.kind, kLargeCity);
  EXPECT_EQ(+city.kindCopy, kLargeCity);
  EXPECT_EQ(+city.owner, 0);
  EXPECT_EQ(+city.initialOwner, 0);
  EXPECT_EQ(+city.durability, +game->terrains[kLargeCity].durability);
  EXPECT_EQ(+game->FindCell(2, 1)->terrain, kLargeCity);
  EXPECT_EQ(+game->FindCell(2, 1)->startTerrain, kLargeCity);
  EXPECT_EQ(+game->FindCell(2, 1)->tile, +game->terrains[kLargeCity].tile);
  EXPECT_EQ(+game->FindOccupancy(2, 1)->building, 1);
  const KWTCBuilding& capital = game->GetBuilding(1);
  EXPECT_EQ(+capital.kind, kCapital);
  EXPECT_EQ(+capital.owner, 1);
  EXPECT_EQ(+capital.initialOwner, 1);
  EXPECT_EQ(+game->FindOccupancy(5, 4)->building, 2);
  EXPECT_EQ(game->progress->UpdateCapital(0, game.get()), 2);
  // Cells without a building keep no owner; the trench has its record.
  EXPECT_EQ(+game->FindOccupancy(1, 1)->building, 0);
  ASSERT_EQ(game->trenches.size(), 1u);
  EXPECT_EQ(+game->trenches[0].column, 3);
  EXPECT_EQ(+game->trenches[0].durability, +game->terrains[kTrench].durability);

  // Coast bits: the corner sea cell faces land east and lower-right; off-map sides give none.
  EXPECT_EQ(+game->FindOccupancy(0, 0)->coastBits, (1 << 2));
  EXPECT_EQ(+game->FindOccupancy(1, 0)->coastBits, (1 << 1) | (1 << 2) | (1 << 3));
  EXPECT_EQ(+game->FindOccupancy(2, 2)->coastBits, 0);

  EXPECT_EQ(game->CountMapLabels(), 4);
  EXPECT_EQ(+game->FindOccupancy(5, 4)->mapLabel, 1);
  EXPECT_EQ(+game->FindOccupancy(1, 1)->mapLabel, 4);

  // Troops: on their cells in their weapon's layer, the stored one in the garrison.
  EXPECT_EQ(game->GetTroopCount(0), 3);
  EXPECT_EQ(game->GetTroopCount(1), 1);
  EXPECT_TRUE(game->IsTroopOnLayer(1, 1, kLayerGround, 0, 0));
  EXPECT_TRUE(game->IsTroopOnLayer(6, 4, kLayerGround, 1, 0));
  EXPECT_FALSE(game->IsLayerOccupied(5, 4, kLayerGround));
  EXPECT_EQ(+capital.garrison[0].country, 1);
  EXPECT_EQ(+capital.garrison[0].troop, 1);
  // Strengths follow the weapon, and the full-machine count never exceeds its machines.
  const KWTCWeapon& weapon = game->GetWeapon(groundWeapon);
  for (int i = 0; i < 3; ++i) {
    const KWTCTroop& troop = game->GetTroop(0, i);
    EXPECT_EQ(+troop.fullMachines, +weapon.machines);
    EXPECT_EQ(troop.CountUnits(), +weapon.machines);
    EXPECT_EQ(+troop.strengths[0], +weapon.strength);
  }

  // Producible lists for the countries on the map only; a full redraw; a filled random table.
  EXPECT_NE(game->GetProducibleList(0).Get(1, 0) + game->GetProducibleList(0).Get(0, 0), 0);
  for (int list = 0; list < kProducibleListCount; ++list) EXPECT_EQ(game->GetProducibleList(2).Get(list, 0), 0);
  ASSERT_NE(game->redrawMask, nullptr);
  EXPECT_TRUE(game->redrawMask->Test(7, 5));
  EXPECT_TRUE(game->randomTable.IsActive());

  std::vector<KWTCHexPos> marked;
  game->CollectMarkedPositions(marked);
  EXPECT_EQ(marked, (std::vector<KWTCHexPos>{{5, 4}, {6, 1}}));
}

TEST_F(MapStart, ACampaignLeavesTheSideTroopsToTheCampaign) {
  const std::string path = WriteMap(SmallMap());
  game->progress->gameKind = kGameKindCampaign;
  game->campaignId = 1;  // side 0

  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
  EXPECT_EQ(game->GetTroopCount(0), 0);
  EXPECT_EQ(game->GetTroopCount(1), 1);
  EXPECT_EQ(+game->countries[0].participation, kCountryUserPlayed);
  EXPECT_EQ(+game->countries[1].participation, kCountryComputerPlayed);

  // The first map of a campaign reads the side's own troops.
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 1));
  EXPECT_EQ(game->GetTroopCount(0), 3);

  // The other campaign's side is country 1.
  game->campaignId = 2;
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
  EXPECT_EQ(game->GetTroopCount(0), 3);
  EXPECT_EQ(game->GetTroopCount(1), 0);
  EXPECT_EQ(+game->countries[1].participation, kCountryUserPlayed);
}

TEST_F(MapStart, ARefusedMapLeavesTheGameAsItWas) {
  const std::string good = WriteMap(SmallMap());
  ASSERT_TRUE(game->LoadScenario(good.c_str(), 0));
  const std::string before = Snapshot(*game);

  const std::string bytes = SmallMap().Encode();
  FixtureMap stacked = SmallMap();
  stacked.Troop(1, 1, 1, groundWeapon);  // on country 0's troop
  struct Case {
    const char* name;
    std::string bytes;
    bool shown;  // a damaged map is reported; a file that is no map is not
  };
  const std::vector<Case> cases = {
      {"cut.map", bytes.substr(0, bytes.size() - 100), true},
      {"stacked.map", stacked.Encode(), true},
      {"nomagic.map", "RADUDE0000000099" + bytes.substr(16), false},
      {"empty.map", "", false},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(std::string("map/") + c.name, c.bytes);
    EXPECT_FALSE(game->LoadScenario(path.c_str(), 0)) << c.name;
    EXPECT_EQ(!platform::TakeShownMessageBoxes().empty(), c.shown) << c.name;
    EXPECT_TRUE(Snapshot(*game) == before) << c.name;
  }
  EXPECT_FALSE(game->LoadScenario((folder.Path() + "map/missing.map").c_str(), 0));
  EXPECT_TRUE(Snapshot(*game) == before);

  // A production type that does not exist is refused, naming the map.
  game->productTypes.clear();
  EXPECT_FALSE(game->LoadScenario(good.c_str(), 0));
  const std::vector<platform::ShownMessageBox> boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("fixture.map"), std::string::npos);
  EXPECT_TRUE(Snapshot(*game) == before);
}

TEST_F(MapStart, StartingAgainGivesTheStateOfAFreshStart) {
  FixtureMap other(12, 10);
  other.Country(0, "甲", kCountryComputerPlayed, 0);
  other.Country(3, "乙", kCountryComputerPlayed, 0);
  other.Building(11, 9, kCapital, 4);
  other.Building(0, 9, kCapital, 1);
  other.Cell(4, 4).terrain = kTrench;
  for (int i = 0; i < 6; ++i) other.Troop(3, i, 2, groundWeapon);
  other.Label(7, 3, 3, 1, "丘");
  for (int i = 0; i < other.header.width; ++i) other.Cell(i, 0).terrain = kSea;
  ASSERT_TRUE(game->LoadScenario(WriteMap(other, "other.map").c_str(), 0));
  // Play leaves traces the next start must wipe.
  game->SetCellMark(3, 3, kMarkRoute);
  game->GetTroop(kCiviliansCountry, 0).state = 1;
  game->troopCounts[kCiviliansCountry] = 1;
  game->progress->turn = 12;
  game->progress->stopFlag = kStopLabelsHeld;
  game->Random(0, 99);

  const std::string path = WriteMap(SmallMap());
  platform::CrtSrand(77);
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));

  KWTCGameData fresh;
  fresh.Init();
  platform::CrtSrand(77);
  ASSERT_TRUE(fresh.LoadScenario(path.c_str(), 0));
  EXPECT_TRUE(Snapshot(*game) == Snapshot(fresh));
}

TEST_F(MapStart, TheResetFillsTheRandomTableFromTheSeed) {
  platform::CrtSrand(4242);
  game->ResetMapData();
  ASSERT_TRUE(game->randomTable.IsActive());
  const std::string first(reinterpret_cast<const char*>(game->randomTable.GetBytes()), KWTCRandomTable::kTableBytes);
  game->Random(0, 10);

  platform::CrtSrand(4242);
  game->ResetMapData();
  EXPECT_EQ(game->randomTable.GetGroupCursor(), 0);
  EXPECT_TRUE(std::string(reinterpret_cast<const char*>(game->randomTable.GetBytes()), KWTCRandomTable::kTableBytes) ==
              first);

  platform::CrtSrand(4243);
  game->ResetMapData();
  EXPECT_FALSE(std::string(reinterpret_cast<const char*>(game->randomTable.GetBytes()), KWTCRandomTable::kTableBytes) ==
               first);
}

TEST_F(MapStart, TheBundledSmallMapLoads) {
  std::string path;
  MakeDataPath(path, "skirmish.map", kDataPathMap);
  ASSERT_TRUE(folder.Exists("map/skirmish.map")) << "the build compiles the bundled map";
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
  EXPECT_STREQ(game->mapHeader.mapName, "小さな海峡");
  EXPECT_EQ(+game->mapHeader.width, 24);
  EXPECT_EQ(+game->mapHeader.height, 20);
  const KWTCGameDate start = game->mapHeader.GetStartDate();
  EXPECT_EQ(+start.year, 1942);
  EXPECT_EQ(+start.month, 7);
  EXPECT_STREQ(game->countries[0].name, "帝国");
  EXPECT_STREQ(game->countries[1].name, "連邦");
  for (int c = 2; c < kCountryCount; ++c) EXPECT_EQ(+game->countries[c].participation, kCountryAbsent) << c;
  EXPECT_EQ(game->GetTroopCount(0), 10);
  EXPECT_EQ(game->GetTroopCount(1), 10);
  EXPECT_EQ(game->GetTroopCount(kCiviliansCountry), 0);

  // Every building points back from its cell, in cell order.
  ASSERT_GT(game->GetBuildingCount(), 4);
  for (int b = 0; b < game->GetBuildingCount(); ++b) {
    const KWTCBuilding& building = game->GetBuilding(b);
    EXPECT_EQ(+game->FindOccupancy(building.column, building.row)->building, b + 1);
    if (b > 0) {
      const KWTCBuilding& previous = game->GetBuilding(b - 1);
      EXPECT_LT(previous.row * 24 + previous.column, building.row * 24 + building.column);
    }
  }
  // Each camp's capital.
  EXPECT_GT(game->progress->UpdateCapital(0, game.get()), 0);
  EXPECT_GT(game->progress->UpdateCapital(1, game.get()), 0);
  const KWTCCapitalPosition first = game->progress->capitals[0];
  const KWTCCapitalPosition second = game->progress->capitals[1];
  EXPECT_EQ(+first.column, 19);
  EXPECT_EQ(+first.row, 12);
  EXPECT_EQ(+second.column, 4);
  EXPECT_EQ(+second.row, 7);
  // The troops stand on their cells, but each camp's landing ship, which starts stored in its port where its
  // troops can board it; each camp's two bombers join later and wait off the map.
  for (int c = 0; c < 2; ++c) {
    int waiting = 0;
    int stored = 0;
    for (int i = 0; i < game->GetTroopCount(c); ++i) {
      const KWTCTroop& troop = game->GetTroop(c, i);
      const bool later = troop.GetArrival() > kArrivalInPlay;
      waiting += later ? 1 : 0;
      const KWTCWeapon& weapon = game->GetWeapon(troop.weapon);
      if (troop.IsStored()) {
        ++stored;
        EXPECT_EQ(+weapon.weaponType, kWeaponTypeLandingShip) << c << i;
        const KWTCBuilding* port = game->FindBuildingAt(troop.column, troop.row);
        ASSERT_NE(port, nullptr) << c << i;
        EXPECT_TRUE(port->IsOwnedBy(c)) << c << i;
      }
      EXPECT_EQ(game->IsTroopOnLayer(troop.column, troop.row, weapon.layer, c, i), !later && !troop.IsStored())
          << c << i;
      EXPECT_LE(+troop.fullMachines, +weapon.machines);
    }
    EXPECT_EQ(waiting, 2) << c;
    EXPECT_EQ(stored, 1) << c;
  }
  EXPECT_EQ(command_test::CheckTroopPlaces(*game), "");
}

// On the twin rivers each camp's port stands out on its cape beside the front's cities, across the strait from the
// enemy's, its three landing ships stored there and its warships at sea beside it, far from its capital.
TEST_F(MapStart, TheTwinRiversFleetsStartOnTheCapesBesideTheFront) {
  std::string path;
  MakeDataPath(path, "twin_rivers.map", kDataPathMap);
  ASSERT_TRUE(folder.Exists("map/twin_rivers.map")) << "the build compiles the bundled map";
  ASSERT_TRUE(game->LoadScenario(path.c_str(), 0));
  for (int c = 0; c < 2; ++c) {
    ASSERT_GT(game->progress->UpdateCapital(c, game.get()), 0) << c;
    const KWTCCapitalPosition capital = game->progress->capitals[c];
    int stored = 0;
    int ships = 0;
    int portColumn = -1;
    int portRow = -1;
    for (int i = 0; i < game->GetTroopCount(c); ++i) {
      const KWTCTroop& troop = game->GetTroop(c, i);
      if (!troop.IsStored()) continue;
      ++stored;
      EXPECT_EQ(+game->GetWeapon(troop.weapon).weaponType, kWeaponTypeLandingShip) << c << i;
      const KWTCBuilding* port = game->FindBuildingAt(troop.column, troop.row);
      ASSERT_NE(port, nullptr) << c << i;
      EXPECT_TRUE(port->IsOwnedBy(c)) << c << i;
      if (portColumn >= 0) {
        EXPECT_TRUE(troop.column == portColumn && troop.row == portRow) << c << i;
      }
      portColumn = troop.column;
      portRow = troop.row;
    }
    ASSERT_EQ(stored, 3) << c;
    int nearestFront = 1000;
    for (int slot = 0; slot < game->CountMapLabels(); ++slot) {
      const KWTCMapLabel& label = game->mapLabels[slot];
      if (label.IsUsed() && label.victory == 1) {
        nearestFront = std::min<int>(nearestFront, GetHexDistance(portColumn, portRow, label.column, label.row));
      }
    }
    EXPECT_LE(nearestFront, 4) << c;
    EXPECT_GE(GetHexDistance(portColumn, portRow, capital.column, capital.row), 12) << c;
    for (int i = 0; i < game->GetTroopCount(c); ++i) {
      const KWTCTroop& troop = game->GetTroop(c, i);
      if (troop.IsStored() || game->GetWeapon(troop.weapon).layer != kLayerSea) continue;
      ++ships;
      EXPECT_LE(GetHexDistance(troop.column, troop.row, portColumn, portRow), 3) << c << i;
    }
    EXPECT_EQ(ships, 3) << c;
  }
  EXPECT_EQ(command_test::CheckTroopPlaces(*game), "");
}

// The map window draws each capital's country name and each map label centred on their hexes, the names at
// E / 2 + 1 pixels a byte and the labels at E / 2 (a victory label with a full-width space at each end for its
// stars), E = 14 at the middle zoom and 22 at the largest. No bundled map puts a label under a capital's name.
TEST_F(MapStart, NoBundledMapDrawsALabelUnderACapitalsName) {
  ForEachBundledMap([&] {
    for (int c = 0; c < kCountryCount; ++c) {
      if (game->countries[c].participation == kCountryAbsent || game->progress->UpdateCapital(c, game.get()) <= 0) {
        continue;
      }
      const KWTCCapitalPosition capital = game->progress->capitals[c];
      for (int slot = 0; slot < game->CountMapLabels(); ++slot) {
        const KWTCMapLabel& label = game->mapLabels[slot];
        if (!label.IsUsed() || label.row != capital.row) continue;
        const int labelBytes = static_cast<int>(std::strlen(label.text)) + (label.victory == 1 ? 4 : 0);
        const int nameBytes = static_cast<int>(std::strlen(game->countries[c].name));
        for (const auto& [w, size] : {std::pair{32, 14}, std::pair{48, 22}}) {
          const int apart = std::abs(label.column - capital.column) * w;
          EXPECT_GE(2 * apart, labelBytes * size / 2 + nameBytes * (size / 2 + 1))
              << label.text << " at (" << +label.column << ", " << +label.row << ") under " << game->countries[c].name
              << " at (" << +capital.column << ", " << +capital.row << "), hexes " << w;
        }
      }
    }
  });
}

// The victory test reads only labels that stand on buildings: every bundled map, single or of a campaign, puts its
// victory labels on buildings, and gives every camp at least one of them to take from another camp.
TEST_F(MapStart, EveryBundledMapGivesEachCampAVictoryLabelToTake) {
  ForEachBundledMap([&] {
    std::vector<int> owners;  // 0 none, else country + 1
    for (int slot = 0; slot < game->CountMapLabels(); ++slot) {
      const KWTCMapLabel& label = game->mapLabels[slot];
      if (!label.IsUsed() || label.victory != 1) continue;
      const KWTCBuilding* building = game->FindBuildingAt(label.column, label.row);
      EXPECT_NE(building, nullptr) << label.text << " at (" << +label.column << ", " << +label.row << ")";
      if (building != nullptr) owners.push_back(building->owner);
    }
    for (int c = 0; c < kCountryCount; ++c) {
      if (game->countries[c].participation == kCountryAbsent) continue;
      bool toTake = false;
      for (int owner : owners) toTake = toTake || owner == 0 || !game->IsAllied(c, owner - 1);
      EXPECT_TRUE(toTake) << game->countries[c].name;
    }
  });
}

TEST_F(MapStart, TheCampaignFirstMapIsFoundInTheMapList) {
  // maplist.dat: record size 68, then {map name, file}.
  std::string list(4, '\0');
  list[0] = 68;
  KWTCMapListEntry entry{};
  std::strcpy(entry.mapName, "試験の地図");
  std::strcpy(entry.fileName, "fixture.map");
  list.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  folder.Write("maplist.dat", list);
  WriteMap(SmallMap());
  game->progress->gameKind = kGameKindCampaign;

  EXPECT_FALSE(game->LoadCampaignFirstMap(2, "ない地図"));
  ASSERT_TRUE(game->LoadCampaignFirstMap(2, "試験の地図"));
  EXPECT_EQ(game->GetCampaignSide(), 1);
  // The side's own troops of the first map are read.
  EXPECT_EQ(game->GetTroopCount(1), 1);
  EXPECT_EQ(+game->countries[1].participation, kCountryUserPlayed);
}

TEST_F(MapStart, LabelsFillTwoHundredSlotsAndTheNextIsRefused) {
  game->ClearMapLabels();
  KWTCMapLabel label{};
  std::strcpy(label.text, "地点");
  for (int i = 0; i < kMapLabelCount; ++i) ASSERT_EQ(game->AddMapLabel(label), i);
  EXPECT_EQ(game->AddMapLabel(label), -1);
  EXPECT_EQ(game->CountMapLabels(), kMapLabelCount);

  // A freed slot is the next one taken; the count is the highest used slot + 1.
  game->mapLabels[5] = KWTCMapLabel{};
  EXPECT_FALSE(game->IsMapLabelUsed(5));
  EXPECT_FALSE(game->IsMapLabelUsed(kMapLabelCount));
  EXPECT_FALSE(game->IsMapLabelUsed(-1));
  EXPECT_EQ(game->AddMapLabel(label), 5);
  game->ClearMapLabels();
  EXPECT_EQ(game->CountMapLabels(), 0);
  game->mapLabels[9] = label;
  EXPECT_EQ(game->CountMapLabels(), 10);
}

TEST_F(MapStart, TheMapTextCopyEndsEveryField) {
  EXPECT_FALSE(game->HasMapText());
  std::memset(game->mapText.get(), 'x', sizeof(KWTCMapText));
  EXPECT_TRUE(game->HasMapText());
  KWTCMapText copy{};
  game->GetMapTextCopy(copy);
  const auto* bytes = reinterpret_cast<const char*>(&copy);
  for (const KWTCMapTextField& field : kMapTextFields) {
    EXPECT_EQ(std::strlen(bytes + field.offset), field.size - 1) << field.key;
  }
  // Only the screens' fields count as map text.
  std::memset(game->mapText.get(), 0, sizeof(KWTCMapText));
  std::strcpy(game->mapText->caption, "見出し");
  EXPECT_FALSE(game->HasMapText());
  std::strcpy(game->mapText->text5730, "本文");
  EXPECT_TRUE(game->HasMapText());
}

// A hook that answers from a script and counts what it was asked.
class ScriptedHook : public KWTCPreGameHook {
 public:
  std::vector<int> operationAnswers;
  std::vector<int> setupAnswers;
  bool betweenMaps = false;
  int mapDetails = 0, operations = 0, setups = 0, leaves = 0;

  void ShowMapDetails(KWTCGameData&) override { ++mapDetails; }
  int ShowOperationDetails(KWTCGameData&, bool& between) override {
    between = betweenMaps;
    return operationAnswers[static_cast<std::size_t>(operations++)];
  }
  int ShowMapSetup(KWTCGameData&, int mode) override {
    EXPECT_EQ(mode, kMapSetupModeNewGame);
    return setupAnswers[static_cast<std::size_t>(setups++)];
  }
  void LeaveToTitle(KWTCGameData&) override { ++leaves; }
};

TEST_F(MapStart, ThePreGameScreensDecideTheStart) {
  // Headless every screen goes on.
  EXPECT_TRUE(game->RunPreGameDialogs());

  struct Case {
    const char* name;
    int gameKind;
    bool betweenMaps;
    std::vector<int> operationAnswers, setupAnswers;
    bool starts;
    int operations, setups, leaves;
  };
  const std::vector<Case> cases = {
      {"set-up cancelled, then started", kGameKindSingleMap, false, {0, 0}, {0, 1}, true, 2, 2, 0},
      {"back to the title", kGameKindSingleMap, false, {2}, {}, false, 1, 0, 1},
      {"campaign game loaded", kGameKindCampaign, false, {1}, {}, true, 1, 0, 0},
      {"loaded between maps", kGameKindCampaign, true, {1, 0}, {1}, true, 2, 1, 0},
      {"single map loaded", kGameKindSingleMap, false, {1, 5}, {}, false, 2, 0, 1},
  };
  for (const Case& c : cases) {
    ScriptedHook hook;
    hook.operationAnswers = c.operationAnswers;
    hook.setupAnswers = c.setupAnswers;
    hook.betweenMaps = c.betweenMaps;
    game->preGameHook = &hook;
    game->progress->gameKind = static_cast<std::uint16_t>(c.gameKind);
    EXPECT_EQ(game->RunPreGameDialogs(), c.starts) << c.name;
    EXPECT_EQ(hook.mapDetails, 1) << c.name;
    EXPECT_EQ(hook.operations, c.operations) << c.name;
    EXPECT_EQ(hook.setups, c.setups) << c.name;
    EXPECT_EQ(hook.leaves, c.leaves) << c.name;
  }
  game->preGameHook = nullptr;
}

using TitlePort = test_support::WindowScreenPort;

TEST_F(MapStart, BackToTheTitleAbandonsAMapGameThatIsRunning) {
  TitlePort port;
  ASSERT_NE(port.GetMainWindow(), nullptr);
  for (const bool running : {false, true}) {
    ScriptedHook hook;
    hook.operationAnswers = {kOperationDetailsToTitle};
    game->preGameHook = &hook;
    game->mapGameRunning = running ? 1 : 0;
    EXPECT_FALSE(game->RunPreGameDialogs());
    EXPECT_EQ(port.TakePosted(), running ? std::vector<UINT>{KWTM_AbortSession} : std::vector<UINT>{}) << running;
  }
  game->mapGameRunning = 0;
  game->preGameHook = nullptr;
}

}  // namespace

// Producible lists at the map start, on weapons and production types built in code.
TEST(MapStartProducibleList, NewestOfATypeComesFirstAndUndatedWeaponsAreListed) {
  small_game::SmallGame fixture;
  KWTCGameData& game = *fixture.game;
  fixture.AddWeapon(small_game::ProductionWeapon(10, 1, 4));
  fixture.AddWeapon(small_game::ProductionWeapon(11, 1, 4));
  fixture.AddWeapon(small_game::ProductionWeapon(12, 1, 4));
  fixture.AddWeapon(small_game::ProductionWeapon(20, 1, 5));
  fixture.AddWeapon(small_game::ProductionWeapon(30, kLayerGround, 9));
  auto type = small_game::MakeProductType("試験");
  small_game::AddDated(*type, 10, 1940, 3);
  small_game::AddDated(*type, 11, 1941, 3);
  small_game::AddDated(*type, 12, 1942, 3, 1);  // to be developed in a campaign
  small_game::AddDated(*type, 20, 1944, 1);     // not yet
  type->AddWeapon(30);                          // no dated entry: always there
  game.productTypes.push_back(*type);
  game.mapHeader.startYear = 1943;
  game.mapHeader.startMonth = 1;
  game.mapHeader.startDay = 1;
  game.countries[0].participation = kCountryComputerPlayed;

  game.BuildProducibleList(0);
  const KWTCProducibleList& list = game.GetProducibleList(0);
  EXPECT_EQ(list.Get(0, 0), 12 + 1);
  EXPECT_EQ(list.Get(0, 1), 11 + 1);
  EXPECT_EQ(list.Get(0, 2), 10 + 1);
  EXPECT_EQ(list.Get(0, 3), 0);
  EXPECT_EQ(list.Get(1, 0), 30 + 1);

  // The campaign side's own production type leaves developed weapons to the campaign.
  game.progress->gameKind = kGameKindCampaign;
  game.campaignId = 1;
  game.BuildProducibleList(0);
  EXPECT_EQ(game.GetProducibleList(0).Get(0, 0), 11 + 1);

  // A production type that does not exist is refused.
  game.countries[0].productionType = 3;
  game.mapFile = "map\\x.map";
  try {
    game.BuildProducibleList(0);
    ADD_FAILURE() << "no error";
  } catch (tqCDataFileError* error) {
    EXPECT_NE(error->GetMessage().find("3"), std::string::npos);
    delete error;
  }
}
