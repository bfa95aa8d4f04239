// The main window's menu state: each popup of the menu bar is enabled, checked and partly rebuilt just
// before it opens, by the state of the game.
#include <string>

#include "lib/file.h"
#include "model/game_data.h"
#include "model/rule_switches.h"
#include "model/turns/game_progress.h"
#include "platform/window_input.h"
#include "screen/developer_mode.h"
#include "screen/main_window.h"
#include "screen/main_window_menu.h"
#include "screen/popup_menu.h"
#include "screen/window_helpers.h"

namespace {

// The View popup keeps its zoom items and the separator after them; the rest is rebuilt.
constexpr int kViewKeptItems = 4;

// Sets the menu bar's state at the moment a popup opens, reading the game's flags afresh, so that
// no other code has to keep the items up to date. UpdateMenuPopup is the entry: it sorts out
// nested popups by their first item, then greys and checks fixed items in place, or hands the View
// and Game popups to their own functions, which throw items away and append new ones. The View
// popup's submenus are objects owned by the window; they live from one rebuild to the next and
// must be unlinked from the menu before they are deleted.
void Grey(HMENU menu, UINT id, bool grey) { EnableMenuItem(menu, id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED)); }

void Check(HMENU menu, UINT id, bool checked) {
  if (checked) {
    SetMenuItemCheck(menu, id);
  } else {
    ClearMenuItemCheck(menu, id);
  }
}

void Append(HMENU menu, UINT id, const char* text, bool grey = false) {
  AppendMenuA(menu, MF_STRING | (grey ? MF_GRAYED : MF_ENABLED), id, text);
}

void AppendSeparator(HMENU menu) { AppendMenuA(menu, MF_SEPARATOR, 0, nullptr); }

// Takes the items from the position on out of the menu; submenus are only unlinked, as their owners
// destroy them.
void RemoveItemsFrom(HMENU menu, int first) {
  // Works from the end, so the positions still to be visited do not shift: with 11 items and first
  // 4, positions 10 down to 4 go. DeleteMenu would destroy a submenu together with its item, so
  // items with one go through RemoveMenu, which leaves the handle valid.
  while (GetMenuItemCount(menu) > first) {
    const int last = GetMenuItemCount(menu) - 1;
    if (GetSubMenu(menu, last) != nullptr) {
      RemoveMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
    } else {
      DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
    }
  }
}

// Bit n of the mask stands for layer n and ids[n]: a mask of 0x09 checks ids[0] and ids[3] and
// clears the other four.
void CheckLayers(HMENU menu, const UINT (&ids)[6], std::uint8_t mask) {
  for (int layer = 0; layer < 6; ++layer) Check(menu, ids[layer], (mask >> layer & 1) != 0);
}

// The lower bound is exclusive: 41001 to 41026 match, 41000 does not. The id GetMenuItemID gives
// for an item that opens a submenu, 0xFFFFFFFF, is out of range too.
bool IsAnalysisSubmenu(UINT firstId) { return firstId > kCmdAnalysisFirst && firstId <= kCmdAnalysisLast; }

}  // namespace

// The pointers are cleared after the delete, so a second call in a row does nothing. Without a
// menu bar the unlinking is skipped, but the objects are still deleted.
void NRXCMainWindow::DestroyMenuPopups() {
  // Unlinked from the View popup first, so that it holds no submenu that is gone.
  HMENU bar = GetMenu(window);
  HMENU view = bar != nullptr ? GetSubMenu(bar, kMenuView) : nullptr;
  // Runs from the last position to the first, as a removal shifts only the items behind it, which
  // have been looked at already.
  auto unlink = [view](HMENU submenu) {
    if (view == nullptr || submenu == nullptr) return;
    for (int position = GetMenuItemCount(view) - 1; position >= 0; --position) {
      if (GetSubMenu(view, position) == submenu) RemoveMenu(view, static_cast<UINT>(position), MF_BYPOSITION);
    }
  };
  for (KWTCPopupMenu** popup : {&searchLayerPopup_, &troopLayerPopup_}) {
    if (*popup == nullptr) continue;
    unlink((*popup)->GetHandle());
    delete *popup;
    *popup = nullptr;
  }
  if (analysisMenu_ != nullptr) {
    unlink(analysisMenu_->GetHandle());
    delete analysisMenu_;
    analysisMenu_ = nullptr;
  }
}

// Windows reports a nested popup's position within its own parent, so it can equal a position in
// the bar: after a rebuild the troop layer popup may sit at 5 in the View popup, which is also
// kMenuGame. The tests on the first id therefore come before the switch; without them, opening
// such a submenu would be handled as another popup.
void NRXCMainWindow::UpdateMenuPopup(HMENU popup, int position) {
  const UINT first = GetMenuItemID(popup, 0);
  if (first == kCmdAutoMarchSetup || IsAnalysisSubmenu(first)) return;
  if (first == kTroopLayerCommands[0]) {
    CheckLayers(popup, kTroopLayerCommands, game_->troopLayerView);
    return;
  }
  if (first == kSearchLayerCommands[0]) {
    CheckLayers(popup, kSearchLayerCommands, game_->searchLayerView);
    return;
  }

  const bool running = game_->mapGameRunning != 0;
  const bool accepts = game_->CanAcceptCommand();
  const bool battle = game_->battleRunning != 0;
  const bool waiting = game_->waitingForUser != 0;
  switch (position) {
    case kMenuFile: {
      Grey(popup, kCmdReturnToTitle, !game_->CanInterruptGame());
      Grey(popup, kCmdSaveAs, !(running && !battle && accepts));
      const std::string& path = game_->savePath;
      // The text is searched for anywhere in the path and with case respected. The file is looked
      // up at each opening, so one deleted in the meantime greys the overwrite item while saving
      // under a chosen name stays possible.
      const bool canOverwrite = !path.empty() && path.find(".ggc") == std::string::npos && FileExists(path.c_str());
      Grey(popup, kCmdSave, !(running && !battle && accepts && canOverwrite));
      Grey(popup, kCmdQuit, battle);
      break;
    }
    case kMenuInfo: {
      // needsGame marks the windows that can only be opened while a map game runs. With no game
      // and commands accepted, the weapon list is enabled and the troop list is grey; when
      // commands are not accepted, the whole table is grey. The check mark follows the open window
      // and does not depend on the greying.
      const struct {
        UINT id;
        KWTCChildWindow window;
        bool needsGame;
      } kItems[] = {
          {kCmdWeaponList, KWTCChildWindow::kWeaponList, false},
          {kCmdTerrainInfo, KWTCChildWindow::kTerrainInfo, false},
          {kCmdTerrainMove, KWTCChildWindow::kTerrainMove, false},
          {kCmdTerrainAvoid, KWTCChildWindow::kTerrainAvoid, false},
          {kCmdTransportTerrain, KWTCChildWindow::kTransportTerrain, false},
          {kCmdTroopList, KWTCChildWindow::kTroopList, true},
          {kCmdCountryInfo, KWTCChildWindow::kCountryInfo, true},
          {kCmdCondition, KWTCChildWindow::kCondition, true},
          {kCmdResults, KWTCChildWindow::kResults, true},
      };
      for (const auto& item : kItems) {
        Grey(popup, item.id, !(accepts && (running || !item.needsGame)));
        Check(popup, item.id, GetChildWindow(item.window) != nullptr);
      }
      // A game of kind 0 has no generals and no briefing.
      const bool freeGame = running && game_->progress->gameKind == 0;
      // running is tested before progress is read, so the game kind is looked at only during a
      // game.
      for (UINT id : {kCmdGenerals, kCmdOperationDetails}) Grey(popup, id, freeGame || !(running && accepts));
      break;
    }
    case kMenuSearch:
      Grey(popup, kCmdNextTroop, !(running && waiting));
      Grey(popup, kCmdNextBuilding, !(running && waiting));
      break;
    case kMenuWindow:
      Grey(popup, kCmdTool, !running);
      Grey(popup, kCmdAutoMarchWindow, !running);
      Check(popup, kCmdTool, running && GetChildWindow(KWTCChildWindow::kTool) != nullptr);
      Check(popup, kCmdAutoMarchWindow, running && GetChildWindow(KWTCChildWindow::kAutoMarch) != nullptr);
      break;
    case kMenuView:
      if (first == kCmdZoomLarge) UpdateViewPopup(popup);
      break;
    case kMenuGame:
      if (first != kCmdAnalysisFirst + 20) UpdateGamePopup(popup);
      break;
    default:
      break;
  }
}

// The order matters: old items are removed, their popup objects deleted, and only then are new
// ones made and stored in the same members, which DestroyMenuPopups has set to null.
void NRXCMainWindow::UpdateViewPopup(HMENU popup) {
  const bool running = game_->mapGameRunning != 0;
  for (UINT id : {kCmdZoomSmall, kCmdZoomMiddle, kCmdZoomLarge}) Grey(popup, id, !running);
  // The previous popups go first (unlinked from this menu, then destroyed).
  RemoveItemsFrom(popup, kViewKeptItems);
  DestroyMenuPopups();
  if (!running) {
    Append(popup, kCmdLayerPlaceholder, "索敵(&V)", true);
    Append(popup, kCmdLayerPlaceholder, "部隊(&T)", true);
  } else {
    // The search popup needs both rules on. When it is missing, the items after it move up by one,
    // so they are addressed by id and not by position.
    if (IsRuleSwitchOn(kRuleFogOfWar) && IsRuleSwitchOn(kRuleSixSightLayers)) {
      searchLayerPopup_ = new KWTCPopupMenu;
      searchLayerPopup_->BuildSearchLayerMenu();
      AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(searchLayerPopup_->GetHandle()), "索敵(&V)");
    }
    troopLayerPopup_ = new KWTCPopupMenu;
    troopLayerPopup_->BuildTroopLayerMenu();
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(troopLayerPopup_->GetHandle()), "部隊(&T)");
  }
  AppendSeparator(popup);
  Append(popup, kCmdHexGrid, "ﾍｯｸｽ枠(&F)", !running);
  AppendSeparator(popup);
  Append(popup, kCmdTerrainLabels, "地形ﾗﾍﾞﾙ(&P)", !running);
  Append(popup, kCmdVictoryLabels, "勝敗条件ﾗﾍﾞﾙ(&W)", !running);
  // Zoom 0 is the large range and 2 the small one, so at most one of the three is checked, and
  // none without a game.
  Check(popup, kCmdZoomSmall, running && game_->zoom == 2);
  Check(popup, kCmdZoomMiddle, running && game_->zoom == 1);
  Check(popup, kCmdZoomLarge, running && game_->zoom == 0);
  Check(popup, kCmdHexGrid, running && game_->hexGrid != 0);
  Check(popup, kCmdTerrainLabels, running && game_->options.mapOnLabel == 1);
  Check(popup, kCmdVictoryLabels, running && game_->options.mapOnWinLabel == 1);
  if (running && IsDeveloperMode()) {
    analysisMenu_ = new KWTCAnalysisMapMenu(game_->analysisMode);
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(analysisMenu_->GetHandle()), "分析マップ");
  }
}

// The tests run in order and the first that fits fills the popup: no map game, waiting for the
// player, thinking interrupted, and last the thinking itself. Each path appends at least one item,
// so the popup never opens empty.
void NRXCMainWindow::UpdateGamePopup(HMENU popup) {
  RemoveItemsFrom(popup, 0);
  const bool developer = IsDeveloperMode();
  const bool phase4 = game_->progress->phase == kActionPhase;
  const bool playerChangeOffered = developer || game_->progress->gameKind != kGameKindCampaign;
  if (game_->mapGameRunning == 0) {
    Append(popup, kCmdEndTurn, "ﾀｰﾝ終了(&E)\tF12", true);
    return;
  }
  if (game_->waitingForUser != 0) {
    // An order being entered or a march selection greys the items that would end, delegate or hand
    // over the turn, but keeps them visible.
    const bool busy = game_->orderEntry != 0 || game_->marchSelectionMode != 0;
    bool appended = false;
    if (game_->HasMarchingTroops()) {
      Append(popup, kCmdRunAutoMarch, "自動行軍実行(&A)", !(phase4 && !busy));
      appended = true;
    }
    if (phase4) {
      Append(popup, kCmdDelegate, "行動ﾌｪｲｽﾞ委任(&P)\tF4", busy);
      appended = true;
    }
    // Only drawn when something stands above it, so the popup does not begin with a line.
    if (appended) AppendSeparator(popup);
    if (phase4) {
      // Both texts send the same command; with the production phase switched off, the item is
      // simply labelled as the end of the turn.
      Append(popup, kCmdEndPhase, IsRuleSwitchOn(kRuleProductionPhase) ? "行動ﾌｪｲｽﾞ終了(&E)\tF12" : "ﾀｰﾝ終了(&E)\tF12",
             busy);
    } else {
      Append(popup, kCmdEndTurn, "ﾀｰﾝ終了(&E)\tF12", busy);
    }
    if (playerChangeOffered) {
      AppendSeparator(popup);
      Append(popup, kCmdChangePlayer, "ﾌﾟﾚｲﾔｰ変更(&C)", busy);
    }
    // The high bit tells whether Shift is down at this moment, so the key has to be held while the
    // popup opens.
    if (developer && !busy && (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0) {
      AppendSeparator(popup);
      Append(popup, kCmdForceGreatVictory, "大勝利終了");
      Append(popup, kCmdForceVictory, "勝利終了");
      Append(popup, kCmdForceDraw, "引き分け終了");
      Append(popup, kCmdForceDefeat, "敗北終了");
    }
    return;
  }
  // While thinking is interrupted, only resuming and, where offered, changing the player can be
  // chosen; the grey items just keep the popup's usual look.
  if (game_->IsThinkInterruptRequested()) {
    if (game_->HasMarchingTroops()) Append(popup, kCmdRunAutoMarch, "AUTO部隊行動(&A)", true);
    if (phase4) {
      Append(popup, kCmdEndPhase, "行動ﾌｪｲｽﾞ終了(&E)\tF12", true);
    } else {
      Append(popup, kCmdEndTurn, "ﾀｰﾝ終了(&E)\tF12", true);
    }
    AppendSeparator(popup);
    Append(popup, kCmdResume, "再開(&R)");
    if (playerChangeOffered) Append(popup, kCmdChangePlayer, "ﾌﾟﾚｲﾔｰ変更(&C)");
    return;
  }
  // With the think window open there is a single choice: a delegated phase can be taken back,
  // other thinking can be stopped.
  if (GetChildWindow(KWTCChildWindow::kThink) != nullptr) {
    if (game_->phaseDelegated != 0) {
      Append(popup, kCmdUndelegate, "委任解除(&P)");
    } else {
      Append(popup, kCmdStop, "停止(&P)");
    }
  } else {
    Append(popup, kCmdEndTurn, "ﾀｰﾝ終了(&E)\tF12", true);
  }
}
