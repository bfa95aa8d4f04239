// The quick troop popup: two buttons beside a hex that ask whether a click of the production phase
// produces or deploys.
#pragma once

#include <cstdint>

#include "lib/dialog_kinds.h"

// The empty dialog template the popup is built on.
constexpr int kQuickPopupTemplate = 101;

class KWTCQuickTroopPopup : public tqCModalDialog {
 public:
  // The wanted screen position of the popup's top-left corner (GetPopupPos).
  KWTCQuickTroopPopup(tqCWindow* parentWindow, int wantedX, int wantedY);
  ~KWTCQuickTroopPopup() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  std::int32_t x;
  std::int32_t y;
  // 0 produce, 1 deploy; read when the result is 1 (a button was pressed).
  std::uint8_t choice = 0;

 private:
  void Dismiss();
};
