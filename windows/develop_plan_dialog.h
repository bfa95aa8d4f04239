// The weapon development of a campaign: the plan of the weapons that may be developed, each row opening the
// development window of its weapon, and the plan applied when it is closed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "lib/dialog_kinds.h"
#include "model/ui/develop_plan_hook.h"
#include "platform/window_types.h"

class KWTCDevelopScrollBar;
class KWTCGameData;
class KWTCGameState;

constexpr int kDevelopTemplate = 153;
void RegisterDevelopTemplate();

// The development cost of a weapon: machines per troop × unit price × 3.
std::int32_t DevelopmentCost(const KWTCGameState& game, int weapon);

// A 628 × 20 row of the plan: its entry (0 = an empty row) and the stop mark.
class KWTCDevelopRowButton : public tqCControl {
 public:
  static constexpr int kWidth = 628;
  static constexpr int kHeight = 20;
  KWTCDevelopRowButton(tqCWindow* parent, int id, int x, int y);

  void DrawItem(const DRAWITEMSTRUCT* item) override;

  std::int32_t entry = 0;
  bool stopMark = false;

 private:
  std::unique_ptr<tqCBitmap> strip_;  // the row strip of develop_btn.bmp, null when it cannot be read
};

class KWTCDevelopPlanDialog : public tqCModalDialog {
 public:
  static constexpr int kFirstRow = 1001;
  static constexpr int kRows = 25;
  static constexpr int kScrollBar = 1026;
  static constexpr int kSortByDate = 1027;
  static constexpr int kSortByType = 1028;
  static constexpr int kSortByName = 1029;
  static constexpr int kSortByCost = 1030;
  static constexpr int kFinish = 1031;
  static constexpr int kClientWidth = 684;
  static constexpr int kClientHeight = 640;

  // The entries belong to the caller; the plan is applied to the campaign whichever way it closes. Ends with
  // 1 after the finish button, 0 after the close box.
  KWTCDevelopPlanDialog(tqCWindow* parent, int mode, std::vector<std::int32_t>& entries);
  ~KWTCDevelopPlanDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

 private:
  void SortBy(int header);
  void ShowRowsFrom(int first);
  void PaintFunds();
  void OpenRow(int row);
  void Finish(int value);
  int FirstShown() const;

  int mode_;
  std::vector<std::int32_t>& entries_;
  std::unique_ptr<tqCBitmap> background_;
  std::array<KWTCDevelopRowButton*, kRows> rows_{};
  KWTCDevelopScrollBar* bar_ = nullptr;
  int activeHeader_ = -1;
};

// The development plan screen the game object runs: the plan dialog over the parent.
class KWTCDevelopPlanScreen : public KWTCDevelopPlanHook {
 public:
  void RunDevelopPlan(KWTCGameData& game, HWND parent, int duringMap, const std::vector<std::int32_t>& plan) override;
  // The last plan dialog's modal result; 0 when none ran.
  int lastResult = 0;
};

// Makes the game object show its development plans with the plan dialog.
void InstallDevelopPlanScreen(KWTCGameData& game);

// The development plan of the campaign before a map, over the window: the plan dialog's modal result, 0 when
// nothing may be developed.
int RunDevelopDialog(HWND parent);
