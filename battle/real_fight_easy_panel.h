// The quick result panel: both sides of the game's fight record with their machines before and after the
// exchange, shown when the animated battle is off.
#pragma once

#include <cstdint>

#include "battle/fight_panel_face.h"
#include "lib/dialog_kinds.h"

class KWTCGameData;
class KWTCGameState;

// Its button, and its timers: closing, the strength animation and the blink of a full-damage hit.
constexpr int kEasyPanelCloseButton = 1000;
constexpr UINT_PTR kEasyPanelCloseTimer = 1;
constexpr UINT_PTR kEasyPanelStrengthTimer = 2;
constexpr UINT_PTR kEasyPanelBlinkTimer = 3;
constexpr UINT kEasyPanelCloseMs = 2500;
constexpr UINT kEasyPanelCloseAfterAnimationMs = 1500;
constexpr UINT kEasyPanelStrengthMs = 200;
constexpr UINT kEasyPanelBlinkMs = 100;
constexpr int kEasyPanelWidth = 880, kEasyPanelHeight = 400;

class KWTCRealFightEasyPanel : public tqCModalDialog {
 public:
  // The parent is the main window; the panel reads the game's fight record and never changes it. game null
  // means the one game object of the program.
  explicit KWTCRealFightEasyPanel(tqCWindow* parentWindow, KWTCGameData* game = nullptr);
  ~KWTCRealFightEasyPanel() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  KWTCFightPictures pictures;
  std::int32_t strengthStep = 0;
  std::uint8_t blinkCount = 0;
  std::uint8_t closeTimerRunning = 0;
  std::uint8_t strengthTimerRunning = 0;

 private:
  // The side is a troop the viewing country sees.
  bool IsShownSide(int side) const;
  void Compose();
  void StepStrengths();
  void Blink();
  void StartCloseTimer(UINT milliseconds);
  void End(int answer);

  KWTCGameData& game_;
  KWTCGameState& state_;
};
