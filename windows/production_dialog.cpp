// The production dialog's window: its template, the controls made in code, placement over the main window,
// the buttons' commands and the rules that close it.
#include "windows/production_dialog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/pictures/icon_box.h"
#include "model/rule_switches.h"
#include "model/turns/game_progress.h"
#include "platform/combo_box.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/production_weapon_list.h"
#include "windows/stored_troop_list.h"

namespace {

// A timer with this id checks ten times a second whether the map game still runs; when it has
// stopped, the dialog ends with 0. It is started at the end of OnInitDialog and stopped in
// WM_DESTROY.
constexpr UINT_PTR kMapGameTimer = 1;
constexpr UINT kMapGameCheckMs = 100;

const DLGRESOURCE kProductionResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 300, 171}, "生 産", nullptr};

}  // namespace

// Called by the constructors of this dialog and of the weapon placement dialog, which opens from
// the same template; whichever comes first registers it.
void RegisterProductionDialogTemplate() {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kProductionDialogTemplate, &kProductionResource); });
}

// The stored troop list starts at v + 596 and is v + 299 wide, where v is the scroll bar width, so
// it ends at 2v + 895; 8 more pixels make the right margin. With v = 17 the client is 937 wide.
int KWTCProductionDialog::ClientWidth() { return 2 * GetSystemMetrics(SM_CXVSCROLL) + 903; }

KWTCProductionDialog::KWTCProductionDialog(tqCWindow* parentWindow, int cellColumn, int cellRow)
    : tqCModalDialog(kProductionDialogTemplate, parentWindow, nullptr), column(cellColumn), row(cellRow) {
  RegisterProductionDialogTemplate();
  result = 0;
  KWTCGameState& game = State();
  // Without a game progress record the country falls back to 0.
  country = game.progress != nullptr ? game.progress->currentCountry : 0;
  // The budget is a snapshot taken at opening: money, troop count and troops produced so far. It
  // keeps its starting value when the country has no record.
  if (const KWTCCountry* record = game.FindCountry(country)) {
    budget = {record->money, game.CountTroops(country), record->troopsProduced};
  }
  // The cell's terrain, a river cell counting as its river; the twelve garrison slots bound what it holds.
  if (const KWTCMapCell* cell = game.FindCell(column, row)) {
    if (const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell->GetEffectiveTerrain())) {
      // A terrain that could hold more than the garrison has slots is cut to kGarrisonSlotCount.
      // Without a cell or terrain record, capacity keeps its starting value.
      capacity = std::min<int>(terrain->garrisonCapacity, kGarrisonSlotCount);
    }
  }
}

KWTCProductionDialog::~KWTCProductionDialog() = default;

KWTCGameData& KWTCProductionDialog::Game() const { return *GetGameData(); }

KWTCGameState& KWTCProductionDialog::State() const { return *GetGameState(); }

// The order matters: the controls must exist before the lists are filled, the weapon list is
// sorted once it has its rows, and the labels and button states come last, when there is something
// to show.
int KWTCProductionDialog::OnInitDialog() {
  const SIZE outer = OuterSizeFor(window, ClientWidth(), kClientHeight);
  const int outerWidth = outer.cx;
  const int outerHeight = outer.cy;
  // The screen centre is the fallback; it is replaced when a top-level window is found above the
  // parent.
  POINT place = CentredOnScreen(outerWidth, outerHeight);
  if (HWND main = TopLevelWindowOf(parent != nullptr ? parent->window : nullptr))
    place = CentredOverClient(main, outerWidth, outerHeight);
  MoveInWorkArea(place.x, place.y, outerWidth, outerHeight, FALSE, kFitWholeWindow);

  CreateControls();
  FillWeaponList();
  FillStoredList();
  SortBy(kSortByType);
  RefreshLabels();
  UpdateRegisterButton();
  UpdateStoredButtons();
  SetTimer(window, kMapGameTimer, kMapGameCheckMs, nullptr);
  return 1;
}

// Every x right of the weapon list contains v, the scroll bar width, because that list is widened
// by it. It ends at 468 + v, and the middle column of buttons starts 8 pixels further on.
void KWTCProductionDialog::CreateControls() {
  KWTCGameState& game = State();
  HFONT font = game.fonts[kFont16].GetFont();
  const int v = GetSystemMetrics(SM_CXVSCROLL);
  const int w = ClientWidth();
  auto withFont = [font](tqCControl* control) {
    if (control->window != nullptr) SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  };

  const int headerX[3] = {8, 148, 420};
  // The command ids are counted up from kSortByType, so the sort ids handled in OnCommand must
  // stay consecutive and in the order of the header cells.
  for (int cell = 0; cell < 3; ++cell) new KWTCListProductButton(this, cell, kSortByType + cell, headerX[cell], 6);

  weaponList_ = new KWTCProductionWeaponList(this, kWeaponList, &weaponIds);
  weaponList_->Create(8, 30, 460 + v, 264);
  withFont(weaponList_);
  SendMessageA(weaponList_->window, LB_SETITEMHEIGHT, 0, KWTCProductionWeaponList::kRowHeight);
  // The list holds its own layers, money and country, by which it draws the rows, so they are set
  // before FillWeaponList adds any.
  weaponList_->allowedLayers = allowedLayers;
  weaponList_->money = budget.money;
  weaponList_->country = country;

  new KWTCIconBox(this, kTerrainIcon, v + 516, 8, column, row, game);

  storedList_ = new KWTCStoredTroopList(this, kStoredList, country);
  storedList_->exStyle = WS_EX_CLIENTEDGE;
  // The extended style is set before the window is created. The client edge takes SM_CYEDGE at top
  // and bottom, so adding it twice leaves 245 pixels for the rows.
  storedList_->Create(v + 596, 28, v + 299, 245 + 2 * GetSystemMetrics(SM_CYEDGE));
  withFont(storedList_);
  SendMessageA(storedList_->window, LB_SETITEMHEIGHT, 0, KWTCStoredTroopList::kRowHeight);

  const struct {
    int id;
    const char* text;
    int x, y, width;
    bool enabled;
  } buttons[] = {
      {kRegister, ">>登録>>", v + 476, 128, 112, false}, {kCancel, "<<取消<<", v + 476, 192, 112, false},
      {kArmChange, "武装交換", v + 596, 279, 96, false}, {kDetails, "兵器詳細", w - 316, 310, 96, true},
      {kProduce, "生産", w - 210, 310, 96, true},        {kClose, "閉じる", w - 104, 310, 96, true},
  };
  for (const auto& b : buttons) {
    auto* button = new tqCPushButton(this, b.id, BS_PUSHBUTTON | WS_TABSTOP);
    button->CreateWithText(b.text, b.x, b.y, b.width, 24);
    withFont(button);
    // Register, cancel and arms change start disabled, as nothing is selected yet; the update
    // calls in OnInitDialog and the list notifications decide about them afterwards.
    if (!b.enabled) EnableWindow(button->window, FALSE);
  }

  auto* machines = new tqCComboBox(this, kMachines, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  // The height of a drop-down box includes its opened list, so 256 is not the height of the closed
  // field.
  machines->Create(v + 540, 160, 48, 256);
  withFont(machines);
  FillMachineCountBox(machines->window);

  CreateLabels(v);
  CreateLayerNotes(v);
}

// Labels with an empty text are values; OnInitDialog calls RefreshLabels once they exist.
void KWTCProductionDialog::CreateLabels(int v) {
  KWTCGameState& game = State();
  HFONT font = game.fonts[kFont16].GetFont();
  // With the production limit off, the two labels of the produced count are not created at all, so
  // code that looks them up by id must cope with finding no window.
  const bool limited = game.IsFeatureOn(kRuleProductionLimit);
  // The table below keeps only a pointer into this string, so it has to stay alive and unchanged
  // until the labels are made.
  std::string terrainName;
  if (const KWTCMapCell* cell = game.FindCell(column, row)) {
    if (const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell->GetEffectiveTerrain())) {
      terrainName = RecordText(terrain->name);
    }
  }
  const struct {
    int id;
    const char* text;
    int x, y, width;
    DWORD align;
    bool shown;
  } labels[] = {
      {kTerrainName, terrainName.c_str(), v + 468, 44, 128, SS_CENTER, true},
      {kMoneyLabel, "軍資金", v + 476, 230, 48, SS_LEFT, true},
      {kMoney, "", v + 540, 230, 48, SS_RIGHT, true},
      {kTroopsLabel, "部隊数", v + 476, 254, 48, SS_LEFT, true},
      {kTroops, "", v + 540, 254, 48, SS_RIGHT, true},
      {kProducedLabel, "生産数", v + 476, 278, 48, SS_LEFT, limited},
      {kProduced, "", v + 540, 278, 48, SS_RIGHT, limited},
      {kStoredLabel, "収納部隊", v + 596, 8, 64, SS_LEFT, true},
      {kMachinesLabel, "生産機数", v + 476, 164, 64, SS_LEFT, true},
      {kStoredCount, "", 2 * v + 799, 279, 96, SS_RIGHT, true},
  };
  for (const auto& label : labels) {
    if (!label.shown) continue;
    auto* control = new tqCStatic(this, label.id, label.align);
    control->CreateWithText(label.text, label.x, label.y, label.width, 16);
    if (control->window != nullptr) SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

// On an airport or a port, which of its two layers the building serves.
void KWTCProductionDialog::CreateLayerNotes(int v) {
  KWTCGameState& game = State();
  const KWTCBuilding* building = game.FindBuildingAt(column, row);
  const KWTCMapCell* cell = game.FindCell(column, row);
  // The notes need both a building and a cell. On terrain other than an airport or a port none are
  // created.
  if (building == nullptr || cell == nullptr) return;
  const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell->GetEffectiveTerrain());
  if (terrain == nullptr || (terrain->category != kCategoryAirport && terrain->category != kCategoryPort)) return;
  const bool airport = terrain->category == kCategoryAirport;
  const struct {
    const char* name;
    // The number is the bit position of the layer in the building's mask: 1 and 2 for an airport,
    // 4 and 5 for a port.
    int layer;
  } notes[2] = {{airport ? "高空" : "海上", airport ? 1 : 4}, {airport ? "低空" : "海中", airport ? 2 : 5}};
  HFONT font = game.fonts[kFont16].GetFont();
  for (int i = 0; i < 2; ++i) {
    // A mask of 0 means no restriction, so both layers are marked as served. With a mask of 2 at
    // an airport, bit 1 is set and bit 2 is not: the first note gets the circle, the second the
    // cross.
    const bool served = building->layerMask == 0 || (building->layerMask & (1u << notes[i].layer)) != 0;
    const std::string text = std::string(notes[i].name) + ":" + (served ? "○" : "×");
    auto* control = new tqCStatic(this, i == 0 ? kLayerNote1 : kLayerNote2, SS_CENTER);
    // The notes stand below the terrain name, at y = 68 and 92.
    control->CreateWithText(text.c_str(), v + 468, 68 + 24 * i, 128, 16);
    if (control->window != nullptr) SendMessageA(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

void KWTCProductionDialog::EnableButton(int id, bool enabled) {
  // An id without a window is passed over.
  if (HWND button = GetDlgItem(window, id)) EnableWindow(button, enabled ? TRUE : FALSE);
}

bool KWTCProductionDialog::IsButtonEnabled(int id) const {
  HWND button = GetDlgItem(window, id);
  return button != nullptr && IsWindowEnabled(button);
}

void KWTCProductionDialog::Warn(const char* text) { MessageBoxA(window, text, "警告", MB_OK); }

// The result is written before Destroy, so the closing dialog already carries its answer.
void KWTCProductionDialog::End(int value) {
  result = value;
  Destroy();
}

// The list, the buttons and the keys all lead to the same few methods: a double click on a weapon
// registers it like the button, and one on a stored troop cancels its order.
int KWTCProductionDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  switch (commandId) {
    case kWeaponList:
      // A selection change can alter whether registering is possible, so the button's state is
      // worked out anew.
      if (code == LBN_SELCHANGE) UpdateRegisterButton();
      if (code == LBN_DBLCLK) Register();
      return 1;
    case kStoredList:
      if (code == LBN_SELCHANGE) UpdateStoredButtons();
      if (code == LBN_DBLCLK) CancelOrder();
      return 1;
    case kMachines:
      // Notifications other than a changed selection are left to the default handling.
      if (code != CBN_SELCHANGE) return 0;
      // The new count must be in the list before the redraw, since the rows are drawn from the
      // list's own fields.
      weaponList_->machines = ChosenMachines();
      RedrawWeaponList();
      return 1;
    case kSortByType:
    case kSortByName:
    case kSortByPrice:
      // The id of the header button is itself the sort key, as in the first SortBy call of
      // OnInitDialog.
      SortBy(commandId);
      return 1;
    case kRegister:
      Register();
      return 1;
    case kCancel:
      CancelOrder();
      return 1;
    case kDetails:
      ShowDetails();
      return 1;
    case kArmChange:
      ChangeArms();
      return 1;
    case kProduce:
      Produce();
      return 1;
    // Enter produces nothing: only the button does.
    case IDOK:
      return 1;
    case IDCANCEL:
    // Closing gives 0, the same result as the close box, a right click or the end of the map game.
    case kClose:
      End(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCProductionDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_TIMER:
      // Ticks of other timers are left to the default handling.
      if (message.wParam != kMapGameTimer) return 0;
      if (State().mapGameRunning == 0) End(0);
      message.result = 0;
      return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      End(0);
      message.result = 0;
      return 1;
    case WM_MOVING:
      // Changes the drag rectangle in place; Windows moves the window to whatever it holds on
      // return, and the result of 1 says that it was handled.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_DESTROY:
      KillTimer(window, kMapGameTimer);
      // Only the timer is cleaned up here; returning 0 lets the message go on to the default
      // handling.
      return 0;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
