// Picture buttons: the cell chosen for each state, the pushed look held after a click, queued clicks dropped
// when shown, flicker-free erasing, the strip layouts, and the plain button's edges and focus frame.
#include "lib/image_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/dc.h"
#include "lib/image_button_kinds.h"
#include "platform/bmp_file.h"
#include "platform/controls.h"
#include "platform/gdi_draw.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_paint.h"
#include "support/test_support.h"
#include "tests/lib/test_app.h"

namespace {

constexpr int kCellWidth = 10, kCellHeight = 8;
// Cells of the test strip, by row: normal, pushed, disabled, focus.
constexpr std::uint32_t kNormal = 0x2040A0, kPushed = 0xC03010, kDisabled = 0x808080, kFocus = 0x10E050;

// A strip of one column of four stacked cells in the program folder's bmp\ folder.
void WriteStrip(const testing_support::TempFolder& folder, const char* name) {
  platform::Bitmap strip(kCellWidth, 4 * kCellHeight, 24, true);
  const std::uint32_t rows[4] = {kNormal, kPushed, kDisabled, kFocus};
  for (int y = 0; y < 4 * kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) strip.Set(x, y, rows[y / kCellHeight]);
  }
  folder.Write(std::string("bmp/") + name, platform::WriteBmp(strip));
}

class Parent : public tqCWindow {
 public:
  Parent() : tqCWindow(lib_testing::UniqueClassName("TqImageButtonParent").c_str(), nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    width = 200;
    height = 100;
  }
};

class ImageButtons : public testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    WriteStrip(folder_, "test_strip.bmp");
    ASSERT_TRUE(parent_.Create());
    HDC screen = GetDC(nullptr);
    canvasBitmap_ = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(canvas_, canvasBitmap_);
  }
  void TearDown() override {
    SelectObject(canvas_, old_);
    DeleteObject(canvasBitmap_);
    parent_.Destroy();
    lib_testing::DrainQueue();
  }
  // Draws the button in the state on a black canvas; answers the colour in the middle of the cell.
  std::uint32_t Draw(tqCButton& button, UINT state, bool clear = true) {
    if (clear) canvas_.FillRect(0, 0, 15, 15, 0);
    DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, button.window, canvas_, RECT{0, 0, 10, 8}, 0};
    button.DrawItem(&item);
    return At(5, 4);
  }
  std::uint32_t At(int x, int y) { return platform::XrgbOf(GetPixel(canvas_, x, y)); }
  KWTCButtonCells Cells(bool withFocus) {
    return StackedCells("test_strip.bmp", 0, kCellWidth, kCellHeight, 0, kCellHeight, 2 * kCellHeight,
                        withFocus ? 3 * kCellHeight : -1);
  }

  testing_support::TempProgramFolder folder_;
  Parent parent_;
  tqCMemoryDC canvas_{nullptr};
  HBITMAP canvasBitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

TEST_F(ImageButtons, EachStateDrawsItsCell) {
  KWTCImageButton button(&parent_, 40, 0, 0, Cells(true));
  KWTCImageButton noFocusCell(&parent_, 41, 0, 20, Cells(false));
  struct Case {
    UINT state;
    BYTE pushedLook, ignoreDisabled;
    std::uint32_t want, wantWithoutFocusCell;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0, 0, kNormal, kNormal},
           {ODS_SELECTED, 0, 0, kPushed, kPushed},
           {ODS_DISABLED, 0, 0, kDisabled, kDisabled},
           {ODS_FOCUS, 0, 0, kFocus, kNormal},
           {ODS_DISABLED | ODS_FOCUS, 0, 1, kFocus, kNormal},
           {ODS_DISABLED, 1, 0, kPushed, kPushed},
       }) {
    SCOPED_TRACE(testing::Message() << c.state << " " << int(c.pushedLook) << " " << int(c.ignoreDisabled));
    button.pushedLook = noFocusCell.pushedLook = c.pushedLook;
    button.ignoreDisabled = noFocusCell.ignoreDisabled = c.ignoreDisabled;
    EXPECT_EQ(Draw(button, c.state), c.want);
    // No edge and no focus frame over the cell.
    EXPECT_EQ(At(0, 0), c.want);
    EXPECT_EQ(At(3, 3), c.want);
    EXPECT_EQ(Draw(noFocusCell, c.state), c.wantWithoutFocusCell);
    EXPECT_EQ(At(3, 3), c.wantWithoutFocusCell);
  }
}

TEST_F(ImageButtons, ALockingButtonKeepsItsPushedCellUntilTheNextRedraw) {
  KWTCButtonCells cells = Cells(false);
  cells.lock = true;
  KWTCImageButton button(&parent_, 40, 0, 0, cells);
  EXPECT_EQ(Draw(button, ODS_SELECTED), kPushed);
  tqCMessage up{WM_LBUTTONUP, 0, 0, 0};
  button.OnMessage(up);
  // The redraw for the released state is skipped: the screen keeps the pushed cell.
  EXPECT_EQ(Draw(button, 0, false), kPushed);
  EXPECT_EQ(Draw(button, 0), kNormal);
  // Without the lock a release redraws at once.
  KWTCImageButton plain(&parent_, 41, 0, 20, Cells(false));
  Draw(plain, ODS_SELECTED);
  plain.OnMessage(up);
  EXPECT_EQ(Draw(plain, 0), kNormal);
}

TEST_F(ImageButtons, ShowingDropsQueuedMouseInputAndErasingDrawsTheLastCell) {
  KWTCImageButton button(&parent_, 40, 0, 0, Cells(false));
  // Painted first, so that the queue holds only what is posted below.
  lib_testing::PumpWaiting();
  PostMessageA(parent_.window, WM_LBUTTONDOWN, 1, 0);
  PostMessageA(parent_.window, WM_MOUSEMOVE, 0, 0);
  PostMessageA(parent_.window, WM_USER + 7, 0, 0);
  tqCMessage show{WM_SHOWWINDOW, 1, 0, 0};
  button.OnMessage(show);
  MSG left;
  EXPECT_FALSE(PeekMessageA(&left, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(left.message, WM_USER + 7u);

  // Before any drawing the system erases; afterwards the last cell is the background.
  canvas_.FillRect(0, 0, 15, 15, 0);
  InvalidateRect(button.window, nullptr, FALSE);
  ValidateRect(button.window, nullptr);
  tqCMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas_.GetHandle()), 0, 0};
  EXPECT_EQ(button.OnMessage(erase), 0);
  Draw(button, ODS_SELECTED);
  canvas_.FillRect(0, 0, 15, 15, 0);
  InvalidateRect(button.window, nullptr, FALSE);
  EXPECT_EQ(button.OnMessage(erase), 1);
  EXPECT_EQ(erase.result, 1);
  EXPECT_EQ(At(5, 4), kPushed);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(button.window, &update, FALSE));
  ValidateRect(button.window, nullptr);
}

TEST_F(ImageButtons, AMissingStripIsReportedAndTheButtonDrawsNothing) {
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  KWTCButtonCells cells = Cells(true);
  cells.strip = "missing.bmp";
  KWTCImageButton button(&parent_, 40, 0, 0, cells);
  // Once for the three cells, once for the focus cell.
  EXPECT_EQ(platform::TakeShownMessageBoxes().size(), 2u);
  platform::SetMessageBoxEcho(true);
  EXPECT_EQ(Draw(button, ODS_SELECTED), 0u);
}

TEST_F(ImageButtons, PlainButtonsDrawEdgesAndAFocusFrameAroundASinglePicture) {
  tqCButton button(&parent_, 42, BS_OWNERDRAW);
  ASSERT_TRUE(button.Create(0, 0, 10, 8));
  button.LoadBitmap((folder_.Path() + "bmp/test_strip.bmp").c_str());
  EXPECT_EQ(button.pictureRect.bottom, 4 * kCellHeight);
  button.pictureRect.bottom = kCellHeight;
  // Normal: the picture with a raised edge; selected: shifted by one with a sunken edge.
  EXPECT_EQ(Draw(button, 0), kNormal);
  EXPECT_NE(At(0, 0), kNormal);
  EXPECT_EQ(Draw(button, ODS_SELECTED), kNormal);
  EXPECT_NE(At(0, 0), kNormal);
  EXPECT_EQ(At(1, 1) == kNormal, false);
  // Disabled: no edge.
  Draw(button, ODS_DISABLED);
  EXPECT_EQ(At(0, 0), kNormal);
  // Focused without a focus picture: a dark grey frame from (3, 3) to (width − 4, height − 4).
  Draw(button, ODS_FOCUS | ODS_DISABLED);
  EXPECT_EQ(At(3, 3), 0x404040u);
  EXPECT_EQ(At(6, 4), 0x404040u);
  EXPECT_EQ(At(4, 5), kNormal);
  EXPECT_EQ(At(7, 3), kNormal);
}

TEST(ImageButtonKinds, StripLayouts) {
  struct Case {
    const char* what;
    KWTCButtonCells cells;
    RECT normal, pushed;
    bool lock;
  };
  for (const Case& c : std::vector<Case>{
           {"mission 5", MissionButtonCells(5), {600, 0, 720, 40}, {600, 80, 720, 120}, false},
           {"mission 2", MissionButtonCells(2), {192, 0, 288, 32}, {192, 64, 288, 96}, false},
           {"sel-map text 44 × 22, cell 7 as 5",
            SelMapTextButton44x22Cells(7),
            {532, 296, 576, 318},
            {532, 162, 576, 184},
            false},
           {"tool 80 × 24, cell 1", ToolButton80x24Cells(1), {80, 0, 160, 24}, {80, 24, 160, 48}, false},
           {"tool 80 × 24, cell 2", ToolButton80x24Cells(2), {280, 0, 360, 24}, {280, 24, 360, 48}, true},
           {"panel 16 44 × 20, cell 7", Panel16Button44x20Cells(7), {44, 88, 88, 108}, {44, 108, 88, 128}, true},
           {"list unit column 4", ListUnitButtonCells(4), {192, 0, 520, 24}, {192, 24, 520, 48}, true},
           {"income", IncomeButtonCells(3), {0, 168, 96, 196}, {96, 168, 192, 196}, false},
       }) {
    SCOPED_TRACE(c.what);
    auto same = [](const RECT& a, const RECT& b) {
      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(c.cells.normal, c.normal));
    EXPECT_TRUE(same(c.cells.pushed, c.pushed));
    EXPECT_EQ(c.cells.lock, c.lock);
    EXPECT_EQ(c.cells.width, c.normal.right - c.normal.left);
  }
  EXPECT_EQ(KWTCComButton24x24::CountLeft(5), 8);
  EXPECT_EQ(KWTCComButton24x24::CountLeft(123), 1);
}
