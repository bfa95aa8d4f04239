// The main window's side of the information panel: making it, its size, the selected troop and the posting
// helpers through which the game model and the other windows update it.
#include "model/game_data.h"
#include "platform/message_queue.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/map_window.h"
#include "screen/tool_window.h"

void NRXCMainWindow::CreateInfoPanel() {
  if (infoPanel_ != nullptr || window == nullptr) return;
  auto* panel = new KWTCInfoPanelWindow(this, game_);
  if (!panel->Create()) {
    delete panel;
    return;
  }
  infoPanel_ = panel;
  infoPanelWindow_ = panel->window;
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

void NRXCMainWindow::OnSize(int clientWidth, int clientHeight) {
  if (clientWidth == 0 && clientHeight == 0) return;  // minimised
  if (infoPanel_ == nullptr) return;
  infoPanel_->SetHeight(0, clientHeight);
  PostInfoPanelRedraw();
}

void NRXCMainWindow::PostToInfoPanel(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND panel = infoPanelWindow_.load();
  if (panel != nullptr && KWTCInfoPanelWindow::ClaimRefresh(message)) PostMessageA(panel, message, wParam, lParam);
}

void NRXCMainWindow::PostInfoPanelRedraw() { PostToInfoPanel(KWTM_PanelRedraw, 0, 0); }
void NRXCMainWindow::PostRefreshAll() {
  PostToTool(KWTM_ToolTurnButtons);
  PostToInfoPanel(KWTM_PanelDateFunds, 0, 0);
}
void NRXCMainWindow::PostInfoPanelReset() { PostToInfoPanel(KWTM_PanelReset, 0, 0); }
void NRXCMainWindow::PostPanelTroopRefresh() { PostToInfoPanel(KWTM_PanelRefreshTroop, 0, 0); }
void NRXCMainWindow::PostPanelHexRefresh() { PostToInfoPanel(KWTM_PanelRefreshHex, 0, 0); }
void NRXCMainWindow::PostCountryInfoRefresh() { PostToInfoPanel(KWTM_PanelDateFunds, 0, 0); }

void NRXCMainWindow::PostPanelTerrainEffect(int flag) {
  PostToInfoPanel(KWTM_PanelTerrainEffect, static_cast<WPARAM>(flag), 0);
}

void NRXCMainWindow::PostSelectTroop(int country, int troop) {
  PostToInfoPanel(KWTM_PanelShowTroop, static_cast<WPARAM>(country), static_cast<LPARAM>(troop));
}

void NRXCMainWindow::PostSelectHex(int column, int row) {
  PostToInfoPanel(KWTM_PanelShowHex, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
}
