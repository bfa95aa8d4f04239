// The troop list's rows: each entry of the country's sorted list composed off screen, column by column, and
// copied to its item; the renumber box's close-up reported to the window.
#include "windows/troop_list_box.h"

#include <cstdio>
#include <string>

#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "lib/image_button.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/troop.h"
#include "platform/combo_box.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "windows/picture_popup.h"
#include "windows/troop_list_messages.h"

namespace tlm = troop_list_messages;

namespace {

// Paints the troop list one row at a time and keeps the sort state of the headers. For each item
// the list box asks for, DrawItem looks up the entry by row number in the list set by the window,
// lets ComposeRow paint it into the shared row bitmap, inverts it if selected and copies it to the
// screen. Troop values are read from the game at each drawing, so a repaint is enough to show a
// change. The list is only pointed to, and its owner must keep it alive while the box may draw.
constexpr COLORREF kRowColour = RGB(208, 232, 240);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 160, 64);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr int kRenumberBoxId = 1033;

// The order of the tests is the priority: a troop that is both aboard and carrying shows as
// aboard. Red reports that the troop has acted and also holds for the aboard, stored and carrying
// texts; only production clears it. An empty text means there is nothing to report.
const char* StateText(const KWTCTroop& troop, bool& red) {
  const bool acted = troop.HasFlag(kTroopActed);
  red = acted;
  if (troop.HasFlag(kTroopInProduction)) {
    red = false;
    return "生産中";
  }
  if (troop.HasFlag(kTroopAboard)) return "搭乗中";
  if (troop.HasFlag(kTroopStored)) return "収納中";
  if (troop.HasFlag(kTroopCarrying)) return "搭載中";
  if (troop.marching == 1 && !acted) return "オート";
  return acted ? "行動済" : "";
}

}  // namespace

void KWTCHeaderSort::Choose(int key, bool reverseOfNew, KWTCImageButton* const* headers, int count) {
  // The button already looks pressed here, so only the order changes and no header is redrawn.
  if (selected == key) {
    reverse = !reverse;
    return;
  }
  reverse = reverseOfNew;
  selected = key;
  // A header's position in the array is its key, so the array must be in key order and hold count
  // valid buttons. The old selection needs no separate reset, as the loop sets the look of each
  // one.
  for (int k = 0; k < count; ++k) {
    headers[k]->pushedLook = k == key ? 1 : 0;
    InvalidateRect(headers[k]->window, nullptr, FALSE);
  }
}

void KWTCTroopRowCell::Text(int left, int right, const char* text, COLORREF colour, bool centred) const {
  RECT place{columnLeft + left, 2, columnLeft + right, 18};
  SetTextColor(dc, colour);
  // Names longer than their column are clipped at its right edge, and an ampersand is printed as
  // it is.
  DrawTextA(dc, text, -1, &place, (centred ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
}

COLORREF TroopRowWarningColour(int value, int full) {
  // With a full value of 10, up to 2 is red, 3 to 5 orange and 6 or more black.
  if (value <= full / 4) return kRed;
  if (value <= full / 2) return kOrange;
  return kBlack;
}

COLORREF TroopRowFatigueColour(int fatigue) { return fatigue > 36 ? kRed : fatigue > 24 ? kOrange : kBlack; }

int TroopListShownWidth(int option) {
  int width = 0;
  for (int k = 0; k < kTroopListColumnCount; ++k) {
    // An option of 5 (bits 0 and 2) gives 36 + 56 = 92. Bits above the last column are ignored.
    if ((option >> k & 1) != 0) width += kTroopListColumns[k].width;
  }
  return width;
}

bool IsPlacedTroopEntry(const KWTCGameState& game, std::int32_t entry) {
  const int country = TroopIdCountry(entry);
  const int index = TroopIdIndex(entry);
  // Entry 196610 is 3 << 16 | 2, troop 3 of country 2. Both parts are checked before GetTroop
  // because a list entry may also stand for a slot that holds no troop.
  if (country < 0 || country > 7 || index >= game.GetTroopCount(country)) return false;
  return game.GetTroop(country, index).IsOnMap();
}

// The box draws its own rows at one fixed height. LBS_DISABLENOSCROLL keeps the scroll bar in
// place, greyed, when the rows fit, so the width left for the columns does not jump with the
// length of the list.
KWTCTroopListBox::KWTCTroopListBox(tqCWindow* parentWindow)
    : tqCControl("ListBox", parentWindow, kId,
                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_NOTIFY |
                     LBS_OWNERDRAWFIXED | LBS_DISABLENOSCROLL) {
  picture_ = LoadPopupPicture("list_unit.bmp");
  // Wide enough for all ten columns, so a change of the shown columns needs no new bitmap.
  row_.CreateCompatible(nullptr, kTroopListAllColumnsWidth, kTroopListRowHeight);
}

std::int32_t KWTCTroopListBox::EntryAt(int row) const {
  // The box's items and the list are filled separately; a row beyond the list gives -1, which is
  // then drawn as dashes.
  if (list_ == nullptr || row < 0 || row >= static_cast<int>(list_->size())) return -1;
  return (*list_)[static_cast<std::size_t>(row)];
}

int KWTCTroopListBox::OnCommand(tqCMessage& message, int commandId, int code) {
  if (commandId != kRenumberBoxId || code != CBN_CLOSEUP) return tqCControl::OnCommand(message, commandId, code);
  // Posted, not sent, so the window handles the choice only after this notification has returned.
  if (parent != nullptr && parent->window != nullptr)
    PostMessageA(parent->window, tlm::KWTM_TroopListNumberChosen, 0, 0);
  return 1;
}

void KWTCTroopListBox::DrawItem(const DRAWITEMSTRUCT* item) {
  // Windows asks with item -1 when the list is empty and only the focus is to be drawn.
  if (item == nullptr || item->itemID == static_cast<UINT>(-1)) return;
  const int row = static_cast<int>(item->itemID);
  const std::int32_t entry = EntryAt(row);
  const int width = item->rcItem.right - item->rcItem.left;
  tqCMemoryDC dc(item->hDC);
  HGDIOBJ old = SelectObject(dc, row_);
  const bool last = list_ != nullptr && row == static_cast<int>(list_->size()) - 1;
  ComposeRow(dc, entry, last);
  KWTCGameState* game = GetGameState();
  const bool placed = game != nullptr && entry >= 0 && IsPlacedTroopEntry(*game, entry);
  // Only a troop on the map shows as selected; free slots and waiting troops look the same either
  // way. Inverting before the copy means the screen receives the finished row in one step, without
  // flicker.
  if (placed && (item->itemState & ODS_SELECTED) != 0) PatBlt(dc, 0, 0, width, kTroopListRowHeight, DSTINVERT);
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, width, kTroopListRowHeight, dc, 0, 0, SRCCOPY);
  // The bitmap must leave this DC before the DC goes, because it can be selected into only one at
  // a time and the next row needs it again.
  SelectObject(dc, old);
}

void KWTCTroopListBox::ComposeRow(HDC dc, std::int32_t entry, bool last) const {
  tqCDC canvas(dc);
  // The bitmap still holds the row drawn before, and hidden columns leave its right part
  // unpainted, so it is filled over the whole width first.
  canvas.FillRect(0, 0, kTroopListAllColumnsWidth, kTroopListRowHeight, kRowColour);
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  DisplayReadScope reading;
  const int option = game->options.troopListOption;
  HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont16].GetFont());
  // Lets the column's background picture show between the letters.
  SetBkMode(dc, TRANSPARENT);

  const int country = TroopIdCountry(entry);
  const int index = TroopIdIndex(entry);
  const KWTCTroop* troop = entry >= 0 && country <= 7 ? game->FindTroop(country, index) : nullptr;
  const bool placed = entry >= 0 && IsPlacedTroopEntry(*game, entry);
  const bool waiting = troop != nullptr && !placed && troop->state == 232 && troop->offMap == 3;
  // This pointer decides how the whole row is drawn: null gives dashes in each column, and a value
  // guarantees that troop is valid too, which the cases below rely on.
  const KWTCWeapon* weapon = troop != nullptr && (placed || waiting) ? &troop->GetWeaponRecord(game) : nullptr;
  const tqCBitmap* icons = game->bitmaps[kBitmapCategory].get();
  char text[64];

  int left = 0;
  for (int k = 0; k < kTroopListColumnCount; ++k) {
    // A hidden column does not advance left, so the shown ones close up. Without column 0, column
    // 1 starts at x 0.
    if ((option >> k & 1) == 0) continue;
    const KWTCTroopListColumn& column = kTroopListColumns[k];
    if (picture_ != nullptr) {
      // The strip is taken from the column's fixed place in the picture, wherever the column lands
      // in the row; column 2 comes from x 72 even when it is drawn first.
      canvas.DrawBitmap(left, 0, *picture_, column.pictureX, kTroopListStripTop, column.pictureX + column.width,
                        kTroopListStripTop + kTroopListRowHeight);
    }
    const KWTCTroopRowCell cell{dc, left};
    left += column.width;
    if (weapon == nullptr) {
      // A free slot or a troop that is neither on the map nor waiting to appear.
      static const std::string kWeaponDashes(40, '-'), kNameDashes(32, '-');
      // The table keeps bare pointers into the two dash strings, which is valid because those are
      // static and constant as well.
      static const char* const kDashes[kTroopListColumnCount] = {
          "---", "", "------", "---,---", kWeaponDashes.c_str(), kNameDashes.c_str(), "--", "--", "---", "--"};
      static constexpr int kFrom[kTroopListColumnCount] = {6, 0, 4, 4, 4, 4, 12, 12, 8, 12};
      static constexpr int kTo[kTroopListColumnCount] = {30, 0, 52, 60, 324, 260, 28, 28, 32, 28};
      cell.Text(kFrom[k], kTo[k], kDashes[k], kBlack, k != 4 && k != 5);
      continue;
    }
    const COLORREF normal = placed ? kBlack : kGrey;
    switch (k) {
      case 0:
        std::snprintf(text, sizeof text, "%3d", troop->troopNumber);
        cell.Text(6, 30, text, normal, true);
        break;
      case 1:
        if (icons != nullptr) {
          const int iconX = weapon->GetIconIndex(game) * 16;
          // Row 0 of the icon sheet is not a country's, so country 2 takes y 48 to 64. The offset
          // of 10 centres the 16-pixel icon in the 36-pixel column.
          canvas.DrawBitmapTransparent(cell.columnLeft + 10, 2, *icons, iconX, (country + 1) * 16, iconX + 16,
                                       (country + 2) * 16, RGB(255, 0, 255));
        }
        break;
      case 2: {
        bool red = false;
        const char* state = placed ? StateText(*troop, red) : "未登場";
        cell.Text(4, 52, state, placed && red ? kRed : normal, true);
        break;
      }
      case 3:
        if (placed) {
          std::snprintf(text, sizeof text, "%3d,%3d", troop->column, troop->row);
        } else {
          std::snprintf(text, sizeof text, "---,---");
        }
        cell.Text(4, 60, text, normal, true);
        break;
      case 4: {
        const char* name = weapon->displayName[0] != '\0' ? weapon->displayName : weapon->name;
        // A waiting troop goes by the weapon's name, then its second name, and leaves the display
        // name aside.
        if (!placed) name = weapon->name[0] != '\0' ? weapon->name : weapon->secondName;
        cell.Text(4, 324, name, normal, false);
        break;
      }
      case 5:
        cell.Text(4, 260, troop->name, normal, false);
        break;
      case 6:
        cell.Text(12, 28, GetRankLetter(GetTroopExperienceLevel(*troop)), normal, true);
        break;
      case 7: {
        const int live = troop->CountUnits();
        // A stored 0 means a full troop of ten, so 3 live machines are then measured against 10
        // and shown orange.
        const int full = troop->fullMachines == 0 ? 10 : troop->fullMachines;
        std::snprintf(text, sizeof text, "%2d", live);
        cell.Text(12, 28, text, placed ? TroopRowWarningColour(live, full) : kGrey, true);
        break;
      }
      case 8: {
        // The set number is tested before it is used as an index; one out of range gives a limit
        // of 0 instead of a read past the table.
        const int most = troop->armsSet < kArmsSetCount ? weapon->armsSets[troop->armsSet].fuel : 0;
        std::snprintf(text, sizeof text, "%3d", troop->fuel);
        cell.Text(8, 32, text, placed ? TroopRowWarningColour(troop->fuel, most) : kGrey, true);
        break;
      }
      // Only column 9, the fatigue, gets here.
      default: {
        std::snprintf(text, sizeof text, "%2d", troop->fatigue);
        cell.Text(12, 28, text, placed ? TroopRowFatigueColour(troop->fatigue) : kGrey, true);
        break;
      }
    }
  }
  // Closes the table under its last entry. It is drawn after the columns, whose background would
  // otherwise cover it.
  if (last) canvas.DrawLine(0, kTroopListRowHeight - 1, kTroopListAllColumnsWidth, kTroopListRowHeight - 1, kBlack);
  SelectObject(dc, oldFont);
}
