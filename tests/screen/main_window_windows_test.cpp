// The main window's floating windows through the real message routing, with stand-in windows: the Show
// settings bring the same windows back in the next game, the weapon detail windows take the smallest free
// slot and stop at two, and the posting helpers reach only the windows that are open.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lib/file.h"
#include "model/game_holder.h"
#include "model/game_options.h"
#include "model/game_state.h"
#include "model/ui/ui_messages.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "support/test_support.h"
#include "tests/support/screen_input.h"

namespace {

// Every private message each stand-in got, by the window it stands in for (weapon details by slot + 100).
using Log = std::vector<std::pair<int, UINT>>;

class StandIn : public tqCWindow {
 public:
  StandIn(tqCWindow* owner, int who, Log* log) : tqCWindow("TEST_STANDIN_CNAME", owner, 0), who_(who), log_(log) {
    style = WS_POPUP;
    x = y = 10;
    width = height = 40;
  }
  int OnMessage(tqCMessage& message) override {
    if (message.message >= WM_USER) log_->push_back({who_, message.message});
    return tqCWindow::OnMessage(message);
  }

 private:
  int who_;
  Log* log_;
};

class WindowsMainWindow : public NRXCMainWindow {
 public:
  WindowsMainWindow(KWTCGameData* game, Log* log) : NRXCMainWindow(game, "TEST_WINDOWSMAIN_CNAME"), log_(log) {}

 protected:
  tqCWindow* CreateChildWindow(KWTCChildWindow kind) override { return Make(static_cast<int>(kind)); }
  tqCWindow* CreateWeaponInfoWindow(int /*weaponId*/, int slot) override { return Make(100 + slot); }
  // The end of a game leads to the title, which these tests leave closed.
  int RunTitleScreen(int /*flag*/, bool& /*campaignStageSave*/) override { return -1; }

 private:
  tqCWindow* Make(int who) {
    auto* window = new StandIn(this, who, log_);
    if (!window->Create()) return nullptr;
    return window;
  }
  Log* log_;
};

struct WindowsFixture {
  testing_support::BundledProgramFolder folder;
  KWTCGameHolder holder;
  Log log;
  WindowsMainWindow* main = nullptr;

  WindowsFixture() {
    platform::SetMessageBoxEcho(false);
    platform::TakeShownMessageBoxes();
    holder.State().Init();
    SetGameData(holder.Game());
    main = new WindowsMainWindow(holder.Game(), &log);
    EXPECT_TRUE(main->Create());
  }
  ~WindowsFixture() {
    main->Destroy();
    SetGameData(nullptr);
    platform::SetMessageBoxEcho(true);
    screen_kit::DropMessages();
  }
  void Pump() { screen_kit::Pump(); }
  void Post(UINT message, WPARAM wParam = 0) {
    PostMessageA(main->GetMainWindow(), message, wParam, 0);
    Pump();
  }
  bool IsOpen(KWTCChildWindow kind) const {
    HWND window = main->GetChildWindow(kind);
    return window != nullptr && IsWindow(window);
  }
  static int Setting(const char* key) { return tqCProfile(kEnvironmentSection, key).ReadInt(-1); }
};

TEST(MainWindowWindows, TheWindowsLeftOpenComeBackInTheNextGame) {
  WindowsFixture fixture;
  // A first game: only the tool window, which is shown unless the user closed it.
  fixture.main->RestoreWindows();
  EXPECT_TRUE(fixture.IsOpen(KWTCChildWindow::kTool));
  EXPECT_FALSE(fixture.IsOpen(KWTCChildWindow::kTroopList));

  fixture.Post(KWTM_OpenTroopList);
  fixture.Post(KWTM_OpenCountryInfo);
  fixture.Post(KWTM_OpenTerrainInfo);
  EXPECT_TRUE(fixture.IsOpen(KWTCChildWindow::kTroopList));
  EXPECT_TRUE(fixture.IsOpen(KWTCChildWindow::kTroopListOption)) << "the list brings its option strip";
  EXPECT_EQ(WindowsFixture::Setting("ShowTroopList"), 1);
  EXPECT_EQ(WindowsFixture::Setting("ShowCountryInfo"), 1);
  fixture.Post(KWTM_CloseTool);
  EXPECT_EQ(WindowsFixture::Setting("ShowTool"), 0);
  fixture.Post(KWTM_CloseCountryInfo);
  EXPECT_FALSE(fixture.IsOpen(KWTCChildWindow::kCountryInfo));
  EXPECT_EQ(WindowsFixture::Setting("ShowCountryInfo"), 0);

  // The game ends: every window goes, the settings stay.
  fixture.main->CloseGameWindows(true);
  for (int kind = 0; kind < static_cast<int>(KWTCChildWindow::kCount); ++kind) {
    EXPECT_FALSE(fixture.IsOpen(static_cast<KWTCChildWindow>(kind))) << kind;
  }
  EXPECT_EQ(WindowsFixture::Setting("ShowTroopList"), 1);

  // The next game: the troop list is back, the closed ones and the unremembered terrain list are not.
  fixture.Post(KWTM_RestoreWindows);
  EXPECT_TRUE(fixture.IsOpen(KWTCChildWindow::kTroopList));
  EXPECT_FALSE(fixture.IsOpen(KWTCChildWindow::kCountryInfo));
  EXPECT_FALSE(fixture.IsOpen(KWTCChildWindow::kTool));
  EXPECT_FALSE(fixture.IsOpen(KWTCChildWindow::kTerrainInfo));

  // A window still open at a restore is reset, not made again.
  HWND list = fixture.main->GetChildWindow(KWTCChildWindow::kTroopList);
  fixture.log.clear();
  fixture.Post(KWTM_RestoreWindows);
  fixture.Pump();
  EXPECT_EQ(fixture.main->GetChildWindow(KWTCChildWindow::kTroopList), list);
  EXPECT_EQ(fixture.log, (Log{{static_cast<int>(KWTCChildWindow::kTroopList), WM_USER + 106}}));
}

TEST(MainWindowWindows, WeaponDetailsTakeTheSmallestFreeSlotAndStopAtTwo) {
  WindowsFixture fixture;
  fixture.Post(KWTM_OpenWeaponInfo, 7);
  fixture.Post(KWTM_OpenWeaponInfo, 9);
  fixture.Post(KWTM_OpenWeaponInfo, 7);  // already shown: brought forward
  ASSERT_EQ(fixture.main->GetWeaponInfoWindows().size(), 2u);
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  fixture.Post(KWTM_OpenWeaponInfo, 11);
  auto shown = platform::TakeShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "これ以上兵器詳細ウィンドウを開くことはできません。");
  EXPECT_EQ(shown[0].caption, "注意");
  EXPECT_EQ(shown[0].type, MB_OK);

  fixture.Post(KWTM_CloseWeaponInfo, 0);
  fixture.Post(KWTM_OpenWeaponInfo, 11);
  const auto& open = fixture.main->GetWeaponInfoWindows();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].slot, 1);
  EXPECT_EQ(open[0].weaponId, 9);
  EXPECT_EQ(open[1].slot, 0) << "the freed slot is taken again";
  EXPECT_EQ(open[1].weaponId, 11);
  fixture.main->SetWeaponInfoWeapon(1, 12);
  EXPECT_EQ(open[0].weaponId, 12);
  fixture.main->CloseGameWindows(true);
  EXPECT_TRUE(fixture.main->GetWeaponInfoWindows().empty());
}

TEST(MainWindowWindows, PostingHelpersReachOnlyTheOpenWindows) {
  WindowsFixture fixture;
  // Nothing is open: nothing is posted, and nothing breaks.
  fixture.main->PostRefreshAll();
  fixture.main->PostLockForComputer();
  fixture.main->PostTroopListCountry(3);
  fixture.Pump();
  EXPECT_TRUE(fixture.log.empty());

  fixture.Post(KWTM_OpenCountryInfo);
  fixture.Post(KWTM_OpenTroopList);
  fixture.log.clear();
  fixture.main->PostRefreshAll();
  fixture.main->PostLockForComputer();
  fixture.main->PostTroopListCountry(3);
  fixture.main->PostTroopListRefresh();
  fixture.main->PostCountryInfoRefresh();
  fixture.main->PostConditionRefresh();  // closed
  fixture.main->PostResultsRefresh();    // closed
  fixture.Pump();
  const int country = static_cast<int>(KWTCChildWindow::kCountryInfo);
  const int list = static_cast<int>(KWTCChildWindow::kTroopList);
  EXPECT_EQ(fixture.log, (Log{{list, WM_USER + 110},
                              {list, WM_USER + 110},
                              {list, WM_USER + 107},
                              {list, WM_USER + 105},
                              {country, WM_USER + 105}}));
}

}  // namespace
