// The map's single-level target menus: attack targets, move targets of an automatic march, arms suppliers and weapons.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/menu.h"
#include "platform/owner_draw.h"
#include "screen/popup_menu_rows.h"

struct KWTCOccupantEntry;

// One owner-drawn popup menu handle, built by one of the Build operations after the caller has emptied the game's
// menu troop list.
class KWTCPopupMenu {
 public:
  KWTCPopupMenu();
  ~KWTCPopupMenu();
  KWTCPopupMenu(const KWTCPopupMenu&) = delete;
  KWTCPopupMenu& operator=(const KWTCPopupMenu&) = delete;

  HMENU GetHandle() const { return menu_; }

  // The title, then the area entry (when first) and the troops, in order.
  void BuildAttackTargetMenu(const std::vector<std::uint32_t>& entries);
  // The title, then the hex entry and the troops, in order.
  void BuildMoveTargetMenu(const std::vector<std::uint32_t>& entries);
  // One item per supplier (country, troop); a building supplier is the hex entry.
  void BuildArmSupplyMenu(const std::vector<KWTCOccupantEntry>& suppliers);
  // The title, then one item per weapon slot of the acting troop.
  void BuildWeaponMenu(const std::vector<int>& slots, int kind);

  // Each draws only the rows of its own handle.
  void DrawAttackTargetMenuItem(const DRAWITEMSTRUCT& item);
  void DrawMoveTargetMenuItem(const DRAWITEMSTRUCT& item);
  void DrawArmSupplyMenuItem(const DRAWITEMSTRUCT& item);
  void DrawWeaponMenuItem(const DRAWITEMSTRUCT& item);

  // Destroys the menu handle; a second call does nothing.
  void Destroy();

 private:
  bool IsOwnRow(const DRAWITEMSTRUCT& item) const;
  // A troop, a hex or an area row.
  void DrawTargetRow(const DRAWITEMSTRUCT& item);

  HMENU menu_ = nullptr;
};
