// The arms selection panel: both sides of a prepared fight, a button for each arm the acting side can use,
// the rates and the expected outcome recomputed at once; it answers whether to fight with the chosen arm.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/fight_panel_face.h"
#include "lib/dialog_kinds.h"

class KWTCGameData;
class KWTCGameState;
class KWTCMoveRange;
struct KWTCFightRecord;

// The modes: an attack ordered on the map, an interception, an attack order carried out, a counter-fire.
constexpr int kArmsPanelMapAttack = 0;
constexpr int kArmsPanelIntercept = 1;
constexpr int kArmsPanelAttackOrder = 2;
constexpr int kArmsPanelCounter = 3;
// Its controls: yes, no, the slot buttons 1002-1006 and the question.
constexpr int kArmsPanelYes = 1000;
constexpr int kArmsPanelNo = 1001;
constexpr int kArmsPanelFirstSlotButton = 1002;
constexpr int kArmsPanelQuestion = 1007;
constexpr int kArmsPanelWidth = 880, kArmsPanelHeight = 520;

class KWTCSelAttackArmsPanel : public tqCModalDialog {
 public:
  // moved: the attacker moves before it attacks in the same order. The panel changes the acting side's
  // chosen slot in the record and recomputes its rates. game null means the one game object.
  KWTCSelAttackArmsPanel(tqCWindow* parentWindow, KWTCFightRecord* fightRecord, bool movedFirst, int panelMode,
                         KWTCGameData* game = nullptr);
  ~KWTCSelAttackArmsPanel() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // Slot s of side i may fire in this fight.
  bool IsUsableSlot(int side, int slot) const;
  // A troop of the fight belongs to a country that left the game: there is nothing to choose.
  bool HasNoChoice() const;

  KWTCFightPictures pictures;
  KWTCFightRecord* record;
  std::unique_ptr<KWTCMoveRange> torpedoRanges[2];
  std::uint8_t moved;
  std::int32_t mode;
  std::int32_t actingSide;

 private:
  void Compose();
  void DrawRates(KWTCFightCanvas& canvas, int side);
  void DrawEstimate(KWTCFightCanvas& canvas, int side);
  void ChooseSlot(int slot);
  void End(int answer);

  KWTCGameData& game_;
  KWTCGameState& state_;
  HFONT questionFont_ = nullptr;
};
