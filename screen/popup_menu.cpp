// The attack-target, move-target, arm-supply and weapon menus: their items and rows.
#include "screen/popup_menu.h"

#include <cstdio>

#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/map/map_cell.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_types.h"

using popup_menu_rows::RowPainter;

namespace {

// The halves go into the game's menu troop list, which gives the item its id, while the whole word
// becomes the item data that DrawTargetRow takes apart again.
void AppendEntry(HMENU menu, std::uint32_t entry) {
  popup_menu_rows::AppendEntryItem(menu, MenuEntryLow(entry), MenuEntryHigh(entry), entry, true);
}

}  // namespace

// The target menus are appended to this handle without clearing it, so building twice on one
// object needs Create in between or the rows pile up.
KWTCPopupMenu::KWTCPopupMenu() : menu_(CreatePopupMenu()) {}

KWTCPopupMenu::~KWTCPopupMenu() { Destroy(); }

void KWTCPopupMenu::Destroy() {
  if (menu_ != nullptr) DestroyMenu(menu_);
  // With the handle null, IsOwnRow refuses every row until a new menu is created.
  menu_ = nullptr;
}

void KWTCPopupMenu::BuildAttackTargetMenu(const std::vector<std::uint32_t>& entries) {
  popup_menu_rows::AppendTitle(menu_, kMenuTitleOtherData);
  for (std::uint32_t entry : entries) AppendEntry(menu_, entry);
}

void KWTCPopupMenu::BuildMoveTargetMenu(const std::vector<std::uint32_t>& entries) {
  popup_menu_rows::AppendTitle(menu_, kMenuTitleData);
  for (std::uint32_t entry : entries) AppendEntry(menu_, entry);
}

// This menu has no title, so its drawing needs no title test. Country 2 with troop 5 becomes the
// word 0x00050002.
void KWTCPopupMenu::BuildArmSupplyMenu(const std::vector<KWTCOccupantEntry>& suppliers) {
  for (const KWTCOccupantEntry& supplier : suppliers) {
    AppendEntry(
        menu_, MakeMenuEntry(static_cast<std::uint16_t>(supplier.country), static_cast<std::uint16_t>(supplier.troop)));
  }
}

void KWTCPopupMenu::BuildWeaponMenu(const std::vector<int>& slots, int) {
  popup_menu_rows::AppendTitle(menu_, kMenuTitleOtherData);
  // The item data is the bare slot number, not an entry word, and DrawWeaponMenuItem reads it as
  // such.
  for (int slot : slots) popup_menu_rows::AppendEntryItem(menu_, 0, slot, static_cast<ULONG_PTR>(slot), true);
}

bool KWTCPopupMenu::IsOwnRow(const DRAWITEMSTRUCT& item) const {
  // For a menu item Windows passes the menu handle in hwndItem.
  return menu_ != nullptr && item.hwndItem == reinterpret_cast<HWND>(menu_);
}

void KWTCPopupMenu::DrawTargetRow(const DRAWITEMSTRUCT& item) {
  RowPainter row(item);
  row.FillWhite();
  const auto entry = static_cast<std::uint32_t>(item.itemData);
  const int low = MenuEntryLow(entry), high = MenuEntryHigh(entry);
  if (low == kMenuEntryArea || low == kMenuEntryHex) {
    // The high half 773 is 3 × 256 + 5, which gives column 5, row 3.
    row.DrawHexName(high & 0xFF, high >> 8);
  } else {
    row.DrawTroop(low, high);
  }
  row.Finish();
}

void KWTCPopupMenu::DrawAttackTargetMenuItem(const DRAWITEMSTRUCT& item) {
  if (!IsOwnRow(item)) return;
  // The title is tested first, since its data 0x80000001 would otherwise split into country 1 and
  // troop 32768. The value must match the one the Build method appended.
  if (item.itemData == kMenuTitleOtherData) {
    RowPainter row(item);
    row.DrawTitle("　 攻撃する部隊を選択してください", DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  DrawTargetRow(item);
}

void KWTCPopupMenu::DrawMoveTargetMenuItem(const DRAWITEMSTRUCT& item) {
  if (!IsOwnRow(item)) return;
  if (item.itemData == kMenuTitleData) {
    RowPainter row(item);
    row.DrawTitle("　 移動目標を選択してください", DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  DrawTargetRow(item);
}

void KWTCPopupMenu::DrawArmSupplyMenuItem(const DRAWITEMSTRUCT& item) {
  if (IsOwnRow(item)) DrawTargetRow(item);
}

void KWTCPopupMenu::DrawWeaponMenuItem(const DRAWITEMSTRUCT& item) {
  if (!IsOwnRow(item)) return;
  RowPainter row(item);
  if (item.itemData == kMenuTitleOtherData) {
    row.DrawTitle("使用する武器を選択してください。", DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    return;
  }
  row.FillWhite();
  const KWTCGameState& game = *GetGameState();
  const KWTCTroop* troop = game.FindTroop(game.actingCountry, game.actingTroop);
  const int slot = static_cast<int>(item.itemData);
  // The slot is checked before it indexes the arms and ammunition. On this return the row stays
  // white, and the painter's destructor still restores the context.
  if (troop == nullptr || slot < 0 || slot >= kArmsSlotCount) return;
  const KWTCArms& arms = game.GetArms(troop->GetWeaponRecord(&game).armsSlots[slot].armsId);
  // The name is a fixed-size field, so its size is passed along as the limit.
  row.DrawText(FixedFieldText(arms.name, sizeof arms.name).c_str(), 1, 2, 113, 16);
  char rounds[16];
  std::snprintf(rounds, sizeof rounds, "%3d", troop->ammunition[slot]);
  row.DrawText(rounds, 211, 2, 232, 16);
}
