// The terrain tables: their frame, the label column built once, the terrain columns drawn by the list box,
// and the messages that size, paint and close them.
#include "windows/land_table_windows.h"

#include <cstdio>
#include <cstring>

#include "lib/dc.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/map/terrain.h"
#include "model/name_tables.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/land_list_common.h"
#include "windows/land_transport_table.h"
#include "windows/picture_popup.h"

namespace lm = list_window_messages;

namespace {

// Builds and runs three tables that share one window class, with a column for each terrain beside
// a fixed strip of row labels. Each constructor loads a picture and calls Build, which creates the
// frame, renders the labels into a bitmap and fills a multi-column list box with terrain ids. The
// list box then hands every item to DrawColumn, which looks the terrain up again in the game
// state. Painting the window itself only copies the label bitmap. The kind chosen at construction
// decides the rows, the cell texts and a few message differences, and the height computed from it
// stays fixed.
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kGrey = PALETTERGB(192, 192, 192);

// These are the Shift_JIS lead byte ranges. Half-width katakana, 0xA1 to 0xDF, lie between them
// and count as single bytes.
bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

int LandTableRowCount(KWTCLandTableKind kind) {
  return kind == KWTCLandTableKind::kTransport ? kTransportCarrierCount : kMoveTypeCount;
}

// With 18 carriers this gives 128 + 24 * 18 = 560 pixels.
int LandTableHeight(KWTCLandTableKind kind) { return kLandTableHeadHeight + kLandTableStep * LandTableRowCount(kind); }

// The range check comes first because the row indexes the carrier names directly.
const char* LandTableRowLabel(KWTCLandTableKind kind, int row) {
  if (row < 0 || row >= LandTableRowCount(kind)) return "";
  return kind == KWTCLandTableKind::kTransport ? kTransportCarrierNames[row] : GetMoveTypeName(row);
}

// Only the transport table uses the position; the other two read the terrain's own arrays, indexed
// by movement type.
std::string LandTableCellText(KWTCLandTableKind kind, const KWTCTerrain& terrain, int position, int row) {
  if (row < 0 || row >= LandTableRowCount(kind)) return "";
  if (kind == KWTCLandTableKind::kTransport) return TransportMark(position, row);
  // A terrain that a movement type cannot enter has no avoidance for it either.
  const int cost = terrain.moveCosts[row];
  if (cost == 0) return "-";
  char text[8];
  // The width of 2 pads a single digit with a space, so 3 becomes " 3" and takes as many
  // characters as 12.
  std::snprintf(text, sizeof text, "%2d",
                kind == KWTCLandTableKind::kMove ? cost : static_cast<int>(terrain.terrainEffects[row]));
  return text;
}

std::vector<KWTCDownwardCharacter> DownwardCharacters(const char* name, std::size_t size) {
  std::vector<KWTCDownwardCharacter> lines;
  // strnlen stops at the array's size, so a name that fills its array without a terminator is not
  // read past the end.
  const std::size_t length = strnlen(name, size);
  for (std::size_t i = 0; i < length;) {
    // A lead byte that ends the name has no partner and is taken alone, which keeps the two-byte
    // read inside the name.
    const bool wide = IsLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < length;
    const std::string character(name + i, wide ? 2 : 1);
    i += character.size();
    if (character == "ー") {
      lines.push_back({"l", true});
    } else {
      lines.push_back({character, false});
    }
  }
  return lines;
}

// LBS_MULTICOLUMN with an item as tall as the table makes each item one column, and WS_HSCROLL
// scrolls through the terrains.
KWTCLandTableListBox::KWTCLandTableListBox(KWTCLandTableWindow* owner)
    : tqCListBox(owner, kLandTableBox, LBS_MULTICOLUMN | WS_HSCROLL | LBS_OWNERDRAWFIXED), owner_(owner) {
  // Without a border the columns start at the control's own top edge and line up with the labels
  // beside it.
  style &= ~WS_BORDER;
}

void KWTCLandTableListBox::DrawItem(const DRAWITEMSTRUCT* item) { owner_->DrawColumn(*item); }

KWTCLandTableWindow::KWTCLandTableWindow(const char* name, tqCWindow* mainWindow, UINT closeMessage,
                                         KWTCLandTableKind kind, const char* pictureName)
    : KWTCListWindowFrame(name, mainWindow, closeMessage), kind_(kind), height_(LandTableHeight(kind)) {
  // The picture must be loaded before Build runs, since BuildLabels draws from it. Both drawing
  // methods also work with a null picture.
  picture_ = LoadPopupPicture(pictureName);
}

void KWTCLandTableWindow::Build(const char* caption, KWTCLandTableListBox* list) {
  // Passing true counts the horizontal scroll bar as non-client height, so the outer height
  // computed below leaves room for it under the rows. When creation fails, the box is deleted here
  // and list_ stays null, which GetList reports as no window.
  if (!CreateFrame(caption, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), true)) {
    delete list;
    return;
  }
  list_ = list;
  BuildLabels();
  const int scrollHeight = GetSystemMetrics(SM_CYVSCROLL);
  // The default width of 728 used below is the 128 pixel label strip plus 25 columns of 24.
  const POINT corner = DefaultCorner();
  // Only the position is restored: the size is always the default.
  MoveInWorkArea(ReadPlacement("WindowPosLeft", corner.x), ReadPlacement("WindowPosTop", corner.y),
                 GetNonClientWidth() + 728, GetNonClientHeight() + height_, FALSE, kFitWholeWindow);
  // The client area is measured after the move, so the list takes exactly the width that is left
  // beside the labels.
  RECT client{};
  GetClientRect(window, &client);
  list_->Create(kLandTableLabelWidth, 0, client.right - kLandTableLabelWidth, height_ + scrollHeight);
  SendMessageA(list_->window, LB_SETCOLUMNWIDTH, kLandTableStep, 0);
  // The label bitmap ends at height_, so this static control covers the corner below it, left of
  // the scroll bar.
  auto* filler = new tqCStatic(this, kLandTableCorner, 0);
  filler->Create(0, height_, kLandTableLabelWidth, scrollHeight);
  if (const KWTCGameState* game = GetGameState()) {
    // The owner-drawn box is given no LBS_HASSTRINGS, so LB_ADDSTRING stores the number itself as
    // item data. DrawColumn gets the terrain id back as itemData and the display position as
    // itemID.
    for (int terrain : TerrainDisplayOrder(*game)) SendMessageA(list_->window, LB_ADDSTRING, 0, terrain);
  }
  SendMessageA(list_->window, LB_SETCURSEL, 0, 0);
  SetFocus(list_->window);
}

// Renders the label strip into labels_, which WM_PAINT and WM_ERASEBKGND copy afterwards.
void KWTCLandTableWindow::BuildLabels() {
  const KWTCGameState* game = GetGameState();
  labels_ = MakeBlankPicture(kLandTableLabelWidth, height_);
  const bool big = game != nullptr && LandCharactersBig(*game);
  const int c = LandCharacterHeight(big);
  KWTCPictureCanvas canvas(*labels_, game != nullptr ? LandSheetFont(*game) : nullptr, kBlack);
  const tqCDC out(canvas.Handle());
  const int rows = LandTableRowCount(kind_);
  if (picture_ != nullptr) {
    out.DrawBitmap(0, 0, *picture_, 0, 0, kLandTableLabelWidth, kLandTableHeadHeight);
    for (int k = 0; k < rows; ++k) {
      // The picture holds a single row band, from y 128 to 152, and the loop repeats it for each
      // row.
      out.DrawBitmap(0, kLandTableHeadHeight + kLandTableStep * k, *picture_, 0, kLandTableHeadHeight,
                     kLandTableLabelWidth, kLandTableHeadHeight + kLandTableStep);
    }
  } else {
    out.FillRect(0, 0, kLandTableLabelWidth, height_, kGrey);
  }
  for (int k = 0; k < rows; ++k) {
    // The offsets are the head height of 128 plus 2 for big characters or 4 for small ones, the
    // same shift DrawColumn gives its cells. For small characters row 2 starts at 132 + 48 = 180.
    const int top = (big ? 130 : 132) + kLandTableStep * k;
    canvas.Text(RECT{4, top, 6 * c + 4, top + c}, LandTableRowLabel(kind_, k));
  }
}

void KWTCLandTableWindow::DrawColumn(const DRAWITEMSTRUCT& item) const {
  KWTCGameState* game = GetGameState();
  // Windows sends item -1 when an empty list box needs its focus drawn; there is no terrain to
  // show then.
  if (game == nullptr || static_cast<int>(item.itemID) < 0) return;
  const auto terrainId = static_cast<std::size_t>(item.itemData);
  if (terrainId >= game->terrains.size()) return;
  const KWTCTerrain& terrain = game->terrains[terrainId];
  HDC dc = item.hDC;
  const int x = item.rcItem.left;
  const int y = item.rcItem.top;
  const tqCDC out(dc);
  // This is the right edge of the source column in the picture: the column band lies just right of
  // the label band, from x 128 to 152.
  const int head = kLandTableLabelWidth + kLandTableStep;
  if (picture_ != nullptr) out.DrawBitmap(x, y, *picture_, kLandTableLabelWidth, 0, head, kLandTableHeadHeight);
  game->DrawTerrainKind16(dc, x + 4, y + 112, static_cast<int>(terrainId));
  const bool big = LandCharactersBig(*game);
  const int c = LandCharacterHeight(big);
  const int shift = big ? 2 : 4;
  // The device context belongs to the list box, so its font, text colour and background mode are
  // kept here and put back at the end.
  HGDIOBJ oldFont = SelectObject(dc, LandSheetFont(*game));
  const COLORREF oldColour = SetTextColor(dc, kBlack);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  int line = 0;
  for (const KWTCDownwardCharacter& character : DownwardCharacters(terrain.name, sizeof terrain.name)) {
    const int left = x + (big ? 2 : 4) + (character.stroke ? 4 : 0);
    // Each character takes its own line of height c, starting 4 pixels below the column's top. A
    // stroke is moved 4 pixels further right.
    RECT place{left, y + 4 + c * line, left + c, y + 4 + c * (line + 1)};
    DrawTextA(dc, character.text.c_str(), -1, &place, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
    ++line;
  }
  // The transport table is keyed by this display position and not by the terrain id.
  const int position = static_cast<int>(item.itemID);
  for (int k = 0; k < LandTableRowCount(kind_); ++k) {
    const int rowTop = y + kLandTableHeadHeight + kLandTableStep * k;
    if (picture_ != nullptr) {
      out.DrawBitmap(x, rowTop, *picture_, kLandTableLabelWidth, kLandTableHeadHeight, head,
                     kLandTableHeadHeight + kLandTableStep);
    }
    RECT place{x + shift, rowTop + shift, x + shift + c, rowTop + shift + c};
    const std::string text = LandTableCellText(kind_, terrain, position, k);
    DrawTextA(dc, text.c_str(), -1, &place, DT_CENTER | DT_NOPREFIX | DT_SINGLELINE);
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  SelectObject(dc, oldFont);
}

int KWTCLandTableWindow::OnMessage(tqCMessage& message) {
  // The frame sees every message first. It returns false for WM_DESTROY after saving the
  // placement, so that message still goes on to the default handling.
  if (OnFrameMessage(message)) return 1;
  const int scrollHeight = GetSystemMetrics(SM_CYVSCROLL);
  switch (message.message) {
    case lm::KWTM_ChildRefresh:
      if (HWND list = GetList()) {
        // Only the drawing is renewed; the items keep the ids and order that Build gave them.
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
      }
      return 1;
    // The list box sends this while it is being created, so height_ has to be set by then; the
    // constructor does that before Build. An item height equal to the whole table leaves room for
    // one item per column.
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      if (measure == nullptr || measure->CtlID != kLandTableBox) return 0;
      measure->itemHeight = static_cast<UINT>(height_);
      measure->itemWidth = kLandTableStep;
      message.result = 1;
      return 1;
    }
    case WM_SIZE:
      // Only the width follows the window. The height stays that of the table plus the scroll bar.
      if (HWND list = GetList()) {
        MoveWindow(list, kLandTableLabelWidth, 0, static_cast<int>(LOWORD(message.lParam)) - kLandTableLabelWidth,
                   height_ + scrollHeight, TRUE);
      }
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(message.lParam);
      const KWTCGameState* game = GetGameState();
      const int columns = game != nullptr ? static_cast<int>(game->terrains.size()) : 0;
      // Equal minimum and maximum heights stop vertical sizing.
      limits->ptMaxSize.y = limits->ptMinTrackSize.y = limits->ptMaxTrackSize.y = GetNonClientHeight() + height_;
      // The window can grow until every terrain has its column: 50 terrains allow 50 * 24 + 128 =
      // 1328 pixels plus the non-client width. At its narrowest it shows the labels alone.
      limits->ptMaxSize.x = limits->ptMaxTrackSize.x =
          columns * kLandTableStep + GetNonClientWidth() + kLandTableLabelWidth;
      limits->ptMinTrackSize.x = GetNonClientWidth() + kLandTableLabelWidth;
      return 1;
    }
    case WM_SIZING:
      // Only whole columns stay visible while dragging. A client width of 300 leaves 172 beside
      // the labels, room for 7 columns, and is cut to 296.
      SnapSizingWidth(*reinterpret_cast<RECT*>(message.lParam), message.wParam, GetNonClientWidth(),
                      kLandTableLabelWidth, kLandTableStep);
      message.result = 1;
      return 1;
    case WM_CTLCOLORLISTBOX:
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    case WM_PAINT:
      return PaintFromPicture(window, labels_.get()) ? 1 : 0;
    case WM_ERASEBKGND:
      // The movement table leaves its background alone; the other two paint the labels under it.
      if (kind_ == KWTCLandTableKind::kMove || !EraseFromPicture(window, message.wParam, labels_.get())) return 0;
      message.result = 1;
      return 1;
    case WM_MOVING:
      if (kind_ != KWTCLandTableKind::kTransport) return 0;
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return 0;
  }
}

KWTCLandMoveListWindow::KWTCLandMoveListWindow(tqCWindow* mainWindow)
    : KWTCLandTableWindow(KWTC_LANDMOVELISTWINDOW_CNAME, mainWindow, lm::KWTM_CloseTerrainMove,
                          KWTCLandTableKind::kMove, "list_move.bmp") {
  // Build runs here and not in the base constructor because it needs the list box made for this
  // table.
  Build("地形移動表", new KWTCLandMoveListBox(this));
}

KWTCLandAvoidListWindow::KWTCLandAvoidListWindow(tqCWindow* mainWindow)
    : KWTCLandTableWindow(KWTC_LANDAVOIDLISTWINDOW_CNAME, mainWindow, lm::KWTM_CloseTerrainAvoid,
                          KWTCLandTableKind::kAvoid, "list_avoid.bmp") {
  Build("地形回避表", new KWTCLandAvoidListBox(this));
}

KWTCLandTransportListWindow::KWTCLandTransportListWindow(tqCWindow* mainWindow)
    : KWTCLandTableWindow(KWTC_LANDTRANSPORTLISTWINDOW_CNAME, mainWindow, lm::KWTM_CloseTransportTerrain,
                          KWTCLandTableKind::kTransport, "list_carry.bmp") {
  Build("輸送可能地形（搭載及び発進が可能となる地形）", new KWTCLandTransportListBox(this));
}
