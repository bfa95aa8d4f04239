// The menus over a hex's troops: the stack menu and the load-target menu, each with its carriers' cargo as submenus.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/menu.h"
#include "platform/owner_draw.h"
#include "screen/popup_menu_rows.h"

// The troops (and the own building) of a hex, then after a separator its building's garrison. Carriers of the
// current country appear as submenus of their cargo. Entries are menu entry words.
class KWTCTroopStackMenu {
 public:
  KWTCTroopStackMenu(const std::vector<std::uint32_t>& hexEntries, const std::vector<std::uint32_t>& garrisonEntries,
                     bool marchPick);
  ~KWTCTroopStackMenu();
  KWTCTroopStackMenu(const KWTCTroopStackMenu&) = delete;
  KWTCTroopStackMenu& operator=(const KWTCTroopStackMenu&) = delete;

  HMENU GetHandle() const { return menu_; }
  void AddCargoSubmenu(int country, int troop);
  // Draws a row of this menu, or passes the record on to the submenus.
  void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  void AppendTroop(std::uint32_t entry);

  HMENU menu_ = nullptr;
  std::vector<std::unique_ptr<KWTCTroopStackMenu>> submenus_;
  bool marchPick_ = false;
};

// The carriers that can take the acting troop aboard: a title, the hex's troops and the garrison; carriers with cargo
// open submenus; the acting troop itself never appears.
class KWTCLoadTargetMenu {
 public:
  KWTCLoadTargetMenu(const std::vector<std::uint32_t>& hexEntries, const std::vector<std::uint32_t>& garrisonEntries,
                     bool title);
  ~KWTCLoadTargetMenu();
  KWTCLoadTargetMenu(const KWTCLoadTargetMenu&) = delete;
  KWTCLoadTargetMenu& operator=(const KWTCLoadTargetMenu&) = delete;

  HMENU GetHandle() const { return menu_; }
  bool CanCarry(int country, int troop) const;
  void AddCargoSubmenu(int country, int troop);
  void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  HMENU menu_ = nullptr;
  std::vector<std::unique_ptr<KWTCLoadTargetMenu>> submenus_;
};

namespace popup_menu_rows {

// The carrier's entry followed by one entry per non-empty cargo slot, in slot order.
std::vector<std::uint32_t> CargoEntries(int country, int troop);
// The troop is of the current country and carries cargo.
bool IsOwnCarrier(std::uint32_t entry);
// The first garrison entry is of the same country and is one of the troop's cargo.
bool GarrisonStartsWithCargoOf(const std::vector<std::uint32_t>& garrison, std::uint32_t entry, bool sameCountry);

}  // namespace popup_menu_rows
