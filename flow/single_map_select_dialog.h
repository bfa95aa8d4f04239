// The choice of the map for a new single-map game: nine slots at a time in a 3 × 3 grid, each showing a map's
// name, minimap and camps read from its file, with a button to choose it and one to choose it and skip the
// explanations. It lists the maps offered from the start and the maps cleared in a campaign; in developer mode
// every map of the list.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "model/map/map_header.h"
#include "model/scenario/scenario_records.h"

class KWTCSelMapScrollBar;

// A slot posts this to the dialog: wParam the slot, lParam 0 for its first button, 1 for its second.
constexpr UINT KWTM_MapSlotChosen = WM_USER + 105;  // 1129

class NRXCSingleMapSelSlotWindow : public tqCWindow {
 public:
  static constexpr int kChoose = 1000;
  static constexpr int kChooseSkipping = 1001;
  static constexpr int kWidth = 296;
  static constexpr int kHeight = 200;

  NRXCSingleMapSelSlotWindow(tqCWindow* dialog, int slot, int x, int y, const std::string& fileName);
  ~NRXCSingleMapSelSlotWindow() override;

  // Reads the map file and redraws the slot; a file that cannot be read leaves the slot empty and unchosen.
  void SetMap(const std::string& fileName);
  bool IsLoaded() const { return loaded_; }
  const KWTCMapHeader& Header() const { return header_; }

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

 private:
  void Draw();

  tqCWindow* dialog_;
  int slot_;
  std::string path_;
  bool loaded_ = false;
  KWTCMapHeader header_{};
  std::array<KWTCScenarioCountry, 8> camps_{};
  std::vector<KWTCScenarioCell> cells_;
  std::unique_ptr<tqCBitmap> picture_;
  std::unique_ptr<tqCBitmap> clean_;
  std::unique_ptr<tqCBitmap> marks_;
};

class KWTCSingleMapSelectDialog : public tqCModalDialog {
 public:
  static constexpr int kBar = 1000;
  static constexpr int kClose = 1001;
  static constexpr int kSlots = 9;

  explicit KWTCSingleMapSelectDialog(tqCWindow* parent);

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // The map folder's path of the chosen map, when one was chosen; path is left as it was otherwise.
  void GetSelectedMapPath(std::string& path) const;
  // 1 when the map was chosen with a slot's second button.
  int SkipFlag() const { return skip_; }
  const std::vector<std::string>& MapFiles() const { return files_; }
  const NRXCSingleMapSelSlotWindow* Slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
  int FirstRow() const;

 private:
  void ShowFromRow(int row);
  void Cancel();

  std::vector<std::string> files_;
  tqCBitmap background_;
  std::array<NRXCSingleMapSelSlotWindow*, kSlots> slots_{};
  KWTCSelMapScrollBar* bar_ = nullptr;
  int rows_ = 0;
  int chosen_ = -1;
  int skip_ = 0;
  bool parentHidden_ = false;
};

// Runs the choice over the parent: true with the chosen map's path and the skip flag when a map was chosen.
bool RunSingleMapSelectDialog(tqCWindow* parent, std::string& path, int& skip);
