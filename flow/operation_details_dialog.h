// The operation briefing shown before a map and on demand during play: the minimap with its blinking
// objectives, the operation's title and texts, its dates and the buildings of each camp; between campaign
// maps also the campaign's home screen, where the campaign is saved or loaded and the next map started.
#pragma once

#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_text.h"

class KWTCOperationDetailsDialog : public tqCModalDialog {
 public:
  static constexpr int kModeBeforeMap = 0;
  static constexpr int kModeDuringPlay = 1;
  static constexpr int kClientWidth = 960;
  static constexpr int kClientHeight = 680;
  // Buttons.
  static constexpr int kSave = 1000;
  static constexpr int kLoad = 1001;
  static constexpr int kMapDetails = 1002;
  static constexpr int kOrganize = 1003;
  static constexpr int kStart = 1004;
  static constexpr int kBack = 1005;
  static constexpr int kBackSaving = 1006;
  // What the caller is to do afterwards.
  static constexpr int kActionStart = 0;
  static constexpr int kActionLoaded = 1;
  static constexpr int kActionBack = 2;
  // Campaign maps start with at most this many held troops.
  static constexpr int kMaxHeldTroops = 500;

  KWTCOperationDetailsDialog(tqCWindow* parent, int mode);
  ~KWTCOperationDetailsDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int Action() const { return action_; }
  bool LoadedCampaignStage() const { return loadedStage_; }
  int BlinkCounter() const { return blinkCounter_; }

 private:
  void Compose();
  void DrawTexts();
  void DrawBuildingTable();
  void Blink();
  void RunCampaignArrival();
  bool SaveAs();
  bool AskToSave();
  void Load();
  void Start();
  void EndWith(int action, int answer);

  int mode_;
  bool campaignHome_;
  std::unique_ptr<KWTCMapText> text_;
  tqCBitmap background_;
  std::unique_ptr<tqCBitmap> minimap_;
  std::vector<KWTCHexPos> objectives_;
  int blinkCounter_ = 0;
  bool timerRunning_ = false;
  int action_ = kActionBack;
  bool loadedStage_ = false;
};

// Runs the briefing over the parent in the mode; answers the modal result (1 start or close, else 0) and
// leaves what the caller is to do in action and whether a loaded game was a campaign-stage save.
int RunOperationDetailsDialog(tqCWindow* parent, int mode, int& action, bool& loadedStage);
