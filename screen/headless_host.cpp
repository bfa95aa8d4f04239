// A user-interface side without pixels: a main window and a map window that answer the game-progress thread's requests.
#include "screen/headless_host.h"

#include "lib/event.h"
#include "model/game_data.h"
#include "model/turns/turn_phases.h"
#include "model/ui/ui_messages.h"
#include "platform/message_queue.h"
#include "platform/sync.h"
#include "platform/threads.h"
#include "platform/window_manager.h"

namespace {

constexpr const char* kHostClassName = "KWTC_HEADLESSHOST_CNAME";
// The host's own message to its main window: end the user's phase the thread waits for.
constexpr UINT kHostEndUserPhase = WM_APP + 1;

// The window is the map window (window long 0 of the class's extra bytes).
constexpr int kKindMain = 0;
constexpr int kKindMap = 1;

struct HostCreate {
  KWTCHeadlessHost* host;
  int kind;
};

bool RegisterHostClass(WNDPROC procedure) {
  WNDCLASSA existing{};
  if (GetClassInfoA(nullptr, kHostClassName, &existing)) return true;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
  windowClass.lpszClassName = kHostClassName;
  return RegisterClassA(&windowClass) != 0;
}

}  // namespace

KWTCHeadlessHost::KWTCHeadlessHost(KWTCGameData* game) : game_(game) {}

KWTCHeadlessHost::~KWTCHeadlessHost() {
  if (GetScreenPort() == this) SetScreenPort(nullptr);
  if (mapWindow_ != nullptr) DestroyWindow(mapWindow_);
  if (mainWindow_ != nullptr) DestroyWindow(mainWindow_);
}

bool KWTCHeadlessHost::Create() {
  if (!RegisterHostClass(&KWTCHeadlessHost::HostProc)) return false;
  HostCreate main{this, kKindMain};
  mainWindow_ = CreateWindowExA(0, kHostClassName, "Halvoran", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, &main);
  if (mainWindow_ == nullptr) return false;
  HostCreate map{this, kKindMap};
  mapWindow_ = CreateWindowExA(0, kHostClassName, "", WS_CHILD, 0, 0, 0, 0, mainWindow_, nullptr, nullptr, &map);
  if (mapWindow_ == nullptr) return false;
  SetScreenPort(this);
  return true;
}

void KWTCHeadlessHost::RunGame() {
  running_ = true;
  game_->StartSession();
  MSG message{};
  while (running_ && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  // A quit request of the loop's own (EndRun) ends here; a game still on is stopped.
  if (game_->progressThread != nullptr) {
    game_->ReleaseAllWaits();
    game_->StopSession();
  }
  running_ = false;
}

void KWTCHeadlessHost::RequestStop() { PostMessageA(mainWindow_, KWTM_AbortSession, 0, 0); }

void KWTCHeadlessHost::EndRun() { running_ = false; }

LRESULT KWTCHeadlessHost::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const auto* params = static_cast<const HostCreate*>(create->lpCreateParams);
    SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(params->host));
    SetWindowLongA(window, 0, params->kind);
    return TRUE;
  }
  auto* host = reinterpret_cast<KWTCHeadlessHost*>(GetWindowLongA(window, GWL_USERDATA));
  if (host == nullptr || message < WM_USER) return DefWindowProcA(window, message, wParam, lParam);
  if (GetWindowLongA(window, 0) == kKindMap) return host->OnMapMessage(message, wParam, lParam);
  return host->OnMainMessage(message, wParam, lParam);
}

void KWTCHeadlessHost::SetRequestEvent(tqCEvent* event, bool withResult, int result) {
  if (event == nullptr) return;
  if (withResult) event->SetResult(result);
  ++answeredRequests_;
  SetEvent(event->GetHandle());
}

LRESULT KWTCHeadlessHost::OnMainMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case KWTM_ShowHistory:
    case KWTM_CloseThinkProgress:
      SetRequestEvent(reinterpret_cast<tqCEvent*>(wParam), false, 0);
      return 1;
    case KWTM_ThinkProgressStep:
      NotifyThinkWindow(static_cast<int>(wParam));
      return 1;
    case KWTM_ShowIncome:
      ReleaseKept(uiWaitEvent_);
      return 1;
    case KWTM_ShowFillTroop: {
      // The user accepts both the refill and the repair.
      if (auto* request = reinterpret_cast<KWTCFillTroopRequest*>(wParam)) {
        request->refillAccepted = 1;
        request->repairAccepted = 1;
      }
      SetRequestEvent(reinterpret_cast<tqCEvent*>(lParam), false, 0);
      return 1;
    }
    case KWTM_AskProduction:
      SetRequestEvent(reinterpret_cast<tqCEvent*>(wParam), true, productionAnswer_.load());
      return 1;
    case KWTM_GameEnd:
      // The game-end autosave (KWTCGameData::SaveGameToFile) and the results report belong here;
      // a headless run shows nothing. Then the game windows close: the map window ends the game
      // and the thread goes on.
      ++gameEnds_;
      if (gameEndObserver_) gameEndObserver_();
      // Sent before the thread is let go, which may load a campaign's next map at once.
      SendMessageA(mapWindow_, KWTM_MapGameEnd, 0, 0);
      ReleaseKept(uiWaitEvent_);
      // A campaign goes on with its next map; the thread itself says when the session is over.
      if (!game_->IsCampaign()) PostMessageA(mainWindow_, KWTM_StopSession, 0, 0);
      return 1;
    case KWTM_StopSession:
    case KWTM_SessionOver:
    case KWTM_TitleLoop:
    case KWTM_Quit:
      // No title screen without pixels: the run ends with the map game.
      TryStopSession();
      return 1;
    case KWTM_AbortSession:
      game_->StopSession();
      EndRun();
      return 1;
    case KWTM_Undelegate:
      game_->phaseDelegated = 0;
      return 1;
    case kHostEndUserPhase:
      // Only the wait the thread is in takes the answer.
      game_->SignalHumanTurnEnd(1);
      game_->SignalHumanProductionEnd(1);
      return 1;
    default:
      // Music, windows to restore, the think window and dated events: nothing to show.
      return 1;
  }
}

LRESULT KWTCHeadlessHost::OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case KWTM_MapGameStart:
      ReleaseKept(mapReadyEvent_);
      return 1;
    case KWTM_MapRefresh:
      SetRequestEvent(reinterpret_cast<tqCEvent*>(wParam), false, 0);
      return 1;
    case KWTM_MapFlashHex:
    case KWTM_MapCenterOn:
      ++answeredRequests_;
      game_->ReleaseMapDrawWait();
      return 1;
    case KWTM_MapRedrawHex:
      game_->ReleaseMapDrawWait();
      SetRequestEvent(reinterpret_cast<tqCEvent*>(lParam), false, 0);
      return 1;
    case KWTM_MapHighlightTroop:
      SetRequestEvent(reinterpret_cast<tqCEvent*>(lParam), false, 0);
      return 1;
    default:
      // The map window's animations release the thread after drawing; nothing is drawn here.
      if (message >= WM_USER + 111 && message <= WM_USER + 115) game_->ReleaseMapDrawWait();
      return 1;
  }
}

void KWTCHeadlessHost::TryStopSession() {
  if (game_->ReleaseAllWaits()) {
    game_->StopSession();
    EndRun();
    return;
  }
  // The thread is still on its way to a stop check.
  Sleep(1);
  PostMessageA(mainWindow_, KWTM_StopSession, 0, 0);
}

void KWTCHeadlessHost::ReleaseKept(tqCEvent*& slot) {
  std::lock_guard<std::mutex> hold(lock_);
  if (slot != nullptr) {
    ++answeredRequests_;
    SetEvent(slot->GetHandle());
  }
  slot = nullptr;
}

void KWTCHeadlessHost::SetMapReadyEvent(tqCEvent* event) {
  std::lock_guard<std::mutex> hold(lock_);
  mapReadyEvent_ = event;
}

void KWTCHeadlessHost::SetUiWaitEvent(tqCEvent* event) {
  std::lock_guard<std::mutex> hold(lock_);
  uiWaitEvent_ = event;
}

void KWTCHeadlessHost::PrepareNewGameScreen() { PostMessageA(mapWindow_, KWTM_MapGameStart, 0, 0); }

void KWTCHeadlessHost::NotifyThinkWindow(int /*percent*/) {
  // No think-progress window: the progress wait is released at once.
  game_->ReleaseProgressWait();
}

void KWTCHeadlessHost::PostRefreshAll() {
  if (autoEndUserPhases_ && game_->waitingForUser != 0) PostMessageA(mainWindow_, kHostEndUserPhase, 0, 0);
}

void KWTCHeadlessHost::OnTurnBegun() {
  if (turnObserver_) turnObserver_();
}
