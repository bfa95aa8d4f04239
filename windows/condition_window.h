// The condition window 状況表: eight statistics of every camp as line graphs over the days of the game, one
// tab per statistic and one toggle per camp, drawn once into a picture that the page paints.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/bitmap.h"
#include "lib/window.h"

struct KWTCTurnStats;
class KWTCConditionInfoPageWindow;
class KWTCImageButton;

constexpr const char* KWTC_CONDITIONINFOWINDOW_CNAME = "KWTC_CONDITIONINFOWINDOW_CNAME";
constexpr const char* KWTC_CONDITIONINFOPAGEWINDOW_CNAME = "KWTC_CONDITIONINFOPAGEWINDOW_CNAME";

// The graph's scales and lines, apart from the window so that the rounding of every step can be checked.
namespace condition_graph {

constexpr int kTabCount = 8;
constexpr int kGraphWidth = 582;
constexpr int kGraphHeight = 438;
constexpr int kPlotLeft = 62;
constexpr int kPlotBottom = 406;
constexpr int kPlotWidth = 500;   // pixels for a whole turn scale
constexpr int kPlotHeight = 400;  // pixels for a whole value scale

// The statistic each tab shows (its entry in a camp's turn statistics) and its caption.
int TabStatistic(int tab);
const char* TabCaption(int tab);

struct DayScale {
  int turns;          // 50, 100, 250, 500 or 600
  int step;           // turns between ticks
  int labelInterval;  // turns between labels
};
// The first scale not below the turn (600 beyond).
DayScale DayScaleFor(int turn);

struct ValueScale {
  int maximum;
  int tick;
  int labelInterval;
};
// The first row whose maximum is not below the data's maximum (the last row beyond).
ValueScale ValueScaleFor(std::int64_t dataMaximum);

// The largest value of the statistic over all records and all camps (0 without records).
std::int32_t DataMaximum(const std::vector<KWTCTurnStats>& records, int statistic);

struct LinePoint {
  int column;  // 0 at the first record, kPlotWidth at the end of the turn scale
  int height;  // pixels above the axis, at most the plot's height
};
// The points of one camp's line: record 0 at column 0, then one point per new column, averaging the records
// since the last point. Negative averages are held at the axis. The plot's size is the window's unless given.
std::vector<LinePoint> LinePoints(const std::vector<KWTCTurnStats>& records, int camp, int statistic, int scaleTurns,
                                  int scaleMaximum, int plotWidth = kPlotWidth, int plotHeight = kPlotHeight);

}  // namespace condition_graph

class KWTCConditionInfoWindow : public tqCWindow {
 public:
  static constexpr int kClientWidth = 590;
  static constexpr int kClientHeight = 470;
  static constexpr int kTabControlId = 1000;
  static constexpr int kFirstCampButtonId = 1001;
  // To the main window when the user closes the window.
  static constexpr UINT kCloseMessage = WM_USER + 141;  // 1165
  // Repaints the page (posted to itself after its background was erased).
  static constexpr UINT kRepaintPage = WM_USER + 107;  // 1131
  // The page's children's commands, handed on by the page.
  static constexpr UINT kPageCommand = WM_USER + 205;  // 1229

  explicit KWTCConditionInfoWindow(tqCWindow* parent);
  ~KWTCConditionInfoWindow() override;

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;
  int OnNotify(tqCMessage& message, WPARAM wParam, LPARAM lParam) override;

  // The tab shown, kept for the whole run of the program.
  static int SelectedTab();
  static void SelectTab(int tab);

  std::uint8_t GetSelectedCamps() const { return selectedCamps_; }
  std::uint8_t GetShownCamps() const { return shownCamps_; }
  const tqCBitmap* GetGraph() const { return graph_.get(); }
  HWND GetPage() const;
  // The camp's toggle, or null when the camp does not take part.
  KWTCImageButton* CampButton(int camp) const { return campButtons_[camp]; }

 private:
  bool Create() override;
  void MakeControls();
  void UpdateCampButtons();
  void DrawGraph();
  void RepaintPage();
  void ToggleCamp(int camp);

  std::uint8_t selectedCamps_ = 0xFF;
  std::uint8_t shownCamps_ = 0xFF;
  std::unique_ptr<tqCBitmap> graph_;
  KWTCConditionInfoPageWindow* page_ = nullptr;
  HWND tabs_ = nullptr;
  KWTCImageButton* campButtons_[8] = {};
};

// The page over the tab control's display area: paints the graph picture and hands its children's commands
// to the condition window.
class KWTCConditionInfoPageWindow : public tqCWindow {
 public:
  KWTCConditionInfoPageWindow(KWTCConditionInfoWindow* owner, const tqCBitmap* graph);

  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

 private:
  KWTCConditionInfoWindow* owner_;
  const tqCBitmap* graph_;
};
