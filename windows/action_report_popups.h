// The action report popups: over a picture of the building (or trench or railway bridge), a bar that moves
// from the value before an occupation or a work on it to the value after, then holds for three seconds.
#pragma once

#include <cstdint>
#include <memory>

#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "model/map/building.h"

constexpr int kReportWidth = 360;
constexpr int kReportHeight = 300;
// The bar: 200 × 16 at (148, 272) of the picture; one 16-pixel row of jinei_btn.bmp per colour.
constexpr RECT kReportBar{148, 272, 348, 288};
constexpr int kReportBarWidth = 200;
constexpr int kReportBarRowHeight = 16;
constexpr int kNeutralBarRow = 14;  // rows 15-22 are camps 0-7
constexpr unsigned kReportHoldMs = 3000;
constexpr unsigned kReportStepMs = 40;

// The picture row (300 pixels each) of a building's terrain id; durability reports also send every terrain
// of category 11 or less to row 3.
int ReportPictureRow(int terrainId, bool durability);

class KWTCActionReportPopup : public tqCModalDialog {
 public:
  explicit KWTCActionReportPopup(tqCWindow* parent);
  ~KWTCActionReportPopup() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;

  // The popup's steps: the bar at the start, the timers, one step of the animation (or with toEnd the jump
  // to the end value), and the value shown at the current step.
  virtual void DrawStartState() {}
  virtual void StartTimers() {}
  virtual void Step(bool toEnd) = 0;
  virtual int CurrentValue() const = 0;

  // The picture as drawn; null before the popup opened when its file could not be read.
  const tqCBitmap* GetPicture() const { return picture_.get(); }
  bool IsHolding() const { return holdTimer_ != 0; }
  bool IsAnimating() const { return animationTimer_ != 0; }
  int GetStepCount() const { return steps_; }
  // The bar's row and width as last drawn.
  int GetBarRow() const { return barRow_; }
  int GetBarWidth() const { return barWidth_; }

 protected:
  // The picture row of the file and the bar sheet; the clean strip under the bar is taken from the row.
  void LoadPictures(const char* fileName, int row);
  // The bar of the row, w of 200 pixels (clamped), over the clean strip, shown at once.
  void DrawBar(int row, int width);
  void StartHold();
  void StartAnimation();
  void StopAnimation();

  int steps_ = 0;

 private:
  void End(int value);

  std::unique_ptr<tqCBitmap> picture_;
  std::unique_ptr<tqCBitmap> barSheet_;
  std::unique_ptr<tqCBitmap> cleanStrip_;
  std::uint8_t holdTimer_ = 0;
  std::uint8_t animationTimer_ = 0;
  int barRow_ = -1;
  int barWidth_ = -1;
};

// An occupation step: the building's occupation points out of its terrain's maximum, one point a step.
class KWTCOccupationPopup : public KWTCActionReportPopup {
 public:
  KWTCOccupationPopup(tqCWindow* parent, const KWTCBuilding& now, const KWTCBuilding& before);

  void DrawStartState() override;
  void StartTimers() override;
  void Step(bool toEnd) override;
  int CurrentValue() const override;

 private:
  int Maximum() const;

  KWTCBuilding before_;
  KWTCBuilding now_;
  bool gradual_ = false;
};

// The durability reports: a value in percent of its maximum, one percent a step in the direction of the work
// (down for a destruction, up for a repair or a reinforcement), in one bar row.
class KWTCDurabilityReportPopup : public KWTCActionReportPopup {
 public:
  void StartTimers() override;
  void Step(bool toEnd) override;
  int CurrentValue() const override;
  int GetStartPercent() const { return startPercent_; }
  int GetEndPercent() const { return endPercent_; }

 protected:
  KWTCDurabilityReportPopup(tqCWindow* parent, const char* fileName, int direction);
  // The picture row, the two percentages and the bar at the start.
  void Begin(int pictureRow, int barRow, int startPercent, int endPercent);

 private:
  // The end lies where the direction does not lead: nothing to step.
  bool IsStill() const;

  const char* fileName_;
  int direction_;
  int barRow_ = kNeutralBarRow;
  int startPercent_ = 0;
  int endPercent_ = 0;
};

// A building's durability before and after a destruction.
class KWTCBuildingWorkPopup : public KWTCDurabilityReportPopup {
 public:
  KWTCBuildingWorkPopup(tqCWindow* parent, const KWTCBuilding& now, const KWTCBuilding& before);

  void DrawStartState() override;

 protected:
  KWTCBuildingWorkPopup(tqCWindow* parent, const KWTCBuilding& now, const KWTCBuilding& before, const char* fileName,
                        int direction);

 private:
  KWTCBuilding before_;
  KWTCBuilding now_;
};

class KWTCBuildingRepairPopup : public KWTCBuildingWorkPopup {
 public:
  KWTCBuildingRepairPopup(tqCWindow* parent, const KWTCBuilding& now, const KWTCBuilding& before);
};

class KWTCBuildingReinforcePopup : public KWTCBuildingWorkPopup {
 public:
  KWTCBuildingReinforcePopup(tqCWindow* parent, const KWTCBuilding& now, const KWTCBuilding& before);
};

// Work on a trench (category 7) or a railway bridge (21) without a building record: the durability values
// before and after, against the trench's or the railway bridge's maximum.
class KWTCBridgeWorkPopup : public KWTCDurabilityReportPopup {
 public:
  KWTCBridgeWorkPopup(tqCWindow* parent, int category, int endValue, int startValue);

  void DrawStartState() override;

 protected:
  KWTCBridgeWorkPopup(tqCWindow* parent, int category, int endValue, int startValue, const char* fileName,
                      int direction);

 private:
  int category_;
  int startValue_;
  int endValue_;
};

class KWTCBridgeRepairPopup : public KWTCBridgeWorkPopup {
 public:
  KWTCBridgeRepairPopup(tqCWindow* parent, int category, int endValue, int startValue);
};

class KWTCBridgeReinforcePopup : public KWTCBridgeWorkPopup {
 public:
  KWTCBridgeReinforcePopup(tqCWindow* parent, int category, int endValue, int startValue);
};
