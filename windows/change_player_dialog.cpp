// The change-player dialog: labels and camp names drawn into changeplayer.bmp, one list per camp, and the
// participation written back when the user accepts.
#include "windows/change_player_dialog.h"

#include "lib/font.h"
#include "lib/work_area.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

// Lets the user hand camps over between the user and the computer. OnInitDialog composes the
// picture and makes a list for each camp, with the camp number carried in the control id. The
// choices live in the lists alone until the accept button is pressed; then Accept reads them back
// by id and writes the countries, before End destroys the window. The other ways out end with 0
// and leave the countries as they were.
constexpr int kColumnWidth = 122;

struct KWTCChangePlayerLabel {
  const char* text;
  int top;
};
// The second three captions repeat the first three 69 pixels lower, the row height of RowTop; a
// change to one must be made in the other.
constexpr KWTCChangePlayerLabel kLabels[] = {
    {"陣　営　色", 6},  {"陣  営  名", 29}, {"参  戦  者", 50},
    {"陣　営　色", 75}, {"陣  営  名", 98}, {"参  戦  者", 119},
};

// Four camps to a row: camp 5 is in column 1 of the second row, so its left is 107 + 124 = 231 and
// its row top 69.
int ColumnLeft(int camp) { return 107 + 124 * (camp % 4); }
int RowTop(int camp) { return 69 * (camp / 4); }

void SetGameFont(HWND control, int index) {
  if (KWTCGameState* game = GetGameState()) {
    // WM_SETFONT hands over no ownership: the font stays with the game and must outlive the
    // control.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[index].GetFont()), TRUE);
  }
}

}  // namespace

KWTCComboBox::KWTCComboBox(tqCWindow* parentWindow, int itemId)
    : tqCComboBox(parentWindow, itemId, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP) {
  exStyle = WS_EX_CLIENTEDGE;
}

KWTCChangePlayerDialog::KWTCChangePlayerDialog(tqCWindow* parentWindow)
    : tqCModalDialog(kPicturePopupTemplate, parentWindow, nullptr) {
  RegisterPicturePopupTemplate();
  background_ = LoadPopupPicture("changeplayer.bmp");
}

KWTCChangePlayerDialog::~KWTCChangePlayerDialog() = default;

int KWTCChangePlayerDialog::OnInitDialog() {
  PlaceOverParent(*this, kClientWidth, kClientHeight);
  // Runs after PlaceOverParent so that a restored position is not overwritten by the default one.
  RestorePlacement(kPlacementName, false, true);
  // Without its picture the dialog still shows the names (on black) and its lists.
  if (background_ == nullptr) background_ = MakeBlankPicture(kClientWidth, kClientHeight);
  // Needs background_ to be set, as DrawTexts dereferences it without a test.
  DrawTexts();
  for (int camp = 0; camp < kCountryCount; ++camp) MakeList(camp);
  struct Button {
    int id;
    const char* text;
    int left;
  };
  for (const Button& button : {Button{kAccept, "承認", 398}, Button{kRefuse, "否認", 504}}) {
    auto* made = new tqCPushButton(this, button.id, BS_PUSHBUTTON | WS_TABSTOP);
    made->CreateWithText(button.text, button.left, 140, 96, 24);
    SetGameFont(made->window, kFont14);
  }
  return 1;
}

void KWTCChangePlayerDialog::DrawTexts() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  {
    // The block ends this canvas before the white one opens on the same bitmap, since GDI lets a
    // bitmap be selected into one DC at a time.
    KWTCPictureCanvas canvas(*background_, game->fonts[kFont14].GetFont(), RGB(0, 0, 0));
    for (const KWTCChangePlayerLabel& label : kLabels) {
      RECT place{4, label.top, 104, label.top + 14};
      DrawTextA(canvas.Handle(), label.text, -1, &place, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  KWTCPictureCanvas canvas(*background_, game->fonts[kFont14].GetFont(), RGB(255, 255, 255));
  for (int camp = 0; camp < kCountryCount; ++camp) {
    const KWTCCountry& country = game->GetCountry(camp);
    // Camps that take no part get no name; a destroyed camp keeps its name, as inPlayState is not
    // tested here.
    if (country.participation == 0) continue;
    const int left = ColumnLeft(camp), top = RowTop(camp);
    RECT place{left, top + 27, left + kColumnWidth, top + 41};
    DrawTextA(canvas.Handle(), country.name, -1, &place, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void KWTCChangePlayerDialog::MakeList(int camp) {
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  const KWTCCountry& country = game->GetCountry(camp);
  auto* list = new KWTCComboBox(this, kFirstList + camp);
  // For a drop-down list the height includes the opened list, not just the closed field.
  list->Create(ColumnLeft(camp), RowTop(camp) + 46, kColumnWidth, 64);
  HWND handle = list->window;
  SetGameFont(handle, kFont12);
  // Such a camp gets one fixed entry in a disabled list. That entry has index 0, which elsewhere
  // means the user, so Accept must skip these camps by the same test.
  if (country.participation == 0 || country.inPlayState != 1) {
    SendMessageA(handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(country.participation == 0 ? "不参戦" : "滅亡"));
    SendMessageA(handle, CB_SETCURSEL, 0, 0);
    EnableWindow(handle, FALSE);
    return;
  }
  // The order of the two entries is a contract with Accept: index 0 is the user, index 1 the
  // computer.
  SendMessageA(handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ユーザー"));
  SendMessageA(handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ＣＰＵ"));
  SendMessageA(handle, CB_SETCURSEL, country.participation == kCountryUserPlayed ? 0 : 1, 0);
}

void KWTCChangePlayerDialog::Accept() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    KWTCCountry& country = game->GetCountry(camp);
    if (country.participation == 0 || country.inPlayState != 1) continue;
    // Without a selection CB_GETCURSEL answers -1, which matches neither test below and leaves the
    // participation unchanged.
    const LRESULT chosen = SendDlgItemMessageA(window, kFirstList + camp, CB_GETCURSEL, 0, 0);
    if (chosen == 0) country.participation = kCountryUserPlayed;
    if (chosen == 1) country.participation = kCountryComputerPlayed;
  }
}

void KWTCChangePlayerDialog::End(int value) {
  // Set before Destroy, so that the value is in place when the dialog goes away.
  result = value;
  Destroy();
}

int KWTCChangePlayerDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kAccept:
      // Must come before End, because the lists are destroyed with the window.
      Accept();
      End(1);
      return 1;
    case kRefuse:
      End(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCChangePlayerDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // Closing and right-clicking count as refusing.
      End(0);
      message.result = 0;
      return 1;
    case WM_DESTROY:
      SavePlacement(kPlacementName);
      return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.get());
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
