// The troop command window: the pop-up palette beside an ordered troop with one picture button per
// troop command, the approve and the cancel button.
#pragma once

#include <cstdint>

#include "lib/bitmap.h"
#include "lib/window.h"

class tqCToolTip;

constexpr const char* KWTC_TROOPCOMMANDWINDOW_CNAME = "KWTC_TROOPCOMMANDWINDOW_CNAME";

// Command codes of the window that are not troop commands.
constexpr int kTroopCommandCancel = 22;
// The mask bit of the approve button.
constexpr int kTroopCommandApproveBit = 21;

// One button of the window: cell of its strip, control id, place, tooltip, the mask bit that enables
// it (-1: always enabled) and the command code it posts (0: the approve button).
struct KWTCTroopCommandButton {
  int cell;
  int id;
  bool wide;  // 64 × 24 instead of 24 × 24
  int x, y;
  const char* tip;
  int enableBit;
  int code;
};
constexpr int kTroopCommandButtonCount = 22;
extern const KWTCTroopCommandButton kTroopCommandButtons[kTroopCommandButtonCount];

// Made by the map window with a plain new-expression, so it deletes itself with its window. It decides
// nothing: a press posts the chosen code to the map window through the main window, which carries the
// order on and destroys this window. Its buttons never change after creation.
class KWTCTroopCommandWindow : public tqCWindow {
 public:
  static constexpr int kClientWidth = 160;
  static constexpr int kClientHeight = 240;

  // (x, y): the wanted top-left corner in the map window's client coordinates.
  KWTCTroopCommandWindow(tqCWindow* mapWindow, int x, int y, int country, int troop, int column, int row,
                         std::uint8_t moved, std::uint8_t afterMove);
  ~KWTCTroopCommandWindow() override;

  bool Create() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  void BuildRegion();

  // The command mask the buttons were enabled by.
  std::uint32_t GetMask() const { return mask_; }
  bool HasSkin() const { return skin_ != nullptr; }
  tqCToolTip* GetToolTip() const { return tooltip_; }

 private:
  void PostCommand(int code);

  tqCBitmap* skin_ = nullptr;
  tqCToolTip* tooltip_ = nullptr;
  int country_;
  int troop_;
  int column_, row_;
  int wantedX_, wantedY_;
  std::uint8_t moved_;
  std::uint8_t afterMove_;
  std::uint32_t mask_ = 0;
};
