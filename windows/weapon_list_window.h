// The weapon list window "兵器一覧": the game's weapons filtered by production type in six sortable columns,
// a double click asking the main window for the weapon's detail window.
#pragma once

#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "windows/list_window_frame.h"

class KWTCGameState;
class KWTCImageButton;
class KWTCWeaponListWindow;

constexpr const char* KWTC_WEAPONLISTWINDOW_CNAME = "KWTC_WEAPONLISTWINDOW_CNAME";

constexpr int kWeaponListBox = 1000;
constexpr int kWeaponListFirstColumn = 1001;  // 1001-1006: sort keys 0-5
constexpr int kWeaponListColumnCount = 6;
constexpr int kWeaponListFilter = 1007;
constexpr int kWeaponListWidth = 700;  // the rows, without the scroll bar
constexpr int kWeaponListTop = 48;
constexpr int kWeaponListRowHeight = 20;

// The texts of one row; producible is set when the row is drawn red (a weapon of the campaign's producible
// lists while a campaign is played).
struct KWTCWeaponListRow {
  std::string type, name, machines, fuel, price, productType;
  bool producible = false;
};
KWTCWeaponListRow DescribeWeaponListRow(const KWTCGameState& game, int weaponId);

class KWTCWeaponListBox : public tqCListBox {
 public:
  explicit KWTCWeaponListBox(KWTCWeaponListWindow* owner);
  void DrawItem(const DRAWITEMSTRUCT* item) override;

 private:
  KWTCWeaponListWindow* owner_;
};

class KWTCWeaponListWindow : public KWTCListWindowFrame {
 public:
  explicit KWTCWeaponListWindow(tqCWindow* mainWindow);
  ~KWTCWeaponListWindow() override;

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  void DrawRow(const DRAWITEMSTRUCT& item) const;
  HWND GetList() const { return list_ != nullptr ? list_->window : nullptr; }
  HWND GetFilter() const { return filter_ != nullptr ? filter_->window : nullptr; }
  // The column button of sort key 0-5 shows pressed.
  bool IsColumnPressed(int key) const;

 private:
  void Build();
  // Fills the combo with "全兵器" and the named production types, keeping the selected filter; with rebuild
  // the game's list is built again for it.
  void FillFilter(bool rebuild);
  void FillList();
  void PressColumn(int key);
  void OnColumn(int key);
  void OnFilterChanged();
  void OnDoubleClick();

  std::unique_ptr<tqCBitmap> picture_;
  HBRUSH listBrush_ = nullptr;
  tqCComboBox* filter_ = nullptr;
  KWTCWeaponListBox* list_ = nullptr;
  KWTCImageButton* columns_[kWeaponListColumnCount] = {};
};
