// The troop list window: its making and placement, the column layout, the country it shows, sorting by the
// headers, the count line, the buttons' states and its window messages; the commands are in
// troop_list_commands.cpp.
#include "windows/troop_list_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "lib/control_button.h"
#include "lib/display_read_scope.h"
#include "lib/file.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/turns/game_progress.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "windows/list_window_frame.h"
#include "windows/troop_list_box.h"
#include "windows/troop_list_messages.h"

namespace tlm = troop_list_messages;

namespace {

// Builds the floating troop table and keeps its layout, contents and button states in step. Create
// measures the frame, restores the saved placement, makes the controls and then runs
// LayOutColumns, ShowCountry, SortBy and UpdateButtons in that order. The rows come from the
// game's troopLists: ShowCountry refills the list box from there, while SortBy just has the order
// rebuilt and the box repainted. The width follows from the shown columns through FixedWidth, so
// the player can change the height alone. OnMessage connects window events and the private
// messages to these methods.
constexpr int kDefaultClientHeight = 240;
// The four buttons of the bottom strip, from the right edge: disband, details, rename, locate.
constexpr int kStripButtonIds[4] = {KWTCTroopListWindow::kDisband, KWTCTroopListWindow::kDetails,
                                    KWTCTroopListWindow::kRename, KWTCTroopListWindow::kLocate};
// Runs parallel to kStripButtonIds, kStripButtonsFromRight and buttons_: one index means the same
// button in all four, so their order must change together.
constexpr int kStripButtonCells[4] = {3, 0, 1, 2};
// Distance from the client's right edge to the button's left edge. At 48 pixels wide, locate ends
// at the edge itself and disband, at 192, stands leftmost.
constexpr int kStripButtonsFromRight[4] = {192, 144, 96, 48};
// Outlive the window for the rest of the run.
int sortKey = 0;
// sort_ goes with its window; SortBy copies its direction here so that the next window's Create
// can hand it back.
bool lastReverse = false;

void SetFont(HWND control, int font) {
  KWTCGameData* game = GetGameData();
  if (game != nullptr && control != nullptr) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[font].GetFont()), TRUE);
  }
}

int ScrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Without game data the result is -1, all bits set, which shows every column.
int Option() {
  const KWTCGameData* game = GetGameData();
  return game != nullptr ? game->options.troopListOption : -1;
}

}  // namespace

int KWTCTroopListWindow::CurrentSortKey() { return sortKey; }

// Clears just the remembered values; a window that is open keeps the direction in its own sort_.
void KWTCTroopListWindow::ResetSortMemory() {
  sortKey = 0;
  lastReverse = false;
}

KWTCTroopListWindow::KWTCTroopListWindow(tqCWindow* mainWindow, KWTCTroopListHost host)
    : tqCWindow(KWTC_TROOPLISTWINDOW_CNAME, mainWindow, 0), host_(std::move(host)) {
  // host_ has to be set before this, because moving and sizing the window during Create leads to
  // host_.dockOption.
  Create();
}

KWTCTroopListWindow::~KWTCTroopListWindow() = default;

bool KWTCTroopListWindow::Create() {
  if (window != nullptr) return true;
  style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  exStyle = WS_EX_TOOLWINDOW;
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  title = "部隊表";
  // A first size larger than the frame, so that the frame sizes can be read off it.
  width = kTroopListAllColumnsWidth;
  height = kDefaultClientHeight;
  if (!tqCWindow::Create()) return false;

  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  // What the border and caption add around the client area: an outer width of 408 with a client
  // width of 400 gives 8. FixedWidth and the height limits build on these two values.
  frameWidth_ = (outer.right - outer.left) - (client.right - client.left);
  frameHeight_ = (outer.bottom - outer.top) - (client.bottom - client.top);

  KWTCGameData* game = GetGameData();
  // The default corner is given in the main window's client coordinates and turned into screen
  // coordinates, since a pop-up is placed on the screen.
  POINT corner{game != nullptr ? game->GetListWidth() : 0, 0};
  if (parent != nullptr && parent->window != nullptr) ClientToScreen(parent->window, &corner);
  RECT place{corner.x, corner.y, corner.x + ScrollBarWidth() + frameWidth_ + kTroopListAllColumnsWidth,
             corner.y + frameHeight_ + kDefaultClientHeight};
  const std::string name = KWTC_TROOPLISTWINDOW_CNAME;
  auto read = [&name](const char* key, LONG fallback) {
    return static_cast<LONG>(tqCProfile("WindowInfo", (name + key).c_str()).ReadInt(fallback));
  };
  // Each edge falls back by itself to the default when its entry is missing. The keys are the
  // class name with the edge's name joined on, such as KWTC_TROOPLISTWINDOW_CNAMEWindowPosLeft.
  place = RECT{read("WindowPosLeft", place.left), read("WindowPosTop", place.top), read("WindowPosRight", place.right),
               read("WindowPosBottom", place.bottom)};
  MoveInWorkArea(place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE, kFitWholeWindow);
  GetClientRect(window, &client);

  list_ = new KWTCTroopListBox(this);
  // The 40 is the height not given to rows. PlaceControls, OnSizing and the limits in
  // WM_GETMINMAXINFO use the same figure, and all of them have to agree.
  list_->Create(0, kTroopListHeaderHeight, ScrollBarWidth() + std::max(TroopListShownWidth(Option()), kMinimumWidth),
                client.bottom - 40);
  SendMessageA(list_->window, LB_SETITEMHEIGHT, 0, kTroopListRowHeight);
  for (int k = 0; k < kTroopListColumnCount; ++k) {
    headers_[static_cast<std::size_t>(k)] = new KWTCListUnitButton(this, k, kFirstHeader + k, 0, 0);
  }
  option_ = new tqCButton(this, kOption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
  option_->CreateWithText(">>", client.right - 16, 0, 16, 16);
  SetFont(option_->window, kFont12);
  count_ = new tqCStatic(this, kCount, WS_CHILD | WS_VISIBLE);
  count_->CreateWithText("", 0, client.bottom - kStripHeight, 102, kStripHeight);
  SetWindowLongA(count_->window, GWL_EXSTYLE, GetWindowLongA(count_->window, GWL_EXSTYLE) | WS_EX_STATICEDGE);
  SetFont(count_->window, kFont14);
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new KWTCButton48x16(this, kStripButtonCells[i], kStripButtonIds[i],
                                      client.right - kStripButtonsFromRight[i], client.bottom - kStripHeight);
  }
  EnableWindow(GetDlgItem(window, kDisband), FALSE);
  EnableWindow(GetDlgItem(window, kRename), FALSE);

  // Needs the headers, which it moves and shows or hides.
  LayOutColumns();
  int country = -1;
  if (game != nullptr && game->progress != nullptr) {
    DisplayReadScope reading;
    const int current = game->progress->currentCountry;
    // A human country whose turn it is comes first, otherwise the player's own country. With a
    // computer country 3 on turn and player country 1, the window opens on 1.
    if (current >= 0 && current < 8 && game->IsHumanCountry(current)) {
      country = current;
    } else if (game->GetPlayerCountry() < 8) {
      country = game->GetPlayerCountry();
    }
  }
  ShowCountry(country);
  // ShowCountry has built the list with a fresh sort_. This call brings back the remembered
  // direction and builds the order again.
  SortBy(sortKey, false);
  UpdateButtons();

  // As a child of the list it is placed in list coordinates and sends its notifications there, so
  // the choice comes to this window as KWTM_TroopListNumberChosen. It is made after ShowCountry
  // has run, which is why CloseRenumberBox allows for null.
  renumberBox_ = new tqCComboBox(list_, kRenumber, WS_CHILD | WS_VSCROLL | WS_BORDER | CBS_DROPDOWNLIST);
  // For a combo box the height of 256 includes the part that drops down.
  renumberBox_->Create(0, 0, kTroopListColumns[0].width + 18, 256);
  SetFont(renumberBox_->window, kFont12);
  ShowWindow(renumberBox_->window, SW_HIDE);
  ShowWindow(window, SW_SHOW);
  return true;
}

// The columns count for at least kMinimumWidth. With 200 pixels of columns, a 17-pixel scroll bar
// and an 8-pixel frame, the result is 17 + 8 + 294 = 319.
int KWTCTroopListWindow::FixedWidth() const {
  return ScrollBarWidth() + frameWidth_ + std::max(TroopListShownWidth(Option()), kMinimumWidth);
}

void KWTCTroopListWindow::LayOutColumns() {
  const int option = Option();
  // x moves on for shown columns alone, so they close up: with column 1 hidden, column 2 starts
  // where column 0 ends.
  int x = 0;
  for (int k = 0; k < kTroopListColumnCount; ++k) {
    HWND header = headers_[static_cast<std::size_t>(k)]->window;
    if ((option >> k & 1) == 0) {
      ShowWindow(header, SW_HIDE);
      continue;
    }
    SetWindowPos(header, nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(header, SW_SHOW);
    x += kTroopListColumns[k].width;
  }
  // The right edge stays (a pop-up is placed in screen coordinates); the width follows the columns.
  RECT outer{};
  GetWindowRect(window, &outer);
  // When this changes the size, WM_SIZE follows and PlaceControls fits the controls to it.
  SetWindowPos(window, nullptr, outer.right - FixedWidth(), outer.top, FixedWidth(), outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// WM_SIZE can arrive while Create is still making the controls, so each pointer is tested before
// use.
void KWTCTroopListWindow::PlaceControls() {
  RECT client{};
  GetClientRect(window, &client);
  if (list_ != nullptr) MoveWindow(list_->window, 0, kTroopListHeaderHeight, client.right, client.bottom - 40, TRUE);
  if (option_ != nullptr) MoveWindow(option_->window, client.right - 16, 0, 16, 16, TRUE);
  if (count_ != nullptr) MoveWindow(count_->window, 0, client.bottom - kStripHeight, 102, kStripHeight, TRUE);
  for (int i = 0; i < 4; ++i) {
    if (buttons_[i] == nullptr) continue;
    SetWindowPos(buttons_[i]->window, nullptr, client.right - kStripButtonsFromRight[i], client.bottom - kStripHeight,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Without a country the line shows the bare label with no figures.
void KWTCTroopListWindow::WriteCount() {
  if (count_ == nullptr) return;
  KWTCGameData* game = GetGameData();
  char text[32] = "部隊数";
  if (country_ >= 0 && game != nullptr) {
    DisplayReadScope reading;
    std::snprintf(text, sizeof text, "部隊数 %3d/%3d", game->CountDeployedTroops(country_),
                  game->GetTroopLimit(country_));
  }
  SetWindowTextA(count_->window, text);
}

// A country outside 0 to 7, or missing game data, becomes -1 and leaves the list empty. From here
// on country_ >= 0 also means that game is not null.
void KWTCTroopListWindow::ShowCountry(int country) {
  CloseRenumberBox();
  KWTCGameData* game = GetGameData();
  country_ = game != nullptr && country >= 0 && country < 8 ? country : -1;
  WriteCount();
  SendMessageA(list_->window, LB_RESETCONTENT, 0, 0);
  // The box lets go of the list before BuildTroopList changes it and gets it back afterwards.
  list_->SetList(nullptr);
  if (country_ >= 0) {
    game->BuildTroopList(country_, sortKey, sort_.reverse);
    list_->SetList(&game->troopLists[country_]);
    // The smaller of the two lengths, so that no row points past the end of the vector.
    const int rows = std::min(game->GetTroopListLength(country_), static_cast<int>(game->troopLists[country_].size()));
    for (int row = 0; row < rows; ++row) SendMessageA(list_->window, LB_ADDSTRING, 0, row);
  }
  // Its own size again, within the height limits of the new rows.
  RECT outer{};
  GetWindowRect(window, &outer);
  MINMAXINFO limits{};
  // Puts the question to its own handler, so the limits are worked out in one place. With 10 rows
  // of 16 pixels and a frame of 30 they are 70 and 230, and a height of 310 is cut to 230. With no
  // rows both limits are equal and the window shrinks to its header and bottom strip.
  tqCMessage query{WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits), 0};
  OnMessage(query);
  const int height = std::clamp(static_cast<int>(outer.bottom - outer.top), static_cast<int>(limits.ptMinTrackSize.y),
                                static_cast<int>(limits.ptMaxTrackSize.y));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KWTCTroopListWindow::SortBy(int key, bool fromUser) {
  if (key < 0 || key >= kTroopListColumnCount) return;
  sortKey = key;
  // The remembered direction is passed in just for a restored sort. For a click sort_ decides, and
  // the direction is read back and remembered even when no country is shown.
  sort_.Choose(key, fromUser ? false : lastReverse, headers_.data(), kTroopListColumnCount);
  lastReverse = sort_.reverse;
  KWTCGameData* game = GetGameData();
  if (country_ < 0 || game == nullptr) return;
  game->BuildTroopList(country_, sortKey, sort_.reverse);
  // The same entries in another order, so the box needs a repaint but no refill.
  InvalidateRect(list_->window, nullptr, FALSE);
  SetFocus(list_->window);
}

// Gives -1, the value of LB_ERR, when no row is selected.
int KWTCTroopListWindow::SelectedRow() const {
  return static_cast<int>(SendMessageA(list_->window, LB_GETCURSEL, 0, 0));
}

int KWTCTroopListWindow::SelectedPlacedEntry() const {
  KWTCGameData* game = GetGameData();
  if (country_ < 0 || game == nullptr) return -1;
  const std::int32_t entry = list_->EntryAt(SelectedRow());
  return entry >= 0 && IsPlacedTroopEntry(*game, entry) ? entry : -1;
}

void KWTCTroopListWindow::UpdateButtons() {
  KWTCGameData* game = GetGameData();
  const int entry = SelectedPlacedEntry();
  const bool placed = entry >= 0;
  // placed guards the use of game, because SelectedPlacedEntry gives -1 when there is no game
  // data.
  const bool waiting = placed && game->waitingForUser.load() != 0;
  EnableWindow(GetDlgItem(window, kDetails), placed ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window, kLocate), placed ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window, kRename), waiting ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window, kDisband), waiting && CanDisband(entry) ? TRUE : FALSE);
}

// Closes the number box first, dropping an unfinished choice, since its troop index was taken
// before the change.
void KWTCTroopListWindow::Refresh() {
  CloseRenumberBox();
  WriteCount();
  InvalidateRect(list_->window, nullptr, FALSE);
  SetFocus(list_->window);
  UpdateButtons();
}

// Takes the same frame height, 40 and row height as the limits in WM_GETMINMAXINFO. The 1 becomes
// the message's result, which tells Windows that WM_SIZING was handled.
int KWTCTroopListWindow::OnSizing(WPARAM edge, RECT* rect) const {
  SnapSizingHeight(*rect, edge, frameHeight_, 40, kTroopListRowHeight);
  return 1;
}

int KWTCTroopListWindow::OnMessage(tqCMessage& message) {
  HWND mainWindow = parent != nullptr ? parent->window : nullptr;
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // Closing is left to the main window: the close box and a right click just post the request.
      PostMessageA(mainWindow, tlm::KWTM_TroopListClose, 0, 0);
      return 1;
    // Presses on the child controls arrive here instead of as button messages to this window, so
    // closing and raising are repeated for them.
    case WM_PARENTNOTIFY:
      if (LOWORD(message.wParam) == WM_RBUTTONDOWN) {
        PostMessageA(mainWindow, tlm::KWTM_TroopListClose, 0, 0);
      } else if (LOWORD(message.wParam) == WM_LBUTTONDOWN) {
        BringWindowToTop(window);
      }
      return 0;
    case WM_LBUTTONDOWN:
      BringWindowToTop(window);
      return 0;
    case WM_DESTROY:
      // At WM_DESTROY the window still exists, so its rectangle can still be read.
      SavePlacement(KWTC_TROOPLISTWINDOW_CNAME);
      return 0;
    case WM_MOVE:
      if (host_.dockOption) host_.dockOption();
      return 0;
    case WM_SIZE:
      if (host_.dockOption) host_.dockOption();
      PlaceControls();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(message.lParam);
      // Without SWP_NOZORDER the stacking order has changed, and HWND_TOP means that the window
      // came to the front; the option strip is then docked anew.
      if (position != nullptr && (position->flags & SWP_NOZORDER) == 0 && position->hwndInsertAfter == HWND_TOP &&
          host_.dockOption) {
        host_.dockOption();
      }
      return 0;
    }
    case WM_MOVING:
      // The rectangle belongs to Windows and is changed in place; the result 1 says that WM_MOVING
      // was handled.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
      message.result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
      return 1;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(message.lParam);
      KWTCGameData* game = GetGameData();
      const int rows = country_ >= 0 && game != nullptr ? game->GetTroopListLength(country_) : 0;
      // Equal least and greatest widths fix the width, while the height may run from no rows to
      // one row per list entry.
      limits->ptMinTrackSize = POINT{FixedWidth(), frameHeight_ + 40};
      limits->ptMaxTrackSize = POINT{FixedWidth(), frameHeight_ + 40 + kTroopListRowHeight * rows};
      return 1;
    }
    case WM_SIZING:
      message.result = OnSizing(message.wParam, reinterpret_cast<RECT*>(message.lParam));
      return 1;
    case tlm::KWTM_ChildRefresh:
      Refresh();
      return 1;
    case tlm::KWTM_ChildReset: {
      KWTCGameData* game = GetGameData();
      // Unlike Create, this does not fall back to the player's country: on a computer country's
      // turn the list is emptied.
      int country = -1;
      if (game != nullptr && game->progress != nullptr) {
        const int current = game->progress->currentCountry;
        if (current >= 0 && current < 8 && game->IsHumanCountry(current)) country = current;
      }
      ShowCountry(country);
      UpdateButtons();
      return 1;
    }
    case tlm::KWTM_TroopListCountry:
      // wParam is unsigned, so the cast through intptr_t is what turns a posted -1 back into -1.
      ShowCountry(static_cast<int>(static_cast<std::intptr_t>(message.wParam)));
      UpdateButtons();
      return 1;
    case tlm::KWTM_TroopListColumns:
      // Option() is read afresh in there, so the sender must have stored the new bits before
      // posting.
      LayOutColumns();
      InvalidateRect(list_->window, nullptr, FALSE);
      return 1;
    case tlm::KWTM_TroopListNumberChosen:
      ApplyRenumber();
      return 1;
    case tlm::KWTM_TroopListRedraw:
      UpdateButtons();
      return 1;
    default:
      return 0;
  }
}
