// The game object's ten fonts and twenty pictures, in the order the game keeps them, and the sizes of their cells.
#pragma once

#include "model/game_types.h"

// Height and weight of the game's fonts, in order.
struct KWTCFontSize {
  int height, weight;
};
constexpr KWTCFontSize kGameFontSizes[kGameFontCount] = {{22, 400}, {20, 400}, {18, 400}, {16, 400}, {16, 700},
                                                         {14, 400}, {14, 700}, {12, 400}, {12, 700}, {10, 400}};
constexpr const char* kGameFontFace = "ＭＳ ゴシック";

enum KWTCGameBitmap {
  kBitmapLand48Base,
  kBitmapLand32Base,
  kBitmapLand16Base,
  kBitmapBuilding16Sheet,
  kBitmapCategory,
  kBitmapHq1,
  kBitmapHq2,
  kBitmapHqc1,
  kBitmapHqc2,
  kBitmapUnit32Sheet,
  kBitmapUnit48Sheet,
  kBitmapExnum,
  kBitmapInfoButton,
  kBitmapLand32BaseList,
  kBitmapLand32Build,
  kBitmapLand32IronBridge,
  kBitmapLand32Bridge,
  kBitmapLand16BaseList,
  kBitmapLand16IronBridge,
  kBitmapLand16Bridge,
  kGameBitmapCount
};

// Cells of the map pictures: 16 × 12, 32 × 24 and 48 × 36 pixels; unit icons are as wide.
constexpr int kCellWidth16 = 16, kCellHeight16 = 12;
constexpr int kCellWidth32 = 32, kCellHeight32 = 24;
constexpr int kCellWidth48 = 48, kCellHeight48 = 36;
// The prepared sheets: one row per camp of the unit sheets, 54 icons a row; the building sheet's first row.
constexpr int kUnitSheetRows = 8;
constexpr int kUnit32SheetWidth = 1728, kUnit32SheetHeight = 192;
constexpr int kUnit48SheetWidth = 2592, kUnit48SheetHeight = 384;
constexpr int kBuilding16SheetWidth = 432, kBuilding16SheetHeight = 108;
// Cell 20 of a building picture is the destroyed building; bridge cells from 9 on are destroyed bridges.
constexpr int kDestroyedBuildingCell = 20;
constexpr int kDestroyedBridgeCells = 9;
