// Palettes, window enumeration, accelerator and icon resources, and the cursor the windows choose.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/backend/headless/headless_display.h"
#include "platform/controls.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_palette.h"
#include "platform/message_queue.h"
#include "platform/window_enum.h"
#include "platform/window_input.h"
#include "platform/window_paint.h"
#include "tests/platform/window_test_helpers.h"
#include "tests/support/ui_thread.h"

using window_testing::ScopedClass;

namespace {

TEST(Palettes, ALogicalPaletteKeepsItsEntriesAndTheSystemPaletteHoldsTheStaticColours) {
  // LOGPALETTE declares room for a single entry, so the other three lie directly behind it in
  // memory, and the count of 4 in the header covers both parts.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[3];
  } logical{{0x300, 4, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}}};
  HPALETTE palette = CreatePalette(&logical.header);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(GetObjectType(palette), OBJ_PAL);
  PALETTEENTRY read[8] = {};
  // Reading starts at entry 1, so of the 8 asked for only entries 1 to 3 exist, and read[0] is the
  // palette's second colour, (40, 50, 60).
  EXPECT_EQ(GetPaletteEntries(palette, 1, 8, read), 3u);  // only what is there
  EXPECT_EQ(read[0].peBlue, 60);
  EXPECT_EQ(GetPaletteEntries(palette, 9, 1, read), 0u);
  // Entry 2, pure red, differs from this colour by only 5, 10 and 10.
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(250, 10, 10)), 2u);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(SelectPalette(screen, palette, FALSE), palette);
  EXPECT_EQ(RealizePalette(screen), 0u);  // nothing to map on a true-colour screen

  PALETTEENTRY system[256] = {};
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, system), 256u);
  EXPECT_EQ(GetDeviceCaps(screen, NUMRESERVED), 20);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(system[1].peRed, 128);
  EXPECT_EQ(system[9].peBlue, 240);
  // The 20 reserved colours lie ten at each end, at 0 to 9 and 246 to 255. Entries 10 and 245 are
  // the outermost free ones and must be black in the components read.
  EXPECT_EQ(system[10].peRed + system[245].peGreen, 0);  // the free entries
  EXPECT_EQ(system[249].peRed, 255);
  EXPECT_EQ(system[255].peBlue, 255);
  // Only entries 250 to 255 remain from this start, so 6 are answered instead of 20.
  EXPECT_EQ(GetSystemPaletteEntries(screen, 250, 20, system), 6u);
  ReleaseDC(nullptr, screen);

  logical.header.palNumEntries = 0;
  EXPECT_EQ(CreatePalette(&logical.header), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  EXPECT_TRUE(DeleteObject(palette));
}

// The LPARAM carries the address of the caller's vector, which must live until the enumeration
// returns. TRUE asks for the next window.
BOOL Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Answers FALSE once two windows are in the list, which ends the enumeration early.
BOOL StopAtSecond(HWND window, LPARAM list) {
  auto* seen = reinterpret_cast<std::vector<HWND>*>(list);
  seen->push_back(window);
  return seen->size() < 2;
}

TEST(WindowEnumeration, ChildrenComeDepthFirstAndTopLevelWindowsInZOrder) {
  ScopedClass windowClass;
  HWND first = windowClass.Create();
  HWND second = windowClass.Create();  // made later: above the first
  HWND child = windowClass.Create(first, WS_CHILD, "", 1);
  HWND grandchild = windowClass.Create(child, WS_CHILD, "", 2);
  HWND sibling = windowClass.Create(first, WS_CHILD, "", 3);  // above the first child

  std::vector<HWND> children;
  EXPECT_TRUE(EnumChildWindows(first, Collect, reinterpret_cast<LPARAM>(&children)));
  // The sibling comes first because it was made last and lies on top. The grandchild follows
  // directly after its own parent, before any further child of first would come.
  EXPECT_EQ(children, (std::vector<HWND>{sibling, child, grandchild}));

  std::vector<HWND> tops;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&tops));
  // Gives the window's position in the list, or the list's size if it is absent, so a missing
  // second window would also fail the comparison below.
  auto at = [&](HWND window) { return std::find(tops.begin(), tops.end(), window) - tops.begin(); };
  EXPECT_LT(at(second), at(first));
  EXPECT_EQ(std::count(tops.begin(), tops.end(), child), 0);

  std::vector<HWND> stopped;
  // An enumeration stopped by its callback answers FALSE, and the third descendant is never
  // visited.
  EXPECT_FALSE(EnumChildWindows(first, StopAtSecond, reinterpret_cast<LPARAM>(&stopped)));
  EXPECT_EQ(stopped.size(), 2u);
  DestroyWindow(second);
  DestroyWindow(first);
}

TEST(Resources, AcceleratorTablesLoadByNumberOrNameAsOneHandle) {
  const ACCEL keys[] = {{FVIRTKEY | FNOINVERT, VK_F1, 40032}, {FVIRTKEY | FNOINVERT, VK_F12, 40040}};
  ASSERT_TRUE(platform::RegisterAcceleratorResource(MAKEINTRESOURCEA(130), keys, 2));
  ASSERT_TRUE(platform::RegisterAcceleratorResource("MainKeys", keys, 1));
  EXPECT_FALSE(platform::RegisterAcceleratorResource("Empty", keys, 0));
  HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130));
  ASSERT_NE(table, nullptr);
  // Loading the same table again gives the same handle, not a copy.
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130)), table);
  // Registered as "MainKeys": names are found without regard to case.
  EXPECT_NE(LoadAcceleratorsA(nullptr, "mainkeys"), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(131)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);

  // The loaded table translates F12 into its command for a window.
  ScopedClass windowClass;
  HWND window = windowClass.Create(nullptr, WS_VISIBLE);
  // The message is built by hand and handed straight to the translator, so no keyboard input or
  // queue is involved. F12 is the table's second entry, which shows that both were registered.
  MSG key{window, WM_KEYDOWN, VK_F12, 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateAcceleratorA(window, table, &key));
  DestroyWindow(window);

  DestroyAcceleratorTable(table);  // a program that destroys it gets a new one on the next load
  EXPECT_NE(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130)), nullptr);
  // Registered resources outlive the windows and handles made here, so they are cleared to keep
  // them out of other tests.
  platform::ClearResources();
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130)), nullptr);
}

TEST(Resources, SystemIconsAndCursorsLoadByIdAndNothingElseDoes) {
  // The handle of a system icon is its id itself, cast to the handle type.
  EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), reinterpret_cast<HICON>(const_cast<char*>(IDI_APPLICATION)));
  EXPECT_EQ(LoadIconA(nullptr, "APPICON"), nullptr);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, IDC_SIZEWE), nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, "arrow.cur"), nullptr);
  EXPECT_TRUE(DestroyIcon(LoadIconA(nullptr, IDI_HAND)));

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen, not the memory DC: a fresh memory DC holds a monochrome bitmap, and
  // a picture made to match that could not show the dark blue checked below.
  HBITMAP picture = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  EXPECT_TRUE(DrawIcon(dc, 0, 0, LoadIconA(nullptr, IDI_APPLICATION)));
  EXPECT_EQ(GetPixel(dc, 10, 5), RGB(0, 0, 128));  // the caption of the little window
  EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
  // A bitmap must not be deleted while it is selected into a DC, so the original one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
}

TEST(Cursors, TheMouseOverAWindowSetsItsClassCursorUnlessTheParentDecides) {
  // The windows are made, and at the end destroyed, on this object's thread, since a window may be
  // destroyed only by the thread that created it. The test thread merely injects the mouse moves
  // and asks for the cursor.
  window_testing::UiThread ui;
  HWND edit = ui.Run([] {
    // Without SS_NOTIFY a Static control lets mouse hits pass through it. It sits at the screen's
    // origin, so its children's coordinates are screen coordinates too: (20, 15) falls in the edit
    // field, (20, 65) in the button.
    HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 60, 80, 20, parent, nullptr, nullptr, nullptr);
    return CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, parent, nullptr, nullptr, nullptr);
  });
  ASSERT_TRUE(platform::headless::WaitIdle());
  platform::InjectMouseMove(20, 15);
  // The cursor changes only when the window's thread has handled the move, so the test waits for
  // that before it looks.
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
  platform::InjectMouseMove(20, 65);
  ASSERT_TRUE(platform::headless::WaitIdle());
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
  ui.Run([&] { return DestroyWindow(GetParent(edit)); });
}

}  // namespace
