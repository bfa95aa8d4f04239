// The weapon placement dialog: the weapons in the game whose movement type can enter the cell, in id order,
// drawn by the production dialog's row drawer, and the placement of the chosen one.
#include "windows/place_weapon_dialog.h"

#include <string>

#include "lib/control.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/work_area.h"
#include "model/game_data.h"
#include "model/game_types.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/pictures/icon_box.h"
#include "model/weapons/weapon.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/production_dialog.h"
#include "windows/production_weapon_list.h"

namespace {}  // namespace

// Borrows the production dialog's template but builds its own controls. OnInitDialog creates them
// and FillList gathers the allowed weapon ids; each list row holds an index into weaponIds,
// through which Place finds the weapon for CreateTroopAt. The result starts at 0 and becomes 1
// only after a troop was placed.
KWTCPlaceWeaponDialog::KWTCPlaceWeaponDialog(tqCWindow* parentWindow, int cellColumn, int cellRow, int country)
    : tqCModalDialog(kProductionDialogTemplate, parentWindow, nullptr),
      column(cellColumn),
      row(cellRow),
      camp(country) {
  RegisterProductionDialogTemplate();
  result = 0;
}

KWTCPlaceWeaponDialog::~KWTCPlaceWeaponDialog() = default;

int KWTCPlaceWeaponDialog::OnInitDialog() {
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  const int outerWidth = outer.cx;
  const int outerHeight = outer.cy;
  CentreOverParent(*this, outerWidth, outerHeight, CentredOnScreen(outerWidth, outerHeight));

  KWTCGameData& game = *GetGameData();
  HFONT font = game.fonts[kFont14].GetFont();
  // The list is given the address of weaponIds, not a copy, so it follows what FillList puts there
  // later.
  list_ = new KWTCProductionWeaponList(this, kWeaponList, &weaponIds);
  // Set before Create, because the extended style is a property the window is created with.
  list_->exStyle = WS_EX_CLIENTEDGE;
  list_->Create(8, 8, 420, 242);
  SendMessageA(list_->window, LB_SETITEMHEIGHT, 0, kRowHeight);
  // No layer is allowed, so every row is grey; the price column lies beyond the list's edge.
  list_->allowedLayers = 0;
  list_->country = camp;

  new KWTCIconBox(this, kTerrainIcon, 432, 8, column, row, game);
  std::string terrainName;
  // Without a cell or a terrain record the name stays empty and the label is still made.
  if (const KWTCMapCell* cell = game.FindCell(column, row)) {
    if (const KWTCTerrain* terrain = FindTerrainRecord(game.terrains, cell->GetEffectiveTerrain())) {
      terrainName = RecordText(terrain->name);
    }
  }
  auto* name = new tqCStatic(this, kTerrainName, SS_LEFT);
  name->CreateWithText(terrainName.c_str(), 464, 17, 84, 14);
  const struct {
    int id;
    const char* text;
    int x;
  } buttons[] = {{kOk, "OK", 340}, {kCancel, "ｷｬﾝｾﾙ", 452}};
  for (const auto& b : buttons) {
    auto* button = new tqCPushButton(this, b.id, BS_PUSHBUTTON | WS_TABSTOP);
    button->CreateWithText(b.text, b.x, 268, 96, 24);
    SendMessageA(button->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  SendMessageA(name->window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Needs list_ to be created, as the rows are sent to its window.
  FillList();
  return 1;
}

// A weapon is listed when it exists, is marked as in the game and has a move cost above 0 on this
// cell. HasWeapon is asked first, so GetWeapon is called only for ids that exist. The list box is
// not emptied here, which is enough for the single call at opening.
void KWTCPlaceWeaponDialog::FillList() {
  const KWTCGameData& game = *GetGameData();
  weaponIds.clear();
  for (int id = 0; id < kWeaponIdLimit; ++id) {
    if (!game.HasWeapon(id)) continue;
    const KWTCWeapon& weapon = game.GetWeapon(id);
    if (weapon.inProduct != 0 && game.GetMoveCost(column, row, weapon.moveType, false) > 0) weaponIds.push_back(id);
  }
  // The rows carry the index instead of a text, and are added after the vector is complete, so
  // each index already leads to its id.
  for (std::size_t i = 0; i < weaponIds.size(); ++i)
    SendMessageA(list_->window, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
}

void KWTCPlaceWeaponDialog::Place() {
  const auto selected = static_cast<int>(SendMessageA(list_->window, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL gives -1 without a selection. The upper check keeps the index within weaponIds.
  if (selected < 0 || static_cast<std::size_t>(selected) >= weaponIds.size()) {
    MessageBoxA(window, "配置する兵器を選択してください。", "警告", MB_OK);
    return;
  }
  // A refused placement leaves the dialog open, so another weapon can be chosen.
  if (GetGameData()->CreateTroopAt(column, row, camp, weaponIds[static_cast<std::size_t>(selected)])) {
    End(1);
  } else {
    MessageBoxA(window, "この地点に兵器を配置することができませんでした。", "警告", MB_OK);
  }
}

void KWTCPlaceWeaponDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCPlaceWeaponDialog::OnCommand(tqCMessage& /*message*/, int commandId, int code) {
  switch (commandId) {
    case kWeaponList:
      // Only a double click places; the list's other notifications count as handled and do
      // nothing.
      if (code == LBN_DBLCLK) Place();
      return 1;
    // Enter arrives as IDOK and places the selected weapon just as the button does.
    case IDOK:
    case kOk:
      Place();
      return 1;
    case IDCANCEL:
    case kCancel:
      End(0);
      return 1;
    default:
      return 0;
  }
}

int KWTCPlaceWeaponDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_CLOSE:
    // A right click on the dialog closes it like Cancel, with 0.
    case WM_RBUTTONDOWN:
      End(0);
      message.result = 0;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
