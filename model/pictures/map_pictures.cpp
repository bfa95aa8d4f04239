// The game object's drawing of single map pictures: a map cell with its building in its owner's colour, a
// terrain kind, and a weapon's unit icon in a camp's colour.
#include <cstdio>
#include <string>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "lib/file.h"
#include "lib/recolor.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/pictures/game_pictures.h"
#include "model/weapons/weapon.h"

namespace {

// Draws single map cells, terrain kinds and unit icons onto a caller's DC, leaving out pixels of
// kTransparentKey. The public terrain methods only choose a size and pass on to two helpers:
// DrawTerrainCell shows a real map cell with its owner and damage, DrawTerrainKindAt a bare kind
// for lists. Plain land, list pictures and camp-coloured unit sheets come from the game's bitmaps,
// which must be loaded before; a null one draws nothing. Buildings on the map, grey units and the
// separate unit icons are read from their files on every call.
std::string PicturePath(const char* fileName, int kind = kDataPathBitmap) {
  std::string path;
  MakeDataPath(path, fileName, kind);
  return path;
}

// One zoom of the cell drawing.
struct CellZoom {
  // Size of one cell and the files that hold its building and bridge pictures at that size.
  int width, height;
  const char* build;
  const char* bridge;
  const char* ironBridge;
};

constexpr CellZoom kZoom32{kCellWidth32, kCellHeight32, "land32_build.bmp", "land32_bridge.bmp", "land32_ibridge.bmp"};
constexpr CellZoom kZoom48{kCellWidth48, kCellHeight48, "land48_build.bmp", "land48_bridge.bmp", "land48_ibridge.bmp"};

void DrawTerrainCell(KWTCGameState& game, HDC dc, int x, int y, int column, int row, int zoom) {
  // Any zoom other than 48 is drawn as 32.
  const CellZoom& z = zoom == 48 ? kZoom48 : kZoom32;
  const int index = game.GetCellIndex(column, row);
  if (index < 0) return;
  const int terrain = game.cells[index].GetEffectiveTerrain();
  if (terrain < 0 || terrain >= static_cast<int>(game.terrains.size())) return;
  const KWTCTerrain& kind = game.terrains[terrain];
  tqCDC out(dc);
  // Centres the flat cell in a square: 4 pixels down for 24 rows in 32, 6 for 36 rows in 48.
  y += z.height / 6;
  // Building numbers count from 1 here, 0 meaning none, hence the - 1 at GetBuilding.
  const int building = game.occupancy[index].building;
  if (building == 0) {
    const tqCBitmap* base = game.bitmaps[zoom == 48 ? kBitmapLand48Base : kBitmapLand32Base].get();
    if (base == nullptr) return;
    out.DrawBitmapTransparent(x, y, *base, kind.tile * z.width, 0, (kind.tile + 1) * z.width, z.height,
                              kTransparentKey);
    return;
  }
  const KWTCBuilding& record = game.GetBuilding(building - 1);
  const int owner = record.owner;
  // Row 0 of the picture serves buildings without an owner, the row below it owned ones. Owners
  // count from 1, so owner 1 takes the entry at kFirstCountryColor.
  int hue = 0, colourRow = 0;
  if (owner != 0) {
    hue = game.customColors.GetEntry(owner + kFirstCountryColor - 1).hue;
    colourRow = z.height;
  }
  const bool bridge = kind.category == kCategoryBridge || kind.category == kCategoryIronBridge;
  int cell = kind.tile * z.width;
  // Bridges keep their tile here, as their damage is shown by the bridge picture drawn on top.
  if (!bridge && !record.IsIntact()) cell = kDestroyedBuildingCell * z.width;
  const std::string buildPath = PicturePath(z.build);
  {
    tqCBitmap plain;
    plain.Load(buildPath.c_str());
    // The unfiltered picture goes down first; the filtered one drawn later covers it except where
    // it has the key colour.
    out.DrawBitmapTransparent(x, y, plain, cell, 0, cell + z.width, z.height, kTransparentKey);
  }
  if (bridge) {
    // Shapes count from 1, and 0 also takes the first cell. Shape 3 destroyed at zoom 32 starts at
    // (2 + 9) * 32 = 352.
    int shape = record.bridgeShape != 0 ? (record.bridgeShape - 1) * z.width : 0;
    if (!record.IsIntact()) shape += kDestroyedBridgeCells * z.width;
    KWTCRecolorFilter picture(hue, 0, 0, 3);
    picture.Load(PicturePath(kind.category == kCategoryBridge ? z.bridge : z.ironBridge).c_str());
    out.DrawBitmapTransparent(x, y, picture, shape, colourRow, shape + z.width, colourRow + z.height, kTransparentKey);
    return;
  }
  KWTCRecolorFilter coloured(hue, 0, 0, 3);
  coloured.Load(buildPath.c_str());
  out.DrawBitmapTransparent(x, y, coloured, cell, colourRow, cell + z.width, colourRow + z.height, kTransparentKey);
}

// Unlike the map cell drawing this adds no offset, so the picture starts exactly at y, and it
// shows no owner or damage.
void DrawTerrainKindAt(KWTCGameState& game, HDC dc, int x, int y, int terrain, bool small) {
  if (terrain < 0 || terrain >= static_cast<int>(game.terrains.size())) return;
  const KWTCTerrain& kind = game.terrains[terrain];
  const int width = small ? kCellWidth16 : kCellWidth32, height = small ? kCellHeight16 : kCellHeight32;
  const int left = kind.tile * width;
  tqCDC out(dc);
  auto draw = [&](int bitmap, int cell) {
    if (game.bitmaps[bitmap] != nullptr) {
      out.DrawBitmapTransparent(x, y, *game.bitmaps[bitmap], cell, 0, cell + width, height, kTransparentKey);
    }
  };
  // Categories below kCategoryCapital are land with a single picture; from there on the tile
  // indexes the building picture.
  if (kind.category < kCategoryCapital) {
    draw(small ? kBitmapLand16BaseList : kBitmapLand32BaseList, left);
    return;
  }
  draw(small ? kBitmapBuilding16Sheet : kBitmapLand32Build, left);
  // A bridge is laid over its tile, always in the first cell of the bridge picture.
  if (kind.category == kCategoryBridge) draw(small ? kBitmapLand16Bridge : kBitmapLand32Bridge, 0);
  if (kind.category == kCategoryIronBridge) draw(small ? kBitmapLand16IronBridge : kBitmapLand32IronBridge, 0);
}

}  // namespace

void KWTCGameState::DrawTerrain32(HDC dc, int x, int y, int column, int row) {
  DrawTerrainCell(*this, dc, x, y, column, row, 32);
}

void KWTCGameState::DrawTerrain48(HDC dc, int x, int y, int column, int row) {
  DrawTerrainCell(*this, dc, x, y, column, row, 48);
}

void KWTCGameState::DrawTerrainKind32(HDC dc, int x, int y, int terrain) {
  DrawTerrainKindAt(*this, dc, x, y, terrain, false);
}

void KWTCGameState::DrawTerrainKind16(HDC dc, int x, int y, int terrain) {
  DrawTerrainKindAt(*this, dc, x, y, terrain, true);
}

void KWTCGameState::DrawUnit32(HDC dc, int x, int y, int camp, int weaponId, int transparent) {
  const KWTCWeapon& weapon = GetWeapon(weaponId);
  tqCDC out(dc);
  const KWTCCustomColor& colour = customColors.GetEntry(camp + kFirstCountryColor);
  if (options.showUnitIcon != 0) {
    if (transparent == 0) out.FillRect(x, y, x + kCellWidth32 - 1, y + kCellHeight32 - 1, 0);
    char name[32];
    // unitSprite packs file and cell: 1205 means unit12_1.bmp, cell 5. Cells count from 1, so its
    // icon spans x 128 to 160.
    std::snprintf(name, sizeof name, "unit%02d_1.bmp", weapon.unitSprite / 100);
    // Camp -1 is drawn without a camp's colours: zeros and filter mode 4 in place of the entry's
    // values and mode 3.
    KWTCRecolorFilter picture(camp == -1 ? 0 : colour.hue, camp == -1 ? 0 : colour.second,
                              camp == -1 ? 0 : colour.third, camp == -1 ? 4 : 3);
    picture.Load(PicturePath(name, kDataPathMapUnit).c_str());
    const int cell = weapon.unitSprite % 100;
    out.DrawBitmapTransparent(x, y + 4, picture, (cell - 1) * kCellWidth32, 0, cell * kCellWidth32, kCellHeight32,
                              kTransparentKey);
    return;
  }
  if (transparent == 0) out.FillRect(x, y, x + kCellWidth32 - 1, y + kCellWidth32 - 1, 0);
  const int icon = weapon.icon32;
  if (camp == -1 && icon < 100) {
    KWTCRecolorFilter grey(0, 0, 0, 4);
    grey.Load(PicturePath("unit32.bmp").c_str());
    out.DrawBitmapTransparent(x, y + 4, grey, icon * kCellWidth32, 0, (icon + 1) * kCellWidth32, kCellHeight32,
                              kTransparentKey);
    return;
  }
  const tqCBitmap* sheet = bitmaps[kBitmapUnit32Sheet].get();
  if (sheet == nullptr) return;
  // The sheet has a row per camp: icon 5 of camp 2 lies at x 160 to 192, y 48 to 72. The rows were
  // coloured when the sheet was built, so no filter is needed here.
  out.DrawBitmapTransparent(x, y + 4, *sheet, icon * kCellWidth32, camp * kCellHeight32, (icon + 1) * kCellWidth32,
                            (camp + 1) * kCellHeight32, kTransparentKey);
}

// Follows DrawUnit32 at the larger size, but clears the whole 48 × 48 square before choosing the
// source of the icon.
void KWTCGameState::DrawUnit48(HDC dc, int x, int y, int camp, int weaponId, int transparent) {
  const KWTCWeapon& weapon = GetWeapon(weaponId);
  tqCDC out(dc);
  if (transparent == 0) out.FillRect(x, y, x + kCellWidth48 - 1, y + kCellWidth48 - 1, 0);
  const KWTCCustomColor& colour = customColors.GetEntry(camp + kFirstCountryColor);
  if (options.showUnitIcon != 0) {
    KWTCRecolorFilter picture(camp == -1 ? 0 : colour.hue, camp == -1 ? 0 : colour.second,
                              camp == -1 ? 0 : colour.third, camp == -1 ? 4 : 3);
    const int file = weapon.unitSprite / 100, cell = weapon.unitSprite % 100;
    char name[32];
    std::snprintf(name, sizeof name, "unit%02d_2.bmp", file);
    const std::string large = PicturePath(name, kDataPathMapUnit);
    // Not every icon file needs a large version. Without one the 32-pixel icon of the same file
    // and cell is drawn unscaled, 12 rows down, which centres its 24 rows in 48.
    if (FileExists(large.c_str())) {
      picture.Load(large.c_str());
      out.DrawBitmapTransparent(x, y + 6, picture, (cell - 1) * kCellWidth48, 0, cell * kCellWidth48, kCellHeight48,
                                kTransparentKey);
      return;
    }
    std::snprintf(name, sizeof name, "unit%02d_1.bmp", file);
    picture.Load(PicturePath(name, kDataPathMapUnit).c_str());
    out.DrawBitmapTransparent(x + 6, y + 12, picture, (cell - 1) * kCellWidth32, 0, cell * kCellWidth32, kCellHeight32,
                              kTransparentKey);
    return;
  }
  if (camp == -1 && weapon.icon32 < 100) {
    KWTCRecolorFilter grey(0, 0, 0, 4);
    grey.Load(PicturePath("unit48.bmp").c_str());
    out.DrawBitmapTransparent(x, y + 6, grey, weapon.icon32 * kCellWidth48, 0, (weapon.icon32 + 1) * kCellWidth48,
                              kCellHeight48, kTransparentKey);
    return;
  }
  const tqCBitmap* sheet = bitmaps[kBitmapUnit48Sheet].get();
  if (sheet == nullptr) return;
  // icon48 is the weapon's own index into the large sheet and may differ from icon32.
  const int icon = weapon.icon48;
  out.DrawBitmapTransparent(x, y + 6, *sheet, icon * kCellWidth48, camp * kCellHeight48, (icon + 1) * kCellWidth48,
                            (camp + 1) * kCellHeight48, kTransparentKey);
}
