// Sight: the sight map's layers and alliance masks, both recomputations against a literal walk, concealment and
// spotters, troops aboard, fog off and the sight-limit bits.
#include "model/sight/sight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/sight/sight_map.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "tests/model/support/scenes.h"
#include "tests/model/support/small_game.h"

using small_game::MapLandWeapon;
using small_game::MapPlane;
using small_game::MapShip;

using namespace passage_test;

namespace {

// Builds small maps in memory, has the model work out which cells each camp sees, and checks the
// stored bits and the troop visibility answers. Two helpers reach the same results by brute force
// over the whole map, and the random test holds the model to them. The other tests pin single
// rules with hand-placed troops and buildings. Camps and their alliances are entered before a
// sight map is made. Filling a layer by hand takes cell sight out of the question, so that only
// concealment decides. Rule switches are overridden by local objects, so a changed rule lasts
// until the enclosing block ends.
constexpr int kScoutId = 20;
constexpr int kHiddenId = 21;  // second concealment radius 2
constexpr int kCoverId = 22;   // third concealment radius 2 (cover only)
constexpr int kFirstId = 23;   // first concealment radius 1

// What the literal rules mark: every cell of the map within each source's range, found by the
// distance of every cell.
std::vector<std::uint16_t> LiteralSight(const KWTCGameState& game) {
  // The result holds one 16-bit mask per cell and layer, laid out layer by layer and row by row.
  // On a 13 by 11 map, layer 3, row 2, column 4 is entry (3 * 11 + 2) * 13 + 4 = 459.
  // ExpectSightEquals reads it with the same formula, so the two must change together.
  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  const bool sixLayers = IsRuleSwitchOn(kRuleSixSightLayers);
  std::vector<std::uint16_t> masks(static_cast<std::size_t>(width * height * kSightLayerCount), 0);
  auto mark = [&](int country, int column, int row, int layer, int range) {
    // With the six-layer rule off, marks of any layer land in layer 0 and the other five stay
    // zero. The comparison needs those zeros, because it reads the raw bits of all six layers in
    // both modes.
    const int used = sixLayers ? layer : 0;
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        if (GetHexDistance(column, row, c, r) <= range) {
          // The marks are joined by OR, so several camps can hold the same cell. The ninth troop
          // table, slot 8, gives 0x100, which would not fit in eight bits.
          masks[static_cast<std::size_t>((used * height + r) * width + c)] |= static_cast<std::uint16_t>(1u << country);
        }
      }
    }
  };
  // Weather 0 and 1 count as fair. From 2 up, building ranges are halved below.
  const bool fair = game.progress->weather <= 1;
  for (const KWTCBuilding& building : game.buildings) {
    // The owner is stored plus one, with 0 for nobody, so this check must come before owner - 1 is
    // used as a shift: an unowned building would otherwise shift by -1.
    if (building.owner == 0 || building.destroyed == 1) continue;
    for (int layer = 0; layer < kSightLayerCount; ++layer) {
      int range = game.terrains[building.kind].layerValues[layer];
      if (!fair) range /= 2;
      // The minimum of one ring is applied after the halving. A value of 5 in bad weather becomes
      // 2, while 1 becomes 0 and is raised to 1 again, so an owned, intact building marks at least
      // its own cell and the neighbours.
      mark(building.owner - 1, building.column, building.row, layer, std::max(range, 1));
    }
  }
  // The loop takes in the troop tables beyond the playable camps as well, so the civilians' troops
  // also leave their raw bit.
  for (int slot = 0; slot < kTroopTableCount; ++slot) {
    for (int index = 0; index < game.GetTroopCount(slot); ++index) {
      const KWTCTroop& troop = game.GetTroop(slot, index);
      // One set bit out of 0x404a is enough to leave a troop out, even when it counts as being on
      // the map.
      if (!troop.IsOnMap() || (troop.flags & 0x404a) != 0) continue;
      for (int layer = 0; layer < kSightLayerCount; ++layer) {
        // The range is asked from the model itself, once per layer. The walk therefore checks
        // which cells get marked, not how a troop's range is worked out. No minimum is applied
        // here, unlike for buildings.
        mark(slot, troop.column, troop.row, layer, troop.GetSightRange(layer, &game));
      }
    }
  }
  return masks;
}

// Compares raw bits and not the allied view, so a mark stored under the wrong camp shows up even
// when the two camps are allied.
void ExpectSightEquals(const KWTCGameState& game, const std::vector<std::uint16_t>& want, const char* what) {
  const int width = game.mapHeader.width;
  const int height = game.mapHeader.height;
  int mismatches = 0;
  for (int layer = 0; layer < kSightLayerCount; ++layer) {
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        for (int country = 0; country < kTroopTableCount; ++country) {
          const bool expected =
              (want[static_cast<std::size_t>((layer * height + row) * width + column)] >> country) & 1;
          // The counter is raised only on a difference, because && stops at an equal bit. The
          // first five differences are printed, and the later ones still count for the total
          // checked at the end.
          if (game.sightMap->TestRaw(country, column, row, layer) != expected && ++mismatches <= 5) {
            ADD_FAILURE() << what << ": layer " << layer << " cell " << column << "," << row << " country " << country;
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << what;
}

// The literal visibility rule, its spotter search walking every cell of the map.
bool LiteralSeen(const KWTCGameState& game, int viewer, int country, int troop, int column, int row) {
  // Allies and a map without fog are settled first, so neither the cell's sight nor concealment
  // matters to them.
  if (!IsRuleSwitchOn(kRuleFogOfWar) || game.IsAllied(viewer, country)) return true;
  const KWTCWeapon& weapon = game.GetWeapon(game.GetTroop(country, troop).weapon);
  const int layer = weapon.layer;
  // Cell sight comes before concealment: a spotter cannot help if the viewer's side has no mark on
  // the cell in the layer of the troop's weapon.
  if (!game.sightMap->Test(viewer, column, row, layer)) return false;
  int radius = 0;
  // The radii are tried in order and the first one above zero is taken, even if a later one is
  // larger. A weapon with a first radius of 1 and a second of 3 is concealed with radius 1.
  if (weapon.concealmentRadius1 > 0) {
    radius = weapon.concealmentRadius1;
  } else if (weapon.concealmentRadius2 > 0) {
    radius = weapon.concealmentRadius2;
  } else if (IsRuleSwitchOn(kRuleCoverConcealment) && weapon.concealmentRadius3 > 0 &&
             (game.terrains[game.FindCell(column, row)->GetEffectiveTerrain()].flags & 0x01) != 0) {
    // Cover is judged by the terrain of the cell passed in, which need not be the cell the troop
    // stands on.
    radius = weapon.concealmentRadius3;
  }
  // A radius of 0 means the troop is not concealed, so the marked cell alone is enough.
  if (radius == 0) return true;
  // A spotter must be on the viewer's side and not on the side of the concealed troop. A camp
  // allied with both therefore never gives the troop away.
  auto spots = [&](int spotter) { return !game.IsAllied(country, spotter) && game.IsAllied(viewer, spotter); };
  for (int r = 0; r < game.mapHeader.height; ++r) {
    for (int c = 0; c < game.mapHeader.width; ++c) {
      const int ring = GetHexDistance(column, row, c, r);
      // Two limits hold at once: the spotter must stand within the concealment radius, and its own
      // range must reach the troop. With radius 2, a spotter two rings away needs a range of at
      // least 2, and one three rings away fails whatever its range.
      if (ring > radius) continue;
      std::vector<KWTCOccupantEntry> troops;
      game.ListTroopsAt(c, r, troops);
      for (const KWTCOccupantEntry& entry : troops) {
        if (spots(entry.country) && game.GetTroop(entry.country, entry.troop).GetSightRange(layer, &game) >= ring) {
          return true;
        }
      }
      const KWTCBuilding* building = game.FindBuildingAt(c, r);
      if (building == nullptr || building->owner == 0 || building->destroyed == 1 || !spots(building->owner - 1)) {
        continue;
      }
      const std::uint8_t* values = game.terrains[building->kind].layerValues;
      // With the layers shared there is no single layer to ask for, so the largest of the
      // building's six values counts.
      const int value = IsRuleSwitchOn(kRuleSixSightLayers) ? values[layer] : *std::max_element(values, values + 6);
      // Neither the halving for weather nor the minimum of one ring applies to spotting. A value
      // of 0 spots only in the building's own cell, where the ring is 0.
      if (value >= ring) return true;
    }
  }
  return false;
}

// A 13 × 11 map with random buildings and troops of all nine slots, some not standing on the map.
void FillRandomMap(small_game::SmallGame& map, std::mt19937& random) {
  // Draws from 0 to bound - 1. The output of mt19937 is fixed by the standard for a given seed,
  // while the standard distributions may differ between libraries, so a plain remainder keeps the
  // draws repeatable.
  auto draw = [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int country = 0; country < kCountryCount; ++country) {
    // The alliance bits are drawn for each camp apart, so one camp may name another that does not
    // name it back.
    map.TakePart({.country = country, .allies = static_cast<std::uint8_t>(draw(256)), .troopLimit = 250});
  }
  map.Terrain(kForest).flags = kTerrainFlagCover;
  for (int kind : {kCapital, kFactory, kPort}) {
    for (std::uint8_t& value : map.Terrain(kind).layerValues) value = static_cast<std::uint8_t>(draw(5));
  }
  for (int n = 0; n < 12; ++n) {
    const int kinds[] = {kCapital, kFactory, kPort};
    const int column = draw(13);
    const int row = draw(11);
    // A taken cell is skipped and not drawn again, so a map can end up with fewer than twelve
    // buildings.
    if (map.Occupancy(column, row).building != 0) continue;
    // The owner comes out as 0 to 9: 0 is nobody, 1 to 8 are the camps of slots 0 to 7, and 9 is
    // slot 8, the civilians.
    const int building =
        map.AddBuilding({.kind = kinds[draw(3)], .owner = (draw(10) - 1) + 1, .column = column, .row = row});
    if (draw(5) == 0) map.Building(building).destroyed = 1;
  }
  for (int n = 0; n < 20; ++n) {
    const int column = draw(13);
    const int row = draw(11);
    // Cells with a building keep their terrain, since the buildings' sight is looked up by kind in
    // the terrain table.
    if (map.Occupancy(column, row).building == 0) map.SetTerrain(column, row, kForest);
  }
  const int weapons[] = {kScoutId, kHiddenId, kCoverId, kFirstId};
  for (int id : weapons) {
    const int layer = draw(6);
    // The layer is drawn first and decides the sort of weapon: planes for 0 to 2, land weapons on
    // the ground layer, ships for the rest. Two weapons may share a layer.
    KWTCWeapon& weapon = map.AddWeapon(layer <= 2              ? MapPlane(id, layer)
                                       : layer == kLayerGround ? MapLandWeapon(id)
                                                               : MapShip(id, layer));
    for (std::uint8_t& range : weapon.searchRanges) range = static_cast<std::uint8_t>(draw(6));
  }
  map.Weapon(kHiddenId).concealmentRadius2 = 2;
  map.Weapon(kCoverId).concealmentRadius3 = 2;
  map.Weapon(kFirstId).concealmentRadius1 = 1;
  map.Weapon(kFirstId).concealmentRadius2 = 3;  // the first radius wins
  for (int n = 0; n < 45; ++n) {
    const int country = draw(kTroopTableCount);
    const int weapon = weapons[draw(4)];
    const int column = draw(13);
    const int row = draw(11);
    // A layer of a cell takes one troop, so a clash is dropped and the map may hold fewer than 45
    // troops. Troops in different layers can still share a cell.
    if (map.State().IsLayerOccupied(column, row, map.Weapon(weapon).layer)) continue;
    const int troop =
        map.AddTroop({.country = country, .weapon = weapon, .column = column, .row = row, .loadArms = false});
    // The state is written straight into the record after the troop was placed, so the placing
    // itself is not undone. Five of the twelve rolls change something, and the other seven leave
    // an ordinary standing troop.
    KWTCTroop& record = map.Troop(country, troop);
    const int roll = draw(12);
    if (roll == 0) record.flags = kTroopAboard;
    if (roll == 1) record.flags = kTroopInProduction;
    if (roll == 2) record.flags = kTroopStored;
    if (roll == 3) record.offMap = 2;
    if (roll == 4) record.sightLimitBits = 0x10;
  }
}

}  // namespace

TEST(SightMap, RuleFourOffSharesOneLayer) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  {
    // The override has to be in force before the sight map is made and while it is asked. It ends
    // with this block, and the second half of the test relies on the six layers being back.
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleSixSightLayers, 0);
    KWTCSightMap& sight = map.MakeSightMap();
    sight.Set(0, 3, 4, 5);
    EXPECT_TRUE(sight.Test(0, 3, 4, 2));
    EXPECT_TRUE(sight.TestLayers(0, 3, 4, 0x01));
    EXPECT_TRUE(sight.TestRaw(0, 3, 4, 0));
    EXPECT_FALSE(sight.TestRaw(0, 3, 4, 5));  // stored in layer 0 only
    // Clearing layer 3 removes a mark that was set through layer 5, because both numbers lead to
    // the one shared layer.
    sight.ClearLayer(3);
    EXPECT_FALSE(sight.Test(0, 3, 4, 5));
  }
  KWTCSightMap& sight = map.MakeSightMap();
  sight.Set(0, 3, 4, 5);
  EXPECT_FALSE(sight.Test(0, 3, 4, 2));
  EXPECT_TRUE(sight.Test(0, 3, 4, 5));
  // One marked layer out of the mask is enough: 0x24 names layers 2 and 5, and only 5 is marked.
  // The mask 0x1f names layers 0 to 4 and misses it.
  EXPECT_TRUE(sight.TestLayers(0, 3, 4, 0x24));
  EXPECT_FALSE(sight.TestLayers(0, 3, 4, 0x1f));
}

TEST(SightMap, CampsSeeThroughTheirAlliesMarks) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .allies = 0x04, .troopLimit = 250});  // allied with 2
  map.TakePart({.country = 1, .troopLimit = 250});
  map.TakePart({.country = 2, .allies = 0x01, .troopLimit = 250});
  map.State().countries[3].allianceMask = 0x08;  // not taking part: its bit is still its mask
  KWTCSightMap& sight = map.MakeSightMap();
  sight.Set(2, 1, 1, 3);
  sight.Set(8, 2, 2, 3);                // the civilians' bit
  EXPECT_TRUE(sight.Test(0, 1, 1, 3));  // through the ally
  EXPECT_TRUE(sight.Test(2, 1, 1, 3));
  EXPECT_FALSE(sight.Test(1, 1, 1, 3));
  EXPECT_FALSE(sight.TestRaw(0, 1, 1, 3));  // the raw bit is the country's own
  EXPECT_FALSE(sight.Test(8, 2, 2, 3));     // the civilians see nothing
  EXPECT_TRUE(sight.TestRaw(8, 2, 2, 3));
  // A column off the map and a layer past the last one answer false, so callers may ask about
  // neighbours at the map's edge.
  EXPECT_FALSE(sight.Test(0, -1, 1, 3));
  EXPECT_FALSE(sight.Test(0, 1, 1, 6));

  sight.Set(0, 4, 4, 1);
  // Only camp 0's own bits survive, and even the marks of its ally 2 are dropped. The raw test
  // shows this, since the allied view would mix the two.
  sight.KeepCountry(0);
  EXPECT_TRUE(sight.TestRaw(0, 4, 4, 1));
  EXPECT_FALSE(sight.TestRaw(2, 1, 1, 3));
  // Filling marks the layer for slots that take no part as well, here slot 7, and leaves the
  // layers beside it alone.
  sight.FillLayer(4);
  EXPECT_TRUE(sight.Test(1, 9, 9, 4));
  EXPECT_TRUE(sight.TestRaw(7, 0, 0, 4));
  EXPECT_FALSE(sight.Test(1, 9, 9, 3));
}

TEST(SightMap, RowExportPacksTheRawBitsAndZeroesWhatLiesOffTheMap) {
  // 13 columns: the last byte of a row is partly used.
  small_game::SmallGame map({.width = 13, .height = 4});
  map.TakePart({.country = 0, .allies = 0x02});
  map.TakePart({.country = 1, .allies = 0x01});
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleSixSightLayers, 1);
  KWTCSightMap sight(map.State());
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) {
    // The slots run to 15, past the troop tables, so that all sixteen bits of a mask come into
    // play. Which marks are drawn does not matter, as the expected bits are read back with
    // TestRaw.
    sight.Set(static_cast<int>(random() % 16), static_cast<int>(random() % 13), static_cast<int>(random() % 4),
              static_cast<int>(random() % kSightLayerCount));
  }
  struct Case {
    int country, row, layer, columns;
  };
  // The first six cases are valid rows: full width, a whole byte, five columns and twenty columns
  // on a map of thirteen. The last six each put the row, layer or camp just outside its range and
  // expect zero bytes.
  const std::vector<Case> cases = {{0, 0, 0, 13},  {1, 3, 5, 13}, {15, 2, 3, 13}, {8, 1, 2, 8},
                                   {0, 1, 4, 5},   {1, 2, 1, 20}, {0, -1, 0, 13}, {0, 4, 0, 13},
                                   {0, 0, -1, 13}, {0, 0, 6, 13}, {16, 0, 0, 13}, {-1, 0, 0, 13}};
  for (const Case& c : cases) {
    // The filler 0xAA tells a byte that was written as zero from one that was never touched.
    std::vector<std::uint8_t> out(8, 0xAA);
    sight.ExportRowBits(c.country, c.row, c.layer, c.columns, out.data());
    // The count is rounded up to whole bytes: 5 columns take one byte, 13 take two and 20 take
    // three.
    const std::size_t bytes = static_cast<std::size_t>((c.columns + 7) / 8);
    for (int column = 0; column < static_cast<int>(bytes) * 8; ++column) {
      // Bits past the asked columns must be zero even where the map has a mark. With five columns,
      // bits 5 to 7 of the byte stay clear.
      const bool stored = column < c.columns && sight.TestRaw(c.country, column, c.row, c.layer);
      // The lowest bit of a byte is its leftmost column, so column 11 is bit 3 of byte 1.
      EXPECT_EQ((out[static_cast<std::size_t>(column / 8)] >> (column % 8) & 1) != 0, stored)
          << "country " << c.country << " row " << c.row << " layer " << c.layer << " column " << column;
    }
    // Nothing written past the row's bytes.
    for (std::size_t i = bytes; i < out.size(); ++i) EXPECT_EQ(out[i], 0xAA);
  }
}

TEST(Sight, RecomputeMatchesTheLiteralWalkOnRandomMaps) {
  struct Case {
    bool sixLayers;
    int weather;
    int hour;
  };
  // The cases cover both layer modes, with fair and bad weather and with day and night hours. Each
  // runs on two maps.
  const std::vector<Case> cases = {{true, 0, 12}, {true, 3, 12}, {true, 0, 22}, {false, 0, 12}, {false, 2, 1}};
  // One generator serves all the rounds, so each round gets another map. Adding a draw anywhere
  // changes the maps that follow it.
  std::mt19937 random(1234);
  int concealedOutcomes[2] = {0, 0};  // concealed troops of other camps hidden / seen
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {
      KWTCRuleSwitchOverride rules;
      rules.Set(kRuleSixSightLayers, c.sixLayers ? 1 : 0);
      small_game::SmallGame map{{.width = 13, .height = 11, .setUp = PlainMap}};
      FillRandomMap(map, random);
      map.State().progress->weather = static_cast<std::uint8_t>(c.weather);
      map.State().progress->date.Set(1942, 6, 1, c.hour);
      map.MakeSightMap();
      map.State().RecomputeSight();
      ExpectSightEquals(map.State(), LiteralSight(map.State()), "recompute");

      // The visibility rule against the literal spotter search, from random cells.
      for (int country = 0; country < kTroopTableCount; ++country) {
        for (int troop = 0; troop < map.State().GetTroopCount(country); ++troop) {
          // The cell is drawn apart from the troop's place, as the method answers whether the
          // troop would be seen if it stood there. This also tries terrain and spotters the troop
          // itself never meets.
          const int column = static_cast<int>(random() % 13);
          const int row = static_cast<int>(random() % 11);
          // Any weapon but the scout's has a concealment radius. For the cover weapon it counts
          // only on covering terrain, so some of these troops are in fact plainly seen.
          const bool concealed = map.Troop(country, troop).weapon != kScoutId;
          for (int viewer = 0; viewer < kCountryCount; ++viewer) {
            const bool seen = map.State().IsTroopSeenAt(viewer, country, troop, column, row);
            EXPECT_EQ(seen, LiteralSeen(map.State(), viewer, country, troop, column, row))
                << "viewer " << viewer << " troop " << country << "/" << troop << " at " << column << "," << row;
            if (concealed && !map.State().IsAllied(viewer, country)) ++concealedOutcomes[seen ? 1 : 0];
          }
        }
      }
    }
  }
  // The maps exercise both answers for concealed troops.
  EXPECT_GT(concealedOutcomes[0], 20);
  // Without enough answers of both kinds, the comparison above could pass on maps where
  // concealment never decides anything.
  EXPECT_GT(concealedOutcomes[1], 20);
}

// An inner cell has six neighbours, so a range of 0 raised to one ring marks 1 + 6 = 7 cells. The
// marks are read in layer 2, not the ground layer the troop stands in.
TEST(Sight, RangeZeroStillMarksTheCellAndItsNeighbours) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kScoutId).Sight(0));
  map.AddTroop({.country = 0, .weapon = kScoutId, .column = 4, .row = 4, .loadArms = false});
  map.MakeSightMap();
  map.State().RecomputeSight();
  int seen = 0;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      const bool want = GetHexDistance(4, 4, column, row) <= 1;
      EXPECT_EQ(map.State().sightMap->Test(0, column, row, 2), want) << column << "," << row;
      seen += map.State().sightMap->Test(0, column, row, 2) ? 1 : 0;
    }
  }
  EXPECT_EQ(seen, 7);
}

TEST(Sight, BuildingsSeeByKindHalvedInBadWeatherAndOnlyWhenOwnedAndIntact) {
  small_game::SmallGame map{{.width = 20, .height = 20, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.Terrain(kFactory).layerValues[3] = 5;
  map.AddBuilding({.kind = kFactory, .owner = 1, .column = 10, .row = 10});
  map.AddBuilding({.kind = kFactory, .owner = 0, .column = 2, .row = 2});
  map.Building(map.AddBuilding({.kind = kFactory, .owner = 1, .column = 17, .row = 17})).destroyed = 1;
  KWTCSightMap& sight = map.MakeSightMap();
  map.State().RecomputeSight();
  // With a range of 5 from column 10, column 15 is the last one seen in the row. The unowned and
  // the ruined factory stand farther off than that, so their cells show only what they would mark
  // themselves.
  EXPECT_TRUE(sight.TestRaw(0, 15, 10, 3));
  EXPECT_FALSE(sight.TestRaw(0, 16, 10, 3));
  EXPECT_TRUE(sight.TestRaw(0, 11, 10, 2));  // a layer value of 0 sees one ring
  EXPECT_FALSE(sight.TestRaw(0, 12, 10, 2));
  EXPECT_FALSE(sight.TestRaw(0, 17, 17, 3));
  for (int country = 0; country < 9; ++country) EXPECT_FALSE(sight.TestRaw(country, 2, 2, 3));

  map.State().progress->weather = 4;  // snow
  map.State().RecomputeSight();
  EXPECT_TRUE(sight.TestRaw(0, 12, 10, 3));
  // Bad weather leaves 5 / 2 = 2 rings. Column 13 was marked by the first recompute, so this also
  // shows that a recompute drops the old marks.
  EXPECT_FALSE(sight.TestRaw(0, 13, 10, 3));
}

TEST(Sight, FogOffFillsEverythingAndShowsEveryStandingTroop) {
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleFogOfWar, 0);
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kHiddenId)).concealmentRadius2 = 2;
  const int hidden = map.AddTroop({.country = 1, .weapon = kHiddenId, .column = 9, .row = 9, .loadArms = false});
  KWTCSightMap& sight = map.MakeSightMap();
  // Camp 0 has no troop or building here, so its sight of the far corners can come only from the
  // fog being off. The same holds for seeing the concealed troop without a spotter.
  map.State().RecomputeSight();
  EXPECT_TRUE(sight.Test(0, 0, 0, 5));
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, hidden));
  map.State().RecomputeOthersSight();
  EXPECT_TRUE(sight.Test(0, 3, 7, 0));
}

TEST(Sight, TroopsAboardOrStoredAreSeenOnlyByTheirSide) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .allies = 0x04, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.TakePart({.country = 2, .allies = 0x01, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kScoutId).Sight(9));
  const int carried = map.AddTroop({.country = 0, .weapon = kScoutId, .column = 4, .row = 4, .loadArms = false});
  map.Troop(0, carried).flags = kTroopAboard;
  const int stored = map.AddTroop({.country = 0, .weapon = kScoutId, .column = 5, .row = 5, .loadArms = false});
  map.Troop(0, stored).flags = kTroopStored;
  const int spotter = map.AddTroop({.country = 1, .weapon = kScoutId, .column = 4, .row = 3, .loadArms = false});
  KWTCSightMap& sight = map.MakeSightMap();
  sight.FillLayer(3);  // whatever the sight map says
  for (int troop : {carried, stored}) {
    EXPECT_FALSE(map.State().IsTroopVisible(1, 0, troop));
    EXPECT_TRUE(map.State().IsTroopVisible(0, 0, troop));
    EXPECT_TRUE(map.State().IsTroopVisible(2, 0, troop));
  }
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, spotter));
  {
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleFogOfWar, 0);
    // Fog off does not reveal a troop aboard a carrier to the other side.
    EXPECT_FALSE(map.State().IsTroopVisible(1, 0, carried));
  }
  EXPECT_TRUE(map.State().IsTroopVisible(1, 0, 40));  // an empty slot hides nothing
}

TEST(Sight, ConcealedTroopNeedsASpotterOfTheViewersSideNearEnough) {
  // Camp 1's concealed troop at (5, 5), second radius 2. Viewer 0 is allied with 2 and 3; 3 is
  // allied with 1 as well, so its troops never spot camp 1.
  struct Case {
    const char* what;
    int country;
    int column, row;
    int sight;
    bool want;
  };
  const std::vector<Case> cases = {
      {"no spotter", -1, 0, 0, 1, false},
      {"viewer's troop one ring away", 0, 6, 5, 1, true},
      {"viewer's troop two rings away, sight 1", 0, 7, 5, 1, false},
      {"viewer's troop two rings away, sight 2", 0, 7, 5, 2, true},
      {"viewer's troop three rings away", 0, 8, 5, 9, false},
      {"ally's troop two rings away", 2, 3, 5, 2, true},
      {"troop of a common ally", 3, 6, 5, 9, false},
      {"troop of the concealed troop's side", 1, 6, 5, 9, false},
      {"troop of a stranger", 4, 6, 5, 9, false},
  };
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .allies = 0x0c, .troopLimit = 250});
  map.TakePart({.country = 1, .allies = 0x08, .troopLimit = 250});
  map.TakePart({.country = 2, .allies = 0x01, .troopLimit = 250});
  map.TakePart({.country = 3, .allies = 0x03, .troopLimit = 250});
  map.TakePart({.country = 4, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kHiddenId)).concealmentRadius2 = 2;
  map.AddWeapon(MapLandWeapon(kScoutId));
  const int hidden = map.AddTroop({.country = 1, .weapon = kHiddenId, .column = 5, .row = 5, .loadArms = false});
  // With the layer filled and never recomputed, the cell counts as seen in each case, and the
  // answer depends on the spotter alone.
  map.MakeSightMap().FillLayer(3);
  for (const Case& c : cases) {
    // The range is changed in the shared weapon, which only the spotter carries. The concealed
    // troop has its own weapon and stays the same from case to case.
    for (std::uint8_t& range : map.Weapon(kScoutId).searchRanges) range = static_cast<std::uint8_t>(c.sight);
    const int spotter =
        c.country >= 0
            ? map.AddTroop(
                  {.country = c.country, .weapon = kScoutId, .column = c.column, .row = c.row, .loadArms = false})
            : -1;
    EXPECT_EQ(map.State().IsTroopVisible(0, 1, hidden), c.want) << c.what;
    // The troop's own side sees it whoever stands nearby.
    EXPECT_TRUE(map.State().IsTroopVisible(1, 1, hidden)) << c.what;
    if (spotter >= 0) {
      // Takes the spotter off again.
      map.State().SetOccupant(c.column, c.row, kLayerGround, 0, 0);
      map.Troop(c.country, spotter) = KWTCTroop{};
      // The spotter is the newest troop of its camp, so setting the count back to its index drops
      // exactly that record. For camp 1 the concealed troop stays in place below it.
      map.State().troopCounts[c.country] = spotter;
    }
  }
}

TEST(Sight, BuildingsSpotWithTheirLayerValueUnhalved) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kHiddenId)).concealmentRadius2 = 3;
  const int hidden = map.AddTroop({.country = 1, .weapon = kHiddenId, .column = 5, .row = 5, .loadArms = false});
  map.Terrain(kFactory).layerValues[3] = 1;
  map.Terrain(kFactory).layerValues[0] = 3;
  const int factory = map.AddBuilding({.kind = kFactory, .owner = 1, .column = 8, .row = 5});  // three rings away
  KWTCSightMap& sight = map.MakeSightMap();
  // The layers are filled while six are in use, and the map is not made again when the rule
  // changes below. Layer 0 must be filled too, since it is the one read then.
  for (int layer = 0; layer < kSightLayerCount; ++layer) sight.FillLayer(layer);
  map.State().progress->weather = 5;                       // bad weather does not halve a spotting building
  EXPECT_FALSE(map.State().IsTroopVisible(0, 1, hidden));  // layer 3 sees one ring
  {
    KWTCRuleSwitchOverride rules;
    rules.Set(kRuleSixSightLayers, 0);  // one layer: the largest value counts
    // The largest value is 3, which just reaches the factory's three rings. Halved for the weather
    // it would be 1 and fail, so the answer also shows that spotting ignores the weather.
    EXPECT_TRUE(map.State().IsTroopVisible(0, 1, hidden));
    map.Building(factory).destroyed = 1;
    EXPECT_FALSE(map.State().IsTroopVisible(0, 1, hidden));
  }
}

TEST(Sight, CoverConcealmentNeedsRuleTenAndCoveringTerrain) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.Terrain(kForest).flags = kTerrainFlagCover;
  map.AddWeapon(MapLandWeapon(kCoverId)).concealmentRadius3 = 1;
  map.AddWeapon(MapLandWeapon(kScoutId).Sight(5));
  const int inForest = map.AddTroop({.country = 1, .weapon = kCoverId, .column = 5, .row = 5, .loadArms = false});
  const int inOpen = map.AddTroop({.country = 1, .weapon = kCoverId, .column = 2, .row = 8, .loadArms = false});
  map.SetTerrain(5, 5, kForest);
  map.AddTroop({.country = 0, .weapon = kScoutId, .column = 7, .row = 5, .loadArms = false});  // two rings from both
  map.AddTroop({.country = 0, .weapon = kScoutId, .column = 4, .row = 8, .loadArms = false});
  map.MakeSightMap().FillLayer(3);
  // The scout's range of 5 does not help, because it stands two rings away and the cover radius is
  // 1. The same distance is no hindrance in the open, where no spotter is needed.
  EXPECT_FALSE(map.State().IsTroopVisible(0, 1, inForest));
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, inOpen));
  KWTCRuleSwitchOverride rules;
  rules.Set(kRuleCoverConcealment, 0);
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, inForest));
}

TEST(Sight, AnUnseenCellHidesEvenAnUnconcealedTroop) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kScoutId).Sight(1));
  map.AddWeapon(MapPlane(kFirstId, 2).Sight(1));
  const int scout = map.AddTroop({.country = 0, .weapon = kScoutId, .column = 2, .row = 2, .loadArms = false});
  const int plane = map.AddTroop(
      {.country = 1, .weapon = kFirstId, .column = 2, .row = 3, .loadArms = false});  // next to the scout, in layer 2
  const int far = map.AddTroop({.country = 1, .weapon = kScoutId, .column = 8, .row = 8, .loadArms = false});
  map.MakeSightMap();
  map.State().RecomputeSight();
  EXPECT_FALSE(map.State().IsTroopVisible(0, 1, far));
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, plane));
  // A limit bit may shorten the scout's sight, but not below one ring, so the plane beside it
  // stays seen after the recompute.
  map.Troop(0, scout).sightLimitBits = 0x02;  // still one ring
  map.State().RecomputeSight();
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, plane));
}

TEST(Sight, OthersRecomputeKeepsWhatTheMoverMarked) {
  small_game::SmallGame map{{.width = 20, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kScoutId).Sight(1));
  const int mover = map.AddTroop({.country = 0, .weapon = kScoutId, .column = 2, .row = 2, .loadArms = false});
  const int enemy = map.AddTroop({.country = 1, .weapon = kScoutId, .column = 15, .row = 5, .loadArms = false});
  KWTCSightMap& sight = map.MakeSightMap();
  // The current country names the camp whose marks the recompute of the others leaves alone.
  map.State().progress->currentCountry = 0;
  map.State().RecomputeSight();

  // Camp 0's troop moves east, marking at each step; camp 1's troop moves away meanwhile.
  for (int column = 3; column <= 6; ++column) {
    map.MoveTroop(0, mover, column, 2);
    // Each step adds marks around the new cell and removes none, so the view from column 2 is
    // still there at column 6.
    map.State().MarkTroopSight(column, 2, 0, mover);
  }
  map.MoveTroop(1, enemy, 18, 5);
  map.State().RecomputeOthersSight();
  EXPECT_TRUE(sight.TestRaw(0, 1, 2, 3));  // seen from the start: kept
  EXPECT_TRUE(sight.TestRaw(0, 7, 2, 3));
  EXPECT_TRUE(sight.TestRaw(1, 18, 5, 3));
  EXPECT_FALSE(sight.TestRaw(1, 14, 5, 3));  // the enemy's old view is rebuilt away

  map.State().RecomputeSight();
  // A full recompute knows only where troops stand now. From column 6 with a range of 1, column 1
  // is out of sight, while column 7 stays marked.
  EXPECT_FALSE(sight.TestRaw(0, 1, 2, 3));
  EXPECT_TRUE(sight.TestRaw(0, 7, 2, 3));
}

TEST(Sight, ClearingASightLimitBitTouchesTroopsOfCampsInPlay) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.TakePart({.country = 2, .troopLimit = 250});
  map.State().countries[2].inPlayState = 2;  // eliminated
  map.AddWeapon(MapLandWeapon(kScoutId));
  const int onMap = map.AddTroop({.country = 0, .weapon = kScoutId, .column = 1, .row = 1, .loadArms = false});
  const int inProduction = map.AddTroop({.country = 0, .weapon = kScoutId, .column = 2, .row = 1, .loadArms = false});
  const int other = map.AddTroop({.country = 1, .weapon = kScoutId, .column = 3, .row = 1, .loadArms = false});
  const int eliminated = map.AddTroop({.country = 2, .weapon = kScoutId, .column = 4, .row = 1, .loadArms = false});
  map.Troop(0, inProduction).flags = kTroopInProduction;
  for (auto [country, troop] : {std::pair{0, onMap}, {0, inProduction}, {1, other}, {2, eliminated}}) {
    // The value 0x0a has bits 1 and 3 set. Clearing bit 1 leaves 0x08, so a method that wiped the
    // whole field would be noticed.
    map.Troop(country, troop).sightLimitBits = 0x0a;
  }
  map.State().ClearSightLimitBit(1);
  // The unary plus turns the byte into an int, so that a failure prints a number and not a
  // character.
  EXPECT_EQ(+map.Troop(0, onMap).sightLimitBits, 0x08);
  EXPECT_EQ(+map.Troop(1, other).sightLimitBits, 0x08);
  EXPECT_EQ(+map.Troop(0, inProduction).sightLimitBits, 0x0a);
  EXPECT_EQ(+map.Troop(2, eliminated).sightLimitBits, 0x0a);
  map.State().ClearSightLimitBit(9);  // no such camp
  EXPECT_EQ(+map.Troop(0, onMap).sightLimitBits, 0x08);
}

TEST(Sight, WithoutASightMapNothingIsHidden) {
  small_game::SmallGame map{{.width = 10, .height = 10, .setUp = PlainMap}};
  map.TakePart({.country = 0, .troopLimit = 250});
  map.TakePart({.country = 1, .troopLimit = 250});
  map.AddWeapon(MapLandWeapon(kScoutId));
  const int troop = map.AddTroop({.country = 1, .weapon = kScoutId, .column = 5, .row = 5, .loadArms = false});
  // No sight map was made, so these three calls must return without one, and the troop then counts
  // as visible.
  map.State().RecomputeSight();
  map.State().RecomputeOthersSight();
  map.State().MarkTroopSight(5, 5, 1, troop);
  EXPECT_TRUE(map.State().IsTroopVisible(0, 1, troop));
}
