// The replenishment dialog: asks the user whether a troop at a serving building restores the strength of its
// damaged machines, adds new machines, or both, and writes the choice into the request.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "lib/image_button.h"

struct KWTCFillTroopRequest;

constexpr int kFillTroopButtonOk = 1000;
constexpr int kFillTroopButtonCancel = 1001;
constexpr int kFillTroopButtonRestore = 1002;  // restore strength only
constexpr int kFillTroopButtonAdd = 1003;      // add machines only
constexpr int kFillTroopButtonBoth = 1004;
constexpr int kFillTroopClientWidth = 400;
constexpr int kFillTroopClientHeight = 320;

// What the lower area previews for the present choice: the machines' strengths after replenishment (live
// machines first, then the new ones), the cost and the money left. The game object charges the real amounts.
struct KWTCFillTroopPreview {
  int machines = 0;
  std::uint8_t strengths[10] = {};
  std::int64_t cost = 0;
  std::int64_t moneyLeft = 0;
};

// Modal on the request: everything available starts chosen. The result is 1 with the choices as selected, or 0
// with both cleared (cancel, the close box, Esc or a right click).
class KWTCFillTroopDialog : public tqCModalDialog {
 public:
  KWTCFillTroopDialog(tqCWindow* parent, KWTCFillTroopRequest* request);
  ~KWTCFillTroopDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  KWTCFillTroopPreview GetPreview() const;
  const tqCBitmap* GetPicture() const { return background_.get(); }
  // The choice button shown pressed, or 0.
  int GetPressedChoice() const;

 private:
  void PlaceWindow();
  void DrawUpperArea();
  void DrawLowerArea();
  void UpdateChoiceButtons();
  void Choose(bool restore, bool add);
  void Close(int value);

  std::unique_ptr<tqCBitmap> background_;
  std::unique_ptr<tqCBitmap> clean_;
  KWTCFillTroopRequest* request_;
  // Restore, add, both; owned by their windows.
  KWTCImageButton* choiceButtons_[3] = {};
};
