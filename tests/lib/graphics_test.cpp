// The graphics manager and its images, on surfaces and in GDI mode: blits with the colour key, drawing on
// the back buffer, presenting, blending, lost surfaces restored by injection and the retry rule.
#include "lib/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/window.h"
#include "platform/bmp_file.h"
#include "platform/gdi_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"
#include "tests/platform/window_test_helpers.h"
#include "tools/arcve/archive_writer.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A window for the manager to draw for, held by a library window object.
class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The injected faults outlive a single test, so they are cleared both here and in TearDown;
    // otherwise a fault set by one test would also hit the surfaces of the next.
    platform::InjectSurfaceDeviceFaults({});
    handle_ = class_.Create(nullptr, WS_POPUP | WS_VISIBLE, "", 0, 64, 48);
    window_.window = handle_;
  }
  void TearDown() override {
    // The window object only borrows the handle from the fixture. It is cleared before
    // DestroyWindow so that the object is not left pointing at a destroyed window.
    window_.window = nullptr;
    DestroyWindow(handle_);
    platform::InjectSurfaceDeviceFaults({});
  }

  // A 24-bit picture: the left half red, the right half magenta (the key), one blue pixel at (1, 1).
  std::string WritePicture(const char* name, int width = 8, int height = 4) {
    platform::Bitmap bitmap(width, height, 24, true);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) bitmap.Set(x, y, x < width / 2 ? 0xFF0000 : 0xFF00FF);
    }
    // Bitmap colours are written as 0xRRGGBB, while a COLORREF keeps red in its low byte. This
    // pixel is therefore the one the tests compare with RGB(0, 0, 255).
    bitmap.Set(1, 1, 0x0000FF);
    return platform_testing::GamePath(folder_.Write(name, platform::WriteBmp(bitmap)));
  }

  // Reads the window itself, not the back buffer, so a drawing shows up here only after it has
  // been presented.
  COLORREF WindowPixel(int x, int y) {
    HDC dc = GetDC(handle_);
    COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(handle_, dc);
    return pixel;
  }

  window_testing::ScopedClass class_;
  HWND handle_ = nullptr;
  tqCWindow window_{"HalvoranGraphicsTest", nullptr, 0};
  testing_support::TempFolder folder_;
};

COLORREF DcPixel(HDC dc, int x, int y) { return GetPixel(dc, x, y); }

}  // namespace

// The same drawing in both modes: GDI mode comes from a display that cannot make the back buffer.
TEST_F(GraphicsTest, BlitsDrawingAndPresentingWorkOnSurfacesAndInGdiMode) {
  std::string picture = WritePicture("tile.bmp");
  for (bool gdi : {false, true}) {
    SCOPED_TRACE(gdi ? "GDI mode" : "surfaces");
    platform::SurfaceDeviceFaults faults;
    // The failure is set for video memory and for system memory, so the back buffer can be made in
    // neither.
    if (gdi) faults.failVideoSurfaces = faults.failSystemSurfaces = 1;
    // Faults have to be injected before the manager is built and its screen created, since those
    // are the steps that run into them.
    platform::InjectSurfaceDeviceFaults(faults);
    tqCGraphics graphics(&window_, false, false);
    graphics.CreateScreen(&window_, 1, 64, 48);
    EXPECT_EQ(graphics.IsGdiMode(), gdi);
    ASSERT_NE(graphics.GetScreens(0), nullptr);
    int width, height;
    graphics.GetScreenSize(0, width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    graphics.AddImageWithKey(picture.c_str(), 10, kMagenta);
    graphics.AddBlankImage(11, 8, 4);

    HDC back = graphics.GetBackDC(0);
    ASSERT_NE(back, nullptr);
    RECT all{0, 0, 64, 48};
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    // The green ground makes the colour key visible: where the key is left out green stays, and
    // where the copy is opaque magenta covers it.
    FillRect(back, &all, green);
    DeleteObject(green);
    // The device context has to be given back before the blits, because a surface whose context is
    // still held is busy.
    graphics.ReleaseDC(0, back);

    RECT tile{0, 0, 8, 4};
    // The same tile is drawn twice, at row 0 with the key and at row 10 without it, so the probes
    // at (6, 0) and (6, 10) differ only by the flag.
    EXPECT_EQ(graphics.BltImage(0, POINT{0, 0}, 10, tile, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(graphics.BltImage(0, POINT{0, 10}, 10, tile, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(graphics.BltImage(0, POINT{0, 0}, 99, tile, 0), -1);
    // The tile goes through image 11 to the screen at x = 20, so its key pixel (6, 2) ends up at
    // (26, 2), still magenta because neither copy uses the key.
    graphics.BltImageToImage(11, POINT{0, 0}, 10, tile, DDBLTFAST_WAIT);
    EXPECT_EQ(graphics.BltImage(0, POINT{20, 0}, 11, tile, DDBLTFAST_WAIT), DD_OK);
    // This has to follow the blit from image 11. It overwrites that image with the screen's top
    // left corner, where the key was left out, and (26, 2) would then come out green.
    EXPECT_EQ(graphics.BltScreenToImage(0, POINT{0, 0}, 11, RECT{0, 0, 8, 4}, DDBLTFAST_WAIT), DD_OK);
    graphics.Present(0);

    struct Probe {
      int x, y;
      COLORREF want;
    };
    for (const Probe& p : std::vector<Probe>{{0, 0, RGB(255, 0, 0)},
                                             {1, 1, RGB(0, 0, 255)},
                                             {6, 0, RGB(0, 128, 0)},  // key left out
                                             {6, 10, kMagenta},       // opaque copy
                                             {26, 2, kMagenta},       // through the blank image
                                             {40, 40, RGB(0, 128, 0)}}) {
      EXPECT_EQ(WindowPixel(p.x, p.y), p.want) << p.x << "," << p.y;
    }

    // Half the back buffer stretched over the whole window.
    graphics.PresentRect(0, RECT{0, 0, 32, 24});
    // The stretch is two to one, so back buffer pixel (1, 1) covers window pixels 2 and 3 on both
    // axes, and (12, 0) shows what was at (6, 0).
    EXPECT_EQ(WindowPixel(2, 2), RGB(0, 0, 255));  // (1, 1) doubled
    EXPECT_EQ(WindowPixel(12, 0), RGB(0, 128, 0));
    EXPECT_EQ(WindowPixel(12, 20), kMagenta);  // (6, 10) doubled
  }
}

TEST_F(GraphicsTest, ImagesAreFoundInTheOrderAddedAndUnknownIdsChangeNothing) {
  tqCGraphics graphics(&window_, false, false);
  graphics.CreateScreen(&window_, 1, 64, 48);
  graphics.AddBlankImage(5, 4, 4);
  graphics.AddBlankImage(6, 4, 4);
  // Ids need not be unique. The list now holds 5, 6, 5 at positions 0, 1 and 2, and a search stops
  // at the first match.
  graphics.AddBlankImage(5, 8, 8);
  EXPECT_EQ(graphics.FindImage(5), 0);
  EXPECT_EQ(graphics.RemoveImage(7), -1);
  EXPECT_EQ(graphics.FindImage(6), 1);
  // Only the first image with the id goes. The 4 wide one is removed and the later, 8 wide one
  // answers to id 5 from then on.
  EXPECT_EQ(graphics.RemoveImage(5), 0);
  EXPECT_EQ(graphics.GetImage(5)->GetWidth(), 8);
  EXPECT_EQ(graphics.GetImageDC(7), nullptr);
  EXPECT_EQ(graphics.ReleaseImageDC(7, nullptr), -1);
  EXPECT_EQ(graphics.BltScreenToImage(0, POINT{0, 0}, 7, RECT{0, 0, 1, 1}, 0), -1);
  graphics.BltImageToImage(7, POINT{0, 0}, 6, RECT{0, 0, 1, 1}, 0);  // nothing
}

TEST_F(GraphicsTest, ARefusedCooperativeLevelThrowsAndNoDisplayMeansGdiMode) {
  platform::InjectSurfaceDeviceFaults({.refuseCooperation = true});
  try {
    tqCGraphics graphics(&window_, false, false);
    ADD_FAILURE();
  } catch (tqCDirectDrawError* error) {
    EXPECT_EQ(error->GetCode(), 0);
    delete error;
  }
  platform::InjectSurfaceDeviceFaults({.noDevice = true});
  tqCGraphics graphics(&window_, false, false);
  graphics.CreateScreen(&window_, 1, 64, 48);
  EXPECT_TRUE(graphics.IsGdiMode());
  // A failed clipper or primary also ends in GDI mode, dropping the images added before.
  platform::InjectSurfaceDeviceFaults({.failClippers = true});
  tqCGraphics clipped(&window_, false, false);
  clipped.AddBlankImage(3, 4, 4);
  clipped.CreateScreen(&window_, 1, 64, 48);
  EXPECT_TRUE(clipped.IsGdiMode());
  // CreateScreen empties the image list when it falls back, so images that must survive have to be
  // added after it, as the other tests do.
  EXPECT_EQ(clipped.FindImage(3), -1);
}

TEST_F(GraphicsTest, BlendingMixesByMasksAndCanTakeOneRowInFour) {
  // The format is fixed at 5, 6 and 5 bits so that the expected pixels can be written out as bit
  // fields.
  platform::InjectSurfaceDeviceFaults({.format = platform::PixelFormat::kRgb565});
  tqCGraphics graphics(&window_, false, false);
  graphics.CreateScreen(&window_, 1, 64, 48);
  graphics.AddBlankImage(1, 4, 16);  // white
  graphics.AddBlankImage(2, 4, 16);  // black
  graphics.AddBlankImage(3, 4, 16);  // result
  // Fills an image with one raw pixel value. Rows are reached through the pitch, which is in bytes
  // and may be larger than the width times two, so the row pointer is cast only after the offset
  // is added.
  auto fill = [&](DWORD id, std::uint16_t value) {
    platform::LockedSurface locked;
    ASSERT_EQ(graphics.GetImage(id)->Lock(nullptr, &locked), DD_OK);
    for (int y = 0; y < locked.height; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(locked.bits + y * locked.pitch);
      for (int x = 0; x < locked.width; ++x) row[x] = value;
    }
    // Every lock is released before the lambda ends, because the image cannot be locked or blitted
    // again while it is held.
    graphics.GetImage(id)->Unlock();
  };
  auto pixel = [&](int x, int y) {
    platform::LockedSurface locked;
    graphics.GetImage(3)->Lock(nullptr, &locked);
    std::uint16_t value = reinterpret_cast<std::uint16_t*>(locked.bits + y * locked.pitch)[x];
    graphics.GetImage(3)->Unlock();
    return value;
  };
  fill(1, 0xFFFF);
  fill(2, 0x0000);
  // 0x1234 serves as a marker: it equals neither source nor any blend expected below, so a pixel
  // still holding it was not written.
  fill(3, 0x1234);
  RECT all{0, 0, 4, 16};
  graphics.BlendImages(3, all, 1, all, 2, all, 8, false);
  // Level 8 takes 8/16 of each source. White has 31, 63 and 31 in its fields, so the halves 15.5
  // and 31.5 are truncated to 15 and 31.
  EXPECT_EQ(pixel(0, 0), (15 << 11) | (31 << 5) | 15);
  EXPECT_EQ(pixel(3, 15), (15 << 11) | (31 << 5) | 15);

  fill(3, 0x1234);
  graphics.BlendImages(3, all, 1, all, 2, all, 5, true);  // 11/16 of white
  for (int row = 0; row < 16; ++row) {
    // Only rows 3, 7, 11 and 15 are written, the others keep the marker. At level 5 the fields are
    // 31 * 11 / 16 = 21 and 63 * 11 / 16 = 43.
    std::uint16_t want = row % 4 == 3 ? static_cast<std::uint16_t>((21 << 11) | (43 << 5) | 21) : 0x1234;
    EXPECT_EQ(pixel(1, row), want) << row;
  }
  // Level 0 and 16 give each source; a source rectangle running off its image blends only what is there.
  graphics.BlendImages(3, all, 1, all, 2, all, 0, false);
  EXPECT_EQ(pixel(2, 2), 0xFFFF);
  graphics.BlendImages(3, all, 1, all, 2, all, 16, true);
  // Row 2 is not one of the rows the flag picks at level 5, yet it turns black: at level 16 the
  // second source is copied to it even with the flag set.
  EXPECT_EQ(pixel(2, 2), 0x0000);
  fill(3, 0x1234);
  // The first source rectangle is only 2 pixels wide, which limits the blend to 2 columns of the
  // target: column 1 turns black and column 2 keeps the marker.
  graphics.BlendImages(3, all, 1, RECT{2, 0, 4, 16}, 2, all, 16, false);
  EXPECT_EQ(pixel(1, 0), 0x0000);
  EXPECT_EQ(pixel(2, 0), 0x1234);
  graphics.BlendImages(3, all, 1, RECT{2, 0, 9, 16}, 2, all, 16, false);  // outside: nothing
  EXPECT_EQ(pixel(2, 0), 0x1234);
}

TEST_F(GraphicsTest, BlendingDrawsNothingInGdiMode) {
  platform::InjectSurfaceDeviceFaults({.noDevice = true});
  tqCGraphics graphics(&window_, false, false);
  graphics.CreateScreen(&window_, 1, 64, 48);
  graphics.AddBlankImage(1, 4, 4);
  graphics.AddBlankImage(2, 4, 4);
  platform::LockedSurface locked;
  // In GDI mode there are no surface bits to hand out, so locking fails for images and screens
  // alike, and the blend below has to return without drawing.
  EXPECT_EQ(graphics.GetImage(1)->Lock(nullptr, &locked), E_FAIL);
  EXPECT_EQ(graphics.GetScreens(0)->Lock(nullptr, &locked), E_FAIL);
  graphics.BlendImages(-1, RECT{0, 0, 4, 4}, 1, RECT{0, 0, 4, 4}, 2, RECT{0, 0, 4, 4}, 8, false);
  // Null although image 1 exists; a caller must check the context in GDI mode even for an id it
  // has added itself.
  EXPECT_EQ(graphics.GetImageDC(1), nullptr);
}

TEST_F(GraphicsTest, LostSurfacesAreRestoredAndReloadedAndStillDrawingIsRetried) {
  std::string picture = WritePicture("tile.bmp");
  tqCGraphics graphics(&window_, false, false);
  graphics.CreateScreen(&window_, 1, 64, 48);
  graphics.AddImageWithKey(picture.c_str(), 10, kMagenta);
  graphics.AddBlankImage(11, 8, 4);
  tqCImage& image = *graphics.GetImage(10);
  tqCScreen& screen = *graphics.GetScreens(0);

  // Both surfaces lost: the blit restores the screen, reloads the picture from its file and goes on.
  image.GetSurface()->InjectLoss();
  screen.GetBackSurface()->InjectLoss();
  // Three "still drawing" answers stay within the retry limit, so the blit succeeds even though
  // its flags do not ask it to wait.
  screen.GetBackSurface()->InjectStillDrawing(3);
  RECT tile{0, 0, 8, 4};
  EXPECT_EQ(graphics.BltImage(0, POINT{0, 0}, 10, tile, DDBLTFAST_SRCCOLORKEY), DD_OK);
  EXPECT_FALSE(image.GetSurface()->IsLost());
  EXPECT_FALSE(screen.GetBackSurface()->IsLost());
  HDC back = graphics.GetBackDC(0);
  // A restored surface does not get its old pixels back by itself, so blue at (1, 1) and red at
  // (0, 0) prove that the file was read again.
  EXPECT_EQ(DcPixel(back, 1, 1), RGB(0, 0, 255));
  EXPECT_EQ(DcPixel(back, 0, 0), RGB(255, 0, 0));
  graphics.ReleaseDC(0, back);

  // A busy surface ends the call with its result; the blank image keeps what the restore leaves.
  platform::LockedSurface locked;
  ASSERT_EQ(image.Lock(nullptr, &locked), DD_OK);
  // Unlike "still drawing", a busy surface is not retried. The lock is held by this same thread,
  // so waiting for it inside the call could not succeed.
  EXPECT_EQ(graphics.BltImage(0, POINT{0, 0}, 10, tile, 0), DDERR_SURFACEBUSY);
  image.Unlock();
  graphics.GetImage(11)->Reload();  // an empty name: nothing
  graphics.GetImage(11)->GetSurface()->InjectLoss();
  // The lost surface is the target this time, and the copy has to restore it too, although there
  // is no file to reload it from.
  graphics.BltImageToImage(11, POINT{0, 0}, 10, tile, 0);
  EXPECT_FALSE(graphics.GetImage(11)->GetSurface()->IsLost());

  // A surface that keeps answering "still drawing" fails the call instead of hanging it.
  screen.GetBackSurface()->InjectStillDrawing(kSurfaceRetries + 5);
  try {
    graphics.BltImage(0, POINT{0, 0}, 10, tile, 0);
    ADD_FAILURE();
  } catch (tqCDirectDrawError* error) {
    EXPECT_EQ(error->GetCode(), 7);
    delete error;
  }
}

TEST_F(GraphicsTest, ColourKeysAreReadBackInTheSurfaceFormat) {
  platform::InjectSurfaceDeviceFaults({.format = platform::PixelFormat::kRgb565});
  std::unique_ptr<platform::SurfaceDevice> device = platform::SurfaceDevice::Create(false);
  // One pixel is enough, since the colour is converted by way of the surface's pixel (0, 0).
  std::unique_ptr<platform::Surface> surface = device->CreateSurface(1, 1, platform::SurfaceMemory::kSystem);
  HDC dc;
  ASSERT_EQ(surface->GetDC(&dc), platform::SurfaceResult::kOk);
  SetPixel(dc, 0, 0, RGB(0, 255, 0));
  surface->ReleaseDC(dc);
  // Full red and blue in 565 are 0xF800 and 0x001F, together 0xF81F. The mask keeps the 16 bits
  // that belong to this pixel.
  EXPECT_EQ(ColorToSurfacePixel(surface.get(), kMagenta) & 0xFFFF, 0xF81Fu);
  ASSERT_EQ(surface->GetDC(&dc), platform::SurfaceResult::kOk);
  // The helper must leave the surface as it found it, so the green pixel set before the call is
  // still there.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  surface->ReleaseDC(dc);
  // CLR_INVALID means that no colour is written and the pixel is read as it stands: full green, 63
  // << 5 = 0x07E0.
  EXPECT_EQ(ColorToSurfacePixel(surface.get(), CLR_INVALID), 0x07E0u);
}

TEST_F(GraphicsTest, GdiModeImagesCopyOpaquelyOrLeaveOutTheKey) {
  std::string picture = WritePicture("tile.bmp");
  tqCImage source, target, empty;
  // Loaded with a null first argument, the images hold GDI bitmaps and no surface, so the copy is
  // tested without a manager or a window.
  source.LoadFileWithKey(nullptr, picture.c_str(), 1, kMagenta);
  target.CreateBlank(nullptr, 2, 8, 4);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  RECT tile{0, 0, 8, 4};
  struct Case {
    DWORD flags;
    COLORREF atKey;
  };
  // 0x10 copies the key colour like any other, while 0x11 and 0x8000 each leave it out and let the
  // ground show.
  for (const Case& c : std::vector<Case>{{0x10, kMagenta}, {0x11, RGB(1, 2, 3)}, {0x8000, RGB(1, 2, 3)}}) {
    HGDIOBJ previous = SelectObject(dc, *target.GetPicture());
    RECT all{0, 0, 8, 4};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The ground is painted again for each case, or the magenta left by the opaque copy would
    // still be there in the next one.
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // A bitmap can be selected into only one device context at a time, so the target is taken out
    // of this one before BltFrom has to draw on it.
    SelectObject(dc, previous);
    target.BltFrom(POINT{0, 0}, source, tile, c.flags);
    previous = SelectObject(dc, *target.GetPicture());
    EXPECT_EQ(GetPixel(dc, 6, 2), c.atKey) << c.flags;
    EXPECT_EQ(GetPixel(dc, 0, 2), RGB(255, 0, 0)) << c.flags;
    SelectObject(dc, previous);
  }
  DeleteDC(dc);
  platform::LockedSurface locked{};
  EXPECT_EQ(target.Lock(nullptr, &locked), E_FAIL);
  EXPECT_EQ(locked.bits, nullptr);
  empty.Reload();
  target.BltFrom(POINT{0, 0}, empty, tile, 0);  // a source without a picture: nothing
}

TEST_F(GraphicsTest, ARestoredImageReloadsFromItsArchiveEntryAndAnEmptyEntryLeavesItAsRestored) {
  platform::Bitmap blue(8, 4, 24, true);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) blue.Set(x, y, 0x0000FF);
  }
  // Entry 0 of the archive is empty and entry 1 is the blue picture. The image itself starts from
  // the red file, so blue can only come from the archive.
  std::string archive = platform_testing::GamePath(
      folder_.Write("pictures.arc", arcve::WriteArchive({"", platform::WriteBmp(blue)}, arcve::Layout::kDirectory, 0)));
  std::string picture = WritePicture("tile.bmp");
  tqCGraphics graphics(&window_, false, false);
  graphics.CreateScreen(&window_, 1, 64, 48);
  graphics.AddImage(picture.c_str(), 1);
  tqCImage& image = *graphics.GetImage(1);
  // The context is taken and released within each reading, so that the image is free again when it
  // is restored.
  auto colourAt = [&](int x, int y) {
    HDC dc = image.GetDC();
    COLORREF colour = GetPixel(dc, x, y);
    image.ReleaseDC(dc);
    return colour;
  };
  EXPECT_EQ(colourAt(3, 2), RGB(255, 0, 0));
  struct Case {
    int entry;
    COLORREF want;
  };
  // The blue entry comes first, so black for the empty entry shows that the old pixels are gone
  // and that nothing was loaded over the restored surface.
  for (const Case& c : std::vector<Case>{{1, RGB(0, 0, 255)}, {0, RGB(0, 0, 0)}}) {
    image.SetArchiveEntry(archive.c_str(), c.entry);
    image.GetSurface()->InjectLoss();
    image.Restore();
    EXPECT_EQ(colourAt(3, 2), c.want) << c.entry;
  }
}
