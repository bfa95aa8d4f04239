// What the production dialog does with its lists: the weapons the cell may produce, the stored troops, new
// orders registered and cancelled against the running money and counts, sorting, and the production itself.
#include <algorithm>
#include <cstdio>
#include <string>

#include "lib/control_button.h"
#include "model/campaign/campaign_data.h"
#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "windows/arm_change_dialog.h"
#include "windows/production_dialog.h"
#include "windows/production_weapon_list.h"
#include "windows/stored_troop_list.h"
#include "windows/weapon_info_dialog.h"

namespace {

// Ships keep the arms they are built with.
constexpr int kShipMoveGroup = 6;

// Two conditions must hold: more than one arms set, and a ground move group other than the ships'.
// UpdateStoredButtons and ChangeArms both ask here, so the button's state and the action follow
// the same rule.
bool MayChangeArms(const KWTCWeapon& weapon) {
  return weapon.HasSeveralArmsSets() && weapon.GetGroundMoveGroup() != kShipMoveGroup;
}

}  // namespace

bool KWTCProductionDialog::IsListed(const KWTCGameData& game, int weaponId, std::uint16_t layers,
                                    bool seaplaneBase) const {
  // This test comes first because the later ones read the weapon's record through its id.
  if (!game.HasWeapon(weaponId)) return false;
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  if (weapon.inProduct == 0 || (weapon.flags & kWeaponFlag800) == 0) return false;
  const int layer = weapon.GetLayer();
  // The layers are a 16-bit mask with one bit per layer: layer 3 passes when bit 0x0008 is set.
  // Layers from 16 up have no bit and are turned away before the shift.
  if (layer >= 16 || (layers & (1u << layer)) == 0) return false;
  const int service = weapon.GetServiceClass();
  // A seaplane base cell takes only seaplanes and ships. Any other cell refuses seaplanes alone,
  // so a ship there is decided by the layer test above.
  if (seaplaneBase ? service != kServiceSeaplane && service != kServiceShip : service == kServiceSeaplane) return false;
  // The successor rule applies only to the campaign's player country; other countries and ordinary
  // map games skip it.
  if (game.IsCampaign() && game.campaign != nullptr && game.campaign->playerCountry == country &&
      game.campaign->IsSuccessorOfListedWeapon(weaponId, &game)) {
    return false;
  }
  return true;
}

void KWTCProductionDialog::FillWeaponList() {
  KWTCGameData& game = Game();
  weaponIds.clear();
  if (country < 0 || country >= kCountryCount) return;
  const std::uint16_t layers = game.GetPlacementLayers(column, row, country);
  const bool seaplaneBase = game.IsSeaplaneBaseCell(column, row);
  const KWTCProducibleList& producible = game.GetProducibleList(country);
  for (int list = 0; list < kProducibleListCount; ++list) {
    for (int i = 0; i < kProducibleListCapacity; ++i) {
      // Entries hold the weapon id plus one, so 0 marks an empty place and entry 8 means weapon 7.
      // Empty places are skipped rather than ending the scan, so gaps in a list do no harm.
      const int entry = producible.Get(list, i);
      if (entry != 0 && IsListed(game, entry - 1, layers, seaplaneBase)) weaponIds.push_back(entry - 1);
    }
  }
  // Each row carries its index into weaponIds, not a weapon id. SortBy can therefore reorder the
  // vector and just repaint, without refilling the list box.
  for (std::size_t i = 0; i < weaponIds.size(); ++i) {
    SendMessageA(weaponList_->window, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
  }
}

// Fills the list with the troops already in the building, before any order is appended. Slot
// countries are stored plus one, with 0 for an empty slot; a cell without a building leaves the
// list empty.
void KWTCProductionDialog::FillStoredList() {
  const KWTCBuilding* building = Game().FindBuildingAt(column, row);
  if (building == nullptr) return;
  for (const KWTCGarrisonSlot& slot : building->garrison) {
    if (slot.country == 0) continue;
    SendMessageA(storedList_->window, LB_ADDSTRING, 0, MakeStoredTroopEntry(slot.country - 1, slot.troop));
  }
}

// The list box itself is the record of stored troops and orders; this reads its item data into a
// snapshot. A failed count is -1, which runs the loop zero times and gives an empty vector.
std::vector<std::int32_t> KWTCProductionDialog::GetEntries() const {
  std::vector<std::int32_t> entries;
  const auto count = static_cast<int>(SendMessageA(storedList_->window, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    entries.push_back(static_cast<std::int32_t>(SendMessageA(storedList_->window, LB_GETITEMDATA, i, 0)));
  }
  return entries;
}

int KWTCProductionDialog::SelectedWeapon() const {
  const auto selected = static_cast<int>(SendMessageA(weaponList_->window, LB_GETCURSEL, 0, 0));
  // Without a selection the list box answers LB_ERR, which is -1, so callers only need to test for
  // a negative id.
  if (selected < 0 || static_cast<std::size_t>(selected) >= weaponIds.size()) return -1;
  return weaponIds[static_cast<std::size_t>(selected)];
}

int KWTCProductionDialog::SelectedEntryIndex() const {
  return static_cast<int>(SendMessageA(storedList_->window, LB_GETCURSEL, 0, 0));
}

int KWTCProductionDialog::ChosenMachines() const { return ChosenMachineCount(GetDlgItem(window, kMachines)); }

void KWTCProductionDialog::RefreshLabels() {
  KWTCGameData& game = Game();
  char text[64];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(budget.money));
  SetDlgItemTextA(window, kMoney, text);
  std::snprintf(text, sizeof text, "%d/%-3d", static_cast<int>(budget.troops), game.GetTroopLimit(country));
  SetDlgItemTextA(window, kTroops, text);
  // The production count is written only when its control exists in this dialog.
  if (const KWTCCountry* record = game.FindCountry(country); record != nullptr && GetDlgItem(window, kProduced)) {
    std::snprintf(text, sizeof text, "%d/%-3d", static_cast<int>(budget.produced), record->productionLimit);
    SetDlgItemTextA(window, kProduced, text);
  }
  std::snprintf(text, sizeof text, "収納数 %2d/%d", static_cast<int>(GetEntries().size()), static_cast<int>(capacity));
  SetDlgItemTextA(window, kStoredCount, text);
}

void KWTCProductionDialog::RedrawWeaponList() {
  weaponList_->money = budget.money;
  InvalidateRect(weaponList_->window, nullptr, FALSE);
}

void KWTCProductionDialog::UpdateRegisterButton() { EnableButton(kRegister, SelectedWeapon() >= 0); }

// Only a new order can be cancelled or given other arms. With no selection or a troop already
// stored, both flags stay false and both buttons go grey.
void KWTCProductionDialog::UpdateStoredButtons() {
  const int index = SelectedEntryIndex();
  const std::vector<std::int32_t> entries = GetEntries();
  bool newOrder = false, armsChange = false;
  if (index >= 0 && static_cast<std::size_t>(index) < entries.size() &&
      !IsStoredTroopEntry(entries[static_cast<std::size_t>(index)])) {
    newOrder = true;
    const int weaponId = EntryWeapon(entries[static_cast<std::size_t>(index)]);
    armsChange = Game().HasWeapon(weaponId) && MayChangeArms(Game().GetWeapon(weaponId));
  }
  EnableButton(kCancel, newOrder);
  EnableButton(kArmChange, armsChange);
}

// Nothing is made in the game here: an order is a list entry, an arms set at the same position and
// a change to the running budget. Produce turns it into a troop later.
void KWTCProductionDialog::Register() {
  KWTCGameData& game = Game();
  if (game.mapGameRunning == 0) return;
  const int weaponId = SelectedWeapon();
  const KWTCCountry* record = game.FindCountry(country);
  const std::vector<std::int32_t> entries = GetEntries();
  const bool campaignSide = game.IsCampaign() && game.campaign != nullptr && game.campaign->playerCountry == country;
  if (weaponId < 0) {
    Warn("生産する兵器を選択してください。");
  } else if (record == nullptr || budget.troops >= game.GetTroopLimit(country) ||
             (game.IsFeatureOn(kRuleProductionLimit) && budget.produced >= record->productionLimit)) {
    // budget.troops already includes the orders in the list, so each one uses up part of the limit
    // before it is produced.
    Warn("これ以上部隊を生産できません。");
  } else if (campaignSide && game.campaign->CountHeldTroops() + budget.troops >= kHeldTroopLimit) {
    Warn("部隊数が保有部隊最大数 500 に達しています。");
  } else {
    const KWTCWeapon& weapon = game.GetWeapon(weaponId);
    // The chosen number is capped at the weapon's full strength: 10 chosen for a weapon of 8
    // machines orders 8.
    const int machines = std::min<int>(ChosenMachines(), weapon.machines);
    const std::int32_t price = WeaponCost(weapon, machines, weapon.machines);
    if (budget.money < price) {
      Warn("兵器を購入するための軍資金が足りません。");
    } else if (static_cast<int>(entries.size()) >= capacity) {
      Warn("建物の最大収納数を超えるため生産できません。");
    } else {
      SendMessageA(storedList_->window, LB_ADDSTRING, 0, MakeNewOrderEntry(machines, weaponId));
      // entries was read before the add, so its size is the new row's position: with 3 rows
      // before, the new order is row 3. This relies on the list box appending and on capacity not
      // exceeding kGarrisonSlotCount.
      armsSets[entries.size()] = weapon.initialArmsSet;
      budget.troops += 1;
      budget.produced += 1;
      budget.money -= price;
      RefreshLabels();
      RedrawWeaponList();
    }
  }
  UpdateRegisterButton();
}

void KWTCProductionDialog::CancelOrder() {
  const int index = SelectedEntryIndex();
  std::vector<std::int32_t> entries = GetEntries();
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    Warn("生産を取り消す収納部隊を選択してください。");
    return;
  }
  const std::int32_t entry = entries[static_cast<std::size_t>(index)];
  if (IsStoredTroopEntry(entry)) return;
  KWTCGameData& game = Game();
  SendMessageA(storedList_->window, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  // Closes the gap so that arms sets stay level with the rows: after row 2 is deleted, the set of
  // row 3 moves to 2, and so on. The freed last place becomes 0.
  std::copy(armsSets + index + 1, armsSets + kGarrisonSlotCount, armsSets + index);
  armsSets[kGarrisonSlotCount - 1] = 0;
  const int weaponId = EntryWeapon(entry);
  if (game.HasWeapon(weaponId)) {
    const KWTCWeapon& weapon = game.GetWeapon(weaponId);
    // The refund uses the same cost formula and the machine count kept in the entry, so it gives
    // back what Register took.
    budget.money += WeaponCost(weapon, EntryMachines(entry), weapon.machines);
  }
  budget.troops -= 1;
  budget.produced -= 1;
  RefreshLabels();
  RedrawWeaponList();
  // entries still counts the deleted row. Cancelling row 3 of 4 leaves 3 rows, and the selection
  // goes to row 2, the new last one.
  const int remaining = static_cast<int>(entries.size()) - 1;
  if (remaining > 0)
    SendMessageA(storedList_->window, LB_SETCURSEL, static_cast<WPARAM>(std::min(index, remaining - 1)), 0);
  // LB_SETCURSEL sends no selection notice to the parent, so the buttons must be updated by hand.
  UpdateStoredButtons();
}

void KWTCProductionDialog::Produce() {
  KWTCGameData& game = Game();
  if (game.mapGameRunning == 0) return;
  const std::vector<std::int32_t> entries = GetEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (IsStoredTroopEntry(entries[i])) continue;
    // The game object checks money, counts and limits again; an order it refuses is left out.
    const int slot =
        game.ProduceTroop(column, row, country, EntryWeapon(entries[i]), EntryMachines(entries[i]), true, -1);
    // A negative slot means the order was refused. Otherwise the new troop gets the set chosen for
    // its row; i counts stored troops too, which keeps it in step with armsSets.
    if (slot >= 0) game.GetTroop(country, slot).SetArmsSet(armsSets[i], &game);
  }
  End(1);
}

void KWTCProductionDialog::SortBy(int header) {
  KWTCGameData& game = Game();
  // Pressing the active header again only reverses the present order, so a further press restores
  // it.
  if (header == activeHeader) {
    std::reverse(weaponIds.begin(), weaponIds.end());
  } else {
    activeHeader = header;
    for (int id = kSortByType; id <= kSortByPrice; ++id) {
      if (auto* button = dynamic_cast<tqCButton*>(tqCWindow::FromHandle(GetDlgItem(window, id)))) {
        button->pushedLook = id == header ? 1 : 0;
        InvalidateRect(button->window, nullptr, FALSE);
      }
    }
    // The header ids are consecutive, so the difference is the sort key from 0 for type to 2 for
    // price.
    SortWeaponIdsBy(weaponIds, header - kSortByType, &game);
  }
  // The selection belongs to the row, not the weapon, so after a sort SelectedWeapon may return a
  // different id.
  InvalidateRect(weaponList_->window, nullptr, FALSE);
  SetFocus(weaponList_->window);
}

void KWTCProductionDialog::ShowDetails() {
  const int weaponId = SelectedWeapon();
  if (weaponId < 0) {
    Warn("詳細を表示する兵器を選択してください。");
    return;
  }
  // Its steps go through the list in the order it is shown.
  KWTCWeaponInfoDialog details(this, 0, weaponId, &weaponIds);
  details.Create();
}

void KWTCProductionDialog::ChangeArms() {
  const int index = SelectedEntryIndex();
  const std::vector<std::int32_t> entries = GetEntries();
  if (index < 0 || index >= kGarrisonSlotCount || static_cast<std::size_t>(index) >= entries.size()) return;
  const std::int32_t entry = entries[static_cast<std::size_t>(index)];
  if (IsStoredTroopEntry(entry)) return;
  KWTCGameData& game = Game();
  const int weaponId = EntryWeapon(entry);
  if (!game.HasWeapon(weaponId) || !MayChangeArms(game.GetWeapon(weaponId))) return;
  KWTCArmChangeDialog arms(this, KWTCArmChangeDialog::kNoTroop, weaponId, armsSets[index], false, false);
  // Only a confirmed choice replaces the set. The budget is untouched, and the set reaches a troop
  // only in Produce.
  if (arms.DoModal() && arms.result == 1) armsSets[index] = arms.GetChosenSet();
  // The map game can stop while the inner dialog handles messages; this dialog then closes with 0
  // and produces nothing.
  if (game.mapGameRunning == 0) End(0);
}
