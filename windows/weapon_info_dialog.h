// The weapon detail dialog: the data sheet of one weapon with its pages, arms sets and steps through a list,
// modeless under a slot of the main window or modal over a list of weapon ids.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCImageButton;

class KWTCWeaponInfoDialog : public KWTCInfoDialog {
 public:
  static constexpr int kTemplate = 111;
  static constexpr int kWidth = 920;
  static constexpr int kHeight = 680;
  static constexpr int kClose = 1000;
  static constexpr int kBaseModel = 1003;
  static constexpr int kFirstArmsSet = 1004;  // 1004-1007: arms sets 0-3
  static constexpr int kNext = 1008;
  static constexpr int kPrevious = 1009;
  static constexpr int kFirstPage = 1010;  // 1010-1012: feature badges, arms, movement
  static constexpr int kPageCount = 3;
  // Posted to the parent window, wParam the slot, when a modeless window is to close (the main window's
  // KWTM_CloseWeaponInfo).
  static constexpr UINT kCloseMessage = WM_USER + 148;

  // Modeless (flag 1): the window of the parent's slot, stepping through the weapon list window's order.
  KWTCWeaponInfoDialog(tqCWindow* parent, int modelessFlag, int weaponId, int slot);
  // Modal (flag 0): steps through the opener's list of weapon ids, which outlives the dialog.
  KWTCWeaponInfoDialog(tqCWindow* parent, int modelessFlag, int weaponId, const std::vector<std::int32_t>* weaponIds);
  ~KWTCWeaponInfoDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // A modeless window tells its opener here which weapon it shows after a step (the main window's record of
  // its slot).
  std::function<void(int slot, int weaponId)> onWeaponShown;
  // Cleared by the main window before it destroys the window: an unregistered window reports nothing more.
  bool registered = true;

  int GetCurrentWeapon() const { return currentWeapon_; }
  int GetAnchorWeapon() const { return anchorWeapon_; }
  int GetArmsSet() const { return armsSet_; }
  int GetPage() const { return page_; }
  int GetSlot() const { return slot_; }
  // The face as last composed; null when info_back.bmp could not be read.
  const tqCBitmap* GetFace() const { return face_.get(); }

 private:
  void LoadFace();
  void Place();
  void CreateButtons();
  // The sheet of the current weapon, page and arms set on a fresh copy of the background.
  void ComposeFace();
  // Only the lower part, from y = 298: the page and the arms table of a new arms set.
  void ComposeLowerFace();
  void Redraw(const RECT* area);
  // Previous and next from the list position; the visibility of the step and base-model buttons.
  void FindNeighbours();
  void UpdateButtons();
  // The arms-set buttons: shown on the arms page for the usable sets, the shown one pressed.
  void UpdateArmsSetButtons();
  void UpdatePageButtons();
  void ShowWeapon(int weaponId);
  void ShowBaseModel();
  void ChooseArmsSet(int armsSet);
  void ChoosePage(int page);
  void Close();
  void ShowButton(int id, bool shown);

  const std::vector<std::int32_t>* weaponIds_;
  tqCWindow* parentWindow_;
  std::unique_ptr<tqCBitmap> face_;
  int slot_;
  int currentWeapon_;
  int anchorWeapon_;
  int armsSet_ = 0;
  int previousWeapon_ = -1;
  int nextWeapon_ = -1;
  int page_ = 0;
  KWTCImageButton* setButtons_[4]{};
  KWTCImageButton* pageButtons_[kPageCount]{};
};
