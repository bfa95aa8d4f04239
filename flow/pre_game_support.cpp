// The minimap of the screens before a map: blocks from the colour strips, stretched into a square box.
#include "flow/pre_game_support.h"

#include <mutex>

#include "lib/dc.h"
#include "lib/dialog.h"
#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/graphics.h"
#include "lib/window.h"
#include "model/game_state.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/pictures/game_pictures.h"
#include "platform/dialog.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"

namespace {

// The strip's block for buildings without an owner; owners 1, 2, 3 use blocks 0, 1, 2.
constexpr int kNoOwnerCell = 8;

const DLGRESOURCE kBriefingResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 640, 453}, "作戦詳細", nullptr};
// The map details present their world view straight onto the window: the buttons are clipped out of it.
const DLGRESOURCE kMapDetailsResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN, 0, 0, 0, 0, 640, 453},
    "マップ詳細",
    nullptr};

}  // namespace

// May be called from every constructor that needs the templates: only the first call registers.
// The resources are passed by address and live as long as the program.
void RegisterBriefingTemplates() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    platform::RegisterDialogResource(kBriefingTemplate, &kBriefingResource);
    platform::RegisterDialogResource(kMapDetailsTemplate, &kMapDetailsResource);
  });
}

// Needs the dialog's window to exist already, so it belongs in OnInitDialog, not in a constructor.
void PlaceOverOpener(tqCDialog& dialog, int clientWidth, int clientHeight) {
  const SIZE outer = OuterSizeFor(dialog.window, clientWidth, clientHeight);
  CentreOverParent(dialog, outer.cx, outer.cy, CentredOnScreen(outer.cx, outer.cy));
}

void PresentSurface(tqCGraphics* graphics) {
  if (graphics == nullptr) return;
  try {
    graphics->Present(0);
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the catcher has to delete it.
    delete error;
  }
}

// The -1 is needed because 0 is a real answer here, the one for WM_MOVE.
int SurfaceDialogMessage(HWND window, tqCGraphics* graphics, tqCMessage& message) {
  switch (message.message) {
    case WM_MOVE:
      if (graphics != nullptr) {
        POINT at{0, 0};
        ClientToScreen(window, &at);
        graphics->SetScreenPosition(at.x, at.y);
      }
      return 0;
    case WM_PAINT: {
      // Kept alive across the presentation though nothing is drawn through it: a WM_PAINT that
      // does not validate the window would be sent again and again.
      tqCPaintDC paint(window);
      PresentSurface(graphics);
      return 1;
    }
    case WM_ERASEBKGND:
      PresentSurface(graphics);
      // Tells Windows the background is done, so it does not fill it with the class brush.
      message.result = 1;
      return 1;
    default:
      return -1;
  }
}

std::unique_ptr<tqCBitmap> MakeMinimap(const KWTCGameState& game, int width, int height, int scale,
                                       const std::function<KWTCMinimapColour(int column, int row)>& colourOf) {
  auto minimap = std::make_unique<tqCBitmap>();
  // An empty map gives a bitmap object without a handle, not a null pointer; callers test
  // GetHandle.
  if (width <= 0 || height <= 0) return minimap;
  minimap->CreateCompatible(nullptr, scale * width, scale * height);
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, *minimap);
  // Cells without a colour, or whose strip is missing, are skipped below and keep this black.
  dc.FillRect(0, 0, scale * width, scale * height, RGB(0, 0, 0));
  const tqCBitmap* terrainStrip = game.bitmaps[scale == 2 ? kBitmapHq2 : kBitmapHq1].get();
  const tqCBitmap* ownerStrip = game.bitmaps[scale == 2 ? kBitmapHqc2 : kBitmapHqc1].get();
  tqCMemoryDC strip(nullptr);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const KWTCMinimapColour colour = colourOf(column, row);
      const tqCBitmap* source = colour.kind == KWTCMinimapColour::kTerrain ? terrainStrip
                                : colour.kind == KWTCMinimapColour::kOwner ? ownerStrip
                                                                           : nullptr;
      if (source == nullptr || source->GetHandle() == nullptr) continue;
      HGDIOBJ oldStrip = SelectObject(strip, *source);
      // Block n of a strip starts at n times the scale: colour 5 at scale 2 is read from x = 10
      // and 11.
      BitBlt(dc, column * scale, row * scale, scale, scale, strip, colour.index * scale, 0, SRCCOPY);
      SelectObject(strip, oldStrip);
    }
  }
  // Released here so that the caller can select the bitmap into a DC of its own.
  SelectObject(dc, old);
  return minimap;
}

KWTCMinimapColour GameMinimapColour(const KWTCGameState& game, int column, int row) {
  const KWTCMapCell* cell = game.FindCell(column, row);
  if (cell == nullptr) return {};
  const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell->GetEffectiveTerrain());
  // Categories up to kCategoryBuilding are coloured by terrain; only those above it look for a
  // building and its owner.
  if (terrain != nullptr && terrain->category <= kCategoryBuilding) {
    return {KWTCMinimapColour::kTerrain, terrain->minimapColor};
  }
  const KWTCBuilding* building = game.FindBuildingAt(column, row);
  if (building == nullptr) return {};
  return {KWTCMinimapColour::kOwner, building->owner != 0 ? building->owner - 1 : kNoOwnerCell};
}

// A 200 × 120 minimap in a box of 256 is drawn 256 wide and 120 * 256 / 200 = 153 high, starting
// (256 - 153) / 2 = 51 pixels down. The margins are not painted. The minimap must not be selected
// into another DC at the time of the call.
void StretchMinimap(tqCBitmap& picture, const tqCBitmap& minimap, int left, int top, int box) {
  int width = 0, height = 0;
  minimap.GetSize(width, height);
  // Also keeps the divisions below from dividing by zero.
  if (width <= 0 || height <= 0 || picture.GetHandle() == nullptr) return;
  const int drawnWidth = width > height ? box : width * box / height;
  const int drawnHeight = width > height ? height * box / width : box;
  tqCMemoryDC to(nullptr), from(nullptr);
  HGDIOBJ oldTo = SelectObject(to, picture);
  HGDIOBJ oldFrom = SelectObject(from, minimap);
  StretchBlt(to, left + (box - drawnWidth) / 2, top + (box - drawnHeight) / 2, drawnWidth, drawnHeight, from, 0, 0,
             width, height, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
}
