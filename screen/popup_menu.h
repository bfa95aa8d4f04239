// Popup menus that own their handle: the map's single-level target menus (attack targets, move targets of an
// automatic march, arms suppliers and weapons) and the plain layer menus of the View and developer menus.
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
  // A new empty popup in place of the old one.
  HMENU Create();
  // Forgets the handle without destroying it, for a popup that another menu now owns.
  void Detach() { menu_ = nullptr; }

  // The plain menus of the View menu and the developer menus (popup_menu_layers.cpp). The six layers for
  // the map's sight (40112, 40026-40030) and for its troops (40113, 40050-40054); the analysis submenus of
  // the six layers: search rate (41001-41006) and the strength of one side, 0 own, 1 allied, 2 enemy
  // (41008-41013, 41014-41019, 41020-41025).
  void BuildSearchLayerMenu();
  void BuildTroopLayerMenu();
  void BuildSearchRateMenu();
  void BuildStrengthMapMenu(int side);

 private:
  bool IsOwnRow(const DRAWITEMSTRUCT& item) const;
  // A troop, a hex or an area row.
  void DrawTargetRow(const DRAWITEMSTRUCT& item);
  void BuildLayers(const UINT (&ids)[6], const char* const (&texts)[6]);

  HMENU menu_ = nullptr;
};
