// The campaign save and load dialog: the side's stage saves (.ggc) above and its map saves (.ggd) below, nine
// rows each, newest first; choosing, deleting one and deleting all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "flow/save_entry.h"
#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCImageButton;
class KWTCCampaignSaveLoadRowButton;
class KWTCSaveLoadScrollBar;

class KWTCCampaignSaveLoadDialog : public tqCModalDialog {
 public:
  static constexpr int kModeLoad = 0;
  static constexpr int kModeSave = 1;
  // List kinds of save mode: the list that can be clicked.
  static constexpr int kStageList = 0;
  static constexpr int kMapList = 1;
  static constexpr int kRows = 9;
  // Child ids.
  static constexpr int kClose = 1000;
  static constexpr int kFirstStageRow = 1001;
  static constexpr int kFirstMapRow = 1010;
  static constexpr int kStageBar = 1019;
  static constexpr int kMapBar = 1020;
  static constexpr int kChooseMode = 1021;
  static constexpr int kDeleteMode = 1022;
  static constexpr int kDeleteAll = 1023;
  static constexpr int kSavedGames = 1024;
  static constexpr int kAutoSaves = 1025;

  // side 1 Japan, 2 USA; titleFlag: opened from the title screen (the close button's picture in load mode).
  KWTCCampaignSaveLoadDialog(tqCWindow* parent, int mode, int side, int listKind, bool titleFlag);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // The chosen stage save, else the chosen map save; −1 (path left) when neither was chosen.
  int GetSelectedPath(std::string& path) const;
  bool IsStageSaveChosen() const { return stageIndex_ != -1; }
  const std::vector<KWTCSaveEntry>& StageEntries() const { return lists_[0].entries; }
  const std::vector<KWTCSaveEntry>& MapEntries() const { return lists_[1].entries; }

 private:
  enum class Source { kSavedGames, kAutoSaves };
  struct List {
    std::vector<KWTCSaveEntry> entries;
    std::array<KWTCCampaignSaveLoadRowButton*, kRows> rows{};
    KWTCSaveLoadScrollBar* bar = nullptr;
  };
  void ScanFolder(Source source);
  int FirstShown(const List& list) const;
  void ShowRowsFrom(List& list, int position);
  void ResetList(List& list);
  void EnableDeleteAll();
  void OnRow(int which, int row);
  void EndWith(int answer);

  int mode_;
  int side_;
  int listKind_;
  bool titleFlag_;
  tqCBitmap background_;
  List lists_[2];  // stage saves, map saves
  int stageIndex_ = -1;
  int mapIndex_ = -1;
  bool deleteMode_ = false;
  bool parentHidden_;
  Source source_ = Source::kSavedGames;
  KWTCImageButton* modeButtons_[3] = {};
  KWTCImageButton* sourceButtons_[2] = {};
};
