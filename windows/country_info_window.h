// The camp information window 陣営情報: one row per camp taking part with its state, name, money and fuel
// against their caps, incomes, buildings, troops, production type and alliances.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/window.h"

constexpr const char* KWTC_COUNTRYINFOWINDOW_CNAME = "KWTC_COUNTRYINFOWINDOW_CNAME";

class KWTCCountryInfoWindow : public tqCWindow {
 public:
  static constexpr int kClientWidth = 1000;
  static constexpr int kClientHeight = 296;
  static constexpr int kFirstRowTop = 38;
  static constexpr int kRowHeight = 32;
  // To the main window when the user closes the window.
  static constexpr UINT kCloseMessage = WM_USER + 137;  // 1161

  explicit KWTCCountryInfoWindow(tqCWindow* parent);
  ~KWTCCountryInfoWindow() override;

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // Where the alliance marks of a row begin for that many marks.
  static int FirstAllianceMarkX(int marks) { return (130 - 20 * marks) / 2 + 860; }

  const tqCBitmap* GetPicture() const { return picture_.get(); }

 private:
  bool Create() override;
  void DrawRows();
  void DrawRow(int camp);
  void DrawTexts(int camp, bool big, bool inPlay);
  void DrawAllianceMarks(int camp, int top);
  void Repaint();

  std::unique_ptr<tqCBitmap> picture_;  // the rows are drawn into it
  std::unique_ptr<tqCBitmap> clean_;    // the rows' background
  std::unique_ptr<tqCBitmap> marks_;    // list_btn.bmp: row heads and marks
};
