// The map presented on the world map before play: the view centred on the map's place, a translucent panel
// with its minimap, title and description, and in a campaign the marks of the earlier maps with the short
// animation from the previous map's place to the new one.
#pragma once

#include <memory>

#include "lib/dialog_kinds.h"
#include "lib/graphics.h"
#include "model/map/map_text.h"

// The surface set of the map details: the back buffer, the world picture, the panel picture and the panel's
// blended work image.
class KWTCWorldMapGraphics : public tqCGraphics {
 public:
  static constexpr DWORD kWorld = 0;
  static constexpr DWORD kPanel = 1;
  static constexpr DWORD kWork = 2;
  explicit KWTCWorldMapGraphics(tqCWindow* window);
  ~KWTCWorldMapGraphics() override;
};

class KWTCMapDetailsDialog : public tqCModalDialog {
 public:
  static constexpr int kClientWidth = 960;
  static constexpr int kClientHeight = 680;
  static constexpr int kGoOn = 1000;
  static constexpr int kBack = 1001;
  // Mode 1 hides the back button.
  static constexpr int kModeNoBack = 1;

  KWTCMapDetailsDialog(tqCWindow* parent, int mode);
  ~KWTCMapDetailsDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // The view origin that keeps a 960 × 680 view inside a world picture of the size, centred on the point.
  static POINT ViewOrigin(int x, int y, int worldWidth, int worldHeight);
  // The running animation timer (1 fade, 2 scroll, 3 grow), 0 when none runs.
  int AnimationTimer() const { return timer_; }
  int MinimapCellSize() const { return cellSize_; }

 private:
  void DrawView(POINT origin);
  void DrawMark(POINT origin, int x, int y, int size, COLORREF colour);
  void DrawHistoryMarks(POINT origin, int count, bool lastRed);
  void Present();
  void StartTimer(int timer);
  void Step();
  POINT Entry(int index) const;

  int mode_;
  std::unique_ptr<KWTCMapText> text_;
  std::unique_ptr<KWTCWorldMapGraphics> graphics_;
  std::unique_ptr<tqCBitmap> minimap_;
  int cellSize_ = 1;
  int worldWidth_ = 0;
  int worldHeight_ = 0;
  int historyCount_ = 0;
  int step_ = 0;
  int timer_ = 0;
};

// Runs the map details over the parent in the mode: 1 go on, 0 back.
int RunMapDetailsDialog(tqCWindow* parent, int mode);
