// The main window's floating windows: opening and closing them, the Show settings that bring them back in
// the next game, the weapon detail windows and the posting helpers that reach every child window.
#include <algorithm>

#include "lib/file.h"
#include "model/game_options.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "screen/child_window_messages.h"
#include "screen/info_panel.h"
#include "screen/main_window.h"
#include "screen/main_window_messages.h"

namespace cm = child_messages;

namespace {

// Keeps the floating windows of the main window: one handle per kind in children_, and a list of
// weapon detail windows that are told apart by slot. Requests arrive in OnChildWindowMessage,
// which opens or closes the window and, for those with a state button, then posts to the tool
// window. Opening writes a Show setting of 1 and closing writes 0, while plain destruction leaves
// it, and RestoreWindows reads these settings to bring the windows back. The Post methods queue a
// message for a window and return without waiting for it to be handled.
constexpr int kMaxWeaponInfoWindows = 2;
// Upper bound of the search for a free slot. The limit of two windows is tested first, so the
// search ends long before it.
constexpr int kWeaponInfoSlots = 99;

// The setting that remembers a window for the next game, or null for the windows without one.
const char* ShowSetting(KWTCChildWindow kind) {
  // The keys must match the ones RestoreWindows reads, since a key changed in one place only would
  // no longer bring its window back.
  switch (kind) {
    case KWTCChildWindow::kTool:
      return "ShowTool";
    case KWTCChildWindow::kTroopList:
      return "ShowTroopList";
    case KWTCChildWindow::kCountryInfo:
      return "ShowCountryInfo";
    case KWTCChildWindow::kCondition:
      return "ShowConditionInfo";
    case KWTCChildWindow::kResults:
      return "ShowSenkaInfo";
    default:
      return nullptr;
  }
}

int ReadShowSetting(const char* key, int defaultValue) {
  return tqCProfile(kEnvironmentSection, key).ReadInt(defaultValue);
}

void WriteShowSetting(KWTCChildWindow kind, int value) {
  // A kind without a key writes nothing, so OpenChild and CloseChild can call this for every kind.
  if (const char* key = ShowSetting(kind)) tqCProfile(kEnvironmentSection, key).WriteInt(value);
}

// The windows that show themselves when made; the lists are put on top and shown here.
bool ShowsItself(KWTCChildWindow kind) { return ShowSetting(kind) != nullptr || kind == KWTCChildWindow::kAutoMarch; }

}  // namespace

// A window that is already open is only raised and brought to the front; its setting and handle
// stay as they are. Otherwise the setting is written, the window made and its handle stored. A
// failed creation stores null, so the next call tries again.
void NRXCMainWindow::OpenChild(KWTCChildWindow kind) {
  if (kind == KWTCChildWindow::kTool) {
    OpenToolWindow();
    return;
  }
  HWND open = GetChildWindow(kind);
  if (open != nullptr && IsWindow(open)) {
    SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(open);
    return;
  }
  WriteShowSetting(kind, 1);
  tqCWindow* made = CreateChildWindow(kind);
  HWND handle = made != nullptr ? made->window : nullptr;
  children_[Index(kind)] = handle;
  // Kinds that show themselves are finished here. The others are still to be put on top, shown and
  // painted.
  if (handle == nullptr || ShowsItself(kind)) return;
  SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(handle, SW_SHOW);
  UpdateWindow(handle);
}

void NRXCMainWindow::DestroyChild(KWTCChildWindow kind) {
  if (kind == KWTCChildWindow::kTool) {
    DestroyToolWindow();
    return;
  }
  // The handle is taken and the slot emptied in one step, before the window is destroyed. Whatever
  // runs during the destruction then finds no window of this kind, and a second call does nothing.
  HWND open = children_[Index(kind)].exchange(nullptr);
  if (open != nullptr && IsWindow(open)) DestroyWindow(open);
}

// For a window the player no longer wants. DestroyChild alone keeps the setting, so the window
// would come back with RestoreWindows.
void NRXCMainWindow::CloseChild(KWTCChildWindow kind) {
  WriteShowSetting(kind, 0);
  DestroyChild(kind);
}

// The troop list comes with a second window for its options. If the list is open already,
// OpenChild just raises it and the option window is left alone. If the list could not be made, no
// option window is made either.
void NRXCMainWindow::OpenTroopListWindow() {
  HWND open = GetChildWindow(KWTCChildWindow::kTroopList);
  if (open != nullptr && IsWindow(open)) {
    OpenChild(KWTCChildWindow::kTroopList);
    return;
  }
  OpenChild(KWTCChildWindow::kTroopList);
  if (GetChildWindow(KWTCChildWindow::kTroopList) == nullptr) return;
  // Emptied first, so that a failed creation cannot leave the handle of an earlier option window
  // behind.
  children_[Index(KWTCChildWindow::kTroopListOption)] = nullptr;
  if (tqCWindow* option = CreateChildWindow(KWTCChildWindow::kTroopListOption)) {
    children_[Index(KWTCChildWindow::kTroopListOption)] = option->window;
  }
}

void NRXCMainWindow::CloseTroopListWindow() {
  CloseChild(KWTCChildWindow::kTroopList);
  // The option window has no Show setting of its own and follows the list, so it is destroyed
  // without writing one.
  DestroyChild(KWTCChildWindow::kTroopListOption);
}

void NRXCMainWindow::ToggleTroopListOption() {
  HWND option = GetChildWindow(KWTCChildWindow::kTroopListOption);
  if (option == nullptr) return;
  // Only the visibility changes. The option window stays alive while hidden, and its handle stays
  // valid for DockTroopListOption.
  ShowWindow(option, IsWindowVisible(option) ? SW_HIDE : SW_SHOW);
}

bool NRXCMainWindow::IsTroopListOptionVisible() const {
  HWND option = GetChildWindow(KWTCChildWindow::kTroopListOption);
  return option != nullptr && IsWindowVisible(option);
}

// Puts the option window against the right edge of the list, level with the top of its client area
// and so below the title bar. With the right edge at 400 and the client area starting at 130 on
// the screen, it goes to 400, 130. Nothing happens unless both windows exist.
void NRXCMainWindow::DockTroopListOption() {
  HWND list = GetChildWindow(KWTCChildWindow::kTroopList);
  HWND option = GetChildWindow(KWTCChildWindow::kTroopListOption);
  if (list == nullptr || option == nullptr) return;
  RECT outer{};
  GetWindowRect(list, &outer);
  POINT clientTop{0, 0};
  ClientToScreen(list, &clientTop);
  // A pop-up is placed in screen coordinates, a child in its parent's.
  POINT at{outer.right, clientTop.y};
  if ((GetWindowLongA(option, GWL_STYLE) & WS_CHILD) != 0) ScreenToClient(GetParent(option), &at);
  // Its size is kept, it is placed directly behind the list in the stacking order, and the list
  // does not lose the activation to it.
  SetWindowPos(option, list, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// Each weapon has at most one window: asking again for a weapon that is shown brings its window
// forward, even when the limit is reached, because this test comes before the limit.
void NRXCMainWindow::OpenWeaponInfoWindow(int weaponId) {
  for (const WeaponInfoEntry& entry : weaponInfos_) {
    if (entry.weaponId == weaponId) {
      SetForegroundWindow(entry.window);
      return;
    }
  }
  if (static_cast<int>(weaponInfos_.size()) >= kMaxWeaponInfoWindows) {
    MessageBoxA(window, "これ以上兵器詳細ウィンドウを開くことはできません。", "注意", MB_OK);
    return;
  }
  // Takes the lowest slot not in use. With one window open in slot 0 the new one gets 1; with one
  // open in slot 1 it gets 0.
  int slot = 0;
  while (slot < kWeaponInfoSlots && std::any_of(weaponInfos_.begin(), weaponInfos_.end(),
                                                [slot](const WeaponInfoEntry& e) { return e.slot == slot; })) {
    ++slot;
  }
  tqCWindow* made = CreateWeaponInfoWindow(weaponId, slot);
  // The entry is added only for a window that exists, so a failed creation uses up neither a slot
  // nor one of the two places.
  if (made == nullptr || made->window == nullptr) return;
  weaponInfos_.push_back(WeaponInfoEntry{made->window, slot, weaponId});
  ShowWindow(made->window, SW_SHOW);
}

// Keeps the entry in step when the window in a slot turns to another weapon. Without it
// OpenWeaponInfoWindow would look for duplicates by the old weapon. An unknown slot changes
// nothing.
void NRXCMainWindow::SetWeaponInfoWeapon(int slot, int weaponId) {
  for (WeaponInfoEntry& entry : weaponInfos_) {
    if (entry.slot == slot) entry.weaponId = weaponId;
  }
}

void NRXCMainWindow::CloseWeaponInfoWindow(int slot) {
  auto found = std::find_if(weaponInfos_.begin(), weaponInfos_.end(),
                            [slot](const WeaponInfoEntry& e) { return e.slot == slot; });
  if (found == weaponInfos_.end()) return;
  // Copied before the erase, which makes the iterator invalid. The entry goes before the window
  // does, so a second close for the same slot finds nothing.
  HWND handle = found->window;
  weaponInfos_.erase(found);
  UnregisterWeaponInfoWindow(handle);
  if (IsWindow(handle)) DestroyWindow(handle);
}

void NRXCMainWindow::RestoreWindows() {
  struct Remembered {
    const char* key;
    KWTCChildWindow kind;
  };
  constexpr Remembered kRemembered[] = {{"ShowTroopList", KWTCChildWindow::kTroopList},
                                        {"ShowCountryInfo", KWTCChildWindow::kCountryInfo},
                                        {"ShowConditionInfo", KWTCChildWindow::kCondition},
                                        {"ShowSenkaInfo", KWTCChildWindow::kResults}};
  for (const Remembered& window : kRemembered) {
    // A setting never written reads as 0 here, so these four windows stay closed until the player
    // has opened them once.
    if (ReadShowSetting(window.key, 0) != 1) continue;
    if (GetChildWindow(window.kind) != nullptr) {
      // A window still open is told to reset itself rather than being made a second time.
      PostToChild(window.kind, cm::KWTM_ChildReset);
    } else if (window.kind == KWTCChildWindow::kTroopList) {
      OpenTroopListWindow();
    } else {
      OpenChild(window.kind);
    }
  }
  // The tool window differs from the others: its default is 1, so it opens in a first game too,
  // and one already open gets no reset.
  if (ReadShowSetting("ShowTool", 1) == 1 && GetChildWindow(KWTCChildWindow::kTool) == nullptr) OpenToolWindow();
}

// Returns true for a message handled here and false for any other, so the caller can pass that one
// on. A state post follows the opening or closing it reports and carries no flag saying which of
// the two happened.
bool NRXCMainWindow::OnChildWindowMessage(tqCMessage& message) {
  // Every window that has a state button in the tool window hears of its opening and closing.
  auto toolState = [this](UINT state) { PostToChild(KWTCChildWindow::kTool, state); };
  switch (message.message) {
    case KWTM_OpenTerrainInfo:
      OpenTerrainInfoWindow();
      toolState(cm::KWTM_ToolTerrainInfoState);
      return true;
    case KWTM_CloseTerrainInfo:
      CloseTerrainInfoWindow();
      toolState(cm::KWTM_ToolTerrainInfoState);
      return true;
    case KWTM_OpenTerrainMove:
      OpenTerrainMoveWindow();
      return true;
    case KWTM_CloseTerrainMove:
      CloseTerrainMoveWindow();
      return true;
    case KWTM_OpenWeaponList:
      OpenWeaponListWindow();
      toolState(cm::KWTM_ToolWeaponListState);
      return true;
    case KWTM_CloseWeaponList:
      CloseWeaponListWindow();
      toolState(cm::KWTM_ToolWeaponListState);
      return true;
    case KWTM_OpenTroopList:
      OpenTroopListWindow();
      toolState(cm::KWTM_ToolTroopListState);
      return true;
    case KWTM_CloseTroopList:
      CloseTroopListWindow();
      toolState(cm::KWTM_ToolTroopListState);
      return true;
    case KWTM_OpenCountryInfo:
      OpenCountryInfoWindow();
      toolState(cm::KWTM_ToolCountryInfoState);
      return true;
    case KWTM_CloseCountryInfo:
      CloseCountryInfoWindow();
      toolState(cm::KWTM_ToolCountryInfoState);
      return true;
    case KWTM_OpenCondition:
      OpenConditionWindow();
      toolState(cm::KWTM_ToolConditionState);
      return true;
    case KWTM_CloseCondition:
      CloseConditionWindow();
      toolState(cm::KWTM_ToolConditionState);
      return true;
    case KWTM_OpenResults:
      OpenResultsWindow();
      return true;
    case KWTM_CloseResults:
      CloseResultsWindow();
      return true;
    case KWTM_OpenWeaponInfo:
      // Here wParam is a weapon id, while the close message below carries the slot of the window.
      OpenWeaponInfoWindow(static_cast<int>(message.wParam));
      return true;
    case KWTM_CloseWeaponInfo:
      CloseWeaponInfoWindow(static_cast<int>(message.wParam));
      return true;
    case KWTM_OpenTransportTerrain:
      OpenTransportTerrainWindow();
      return true;
    case KWTM_CloseTransportTerrain:
      CloseTransportTerrainWindow();
      return true;
    case KWTM_OpenTerrainAvoid:
      OpenTerrainAvoidWindow();
      return true;
    case KWTM_CloseTerrainAvoid:
      CloseTerrainAvoidWindow();
      return true;
    case KWTM_AutoMarchTarget: {
      // The column is in the low 16 bits and the row in the high 16 bits, the same packing
      // PostAutoMarchTarget uses: 0x00030005 is column 5, row 3.
      const auto packed = static_cast<unsigned>(message.lParam);
      PostAutoMarchTarget(message.wParam != 0, static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16));
      return true;
    }
    case KWTM_ToggleTroopListOption:
      ToggleTroopListOption();
      return true;
    default:
      return false;
  }
}

bool NRXCMainWindow::IsGameWindowOpen(KWTCGameWindow which) const {
  // The starting value gives kind a defined value even if which matches no case.
  KWTCChildWindow kind = KWTCChildWindow::kWeaponList;
  switch (which) {
    case KWTCGameWindow::kWeaponList:
      kind = KWTCChildWindow::kWeaponList;
      break;
    case KWTCGameWindow::kTerrainInfo:
      kind = KWTCChildWindow::kTerrainInfo;
      break;
    case KWTCGameWindow::kTroopList:
      kind = KWTCChildWindow::kTroopList;
      break;
    case KWTCGameWindow::kCountryInfo:
      kind = KWTCChildWindow::kCountryInfo;
      break;
    case KWTCGameWindow::kCondition:
      kind = KWTCChildWindow::kCondition;
      break;
  }
  HWND open = GetChildWindow(kind);
  return open != nullptr && IsWindow(open);
}

// ---- Posting helpers ----

void NRXCMainWindow::PostToPanel(UINT message, WPARAM wParam, LPARAM lParam) const {
  // A redraw without arguments is posted once until the panel has taken it.
  HWND target = infoPanelWindow_.load();
  // The order of the two tests matters: without a panel nothing is claimed, so no refresh is
  // marked as posted that nobody would ever take.
  if (target != nullptr && KWTCInfoPanelWindow::ClaimRefresh(message)) PostMessageA(target, message, wParam, lParam);
}

void NRXCMainWindow::PostToMap(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Without a map window the message is dropped, so callers need no test of their own.
  if (mapWindow_ != nullptr) PostMessageA(mapWindow_, message, wParam, lParam);
}

void NRXCMainWindow::PostTroopCommand(int command) {
  PostToMap(cm::KWTM_MapTroopCommand, static_cast<WPARAM>(command));
}

void NRXCMainWindow::PostTroopCommandApprove() { PostToMap(cm::KWTM_MapConfirmMove); }

void NRXCMainWindow::PostRefreshAll() {
  PostToChild(KWTCChildWindow::kTool, cm::KWTM_ToolTurnButtons);
  PostToChild(KWTCChildWindow::kAutoMarch, cm::KWTM_AutoMarchListRefresh);
  PostToPanel(cm::KWTM_PanelDateFunds);
  PostToChild(KWTCChildWindow::kTroopList, cm::KWTM_TroopListRedraw);
}

void NRXCMainWindow::PostLockForComputer() {
  PostToChild(KWTCChildWindow::kTool, cm::KWTM_ToolDisable);
  PostToChild(KWTCChildWindow::kAutoMarch, cm::KWTM_AutoMarchLock);
  PostToChild(KWTCChildWindow::kTroopList, cm::KWTM_TroopListRedraw);
}

void NRXCMainWindow::PostAutoMarchUpdate() { PostToChild(KWTCChildWindow::kAutoMarch, cm::KWTM_ChildReset); }

void NRXCMainWindow::PostCountryInfoRefresh() {
  PostToChild(KWTCChildWindow::kCountryInfo, cm::KWTM_ChildRefresh);
  PostToPanel(cm::KWTM_PanelDateFunds);
}

void NRXCMainWindow::PostConditionRefresh() { PostToChild(KWTCChildWindow::kCondition, cm::KWTM_ChildRefresh); }

void NRXCMainWindow::PostResultsRefresh() { PostToChild(KWTCChildWindow::kResults, cm::KWTM_ChildRefresh); }

void NRXCMainWindow::PostTroopListRefresh() { PostToChild(KWTCChildWindow::kTroopList, cm::KWTM_ChildRefresh); }

void NRXCMainWindow::PostTroopListCountry(int country) {
  PostToChild(KWTCChildWindow::kTroopList, cm::KWTM_TroopListCountry, static_cast<WPARAM>(country));
}

void NRXCMainWindow::PostToolUpdateEnabled() { PostToChild(KWTCChildWindow::kTool, cm::KWTM_ToolUpdateEnabled); }

void NRXCMainWindow::PostInfoPanelReset() { PostToPanel(cm::KWTM_PanelReset); }

void NRXCMainWindow::PostInfoPanelRedraw() { PostToPanel(cm::KWTM_PanelRedraw); }

void NRXCMainWindow::PostThinkWindowStop() {
  // The handle is read once into a local, so the one tested is the one posted to, even if
  // thinkWindow_ changes in between.
  if (HWND think = thinkWindow_.load()) PostMessageA(think, KWTM_ThinkShowStopped, 0, 0);
}

void NRXCMainWindow::PostSelectTroop(int country, int troop) {
  PostToPanel(cm::KWTM_PanelShowTroop, static_cast<WPARAM>(country), static_cast<LPARAM>(troop));
}

// Does what PostSelectTroop does for the panel and also makes the troop flash on the map.
void NRXCMainWindow::PostShowTroop(int country, int troop) {
  PostSelectTroop(country, troop);
  PostToMap(cm::KWTM_MapFlashTroop, static_cast<WPARAM>(country), static_cast<LPARAM>(troop));
}

void NRXCMainWindow::PostPanelTroopRefresh() { PostToPanel(cm::KWTM_PanelRefreshTroop); }

void NRXCMainWindow::PostSelectHex(int column, int row) {
  PostToPanel(cm::KWTM_PanelShowHex, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
}

void NRXCMainWindow::PostPanelHexRefresh() { PostToPanel(cm::KWTM_PanelRefreshHex); }

void NRXCMainWindow::PostPanelTerrainEffect(int flag) {
  PostToPanel(cm::KWTM_PanelTerrainEffect, static_cast<WPARAM>(flag));
}

void NRXCMainWindow::PostOrderInputBegin() {
  PostToChild(KWTCChildWindow::kTool, cm::KWTM_ToolOrderBegin);
  PostToChild(KWTCChildWindow::kAutoMarch, cm::KWTM_ChildRefresh);
}

void NRXCMainWindow::PostOrderInputEnd() {
  PostToChild(KWTCChildWindow::kTool, cm::KWTM_ToolOrderEnd);
  PostToChild(KWTCChildWindow::kAutoMarch, cm::KWTM_ChildRefresh);
}

void NRXCMainWindow::PostAutoMarchTarget(bool flag, int column, int row) {
  // Each value is cut to 16 bits and made unsigned before the shift, so a negative column cannot
  // spill into the row. A column of -1 travels as 0xFFFF and comes out as 65535 where
  // OnChildWindowMessage unpacks it.
  const auto packed =
      static_cast<LPARAM>(static_cast<unsigned>(row & 0xFFFF) << 16 | static_cast<unsigned>(column & 0xFFFF));
  PostToMap(cm::KWTM_MapAutoMarchTarget, flag ? 1 : 0, packed);
  PostToChild(KWTCChildWindow::kAutoMarch, cm::KWTM_ChildRefresh);
}
