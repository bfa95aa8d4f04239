// The four terrain reference windows on the bundled terrains: opened and closed through the main window's
// routing, the information rows and table cells, the names written downwards, sizing by whole rows or
// columns, the placement they restore, and one picture of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/map/terrain.h"
#include "platform/list_box.h"
#include "screen/main_window_messages.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/windows/list_windows_fixture.h"
#include "windows/land_list_common.h"
#include "windows/land_list_window.h"
#include "windows/land_table_windows.h"
#include "windows/land_transport_table.h"

namespace {

using list_window_testing::ListWindowTest;
using list_window_testing::Pump;

// These messages are declared both in list_window_messages and outside it. Should the values drift
// apart, the build stops here instead of a window sending a number that the main window takes for
// something else.
static_assert(list_window_messages::KWTM_CloseTerrainInfo == KWTM_CloseTerrainInfo);
static_assert(list_window_messages::KWTM_CloseTerrainMove == KWTM_CloseTerrainMove);
static_assert(list_window_messages::KWTM_CloseTerrainAvoid == KWTM_CloseTerrainAvoid);
static_assert(list_window_messages::KWTM_CloseTransportTerrain == KWTM_CloseTransportTerrain);
static_assert(list_window_messages::KWTM_ChildRefresh == KWTM_ChildRefresh);

// One window as the tests reach it: the command that opens it, the kind to find it by, and the
// class name, which also begins the keys of its stored placement.
struct WindowCase {
  UINT command;
  KWTCChildWindow kind;
  const char* className;
  const char* title;
};
// The order counts: tests below pick the information, movement and avoidance windows by index 0, 1
// and 2, and the screenshot names run parallel to it.
const WindowCase kWindows[] = {
    {kCmdTerrainInfo, KWTCChildWindow::kTerrainInfo, KWTC_LANDLISTWINDOW_CNAME, "地形情報"},
    {kCmdTerrainMove, KWTCChildWindow::kTerrainMove, KWTC_LANDMOVELISTWINDOW_CNAME, "地形移動表"},
    {kCmdTerrainAvoid, KWTCChildWindow::kTerrainAvoid, KWTC_LANDAVOIDLISTWINDOW_CNAME, "地形回避表"},
    {kCmdTransportTerrain, KWTCChildWindow::kTransportTerrain, KWTC_LANDTRANSPORTLISTWINDOW_CNAME,
     "輸送可能地形（搭載及び発進が可能となる地形）"},
};

class LandListWindowsTest : public ListWindowTest {
 protected:
  HWND Open(const WindowCase& which) {
    Command(which.command);
    platform::headless::WaitIdle();
    return Window(which.kind);
  }
  const KWTCTerrain& Terrain(const char* name) const {
    // The name must be that of a loaded terrain, as the index found is used unchecked.
    return game->terrains[static_cast<std::size_t>(FindTerrainByName(name))];
  }
  // The terrain indexes behind the rows, from top to bottom, for comparison with the display
  // order.
  static std::vector<int> ItemData(HWND list) {
    std::vector<int> data;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) data.push_back(static_cast<int>(SendMessageA(list, LB_GETITEMDATA, i, 0)));
    return data;
  }
};

TEST_F(LandListWindowsTest, EachOpensFromItsCommandListsTheTerrainsAndClosesThroughTheMainWindow) {
  OpenMain();
  // The order is a list of terrain indexes sorted by value1; equal values may stand next to each
  // other.
  const std::vector<int> order = TerrainDisplayOrder(*game);
  ASSERT_EQ(order.size(), game->terrains.size());
  // Written as i + 1 < size because size - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    EXPECT_LE(game->terrains[order[i]].value1, game->terrains[order[i + 1]].value1);
  }
  for (const WindowCase& which : kWindows) {
    HWND handle = Open(which);
    ASSERT_NE(handle, nullptr) << which.title;
    EXPECT_TRUE(IsWindowVisible(handle)) << which.title;
    EXPECT_EQ(screen_kit::TextOf(handle), which.title);
    EXPECT_TRUE(MenuChecked(which.command)) << which.title;
    RECT outer{};
    GetWindowRect(handle, &outer);
    // The default corner depends on the window's outer width, so it is worked out from the real
    // frame.
    const POINT corner = DefaultCorner(outer.right - outer.left);
    EXPECT_EQ(outer.left, corner.x) << which.title;
    EXPECT_EQ(outer.top, corner.y) << which.title;
    // The list has the control id 1000 in all four windows.
    HWND list = GetDlgItem(handle, 1000);
    EXPECT_EQ(ItemData(list), order) << which.title;
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0) << which.title;

    SendMessageA(handle, WM_CLOSE, 0, 0);
    // SendMessage has returned and the window still stands: its close handler leaves the
    // destruction to a message that the Pump below delivers.
    EXPECT_TRUE(IsWindow(handle)) << "closed only by the main window";
    Pump();
    EXPECT_FALSE(IsWindow(handle)) << which.title;
    EXPECT_FALSE(MenuChecked(which.command)) << which.title;
    // Closing also stores the placement, under the class name followed by the edge.
    EXPECT_EQ(Placement(std::string(which.className) + "WindowPosLeft"), corner.x) << which.title;
  }
  // The tool window's terrain button toggles the information window; a right press closes it.
  Post(KWTM_ToggleTerrainInfo);
  HWND info = Window(KWTCChildWindow::kTerrainInfo);
  ASSERT_NE(info, nullptr);
  SendMessageA(info, WM_RBUTTONDOWN, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(info));
}

TEST_F(LandListWindowsTest, InformationRowsShowBuildingValuesOnlyForBuildings) {
  // Drops the separators between the six sight ranges, so positions in these texts are not cell
  // indexes: 21 texts and 5 separators make 26 cells.
  auto texts = [](const std::vector<KWTCLandListCell>& cells) {
    std::vector<std::string> shown;
    for (const KWTCLandListCell& cell : cells) {
      if (cell.text != "/") shown.push_back(cell.text);
    }
    return shown;
  };
  using Texts = std::vector<std::string>;
  // Name, money, fuel, six sight ranges, occupation, durability, garrison, four class masks, five flags.
  EXPECT_EQ(texts(DescribeLandListRow(Terrain("平地"), false)),
            (Texts{"平地", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                   "-",    "×", "×", "×", "×", "×", "○", "○", "○", "○"}));
  // A building's numbers are padded on the left to a fixed width: four places for money, five for
  // fuel.
  EXPECT_EQ(texts(DescribeLandListRow(Terrain("首都"), false)),
            (Texts{"首都", " 300", "  100", "2", "3", "3", "3", "3", "1", "  60", " 220",
                   "12",   "○",    "○",     "○", "○", "×", "×", "×", "○", "○"}));
  // Not a building, but with durability.
  EXPECT_EQ(texts(DescribeLandListRow(Terrain("塹壕"), false)),
            (Texts{"塹壕", "-", "-", "-", "-", "-", "-", "-", "-", "-", "  40",
                   "-",    "×", "×", "×", "×", "×", "○", "×", "×", "×"}));

  // Places: normal and large characters.
  const std::vector<KWTCLandListCell> normal = DescribeLandListRow(Terrain("首都"), false);
  const std::vector<KWTCLandListCell> big = DescribeLandListRow(Terrain("首都"), true);
  ASSERT_EQ(normal.size(), big.size());
  // The places use cell indexes with the separators counted: 3 is the first sight range, 4 the
  // separator after it, 14 occupation, 17 the first class mask and 25 the last flag. Characters
  // are 8 pixels wide, or 10 when large, so four places of money take 32 or 40. Money keeps its
  // middle, 152 + 16 = 148 + 20 = 168, and the separator shrinks from 14 to 12 so that the next
  // range starts at 287 in both sizes.
  const struct {
    std::size_t cell;
    int normalLeft, normalWidth, bigLeft, bigWidth;
  } kPlaces[] = {{0, 40, 80, 40, 100},  {1, 152, 32, 148, 40},  {2, 204, 40, 198, 50},  {3, 265, 8, 265, 10},
                 {4, 273, 14, 275, 12}, {14, 392, 32, 388, 40}, {17, 530, 16, 530, 20}, {25, 852, 16, 850, 20}};
  for (const auto& place : kPlaces) {
    // Stops before a missing cell is read.
    ASSERT_LT(place.cell, normal.size());
    EXPECT_EQ(normal[place.cell].left, place.normalLeft) << place.cell;
    EXPECT_EQ(normal[place.cell].width, place.normalWidth) << place.cell;
    EXPECT_EQ(big[place.cell].left, place.bigLeft) << place.cell;
    EXPECT_EQ(big[place.cell].width, place.bigWidth) << place.cell;
  }
}

TEST_F(LandListWindowsTest, TableCellsAndLabels) {
  EXPECT_EQ(LandTableHeight(KWTCLandTableKind::kMove), 656);
  EXPECT_EQ(LandTableHeight(KWTCLandTableKind::kTransport), 560);
  EXPECT_STREQ(LandTableRowLabel(KWTCLandTableKind::kTransport, 1), "飛行艇(蒼空)");
  // In the avoidance table the row number is the movement type itself.
  EXPECT_STREQ(LandTableRowLabel(KWTCLandTableKind::kAvoid, 21), GetMoveTypeName(21));

  // An impassable movement type shows "-" in both tables, whatever avoidance the terrain gives it.
  KWTCTerrain terrain = Terrain("首都");
  // A cost of 0 marks the movement type as impassable. The terrain is a copy, so the game's own
  // stays unchanged.
  terrain.moveCosts[3] = 0;
  terrain.terrainEffects[3] = 30;
  terrain.moveCosts[4] = 2;
  terrain.terrainEffects[4] = 30;
  // Types 3 and 4 have the same avoidance of 30 and differ in cost, so the "-" of type 3 comes
  // from the cost. Row 22 lies past the last movement type and gives an empty text.
  const struct {
    KWTCLandTableKind kind;
    int row;
    const char* shown;
  } kCells[] = {{KWTCLandTableKind::kMove, 3, "-"},  {KWTCLandTableKind::kAvoid, 3, "-"},
                {KWTCLandTableKind::kMove, 4, " 2"}, {KWTCLandTableKind::kAvoid, 4, "30"},
                {KWTCLandTableKind::kMove, 22, ""},  {KWTCLandTableKind::kTransport, 3, "○"}};
  // Position 1 is passed for each cell, but it matters just for the transport row.
  for (const auto& cell : kCells) EXPECT_EQ(LandTableCellText(cell.kind, terrain, 1, cell.row), cell.shown) << cell.row;

  // The transport table goes by list position, not terrain.
  const struct {
    // Several pairs stand on the two sides of a change: carrier 14 may load at position 29 but not
    // at 30, carrier 4 not at 45 but at 46. Position 51 is past the table and gives an empty mark.
    int position, carrier;
    const char* mark;
  } kMarks[] = {{0, 3, "×"},  {1, 3, "○"},  {1, 4, "×"},   {29, 1, "○"}, {29, 14, "○"}, {30, 7, "○"}, {30, 14, "×"},
                {36, 2, "○"}, {40, 2, "×"}, {40, 17, "○"}, {45, 4, "×"}, {46, 4, "○"},  {50, 6, "○"}, {51, 6, ""}};
  for (const auto& mark : kMarks) {
    EXPECT_STREQ(TransportMark(mark.position, mark.carrier), mark.mark) << mark.position << "," << mark.carrier;
    // The same plain terrain is passed for every position, so the differing marks can come from
    // the position alone.
    EXPECT_EQ(LandTableCellText(KWTCLandTableKind::kTransport, Terrain("平地"), mark.position, mark.carrier),
              mark.mark);
  }

  // "ー" is written as a vertical stroke.
  const KWTCTerrain& radar = Terrain("レーダー基地");
  std::vector<std::string> lines;
  std::vector<bool> strokes;
  // The field's size goes along with the name, which bounds the reading.
  for (const KWTCDownwardCharacter& line : DownwardCharacters(radar.name, sizeof radar.name)) {
    lines.push_back(line.text);
    strokes.push_back(line.stroke);
  }
  // The long-vowel mark becomes "l" with its stroke flag set; the flag tells it from an ordinary
  // character.
  EXPECT_EQ(lines, (std::vector<std::string>{"レ", "l", "ダ", "l", "基", "地"}));
  EXPECT_EQ(strokes, (std::vector<bool>{false, true, false, true, false, false}));
}

TEST_F(LandListWindowsTest, SizingKeepsWholeRowsOrColumns) {
  OpenMain();
  // The information window: whole 28-pixel rows, the top moving when the top is dragged.
  HWND info = Open(kWindows[0]);
  ASSERT_NE(info, nullptr);
  // The cast is unchecked and relies on the window being built on KWTCListWindowFrame.
  auto* infoWindow = static_cast<KWTCListWindowFrame*>(tqCWindow::FromHandle(info));
  const int nonClientHeight = infoWindow->GetNonClientHeight();
  // Three rows of 28 under a fixed 48, plus 20 pixels too many. Dragging the bottom takes the 20
  // off there and leaves the top at 100.
  RECT dragged{100, 100, 500, 100 + nonClientHeight + 48 + 28 * 3 + 20};
  SendMessageA(info, WM_SIZING, kSizingBottom, reinterpret_cast<LPARAM>(&dragged));
  EXPECT_EQ(dragged.top, 100);
  EXPECT_EQ(dragged.bottom, 100 + nonClientHeight + 48 + 28 * 3);
  // Set anew because the handler has written the snapped rectangle back into it.
  dragged = RECT{100, 100, 500, 100 + nonClientHeight + 48 + 28 * 3 + 20};
  SendMessageA(info, WM_SIZING, kSizingTopLeft, reinterpret_cast<LPARAM>(&dragged));
  // With the top-left corner dragged, the surplus comes off the top instead: 100 + 20 = 120.
  EXPECT_EQ(dragged.top, 120);
  // Never taller than all rows.
  MINMAXINFO limits{};
  SendMessageA(info, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMaxTrackSize.y, static_cast<int>(game->terrains.size()) * 28 + nonClientHeight + 48);
  // Equal limits fix the width, so the window can be sized in height alone.
  EXPECT_EQ(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);

  // A table: whole 24-pixel columns right of the labels, its height fixed.
  HWND table = Open(kWindows[1]);
  ASSERT_NE(table, nullptr);
  auto* tableWindow = static_cast<KWTCListWindowFrame*>(tqCWindow::FromHandle(table));
  const int nonClientWidth = tableWindow->GetNonClientWidth();
  // Five columns of 24 beside 128 of labels, with 23 left over, one short of a sixth column. The
  // left edge is the one dragged, so it moves from 100 to 123.
  dragged = RECT{100, 100, 100 + nonClientWidth + 128 + 24 * 5 + 23, 700};
  SendMessageA(table, WM_SIZING, kSizingLeft, reinterpret_cast<LPARAM>(&dragged));
  EXPECT_EQ(dragged.left, 123);
  EXPECT_EQ(dragged.right - dragged.left, nonClientWidth + 128 + 24 * 5);
  SendMessageA(table, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // 656 is the height that LandTableHeight gives for the movement table.
  EXPECT_EQ(limits.ptMinTrackSize.y, tableWindow->GetNonClientHeight() + 656);
  EXPECT_EQ(limits.ptMaxTrackSize.y, limits.ptMinTrackSize.y);
  EXPECT_EQ(limits.ptMaxTrackSize.x, static_cast<int>(game->terrains.size()) * 24 + nonClientWidth + 128);
  // Less than one step left over gives the labels alone.
  EXPECT_EQ(SnapToSteps(10, 8, 128, 24), 136);
}

TEST_F(LandListWindowsTest, OnlyTheStoredPositionIsRestored) {
  const std::string name = KWTC_LANDAVOIDLISTWINDOW_CNAME;
  // Stored before the window opens, since the placement is read on opening. The four edges
  // describe a box of 100 by 100, far from the size expected below, so a restored size would show
  // up.
  StorePlacement(name + "WindowPosLeft", 40);
  StorePlacement(name + "WindowPosTop", 30);
  StorePlacement(name + "WindowPosRight", 140);
  StorePlacement(name + "WindowPosBottom", 130);
  OpenMain();
  HWND table = Open(kWindows[2]);
  ASSERT_NE(table, nullptr);
  auto* frame = static_cast<KWTCListWindowFrame*>(tqCWindow::FromHandle(table));
  RECT outer{};
  GetWindowRect(table, &outer);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  // The width is the default one, not the stored 100: 728 is 128 of labels and 25 columns of 24.
  EXPECT_EQ(outer.right - outer.left, frame->GetNonClientWidth() + 728);
  EXPECT_EQ(outer.bottom - outer.top, frame->GetNonClientHeight() + 656);
}

TEST_F(LandListWindowsTest, Screenshots) {
  OpenMain();
  // Parallel to kWindows; a window added there needs its picture name at the same place here.
  const char* kNames[] = {"land_list_window", "land_move_list_window", "land_avoid_list_window",
                          "land_transport_list_window"};
  for (std::size_t i = 0; i < std::size(kWindows); ++i) {
    HWND handle = Open(kWindows[i]);
    ASSERT_NE(handle, nullptr);
    window_testing::ExpectStoredScreenshot(handle, kNames[i]);
    // Each window is closed before the next opens, so no two of them stand over each other in a
    // picture.
    SendMessageA(handle, WM_CLOSE, 0, 0);
    Pump();
  }
}

}  // namespace
