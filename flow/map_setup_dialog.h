// The map set-up before a map game: for every camp that takes part its player kind, name, money, fuel and
// their caps, troop and production limits, production type, anthem, computer policy and alliances, and for
// the map its start and end dates, times of day and weather, with a minimap and the building counts. Edited
// for a new map and committed into the game on OK; shown read-only before a game.
#pragma once

#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "model/country.h"

class KWTCGameData;
struct KWTCGameDate;
class KWTCImageButton;

class KWTCMapSetupDialog : public tqCModalDialog {
 public:
  static constexpr int kModeEdit = 0;
  static constexpr int kModeView = 3;
  static constexpr int kClientWidth = 960;
  static constexpr int kClientHeight = 680;
  // Child ids: per camp i the id + i (alliances 1081 + 8i + j), then the map's.
  static constexpr int kParticipation = 1001;
  static constexpr int kName = 1009;
  static constexpr int kMoney = 1017;
  static constexpr int kMoneyCap = 1025;
  static constexpr int kFuel = 1033;
  static constexpr int kFuelCap = 1041;
  static constexpr int kTroopLimit = 1049;
  static constexpr int kProductionLimit = 1057;
  static constexpr int kAnthem = 1065;
  static constexpr int kPolicy = 1073;
  static constexpr int kAlliance = 1081;
  static constexpr int kProductType = 1145;
  static constexpr int kStartYear = 1153;
  static constexpr int kStartMonth = 1154;
  static constexpr int kStartDay = 1155;
  static constexpr int kEndYear = 1156;
  static constexpr int kEndMonth = 1157;
  static constexpr int kEndDay = 1158;
  static constexpr int kStartTime = 1159;
  static constexpr int kWeather = 1160;
  static constexpr int kEndTime = 1161;
  static constexpr int kAccept = 1162;
  static constexpr int kCancel = 1163;

  KWTCMapSetupDialog(tqCWindow* parent, int mode);
  ~KWTCMapSetupDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  // With save 1: checks the entries and, when they pass, commits them and ends the dialog with 1.
  int UpdateData(int save) override;

  bool HasPanel(int camp) const { return savedCamps_[camp].participation != kCountryAbsent; }
  bool IsAllied(int row, int column) const { return alliances_[row][column]; }

 private:
  KWTCGameData& Game() const;
  void MakePanel(int camp);
  void MakeMapControls();
  void FillPanel(int camp);
  void EnablePanel(int camp);
  void EnableAlliances();
  void SetAlliance(int row, int column, bool on);
  void BreakUpAlliance();
  void ShowAlliances();
  void DrawMinimap();
  void DrawBuildingCounts();
  void DrawText(const RECT& rect, const char* text, UINT format = DT_LEFT);
  void DrawCampTexts(int camp);
  void DrawMapTexts();
  void OnParticipation(int camp);
  // Stops the music and plays the camp's anthem looped while PlayBGM is on.
  void PreviewAnthem(int camp);
  void Cancel(bool returnFuel);
  bool Refuse(const char* text);
  int ReadNumber(int id) const;
  bool ReadDate(int firstId, int slot, KWTCGameDate& date, const char* const (&messages)[3]);

  int mode_;
  bool edit_;
  tqCBitmap background_;
  tqCBitmap clean_;
  HBRUSH editBrush_ = nullptr;
  KWTCCountry savedCamps_[kCountryCount];
  int campsAtOpen_ = 0;
  int startSlot_ = 0;
  int endSlot_ = 0;
  int weather_ = 0;
  bool alliances_[kCountryCount][kCountryCount] = {};
  KWTCImageButton* allianceButtons_[kCountryCount][kCountryCount] = {};
};

// Runs the set-up over the parent in the mode: 1 when the entries were committed, 0 when it was cancelled.
int RunMapSetupDialog(tqCWindow* parent, int mode);
