// The title screen: the hub between map games. Its eight buttons start a new campaign for either side, load
// a campaign or single game, choose and set up a new single map, open the options or quit; the title loop
// starts what it returns.
#pragma once

#include "flow/environment_dialog.h"
#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

// The main window's music as the title screen uses it: the options dialog's sliders and the music switched
// on or off by the options.
class KWTCTitleMusic : public KWTCEnvironmentSound {
 public:
  virtual void PostPlayBgm(int musicId, bool loop) = 0;
  virtual void ResumeBgm() = 0;
  virtual void StopBgm() = 0;
};

class KWTCTitleDialog : public tqCModalDialog {
 public:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 680;
  // Buttons.
  static constexpr int kNewCampaign1 = 1000;
  static constexpr int kLoadCampaign1 = 1001;
  static constexpr int kNewCampaign2 = 1002;
  static constexpr int kLoadCampaign2 = 1003;
  static constexpr int kNewSingleMap = 1004;
  static constexpr int kLoadSingleGame = 1005;
  static constexpr int kOptions = 1006;
  static constexpr int kQuit = 1007;
  // Choices returned to the title loop.
  static constexpr int kChoiceNewCampaign1 = 0;
  static constexpr int kChoiceCampaign1Loaded = 1;
  static constexpr int kChoiceNewCampaign2 = 2;
  static constexpr int kChoiceCampaign2Loaded = 3;
  static constexpr int kChoiceNewSingleMap = 4;
  static constexpr int kChoiceSingleGameLoaded = 5;
  static constexpr int kChoiceQuit = 6;

  // startFlag 1 opens the new-single-map flow as soon as the screen shows.
  KWTCTitleDialog(tqCWindow* parent, int startFlag, KWTCTitleMusic* music);
  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  int Choice() const { return choice_; }
  // The loaded game is a campaign-stage save made between maps: its pre-game dialogs run before it starts.
  bool IsCampaignStageSave() const { return campaignStageSave_; }

 private:
  void EndWith(int choice);
  // side 0 the single game, 1 and 2 the campaigns; true when a game was loaded.
  bool LoadFlow(int side);
  bool NewSingleMapFlow();
  void RunOptions();
  void PostTitleMusic();
  // The title is gone with its owner (the main window closed while a screen of it was open): its music went
  // with the main window, and nothing more is to be asked of it.
  bool Gone() const;

  tqCBitmap background_;
  KWTCTitleMusic* music_;
  int choice_ = -1;
  int ended_ = 0;
  bool campaignStageSave_ = false;
  int startFlag_;
};
