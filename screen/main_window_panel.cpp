// The main window's side of the information panel: making it, its size, the selected troop and the posting
// helpers through which the game model and the other windows update it.
#include "platform/message_queue.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/tool_window.h"

void NRXCMainWindow::CreateInfoPanel() {
  if (infoPanel_ != nullptr || window == nullptr) return;
  auto* panel = new KWTCInfoPanelWindow(this, &State());
  if (!panel->Create()) {
    delete panel;
    return;
  }
  infoPanel_ = panel;
  infoPanelWindow_ = panel->window;
}

void NRXCMainWindow::RecreateInfoPanel() {
  if (infoPanel_ == nullptr) return;
  const HWND old = infoPanel_->window;
  infoPanel_ = nullptr;
  infoPanelWindow_ = nullptr;
  DestroyWindow(old);
  CreateInfoPanel();
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelRebuild);
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelDateFunds);
  if (mapView_ != nullptr) mapView_->Relayout();
  if (KWTCToolWindow* tool = GetToolWindow()) tool->KeepOffInfoPanel();
}

void NRXCMainWindow::GetSelectedTroop(int& country, int& troop) const {
  country = troop = -1;
  if (infoPanel_ == nullptr) return;
  const KWTCInfoPanelState& state = KWTCInfoPanelWindow::State();
  country = state.troopCountry;
  troop = state.troopIndex;
}

bool NRXCMainWindow::GetMapViewFrame(int& column, int& row, int& columns, int& rows) {
  if (mapView_ == nullptr) return false;
  mapView_->GetViewOrigin(column, row, columns, rows);
  return true;
}

void NRXCMainWindow::PostToInfoPanel(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND panel = infoPanelWindow_.load();
  if (panel != nullptr && KWTCInfoPanelWindow::ClaimRefresh(message)) PostMessageA(panel, message, wParam, lParam);
}

// The posting helpers are in main_window_windows.cpp with those of the other child windows.
