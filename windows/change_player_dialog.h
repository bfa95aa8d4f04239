// The change-player dialog: for every camp still in play, whether the user or the computer plays it.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "lib/dialog_kinds.h"

// A drop-down list with a scroll bar, a border and a sunken edge.
class KWTCComboBox : public tqCComboBox {
 public:
  KWTCComboBox(tqCWindow* parent, int id);
};

class KWTCChangePlayerDialog : public tqCModalDialog {
 public:
  static constexpr int kClientWidth = 603;
  static constexpr int kClientHeight = 169;
  static constexpr int kAccept = 1006;
  static constexpr int kRefuse = 1007;
  static constexpr int kFirstList = 1008;  // camp i's list is kFirstList + i
  static constexpr const char* kPlacementName = "ChangePlayer";

  explicit KWTCChangePlayerDialog(tqCWindow* parent);
  ~KWTCChangePlayerDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // The picture as drawn (labels and names); null before the dialog opened when it could not be read.
  const tqCBitmap* GetPicture() const { return background_.get(); }

 private:
  void DrawTexts();
  void MakeList(int camp);
  void Accept();
  void End(int value);

  std::unique_ptr<tqCBitmap> background_;
};
