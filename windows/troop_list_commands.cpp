// The troop list's commands: the headers, showing a troop on the map, its details, the disband with its
// refusals and question, the option strip's button, and the renumber box.
#include <cstdio>
#include <string>
#include <vector>

#include "lib/control_button.h"
#include "model/commands/troop_action.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/troop_list_box.h"
#include "windows/troop_list_messages.h"
#include "windows/troop_list_window.h"
#include "windows/troop_rename_dialog.h"

namespace tlm = troop_list_messages;

// Carries out what the player does with the troop list's controls. OnCommand turns a header id
// into a sort key and passes the other ids to one method apiece; those methods start from
// SelectedPlacedEntry and do nothing when it gives -1. Renaming, disbanding and renumbering also
// need waitingForUser to be nonzero. Renumbering takes two steps: OpenRenumberBox fills the combo
// box and notes the troop in renumbering_, and ApplyRenumber, reached later through a window
// message, writes the chosen number. CloseRenumberBox sets renumbering_ back to -1.
int KWTCTroopListWindow::OnCommand(tqCMessage& message, int commandId, int code) {
  if (commandId >= kFirstHeader && commandId < kFirstHeader + kTroopListColumnCount) {
    SortBy(commandId - kFirstHeader, true);
    return 1;
  }
  const int entry = SelectedPlacedEntry();
  switch (commandId) {
    case kList:
      if (code == LBN_SELCHANGE) {
        UpdateButtons();
        OpenRenumberBox();
      } else if (code == LBN_DBLCLK) {
        Locate();
      }
      return 1;
    case kLocate:
      Locate();
      return 1;
    case kDetails:
      if (entry >= 0 && host_.troopDetail) host_.troopDetail(TroopIdCountry(entry), TroopIdIndex(entry));
      return 1;
    case kRename:
      Rename();
      return 1;
    case kDisband:
      Disband();
      return 1;
    case kOption: {
      HWND locate = GetDlgItem(window, kLocate);
      SetFocus(locate);
      // The toggle is merely posted, so the strip's state here is the one before the change. A
      // strip that is visible now is about to be hidden, and the caption therefore goes to ">>".
      const bool visible = host_.isOptionVisible && host_.isOptionVisible();
      SetWindowTextA(option_->window, visible ? ">>" : "<<");
      if (parent != nullptr) PostMessageA(parent->window, tlm::KWTM_TroopListToggleOption, 0, 0);
      return 1;
    }
    default:
      return tqCWindow::OnCommand(message, commandId, code);
  }
}

void KWTCTroopListWindow::Locate() {
  const int entry = SelectedPlacedEntry();
  if (entry >= 0 && host_.showTroop) host_.showTroop(TroopIdCountry(entry), TroopIdIndex(entry));
}

void KWTCTroopListWindow::Rename() {
  KWTCGameData* game = GetGameData();
  const int entry = SelectedPlacedEntry();
  // The same condition under which UpdateButtons enables the rename button.
  if (game == nullptr || entry < 0 || game->waitingForUser.load() == 0) return;
  KWTCTroopRenameDialog dialog(this, TroopIdCountry(entry), TroopIdIndex(entry));
  if (!dialog.DoModal() || dialog.result != 1) return;
  InvalidateRect(list_->window, nullptr, FALSE);
  SetFocus(list_->window);
  if (host_.panelTroopRefresh) host_.panelTroopRefresh();
}

// UpdateButtons and Disband both ask this, so the button's state and the command follow one rule.
// The tests on entry and game must come first, because the later lines decode the entry and read
// the record. The last word is the disband action's own, asked about the hex the troop stands on.
bool KWTCTroopListWindow::CanDisband(int entry) const {
  KWTCGameData* game = GetGameData();
  if (entry < 0 || game == nullptr || game->progress == nullptr || game->progress->phase != kActionPhase) return false;
  const KWTCTroopRecord& troop = game->GetTroopRecord(TroopIdCountry(entry), TroopIdIndex(entry));
  if (troop.HasFlag(kTroopInProduction)) return false;
  KWTCDisbandAction action(TroopIdCountry(entry), TroopIdIndex(entry), game);
  return action.CanDo(troop.column, troop.row, 0);
}

void KWTCTroopListWindow::Disband() {
  KWTCGameData* game = GetGameData();
  const int entry = SelectedPlacedEntry();
  if (game == nullptr || game->waitingForUser.load() == 0 || !CanDisband(entry)) return;
  const int country = TroopIdCountry(entry);
  const int index = TroopIdIndex(entry);
  // While an order is being entered both cases refuse; acting merely picks the wording, for the
  // troop that is acting itself or for another one.
  if (game->orderEntry.load() != 0) {
    const bool acting = game->actingCountry == country && game->actingTroop == index;
    MessageBoxA(window,
                acting ? "行動中の部隊は、部隊表から解散を行うことはできません。"
                       : "部隊行動処理中は、部隊表から解散を行うことはできません。",
                "注意", MB_OK);
    return;
  }
  const char* question = "部隊を解散します。\nよろしいですか？";
  // The last-troop question takes precedence: a country's sole troop that also carries objective
  // bits gets this one, not the objective warning.
  if (game->CountTroops(country) == 1) {
    question = "部隊を解散します。\n最後の部隊ですがよろしいですか？";
  } else if ((game->GetTroopRecord(country, index).keyTroopBits & kKeyTroopObjectiveBits) != 0) {
    question = "部隊を解散します。\n勝敗条件が設定されていますがよろしいですか？";
  }
  if (MessageBoxA(window, question, "解散確認", MB_YESNO) != IDYES) return;
  game->SetActingTroop(country, index);
  KWTCDisbandAction(country, index, game).Execute(0, 0);
  if (game->redrawMask != nullptr) game->redrawMask->Fill();
  game->FinishListTroopAction();
  // The selected row may no longer hold a placed troop, so the buttons are worked out again.
  UpdateButtons();
}

// Runs on every selection change but goes on only if the mouse is within the number column.
// LBN_SELCHANGE carries no position, hence the cursor is read and turned into list coordinates.
void KWTCTroopListWindow::OpenRenumberBox() {
  KWTCGameData* game = GetGameData();
  const int entry = SelectedPlacedEntry();
  if (game == nullptr || entry < 0 || renumberBox_ == nullptr || game->waitingForUser.load() == 0) return;
  // With bit 0 clear the number column is hidden and another column starts at x = 0, so the
  // position test below would take that one for it.
  if ((game->options.troopListOption & 1) == 0) return;
  POINT mouse{};
  GetCursorPos(&mouse);
  ScreenToClient(list_->window, &mouse);
  if (mouse.x < 0 || mouse.x >= kTroopListColumns[0].width) return;

  HWND box = renumberBox_->window;
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  const KWTCTroopRecord& troop = game->GetTroopRecord(country_, TroopIdIndex(entry));
  std::vector<std::int32_t> free;
  game->ListFreeTroopNumbers(country_, free);
  bool ownPlaced = false;
  auto add = [box](int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%3d", number);
    const auto item = SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The number travels as item data, so ApplyRenumber can read it back without parsing the text.
    SendMessageA(box, CB_SETITEMDATA, static_cast<WPARAM>(item), number);
    return item;
  };
  for (std::int32_t number : free) {
    // Relies on free being in ascending order: the troop's own number goes in before the first
    // larger one and is preselected. With own number 5 and free numbers 3, 4 and 7, the box lists
    // 3, 4, 5, 7 and stands on 5.
    if (!ownPlaced && number > troop.troopNumber) {
      SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(add(troop.troopNumber)), 0);
      ownPlaced = true;
    }
    add(number);
  }
  renumbering_ = TroopIdIndex(entry);
  const int top = static_cast<int>(SendMessageA(list_->window, LB_GETTOPINDEX, 0, 0));
  // The box is a child of the list, so its place counts from the first visible row: row 12 with
  // row 10 on top lies two row heights down.
  SetWindowPos(box, nullptr, 0, (SelectedRow() - top) * kTroopListRowHeight, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(box, SW_SHOW);
  SetFocus(box);
}

// Create reaches this through ShowCountry before the combo box is made, hence the null test.
void KWTCTroopListWindow::CloseRenumberBox() {
  renumbering_ = -1;
  if (renumberBox_ != nullptr) ShowWindow(renumberBox_->window, SW_HIDE);
}

void KWTCTroopListWindow::ApplyRenumber() {
  KWTCGameData* game = GetGameData();
  if (renumbering_ < 0 || renumberBox_ == nullptr || game == nullptr || country_ < 0) {
    CloseRenumberBox();
    return;
  }
  const auto item = SendMessageA(renumberBox_->window, CB_GETCURSEL, 0, 0);
  // The troop count is checked again, as it may have changed while the box was open. CB_ERR means
  // no item is chosen, and the number then stays as it was.
  if (item != CB_ERR && renumbering_ < game->GetTroopCount(country_)) {
    game->GetTroopRecord(country_, renumbering_).troopNumber =
        static_cast<std::uint16_t>(SendMessageA(renumberBox_->window, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    InvalidateRect(list_->window, nullptr, FALSE);
  }
  CloseRenumberBox();
}
