// The main window and the system: its size and place, the screen size, the system menu's commands and the
// menu loop.
#include <cstdint>
#include <vector>

#include "lib/error.h"
#include "lib/music_player.h"
#include "lib/sound_list.h"
#include "model/game_state.h"
#include "model/map/map_bit_mask.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/window_enum.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "screen/child_window_messages.h"
#include "screen/developer_mode.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"

namespace {

int LowWord(LPARAM value) { return static_cast<int>(static_cast<std::uintptr_t>(value) & 0xFFFF); }
int HighWord(LPARAM value) { return static_cast<int>((static_cast<std::uintptr_t>(value) >> 16) & 0xFFFF); }

}  // namespace

void NRXCMainWindow::SetSystemClose(bool enabled) {
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void NRXCMainWindow::OnSize(int width, int height) {
  if (width == 0 && height == 0) return;  // minimised
  ResizeMapWindow(width, height);         // drops a picture error without a message
  if (infoPanel_ != nullptr) infoPanel_->SetHeight(0, height);
  PostInfoPanelRedraw();
}

BOOL NRXCMainWindow::Destroy() {
  // The child windows go first, while this object lives: their objects still reach it (the panel to
  // forget itself, the think window's thread to post), and this object goes with its own WM_DESTROY,
  // before its children's. The game-progress thread, which reads the map window, ends before that.
  if (window != nullptr) {
    EndGameThreadServing();
    CloseThinkWindow(nullptr);
    struct Children {
      HWND parent;
      std::vector<HWND> list;
    } children{window, {}};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
          auto* own = reinterpret_cast<Children*>(found);
          if (GetParent(child) == own->parent) own->list.push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children.list) {
      if (IsWindow(child)) DestroyWindow(child);
    }
    infoPanel_ = nullptr;
  }
  return tqCFrameWindow::Destroy();
}

bool NRXCMainWindow::OnSystemMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_DESTROY:
      if (gameScreenBuilt_) ShutdownBattleScene();
      {
        std::lock_guard<std::recursive_mutex> hold(soundLock_);
        CloseMciDevice();
        soundList_.reset();
      }
      return false;  // the frame window ends the message loop
    case WM_MOVE:
      if (mapView_ != nullptr) mapView_->OnMove();
      message.result = 1;
      return true;
    case WM_SIZE:
      OnSize(LowWord(message.lParam), HighWord(message.lParam));
      message.result = 1;
      return true;
    case WM_DISPLAYCHANGE:
      if (mapView_ != nullptr) {
        try {
          mapView_->CreateSurfaces(LowWord(message.lParam), HighWord(message.lParam));
        } catch (tqCError* error) {
          delete error;
        }
        if (State().mapGameRunning != 0 && State().redrawMask != nullptr) State().redrawMask->Fill();
        RECT client{};
        GetClientRect(window, &client);
        ResizeMapWindow(client.right - client.left, client.bottom - client.top);
      }
      message.result = 0;
      return true;
    case WM_SYSCOMMAND:
      return OnSystemCommand(message);
    default:
      return false;
  }
}

bool NRXCMainWindow::OnSystemCommand(tqCMessage& message) {
  message.result = 0;
  switch (message.wParam & 0xFFF0) {
    case SC_RESTORE:
      if (HWND think = thinkWindow_.load(); think != nullptr && !IsWindowVisible(think)) {
        ShowWindow(think, SW_SHOW);
        UpdateWindow(think);
      }
      HideBattleWindow();
      [[fallthrough]];
    case SC_MAXIMIZE:
      if (HasMusicPlayer() && State().options.playBgm == 1 && !IsBgmPlaying()) ResumeBgm();
      break;
    case SC_CLOSE:
      if (battleAnimationRunning_) {
        message.result = 1;
        return true;  // swallowed until the battle animation has ended
      }
      break;
    case SC_MINIMIZE:
      if (battleAnimationRunning_) {
        // Minimising ends the animation; the game goes on.
        HideBattleWindow();
        State().battleSceneDone = 1;
        battleAnimationRunning_ = false;
        SetSystemClose(true);
      }
      // Waits until a drawing in progress has finished.
      EnterCriticalSection(&mapDrawLock_);
      LeaveCriticalSection(&mapDrawLock_);
      if (HasMusicPlayer() && State().options.playBgm == 1) StopBgm();
      break;
    default:
      break;
  }
  return false;  // the system carries the command out
}

void NRXCMainWindow::BringMainWindowToFront() {
  if (window == nullptr) return;
  const DWORD self = GetCurrentThreadId();
  const DWORD mainThread = GetWindowThreadProcessId(window, nullptr);
  if (!AttachThreadInput(self, mainThread, TRUE)) return;
  SetForegroundWindow(window);
  AttachThreadInput(self, mainThread, FALSE);
}

bool NRXCMainWindow::IsDeveloperMode() const { return ::IsDeveloperMode(); }

bool NRXCMainWindow::IsMouseButtonDown() {
  // Both are read, so that both forget an earlier press.
  const short left = GetAsyncKeyState(VK_LBUTTON);
  const short right = GetAsyncKeyState(VK_RBUTTON);
  return ((left | right) & 0x8001) != 0;
}
