// The bundled battle data draws every arm of every weapon with an effect of its own kind of arms, on a carrier
// that can show it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/game_holder.h"
#include "model/game_state.h"
#include "model/lists/real_fight_unit_table.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "platform/host_path.h"

namespace {

// Effect kinds as ranges, first and last included.
using Kinds = std::vector<std::pair<int, int>>;

bool InKinds(const Kinds& kinds, int kind) {
  for (const auto& [first, last] : kinds)
    if (kind >= first && kind <= last) return true;
  return false;
}

// The effect kinds whose behaviour fits an arms kind: bombs fall (11-13 by size, 14 the cluster, 15 the burst),
// the atomic bomb flashes (16), aerial torpedoes drop and run (17, 18), aerial depth charges sink (24), rockets fly
// (19-23, 31, and the infantry's launchers 71-74), ships' torpedoes run (36, 37, 41) and their depth charges sink
// (38); guns fire shells (11-13) or blasts (25-30), machine guns flash (1-10, 45-55 aboard aircraft, 35 and 43
// aboard vehicles and ships); infantry act out their arms (59-70); supplies and tools are not drawn.
const Kinds& KindsOfArms(int armsKind) {
  static const std::vector<Kinds> kinds = [] {
    std::vector<Kinds> k(kArmsKindCount);
    k[kArmsKindNormal] = {{1, 13}, {25, 30}, {32, 32}, {35, 35}, {43, 43}, {45, 55}, {59, 70}};
    k[kArmsKindAntiAir] = {{25, 27}, {34, 35}, {42, 43}};
    k[kArmsKindTorpedo] = {{36, 37}, {41, 41}};
    k[kArmsKindSupply] = {{0, 0}};
    k[kArmsKindGun] = {{11, 13}, {25, 30}, {65, 68}};
    k[kArmsKindBomb] = {{11, 15}};
    k[kArmsKindDepthCharge] = {{38, 38}};
    k[kArmsKindEngineering] = {{0, 0}};
    k[kArmsKindMissile] = {{31, 31}, {39, 40}, {56, 56}};
    k[kArmsKindRocket] = {{19, 23}, {31, 31}, {71, 74}};
    k[kArmsKindAerialTorpedo] = {{17, 18}};
    k[kArmsKindAerialDepthCharge] = {{24, 24}};
    k[kArmsKindNuclear] = {{16, 16}};
    k[kArmsKindSpecialAttack] = {{44, 44}, {57, 58}};
    return k;
  }();
  return kinds[static_cast<std::size_t>(armsKind)];
}

constexpr int kInfantryMotion = 18;

bool IsAircraft(int motion) { return motion == 4 || motion == 36 || motion == 37 || motion == 42 || motion == 45; }
bool IsShip(int motion) { return motion >= 24 && motion <= 27; }
bool IsGroundTroop(int motion) { return !IsAircraft(motion) && !IsShip(motion); }

class BattleLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(HALVORAN_GAME_DIR "/");
    game_.LoadArms();
    game_.LoadWeapons();
    game_.realFightUnits.Load(0, &game_);
  }
  void TearDown() override { platform::SetProgramFolder(""); }

  // Runs check on every armed slot of every weapon: its arms, its battle unit's group of that slot, and a text
  // naming them for a failure.
  template <typename Check>
  void ForEachArm(Check check) {
    int arms = 0;
    for (const KWTCWeapon& weapon : game_.weapons) {
      const KWTCRealFightUnit& unit = game_.realFightUnits.GetRecord(weapon.id);
      for (int slot = 0; slot < kArmsSlotCount; ++slot) {
        if (!weapon.HasArms(slot)) continue;
        const KWTCArms& armsRecord = game_.GetArms(weapon.GetArmsSlot(slot).armsId);
        const KWTCRealFightArmGroup& group = unit.armGroups[slot];
        const std::string what = "weapon " + std::to_string(weapon.id) + " " + weapon.displayName + ", arm " +
                                 std::to_string(slot + 1) + " " + armsRecord.name + "/" + armsRecord.secondName + " (" +
                                 kArmsKindNames[armsRecord.kind] + "), motion " + std::to_string(unit.motionType) +
                                 ", effect kind " + std::to_string(group.effectKind) + ", picture set " +
                                 std::to_string(group.pictureSet);
        check(armsRecord, unit, group, what);
        ++arms;
      }
    }
    EXPECT_GT(arms, 300);
  }

  KWTCGameHolder holder_;
  KWTCGameState& game_ = holder_.State();
};

}  // namespace

TEST_F(BattleLooks, EveryArmIsDrawnWithAnEffectOfItsKindOfArms) {
  ForEachArm(
      [](const KWTCArms& arms, const KWTCRealFightUnit&, const KWTCRealFightArmGroup& group, const std::string& what) {
        ASSERT_LT(arms.kind, kArmsKindCount) << what;
        EXPECT_TRUE(InKinds(KindsOfArms(arms.kind), group.effectKind)) << what;
      });
}

TEST_F(BattleLooks, InfantryActsBelongToInfantryAndDropsRunsAndRamsToTheirCarriers) {
  ForEachArm(
      [](const KWTCArms&, const KWTCRealFightUnit& unit, const KWTCRealFightArmGroup& group, const std::string& what) {
        const int kind = group.effectKind, motion = unit.motionType;
        if (kind == 0) return;
        // Infantry are drawn by their act alone, and an act draws soldiers wherever its troop stands.
        const bool act = kind >= 59 && kind <= 74;
        EXPECT_EQ(act, motion == kInfantryMotion) << what;
        EXPECT_EQ(act, group.pictureSet != 0) << what;
        // What only aircraft drop, only ships launch, and the charge of ground troops.
        const bool carried = InKinds({{14, 18}, {20, 24}, {44, 44}}, kind)   ? IsAircraft(motion)
                             : InKinds({{36, 38}, {41, 41}, {57, 57}}, kind) ? IsShip(motion)
                             : kind == 58                                    ? IsGroundTroop(motion)
                                                                             : true;
        EXPECT_TRUE(carried) << what;
      });
}
