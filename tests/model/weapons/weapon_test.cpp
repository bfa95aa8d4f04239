// Queries on weapon records built in code: classes, sight, arms slots and sets, icons, cost.
#include "model/weapons/weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/weapons/arms.h"
#include "platform/host_path.h"

namespace {

// Attack by target kind 0-7.
using Attacks = std::vector<int>;

// A game object holding hand-made arms and weapons.
class WeaponGame {
 public:
  // Answers the new arms id.
  int AddArms(int range, int shots, const Attacks& attacks, int kind = kArmsKindNormal) {
    // Value-initialised, so a field not set below stays 0 and doesn't vary from run to run.
    KWTCArms arms{};
    arms.range = static_cast<std::uint8_t>(range);
    arms.shots = static_cast<std::uint8_t>(shots);
    // The attack list is read without a bounds check, so a caller has to pass at least
    // kTargetKindCount values.
    for (int i = 0; i < kTargetKindCount; ++i)
      arms.attack[i] = static_cast<std::uint8_t>(attacks[static_cast<std::size_t>(i)]);
    arms.kind = static_cast<std::uint8_t>(kind);
    // Price 7, the attack flag and class 2 are the same for all arms made here;
    // SlotQueriesReadTheArmsRecord expects exactly these values.
    arms.ammoPrice = 7;
    arms.flags = kArmsFlagAttack;
    arms.weaponClass = 2;
    game.arms.push_back(arms);
    // The id is the size after the push, so the first arms get id 1. Id 0 is not handed out, which
    // lets a zeroed arms slot count as empty.
    int id = static_cast<int>(game.arms.size());
    game.armsIdMap[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(id);
    return id;
  }
  void AddWeapon(const KWTCWeapon& weapon) {
    game.weapons.push_back(weapon);
    // The map is indexed by weapon id and holds the position counted from 1: a first weapon with
    // id 100 stores 1 at entry 100. Tests can therefore pick ids freely, within the map's size.
    game.weaponIdMap[weapon.id] = static_cast<std::uint16_t>(game.weapons.size());
  }

  KWTCGameHolder holder;
  // Bound to the state inside holder, so holder must stay declared above it: members are
  // initialised in order of declaration.
  KWTCGameState& game = holder.State();
};

// Everything except the id and the 10 machines is zero: no arms, no ammunition, no base model,
// layer 0. Each test then sets only the fields its query depends on.
KWTCWeapon Blank(int id = 1) {
  KWTCWeapon w{};
  w.id = static_cast<std::uint16_t>(id);
  w.machines = 10;
  return w;
}

// Arms and mounts belong to the weapon, but ammunition belongs to a set. Only set 0 is filled
// here; a test about another set writes that set's ammunition itself.
void Mount(KWTCWeapon& w, int slot, int armsId, int mounts, int ammunitionInSet0) {
  w.armsSlots[slot].armsId = static_cast<std::uint16_t>(armsId);
  w.armsSlots[slot].mounts = static_cast<std::uint8_t>(mounts);
  w.armsSets[0].ammunition[slot] = static_cast<std::uint8_t>(ammunitionInSet0);
}

TEST(WeaponClasses, LayerGroupTargetKindAndServiceClass) {
  struct Case {
    int layer, type;
    std::uint16_t flags;
    int group, targetKind, serviceClass;
  };
  // Layers 0-2 form group 0, layer 3 group 1, layers 4 and 5 group 2. The target kind equals the
  // layer except at layer 3, where it is 6, or 3 with the hard-target flag. Type 11 appears at
  // layers 2 and 4 with service classes 1 and 4, so the type alone does not decide the class.
  const std::vector<Case> cases = {
      {0, 8, 0, 0, 0, 0},
      {1, 0, 0, 0, 1, 0},
      {2, 11, 0, 0, 2, 1},
      {2, 14, 0, 0, 2, 1},
      {1, 12, 0, 0, 1, 0},
      {3, 35, 0, 1, 6, 3},
      {3, 18, kWeaponHardTarget, 1, 3, 3},
      {4, 41, 0, 2, 4, 4},
      {5, 48, 0, 2, 5, 4},
      {4, 11, 0, 2, 4, 4},
  };
  for (const Case& c : cases) {
    KWTCWeapon w = Blank();
    w.layer = static_cast<std::uint8_t>(c.layer);
    w.weaponType = static_cast<std::uint8_t>(c.type);
    w.flags = c.flags;
    EXPECT_EQ(w.GetLayer(), c.layer);
    EXPECT_EQ(w.GetLayerGroup(), c.group) << c.layer;
    EXPECT_EQ(w.GetTargetKind(), c.targetKind) << c.layer;
    EXPECT_EQ(w.GetServiceClass(), c.serviceClass) << c.layer << " " << c.type;
  }
}

TEST(WeaponClasses, GroundMoveGroupByMovementType) {
  // Types 2-5 share group 1, 7-9 group 2, 10-13 group 3 and 16-21 group 6, while 14 and 15 stand
  // alone in 4 and 5. Type 6 breaks the rising order and returns to group 0 with types 0 and 1.
  const int groups[22] = {0, 0, 1, 1, 1, 1, 0, 2, 2, 2, 3, 3, 3, 3, 4, 5, 6, 6, 6, 6, 6, 6};
  for (int type = 0; type < 22; ++type) {
    KWTCWeapon w = Blank();
    w.moveType = static_cast<std::uint8_t>(type);
    EXPECT_EQ(w.GetGroundMoveGroup(), groups[type]) << type;
  }
}

TEST(WeaponClasses, PrimaryTargetKindByWeaponType) {
  // Indexed by weapon type. Kinds 0, 2 and 7 do not occur as a primary target.
  const int kinds[52] = {1, 1, 1, 3, 1, 3, 3, 3, 3, 6, 6, 6, 5, 5, 6, 6, 4, 3, 3, 3, 3, 6, 3, 3, 1, 3,
                         3, 3, 1, 3, 3, 6, 6, 6, 6, 3, 6, 6, 4, 4, 4, 5, 5, 4, 4, 6, 6, 6, 4, 6, 4, 4};
  for (int type = 0; type < 52; ++type) EXPECT_EQ(GetPrimaryTargetKind(type), kinds[type]) << type;
}

TEST(WeaponSight, BestLayersAndLargestRange) {
  struct Case {
    std::vector<int> values;
    int sight, reaction, largest;
  };
  // On a tie the lowest layer wins, except that sight prefers layer 1 to layer 0. So {5, 5, 3,
  // ...} gives sight 1 but reaction 0, and {6, 5, 3, ...} gives 0 for both because layer 0 is
  // strictly larger. All zeros follow the same tie rule.
  const std::vector<Case> cases = {
      {{5, 5, 3, 0, 0, 0}, 1, 0, 5}, {{0, 0, 0, 0, 0, 0}, 1, 0, 0}, {{6, 5, 3, 0, 0, 0}, 0, 0, 6},
      {{0, 2, 4, 4, 1, 0}, 2, 2, 4}, {{1, 1, 1, 1, 1, 9}, 5, 5, 9}, {{3, 3, 3, 3, 3, 3}, 1, 0, 3},
  };
  for (const Case& c : cases) {
    KWTCWeapon w = Blank();
    for (int i = 0; i < 6; ++i) {
      // Both arrays get the same values, so where the expected layers differ, only the tie rule
      // can be the cause.
      w.searchRanges[i] = static_cast<std::uint8_t>(c.values[static_cast<std::size_t>(i)]);
      w.reactionValues[i] = static_cast<std::uint8_t>(c.values[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(w.GetBestSightLayer(), c.sight) << c.values[0] << c.values[1];
    EXPECT_EQ(w.GetBestReactionLayer(), c.reaction) << c.values[0] << c.values[1];
    EXPECT_EQ(w.GetMaxSearchRange(), c.largest);
  }
}

TEST(WeaponCargo, CountsSlotsWithAMask) {
  KWTCWeapon w = Blank();
  EXPECT_EQ(w.CountCargoSlots(), 0);
  // The masks lie at 0, 5 and 11 with gaps between them, so a count that stopped at the first
  // empty slot would give 1.
  w.cargoMasks[0] = 0x200;
  w.cargoMasks[5] = 0x004;
  w.cargoMasks[11] = 0x001;
  w.cargoCapacities[3] = 10;  // a capacity without a mask is no slot
  EXPECT_EQ(w.CountCargoSlots(), 3);
}

TEST(WeaponArms, SlotQueriesReadTheArmsRecord) {
  WeaponGame g;
  // The attack against each kind equals the kind's own number, so reading a wrong entry shows up
  // as a wrong value.
  int gun = g.AddArms(3, 2, {0, 1, 2, 3, 4, 5, 6, 7}, kArmsKindGun);
  KWTCWeapon w = Blank();
  Mount(w, 1, gun, 4, 6);
  EXPECT_FALSE(w.HasArms(0));
  EXPECT_TRUE(w.HasArms(1));
  EXPECT_EQ(w.GetArmsMountCount(1), 4);
  // Compares addresses: the query has to hand out the weapon's own slot, not a copy.
  EXPECT_EQ(&w.GetArmsSlot(1), &w.armsSlots[1]);
  EXPECT_EQ(w.GetArmsRange(1, &g.game), 3);
  EXPECT_EQ(w.GetArmsShots(1, &g.game), 2);
  EXPECT_EQ(w.GetArmsAmmoCost(1, &g.game), 7);
  EXPECT_EQ(w.GetArmsFlags(1, &g.game), kArmsFlagAttack);
  EXPECT_EQ(w.GetArmsClass(1, &g.game), 2);
  EXPECT_EQ(w.GetArmsKind(1, &g.game), kArmsKindGun);
  for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(w.GetArmsAttack(1, kind, &g.game), kind);
  // The building attack is the entry for target kind 7.
  EXPECT_EQ(w.GetArmsBuildingAttack(1, &g.game), 7);

  // Without a game object handed in, the program's one game object is asked.
  SetGameData(g.holder.Game());
  EXPECT_EQ(w.GetArmsRange(1), 3);
  // The global pointer is cleared before g goes out of scope; otherwise later tests would be left
  // with a dangling game object.
  SetGameData(nullptr);
}

TEST(WeaponArms, KindOrBaseFallsBackToTheBaseModelThen14) {
  WeaponGame g;
  int torpedo = g.AddArms(1, 1, {0, 0, 0, 0, 40, 0, 0, 0}, kArmsKindTorpedo);
  int supply = g.AddArms(1, 0, {0, 0, 0, 0, 0, 0, 0, 0}, kArmsKindSupply);
  KWTCWeapon base = Blank(10);
  Mount(base, 2, torpedo, 1, 1);
  // The base model is looked up in the game by id, so it has to be stored there. The improved
  // weapon is passed directly and needs no entry.
  g.AddWeapon(base);
  KWTCWeapon improved = Blank(11);
  improved.baseModel = 10;
  Mount(improved, 0, supply, 1, 1);
  KWTCWeapon alone = Blank(12);
  // The lookup order is own slot, then the same slot of the base model, then 14. Slot 0 has arms
  // of its own, slot 2 is filled only on the base, and slot 4 is empty on both.
  EXPECT_EQ(improved.GetArmsKindOrBase(0, &g.game), kArmsKindSupply);
  EXPECT_EQ(improved.GetArmsKindOrBase(2, &g.game), kArmsKindTorpedo);
  EXPECT_EQ(improved.GetArmsKindOrBase(4, &g.game), 14);
  // With baseModel 0 there is nothing to fall back to, so an empty slot gives 14 at once.
  EXPECT_EQ(alone.GetArmsKindOrBase(2, &g.game), 14);
  EXPECT_TRUE(improved.HasSupplyArms(&g.game));
  EXPECT_FALSE(base.HasSupplyArms(&g.game));
}

TEST(WeaponArmsSets, InitialSetAlwaysCountsOthersNeedAmmunition) {
  KWTCWeapon w = Blank();
  w.initialArmsSet = 2;
  EXPECT_TRUE(w.HasArmsSet(2));
  EXPECT_FALSE(w.HasArmsSet(0));
  EXPECT_FALSE(w.HasSeveralArmsSets());
  // Slot 4 has no arms mounted. The ammunition alone makes set 3 count, and together with the
  // initial set 2 that makes several.
  w.armsSets[3].ammunition[4] = 1;
  EXPECT_TRUE(w.HasArmsSet(3));
  EXPECT_TRUE(w.HasSeveralArmsSets());
}

TEST(WeaponArmsSets, AttackKindsCountSoftTargetsForGroundAndBuildingsForHighAir) {
  WeaponGame g;
  int soft = g.AddArms(1, 1, {0, 0, 0, 0, 0, 0, 9, 0});
  int bomb = g.AddArms(1, 1, {0, 0, 0, 0, 0, 0, 0, 9});
  int flak = g.AddArms(2, 2, {0, 0, 5, 0, 0, 0, 0, 0});
  struct Case {
    int arms;
    int ammunition;
    std::vector<int> kinds;  // kinds 0-7 the set can attack
  };
  // An attack against kind 6 also opens kind 3, and one against kind 7 also opens kinds 0 and 1.
  // The flak reaches only kind 2, and without ammunition it reaches nothing.
  const std::vector<Case> cases = {
      {soft, 1, {3, 6}},
      {bomb, 1, {0, 1, 7}},
      {flak, 1, {2}},
      {flak, 0, {}},
  };
  for (const Case& c : cases) {
    KWTCWeapon w = Blank();
    Mount(w, 0, c.arms, 1, c.ammunition);
    for (int kind = 0; kind < 8; ++kind) {
      // Checked for all eight kinds, so a kind wrongly reported as attackable fails just like a
      // missing one.
      bool expected = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
      EXPECT_EQ(w.CanSetAttackKind(0, kind, &g.game), expected) << c.arms << " kind " << kind;
    }
  }
}

TEST(WeaponArmsSets, InterceptNeedsReactionAndAUsableSetAgainstThatLayer) {
  WeaponGame g;
  int flak = g.AddArms(2, 2, {0, 0, 5, 0, 0, 0, 0, 0});
  KWTCWeapon w = Blank();
  Mount(w, 0, flak, 1, 0);
  w.armsSets[1].ammunition[0] = 4;  // only set 1 carries ammunition
  // The initial set is the dry one. The answer can be true only if the other sets are searched as
  // well.
  w.initialArmsSet = 0;
  w.reactionValues[2] = 3;
  EXPECT_TRUE(w.CanIntercept(&g.game));
  // Arms and ammunition stay as they were; only the reaction moves from layer 2, which the flak
  // can hit, to layer 1, which it can't.
  w.reactionValues[2] = 0;
  w.reactionValues[1] = 3;  // reacts at the wrong layer
  EXPECT_FALSE(w.CanIntercept(&g.game));
}

TEST(WeaponArmsSets, BestTargetKindFollowsTheStrongestSlot) {
  WeaponGame g;
  int antiShip = g.AddArms(1, 1, {0, 0, 0, 0, 30, 0, 0, 0});
  int antiAir = g.AddArms(1, 2, {0, 12, 10, 0, 0, 0, 0, 0});
  int ground = g.AddArms(1, 2, {0, 0, 0, 20, 0, 0, 0, 0});
  int soft = g.AddArms(1, 4, {0, 0, 0, 0, 0, 0, 50, 0});
  struct Case {
    std::vector<std::pair<int, int>> slots;  // (arms, mounts), all with ammunition
    int expected;
  };
  // The expected results fit a power of mounts times shots: one antiShip has 1 x 1 = 1, one
  // antiAir 1 x 2 = 2, four antiShip 4 x 1 = 4. The strongest slot supplies the kind, the one with
  // its largest attack: antiAir gives 1, since 12 is more than 10.
  const std::vector<Case> cases = {
      {{}, 6},
      {{{antiShip, 1}}, 4},
      // power 2 beats power 1 whatever the attack
      {{{antiShip, 1}, {antiAir, 1}}, 1},
      // equal power: the larger attack of either slot wins
      {{{antiAir, 1}, {ground, 1}}, 3},
      {{{ground, 1}, {antiAir, 1}}, 3},
      // a stronger slot without attack at kinds 0-5 leaves the result at 6
      {{{antiAir, 1}, {soft, 1}}, 6},
      {{{antiShip, 4}, {antiAir, 1}}, 4},
  };
  for (const Case& c : cases) {
    KWTCWeapon w = Blank();
    for (std::size_t i = 0; i < c.slots.size(); ++i)
      Mount(w, static_cast<int>(i), c.slots[i].first, c.slots[i].second, 1);
    EXPECT_EQ(w.GetBestTargetKind(0, &g.game), c.expected) << c.slots.size();
  }
  // Mounted arms without ammunition count as absent, so the result is the same 6 as for no slots
  // at all.
  KWTCWeapon dry = Blank();
  Mount(dry, 0, antiShip, 1, 0);
  EXPECT_EQ(dry.GetBestTargetKind(0, &g.game), 6);
}

TEST(WeaponArmsSets, BuildingAttacksLeaveNuclearArmsOut) {
  WeaponGame g;
  int shell = g.AddArms(4, 1, {0, 0, 0, 0, 0, 0, 0, 10}, kArmsKindGun);
  int rocket = g.AddArms(6, 1, {0, 0, 0, 0, 0, 0, 0, 10}, kArmsKindRocket);
  // It has the longest range and the largest building attack of the three, so counting it by
  // mistake would change the results below.
  int bomb = g.AddArms(9, 1, {0, 0, 0, 0, 0, 0, 0, 250}, kArmsKindNuclear);
  KWTCWeapon w = Blank();
  Mount(w, 0, bomb, 1, 1);
  EXPECT_FALSE(w.CanAttackBuildings(&g.game));
  EXPECT_EQ(w.GetBuildingAttackRange(0, &g.game), 0);
  Mount(w, 1, shell, 1, 1);
  Mount(w, 2, rocket, 1, 0);
  EXPECT_TRUE(w.CanAttackBuildings(&g.game));
  EXPECT_EQ(w.GetBuildingAttackRange(0, &g.game), 4);  // the rocket has no ammunition in set 0
  // Set 1 loads only the rocket, so its range of 6 applies there; the shell's 4 still belongs to
  // set 0.
  w.armsSets[1].ammunition[2] = 1;
  EXPECT_EQ(w.GetBuildingAttackRange(1, &g.game), 6);
}

// The movement goes into set 1, which is made the initial set, so a query that read set 0 would
// see 0. Base 0 means no base model.
KWTCWeapon WithMovement(int id, int type, int movement, int second, int base = 0) {
  KWTCWeapon w = Blank(id);
  w.weaponType = static_cast<std::uint8_t>(type);
  w.initialArmsSet = 1;
  w.armsSets[1].movement = static_cast<std::uint8_t>(movement);
  w.armsSets[1].secondMovement = static_cast<std::uint8_t>(second);
  w.baseModel = static_cast<std::uint16_t>(base);
  return w;
}

TEST(WeaponBaseModel, BelowBaseComparesMovementThenSecondMovement) {
  WeaponGame g;
  g.AddWeapon(WithMovement(100, 23, 5, 3));
  struct Case {
    int movement, second;
    bool below;
  };
  // The second movement matters only when the first is equal: {4, 9} is below {5, 3} despite the
  // larger 9, and {6, 0} is not. Full equality is not below.
  for (const Case& c : std::vector<Case>{{4, 9, true}, {5, 2, true}, {5, 3, false}, {5, 4, false}, {6, 0, false}}) {
    KWTCWeapon w = WithMovement(101, 23, c.movement, c.second, 100);
    EXPECT_EQ(w.IsBelowBase(&g.game), c.below) << c.movement << " " << c.second;
    EXPECT_EQ(w.IsNotBelowBase(&g.game), !c.below);
  }
  // Without a base model there is nothing to be below, even with no movement at all.
  EXPECT_TRUE(WithMovement(102, 23, 0, 0).IsNotBelowBase(&g.game));
}

TEST(WeaponIcons, TypeTableAndSlowerVariants) {
  WeaponGame g;
  // Icons 23, 25, 27 and 33 are skipped because they belong to the slower variants tested below.
  // Types 50 and 51 have no icon of their own and share 16 and 52 with types 16 and 48.
  const int icons[52] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                         18, 19, 20, 21, 22, 24, 26, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39,
                         40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 16, 52};
  for (int type = 0; type < 52; ++type)
    EXPECT_EQ(WithMovement(1, type, 3, 0).GetIconIndex(&g.game), icons[type]) << type;

  g.AddWeapon(WithMovement(200, 0, 5, 0));
  struct Case {
    int type, slower, notSlower;
  };
  // A weapon below its base takes the icon after its normal one, but only for types that have such
  // a variant: type 22 goes from 22 to 23, while type 18 keeps 18. The base has movement 5, so 4
  // is slower and 5 is not.
  for (const Case& c : std::vector<Case>{{22, 23, 22}, {23, 25, 24}, {24, 27, 26}, {29, 33, 32}, {18, 18, 18}}) {
    EXPECT_EQ(WithMovement(201, c.type, 4, 0, 200).GetIconIndex(&g.game), c.slower) << c.type;
    EXPECT_EQ(WithMovement(201, c.type, 5, 0, 200).GetIconIndex(&g.game), c.notSlower) << c.type;
  }
}

TEST(WeaponPictures, PathMotionAndUpkeep) {
  platform::SetProgramFolder("/game/");
  struct PathCase {
    int picture;
    const char* file;
  };
  // The picture number is padded with zeros to four digits: 7 becomes 0007, while 1001 already
  // fills them.
  for (const PathCase& c :
       std::vector<PathCase>{{7, "unit\\0007.bmp"}, {999, "unit\\0999.bmp"}, {1001, "unit\\1001.bmp"}}) {
    KWTCWeapon w = Blank();
    w.picture = static_cast<std::uint16_t>(c.picture);
    std::string path;
    w.GetPicturePath(path);
    EXPECT_NE(path.find(c.file), std::string::npos) << path;
    // The file name must end the path: what remains from its start is exactly its own length.
    EXPECT_EQ(path.size() - path.find(c.file), std::strlen(c.file)) << path;
  }
  platform::SetProgramFolder("");

  // Only some motions have a battle kind: 1-3 keep their number, 6-11 become 4-9, and 16 and 17
  // become 10 and 11. The rest give 0.
  const int motions[20] = {0, 1, 2, 3, 0, 0, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 10, 11, 0, 0};
  KWTCWeapon w = Blank();
  for (int motion = 0; motion < 20; ++motion) {
    w.motion = static_cast<std::uint16_t>(motion);
    EXPECT_EQ(w.GetBattleMotionKind(), motions[motion]) << motion;
  }
  w.motion = 20;  // beyond the table
  EXPECT_EQ(w.GetBattleMotionKind(), 0);

  struct UpkeepCase {
    int layer, movement, upkeep;
  };
  // The rate depends on the layer: movement 15 at layer 1 gives 8, half rounded up, while 9 at
  // layer 4 gives 3, a third. No movement costs nothing.
  for (const UpkeepCase& c : std::vector<UpkeepCase>{{1, 15, 8}, {2, 14, 7}, {3, 7, 3}, {4, 9, 3}, {5, 0, 0}}) {
    KWTCWeapon u = WithMovement(1, 0, c.movement, 0);
    u.layer = static_cast<std::uint8_t>(c.layer);
    EXPECT_EQ(u.GetUpkeepEstimate(), c.upkeep) << c.layer << " " << c.movement;
  }
}

TEST(WeaponCost, ChargesAShareOfTheFullTroop) {
  struct Case {
    int machines, price, n, size;
    std::int32_t cost;
  };
  // The cost is machines x price x n / size, with n at most size and the result kept between 1 and
  // 2147483647. The limit applies after the division: 10 x 300000000 exceeds 32 bits, yet a tenth
  // of it is still exactly 300000000. With size 0 taken as 1, n is cut from 3 to 1 and the full
  // 500 is charged.
  const std::vector<Case> cases = {
      {10, 50, 20, 10, 500},  // n is cut to the size
      {10, 0, 5, 10, 1},      // never free
      {10, 50, 3, 10, 150},
      {10, 50, 3, 0, 500},  // size 0 counts as 1
      {6, 25, 1, 4, 37},    // 150 / 4, truncated
      {10, 50, 0, 10, 1},
      {1, 1, 1, 3, 1},
      {10, 400000000, 10, 10, 2147483647},  // the full troop does not fit 32 bits
      {10, 300000000, 1, 10, 300000000},
  };
  for (const Case& c : cases) {
    KWTCWeapon w = Blank();
    w.machines = static_cast<std::uint8_t>(c.machines);
    w.price = c.price;
    EXPECT_EQ(WeaponCost(w, c.n, c.size), c.cost) << c.machines << "x" << c.price << " n " << c.n << " size " << c.size;
  }
}

// The layout matches the stored record.
static_assert(sizeof(KWTCWeapon) == 466);
// The total size would miss two fields swapped or two changes that cancel out; these offsets stop
// the build when a pinned field moves.
static_assert(offsetof(KWTCWeapon, price) == 62);
static_assert(offsetof(KWTCWeapon, armsSlots) == 126);
static_assert(offsetof(KWTCWeapon, picture) == 336);
static_assert(offsetof(KWTCWeapon, productTypeBits) == 464);

}  // namespace
