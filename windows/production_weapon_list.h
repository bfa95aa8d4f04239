// The owner-drawn weapon list of the production and placement dialogs: category icon, type, names and price
// of each weapon, greyed outside the allowed layers and red when the money does not cover the price.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"

class KWTCGameState;

class KWTCProductionWeaponList : public tqCListBox {
 public:
  static constexpr int kRowHeight = 33;
  static constexpr COLORREF kGrey = RGB(128, 128, 128);
  static constexpr COLORREF kRed = RGB(255, 0, 0);

  // Row i shows weapon (*ids)[i]; the vector belongs to the owner and outlives the list.
  KWTCProductionWeaponList(tqCWindow* parent, int id, std::vector<std::int32_t>* ids);
  ~KWTCProductionWeaponList() override;

  void DrawItem(const DRAWITEMSTRUCT* item) override;

  // The price of a row's weapon: the machine count, at most the weapon's machines per troop.
  std::int32_t PriceOf(const KWTCGameState& game, int weaponId) const;
  // The text colour of a row's weapon.
  COLORREF ColourOf(const KWTCGameState& game, int weaponId) const;

  std::uint16_t allowedLayers = 0;
  std::int32_t money = 0;
  std::int32_t country = 0;
  std::int32_t machines = 10;
  std::vector<std::int32_t>* weaponIds;

 private:
  void DrawRow(HDC dc, int width, int weaponId, bool selected);

  std::unique_ptr<tqCBitmap> rowCache_;
};

// The machine count box of the production dialogs: " 1" … "10" with their numbers, "10" chosen.
void FillMachineCountBox(HWND combo);
// The count chosen in the box; 10 when none is.
int ChosenMachineCount(HWND combo);
// Sorts the weapon ids by a header of the production dialogs: 0 by type, 1 by name, 2 by a full troop's price.
void SortWeaponIdsBy(std::vector<std::int32_t>& ids, int header, const KWTCGameState* game);

// A fixed-size text field of a record, which need not end in a NUL; an empty field reads as "".
template <std::size_t N>
inline std::string RecordText(const char (&text)[N]) {
  std::size_t length = 0;
  while (length < N && text[length] != '\0') ++length;
  return std::string(text, length);
}
