// The generals dialog: a drop-down list of armies, the list of their generals and a page with the chosen
// general's name, rank, post, era, battle record and remarks, cut into lines of 46 bytes.
#include "windows/general_info_dialog.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "lib/control.h"
#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/work_area.h"
#include "lib/wrapped_text_line.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/lists/general.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/list_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

// Shows the record of one general at a time on a page drawn off screen. OnInitDialog makes the
// page bitmap and the controls, then runs FillNames and DrawPage once. After that a change of army
// refills the list of names and redraws the page, and a change of name only redraws it. Each row
// of the list carries the general's index as item data, which Selected turns back into a record of
// the game object. WM_PAINT and WM_ERASEBKGND are answered from the finished page, so new content
// shows only after DrawPage has run.
constexpr COLORREF kPageColour = RGB(212, 208, 200);
constexpr int kTextLeft = 300;
constexpr int kTextRight = 732;

// The size given here is provisional: OnInitDialog resizes the window for its own client area and
// makes the controls in code.
const DLGRESOURCE kGeneralResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 340, 205}, "将官情報", nullptr};

struct KWTCGeneralLabel {
  const char* text;
  int top;
};
constexpr KWTCGeneralLabel kLabels[] = {
    {"名　　前：", 26},  {"階　　級：", 68},  {"役　　職：", 108},
    {"年　　代：", 148}, {"実　　戦：", 170}, {"備　　考：", 270},
};

// Null without a game object; WM_SETFONT with a null font gives a control the system font.
HFONT GameFont() {
  KWTCGameState* game = GetGameState();
  return game != nullptr ? game->fonts[kFont16].GetFont() : nullptr;
}

// A text field of a general record, which need not end in a NUL.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
  // A field filled to its last byte is taken whole, N bytes; a shorter one stops at its NUL.
  return std::string(text, strnlen(text, N));
}

}  // namespace

// The ranges index the game's generals and must follow the record order of that list. The first
// row spans everything; generals 162 to 221 and 247 to 260 belong to no named army here and are
// reached only through that first row.
const KWTCGeneralInfoDialog::Army KWTCGeneralInfoDialog::kArmyList[11] = {
    {"全将官", 0, 300},       {"大日本帝國軍", 0, 69},    {"米国軍", 69, 117},        {"英国軍", 117, 162},
    {"ソビエト軍", 222, 247}, {"中国国民党軍", 261, 267}, {"中国共産党軍", 267, 276}, {"濠洲軍", 276, 279},
    {"仏軍", 279, 294},       {"蘭軍", 294, 297},         {"印軍", 297, 300},
};

KWTCGeneralInfoDialog::KWTCGeneralInfoDialog(tqCWindow* parentWindow)
    : tqCModalDialog(kTemplate, parentWindow, nullptr) {
  static std::once_flag registered;
  // Registered once per process, however many of these dialogs are made.
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kGeneralResource); });
}

KWTCGeneralInfoDialog::~KWTCGeneralInfoDialog() = default;

int KWTCGeneralInfoDialog::OnInitDialog() {
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  const int outerWidth = outer.cx;
  const int outerHeight = outer.cy;
  CentreOverParent(*this, outerWidth, outerHeight, CentredOnScreen(outerWidth, outerHeight));

  // The page takes the outer size, which is at least the client size, so it covers the whole
  // client area. It has to exist before DrawPage runs at the end of this method.
  page_ = std::make_unique<tqCBitmap>();
  page_->CreateCompatible(nullptr, outerWidth, outerHeight);

  HFONT font = GameFont();
  auto* armies = new tqCComboBox(this, kArmies, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  armies->exStyle = WS_EX_CLIENTEDGE;
  // For a drop-down list the height of 256 includes the opened list, not just the closed field.
  armies->Create(8, 8, 130, 256);
  SendMessageA(armies->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  for (const Army& army : kArmyList) {
    const LRESULT item = SendMessageA(armies->window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(army.text));
    // Both ends of the range travel in one item value, the end in the high word and the first in
    // the low word: 69 to 117 becomes 117 * 65536 + 69 = 7667781. FillNames unpacks it the same
    // way, so neither bound may exceed 65535.
    SendMessageA(armies->window, CB_SETITEMDATA, static_cast<WPARAM>(item),
                 static_cast<LPARAM>((static_cast<unsigned>(army.end) << 16) | static_cast<unsigned>(army.first)));
  }
  // Setting the selection by message sends no CBN_SELCHANGE, which is why FillNames is called
  // directly below.
  SendMessageA(armies->window, CB_SETCURSEL, 0, 0);

  // A scroll bar, so that armies longer than the list's 18 rows can be read with the mouse.
  auto* names = new tqCListBox(this, kNames, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP);
  names->Create(8, 40, 200, 360);
  SendMessageA(names->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageA(names->window, LB_SETITEMHEIGHT, 0, 20);

  auto* close = new tqCPushButton(this, kClose, BS_PUSHBUTTON | WS_TABSTOP);
  close->CreateWithText("閉じる", 576, 378, 96, 24);
  SendMessageA(close->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);

  FillNames();
  DrawPage();
  return 1;
}

// Rebuilds the names from the range stored with the chosen army. The reset also drops the
// selection, so a DrawPage that follows shows the labels alone until a name is chosen.
void KWTCGeneralInfoDialog::FillNames() {
  HWND armies = GetDlgItem(window, kArmies);
  HWND names = GetDlgItem(window, kNames);
  KWTCGameState* game = GetGameState();
  if (armies == nullptr || names == nullptr || game == nullptr) return;
  SendMessageA(names, LB_RESETCONTENT, 0, 0);
  const LRESULT chosen = SendMessageA(armies, CB_GETCURSEL, 0, 0);
  // CB_ERR is negative: with no army chosen the list stays empty.
  if (chosen < 0) return;
  const auto range = static_cast<unsigned>(SendMessageA(armies, CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0));
  const int first = static_cast<int>(range & 0xFFFF);
  // A general.dat shorter than the armies' ranges lists the generals it has.
  const int end = std::min(static_cast<int>(range >> 16), static_cast<int>(game->generals.size()));
  // With 250 generals loaded, a range of 261 to 267 gets the end 250 and the loop adds nothing.
  for (int index = first; index < end; ++index) {
    const std::string name = Field(game->generals[static_cast<std::size_t>(index)].name);
    const LRESULT row = SendMessageA(names, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // Row and general numbers differ for most armies: row 0 of the range 69 to 117 is general 69.
    SendMessageA(names, LB_SETITEMDATA, static_cast<WPARAM>(row), index);
  }
}

// The result points into the game's list of generals, so it is good only while that list is left
// unchanged. The stored index is checked against the list's present size before use.
const KWTCGeneral* KWTCGeneralInfoDialog::Selected() const {
  HWND names = GetDlgItem(window, kNames);
  KWTCGameState* game = GetGameState();
  if (names == nullptr || game == nullptr) return nullptr;
  const LRESULT row = SendMessageA(names, LB_GETCURSEL, 0, 0);
  if (row < 0) return nullptr;
  const LRESULT index = SendMessageA(names, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
  if (index < 0 || static_cast<std::size_t>(index) >= game->generals.size()) return nullptr;
  return &game->generals[static_cast<std::size_t>(index)];
}

// Redraws the page from scratch, background first, so nothing of the previous general remains. It
// returns early while there is no bitmap to draw on.
void KWTCGeneralInfoDialog::DrawPage() {
  if (page_ == nullptr || page_->GetHandle() == nullptr) return;
  tqCMemoryDC dc(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, *page_);
  BITMAP size{};
  GetObjectA(*page_, sizeof size, &size);
  dc.FillRect(0, 0, size.bmWidth, size.bmHeight, kPageColour);
  HGDIOBJ oldFont = SelectObject(dc, GameFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // DT_NOPREFIX keeps an ampersand in the text as a character instead of an underline mark.
  auto line = [&](int left, int top, int right, const char* text) {
    RECT place{left, top, right, top + 16};
    DrawTextA(dc, text, -1, &place, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  };
  for (const KWTCGeneralLabel& label : kLabels) line(220, label.top, 300, label.text);
  if (const KWTCGeneral* general = Selected()) {
    // Each text is paired with the top of its first line. These tops match those of kLabels,
    // except for secondName at 8, which stands above the name without a label.
    const std::pair<std::string, int> texts[] = {
        {Field(general->secondName), 8}, {Field(general->name), 26}, {Field(general->rank), 68},
        {Field(general->post), 108},     {Field(general->era), 148}, {Field(general->battleRecord), 170},
        {Field(general->remarks), 270},
    };
    // One byte more than the line length, for the closing NUL.
    char cut[kLineBytes + 1];
    for (const auto& [text, top] : texts) {
      int position = 0;
      // Each pass cuts one line and moves on to the position returned; a negative position ends
      // the text. Lines are 20 pixels apart, so the third line of the battle record is drawn at
      // 170 + 40 = 210.
      for (int k = 0;; ++k) {
        const int next = GetWrappedTextLine(cut, text.c_str(), position, kLineBytes);
        if (next < 0) break;
        line(kTextLeft, top + 20 * k, kTextRight, cut);
        position = next;
      }
    }
  }
  // The font and bitmap are put back before the memory DC goes: a bitmap can be selected into only
  // one DC at a time, and painting needs this one again.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  // No erase is asked for, since the page covers the whole client area.
  InvalidateRect(window, nullptr, FALSE);
}

// The result is stored before the window is destroyed, so it is already in place when the dialog
// ends.
void KWTCGeneralInfoDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCGeneralInfoDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  switch (commandId) {
    case kClose:
      End(1);
      return 1;
    case kArmies:
      // Other notifications, such as the list dropping down, change nothing on the page and are
      // left unhandled.
      if (code != CBN_SELCHANGE) return 0;
      // The names come first: DrawPage reads the list's selection and would otherwise draw a
      // general of the previous army.
      FillNames();
      DrawPage();
      return 1;
    case kNames:
      if (code != LBN_SELCHANGE) return 0;
      DrawPage();
      return 1;
    default:
      return 0;
  }
}

int KWTCGeneralInfoDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      // Result 0 sets the close box and a right-button press apart from the close button, which
      // gives 1.
      End(0);
      message.result = 0;
      return 1;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, page_.get());
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
