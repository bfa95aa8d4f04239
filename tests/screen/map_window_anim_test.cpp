// The map window's animations on the probe art: each leaves the back surface as it was (or, for a strike,
// the hex without its troop), holds the drawing lock while it runs, and keeps to the view rules: a hex out
// of view shows nothing unless MovingFight brings it in, an exchange runs clipped, absent hexes are left out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "map_window_fixture.h"
#include "model/game_state.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/support/test_screen_port.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/time.h"
#include "screen/map_window_messages.h"
#include "support/test_support.h"

namespace map_window_test {
namespace {

using small_game::CampSpec;
using small_game::TroopSpec;
using small_game::WeaponSpec;

constexpr int kCol = 4, kRow = 3;
constexpr int kFar = 50;  // (50, 30): a hex of the 60 × 40 map well outside the first view

// The back surface's pixels over the view.
std::vector<std::uint32_t> Snapshot(MapWindowFixture& f) {
  std::vector<std::uint32_t> pixels;
  const RECT view = f.map->drawableRect;
  for (int y = 0; y < view.bottom; ++y) {
    for (int x = 0; x < view.right; ++x) pixels.push_back(f.Back().Get(x, y) & 0xFFFFFF);
  }
  return pixels;
}

struct Animation {
  const char* name;
  std::function<void(KWTCMapWindow&, int col, int row)> run;
  // The hexes it redraws at its end, in its order.
  std::function<std::vector<KWTCHexPos>(int col, int row)> redrawn;
};

std::vector<KWTCHexPos> One(int c, int r) { return {{c, r}}; }
std::vector<KWTCHexPos> Pair(int c, int r) { return {{c, r}, {c + 1, r}}; }
std::vector<KWTCHexPos> Diagonal(int c, int r) { return {{c, r}, {c + 1, r + 1}}; }
std::vector<KWTCHexPos> Ring(int c, int r) {
  std::vector<KWTCHexPos> hexes{{c, r}};
  for (int d = 0; d < kHexDirectionCount; ++d) hexes.push_back(GetNeighbourHex(c, r, d));
  return hexes;
}

const std::vector<Animation>& Animations() {
  static const std::vector<Animation> kAll = {
      {"explosion", [](KWTCMapWindow& m, int c, int r) { m.AnimateExplosion(c, r, true, false); }, One},
      {"large explosion", [](KWTCMapWindow& m, int c, int r) { m.AnimateExplosion(c, r, false, true); }, One},
      {"exchange", [](KWTCMapWindow& m, int c, int r) { m.AnimateExchange(c, r, c + 1, r); }, Pair},
      {"area blast", [](KWTCMapWindow& m, int c, int r) { m.AnimateAreaBlast(c, r); }, Ring},
      {"blast list",
       [](KWTCMapWindow& m, int c, int r) {
         m.AnimateBlastList({{c, r}, {c + 1, r + 1}});
       },
       Diagonal},
      {"flash", [](KWTCMapWindow& m, int c, int r) { m.FlashHex(c, r); }, One},
  };
  return kAll;
}

// The back surface as the animation's closing redraws leave it, without any of its frames.
std::vector<std::uint32_t> Expected(MapWindowFixture& f, const Animation& animation, int col, int row) {
  for (const KWTCHexPos& hex : animation.redrawn(col, row)) {
    if (animation.name == std::string("flash")) {
      f.State().redrawMask->Set(hex.column, hex.row);
      f.map->RedrawHexAndLabels(hex.column, hex.row);
    } else {
      f.map->RedrawHexAt(hex.column, hex.row);
    }
  }
  return Snapshot(f);
}

TEST(MapWindowAnimations, EachLeavesTheBackSurfaceAsItWasAndHoldsTheDrawingLock) {
  for (const Animation& animation : Animations()) {
    SCOPED_TRACE(animation.name);
    MapWindowFixture f(1, 60, 40);
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    SetMapDrawLock(&lock);
    f.Start();
    const std::vector<std::uint32_t> before = Expected(f, animation, kCol, kRow);
    bool lockTaken = false;
    bool paintBlocked = false;
    // On the test clock an animation takes a few milliseconds, which a loaded machine may give the looking
    // thread none of: the animation is played again until it has been seen holding the paint back.
    for (int play = 0; play < 50 && !paintBlocked; ++play) {
      std::atomic<bool> done{false};
      std::thread player([&] {
        animation.run(*f.map, kCol, kRow);
        done = true;
      });
      while (!done) {
        if (f.map->paintAllowed == 0) paintBlocked = true;
        if (!done && TryEnterCriticalSection(&lock)) {
          if (!done && f.map->paintAllowed == 0 && animation.name != std::string("flash")) lockTaken = true;
          LeaveCriticalSection(&lock);
        }
        std::this_thread::yield();
      }
      player.join();
    }
    // The flash takes the lock only inside its redraws; the others hold it from start to end.
    if (animation.name != std::string("flash")) {
      EXPECT_FALSE(lockTaken) << "the lock was free mid-animation";
    }
    EXPECT_TRUE(paintBlocked);
    EXPECT_EQ(f.map->paintAllowed, 1);
    EXPECT_TRUE(Snapshot(f) == before);
    EXPECT_EQ(f.State().GetCellMark(kCol, kRow) & kMarkFlash, 0);
    SetMapDrawLock(nullptr);
    DeleteCriticalSection(&lock);
  }
}

TEST(MapWindowAnimations, AHexOutOfViewShowsNothingUnlessMovingFightBringsItIn) {
  for (const Animation& animation : Animations()) {
    if (animation.name == std::string("flash")) continue;  // the flash always centres its hex
    for (int moving = 0; moving < 2; ++moving) {
      SCOPED_TRACE(std::string(animation.name) + (moving ? " MovingFight" : ""));
      MapWindowFixture f(1, 60, 40);
      f.State().options.movingFight = static_cast<std::uint8_t>(moving);
      f.Start();
      ASSERT_FALSE(f.map->IsHexInView(kFar, kFar - 20));
      const std::vector<std::uint32_t> before = Snapshot(f);
      const DWORD start = GetTickCount();
      animation.run(*f.map, kFar, kFar - 20);
      const DWORD took = GetTickCount() - start;
      const bool exchange = animation.name == std::string("exchange");
      EXPECT_EQ(f.map->IsHexInView(kFar, kFar - 20), moving == 1);
      if (moving == 0) {
        EXPECT_EQ(f.map->originCol, 0);
        EXPECT_TRUE(Snapshot(f) == before);
        // An exchange still plays its frames, clipped; the others end at once.
        if (!testing_support::kSanitized) {
          EXPECT_EQ(took >= 700, exchange);
        }
      }
    }
  }
}

TEST(MapWindowAnimations, AnExchangeLeavesAbsentHexesOutAndNeedsMapOnBombAnim) {
  struct Case {
    const char* what;
    int col1, col2;
    bool bombAnim;
    bool plays;
  };
  for (const Case& c :
       {Case{"first absent", 0xFFFF, kCol, true, true}, Case{"second absent", kCol, 0xFFFF, true, true},
        Case{"both absent", 0xFFFF, 0xFFFF, true, false}, Case{"option off", kCol, kCol + 1, false, false}}) {
    MapWindowFixture f(1, 60, 40);
    f.State().options.mapOnBombAnim = c.bombAnim ? 1 : 0;
    f.Start();
    if (c.plays) f.map->RedrawHexAt(kCol, kRow);
    const std::vector<std::uint32_t> before = Snapshot(f);
    const DWORD start = GetTickCount();
    f.map->AnimateExchange(c.col1, kRow, c.col2, kRow);
    const DWORD took = GetTickCount() - start;
    if (!testing_support::kSanitized) {
      EXPECT_EQ(took >= 700, c.plays) << c.what;
    }
    EXPECT_TRUE(Snapshot(f) == before) << c.what;
  }
}

TEST(MapWindowAnimations, AStrikeLeavesTheHexWithoutItsTroopAndOnlyMapTroopsAreHighlighted) {
  MapWindowFixture f(1, 60, 40);
  f.small.TakePart(CampSpec{.country = 0});
  KWTCWeapon& weapon = f.small.AddWeapon(WeaponSpec{.id = 12, .layer = 2, .machines = 3});
  weapon.icon32 = weapon.icon48 = weapon.icon2 = 4;
  const int troop = f.small.AddTroop(TroopSpec{.country = 0, .weapon = 12, .column = kCol, .row = kRow});
  const int waiting = f.small.AddTroop(TroopSpec{.country = 0, .weapon = 12, .column = kCol + 2, .row = kRow});
  f.small.TroopRecord(0, waiting).flags |= kTroopInProduction;
  f.Start();
  const KWTCHexMetrics m = f.M();
  const std::uint32_t withTroop = f.HexPixel(kCol, kRow, m.w / 2, m.h / 2);

  // The highlight draws the icon over the hex; a troop in production gets none.
  const std::vector<std::uint32_t> plain = Snapshot(f);
  f.map->HighlightTroop(0, waiting);
  EXPECT_TRUE(Snapshot(f) == plain);
  f.map->HighlightTroop(0, troop);
  EXPECT_EQ(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), withTroop);
  EXPECT_EQ(f.map->paintAllowed, 1);

  f.map->AnimateStrike(kCol, kRow, 0, troop);
  EXPECT_NE(f.State().GetCellMark(kCol, kRow) & kMarkExplosion, 0);
  EXPECT_NE(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), withTroop) << "the struck troop is no longer drawn";
  // Without the troop the hex is what a redraw without it gives.
  const std::uint32_t after = f.HexPixel(kCol, kRow, m.w / 2, m.h / 2);
  f.Redraw();
  EXPECT_EQ(f.HexPixel(kCol, kRow, m.w / 2, m.h / 2), after);
}

// The main window's sounds the animations ask for.
class SoundPort : public test_support::InstalledScreenPort {
 public:
  void PlaySound(int slot) override { played.push_back(slot); }
  std::vector<int> played;
};

TEST(MapWindowAnimations, EachPlaysItsSoundOnlyWithPlaySe) {
  struct Case {
    const char* what;
    bool playSe;
    std::function<void(KWTCMapWindow&)> run;
    int slot;  // -1 none
  };
  const std::vector<Case> cases = {
      {"explosion", true, [](KWTCMapWindow& m) { m.AnimateExplosion(kCol, kRow, true, false); }, 20},
      {"explosion without its sound", true, [](KWTCMapWindow& m) { m.AnimateExplosion(kCol, kRow, false, true); }, -1},
      {"explosion, PlaySE off", false, [](KWTCMapWindow& m) { m.AnimateExplosion(kCol, kRow, true, false); }, -1},
      {"strike", true, [](KWTCMapWindow& m) { m.AnimateStrike(kCol, kRow, 0, 0); }, 21},
      {"area blast", true, [](KWTCMapWindow& m) { m.AnimateAreaBlast(kCol, kRow); }, 22},
      {"blast list", true,
       [](KWTCMapWindow& m) {
         m.AnimateBlastList({{kCol, kRow}});
       },
       22},
  };
  for (const Case& c : cases) {
    MapWindowFixture f(0, 60, 40);
    SoundPort port;
    f.State().options.playSe = c.playSe ? 1 : 0;
    f.Start();
    c.run(*f.map);
    const std::vector<int> want = c.slot >= 0 ? std::vector<int>{c.slot} : std::vector<int>{};
    EXPECT_EQ(port.played, want) << c.what;
  }
}

TEST(MapWindowAnimations, ThePostedRequestsRunTheirAnimationsWithTheirPackedArguments) {
  constexpr LPARAM kHex = kCol | (kRow << 16);
  const std::vector<KWTCHexPos> list{{kCol, kRow}};
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int slot;  // -1 none
  };
  const std::vector<Case> cases = {
      {"explosion with its sound", KWTM_MapAnimateExplosion, kHex, 1, 20},
      {"large explosion without sound", KWTM_MapAnimateExplosion, kHex, 1 << 16, -1},
      {"strike", KWTM_MapAnimateStrike, kHex, 0, 21},
      {"area blast", KWTM_MapAnimateAreaBlast, kHex, 0, 22},
      {"blast list", KWTM_MapAnimateBlastList, reinterpret_cast<WPARAM>(&list), 0, 22},
      {"no blast list", KWTM_MapAnimateBlastList, 0, 0, -1},
  };
  for (const Case& c : cases) {
    MapWindowFixture f(0, 60, 40);
    SoundPort port;
    f.State().options.playSe = 1;
    f.Start();
    SendMessageA(f.map->window, c.message, c.wParam, c.lParam);
    const std::vector<int> want = c.slot >= 0 ? std::vector<int>{c.slot} : std::vector<int>{};
    EXPECT_EQ(port.played, want) << c.what;
  }
}

}  // namespace
}  // namespace map_window_test
