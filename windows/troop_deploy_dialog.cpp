// The troop deployment dialog: its template, the table of stored troops with its sort keys and rows, placing a
// troop and the sizing rules of its window.
#include "windows/troop_deploy_dialog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_constants.h"
#include "model/troops/troop_list.h"
#include "model/troops/troop_record.h"
#include "model/weapons/sort_id_list.h"
#include "model/weapons/weapon.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/list_window_frame.h"
#include "windows/picture_popup.h"
#include "windows/troop_list_box.h"
#include "windows/troop_list_messages.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(200, 200, 200);
// The strip is shared by the list's height and the window's sizing: at the client height of 248
// the list gets 248 - 48 = 200 pixels, and the buttons take the last 24 pixels of the client area.
constexpr int kStripHeight = 48;  // the headers above the list and the buttons below it

// The troop list's columns each deployment column shows, and where it lies in the row.
constexpr int kColumnOf[kDeployColumnCount] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
// Left edges in pixels, used for the header buttons as well as for the row cells, so the two stay
// aligned. The last column begins at 840 and ends at the list width of 880.
constexpr int kColumnX[kDeployColumnCount] = {0, 36, 72, 128, 456, 720, 760, 800, 840};

// Sort keys of the headers.
enum DeployKey { kByNumber, kByType, kByState, kByWeaponName, kByName, kByLevel, kByMachines, kByFuel, kByFatigue };

// The size given here is only a start: OnInitDialog resizes the window before showing it. The
// thick frame lets the user drag the height, while WM_GETMINMAXINFO keeps the width fixed.
const DLGRESOURCE kDeployResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, 0, 0, 0, 0, 300, 124}, "部隊配置", nullptr};

int ScrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// An entry holds a slot number and no pointer, so the troop is looked up afresh at each use. A
// slot that has been emptied since the list was filled gives null, as does a game without a
// campaign, and callers treat null as a row without a troop. The refused bit does not disturb the
// lookup, because DeployEntrySlot masks it off.
const KWTCStoredTroop* HeldTroop(const KWTCGameData& game, std::uint32_t entry) {
  const KWTCStoredTroop* troop =
      game.campaign != nullptr ? game.campaign->FindStoredTroop(DeployEntrySlot(entry)) : nullptr;
  return troop != nullptr && troop->IsUsed() ? troop : nullptr;
}

const char* WeaponNameOf(const KWTCWeapon& weapon) { return weapon.name[0] != '\0' ? weapon.name : weapon.secondName; }

// The first matching flag decides, in the same order as in StateText, so rows with the same text
// get the same rank. A troop both in production and carrying ranks 10, not 6; one without these
// flags ranks 0 and comes first in an unreversed sort.
int StateRank(const KWTCStoredTroop& troop) {
  if ((troop.flags & kTroopInProduction) != 0) return 10;
  if ((troop.flags & kTroopAboard) != 0) return 4;
  if ((troop.flags & kTroopCarrying) != 0) return 6;
  return 0;
}

const char* StateText(const KWTCStoredTroop& troop) {
  if ((troop.flags & kTroopInProduction) != 0) return "生産中";
  if ((troop.flags & kTroopAboard) != 0) return "搭乗中";
  if ((troop.flags & kTroopCarrying) != 0) return "搭載中";
  return "";
}

// The dialog's keys: those it shares with the organisation screen's list, and its own.
bool CompareHeld(const KWTCGameData& game, int key, const KWTCStoredTroop& a, const KWTCStoredTroop& b) {
  // The key is the header's position in the row, so the enum, kColumnOf, kColumnX and the table
  // below must keep the same order.
  switch (key) {
    case kByState:
      return KeyThenNumber(StateRank(a), StateRank(b), a, b);
    case kByWeaponName:
      // Names are compared byte by byte with no second key, unlike state and level, which also
      // hand both troops to KeyThenNumber. For two equal names this returns false either way
      // round.
      return std::string(WeaponNameOf(game.GetWeapon(a.weapon))) < WeaponNameOf(game.GetWeapon(b.weapon));
    case kByName:
      return a.GetName() < b.GetName();
    case kByLevel:
      return KeyThenNumber(GetExperienceLevel(a.levelExperience), GetExperienceLevel(b.levelExperience), a, b);
    default: {
      // Translates a header position into the shared list's sort key. The four -1 places stand for
      // state, weapon name, name and level, which the cases above answer, so they are never passed
      // on. A new column needs either its own case or a real key here.
      static constexpr int kStoredKey[kDeployColumnCount] = {
          kStoredSortByNumber, kStoredSortByWeaponType, -1, -1, -1, -1, kStoredSortByMachines,
          kStoredSortByFuel,   kStoredSortByFatigue};
      return StoredTroopStaysBefore(game, kStoredKey[key], a, b);
    }
  }
}

}  // namespace

int KWTCTroopDeployDialog::sortKey = 0;
bool KWTCTroopDeployDialog::lastReverse = false;

// The list box is owner-drawn and has neither LBS_HASSTRINGS nor LBS_SORT, so it stores no texts
// and keeps its items in the order they were added. Row i therefore stays tied to entry i of the
// dialog's vector, which must outlive this control's use of it.
KWTCTroopDeployList::KWTCTroopDeployList(tqCWindow* parentWindow, const std::vector<std::uint32_t>* entries)
    : tqCControl(
          "ListBox", parentWindow, kId,
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_OWNERDRAWFIXED),
      entries_(entries) {
  picture_ = LoadPopupPicture("list_unit.bmp");
  // One bitmap serves for composing whichever row is being drawn. Its 898 pixels are the columns
  // plus 18 more.
  row_.CreateCompatible(nullptr, kDeployListWidth + 18, kTroopListRowHeight);
}

// Composes the row off screen and copies it over in one step, so the half-built row is never
// visible.
void KWTCTroopDeployList::DrawItem(const DRAWITEMSTRUCT* item) {
  // Windows sends item number -1 for an empty list box that has the focus; there is no row to draw
  // then.
  if (item == nullptr || item->itemID == static_cast<UINT>(-1)) return;
  const int row = static_cast<int>(item->itemID);
  const int width = std::min(static_cast<int>(item->rcItem.right - item->rcItem.left), kDeployListWidth + 18);
  tqCMemoryDC dc(item->hDC);
  HGDIOBJ old = SelectObject(dc, row_);
  ComposeRow(dc, row);
  KWTCGameData* game = GetGameData();
  const bool held = game != nullptr && row < static_cast<int>(entries_->size()) &&
                    HeldTroop(*game, (*entries_)[static_cast<std::size_t>(row)]) != nullptr;
  // Selection is shown by inverting the finished row, so ComposeRow needs no second set of
  // colours. Rows without a troop are left uninverted even when selected.
  if (held && (item->itemState & ODS_SELECTED) != 0) PatBlt(dc, 0, 0, width, kTroopListRowHeight, DSTINVERT);
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, width, kTroopListRowHeight, dc, 0, 0, SRCCOPY);
  // The row bitmap has to leave this DC again, since GDI allows a bitmap to be selected into only
  // one DC at a time and the next row uses it too.
  SelectObject(dc, old);
}

void KWTCTroopDeployList::ComposeRow(HDC dc, int row) const {
  tqCDC canvas(dc);
  // White goes down first, so a missing column picture or missing game data still leaves a clean
  // row and not the remains of the one composed before.
  canvas.FillRect(0, 0, kDeployListWidth + 18, kTroopListRowHeight, kWhite);
  KWTCGameData* game = GetGameData();
  if (game == nullptr) return;
  HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont16].GetFont());
  SetBkMode(dc, TRANSPARENT);
  // A row outside the vector is drawn like one whose troop is gone: entry 0 is never looked up in
  // that case, and the null troop leads to the dashes.
  const bool inList = row >= 0 && row < static_cast<int>(entries_->size());
  const std::uint32_t entry = inList ? (*entries_)[static_cast<std::size_t>(row)] : 0;
  const KWTCStoredTroop* troop = inList ? HeldTroop(*game, entry) : nullptr;
  const bool refused = (entry & kDeployEntryRefused) != 0;
  const KWTCWeapon* weapon = troop != nullptr ? &game->GetWeapon(troop->weapon) : nullptr;
  const tqCBitmap* icons = game->bitmaps[kBitmapCategory].get();
  const int country = game->GetPlayerCountry();
  char text[64];
  for (int d = 0; d < kDeployColumnCount; ++d) {
    const KWTCTroopListColumn& column = kTroopListColumns[kColumnOf[d]];
    if (picture_ != nullptr) {
      canvas.DrawBitmap(kColumnX[d], 0, *picture_, column.pictureX, kTroopListStripTop, column.pictureX + column.width,
                        kTroopListStripTop + kTroopListRowHeight);
    }
    const KWTCTroopRowCell cell{dc, kColumnX[d]};
    if (weapon == nullptr) {
      // The strings are static because kDashes keeps pointers into them for the rest of the run.
      // They must also be declared before kDashes, which reads their c_str() when it is first
      // initialised.
      static const std::string kWeaponDashes(40, '-'), kNameDashes(32, '-');
      static const char* const kDashes[kDeployColumnCount] = {
          "---", "", "------", kWeaponDashes.c_str(), kNameDashes.c_str(), "--", "--", "---", "--"};
      static constexpr int kFrom[kDeployColumnCount] = {6, 0, 4, 4, 4, 12, 12, 8, 12};
      static constexpr int kTo[kDeployColumnCount] = {30, 0, 52, 324, 260, 28, 28, 32, 28};
      cell.Text(kFrom[d], kTo[d], kDashes[d], kLightGrey, d != 3 && d != 4);
      continue;
    }
    // Refused rows are greyed cell by cell. The machines, fuel and fatigue cells test the flag
    // themselves, so that grey takes the place of their warning colours.
    const COLORREF normal = refused ? kLightGrey : kBlack;
    switch (d) {
      case 0:
        std::snprintf(text, sizeof text, "%3d", troop->troopNumber);
        cell.Text(6, 30, text, normal, true);
        break;
      case 1:
        if (icons != nullptr && country >= 0 && country < kCountryCount) {
          // The sheet holds 16-pixel icons, with a country's row one below its number: icon 3 of
          // country 1 is cut from x 48 to 64 and y 32 to 48. Magenta pixels stay transparent. The
          // icon keeps its colours on a refused row.
          const int iconX = weapon->GetIconIndex(game) * 16;
          canvas.DrawBitmapTransparent(cell.columnLeft + 10, 2, *icons, iconX, (country + 1) * 16, iconX + 16,
                                       (country + 2) * 16, RGB(255, 0, 255));
        }
        break;
      case 2:
        cell.Text(4, 52, StateText(*troop), normal, true);
        break;
      case 3:
        cell.Text(4, 324, WeaponNameOf(*weapon), normal, false);
        break;
      case 4:
        cell.Text(4, 260, troop->GetName().c_str(), normal, false);
        break;
      case 5:
        cell.Text(12, 28, GetRankLetter(GetExperienceLevel(troop->levelExperience)), normal, true);
        break;
      case 6: {
        const int live = troop->CountUnits();
        std::snprintf(text, sizeof text, "%2d", live);
        cell.Text(12, 28, text, refused ? kLightGrey : TroopRowWarningColour(live, troop->fullMachines), true);
        break;
      }
      case 7: {
        // The fuel colour is judged against the capacity of the troop's own arms set. The index is
        // checked first because it selects an array element; an out-of-range set counts as a
        // capacity of 0.
        const int most = troop->armsSet < kArmsSetCount ? weapon->armsSets[troop->armsSet].fuel : 0;
        std::snprintf(text, sizeof text, "%3d", troop->fuel);
        cell.Text(8, 32, text, refused ? kLightGrey : TroopRowWarningColour(troop->fuel, most), true);
        break;
      }
      default:
        std::snprintf(text, sizeof text, "%2d", troop->fatigue);
        cell.Text(12, 28, text, refused ? kLightGrey : TroopRowFatigueColour(troop->fatigue), true);
        break;
    }
  }
  // Only the last entry draws a closing line along its bottom edge, so a change in the number of
  // entries moves the line with it.
  if (row == static_cast<int>(entries_->size()) - 1) {
    canvas.DrawLine(0, kTroopListRowHeight - 1, kDeployListWidth + 18, kTroopListRowHeight - 1, kBlack);
  }
  SelectObject(dc, oldFont);
}

// The template is registered with the platform once per run, however often the dialog is opened.
// The result starts at 0, the value for nothing placed.
KWTCTroopDeployDialog::KWTCTroopDeployDialog(tqCWindow* parentWindow, int column, int row)
    : tqCModalDialog(kTroopDeployTemplate, parentWindow, nullptr), column_(column), row_(row) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTroopDeployTemplate, &kDeployResource); });
  result = 0;
}

KWTCTroopDeployDialog::~KWTCTroopDeployDialog() = default;

// The order matters: the window gets its size first, then the controls are made, then Fill builds
// the entries that SortBy arranges, and UpdateButtons reads the selection from the finished list.
// The window is shown last, so none of this is seen happening.
int KWTCTroopDeployDialog::OnInitDialog() {
  KWTCGameData& game = *GetGameData();
  const int v = ScrollBarWidth();
  const int width = kDeployListWidth + v;
  const SIZE outer = OuterSizeFor(window, width, kClientHeight);
  // The difference between outer and client size is kept because the later sizing messages speak
  // of the outer window, while the list's measures are client pixels.
  frameWidth_ = outer.cx - width;
  frameHeight_ = outer.cy - kClientHeight;
  POINT place = CentredOnScreen(outer.cx, outer.cy);
  // Centring on the screen is the fallback; with a top-level window above the parent, the dialog
  // is centred over its client area instead.
  if (HWND main = TopLevelWindowOf(parent != nullptr ? parent->window : nullptr))
    place = CentredOverClient(main, outer.cx, outer.cy);
  MoveWindow(window, place.x, place.y, outer.cx, outer.cy, FALSE);

  HFONT font = game.fonts[kFont16].GetFont();
  list_ = new KWTCTroopDeployList(this, &entries_);
  list_->Create(0, kTroopListHeaderHeight, width, kClientHeight - kStripHeight);
  SendMessageA(list_->window, LB_SETITEMHEIGHT, 0, kTroopListRowHeight);
  for (int d = 0; d < kDeployColumnCount; ++d) {
    // The control id carries the sort key: header 1001 + d comes back in OnCommand as key d. The
    // picture, however, comes from the troop list's own column number, so d = 3 shows column 4,
    // because the coordinates column is left out.
    headers_[static_cast<std::size_t>(d)] =
        new KWTCListUnitButton(this, kColumnOf[d], kFirstHeader + d, kColumnX[d], 0);
  }
  const struct {
    int id;
    const char* text;
    int x;
  } buttons[] = {{kPlace, "配置", width - 154}, {kClose, "閉じる", width - 82}};
  for (const auto& b : buttons) {
    auto* button = new tqCPushButton(this, b.id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    button->CreateWithText(b.text, b.x, kClientHeight - 24, 64, 24);
    SendMessageA(button->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  auto* count = new tqCStatic(this, kCount, WS_CHILD | WS_VISIBLE);
  count->CreateWithText("", 0, kClientHeight - 24, 118, 20);
  SetWindowLongA(count->window, GWL_EXSTYLE, GetWindowLongA(count->window, GWL_EXSTYLE) | WS_EX_STATICEDGE);
  SendMessageA(count->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  Fill();
  // Fill leaves the entries in slot order; this applies the key and direction last used in this
  // run. Passing false keeps the opening from counting as a click on the header.
  SortBy(sortKey, false);
  UpdateButtons();
  ShowWindow(window, SW_SHOW);
  return 1;
}

// Reads what the cell accepts now, for Fill and PlaceSelected to test the troops against. Edge
// layers count only beside the player's own capital and are 0 elsewhere. The campaign pointer is
// used unchecked, so the dialog may be opened only while a campaign is loaded.
void KWTCTroopDeployDialog::TakeCellState() {
  KWTCGameData& game = *GetGameData();
  const int country = game.GetPlayerCountry();
  buildingLayers_ = game.GetPlacementLayers(column_, row_, country);
  edgeLayers_ = game.IsNextToCapital(country, column_, row_) ? game.GetPlacementEdgeLayers(column_, row_) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "部隊数 %3d/%3d", game.campaign->CountHeldTroops(), kStoredTroopMapLimit);
  SetDlgItemTextA(window, kCount, text);
}

// TakeCellState must come first, since the test of each troop uses its layers. Unused slots get no
// row. A used slot that does not fit stays in the list with bit 31 set: slot 5 becomes 0x80000005.
void KWTCTroopDeployDialog::Fill() {
  KWTCGameData& game = *GetGameData();
  TakeCellState();
  entries_.clear();
  SendMessageA(list_->window, LB_RESETCONTENT, 0, 0);
  for (int slot = 0; slot < kStoredTroopSlotCount; ++slot) {
    if (!game.campaign->GetStoredTroop(slot).IsUsed()) continue;
    std::uint32_t entry = static_cast<std::uint32_t>(slot);
    if (!game.CanDeployStoredTroop(slot, column_, row_, buildingLayers_, edgeLayers_)) entry |= kDeployEntryRefused;
    entries_.push_back(entry);
    // The added value is just item data and drawing does not read it. What matters is that the
    // list box has as many items as there are entries.
    SendMessageA(list_->window, LB_ADDSTRING, 0, static_cast<LPARAM>(entries_.size() - 1));
  }
}

// Handles both a header click and the opening. A click passes false as the starting direction and
// leaves the reversal to the header sort; the opening passes the remembered one. sortKey must be
// set before Sort, whose comparison reads it. The list box items need no reordering, because a
// repaint draws the entries in their new order.
void KWTCTroopDeployDialog::SortBy(int key, bool fromUser) {
  if (key < 0 || key >= kDeployColumnCount) return;
  sortKey = key;
  sort_.Choose(key, fromUser ? false : lastReverse, headers_.data(), kDeployColumnCount);
  lastReverse = sort_.reverse;
  Sort();
  InvalidateRect(list_->window, nullptr, FALSE);
  SetFocus(list_->window);
}

void KWTCTroopDeployDialog::Sort() {
  const KWTCGameData& game = *GetGameData();
  // The entries pass through the id sort as they are: its values are 32-bit words.
  std::vector<std::int32_t> ids(entries_.begin(), entries_.end());
  // Refused entries turn negative as signed values, which does no harm here: the comparison casts
  // them back and looks at the slot alone. A held troop goes before an entry without one, whatever
  // the key.
  SortIdList(ids, [&game](std::int32_t a, std::int32_t b) {
    const KWTCStoredTroop* troopA = HeldTroop(game, static_cast<std::uint32_t>(a));
    const KWTCStoredTroop* troopB = HeldTroop(game, static_cast<std::uint32_t>(b));
    if (troopA == nullptr || troopB == nullptr) return troopB == nullptr;
    return CompareHeld(game, sortKey, *troopA, *troopB);
  });
  // Only the held part is turned round, so rows without a troop stay at the bottom in both
  // directions: slots 3, 1, 7 and an emptied 4 become 7, 1, 3, 4.
  if (sort_.reverse) {
    const auto heldEnd = std::find_if(ids.begin(), ids.end(), [&game](std::int32_t id) {
      return HeldTroop(game, static_cast<std::uint32_t>(id)) == nullptr;
    });
    std::reverse(ids.begin(), heldEnd);
  }
  entries_.assign(ids.begin(), ids.end());
}

// LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected. The upper bound keeps
// callers from indexing past the entries.
int KWTCTroopDeployDialog::SelectedRow() const {
  const int row = static_cast<int>(SendMessageA(list_->window, LB_GETCURSEL, 0, 0));
  return row >= 0 && row < static_cast<int>(entries_.size()) ? row : -1;
}

void KWTCTroopDeployDialog::UpdateButtons() {
  const int row = SelectedRow();
  const bool placeable = row >= 0 && (entries_[static_cast<std::size_t>(row)] & kDeployEntryRefused) == 0;
  EnableWindow(GetDlgItem(window, kPlace), placeable ? TRUE : FALSE);
}

// Reached from the button and from a double click, which is not held back by the disabled button,
// hence the test of the refused flag here. A negative answer from the game leaves the dialog as it
// was.
void KWTCTroopDeployDialog::PlaceSelected() {
  KWTCGameData& game = *GetGameData();
  const int row = SelectedRow();
  if (row < 0) return;
  const std::uint32_t entry = entries_[static_cast<std::size_t>(row)];
  if ((entry & kDeployEntryRefused) != 0 || HeldTroop(game, entry) == nullptr) return;
  if (game.PlaceStoredTroop(DeployEntrySlot(entry), column_, row_) < 0) return;
  placed_ = 1;
  // The layers must be taken again before the loop below, which tests the remaining troops against
  // them.
  TakeCellState();
  bool anyLeft = false;
  if (game.HasTroopRoom(game.GetPlayerCountry(), true)) {
    // The loop does not stop at the first troop that fits, because each row still open must be
    // tested to get its grey look. Flags are only added here; a troop once refused stays refused
    // until the dialog is opened anew.
    for (std::uint32_t& other : entries_) {
      if ((other & kDeployEntryRefused) != 0) continue;
      if (game.CanDeployStoredTroop(DeployEntrySlot(other), column_, row_, buildingLayers_, edgeLayers_)) {
        anyLeft = true;
      } else {
        other |= kDeployEntryRefused;
      }
    }
  }
  // With no room for another troop, or none that fits, the dialog closes itself. The return is
  // needed because End destroys the window that the lines below would use.
  if (!anyLeft) {
    End();
    return;
  }
  UpdateButtons();
  InvalidateRect(list_->window, nullptr, FALSE);
}

void KWTCTroopDeployDialog::End() {
  result = placed_;
  Destroy();
}

// Keeps the buttons at the bottom right, clear of the scroll bar's width. With a client width of
// 897 and a 17-pixel bar, the first button spans 744 to 808 and the second 816 to 880, where the
// columns end. The headers are not moved, as the width cannot change.
void KWTCTroopDeployDialog::LayOut(int clientWidth, int clientHeight) {
  const int v = ScrollBarWidth();
  MoveWindow(list_->window, 0, kTroopListHeaderHeight, clientWidth, clientHeight - kStripHeight, TRUE);
  SetWindowPos(GetDlgItem(window, kPlace), nullptr, clientWidth - v - 136, clientHeight - 24, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(GetDlgItem(window, kClose), nullptr, clientWidth - v - 64, clientHeight - 24, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(GetDlgItem(window, kCount), nullptr, 0, clientHeight - 24, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int KWTCTroopDeployDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  if (commandId >= kFirstHeader && commandId < kFirstHeader + kDeployColumnCount) {
    SortBy(commandId - kFirstHeader, true);
    return 1;
  }
  switch (commandId) {
    case KWTCTroopDeployList::kId:
      if (code == LBN_SELCHANGE) UpdateButtons();
      if (code == LBN_DBLCLK) PlaceSelected();
      return 1;
    case kPlace:
      PlaceSelected();
      return 1;
    // Enter arrives as IDOK in a dialog; it is swallowed here so that it neither closes the window
    // nor places a troop.
    case IDOK:
      return 1;
    case kClose:
    case IDCANCEL:
      End();
      return 1;
    default:
      return 0;
  }
}

int KWTCTroopDeployDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      End();
      message.result = 0;
      return 1;
    // A click on a child control does not reach the dialog as a mouse message, but the parent is
    // notified of it. This makes a right click on a child close the dialog just as one on bare
    // ground does.
    case WM_PARENTNOTIFY:
      if (LOWORD(message.wParam) == WM_RBUTTONDOWN) {
        End();
      } else if (LOWORD(message.wParam) == WM_LBUTTONDOWN) {
        BringWindowToTop(window);
      }
      return 0;
    case WM_LBUTTONDOWN:
      BringWindowToTop(window);
      return 0;
    case troop_list_messages::KWTM_ChildRefresh:
      UpdateButtons();
      return 1;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(message.lParam);
      // Equal minimum and maximum widths pin the window to the columns, the scroll bar and the
      // frame, so dragging can change the height alone.
      const int fixed = kDeployListWidth + ScrollBarWidth() + frameWidth_;
      limits->ptMinTrackSize.x = fixed;
      limits->ptMaxTrackSize.x = fixed;
      return 1;
    }
    case WM_SIZING:
      SnapSizingHeight(*reinterpret_cast<RECT*>(message.lParam), message.wParam, frameHeight_, kStripHeight,
                       kTroopListRowHeight);
      message.result = 1;
      return 1;
    case WM_SIZE:
      // The first WM_SIZE can come from MoveWindow in OnInitDialog, before the list exists; the
      // null test skips the layout then.
      if (list_ != nullptr) LayOut(LOWORD(message.lParam), HIWORD(message.lParam));
      return 0;
    case WM_MOVING:
      // The rectangle in lParam is the one Windows will use for the move, so changing it in place
      // holds the window back while it is dragged.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
