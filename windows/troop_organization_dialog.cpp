// The troop organisation dialog: its template and controls, the pool and cargo lists' rows, the information
// panel, the drags between the two lists and the commands on the selected stored troop.
#include "windows/troop_organization_dialog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop.h"
#include "model/troops/troop_constants.h"
#include "model/troops/troop_list.h"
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
#include "platform/registered_message.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/arm_change_dialog.h"
#include "windows/picture_popup.h"
#include "windows/tab_production_dialog.h"
#include "windows/troop_info_dialog.h"
#include "windows/troop_rename_dialog.h"

namespace {

// Lets the player sort, load, rename, re-arm, number and disband the stored troops of a campaign.
// The pool list shows the troops in the order of storedTroopLists, and the cargo list shows what
// the selected one carries. Select is the hub: it sets selected_ and then refills the cargo list,
// repaints the panel and updates the buttons. Clicks and drags in both lists arrive as drag-list
// notifications, and OnDrag turns them into a selection, a loading or an unloading. PaintPanel
// draws the texts into panel_, from which OnMessage answers paint requests.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPanelColour = RGB(212, 208, 200);
constexpr int kRowHeight = 20;
constexpr int kListWidth = 336;  // three columns of 36, 36 and 264 pixels

// The size here is in dialog units and provisional; OnInitDialog sets the real one from the client
// size in pixels.
const DLGRESOURCE kOrganizationResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 368, 230}, "部隊編成", nullptr};

// Does not test for null, so it is for code that runs while the game data exists.
KWTCGameData& Game() { return *GetGameData(); }

// Gives null without game data, without a campaign, and for a slot that is not found or not in
// use. Callers pass selected_ as it is, -1 included, and test the result.
const KWTCStoredTroop* HeldTroop(int slot) {
  KWTCGameData* game = GetGameData();
  const KWTCStoredTroop* troop =
      game != nullptr && game->campaign != nullptr ? game->campaign->FindStoredTroop(slot) : nullptr;
  return troop != nullptr && troop->IsUsed() ? troop : nullptr;
}

const char* WeaponNameOf(const KWTCWeapon& weapon) { return weapon.name[0] != '\0' ? weapon.name : weapon.secondName; }

// DT_NOPREFIX keeps an ampersand in a name from being taken as an underline mark.
void TextIn(HDC dc, int left, int top, int right, int bottom, const char* text, UINT align = DT_LEFT) {
  RECT place{left, top, right, bottom};
  DrawTextA(dc, text, -1, &place, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// The id decides more than the scroll bar: SlotAt and DrawItem also tell the two lists apart by
// it.
KWTCOrganizationListBox::KWTCOrganizationListBox(tqCWindow* parentWindow, int listId)
    : tqCControl("ListBox", parentWindow, listId,
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                     (listId == kPoolId ? WS_VSCROLL : 0)) {}

// The two lists find their troop differently: a cargo row carries it in its item data, while a
// pool row is a position in the sorted list. The result is -1 for a row without a troop.
int KWTCOrganizationListBox::SlotAt(int row) const {
  KWTCGameData* game = GetGameData();
  if (game == nullptr || row < 0 || window == nullptr) return -1;
  if (id == kCargoId) {
    const LRESULT data = SendMessageA(window, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    // FillCargo stores 0 for a missing cargo slot, 1 for an empty one and the stored slot plus 2
    // for a troop, so data 6 means slot 4. LB_ERR is negative and gives -1 as well.
    return data >= 2 ? static_cast<int>(data - 2) : -1;
  }
  const int country = game->campaign != nullptr ? game->campaign->playerCountry : 0;
  if (country >= kTroopTableCount) return -1;
  const std::vector<std::int32_t>& list = game->storedTroopLists[country];
  // The pool is filled up to kPoolRows rows, so there may be more rows than troops.
  if (row >= static_cast<int>(list.size())) return -1;
  const int slot = TroopIdIndex(list[static_cast<std::size_t>(row)]);
  return HeldTroop(slot) != nullptr ? slot : -1;
}

void KWTCOrganizationListBox::DrawItem(const DRAWITEMSTRUCT* item) {
  KWTCGameData* game = GetGameData();
  // Windows sends an item id of -1 when an empty list box has the focus; there is no row to draw
  // then.
  if (item == nullptr || item->itemID == static_cast<UINT>(-1) || game == nullptr) return;
  const int row = static_cast<int>(item->itemID);
  const int width = item->rcItem.right - item->rcItem.left;
  // The row is composed in a memory bitmap and copied over in one step, so half-drawn states do
  // not show.
  tqCMemoryDC dc(item->hDC);
  tqCBitmap picture;
  picture.CreateCompatible(item->hDC, width, kRowHeight);
  HGDIOBJ oldBitmap = SelectObject(dc, picture);
  dc.FillRect(0, 0, width, kRowHeight, kWhite);
  for (int x : {35, 71}) dc.FillRect(x, 0, x + 1, kRowHeight, kBlack);
  // Applies when the pool's scroll bar is hidden: its client is then 336 pixels plus the bar, for
  // example 353 with a 17-pixel bar, and this line closes the name column. The cargo list, 336
  // wide, does not reach the limit.
  if (width > 344) dc.FillRect(335, 0, 336, kRowHeight, kBlack);
  HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont16].GetFont());
  SetBkMode(dc, TRANSPARENT);
  const int slot = SlotAt(row);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  if (slot >= 0) {
    DrawTroop(dc, slot);
    // Inverts the pixels already there, so it must follow DrawTroop. Free rows get no highlight.
    if (selected) PatBlt(dc, 0, 0, width, id == kCargoId ? kRowHeight : 18, DSTINVERT);
  } else {
    // A free row; in the cargo list red where the carrier's weapon has no such cargo slot.
    const bool noSlot = id == kCargoId && SendMessageA(window, LB_GETITEMDATA, static_cast<WPARAM>(row), 0) == 0;
    SetTextColor(dc, noSlot ? kRed : kBlack);
    TextIn(dc, 0, 2, 35, 18, "---", DT_CENTER);
    TextIn(dc, 74, 2, 74 + 264, 18, std::string(32, '-').c_str());
  }
  SelectObject(dc, oldFont);
  // The copy needs the bitmap still selected in dc. Afterwards the old one goes back, so that
  // picture is not selected anywhere when it is destroyed.
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, width, kRowHeight, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
}

// The slot must hold a troop, because the result of HeldTroop is dereferenced without a test.
void KWTCOrganizationListBox::DrawTroop(HDC dc, int slot) const {
  KWTCGameData& game = Game();
  const KWTCStoredTroop& troop = *HeldTroop(slot);
  const int country = game.campaign->playerCountry;
  char text[16];
  std::snprintf(text, sizeof text, "%3d", troop.troopNumber);
  SetTextColor(dc, kBlack);
  TextIn(dc, 0, 2, 35, 18, text, DT_CENTER);
  if (const tqCBitmap* icons = game.bitmaps[kBitmapCategory].get(); icons != nullptr && country < kCountryCount) {
    // The sheet has 16-pixel cells, a column per icon index and a row per country, with the
    // countries starting at the second row. Icon 3 of country 2 is taken from (48, 48) to (64,
    // 64).
    const int iconX = game.GetWeapon(troop.weapon).GetIconIndex(&game) * 16;
    tqCDC(dc).DrawBitmapTransparent(45, 1, *icons, iconX, (country + 1) * 16, iconX + 16, (country + 2) * 16,
                                    kTransparentKey);
  }
  TextIn(dc, 74, 2, 74 + 264, 18, troop.GetName().c_str());
}

KWTCTroopOrganizationDialog::KWTCTroopOrganizationDialog(tqCWindow* parentWindow)
    : tqCModalDialog(kTroopOrganizationTemplate, parentWindow, nullptr) {
  // The template has to be registered before DoModal can use it, and once is enough for all
  // dialogs of this class.
  static std::once_flag registered;
  std::call_once(registered,
                 [] { platform::RegisterDialogResource(kTroopOrganizationTemplate, &kOrganizationResource); });
  result = 0;
}

KWTCTroopOrganizationDialog::~KWTCTroopOrganizationDialog() = default;

// Needs game data and a campaign; neither is tested here.
int KWTCTroopOrganizationDialog::Country() const { return Game().campaign->playerCountry; }

int KWTCTroopOrganizationDialog::OnInitDialog() {
  // The number of this message is fixed at run time, so it is kept for OnMessage to compare with.
  dragMessage_ = RegisterWindowMessageA(DRAGLISTMSGSTRING);
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  CentreOverParent(*this, outer.cx, outer.cy, CentredOnScreen(outer.cx, outer.cy));
  panel_.CreateCompatible(nullptr, kClientWidth, kClientHeight);
  badges_ = LoadPopupPicture("info_btn.bmp");

  KWTCGameData& game = Game();
  HFONT font = game.fonts[kFont16].GetFont();
  // The pool is wider by a scroll bar, which leaves the full 336 pixels for its columns when the
  // bar shows.
  const int v = GetSystemMetrics(SM_CXVSCROLL);
  pool_ = new KWTCOrganizationListBox(this, KWTCOrganizationListBox::kPoolId);
  pool_->Create(8, 28, kListWidth + v, 360);
  SendMessageA(pool_->window, LB_SETITEMHEIGHT, 0, kRowHeight);
  // From here on the list box reports presses, drags and drops to the dialog, which is what OnDrag
  // works on.
  MakeDragList(pool_->window);
  cargo_ = new KWTCOrganizationListBox(this, KWTCOrganizationListBox::kCargoId);
  cargo_->Create(393, 144, kListWidth, kCargoRows * kRowHeight);
  SendMessageA(cargo_->window, LB_SETITEMHEIGHT, 0, kRowHeight);
  MakeDragList(cargo_->window);

  // Cells, positions and ids share one index. The headers start at 8, 44 and 80, 36 pixels apart
  // like the columns, and their ids run on from kSortByNumber because SortBy subtracts it to find
  // the key.
  const int headerCells[3] = {0, 1, 5};
  const int headerX[3] = {8, 44, 80};
  for (int i = 0; i < 3; ++i) {
    headers_[static_cast<std::size_t>(i)] =
        new KWTCListUnitButton(this, headerCells[i], kSortByNumber + i, headerX[i], 4);
  }
  const struct {
    int id;
    const char* text;
    int x;
  } buttons[] = {{kRename, "部隊名変更", 8},   {kDetails, "部隊詳細", 112}, {kArms, "武装交換", 216},
                 {kRenumber, "番号整列", 320}, {kProduce, "生産", 424},     {kDisband, "解散", 528},
                 {kClose, "閉じる", 632}};
  for (const auto& b : buttons) {
    auto* button = new tqCPushButton(this, b.id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    button->CreateWithText(b.text, b.x, 428, 96, 24);
    SendMessageA(button->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // With nothing selected yet this empties and disables the cargo list. The pool is filled last,
  // through SortBy, and so ends up with the focus.
  FillCargo();
  UpdateButtons();
  PaintPanel();
  SortBy(kSortByNumber);
  SetWindowTextA(window, "部隊編成");
  return 1;
}

void KWTCTroopOrganizationDialog::SortBy(int header) {
  static constexpr int kKeys[3] = {kStoredSortByNumber, kStoredSortByWeaponType, kStoredSortByName};
  const int index = header - kSortByNumber;
  if (index < 0 || index > 2) return;
  // Another header, or the first sort, starts in its own order.
  sort_.Choose(index, false, headers_.data(), 3);
  sortKey_ = kKeys[index];
  FillPool();
}

void KWTCTroopOrganizationDialog::FillPool() {
  KWTCGameData& game = Game();
  game.BuildStoredTroopList(Country(), sortKey_, sort_.reverse);
  SendMessageA(pool_->window, LB_RESETCONTENT, 0, 0);
  // At least kPoolRows rows are added, so a small pool shows dashed rows below its troops. A row
  // is no more than a position; SlotAt finds its troop when it is drawn.
  const int rows = std::max(game.campaign->CountHeldTroops(), kPoolRows);
  for (int row = 0; row < rows; ++row) SendMessageA(pool_->window, LB_ADDSTRING, 0, row);
  SetFocus(pool_->window);
  SendMessageA(pool_->window, LB_SETCURSEL, static_cast<WPARAM>(pressedPoolRow_), 0);
}

// selected_ must be set first, because the three refreshes below read it. A slot of -1 also forces
// the row to -1, which makes LB_SETCURSEL remove the highlight.
void KWTCTroopOrganizationDialog::Select(int slot, int row) {
  selected_ = slot;
  selectedRow_ = slot >= 0 ? row : -1;
  SendMessageA(pool_->window, LB_SETCURSEL, static_cast<WPARAM>(selectedRow_), 0);
  FillCargo();
  PaintPanel();
  UpdateButtons();
}

void KWTCTroopOrganizationDialog::FillCargo() {
  KWTCGameData& game = Game();
  SendMessageA(cargo_->window, LB_RESETCONTENT, 0, 0);
  const KWTCStoredTroop* carrier = HeldTroop(selected_);
  // No carrier means no slots, so the loop below does not touch the null pointer.
  const int slots = carrier != nullptr ? game.GetWeapon(carrier->weapon).CountCargoSlots() : 0;
  for (int i = 0; i < kCargoRows; ++i) {
    const LRESULT row = SendMessageA(cargo_->window, LB_ADDSTRING, 0, i);
    // cargo holds the stored slot plus 1, or 0 when empty, and a further 1 sets an empty slot
    // apart from a missing one. Slot 4 is held as 5 and stored as 6; an empty slot gives 1 and a
    // missing one 0.
    const LPARAM data = i < slots ? carrier->cargo[i] + 1 : 0;
    SendMessageA(cargo_->window, LB_SETITEMDATA, static_cast<WPARAM>(row), data);
  }
  // A disabled list takes no mouse input, so nothing can be dragged out of it or opened there.
  EnableWindow(cargo_->window, slots > 0 ? TRUE : FALSE);
}

// Draws the whole panel anew into panel_ and then asks for a repaint. It has to be called after a
// change to the selection, the troop count or the funds.
void KWTCTroopOrganizationDialog::PaintPanel() {
  KWTCGameData& game = Game();
  {
    // The inner block ends the canvas before the repaint is requested.
    KWTCPictureCanvas canvas(panel_, game.fonts[kFont16].GetFont(), kBlack);
    HDC dc = canvas.Handle();
    tqCDC(dc).FillRect(0, 0, kClientWidth, kClientHeight, kPanelColour);
    char text[64];
    std::snprintf(text, sizeof text, "部隊数 %3d/%3d", game.campaign->CountHeldTroops(), kStoredTroopMapLimit);
    TextIn(dc, 8, 400, 126, 420, text);
    std::snprintf(text, sizeof text, "軍資金 %d", static_cast<int>(game.campaign->moneyPool));
    TextIn(dc, 134, 400, 252, 420, text);
    int y = 28;
    for (const char* label : {"兵器名：", "兵器型：", "移動型：", "編成数："}) {
      TextIn(dc, 390, y, 454, y + 16, label);
      y += 20;
    }
    TextIn(dc, 480, 88, 528, 104, "価格：");
    TextIn(dc, 570, 88, 618, 104, "機数：");
    TextIn(dc, 390, 108, 454, 124, "部隊Lv：");
    TextIn(dc, 480, 108, 544, 124, "経験値：");
    TextIn(dc, 502, 128, 566, 144, "搭載部隊");
    if (const KWTCStoredTroop* troop = HeldTroop(selected_)) {
      const KWTCWeapon& weapon = game.GetWeapon(troop->weapon);
      TextIn(dc, 454, 28, 726, 44, WeaponNameOf(weapon));
      TextIn(dc, 454, 48, 566, 64, GetWeaponTypeName(weapon.weaponType));
      TextIn(dc, 454, 68, 566, 84, GetMoveTypeName(weapon.moveType));
      std::snprintf(text, sizeof text, "%d", weapon.machines);
      TextIn(dc, 454, 88, 470, 104, text);
      // The price shown is for the full set of machines: 10 machines at 50 give 500.
      std::snprintf(text, sizeof text, "%d", weapon.machines * weapon.price);
      TextIn(dc, 528, 88, 576, 104, text);
      std::snprintf(text, sizeof text, "%2d/%2d", troop->CountUnits(), troop->fullMachines);
      TextIn(dc, 618, 88, 658, 104, text);
      if (badges_ != nullptr) {
        const int level = GetExperienceLevel(troop->levelExperience);
        // The badges run from right to left, 20 pixels apart: level 0 is at 892 and level 5 at
        // 792.
        const int x = 892 - 20 * level;
        tqCDC(dc).DrawBitmap(454, 106, *badges_, x, 168, x + 20, 188);
      }
      if (game.IsFeatureOn(kRuleExperience)) {
        int points = 0, span = 0;
        GetStoredExperienceBar(*troop, points, span);
        std::snprintf(text, sizeof text, "%3d/%3d", points, span);
      } else {
        std::snprintf(text, sizeof text, "---/---");
      }
      TextIn(dc, 544, 108, 600, 124, text);
    }
  }
  InvalidateRect(window, nullptr, FALSE);
}

// Renaming, details and disbanding need a selected troop, and changing arms also needs a weapon
// with several sets. The remaining buttons do not depend on the selection.
void KWTCTroopOrganizationDialog::UpdateButtons() {
  const KWTCStoredTroop* troop = HeldTroop(selected_);
  for (int id : {kRename, kDetails, kDisband}) EnableWindow(GetDlgItem(window, id), troop != nullptr ? TRUE : FALSE);
  const bool severalSets = troop != nullptr && Game().GetWeapon(troop->weapon).HasSeveralArmsSets();
  EnableWindow(GetDlgItem(window, kArms), severalSets ? TRUE : FALSE);
}

// A plain click comes through here too, as a drag that is dropped where it began. The answer tells
// the drag list whether to start and which cursor to show.
void KWTCTroopOrganizationDialog::OnDrag(const DRAGLISTINFO& info, LRESULT& answer) {
  const int from = info.hWnd == cargo_->window ? KWTCOrganizationListBox::kCargoId : KWTCOrganizationListBox::kPoolId;
  KWTCOrganizationListBox* list = from == KWTCOrganizationListBox::kCargoId ? cargo_ : pool_;
  switch (info.uNotification) {
    case DL_BEGINDRAG: {
      // Gives -1 below the last row, and SlotAt then gives -1 as well.
      const int row = LBItemFromPt(info.hWnd, info.ptCursor, FALSE);
      dragFrom_ = from;
      dragged_ = list->SlotAt(row);
      if (from == KWTCOrganizationListBox::kPoolId) pressedPoolRow_ = row;
      // The drag is allowed even from a free row, because it is the drop that clears the selection
      // in that case.
      answer = TRUE;
      return;
    }
    case DL_DRAGGING:
      answer = DL_MOVECURSOR;
      return;
    case DL_DROPPED: {
      RECT poolRect{}, cargoRect{};
      GetWindowRect(pool_->window, &poolRect);
      GetWindowRect(cargo_->window, &cargoRect);
      const bool overPool = PtInRect(&poolRect, info.ptCursor) != FALSE;
      const bool overCargo = PtInRect(&cargoRect, info.ptCursor) != FALSE;
      const bool fromPool = dragFrom_ == KWTCOrganizationListBox::kPoolId;
      // The order of the cases matters. A free pool row clears the selection wherever it is
      // dropped; a pool troop is loaded over the cargo list and merely selected anywhere else. A
      // cargo row dropped outside the pool changes nothing.
      if (fromPool && dragged_ < 0) {
        Select(-1, -1);
      } else if (fromPool && overCargo) {
        LoadIntoSelected(dragged_);
        FillCargo();
      } else if (!fromPool && overPool) {
        UnloadFromSelected(dragged_);
        FillCargo();
      } else if (fromPool) {
        Select(dragged_, pressedPoolRow_);
      }
      dragged_ = -1;
      answer = 0;
      return;
    }
    case DL_CANCELDRAG:
      // A cancelled drag from the pool still selects the troop that was pressed, as a click would.
      if (dragged_ >= 0 && dragFrom_ == KWTCOrganizationListBox::kPoolId) Select(dragged_, pressedPoolRow_);
      dragged_ = -1;
      answer = 0;
      return;
    default:
      answer = 0;
      return;
  }
}

void KWTCTroopOrganizationDialog::Tell(const char* text) { MessageBoxA(window, text, "確認", MB_OK); }

// format must hold exactly one %s, which takes the troop's name, or an empty text when the slot
// has no troop. The result is true for Yes alone, so type needs a Yes button. Text beyond the
// buffer is cut off.
bool KWTCTroopOrganizationDialog::Ask(const char* format, int slot, UINT type) {
  const KWTCStoredTroop* troop = HeldTroop(slot);
  char text[160];
  std::snprintf(text, sizeof text, format, troop != nullptr ? troop->GetName().c_str() : "");
  return MessageBoxA(window, text, "確認", type) == IDYES;
}

// The refusals go from the carrier to the troop: no cargo slots, the carrier itself, already
// aboard. LoadHeldCargo is tried after these and does the loading, and its own refusal gets the
// general message. The caller refills the cargo list.
void KWTCTroopOrganizationDialog::LoadIntoSelected(int slot) {
  KWTCGameData& game = Game();
  const KWTCStoredTroop* carrier = HeldTroop(selected_);
  const KWTCStoredTroop* troop = HeldTroop(slot);
  if (carrier == nullptr || troop == nullptr) return;
  if (game.GetWeapon(carrier->weapon).CountCargoSlots() == 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%sには部隊を搭載できません。", carrier->GetName().c_str());
    Tell(text);
  } else if (slot == selected_) {
    Tell("自分自身を搭載することは出来ません。");
  } else if ((troop->flags & kTroopAboard) != 0) {
    Tell("すでに搭乗中です。");
  } else if (!game.campaign->LoadHeldCargo(selected_, slot, &game)) {
    Tell("搭載できません。");
  }
}

void KWTCTroopOrganizationDialog::UnloadFromSelected(int slot) {
  if (HeldTroop(slot) == nullptr || HeldTroop(selected_) == nullptr) return;
  // Answering No returns before the campaign is changed.
  if (!Ask("%sを降ろしてもよろしいですか？", slot, MB_YESNO)) return;
  Game().campaign->UnloadHeldCargo(selected_, slot);
}

void KWTCTroopOrganizationDialog::Rename() {
  if (HeldTroop(selected_) == nullptr) return;
  KWTCCampaignTroopRenameDialog dialog(this, selected_);
  if (dialog.DoModal() && dialog.result == 1) {
    // Repainting the pool is enough: the panel shows the weapon's name, not the troop's, and the
    // cargo list shows the troops carried.
    InvalidateRect(pool_->window, nullptr, FALSE);
    SetFocus(pool_->window);
  }
}

void KWTCTroopOrganizationDialog::ShowDetails(int slot) {
  if (HeldTroop(slot) == nullptr) return;
  KWTCTroopInfoDialog dialog(this, Country(), slot, true);
  dialog.DoModal();
}

void KWTCTroopOrganizationDialog::ChangeArms() {
  const KWTCStoredTroop* troop = HeldTroop(selected_);
  // The same condition that UpdateButtons uses for this button.
  if (troop == nullptr || !Game().GetWeapon(troop->weapon).HasSeveralArmsSets()) return;
  KWTCArmChangeDialog dialog(this, Country(), selected_, -1, true, false);
  // The chosen set is applied just for a result of 1; otherwise the troop keeps its arms.
  if (dialog.DoModal() && dialog.result == 1) {
    Game().campaign->GetStoredTroop(selected_).SetArmsSet(dialog.GetChosenSet(), &Game());
    InvalidateRect(pool_->window, nullptr, FALSE);
  }
}

// Numbers the troops from 1 in the order in which the pool is sorted at the moment. If the list
// holds slots 7, 2 and 5, they become 1, 2 and 3. Unused slots are passed over without using up a
// number.
void KWTCTroopOrganizationDialog::Renumber() {
  KWTCGameData& game = Game();
  int number = 1;
  for (std::int32_t id : game.storedTroopLists[Country()]) {
    KWTCStoredTroop* troop = game.campaign->FindStoredTroop(TroopIdIndex(id));
    if (troop != nullptr && troop->IsUsed()) troop->troopNumber = static_cast<std::uint16_t>(number++);
  }
  InvalidateRect(pool_->window, nullptr, FALSE);
}

void KWTCTroopOrganizationDialog::Disband() {
  if (HeldTroop(selected_) == nullptr) return;
  if (!Ask("%sを解散します。\nよろしいですか？", selected_, MB_YESNO)) return;
  Game().campaign->DisbandHeldTroop(selected_);
  // selected_ still names the disbanded slot, so it is cleared before the pool is repainted; this
  // also brings the troop count on the panel up to date.
  Select(-1, -1);
  InvalidateRect(pool_->window, nullptr, FALSE);
}

void KWTCTroopOrganizationDialog::Produce() {
  KWTCTabProductionDialog dialog(this);
  dialog.DoModal();
  // Runs whatever the production dialog returned, since the funds and the troop count may have
  // changed in it.
  PaintPanel();
  FillPool();
}

// Sets the result before destroying the window, as RunTroopOrganizeDialog reads it after DoModal:
// 1 from the close button, 0 from cancelling.
void KWTCTroopOrganizationDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCTroopOrganizationDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  switch (commandId) {
    case kSortByNumber:
    case kSortByType:
    case kSortByName:
      SortBy(commandId);
      return 1;
    case KWTCOrganizationListBox::kPoolId:
      // The click before it has already set selected_ through OnDrag.
      if (code == LBN_DBLCLK) ShowDetails(selected_);
      return 1;
    case KWTCOrganizationListBox::kCargoId:
      if (code == LBN_DBLCLK) {
        // Cargo rows do not become selected_, so the troop is looked up from the list's current
        // row.
        ShowDetails(cargo_->SlotAt(static_cast<int>(SendMessageA(cargo_->window, LB_GETCURSEL, 0, 0))));
      }
      return 1;
    case kRename:
      Rename();
      return 1;
    case kDetails:
      ShowDetails(selected_);
      return 1;
    case kArms:
      ChangeArms();
      return 1;
    case kRenumber:
      Renumber();
      return 1;
    case kDisband:
      Disband();
      return 1;
    case kProduce:
      Produce();
      return 1;
    case kClose:
      End(1);
      return 1;
    // Swallowed, so that the Enter key does not close the dialog.
    case IDOK:
      return 1;
    case IDCANCEL:
      End(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCTroopOrganizationDialog::OnMessage(tqCMessage& message) {
  // Cannot be a case label, as the number is known only at run time. A failed registration leaves
  // 0, which the first test keeps from matching message 0.
  if (dragMessage_ != 0 && message.message == dragMessage_) {
    const auto* info = reinterpret_cast<const DRAGLISTINFO*>(message.lParam);
    if (info != nullptr) OnDrag(*info, message.result);
    return 1;
  }
  switch (message.message) {
    case WM_CLOSE:
      End(0);
      message.result = 0;
      return 1;
    case WM_PAINT:
    case WM_ERASEBKGND:
      // Both messages are answered from panel_, which OnInitDialog has painted by then.
      return AnswerFromPicture(window, message, &panel_);
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

// Returns 1 when the dialog was closed by its button, 0 when it was cancelled and -1 when DoModal
// failed.
int RunTroopOrganizeDialog(HWND parent) {
  KWTCTroopOrganizationDialog dialog(tqCWindow::FromHandle(parent));
  return dialog.DoModal() ? dialog.result : -1;
}
