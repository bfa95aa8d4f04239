// Popup menus that own their handle: the View menu's layer popups and the developer's submenus.
#pragma once

#include "platform/menu.h"

class KWTCPopupMenu {
 public:
  KWTCPopupMenu() = default;
  ~KWTCPopupMenu();
  KWTCPopupMenu(const KWTCPopupMenu&) = delete;
  KWTCPopupMenu& operator=(const KWTCPopupMenu&) = delete;

  // Destroys the menu (a menu appended to another as a submenu goes with that one instead: Detach first).
  void Destroy();
  // Forgets the handle without destroying it, for a popup that another menu now owns.
  void Detach() { menu_ = nullptr; }
  HMENU GetHandle() const { return menu_; }
  // A new empty popup in place of the old one.
  HMENU Create();

  // The six layers for the map's sight (40112, 40026-40030) and for its troops (40113, 40050-40054).
  void BuildSearchLayerMenu();
  void BuildTroopLayerMenu();
  // The analysis submenus of the six layers: search rate (41001-41006) and the strength of one side,
  // 0 own, 1 allied, 2 enemy (41008-41013, 41014-41019, 41020-41025).
  void BuildSearchRateMenu();
  void BuildStrengthMapMenu(int side);

 private:
  void BuildLayers(const UINT (&ids)[6], const char* const (&texts)[6]);

  HMENU menu_ = nullptr;
};
