// The developer's placement dialog run modally and clicked like a player: the weapons that can stand on the
// cell, the placement, and the refusals that leave it open.
#include "windows/place_weapon_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/map/map_cell.h"
#include "tests/windows/production_test_support.h"

namespace {

using namespace production_testing;
using Dialog = KWTCPlaceWeaponDialog;
using Ids = std::vector<std::int32_t>;

constexpr int kCamp = 2;
constexpr int kSeaColumn = 6;
constexpr int kSeaRow = 4;
constexpr int kSeaMove = 16;
constexpr int kGroundColumn = 5;
constexpr int kGroundRow = 4;

// The production game with a sea cell whose terrain only the ship's movement type enters, and camp 2 taking
// part with room for two troops.
class PlacementScreen : public ProductionScreen {
 public:
  PlacementScreen() {
    g.TakePart({.country = kCamp, .troopLimit = 2});
    g.SetTerrain(kSeaColumn, kSeaRow, passage_test::kSea);
    KWTCTerrain& sea = g.Terrain(passage_test::kSea);
    for (std::uint8_t& cost : sea.moveCosts) cost = 0;
    sea.moveCosts[kSeaMove] = 1;
    g.Terrain(passage_test::kPlain).moveCosts[kSeaMove] = 0;
  }
  void OpenAt(int column, int row) { OpenDialog<Dialog>(column, row, kCamp); }
};

}  // namespace

TEST(PlaceWeaponDialog, ListsTheWeaponsInTheGameThatCanEnterTheCellInIdOrder) {
  struct Case {
    const char* what;
    int column, row;
    Ids listed;
  };
  // Not in production is never listed; the producible bit and the camp's lists do not count.
  const Case cases[] = {
      {"land", kGroundColumn, kGroundRow, {kInfantry, kTank, kFighter, kRetired, kSeaplane}},
      {"sea", kSeaColumn, kSeaRow, {kDestroyer}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacementScreen s;
    s.OpenAt(c.column, c.row);
    EXPECT_EQ(s.WeaponIds(), c.listed);
  }

  // A cell no movement type enters lists nothing, and OK asks for a weapon.
  PlacementScreen s;
  for (std::uint8_t& cost : s.g.Terrain(passage_test::kSea).moveCosts) cost = 0;
  s.OpenAt(kSeaColumn, kSeaRow);
  EXPECT_EQ(s.WeaponIds(), Ids{});
  s.Click(Dialog::kOk);
  EXPECT_EQ(s.Warnings(), std::vector<std::string>{"配置する兵器を選択してください。"});
  EXPECT_TRUE(s.run.running);
}

TEST(PlaceWeaponDialog, PlacesAFullTroopFreeOfChargeOrSaysItCouldNot) {
  PlacementScreen s;
  const int moneyBefore = s.g.State().GetCountry(kCamp).money;
  s.g.AddTroop({.country = kCamp, .weapon = kInfantry, .column = 0, .row = 5});
  s.g.AddTroop({.country = kUser, .weapon = kTank, .column = kGroundColumn, .row = kGroundRow});
  s.OpenAt(kGroundColumn, kGroundRow);

  // The ground layer is taken: refused, and the dialog stays.
  s.ClickRow(Dialog::kWeaponList, 0);
  s.Click(Dialog::kOk);
  EXPECT_EQ(s.Warnings(), std::vector<std::string>{"この地点に兵器を配置することができませんでした。"});
  EXPECT_TRUE(s.run.running);

  // The fighter flies above it: placed by a double-click with all its machines.
  s.ClickRow(Dialog::kWeaponList, 2, true);
  EXPECT_FALSE(s.run.running);
  EXPECT_EQ(s.Result(), 1);
  KWTCOccupantEntry placed{};
  ASSERT_TRUE(s.g.State().GetOccupant(kGroundColumn, kGroundRow, 1, placed));
  EXPECT_EQ(placed.country, kCamp);
  const KWTCTroopRecord& fighter = s.g.State().GetTroopRecord(kCamp, placed.troop);
  EXPECT_EQ(static_cast<int>(fighter.weapon), kFighter);
  EXPECT_EQ(fighter.CountUnits(), 3);
  EXPECT_EQ(static_cast<int>(s.g.State().GetCountry(kCamp).money), moneyBefore);

  // Now at its troop limit of two: refused.
  PlacementScreen full;
  full.g.AddTroop({.country = kCamp, .weapon = kInfantry, .column = 0, .row = 5});
  full.g.AddTroop({.country = kCamp, .weapon = kInfantry, .column = 1, .row = 5});
  full.OpenAt(kGroundColumn, kGroundRow);
  full.ClickRow(Dialog::kWeaponList, 0);
  full.Click(Dialog::kOk);
  EXPECT_EQ(full.Warnings(), std::vector<std::string>{"この地点に兵器を配置することができませんでした。"});
  full.Click(Dialog::kCancel);
  EXPECT_EQ(full.Result(), 0);
  EXPECT_EQ(full.g.State().CountTroops(kCamp), 2);
}
