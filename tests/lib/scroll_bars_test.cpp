// The program's scroll bars: backgrounds built from the dialog's picture with the arrow cells, the track,
// the thumb drawn in slices at every height, and a missing strip.
#include "lib/scroll_bars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/dc.h"
#include "lib/error.h"
#include "platform/bmp_file.h"
#include "platform/gdi_draw.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "support/test_support.h"
#include "tests/lib/test_app.h"

namespace {

// Every pixel of a test strip tells where it came from.
std::uint32_t Code(int x, int y) { return static_cast<std::uint32_t>(x) << 10 | static_cast<std::uint32_t>(y); }

// Writes a 720 by 560 strip where the program looks for its pictures. Both coordinates stay below
// 1024, so the ten bits Code gives to y never run into x, and each pixel has a value of its own.
void WriteStrip(const testing_support::TempFolder& folder, const char* name) {
  platform::Bitmap strip(720, 560, 24, true);
  for (int y = 0; y < 560; ++y) {
    for (int x = 0; x < 720; ++x) strip.Set(x, y, Code(x, y));
  }
  folder.Write(std::string("bmp/") + name, platform::WriteBmp(strip));
}

// The dialog's picture behind the bar: another code, so that it cannot pass for the strip.
std::unique_ptr<tqCBitmap> DialogPicture() {
  auto picture = std::make_unique<tqCBitmap>();
  HDC screen = GetDC(nullptr);
  // The bitmap is made compatible with the screen because a new memory DC starts out monochrome in
  // GDI and would lose the coded colours.
  picture->CreateCompatible(screen, 100, 700);
  ReleaseDC(nullptr, screen);
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, *picture);
  for (int y = 0; y < 700; ++y) {
    // The largest strip code, 719 << 10 | 559, stays below 0x800000, so that bit marks a pixel as
    // the dialog's.
    for (int x = 0; x < 100; ++x) SetPixel(dc, x, y, platform::ColorrefOf(0x800000 | Code(x, y)));
  }
  // GDI lets a bitmap be selected into one DC at a time, so it is released here before others draw
  // from it.
  SelectObject(dc, old);
  return picture;
}

// Reads one pixel through a DC of its own, so the bitmap must not be selected elsewhere at the
// time. The result is turned back from COLORREF order to the order Code uses.
std::uint32_t PixelOf(const tqCBitmap& bitmap, int x, int y) {
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  std::uint32_t pixel = platform::XrgbOf(GetPixel(dc, x, y));
  SelectObject(dc, old);
  return pixel;
}

class Owner : public tqCWindow {
 public:
  Owner() : tqCWindow(lib_testing::UniqueClassName("TqProgramBarOwner").c_str(), nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    width = 200;
    height = 700;
  }
};

// One kind of scroll bar with the look its pixels are checked against. The look is held by
// reference, so it must outlive the table; make returns a bar that the tests end by destroying its
// window, not by delete.
struct Bar {
  const char* name;
  const KWTCScrollBarLook& look;
  std::function<KWTCProgramScrollBar*(tqCWindow*)> make;
};

const std::vector<Bar>& Bars() {
  static const std::vector<Bar> bars = {
      {"save and load", kSaveLoadScrollLook,
       [](tqCWindow* p) { return new KWTCSaveLoadScrollBar(p, 1, 0, 0, 28, 588); }},
      {"development", kDevelopScrollLook, [](tqCWindow* p) { return new KWTCDevelopScrollBar(p, 1, 0, 0, 24, 524); }},
      {"setup", kSetupScrollLook, [](tqCWindow* p) { return new KWTCSetupScrollBar(p, 1, 0, 0, 20, 154); }},
      {"map selection", kSelMapScrollLook, [](tqCWindow* p) { return new KWTCSelMapScrollBar(p, 1, 0, 0, 24, 600); }},
  };
  return bars;
}

class ProgramScrollBars : public testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    // The strips must be on disk before a bar is made, since the thumb has its picture as soon as
    // the bar is built.
    for (const char* strip : {"svld_btn.bmp", "develop_btn.bmp", "sel_map_btn.bmp"}) WriteStrip(folder_, strip);
    ASSERT_TRUE(owner_.Create());
  }
  void TearDown() override {
    owner_.Destroy();
    // Messages left in the queue would otherwise reach the next test.
    lib_testing::DrainQueue();
  }
  testing_support::TempProgramFolder folder_;
  Owner owner_;
};

}  // namespace

TEST_F(ProgramScrollBars, BackgroundsHoldTheDialogPictureAndTheArrows) {
  auto dialog = DialogPicture();
  for (const Bar& b : Bars()) {
    SCOPED_TRACE(b.name);
    KWTCProgramScrollBar* bar = b.make(&owner_);
    RECT client;
    GetClientRect(bar->window, &client);
    const int w = client.right, h = client.bottom;
    // 30, 40 is the bar's place in the dialog's picture: bar pixel (2, 294) of a bar 588 high
    // shows picture pixel (32, 334).
    bar->SetBackground(dialog.get(), 30, 40, w, h);
    ASSERT_NE(bar->background, nullptr);
    const tqCBitmap& picture = *bar->background;
    const RECT& up = b.look.upArrow;
    const RECT& down = b.look.downArrow;
    const int downHeight = down.bottom - down.top;
    EXPECT_EQ(PixelOf(picture, 0, 0), Code(up.left, up.top));
    // RECT edges on the right and bottom are exclusive, hence the -1 for the last pixel of the
    // arrow.
    EXPECT_EQ(PixelOf(picture, up.right - up.left - 1, up.bottom - up.top - 1), Code(up.right - 1, up.bottom - 1));
    EXPECT_EQ(PixelOf(picture, 0, h - downHeight), Code(down.left, down.top));
    EXPECT_EQ(PixelOf(picture, 1, h - 1), Code(down.left + 1, down.bottom - 1));
    // Between the arrows, the dialog's picture under the bar.
    EXPECT_EQ(PixelOf(picture, 2, h / 2), 0x800000 | Code(32, 40 + h / 2));
    EXPECT_EQ(bar->track.top, b.look.track.top);
    // The look gives the track's bottom relative to the bar's lower edge, so one look fits any
    // height.
    EXPECT_EQ(bar->track.bottom, h + b.look.track.bottom);
    // Without a source the middle is black.
    bar->SetBackground(nullptr, 0, 0, w, h);
    // The background is read through the bar again, because the second call may have replaced the
    // bitmap that the reference above names.
    EXPECT_EQ(PixelOf(*bar->background, 2, h / 2), 0u);
    EXPECT_EQ(PixelOf(*bar->background, 0, 0), Code(up.left, up.top));
    // Erasing copies the part of the picture under the update rectangle.
    tqCBitmap target;
    {
      HDC screen = GetDC(nullptr);
      target.CreateCompatible(screen, w, h);
      ReleaseDC(nullptr, screen);
    }
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    RECT part{0, 0, w, 10};
    // The erase message carries only a DC, so the area to copy has to come from the window's
    // update region, here the top ten rows.
    InvalidateRect(bar->window, &part, FALSE);
    tqCMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetHandle()), 0, 0};
    EXPECT_EQ(bar->OnMessage(erase), 1);
    EXPECT_EQ(platform::XrgbOf(GetPixel(dc, 0, 0)), Code(up.left, up.top));
    SelectObject(dc, old);
    // Clears the update region set above, so that no paint stays pending for the bar.
    ValidateRect(bar->window, nullptr);
    DestroyWindow(bar->window);
  }
}

TEST_F(ProgramScrollBars, ThumbsDrawInSlicesAtEveryHeight) {
  for (const Bar& b : Bars()) {
    KWTCProgramScrollBar* bar = b.make(&owner_);
    auto* thumb = static_cast<KWTCProgramScrollThumb*>(bar->thumb);
    ASSERT_NE(thumb->picture, nullptr);
    const RECT& p = b.look.thumb;
    const int s = b.look.slice, pictureHeight = p.bottom - p.top;
    // The heights lie on both sides of the switch between the two ways of drawing: 2 * s is the
    // last height made of two pieces, 2 * s + 1 the first with a middle row between the end
    // slices.
    for (int h : {6, 2 * s, 2 * s + 1, 60, 200}) {
      SCOPED_TRACE(testing::Message() << b.name << " height " << h);
      // Draw gets only a DC, so the height under test is set on the window itself.
      MoveWindow(thumb->window, 0, 0, p.right - p.left, h, FALSE);
      tqCBitmap canvas;
      {
        HDC screen = GetDC(nullptr);
        canvas.CreateCompatible(screen, 40, 220);
        ReleaseDC(nullptr, screen);
      }
      tqCMemoryDC dc(nullptr);
      HGDIOBJ old = SelectObject(dc, canvas);
      thumb->Draw(dc);
      auto at = [&](int y) { return platform::XrgbOf(GetPixel(dc, 1, y)); };
      EXPECT_EQ(at(0), Code(p.left + 1, p.top));
      EXPECT_EQ(at(h - 1), Code(p.left + 1, p.bottom - 1));
      if (h > 2 * s) {
        // A tall thumb keeps s rows at each end. Row s is the first of the middle and shows the
        // strip's row right after the top slice, and row h - s begins the bottom slice.
        EXPECT_EQ(at(s - 1), Code(p.left + 1, p.top + s - 1));
        EXPECT_EQ(at(s), Code(p.left + 1, p.top + s));
        EXPECT_EQ(at(h - s), Code(p.left + 1, p.bottom - s));
      } else {
        EXPECT_EQ(at(h / 2 - 1), Code(p.left + 1, p.top + h / 2 - 1));
        // A short thumb joins the upper h / 2 rows of the picture to its last h - h / 2 rows. At
        // height 6, rows 0 to 2 come from the top and row 3 shows the strip's row p.bottom - 3.
        EXPECT_EQ(at(h / 2), Code(p.left + 1, p.top + pictureHeight - (h - h / 2)));
      }
      SelectObject(dc, old);
    }
    DestroyWindow(bar->window);
  }
}

TEST_F(ProgramScrollBars, AMissingStripLeavesAPlainThumbAndRefusesTheBackground) {
  // SetUp has already written the strip, so it is removed before the bar is built.
  std::remove((folder_.Path() + "bmp/svld_btn.bmp").c_str());
  // Building the bar must not throw without its strip; only the background needs it. The bar is
  // left to the owner's window, which TearDown destroys.
  auto* bar = new KWTCSaveLoadScrollBar(&owner_, 1, 0, 0, 28, 588);
  EXPECT_EQ(static_cast<KWTCProgramScrollThumb*>(bar->thumb)->picture, nullptr);
  bool refused = false;
  try {
    bar->SetBackground(nullptr, 0, 0, 28, 588);
  } catch (tqCError* error) {
    // The catch takes the base class, so the cast checks that it is a file error. The result is
    // kept in a flag, which also stays false if nothing is thrown.
    refused = dynamic_cast<tqCFileError*>(error) != nullptr;
    delete error;
  }
  EXPECT_TRUE(refused);
}
