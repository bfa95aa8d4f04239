// What the merge and split dialogs share: the two troop pictures on merge.bmp, the arrow and answer buttons,
// the status rows drawn into the background and the rules that close the dialog.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "model/troops/troop.h"

class KWTCGameData;
class KWTCGameState;

constexpr int kMergeDialogTemplate = 118;
// The buttons: an arrow sends one machine down to the lower troop, the other brings one back up.
constexpr int kMergeButtonOk = 1000;
constexpr int kMergeButtonCancel = 1001;
constexpr int kMergeButtonUp = 1002;
constexpr int kMergeButtonDown = 1003;
constexpr int kMergeClientWidth = 400;
constexpr int kMergeClientHeight = 360;
// Both dialogs keep their place under this name.
inline constexpr const char* kMergePlacementName = "Merge";

// The cost of the planned route to the cell for the troop (a cell out of reach costs nothing); with the
// second movement allowance on, a cost above the arms set's first movement counts twice.
int MergeRouteCost(const KWTCGameData& game, const KWTCTroop& troop, int column, int row);

// The modal dialog on two copies of troop records: the upper troop is the acting troop, the lower the troop
// that gets machines. It changes nothing in the game; the result is 1 for OK, 0 otherwise.
class KWTCMergeDialogBase : public tqCModalDialog {
 public:
  KWTCMergeDialogBase(tqCWindow* parent, int country, const char* caption);
  ~KWTCMergeDialogBase() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // One machine from the upper troop down to the lower one, or back up; false when none moved.
  virtual bool MoveDown() { return false; }
  virtual bool MoveUp() { return false; }

  // What the order carries: the live machines of the lower copy.
  int GetLowerMachines() const { return lower.CountUnits(); }
  bool IsButtonEnabled(int id) const;

  int country;
  KWTCTroop upper{};
  KWTCTroop lower{};

 protected:
  // The buttons' enabled states when the dialog opens.
  virtual void EnableStartButtons() {}
  void EnableButton(int id, bool enabled);
  KWTCGameData& Game() const;
  // The same object as its tables and state.
  KWTCGameState& State() const;

 private:
  void LoadPictures();
  void PlaceWindow();
  void DrawNames();
  void DrawStatusRows();
  void DrawStatus(const KWTCTroop& troop, int statusTop, int iconTop);
  void Close(int value);

  const char* caption_;
  std::unique_ptr<tqCBitmap> background_;
  std::unique_ptr<tqCBitmap> sheet_;
};

// The ten strength bytes with the live machines moved to the front in their order and zeros after them, so that
// a place in the list is a machine the dialog shows.
void PackStrengths(const std::uint8_t (&strengths)[kMaxMachines], int (&packed)[kMaxMachines]);
