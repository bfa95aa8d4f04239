// The main window's side of the tool and troop command windows: opening and closing the tool window, the
// posts to it and to the map window, and the ends of the user's phases that the tool buttons ask for.
#include <cstdio>

#include "lib/file.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/ui/ui_messages.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"
#include "screen/map_window_messages.h"
#include "screen/tool_window.h"

namespace {

// Opens, closes and messages the tool window, and carries out the phase and turn endings that it
// asks for. OnToolMessage takes the requests and calls the matching method, and a refused ending
// goes back to the tool window through PostToTool. The handle in toolWindow_ is shared by these
// methods and is tested with IsWindow before use, because the window may already be gone.
tqCProfile ShowToolSetting() { return tqCProfile("Environment", "ShowTool"); }

}  // namespace

KWTCToolWindow* NRXCMainWindow::GetToolWindow() const {
  HWND tool = toolWindow_.load();
  if (tool == nullptr || !IsWindow(tool)) return nullptr;
  return static_cast<KWTCToolWindow*>(tqCWindow::FromHandle(tool));
}

void NRXCMainWindow::OpenToolWindow() {
  if (KWTCToolWindow* tool = GetToolWindow()) {
    SetWindowPos(tool->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  // Written before the window is made, so RestoreWindows opens it again in a later game until
  // CloseToolWindow writes 0.
  ShowToolSetting().WriteInt(1);
  auto* tool = new KWTCToolWindow(this);
  toolWindow_ = tool->window;
  if (tool->window == nullptr) delete tool;
}

void NRXCMainWindow::CloseToolWindow() {
  ShowToolSetting().WriteInt(0);
  DestroyToolWindow();
}

// Leaves the ShowTool setting alone, so a window destroyed this way, unlike one closed by
// CloseToolWindow, is still remembered.
void NRXCMainWindow::DestroyToolWindow() {
  if (KWTCToolWindow* tool = GetToolWindow()) tool->Destroy();
  toolWindow_ = nullptr;
}

void NRXCMainWindow::PostToTool(UINT message) {
  HWND tool = toolWindow_.load();
  if (tool != nullptr && IsWindow(tool)) PostMessageA(tool, message, 0, 0);
}

// The posting helpers and RestoreWindows are in main_window_windows.cpp with the other floating windows.

void NRXCMainWindow::EndPhase() {
  // With this rule on, the turn question is skipped and only unfinished marches can ask. With it
  // off, showTurnEnd at 1 and troops marching, two questions follow each other, and a no to the
  // first suppresses the second.
  const bool phaseButton = game_->IsFeatureOn(kRuleProductionPhase);
  bool go = true;
  if (!phaseButton && game_->options.showTurnEnd == 1) {
    go = MessageBoxA(window, "ターンを終了します。よろしいですか？", "確認", MB_YESNO) == IDYES;
  }
  if (go && game_->HasMarchingTroops()) {
    char text[128];
    std::snprintf(text, sizeof text, "自動行軍が実行されていません。\n%sを終了してもよろしいですか？",
                  phaseButton ? "フェイズ" : "ターン");
    go = MessageBoxA(window, text, "確認", MB_YESNO) == IDYES;
  }
  if (!go) {
    // After a refusal the post matches the rule in force, and neither gameUnchanged nor the
    // progress signal is touched.
    PostToTool(phaseButton ? KWTM_ToolEndPhaseOn : KWTM_ToolEndTurnOn);
    return;
  }
  game_->gameUnchanged = 0;
  game_->SignalHumanTurnEnd(1);
}

void NRXCMainWindow::EndTurn() {
  if (game_->waitingForUser == 0) return;
  game_->gameUnchanged = 0;
  if (game_->options.showTurnEnd == 1 &&
      MessageBoxA(window, "ターンを終了します。よろしいですか？", "確認", MB_YESNO) != IDYES) {
    PostToTool(KWTM_ToolEndTurnOn);
    return;
  }
  game_->SignalHumanProductionEnd(1);
}

int NRXCMainWindow::OnToolMessage(tqCMessage& message) {
  switch (message.message) {
    case KWTM_RestoreWindows:
      RestoreWindows();
      break;
    case KWTM_OpenTool:
      OpenToolWindow();
      break;
    case KWTM_CloseTool:
      CloseToolWindow();
      break;
    case KWTM_EndPhase:
      EndPhase();
      break;
    case KWTM_EndTurn:
      EndTurn();
      break;
    default:
      return 0;
  }
  message.result = 1;
  return 1;
}
