// The options dialog: every option of the settings file's "Environment" section on a picture face, the volume
// sliders heard while dragged, and the colour customisation behind one of its buttons.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "lib/dialog_kinds.h"
#include "lib/tooltip.h"

struct KWTCGameOptions;

// A text-less automatic check box of the system button class.
class KWTCCheckBox : public tqCControl {
 public:
  KWTCCheckBox(tqCWindow* parent, int id, DWORD controlStyle);
};

// Where the dialog's volume sliders are heard while they move: the music, the effects and a sample effect.
class KWTCEnvironmentSound {
 public:
  virtual ~KWTCEnvironmentSound() = default;
  virtual void SetBgmVolume(int volume) = 0;
  virtual void SetSeVolume(int volume) = 0;
  virtual void PlayChime() = 0;
};

class KWTCEnvironmentDialog : public tqCModalDialog {
 public:
  static constexpr int kTemplate = 116;
  static constexpr int kClientWidth = 456;
  static constexpr int kClientHeight = 540;
  // The face without its drop shadow.
  static constexpr int kFaceWidth = 448;
  static constexpr int kFaceHeight = 532;

  static constexpr int kOk = 1000;
  static constexpr int kCancel = 1001;
  static constexpr int kShowFight = 1002;
  static constexpr int kFightOnReal = 1003;
  static constexpr int kFightOnEasy = 1004;
  static constexpr int kFightOfUser = 1005;
  static constexpr int kFightOfAll = 1006;
  static constexpr int kMapOnTroopNum = 1007;
  static constexpr int kMapOnBombAnim = 1008;
  static constexpr int kMapOnLabel = 1009;
  static constexpr int kLabelSmall = 1010;
  static constexpr int kLabelLarge = 1011;
  static constexpr int kPlayBgm = 1012;
  static constexpr int kPlaySe = 1013;
  static constexpr int kPlayChime = 1014;
  static constexpr int kShowIncome = 1015;
  static constexpr int kShowTurnEnd = 1016;
  static constexpr int kCommandFree = 1017;
  static constexpr int kCommandFixed = 1018;
  static constexpr int kMapOnWinLabel = 1019;
  static constexpr int kWinLabelSmall = 1020;
  static constexpr int kWinLabelLarge = 1021;
  static constexpr int kMoveAnimFirst = 1022;  // 1022-1024: troop move animation 0, 1, 2
  static constexpr int kWaveVolume = 1025;
  static constexpr int kSeVolume = 1026;
  static constexpr int kStageNight = 1027;
  static constexpr int kAutoSave = 1028;
  static constexpr int kAutoSaveCountry = 1029;
  static constexpr int kSelArms = 1030;
  static constexpr int kPlayMoneyAlarm = 1034;
  static constexpr int kMoneyAlarm = 1035;
  static constexpr int kUnitIcon = 1036;
  static constexpr int kUnitPicture = 1037;
  static constexpr int kHel = 1038;
  static constexpr int kShowBuildDialog = 1039;
  static constexpr int kShowSwerve = 1040;
  static constexpr int kMovingFight = 1041;
  static constexpr int kCustomColors = 1042;
  static constexpr int kShowHistoryNavi = 1043;
  static constexpr int kCharBig = 1045;
  static constexpr int kCharNormal = 1046;

  // Slider positions run 0-3000 for -3000 to 0 hundredths of a decibel; the far left is silence.
  static constexpr int kVolumeRange = 3000;
  static constexpr int kSilence = -10000;
  static int VolumeOfPosition(int position);
  static int PositionOfVolume(int volume);

  // Reads env.bmp; a picture that cannot be read is reported in its own message box and the dialog goes on
  // without it. The sound may be null: the sliders are then not heard.
  KWTCEnvironmentDialog(tqCWindow* parent, KWTCEnvironmentSound* sound);
  ~KWTCEnvironmentDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  // Loads the controls from the game's options, or (save) stores them into it.
  int UpdateData(int save) override;

  // The colour customisation ended with OK at least once: the unit pictures must be rebuilt.
  bool ColorsChanged() const { return colorsChanged_; }

 private:
  void MakeControls();
  void MakeShape();
  void LoadControls(const KWTCGameOptions& options);
  void StoreControls(KWTCGameOptions& options) const;
  // Enables the controls that depend on a check box by its state.
  void EnableDependents(int checkBox);
  void OnVolumeScroll(HWND slider, int code);
  void Accept();
  void End(int value);
  bool Checked(int id) const;
  void Check(int id, bool on);

  KWTCEnvironmentSound* sound_;
  std::unique_ptr<tqCBitmap> background_;
  HBRUSH brush_ = nullptr;
  tqCToolTip* toolTip_ = nullptr;
  bool colorsChanged_ = false;
};
