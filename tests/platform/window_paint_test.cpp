// Windows with pixels: paint order and clipping in the shared store, update regions, dragging by
// HTCAPTION, presses told to the parents, window regions in the compositor, and a screenshot compared with a
// stored picture.
#include "platform/window_paint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/region.h"
#include "platform/scroll_bar.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

using window_testing::UiThread;

namespace {

// Each window paints its whole client area in the colour kept in its user data, and logs its paints.
struct PaintLog {
  // The window procedures add entries on the UI thread while the test body takes them on its own
  // thread, so both methods hold this lock.
  std::mutex mutex;
  std::vector<std::pair<HWND, RECT>> paints;
  void Add(HWND window, RECT rect) {
    std::lock_guard lock(mutex);
    paints.emplace_back(window, rect);
  }
  // Moving the vector into the return value leaves the member empty, so each call hands over the
  // paints since the last one. The result is built before the guard lets go of the mutex.
  std::vector<std::pair<HWND, RECT>> Take() {
    std::lock_guard lock(mutex);
    return std::move(paints);
  }
};

// One log serves every window that paints through ColourProc, whichever test made it. A test that
// wants the paints of one step takes and drops the earlier ones first.
PaintLog& Paints() {
  static PaintLog log;
  return log;
}

// The fill covers the whole client area, whatever the update region is. Any pixel that keeps
// another colour was therefore held back by the clipping of the DC that BeginPaint gives, which is
// what the pixel checks rely on. BeginPaint also validates the update region; without it WM_PAINT
// would keep coming.
LRESULT ColourProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Paints().Add(window, paint.rcPaint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongA(window, GWL_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
  }
  // Claims the erase as done, so no background brush touches the pixels and the colours come from
  // WM_PAINT.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Answers HTCAPTION everywhere in the client area, so the whole window drags.
LRESULT DragAnywhereProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Hits on other parts keep their own result. A press on HTCAPTION arrives as a non-client press,
  // and DefWindowProcA, reached through ColourProc, answers it by starting the move loop.
  if (message == WM_NCHITTEST) {
    LRESULT hit = DefWindowProcA(window, message, wParam, lParam);
    return hit == HTCLIENT ? HTCAPTION : hit;
  }
  return ColourProc(window, message, wParam, lParam);
}

// Takes the edges of the window, not its size: screen coordinates for a top-level window, the
// parent's client coordinates for a child. RECT{10, 10, 60, 60} makes a window 50 pixels wide and
// high.
HWND MakeWindow(LPCSTR className, HWND parent, DWORD style, RECT rect, COLORREF colour, DWORD exStyle = 0) {
  HWND window = CreateWindowExA(exStyle, className, "", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
  // The user data is zero until this call, so a paint before it would come out black. The tests
  // call this inside ui.Run, on the thread that will later handle the WM_PAINT.
  SetWindowLongA(window, GWL_USERDATA, static_cast<LONG_PTR>(colour));
  return window;
}

COLORREF DesktopPixel(const platform::Bitmap& desktop, int x, int y) { return platform::ColorrefOf(desktop.Get(x, y)); }

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0);

}  // namespace

TEST(WindowPaint, ParentsPaintBeforeChildrenAndChildrenClipEachOther) {
  window_testing::ScopedClass windowClass(ColourProc);
  UiThread ui;
  HWND top = nullptr, child = nullptr, lower = nullptr, upper = nullptr;
  ui.Run([&] {
    top = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}, kRed);
    child = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, kBlue);
    // Two overlapping siblings: the lower one, made first, must not paint over the upper one.
    lower =
        MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{100, 10, 180, 90}, kGreen);
    upper =
        MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{140, 50, 190, 140}, kYellow);
    // Sets the z-order outright, so the overlap does not depend on where creation puts a new
    // sibling.
    SetWindowPos(lower, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  // Run returns once the windows are made, but their WM_PAINT messages are handled as the UI
  // thread goes on pumping. The log and the screen can be judged after it has come to rest.
  ASSERT_TRUE(platform::headless::WaitIdle());
  std::vector<HWND> order;
  for (auto& [window, rect] : Paints().Take()) order.push_back(window);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), top);
  // The top window has no WS_CLIPCHILDREN, so its red fill runs over the child's area. The child
  // must paint after it, and once is enough.
  EXPECT_EQ(std::count(order.begin(), order.end(), child), 1);

  auto desktop = platform::headless::Screenshot();
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  // The child covers 10 to 60 in the parent's client area, which is 110 to 160 on the screen. The
  // right and bottom edges are exclusive, so 159 is still blue and 160 is red again. The point 99,
  // 99 lies just outside the top window.
  for (const Probe& p : std::vector<Probe>{{105, 105, kRed},
                                           {115, 115, kBlue},
                                           {159, 159, kBlue},
                                           {160, 160, kRed},
                                           {205, 115, kGreen},
                                           {245, 155, kYellow},  // the overlap shows the upper sibling
                                           {295, 245, kRed},
                                           {99, 99, platform::ColorrefOf(platform::kDesktopColour)}}) {
    EXPECT_EQ(DesktopPixel(*desktop, p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  // A window can be destroyed only by the thread that made it, and its children go with it.
  ui.Run([&] { DestroyWindow(top); });
}

TEST(WindowPaint, OnlyInvalidWindowsGetPaintAndOnlyForTheirInvalidPart) {
  window_testing::ScopedClass windowClass(ColourProc);
  UiThread ui;
  HWND top = nullptr, left = nullptr, right = nullptr;
  ui.Run([&] {
    top = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 100}, kRed);
    left = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, kBlue);
    right = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, kGreen);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // Drops the first paints of the three windows, so that what is counted below comes from the
  // InvalidateRect alone.
  Paints().Take();

  // In the client coordinates of the right child, as is the rcPaint it is compared with.
  RECT part{10, 20, 30, 40};
  ui.Run([&] { InvalidateRect(right, &part, FALSE); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  std::vector<std::pair<HWND, RECT>> paints = Paints().Take();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].first, right);
  EXPECT_TRUE(EqualRect(&paints[0].second, &part));
  // With a null rectangle GetUpdateRect just tells whether an update region is left; the paint has
  // to have emptied it.
  EXPECT_FALSE(GetUpdateRect(right, nullptr, FALSE));

  // Moving a top-level window repaints nothing: the compositor moves its store.
  ui.Run([&] { SetWindowPos(top, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_TRUE(Paints().Take().empty());
  auto desktop = platform::headless::Screenshot();
  // The window now starts at 300, 200, so this point is 50, 50 in its client area, inside the left
  // child. The next one is 150, 50, inside the right child.
  EXPECT_EQ(DesktopPixel(*desktop, 350, 250), kBlue);
  EXPECT_EQ(DesktopPixel(*desktop, 450, 250), kGreen);

  // Hiding a child uncovers its parent, which alone paints the uncovered part.
  ui.Run([&] { ShowWindow(left, SW_HIDE); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  paints = Paints().Take();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].first, top);
  // The left child's old place in the parent's client coordinates. The right half must stay out of
  // the update rectangle, since the right child still covers it.
  RECT uncovered{0, 0, 100, 100};
  EXPECT_TRUE(EqualRect(&paints[0].second, &uncovered));
  EXPECT_EQ(DesktopPixel(*platform::headless::Screenshot(), 350, 250), kRed);
  ui.Run([&] { DestroyWindow(top); });
}

// The window below fills its parent's client area, and the parent clips its children. The parent's
// own paint cannot fill the place the palette leaves, so the sibling has to get the update.
TEST(WindowPaint, AMovedChildUncoversTheSiblingBelowItUnderAClippingParent) {
  window_testing::ScopedClass windowClass(ColourProc);
  UiThread ui;
  HWND top = nullptr, below = nullptr, moving = nullptr;
  ui.Run([&] {
    top = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 300, 200}, kRed);
    // A sibling with scroll bars under a palette that clips it, as the map and the tool window are.
    below = MakeWindow(windowClass.Name(), top,
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                       RECT{0, 0, 300, 200}, kBlue);
    moving = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{10, 10, 60, 60}, kGreen);
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  ASSERT_EQ(DesktopPixel(*platform::headless::Screenshot(), 30, 30), kGreen);
  // The vertical bar runs along the right edge, and x 295 lies within it. Its colour is read from
  // the screen before anything moves and compared at the end; it must differ from blue, or the
  // later check could not tell the bar from the client area.
  COLORREF scrollBar = DesktopPixel(*platform::headless::Screenshot(), 295, 100);
  ASSERT_NE(scrollBar, kBlue);
  Paints().Take();

  // Over the vertical scroll bar and back off it, then to the middle: nothing of the palette stays behind.
  ui.Run([&] { SetWindowPos(moving, nullptr, 260, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // The palette keeps its size of 50 by 50. At 260, 80 it covered the probe points 270, 100 and
  // 295, 100; at 100, 60 it is clear of both and covers 120, 80.
  ui.Run([&] { SetWindowPos(moving, nullptr, 100, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // One paint of the sibling is enough, since the uncovered parts may come in one update or in
  // several.
  bool belowPainted = false;
  for (auto& [window, rect] : Paints().Take()) belowPainted = belowPainted || window == below;
  EXPECT_TRUE(belowPainted);
  auto desktop = platform::headless::Screenshot();
  EXPECT_EQ(DesktopPixel(*desktop, 30, 30), kBlue);    // its first place
  EXPECT_EQ(DesktopPixel(*desktop, 270, 100), kBlue);  // the place between
  // The bar is outside the client area, so a WM_PAINT alone does not bring it back: the non-client
  // part has to be drawn again too.
  EXPECT_EQ(DesktopPixel(*desktop, 295, 100), scrollBar);
  EXPECT_EQ(DesktopPixel(*desktop, 120, 80), kGreen);
  ui.Run([&] { DestroyWindow(top); });
}

TEST(WindowPaint, AClosedChildUncoversAShapedSiblingAndWhatShowsBesideItsShape) {
  struct Case {
    const char* name;
    void (*close)(HWND);
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case. Both ways
  // of closing must uncover the same pixels.
  for (const Case& c : {Case{"hidden", [](HWND window) { ShowWindow(window, SW_HIDE); }},
                        Case{"destroyed", [](HWND window) { DestroyWindow(window); }}}) {
    SCOPED_TRACE(c.name);
    window_testing::ScopedClass windowClass(ColourProc);
    UiThread ui;
    HWND top = nullptr, below = nullptr, shaped = nullptr, over = nullptr;
    ui.Run([&] {
      top =
          MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 300, 200}, kRed);
      // The map, the tool window with its top-left corner cut away by its region, the think window over both.
      below = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         RECT{0, 0, 300, 200}, kBlue);
      shaped = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          RECT{100, 50, 200, 150}, kGreen);
      // Window regions are in the window's own coordinates. The two rectangles together leave out
      // the square from 0, 0 to 20, 20, which is 100, 50 to 120, 70 on the screen.
      HRGN shape = CreateRectRgn(20, 0, 100, 100);
      HRGN side = CreateRectRgn(0, 20, 20, 100);
      CombineRgn(shape, shape, side, RGN_OR);
      DeleteObject(side);
      // The window owns the region from here on, so shape must not be deleted or used again. The
      // helper region side was merely read by CombineRgn and is deleted above.
      SetWindowRgn(shaped, shape, TRUE);
      over =
          MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{60, 20, 140, 80}, kYellow);
      // These two calls fix the order from bottom to top as below, shaped, over.
      SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    });
    ASSERT_TRUE(platform::headless::WaitIdle());
    // Makes sure the top sibling really covers the cut corner first; otherwise the blue found
    // there later would prove nothing.
    ASSERT_EQ(DesktopPixel(*platform::headless::Screenshot(), 110, 55), kYellow);
    ui.Run([&] { c.close(over); });
    ASSERT_TRUE(platform::headless::WaitIdle());
    auto desktop = platform::headless::Screenshot();
    // The point is 10, 5 in the shaped window, in the cut square, so clipping siblings by their
    // rectangles instead of their regions would leave it unpainted. The next point is 30, 10,
    // inside the shape.
    EXPECT_EQ(DesktopPixel(*desktop, 110, 55), kBlue);   // the cut corner shows the window below
    EXPECT_EQ(DesktopPixel(*desktop, 130, 60), kGreen);  // inside the shape
    EXPECT_EQ(DesktopPixel(*desktop, 70, 30), kBlue);    // beside the shaped window
    ui.Run([&] { DestroyWindow(top); });
  }
}

// Nothing moves or closes here. The change of region by itself has to give the sibling below an
// update for the strips that the shaped window no longer covers.
TEST(WindowPaint, ANewRegionShowsTheSiblingBelowWhereItCutsUnderAClippingParent) {
  window_testing::ScopedClass windowClass(ColourProc);
  UiThread ui;
  HWND top = nullptr, below = nullptr, shaped = nullptr;
  ui.Run([&] {
    top = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 300, 200}, kRed);
    below = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 300, 200}, kBlue);
    shaped =
        MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{100, 50, 200, 150}, kGreen);
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  ASSERT_EQ(DesktopPixel(*platform::headless::Screenshot(), 110, 60), kGreen);
  // Keeps the part from 20, 20 to 100, 100 of the window. The probe at 110, 60 is 10, 10 in the
  // window and falls outside it; the one at 130, 80 is 30, 30 and stays inside. The window takes
  // over the new region.
  ui.Run([&] { SetWindowRgn(shaped, CreateRectRgn(20, 20, 100, 100), TRUE); });
  ASSERT_TRUE(platform::headless::WaitIdle());
  auto desktop = platform::headless::Screenshot();
  EXPECT_EQ(DesktopPixel(*desktop, 110, 60), kBlue);
  EXPECT_EQ(DesktopPixel(*desktop, 130, 80), kGreen);
  ui.Run([&] { DestroyWindow(top); });
}

// The title loop shrinks the main window to nothing and grows it again: its children, which keep their size,
// must paint again where the grown window shows them, whether the window clips them or not.
TEST(WindowPaint, AWindowGrownFromNothingRepaintsTheChildrenItShowsAgain) {
  window_testing::ScopedClass windowClass(ColourProc);
  for (DWORD clip : {DWORD{WS_CLIPCHILDREN}, DWORD{0}}) {
    UiThread ui;
    HWND top = nullptr, child = nullptr, grandchild = nullptr;
    ui.Run([&] {
      top = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE | WS_CAPTION | clip, RECT{0, 0, 300, 200},
                       kRed);
      child = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 120, 150}, kBlue);
      grandchild = MakeWindow(windowClass.Name(), child, WS_CHILD | WS_VISIBLE, RECT{20, 100, 60, 140}, kGreen);
    });
    ASSERT_TRUE(platform::headless::WaitIdle());
    // The caption shifts the client area away from the window's corner, so the probe points are
    // converted rather than worked out by hand. They are taken before the shrinking and still hold
    // afterwards, because the window returns to the same place and size.
    POINT childAt{10, 10}, grandchildAt{10, 10};
    ClientToScreen(child, &childAt);
    ClientToScreen(grandchild, &grandchildAt);
    ASSERT_EQ(DesktopPixel(*platform::headless::Screenshot(), childAt.x, childAt.y), kBlue);
    ui.Run([&] { MoveWindow(top, -100, -100, 0, 0, TRUE); });
    ASSERT_TRUE(platform::headless::WaitIdle());
    ui.Run([&] { MoveWindow(top, 0, 0, 300, 200, TRUE); });
    ASSERT_TRUE(platform::headless::WaitIdle());
    auto desktop = platform::headless::Screenshot();
    EXPECT_EQ(DesktopPixel(*desktop, childAt.x, childAt.y), kBlue) << clip;
    EXPECT_EQ(DesktopPixel(*desktop, grandchildAt.x, grandchildAt.y), kGreen) << clip;
    // Lies to the right of the child, which is 120 wide, so here the parent itself must have
    // painted again.
    EXPECT_EQ(DesktopPixel(*desktop, 200, 100), kRed) << clip;
    ui.Run([&] { DestroyWindow(top); });
  }
}

TEST(WindowPaint, ACaptionlessWindowDragsByAClickAnywhere) {
  window_testing::ScopedClass windowClass(DragAnywhereProc);
  UiThread ui;
  HWND window = nullptr;
  std::vector<UINT> seen;
  ui.Run([&] {
    window = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE, RECT{50, 60, 150, 140}, kRed);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  platform::InjectMouseMove(100, 100);
  platform::InjectMouseButton(VK_LBUTTON, true);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(GetCapture(), window);  // the move loop runs
  platform::InjectMouseMove(130, 90);
  ASSERT_TRUE(platform::headless::WaitIdle());
  // From the press at 100, 100 to the release at 140, 120 the pointer goes 40 right and 20 down.
  // The window follows from 50, 60 to 90, 80; the stop at 130, 90 between them must not add to
  // that.
  platform::InjectMouseMove(140, 120);
  platform::InjectMouseButton(VK_LBUTTON, false);
  ASSERT_TRUE(platform::headless::WaitIdle());
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 90);
  EXPECT_EQ(rect.top, 80);
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(GetCapture(), nullptr);
  // Inside the new rectangle, which ends at 190, 160, and outside the old one, which ended at 150,
  // 140: the pixels moved along with the window.
  EXPECT_EQ(DesktopPixel(*platform::headless::Screenshot(), 185, 155), kRed);
  ui.Run([&] { DestroyWindow(window); });
}

// A click as a pointer tool sends it, the release right behind the press, on the window itself and on a
// disabled child (whose presses go to the window): the drag ends with the release, and a later move of the
// pointer leaves the window where it is.
TEST(WindowPaint, AQuickClickEndsTheDragItStarts) {
  window_testing::ScopedClass windowClass(DragAnywhereProc);
  UiThread ui;
  HWND window = nullptr;
  ui.Run([&] {
    window = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE, RECT{50, 60, 150, 140}, kRed);
    HWND button = MakeWindow(windowClass.Name(), window, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 30}, kBlue);
    EnableWindow(button, FALSE);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  // The button covers 60, 70 to 100, 90 on the screen. The first point hits the window itself, the
  // second the disabled button.
  for (POINT click : {POINT{120, 120}, POINT{80, 80}}) {
    SCOPED_TRACE(click.x);
    platform::InjectClick(click.x, click.y, VK_LBUTTON);
    ASSERT_TRUE(platform::headless::WaitIdle());
    EXPECT_EQ(GetCapture(), nullptr);
    // A drag still running would carry the window along by 40, 30, and its left edge would be at
    // 90 instead of 50.
    platform::InjectMouseMove(click.x + 40, click.y + 30);
    ASSERT_TRUE(platform::headless::WaitIdle());
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 60);
  }
  ui.Run([&] { DestroyWindow(window); });
}

// A quick click on a scroll bar's arrow: one line, and the bar lets go with the release.
TEST(WindowPaint, AQuickClickOnAScrollArrowScrollsOneLine) {
  // Static, so that the window procedure can count without capturing anything, and atomic, since
  // the UI thread counts while the test thread reads.
  static std::atomic<int> lines{0};
  static std::atomic<int> ends{0};
  window_testing::ScopedClass windowClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so this matches a step to the right on the
    // horizontal bar.
    if (message == WM_HSCROLL && LOWORD(wParam) == SB_LINEDOWN) lines++;
    if (message == WM_HSCROLL && LOWORD(wParam) == SB_ENDSCROLL) ends++;
    return DefWindowProcA(window, message, wParam, lParam);
  });
  UiThread ui;
  HWND window = ui.Run([&] {
    HWND made =
        MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE | WS_HSCROLL, RECT{50, 60, 350, 260}, kRed);
    SetScrollRange(made, SB_HORZ, 0, 100, TRUE);
    return made;
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  for (int click = 1; click <= 3; ++click) {
    // The popup has no border and no vertical bar, so the right arrow sits in the bottom right
    // corner. Half a bar width in from both edges is its middle.
    platform::InjectClick(350 - platform::kScrollBarWidth / 2, 260 - platform::kScrollBarWidth / 2);
    ASSERT_TRUE(platform::headless::WaitIdle());
    EXPECT_EQ(GetCapture(), nullptr);
    // The counts run on over the three clicks. A repeat of the arrow after the release would put
    // lines ahead of click, and a bar that did not let go would leave ends behind.
    EXPECT_EQ(lines.load(), click);
    EXPECT_EQ(ends.load(), click);
  }
  ui.Run([&] { DestroyWindow(window); });
}

TEST(WindowPaint, APressOnAChildTellsEveryAncestorUnlessOneOptsOut) {
  struct Notice {
    HWND window;
    WPARAM wParam;
    LPARAM lParam;
    // Lets EXPECT_EQ compare whole vectors of notices, the order of the windows included.
    bool operator==(const Notice&) const = default;
  };
  static std::mutex lock;
  static std::vector<Notice> notices;
  window_testing::ScopedClass windowClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_PARENTNOTIFY) {
      std::lock_guard hold(lock);
      notices.push_back({window, wParam, lParam});
    }
    return ColourProc(window, message, wParam, lParam);
  });
  UiThread ui;
  HWND top = nullptr, middle = nullptr, child = nullptr, quiet = nullptr;
  ui.Run([&] {
    top = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}, kRed);
    middle = MakeWindow(windowClass.Name(), top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, kBlue);
    child = MakeWindow(windowClass.Name(), middle, WS_CHILD | WS_VISIBLE, RECT{5, 5, 45, 45}, kGreen);
    quiet = MakeWindow(windowClass.Name(), middle, WS_CHILD | WS_VISIBLE, RECT{50, 5, 90, 45}, kYellow,
                       WS_EX_NOPARENTNOTIFY);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  auto take = [] {
    std::lock_guard hold(lock);
    return std::move(notices);
  };
  // Creating a child also sends WM_PARENTNOTIFY to its parents, so the notices from the setup are
  // dropped first.
  take();
  platform::InjectClick(120, 120, VK_RBUTTON);  // (5, 5) in the child, (10, 10) in the middle window
  ASSERT_TRUE(platform::headless::WaitIdle());
  // The nearest parent is told first, then the one above it, each with the point in its own client
  // coordinates. The screen point 120, 120 is 20, 20 in the top window and, as the middle one
  // starts at 10, 10, it is 10, 10 there.
  EXPECT_EQ(take(), (std::vector<Notice>{{middle, WM_RBUTTONDOWN, MAKELPARAM(10, 10)},
                                         {top, WM_RBUTTONDOWN, MAKELPARAM(20, 20)}}));
  // This is 60, 10 in the middle window, inside the quiet child. Its WS_EX_NOPARENTNOTIFY keeps
  // the notice from the middle window and from the top one as well.
  platform::InjectClick(170, 120);  // the child that opts out
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_TRUE(take().empty());
  // In the top window this is 150, 130, beyond the middle window's edge at 110. The window pressed
  // has no parent to tell.
  platform::InjectClick(250, 230);  // the top-level window itself
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_TRUE(take().empty());
  ui.Run([&] { DestroyWindow(top); });
}

TEST(WindowPaint, DisabledWindowsTakeNoClicksAndRegionsShowTheWindowBelow) {
  std::atomic<int> clicks{0};
  // The window procedure cannot capture the local counter, so it goes through this pointer, set
  // before the first window exists. The counter is local to the test, so both windows must be gone
  // before it returns.
  static std::atomic<int>* counter = nullptr;
  counter = &clicks;
  window_testing::ScopedClass windowClass([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_LBUTTONDOWN) ++*counter;
    return ColourProc(window, message, wParam, lParam);
  });
  UiThread ui;
  HWND below = nullptr, above = nullptr;
  ui.Run([&] {
    below = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, kBlue);
    above = MakeWindow(windowClass.Name(), nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, kRed);
    // A checkerboard of 10-pixel squares.
    std::vector<RECT> squares;
    for (int y = 0; y < 10; ++y) {
      // Even rows start at column 0 and odd rows at column 1, which gives five squares in each row
      // and 50 in total.
      for (int x = (y % 2); x < 10; x += 2) squares.push_back(RECT{x * 10, y * 10, x * 10 + 10, y * 10 + 10});
    }
    // ExtCreateRegion wants one block with the header and the rectangles right behind it, so the
    // buffer is sized for both.
    std::vector<char> data(sizeof(RGNDATAHEADER) + squares.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(squares.size()), 0, RECT{}};
    std::memcpy(header->Buffer, squares.data(), squares.size() * sizeof(RECT));
    SetWindowRgn(above, ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header), FALSE);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  auto desktop = platform::headless::Screenshot();
  // The point 5, 5 is in column 0 of row 0, which the region keeps; 15, 5 is in column 1 of row 0,
  // a hole; 15, 15 is in column 1 of row 1, kept again.
  EXPECT_EQ(DesktopPixel(*desktop, 5, 5), kRed);
  EXPECT_EQ(DesktopPixel(*desktop, 15, 5), kBlue);
  EXPECT_EQ(DesktopPixel(*desktop, 15, 15), kRed);
  EXPECT_EQ(WindowFromPoint(POINT{15, 5}), below);  // a hole lets the point through

  platform::InjectClick(5, 5);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(clicks.load(), 1);
  // Both windows share the counter, so an unchanged count shows two things: the disabled window
  // gets no press, and the press does not fall through to the enabled window below it.
  ui.Run([&] { EnableWindow(above, FALSE); });
  platform::InjectClick(5, 5);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(clicks.load(), 1);
  ui.Run([&] {
    DestroyWindow(above);
    DestroyWindow(below);
  });
}

namespace {

// A probe window: flat-coloured shapes, lines and Japanese text, drawn the same way every time.
LRESULT ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH blue = CreateSolidBrush(RGB(0, 64, 192));
  HGDIOBJ oldBrush = SelectObject(dc, blue);
  Rectangle(dc, 10, 10, 60, 40);
  Ellipse(dc, 70, 10, 120, 40);
  POINT triangle[3] = {{130, 40}, {155, 10}, {180, 40}};
  Polygon(dc, triangle, 3);
  // A brush must not be deleted while it is selected into a DC, so the old one goes back first.
  // The font below is handled the same way.
  SelectObject(dc, oldBrush);
  DeleteObject(blue);
  MoveToEx(dc, 10, 50, nullptr);
  LineTo(dc, 180, 60);
  std::string face = std::string("ＭＳ ゴシック");
  // A negative height asks for characters 16 pixels high, not for a line cell of 16 that includes
  // the internal leading.
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, face.c_str());
  HGDIOBJ oldFont = SelectObject(dc, font);
  // Leaves the white between the strokes as it was instead of filling a box in the background
  // colour behind the text.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(128, 0, 0));
  std::string text = std::string("部隊表 12ab");
  // TextOutA takes its length in bytes, not in characters, and the Japanese characters take more
  // than one byte each; size gives the bytes.
  TextOutA(dc, 10, 66, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, oldFont);
  DeleteObject(font);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

TEST(WindowPaint, AProbeWindowMatchesItsStoredScreenshot) {
  window_testing::ScopedClass windowClass(ProbeProc);
  UiThread ui;
  HWND window = nullptr;
  std::string title = std::string("兵器一覧");
  ui.Run([&] {
    // MakeWindow passes an empty title, so this window is created directly. It does without the
    // colour in the user data, which ProbeProc does not read.
    window = CreateWindowExA(0, windowClass.Name(), title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             20, 20, 200, 120, nullptr, nullptr, nullptr, nullptr);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  window_testing::ExpectStoredScreenshot(window, "probe_window");
  ui.Run([&] { DestroyWindow(window); });
}
