// The small pop-up lists of the map set-up: the player kind or computer policy of a camp, its production type
// or anthem, and the times of day or the weather of the map. Each opens at a screen point with the current
// value focused, answers the clicked item, and vanishes without one on a right click anywhere.
#pragma once

#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCSetupScrollBar;
class KWTCTextButton;

// The first item button's id; item k is button kSetupPickerFirstItem + k.
constexpr int kSetupPickerFirstItem = 1164;
constexpr int kSetupPickerBar = 1175;

class KWTCSetupPicker : public tqCModalDialog {
 public:
  // Screen point of the top-left corner and the current value.
  KWTCSetupPicker(tqCWindow* parent, int mode, int x, int y, int value);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // In: the current value; out, with result 1: the chosen value.
  int value;

 protected:
  // The picker's size, its item texts (one per button row) and its buttons.
  virtual SIZE Size() const = 0;
  virtual int RowCount() const = 0;
  virtual KWTCTextButton* MakeButton(int row) = 0;
  // The row shown first and the value of a clicked row.
  virtual void FillRows() = 0;
  virtual int ValueOfRow(int row) const { return row; }
  virtual void AfterCreate() {}
  virtual bool OnOwnMessage(tqCMessage& /*message*/) { return false; }
  // The background composed from parts of sel_map_btn.bmp: the base part, then a part copied over it at a
  // point. A picture that cannot be read is told by its error and left out.
  void ComposeBackground(const RECT& base, const RECT* over, POINT at);
  void LabelButton(KWTCTextButton* button, const RECT& textRect, const char* text);
  void End(int answer);

  int mode_;
  int x_, y_;
  std::unique_ptr<tqCBitmap> background_;
  std::vector<KWTCTextButton*> buttons_;
};

// Participation (mode 0: "ユーザー", "ＣＰＵ", "不参戦") or computer policy (any other mode).
class KWTCSetupChoicePicker : public KWTCSetupPicker {
 public:
  static constexpr int kModeParticipation = 0;
  static constexpr int kModePolicy = 1;
  KWTCSetupChoicePicker(tqCWindow* parent, int mode, int x, int y, int value);

 protected:
  SIZE Size() const override { return SIZE{94, 84}; }
  int RowCount() const override { return 3; }
  KWTCTextButton* MakeButton(int row) override;
  void FillRows() override;
};

// Production types (mode 0) or anthems (mode 1): six rows over a scrolled list of values.
class KWTCSetupListPicker : public KWTCSetupPicker {
 public:
  static constexpr int kModeProductTypes = 0;
  static constexpr int kModeAnthems = 1;
  static constexpr int kRows = 6;
  KWTCSetupListPicker(tqCWindow* parent, int mode, int x, int y, int value);

  const std::vector<int>& Items() const { return items_; }
  int FirstRow() const { return position_; }

 protected:
  SIZE Size() const override { return mode_ == kModeAnthems ? SIZE{184, 156} : SIZE{122, 156}; }
  int RowCount() const override { return kRows; }
  KWTCTextButton* MakeButton(int row) override;
  void FillRows() override;
  int ValueOfRow(int row) const override;
  void AfterCreate() override;
  bool OnOwnMessage(tqCMessage& message) override;

 private:
  std::vector<int> items_;
  int position_ = 0;
  KWTCSetupScrollBar* bar_ = nullptr;
};

// Weather (mode 0, seven rows) or times of day (mode 1, six rows).
class KWTCSetupTimePicker : public KWTCSetupPicker {
 public:
  static constexpr int kModeWeather = 0;
  static constexpr int kModeTimeOfDay = 1;
  KWTCSetupTimePicker(tqCWindow* parent, int mode, int x, int y, int value);

 protected:
  SIZE Size() const override { return mode_ == kModeWeather ? SIZE{44, 158} : SIZE{44, 136}; }
  int RowCount() const override { return mode_ == kModeWeather ? 7 : 6; }
  KWTCTextButton* MakeButton(int row) override;
  void FillRows() override;
};

// Runs a picker modally: true with the chosen value in value, false when it was closed without a choice.
bool RunSetupPicker(KWTCSetupPicker& picker, int& value);
