// The battle host dialog: an invisible modal dialog that keeps the user interface blocked while the battle film
// of a battle executed on the user-interface thread plays, and ends when the main window closes it at the film's end.
#pragma once

#include "lib/dialog_kinds.h"

struct KWTCRealFightSide;

class KWTCRealFightDialog : public tqCModalDialog {
 public:
  // The parent is the main window; sides are the two hand-over records, valid until the dialog ends.
  KWTCRealFightDialog(tqCWindow* parentWindow, KWTCRealFightSide* sides, bool playSounds);
  ~KWTCRealFightDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;

 private:
  KWTCRealFightSide* sides_;
  bool playSounds_;
};
