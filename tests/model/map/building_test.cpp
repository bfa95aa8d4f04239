// The building and trench records: stored layout, durability, garrison slots and the tests of who may use a building.
#include "model/map/building.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/weapons/weapon.h"
#include "tests/model/support/small_game.h"

namespace {

constexpr int kCity = 33;  // 中都市
constexpr int kBridge = 43;

// Masks of service classes: bit 0 aircraft, 1 seaplanes, 3 ground, 4 ships.
constexpr std::uint16_t kAircraftBit = 0x01;
constexpr std::uint16_t kGroundBit = 0x08;
constexpr std::uint16_t kShipBit = 0x10;

// Only the layer and the type are set; the empty initializer leaves the rest of the weapon zero.
// CanRefit works out the service class from a weapon, while the other three tests take the class
// number directly, so only refit cases need this helper.
KWTCWeapon MakeWeapon(int layer, int weaponType = 0) {
  KWTCWeapon weapon{};
  weapon.layer = static_cast<std::uint8_t>(layer);
  weapon.weaponType = static_cast<std::uint8_t>(weaponType);
  return weapon;
}

}  // namespace

// Fields get distinctive values, so two fields that change places or shift by a byte give a
// different byte string. Any reordering or widening of a field breaks the reading of existing save
// files, and this test is where it shows.
TEST(Building, TheRecordLiesAsStoredInSaveFiles) {
  KWTCBuilding building{};
  building.kind = 33;
  building.owner = 2;
  // Four different bytes fix the byte order as well as the place: 0x01020304 must lie as 04 03 02
  // 01. The row of -2 does the same for the sign, as FE FF FF FF.
  building.column = 0x01020304;
  building.row = -2;
  building.durability = 0x30;
  building.occupationPoints = 0x31;
  // Filling the first and the last slot pins both the slot size and the slot count: slot 0 lies at
  // 12 and slot 11 at 12 + 11 * 4 = 56, so the field after the slots starts at 60.
  building.garrison[0] = {3, 0x0102};
  building.garrison[11] = {9, 249};
  building.destroyed = 1;
  building.valueWord = 0x4142;
  building.valueByte = 0x43;
  building.bridgeShape = 0x44;
  building.scenarioByte = 0x45;
  building.initialOwner = 0x46;
  building.layerMask = 0x47;
  building.kindCopy = 33;

  std::string stored(sizeof building, '\0');
  std::memcpy(stored.data(), &building, sizeof building);
  struct Field {
    std::size_t offset;
    std::string bytes;
  };
  // The column is a four-byte number at offset 2, right behind kind and owner, so the record must
  // be packed without alignment padding. Strings that contain a zero byte carry their length,
  // because std::string would otherwise stop at the first zero. In the last entry, 0x21 is
  // kindCopy at offset 69 + 3 = 72.
  for (const Field& field : std::vector<Field>{{0, "\x21\x02"},
                                               {2, "\x04\x03\x02\x01"},
                                               {6, "\xFE\xFF\xFF\xFF"},
                                               {10, "\x30\x31"},
                                               {12, std::string("\x03\x00\x02\x01", 4)},
                                               {56, std::string("\x09\x00\xF9\x00", 4)},
                                               {60, std::string("\x01\x00\x42\x41\x43\x44\x45\x46\x47", 9)},
                                               {69, std::string("\x00\x00\x00\x21\x00", 5)}}) {
    // A record that ended too early would give a shorter substring, or make substr throw, so lost
    // bytes at the end fail here as well.
    EXPECT_EQ(stored.substr(field.offset, field.bytes.size()), field.bytes) << "offset " << field.offset;
  }

  // The whole trench is compared at once: four bytes of column, four of row, then durability and
  // one last byte. The ten bytes leave no room for padding. Row 0x0105 shows the byte order as 05
  // 01.
  KWTCTrench trench{3, 0x0105, 0x28, 0};
  std::string trenchBytes(sizeof trench, '\0');
  std::memcpy(trenchBytes.data(), &trench, sizeof trench);
  EXPECT_EQ(trenchBytes, std::string("\x03\x00\x00\x00\x05\x01\x00\x00\x28\x00", 10));
}

// Only the exact value 1 means destroyed. A test for nonzero would wrongly turn 2 and 255 into
// ruins.
TEST(Building, IntactUnlessTheDestroyedByteIsOne) {
  for (int destroyed : {0, 1, 2, 255}) {
    KWTCBuilding building{};
    building.destroyed = static_cast<std::uint8_t>(destroyed);
    EXPECT_EQ(building.IsIntact(), destroyed != 1) << destroyed;
  }
}

// IsDamaged compares the building's own durability with the terrain entry of its kind, so the same
// building may count as damaged or whole depending on the table it is given.
TEST(Building, DamagedWhileDurabilityIsBelowTheKinds) {
  small_game::SmallGame map{{.current = false}};
  map.Terrain(kCity).durability = 40;
  struct Case {
    int kind, durability;
    bool want;
  };
  // The values sit around the limit of 40: 39 is damaged, 40 is whole, and 41, above the kind's
  // full durability, is whole too.
  for (const Case& c : std::vector<Case>{{kCity, 0, true},
                                         {kCity, 39, true},
                                         {kCity, 40, false},
                                         {kCity, 41, false},
                                         {90, 0, false}}) {  // a kind land.dat lacks has no durability
    KWTCBuilding building{};
    building.kind = static_cast<std::uint8_t>(c.kind);
    building.durability = static_cast<std::uint8_t>(c.durability);
    EXPECT_EQ(building.IsDamaged(&map.State()), c.want) << c.kind << " " << c.durability;
  }
}

// The usable slots are the smaller of the kind's capacity and the twelve slots in the record.
// Without that limit a capacity of 255 would let AddToGarrison write far behind the array.
TEST(Building, GarrisonUsesOnlyTheKindsCapacityAndNeverMoreThanTwelveSlots) {
  small_game::SmallGame map{{.current = false}};
  struct Case {
    int capacity;
    int wantUsable;
  };
  // Capacities above 12 come only from a damaged or hand-made terrain table; they stay at 12.
  for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {3, 3}, {12, 12}, {13, 12}, {255, 12}}) {
    map.Terrain(kCity).garrisonCapacity = static_cast<std::uint8_t>(c.capacity);
    // The second building lies directly behind the first, so a write that runs past the end of the
    // record lands in it and is caught by the check of its kind below.
    KWTCBuilding buildings[2]{};
    KWTCBuilding& building = buildings[0];
    building.kind = kCity;
    building.valueWord = 0x7777;
    EXPECT_EQ(building.GetGarrisonCapacity(&map.State()), c.wantUsable) << c.capacity;
    int added = 0;
    // Twenty attempts are more than the twelve slots, so even the largest capacity sees refusals.
    // HasFreeGarrisonSlot is asked before each attempt and must agree with what AddToGarrison then
    // does.
    for (int troop = 0; troop < 20; ++troop) {
      EXPECT_EQ(building.HasFreeGarrisonSlot(&map.State()), added < c.wantUsable) << c.capacity << " " << troop;
      if (building.AddToGarrison(1, troop, &map.State())) ++added;
    }
    EXPECT_EQ(added, c.wantUsable) << c.capacity;
    EXPECT_EQ(building.CountGarrison(), c.wantUsable);
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
      const bool used = slot < c.wantUsable;
      // Slots store the country plus one, so country 1 appears as 2 and 0 is left to mean a free
      // slot. Slots fill from the lowest upwards, which makes the troop number equal to the slot
      // number here.
      EXPECT_EQ(building.garrison[slot].country, used ? 2 : 0) << c.capacity << " slot " << slot;
      EXPECT_EQ(building.garrison[slot].troop, used ? slot : 0);
    }
    // Nothing behind the slots was written.
    EXPECT_EQ(building.destroyed, 0);
    // The destroyed byte follows directly on slot 11, and valueWord comes soon after, so an
    // overrun of even one slot would change them.
    EXPECT_EQ(building.valueWord, 0x7777);
    EXPECT_EQ(buildings[1].kind, 0);
  }
}

TEST(Building, GarrisonCountsEverySlotButFillsOnlyTheUsableOnes) {
  small_game::SmallGame map{{.current = false}};
  map.Terrain(kCity).garrisonCapacity = 2;
  KWTCBuilding building{};
  building.kind = kCity;
  building.garrison[7] = {4, 10};  // left by a damaged save beyond the capacity
  // This is country 0, stored as 1, with troop 0. A slot is occupied by its country alone; a troop
  // number of 0 does not make it free.
  building.garrison[1] = {1, 0};
  // Slot 7 lies outside the capacity of 2 yet still counts, so the count can be larger than the
  // capacity and must not be used to work out the free room.
  EXPECT_EQ(building.CountGarrison(), 2);
  EXPECT_TRUE(building.HasFreeGarrisonSlot(&map.State()));
  // Slot 0 is the only free usable one, and it takes the troop. Country 8 and troop 249 are the
  // highest numbers accepted; country 9 and troop 250 are refused in the next test.
  EXPECT_TRUE(building.AddToGarrison(8, 249, &map.State()));  // the civilians' last slot
  EXPECT_EQ(building.garrison[0].country, 9);
  EXPECT_EQ(building.garrison[0].troop, 249);
  // Slots 0 and 1 are now taken, so the building is full although nine of its twelve slots are
  // empty. The final count of 3 is slots 0, 1 and 7.
  EXPECT_FALSE(building.HasFreeGarrisonSlot(&map.State()));
  EXPECT_FALSE(building.AddToGarrison(2, 5, &map.State()));
  EXPECT_EQ(building.CountGarrison(), 3);
}

TEST(Building, AddToGarrisonRefusesWhatIsNoTroop) {
  small_game::SmallGame map{{.current = false}};
  // With all twelve slots usable and empty, a refusal can only come from the arguments.
  map.Terrain(kCity).garrisonCapacity = 12;
  KWTCBuilding building{};
  building.kind = kCity;
  struct Case {
    int country, troop;
  };
  // Valid countries run from 0 to 8 and troops from 0 to 249, and each case breaks one limit.
  // Country -1 matters most: stored plus one it would become 0, a slot that looks free.
  for (const Case& c : std::vector<Case>{{-1, 0}, {9, 0}, {0, -1}, {0, 250}, {100, 3}}) {
    EXPECT_FALSE(building.AddToGarrison(c.country, c.troop, &map.State())) << c.country << " " << c.troop;
  }
  EXPECT_EQ(building.CountGarrison(), 0);
}

// Slots 2 and 5 hold the same troop twice, slot 6 differs in the country only and slot 9 in the
// troop only, so a match needs both numbers.
TEST(Building, RemoveFromGarrisonFreesOnlyTheFirstMatchingSlot) {
  KWTCBuilding building{};
  building.garrison[2] = {3, 7};
  building.garrison[5] = {3, 7};
  building.garrison[6] = {4, 7};
  building.garrison[9] = {3, 8};

  // The caller passes the country itself, here 2, and the slot holds 3. Unlike AddToGarrison this
  // call takes no game state, so slots are searched whatever the kind's capacity is.
  building.RemoveFromGarrison(2, 7);
  EXPECT_EQ(building.garrison[2].country, 0);
  EXPECT_EQ(building.garrison[5].country, 3);
  EXPECT_EQ(building.CountGarrison(), 3);

  building.RemoveFromGarrison(2, 7);
  EXPECT_EQ(building.garrison[5].country, 0);
  EXPECT_EQ(building.garrison[6].country, 4);
  EXPECT_EQ(building.garrison[9].country, 3);

  // No slot holds it: nothing changes; country -1 never matches a free slot.
  building.RemoveFromGarrison(2, 9);
  building.RemoveFromGarrison(-1, 0);
  // Slots 6 and 9 are what remains of the four after two removals.
  EXPECT_EQ(building.CountGarrison(), 2);
}

// Country 0 counts 1 as an ally and 1 counts 0; country 2 counts 0 as an ally but 0 does not
// count 2; country 3 is nobody's ally.
class BuildingPermission : public ::testing::Test {
 protected:
  // Bit n of allies stands for country n, so 0x02 names country 1 and 0x01 names country 0.
  // GoogleTest builds a new fixture for each test, so changes to the terrain or the switches do
  // not reach the next one.
  void SetUp() override {
    map_.TakePart({.country = 0, .allies = 0x02, .inPlay = false});
    map_.TakePart({.country = 1, .allies = 0x01, .inPlay = false});
    map_.TakePart({.country = 2, .allies = 0x01, .inPlay = false});
    map_.TakePart({.country = 3, .inPlay = false});
    KWTCTerrain& city = map_.Terrain(kCity);
    city.garrisonCapacity = 4;
    city.admitMask = kGroundBit;
    city.storeMask = kGroundBit;
    // Refit alone also takes aircraft, so a test that read the wrong mask would answer differently
    // for class 0.
    city.refitMask = kGroundBit | kAircraftBit;
    city.fourthMask = kGroundBit;
  }

  // The owner is given as stored, country plus one, with 0 for no owner. The record stays off the
  // map, since the permission tests need only the record and the game state. Its layerMask stays
  // 0, which puts no limit on refitting.
  KWTCBuilding Building(int owner, int destroyed = 0) {
    KWTCBuilding building{};
    building.kind = kCity;
    building.owner = static_cast<std::uint8_t>(owner);
    building.destroyed = static_cast<std::uint8_t>(destroyed);
    return building;
  }

  // All five switches take one value, so a case that needs a single switch must set the header
  // itself.
  void SetSwitches(int on) {
    KWTCMapHeader& header = map_.State().mapHeader;
    header.alliedServesAndLands = header.alliedRefits = header.alliedClassMask4 = header.alliedAdmits =
        header.alliedStores = static_cast<std::uint8_t>(on);
  }

  small_game::SmallGame map_{{.current = false}};
};

// The rules run in order of reach: a destroyed building serves nobody, the owner is served without
// any switch, and another country needs both the switch and an alliance. The class asked for is
// always ground, which every mask holds, so only ownership decides here.
TEST_F(BuildingPermission, AdmitStoreRefitAndResupplyByOwnerAndSwitch) {
  const KWTCGameState* game = &map_.State();
  const KWTCWeapon tank = MakeWeapon(kLayerGround);
  struct Case {
    int owner;  // country + 1
    int destroyed;
    int switches;  // value of all five allied-owner switches
    int country;
    bool admit, store, refit, resupply;
  };
  // The two one-sided rows show whose mask is read. Owner 3 is country 2, whose mask 0x01 holds
  // country 0, so it admits; country 0's own mask 0x02 lacks bit 2, so store, refit and resupply
  // fail. With owner 1 and country 2 the masks change roles and so do the answers.
  for (const Case& c : std::vector<Case>{
           {1, 0, 0, 0, true, true, true, true},      // own
           {1, 1, 0, 0, false, false, false, false},  // own but destroyed
           {1, 0, 0, 1, false, false, false, false},  // allied, switches off
           {1, 0, 1, 1, true, true, true, true},      // allied both ways, switches on
           {1, 0, 2, 1, false, false, false, false},  // a switch counts only when exactly 1
           {1, 0, 1, 3, false, false, false, false},  // not allied
           {0, 0, 1, 0, false, false, false, false},  // ownerless, every switch on
           {3, 0, 1, 0, true, false, false, false},   // owner 2 counts 0, 0 does not count 2: admit
                                                      // asks the owner's mask
           {1, 0, 1, 2, false, true, true, true},     // owner 0 does not count 2, 2 counts 0: store,
                                                      // refit and resupply ask the country's mask
       }) {
    SetSwitches(c.switches);
    const KWTCBuilding building = Building(c.owner, c.destroyed);
    const std::string label =
        std::to_string(c.owner) + "/" + std::to_string(c.switches) + "/" + std::to_string(c.country);
    EXPECT_EQ(building.CanAdmit(c.country, 3, game), c.admit) << label;
    EXPECT_EQ(building.CanStore(c.country, 3, game), c.store) << label;
    EXPECT_EQ(building.CanRefit(c.country, tank, game), c.refit) << label;
    EXPECT_EQ(building.CanResupply(c.country, 3, game), c.resupply) << label;
  }
}

TEST_F(BuildingPermission, EachTestAsksItsOwnClassMask) {
  const KWTCGameState* game = &map_.State();
  // Country 0 owns the building, so alliances and switches play no part and only the class masks
  // decide.
  const KWTCBuilding own = Building(1);
  // The city admits, stores and resupplies ground troops only; it refits aircraft too.
  for (int serviceClass : {0, 1, 2, 4, -1, 16}) {
    // Classes -1 and 16 have no bit in a 16-bit mask. They must be refused before a shift, because
    // shifting by a negative count is undefined.
    EXPECT_FALSE(own.CanAdmit(0, serviceClass, game)) << serviceClass;
    EXPECT_FALSE(own.CanStore(0, serviceClass, game)) << serviceClass;
    EXPECT_FALSE(own.CanResupply(0, serviceClass, game)) << serviceClass;
  }
  // Layer 1 is the aircraft layer and gives service class 0, bit 0x01 of the refit mask. Layer and
  // class numbers are not the same thing.
  EXPECT_TRUE(own.CanRefit(0, MakeWeapon(1), game));
  EXPECT_FALSE(own.CanRefit(0, MakeWeapon(4), game));
  // A seaplane (type 11) is class 1, which the refit mask lacks.
  EXPECT_FALSE(own.CanRefit(0, MakeWeapon(2, 11), game));

  // A kind land.dat lacks serves nobody.
  KWTCBuilding unknown = own;
  // Copying the own building keeps the owner right, so the refusals below come from the unknown
  // kind alone.
  unknown.kind = 90;
  EXPECT_FALSE(unknown.CanAdmit(0, 3, game));
  EXPECT_FALSE(unknown.CanRefit(0, MakeWeapon(kLayerGround), game));
}

// The building's layerMask is a second condition on top of the kind's class mask, and both must
// allow the weapon.
TEST_F(BuildingPermission, RefitLayerMaskRefusesOtherLayers) {
  const KWTCGameState* game = &map_.State();
  KWTCBuilding building = Building(1);
  building.layerMask = 0x08;                                // the ground layer only
  EXPECT_FALSE(building.CanRefit(0, MakeWeapon(1), game));  // an aircraft, though refitted by class
  EXPECT_TRUE(building.CanRefit(0, MakeWeapon(kLayerGround), game));
  // This mask counts by layer, not by service class: an aircraft is layer 1 and needs 0x02 here,
  // while the refit mask lists it as class 0 with 0x01.
  building.layerMask = 0x02;
  EXPECT_TRUE(building.CanRefit(0, MakeWeapon(1), game));
  EXPECT_FALSE(building.CanRefit(0, MakeWeapon(kLayerGround), game));
  // Zero means no limit by layer, not that every layer is refused.
  building.layerMask = 0;
  EXPECT_TRUE(building.CanRefit(0, MakeWeapon(1), game));
}

TEST(Trench, RemoveTrenchTakesOnlyTheFirstRecordOfTheCell) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  // The durabilities 10 to 13 serve as labels that tell which record is left after a removal. The
  // last record has column and row swapped and must survive both removals.
  game.AddTrench({1, 2, 10, 0});
  game.AddTrench({3, 3, 11, 0});
  game.AddTrench({1, 2, 12, 0});
  game.AddTrench({2, 1, 13, 0});

  // No trench on the cell (nor on the swapped cell): nothing changes.
  game.RemoveTrench(4, 4);
  game.RemoveTrench(2, 2);
  ASSERT_EQ(game.trenches.size(), 4u);

  game.RemoveTrench(1, 2);
  ASSERT_EQ(game.trenches.size(), 3u);
  // The rest keep their order and move up by one, so a trench index kept from before a removal may
  // now name another record.
  EXPECT_EQ(game.GetTrench(0).durability, 11);
  EXPECT_EQ(game.GetTrench(1).durability, 12);
  EXPECT_EQ(game.GetTrench(2).durability, 13);

  game.RemoveTrench(1, 2);
  ASSERT_EQ(game.trenches.size(), 2u);
  // The second removal takes the record labelled 12, leaving 11 and 13.
  EXPECT_EQ(game.GetTrench(1).durability, 13);
}

TEST(Building, CellFindsItsBuildingOnlyThroughAValidReference) {
  small_game::SmallGame map{{.current = false}};
  KWTCGameState& game = map.State();
  map.AddBuilding({.kind = kCity, .owner = 1, .column = 0, .row = 0, .initialOwner = 0, .onTerrain = false});
  const int bridge =
      map.AddBuilding({.kind = kBridge, .owner = 0, .column = 2, .row = 3, .initialOwner = 0, .onTerrain = false});
  // Comparing addresses proves that the query returns the stored building itself and not a copy.
  EXPECT_EQ(game.FindBuildingAt(2, 3), &game.GetBuilding(bridge));
  // The first building in the list must be told apart from no building at all: (0, 0) finds it,
  // while (1, 1), which was never given one, gives null.
  EXPECT_EQ(game.FindBuildingAt(0, 0)->kind, kCity);
  EXPECT_EQ(game.FindBuildingAt(1, 1), nullptr);
  // A reference past the list (a damaged save) names no building.
  map.Occupancy(4, 4).building = 3;
  EXPECT_EQ(game.FindBuildingAt(4, 4), nullptr);
  // This is the largest 16-bit value, and it would be -1 if read as signed, so the range test must
  // hold at that end too.
  map.Occupancy(4, 4).building = 0xffff;
  EXPECT_EQ(game.FindBuildingAt(4, 4), nullptr);
}
