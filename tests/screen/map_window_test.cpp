// The map window's geometry and messages: points to hexes at the slanted edges, scroll bars of maps smaller
// and larger than the view, the private messages handing their events back, the map-ready event, and the
// closing of the target menus.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "lib/event.h"
#include "map_window_fixture.h"
#include "model/game_state.h"
#include "platform/scroll_bar.h"
#include "screen/map_window_messages.h"

namespace map_window_test {
namespace {

TEST(MapWindowGeometry, PointsOnTheSlantedEdgesBelongToTheRowAbove) {
  MapWindowFixture f(1, 60, 40);  // 32 × 24 hexes, rows 20 apart, overlap 4
  f.Start();
  struct Case {
    int originCol, originRow, x, y, col, row;
  };
  const std::vector<Case> cases = {
      {0, 0, 16, 10, 0, 0},  // inside the first hex
      {0, 0, 40, 10, 1, 0},  // the second hex of an even row
      {0, 0, 8, 30, -1, 1},  // the left end of an odd row: left of the view's first column
      {0, 0, 20, 30, 0, 1},  // odd rows start half a hex to the right
      {0, 0, 1, 20, 0, 0},   // top-left slant of an odd row: the even row above
      {0, 0, 17, 20, 0, 0},  // just right of an odd row's top-left corner: still the slant
      {0, 0, 32, 20, 0, 1},  // the middle of the top edge stays
      {0, 0, 16, 20, 0, 0},  // the left corner of an odd row's top edge: column 0 of the row above
      {0, 0, 47, 20, 1, 0},  // the right end of an odd row's top edge: the row above, one column on
      {0, 0, 0, 40, -1, 1},  // the left corner of an even row's top: the odd row above, a column back
      {0, 0, 31, 40, 0, 1},  // the right end of an even row's top edge: the odd row above
      {3, 5, 16, 10, 3, 5},  // the origin moves everything
      {3, 5, 8, 10, 2, 5},   // origin row 5 is odd: its left end is column c0 - 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("origin (" + std::to_string(c.originCol) + "," + std::to_string(c.originRow) + ") point (" +
                 std::to_string(c.x) + "," + std::to_string(c.y) + ")");
    f.map->originCol = c.originCol;
    f.map->originRow = c.originRow;
    int col = 0, row = 0;
    f.map->PointToHex(c.x, c.y, col, row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
  }
}

TEST(MapWindowGeometry, EveryHexCentreMapsBackToItsHexAtEveryZoom) {
  for (int zoom = 0; zoom < 3; ++zoom) {
    MapWindowFixture f(zoom, 60, 40);
    f.Start();
    f.map->originCol = 2;
    f.map->originRow = 3;
    const KWTCHexMetrics m = f.M();
    int columns = 0, rows = 0;
    f.map->GetVisibleHexCount(columns, rows);
    ASSERT_GT(columns, 3);
    ASSERT_GT(rows, 3);
    for (int row = 3; row < 3 + rows; ++row) {
      for (int col = 2; col < 2 + columns; ++col) {
        int x = 0, y = 0, backCol = 0, backRow = 0;
        f.map->HexToPoint(col, row, x, y);
        f.map->PointToHex(x + m.w / 2, y + m.h / 2, backCol, backRow);
        ASSERT_EQ(backCol, col) << "zoom " << zoom << " row " << row;
        ASSERT_EQ(backRow, row) << "zoom " << zoom << " col " << col;
        EXPECT_TRUE(f.map->IsHexInView(col, row));
      }
    }
    EXPECT_FALSE(f.map->IsHexInView(2 + columns, 3));
    EXPECT_FALSE(f.map->IsHexInView(1, 3));
  }
}

SCROLLINFO ScrollInfo(HWND window, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  GetScrollInfo(window, bar, &info);
  return info;
}

TEST(MapWindowGeometry, AMapSmallerThanTheViewIsCentredWithItsBarsAtRest) {
  MapWindowFixture f(1, 4, 3);
  f.Start();
  int columns = 0, rows = 0;
  f.map->GetVisibleHexCount(columns, rows);
  EXPECT_EQ(f.map->originCol, -((columns - 4) / 2));
  EXPECT_EQ(f.map->originRow, -((rows - 3) / 2));
  for (int bar : {SB_HORZ, SB_VERT}) {
    const SCROLLINFO info = ScrollInfo(f.map->window, bar);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 1);
    EXPECT_EQ(info.nPage, 2u);
    EXPECT_EQ(info.nPos, 0);
  }
  // A scroll request cannot move it.
  SendMessageA(f.map->window, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(f.map->originCol, -((columns - 4) / 2));
}

TEST(MapWindowGeometry, ScrollRequestsMoveTheViewWithinTheMap) {
  MapWindowFixture f(1, 60, 40);
  f.State().scrollColumn = 100;  // beyond the map: clamped
  f.State().scrollRow = -5;
  f.Start();
  int columns = 0, rows = 0;
  f.map->GetVisibleHexCount(columns, rows);
  EXPECT_EQ(f.map->originCol, 60 - columns);
  EXPECT_EQ(f.map->originRow, 0);
  SCROLLINFO info = ScrollInfo(f.map->window, SB_HORZ);
  EXPECT_EQ(info.nMax, 59);
  EXPECT_EQ(info.nPage, static_cast<UINT>(columns));
  EXPECT_EQ(info.nPos, 60 - columns);

  struct Case {
    int code, thumb, wantRow;
  };
  const int page = (3 * rows) / 4;
  const std::vector<Case> cases = {
      {SB_LINEDOWN, 0, 1},
      {SB_PAGEDOWN, 0, 1 + page},
      {SB_LINEUP, 0, page},
      {SB_TOP, 0, page},  // not a line, page or thumb request: the view stays
      {SB_THUMBTRACK, 7, 7},
      {SB_THUMBPOSITION, 999, 40 - rows},  // held at the last full page
      {SB_PAGEUP, 0, 40 - rows - page},
      {SB_THUMBTRACK, 0, 0},
      {SB_LINEUP, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    SendMessageA(f.map->window, WM_VSCROLL, static_cast<WPARAM>(c.code | (c.thumb << 16)), 0);
    EXPECT_EQ(f.map->originRow, c.wantRow);
    EXPECT_EQ(ScrollInfo(f.map->window, SB_VERT).nPos, c.wantRow);
  }
}

TEST(MapWindowMessages, RequestsHandTheirEventsBackAndReleaseTheGameThread) {
  MapWindowFixture f;
  f.Start();
  HWND window = f.map->window;
  auto armDrawWait = [&](tqCEvent& event) {
    std::lock_guard<std::mutex> hold(f.State().waits.lock);
    f.State().waits.mapDrawWait = &event;
  };
  auto isSet = [](tqCEvent& event) { return WaitForSingleObject(event.GetHandle(), 0) == WAIT_OBJECT_0; };

  tqCEvent refreshed, redrawn, highlighted;
  PostMessageA(window, KWTM_MapRefresh, reinterpret_cast<WPARAM>(&refreshed), 0);
  PostMessageA(window, KWTM_MapHighlightTroop, 0, reinterpret_cast<LPARAM>(&highlighted));
  PostMessageA(window, KWTM_MapRefresh, 0, 0);  // no event is no fault
  f.Pump();
  EXPECT_TRUE(isSet(refreshed));
  EXPECT_TRUE(isSet(highlighted));

  tqCEvent drawWait;
  armDrawWait(drawWait);
  PostMessageA(window, KWTM_MapRedrawHex, PackHex(2, 3), reinterpret_cast<LPARAM>(&redrawn));
  f.Pump();
  EXPECT_TRUE(isSet(redrawn));
  EXPECT_TRUE(isSet(drawWait)) << "a one-hex redraw releases the thread too";

  // Every request the game-progress thread waits for releases its map-draw wait.
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const std::vector<Case> cases = {
      {KWTM_MapFlashHex, PackHex(1, 1), 0},
      {KWTM_MapCenterOn, 5, 4},
      {KWTM_MapAnimateStrike, PackHex(1, 1), 0},
      {KWTM_MapAnimateExplosion, PackHex(1, 1), 1},
      {KWTM_MapAnimateExchange, PackHex(1, 1), static_cast<LPARAM>(PackHex(2, 1))},
      {KWTM_MapAnimateAreaBlast, PackHex(1, 1), 0},
      {KWTM_MapAnimateBlastList, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("message " + std::to_string(c.message));
    tqCEvent wait;
    armDrawWait(wait);
    PostMessageA(window, c.message, c.wParam, c.lParam);
    f.Pump();
    EXPECT_TRUE(isSet(wait));
  }
}

TEST(MapWindowMessages, TheMapReadyEventIsSetByTheNextGameStartOnly) {
  MapWindowFixture f;
  tqCEvent ready;
  SetMapReadyEvent(&ready);
  PostMessageA(f.map->window, KWTM_MapGameStart, 0, 0);
  f.Pump();
  EXPECT_EQ(f.map->gameShown, 1);
  EXPECT_EQ(WaitForSingleObject(ready.GetHandle(), 0), WAIT_OBJECT_0);
  PostMessageA(f.map->window, KWTM_MapGameEnd, 0, 0);
  PostMessageA(f.map->window, KWTM_MapGameStart, 0, 0);
  f.Pump();
  EXPECT_EQ(WaitForSingleObject(ready.GetHandle(), 0), WAIT_TIMEOUT) << "a start without a new event sets none";
}

TEST(MapWindowMessages, ATileSetCheckPostsAReloadOnlyWhenTheTilesChange) {
  MapWindowFixture f;
  f.Start();
  auto reloadPosted = [&] {
    MSG message{};
    return PeekMessageA(&message, f.map->window, KWTM_MapReloadTiles, KWTM_MapReloadTiles, PM_REMOVE) != 0;
  };
  f.State().options.stageNight = 0;
  f.State().progress->date.hour = 23;
  f.map->ReloadTiles(false);
  f.map->CheckTileSetChange(true);
  EXPECT_FALSE(reloadPosted()) << "without StageNight every hour shows tile set 2";
  f.State().options.stageNight = 1;
  f.map->CheckTileSetChange(true);
  EXPECT_TRUE(reloadPosted());
  f.State().options.stageNight = 0;
  f.State().hexGrid = 1;
  f.map->CheckTileSetChange(true);
  EXPECT_TRUE(reloadPosted());
}

TEST(MapWindowMessages, LeavingAMenuLoopClosesTheFirstOpenTargetMenuAndTheWeaponMenu) {
  MapWindowFixture f;
  std::vector<int> deleted;
  static std::vector<int>* seen = nullptr;
  seen = &deleted;
  // Stand-ins: the late deleter records which menu went; the menus themselves are never touched.
  int tokens[4] = {1, 2, 3, 4};
  auto popup = [&](int& token) {
    return KWTCOwned<KWTCPopupMenu>(
        reinterpret_cast<KWTCPopupMenu*>(&token),
        KWTCLateDeleter<KWTCPopupMenu>{[](KWTCPopupMenu* menu) { seen->push_back(*reinterpret_cast<int*>(menu)); }});
  };
  f.map->attackTargetMenu = popup(tokens[0]);
  f.map->moveTargetMenu = popup(tokens[1]);
  f.map->weaponMenu = popup(tokens[2]);
  SendMessageA(f.map->window, WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
  EXPECT_EQ(f.map->attackTargetMenu, nullptr);
  EXPECT_NE(f.map->moveTargetMenu, nullptr);
  SendMessageA(f.map->window, WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(deleted, (std::vector<int>{1, 3, 2}));
  seen = nullptr;
}

}  // namespace
}  // namespace map_window_test
