// The main window's menu and accelerator commands and the command operations that the tool window and the
// information panel reach through their messages.
#include <string>

#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/map/map_bit_mask.h"
#include "model/rule_switches.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/turns/victory.h"
#include "model/ui/ui_messages.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/shell.h"
#include "screen/developer_mode.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "screen/main_window_messages.h"
#include "screen/map_window_messages.h"
#include "screen/tool_window.h"

namespace {

// Chooses which tool window message goes out when a phase is ended or the game's end is forced:
// the phase one with this rule on, the turn one with it off.
bool IsPhaseRuleOn() { return IsRuleSwitchOn(kRuleProductionPhase); }

}  // namespace

// The maker's web site cannot be reached from here: the game opens no network connection.
bool ProbeInternetConnection() { return false; }

// Returns 1 for a command handled here, including one whose guard makes it do nothing. The
// analysis range and the two layer tables are tested before the switch, and an unknown id goes on
// to the frame window's own handler.
int NRXCMainWindow::OnCommand(tqCMessage& message, int commandId, int /*code*/) {
  const UINT id = static_cast<UINT>(commandId);
  const bool running = game_->mapGameRunning != 0;
  message.result = 0;
  if (id >= kCmdAnalysisFirst && id <= kCmdAnalysisLast) {
    SetAnalysisMode(commandId);
    return 1;
  }
  // The position of an id in its table is the layer number, and so the bit that is flipped. The
  // order of both tables therefore has to follow the layer bits.
  for (int layer = 0; layer < 6; ++layer) {
    if (id == kSearchLayerCommands[layer]) {
      ToggleSearchLayer(layer);
      return 1;
    }
    if (id == kTroopLayerCommands[layer]) {
      ToggleTroopLayer(layer);
      return 1;
    }
  }
  switch (id) {
    case kCmdTroopList:
      ToggleTroopListWindow();
      // Posted after the toggle has run, so the tool window handles it with the list already
      // opened or closed. The message route in OnCommandMessage toggles without this notice.
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolTroopListState);
      return 1;
    case kCmdWeaponList:
      ToggleWeaponListWindow();
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolWeaponListState);
      return 1;
    case kCmdTerrainInfo:
      ToggleTerrainInfoWindow();
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolTerrainInfoState);
      return 1;
    case kCmdCountryInfo:
      ToggleCountryInfoWindow();
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolCountryInfoState);
      return 1;
    case kCmdCondition:
      ToggleConditionWindow();
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolConditionState);
      return 1;
    case kCmdQuit:
      Quit();
      return 1;
    case kCmdZoomMiddle:
      // The zoom values run from near to far: 0 is large, 1 is middle and 2 is small.
      SetZoom(1);
      return 1;
    case kCmdZoomLarge:
      SetZoom(0);
      return 1;
    case kCmdZoomSmall:
      SetZoom(2);
      return 1;
    case kCmdHexGrid:
      ToggleHexGrid();
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolHexGridState);
      return 1;
    case kCmdSave:
      SaveGame();
      return 1;
    case kCmdSaveAs:
      SaveGameAs();
      return 1;
    case kCmdOptions:
      RunOptions();
      return 1;
    case kCmdEndPhase:
      PostToChild(KWTCChildWindow::kTool, IsPhaseRuleOn() ? KWTM_ToolEndPhaseOff : KWTM_ToolEndTurnOff);
      EndPhase();
      return 1;
    case kCmdEndTurn:
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolEndTurnOff);
      EndTurn();
      return 1;
    case kCmdTool:
      ToggleChildWindow(KWTCChildWindow::kTool);
      return 1;
    case kCmdCycleLabels:
      if (running) CycleMapLabels();
      return 1;
    case kCmdNextTroop:
      SelectNextTroop();
      return 1;
    case kCmdNextBuilding:
      SelectNextBuilding();
      return 1;
    case kCmdResume:
      Resume(true);
      return 1;
    case kCmdChangePlayer:
      ChangePlayer();
      return 1;
    case kCmdAbout:
      RunAboutDialog();
      return 1;
    case kCmdReturnToTitle:
      ReturnToTitle();
      return 1;
    case kCmdTerrainMove:
      ToggleTerrainMoveWindow();
      return 1;
    case kCmdStop:
      StopComputer();
      return 1;
    case kCmdHelp: {
      // The manual in the program folder, in the desktop's browser; a missing one is the opener's to report.
      std::string help;
      MakeDataPath(help, "help\\index.html", kDataPathProgram);
      ShellExecuteA(window, nullptr, help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      return 1;
    }
    case kCmdTransportTerrain:
      ToggleTransportTerrainWindow();
      return 1;
    case kCmdOperationDetails:
      ShowOperationDetails();
      return 1;
    case kCmdDelegate:
      DelegatePhase();
      return 1;
    case kCmdUndelegate:
      // During a battle the request is only noted for later. Clearing deferredQuit lets this stop
      // replace a quit that was noted earlier.
      if (game_->battleRunning != 0) {
        game_->deferredStop = 1;
        game_->deferredQuit = 0;
      } else {
        Undelegate();
      }
      return 1;
    case kCmdWebPage:
      if (!ProbeInternetConnection()) {
        MessageBoxA(window, "インターネットに接続されていません。", "注意", MB_SYSTEMMODAL);
      }
      return 1;
    case kCmdTerrainAvoid:
      ToggleTerrainAvoidWindow();
      return 1;
    case kCmdCycleZoom:
      // Steps 0 to 1, 1 to 2 and 2 back to 0, that is large, middle, small and large again.
      if (running) SetZoom(game_->zoom == 0 ? 1 : game_->zoom == 1 ? 2 : 0);
      return 1;
    case kCmdQuickEnd:
      // Works only while the game waits for the player with no order entry or march selection
      // open. It calls OnCommand again with the matching end command, so the tool window gets the
      // same message as from the menu.
      if (running && game_->waitingForUser != 0 && game_->orderEntry == 0 && game_->marchSelectionMode == 0) {
        OnCommand(message, game_->progress->phase == kActionPhase ? kCmdEndPhase : kCmdEndTurn, 0);
      }
      return 1;
    case kCmdTerrainLabels:
    case kCmdVictoryLabels: {
      // The reference lets one piece of code flip either option. Just the value 1 counts as on, so
      // a flag holding anything else becomes 1.
      std::uint8_t& flag = id == kCmdTerrainLabels ? game_->options.mapOnLabel : game_->options.mapOnWinLabel;
      flag = flag == 1 ? 0 : 1;
      InvalidateMap();
      PostToChild(KWTCChildWindow::kTool, KWTM_ToolLabelsState);
      return 1;
    }
    case kCmdRunAutoMarch:
      RunAutoMarch();
      return 1;
    case kCmdResults:
      ToggleResultsWindow();
      return 1;
    case kCmdAutoMarchWindow:
      ToggleAutoMarchWindow();
      return 1;
    case kCmdLabelMode:
      if (running && IsRuleSwitchOn(kRuleReactionZones)) {
        const std::uint8_t mode = game_->labelMode;
        // From 0 the mode goes to 4, then 3, then 7 and back to 0. Mixtures set bit by bit through
        // ToggleLabelModeBit join this cycle: 5 has bit 2 set and goes to 3, while 1 has only a
        // low bit and goes to 7.
        game_->labelMode = mode == 7 ? 0 : (mode & 4) != 0 ? 3 : (mode & 3) != 0 ? 7 : 4;
        InvalidateMap();
        PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelLabelMode);
      }
      return 1;
    case kCmdTroopDetails:
      ShowSelectedTroopDetails();
      return 1;
    case kCmdForceGreatVictory:
    case kCmdForceVictory:
    case kCmdForceDraw:
    case kCmdForceDefeat:
      // The distance from the first id becomes the outcome, 0 for the great victory, so the order
      // and spacing of these four ids carry meaning.
      ForceGameEnd(static_cast<int>(id - kCmdForceGreatVictory));
      return 1;
    case kCmdGenerals:
      RunGeneralInfoDialog();
      return 1;
    default:
      return tqCFrameWindow::OnCommand(message, commandId, 0);
  }
}

// Returns false for a message it does not know and leaves its result alone, so the caller can pass
// it on. A known message with a value out of range is ignored but still counts as handled, with
// result 1.
bool NRXCMainWindow::OnCommandMessage(tqCMessage& message) {
  const int value = static_cast<int>(message.wParam);
  switch (message.message) {
    case KWTM_ToggleTroopList:
      ToggleTroopListWindow();
      break;
    case KWTM_ToggleCountryInfo:
      ToggleCountryInfoWindow();
      break;
    case KWTM_ToggleCondition:
      ToggleConditionWindow();
      break;
    case KWTM_SetZoom:
      // The value comes from wParam as a signed number, so both ends of the range are tested.
      if (value >= 0 && value <= 2) SetZoom(value);
      break;
    case KWTM_ToggleHexGrid:
      ToggleHexGrid();
      break;
    case KWTM_ToggleLabels:
      ToggleMapLabels();
      break;
    case KWTM_ToggleWeaponList:
      ToggleWeaponListWindow();
      break;
    case KWTM_ToggleTerrainInfo:
      ToggleTerrainInfoWindow();
      break;
    case KWTM_NextTroop:
      SelectNextTroop();
      break;
    case KWTM_NextBuilding:
      SelectNextBuilding();
      break;
    case KWTM_ToggleSearchLayer:
    case KWTM_ToggleTroopLayer:
      // A layer outside 0-5 flips nothing.
      if (value < 0 || value > 5) break;
      if (message.message == KWTM_ToggleSearchLayer) {
        ToggleSearchLayer(value);
      } else {
        ToggleTroopLayer(value);
      }
      break;
    case KWTM_ToggleLabelModeBit:
      // The label mode is kept in one byte, hence the bits 0 to 7.
      if (value >= 0 && value < 8) ToggleLabelModeBit(value);
      break;
    case KWTM_AutoMarchSelect:
      AutoMarchSelectTroops();
      break;
    case KWTM_AutoMarchRoute:
      AutoMarchSetRoute();
      break;
    case KWTM_AutoMarchDone:
      AutoMarchFinishSetup();
      break;
    case KWTM_ToggleAutoMarch:
      ToggleAutoMarchWindow();
      break;
    case KWTM_RunAutoMarch:
      RunAutoMarch();
      break;
    default:
      return false;
  }
  message.result = 1;
  return true;
}

// Marks the whole map for redrawing before the refresh is posted, so the mask is already full when
// the map window handles the message. The drawing itself happens later, not inside this call.
void NRXCMainWindow::InvalidateMap() {
  if (game_->redrawMask != nullptr) game_->redrawMask->Fill();
  if (mapWindow_ != nullptr) PostMessageA(mapWindow_, KWTM_MapRefresh, 0, 0);
}

// A closed window simply misses the message. Posting does not wait for the receiver, so no answer
// comes back and pointers to local data must not be passed.
void NRXCMainWindow::PostToChild(KWTCChildWindow which, UINT message, WPARAM wParam, LPARAM lParam) const {
  if (HWND child = GetChildWindow(which)) PostMessageA(child, message, wParam, lParam);
}

// A null result means closed, and ToggleChildWindow relies on that. The tool window's handle is
// also checked with IsWindow, so one left over from a destroyed window reads as closed; the other
// handles are returned as stored.
HWND NRXCMainWindow::GetChildWindow(KWTCChildWindow which) const {
  switch (which) {
    case KWTCChildWindow::kThink:
      return thinkWindow_.load();
    case KWTCChildWindow::kInfoPanel:
      return infoPanelWindow_.load();
    case KWTCChildWindow::kTool: {
      HWND tool = toolWindow_.load();
      return tool != nullptr && IsWindow(tool) ? tool : nullptr;
    }
    case KWTCChildWindow::kCount:
      return nullptr;
    default:
      return children_[Index(which)].load();
  }
}

// The troop list has its own opening and closing methods, so callers should come through here and
// CloseChildWindow instead of calling OpenChild or CloseChild for it.
void NRXCMainWindow::OpenChildWindow(KWTCChildWindow which) {
  if (which == KWTCChildWindow::kTroopList) {
    OpenTroopListWindow();
  } else {
    OpenChild(which);
  }
}

void NRXCMainWindow::CloseChildWindow(KWTCChildWindow which) {
  if (which == KWTCChildWindow::kTroopList) {
    CloseTroopListWindow();
  } else {
    CloseChild(which);
  }
}

void NRXCMainWindow::ToggleChildWindow(KWTCChildWindow which) {
  if (GetChildWindow(which) != nullptr) {
    CloseChildWindow(which);
  } else {
    OpenChildWindow(which);
  }
}

void NRXCMainWindow::DelegatePhase() {
  if (game_->mapGameRunning == 0 || game_->waitingForUser == 0 || game_->orderEntry != 0 ||
      game_->marchSelectionMode != 0 || game_->progress->phase != kActionPhase) {
    return;
  }
  // Set before the signal, so the code that the signal releases finds the phase already delegated.
  game_->phaseDelegated = 1;
  game_->SignalHumanTurnEnd(0);
}

// Does not look at battleRunning itself; OnCommand makes that test first and notes a stop instead
// while a battle runs.
void NRXCMainWindow::Undelegate() {
  game_->phaseDelegated = 0;
  CloseThinkWindow(nullptr);
}

void NRXCMainWindow::StopComputer() {
  if (game_->battleRunning != 0) {
    game_->deferredStop = 1;
    game_->deferredQuit = 0;
    return;
  }
  HWND think = GetChildWindow(KWTCChildWindow::kThink);
  // Needs an open think window and no interrupt pending, so a second stop command before the first
  // is answered does nothing.
  if (think != nullptr && !game_->IsThinkInterruptRequested()) {
    PostMessageA(think, KWTM_ThinkShowStopped, 0, 0);
    game_->RequestThinkInterrupt();
  }
}

// Call this after playerCountry has been changed: the troop list is sent the number as it stands
// now.
void NRXCMainWindow::ShowViewingCountry() {
  InvalidateMap();
  PostToChild(KWTCChildWindow::kTroopList, KWTM_TroopListCountry, game_->progress->playerCountry);
  PostToChild(KWTCChildWindow::kResults, KWTM_ChildRefresh);
  PostToChild(KWTCChildWindow::kCountryInfo, KWTM_ChildRefresh);
}

void NRXCMainWindow::Resume(bool fromMenu) {
  game_->gameUnchanged = 0;
  int answer = 0;
  const int current = game_->progress->currentCountry;
  // The bound is tested before the index is used, as currentCountry may lie outside the table.
  // When a user plays the current country, the view moves to it and the answer is 4; in other
  // cases the view stays and the answer is 0.
  if (current < kCountryCount && game_->countries[current].participation == kCountryUserPlayed) {
    game_->progress->playerCountry = static_cast<std::uint8_t>(current);
    ShowViewingCountry();
    answer = 4;
  }
  if (game_->IsThinkInterruptRequested()) {
    game_->AnswerThinkInterrupt(answer);
    if (fromMenu) PostToChild(KWTCChildWindow::kThink, KWTM_ThinkShowRunning);
  }
}

// Walks once round the table and returns the first country that is user-played and in play, or -1.
// With start 2 and startLast false it tests 2, 3 and so on round to 1; with startLast true it
// begins at 3 and tests 2 last. The start must not be negative, because the remainder would then
// be a negative index.
int NRXCMainWindow::FindUserCountryFrom(int start, bool startLast) const {
  for (int step = startLast ? 1 : 0; step < kCountryCount + (startLast ? 1 : 0); ++step) {
    const int country = (start + step) % kCountryCount;
    const KWTCCountry& record = game_->countries[country];
    if (record.participation == kCountryUserPlayed && record.inPlayState == 1) return country;
  }
  return -1;
}

void NRXCMainWindow::ChangePlayer() {
  game_->gameUnchanged = 0;
  RunChangePlayerDialog();
  // Read after the dialog has closed, so the decisions below follow the choices made in it.
  const int current = game_->progress->currentCountry;
  const bool currentIsUser = current < kCountryCount && game_->countries[current].participation == kCountryUserPlayed;
  const int viewing = game_->progress->playerCountry;
  auto refreshPanel = [this] {
    PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelReset);
    PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelDateFunds);
  };
  // With the computer interrupted, a user-played current country takes over the view and the
  // interrupt is answered. Otherwise just the view may move, and the interrupt stays pending until
  // Resume answers it.
  if (game_->IsThinkInterruptRequested()) {
    if (currentIsUser) {
      game_->progress->playerCountry = static_cast<std::uint8_t>(current);
      ShowViewingCountry();
      refreshPanel();
      game_->AnswerThinkInterrupt(4);
      return;
    }
    // The search tests the viewing country first, so a view that is still valid does not jump to
    // another country.
    const int found = FindUserCountryFrom(viewing < kCountryCount ? viewing : 0, false);
    if (found >= 0) {
      game_->progress->playerCountry = static_cast<std::uint8_t>(found);
      ShowViewingCountry();
      PostToChild(KWTCChildWindow::kCondition, KWTM_ChildRefresh);
      refreshPanel();
    }
    return;
  }
  if (current < kCountryCount && game_->countries[current].participation == kCountryComputerPlayed) {
    // The country being viewed is now the computer's, so the view moves to the next user's
    // country. If there is none, the result is -1 and the view stays.
    if (viewing < kCountryCount && game_->countries[viewing].participation == kCountryComputerPlayed) {
      const int found = FindUserCountryFrom(viewing, true);
      if (found >= 0) game_->progress->playerCountry = static_cast<std::uint8_t>(found);
    }
    // The current country is now the computer's, so no player will end its step by hand. The
    // signal has to match the phase, because the two phases wait for different ones.
    if (game_->progress->phase == kActionPhase) {
      game_->SignalHumanTurnEnd(0);
    } else {
      game_->SignalHumanProductionEnd(0);
    }
    ShowViewingCountry();
    refreshPanel();
  }
}

void NRXCMainWindow::SelectNextTroop() { game_->SelectNextTroop(); }

void NRXCMainWindow::SelectNextBuilding() { game_->SelectNextBuilding(); }

void NRXCMainWindow::ToggleSearchLayer(int layer) {
  // Exclusive-or flips one layer and keeps the others: with layers 0 and 2 shown the view is 5,
  // and toggling layer 2 leaves 1. The layer must be 0 to 5, which both callers ensure.
  game_->searchLayerView = static_cast<std::uint8_t>(game_->searchLayerView ^ (1u << layer));
  InvalidateMap();
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelSearchLayers);
}

void NRXCMainWindow::ToggleTroopLayer(int layer) {
  game_->troopLayerView = static_cast<std::uint8_t>(game_->troopLayerView ^ (1u << layer));
  InvalidateMap();
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelTroopLayers);
}

void NRXCMainWindow::ToggleLabelModeBit(int bit) {
  game_->labelMode = static_cast<std::uint8_t>(game_->labelMode ^ (1u << bit));
  InvalidateMap();
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelLabelMode);
}

void NRXCMainWindow::ReturnToTitle() {
  // The tests run from left to right, so the question about saving appears only when a game is
  // running and can be interrupted. An answer other than 1 keeps the game going.
  if (!game_->CanInterruptGame() || game_->mapGameRunning == 0 || ConfirmSaveGame() != 1) return;
  game_->StopSession();
  CloseGameWindows(false);
  UpdateCaption();
}

void NRXCMainWindow::ShowOperationDetails() { RunOperationDetailsDialog(); }

void NRXCMainWindow::SetZoom(int zoom) {
  // Compares with the zoom the map window last stored. That value changes only when the posted
  // message is handled, so it is still the old one when this method returns.
  if (zoom == game_->zoom) return;
  if (game_->redrawMask != nullptr) game_->redrawMask->Fill();
  // The map window stores the zoom and reloads its pictures.
  if (mapWindow_ != nullptr) {
    // Posted messages keep their order, so the pictures are reloaded for the new zoom before the
    // refresh draws them.
    PostMessageA(mapWindow_, KWTM_MapSetZoom, static_cast<WPARAM>(zoom), 0);
    PostMessageA(mapWindow_, KWTM_MapRefresh, 0, 0);
  }
  PostToChild(KWTCChildWindow::kTool, KWTM_ToolZoomButtons);
}

void NRXCMainWindow::ToggleHexGrid() {
  game_->hexGrid = game_->hexGrid == 1 ? 0 : 1;
  if (game_->redrawMask != nullptr) game_->redrawMask->Fill();
  if (mapWindow_ != nullptr) {
    // Sends the unchanged zoom just to make the map window reload its pictures. SetZoom cannot do
    // this, as it returns at once when the zoom is the same.
    PostMessageA(mapWindow_, KWTM_MapSetZoom, static_cast<WPARAM>(game_->zoom), 0);
    PostMessageA(mapWindow_, KWTM_MapRefresh, 0, 0);
  }
}

void NRXCMainWindow::CycleMapLabels() {
  std::uint8_t& terrain = game_->options.mapOnLabel;
  std::uint8_t& victory = game_->options.mapOnWinLabel;
  const bool terrainOn = terrain == 1;
  const bool victoryOn = victory == 1;
  // (on, on) → (on, off) → (off, on) → (off, off) → (on, on)
  if (terrainOn && victoryOn) {
    victory = 0;
  } else if (terrainOn) {
    terrain = 0;
    victory = 1;
  } else if (victoryOn) {
    victory = 0;
  } else {
    terrain = 1;
    victory = 1;
  }
  InvalidateMap();
  PostToChild(KWTCChildWindow::kTool, KWTM_ToolLabelsState);
}

void NRXCMainWindow::ToggleMapLabels() {
  // One label kind being on is enough to switch both off; only from both off do both come on. So
  // on and off becomes off and off, unlike the four-step cycle above.
  const std::uint8_t on = game_->options.mapOnLabel == 1 || game_->options.mapOnWinLabel == 1 ? 0 : 1;
  game_->options.mapOnLabel = on;
  game_->options.mapOnWinLabel = on;
  InvalidateMap();
}

void NRXCMainWindow::RunAutoMarch() {
  game_->gameUnchanged = 0;
  // The marches run first and the refreshes are posted afterwards, so the windows show the
  // positions and funds that result. The panel's reset is posted ahead of its other messages and
  // is handled before them.
  game_->ContinueMarches();
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelReset);
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelRefreshTroop);
  PostToChild(KWTCChildWindow::kTroopList, KWTM_ChildRefresh);
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelRefreshHex);
  PostToChild(KWTCChildWindow::kCountryInfo, KWTM_ChildRefresh);
  PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelDateFunds);
  PostToChild(KWTCChildWindow::kResults, KWTM_ChildRefresh);
  PostToChild(KWTCChildWindow::kCondition, KWTM_ChildRefresh);
  PostToChild(KWTCChildWindow::kAutoMarch, KWTM_ChildRefresh);
}

void NRXCMainWindow::ToggleAutoMarchWindow() {
  if (GetChildWindow(KWTCChildWindow::kAutoMarch) != nullptr) {
    // A selection still open is finished before its window goes. Left set, marchSelectionMode
    // would keep blocking the quick end, the delegation and the troop details.
    if (game_->marchSelectionMode != 0) AutoMarchFinishSetup();
    CloseChildWindow(KWTCChildWindow::kAutoMarch);
  } else {
    OpenChildWindow(KWTCChildWindow::kAutoMarch);
  }
}

void NRXCMainWindow::AutoMarchSelectTroops() {
  game_->BeginMarchSelection();
  // Opens the order input that AutoMarchFinishSetup closes again, so the two calls belong
  // together.
  PostOrderInputBegin();
  PostToChild(KWTCChildWindow::kAutoMarch, KWTM_ChildRefresh);
}

void NRXCMainWindow::AutoMarchSetRoute() {
  if (game_->waitingForUser == 0 || game_->orderEntry != 0) return;
  game_->BeginMarchRouteEntry();
  if (mapWindow_ != nullptr) PostMessageA(mapWindow_, KWTM_MapAutoMarchRoute, 0, 0);
  PostToChild(KWTCChildWindow::kAutoMarch, KWTM_ChildRefresh);
}

void NRXCMainWindow::AutoMarchFinishSetup() {
  game_->EndMarchSelection();
  if (mapWindow_ != nullptr) PostMessageA(mapWindow_, KWTM_MapAutoMarchDone, 0, 0);
  PostOrderInputEnd();
}

void NRXCMainWindow::ShowSelectedTroopDetails() {
  if (game_->mapGameRunning == 0 || game_->waitingForUser == 0 || game_->orderEntry != 0 ||
      game_->marchSelectionMode != 0 || GetChildWindow(KWTCChildWindow::kInfoPanel) == nullptr) {
    return;
  }
  // Starting from -1 makes the range test below fail if no selection is filled in.
  int country = -1;
  int troop = -1;
  GetSelectedTroop(country, troop);
  // The country is checked before GetTroopCount is asked about it, and the troop index before its
  // record is fetched.
  if (country < 0 || country >= kCountryCount || troop < 0 || troop >= game_->GetTroopCount(country)) return;
  const KWTCTroopRecord& record = game_->GetTroopRecord(country, troop);
  if (record.state != 1 || record.offMap != 0) return;
  RunTroopInfoDialog(country, troop);
}

void NRXCMainWindow::ForceGameEnd(int outcome) {
  game_->progress->stopFlag = kStopLabelsHeld;
  PostToChild(KWTCChildWindow::kTool, IsPhaseRuleOn() ? KWTM_ToolEndPhaseOff : KWTM_ToolEndTurnOff);
  // The outcome is stored before either signal, so the code they release already finds it.
  game_->gameEndState = outcome;
  game_->gameUnchanged = 0;
  game_->SignalHumanTurnEnd(1);
  // In the production phase the game waits for the end of the production step: that ends too, so the game
  // finishes now and not only when the player ends the turn.
  if (game_->progress->phase == kProductionPhase) game_->SignalHumanProductionEnd(1);
}

void NRXCMainWindow::SetAnalysisMode(int commandId) {
  // The mode is the distance from the first analysis id: the first gives 0 and the third gives 2.
  game_->analysisMode = commandId - static_cast<int>(kCmdAnalysisFirst);
  InvalidateMap();
}

void NRXCMainWindow::RunOptions() {
  // A full copy, whereas now below is a reference to the live options. Comparing the two shows
  // what the dialog changed.
  const KWTCGameOptions before = game_->options;
  bool rebuildUnits = false;
  const bool ok = RunEnvironmentDialog(rebuildUnits);
  const KWTCGameOptions& now = game_->options;
  // Comes before the test of ok, so the sheets are rebuilt even when the dialog was cancelled.
  // They are built first and the map window is told to reload afterwards.
  if (rebuildUnits) {
    game_->BuildUnit32Sheet();
    game_->BuildBuilding16Sheet();
    if (mapWindow_ != nullptr) {
      PostMessageA(mapWindow_, KWTM_MapReloadEffects, 0, 0);
      PostMessageA(mapWindow_, KWTM_MapReloadUnits, 0, 0);
    }
  }
  // Cancelling puts back only the two volumes from the copy; no other option is restored here.
  if (!ok) {
    game_->options.waveVolume = before.waveVolume;
    game_->options.seVolume = before.seVolume;
    return;
  }
  const bool unitIconChanged = now.showUnitIcon != before.showUnitIcon;
  // Skipped after a rebuild, which has already posted the same reload.
  if (unitIconChanged && !rebuildUnits && mapWindow_ != nullptr) PostMessageA(mapWindow_, KWTM_MapReloadUnits, 0, 0);
  const bool charSizeChanged = now.charSizeBig != before.charSizeBig;
  // Done even without a running game: the information panel is made anew, while the listed windows
  // only refresh.
  if (charSizeChanged) {
    RecreateInfoPanel();
    for (KWTCChildWindow which :
         {KWTCChildWindow::kTerrainInfo, KWTCChildWindow::kTerrainMove, KWTCChildWindow::kTerrainAvoid,
          KWTCChildWindow::kTransportTerrain, KWTCChildWindow::kResults, KWTCChildWindow::kCountryInfo}) {
      PostToChild(which, KWTM_ChildRefresh);
    }
  }
  if (game_->mapGameRunning == 0) return;
  // Collects the reasons for a redraw, so several changes cost one full redraw at the end, and a
  // change of volume alone costs none.
  bool redraw = charSizeChanged || now.mapOnTroopNum != before.mapOnTroopNum || now.mapOnLabel != before.mapOnLabel ||
                now.mapOnLabelSize != before.mapOnLabelSize || now.mapOnWinLabel != before.mapOnWinLabel ||
                now.mapOnWinLabelSize != before.mapOnWinLabelSize;
  if (rebuildUnits || unitIconChanged) {
    redraw = true;
    PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelRefreshTroop);
    PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelRefreshHex);
    PostToChild(KWTCChildWindow::kInfoPanel, KWTM_PanelTerrainEffect, 0);
  }
  if (now.stageNight != before.stageNight) {
    CheckTileSetChange(true);
    redraw = true;
  }
  if (redraw) {
    InvalidateMap();
    PostToChild(KWTCChildWindow::kTool, KWTM_ToolLabelsState);
  }
}
