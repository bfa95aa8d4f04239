// Row drawing shared by the map's popup menus: the troop row, titles, hex names, and the selected row's inversion.
#include "screen/popup_menu_rows.h"

#include <cstdio>
#include <string>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "lib/font.h"
#include "model/fixed_text.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"

namespace {

constexpr int kIconSize = 16;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
// The colour round the category icons that stays out of the row, as round every unit picture.
constexpr COLORREF kIconKey = PALETTERGB(255, 0, 255);

// Offsets count from the row's own corner: left 18 in a row starting at x = 10 becomes 28.
RECT RowRect(const RECT& row, int left, int top, int right, int bottom) {
  return RECT{row.left + left, row.top + top, row.left + right, row.top + bottom};
}

void DrawRowText(HDC dc, const RECT& row, const char* text, int left, int top, int right, int bottom,
                 UINT format = DT_NOPREFIX) {
  RECT rect = RowRect(row, left, top, right, bottom);
  DrawTextA(dc, text, -1, &rect, format);
}

void DrawIcon(HDC dc, const RECT& row, int country, int iconIndex) {
  const tqCBitmap* sheet = popup_menu_rows::Game().bitmaps[kBitmapCategory].get();
  if (sheet == nullptr || sheet->GetHandle() == nullptr) return;
  // Columns are icons and rows are countries, moved down by one: icon 5 of country 2 is cut from x
  // = 80, y = 48. The one pixel added below centres the 16-pixel icon in the 18-pixel row.
  const int left = iconIndex * kIconSize, top = (country + 1) * kIconSize;
  tqCDC(dc).DrawBitmapTransparent(row.left, row.top + 1, *sheet, left, top, left + kIconSize, top + kIconSize,
                                  kIconKey);
}

}  // namespace

void DrawTroopMenuRow(HDC dc, const RECT& rect, int country, int troop) {
  KWTCGameData& game = popup_menu_rows::Game();
  const KWTCTroop* record = game.FindTroop(country, troop);
  // An unknown troop draws nothing, so the row keeps the background its caller filled in.
  if (record == nullptr) return;
  DrawIcon(dc, rect, country, record->GetWeaponRecord(&game).GetIconIndex(&game));
  char text[32];
  // Production is tested first, so a troop being built shows its turns in grey and gets neither
  // acted mark nor marching colour. The grey stays set for the name and count below.
  if (record->IsInProduction()) {
    SetTextColor(dc, kGrey);
    std::snprintf(text, sizeof text, "生産%3dt", record->productionTurns);
    DrawRowText(dc, rect, text, 265, 2, 337, 16);
  } else if (game.progress != nullptr && country == game.progress->currentCountry) {
    // Only troops of the country whose turn it is are marked. The green is left in place on
    // purpose of the later texts: name and count are drawn in it too.
    if (record->marching == 1 || (game.marchSelectionMode != 0 && game.IsInSelection(country, troop))) {
      SetTextColor(dc, kDarkGreen);
    }
    if (record->HasFlag(kTroopActed)) {
      // SetTextColor returns the colour it replaces, so red covers the mark alone and the name
      // goes back to black or green.
      COLORREF rowColour = SetTextColor(dc, kRed);
      DrawRowText(dc, rect, "済", 265, 2, 337, 16);
      SetTextColor(dc, rowColour);
    } else {
      DrawRowText(dc, rect, "未", 265, 2, 337, 16);
    }
  }
  DrawRowText(dc, rect, record->GetName().c_str(), 18, 2, 242, 16);
  std::snprintf(text, sizeof text, "%2d", record->CountUnits());
  DrawRowText(dc, rect, text, 244, 2, 258, 16);
}

namespace popup_menu_rows {

KWTCGameData& Game() { return *GetGameData(); }

void AppendEntryItem(HMENU menu, int country, int troop, ULONG_PTR data, bool enabled) {
  // The place in the list makes the id: index 3 gives 40203. The list must therefore be emptied
  // before a menu is built, and not changed while its ids are in use.
  const int index = Game().AddMenuTroop(country, troop);
  // For an owner-drawn item the text argument is no string but a value that Windows hands back as
  // itemData.
  AppendMenuA(menu, MF_OWNERDRAW | (enabled ? MF_ENABLED : MF_DISABLED), kMenuItemFirst + static_cast<UINT>(index),
              reinterpret_cast<LPCSTR>(data));
}

void AppendTitle(HMENU menu, ULONG_PTR data) {
  // A title adds nothing to the troop list and shares its id with the first entry. Being disabled,
  // it cannot be chosen, so the id stays unambiguous.
  AppendMenuA(menu, MF_OWNERDRAW | MF_DISABLED, kMenuItemFirst, reinterpret_cast<LPCSTR>(data));
}

// Only a reference to the item is kept, so the item must outlive the painter. The old font, colour
// and mode are saved here for Finish.
RowPainter::RowPainter(const DRAWITEMSTRUCT& item) : item_(item) {
  oldFont_ = SelectObject(item.hDC, Game().fonts[kFont14].GetFont());
  oldText_ = GetTextColor(item.hDC);
  oldMode_ = SetBkMode(item.hDC, TRANSPARENT);
}

RowPainter::~RowPainter() {
  // The flag keeps the row from being inverted a second time, which would cancel the selection.
  // Finish does not test it, so call it at most once by hand.
  if (!finished_) Finish();
}

// Call this before any row content, as it paints over the whole row and sets the black that
// DrawTroop starts from.
void RowPainter::FillWhite() {
  FillRect(item_.hDC, &item_.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(item_.hDC, kBlack);
}

void RowPainter::DrawTitle(const char* text, UINT format) {
  FillRect(item_.hDC, &item_.rcItem, GetSysColorBrush(COLOR_MENU));
  SetTextColor(item_.hDC, GetSysColor(COLOR_MENUTEXT));
  RECT rect = item_.rcItem;
  DrawTextA(item_.hDC, text, -1, &rect, format);
}

void RowPainter::DrawText(const char* text, int left, int top, int right, int bottom, UINT format) {
  DrawRowText(item_.hDC, item_.rcItem, text, left, top, right, bottom, format);
}

void RowPainter::DrawHexName(int column, int row) {
  const KWTCMapCell* cell = Game().FindCell(column, row);
  if (cell == nullptr) return;
  const std::size_t terrain = static_cast<std::size_t>(cell->GetEffectiveTerrain());
  // A negative terrain turns into a huge unsigned number in the cast, so this one test catches
  // both ends of the range.
  if (terrain >= Game().terrains.size()) return;
  DrawText(FixedFieldText(Game().terrains[terrain].name, kTerrainNameSize).c_str(), 18, 2, 242, 16);
}

void RowPainter::DrawTroop(int country, int troop) { DrawTroopMenuRow(item_.hDC, item_.rcItem, country, troop); }

void RowPainter::Finish() {
  finished_ = true;
  SelectObject(item_.hDC, oldFont_);
  SetTextColor(item_.hDC, oldText_);
  SetBkMode(item_.hDC, oldMode_);
  // Titles are disabled items, so they are never inverted either.
  if ((item_.itemState & ODS_SELECTED) && !(item_.itemState & ODS_DISABLED)) InvertRect(item_.hDC, &item_.rcItem);
}

}  // namespace popup_menu_rows
