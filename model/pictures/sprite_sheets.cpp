// The game object's pictures: loading the twenty bitmaps at start-up and building the prepared sheets (the
// 16-pixel buildings and the unit icons recoloured for the eight camps).
#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "lib/error.h"
#include "lib/recolor.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/pictures/game_pictures.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/window_paint.h"

namespace {

// Fills the game's bitmaps array. LoadBitmaps is the way in: it loads whole pictures or just their
// needed top left part, and calls the two builders for the sheets put together in memory. The unit
// sheets are coloured from customColors and the building sheet places its bridge by bridgeTile, so
// both must be set before. Errors travel as thrown pointers; the first one is shown to the user
// and ends the loading, leaving later pictures unset.
std::string BitmapPath(const char* fileName) {
  std::string path;
  MakeDataPath(path, fileName, kDataPathBitmap);
  return path;
}

// A new bitmap of the size, compatible with the screen.
std::unique_ptr<tqCBitmap> NewScreenBitmap(int width, int height) {
  auto bitmap = std::make_unique<tqCBitmap>();
  HDC screen = GetDC(nullptr);
  bitmap->CreateCompatible(screen, width, height);
  ReleaseDC(nullptr, screen);
  // Checked after the screen DC is given back, so this throw doesn't keep it.
  if (bitmap->GetHandle() == nullptr) throw new tqCBitmapError(0, nullptr);
  return bitmap;
}

}  // namespace

// Composes in a local sheet and stores it last, so a failed read leaves the array entry as it was.
void KWTCGameState::BuildBuilding16Sheet() {
  std::unique_ptr<tqCBitmap> sheet = NewScreenBitmap(kBuilding16SheetWidth, kBuilding16SheetHeight);
  const std::string buildPath = BitmapPath("land16_build.bmp");
  {
    tqCBitmap plain;
    plain.Load(buildPath.c_str());
    // An opaque copy of the first 12-pixel row; the filtered copy and the bridge then go over it
    // with the key colour left out, so their order matters.
    sheet->DrawFrom(0, 0, plain, 0, 0, kBuilding16SheetWidth, kCellHeight16);
  }
  {
    KWTCRecolorFilter unturned(0, 0, 0, 3);
    unturned.Load(buildPath.c_str());
    sheet->DrawFromTransparent(0, 0, unturned, 0, 0, kBuilding16SheetWidth, kCellHeight16, kTransparentKey);
  }
  {
    KWTCRecolorFilter bridge(0, 0, 0, 3);
    bridge.Load(BitmapPath("land16_bridge.bmp").c_str());
    // Places the first bridge cell over the bridge's own tile: with bridgeTile 4 it lands at x 64.
    sheet->DrawFromTransparent(bridgeTile * kCellWidth16, 0, bridge, 0, 0, kCellWidth16, kCellHeight16,
                               kTransparentKey);
  }
  bitmaps[kBitmapBuilding16Sheet] = std::move(sheet);
}

// Builds both unit sheets, the 48-pixel one too, from the single uncoloured row of each file.
void KWTCGameState::BuildUnit32Sheet() {
  struct Sheet {
    int index, width, height, cellHeight;
    const char* file;
  };
  for (const Sheet& s :
       {Sheet{kBitmapUnit32Sheet, kUnit32SheetWidth, kUnit32SheetHeight, kCellHeight32, "unit32.bmp"},
        Sheet{kBitmapUnit48Sheet, kUnit48SheetWidth, kUnit48SheetHeight, kCellHeight48, "unit48.bmp"}}) {
    // An existing sheet is painted over rather than replaced, so pointers to it stay good when
    // this runs again.
    if (bitmaps[s.index] == nullptr) bitmaps[s.index] = NewScreenBitmap(s.width, s.height);
    const std::string path = BitmapPath(s.file);
    for (int camp = 0; camp < kUnitSheetRows; ++camp) {
      const KWTCCustomColor& colour = customColors.GetEntry(camp + kFirstCountryColor);
      // A filter carries one camp's colours, so the file is read again for each camp. Camp 3 of
      // the 32-pixel sheet goes to y 72.
      KWTCRecolorFilter row(colour.hue, colour.second, colour.third, 3);
      row.Load(path.c_str());
      bitmaps[s.index]->DrawFrom(0, s.cellHeight * camp, row, 0, 0, s.width, s.cellHeight);
    }
  }
}

void KWTCGameState::LoadBitmaps() {
  // Each picture is named in the message when it cannot be read, and start-up stops.
  auto guarded = [](const char* fileName, auto&& load) {
    try {
      load();
    } catch (tqCError* error) {
      // The error names the file that failed (a sheet reads more than one); else the picture asked for.
      const bool fileError = dynamic_cast<tqCFileError*>(error) != nullptr;
      // Caption and code are copied into the text before the error is deleted; don't move the
      // delete up.
      const std::string name = error->GetCaption().empty() ? "bmp\\" + std::string(fileName) : error->GetCaption();
      const std::string text = platform::ShownPath(name) + "\n" +
                               (fileError ? FileErrorText(error->GetCode()) : "ビットマップの作成に失敗しました");
      delete error;
      MessageBoxA(nullptr, text.c_str(), "警告", MB_ICONERROR);
      // The user has already seen the message, so the new error carries no text and only stops the
      // caller.
      throw new tqCError(0, nullptr);
    }
  };
  auto whole = [&](int index, const char* fileName) {
    guarded(fileName, [&] {
      auto bitmap = std::make_unique<tqCBitmap>();
      bitmap->Load(BitmapPath(fileName).c_str());
      // Stored only after Load has succeeded, so the array gets no half-loaded picture.
      bitmaps[index] = std::move(bitmap);
    });
  };
  auto part = [&](int index, const char* fileName, int width, int height) {
    guarded(fileName, [&] {
      auto bitmap = std::make_unique<tqCBitmap>();
      bitmap->LoadPart(BitmapPath(fileName).c_str(), 0, 0, width, height);
      bitmaps[index] = std::move(bitmap);
    });
  };
  whole(kBitmapLand48Base, "land48_base.bmp");
  whole(kBitmapLand32Base, "land32_base.bmp");
  whole(kBitmapLand16Base, "land16_base.bmp");
  guarded("land16_build.bmp", [&] { BuildBuilding16Sheet(); });
  whole(kBitmapCategory, "category.bmp");
  whole(kBitmapHq1, "hq1.bmp");
  whole(kBitmapHq2, "hq2.bmp");
  whole(kBitmapHqc1, "hqc1.bmp");
  whole(kBitmapHqc2, "hqc2.bmp");
  // One call fills two entries, kBitmapUnit32Sheet and kBitmapUnit48Sheet.
  guarded("unit32.bmp", [&] { BuildUnit32Sheet(); });
  whole(kBitmapExnum, "exnum.bmp");
  whole(kBitmapInfoButton, "info_btn.bmp");
  // Widths are whole cells: 1152 is 36 cells of 32, and the 672 below is 21, just enough to
  // include cell 20, the destroyed building.
  part(kBitmapLand32BaseList, "land32_base_l.bmp", 1152, 24);
  part(kBitmapLand32Build, "land32_build.bmp", 672, 24);
  // One cell is enough for the bridges, since DrawTerrainKindAt uses only cell 0 of them.
  part(kBitmapLand32IronBridge, "land32_ibridge.bmp", 32, 24);
  part(kBitmapLand32Bridge, "land32_bridge.bmp", 32, 24);
  part(kBitmapLand16BaseList, "land16_base_l.bmp", 576, 24);
  part(kBitmapLand16IronBridge, "land16_ibridge.bmp", 16, 12);
  part(kBitmapLand16Bridge, "land16_bridge.bmp", 16, 12);
}
