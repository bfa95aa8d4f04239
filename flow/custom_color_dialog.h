// The colour customisation dialog: the hue of each camp's units and buildings, previewed while the slider
// moves, applied per camp and saved to cstmcl.dat on OK.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "lib/dialog_kinds.h"
#include "model/lists/custom_colors.h"

// A page window tells its dialog of its children's commands: wParam the control id, lParam the code.
constexpr UINT KWTM_TabPageCommand = WM_USER + 205;

// A 64 × 64 owner-drawn push button showing a base picture's tile (48, 0)-(96, 36) and an overlay's tile
// (0, 0)-(48, 36) over it, both with magenta transparent; it can stay pushed (latched).
class KWTCColorSwatchButton : public tqCControl {
 public:
  static constexpr int kSize = 64;

  KWTCColorSwatchButton(tqCWindow* parent, int id, int x, int y, HBITMAP base, HBITMAP overlay);
  ~KWTCColorSwatchButton() override;

  void DrawItem(const DRAWITEMSTRUCT* item) override;
  void SetOverlay(HBITMAP overlay) { overlay_ = overlay; }
  void SetLatched(bool latched) { latched_ = latched; }
  bool IsLatched() const { return latched_; }
  void ShowPictures(bool show) { showPictures_ = show; }
  void Repaint();

 private:
  HBITMAP base_;
  HBITMAP overlay_;
  bool latched_ = false;
  bool showPictures_ = true;
  tqCBitmap surface_;
};

// The page inside the dialog's tab that holds the camps' labels and swatches.
class KWTCCustomColorWindow : public tqCWindow {
 public:
  explicit KWTCCustomColorWindow(tqCWindow* dialog);
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
};

class KWTCCustomColorDialog : public tqCModalDialog {
 public:
  static constexpr int kTemplate = 145;
  static constexpr int kClientWidth = 502;
  static constexpr int kClientHeight = 246;
  static constexpr int kTab = 1002;
  static constexpr int kFirstLabel = 1003;   // 1003-1010, camp i's name
  static constexpr int kFirstSwatch = 1011;  // 1011-1018, camp i's units
  static constexpr int kUnitPreview = 1019;
  static constexpr int kBuildingPreview = 1020;
  static constexpr int kHueSlider = 1021;
  static constexpr int kReset = 1023;
  static constexpr int kApply = 1024;
  static constexpr int kOk = 1000;
  static constexpr int kCancel = 1001;
  static constexpr int kHueRange = 360;

  // Copies the game's custom colours and reads the unit and building pictures; a missing picture leaves its
  // previews empty.
  explicit KWTCCustomColorDialog(tqCWindow* parent);
  ~KWTCCustomColorDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  int OnNotify(tqCMessage& message, WPARAM wParam, LPARAM lParam) override;

  // The entry of the selected camp (4-11), the colour being edited and the edited table.
  int SelectedEntry() const { return selected_; }
  const KWTCCustomColor& CurrentColor() const { return current_; }
  const KWTCCustomColor& WorkingEntry(int index) const { return working_[index]; }

 private:
  void LayOutTab();
  void Select(int entry);
  void SetSliderQuietly(int hue);
  void RebuildUnitPreview();
  void RebuildBuildingPreview();
  void MakeCampPicture(int camp);
  void Apply();
  void Reset();
  void Save();
  void End(int value);
  void RepaintSwatch(int id);
  KWTCColorSwatchButton* Swatch(int id) const;

  KWTCCustomColor working_[kCustomColorCount];
  KWTCCustomColor current_{};
  int selected_ = kFirstCountryColor;
  int tab_ = 0;
  bool sliderActive_ = true;
  std::unique_ptr<tqCBitmap> campPictures_[8];
  std::vector<std::uint8_t> buildingImage_, buildingWork_;
  std::vector<std::uint8_t> unitImage_, unitWork_;
  tqCBitmap baseTile_, buildingTile_, unitPreview_, buildingPreview_;
  KWTCCustomColorWindow* page_ = nullptr;
};
