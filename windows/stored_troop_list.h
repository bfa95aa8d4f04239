// The production dialog's list of the troops stored in the building and the new orders after them.
#pragma once

#include <cstdint>

#include "lib/control.h"

class KWTCGameState;

// An entry's value: a stored troop has bit 31 set, country + 1 in bits 16-30 and the troop index in bits
// 0-15; a new order has the machine count in bits 16-31 and weapon id + 1 in bits 0-15.
std::int32_t MakeStoredTroopEntry(int country, int troop);
std::int32_t MakeNewOrderEntry(int machines, int weaponId);
inline bool IsStoredTroopEntry(std::int32_t entry) { return entry < 0; }
inline int EntryCountry(std::int32_t entry) {
  return static_cast<int>((static_cast<std::uint32_t>(entry) >> 16) & 0x7FFF) - 1;
}
inline int EntryTroop(std::int32_t entry) { return static_cast<int>(static_cast<std::uint32_t>(entry) & 0xFFFF); }
inline int EntryMachines(std::int32_t entry) { return static_cast<int>(static_cast<std::uint32_t>(entry) >> 16); }
inline int EntryWeapon(std::int32_t entry) { return static_cast<int>(static_cast<std::uint32_t>(entry) & 0xFFFF) - 1; }

class KWTCStoredTroopList : public tqCListBox {
 public:
  static constexpr int kRowHeight = 49;
  static constexpr COLORREF kStoredColour = RGB(160, 160, 160);

  // New orders are drawn in the country's colour.
  KWTCStoredTroopList(tqCWindow* parent, int id, int country);

  void DrawItem(const DRAWITEMSTRUCT* item) override;

  int country;
  // New orders show their production turns when the rule counts them (not in the campaign's production).
  bool showProductionTurns = true;

 private:
  void DrawStoredTroop(HDC dc, int left, int top, std::int32_t entry);
  void DrawNewOrder(HDC dc, int left, int top, std::int32_t entry);
};
