// The application palette from the palette picture, the frame window's icon and the accelerator resource.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/app_core.h"
#include "lib/window.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/lib/test_app.h"

namespace {

// A palette picture: its headers, then as many colour-table bytes as asked (red = index, blue = 255 - index).
std::string WritePicture(const char* name, std::size_t colourBytes) {
  std::string path = testing::TempDir() + name;
  // The 14-byte file header and the 40-byte info header stay zero apart from the signature, so the
  // colour table starts at byte 54.
  std::vector<unsigned char> bytes(54, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  for (std::size_t i = 0; i < colourBytes; ++i) {
    // Four bytes make one entry, in the order blue, green, red, spare. Table bytes 400 to 403
    // belong to index 100 and hold 155, 7, 100 and 7.
    std::size_t index = i / 4;
    switch (i % 4) {
      case 0:
        bytes.push_back(static_cast<unsigned char>(255 - index));
        break;
      case 2:
        bytes.push_back(static_cast<unsigned char>(index));
        break;
      default:
        bytes.push_back(7);
        break;
    }
  }
  // Binary mode matters: in text mode Windows would write the byte 10 as two bytes and shift the
  // rest of the table.
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

PALETTEENTRY Entry(int index) {
  PALETTEENTRY entry{};
  // The entry starts zeroed, so an index the palette does not hold reads as black without flags.
  GetPaletteEntries(tqCApp::GetPalette(), static_cast<UINT>(index), 1, &entry);
  return entry;
}

TEST(ApplicationPalette, ReservedEntriesAreTheSystemColoursAndTheRestComeFromThePicture) {
  tqCApp& app = lib_testing::App();
  app.InitPalette(WritePicture("halvoran_pal.bmp", 1024).c_str());
  EXPECT_EQ(tqCApp::GetPaletteMode(), 0);  // a true-colour screen
  EXPECT_EQ(app.reservedColours, 20);
  ASSERT_NE(tqCApp::GetPalette(), nullptr);
  EXPECT_EQ(Entry(9).peBlue, 240);   // a static colour
  EXPECT_EQ(Entry(255).peRed, 255);  // white
  EXPECT_EQ(Entry(10).peRed, 10);    // the picture's own
  // Entries 10 and 245 are the outermost ones taken from the picture, with ten reserved at either
  // end; blue here is 255 - 245 = 10.
  EXPECT_EQ(Entry(245).peBlue, 10);
  EXPECT_EQ(Entry(100).peGreen, 7);
  // The picture's fourth byte was 7, but it must not reach the palette flags.
  EXPECT_EQ(Entry(100).peFlags, 0);
  EXPECT_EQ(tqCApp::GetPaletteEntries()[100].peRed, 100);

  // A picture that ends inside its colour table leaves the colours it does not reach black.
  app.InitPalette(WritePicture("halvoran_short_pal.bmp", 4 * 50).c_str());
  // 200 bytes hold entries 0 to 49. The first picture had put red 50 into entry 50, so black there
  // also shows that nothing is carried over.
  EXPECT_EQ(Entry(49).peRed, 49);
  EXPECT_EQ(Entry(50).peRed + Entry(50).peGreen + Entry(50).peBlue, 0);
}

TEST(ApplicationPalette, AMissingPictureIsReportedAndLeavesThePictureColoursBlack) {
  tqCApp& app = lib_testing::App();
  // Static storage lets the lambda below reach the list without a capture.
  static std::vector<std::string> boxes;
  boxes.clear();
  platform::SetMessageBoxHandler([](HWND, const char* text, const char* caption, UINT) {
    boxes.push_back(std::string(caption != nullptr ? caption : "") + "|" + (text != nullptr ? text : ""));
    return IDOK;
  });
  std::string missing = testing::TempDir() + "halvoran_no_such_pal.bmp";
  app.InitPalette(missing.c_str());
  // The handler goes before the assertions, because a failed ASSERT leaves the test at once and
  // would keep it set for later tests.
  platform::SetMessageBoxHandler(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("ファイルのオープンに失敗しました"), std::string::npos);
  EXPECT_EQ(Entry(128).peRed + Entry(128).peGreen + Entry(128).peBlue, 0);
  EXPECT_EQ(Entry(1).peRed, 128);  // the reserved part is still there
}

TEST(ApplicationResources, TheAcceleratorTableLoadsFromTheResourcesAndTheFrameHasTheApplicationIcon) {
  tqCApp& app = lib_testing::App();
  const ACCEL keys[] = {{FVIRTKEY | FNOINVERT, VK_F7, 40030}};
  ASSERT_TRUE(platform::RegisterAcceleratorResource(MAKEINTRESOURCEA(130), keys, 1));
  app.LoadAccelerators(MAKEINTRESOURCEA(130));
  EXPECT_NE(app.accelerators, nullptr);
  // No table is registered under 131, and the failed load must replace the earlier handle with
  // null.
  app.LoadAccelerators(MAKEINTRESOURCEA(131));
  EXPECT_EQ(app.accelerators, nullptr);
  platform::ClearResources();

  {
    tqCFrameWindow frame(lib_testing::UniqueClassName("TqIconFrame").c_str());
    frame.style = WS_POPUP;
    ASSERT_TRUE(frame.Create());
    WNDCLASSA registered{};
    ASSERT_TRUE(GetClassInfoA(tqCApp::GetInstance(), frame.className.c_str(), &registered));
    EXPECT_EQ(registered.hIcon, LoadIconA(nullptr, IDI_APPLICATION));
    frame.Destroy();
  }
  lib_testing::DrainQueue();  // the frame's WM_QUIT
}

}  // namespace
