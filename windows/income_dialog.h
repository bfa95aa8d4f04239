// The income report of a user-played camp's income phase: this turn's money and fuel income and the new totals.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

constexpr int kIncomeButtonOk = 1000;
constexpr int kIncomeClientWidth = 224;
constexpr int kIncomeClientHeight = 168;
// The face is the top of income.bmp; its right 40 columns lie outside the client area.
constexpr int kIncomePictureWidth = 264;
constexpr int kIncomePictureHeight = 168;

// Modal; the result is 1 for OK, 0 for the close command or a right-button press. The figures are the game
// object's last income and the current camp's money and fuel.
class KWTCIncomeDialog : public tqCModalDialog {
 public:
  explicit KWTCIncomeDialog(tqCWindow* parent);
  ~KWTCIncomeDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  const tqCBitmap* GetPicture() const { return picture_.get(); }

 private:
  void DrawFigures();
  void Close(int value);

  std::unique_ptr<tqCBitmap> picture_;
};
