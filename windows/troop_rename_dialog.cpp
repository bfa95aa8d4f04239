// The rename dialogs: their controls placed in pixels over an empty template, the name trimmed of its trailing
// blanks and refused when nothing is left.
#include "windows/troop_rename_dialog.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/edit.h"
#include "lib/font.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/troops/troop_record.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"

namespace {

// The values are positional and follow the field order of KWTCRenameLayout, so a field added or
// moved there shifts both tables. The buttons are made 96 by 24, which here gives spans of 19 to
// 115 and 127 to 223 within the 246 of width, and a lower edge at 70 of 74.
constexpr KWTCRenameLayout kTroopLayout{KWTCTroopRenameDialog::kClientWidth,
                                        KWTCTroopRenameDialog::kClientHeight,
                                        kFont14,
                                        KWTCTroopRenameDialog::kTitle,
                                        4,
                                        4,
                                        84,
                                        14,
                                        KWTCTroopRenameDialog::kName,
                                        4,
                                        20,
                                        238,
                                        22,
                                        KWTCTroopRenameDialog::kAccept,
                                        19,
                                        KWTCTroopRenameDialog::kReject,
                                        127,
                                        46};
// Carries the derived class's own control ids. The shared code reads ids from the layout and not
// from the class constants, which is what lets one set of handlers serve both dialogs.
constexpr KWTCRenameLayout kStoredLayout{280,
                                         74,
                                         kFont16,
                                         KWTCCampaignTroopRenameDialog::kTitle,
                                         4,
                                         4,
                                         96,
                                         16,
                                         KWTCCampaignTroopRenameDialog::kName,
                                         4,
                                         22,
                                         272,
                                         24,
                                         KWTCCampaignTroopRenameDialog::kAccept,
                                         44,
                                         KWTCCampaignTroopRenameDialog::kReject,
                                         148,
                                         48};

// A caption-less pop-up with a modal frame; the controls are made in pixels when it opens.
const DLGRESOURCE kRenameTemplate{{WS_POPUP | DS_MODALFRAME, 0, 0, 0, 0, 164, 48}, "", nullptr};

}  // namespace

// Both dialogs are built through here. The country and troop numbers stay 0 unless the public
// constructor sets them afterwards.
KWTCTroopRenameDialog::KWTCTroopRenameDialog(tqCWindow* parentWindow, const KWTCRenameLayout& layout)
    : tqCModalDialog(kTroopRenameTemplate, parentWindow, nullptr), layout_(layout) {
  static std::once_flag registered;
  // Registration passes the address of a template with static lifetime, and happens once however
  // many rename dialogs are opened.
  std::call_once(registered, [] { platform::RegisterDialogResource(kTroopRenameTemplate, &kRenameTemplate); });
}

KWTCTroopRenameDialog::KWTCTroopRenameDialog(tqCWindow* parentWindow, int country, int troop)
    : KWTCTroopRenameDialog(parentWindow, kTroopLayout) {
  country_ = country;
  troop_ = troop;
}

// Looks the record up afresh on each call, so no pointer into it is held while the dialog is open.
// The size is that of the whole array, terminator included, and is left untouched when null is
// returned.
char* KWTCTroopRenameDialog::NameField(std::size_t& size) {
  KWTCGameState* game = GetGameState();
  KWTCTroopRecord* troop = game != nullptr ? game->FindTroopRecord(country_, troop_) : nullptr;
  if (troop == nullptr) return nullptr;
  size = sizeof troop->name;
  return troop->name;
}

KWTCCampaignTroopRenameDialog::KWTCCampaignTroopRenameDialog(tqCWindow* parentWindow, int slot)
    : KWTCTroopRenameDialog(parentWindow, kStoredLayout), slot_(slot) {}

// A slot that exists but is not in use counts as no troop, so UpdateData neither shows nor
// overwrites its name.
char* KWTCCampaignTroopRenameDialog::NameField(std::size_t& size) {
  KWTCGameState* game = GetGameState();
  KWTCStoredTroop* troop =
      game != nullptr && game->campaign != nullptr ? game->campaign->FindStoredTroop(slot_) : nullptr;
  if (troop == nullptr || !troop->IsUsed()) return nullptr;
  size = sizeof troop->name;
  return troop->name;
}

int KWTCTroopRenameDialog::OnInitDialog() {
  const KWTCRenameLayout& l = layout_;
  RECT frame{0, 0, l.clientWidth, l.clientHeight};
  // Grows the wanted client area into a window rectangle. The left and top edges go negative, so
  // the size must be taken as a difference: with a 3 pixel frame, 0 to 246 becomes -3 to 249, a
  // width of 252.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  CentreOverParent(*this, frame.right - frame.left, frame.bottom - frame.top, POINT{0, 0});

  KWTCGameState* game = GetGameState();
  HFONT font = game != nullptr ? game->fonts[l.font].GetFont() : nullptr;
  auto withFont = [font](tqCControl* control) {
    if (font != nullptr) SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  };
  auto* title = new tqCStatic(this, l.titleId, WS_CHILD | WS_VISIBLE);
  title->CreateWithText("部隊名の変更", l.titleX, l.titleY, l.titleWidth, l.titleHeight);
  withFont(title);
  auto* name = new tqCEdit(this, l.nameId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  name->CreateWithText("", l.nameX, l.nameY, l.nameWidth, l.nameHeight);
  SetWindowLongA(name->window, GWL_EXSTYLE, GetWindowLongA(name->window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  withFont(name);
  SendMessageA(name->window, EM_LIMITTEXT, kNameLimit, 0);
  auto* accept = new tqCPushButton(this, l.acceptId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  accept->CreateWithText("承認", l.acceptX, l.buttonY, 96, 24);
  withFont(accept);
  auto* reject = new tqCPushButton(this, l.rejectId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  reject->CreateWithText("否認", l.rejectX, l.buttonY, 96, 24);
  withFont(reject);
  SetFocus(name->window);
  return 0;
}

// Zero copies the record's name into the edit box, anything else stores the edited name in the
// record. Returns 1 when the copy was made; 0 leaves the record as it was. Refusing a size of 0
// also keeps the later size - 1 from wrapping round.
int KWTCTroopRenameDialog::UpdateData(int save) {
  std::size_t size = 0;
  char* field = NameField(size);
  HWND edit = GetDlgItem(window, layout_.nameId);
  if (field == nullptr || edit == nullptr || size == 0) return 0;
  if (save == 0) {
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    SetWindowTextA(edit, std::string(field, strnlen(field, size)).c_str());
    return 1;
  }
  // Room for a longer name the record already held; the edit box only limits typing.
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  std::string trimmed;
  AssignTrimmed(trimmed, text);
  if (trimmed.empty()) {
    MessageBoxA(window, "部隊名が空白です。\n部隊名を入力してください。", "注意", MB_OK);
    return 0;
  }
  // The record holds its bytes and their end; a longer name is cut before a character, never inside one.
  std::size_t length = 0;
  // Advances by whole Shift-JIS characters. With a field of 8 bytes, four double-byte characters
  // stop at length 6, since 6 + 2 exceeds 7. The second test drops a lead byte left at the end
  // without its trail byte.
  while (length < trimmed.size()) {
    const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(trimmed[length])) ? 2 : 1;
    if (length + step > size - 1 || length + step > trimmed.size()) break;
    length += step;
  }
  // The copy adds no terminator; the loop kept the length at size - 1 or less, so the next line
  // still writes inside the field.
  trimmed.copy(field, length);
  field[length] = '\0';
  return 1;
}

// The result is stored before the window is destroyed, so it is already in place when the dialog
// closes.
void KWTCTroopRenameDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCTroopRenameDialog::OnCommand(tqCMessage& message, int commandId, int code) {
  // Enter and Escape arrive as IDOK and IDCANCEL, while the buttons have ids of their own, so both
  // forms are tested. The dialog stays open when UpdateData returns 0, letting the player correct
  // a blank name.
  if (commandId == layout_.acceptId || commandId == IDOK) {
    if (UpdateData(1) != 0) End(1);
    return 1;
  }
  if (commandId == layout_.rejectId || commandId == IDCANCEL) {
    End(0);
    return 1;
  }
  return tqCModalDialog::OnCommand(message, commandId, code);
}

int KWTCTroopRenameDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    // A right click on the dialog's own surface cancels just as the close command does.
    case WM_RBUTTONDOWN:
      End(0);
      return 1;
    case WM_MOVING:
      // During WM_MOVING lParam points to the proposed screen rectangle. Changing it in place
      // alters where the window goes, and the result of 1 tells Windows the message was handled.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    default:
      return 0;
  }
}
