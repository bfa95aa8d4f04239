// The camp comparison table: a label column and one block per camp in two rows of four, with each camp's
// state, player, funds, income, buildings, troops, production type and alliances.
#pragma once

#include "lib/bitmap.h"
#include "platform/gdi_types.h"

class KWTCCountryTable {
 public:
  static constexpr int kBlockWidth = 122;
  static constexpr int kLineHeight = 14;
  static constexpr int kLowerHalf = 216;  // the second row of camps, 4-7, lies this much lower
  static constexpr int kMarkWidth = 18;

  // The top-left corner of a camp's block.
  static POINT BlockOrigin(int camp) { return POINT{107 + 124 * (camp % 4), kLowerHalf * (camp / 4)}; }
  // The text of a camp's state from its in-play state and result word, and whether it shows white.
  static const char* StateText(bool inPlay, int result, bool* bright);

  // The labels of both halves in black, then each camp's name, player and production type.
  static void DrawCountryTable(HDC dc);
  // The values of each camp taking part; with a background, the place of each text is first restored from it.
  static void DrawCountryTableValues(HDC dc, const tqCBitmap* background);
  // A camp's name, its player (user or computer) and its production type's name, in white.
  static void DrawCountryPlayerKind(HDC dc, int camp);
};
