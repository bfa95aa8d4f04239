// The terrain information window: its frame, the header picture, the rows of the terrains in display order
// and the messages that size and close it.
#include "windows/land_list_window.h"

#include <cstdio>
#include <cstring>

#include "lib/dc.h"
#include "lib/image_button.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/map/terrain.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "windows/land_list_common.h"
#include "windows/picture_popup.h"

namespace lm = list_window_messages;

namespace {

// Lists the terrains in an owner-drawn list box under a fixed header picture. Build makes the
// frame, header and list and adds one terrain id per row in display order. When a row needs
// painting, the list box passes the request to DrawRow, which lets DescribeLandListRow lay out the
// texts and then draws them over the row picture. The list keeps only ids, so a refresh just
// repaints and the values are read from the game object again.
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);

std::string Number(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const char* Mark(bool on) { return on ? kLandYes : kLandNo; }

}  // namespace

// Lays out one row as cells with a left edge, a width and a text, all relative to the row's left
// edge. It draws nothing itself. The widths follow the character height c, 20 or 16, and the left
// edges shift slightly with it to keep the columns under the header.
std::vector<KWTCLandListCell> DescribeLandListRow(const KWTCTerrain& terrain, bool big) {
  const int c = LandCharacterHeight(big);
  const bool building = terrain.category >= kCategoryBuilding;
  // Terrains below the building category show a dash in these columns instead of a number.
  auto value = [building](const char* format, int number) { return building ? Number(format, number) : "-"; };
  auto at = [big](int whenBig, int whenNormal) { return big ? whenBig : whenNormal; };
  std::vector<KWTCLandListCell> cells;
  // The name field may be filled without a closing NUL, so its length is bounded by the field
  // size.
  cells.push_back({40, 5 * c, std::string(terrain.name, strnlen(terrain.name, sizeof terrain.name))});
  cells.push_back({at(148, 152), 2 * c, value("%4d", terrain.moneyIncome)});
  cells.push_back({at(198, 204), c * 5 / 2, value("%5d", terrain.fuelIncome)});
  // The layer values stand 22 pixels apart with a slash in each gap and none after the last. With
  // c = 16 the second number starts at 265 + 22 = 287 and is 8 wide; its slash fills the 14 pixels
  // from 295 up to the next number at 309.
  for (int i = 0; i < kTerrainLayerCount; ++i) {
    const int left = 265 + 22 * i;
    cells.push_back({left, c / 2, value("%d", terrain.layerValues[i])});
    if (i + 1 < kTerrainLayerCount) cells.push_back({left + c / 2, 22 - c / 2, "/"});
  }
  cells.push_back({at(388, 392), 2 * c, value("%4d", terrain.occupationValue)});
  // Durability is shown by its own value, not by category: zero gives the dash.
  cells.push_back({at(436, 440), 2 * c, terrain.durability != 0 ? Number("%4d", terrain.durability) : "-"});
  cells.push_back({at(490, 492), c, value("%2d", terrain.garrisonCapacity)});
  cells.push_back({530, c, Mark(terrain.refitMask != 0)});
  cells.push_back({at(570, 572), c, Mark(terrain.fourthMask != 0)});
  cells.push_back({at(610, 612), c, Mark(terrain.storeMask != 0)});
  cells.push_back({at(650, 652), c, Mark(terrain.admitMask != 0)});
  const std::uint8_t flags[5] = {kTerrainFlagCover, kTerrainFlagDropZone, kTerrainFlagTrenchSite,
                                 kTerrainFlagRoadBearing, kTerrainFlagRoadBearing};
  for (int k = 0; k < 5; ++k)
    cells.push_back({at(690 + 40 * k, 692 + 40 * k), c, Mark((terrain.flags & flags[k]) != 0)});
  return cells;
}

// Owner-drawn without LBS_HASSTRINGS, the list keeps the number passed to LB_ADDSTRING as item
// data and stores no text. The fixed row height is asked from the owner through WM_MEASUREITEM.
KWTCLandListBox::KWTCLandListBox(KWTCLandListWindow* owner)
    : tqCListBox(
          owner, kLandListBox,
          LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP),
      owner_(owner) {
  // Must be cleared before Create, which uses the style.
  style &= ~WS_BORDER;
}

// The owner draws because it holds the row picture; it has to outlive the list box.
void KWTCLandListBox::DrawItem(const DRAWITEMSTRUCT* item) { owner_->DrawRow(*item); }

KWTCLandListWindow::KWTCLandListWindow(tqCWindow* mainWindow)
    : KWTCListWindowFrame(KWTC_LANDLISTWINDOW_CNAME, mainWindow, lm::KWTM_CloseTerrainInfo) {
  // Loaded before Build, because the list made there draws its rows with it.
  picture_ = LoadPopupPicture("list_land.bmp");
  Build();
}

void KWTCLandListWindow::Build() {
  // Without a frame there is no parent for the header and the list, so neither is made.
  if (!CreateFrame("地形情報", static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), false)) return;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  const POINT corner = DefaultCorner();
  // Only the position is restored: the size is always the default.
  MoveInWorkArea(ReadPlacement("WindowPosLeft", corner.x), ReadPlacement("WindowPosTop", corner.y),
                 GetNonClientWidth() + scrollWidth + kLandListWidth, GetNonClientHeight() + 496, FALSE,
                 kFitWholeWindow);

  auto* header =
      new KWTCImageButton(this, kLandListHeader, 0, 0, StackedCells("list_land.bmp", 0, kLandListWidth, 48, 0, 0, 0));
  // A disabled button takes no clicks, so the header serves only as a picture.
  EnableWindow(header->window, FALSE);
  list_ = new KWTCLandListBox(this);
  // The list's 448 pixels and the header's 48 make up the client height of 496 asked for above.
  list_->Create(0, kLandListTop, scrollWidth + kLandListWidth, 448);
  if (const KWTCGameState* game = GetGameState()) {
    // The terrain id goes in as the item value and returns as itemData in DrawRow; row number and
    // id differ as soon as the display order does.
    for (int terrain : TerrainDisplayOrder(*game)) SendMessageA(list_->window, LB_ADDSTRING, 0, terrain);
  }
  SendMessageA(list_->window, LB_SETCURSEL, 0, 0);
  SetFocus(list_->window);
}

void KWTCLandListWindow::DrawRow(const DRAWITEMSTRUCT& item) const {
  KWTCGameState* game = GetGameState();
  // An empty list box asks for item -1 to show its focus; there is no terrain to draw then.
  if (game == nullptr || static_cast<int>(item.itemID) < 0) return;
  const auto terrain = static_cast<std::size_t>(item.itemData);
  // A negative id would turn into a huge unsigned number and is turned away here as well.
  if (terrain >= game->terrains.size()) return;
  HDC dc = item.hDC;
  const int x = item.rcItem.left;
  const int y = item.rcItem.top;
  // The row background lies in the same picture as the header, directly below its 48 pixels.
  if (picture_ != nullptr) tqCDC(dc).DrawBitmap(x, y, *picture_, 0, 48, kLandListWidth, 48 + kLandListRowHeight);
  game->DrawTerrainKind32(dc, x + 4, y + 2, static_cast<int>(terrain));
  const bool big = LandCharactersBig(*game);
  const int c = LandCharacterHeight(big);
  // Both sizes centre the text on the same line: 4 + 20 / 2 and 6 + 16 / 2 are both 14 pixels
  // below the row's top.
  const int top = y + (big ? 4 : 6);
  HGDIOBJ oldFont = SelectObject(dc, LandSheetFont(*game));
  const COLORREF oldColour = SetTextColor(dc, kBlack);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  for (const KWTCLandListCell& cell : DescribeLandListRow(game->terrains[terrain], big)) {
    RECT place{x + cell.left, top, x + cell.left + cell.width, top + c};
    DrawTextA(dc, cell.text.c_str(), -1, &place, DT_CENTER | DT_NOPREFIX | DT_SINGLELINE);
  }
  // The DC belongs to the list box, not to this method, so mode, colour and font are put back as
  // they were found.
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  SelectObject(dc, oldFont);
}

int KWTCLandListWindow::OnMessage(tqCMessage& message) {
  // The shared frame goes first; what it handles never reaches the cases below.
  if (OnFrameMessage(message)) return 1;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  switch (message.message) {
    case lm::KWTM_ChildRefresh:
      if (HWND list = GetList()) {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
      }
      return 1;
    // Sent while the list box is still being created, so the case goes by the control id and does
    // not touch list_.
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      if (measure == nullptr || measure->CtlID != kLandListBox) return 0;
      measure->itemHeight = kLandListRowHeight;
      message.result = 1;
      return 1;
    }
    case WM_SIZE:
      if (HWND list = GetList()) {
        // The high word of lParam is the new client height. Only the list's height follows it; the
        // width stays fixed.
        MoveWindow(list, 0, kLandListTop, scrollWidth + kLandListWidth,
                   static_cast<int>(HIWORD(message.lParam)) - kLandListTop, TRUE);
      }
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(message.lParam);
      const KWTCGameState* game = GetGameState();
      const int rows = game != nullptr ? static_cast<int>(game->terrains.size()) : 0;
      // Equal minimum and maximum widths keep the window from being resized sideways.
      limits->ptMaxSize.x = limits->ptMinTrackSize.x = limits->ptMaxTrackSize.x =
          GetNonClientWidth() + scrollWidth + kLandListWidth;
      // At its tallest the window shows exactly all the rows, leaving no empty space below the
      // last one.
      limits->ptMaxSize.y = limits->ptMaxTrackSize.y = rows * kLandListRowHeight + GetNonClientHeight() + kLandListTop;
      return 1;
    }
    case WM_SIZING:
      // lParam points to the rectangle being dragged, which is adjusted in place; the result 1
      // reports the change to the system.
      SnapSizingHeight(*reinterpret_cast<RECT*>(message.lParam), message.wParam, GetNonClientHeight(), kLandListTop,
                       kLandListRowHeight);
      message.result = 1;
      return 1;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      // The hollow brush stops the system from filling the controls' background, which their own
      // pictures cover.
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    default:
      return 0;
  }
}
