// The production weapon list: each row is composed in a cached bitmap of one row and copied to the list.
#include "windows/production_weapon_list.h"

#include <algorithm>
#include <cstdio>

#include "lib/dc.h"
#include "lib/font.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/weapons/sort_id_list.h"
#include "model/weapons/weapon.h"
#include "model/weapons/weapon_list.h"
#include "platform/combo_box.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"

namespace {

// Draws the rows of a weapon list box and serves the controls around it: the machine count box and
// the sort headers. The box asks for a row through DrawItem, which checks it, has DrawRow paint it
// off screen and copies the result over. DrawRow reads the list's public fields, so a change to
// money, country, machines or allowedLayers shows only when rows are drawn again. Price text and
// colour both come from PriceOf and therefore agree.
constexpr int kIconSize = 16;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

void Text(HDC dc, RECT place, const std::string& text, UINT align = DT_LEFT) {
  DrawTextA(dc, text.c_str(), -1, &place, align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void FillMachineCountBox(HWND combo) {
  // Items are appended without clearing the box, so it must start empty for index 9 below to be
  // "10".
  for (int n = 1; n <= 10; ++n) {
    char text[8];
    std::snprintf(text, sizeof text, "%2d", n);
    const LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The number is stored at the index the box returned, so ChosenMachineCount never has to parse
    // the text.
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), n);
  }
  SendMessageA(combo, CB_SETCURSEL, 9, 0);
}

int ChosenMachineCount(HWND combo) {
  const LRESULT selected = combo != nullptr ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  // A null box and an empty selection both arrive here as CB_ERR, which is negative.
  if (selected < 0) return 10;
  return static_cast<int>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

void SortWeaponIdsBy(std::vector<std::int32_t>& ids, int header, const KWTCGameState* game) {
  switch (header) {
    case 0:
      SortIdList(ids, [game](std::int32_t a, std::int32_t b) { return CompareWeaponType(a, b, game); });
      break;
    case 1:
      SortIdList(ids, [game](std::int32_t a, std::int32_t b) { return CompareWeaponName(a, b, game); });
      break;
    // Any header other than 0 and 1 sorts by price.
    default:
      SortIdList(ids, [game](std::int32_t a, std::int32_t b) { return CompareWeaponPrice(a, b, game); });
      break;
  }
}

KWTCProductionWeaponList::KWTCProductionWeaponList(tqCWindow* parentWindow, int listId, std::vector<std::int32_t>* ids)
    : tqCListBox(parentWindow, listId,
                 WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED),
      weaponIds(ids) {}

KWTCProductionWeaponList::~KWTCProductionWeaponList() = default;

std::int32_t KWTCProductionWeaponList::PriceOf(const KWTCGameState& game, int weaponId) const {
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  // With 10 machines chosen and a weapon of 8 per troop this prices 8 of 8; with 3 chosen, 3 of 8.
  return WeaponCost(weapon, std::min<int>(machines, weapon.machines), weapon.machines);
}

COLORREF KWTCProductionWeaponList::ColourOf(const KWTCGameState& game, int weaponId) const {
  const int layer = game.GetWeapon(weaponId).GetLayer();
  // The range test comes first because the mask has 16 bits. With allowedLayers 0x0005, layer 2
  // passes and layer 1 is grey. Grey wins over red, and money equal to the price stays black.
  if (layer >= 16 || (allowedLayers & (1u << layer)) == 0) return kGrey;
  return money < PriceOf(game, weaponId) ? kRed : kBlack;
}

void KWTCProductionWeaponList::DrawItem(const DRAWITEMSTRUCT* item) {
  KWTCGameState* game = GetGameState();
  if (item == nullptr || game == nullptr || weaponIds == nullptr) return;
  // Windows sends itemID -1 for the focus of an empty list; the cast makes it negative and the
  // next test drops it.
  const int row = static_cast<int>(item->itemID);
  if (row < 0 || static_cast<std::size_t>(row) >= weaponIds->size()) return;
  const int weaponId = (*weaponIds)[static_cast<std::size_t>(row)];
  if (!game->HasWeapon(weaponId)) return;
  const int width = item->rcItem.right - item->rcItem.left;
  const int height = std::min(kRowHeight, static_cast<int>(item->rcItem.bottom - item->rcItem.top));
  if (width <= 0 || height <= 0) return;
  // The cache is made once, at the width of the first row drawn, and reused for every later row.
  if (rowCache_ == nullptr) {
    rowCache_ = std::make_unique<tqCBitmap>();
    rowCache_->CreateCompatible(item->hDC, width, kRowHeight);
  }
  int cacheWidth = 0, cacheHeight = 0;
  rowCache_->GetSize(cacheWidth, cacheHeight);
  {
    tqCMemoryDC dc(item->hDC);
    HGDIOBJ oldBitmap = SelectObject(dc, *rowCache_);
    DrawRow(dc, cacheWidth, weaponId, (item->itemState & ODS_SELECTED) != 0);
    // The bitmap must leave the memory DC before that DC ends and before the copy below uses it.
    SelectObject(dc, oldBitmap);
  }
  // The smaller of the two widths keeps the copy inside both the row and the cache.
  tqCDC(item->hDC).DrawBitmap(item->rcItem.left, item->rcItem.top, *rowCache_, 0, 0, std::min(width, cacheWidth),
                              height);
}

// Relies on DrawItem having checked that the game and the weapon exist.
void KWTCProductionWeaponList::DrawRow(HDC handle, int width, int weaponId, bool selected) {
  KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  tqCDC dc(handle);
  dc.FillRect(0, 0, width, kRowHeight, kWhite);
  dc.FillRect(0, kRowHeight - 1, width, kRowHeight, kGrey);
  if (const tqCBitmap* category = game.bitmaps[kBitmapCategory].get()) {
    // Icon index 3 and country 0 pick the 16-pixel cell at x 48, y 16; country -1 would pick the
    // top row.
    const int iconX = kIconSize * weapon.GetIconIndex(&game);
    const int iconY = kIconSize * (country + 1);
    dc.DrawBitmapTransparent(4, 0, *category, iconX, iconY, iconX + kIconSize, iconY + kIconSize, kTransparentKey);
  }
  HGDIOBJ oldFont = SelectObject(dc, game.fonts[kFont16].GetFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourOf(game, weaponId));
  Text(dc, RECT{24, 0, 120, 16}, GetWeaponTypeName(weapon.weaponType));
  Text(dc, RECT{146, 0, 410, 16}, RecordText(weapon.secondName));
  Text(dc, RECT{146, 16, 410, 32}, RecordText(weapon.name));
  char price[16];
  std::snprintf(price, sizeof price, "%5d", static_cast<int>(PriceOf(game, weaponId)));
  Text(dc, RECT{416, 0, 456, 16}, price, DT_CENTER);
  SelectObject(dc, oldFont);
  // The column lines at x 140 and 412 fall in the gaps between the text fields.
  dc.FillRect(140, 0, 141, kRowHeight, kBlack);
  dc.FillRect(412, 0, 413, kRowHeight, kBlack);
  if (selected) {
    const RECT whole{0, 0, width, kRowHeight};
    // Inverting comes last so that it covers icon, text and lines alike: white turns black, and
    // black text turns white.
    InvertRect(dc, &whole);
  }
}
