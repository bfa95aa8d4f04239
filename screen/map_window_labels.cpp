// The labels over the map: capital names, map labels and objective troops, drawn in three passes through the
// back surface's nested device context.
#include <cstring>
#include <string>
#include <vector>

#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/map_text.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "screen/map_window.h"

namespace {

// Draws the texts of one hex into the back surface through a single device context shared by a
// nesting. BeginSurfaceDC only raises a count, the first text drawn takes the context, and the
// EndSurfaceDC that brings the count back to zero restores and releases it, so texts appear only
// inside an open nesting. DrawHexLabels decides by pass and options what the hex shows, and hands
// map labels and troop names to DrawLabelText; capital names it draws itself.
constexpr COLORREF kShadowColour = RGB(32, 32, 32);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kMapLabelSlots = 200;

// Height and weight must both match an entry exactly; otherwise the result is null.
HFONT GameFont(const KWTCGameState& game, int height, int weight) {
  for (int i = 0; i < kGameFontCount; ++i) {
    if (kGameFontSizes[i].height == height && kGameFontSizes[i].weight == weight) return game.fonts[i].GetFont();
  }
  return nullptr;
}

// The size of the 48-pixel map for the sizes 12 and 14 of the smaller ones.
int SizeAtZoom(int zoom, int size) {
  if (zoom != 2) return size;
  return size == 12 ? 18 : 22;
}

// Centred on the hex, moved in to end at the map's right edge or to start at its left edge.
int LabelLeft(int x, int col, int w, int mapWidth, int textWidth) {
  // The map's edges are worked back from this hex: with x 100, column 2, hex width 48 and a map 10
  // hexes wide they lie at 4 and 484.
  const int mapLeft = x - col * w;
  const int mapRight = x + (mapWidth - col) * w;
  int left = x + w / 2 - textWidth / 2;
  if (left < mapLeft) {
    left = mapLeft;
  } else if (left + textWidth > mapRight) {
    left = mapRight - textWidth;
  }
  return left;
}

}  // namespace

void KWTCMapWindow::BeginSurfaceDC() {
  // The context itself is taken when the first text is drawn: most redraws draw none.
  ++dcNesting;
}

void KWTCMapWindow::EndSurfaceDC() {
  // A call without an open nesting leaves the count alone, and an inner call only lowers it.
  if (dcNesting <= 0 || --dcNesting > 0) return;
  HDC dc = surfaceDC.GetHandle();
  // No text was drawn in this nesting, so there is nothing to restore.
  if (dc == nullptr) return;
  SetBkMode(dc, savedBkMode);
  SelectObject(dc, savedFont);
  surfaces->ReleaseDC(0, dc);
  surfaceDC.SetHandle(nullptr);
}

// The back surface's context of the nesting, taken at its first use with the label font selected.
static HDC SurfaceContext(KWTCMapWindow& map) {
  // Outside a nesting the result is null, because no EndSurfaceDC would follow to release a new
  // context.
  if (map.surfaceDC.GetHandle() != nullptr || map.dcNesting <= 0) return map.surfaceDC.GetHandle();
  HDC dc = map.surfaces->GetDC(0);
  if (dc == nullptr) return nullptr;
  map.surfaceDC.SetHandle(dc);
  const KWTCGameState& game = map.State();
  // The previous font and background mode are kept for EndSurfaceDC to put back.
  map.savedFont = static_cast<HFONT>(SelectObject(dc, GameFont(game, game.options.mapOnLabelSize == 1 ? 12 : 14, 700)));
  map.savedBkMode = SetBkMode(dc, TRANSPARENT);
  return dc;
}

void KWTCMapWindow::DrawHexLabels(int x, int y, int col, int row, int pass) {
  const DisplayReadScope displayRead;
  const KWTCGameState& game = State();
  const bool labels = game.options.mapOnLabel == 1, winLabels = game.options.mapOnWinLabel == 1;
  if (!labels && !winLabels) return;
  const KWTCCellOccupancy* occupancy = game.FindOccupancy(col, row);
  if (occupancy == nullptr) return;
  const KWTCHexMetrics m = Metrics();
  const int winSize = game.options.mapOnWinLabelSize == 1 ? 12 : 14;
  const KWTCBuilding* building = game.FindBuildingAt(col, row);

  // Owners count from 1, so the range check must come before the owner - 1 indexes below.
  if (pass == 2 && winLabels && building != nullptr && building->owner >= 1 && building->owner <= kCountryCount) {
    const KWTCTerrain* kind = FindTerrainRecord(game.terrains, building->kind);
    const KWTCCapitalPosition& capital = game.progress->capitals[building->owner - 1];
    // The category alone is not enough: the hex must also be the capital position recorded for the
    // owner.
    if (kind != nullptr && kind->category == kCategoryCapital && capital.column == col && capital.row == row) {
      const KWTCCountry& owner = game.countries[building->owner - 1];
      // The length stops at the array's end, so a name that fills the array without a final zero
      // is still read correctly.
      const int length = static_cast<int>(strnlen(owner.name, sizeof owner.name));
      const int size = SizeAtZoom(game.zoom, winSize);
      // Each byte counts half the size plus one pixel: 6 bytes at size 12 give 6 * 7 = 42.
      const int width = length * (size / 2 + 1);
      const int left = LabelLeft(x, col, m.w, game.mapHeader.width, width);
      const int top = y + m.h / 2 - size / 2;
      if (HDC dc = SurfaceContext(*this)) {
        HGDIOBJ previous = SelectObject(dc, GameFont(game, size, 400));
        // The shadow is drawn one pixel down-right and one up-left; the country's colour comes
        // last to lie on top.
        const std::pair<int, COLORREF> strokes[] = {
            {1, kShadowColour}, {-1, kShadowColour}, {0, static_cast<COLORREF>(GetColorRef(building->owner))}};
        for (const auto& [offset, colour] : strokes) {
          RECT place{left + offset, top + offset, left + offset + width, top + offset + size};
          SetTextColor(dc, colour);
          DrawTextA(dc, owner.name, length, &place, DT_NOPREFIX);
        }
        SelectObject(dc, previous);
      }
    }
  }

  // Label numbers count from 1, so 0, no label, becomes -1 and fails the range check.
  const int slot = occupancy->mapLabel - 1;
  if (slot >= 0 && slot < kMapLabelSlots && game.mapLabels != nullptr) {
    const KWTCMapLabel& label = game.mapLabels[slot];
    const int kind = label.victory;
    // A label with victory 0 belongs to pass 0 and the label option, any other to pass 1 and the
    // objective option.
    if (label.IsUsed() && pass == (kind == 0 ? 0 : 1) && (kind == 0 ? labels : winLabels)) {
      const std::string text(label.text, strnlen(label.text, sizeof label.text));
      const int size = kind == 0 ? (game.options.mapOnLabelSize == 1 ? 12 : 14) : winSize;
      DrawLabelText(x, y, col, row, text.c_str(), kind, size, building != nullptr ? building->owner : 0);
    }
  }

  if (pass == 2 && winLabels) {
    std::vector<KWTCOccupantEntry> troops;
    game.ListTroopsAt(col, row, troops);
    const bool actingHere = (game.GetCellMark(col, row) & kMarkActingTroop) != 0;
    const int player = game.GetPlayerCountry();
    const bool fog = IsRuleSwitchOn(kRuleFogOfWar);
    // All names of a hex land on the same spot, so the reverse order leaves the first listed troop
    // on top.
    for (auto entry = troops.rbegin(); entry != troops.rend(); ++entry) {
      const KWTCTroopRecord& troop = game.GetTroopRecord(entry->country, entry->troop);
      if ((troop.keyTroopBits & 0x07) == 0) continue;
      if (actingHere && entry->country == game.actingCountry && entry->troop == game.actingTroop) continue;
      // Under fog of war a player number outside 0-7 sees none of these names.
      if (fog && !(player >= 0 && player <= 7 && game.IsTroopVisible(player, entry->country, entry->troop))) continue;
      DrawLabelText(x, y, col, row, troop.GetName().c_str(), 1, winSize, entry->country2 + 1);
    }
  }
}

void KWTCMapWindow::DrawLabelText(int x, int y, int col, int row, const char* text, int kind, int size, int slot) {
  (void)row;
  const KWTCGameState& game = State();
  // Callers must pass the unscaled 12 or 14. A size already scaled to 18 would become 22 here.
  size = SizeAtZoom(game.zoom, size);
  std::string coloured, white;
  if (kind == 2) {
    coloured = std::string("■") + "輸送目標" + "■";
    white = std::string("　") + "輸送目標" + "　";
  } else if (kind == 1) {
    coloured = std::string("★") + text + "★";
    // The full-width spaces take the place of the stars, so the white words fall exactly on the
    // coloured ones.
    white = std::string("　") + text + "　";
  } else {
    white = text;
  }
  const KWTCHexMetrics m = Metrics();
  // Each byte counts half the size, which fits text whose full-width characters take two bytes: 8
  // bytes at size 12 give 48 pixels.
  const int width = static_cast<int>(white.size()) * size / 2;
  const int left = LabelLeft(x, col, m.w, game.mapHeader.width, width);
  const int top = y + m.h / 2 - size / 2;
  HDC dc = SurfaceContext(*this);
  if (dc == nullptr) return;
  HGDIOBJ previous = SelectObject(dc, GameFont(game, size, 400));
  auto draw = [&](const std::string& line, int offset, COLORREF colour) {
    RECT place{left + offset, top + offset, left + offset + width, top + offset + size};
    SetTextColor(dc, colour);
    DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &place, DT_NOPREFIX);
  };
  draw(white, 1, kShadowColour);
  draw(white, -1, kShadowColour);
  // The white line drawn afterwards covers the words again, so only the marks at both ends keep
  // the country's colour.
  if (!coloured.empty()) draw(coloured, 0, static_cast<COLORREF>(GetColorRef(slot)));
  draw(white, 0, kWhite);
  SelectObject(dc, previous);
}
