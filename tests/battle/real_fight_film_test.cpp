// The battle film end to end: the battle window on a user-interface thread, the draw thread on a clock the test
// advances, the frames built until the last one or a click, the end reported once, the frame's picture, and the
// battle sounds through the recording mixer.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "battle/real_fight_dialog.h"
#include "battle/real_fight_frame.h"
#include "battle/real_fight_scene.h"
#include "battle/real_fight_sound.h"
#include "battle/real_fight_window.h"
#include "lib/window.h"
#include "model/support/small_game.h"
#include "model/ui/ui_messages.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/gdi_bitmap.h"
#include "platform/message_queue.h"
#include "platform/sound.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "tests/battle/real_fight_fixture.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/support/film_clock.h"
#include "tests/support/screen_kit.h"

namespace {

using namespace real_fight_test;

constexpr int kTank = 301, kInfantry = 303;
// Milliseconds of n frames at 30 per second, rounded up.
constexpr DWORD FramesMs(int frames) { return static_cast<DWORD>((frames * 1000 + 29) / 30); }

// The owner of the battle window: counts the film's end reports.
class Owner : public screen_kit::OwnerWindow {
 public:
  Owner() : OwnerWindow(1000, 700) {}
  int OnMessage(tqCMessage& message) override {
    if (message.message == KWTM_RealFightDone) {
      ++done;
      // As the main window does: the registered host dialog is closed.
      if (host != nullptr) PostMessageA(host->window, WM_CLOSE, 0, 0);
      host = nullptr;
      message.result = 1;
      return 1;
    }
    return tqCWindow::OnMessage(message);
  }
  std::atomic<int> done{0};
  tqCWindow* host = nullptr;
};

class Film : public ::testing::Test {
 protected:
  Film() {
    small_game::WeaponSpec tank;
    tank.id = kTank;
    tank.weaponType = 17;
    tank.machines = 10;
    tank.name = "戦車";
    tank.displayName = true;
    tank.secondName = "Ⅳ号";
    g.AddWeapon(tank);
    small_game::WeaponSpec infantry;
    infantry.id = kInfantry;
    infantry.weaponType = 10;
    infantry.machines = 10;
    g.AddWeapon(infantry);
    const std::string rf = "rf/";
    // Side 0's ground green, side 1's blue, the mask taking side 1's on the right half; a red tank in a 160 × 80
    // frame; the flag strip's first column red, green, blue by row.
    g.folder.Write(rf + "back01.dat", MakeBmp(1760, 560, [](int, int) { return 0x208020u; }));
    g.folder.Write(rf + "back02.dat", MakeBmp(1760, 560, [](int, int) { return 0x202080u; }));
    g.folder.Write(rf + "mask01.dat", MakeBmp(880, 560, [](int x, int) { return x >= 440 ? 0xFFFFFFu : 0u; }));
    g.folder.Write(rf + "category.dat", MakeBmp(64, 160, [](int, int y) { return 0xF00000u >> (8 * (y / 16 % 3)); }));
    g.folder.Write(rf + "0301.dat", MakeBoxSheet(160, 80, 20, 30, 139, 79, kRed));
    for (const char* name : {"03a", "03b", "10a", "10b", "40a", "40b"}) g.folder.Write(rf + name + ".wav", MakeWave());
    units[0] = MakeUnit(kTank, 17, 1);
    units[1] = MakeUnit(kTank, 17, 1);
    ui.Run([this] {
      ASSERT_TRUE(owner.Create());
      ASSERT_TRUE(InitRealFight(nullptr, owner.window));
    });
    Settle();
  }
  ~Film() override {
    ui.Run([this] {
      ShutdownRealFight();
      owner.Destroy();
    });
    platform::UseSoundDriver(platform::SoundDriver::kSilent);
  }

  static void Settle() { ASSERT_TRUE(platform::headless::WaitIdle(60000)); }
  KWTCRealFightScene& Scene() { return RealFightScene(); }
  HWND BattleWindow() { return Scene().window->Handle(); }

  // Tank against tank at distance 1 (a close tank fight), both armed unless told.
  void Start(bool armed = true, bool sounds = false) {
    records[0] = MakeSide(0, kTank, 3, 1, 10, 8, armed ? &units[0] : nullptr);
    records[1] = MakeSide(1, kTank, 3, 2, 6, 3, armed ? &units[1] : nullptr);
    if (!armed) records[0].unit = records[1].unit = &units[2];
    ui.Run([&] { EXPECT_TRUE(StartRealFightScene(records, sounds)); });
    Settle();
    // The film's clock starts at the thread's first pass: only then may the test move it.
    elapsed_ = 0;
    EXPECT_EQ(AdvanceTo(0), 0);
  }
  // Advances the clock and waits until the draw thread has drawn the frame the clock has reached.
  int AdvanceTo(int frame) {
    const DWORD target = FramesMs(frame);
    clock.Advance(target - elapsed_);
    elapsed_ = target;
    for (int tries = 0; tries < 100000; ++tries) {
      EnterCriticalSection(&Scene().lock);
      const int drawn = Scene().lastDrawn, current = Scene().currentFrame;
      LeaveCriticalSection(&Scene().lock);
      if (drawn >= frame || current == -1) return drawn;
      platform::headless::WaitIdle(100);
    }
    return -2;
  }

  screen_kit::FilmClock clock;
  small_game::SmallGame g;
  window_testing::UiThread ui;
  Owner owner;
  KWTCRealFightUnit units[3] = {};
  KWTCRealFightSide records[2];
  DWORD elapsed_ = 0;
};

TEST_F(Film, AFilmWithoutWeaponsEndsAtFrameSixtyAndReportsOnce) {
  Start(false);
  EXPECT_TRUE(IsWindowVisible(BattleWindow()));
  EXPECT_EQ(Scene().lastFrame, 60);
  EXPECT_EQ(AdvanceTo(30), 30);
  // The clock jumps past the end: the picture of frame 59 is the last built, then the film ends.
  clock.Advance(FramesMs(70) - elapsed_);
  elapsed_ = FramesMs(70);
  for (int tries = 0; tries < 100000 && owner.done == 0; ++tries) platform::headless::WaitIdle(100);
  Settle();
  EXPECT_EQ(owner.done, 1);
  EXPECT_FALSE(IsWindowVisible(BattleWindow()));
  EXPECT_EQ(Scene().currentFrame, -1);
  // The clock going on and a click on the hidden window report nothing more.
  clock.Advance(FramesMs(100));
  SendMessageA(BattleWindow(), WM_LBUTTONDOWN, 0, 0);
  Settle();
  EXPECT_EQ(owner.done, 1);
}

TEST_F(Film, AClickEndsTheFilmAtOnceAndTheLateEndOfTheFilmIsIgnored) {
  Start();
  EXPECT_EQ(Scene().lastFrame, 0);
  EXPECT_EQ(AdvanceTo(45), 45);
  RECT rect{};
  GetWindowRect(BattleWindow(), &rect);
  platform::InjectMouseMove(rect.left + 400, rect.top + 300);
  platform::InjectClick(rect.left + 400, rect.top + 300, VK_LBUTTON);
  Settle();
  EXPECT_EQ(owner.done, 1);
  EXPECT_FALSE(IsWindowVisible(BattleWindow()));
  // A second film runs to frame 600; the first film's end handed over late does not end it.
  Start();
  EXPECT_EQ(AdvanceTo(10), 10);
  PostMessageA(BattleWindow(), KWTM_BattleSceneEnd, Scene().film - 1, 0);
  Settle();
  EXPECT_EQ(owner.done, 1);
  EXPECT_TRUE(IsWindowVisible(BattleWindow()));
  clock.Advance(FramesMs(600));
  for (int tries = 0; tries < 100000 && owner.done == 1; ++tries) platform::headless::WaitIdle(100);
  Settle();
  EXPECT_EQ(owner.done, 2);
}

TEST_F(Film, TheDrawThreadWaitsForTheNextFrameInsteadOfSpinning) {
  Start();
  EXPECT_EQ(AdvanceTo(3), 3);
  Settle();
  const int reads = clock.Reads();
  // Nothing is due before frame 4: the thread sleeps, it does not pass again and again.
  for (int i = 0; i < 20; ++i) platform::headless::WaitIdle(100);
  EXPECT_LE(clock.Reads(), reads + 1);
  clock.Advance(FramesMs(4) - elapsed_);
  elapsed_ = FramesMs(4);
  EXPECT_EQ(AdvanceTo(4), 4);
  EXPECT_GT(clock.Reads(), reads);
}

TEST_F(Film, TheEndIsHandedOverWithoutWaitingForTheBusyWindow) {
  Start(false);
  // The window's thread is busy (as while it paints) when the film ends: the draw thread hands the end over and
  // goes on; the window stops the film once its thread is free again.
  std::atomic<bool> release = false, busy = false;
  ui.Post([&] {
    busy = true;
    while (!release) std::this_thread::yield();
  });
  while (!busy) std::this_thread::yield();
  clock.Advance(FramesMs(61));
  for (int tries = 0; tries < 1000000; ++tries) {
    EnterCriticalSection(&Scene().lock);
    const bool handedOver = Scene().endHandedOver;
    LeaveCriticalSection(&Scene().lock);
    if (handedOver) break;
    std::this_thread::yield();
  }
  const int reads = clock.Reads();
  clock.Advance(FramesMs(1));
  int tries = 0;
  while (clock.Reads() <= reads && tries++ < 100000) std::this_thread::yield();
  EXPECT_GT(clock.Reads(), reads);
  EXPECT_EQ(owner.done, 0);
  release = true;
  Settle();
  EXPECT_EQ(owner.done, 1);
  EXPECT_EQ(Scene().currentFrame, -1);
}

TEST_F(Film, TheHostDialogStartsTheFilmAndEndsWithOneWhenTheFilmEnds) {
  records[0] = MakeSide(0, kTank, 3, 1, 10, 8, &units[0]);
  records[1] = MakeSide(1, kTank, 3, 2, 6, 3, &units[1]);
  std::atomic<int> result{-1};
  ui.Post([&] {
    KWTCRealFightDialog host(&owner, records, false);
    owner.host = &host;
    result = host.DoModal() ? host.result : -2;
  });
  Settle();
  EXPECT_TRUE(IsWindowVisible(BattleWindow()));
  EXPECT_EQ(result, -1);
  EXPECT_EQ(AdvanceTo(0), 0);
  EXPECT_EQ(AdvanceTo(5), 5);
  SendMessageA(BattleWindow(), WM_RBUTTONDOWN, 0, 0);
  Settle();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(owner.done, 1);
  EXPECT_FALSE(IsWindowVisible(BattleWindow()));
}

TEST_F(Film, WindowMessagesOfTheBattleWindow) {
  Start();
  EXPECT_EQ(SendMessageA(BattleWindow(), WM_CLOSE, 0, 0), 1);
  EXPECT_TRUE(IsWindow(BattleWindow()));
  EXPECT_EQ(SendMessageA(BattleWindow(), WM_ERASEBKGND, 0, 0), 1);
  ui.Run([this] { Scene().window->Send(KWTM_BattleSceneEnd); });
  Settle();
  EXPECT_EQ(owner.done, 1);
}

TEST_F(Film, AFrameOfAFightShowsTheGroundTheTanksAndTheLabels) {
  Start();
  // The tanks have driven in by frame 60 and stand in their formation.
  EXPECT_EQ(AdvanceTo(70), 70);
  EnterCriticalSection(&Scene().lock);
  const auto picture = PictureOf(Scene().window->BackBuffer());
  EXPECT_EQ(Scene().sides[0].sceneKind, 18);
  LeaveCriticalSection(&Scene().lock);
  // Side 0's ground (green) on the left, side 1's (blue) laid over the right through the mask; each side's tanks
  // stand on their own ground.
  EXPECT_EQ(picture->Get(100, 100), 0x208020u);
  EXPECT_EQ(picture->Get(800, 100), 0x202080u);
  EXPECT_EQ(picture->Get(300, 540), 0xF80000u);
  EXPECT_EQ(picture->Get(600, 540), 0xF80000u);
  window_testing::ExpectStoredPicture(*picture, "battle_film_close_tanks");
  // The window's painting copies the back buffer as it stands (the display widens each 5-bit channel to 8 bits).
  Settle();
  auto shown = platform::headless::WindowScreenshot(BattleWindow());
  ASSERT_NE(shown, nullptr);
  int different = 0;
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) different += (shown->Get(x, y) & 0xF8F8F8) != picture->Get(x, y);
  }
  EXPECT_EQ(different, 0);
}

TEST_F(Film, TheFirstPictureOfAFilmShowsItsOwnNamesAndNotThoseOfTheFilmBefore) {
  // A film of two known camps is painted and ends; the next one, a stray shot, shows both sides unknown: their
  // names are the question marks and their flags the strip's first row (red) instead of the camps' (green, blue).
  Start();
  EXPECT_EQ(AdvanceTo(70), 70);
  Settle();
  ui.Run([this] { Scene().window->Send(KWTM_BattleSceneEnd); });
  Settle();
  records[0] = MakeSide(kUnknownSideCountry, kTank, 3, 1, 10, 8, &units[0]);
  records[1] = MakeSide(kUnknownSideCountry, kTank, 3, 2, 6, 3, &units[1]);
  std::unique_ptr<platform::Bitmap> first;
  ui.Run([&] {
    EXPECT_TRUE(StartRealFightScene(records, false));
    // What the window shows as it appears, before its thread has looked at any message.
    first = platform::headless::WindowScreenshot(BattleWindow());
  });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Get(37, 23) & 0xF8F8F8, 0xF00000u);
  EXPECT_EQ(first->Get(477, 23) & 0xF8F8F8, 0xF00000u);
  EnterCriticalSection(&Scene().lock);
  const auto built = PictureOf(Scene().window->BackBuffer());
  LeaveCriticalSection(&Scene().lock);
  int different = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < built->Width(); ++x) different += (first->Get(x, y) & 0xF8F8F8) != built->Get(x, y);
  }
  EXPECT_EQ(different, 0);
}

TEST_F(Film, SoundsPlayAtTheFirstFrameThroughTheRecordingMixer) {
  platform::UseSoundDriver(platform::SoundDriver::kRecording);
  platform::TakeSoundEvents();
  Start(true, true);
  // Engine sounds of a close tank fight (3), firing (10) and hits (40) for both sides: 1 + 5 + 5 each.
  EXPECT_EQ(BattleSoundCount(), 22);
  EXPECT_EQ(Scene().sides[0].sounds[0], 0);
  EXPECT_EQ(Scene().sides[0].sounds[2], -1);
  EXPECT_EQ(AdvanceTo(1), 1);
  std::vector<std::string> played;
  for (const platform::SoundEvent& event : platform::TakeSoundEvents()) {
    if (event.action == "play") played.push_back(event.name.substr(event.name.size() - 7));
  }
  EXPECT_EQ(played, (std::vector<std::string>{"03a.wav", "03b.wav"}));
  // Six shots of side 0 in quick succession each play a copy of its firing sound; then the film ends and the
  // buffers go.
  EnterCriticalSection(&Scene().lock);
  for (int shot = 0; shot < 6; ++shot) PlayBattleSound(Scene(), 0, 1);
  LeaveCriticalSection(&Scene().lock);
  int plays = 0;
  for (const platform::SoundEvent& event : platform::TakeSoundEvents()) {
    if (event.action == "play") {
      ++plays;
      EXPECT_NE(event.name.find("10a.wav"), std::string::npos);
    }
  }
  EXPECT_EQ(plays, 6);
  ui.Run([this] { Scene().window->Send(KWTM_BattleSceneEnd); });
  EXPECT_EQ(BattleSoundCount(), 0);
}

TEST_F(Film, MissingOrDamagedSoundsAndSoundsOffLeaveTheFilmSilent) {
  platform::UseSoundDriver(platform::SoundDriver::kRecording);
  Start(true, false);
  EXPECT_EQ(BattleSoundCount(), 0);
  ui.Run([this] { Scene().window->Send(KWTM_BattleSceneEnd); });
  g.folder.Write("rf/10b.wav", std::string("RIFF\x10\0\0\0WAVEfmt \x10\0\0\0", 20));
  Start(true, true);
  // Side 1's firing sound is damaged: its loading stops there.
  EXPECT_EQ(Scene().sides[1].sounds[1], -1);
  EXPECT_EQ(LoadBattleSound(Scene().folder + "none.wav", 1), -1);
  ui.Run([this] { Scene().window->Send(KWTM_BattleSceneEnd); });
}

}  // namespace
