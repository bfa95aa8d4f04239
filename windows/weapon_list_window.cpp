// The weapon list window: its frame and controls, the production-type filter, sorting by the column buttons,
// drawing the rows and the double click that opens a weapon's detail window.
#include "windows/weapon_list_window.h"

#include <cstdio>
#include <cstring>

#include "lib/dc.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/combo_box.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace lm = list_window_messages;

namespace {

constexpr int kIconSize = 16;
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kMagenta = PALETTERGB(255, 0, 255);

struct ColumnSpec {
  int x, width;
};
// The columns adjoin: each x is the previous x plus its width, and the last ends at 596 + 104 =
// 700, which is kWeaponListWidth. The text ranges in DrawRow lie inside these bounds and must move
// with them.
constexpr ColumnSpec kColumns[kWeaponListColumnCount] = {{0, 140},  {140, 328}, {468, 40},
                                                         {508, 40}, {548, 48},  {596, 104}};

// strnlen stops at the array's end, so a name that fills its field without a NUL is still read
// correctly.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

std::string Number(const char* format, long long value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Builds the display texts from the records anew at each call, so a redrawn row follows the
// current game data. The price text is the machine count times the price of one machine.
KWTCWeaponListRow DescribeWeaponListRow(const KWTCGameState& game, int weaponId) {
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  KWTCWeaponListRow row;
  row.type = GetWeaponTypeName(weapon.weaponType);
  row.name = Field(weapon.displayName);
  row.machines = Number("%2d", weapon.machines);
  // Guards the array index: a stored set at or above kArmsSetCount is read as set 0.
  const int set = weapon.initialArmsSet < kArmsSetCount ? weapon.initialArmsSet : 0;
  row.fuel = Number("%3d", weapon.armsSets[set].fuel);
  row.price = Number("%5d", static_cast<long long>(weapon.machines) * weapon.price);
  // The lowest marked bit decides: with bits 1 and 2 set, the name of type 1 is shown and type 2
  // is ignored. Without a marked type the text stays empty.
  for (std::size_t i = 0; i < game.productTypes.size() && i < 16; ++i) {
    if ((weapon.productTypeBits >> i) & 1u) {
      row.productType = Field(game.productTypes[i].name);
      break;
    }
  }
  // The order of the tests matters, as the campaign pointer is checked before its list is used.
  row.producible = game.IsCampaign() && game.campaign != nullptr && game.campaign->producibleList.ContainsAny(weaponId);
  return row;
}

// Owner-drawn without LBS_HASSTRINGS, so the box stores the number passed with LB_ADDSTRING as
// item data instead of a text. LBS_NOTIFY is needed for the double click to reach OnCommand, and
// LBS_DISABLENOSCROLL keeps the scroll bar in place for short lists, so the rows keep their fixed
// width.
KWTCWeaponListBox::KWTCWeaponListBox(KWTCWeaponListWindow* owner)
    : tqCListBox(
          owner, kWeaponListBox,
          LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP),
      owner_(owner) {
  style &= ~WS_BORDER;
}

void KWTCWeaponListBox::DrawItem(const DRAWITEMSTRUCT* item) { owner_->DrawRow(*item); }

KWTCWeaponListWindow::KWTCWeaponListWindow(tqCWindow* mainWindow)
    : KWTCListWindowFrame(KWTC_WEAPONLISTWINDOW_CNAME, mainWindow, lm::KWTM_CloseWeaponList) {
  // Loaded ahead of Build, which takes the list's background colour from this picture.
  picture_ = LoadPopupPicture("list_weapon.bmp");
  Build();
}

KWTCWeaponListWindow::~KWTCWeaponListWindow() {
  // The brush is created by Build and belongs to the window; it is still null when the frame could
  // not be created.
  if (listBrush_ != nullptr) DeleteObject(listBrush_);
}

void KWTCWeaponListWindow::Build() {
  // After a failed creation list_ and filter_ stay null, which is why other methods test them.
  if (!CreateFrame("兵器一覧", static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), false)) return;
  KWTCGameState* game = GetGameState();
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int defaultWidth = GetNonClientWidth() + scrollWidth + kWeaponListWidth;
  // 448 is the 48 pixels above the list plus 20 rows of 20 pixels.
  const int defaultHeight = GetNonClientHeight() + 448;
  const POINT corner = DefaultCorner();
  const int left = ReadPlacement("WindowPosLeft", corner.x);
  const int top = ReadPlacement("WindowPosTop", corner.y);
  // The defaults for right and bottom start from the left and top just read, so a missing right or
  // bottom edge yields the default size at the remembered corner.
  const int right = ReadPlacement("WindowPosRight", left + defaultWidth);
  const int bottom = ReadPlacement("WindowPosBottom", top + defaultHeight);
  MoveInWorkArea(left, top, right - left, bottom - top, FALSE, kFitWholeWindow);

  COLORREF background = PALETTERGB(192, 192, 192);
  if (picture_ != nullptr) {
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc.GetHandle(), picture_->GetHandle());
    // The point (2, 50) lies in the strip from y 48 to 68 that DrawRow uses as row background, so
    // the empty area below the last row takes the rows' colour.
    background = GetPixel(dc.GetHandle(), 2, 50);
    SelectObject(dc.GetHandle(), old);
  }
  listBrush_ = CreateSolidBrush(background);

  filter_ = new tqCComboBox(this, kWeaponListFilter, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
  // For a drop-down combo box the height of 256 includes the opened list, not just the closed
  // field.
  filter_->Create(0, 0, 120, 256);
  if (game != nullptr)
    SendMessageA(filter_->window, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont12].GetFont()), 0);
  // Only restores the remembered choice; the game's weapon list is taken as it stands and is not
  // built again.
  FillFilter(false);

  RECT client{};
  GetClientRect(window, &client);
  list_ = new KWTCWeaponListBox(this);
  list_->Create(0, kWeaponListTop, scrollWidth + kWeaponListWidth, client.bottom - kWeaponListTop);

  for (int key = 0; key < kWeaponListColumnCount; ++key) {
    // The index serves as sort key, button picture and offset of the command id alike, so the
    // three orders must stay the same.
    columns_[key] = new KWTCListWeaponButton(this, key, kWeaponListFirstColumn + key, kColumns[key].x, 24);
  }
  // Shows which key the game's list has, without sorting it again.
  PressColumn(game != nullptr ? game->weaponListSortKey : 0);
  FillList();
}

// Each entry carries its filter number as item data: 0 for all weapons and i + 1 for production
// type i. Unnamed types are left out, so the position in the combo is no substitute for it: for
// types A, unnamed, C the data are 0, 1 and 3.
void KWTCWeaponListWindow::FillFilter(bool rebuild) {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || filter_ == nullptr) return;
  HWND combo = filter_->window;
  LRESULT remembered = game->weaponListFilter;
  const LRESULT current = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  // On a rebuild the user's present choice counts, and it has to be read before the combo is
  // emptied. On the first fill the game's stored filter is used.
  if (rebuild && current != CB_ERR) remembered = SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(current), 0);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  auto add = [combo](const std::string& name, LRESULT data) {
    const LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // A negative index means that the entry could not be added, so there is nothing to attach the
    // number to.
    if (index >= 0) SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  };
  add("全兵器", 0);
  for (std::size_t i = 0; i < game->productTypes.size(); ++i) {
    const std::string name = Field(game->productTypes[i].name);
    if (!name.empty()) add(name, static_cast<LRESULT>(i + 1));
  }
  // Entry 0, all weapons, remains selected when the remembered type is no longer offered.
  WPARAM selected = 0;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == remembered) {
      selected = static_cast<WPARAM>(i);
      break;
    }
  }
  SendMessageA(combo, CB_SETCURSEL, selected, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so OnFilterChanged does not run and the list must be
  // built here.
  if (rebuild) game->BuildWeaponList(static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, selected, 0)));
}

// The items are positions in the game's weaponList, not weapon ids. The box must therefore be
// refilled when that list is built anew, as its length may differ. The reset also drops the
// selection.
void KWTCWeaponListWindow::FillList() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || list_ == nullptr) return;
  HWND box = list_->window;
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < game->weaponList.size(); ++i) {
    SendMessageA(box, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
  }
  InvalidateRect(box, nullptr, TRUE);
  UpdateWindow(box);
  SetFocus(box);
}

// Exactly the button of the given key gets the pressed look; OnColumn later reads this look as the
// record of the active column.
void KWTCWeaponListWindow::PressColumn(int key) {
  for (int k = 0; k < kWeaponListColumnCount; ++k) {
    KWTCImageButton* button = columns_[k];
    if (button == nullptr) continue;
    button->pushedLook = k == key ? 1 : 0;
    button->frozen = 0;
    InvalidateRect(button->window, nullptr, FALSE);
  }
}

bool KWTCWeaponListWindow::IsColumnPressed(int key) const {
  return key >= 0 && key < kWeaponListColumnCount && columns_[key] != nullptr && columns_[key]->pushedLook == 1;
}

void KWTCWeaponListWindow::OnColumn(int key) {
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  // Asked before PressColumn changes the buttons, otherwise each click would count as a repeated
  // one. The second argument of SortWeaponList is 1 for a repeated click and 0 for a newly chosen
  // column.
  if (IsColumnPressed(key)) {
    game->SortWeaponList(key, 1);
  } else {
    PressColumn(key);
    game->SortWeaponList(key, 0);
  }
  FillList();
}

void KWTCWeaponListWindow::OnFilterChanged() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  const LRESULT current = SendMessageA(filter_->window, CB_GETCURSEL, 0, 0);
  // Without a selection the number 0 is used, which means all weapons.
  const LRESULT data =
      current != CB_ERR ? SendMessageA(filter_->window, CB_GETITEMDATA, static_cast<WPARAM>(current), 0) : 0;
  game->BuildWeaponList(static_cast<int>(data));
  // The new list is sorted after it is built, so it appears in the order of the active key.
  game->SortWeaponList(game->weaponListSortKey, 0);
  FillList();
}

// Goes from the selected row through its item data to the weapon id. The bounds test covers LB_ERR
// and a position beyond the present list. The main window is asked by a posted message, so this
// handler is finished before it acts.
void KWTCWeaponListWindow::OnDoubleClick() {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  const LRESULT row = SendMessageA(list_->window, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  const LRESULT index = SendMessageA(list_->window, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
  if (index < 0 || static_cast<std::size_t>(index) >= game->weaponList.size()) return;
  PostToMain(lm::KWTM_OpenWeaponInfo, static_cast<WPARAM>(game->weaponList[static_cast<std::size_t>(index)]));
}

void KWTCWeaponListWindow::DrawRow(const DRAWITEMSTRUCT& item) const {
  const KWTCGameState* game = GetGameState();
  // An empty list box that gets the focus asks for item -1, which has no row to draw.
  if (game == nullptr || static_cast<int>(item.itemID) < 0) return;
  const auto index = static_cast<std::size_t>(item.itemData);
  if (index >= game->weaponList.size()) return;
  const int weaponId = game->weaponList[index];
  const KWTCWeaponListRow row = DescribeWeaponListRow(*game, weaponId);
  HDC dc = item.hDC;
  const int left = item.rcItem.left;
  const int top = item.rcItem.top;
  const tqCDC canvas(dc);
  // The strip covers the whole row, including an earlier selection's inverted pixels, so each draw
  // starts from a fresh background.
  if (picture_ != nullptr) canvas.DrawBitmap(left, top, *picture_, 0, 48, kWeaponListWidth, 68);
  if (const tqCBitmap* sheet = game->bitmaps[kBitmapCategory].get()) {
    // The icons stand side by side, 16 pixels each: icon index 3 is read from x 48 to 64.
    const int icon = kIconSize * game->GetWeapon(weaponId).GetIconIndex(game);
    canvas.DrawBitmapTransparent(left + 4, top + 2, *sheet, icon, 0, icon + kIconSize, kIconSize, kMagenta);
  }
  HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont16].GetFont());
  const COLORREF oldColour = SetTextColor(dc, row.producible ? kRed : kBlack);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // The table refers to the strings of row without copying them; row lives until the end of the
  // method.
  const struct {
    const std::string& text;
    int from, to;
  } texts[] = {{row.type, 24, 136},  {row.name, 144, 464},  {row.machines, 480, 496},
               {row.fuel, 516, 540}, {row.price, 552, 592}, {row.productType, 600, 696}};
  for (const auto& text : texts) {
    RECT place{left + text.from, top + 2, left + text.to, top + 18};
    DrawTextA(dc, text.text.c_str(), -1, &place, DT_NOPREFIX | DT_SINGLELINE);
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  SelectObject(dc, oldFont);
  // Inverted last, so that background, icon and text all change together.
  if (item.itemState & ODS_SELECTED) InvertRect(dc, &item.rcItem);
}

int KWTCWeaponListWindow::OnMessage(tqCMessage& message) {
  // The common frame gets each message first, and what it handles does not reach the cases below.
  if (OnFrameMessage(message)) return 1;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  switch (message.message) {
    case lm::KWTM_ChildRefresh: {
      // The order is fixed: the filter is refilled and the list built for it, then sorted, then
      // shown.
      FillFilter(true);
      KWTCGameState* game = GetGameState();
      if (game != nullptr) game->SortWeaponList(game->weaponListSortKey, 0);
      FillList();
      return 1;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
      // A box with fixed row height asks for it while it is being created, so it is recognised by
      // its control id.
      if (measure == nullptr || measure->CtlID != kWeaponListBox) return 0;
      measure->itemHeight = kWeaponListRowHeight;
      message.result = 1;
      return 1;
    }
    case WM_SIZE:
      // WM_SIZE can arrive while the frame is being created, before there is a list.
      if (list_ != nullptr && list_->window != nullptr) {
        MoveWindow(list_->window, 0, kWeaponListTop, scrollWidth + kWeaponListWidth,
                   static_cast<int>(HIWORD(message.lParam)) - kWeaponListTop, TRUE);
      }
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(message.lParam);
      const int fixedWidth = GetNonClientWidth() + scrollWidth + kWeaponListWidth;
      // Equal lower and upper limits lock the width, so only the height can be dragged.
      limits->ptMaxSize.x = limits->ptMinTrackSize.x = limits->ptMaxTrackSize.x = fixedWidth;
      limits->ptMinTrackSize.y = GetNonClientHeight() + kWeaponListTop;
      return 1;
    }
    case WM_SIZING:
      SnapSizingHeight(*reinterpret_cast<RECT*>(message.lParam), message.wParam, GetNonClientHeight(), kWeaponListTop,
                       kWeaponListRowHeight);
      message.result = 1;
      return 1;
    case WM_CTLCOLORLISTBOX:
      if (reinterpret_cast<HWND>(message.lParam) != GetList()) return 0;
      message.result = reinterpret_cast<LRESULT>(listBrush_);
      return 1;
    case WM_CTLCOLORBTN:
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return 0;
  }
}

int KWTCWeaponListWindow::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  // Ids 1001 to 1006 give the keys 0 to 5; the filter's 1007 lies just past the range.
  if (commandId >= kWeaponListFirstColumn && commandId < kWeaponListFirstColumn + kWeaponListColumnCount) {
    OnColumn(commandId - kWeaponListFirstColumn);
    return 1;
  }
  if (commandId == kWeaponListFilter && code == CBN_SELCHANGE) {
    OnFilterChanged();
    return 1;
  }
  if (commandId == kWeaponListBox && code == LBN_DBLCLK) {
    OnDoubleClick();
    return 1;
  }
  return 0;
}
