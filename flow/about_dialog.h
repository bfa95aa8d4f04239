// The version box of the game menu: the program's icon, the title, the version and the maker's line.
#pragma once

#include "lib/dialog_kinds.h"

class KWTCAboutDialog : public tqCModalDialog {
 public:
  static constexpr int kTemplate = 126;
  static constexpr int kTitle = 1000;
  static constexpr int kVersion = 1001;
  static constexpr int kNotice = 1002;
  static constexpr int kOk = 1003;
  static constexpr int kClientWidth = 308;
  static constexpr int kClientHeight = 98;
  // The program's icon group; the layer's application icon stands in while none is registered.
  static constexpr int kIconGroup = 127;

  explicit KWTCAboutDialog(tqCWindow* parent);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
};
