// The stack menu and the load-target menu: building them from a hex's entries, nesting cargo, and drawing their rows.
#include "screen/popup_menu_stack.h"

#include <cstdio>
#include <string>

#include "model/fixed_text.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/map/terrain.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"

using popup_menu_rows::Game;
using popup_menu_rows::RowPainter;

namespace popup_menu_rows {

// Builds owner-drawn popup menus from packed entry words and paints their rows. Each constructor
// appends the hex's entries, a separator and the garrison's, and turns a carrier into a nested
// menu object of the same class, whose lists are the carrier alone and its cargo. The entry word
// travels as the item's data and comes back in the draw record, so drawing needs no table of rows.
// Parents own their nested menus, and a draw record is handed down until the menu whose handle it
// names takes it.
std::vector<std::uint32_t> CargoEntries(int country, int troop) {
  std::vector<std::uint32_t> entries;
  const KWTCTroop* carrier = Game().FindTroop(country, troop);
  if (carrier == nullptr) return entries;
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    const int reference = carrier->GetCargo(slot);
    // Cargo slots hold the troop number plus one, with 0 for an empty slot: a stored 5 yields an
    // entry for troop 4. Cargo is looked up under the carrier's own country.
    if (reference != 0) entries.push_back(MakeMenuEntry(country, reference - 1));
  }
  return entries;
}

// Building entries are ruled out first, because their low part is a marker and not a country that
// could be looked up.
bool IsOwnCarrier(std::uint32_t entry) {
  const KWTCGameData& game = Game();
  const int country = MenuEntryLow(entry);
  if (country == kMenuEntryBuilding || game.progress == nullptr || country != game.progress->currentCountry) {
    return false;
  }
  const KWTCTroop* troop = game.FindTroop(country, MenuEntryHigh(entry));
  return troop != nullptr && troop->HasFlag(kTroopCarrying);
}

// This test ends the nesting. A cargo submenu lists its carrier first and the cargo as garrison,
// so a match here keeps the carrier a plain row instead of opening the same submenu again. Only
// the first garrison entry is examined.
bool GarrisonStartsWithCargoOf(const std::vector<std::uint32_t>& garrison, std::uint32_t entry, bool sameCountry) {
  if (garrison.empty()) return false;
  if (sameCountry && MenuEntryLow(garrison.front()) != MenuEntryLow(entry)) return false;
  const KWTCTroop* carrier = Game().FindTroop(MenuEntryLow(entry), MenuEntryHigh(entry));
  if (carrier == nullptr) return false;
  const int first = MenuEntryHigh(garrison.front());
  for (int slot = 0; slot < kCargoSlotCount; ++slot) {
    // The slot value is one higher than the troop number, so garrison troop 4 matches a slot
    // holding 5.
    if (carrier->GetCargo(slot) == first + 1) return true;
  }
  return false;
}

}  // namespace popup_menu_rows

namespace {

// With MF_POPUP the id argument carries the submenu's handle, so the entry has to travel as the
// owner-draw item data. The cast to a string pointer only satisfies the signature.
void AppendSubmenu(HMENU menu, HMENU submenu, std::uint32_t entry) {
  AppendMenuA(menu, MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
              reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(entry)));
}

// For menu items Windows puts the menu's handle in hwndItem, which tells a parent's rows from
// those of its submenus.
bool IsMenuRow(HMENU menu, const DRAWITEMSTRUCT& item) { return item.hwndItem == reinterpret_cast<HWND>(menu); }

// Takes the submenu items out of the menu, so that each submenu object destroys its own handle and nothing is
// destroyed twice.
void DetachSubmenus(HMENU menu) {
  // Counting down keeps the positions still to be visited valid, since a removal shifts the later
  // items.
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    if (GetSubMenu(menu, position) != nullptr) RemoveMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
  }
}

}  // namespace

// ---- Stack menu ----

KWTCTroopStackMenu::KWTCTroopStackMenu(const std::vector<std::uint32_t>& hexEntries,
                                       const std::vector<std::uint32_t>& garrisonEntries, bool marchPick)
    : menu_(CreatePopupMenu()), marchPick_(marchPick) {
  // During a march pick the hex's carriers stay plain rows, while carriers in the garrison list
  // below still open submenus.
  for (std::uint32_t entry : hexEntries) {
    // A carrier whose cargo opens the garrison list is the head of its own submenu: it stays a plain item there.
    if (!marchPick && popup_menu_rows::IsOwnCarrier(entry) &&
        !popup_menu_rows::GarrisonStartsWithCargoOf(garrisonEntries, entry, false)) {
      AddCargoSubmenu(MenuEntryLow(entry), MenuEntryHigh(entry));
    } else {
      AppendTroop(entry);
    }
  }
  if (!hexEntries.empty() && !garrisonEntries.empty()) AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
  for (std::uint32_t entry : garrisonEntries) {
    if (popup_menu_rows::IsOwnCarrier(entry)) {
      AddCargoSubmenu(MenuEntryLow(entry), MenuEntryHigh(entry));
    } else {
      AppendTroop(entry);
    }
  }
}

KWTCTroopStackMenu::~KWTCTroopStackMenu() {
  // The order matters: DestroyMenu also destroys submenus still attached, so they are detached
  // first, then destroyed by their owners, and this menu goes last.
  DetachSubmenus(menu_);
  submenus_.clear();
  DestroyMenu(menu_);
}

void KWTCTroopStackMenu::AppendTroop(std::uint32_t entry) {
  const int country = MenuEntryLow(entry), troop = MenuEntryHigh(entry);
  // Troops already in the selection are disabled during a march pick; otherwise every row is
  // enabled.
  const bool enabled = !(marchPick_ && Game().IsInSelection(country, troop));
  popup_menu_rows::AppendEntryItem(menu_, country, troop, entry, enabled);
}

void KWTCTroopStackMenu::AddCargoSubmenu(int country, int troop) {
  const std::vector<std::uint32_t> cargo = popup_menu_rows::CargoEntries(country, troop);
  // The carrier becomes the single hex entry and its cargo the garrison, giving a head row, a
  // separator and the cargo. Cargo that is itself an own carrier nests one level deeper.
  auto submenu = std::make_unique<KWTCTroopStackMenu>(std::vector<std::uint32_t>{MakeMenuEntry(country, troop)}, cargo,
                                                      marchPick_);
  AppendSubmenu(menu_, submenu->GetHandle(), MakeMenuEntry(country, troop));
  // Ownership moves to this menu, so the attached handle lives as long as the item that refers to
  // it.
  submenus_.push_back(std::move(submenu));
}

void KWTCTroopStackMenu::DrawItem(const DRAWITEMSTRUCT& item) {
  if (!IsMenuRow(menu_, item)) {
    // Each submenu repeats the handle test, so the record reaches any depth and is ignored by
    // menus it does not name.
    for (auto& submenu : submenus_) submenu->DrawItem(item);
    return;
  }
  RowPainter row(item);
  row.FillWhite();
  const auto entry = static_cast<std::uint32_t>(item.itemData);
  if (MenuEntryLow(entry) == kMenuEntryBuilding) {
    const KWTCGameData& game = Game();
    const int index = MenuEntryHigh(entry);
    if (index < game.GetBuildingCount()) {
      const KWTCBuilding& building = game.GetBuilding(index);
      // An unknown kind leaves out only the name; the durability is still drawn.
      if (building.kind < game.terrains.size()) {
        const KWTCTerrain& kind = game.terrains[building.kind];
        row.DrawText(FixedFieldText(kind.name, kTerrainNameSize).c_str(), 18, 2, 242, 16);
      }
      char durability[16];
      std::snprintf(durability, sizeof durability, "%2d", building.durability);
      row.DrawText(durability, 244, 2, 258, 16);
    }
  } else {
    row.DrawTroop(MenuEntryLow(entry), MenuEntryHigh(entry));
  }
  row.Finish();
}

// ---- Load-target menu ----

KWTCLoadTargetMenu::KWTCLoadTargetMenu(const std::vector<std::uint32_t>& hexEntries,
                                       const std::vector<std::uint32_t>& garrisonEntries, bool title)
    : menu_(CreatePopupMenu()) {
  const KWTCGameData& game = Game();
  // The acting troop is packed like any other entry, so one comparison of words leaves it out of
  // both lists, and again in each nested menu.
  const std::uint32_t acting = MakeMenuEntry(game.actingCountry, game.actingTroop);
  // Only plain rows are tested with CanCarry. A nested carrier's row stays open to reach its
  // cargo, and the carrier's own test applies to the head row inside its submenu.
  auto append = [&](std::uint32_t entry, bool nest) {
    if (nest) {
      AddCargoSubmenu(MenuEntryLow(entry), MenuEntryHigh(entry));
    } else {
      popup_menu_rows::AppendEntryItem(menu_, MenuEntryLow(entry), MenuEntryHigh(entry), entry,
                                       CanCarry(MenuEntryLow(entry), MenuEntryHigh(entry)));
    }
  };
  if (title) popup_menu_rows::AppendTitle(menu_, kMenuTitleData);
  for (std::uint32_t entry : hexEntries) {
    if (entry == acting) continue;
    // Here the countries must match too, because troop numbers are looked up per country. The
    // unfiltered garrison list is passed, so a carrier is still recognised when its first cargo is
    // the acting troop.
    append(entry, popup_menu_rows::IsOwnCarrier(entry) &&
                      !popup_menu_rows::GarrisonStartsWithCargoOf(garrisonEntries, entry, true));
  }
  if (!hexEntries.empty() && !garrisonEntries.empty()) AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
  for (std::uint32_t entry : garrisonEntries) {
    if (entry != acting) append(entry, popup_menu_rows::IsOwnCarrier(entry));
  }
}

KWTCLoadTargetMenu::~KWTCLoadTargetMenu() {
  DetachSubmenus(menu_);
  submenus_.clear();
  DestroyMenu(menu_);
}

// Decides whether a plain row is enabled: a troop cannot board itself, an entry without a troop is
// refused, and CanLoad settles the rest.
bool KWTCLoadTargetMenu::CanCarry(int country, int troop) const {
  const KWTCGameData& game = Game();
  if (country == game.actingCountry && troop == game.actingTroop) return false;
  const KWTCTroop* carrier = game.FindTroop(country, troop);
  return carrier != nullptr && carrier->CanLoad(game.actingCountry, game.actingTroop, country, troop, &game);
}

void KWTCLoadTargetMenu::AddCargoSubmenu(int country, int troop) {
  // No title is asked for, so nested menus start directly with the carrier's row.
  auto submenu = std::make_unique<KWTCLoadTargetMenu>(std::vector<std::uint32_t>{MakeMenuEntry(country, troop)},
                                                      popup_menu_rows::CargoEntries(country, troop), false);
  AppendSubmenu(menu_, submenu->GetHandle(), MakeMenuEntry(country, troop));
  submenus_.push_back(std::move(submenu));
}

void KWTCLoadTargetMenu::DrawItem(const DRAWITEMSTRUCT& item) {
  if (!IsMenuRow(menu_, item)) {
    for (auto& submenu : submenus_) submenu->DrawItem(item);
    return;
  }
  RowPainter row(item);
  // The title's item data is a marker and not an entry word, so it must be caught before the value
  // is split into country and troop.
  if (item.itemData == kMenuTitleData) {
    row.DrawTitle("　 搭載先の部隊を選択してください", DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    return;
  }
  row.FillWhite();
  row.DrawTroop(MenuEntryLow(static_cast<std::uint32_t>(item.itemData)),
                MenuEntryHigh(static_cast<std::uint32_t>(item.itemData)));
}
