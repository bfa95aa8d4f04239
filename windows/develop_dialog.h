// The development window of one weapon of the plan: its line of predecessors in up to four panels, and the
// choice to develop it, to stop it or to go back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCGameState;

class KWTCDevelopDialog : public tqCModalDialog {
 public:
  static constexpr int kFirstDetail = 1032;  // panel k's detail button is kFirstDetail + k
  static constexpr int kDevelop = 1036;
  static constexpr int kStop = 1037;
  static constexpr int kBack = 1038;
  static constexpr int kClientWidth = 600;
  static constexpr int kClientHeight = 640;
  static constexpr int kPanels = 4;

  // Ends with 1 and the choice (1 develop, 0 stop), or 0 for back.
  KWTCDevelopDialog(tqCWindow* parent, std::int32_t entry, int mode);
  ~KWTCDevelopDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int choice = 0;
  const std::array<int, kPanels>& GetPanels() const { return panels_; }

 private:
  void FindPanels(const KWTCGameState& game);
  void PaintPanels(KWTCGameState& game);
  void End(int value);

  std::int32_t entry_;
  int mode_;
  std::array<int, kPanels> panels_{};
  std::unique_ptr<tqCBitmap> background_;
};
