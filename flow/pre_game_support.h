// What the screens before a map share: the game's fonts they write in and the minimap of a map drawn from the
// colour strips.
#pragma once

#include <functional>
#include <memory>

#include "lib/bitmap.h"
#include "model/game_types.h"

class tqCDialog;
class tqCGraphics;
struct tqCMessage;

class KWTCGameState;

// The briefing's template (a captioned pop-up, "作戦詳細"), also the single-map choice's under its own caption, and
// the map details' template.
constexpr int kBriefingTemplate = 149;
constexpr int kMapDetailsTemplate = 156;
void RegisterBriefingTemplates();

// Sizes the dialog to a client area of that size and centres it over its opener's client area (on the
// screen without one), kept in the work area.
void PlaceOverOpener(tqCDialog& dialog, int clientWidth, int clientHeight);

// The back buffer of a dialog's surface set presented into the window; the display's errors are dropped.
void PresentSurface(tqCGraphics* graphics);
// The messages every dialog drawn on a surface set answers alike: the screen follows the client area, painting
// and erasing present the back buffer. The message's answer, or -1 for any other message.
int SurfaceDialogMessage(HWND window, tqCGraphics* graphics, tqCMessage& message);

// Where one cell of a minimap takes its colour: a terrain colour of the terrain strip, an owner colour of the
// owner strip (8 for no owner), or nothing (the block stays black).
struct KWTCMinimapColour {
  enum Kind { kNone, kTerrain, kOwner } kind = kNone;
  int index = 0;
};

// A minimap of width × height cells as blocks of scale × scale pixels, black where a cell takes no colour,
// the blocks copied from the game object's strips for the scale (hq1/hqc1 at 1, hq2/hqc2 at 2).
std::unique_ptr<tqCBitmap> MakeMinimap(const KWTCGameState& game, int width, int height, int scale,
                                       const std::function<KWTCMinimapColour(int column, int row)>& colourOf);
// The colour of a cell of the game's current map: its terrain (a river cell the river of its kind) when that
// is open terrain or a plain building class, else its building's owner; nothing for a building terrain
// without a building.
KWTCMinimapColour GameMinimapColour(const KWTCGameState& game, int column, int row);
// The minimap stretched into the square box at (left, top) of the picture keeping its shape: the longer side
// fills the box, the other side in proportion (integer), centred.
void StretchMinimap(tqCBitmap& picture, const tqCBitmap& minimap, int left, int top, int box);
