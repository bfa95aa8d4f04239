// The event message popup: what happened to a troop or a camp outside the player's own orders, on a small
// picture that closes itself after three seconds.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

// The kinds the rules ask for. Troop kinds take (country, troop index); kind 13 takes two countries.
enum KWTCEventKind : int {
  kEventMessageCrash = 0,
  kEventMessageArrived = 1,
  kEventMessageFriendlyFire = 5,
  kEventMessageMet = 6,
  kEventMessageIntercepted = 7,
  kEventMessageMarchFailed = 9,
  kEventMessageTargetLost = 10,
  kEventMessageTerritoryEntered = 13,
  kEventMessageSweptAway = 17,
};

constexpr int kEventMessageWidth = 284;
constexpr int kEventMessageHeight = 56;
constexpr unsigned kEventMessageCloseMs = 3000;

class KWTCEventMessageDialog : public tqCModalDialog {
 public:
  // The picture is drawn on when the popup opens, from the game object's records of that moment.
  KWTCEventMessageDialog(tqCWindow* parent, int kind, int first, int second);
  ~KWTCEventMessageDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;

  // The picture as drawn; null before the popup opened when event_s.bmp could not be read.
  const tqCBitmap* GetPicture() const { return picture_.get(); }

  std::int32_t kind;
  std::int32_t first;
  std::int32_t second;

 private:
  void DrawMessage();
  void End(int value);

  std::unique_ptr<tqCBitmap> picture_;
};
