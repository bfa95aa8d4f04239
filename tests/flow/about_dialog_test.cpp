// The version box opened from the game menu's version command: its caption, size, lines, font, the icon it
// paints and its two ways of closing.
#include "flow/about_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/main_window_menu.h"
#include "screen/program_icon.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace screen_kit;

// Opens the version box and checks it while it is up and after it has gone. RunCommand sends the
// menu's command and runs a callback inside the modal box; the callback ends by pressing OK, so
// the screenshot and window positions needed later are copied into locals before that. Pixel
// checks find the client area in the screenshot from the difference between its screen origin and
// the frame's corner. The close-box test builds the dialog directly and closes it from a timer.
class AboutDialogTest : public popup_testing::PopupTest {};

TEST_F(AboutDialogTest, TheVersionCommandShowsTheTitleVersionAndOkInTheSmallFont) {
  OpenMain();
  struct Line {
    int id;
    const char* text;
    RECT place;
  };
  // A null text leaves the wording open: the loop then checks only place and font, and the notice
  // is tested separately for not being empty.
  const Line lines[] = {
      {KWTCAboutDialog::kTitle, "Halvoran", {48, 8, 356, 22}},
      {KWTCAboutDialog::kVersion, "Version 1.06", {48, 26, 300, 40}},
      {KWTCAboutDialog::kNotice, nullptr, {48, 44, 300, 58}},
      {KWTCAboutDialog::kOk, "OK", {204, 66, 300, 90}},
  };
  HFONT font = popup_testing::FontOf(game(), 14, 400);
  std::unique_ptr<platform::Bitmap> shot;
  RECT frame{};
  POINT origin{};
  const CommandRun run = RunCommand(main->window, kCmdAbout, [&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "バージョン情報");
    const SIZE client = ClientSize(dialog);
    EXPECT_EQ(client.cx, KWTCAboutDialog::kClientWidth);
    EXPECT_EQ(client.cy, KWTCAboutDialog::kClientHeight);
    for (const Line& line : lines) {
      SCOPED_TRACE(line.id);
      HWND item = GetDlgItem(dialog, line.id);
      ASSERT_NE(item, nullptr);
      if (line.text != nullptr) {
        EXPECT_EQ(TextOf(item), line.text);
      }
      EXPECT_TRUE(SameRect(PlaceOf(dialog, line.id), line.place));
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(item, WM_GETFONT, 0, 0)), font);
    }
    EXPECT_FALSE(TextOf(GetDlgItem(dialog, KWTCAboutDialog::kNotice)).empty());
    GetWindowRect(dialog, &frame);
    // The point starts as (0, 0), so the call turns it into the client area's screen position.
    ClientToScreen(dialog, &origin);
    shot = platform::headless::WindowScreenshot(dialog);
    PressItem(dialog, KWTCAboutDialog::kOk);
  });
  ASSERT_TRUE(run.shown);
  EXPECT_FALSE(run.forced) << "OK ends it";
  ASSERT_NE(shot, nullptr);
  // The icon at (8, 8) of the client area: more than one colour where the dialog is otherwise plain.
  const int left = origin.x - frame.left + 8, top = origin.y - frame.top + 8;
  // The plain colour is sampled at client point (44, 44), 4 pixels past the icon's edge and left
  // of the text lines, which start at x 48.
  const std::uint32_t ground = shot->Get(left + 36, top + 36);
  int marked = 0;
  for (int y = top; y < top + 32; ++y) {
    for (int x = left; x < left + 32; ++x) marked += shot->Get(x, y) != ground ? 1 : 0;
  }
  EXPECT_GT(marked, 50);
  EXPECT_TRUE(IsWindowEnabled(main->window)) << "the main window is usable again";
}

// The icon at the top-left is the program's own picture, its magenta transparent, not the generic one.
TEST_F(AboutDialogTest, TheVersionBoxPaintsTheProgramsIconFromItsPicture) {
  std::vector<std::uint32_t> icon;
  std::uint32_t key = 0;
  ASSERT_TRUE(RegisterProgramIcon(icon, key)) << "bmp/program_icon.bmp";
  ASSERT_EQ(icon.size(), 32u * 32u);
  OpenMain();
  std::unique_ptr<platform::Bitmap> shot;
  RECT frame{};
  POINT origin{};
  const CommandRun run = RunCommand(main->window, kCmdAbout, [&](HWND dialog) {
    GetWindowRect(dialog, &frame);
    ClientToScreen(dialog, &origin);
    shot = platform::headless::WindowScreenshot(dialog);
    PressItem(dialog, KWTCAboutDialog::kOk);
  });
  ASSERT_TRUE(run.shown);
  ASSERT_NE(shot, nullptr);
  const int left = origin.x - frame.left + 8, top = origin.y - frame.top + 8;
  const std::uint32_t ground = shot->Get(left + 36, top + 36);
  int different = 0, opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t pixel = icon[static_cast<std::size_t>(y) * 32 + x];
      const std::uint32_t want = pixel == key ? ground : pixel;
      opaque += pixel != key ? 1 : 0;
      different += shot->Get(left + x, top + y) != want ? 1 : 0;
    }
  }
  // Guards the comparison: an all-transparent picture would expect only ground and match a box
  // with no icon.
  EXPECT_GT(opaque, 0);
  EXPECT_EQ(different, 0);
}

TEST_F(AboutDialogTest, TheCloseBoxEndsItWithNothing) {
  OpenMain();
  KWTCAboutDialog dialog(main);
  // The timer must exist before DoModal blocks; its callback is then dispatched by the modal
  // message loop. Ticks that come before the box exists return and leave the timer running.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND shown = FindWindowA(WC_DIALOG, "バージョン情報");
    if (shown == nullptr) return;
    KillTimer(nullptr, id);
    PostMessageA(shown, WM_CLOSE, 0, 0);
  });
  // A value other than 0, so the check below proves that closing wrote the result.
  dialog.result = 5;
  ASSERT_TRUE(dialog.DoModal());
  EXPECT_EQ(dialog.result, 0);
}

}  // namespace
