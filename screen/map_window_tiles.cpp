// The map window's pictures: terrain, building, bridge, road, rail, river, beach and border tiles by time of
// day and hex-grid option, the effect images and the unit icons, each camp's in its own colour.
#include <cstdio>
#include <memory>
#include <string>

#include "lib/recolor.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "platform/files.h"
#include "platform/gdi_dc.h"
#include "screen/map_window.h"

namespace {

// A sheet holds its rows by time of day, six plain ones and then the same six as fog copies, so
// this count is also the distance from a plain row to its fog copy.
constexpr int kTimeRows = 6;
constexpr int kOwnerRows = 9;  // no owner and the eight camps

std::string BitmapPath(const std::string& name, int kind = kDataPathBitmap) {
  std::string path;
  MakeDataPath(path, name.c_str(), kind);
  return path;
}

// The pattern must take exactly one int. A text longer than 63 characters is cut off, not written
// past the buffer.
std::string Format(const char* pattern, int value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// A device context on an image of the surface set, on its surface or, in GDI mode, on its bitmap.
class ImageContext {
 public:
  // A missing image, or one with neither surface nor picture, leaves the handle null, so callers
  // test Ok() before drawing. The image is kept as a plain pointer and used again by the
  // destructor, so it must not be removed from the set while the context lives.
  ImageContext(tqCGraphics& graphics, DWORD id) : image_(graphics.GetImage(id)) {
    if (image_ == nullptr) return;
    if (image_->GetSurface() != nullptr) {
      dc_.SetHandle(image_->GetDC());
    } else if (image_->GetPicture() != nullptr) {
      memory_ = CreateCompatibleDC(nullptr);
      previous_ = SelectObject(memory_, image_->GetPicture()->GetHandle());
      dc_.SetHandle(memory_);
    }
  }
  ~ImageContext() {
    // A set memory_ marks the GDI case. The old bitmap is selected back before the context is
    // deleted, so that the picture is no longer held by it; a surface's context goes back to its
    // image instead.
    if (memory_ != nullptr) {
      SelectObject(memory_, previous_);
      DeleteDC(memory_);
    } else if (dc_.GetHandle() != nullptr) {
      image_->ReleaseDC(dc_.GetHandle());
    }
  }
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;
  const tqCDC& dc() const { return dc_; }
  bool Ok() const { return dc_.GetHandle() != nullptr; }

 private:
  tqCImage* image_;
  tqCDC dc_;
  HDC memory_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// A blank keyed image of the size, filled with the key so that what no sheet covers stays transparent.
void MakeKeyedImage(tqCGraphics& graphics, DWORD id, int width, int height) {
  // The old image under the id goes first, because the new one may have another size after a
  // change of zoom.
  graphics.RemoveImage(id);
  graphics.AddBlankImageWithKey(id, width, height, kTransparentKey);
  ImageContext image(graphics, id);
  if (image.Ok()) image.dc().FillRect(0, 0, width, height, RGB(255, 0, 255));
}

// A picture of the bmp folder through the recolour filter of the mode.
std::unique_ptr<tqCBitmap> LoadRecoloured(const std::string& path, int hue, int mode) {
  // The hue is fixed before the picture is loaded, so callers load the file anew for each colour
  // they need.
  auto sheet = std::make_unique<KWTCRecolorFilter>(hue, 0, 0, mode);
  sheet->Load(path.c_str());
  return sheet;
}

// Two images from one sheet: the strip at y0 and its fog copy six time rows lower.
void CopyStripPair(tqCGraphics& graphics, DWORD plainId, DWORD fogId, const std::string& path, int width, int h,
                   int y0) {
  tqCBitmap sheet;
  sheet.Load(path.c_str());
  for (int fog = 0; fog < 2; ++fog) {
    const DWORD id = fog == 0 ? plainId : fogId;
    // With h = 36 and y0 = 144 (time row 4) the plain strip starts at 144 and the fog strip at 144
    // + 6 × 36 = 360.
    const int top = y0 + fog * kTimeRows * h;
    MakeKeyedImage(graphics, id, width, h);
    ImageContext image(graphics, id);
    if (image.Ok()) image.dc().DrawBitmap(0, 0, sheet, 0, top, width, top + h);
  }
}

}  // namespace

void KWTCMapWindow::LoadTileBitmaps(int set, bool force) {
  // Leaving before tileSet is recorded lets a later call, once the surfaces exist, still load the
  // tiles.
  if (surfaces == nullptr) return;
  KWTCGameState& game = State();
  // Only the set and the grid option are compared. A change of zoom or of a camp's colour alone
  // does not get past this test, so such a caller must pass force.
  if (!force && set == tileSet && game.hexGrid == tileGrid) return;
  tileSet = set;
  tileGrid = game.hexGrid;
  // The hold lasts to the end of the method and so spans every removal and rebuild below.
  // LoadEffectBitmaps already has its own when it calls here, so holds must be able to nest.
  KWTCMapDrawLockHold hold;
  ForgetOpaqueBounds();
  tqCGraphics& graphics = *surfaces;
  const KWTCHexMetrics m = Metrics();
  const int w = m.w, h = m.h;
  // Sets 0 and 1 lie in rows 4 and 5 of the sheets, sets 2 to 5 in rows 0 to 3. Set 3, for
  // example, gives row 1.
  const int timeRow = set == 0 ? 4 : set == 1 ? 5 : set - 2;
  const int y0 = timeRow * h;
  const bool grid = game.hexGrid == 1;
  const std::string size = std::to_string(w);
  const std::string gridEnd = grid ? "_l.bmp" : ".bmp";

  CopyStripPair(graphics, kImageTerrain, kImageTerrain + kImageFogOffset, BitmapPath("land" + size + "_base" + gridEnd),
                35 * w, h, y0);

  // Removed at every zoom but loaded only at zoom 2, so no joins of another zoom remain. The file
  // number counts from one: time row 4 reads hex_mask05, with _l added when the grid is on.
  graphics.RemoveImage(kImageJoins);
  if (game.zoom == 2) {
    const std::string name = Format("hex_mask0%d", timeRow + 1) + gridEnd;
    graphics.AddImageWithKey(BitmapPath(name).c_str(), kImageJoins, kTransparentKey);
  }

  // Buildings and bridges: a plain and a colour row per time of day, the colour row turned to the owner's hue.
  const std::string buildPath = BitmapPath("land" + size + "_build.bmp");
  const std::string bridgePaths[2] = {BitmapPath("land" + size + "_bridge.bmp"),
                                      BitmapPath("land" + size + "_ibridge.bmp")};
  tqCBitmap plainBuild;
  plainBuild.Load(buildPath.c_str());
  // These images are made once, before the owner loop, since making them again inside it would
  // wipe the rows of the owners already drawn.
  for (int fog = 0; fog < 2; ++fog) {
    MakeKeyedImage(graphics, kImageBuilding + fog * kImageFogOffset, 21 * w, kOwnerRows * h);
    for (int kind = 0; kind < 2; ++kind) {
      MakeKeyedImage(graphics, kImageRoadBridge + kind + fog * kImageFogOffset, 9 * w, 2 * kOwnerRows * h);
    }
  }
  for (int owner = 0; owner < kOwnerRows; ++owner) {
    // Row 0 belongs to no owner, so owner 1 takes the first camp's colour entry; hence the - 1.
    const int hue = owner == 0 ? 0 : game.customColors.GetEntry(owner + kFirstCountryColor - 1).hue;
    // Without an owner the plain row is used in place of the colour row.
    const int colourRow = owner == 0 ? 0 : h;
    auto build = LoadRecoloured(buildPath, hue, 3);
    std::unique_ptr<tqCBitmap> bridges[2] = {LoadRecoloured(bridgePaths[0], hue, 3),
                                             LoadRecoloured(bridgePaths[1], hue, 3)};
    for (int fog = 0; fog < 2; ++fog) {
      // Two rows per time of day double every offset. With h = 36 and time row 4, y0 is 144: the
      // plain row starts at 288 and the colour row at 324, their fog copies 12 × 36 = 432 lower,
      // at 720 and 756.
      const int top = 2 * y0 + fog * 2 * kTimeRows * h;
      {
        // The plain building is laid down first and the coloured row over it, its key colour
        // letting the plain one show through. The inner braces give this context back before the
        // bridge images open theirs.
        ImageContext image(graphics, kImageBuilding + fog * kImageFogOffset);
        if (image.Ok()) {
          image.dc().DrawBitmap(0, owner * h, plainBuild, 0, top, 21 * w, top + h);
          image.dc().DrawBitmapTransparent(0, owner * h, *build, 0, top + colourRow, 21 * w, top + colourRow + h,
                                           kTransparentKey);
        }
      }
      for (int kind = 0; kind < 2; ++kind) {
        ImageContext image(graphics, kImageRoadBridge + kind + fog * kImageFogOffset);
        if (!image.Ok()) continue;
        const int source = top + colourRow;
        // Bridges are copied from one row only, with no plain layer beneath. The sheet's left nine
        // columns go to the owner's row and the right nine to a row nine lower: owner 2 fills rows
        // 2 and 11.
        image.dc().DrawBitmap(0, owner * h, *bridges[kind], 0, source, 9 * w, source + h);
        image.dc().DrawBitmap(0, (kOwnerRows + owner) * h, *bridges[kind], 9 * w, source, 18 * w, source + h);
      }
    }
  }

  CopyStripPair(graphics, kImageRoad, kImageRoadFog, BitmapPath("land" + size + "_road" + gridEnd), 65 * w, h, y0);
  CopyStripPair(graphics, kImageRail, kImageRailFog, BitmapPath("land" + size + "_rail" + gridEnd), 65 * w, h, y0);
  for (int kind = 0; kind < 3; ++kind) {
    CopyStripPair(graphics, kImageRiver + kind, kImageRiverFog + kind,
                  BitmapPath("land" + size + "_river" + std::to_string(kind + 1) + gridEnd), 65 * w, h, y0);
  }
  // The beach sheet has no grid version, so the same file serves both settings.
  CopyStripPair(graphics, kImageBeach, kImageBeachFog, BitmapPath("beach" + size + ".bmp"), 6 * w, h, y0);

  // Borders: one block of four edge kinds per camp in its colour, and a grey block.
  const std::string borderPath = BitmapPath("border" + size + ".bmp");
  // Nine blocks of four rows make the 36: camp 2 starts at row 8 and the grey block at row 32. A
  // change of kCountryCount must change this height too.
  MakeKeyedImage(graphics, kImageBorders, 6 * w, 36 * h);
  ImageContext borders(graphics, kImageBorders);
  if (borders.Ok()) {
    for (int block = 0; block <= kCountryCount; ++block) {
      const bool grey = block == kCountryCount;
      // The grey block stands for no camp, so no colour entry is read for it. Blocks count camps
      // from zero, without the no-owner row that the buildings have.
      const int hue = grey ? 0 : game.customColors.GetEntry(block + kFirstCountryColor).hue;
      auto sheet = LoadRecoloured(borderPath, hue, grey ? 4 : 3);
      borders.dc().DrawBitmap(0, 4 * h * block, *sheet, 0, 0, 6 * w, 4 * h);
    }
  }
}

void KWTCMapWindow::LoadEffectBitmaps() {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  ForgetOpaqueBounds();
  const std::string size = std::to_string(Metrics().w);
  surfaces->RemoveImage(kImageEffects);
  surfaces->AddImageWithKey(BitmapPath("effect_" + size + ".bmp").c_str(), kImageEffects, kTransparentKey);
  surfaces->RemoveImage(kImageAreaBlast);
  surfaces->AddImageWithKey(BitmapPath("megabomb_" + size + ".bmp").c_str(), kImageAreaBlast, kTransparentKey);
  // Forced, because the set and grid may be unchanged while the hex size is not. Before the first
  // load tileSet is negative and the current set is asked for.
  LoadTileBitmaps(tileSet >= 0 ? tileSet : CurrentTileSet(), true);
}

void KWTCMapWindow::LoadUnitBitmaps() {
  if (surfaces == nullptr) return;
  KWTCMapDrawLockHold hold;
  ForgetOpaqueBounds();
  KWTCGameState& game = State();
  tqCGraphics& graphics = *surfaces;
  // Zoom and the icon option decide which of three layouts is built below, so the images of all
  // three are removed first and none of a former layout stays behind.
  graphics.RemoveImage(kImageUnits);
  graphics.RemoveImage(kImageUnitsActed);
  for (int c = 0; c < kCountryCount; ++c) {
    for (int k = 0; k < kUnitPicturesPerCountry; ++k) {
      graphics.RemoveImage(kImageUnitPictures + kUnitPicturesPerCountry * c + k);
    }
  }
  const KWTCHexMetrics m = Metrics();
  const int w = m.w, h = m.h;
  auto hueOf = [&](int country) { return game.customColors.GetEntry(country + kFirstCountryColor).hue; };
  auto inGame = [&](int country) {
    const KWTCCountry& record = game.countries[country];
    return record.participation != kCountryAbsent && record.inPlayState == 1;
  };
  // The smallest zoom has one row per camp in each of two images: the sheet's first row goes to
  // the ready units, its second to those that have acted. Camps out of the game get their row too.
  if (game.zoom == 0) {
    MakeKeyedImage(graphics, kImageUnits, 54 * w, kCountryCount * h);
    MakeKeyedImage(graphics, kImageUnitsActed, 54 * w, kCountryCount * h);
    ImageContext units(graphics, kImageUnits), acted(graphics, kImageUnitsActed);
    const std::string path = BitmapPath("unit16.bmp");
    for (int j = 0; j < kCountryCount; ++j) {
      auto sheet = LoadRecoloured(path, hueOf(j), 3);
      if (units.Ok()) units.dc().DrawBitmap(0, j * h, *sheet, 0, 0, 54 * w, h);
      if (acted.Ok()) acted.dc().DrawBitmap(0, j * h, *sheet, 0, h, 54 * w, 2 * h);
    }
    return;
  }
  // One image with a row per camp. A camp not in the game keeps its row blank, so the rows of the
  // others do not shift.
  if (game.options.showUnitIcon != 1) {
    MakeKeyedImage(graphics, kImageUnits, 54 * w, kCountryCount * h);
    ImageContext units(graphics, kImageUnits);
    const std::string path = BitmapPath("unit" + std::to_string(w) + ".bmp");
    for (int j = 0; j < kCountryCount; ++j) {
      if (!inGame(j)) continue;
      auto sheet = LoadRecoloured(path, hueOf(j), 3);
      if (units.Ok()) units.dc().DrawBitmap(0, j * h, *sheet, 0, 0, 54 * w, h);
    }
    return;
  }
  auto exists = [](const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; };
  for (int c = 0; c < kCountryCount; ++c) {
    if (!inGame(c)) continue;
    for (int k = 0; k < kUnitPicturesPerCountry; ++k) {
      // Each camp has a run of kUnitPicturesPerCountry ids, and the removal loop above uses the
      // same formula; the two must stay alike.
      const DWORD id = kImageUnitPictures + kUnitPicturesPerCountry * c + k;
      const std::string large = BitmapPath(Format("unit%02d_2.bmp", k), kDataPathMapUnit);
      const std::string small = BitmapPath(Format("unit%02d_1.bmp", k), kDataPathMapUnit);
      // The large picture is taken only at zoom 2. If it is missing there the small one stands in,
      // and if that is missing as well the id stays without an image.
      const bool useLarge = game.zoom == 2 && exists(large);
      const std::string& path = useLarge ? large : small;
      if (!useLarge && !exists(small)) continue;
      auto sheet = LoadRecoloured(path, hueOf(c), 3);
      int sheetWidth = 0, sheetHeight = 0;
      sheet->GetSize(sheetWidth, sheetHeight);
      if (game.zoom == 1 || useLarge) {
        MakeKeyedImage(graphics, id, sheetWidth, sheetHeight);
        ImageContext image(graphics, id);
        if (image.Ok()) image.dc().DrawBitmap(0, 0, *sheet, 0, 0, sheetWidth, sheetHeight);
        continue;
      }
      // The 32-pixel pictures centred in 48 × 36 cells.
      const int cells = sheetWidth / 32;
      MakeKeyedImage(graphics, id, cells * 48, 36);
      ImageContext image(graphics, id);
      if (!image.Ok()) continue;
      for (int i = 0; i < cells; ++i) {
        image.dc().DrawBitmapTransparent(48 * i + 8, 6, *sheet, 32 * i, 0, 32 * i + 32, sheetHeight, kTransparentKey);
      }
    }
  }
}
