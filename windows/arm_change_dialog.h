// The arms change dialog: the usable arms sets of a weapon side by side, the arms table of the chosen one and
// a button per set; it reports the chosen set and changes nothing itself.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCGameState;
class KWTCWeapon;

class KWTCArmChangeDialog : public tqCModalDialog {
 public:
  static constexpr int kTemplate = 115;
  static constexpr int kDecide = 1001;
  static constexpr int kCancel = 1002;
  static constexpr int kFirstSet = 1004;  // set i's button is kFirstSet + i
  static constexpr int kClientWidth = 920;
  static constexpr int kClientHeight = 680;
  static constexpr int kNoTroop = -1;  // the country of a bare weapon
  static constexpr const char* kPlacementName = "ArmChange";

  // country -1: troopOrWeapon is a weapon id; else a troop index of the country, or the pool slot of a stored
  // troop. initialSet -1: the troop's set, or the weapon's initial set. initialArms: the "初期武装選択" form.
  KWTCArmChangeDialog(tqCWindow* parent, int country, int troopOrWeapon, int initialSet, bool stored, bool initialArms);
  ~KWTCArmChangeDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // After the dialog ended with 1: the set decided on.
  int GetChosenSet() const { return chosenSet_; }
  int GetInitialSet() const { return initialSet_; }
  // The face as last composed; null when change_bg.bmp could not be read.
  const tqCBitmap* GetFace() const { return face_.get(); }

 private:
  // The troop's weapon, or the weapon-id argument; false when the troop named is not there.
  bool FindWeapon();
  void ComposeFace();
  void DrawPanel(const KWTCGameState& game, const KWTCWeapon& weapon, int set, HDC dc);
  void MarkChosenButton();
  void End(int value);

  std::unique_ptr<tqCBitmap> face_;
  std::unique_ptr<tqCBitmap> buttons_;
  int country_;
  int troop_;
  int chosenSet_ = 0;
  int initialSet_;
  bool stored_;
  bool initialArms_;
  int weapon_ = 0;
  int troopSet_ = 0;
};
