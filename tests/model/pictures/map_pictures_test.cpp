// The game object's pictures on the flat-coloured probe art: the unit sheets recoloured for the eight camps,
// map cells and terrain kinds at every zoom, unit icons, and start-up stopping on a missing picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/app_core.h"
#include "lib/dc.h"
#include "lib/error.h"
#include "lib/recolor.h"
#include "model/game_data.h"
#include "model/map/building.h"
#include "model/pictures/game_pictures.h"
#include "model/pictures/icon_box.h"
#include "model/support/small_game.h"
#include "model/weapons/weapon.h"
#include "platform/bmp_file.h"
#include "platform/gdi_draw.h"
#include "platform/message_box.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "support/test_support.h"
#include "tests/support/probe_pictures.h"

namespace fs = std::filesystem;
using platform::Bitmap;
using small_game::SmallGame;

namespace {

using screen_kit::kProbe;
// The transparent key colour: where a source pixel has it, whatever was drawn earlier must show
// through.
constexpr std::uint32_t kMagenta = 0xFF00FF;
// Held as XRGB like the picture data, so it goes through ColorrefOf before GDI fills with it.
constexpr std::uint32_t kBackground = 0x102030;

// Packs red into bits 16 to 23, the opposite of a COLORREF. Nothing is masked, so each channel has
// to be within 0 to 255.
std::uint32_t Xrgb(RgbColor c) { return (c.red << 16) | (c.green << 8) | c.blue; }
// Undoes Xrgb and ignores the top byte: 0x102030 gives 16, 32, 48.
RgbColor Rgb(std::uint32_t xrgb) {
  return RgbColor{static_cast<int>(xrgb >> 16) & 0xFF, static_cast<int>(xrgb >> 8) & 0xFF,
                  static_cast<int>(xrgb) & 0xFF};
}

// One picture drawn transparently: a rectangle of a source, recoloured or not, at a place.
struct Layer {
  // Not owned; the picture must outlive the comparison.
  const Bitmap* source;
  int sourceX, sourceY, width, height, x, y;
  // Hue 0 is not the same as no hue: the pixel still goes through RotateHue, as the game's
  // unturned rows do.
  std::optional<int> hue = std::nullopt;  // turned by this hue
  bool grey = false;                      // desaturated with strength 0
};

// The picture a game with the probe art draws into: bmp\ is the probe's, munit\ holds three of its files.
class ProbePictures : public testing::Test {
 protected:
  // The folders and custom colours have to be ready before LoadBitmaps, which reads the pictures
  // and gives the unit sheets their camp hues.
  ProbePictures() {
    const fs::path folder = small.folder.Path();
    fs::create_directory_symlink(kProbe / "bmp", folder / "bmp");
    fs::create_directory(folder / "munit");
    // unit11_2.bmp is left out on purpose; the unit icon test needs a sprite without a 48-pixel
    // file.
    for (const char* name : {"unit10_1.bmp", "unit10_2.bmp", "unit11_1.bmp"}) {
      fs::create_symlink(kProbe / "munit" / name, folder / "munit" / name);
    }
    for (int i = 0; i < kCustomColorCount; ++i) game().customColors.SetEntry(i, KWTCCustomColors::GetDefault(i));
    game().LoadBitmaps();
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen, because a bitmap made from a fresh memory DC would be
    // monochrome.
    canvasBitmap_ = CreateCompatibleBitmap(screen, 128, 96);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(canvas_, canvasBitmap_);
  }
  ~ProbePictures() override {
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(canvas_, old_);
    DeleteObject(canvasBitmap_);
  }

  KWTCGameData& game() { return small.Game(); }
  HDC canvas() { return canvas_; }
  // 127 and 95 are the last column and row of the 128 × 96 canvas, all of which Mismatches
  // compares by default.
  void Clear() { canvas_.FillRect(0, 0, 127, 95, platform::ColorrefOf(kBackground)); }

  // Pixels of the canvas that differ from the layers drawn over the background, in order.
  // Compares the width × height corner of the selected bitmap, over the background colour.
  int Mismatches(const std::vector<Layer>& layers, int areaWidth = 128, int areaHeight = 96,
                 std::uint32_t background = kBackground) {
    // The expected picture stays 128 pixels wide even when a smaller area is compared, so the row
    // stride never changes. Layers are not clipped and must fit inside 128 × 96.
    std::vector<std::uint32_t> want(128 * 96, background);
    for (const Layer& layer : layers) {
      for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
          std::uint32_t pixel = layer.source->Get(layer.sourceX + x, layer.sourceY + y);
          // Tested before any recolouring, since the key is a colour of the source picture.
          if (pixel == kMagenta) continue;
          if (layer.hue) pixel = Xrgb(RotateHue(*layer.hue, Rgb(pixel)));
          if (layer.grey) pixel = Xrgb(DesaturateColor(0, Rgb(pixel)));
          // Later layers overwrite earlier ones, so their order in the list is the drawing order.
          want[(layer.y + y) * 128 + layer.x + x] = pixel;
        }
      }
    }
    int wrong = 0;
    for (int y = 0; y < areaHeight; ++y) {
      for (int x = 0; x < areaWidth; ++x) {
        // GetPixel answers a COLORREF, hence the conversion. It reads whichever bitmap is selected
        // into the canvas, which lets the icon box test compare another picture.
        if (platform::XrgbOf(GetPixel(canvas_, x, y)) != want[y * 128 + x]) ++wrong;
      }
    }
    return wrong;
  }

  // Entries count from the start of the custom colours, so a camp's hue is at camp +
  // kFirstCountryColor.
  int Hue(int entry) { return game().customColors.GetEntry(entry).hue; }

  SmallGame small;

 private:
  tqCMemoryDC canvas_{nullptr};
  HBITMAP canvasBitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

TEST_F(ProbePictures, EachCampsUnitSheetRowIsTheIconRowInItsColour) {
  auto unit32 = screen_kit::ReadProbePicture("bmp/unit32.bmp");
  auto unit48 = screen_kit::ReadProbePicture("bmp/unit48.bmp");
  std::vector<int> hues;
  for (int camp = 0; camp < kUnitSheetRows; ++camp) hues.push_back(Hue(camp + kFirstCountryColor));
  // The camps differ, so the rows must differ.
  EXPECT_NE(hues[0], hues[1]);
  // Takes the hues as an argument so the same check can run again after a colour change.
  auto check = [&](const std::vector<int>& campHues) {
    struct Sheet {
      int index;
      const Bitmap* source;
      int width, cellHeight;
    };
    for (const Sheet& s : {Sheet{kBitmapUnit32Sheet, unit32.get(), kUnit32SheetWidth, kCellHeight32},
                           Sheet{kBitmapUnit48Sheet, unit48.get(), kUnit48SheetWidth, kCellHeight48}}) {
      tqCMemoryDC dc(nullptr);
      // A bitmap can be selected into only one DC at a time, so the sheet is released again below
      // before the game rebuilds or draws from it.
      HGDIOBJ old = SelectObject(dc, *game().bitmaps[s.index]);
      for (int camp = 0; camp < kUnitSheetRows; ++camp) {
        int wrong = 0, keyKept = 0;
        for (int y = 0; y < s.cellHeight; ++y) {
          // Every third column is enough of a sample and saves many slow GetPixel calls.
          for (int x = 0; x < s.width; x += 3) {
            std::uint32_t source = s.source->Get(x, y);
            // Key pixels must stay exactly magenta; turning their hue would make them opaque when
            // the icon is drawn.
            std::uint32_t want = source == kMagenta ? kMagenta : Xrgb(RotateHue(campHues[camp], Rgb(source)));
            std::uint32_t got = platform::XrgbOf(GetPixel(dc, x, camp * s.cellHeight + y));
            wrong += got != want;
            keyKept += source == kMagenta && got == kMagenta;
          }
        }
        EXPECT_EQ(wrong, 0) << "sheet " << s.index << " camp " << camp;
        // Guards against an empty proof: a row without transparent pixels would say nothing about
        // the key.
        EXPECT_GT(keyKept, 0) << "sheet " << s.index << " camp " << camp;
      }
      SelectObject(dc, old);
    }
  };
  check(hues);
  // A camp's colour changed and the sheets rebuilt: its row shows the new hue, the others stay.
  game().customColors.SetEntry(3 + kFirstCountryColor, KWTCCustomColor{77, 0, 0});
  // The check that follows covers both sheets, so this one call is expected to refresh the
  // 48-pixel sheet too.
  game().BuildUnit32Sheet();
  hues[3] = 77;
  check(hues);
}

TEST_F(ProbePictures, MapCellsAtBothZooms) {
  small.Terrain(1).tile = 3;
  small.Terrain(kTerrainDeepRiver).tile = 5;
  small.Terrain(30).category = kCategoryCapital;
  small.Terrain(30).tile = 4;
  small.Terrain(43).category = kCategoryBridge;
  small.Terrain(43).tile = 6;
  small.Fill(1);
  // The cell keeps terrain 1 from Fill, yet its river fields must win and show the deep river's
  // tile 5.
  small.Cell(1, 0).riverWord = 1;
  small.Cell(1, 0).riverKind = kRiverKindDeep;
  // Owners are stored as camp + 1, with 0 for none, so owner 3 is camp 2.
  small.AddBuilding({.kind = 30, .owner = 3, .column = 2, .row = 0});
  int ruin = small.AddBuilding({.kind = 30, .owner = 0, .column = 3, .row = 0});
  small.Building(ruin).destroyed = 1;
  int bridge = small.AddBuilding({.kind = 43, .owner = 1, .column = 4, .row = 0, .bridgeShape = 2});
  small.Building(bridge).destroyed = 1;

  struct Zoom {
    int size;
    const char *base, *build, *bridge;
  };
  for (const Zoom& z : {Zoom{32, "bmp/land32_base.bmp", "bmp/land32_build.bmp", "bmp/land32_bridge.bmp"},
                        Zoom{48, "bmp/land48_base.bmp", "bmp/land48_build.bmp", "bmp/land48_bridge.bmp"}}) {
    SCOPED_TRACE(z.size);
    auto base = screen_kit::ReadProbePicture(z.base), build = screen_kit::ReadProbePicture(z.build),
         bridgePicture = screen_kit::ReadProbePicture(z.bridge);
    // The picture is three quarters as high as the cell and sits in its middle. At 32 it is 24
    // high and drops 4, from 7 to 11; at 48 it is 36 high and drops 6, to 13.
    const int w = z.size, h = z.size * 3 / 4, x = 5, y = 7, down = y + h / 6;
    // Every column is drawn at the same place on a cleared canvas, so the cases share x and down.
    auto draw = [&](int column) {
      Clear();
      if (z.size == 32) {
        game().DrawTerrain32(canvas(), x, y, column, 0);
      } else {
        game().DrawTerrain48(canvas(), x, y, column, 0);
      }
    };
    // One is taken off because the owner number is one above the camp. The bridge's owner 1
    // therefore uses kFirstCountryColor itself.
    const int ownerHue = Hue(3 + kFirstCountryColor - 1);
    struct Case {
      const char* what;
      int column;
      std::vector<Layer> layers;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", 0, {{base.get(), 3 * w, 0, w, h, x, down}}},
             {"deep river under the terrain byte", 1, {{base.get(), 5 * w, 0, w, h, x, down}}},
             {"owned building: plain, then its owner's colour row",
              2,
              {{build.get(), 4 * w, 0, w, h, x, down}, {build.get(), 4 * w, h, w, h, x, down, ownerHue}}},
             {"ownerless ruin: cell 20 twice, unturned",
              3,
              {{build.get(), 20 * w, 0, w, h, x, down}, {build.get(), 20 * w, 0, w, h, x, down, 0}}},
             {"destroyed bridge of shape 2: bridge cell 10",
              4,
              {{build.get(), 6 * w, 0, w, h, x, down},
               {bridgePicture.get(), 10 * w, h, w, h, x, down, Hue(kFirstCountryColor)}}},
         }) {
      SCOPED_TRACE(c.what);
      draw(c.column);
      EXPECT_EQ(Mismatches(c.layers), 0);
    }
  }
}

// Draws by terrain number instead of map cell, so no owner colour comes in and the picture starts
// exactly at 3, 4, without the drop that map cells have.
TEST_F(ProbePictures, TerrainKindsAtBothSmallZooms) {
  small.Terrain(2).tile = 7;
  small.Terrain(30).category = kCategoryCapital;
  small.Terrain(30).tile = 4;
  small.Terrain(43).category = kCategoryBridge;
  small.Terrain(43).tile = 6;
  auto list32 = screen_kit::ReadProbePicture("bmp/land32_base_l.bmp"),
       build32 = screen_kit::ReadProbePicture("bmp/land32_build.bmp");
  auto bridge32 = screen_kit::ReadProbePicture("bmp/land32_bridge.bmp"),
       list16 = screen_kit::ReadProbePicture("bmp/land16_base_l.bmp");
  auto build16 = screen_kit::ReadProbePicture("bmp/land16_build.bmp"),
       bridge16 = screen_kit::ReadProbePicture("bmp/land16_bridge.bmp");
  struct Case {
    int terrain, size;
    std::vector<Layer> layers;
  };
  for (const Case& c : std::vector<Case>{
           {2, 32, {{list32.get(), 7 * 32, 0, 32, 24, 3, 4}}},
           {30, 32, {{build32.get(), 4 * 32, 0, 32, 24, 3, 4}}},
           {43, 32, {{build32.get(), 6 * 32, 0, 32, 24, 3, 4}, {bridge32.get(), 0, 0, 32, 24, 3, 4}}},
           {2, 16, {{list16.get(), 7 * 16, 0, 16, 12, 3, 4}}},
           // The 16-pixel sheet: the plain row with the unturned row over it.
           {30, 16, {{build16.get(), 4 * 16, 0, 16, 12, 3, 4}, {build16.get(), 4 * 16, 0, 16, 12, 3, 4, 0}}},
       }) {
    SCOPED_TRACE(testing::Message() << c.terrain << " at " << c.size);
    Clear();
    if (c.size == 32) {
      game().DrawTerrainKind32(canvas(), 3, 4, c.terrain);
    } else {
      game().DrawTerrainKind16(canvas(), 3, 4, c.terrain);
    }
    EXPECT_EQ(Mismatches(c.layers), 0);
  }
}

TEST_F(ProbePictures, UnitIconsFromTheSheetsTheGreyPictureAndTheSpriteFiles) {
  KWTCWeapon& weapon = small.AddWeapon({.id = 7});
  weapon.icon32 = 5;
  weapon.icon48 = 9;
  // The hundreds choose the file and the rest the cell, counted from one: 1003 is cell 3 of
  // unit10, which starts at 2 × 32 = 64, and 1101 is the first cell of unit11.
  weapon.unitSprite = 1003;
  auto unit32 = screen_kit::ReadProbePicture("bmp/unit32.bmp"), unit48 = screen_kit::ReadProbePicture("bmp/unit48.bmp");
  auto sprite32 = screen_kit::ReadProbePicture("munit/unit10_1.bmp"),
       sprite48 = screen_kit::ReadProbePicture("munit/unit10_2.bmp");
  auto sprite11 = screen_kit::ReadProbePicture("munit/unit11_1.bmp");
  const int camp2 = Hue(2 + kFirstCountryColor);
  struct Case {
    const char* what;
    bool icons;
    int size, camp;
    std::vector<Layer> layers;
  };
  // Icons sit in the middle of a square cell: drawn at 10, a 32-pixel icon starts at row 14 and a
  // 48-pixel one at row 16. Camp -1 asks for the grey picture.
  for (const Case& c : std::vector<Case>{
           {"32 from the sheet", false, 32, 2, {{unit32.get(), 5 * 32, 0, 32, 24, 10, 14, camp2}}},
           {"32 grey", false, 32, -1, {{unit32.get(), 5 * 32, 0, 32, 24, 10, 14, std::nullopt, true}}},
           {"48 from the sheet", false, 48, 2, {{unit48.get(), 9 * 48, 0, 48, 36, 10, 16, camp2}}},
           {"32 sprite file", true, 32, 2, {{sprite32.get(), 2 * 32, 0, 32, 24, 10, 14, camp2}}},
           {"32 sprite file grey", true, 32, -1, {{sprite32.get(), 2 * 32, 0, 32, 24, 10, 14, std::nullopt, true}}},
           {"48 sprite file", true, 48, 2, {{sprite48.get(), 2 * 48, 0, 48, 36, 10, 16, camp2}}},
       }) {
    SCOPED_TRACE(c.what);
    // The option switches between the shared sheets and the sprite files, so it has to be set
    // before each draw.
    game().options.showUnitIcon = c.icons ? 1 : 0;
    Clear();
    if (c.size == 32) {
      game().DrawUnit32(canvas(), 10, 10, c.camp, 7, 1);
    } else {
      game().DrawUnit48(canvas(), 10, 10, c.camp, 7, 1);
    }
    EXPECT_EQ(Mismatches(c.layers), 0);
  }
  // No 48-pixel sprite file: the 32-pixel cell, placed in the middle.
  weapon.unitSprite = 1101;
  game().options.showUnitIcon = 1;
  Clear();
  game().DrawUnit48(canvas(), 10, 10, 2, 7, 1);
  // Only unit11_1.bmp exists here, so its 32 × 24 cell is used unscaled, 6 right and 12 down from
  // the drawing position.
  EXPECT_EQ(Mismatches({{sprite11.get(), 0, 0, 32, 24, 16, 22, camp2}}), 0);
  // Not transparent: a black square first.
  game().options.showUnitIcon = 0;
  Clear();
  game().DrawUnit48(canvas(), 10, 10, 2, 7, 0);
  // Both corners lie outside the icon's rows 16 to 51, so they show the black square itself. It
  // covers 10 to 57, and column 58 must still be background.
  EXPECT_EQ(GetPixel(canvas(), 10, 10), 0u);
  EXPECT_EQ(GetPixel(canvas(), 57, 57), 0u);
  EXPECT_EQ(platform::XrgbOf(GetPixel(canvas(), 58, 57)), kBackground);
}

TEST(GamePictures, AMissingOrDamagedPictureStopsStartUpNamingIt) {
  struct Case {
    const char* file;
    bool cut;
    const char* text;
  };
  platform::SetMessageBoxEcho(false);
  for (const Case& c : std::vector<Case>{{"hq2.bmp", false, "ファイルのオープンに失敗しました"},
                                         {"unit48.bmp", true, "ビットマップの作成に失敗しました"},
                                         {"land16_bridge.bmp", false, "ファイルのオープンに失敗しました"}}) {
    SCOPED_TRACE(c.file);
    testing_support::BundledProgramFolder folder;
    const std::string path = folder.Path() + "bmp/" + c.file;
    // Half a file still opens, so the failure comes later, when the bitmap is created, and gives
    // the other message.
    if (c.cut) {
      std::string bytes = folder.Read(std::string("bmp/") + c.file);
      folder.Write(std::string("bmp/") + c.file, bytes.substr(0, bytes.size() / 2));
    } else {
      fs::remove(path);
    }
    // Discards boxes recorded earlier, so the count below belongs to this start-up alone.
    platform::TakeShownMessageBoxes();
    bool stopped = false;
    {
      // The inner scope destroys the partly started game before the boxes are counted, so its
      // destruction may not show another one.
      KWTCGameData game;
      try {
        game.Init();
      } catch (tqCError* error) {
        stopped = true;
        // The error is thrown as a pointer, so whoever catches it has to delete it.
        delete error;
      }
    }
    EXPECT_TRUE(stopped);
    std::vector<platform::ShownMessageBox> shown = platform::TakeShownMessageBoxes();
    // Exactly one box: start-up stops at the first bad picture. The test must end here otherwise,
    // as shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(c.file), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find(c.text), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].caption, "警告");
  }
  platform::SetMessageBoxEcho(true);
}

TEST_F(ProbePictures, TheIconBoxShowsItsCellOnBlackAndIsDisabled) {
  // Windows need the one application object, which the model tests make here only.
  static tqCApp app;
  class Parent : public tqCWindow {
   public:
    Parent() : tqCWindow("KWTCIconBoxTestParent", nullptr, 0) {
      style = WS_POPUP;
      width = 64;
      height = 64;
    }
  } parent;
  // The parent's window must exist before the box is created inside it.
  ASSERT_TRUE(parent.Create());
  small.Terrain(1).tile = 3;
  small.Fill(1);
  {
    // Lives in its own scope so that it is gone before the parent is destroyed.
    KWTCIconBox box(&parent, 5, 0, 0, 0, 0, game());
    EXPECT_FALSE(IsWindowEnabled(box.window));
    ASSERT_NE(box.normalPicture, nullptr);
    EXPECT_EQ(box.pictureRect.right, 32);
    EXPECT_EQ(box.pictureRect.bottom, 32);
    // Put into the canvas so that Mismatches reads the box's picture, and taken out again before
    // the box goes away.
    HGDIOBJ previous = SelectObject(canvas(), *box.normalPicture);
    auto base = screen_kit::ReadProbePicture("bmp/land32_base.bmp");
    // Only the 32 × 32 picture is compared, over black. Tile 3 fills rows 4 to 27, leaving four
    // black rows above and below.
    EXPECT_EQ(Mismatches({{base.get(), 3 * 32, 0, 32, 24, 0, 4}}, 32, 32, 0), 0);
    SelectObject(canvas(), previous);
  }
  parent.Destroy();
}
