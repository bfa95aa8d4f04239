// The map set-up's pop-up pickers: their pictures composed from the button strip, their item rows, the list's
// scrolling and the right click that closes them.
#include "flow/map_setup_pickers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "flow/pre_game_support.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/scroll_bars.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/name_tables.h"
#include "model/weapons/product_type.h"
#include "platform/controls.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

constexpr UINT_PTR kRightClickTimer = 1;
// The timer polls the button state, so a right press outside the picker can take up to 200 ms to
// close it.
constexpr UINT kRightClickPeriod = 200;  // ms
constexpr int kListBarTop = 1;
constexpr int kListBarWidth = 20;
// The bar must stay inside the 156-pixel-high list picture: from top 1 it ends at 155. Across, it
// ends at 163 + 20 = 183 of 184 for anthems and at 101 + 20 = 121 of 122 for production types.
constexpr int kListBarHeight = 154;
// Music files of the bgm\ folder are anthem numbers from here on.
constexpr int kFirstMusicAnthem = 50;

// The index is both the row and the value answered, because the choice picker keeps the default
// ValueOfRow. Reordering these texts changes what a click stores.
const char* const kParticipationItems[3] = {"ユーザー", "ＣＰＵ", "不参戦"};

}  // namespace

KWTCSetupPicker::KWTCSetupPicker(tqCWindow* parent, int mode, int x, int y, int initial)
    : tqCModalDialog(kPicturePopupTemplate, parent, nullptr), value(initial), mode_(mode), x_(x), y_(y) {
  RegisterPicturePopupTemplate();
}

// The rectangles hold edges, not sizes, and the base part must come out as large as Size(). The
// finished picture reaches background_ only at the end, so a failed load leaves it null.
void KWTCSetupPicker::ComposeBackground(const RECT& base, const RECT* over, POINT at) {
  std::string path;
  MakeDataPath(path, "sel_map_btn.bmp", kDataPathBitmap);
  try {
    auto picture = std::make_unique<tqCBitmap>();
    picture->LoadPart(path.c_str(), base.left, base.top, base.right, base.bottom);
    if (over != nullptr) {
      // The overlay rectangle is in the coordinates of the whole strip, so the strip is loaded a
      // second time in full as the source.
      tqCBitmap whole;
      whole.Load(path.c_str());
      picture->DrawFrom(at.x, at.y, whole, over->left, over->top, over->right, over->bottom);
    }
    background_ = std::move(picture);
  } catch (tqCError* error) {
    // This runs from the constructors, before the picker has a window of its own, so the message
    // is owned by the parent's.
    error->Show(parent != nullptr ? parent->window : nullptr, nullptr);
    delete error;
  }
}

// Without a game state the button keeps its default font but still gets its colour, text area and
// text.
void KWTCSetupPicker::LabelButton(KWTCTextButton* button, const RECT& textRect, const char* text) {
  button->textColour = RGB(255, 255, 255);
  button->textRect = textRect;
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(button->window, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont18].GetFont()), FALSE);
  }
  SetWindowTextA(button->window, text);
}

// The order matters: FillRows indexes buttons_, so the buttons come first, and the list picker's
// AfterCreate must set position_ before the rows are filled from it.
int KWTCSetupPicker::OnInitDialog() {
  const SIZE size = Size();
  MoveWindow(window, x_, y_, size.cx, size.cy, FALSE);
  MoveInWorkArea(x_, y_, size.cx, size.cy, FALSE, kFitWholeWindow);
  for (int row = 0; row < RowCount(); ++row) buttons_.push_back(MakeButton(row));
  AfterCreate();
  FillRows();
  // A right press from before the picker opened does not close it.
  GetAsyncKeyState(VK_RBUTTON);
  SetTimer(window, kRightClickTimer, kRightClickPeriod, nullptr);
  return 0;
}

// The answer is stored before the window goes, since RunSetupPicker reads result once DoModal
// returns.
void KWTCSetupPicker::End(int answer) {
  result = answer;
  Destroy();
}

int KWTCSetupPicker::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.get());
    case WM_CLOSE:
    case WM_NCRBUTTONDOWN:
    case WM_RBUTTONDOWN:
      End(0);
      return 1;
    // A press on an item button goes to that child window, and the picker hears of it only through
    // this notification. Other notifications, such as a child's creation, are passed on.
    case WM_PARENTNOTIFY:
      if (LOWORD(message.wParam) != WM_RBUTTONDOWN) return 0;
      End(0);
      return 1;
    case WM_TIMER:
      // A right press anywhere, also outside the program, since the last look.
      if (message.wParam == kRightClickTimer && (GetAsyncKeyState(VK_RBUTTON) & 1) != 0) End(0);
      return 1;
    case WM_DESTROY:
      KillTimer(window, kRightClickTimer);
      return 0;
    default:
      return OnOwnMessage(message) ? 1 : 0;
  }
}

int KWTCSetupPicker::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  // Id 1166 gives row 2. The scroll bar's id 1175 gives 11, beyond the largest row count of 7, so
  // it is never taken for an item.
  const int row = commandId - kSetupPickerFirstItem;
  if (row < 0 || row >= RowCount() || code != BN_CLICKED) return 0;
  value = ValueOfRow(row);
  End(1);
  return 1;
}

// The caller's value is written only after an item click; a failed dialog or a right click leaves
// it as it was.
bool RunSetupPicker(KWTCSetupPicker& picker, int& value) {
  if (!picker.DoModal() || picker.result != 1) return false;
  value = picker.value;
  return true;
}

KWTCSetupChoicePicker::KWTCSetupChoicePicker(tqCWindow* parent, int mode, int x, int y, int initial)
    : KWTCSetupPicker(parent, mode, x, y, initial) {
  // The base is 94 × 84, the same as Size(). The overlay is 74 wide and starts at 20, so it ends
  // exactly at the right edge, 94.
  const RECT over{270, 236, 344, 320};
  ComposeBackground(RECT{160, 236, 254, 320}, &over, POINT{20, 0});
}

KWTCTextButton* KWTCSetupChoicePicker::MakeButton(int row) {
  // Rows start at 6, 30 and 54, and the last ends at 78 of the 84 pixels.
  return new KWTCSelMapTextButton93x24(this, row, kSetupPickerFirstItem + row, 0, 6 + 24 * row);
}

void KWTCSetupChoicePicker::FillRows() {
  const KWTCGameState* game = GetGameState();
  for (int row = 0; row < RowCount(); ++row) {
    const char* text = mode_ == kModeParticipation ? kParticipationItems[row]
                       : game != nullptr           ? game->GetAIPolicyName(row)
                                                   : "";
    LabelButton(buttons_[static_cast<std::size_t>(row)], RECT{6, 3, 78, 21}, text);
  }
  // A current value outside the rows is accepted; then no button gets the focus here.
  if (value >= 0 && value < RowCount()) SetFocus(buttons_[static_cast<std::size_t>(value)]->window);
}

KWTCSetupListPicker::KWTCSetupListPicker(tqCWindow* parent, int mode, int x, int y, int initial)
    : KWTCSetupPicker(parent, mode, x, y, initial) {
  if (mode == kModeAnthems) {
    ComposeBackground(RECT{348, 164, 532, 320}, nullptr, POINT{});
  } else {
    // The overlay is 102 wide; placed at 20 it ends at 122, the width Size() gives for production
    // types.
    const RECT over{430, 164, 532, 320};
    ComposeBackground(RECT{348, 164, 470, 320}, &over, POINT{20, 0});
  }
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  if (mode == kModeAnthems) {
    // An anthem needs both a name and a file, so the shorter list sets the count.
    const int anthems = static_cast<int>(std::min(game->anthemNames.size(), game->anthemFiles.size()));
    for (int k = 0; k < anthems; ++k) items_.push_back(k);
    // Music entry 3 becomes value 53; FillRows subtracts the same base to find its name again.
    for (int k = 0; k < static_cast<int>(game->musicNames.size()); ++k) items_.push_back(kFirstMusicAnthem + k);
  } else {
    for (int k = 0; k < game->GetProductTypeCount(); ++k) items_.push_back(k);
  }
}

KWTCTextButton* KWTCSetupListPicker::MakeButton(int row) {
  const int id = kSetupPickerFirstItem + row, top = 6 + 24 * row;
  if (mode_ == kModeAnthems) return new KWTCSelMapTextButton162x24(this, row, id, 0, top);
  return new KWTCSelMapTextButton98x24(this, row, id, 0, top);
}

void KWTCSetupListPicker::AfterCreate() {
  const int count = static_cast<int>(items_.size());
  const int barLeft = mode_ == kModeAnthems ? 163 : 101;
  bar_ = new KWTCSetupScrollBar(this, kSetupPickerBar, barLeft, kListBarTop, kListBarWidth, kListBarHeight);
  try {
    bar_->SetBackground(background_.get(), barLeft, kListBarTop, kListBarWidth, kListBarHeight);
  } catch (tqCError* error) {
    // A bar without its background still works, so this error is dropped without a message.
    delete error;
  }
  bar_->SetRange(0, std::max(count - 1, 0), kRows);
  if (count > kRows) {
    const auto found = std::find(items_.begin(), items_.end(), value);
    // A value not in the list counts as lying past the end, which opens the list on its last six
    // items.
    const int index = found != items_.end() ? static_cast<int>(found - items_.begin()) : count;
    // The first row never passes count - 6, so the page opens full. With 20 items and the value at
    // index 17, min(17, 14) gives 14 and the value stands in row 3.
    position_ = std::min(index, count - kRows);
  }
  bar_->SetPos(position_, 0);
  ShowWindow(bar_->window, SW_SHOW);
}

int KWTCSetupListPicker::ValueOfRow(int row) const {
  const std::size_t index = static_cast<std::size_t>(position_ + row);
  // With position_ 4, row 2 answers items_[6]. A row past the end answers the current value, so
  // nothing changes.
  return index < items_.size() ? items_[index] : value;
}

// The same six buttons are relabelled after each scroll step, so text, enabled state and focus are
// all set anew from position_.
void KWTCSetupListPicker::FillRows() {
  const KWTCGameState* game = GetGameState();
  const RECT textRect = mode_ == kModeAnthems ? RECT{8, 3, 152, 21} : RECT{6, 3, 96, 21};
  for (int row = 0; row < kRows; ++row) {
    KWTCTextButton* button = buttons_[static_cast<std::size_t>(row)];
    const std::size_t index = static_cast<std::size_t>(position_ + row);
    // Rows past the end are blanked and disabled, which happens with fewer than six items or when
    // the bar is dragged near the end.
    if (index >= items_.size() || game == nullptr) {
      LabelButton(button, textRect, "");
      EnableWindow(button->window, FALSE);
      continue;
    }
    const int item = items_[index];
    std::string text;
    if (mode_ == kModeAnthems) {
      const std::string& name = item >= kFirstMusicAnthem
                                    ? game->musicNames[static_cast<std::size_t>(item - kFirstMusicAnthem)]
                                    : game->anthemNames[static_cast<std::size_t>(item)];
      text = std::to_string(item) + name;
    } else {
      text = game->GetProductType(item).name;
    }
    LabelButton(button, textRect, text.c_str());
    EnableWindow(button->window, TRUE);
    InvalidateRect(button->window, nullptr, FALSE);
    // The focus follows the current value only while it is among the six visible rows.
    if (item == value) SetFocus(button->window);
  }
}

bool KWTCSetupListPicker::OnOwnMessage(tqCMessage& message) {
  const int count = static_cast<int>(items_.size());
  if (message.message == WM_MOUSEWHEEL) {
    const bool towardUser = static_cast<short>(HIWORD(message.wParam)) < 0;
    // One wheel message moves one row, whatever its distance. With 20 items it stops at position
    // 14, and with six or fewer it does not move.
    const int moved = towardUser ? (position_ + kRows < count ? position_ + 1 : position_)
                                 : (position_ > 0 ? position_ - 1 : position_);
    if (moved != position_) {
      position_ = moved;
      bar_->SetPos(position_, 0);
      FillRows();
    }
    return true;
  }
  if (message.message == TQM_ScrollPosition && static_cast<int>(message.wParam) == kSetupPickerBar) {
    // The bar may go as far as the last item, further than the wheel does. For an empty list the
    // upper bound is held at 0, as clamp needs it not to be below the lower one.
    position_ = std::clamp(bar_->GetPos(), 0, std::max(count - 1, 0));
    FillRows();
    return true;
  }
  return false;
}

KWTCSetupTimePicker::KWTCSetupTimePicker(tqCWindow* parent, int mode, int x, int y, int initial)
    : KWTCSetupPicker(parent, mode, x, y, initial) {
  if (mode == kModeWeather) {
    // Seven weather rows need 158 pixels: the 28-pixel overlay at 130 ends there. The six times of
    // day fit the plain 136-pixel part.
    const RECT over{532, 292, 576, 320};
    ComposeBackground(RECT{532, 184, 576, 342}, &over, POINT{0, 130});
  } else {
    ComposeBackground(RECT{532, 184, 576, 320}, nullptr, POINT{});
  }
}

KWTCTextButton* KWTCSetupTimePicker::MakeButton(int row) {
  // The last weather row starts at 2 + 22 * 6 = 134 and ends at 156 of 158.
  return new KWTCSelMapTextButton44x22(this, row, kSetupPickerFirstItem + row, 0, 2 + 22 * row);
}

void KWTCSetupTimePicker::FillRows() {
  for (int row = 0; row < RowCount(); ++row) {
    const char* text = mode_ == kModeWeather ? GetWeatherName(row) : GetTimeOfDayName(row);
    LabelButton(buttons_[static_cast<std::size_t>(row)], RECT{4, 2, 40, 20}, text);
  }
  if (value >= 0 && value < RowCount()) SetFocus(buttons_[static_cast<std::size_t>(value)]->window);
}
