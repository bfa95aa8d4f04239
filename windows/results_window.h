// The battle results window 戦果表: the viewing camp's turns, money, fuel, units and buildings, each at the
// start (or in total), used or lost, and left, drawn as numbers onto the labels of its picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/window.h"

constexpr const char* KWTC_SENKAINFOWINDOW_CNAME = "KWTC_SENKAINFOWINDOW_CNAME";

// The text of one number in eight characters: 99999999 at most, "--------" below 0.
std::string FormatResultsNumber(std::int64_t value);

class KWTCSenkaInfoWindow : public tqCWindow {
 public:
  static constexpr int kClientWidth = 240;
  static constexpr int kClientHeight = 528;
  static constexpr int kRowCount = 15;
  // The rows' y positions in the picture, in the order of their values.
  static constexpr int kRows[kRowCount] = {34, 58, 82, 138, 162, 186, 242, 266, 290, 346, 370, 394, 450, 474, 498};
  // To the main window when the user closes the window.
  static constexpr UINT kCloseMessage = WM_USER + 143;  // 1167

  explicit KWTCSenkaInfoWindow(tqCWindow* parent);
  ~KWTCSenkaInfoWindow() override;

  int OnMessage(tqCMessage& message) override;

  // The fifteen numbers of the viewing camp in row order; false with no camp viewed.
  static bool Values(std::int64_t (&values)[kRowCount]);

  const tqCBitmap* GetPicture() const { return picture_.get(); }

 private:
  bool Create() override;
  void DrawNumbers();

  std::unique_ptr<tqCBitmap> picture_;
  std::unique_ptr<tqCBitmap> clean_;
};
