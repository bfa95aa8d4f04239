// The replenishment dialog through the main window's real routing: the choices it starts with and offers, the
// answers it writes back for each way it ends and the released wait; and the preview of strengths, cost and
// money left for the choices.
#include "windows/fill_troop_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "lib/event.h"
#include "model/troops/troop_record.h"
#include "model/turns/turn_phases.h"
#include "model/ui/ui_messages.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "tests/windows/popup_test_support.h"

namespace {

using namespace popup_testing;

constexpr int kCamp = 1;
constexpr int kTank = 7;
// With a full strength of 10, one restored point costs 100 / 10 = 10 and one new machine costs
// 100. The expected sums below build on this.
constexpr int kPrice = 100;

// Clicks through injected mouse input at the button's centre in screen coordinates, so hit testing
// and the dialog's own input handling are part of what is checked.
void ClickButton(HWND popup, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(popup, id), &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  platform::InjectMouseMove(centre.x, centre.y);
  platform::InjectClick(centre.x, centre.y);
  // Handled once the dialog's thread waits for messages again, or once a closing click has taken the dialog.
  EXPECT_TRUE(screen_kit::WaitFor([&] { return !IsWindow(popup) || platform::headless::WaitIdle(5); }));
}

// The key events name no window, which is why the table's keyboard endings ignore the popup they
// are handed.
void PressKey(int key) {
  platform::InjectKey(key, true);
  platform::InjectKey(key, false);
}

class FillTroopDialogTest : public PopupTest {
 protected:
  FillTroopDialogTest() {
    small.AddWeapon({.id = kTank, .machines = 10, .strength = 10, .price = kPrice, .name = "戦車"});
    small.TakePart({.country = kCamp, .participation = kCountryUserPlayed, .money = 5000, .moneyCap = 99999});
    // Eight live machines of ten leave room for two, matching the two machines that most requests
    // below offer.
    troop = small.AddTroop({.country = kCamp, .weapon = kTank, .column = 2, .row = 2, .live = 8});
  }

  // The troop's machine strengths, the rest lost.
  void SetStrengths(const std::vector<int>& strengths) {
    // Slots past the end of the list are set to 0, meaning lost. {7, 8, 5} gives three live
    // machines whatever the troop had before.
    KWTCTroopRecord& record = game().GetTroopRecord(kCamp, troop);
    for (int i = 0; i < kMaxMachines; ++i) {
      record.strengths[i] = static_cast<std::uint8_t>(i < static_cast<int>(strengths.size()) ? strengths[i] : 0);
    }
  }

  // The request is zeroed first, so both answers start at 0 and a later 1 must have been written
  // by the dialog or the test.
  KWTCFillTroopRequest Request(int machines, int points) {
    KWTCFillTroopRequest request{};
    request.country = kCamp;
    request.troop = troop;
    request.machines = machines;
    request.points = points;
    return request;
  }

  int troop = 0;
};

TEST_F(FillTroopDialogTest, TheMainWindowRunsTheDialogOnTheRequestAndSetsItsEventWithTheAnswers) {
  // One row plays one whole dialog: what the request offers, which buttons that enables, which
  // choice is pressed before and after the clicks, how the dialog ends, and the answers expected
  // in the request.
  struct Case {
    const char* name;
    int machines, points;
    bool restoreEnabled, addEnabled, bothEnabled;
    int pressedFirst;
    std::vector<int> choices;  // choice buttons clicked in order
    int pressedLast;           // shown pressed after them
    std::function<void(HWND)> end;
    // Adding machines is answered in refill and restoring strength in repair. Any ending other
    // than OK or Enter must leave both at 0, even after a choice was made.
    int refill, repair;
  };
  const auto ok = [](HWND popup) { ClickButton(popup, kFillTroopButtonOk); };
  // Aims at a fixed point relative to the popup's corner, not at a button, to show that a right
  // click on the dialog's face cancels.
  const auto rightClick = [](HWND popup) {
    RECT rect{};
    GetWindowRect(popup, &rect);
    platform::InjectMouseMove(rect.left + 200, rect.top + 300);
    platform::InjectClick(rect.left + 200, rect.top + 300, 0x02);
  };
  constexpr int kRestore = kFillTroopButtonRestore, kAdd = kFillTroopButtonAdd, kBoth = kFillTroopButtonBoth;
  const Case cases[] = {
      // Eight of ten machines at full strength: only adding is offered.
      {"add only", 2, 0, false, true, false, kAdd, {}, kAdd, ok, 1, 0},
      {"restore only", 0, 6, true, false, false, kRestore, {}, kRestore, ok, 0, 1},
      {"both accepted", 2, 6, true, true, true, kBoth, {}, kBoth, ok, 1, 1},
      {"restore chosen", 2, 6, true, true, true, kBoth, {kRestore}, kRestore, ok, 0, 1},
      {"add chosen", 2, 6, true, true, true, kBoth, {kAdd}, kAdd, ok, 1, 0},
      {"add then both, Enter",
       2,
       6,
       true,
       true,
       true,
       kBoth,
       {kAdd, kBoth},
       kBoth,
       [](HWND) { PressKey(VK_RETURN); },
       1,
       1},
      {"cancel button",
       2,
       6,
       true,
       true,
       true,
       kBoth,
       {},
       kBoth,
       [](HWND popup) { ClickButton(popup, kFillTroopButtonCancel); },
       0,
       0},
      {"Esc after a choice", 2, 6, true, true, true, kBoth, {kAdd}, kAdd, [](HWND) { PressKey(VK_ESCAPE); }, 0, 0},
      {"close box",
       2,
       6,
       true,
       true,
       true,
       kBoth,
       {kRestore},
       kRestore,
       [](HWND popup) { PostMessageA(popup, WM_CLOSE, 0, 0); },
       0,
       0},
      {"right click", 2, 6, true, true, true, kBoth, {}, kBoth, rightClick, 0, 0},
  };
  // The first row offers no points and so runs with undamaged machines. The damaged strengths set
  // in the loop then stay for the remaining rows.
  SetStrengths({10, 10, 10, 10, 10, 10, 10, 10});
  OpenMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.points > 0) SetStrengths({7, 9, 10, 10, 10, 10, 10, 10});
    KWTCFillTroopRequest request = Request(c.machines, c.points);
    // A fresh event for every row, so a signal left from the row before cannot be taken for this
    // one's answer.
    tqCEvent answered;
    std::atomic<bool> acted{false};
    // The test thread is busy pumping messages while the dialog runs, so a second thread has to
    // play the user.
    std::thread player([&] {
      HWND popup = nullptr;
      // The predicate also stores the handle. If no popup turns up in time it stays null, and the
      // checks and clicks are skipped.
      screen_kit::WaitFor([&] { return (popup = OwnedPopup(main->window)) != nullptr; });
      if (popup != nullptr) {
        EXPECT_TRUE(platform::headless::WaitIdle());
        auto* dialog = dynamic_cast<KWTCFillTroopDialog*>(tqCWindow::FromHandle(popup));
        // The checks on this thread are non-fatal on purpose: returning early would skip the
        // action that ends the dialog, and the caller would stay waiting for the event.
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(popup, kFillTroopButtonRestore)) != FALSE, c.restoreEnabled);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(popup, kFillTroopButtonAdd)) != FALSE, c.addEnabled);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(popup, kFillTroopButtonBoth)) != FALSE, c.bothEnabled);
        // The dialog's thread has handled every click once it waits for messages again.
        if (dialog != nullptr) {
          EXPECT_TRUE(platform::headless::WaitIdle());
          EXPECT_EQ(dialog->GetPressedChoice(), c.pressedFirst);
        }
        RECT rect{};
        GetWindowRect(popup, &rect);
        // The dialog must be centred on the main window and have exactly its client size, that is,
        // no frame around it.
        const POINT middle = MiddleOfMain(kFillTroopClientWidth, kFillTroopClientHeight);
        EXPECT_EQ(rect.left, middle.x);
        EXPECT_EQ(rect.top, middle.y);
        EXPECT_EQ(rect.right - rect.left, kFillTroopClientWidth);
        // A wait of zero just samples the event: the requester must not be released while the
        // dialog is still open.
        EXPECT_EQ(WaitForSingleObject(answered.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
        for (int choice : c.choices) ClickButton(popup, choice);
        // The dialog's thread has handled every click once it waits for messages again.
        if (dialog != nullptr) {
          EXPECT_TRUE(platform::headless::WaitIdle());
          EXPECT_EQ(dialog->GetPressedChoice(), c.pressedLast);
        }
        c.end(popup);
      }
      acted = true;
    });
    // The message carries the addresses of two locals, which is why this scope must last until the
    // event is set and the player has finished.
    PostMessageA(main->window, KWTM_ShowFillTroop, reinterpret_cast<WPARAM>(&request),
                 reinterpret_cast<LPARAM>(&answered));
    const bool released =
        screen_kit::PumpUntil([&] { return WaitForSingleObject(answered.GetHandle(), 0) == WAIT_OBJECT_0; });
    // Joined before the answers are read and before the locals that the thread captured by
    // reference go away.
    player.join();
    EXPECT_TRUE(acted.load());
    EXPECT_TRUE(released) << "the request's event is set after the dialog";
    EXPECT_EQ(request.refillAccepted, c.refill);
    EXPECT_EQ(request.repairAccepted, c.repair);
    // The popup must be gone before the next row, whose player would otherwise find the old one.
    EXPECT_EQ(OwnedPopup(main->window), nullptr);
  }
}

// Pixels of the rectangle where the window's screenshot differs from the picture.
int WrongPixels(const platform::Bitmap& screen, const Pixels& picture, const RECT& rect) {
  int wrong = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    // The mask drops the top byte, so just the colour is compared. The right and bottom edges are
    // exclusive.
    for (int x = rect.left; x < rect.right; ++x) wrong += (screen.Get(x, y) & 0xFFFFFF) != picture.At(x, y) ? 1 : 0;
  }
  return wrong;
}

TEST_F(FillTroopDialogTest, TheFaceShowsTheTroopAndRedrawsTheCostAndMoneyLeftAfterAChoice) {
  SetStrengths({7, 9, 10, 10, 10, 10, 10, 10});
  game().GetCountry(kCamp).money = 5000;
  std::strncpy(game().GetTroopRecord(kCamp, troop).name, "第一戦車隊",
               sizeof game().GetTroopRecord(kCamp, troop).name - 1);
  OpenMain();
  // Restoring 4 points costs 40 and two new machines 200.
  KWTCFillTroopRequest request = Request(2, 4);
  const RECT name{68, 16, 324, 32}, cost{68, 236, 116, 252}, left{268, 236, 316, 252};
  // Draws the expected face independently of the dialog: the background picture plus name, cost
  // and money left. Each sum is padded with blanks to six characters, which right-aligns it in its
  // field.
  const auto faceWith = [&](const char* costText, const char* leftText) {
    return PictureWith(LoadPicture("filltroop.bmp", kFillTroopClientWidth, 0, kFillTroopClientHeight),
                       FontOf(game(), 16, 400), [&](KWTCPictureCanvas& canvas) {
                         canvas.Text(name, game().GetTroopRecord(kCamp, troop).GetName().c_str());
                         canvas.Text(cost, costText);
                         canvas.Text(left, leftText);
                       });
  };
  // Both choices cost 40 + 200 = 240 and leave 5000 - 240 = 4760; restoring alone costs 40 and
  // leaves 4960.
  const Pixels both = faceWith("   240", "  4760");
  const Pixels restoreOnly = faceWith("    40", "  4960");
  tqCEvent answered;
  std::thread player([&] {
    HWND popup = nullptr;
    screen_kit::WaitFor([&] { return (popup = OwnedPopup(main->window)) != nullptr; });
    if (popup == nullptr) return;
    EXPECT_TRUE(platform::headless::WaitIdle());
    auto screen = platform::headless::WindowScreenshot(popup);
    if (screen != nullptr) {
      EXPECT_EQ(WrongPixels(*screen, both, name), 0) << "the troop's name";
      EXPECT_EQ(WrongPixels(*screen, both, cost), 0) << "the cost of both";
      EXPECT_EQ(WrongPixels(*screen, both, left), 0) << "the money left after both";
    }
    // Going from 240 to 40 is a telling change: if the field were not wiped first, the old 2 would
    // remain in front of the new sum.
    ClickButton(popup, kFillTroopButtonRestore);
    screen = platform::headless::WindowScreenshot(popup);
    if (screen != nullptr) {
      EXPECT_EQ(WrongPixels(*screen, restoreOnly, cost), 0) << "the cost redrawn over a wiped area";
      EXPECT_EQ(WrongPixels(*screen, restoreOnly, left), 0);
    }
    ClickButton(popup, kFillTroopButtonOk);
  });
  PostMessageA(main->window, KWTM_ShowFillTroop, reinterpret_cast<WPARAM>(&request),
               reinterpret_cast<LPARAM>(&answered));
  const bool released =
      screen_kit::PumpUntil([&] { return WaitForSingleObject(answered.GetHandle(), 0) == WAIT_OBJECT_0; });
  player.join();
  EXPECT_TRUE(released);
  EXPECT_EQ(request.repairAccepted, 1);
  EXPECT_EQ(request.refillAccepted, 0);
}

TEST_F(FillTroopDialogTest, ThePreviewRestoresInOrderAndAddsOnlyWhatTheMoneyLeftPays) {
  // Restoring fills machines in troop order: 7 points on {7, 8, 5} use 3 and 2 to reach 10 twice,
  // and the last 2 lift 5 to 7. New machines come from what is left: 290 - 70 = 220 pays two, for
  // a total of 270.
  struct Case {
    const char* name;
    std::vector<int> strengths;
    int machines, points, money;
    bool restore, add;
    std::vector<int> shown;  // strengths after replenishment
    int cost;
  };
  // Restoring 7 points costs 100 × 7 / 10 = 70.
  const Case cases[] = {
      {"seven points over machines missing 3, 2 and 5", {7, 8, 5}, 0, 7, 5000, true, false, {10, 10, 7}, 70},
      {"restore not chosen", {7, 8, 5}, 3, 7, 5000, false, true, {7, 8, 5, 10, 10, 10}, 300},
      {"all offered machines paid", {7, 8, 5}, 3, 7, 5000, true, true, {10, 10, 7, 10, 10, 10}, 370},
      {"money after restoring pays two of three", {7, 8, 5}, 3, 7, 290, true, true, {10, 10, 7, 10, 10}, 270},
      {"money short of the restoring adds none", {7, 8, 5}, 3, 7, 50, true, true, {10, 10, 7}, 70},
      {"in debt adds none", {10, 10}, 3, 0, -500, false, true, {10, 10}, 0},
      {"nothing chosen", {7, 8}, 3, 5, 5000, false, false, {7, 8}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStrengths(c.strengths);
    game().GetCountry(kCamp).money = c.money;
    KWTCFillTroopRequest request = Request(c.machines, c.points);
    // The dialog gets no parent and is not run: the preview is computed from the request and the
    // game state alone.
    KWTCFillTroopDialog dialog(nullptr, &request);
    // Set after construction, because the constructor writes its own starting choices into these
    // two fields.
    request.repairAccepted = c.restore ? 1 : 0;
    request.refillAccepted = c.add ? 1 : 0;
    const KWTCFillTroopPreview preview = dialog.GetPreview();
    // Fatal, because the loop below uses this count to index the expected strengths.
    ASSERT_EQ(preview.machines, static_cast<int>(c.shown.size()));
    for (int i = 0; i < preview.machines; ++i) EXPECT_EQ(preview.strengths[i], c.shown[i]) << "machine " << i;
    EXPECT_EQ(preview.cost, c.cost);
    // May be negative: restoring for 70 with 50 in hand is still shown in full and leaves -20,
    // while no machine is added.
    EXPECT_EQ(preview.moneyLeft, c.money - c.cost);
  }
}

TEST_F(FillTroopDialogTest, EverythingAvailableStartsChosen) {
  // Each row holds the machines and points offered, then the expected refill and repair answers.
  const int offers[][4] = {{2, 0, 1, 0}, {0, 6, 0, 1}, {2, 6, 1, 1}};
  for (const auto& offer : offers) {
    KWTCFillTroopRequest request = Request(offer[0], offer[1]);
    // Both answers are preset to 1, so the rows expecting 0 prove that the constructor clears a
    // choice that is not on offer.
    request.refillAccepted = 1;
    request.repairAccepted = 1;
    KWTCFillTroopDialog dialog(nullptr, &request);
    EXPECT_EQ(request.refillAccepted, offer[2]);
    EXPECT_EQ(request.repairAccepted, offer[3]);
  }
}

}  // namespace
