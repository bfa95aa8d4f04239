// The program-drawn scroll bar as windows: the thumb placed by range and position, clicks, the repeat
// timer and drags, each change posted to the parent.
#include "lib/scroll_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "tests/lib/test_app.h"

namespace {

constexpr int kBarId = 1020;

class Owner : public tqCWindow {
 public:
  explicit Owner(const std::string& name) : tqCWindow(name.c_str(), nullptr, 0) {
    style = WS_POPUP | WS_VISIBLE;
    x = y = 0;
    width = 200;
    height = 300;
  }
  int OnMessage(tqCMessage& message) override {
    if (message.message != TQM_ScrollPosition) return 0;
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(kBarId));
    reported.push_back(static_cast<int>(message.lParam));
    return 1;
  }
  std::vector<int> reported;
};

class ScrollControl : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_testing::App();
    ASSERT_TRUE(owner_.Create());
    bar_ = new tqCScrollControl(&owner_, kBarId, 10, 10, 28, 160, 0);
    ASSERT_NE(bar_->window, nullptr);
    EXPECT_FALSE(IsWindowVisible(bar_->window));
    // A track of 100 pixels from y 29, as the save and load bar has it.
    bar_->track = RECT{3, 29, 24, 128};
    bar_->SetThumb(new tqCScrollControlThumb(bar_, 0, 0, 0, 0, 0));
    ShowWindow(bar_->window, SW_SHOW);
  }
  void TearDown() override {
    owner_.Destroy();
    lib_testing::DrainQueue();
  }
  RECT Thumb() {
    RECT rect;
    GetWindowRect(bar_->thumb->window, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(bar_->window, &corner);
    return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
  }
  std::vector<int> Reported() {
    lib_testing::PumpWaiting();
    return std::move(owner_.reported);
  }
  Owner owner_{lib_testing::UniqueClassName("TqScrollOwner")};
  tqCScrollControl* bar_ = nullptr;  // deleted with the owner's window
};

TEST_F(ScrollControl, RangeAndPositionPlaceTheThumb) {
  bar_->SetRange(0, 29, 9);
  EXPECT_EQ(bar_->GetPos(), 0);
  RECT thumb = Thumb();
  EXPECT_EQ(thumb.bottom - thumb.top, 30);
  EXPECT_EQ(thumb.right - thumb.left, 21);
  EXPECT_EQ(thumb.left, 3);
  EXPECT_EQ(thumb.top, 29);
  bar_->SetPos(21, 0);
  EXPECT_EQ(Thumb().top, 29 + 70);
  bar_->SetPos(25, 1);  // cut to the last page, which is where it is: no report
  EXPECT_EQ(bar_->GetPos(), 21);
  bar_->SetPos(10, 1);
  EXPECT_EQ(Thumb().top, 29 + 33);
  EXPECT_EQ(Reported(), std::vector<int>{10});

  // The same range again does nothing, not even put a moved thumb back.
  SetWindowPos(bar_->thumb->window, nullptr, 3, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  bar_->SetRange(0, 29, 9);
  EXPECT_EQ(Thumb().top, 50);
}

TEST_F(ScrollControl, ClicksStepByOneOrByAPageAndTheButtonRepeats) {
  bar_->SetRange(0, 29, 9);
  bar_->SetPos(10, 0);
  auto click = [&](int y) {
    SendMessageA(bar_->window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    SendMessageA(bar_->window, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
  };
  click(5);    // the up arrow
  click(150);  // the down arrow
  click(35);   // the track above the thumb
  click(120);  // the track below the thumb
  EXPECT_EQ(Reported(), (std::vector<int>{9, 10, 2, 10}));

  // Held on the track below the thumb, the page repeat runs on to the end of the range.
  SendMessageA(bar_->window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 120));
  EXPECT_EQ(bar_->repeatTimer, 4);
  SendMessageA(bar_->window, WM_TIMER, 4, 0);
  SendMessageA(bar_->window, WM_TIMER, 4, 0);
  EXPECT_EQ(bar_->GetPos(), 21);
  SendMessageA(bar_->window, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(bar_->repeatTimer, 0);
  EXPECT_EQ(Reported(), (std::vector<int>{18, 21}));

  // A page of one steps by one on the track too.
  bar_->SetRange(0, 29, 1);
  bar_->SetPos(10, 0);
  click(120);
  EXPECT_EQ(Reported(), std::vector<int>{11});
}

TEST_F(ScrollControl, DraggingToTheEndShowsTheLastPage) {
  bar_->SetRange(0, 999, 1);
  bar_->DragThumb(5000);
  EXPECT_EQ(Thumb().top, 128 - 3 + 1);
  EXPECT_EQ(bar_->GetPos(), 999);
  bar_->DragThumb(-1);
  bar_->DragThumb(-10000);
  EXPECT_EQ(Thumb().top, 29);
  EXPECT_EQ(Reported(), (std::vector<int>{999, 960, 0}));
}

}  // namespace
