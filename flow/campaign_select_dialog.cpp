// The campaign select dialog: a line of text and one button per campaign, in the game's 14-pixel font.
#include "flow/campaign_select_dialog.h"

#include <mutex>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"

namespace {

// Asks which of two campaigns to use and hands the answer back through two fields. The constructor
// registers the dialog template under its number, and OnInitDialog then sizes the window and
// creates one text line and two buttons. A button click ends the dialog with result 1 and side
// set, while closing the window ends it with result 0. The caller must therefore check result
// before it reads side.
constexpr int kTemplate = 133;
constexpr int kClientWidth = 300;
constexpr int kClientHeight = 100;

const DLGRESOURCE kSelectResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 200, 66}, "新規ｹﾞｰﾑ選択", nullptr};

void Make(tqCControl* control, const char* text, int left, int top, int w, int h) {
  control->CreateWithText(text, left, top, w, h);
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont14].GetFont()), TRUE);
  }
}

}  // namespace

KWTCCampaignSelectDialog::KWTCCampaignSelectDialog(tqCWindow* parent) : tqCModalDialog(kTemplate, parent, nullptr) {
  // The once_flag is shared by all instances, so opening the dialog again does not register the
  // template a second time.
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kSelectResource); });
}

int KWTCCampaignSelectDialog::OnInitDialog() {
  // The constants describe the client area, so the rectangle is grown by the window's actual
  // styles to get the outer size that positioning needs.
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  const int outerWidth = outer.right - outer.left;
  const int outerHeight = outer.bottom - outer.top;
  CentreOverParent(*this, outerWidth, outerHeight, CentredOnScreen(outerWidth, outerHeight));
  Make(new tqCStatic(this, kText, SS_LEFT), "読み込むキャンペーンを選択してください。", 8, 8, 280, 14);
  Make(new tqCPushButton(this, kJapan, BS_PUSHBUTTON | WS_TABSTOP), "日本キャンペーン", 8, 32, 280, 24);
  Make(new tqCPushButton(this, kUsa, BS_PUSHBUTTON | WS_TABSTOP), "米国キャンペーン", 8, 64, 280, 24);
  return 1;
}

int KWTCCampaignSelectDialog::OnMessage(tqCMessage& message) {
  if (message.message != WM_CLOSE) return 0;
  // side keeps its initial 0 on this path, which matches neither campaign.
  result = 0;
  Destroy();
  message.result = 0;
  return 1;
}

int KWTCCampaignSelectDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId != kJapan && commandId != kUsa) return 0;
  // Works because the button ids directly follow kText: 1001 − 1000 = 1 for Japan, 1002 − 1000 = 2
  // for the USA. Renumbering the ids changes the answer.
  side = commandId - kText;
  result = 1;
  Destroy();
  return 1;
}
