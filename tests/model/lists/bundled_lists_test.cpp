// The bundled lists and small data files load from the compiled program folder with believable contents.
#include <gtest/gtest.h>

#include <string>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/lists/general.h"
#include "model/scenario/map_list.h"
#include "model/weapons/weapon.h"
#include "platform/host_path.h"
#include "platform/message_box.h"

namespace {

// Loads the real data files through the game state and checks sizes, ranges and links between
// lists. Each test gets a fresh game; the fixture points the program folder at the bundled data
// and discards message boxes left from before. After the test no box may have been shown, so a
// loader's warning fails a test whose own checks passed.
class BundledLists : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(HALVORAN_GAME_DIR "/");
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
    // The folder is global to the process, so it is reset for the tests that follow.
    platform::SetProgramFolder("");
  }

  KWTCGameHolder holder_;
  // Must stay declared after holder_, since members are initialised in order and this one refers
  // into the holder.
  KWTCGameState& game_ = holder_.State();
};

}  // namespace

TEST_F(BundledLists, AnthemsWeatherGeneralsAndHistory) {
  game_.LoadAnthems();
  EXPECT_GE(game_.anthemFiles.size(), 6u);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  for (const std::string& file : game_.anthemFiles) EXPECT_EQ(file.rfind("bgm\\", 0), 0u) << file;

  game_.LoadWeather();
  for (int climate = 0; climate < kClimateCount; ++climate) {
    for (int row = 0; row < kWeatherRowsPerClimate; ++row) {
      int sum = 0;
      for (int column = 0; column < kWeatherColumns; ++column)
        sum += game_.weatherTable.GetPercent(climate, row, column);
      // A row of percentages may add up to less than 100 but never to more.
      EXPECT_GT(sum, 50) << climate << "/" << row;
      EXPECT_LE(sum, 100) << climate << "/" << row;
    }
  }

  game_.LoadGenerals();
  // Every index the generals window's army ranges name, 0-299, holds a general.
  EXPECT_EQ(game_.generals.size(), 300u);
  for (const KWTCGeneral& general : game_.generals) {
    EXPECT_NE(general.name[0], '\0');
    EXPECT_NE(general.rank[0], '\0');
    EXPECT_NE(general.battleRecord[0], '\0');
  }

  KWTCHistory history;
  history.Load();
  EXPECT_GE(history.GetEntries().size(), 40u);
  std::int32_t previous = 0;
  for (const KWTCHistoryEntry& entry : history.GetEntries()) {
    // Date keys are decimal year, month and day, so 19370101 is 1 January 1937 and comparing the
    // numbers compares the dates.
    EXPECT_GE(entry.dateKey, 19370101);
    EXPECT_LE(entry.dateKey, 19451231);
    // Entries must be in date order; several may share one day.
    EXPECT_GE(entry.dateKey, previous);
    previous = entry.dateKey;
  }
  std::vector<std::int32_t> keys;
  // Both ends of the range are included, or a range of one day would find nothing.
  history.CollectDates(19411208, 19411208, keys);
  EXPECT_EQ(keys.size(), 1u);
}

TEST_F(BundledLists, ShipNamesBelongToShipWeapons) {
  game_.LoadArms();
  game_.LoadWeapons();
  KWTCShipNameList& names = game_.shipNames;
  names.Load();
  EXPECT_GE(names.GetEntries().size(), 150u);
  for (const KWTCShipName& entry : names.GetEntries()) {
    // Stops here on an unknown id, before GetWeapon is asked for it.
    ASSERT_TRUE(game_.HasWeapon(entry.weaponId)) << entry.weaponId;
    EXPECT_GE(game_.GetWeapon(entry.weaponId).GetLayer(), 4) << entry.weaponId;
  }
  const KWTCWeapon& destroyer = game_.GetWeapon(names.GetEntries()[0].weaponId);
  // Holds for a fresh game, where the first entry is also the first name listed for its weapon.
  EXPECT_EQ(game_.MakeTroopName(destroyer, true), std::string(names.GetEntries()[0].name));
}

TEST_F(BundledLists, EveryWeaponHasItsOwnBattleRecord) {
  game_.LoadArms();
  game_.LoadWeapons();
  // Comes after the arms and weapons, as the loader is handed the game that holds them.
  game_.realFightUnits.Load(0, &game_);
  // Only weapons listed in unitdata.dat have a motion type; a made-up record has none.
  for (const KWTCWeapon& weapon : game_.weapons) {
    const KWTCRealFightUnit& unit = game_.realFightUnits.GetRecord(weapon.id);
    EXPECT_EQ(unit.weaponId, weapon.id);
    EXPECT_NE(unit.motionType, 0) << weapon.id;
  }
}

TEST_F(BundledLists, ColoursAndMapLists) {
  KWTCCustomColors colors;
  colors.Load(HALVORAN_GAME_DIR "/");
  for (int i = 0; i < kCustomColorCount; ++i) {
    EXPECT_EQ(colors.GetEntry(i).hue, KWTCCustomColors::GetDefault(i).hue) << i;
  }
  KWTCMapList maps;
  EXPECT_TRUE(maps.Load());
  std::vector<std::string> cleared;
  // The contents are not checked; what counts is that loading shows no message box, which TearDown
  // verifies.
  game_.LoadClearedMaps(cleared);
}
