// The tabbed production dialog: the tab page and its controls, the weapons of each tab, the queue against the
// working funds, and the stored troops made from it.
#include "windows/tab_production_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/troops/stored_troop.h"
#include "model/weapons/weapon.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/tab_control.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/arm_change_dialog.h"
#include "windows/production_dialog.h"
#include "windows/production_weapon_list.h"
#include "windows/stored_troop_list.h"
#include "windows/weapon_info_dialog.h"

namespace {

// Lets the player queue new troops against a working copy of the campaign's money and turns the
// queue into stored troops at the end. ShowTab fills weaponIds_ for the tab, Register moves the
// selected weapon into the queue, and CancelRow takes a row out again; both keep funds_ and
// armsSets_ in step with the rows. The campaign itself is changed in Produce, which spends
// moneyPool and fills free slots. Closing through End(0) therefore drops the queue without cost.
// The controls sit partly on the dialog and partly on the page, which forwards its commands to
// OnCommand.
constexpr int kShipMoveGroup = 6;
const char* const kTabNames[kProducibleListCount] = {"航 空 機", "地上兵器", "艦    船"};

// Needs an existing game state; the pointer is not checked.
KWTCGameState& Game() { return *GetGameState(); }

void SetFont(HWND control) {
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(Game().fonts[kFont16].GetFont()), FALSE);
}

// Seaplanes and flying boats are offered with the ships, whatever list names them.
bool FitsTab(const KWTCWeapon& weapon, int list, int tab) {
  // A seaplane goes to the last tab, index kProducibleListCount - 1, and is kept out of the tab of
  // the list it stands in.
  if (weapon.GetServiceClass() == kServiceSeaplane) return tab == kProducibleListCount - 1;
  return list == tab;
}

}  // namespace

// Created without WS_VISIBLE, so the page stays hidden until ShowTab shows it.
KWTCTabProductionPage::KWTCTabProductionPage(tqCWindow* parentWindow) : tqCStatic(parentWindow, kId, WS_CHILD) {}

// Controls report to their direct parent, which is the page, so the command is passed on in the
// dialog's own message, with the notification code in lParam.
int KWTCTabProductionPage::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  if (parent != nullptr && parent->window != nullptr) {
    SendMessageA(parent->window, KWTM_TabPageCommand, static_cast<WPARAM>(commandId), code);
  }
  return 1;
}

// Leaves room for the scroll bars of both lists: with bars 17 pixels wide, 2 * 17 + 903 = 937.
int KWTCTabProductionDialog::ClientWidth() { return 2 * GetSystemMetrics(SM_CXVSCROLL) + 903; }

KWTCTabProductionDialog::KWTCTabProductionDialog(tqCWindow* parentWindow)
    : tqCModalDialog(kProductionDialogTemplate, parentWindow, nullptr) {
  RegisterProductionDialogTemplate();
  result = 0;
  // Registering and cancelling work on this copy; moneyPool stays as it is until Produce.
  if (Game().campaign != nullptr) funds_ = Game().campaign->moneyPool;
}

KWTCTabProductionDialog::~KWTCTabProductionDialog() = default;

// Looks on the dialog first and then on the page, so callers need not know where a control sits.
// Before the page exists, just the dialog is searched.
HWND KWTCTabProductionDialog::Item(int id) const {
  HWND own = GetDlgItem(window, id);
  return own != nullptr || page_ == nullptr ? own : GetDlgItem(page_->window, id);
}

// Builds the controls before any value is written: RewriteValues and ShowTab use the weapon list
// and the queue, which CreatePage makes.
int KWTCTabProductionDialog::OnInitDialog() {
  const int v = GetSystemMetrics(SM_CXVSCROLL);
  const int w = ClientWidth();
  const SIZE outer = OuterSizeFor(window, w, kClientHeight);
  CentreOverParent(*this, outer.cx, outer.cy, CentredOnScreen(outer.cx, outer.cy));

  auto* tabs = new tqCTabControl(this, kTabs, TCS_MULTILINE | TCS_FOCUSNEVER);
  tabs->Create(0, 8, w, 332);
  SetFont(tabs->window);
  for (int tab = 0; tab < kProducibleListCount; ++tab) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kTabNames[tab]);
    SendMessageA(tabs->window, TCM_INSERTITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
  }
  CreatePage(w, v);
  // Placed from the right edge, 104 pixels apart: 96 of button and 8 of gap.
  const struct {
    int id;
    const char* text;
    int x;
  } buttons[] = {{kDetails, "兵器詳細", w - 312}, {kProduce, "生産", w - 208}, {kClose, "閉じる", w - 104}};
  for (const auto& b : buttons) {
    auto* button = new tqCPushButton(this, b.id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    button->CreateWithText(b.text, b.x, 344, 96, 24);
    SetFont(button->window);
  }
  RewriteValues();
  ShowTab(0);
  UpdateButtons();
  return 1;
}

// Creates the page as a sibling of the tab control and puts the lists, labels and buttons on it.
// One page serves every tab; ShowTab changes just the contents of its weapon list.
void KWTCTabProductionDialog::CreatePage(int w, int v) {
  page_ = new KWTCTabProductionPage(this);
  page_->Create(4, 40, w - 10, 292);
  const int headerX[3] = {8, 148, 420};
  for (int cell = 0; cell < 3; ++cell) {
    // Cells 1 and 2 get kSortByName and the id after it, so those ids have to stay consecutive.
    new KWTCListProductButton(page_, cell, cell == 0 ? kSortByType : kSortByName + cell - 1, headerX[cell], 0);
  }
  // The list is given the address of weaponIds_, so a change of the vector's order shows after a
  // redraw. The vector must outlive the list's drawing.
  weaponList_ = new KWTCProductionWeaponList(page_, kWeaponList, &weaponIds_);
  weaponList_->exStyle = WS_EX_CLIENTEDGE;
  const int edge = 2 * GetSystemMetrics(SM_CXEDGE);
  // The client edge is added around the wanted area. With an edge of 2 pixels a side, edge is 4,
  // so x becomes 6 and the width 464 + v, leaving the inside at x = 8 with 460 + v.
  weaponList_->Create(8 - edge / 2, 24, 460 + v + edge, 264 + edge);
  SetFont(weaponList_->window);
  SendMessageA(weaponList_->window, LB_SETITEMHEIGHT, 0, KWTCProductionWeaponList::kRowHeight);
  weaponList_->allowedLayers = 0xFFFF;
  weaponList_->money = funds_;
  weaponList_->country = Game().campaign->playerCountry;

  queue_ = new KWTCStoredTroopList(page_, kQueue, Game().campaign->playerCountry);
  queue_->exStyle = WS_EX_CLIENTEDGE;
  // Campaign orders are shown without turns, even with the production turns rule on.
  queue_->showProductionTurns = false;
  queue_->Create(596 + v, 19, 299 + v, 245);
  SetFont(queue_->window);
  SendMessageA(queue_->window, LB_SETITEMHEIGHT, 0, KWTCStoredTroopList::kRowHeight);

  // The two empty labels, kFunds and kCount, get their text from RewriteValues.
  const struct {
    int id;
    const char* text;
    int x, y, width;
    DWORD align;
  } labels[] = {{kQueueLabel, "生産予定部隊", 588, 0, 96, SS_LEFT},
                {kFundsLabel, "軍資金", 493, 160, 48, SS_LEFT},
                {kFunds, "", 543, 160, 64, SS_RIGHT},
                {kCountLabel, "部隊数", 493, 180, 48, SS_LEFT},
                {kCount, "", 543, 180, 64, SS_RIGHT},
                {kMachinesLabel, "生産機数", 490, 70, 64, SS_LEFT}};
  for (const auto& label : labels) {
    auto* control = new tqCStatic(page_, label.id, WS_CHILD | WS_VISIBLE | label.align);
    control->CreateWithText(label.text, label.x, label.y, label.width, 16);
    SetFont(control->window);
  }
  const struct {
    int id;
    const char* text;
    int x, y;
  } buttons[] = {{kRegister, ">>登録>>", 502, 40}, {kCancel, "<<取消<<", 502, 92}, {kArms, "武装選択", 588, 268}};
  for (const auto& b : buttons) {
    auto* button = new tqCPushButton(page_, b.id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    button->CreateWithText(b.text, b.x, b.y, 96, 24);
    SetFont(button->window);
  }
  auto* machines = new tqCComboBox(page_, kMachines, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  machines->exStyle = WS_EX_CLIENTEDGE;
  // The height of a drop-down box includes its opened list, hence 224 for a control that looks one
  // line high.
  machines->Create(560, 66, 40, 224);
  SetFont(machines->window);
  FillMachineCountBox(machines->window);
}

// Refills the weapon list for one tab by going through every producible list, not just the one
// with the tab's number, because FitsTab can move a weapon to another tab.
void KWTCTabProductionDialog::ShowTab(int tab) {
  KWTCGameState& game = Game();
  tab_ = tab;
  weaponIds_.clear();
  SendMessageA(weaponList_->window, LB_RESETCONTENT, 0, 0);
  const KWTCProducibleList& lists = game.campaign->producibleList;
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < KWTCProducibleList::Capacity(list); ++i) {
      // The lists hold weapon id + 1, so an entry of 0 becomes -1 and is skipped as empty.
      const int id = lists.Get(list, i) - 1;
      if (id < 0 || !game.HasWeapon(id)) continue;
      const KWTCWeapon& weapon = game.GetWeapon(id);
      // A weapon needs both its production mark and this flag to be offered.
      if (weapon.inProduct == 0 || (weapon.flags & kWeaponFlag800) == 0) continue;
      // A weapon that the campaign counts as successor of a listed one is left out.
      if (game.campaign->IsSuccessorOfListedWeapon(id, &game) || !FitsTab(weapon, list, tab)) continue;
      weaponIds_.push_back(id);
      // The row's value is its index in weaponIds_, so sorting the vector later needs no refilling
      // of the list box.
      SendMessageA(weaponList_->window, LB_ADDSTRING, 0, static_cast<LPARAM>(weaponIds_.size() - 1));
    }
  }
  // With no active header, SortBy sorts afresh; a remembered kSortByType would make it reverse the
  // new ids instead.
  activeHeader_ = -1;
  SortBy(kSortByType);
  // The page and the tab control overlap as siblings, so the page is raised above it without being
  // moved or resized.
  SetWindowPos(page_->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(page_->window, SW_SHOW);
  // Emptying the list dropped its selection, so the register button has to go grey.
  UpdateButtons();
}

// A second press on the active header reverses the present order. Another header sorts by its own
// key and becomes the one that looks pressed.
void KWTCTabProductionDialog::SortBy(int header) {
  const KWTCGameState* game = &Game();
  if (header == activeHeader_) {
    std::reverse(weaponIds_.begin(), weaponIds_.end());
  } else {
    activeHeader_ = header;
    for (int id : {kSortByType, kSortByName, kSortByPrice}) {
      if (auto* button = dynamic_cast<tqCButton*>(tqCWindow::FromHandle(Item(id)))) {
        button->pushedLook = id == header ? 1 : 0;
        InvalidateRect(button->window, nullptr, FALSE);
      }
    }
    // The sort keys are 0 for type, 1 for name and 2 for price.
    SortWeaponIdsBy(weaponIds_, header == kSortByType ? 0 : header == kSortByName ? 1 : 2, game);
  }
  InvalidateRect(weaponList_->window, nullptr, FALSE);
}

// Turns the selected row into a weapon id, or -1. LB_GETCURSEL gives a negative value when nothing
// is selected, and the upper check keeps a row outside the vector from being read.
int KWTCTabProductionDialog::SelectedWeapon() const {
  const auto row = static_cast<int>(SendMessageA(weaponList_->window, LB_GETCURSEL, 0, 0));
  return row >= 0 && static_cast<std::size_t>(row) < weaponIds_.size() ? weaponIds_[static_cast<std::size_t>(row)] : -1;
}

// Negative with no row selected, which the callers test for.
int KWTCTabProductionDialog::SelectedRow() const {
  return static_cast<int>(SendMessageA(queue_->window, LB_GETCURSEL, 0, 0));
}

int KWTCTabProductionDialog::QueuedRows() const {
  return static_cast<int>(SendMessageA(queue_->window, LB_GETCOUNT, 0, 0));
}

int KWTCTabProductionDialog::ChosenMachines() const { return ChosenMachineCount(Item(kMachines)); }

// Writes the funds and the troop count after each change of the queue. Queued rows count as held
// already: 120 held and 3 queued show 123 before the slash.
void KWTCTabProductionDialog::RewriteValues() {
  char text[32];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(funds_));
  SetWindowTextA(Item(kFunds), text);
  std::snprintf(text, sizeof text, "%d/%-3d", Game().campaign->CountHeldTroops() + QueuedRows(), kStoredTroopMapLimit);
  SetWindowTextA(Item(kCount), text);
  // The weapon list has its own copy of the money, so it is updated and redrawn along with the
  // label.
  weaponList_->money = funds_;
  InvalidateRect(weaponList_->window, nullptr, FALSE);
}

// Must run after each change of either selection, since the buttons are not updated on their own.
// The arms button needs a queued weapon with several sets that is not in the ship move group, the
// same condition ChooseArms tests.
void KWTCTabProductionDialog::UpdateButtons() {
  EnableWindow(Item(kRegister), SelectedWeapon() >= 0 ? TRUE : FALSE);
  const int row = SelectedRow();
  EnableWindow(Item(kCancel), row >= 0 ? TRUE : FALSE);
  bool arms = false;
  if (row >= 0) {
    // The queue of this dialog holds new orders alone, so the entry can be read as a weapon
    // without testing its kind.
    const int weaponId = EntryWeapon(static_cast<std::int32_t>(SendMessageA(queue_->window, LB_GETITEMDATA, row, 0)));
    const KWTCWeapon& weapon = Game().GetWeapon(weaponId);
    arms = weapon.HasSeveralArmsSets() && weapon.GetGroundMoveGroup() != kShipMoveGroup;
  }
  EnableWindow(Item(kArms), arms ? TRUE : FALSE);
}

void KWTCTabProductionDialog::Warn(const char* text) { MessageBoxA(window, text, "警告", MB_OK); }

// Checks selection, troop limit and funds in that order and warns about the first that fails. Just
// when all three pass are the queue, funds_ and armsSets_ changed.
void KWTCTabProductionDialog::Register() {
  KWTCGameState& game = Game();
  const int weaponId = SelectedWeapon();
  if (weaponId < 0) {
    Warn("生産する兵器を選択してください。");
  } else if (game.campaign->CountHeldTroops() + QueuedRows() >= kStoredTroopMapLimit) {
    Warn("部隊数が保有部隊最大数 500 に達しています。");
  } else {
    const KWTCWeapon& weapon = game.GetWeapon(weaponId);
    // An order larger than the weapon's full troop is cut to it: 10 chosen with a full troop of 4
    // gives 4, and the price is for 4.
    const int machines = std::min<int>(ChosenMachines(), weapon.machines);
    const std::int32_t cost = WeaponCost(weapon, machines, weapon.machines);
    if (funds_ < cost) {
      Warn("兵器を購入するための軍資金が足りません。");
    } else {
      SendMessageA(queue_->window, LB_ADDSTRING, 0, MakeNewOrderEntry(machines, weaponId));
      funds_ -= cost;
      // Row n of the queue and armsSets_[n] belong together, so each added row needs its arms set
      // here.
      armsSets_.push_back(weapon.initialArmsSet);
      RewriteValues();
    }
  }
  UpdateButtons();
}

// Undoes one Register: the price goes back, and the row and its arms set are removed together.
void KWTCTabProductionDialog::CancelRow() {
  const int row = SelectedRow();
  if (row < 0 || row >= QueuedRows()) {
    Warn("生産を取り消す部隊を選択してください。");
    return;
  }
  const auto entry = static_cast<std::int32_t>(SendMessageA(queue_->window, LB_GETITEMDATA, row, 0));
  const KWTCWeapon& weapon = Game().GetWeapon(EntryWeapon(entry));
  // Calls WeaponCost with the machine count kept in the entry, as Register did, so the refund
  // equals the price paid.
  funds_ += WeaponCost(weapon, EntryMachines(entry), weapon.machines);
  SendMessageA(queue_->window, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  armsSets_.erase(armsSets_.begin() + row);
  RewriteValues();
  const int left = QueuedRows();
  // Deleting a row clears the selection. The row that moved up is selected, or the last: after row
  // 2 of 3 is deleted, min(2, 1) selects row 1.
  if (left > 0) SendMessageA(queue_->window, LB_SETCURSEL, static_cast<WPARAM>(std::min(row, left - 1)), 0);
  UpdateButtons();
}

// Opens the arms dialog with the row's present set and writes the choice back to armsSets_. Any
// result but 1 leaves the old set, and the price is not touched.
void KWTCTabProductionDialog::ChooseArms() {
  const int row = SelectedRow();
  if (row < 0 || row >= QueuedRows()) return;
  const int weaponId = EntryWeapon(static_cast<std::int32_t>(SendMessageA(queue_->window, LB_GETITEMDATA, row, 0)));
  const KWTCWeapon& weapon = Game().GetWeapon(weaponId);
  if (!weapon.HasSeveralArmsSets() || weapon.GetGroundMoveGroup() == kShipMoveGroup) return;
  KWTCArmChangeDialog arms(this, KWTCArmChangeDialog::kNoTroop, weaponId, armsSets_[static_cast<std::size_t>(row)],
                           false, true);
  if (arms.DoModal() && arms.result == 1) armsSets_[static_cast<std::size_t>(row)] = arms.GetChosenSet();
}

void KWTCTabProductionDialog::ShowDetails() {
  const int weaponId = SelectedWeapon();
  if (weaponId < 0) {
    Warn("詳細を表示する兵器を選択してください。");
    return;
  }
  KWTCWeaponInfoDialog details(this, 0, weaponId, &weaponIds_);
  details.Create();
}

// Turns the queue into stored troops from the first row on. A row that finds no room, money or
// slot is passed over and the next is still tried, so a cheaper one may succeed. The dialog ends
// with 1 in either case.
void KWTCTabProductionDialog::Produce() {
  KWTCGameState& game = Game();
  KWTCCampaignData& campaign = *game.campaign;
  const int rows = QueuedRows();
  for (int row = 0; row < rows; ++row) {
    // Asked again for each row, as the troops made by earlier rows now count as held.
    if (campaign.CountHeldTroops() >= kStoredTroopMapLimit) continue;
    const auto entry = static_cast<std::int32_t>(SendMessageA(queue_->window, LB_GETITEMDATA, row, 0));
    const int weaponId = EntryWeapon(entry);
    const int machines = EntryMachines(entry);
    const KWTCWeapon& weapon = game.GetWeapon(weaponId);
    const std::int32_t cost = WeaponCost(weapon, machines, weapon.machines);
    // Compares with the real pool, which falls with each troop made, and not with funds_, which
    // already has the whole queue deducted.
    if (campaign.moneyPool < cost) {
      Warn("兵器を購入するための軍資金が足りません。");
      continue;
    }
    const int slot = campaign.FindFreeSlot();
    if (slot < 0) continue;
    // Starts zeroed, so unused strengths are 0 and the name stays terminated when strncpy fills
    // all but its last byte.
    KWTCStoredTroop made{};
    made.used = 1;
    const std::string name = game.MakeTroopName(weapon, true);
    std::strncpy(made.name, name.c_str(), sizeof made.name - 1);
    made.weapon = static_cast<std::uint16_t>(weaponId);
    // The second bound keeps the loop inside the strengths array; each machine begins at the
    // weapon's strength.
    for (int m = 0; m < machines && m < kMaxMachines; ++m) made.strengths[m] = weapon.strength;
    made.fullMachines = static_cast<std::uint8_t>(machines);
    made.SetArmsSet(weapon.initialArmsSet, &game);
    made.flags = 1;
    // Sought after the troops of earlier rows were stored, so their numbers are already in the
    // campaign.
    made.troopNumber = static_cast<std::uint16_t>(campaign.FindFreeTroopNumber());
    campaign.GetStoredTroop(slot) = made;
    campaign.moneyPool -= cost;
    // Replaces the weapon's initial set with the one chosen for this row, on the stored record
    // since made was copied into the slot before.
    campaign.GetStoredTroop(slot).SetArmsSet(armsSets_[static_cast<std::size_t>(row)], &game);
  }
  End(1);
}

// Sets the result before the window goes, because RunTabProductionDialog reads it after DoModal
// returns.
void KWTCTabProductionDialog::End(int value) {
  result = value;
  Destroy();
}

// Takes commands from the dialog's own buttons and, through KWTM_TabPageCommand, from the page's
// controls. Returns 1 for a known id even if the notification code needs no action.
int KWTCTabProductionDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  switch (commandId) {
    case kWeaponList:
      if (code == LBN_SELCHANGE) UpdateButtons();
      if (code == LBN_DBLCLK) Register();
      return 1;
    case kQueue:
      if (code == LBN_SELCHANGE) UpdateButtons();
      if (code == LBN_DBLCLK) CancelRow();
      return 1;
    case kMachines:
      if (code != CBN_SELCHANGE) return 1;
      // The weapon list keeps its own machine count, so it is told the new one and redrawn.
      weaponList_->machines = ChosenMachines();
      InvalidateRect(weaponList_->window, nullptr, FALSE);
      return 1;
    case kSortByType:
    case kSortByName:
    case kSortByPrice:
      SortBy(commandId);
      return 1;
    case kRegister:
      Register();
      return 1;
    case kCancel:
      CancelRow();
      return 1;
    case kArms:
      ChooseArms();
      return 1;
    case kDetails:
      ShowDetails();
      return 1;
    case kProduce:
      Produce();
      return 1;
    // Enter sends IDOK in a dialog; swallowing it keeps the key from closing the window and losing
    // the queue.
    case IDOK:
      return 1;
    case kClose:
    // Escape arrives as IDCANCEL and closes like the button, with nothing produced.
    case IDCANCEL:
      End(0);
      return 1;
    default:
      return 0;
  }
}

// Reacts to a finished tab change alone. The new tab is asked from the control, since the
// notification does not carry it.
int KWTCTabProductionDialog::OnNotify(tqCMessage& /*message*/, WPARAM /*wParam*/, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kTabs) || header->code != TCN_SELCHANGE) return 0;
  const auto tab = static_cast<int>(SendMessageA(Item(kTabs), TCM_GETCURSEL, 0, 0));
  if (tab >= 0 && tab < kProducibleListCount) ShowTab(tab);
  return 1;
}

int KWTCTabProductionDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_TabPageCommand: {
      // Rebuilds a command from the page's message: wParam is the control id and lParam the
      // notification code.
      tqCMessage command{WM_COMMAND, message.wParam, 0, 0};
      OnCommand(command, static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      return 1;
    }
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      End(0);
      message.result = 0;
      return 1;
    case WM_PARENTNOTIFY:
      // A right press on a child control reaches the dialog in this form. WM_CLOSE is posted, not
      // sent, so the controls are not destroyed while the press is still being handled.
      if (LOWORD(message.wParam) == WM_RBUTTONDOWN) PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

// Gives 1 after Produce, 0 when closed without producing and -1 when DoModal fails.
int RunTabProductionDialog(HWND parent) {
  KWTCTabProductionDialog dialog(tqCWindow::FromHandle(parent));
  return dialog.DoModal() ? dialog.result : -1;
}
