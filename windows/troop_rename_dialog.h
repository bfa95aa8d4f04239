// The rename dialog of the troop list: the troop's name in an edit box, accepted only when something but
// blanks is left.
#pragma once

#include "lib/dialog_kinds.h"

constexpr int kTroopRenameTemplate = 110;

class KWTCTroopRenameDialog : public tqCModalDialog {
 public:
  static constexpr int kAccept = 1000;
  static constexpr int kReject = 1001;
  static constexpr int kName = 1002;
  static constexpr int kTitle = 1003;
  static constexpr int kClientWidth = 246;
  static constexpr int kClientHeight = 74;
  static constexpr int kNameLimit = 32;

  // Ends with 1 when the troop took the new name, else 0.
  KWTCTroopRenameDialog(tqCWindow* parent, int country, int troop);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  int UpdateData(int save) override;

 private:
  void End(int value);

  int country_;
  int troop_;
};
