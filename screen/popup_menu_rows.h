// The map's owner-drawn popup menus: entry words, item ids and sizes, and the row drawing all of them share.
#pragma once

#include <cstdint>

#include "platform/gdi_types.h"
#include "platform/menu.h"
#include "platform/owner_draw.h"

class KWTCGameData;

// A menu entry: the country (0-8) in the low and the troop index in the high 16 bits, or one of the special
// values below in the low 16 bits.
constexpr int kMenuEntryBuilding = 200;  // high 16 bits: the building index
constexpr int kMenuEntryArea = 250;      // high 16 bits: column + row × 256 of an area-attack target
constexpr int kMenuEntryHex = 2000;      // high 16 bits: column + row × 256
constexpr std::uint32_t MakeMenuEntry(int low, int high) {
  return (static_cast<std::uint32_t>(high) << 16) | (static_cast<std::uint32_t>(low) & 0xFFFFu);
}
constexpr int MenuEntryLow(std::uint32_t entry) { return static_cast<int>(entry & 0xFFFFu); }
constexpr int MenuEntryHigh(std::uint32_t entry) { return static_cast<int>(entry >> 16); }

// Selectable items are 40200 + their index in the game's menu troop list; titles use the first id, disabled.
constexpr UINT kMenuItemFirst = 40200;
constexpr UINT kMenuItemLast = 40298;
// Item data of the title rows: left-aligned (load, move targets) and the other titles.
constexpr ULONG_PTR kMenuTitleData = 0x80000000u;
constexpr ULONG_PTR kMenuTitleOtherData = 0x80000001u;

constexpr int kMenuItemWidth = 314;
constexpr int kMenuItemHeight = 18;
constexpr int kWeaponMenuItemWidth = 238;

// The troop row of every menu: its icon, production turns or acted mark, name and live machines.
void DrawTroopMenuRow(HDC dc, const RECT& rect, int country, int troop);

namespace popup_menu_rows {

// The game object the rows are drawn from.
KWTCGameData& Game();
// Appends a selectable owner-drawn item for the pair to the menu: its id comes from the game's menu troop list.
void AppendEntryItem(HMENU menu, int country, int troop, ULONG_PTR data, bool enabled);
// Appends a disabled title row.
void AppendTitle(HMENU menu, ULONG_PTR data);

// Row drawing: the font of height 14 and transparent text, the previous state given back by Restore.
class RowPainter {
 public:
  explicit RowPainter(const DRAWITEMSTRUCT& item);
  ~RowPainter();
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;

  // White fill and black text.
  void FillWhite();
  // The system menu colours and a title text over the whole row.
  void DrawTitle(const char* text, UINT format);
  // A text in (left, top)-(right, bottom) relative to the row's corner.
  void DrawText(const char* text, int left, int top, int right, int bottom, UINT format = DT_NOPREFIX);
  // The name of the hex's terrain as it shows (rivers by their kind) in the name column.
  void DrawHexName(int column, int row);
  void DrawTroop(int country, int troop);
  // Restores the context and inverts the row when it is selected and enabled.
  void Finish();

 private:
  const DRAWITEMSTRUCT& item_;
  HGDIOBJ oldFont_ = nullptr;
  COLORREF oldText_ = 0;
  int oldMode_ = 0;
  bool finished_ = false;
};

}  // namespace popup_menu_rows
