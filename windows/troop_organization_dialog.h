// The troop organisation dialog between the maps of a campaign: the pool of stored troops sorted by number, type
// or name, the selected troop's particulars, its cargo loaded and unloaded by dragging between the pool list and
// the cargo list, and renaming, details, re-arming, renumbering and disbanding.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "lib/dialog_kinds.h"
#include "platform/drag_list.h"
#include "platform/window_types.h"
#include "windows/troop_list_box.h"

class KWTCImageButton;

constexpr int kTroopOrganizationTemplate = 152;

// The pool list (the game object's sorted list of stored troops) or the cargo list (item data 0: no cargo
// slot, 1: an empty one, k + 2: stored slot k).
class KWTCOrganizationListBox : public tqCControl {
 public:
  static constexpr int kPoolId = 1000;
  static constexpr int kCargoId = 1001;
  KWTCOrganizationListBox(tqCWindow* parent, int id);

  void DrawItem(const DRAWITEMSTRUCT* item) override;
  // The stored slot a row shows, or -1.
  int SlotAt(int row) const;

 private:
  void DrawTroop(HDC dc, int slot) const;
};

class KWTCTroopOrganizationDialog : public tqCModalDialog {
 public:
  static constexpr int kClose = 1002;
  static constexpr int kDisband = 1003;
  static constexpr int kProduce = 1004;
  static constexpr int kRename = 1005;
  static constexpr int kArms = 1006;
  static constexpr int kSortByNumber = 1009;
  static constexpr int kSortByType = 1010;
  static constexpr int kSortByName = 1011;
  static constexpr int kDetails = 1025;
  static constexpr int kRenumber = 1030;
  static constexpr int kClientWidth = 735;
  static constexpr int kClientHeight = 460;
  static constexpr int kPoolRows = 500;
  static constexpr int kCargoRows = 12;

  // Ends with 1 after "閉じる", 0 after the close box.
  explicit KWTCTroopOrganizationDialog(tqCWindow* parent);
  ~KWTCTroopOrganizationDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int GetSelectedSlot() const { return selected_; }
  // The information panel as last painted.
  const tqCBitmap& GetPanel() const { return panel_; }

 private:
  int Country() const;
  void SortBy(int header);
  void FillPool();
  void Select(int slot, int row);
  void FillCargo();
  void PaintPanel();
  void UpdateButtons();
  void OnDrag(const DRAGLISTINFO& info, LRESULT& answer);
  void LoadIntoSelected(int slot);
  void UnloadFromSelected(int slot);
  void Rename();
  void ShowDetails(int slot);
  void ChangeArms();
  void Renumber();
  void Disband();
  void Produce();
  bool Ask(const char* format, int slot, UINT type);
  void Tell(const char* text);
  void End(int value);

  UINT dragMessage_ = 0;
  int selected_ = -1;
  int selectedRow_ = -1;
  int dragged_ = -1;
  int dragFrom_ = 0;
  int pressedPoolRow_ = -1;
  KWTCHeaderSort sort_;
  int sortKey_ = 0;
  tqCBitmap panel_;
  std::unique_ptr<tqCBitmap> badges_;  // info_btn.bmp, null when it cannot be read
  KWTCOrganizationListBox* pool_ = nullptr;
  KWTCOrganizationListBox* cargo_ = nullptr;
  std::array<KWTCImageButton*, 3> headers_{};
};

// The organisation dialog over the window, run modally: its modal result, -1 when it could not be made.
int RunTroopOrganizeDialog(HWND parent);
