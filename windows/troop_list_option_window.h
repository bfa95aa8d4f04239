// The troop list's option strip "表示項目": one check box per column of the list, docked at the list's right
// edge and shown or hidden by the main window.
#pragma once

#include "lib/window.h"

#define KWTC_TROOPLISTOPTIONWINDOW_CNAME "KWTC_TROOPLISTOPTIONWINDOW_CNAME"

class KWTCTroopListOptionWindow : public tqCWindow {
 public:
  static constexpr int kTitle = 1032;
  static constexpr int kFirstBox = 1022;  // ten boxes, bit = id - 1022
  static constexpr int kClientWidth = 74;
  static constexpr int kClientHeight = 190;

  // Made hidden beside the troop list window.
  KWTCTroopListOptionWindow(tqCWindow* mainWindow, HWND troopList);

  bool Create() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

 private:
  HWND troopList_;
};
