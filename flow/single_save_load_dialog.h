// The single-game save and load dialog: the saves of save\SingleMap (or the automatic saves) in rows, newest
// first, with a new-file row when saving; choosing, deleting one and deleting all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "flow/save_entry.h"
#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCImageButton;
class KWTCSaveLoadRowButton;
class KWTCSaveLoadScrollBar;

class KWTCSingleSaveLoadDialog : public tqCModalDialog {
 public:
  static constexpr int kModeLoad = 0;
  static constexpr int kModeSave = 1;
  static constexpr int kRows = 20;
  // Child ids.
  static constexpr int kFirstRow = 1000;
  static constexpr int kScrollBar = 1020;
  static constexpr int kClose = 1021;
  static constexpr int kChooseMode = 1022;
  static constexpr int kDeleteMode = 1023;
  static constexpr int kDeleteAll = 1024;
  static constexpr int kSavedGames = 1025;
  static constexpr int kAutoSaves = 1026;

  // Scans save\SingleMap of the program folder (with the new-file row when saving) and loads the picture.
  KWTCSingleSaveLoadDialog(tqCWindow* parent, int mode);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // After DoModal with result 1: the chosen file.
  std::string GetSelectedPath() const;
  const std::vector<KWTCSaveEntry>& Entries() const { return entries_; }
  int FirstShownRow() const;

 private:
  enum class Source { kSavedGames, kAutoSaves };
  void ScanFolder(Source source);
  // Rows show the entries from position p on.
  void ShowRowsFrom(int position);
  // After a rescan: the bar back at 0, its range, shown for more than a page; delete-all by the list.
  void ResetList();
  void OnRow(int row);
  void EndWith(int answer);

  int mode_;
  tqCBitmap background_;
  std::vector<KWTCSaveEntry> entries_;
  int selectedIndex_ = -1;
  bool deleteMode_ = false;
  bool parentHidden_;
  Source source_ = Source::kSavedGames;
  std::array<KWTCSaveLoadRowButton*, kRows> rows_{};
  KWTCSaveLoadScrollBar* bar_ = nullptr;
  KWTCImageButton* modeButtons_[3] = {};  // choose, delete one, delete all
  KWTCImageButton* sourceButtons_[2] = {};
};
