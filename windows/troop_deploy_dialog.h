// The troop deployment dialog of a campaign map's production phase: the campaign's stored troops in a sortable
// table, those that cannot be placed at the clicked cell greyed, the chosen one placed into its building or
// onto the cell beside the capital; it stays open while another troop fits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "lib/dialog_kinds.h"
#include "windows/troop_list_box.h"

class KWTCImageButton;

constexpr int kTroopDeployTemplate = 151;

// An entry: the pool slot in the low 16 bits, bit 31 set when the troop cannot be placed at the cell.
constexpr std::uint32_t kDeployEntryRefused = 0x80000000u;
inline int DeployEntrySlot(std::uint32_t entry) { return static_cast<int>(entry & 0xFFFF); }

// The nine columns: the troop list's without its coordinates.
constexpr int kDeployColumnCount = 9;
constexpr int kDeployListWidth = 880;

class KWTCTroopDeployList : public tqCControl {
 public:
  static constexpr int kId = 1000;
  // Row i shows (*entries)[i]; the vector belongs to the dialog.
  KWTCTroopDeployList(tqCWindow* parent, const std::vector<std::uint32_t>* entries);

  void DrawItem(const DRAWITEMSTRUCT* item) override;

 private:
  void ComposeRow(HDC dc, int row) const;

  const std::vector<std::uint32_t>* entries_;
  std::unique_ptr<tqCBitmap> picture_;  // list_unit.bmp, null when it cannot be read
  tqCBitmap row_;
};

class KWTCTroopDeployDialog : public tqCModalDialog {
 public:
  static constexpr int kFirstHeader = 1001;
  static constexpr int kPlace = 1010;
  static constexpr int kClose = 1011;
  static constexpr int kCount = 1012;
  static constexpr int kClientHeight = 248;

  // Ends with 1 when at least one troop was placed, else 0.
  KWTCTroopDeployDialog(tqCWindow* parent, int column, int row);
  ~KWTCTroopDeployDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  const std::vector<std::uint32_t>& GetEntries() const { return entries_; }
  // The sort of the headers 1001-1009 (key = header - 1001); a click on the selected one reverses it.
  void SortBy(int key, bool fromUser);
  // Places the selected troop, when it may be placed.
  void PlaceSelected();

  // The sort key and the last reverse flag stay for the rest of the run.
  static int sortKey;
  static bool lastReverse;

 private:
  // The cell's placement layers, computed again, and the count line.
  void TakeCellState();
  void Fill();
  void Sort();
  void UpdateButtons();
  void LayOut(int clientWidth, int clientHeight);
  void End();
  int SelectedRow() const;

  int column_;
  int row_;
  std::uint16_t buildingLayers_ = 0;
  std::uint16_t edgeLayers_ = 0;
  std::vector<std::uint32_t> entries_;
  KWTCHeaderSort sort_;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int placed_ = 0;
  KWTCTroopDeployList* list_ = nullptr;
  std::array<KWTCImageButton*, kDeployColumnCount> headers_{};
};
