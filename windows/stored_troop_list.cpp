// The stored-troop list: stored troops in grey with their state, new orders in black, each with its unit icon
// and machine count.
#include "windows/stored_troop_list.h"

#include <cstdio>
#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/font.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "windows/production_weapon_list.h"

namespace {

// Packs two kinds of row into one 32-bit list value and draws each row from it. The sign of the
// value tells them apart: DrawItem clears the row, sets the font and passes a negative value to
// DrawStoredTroop, another to DrawNewOrder. Both look up the current troop or weapon at drawing
// time, so a row holds no text of its own.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLine = RGB(128, 128, 128);

void Text(HDC dc, int left, int top, int right, int bottom, const std::string& text) {
  RECT place{left, top, right, bottom};
  DrawTextA(dc, text.c_str(), -1, &place, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

std::string Turns(int turns) {
  char text[16];
  std::snprintf(text, sizeof text, "%3dﾀｰﾝ", turns);
  return text;
}

// A unit picture that cannot be read leaves the icon out; the texts still show.
void DrawUnitIcon(KWTCGameState& game, HDC dc, int x, int y, int country, int weaponId) {
  try {
    game.DrawUnit32(dc, x, y, country, weaponId, 1);
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the catcher has to delete it.
    delete error;
  }
}

std::string Machines(int machines) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d機", machines);
  return text;
}

}  // namespace

// Adding 1 to the country lets -1 be stored as 0. Country 0 with troop 5 gives 0x80010005.
std::int32_t MakeStoredTroopEntry(int country, int troop) {
  const std::uint32_t value = 0x80000000u | (static_cast<std::uint32_t>(country + 1) & 0x7FFF) << 16 |
                              (static_cast<std::uint32_t>(troop) & 0xFFFF);
  return static_cast<std::int32_t>(value);
}

// The 0x7FFF mask keeps bit 31 clear, or the order would be read as a stored troop. Four machines
// of weapon 9 give 0x0004000A.
std::int32_t MakeNewOrderEntry(int machines, int weaponId) {
  const std::uint32_t value =
      (static_cast<std::uint32_t>(machines) & 0x7FFF) << 16 | (static_cast<std::uint32_t>(weaponId + 1) & 0xFFFF);
  return static_cast<std::int32_t>(value);
}

// Owner drawing without LBS_HASSTRINGS makes the list box keep the value passed to LB_ADDSTRING as
// the item's data, which DrawItem reads back. Without LBS_SORT the rows stay in the order they
// were added.
KWTCStoredTroopList::KWTCStoredTroopList(tqCWindow* parentWindow, int listId, int countryIndex)
    : tqCListBox(
          parentWindow, listId,
          WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_DISABLENOSCROLL),
      country(countryIndex) {}

void KWTCStoredTroopList::DrawItem(const DRAWITEMSTRUCT* item) {
  KWTCGameState* game = GetGameState();
  // Windows asks for item -1 to show the focus of an empty list, and there is no entry to read
  // then.
  if (item == nullptr || game == nullptr || static_cast<int>(item->itemID) < 0) return;
  const auto entry = static_cast<std::int32_t>(item->itemData);
  const RECT& rect = item->rcItem;
  tqCDC dc(item->hDC);
  dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, kWhite);
  // The bottom pixel row is the separator: three text lines of 16 pixels and this one make up
  // kRowHeight, 49.
  dc.FillRect(rect.left, rect.bottom - 1, rect.right, rect.bottom, kLine);
  HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont16].GetFont());
  SetBkMode(dc, TRANSPARENT);
  if (IsStoredTroopEntry(entry)) {
    DrawStoredTroop(dc, rect.left, rect.top, entry);
  } else {
    DrawNewOrder(dc, rect.left, rect.top, entry);
  }
  // The font belongs to the game, so the DC gets its former one back before it is returned to
  // Windows.
  SelectObject(dc, oldFont);
  // Inverting comes last so that it covers background, icon and texts alike.
  if ((item->itemState & ODS_SELECTED) != 0) InvertRect(dc, &rect);
}

void KWTCStoredTroopList::DrawStoredTroop(HDC dc, int left, int top, std::int32_t entry) {
  KWTCGameState& game = *GetGameState();
  const int owner = EntryCountry(entry);
  const KWTCTroop* troop = game.FindTroop(owner, EntryTroop(entry));
  // A troop or weapon that no longer exists leaves the row blank instead of being dereferenced.
  if (troop == nullptr || !game.HasWeapon(troop->weapon)) return;
  const KWTCWeapon& weapon = game.GetWeapon(troop->weapon);
  DrawUnitIcon(game, dc, left, top, owner, troop->weapon);
  SetTextColor(dc, kStoredColour);
  Text(dc, left + 34, top, left + 298, top + 16, RecordText(weapon.secondName));
  std::string name;
  troop->GetDisplayName(name, &game);
  Text(dc, left + 34, top + 16, left + 298, top + 32, name);
  // Just a troop still in production shows its remaining turns; a finished one leaves that column
  // empty.
  if (troop->IsInProduction()) {
    Text(dc, left + 34, top + 32, left + 130, top + 48, "生産中");
    Text(dc, left + 162, top + 32, left + 210, top + 48, Turns(troop->productionTurns));
  } else {
    Text(dc, left + 34, top + 32, left + 130, top + 48, "収納中");
  }
  Text(dc, left + 226, top + 32, left + 258, top + 48, Machines(troop->CountUnits()));
}

void KWTCStoredTroopList::DrawNewOrder(HDC dc, int left, int top, std::int32_t entry) {
  KWTCGameState& game = *GetGameState();
  const int weaponId = EntryWeapon(entry);
  if (!game.HasWeapon(weaponId)) return;
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  // The entry of a new order has no room for a country, so the list's own is used.
  DrawUnitIcon(game, dc, left, top, country, weaponId);
  SetTextColor(dc, kBlack);
  Text(dc, left + 34, top, left + 298, top + 16, RecordText(weapon.secondName));
  Text(dc, left + 34, top + 16, left + 298, top + 32, RecordText(weapon.name));
  Text(dc, left + 34, top + 32, left + 130, top + 48, "生産中");
  // Both the dialog's wish and the game rule must be on, and the turns come from the weapon
  // because no troop exists yet.
  if (showProductionTurns && game.IsFeatureOn(kRuleProductionTurns)) {
    Text(dc, left + 162, top + 32, left + 210, top + 48, Turns(weapon.GetProductionTurns()));
  }
  Text(dc, left + 226, top + 32, left + 258, top + 48, Machines(EntryMachines(entry)));
}
