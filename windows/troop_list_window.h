// The troop list window "部隊表": a floating, resizable table of one country's troop slots, sorted by any
// of its columns, from which a troop is shown on the map, opened in detail, renumbered or disbanded.
#pragma once

#include <array>
#include <functional>

#include "lib/window.h"
#include "windows/troop_list_box.h"

class KWTCImageButton;
class KWTCTroopListBox;
class tqCComboBox;
class tqCStatic;
class tqCButton;

#define KWTC_TROOPLISTWINDOW_CNAME "KWTC_TROOPLISTWINDOW_CNAME"

// What the list asks of the main window, which makes it.
struct KWTCTroopListHost {
  std::function<bool()> isOptionVisible;
  std::function<void()> dockOption;
  std::function<void(int country, int troop)> showTroop;    // on the map and in the information panel
  std::function<void()> panelTroopRefresh;                  // after the troop changed
  std::function<void(int country, int troop)> troopDetail;  // the troop detail dialog, modal
};

class KWTCTroopListWindow : public tqCWindow {
 public:
  // Control ids.
  static constexpr int kList = 1000;
  static constexpr int kFirstHeader = 1001;  // ten headers, key = id - 1001
  static constexpr int kDetails = 1011;
  static constexpr int kRename = 1012;
  static constexpr int kLocate = 1013;
  static constexpr int kDisband = 1014;
  static constexpr int kCount = 1015;
  static constexpr int kOption = 1021;
  static constexpr int kRenumber = 1033;
  // Client widths below the columns: the smallest the window gets.
  static constexpr int kMinimumWidth = 294;
  static constexpr int kStripHeight = 16;

  // Made and shown at once.
  KWTCTroopListWindow(tqCWindow* mainWindow, KWTCTroopListHost host);
  ~KWTCTroopListWindow() override;

  bool Create() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int GetCountry() const { return country_; }
  bool IsReversed() const { return sort_.reverse; }
  KWTCTroopListBox* GetList() const { return list_; }
  // The sort key and the reverse flag outlive the window for the rest of the run.
  static int CurrentSortKey();
  static void ResetSortMemory();

  // Shows the country's troops (-1 none).
  void ShowCountry(int country);
  // Sorts by key 0-9 as a header click does; fromUser flips or clears the reverse flag.
  void SortBy(int key, bool fromUser);

 private:
  void LayOutColumns();
  void PlaceControls();
  void WriteCount();
  void UpdateButtons();
  void Refresh();
  int SelectedRow() const;
  // The selected row's entry when it is a placed troop, else -1.
  int SelectedPlacedEntry() const;
  bool CanDisband(int entry) const;
  void Disband();
  void Rename();
  void Locate();
  void OpenRenumberBox();
  void CloseRenumberBox();
  void ApplyRenumber();
  int OnSizing(WPARAM edge, RECT* rect) const;
  int FixedWidth() const;

  KWTCTroopListHost host_;
  int country_ = -1;
  int renumbering_ = -1;  // troop index whose number is being chosen
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  KWTCTroopListBox* list_ = nullptr;
  std::array<KWTCImageButton*, 10> headers_{};
  KWTCImageButton* buttons_[4] = {};  // disband, details, rename, locate
  tqCButton* option_ = nullptr;
  tqCStatic* count_ = nullptr;
  tqCComboBox* renumberBox_ = nullptr;
  KWTCHeaderSort sort_;
};
