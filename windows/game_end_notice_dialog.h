// The game-end notice: a camp lost its capital, lost all its troops or met the victory conditions; it stays
// eight seconds and then until the main window's notice sound has finished, or until it is clicked.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

constexpr int kGameEndNoticeWidth = 400;
constexpr int kGameEndNoticeHeight = 320;
constexpr unsigned kGameEndHoldMs = 8000;
constexpr unsigned kGameEndSoundPollMs = 1000;
// The main window's sound slot the notice waits for.
constexpr int kGameEndSoundSlot = 1;

class KWTCGameEndNoticeDialog : public tqCModalDialog {
 public:
  // The reason is a game-end notice kind (kNoticeCapitalLost, kNoticeTroopsLost, kNoticeVictory), which is
  // also its 320-pixel row of end_s.bmp.
  KWTCGameEndNoticeDialog(tqCWindow* parent, int camp, int reason);
  ~KWTCGameEndNoticeDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;

  const tqCBitmap* GetPicture() const { return picture_.get(); }
  // Past the eight seconds, waiting for the sound.
  bool IsWaitingForSound() const { return waitTimer_ != 0; }

  std::int32_t camp;
  std::int32_t reason;

 private:
  void DrawNotice();
  void End(int value);

  std::unique_ptr<tqCBitmap> picture_;
  std::uint8_t holdTimer_ = 0;
  std::uint8_t waitTimer_ = 0;
};
