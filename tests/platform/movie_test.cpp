// Films: the first pictures and the sound of our opening movie, damaged files refused or cut short, and
// the mpegvideo device showing the film in a window.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi_draw.h"
#include "platform/mci.h"
#include "platform/message_queue.h"
#include "platform/movie_reader.h"
#include "platform/window_paint.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"
#include "tests/platform/window_test_helpers.h"

namespace {

const std::string kMovie = std::string(HALVORAN_GAME_DIR) + "/OPmove.mpg";

// A file that cannot be opened gives an empty string rather than an error, and REQUIRE_MOVIE
// relies on that.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// GTEST_SKIP returns from the function it stands in, so this must be a macro used directly in the
// test body; inside a helper function it would leave only the helper.
#define REQUIRE_MOVIE() \
  if (ReadFile(kMovie).empty()) GTEST_SKIP() << "no opening movie (ffmpeg was missing)"

}  // namespace

TEST(Movie, TheOpeningMovieDecodesFrameByFrameOnTimeWithItsSound) {
  REQUIRE_MOVIE();
  std::string error;
  auto reader = platform::MovieReader::Open(kMovie, "OPmove.mpg", &error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_EQ(reader->Width(), 480);
  EXPECT_EQ(reader->Height(), 320);
  EXPECT_DOUBLE_EQ(reader->FramesPerSecond(), 25);
  std::vector<std::uint32_t> first, pixels;
  double seconds = 0;
  for (int frame = 0; frame < 12; ++frame) {
    ASSERT_TRUE(reader->NextFrame(&pixels, &seconds)) << frame;
    ASSERT_EQ(pixels.size(), 480u * 320u);
    // At 25 pictures a second each one lasts 0.04 s, so picture 11, the last one read here, is due
    // at 0.44 s.
    EXPECT_NEAR(seconds, frame * 0.04, 0.001);
    // Kept aside because NextFrame refills the same vector; after the loop, pixels holds the
    // twelfth picture.
    if (frame == 0) first = pixels;
  }
  // The film fades in from one colour to a dusk sky of many; no bits above the 24 colour bits.
  EXPECT_EQ(std::set<std::uint32_t>(first.begin(), first.end()).size(), 1u);
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 50u) << colours.size();
  for (std::uint32_t pixel : first) ASSERT_EQ(pixel >> 24, 0u);
  EXPECT_NE(first, pixels);

  // A second reader, so the sound's length does not depend on how far the pictures above have
  // moved the first one.
  auto sound = platform::MovieReader::Open(kMovie, "OPmove.mpg", &error);
  ASSERT_NE(sound, nullptr);
  // One second of sound counts as 4 * kSoundRate, so a film of nine seconds gives about 36 *
  // kSoundRate. The cast keeps the fraction that a whole-number division would drop.
  double soundSeconds = static_cast<double>(sound->ReadSound().size()) / (4 * platform::MovieReader::kSoundRate);
  EXPECT_NEAR(soundSeconds, 9.0, 0.5);
}

TEST(Movie, DamagedFilesAreRefusedOrEndEarlyWithoutHarm) {
  REQUIRE_MOVIE();
  std::string movie = ReadFile(kMovie);
  std::string scrambled = movie;
  // The first 4096 bytes stay intact so that the file still opens. After them one byte in every
  // 997 is changed, and a XOR with a nonzero value is sure to change it; the odd step makes the
  // hits fall on different offsets of any power-of-two block.
  for (std::size_t at = 4096; at < scrambled.size(); at += 997) scrambled[at] = static_cast<char>(scrambled[at] ^ 0x5A);
  std::string zeroed = movie;
  // Blanks a stretch in the middle and leaves both ends intact. The film must be at least 200000
  // bytes long for this range to exist.
  std::fill(zeroed.begin() + 30000, zeroed.begin() + 200000, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  };
  testing_support::TempFolder folder;
  for (const Case& c : std::vector<Case>{{"empty", "", false},
                                         {"text", std::string(5000, 'x'), false},
                                         {"cut", movie.substr(0, 60000), true},
                                         {"scrambled", scrambled, true},
                                         {"zeroed", zeroed, true}}) {
    std::string path = folder.Write(std::string(c.name) + ".mpg", c.bytes);
    std::string error;
    auto reader = platform::MovieReader::Open(path, c.name, &error);
    if (!c.opens) {
      EXPECT_EQ(reader, nullptr) << c.name;
      // rfind with position 0 tests for a prefix: the error must start with the display name
      // handed to Open, not with the path.
      EXPECT_EQ(error.rfind(std::string(c.name) + ": ", 0), 0u) << error;
      continue;
    }
    ASSERT_NE(reader, nullptr) << c.name << ": " << error;
    std::vector<std::uint32_t> pixels;
    double seconds;
    int frames = 0;
    // The cap turns a reader that never reaches its end into a failure instead of a hang. The
    // whole film has only about 225 pictures (nine seconds at 25 a second).
    while (frames < 1000 && reader->NextFrame(&pixels, &seconds)) {
      ASSERT_EQ(pixels.size(), static_cast<std::size_t>(reader->Width()) * reader->Height());
      ++frames;
    }
    EXPECT_LT(frames, 1000) << c.name;
    // The result is not checked: the call only has to return after the pictures have run out.
    reader->ReadSound();
  }
}

TEST(Movie, TheFilmDeviceShowsTheMovieInItsWindowAndNotifiesWhenStopped) {
  REQUIRE_MOVIE();
  window_testing::ScopedClass windowClass;
  HWND window = windowClass.Create(nullptr, WS_POPUP | WS_VISIBLE, "", 0, 200, 150);
  std::string path = platform_testing::GamePath(kMovie);
  // The device type stays null and MCI_OPEN_TYPE is not passed, so the film's name has to lead to
  // the right device. The alias "visual" must afterwards resolve to the same id that the call
  // stores in this structure.
  MCI_DGV_OPEN_PARMSA open{0, 0, nullptr, path.c_str(), "visual", 0, window};
  ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS | MCI_DGV_OPEN_PARENT,
                            reinterpret_cast<DWORD_PTR>(&open)),
            0u);
  MCIDEVICEID device = mciGetDeviceIDA("visual");
  ASSERT_EQ(device, open.wDeviceID);
  MCI_DGV_RECT_PARMS where{};
  // The source rectangle starts at the origin, so its right and bottom are the film's own width
  // and height.
  ASSERT_EQ(mciSendCommandA(device, MCI_WHERE, MCI_DGV_WHERE_SOURCE, reinterpret_cast<DWORD_PTR>(&where)), 0u);
  EXPECT_EQ(where.rc.right, 480);
  EXPECT_EQ(where.rc.bottom, 320);
  MCI_DGV_WINDOW_PARMSA display{0, window, 0, nullptr};
  ASSERT_EQ(mciSendCommandA(device, MCI_WINDOW, MCI_DGV_WINDOW_HWND, reinterpret_cast<DWORD_PTR>(&display)), 0u);
  // This covers x from 10 to 169 and y from 10 to 129, which puts the marker at (50, 50) inside
  // and the one at (5, 5) outside.
  MCI_DGV_RECT_PARMS put{0, RECT{10, 10, 160, 120}};  // left, top, width, height
  ASSERT_EQ(mciSendCommandA(device, MCI_PUT, MCI_DGV_RECT | MCI_DGV_PUT_DESTINATION, reinterpret_cast<DWORD_PTR>(&put)),
            0u);
  HDC dc = GetDC(window);
  // Both points get the same marker colour before playing, so the later comparison tells where the
  // film has painted.
  SetPixel(dc, 50, 50, RGB(1, 2, 3));
  SetPixel(dc, 5, 5, RGB(1, 2, 3));
  ReleaseDC(window, dc);

  // The callback field names the window that receives MM_MCINOTIFY. Without MCI_WAIT the play
  // command returns while the film runs.
  MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(window), 0, 0};
  ASSERT_EQ(mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  // Ten pictures' time: long enough for some to be shown, and far from the end, so the mode asked
  // for next must still be "playing".
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  MCI_STATUS_PARMS status{0, 0, MCI_STATUS_MODE, 0};
  ASSERT_EQ(mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
  EXPECT_EQ(status.dwReturn, MCI_MODE_PLAY);
  // Stopping comes before the pixels are read, so no picture is being painted meanwhile. It also
  // ends the pending notification early, hence "aborted" rather than "successful" below.
  ASSERT_EQ(mciSendCommandA(device, MCI_STOP, MCI_WAIT, 0), 0u);
  dc = GetDC(window);
  EXPECT_NE(GetPixel(dc, 50, 50), RGB(1, 2, 3));  // inside the destination: the film
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(1, 2, 3));    // outside it: untouched
  ReleaseDC(window, dc);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(message.wParam, MCI_NOTIFY_ABORTED);

  // Closing every device closes the film too.
  ASSERT_EQ(mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, MCI_WAIT, 0), 0u);
  EXPECT_EQ(mciGetDeviceIDA("visual"), 0u);
  DestroyWindow(window);
}
