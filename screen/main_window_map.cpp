// The main window's side of the map window: making it with the game screen, keeping it sized, the screen-port
// operations that draw on it, and ending the game-progress thread before the windows it reads go.
#include "lib/error.h"
#include "model/game_data.h"
#include "model/turns/game_progress_thread.h"
#include "platform/message_queue.h"
#include "platform/threads.h"
#include "platform/window_manager.h"
#include "screen/main_window.h"
#include "screen/map_window.h"

void NRXCMainWindow::CreateMapWindow() {
  if (mapView_ != nullptr || window == nullptr) return;
  KWTCMapWindow* map = nullptr;
  try {
    map = new KWTCMapWindow(this);
  } catch (tqCError* error) {
    error->Show(window, nullptr);
    delete error;
    return;
  }
  if (map->window == nullptr) {
    delete map;
    return;
  }
  mapView_ = map;
  mapWindow_ = map->window;
}

void NRXCMainWindow::ResizeMapWindow(int clientWidth, int clientHeight) {
  if (mapView_ == nullptr) return;
  try {
    mapView_->Resize(clientWidth, clientHeight);
  } catch (tqCError* error) {
    delete error;
  }
}

void NRXCMainWindow::RedrawView() {
  if (mapView_ != nullptr) mapView_->Refresh();
}

void NRXCMainWindow::RedrawHex(int column, int row) {
  if (mapView_ != nullptr) mapView_->RedrawHex(column, row);
}

void NRXCMainWindow::CheckTileSetChange(bool redraw) {
  if (mapView_ != nullptr) mapView_->CheckTileSetChange(redraw);
}

bool NRXCMainWindow::GetMapViewOrigin(int& column, int& row) {
  if (mapView_ == nullptr) return false;
  KWTCMapDrawLockHold hold;
  column = mapView_->originCol;
  row = mapView_->originRow;
  return true;
}

void NRXCMainWindow::EndGameThreadServing() {
  destroying_ = true;
  if (game_->progressThread != nullptr) {
    game_->ReleaseAllWaits();
    while (!game_->progressThread->IsFinished()) {
      // Requests the thread posted before it was told to stop still wait for their answers.
      MSG message{};
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        DispatchMessageA(&message);
      }
      game_->ReleaseMapDrawWait();
      game_->ReleaseProgressWait();
      Sleep(1);
    }
    game_->StopSession();
  }
  mapView_ = nullptr;
  mapWindow_ = nullptr;
}
