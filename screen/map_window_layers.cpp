// The layers of one hex on the map: terrain with its joins and beaches, river, road and rail, building marks,
// the route mark, troops with their pips, digits and marks, cell marks and country borders.
#include <algorithm>

#include "lib/error.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"
#include "screen/map_window.h"

namespace {

// Draws what one hex shows, layer by layer, each method blitting tiles chosen from the game state
// at the hex's window position (x, y). Later layers cover earlier ones, so terrain has to come
// first and the troops and marks after it. Hidden hexes take fogged pictures for terrain, rivers,
// roads and rails. DrawTroopLayer picks the one troop whose icon is shown, leaves the drawing to
// DrawTroopIcon and adds a pip for each layer it found occupied. The cell lookups are mostly used
// unchecked, so col and row must lie on the map.
constexpr int kHexSides = 6;

// Which terrains blend into their neighbours at 48 pixels; group 0 never joins.
int JoinGroup(int terrain) {
  // Terrains 1-27 and 50-52 share a group and blend into each other; 28-30 blend only among
  // themselves.
  if (terrain >= 1 && terrain <= 27) return 1;
  if (terrain >= 28 && terrain <= 30) return 2;
  if (terrain >= 50 && terrain <= 52) return 1;
  return 0;
}

int CategoryOf(const KWTCGameState& game, int terrain) {
  const KWTCTerrain* record = FindTerrainRecord(game.terrains, terrain);
  // A terrain number without a record counts as category 0.
  return record != nullptr ? record->category : 0;
}

// The effect cell (column, row) in hexes of the zoom.
RECT EffectCell(const KWTCHexMetrics& m, int column, int row) {
  return RECT{column * m.w, row * m.h, (column + 1) * m.w, (row + 1) * m.h};
}

RECT TileCell(const KWTCHexMetrics& m, int column, int row) { return EffectCell(m, column, row); }

// Pictures of exnum.bmp: the digits 1-10, then the garrison or carrying mark, the acted and the auto-march mark.
constexpr int kGarrisonMarkCell = 11;
constexpr int kActedMarkCell = 12;
constexpr int kAutoMarchMarkCell = 13;
RECT DigitCell(int zoom, int cell) {
  // Cells count from 1 and are 10 pixels wide, so cell 11 spans 100 to 110. Zoom 1 uses the upper
  // strip, 10 pixels high, and the larger zoom the strip below it, 12 high.
  return zoom == 1 ? RECT{10 * cell - 10, 0, 10 * cell, 10} : RECT{10 * cell - 10, 10, 10 * cell, 22};
}

}  // namespace

void KWTCMapWindow::DrawTerrainLayer(int x, int y, int col, int row) {
  const KWTCGameState& game = State();
  const KWTCMapCell& cell = *game.FindCell(col, row);
  const KWTCHexMetrics m = Metrics();
  const bool hidden = IsHexHidden(col, row);
  // Added to a picture number, the offset selects the fogged counterpart.
  const DWORD fog = hidden ? kImageFogOffset : DWORD{0};
  const int terrain = cell.GetEffectiveTerrain();
  const int category = CategoryOf(game, terrain);
  const int tile = cell.tile;
  const KWTCBuilding* building = game.FindBuildingAt(col, row);
  if ((category == kCategoryBridge || category == kCategoryIronBridge) && building != nullptr) {
    // The ground tile goes down first, and the bridge is laid over it.
    BlitClipped(x, y, kImageBuilding + fog, TileCell(m, game.bridgeTile, 0));
    // A set bridgeShape counts from 1, and 0 means that the shape follows from the tile:
    // bridgeShape 4 and a tile three past bridgeTile both give shape 3.
    const int shape = building->bridgeShape != 0 ? building->bridgeShape - 1 : tile - game.bridgeTile;
    // Bridges that are not intact lie nine rows below the intact ones of the same owner: owner 2
    // uses row 2 or row 11.
    const int ownerRow = building->owner + (building->IsIntact() ? 0 : 9);
    BlitClipped(x, y, (category == kCategoryBridge ? kImageRoadBridge : kImageRailBridge) + fog,
                TileCell(m, shape, ownerRow));
  } else if (building != nullptr && category > kCategoryBuilding - 1) {
    // A building that is not intact shows column 20 whatever its own tile is; the row still
    // follows the owner.
    BlitClipped(x, y, kImageBuilding + fog, TileCell(m, building->IsIntact() ? tile : 20, building->owner));
  } else {
    BlitClipped(x, y, kImageTerrain + fog, TileCell(m, tile, 0));
  }
  if (game.zoom == 2) {
    const int group = JoinGroup(terrain);
    if (group != 0) {
      for (int side = 0; side < kHexSides; ++side) {
        const KWTCHexPos next = GetNeighbourHex(col, row, side);
        const KWTCMapCell* neighbour = game.FindCell(next.column, next.row);
        // Beyond the map's edge there is no neighbour. Both hexes are compared by their effective
        // terrain, as the base tile's category is.
        if (neighbour == nullptr || JoinGroup(neighbour->GetEffectiveTerrain()) != group) continue;
        // The column is the neighbour's tile, so its ground reaches into this hex. Rows 0-5 are
        // the sides and 6-11 the same sides under fog: side 2 of a hidden hex uses row 8.
        BlitClipped(x, y, kImageJoins, TileCell(m, neighbour->tile, side + (hidden ? kHexSides : 0)));
      }
    }
  }
  const KWTCCellOccupancy& occupancy = *game.FindOccupancy(col, row);
  for (int side = 0; side < kHexSides; ++side) {
    // Bit n of coastBits stands for side n, and each set bit adds its own beach tile over the
    // joins.
    if ((occupancy.coastBits & (1u << side)) != 0) {
      BlitClipped(x, y, hidden ? kImageBeachFog : kImageBeach, TileCell(m, side, 0));
    }
  }
}

void KWTCMapWindow::DrawRiverLayer(int x, int y, int col, int row) {
  const KWTCMapCell& cell = *State().FindCell(col, row);
  const int sides = cell.riverWord & kRiverSideBits;
  // The kind is added to the picture number, so it is held to 0-2 to stay within the river
  // pictures.
  if (sides != 0) DrawRiverTile(x, y, std::clamp<int>(cell.riverKind, 0, 2), sides, IsHexHidden(col, row));
}

void KWTCMapWindow::DrawRiverTile(int x, int y, int kind, int sides, bool hidden) {
  // The combination of sides is itself the column: a value with bits 0 and 2 set takes column 5.
  BlitClipped(x, y, static_cast<DWORD>((hidden ? kImageRiverFog : kImageRiver) + kind), TileCell(Metrics(), sides, 0));
}

void KWTCMapWindow::DrawRoadRailLayer(int x, int y, int col, int row) {
  const KWTCGameState& game = State();
  const KWTCMapCell& cell = *game.FindCell(col, row);
  // A hex with a building gets no road or rail, which would otherwise cover the building drawn by
  // the terrain layer.
  if (game.FindOccupancy(col, row)->building != 0) return;
  // A trench hides the road and rail it was dug over, unless a river runs there too.
  if (!cell.HasRiver() && cell.terrain == kTerrainTrench) return;
  const bool hidden = IsHexHidden(col, row);
  const KWTCHexMetrics m = Metrics();
  if (cell.roadSides != 0) BlitClipped(x, y, hidden ? kImageRoadFog : kImageRoad, TileCell(m, cell.roadSides, 0));
  if (cell.railSides != 0) BlitClipped(x, y, hidden ? kImageRailFog : kImageRail, TileCell(m, cell.railSides, 0));
}

void KWTCMapWindow::DrawBuildingBadges(int x, int y, int col, int row) {
  const KWTCGameState& game = State();
  if (game.zoom == 0) return;
  const KWTCBuilding* building = game.FindBuildingAt(col, row);
  // Badges on a hidden hex would tell the player what the fog covers.
  if (building == nullptr || IsHexHidden(col, row)) return;
  const int bx = x + (game.zoom == 1 ? 12 : 19), by = y + 2;
  if (building->CountGarrison() > 0) BlitClipped(bx, by, kImageDigits, DigitCell(game.zoom, kGarrisonMarkCell));
  // Both badges use the same spot, so the number is drawn after the garrison mark and lies on top
  // of it.
  if (building->valueByte != 0) {
    // Values above 10 show as 10, because the next cell is already the garrison mark.
    BlitClipped(bx, by, kImageDigits, DigitCell(game.zoom, std::min<int>(building->valueByte, 10)));
  }
}

void KWTCMapWindow::DrawOverlayMark(int x, int y, int col, int row) {
  if ((State().GetCellMark(col, row) & kMarkRoute) != 0) BlitClipped(x, y, kImageEffects, EffectCell(Metrics(), 8, 0));
}

// Chooses the troop to show in two steps. On the route-end hex the acting troop is taken if its
// slot is used and it is not struck; in other cases the first occupant that passes the tests is
// taken. The icon, a bridge over a ship and the pips follow.
void KWTCMapWindow::DrawTroopLayer(int x, int y, int col, int row) {
  const KWTCGameState& game = State();
  // Bit n of the view lets layer n be shown.
  const unsigned view = game.troopLayerView;
  const bool sixLayers = IsRuleSwitchOn(kRuleStackingLayers);
  const bool fog = IsRuleSwitchOn(kRuleFogOfWar);
  const int player = game.GetPlayerCountry();
  const std::uint16_t mark = game.GetCellMark(col, row);
  bool pips[kCellLayerCount] = {};
  auto visible = [&](int country, int troop) {
    // Without the fog rule all troops are visible; with it a player number outside 0-7 sees none.
    return !fog || (player >= 0 && player <= 7 && game.IsTroopVisible(player, country, troop));
  };
  auto occupant = [&](int layer, KWTCOccupantEntry& entry) {
    // The production occupant of a layer is asked for only when the layer has no regular one.
    return game.GetOccupant(col, row, layer, entry) || game.GetProductionOccupant(col, row, layer, entry);
  };
  auto layerOf = [&](int country, int troop) {
    // The clamp keeps the result usable as an index into pips.
    return std::clamp(game.GetWeapon(game.GetTroopRecord(country, troop).weapon).GetLayer(), 0, kCellLayerCount - 1);
  };
  const bool struckHere = (mark & kMarkExplosion) != 0;
  // True only for the troop recorded as struck, and only while this hex carries the explosion
  // mark.
  auto isStruck = [&](int country, int troop) {
    return struckHere && country == game.struckCountry && troop == game.struckTroop;
  };
  const int actingCountry = game.actingCountry, actingTroop = game.actingTroop;
  int drawnCountry = -1, drawnTroop = -1;
  bool choose = true;
  if ((mark & kMarkRouteEnd) != 0) {
    // The cursor hex shows the acting troop where it would stand.
    if (sixLayers) {
      for (int layer = 0; layer < kCellLayerCount; ++layer) {
        KWTCOccupantEntry entry{};
        if ((view & (1u << layer)) == 0 || !occupant(layer, entry)) continue;
        // The acting troop is passed over here because the block below decides on its pip.
        if ((entry.country != actingCountry || entry.troop != actingTroop) && visible(entry.country, entry.troop)) {
          pips[layer] = true;
        }
      }
    }
    const KWTCTroopRecord* acting = game.FindTroopRecord(actingCountry, actingTroop);
    if (acting != nullptr && acting->IsSlotUsed()) {
      const int layer = layerOf(actingCountry, actingTroop);
      // A struck acting troop is not drawn, and choose stays true, so an occupant of the hex can
      // take its place.
      if (isStruck(actingCountry, actingTroop)) {
        pips[layer] = false;
      } else {
        pips[layer] = true;
        drawnCountry = actingCountry;
        drawnTroop = actingTroop;
        choose = false;
      }
    }
  }
  if (choose) {
    // Without the stacking rule only layer 0 is looked up, whatever layer the troop's weapon
    // belongs to.
    const int layers = sixLayers ? kCellLayerCount : 1;
    for (int layer = 0; layer < layers; ++layer) {
      KWTCOccupantEntry entry{};
      if (!occupant(layer, entry)) continue;
      // On a hex marked kMarkActingTroop the acting troop is left out; only the route-end step
      // above can draw it there.
      if ((mark & kMarkActingTroop) != 0 && entry.country == actingCountry && entry.troop == actingTroop) continue;
      if (!visible(entry.country, entry.troop) || isStruck(entry.country, entry.troop)) continue;
      const int weaponLayer = layerOf(entry.country, entry.troop);
      // The view is tested against the weapon's layer, which can differ from the layer the
      // occupant was found in.
      if ((view & (1u << weaponLayer)) == 0) continue;
      // The first troop that passes supplies the icon; later ones only add pips.
      if (drawnCountry < 0) {
        drawnCountry = entry.country;
        drawnTroop = entry.troop;
      }
      // When only layer 0 is looked up, the pip follows the weapon: a troop of weapon layer 4
      // lights pip 4, not pip 0.
      pips[sixLayers ? layer : weaponLayer] = true;
    }
  }
  if (drawnCountry >= 0) {
    DrawTroopIcon(x, y, drawnCountry, drawnTroop, true);
    // A ship under a bridge: the bridge again over it, cut by the mask so that the hull shows below the deck.
    const int weaponLayer = layerOf(drawnCountry, drawnTroop);
    const KWTCMapCell& cell = *game.FindCell(col, row);
    const int category = CategoryOf(game, cell.GetEffectiveTerrain());
    const KWTCBuilding* building = game.FindBuildingAt(col, row);
    if ((weaponLayer == 4 || weaponLayer == 5) && (category == kCategoryBridge || category == kCategoryIronBridge) &&
        building != nullptr) {
      const KWTCHexMetrics m = Metrics();
      const DWORD fogOffset = IsHexHidden(col, row) ? kImageFogOffset : DWORD{0};
      const int shape = building->bridgeShape != 0 ? building->bridgeShape - 1 : cell.tile - game.bridgeTile;
      const int ownerRow = building->owner + (building->IsIntact() ? 0 : 9);
      const DWORD bridge = (category == kCategoryBridge ? kImageRoadBridge : kImageRailBridge) + fogOffset;
      // The bridge is copied to the work picture and masked there, so the bridge picture itself
      // stays whole.
      surfaces->BltImageToImage(kImageMaskWork, POINT{0, 0}, bridge, TileCell(m, shape, ownerRow), 16);
      surfaces->BltImageToImage(kImageMaskWork, POINT{0, 0}, kImageBridgeMask, RECT{0, 0, m.w, m.h}, 17);
      BlitClipped(x, y, kImageMaskWork, RECT{0, 0, m.w, m.h});
      // The repeated bridge can cover the route mark, so the mark is drawn again on top.
      DrawOverlayMark(x, y, col, row);
    }
  }
  if (game.zoom == 0) return;
  for (int layer = 0; layer < kCellLayerCount; ++layer) {
    if (!pips[layer]) continue;
    if (game.zoom == 1) {
      // Pips stand in columns of three: layer 4 is column 1, row 1, at x + 28 and y + 10.
      BlitClipped(x + (layer / 3) * 4 + 24, y + (layer % 3) * 4 + 6, kImageLayerPips,
                  RECT{4 * layer, 0, 4 * layer + 4, 4});
    } else {
      // The larger pips lie below the small ones in the picture, from row 4 on; layer 4 lands at x
      // + 43 and y + 15.
      BlitClipped(x + (layer / 3) * 6 + 37, y + (layer % 3) * 6 + 9, kImageLayerPips,
                  RECT{5 * layer, 4, 5 * layer + 5, 9});
    }
  }
}

// With onMap false the acted state is not shown and the troop's own layer pip is added; on the map
// DrawTroopLayer draws the pips for the whole hex.
void KWTCMapWindow::DrawTroopIcon(int x, int y, int country, int troop, bool onMap) {
  const KWTCGameState& game = State();
  const KWTCTroopRecord* record = game.FindTroopRecord(country, troop);
  if (record == nullptr) return;
  const KWTCWeapon& weapon = game.GetWeapon(record->weapon);
  const KWTCHexMetrics m = Metrics();
  const int zoom = game.zoom;
  const bool inProduction = record->HasFlag(kTroopInProduction);
  const bool acted = record->HasFlag(kTroopActed);
  DWORD image = kImageUnits;
  RECT source{};
  if (game.options.showUnitIcon == 1 && zoom >= 1) {
    // The hundreds select the picture and the last two digits a column counted from 1: 203 means
    // the third picture of the country and the tile from 2 * m.w to 3 * m.w.
    const int sprite = weapon.unitSprite;
    image = kImageUnitPictures + kUnitPicturesPerCountry * country + sprite / 100;
    source = RECT{(sprite % 100 - 1) * m.w, 0, (sprite % 100) * m.w, m.h};
  } else {
    const int icon = zoom == 0 ? weapon.icon2 : zoom == 1 ? weapon.icon32 : weapon.icon48;
    // Zoom 0 has no digits or marks, so there the acted state shows through a different picture.
    if (zoom == 0 && onMap && acted) image = kImageUnitsActed;
    // Each icon has a column and each country a row.
    source = RECT{icon * m.w, country * m.h, (icon + 1) * m.w, (country + 1) * m.h};
  }
  // A failed blit costs only the icon; the digits and marks below are still drawn. The error
  // arrives as a pointer, and the handler has to delete it.
  try {
    if (inProduction) {
      // Troops in production show through the mask.
      surfaces->BltImageToImage(kImageMaskWork, POINT{0, 0}, image, source, 16);
      surfaces->BltImageToImage(kImageMaskWork, POINT{0, 0}, kImageBridgeMask, RECT{0, 0, m.w, m.h}, 17);
      BlitClipped(x, y, kImageMaskWork, RECT{0, 0, m.w, m.h});
    } else {
      BlitClipped(x, y, image, source);
    }
  } catch (tqCError* error) {
    delete error;  // a picture the set does not have
  }
  if (zoom == 0) return;
  const bool large = zoom == 2;
  if (game.options.mapOnTroopNum == 1 && !inProduction) {
    // The count stops at 10, the last digit cell.
    const int units = std::min(record->CountUnits(), 10);
    if (units >= 1) BlitClipped(x, y + (large ? 12 : 7), kImageDigits, DigitCell(zoom, units));
  }
  const int markX = x + (large ? 19 : 11), markY = y + (large ? 23 : 13);
  // Both marks share one spot. An acted troop on the map does not show the march mark, not even in
  // production, where the acted mark is left out too.
  if (onMap && acted) {
    if (!inProduction) BlitClipped(markX, markY, kImageDigits, DigitCell(zoom, kActedMarkCell));
  } else if (record->marching == 1) {
    BlitClipped(markX, markY, kImageDigits, DigitCell(zoom, kAutoMarchMarkCell));
  }
  if (record->HasFlag(kTroopCarrying)) BlitClipped(markX, y + 1, kImageDigits, DigitCell(zoom, kGarrisonMarkCell));
  if (!onMap) {
    const int layer = std::clamp(weapon.GetLayer(), 0, kCellLayerCount - 1);
    if (large) {
      BlitClipped(x + (layer / 3) * 6 + 37, y + (layer % 3) * 6 + 9, kImageLayerPips,
                  RECT{5 * layer, 4, 5 * layer + 5, 9});
    } else {
      BlitClipped(x + (layer / 3) * 4 + 24, y + (layer % 3) * 4 + 6, kImageLayerPips,
                  RECT{4 * layer, 0, 4 * layer + 4, 4});
    }
  }
}

void KWTCMapWindow::DrawCellMarks(int x, int y, int col, int row) {
  const std::uint16_t mark = State().GetCellMark(col, row);
  if (mark == 0) return;
  const KWTCHexMetrics m = Metrics();
  // Only one range mark is drawn: the first move comes before the second, and the reaction zone is
  // last.
  if ((mark & kMarkFirstMove) != 0) {
    BlitClipped(x, y, kImageEffects, EffectCell(m, 0, 0));
  } else if ((mark & kMarkSecondMove) != 0) {
    BlitClipped(x, y, kImageEffects, EffectCell(m, 1, 0));
  } else if ((mark & kMarkReactionZone) != 0) {
    BlitClipped(x, y, kImageEffects, EffectCell(m, 6, 0));
  }
  struct Cell {
    std::uint16_t bit;
    int column, row;
  };
  // These marks are independent of each other and drawn in table order, so a later entry lies over
  // an earlier one.
  static constexpr Cell kCells[] = {{kMarkCommandTarget, 2, 0}, {kMarkOrderTarget1, 1, 3}, {kMarkOrderTarget2, 0, 3},
                                    {kMarkFlash, 4, 0},         {kMarkMarchRoute, 9, 0},   {kMarkMarchLegEnd, 9, 1},
                                    {kMarkMarchSelected, 8, 0}};
  for (const Cell& cell : kCells) {
    if ((mark & cell.bit) != 0) BlitClipped(x, y, kImageEffects, EffectCell(m, cell.column, cell.row));
  }
}

void KWTCMapWindow::DrawBorders(int x, int y, int col, int row) {
  const KWTCGameState& game = State();
  if (game.borders != 1) return;
  const KWTCMapCell& cell = *game.FindCell(col, row);
  // Territory 0 has no border tiles, and neither do numbers above kCountryCount + 1.
  if (cell.territory == 0 || cell.territory > kCountryCount + 1) return;
  const std::uint8_t bits = game.FindOccupancy(col, row)->borderBits;
  if (bits == 0) return;
  const KWTCHexMetrics m = Metrics();
  for (int side = 0; side < kHexSides; ++side) {
    if ((bits & (1u << side)) == 0) continue;
    // Each territory has a block of four rows, and the edge kind picks the row in it: territory 3
    // with edge kind 2 gives 2 + 12 - 4 = 10.
    const int blockRow = cell.GetEdgeKind(side) + 4 * cell.territory - 4;
    BlitClipped(x, y, kImageBorders, TileCell(m, side, blockRow));
  }
}
