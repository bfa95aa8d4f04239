// Presenting the map window's back surface under the drawing lock with the quick troop panel laid over it, the
// background between games, and the quick troop panel of the hex under the mouse.
#include <algorithm>
#include <string>

#include "lib/error.h"
#include "lib/font.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/map/map_cell.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "screen/map_window.h"

namespace {

// Brings the back surface to the screen, fills it with a tiled picture between games and keeps the
// quick troop panel. DrawQuickTroopPanel composes the panel in its own bitmap, and Present copies
// that bitmap into the back surface just before showing it, as long as quickPanelShown is set. The
// panel's pixels therefore stay in the surface, and HideQuickTroopPanel has to redraw the map to
// remove them.
constexpr int kPanelWidth = 226;
constexpr int kPanelHeight = 118;
constexpr int kPanelRowStep = 18;

std::string BitmapPath(const char* name) {
  std::string path;
  MakeDataPath(path, name, kDataPathBitmap);
  return path;
}

}  // namespace

void KWTCMapWindow::Present(bool lockHeld) {
  HWND main = parent != nullptr ? parent->window : nullptr;
  // With the main window missing, hidden or minimised there is nothing to show, and the lock is
  // not even asked for.
  if (main == nullptr || !IsWindowVisible(main) || IsIconic(main)) return;
  // The hold lasts to the end of the method, so laying the panel and presenting form one step.
  KWTCMapDrawLockHold hold(lockHeld);
  if (surfaces == nullptr || drawableRect.right <= drawableRect.left || drawableRect.bottom <= drawableRect.top) return;
  try {
    if (quickPanelShown != 0) {
      HDC dc = surfaces->GetDC(0);
      if (dc != nullptr) {
        tqCDC(dc).DrawBitmapTransparent(quickPanelX, quickPanelY, quickPanel, 0, 0, kPanelWidth, kPanelHeight,
                                        kTransparentKey);
        // The context is given back before PresentRect uses the same surface.
        surfaces->ReleaseDC(0, dc);
      }
    }
    surfaces->PresentRect(0, drawableRect);
  } catch (tqCError* error) {
    delete error;
  }
}

void KWTCMapWindow::FillBackground() {
  if (surfaces == nullptr) return;
  try {
    tqCBitmap picture;
    picture.Load(BitmapPath("bg.bmp").c_str());
    int pictureWidth = 0, pictureHeight = 0, surfaceWidth = 0, surfaceHeight = 0;
    picture.GetSize(pictureWidth, pictureHeight);
    surfaces->GetScreenSize(0, surfaceWidth, surfaceHeight);
    // A size of 0 would keep the loops below from advancing.
    if (pictureWidth <= 0 || pictureHeight <= 0) return;
    HDC dc = surfaces->GetDC(0);
    if (dc == nullptr) return;
    tqCDC surface(dc);
    for (int top = 0; top < surfaceHeight; top += pictureHeight) {
      for (int left = 0; left < surfaceWidth; left += pictureWidth) {
        // The last column and row are cut at the surface's edge: a picture 300 wide on a surface
        // of 800 starts at 0, 300 and 600, and the last copy is 200 wide.
        surface.DrawBitmap(left, top, picture, 0, 0, std::min(pictureWidth, surfaceWidth - left),
                           std::min(pictureHeight, surfaceHeight - top));
      }
    }
    surfaces->ReleaseDC(0, dc);
  } catch (tqCError* error) {
    delete error;
  }
}

void KWTCMapWindow::DrawQuickTroopPanel(int col, int row) {
  KWTCGameData& game = Game();
  tqCBitmap clean;
  clean.Load(BitmapPath("quicktroop.bmp").c_str());
  HDC windowDc = GetDC(window);
  tqCMemoryDC panel(windowDc);
  // The window's context served only to create the matching memory context.
  ReleaseDC(window, windowDc);
  HGDIOBJ previousBitmap = SelectObject(panel, quickPanel.GetHandle());
  // The empty panel covers the whole bitmap and so wipes the entries of the previous hex.
  panel.DrawBitmap(0, 0, clean, 0, 0, kPanelWidth, kPanelHeight);
  HGDIOBJ previousFont = SelectObject(panel, game.fonts[7].GetFont());  // height 12, weight 400
  const int previousMode = SetBkMode(panel, TRANSPARENT);
  tqCBitmap categories;
  categories.Load(BitmapPath("category.bmp").c_str());
  const bool sixLayers = IsRuleSwitchOn(kRuleStackingLayers);
  const int player = game.GetPlayerCountry();
  for (int layer = 0; layer < (sixLayers ? kCellLayerCount : 1); ++layer) {
    KWTCOccupantEntry entry{};
    if (!game.GetOccupant(col, row, layer, entry) && !game.GetProductionOccupant(col, row, layer, entry)) continue;
    // Visibility is asked here even without the fog rule, unlike in DrawTroopLayer.
    if (player < 0 || player > 7 || !game.IsTroopVisible(player, entry.country, entry.troop)) continue;
    const KWTCTroopRecord& troop = game.GetTroopRecord(entry.country, entry.troop);
    const KWTCWeapon& weapon = game.GetWeapon(troop.weapon);
    // Under the stacking rule the layer gives the line; otherwise the weapon's layer does, so a
    // single troop of layer 2 has its icon at 18 * 2 + 4 = 40.
    const int line = sixLayers ? layer : std::clamp(weapon.GetLayer(), 0, kCellLayerCount - 1);
    // Country 8 uses the top row and countries 0-7 the rows below it: country 2 starts at pixel
    // 48.
    const int iconRow = entry.country == 8 ? 0 : (entry.country + 1) * 16;
    const int icon = weapon.GetIconIndex(&game);
    panel.DrawBitmapTransparent(13, kPanelRowStep * line + 4, categories, icon * 16, iconRow, icon * 16 + 16,
                                iconRow + 16, kTransparentKey);
    const bool ownCountry = entry.country == game.progress->currentCountry;
    const bool chosen =
        troop.marching == 1 || (game.marchSelectionMode != 0 && game.IsInSelection(entry.country, entry.troop));
    // A marching or selected troop of another country stays white.
    SetTextColor(panel, ownCountry && chosen ? RGB(0, 255, 0) : RGB(255, 255, 255));
    RECT place{30, kPanelRowStep * line + 8, 222, kPanelRowStep * line + 20};
    const std::string name = troop.GetName();
    DrawTextA(panel, name.c_str(), static_cast<int>(name.size()), &place, DT_NOPREFIX);
  }
  SetBkMode(panel, previousMode);
  SelectObject(panel, previousFont);
  // A bitmap can be selected into only one context at a time, so it is freed here for Present to
  // draw from.
  SelectObject(panel, previousBitmap);
}

void KWTCMapWindow::HideQuickTroopPanel() {
  if (quickPanelShown == 0) return;
  // Cleared before Present is called, which would otherwise lay the panel over the map again.
  quickPanelShown = 0;
  if (Game().redrawMask != nullptr) Game().redrawMask->Fill();
  RedrawAll(false);
  Present(false);
}
