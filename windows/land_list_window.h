// The terrain information window "地形情報": one row per terrain with its incomes, sight, occupation,
// durability, garrison, class masks and flags under a fixed header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "windows/list_window_frame.h"

struct KWTCTerrain;
class KWTCLandListWindow;

constexpr const char* KWTC_LANDLISTWINDOW_CNAME = "KWTC_LANDLISTWINDOW_CNAME";

constexpr int kLandListBox = 1000;
constexpr int kLandListHeader = 1001;
constexpr int kLandListWidth = 880;  // the rows, without the scroll bar
constexpr int kLandListTop = 48;
constexpr int kLandListRowHeight = 28;

// One text of a row: its left edge from the row's left, its width, and the text centred there.
struct KWTCLandListCell {
  int left;
  int width;
  std::string text;
};
// The texts of a terrain's row in their places for the character size.
std::vector<KWTCLandListCell> DescribeLandListRow(const KWTCTerrain& terrain, bool big);

class KWTCLandListBox : public tqCListBox {
 public:
  explicit KWTCLandListBox(KWTCLandListWindow* owner);
  void DrawItem(const DRAWITEMSTRUCT* item) override;

 private:
  KWTCLandListWindow* owner_;
};

class KWTCLandListWindow : public KWTCListWindowFrame {
 public:
  explicit KWTCLandListWindow(tqCWindow* mainWindow);

  int OnMessage(tqCMessage& message) override;
  void DrawRow(const DRAWITEMSTRUCT& item) const;
  HWND GetList() const { return list_ != nullptr ? list_->window : nullptr; }

 private:
  void Build();

  std::unique_ptr<tqCBitmap> picture_;
  KWTCLandListBox* list_ = nullptr;
};
