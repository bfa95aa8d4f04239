// The tabbed production dialog between the maps of a campaign: the weapons the campaign side may produce on three
// tabs, troops queued against a working copy of the campaign's funds, and "生産" making them stored troops of the
// pool, paid from the money pool.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/control.h"
#include "lib/dialog_kinds.h"
#include "platform/window_types.h"

class KWTCProductionWeaponList;
class KWTCStoredTroopList;

// A child of the tab page passes its command on to the dialog: wParam the control id, lParam the code.
constexpr UINT KWTM_TabPageCommand = WM_USER + 205;

// The tab area's controls lie on this static control, which hands their commands to the dialog.
class KWTCTabProductionPage : public tqCStatic {
 public:
  static constexpr int kId = 1008;
  explicit KWTCTabProductionPage(tqCWindow* parent);
  int OnCommand(tqCMessage& message, int commandId, int code) override;
};

class KWTCTabProductionDialog : public tqCModalDialog {
 public:
  static constexpr int kRegister = 1004;
  static constexpr int kTabs = 1007;
  static constexpr int kSortByType = 1010;
  static constexpr int kSortByName = 1012;
  static constexpr int kSortByPrice = 1013;
  static constexpr int kWeaponList = 1014;
  static constexpr int kQueue = 1015;
  static constexpr int kQueueLabel = 1016;
  static constexpr int kCancel = 1017;
  static constexpr int kArms = 1018;
  static constexpr int kMachinesLabel = 1019;
  static constexpr int kMachines = 1020;
  static constexpr int kFundsLabel = 1021;
  static constexpr int kFunds = 1022;
  static constexpr int kCountLabel = 1023;
  static constexpr int kCount = 1024;
  static constexpr int kDetails = 1025;
  static constexpr int kProduce = 1026;
  static constexpr int kClose = 1027;
  static constexpr int kClientHeight = 372;

  // Ends with 1 when troops were produced, else 0.
  explicit KWTCTabProductionDialog(tqCWindow* parent);
  ~KWTCTabProductionDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  int OnNotify(tqCMessage& message, WPARAM wParam, LPARAM lParam) override;

  const std::vector<std::int32_t>& GetWeaponIds() const { return weaponIds_; }
  std::int32_t GetWorkingFunds() const { return funds_; }
  int GetTab() const { return tab_; }
  // The client width: twice the vertical scroll bar's width and 903.
  static int ClientWidth();

 private:
  void CreatePage(int w, int v);
  void ShowTab(int tab);
  void SortBy(int header);
  void Register();
  void CancelRow();
  void ChooseArms();
  void ShowDetails();
  void Produce();
  void RewriteValues();
  void UpdateButtons();
  int SelectedWeapon() const;
  int SelectedRow() const;
  int QueuedRows() const;
  int ChosenMachines() const;
  void Warn(const char* text);
  void End(int value);
  HWND Item(int id) const;

  int tab_ = 0;
  int activeHeader_ = -1;
  std::int32_t funds_ = 0;
  std::vector<std::int32_t> weaponIds_;
  std::vector<int> armsSets_;  // of each queue row
  KWTCTabProductionPage* page_ = nullptr;
  KWTCProductionWeaponList* weaponList_ = nullptr;
  KWTCStoredTroopList* queue_ = nullptr;
};

// The tabbed production dialog over the window, run modally: its modal result, -1 when it could not be made.
int RunTabProductionDialog(HWND parent);
