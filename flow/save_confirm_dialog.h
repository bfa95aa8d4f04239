// The save question asked before a running game is abandoned (dialog 124: はい, いいえ, ｷｬﾝｾﾙ).
#pragma once

#include "lib/dialog_kinds.h"

constexpr int kSaveQuestionTemplate = 124;
// Its answers: the ids of its three buttons.
constexpr int kSaveAnswerYes = 6;
constexpr int kSaveAnswerNo = 7;
constexpr int kSaveAnswerCancel = 2;

class KWTCSaveConfirmDialog : public tqCModalDialog {
 public:
  explicit KWTCSaveConfirmDialog(tqCWindow* parent);

  // Centred on the parent's client area (on the screen while the parent is minimised), Close greyed.
  int OnInitDialog() override;
  // Close is swallowed; a dragged question stays within reach of the work area.
  int OnMessage(tqCMessage& message) override;
  // The three buttons end the question with their id.
  int OnCommand(tqCMessage& message, int commandId, int code) override;
};
