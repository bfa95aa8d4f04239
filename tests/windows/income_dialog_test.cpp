// The income report through the main window's real routing: posted by the income phase, it shows the camp's
// income and new totals right-aligned on its face, closes by its button, a right click or Esc, can be dragged,
// and releases the game-progress thread's wait however it ends.
#include "windows/income_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "lib/event.h"
#include "model/game_data.h"
#include "model/ui/ui_messages.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace popup_testing;

constexpr int kCamp = 2;
constexpr int kCity = 33;
constexpr int kOilField = 34;

POINT Centre(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class IncomeDialogTest : public PopupTest {
 protected:
  IncomeDialogTest() {
    small.Terrain(kCity).category = 14;
    small.Terrain(kCity).moneyIncome = 120;
    small.Terrain(kCity).durability = 100;
    small.Terrain(kOilField).category = 14;
    small.Terrain(kOilField).fuelIncome = 35;
    small.Terrain(kOilField).durability = 100;
    small.TakePart({.country = kCamp,
                    .participation = kCountryUserPlayed,
                    .money = 1400,
                    .moneyCap = 99999,
                    .fuel = 265,
                    .fuelCap = 99999});
    game().progress->currentCountry = kCamp;
    game().progress->turn = 2;
  }

  // Runs the modal part on this thread (the main window's) while the act runs on a thread of its own with the
  // report's window once it stands painted over the main window; the act must end the report.
  void WhileShown(const std::function<void()>& modal, const std::function<void(HWND)>& act) {
    std::atomic<bool> acted{false};
    std::thread helper([&] {
      HWND popup = nullptr;
      screen_kit::WaitFor([&] { return (popup = OwnedPopup(main->window)) != nullptr; });
      // Shown, placed and painted before it is looked at: a loaded machine may find it still hidden.
      if (popup != nullptr) screen_kit::WaitFor([&] { return IsWindowVisible(popup) != FALSE; });
      if (popup != nullptr) {
        EXPECT_TRUE(platform::headless::WaitIdle());
        act(popup);
      }
      acted = true;
    });
    modal();
    helper.join();
    EXPECT_TRUE(acted.load());
  }

  // Posts the income phase's request as the game-progress thread does and serves the main window until the
  // wait event is set; true when it was set.
  bool PostAndServe(tqCEvent& shown) {
    main->SetUiWaitEvent(&shown);
    PostMessageA(main->window, KWTM_ShowIncome, 0, 0);
    return screen_kit::PumpUntil([&] { return WaitForSingleObject(shown.GetHandle(), 0) == WAIT_OBJECT_0; });
  }
};

TEST_F(IncomeDialogTest, TheIncomePhaseShowsThisTurnsIncomeAndTheNewTotalsAndGoesOnWhenClosed) {
  struct Case {
    const char* name;
    bool buildings;
    bool big;
    int money, total, fuel, fuelTotal;
  };
  const Case cases[] = {
      {"two buildings, normal font", true, false, 120, 1520, 35, 300},
      // Without income buildings the report shows 0 and the unchanged totals; the big font stays right-aligned.
      {"no buildings, big font", false, true, 0, 1400, 0, 265},
  };
  OpenMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KWTCCountry& camp = game().GetCountry(kCamp);
    camp.money = 1400;
    camp.fuel = 265;
    if (c.buildings && game().GetBuildingCount() == 0) {
      small.AddBuilding({.kind = kCity, .owner = kCamp + 1, .column = 1, .row = 1});
      small.AddBuilding({.kind = kOilField, .owner = kCamp + 1, .column = 3, .row = 2});
    }
    if (!c.buildings) {
      for (int i = 0; i < game().GetBuildingCount(); ++i) game().GetBuilding(i).owner = 0;
    }
    game().options.charSizeBig = c.big ? 1 : 0;
    small.Game().CollectIncome(kCamp);

    const RECT lines[4] = {c.big ? RECT{88, 12, 208, 32} : RECT{112, 16, 208, 32},
                           c.big ? RECT{88, 40, 208, 60} : RECT{112, 44, 208, 60},
                           c.big ? RECT{88, 68, 208, 88} : RECT{112, 72, 208, 88},
                           c.big ? RECT{88, 96, 208, 116} : RECT{112, 100, 208, 116}};
    const int figures[4] = {c.money, c.total, c.fuel, c.fuelTotal};
    const Pixels expected = PictureWith(LoadPicture("income.bmp", kIncomePictureWidth, 0, kIncomePictureHeight),
                                        FontOf(game(), c.big ? 20 : 16, 400), [&](KWTCPictureCanvas& canvas) {
                                          for (int line = 0; line < 4; ++line) {
                                            char text[16];
                                            std::snprintf(text, sizeof text, "%d", figures[line]);
                                            RECT area = lines[line];
                                            DrawTextA(canvas.Handle(), text, -1, &area, DT_RIGHT | DT_NOPREFIX);
                                          }
                                        });
    tqCEvent shown;
    bool released = false;
    WhileShown([&] { released = PostAndServe(shown); },
               [&](HWND popup) {
                 RECT rect{};
                 GetWindowRect(popup, &rect);
                 EXPECT_EQ(rect.right - rect.left, kIncomeClientWidth);
                 EXPECT_EQ(rect.bottom - rect.top, kIncomeClientHeight);
                 const POINT middle = MiddleOfMain(kIncomeClientWidth, kIncomeClientHeight);
                 EXPECT_EQ(rect.left, middle.x);
                 EXPECT_EQ(rect.top, middle.y);
                 EXPECT_FALSE(IsWindowEnabled(main->window));
                 EXPECT_EQ(WaitForSingleObject(shown.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
                     << "the game-progress thread waits while the report stands";
                 const auto screen = platform::headless::WindowScreenshot(popup);
                 ASSERT_NE(screen, nullptr);
                 for (const RECT& line : lines) {
                   int wrong = 0;
                   for (int y = line.top; y < line.bottom; ++y) {
                     for (int x = line.left; x < line.right; ++x) {
                       wrong += (screen->Get(x, y) & 0xFFFFFF) != expected.At(x, y) ? 1 : 0;
                     }
                   }
                   EXPECT_EQ(wrong, 0) << "line at y " << line.top;
                 }
                 const POINT ok = Centre(GetDlgItem(popup, kIncomeButtonOk));
                 platform::InjectMouseMove(ok.x, ok.y);
                 platform::InjectClick(ok.x, ok.y);
               });
    EXPECT_TRUE(released) << "the wait event is set after the report";
    EXPECT_EQ(OwnedPopup(main->window), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main->window));
  }
}

TEST_F(IncomeDialogTest, TheButtonAcceptsAndARightClickEscOrTheCloseCommandCloseAfterADrag) {
  struct Case {
    const char* name;
    std::function<void(HWND)> end;
    int result;
  };
  const Case cases[] = {
      {"OK button",
       [](HWND popup) {
         const POINT ok = Centre(GetDlgItem(popup, kIncomeButtonOk));
         platform::InjectMouseMove(ok.x, ok.y);
         platform::InjectClick(ok.x, ok.y);
       },
       1},
      {"Enter", [](HWND) { platform::InjectKey(VK_RETURN, true), platform::InjectKey(VK_RETURN, false); }, 1},
      {"right click", [](HWND popup) { ClickMiddle(popup, 0x02); }, 0},
      {"Esc", [](HWND) { platform::InjectKey(VK_ESCAPE, true), platform::InjectKey(VK_ESCAPE, false); }, 0},
      {"close command", [](HWND popup) { PostMessageA(popup, WM_CLOSE, 0, 0); }, 0},
  };
  OpenMain();
  small.Game().CollectIncome(kCamp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = -1;
    WhileShown(
        [&] {
          KWTCIncomeDialog report(main);
          report.result = -1;
          report.DoModal();
          result = report.result;
        },
        [&](HWND popup) {
          // Dragged by a point of the face clear of the button.
          RECT before{};
          GetWindowRect(popup, &before);
          const POINT from{before.left + 20, before.top + 140};
          platform::InjectMouseMove(from.x, from.y);
          platform::InjectMouseButton(0x01, true);
          // The drag follows the cursor once the press has reached the report's thread.
          RECT after = before;
          for (int wait = 0; wait < 250 && after.left == before.left; ++wait) {
            EXPECT_TRUE(platform::headless::WaitIdle());
            platform::InjectMouseMove(from.x + 30, from.y + 12);
            EXPECT_TRUE(platform::headless::WaitIdle());
            GetWindowRect(popup, &after);
          }
          platform::InjectMouseButton(0x01, false);
          EXPECT_TRUE(platform::headless::WaitIdle());
          EXPECT_EQ(after.left - before.left, 30);
          EXPECT_EQ(after.top - before.top, 12);
          c.end(popup);
        });
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
