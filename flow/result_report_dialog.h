// The results report 戦果報告 that closes every map game: a slide show on an 800 × 640 surface of the camps'
// comparison table, seven graphs of the turn statistics revealed from the left, and the evaluation of the
// deciding camp.
#pragma once

#include <cstdint>
#include <memory>

#include "flow/evaluation.h"
#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "lib/graphics.h"

class KWTCImageButton;

// The report's surface set: the back buffer and the images found by number.
class KWTCResultReportGraphics : public tqCGraphics {
 public:
  static constexpr DWORD kHeading = 5;         // evaluation.bmp, the heading over the emblem
  static constexpr DWORD kEmblems = 6;         // emblem.bmp, one per grade
  static constexpr DWORD kPreviousScreen = 7;  // the page shown before the evaluation
  static constexpr DWORD kEvaluationBack = 8;  // the evaluation background of the result
  static constexpr DWORD kEmblemWork = 9;      // the heading and emblem composed before they fade in
  static constexpr DWORD kBlank11 = 11;
  static constexpr DWORD kBlank12 = 12;
  explicit KWTCResultReportGraphics(tqCWindow* window);
  ~KWTCResultReportGraphics() override;
};

class KWTCResultReportDialog : public tqCModalDialog {
 public:
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 640;
  static constexpr int kNext = 1001;
  static constexpr int kPrevious = 1002;
  static constexpr int kEnd = 1003;
  static constexpr int kFirstCamp = 1004;  // + camp
  static constexpr int kComparisonPage = 0;
  static constexpr int kFirstGraphPage = 1;
  static constexpr int kEvaluationPage = 8;
  static constexpr int kLastPage = kEvaluationPage;
  static constexpr UINT_PTR kGraphTimer = 1;
  static constexpr UINT_PTR kEvaluationTimer = 4;
  static constexpr int kPlotWidth = 600;
  static constexpr int kPlotHeight = 500;
  static constexpr int kRevealEnd = 500;

  explicit KWTCResultReportDialog(tqCWindow* parent);
  ~KWTCResultReportDialog() override;

  int OnInitDialog() override;
  int OnMessage(tqCMessage& message) override;
  int OnCommand(tqCMessage& message, int commandId, int code) override;

  // 0 great victory, 1 victory, 2 draw, 3 defeat.
  int Result() const { return result_; }
  int DecidingCamp() const { return camp_; }
  int Page() const { return page_; }
  int RevealCounter() const { return reveal_; }
  int EvaluationPhase() const { return phase_; }
  std::uint8_t ShownCamps() const { return shownCamps_; }
  const KWTCEvaluation& Evaluation() const { return evaluation_; }

  // The value axis of the graphs: the first row whose maximum is not below the data's (the last beyond).
  struct ValueAxis {
    int maximum;
    int minor;
    int labelStep;
  };
  static ValueAxis ValueAxisFor(std::int64_t dataMaximum);
  // The page's title and its statistic (pages 1-7).
  static const char* GraphTitle(int page);
  static int GraphStatistic(int page);

 private:
  void DrawPage();
  void DrawComparisonPage();
  void DrawGraphPage();
  void DrawGraphPlot();
  void ShowRevealedPlot();
  void DrawEvaluationStatic();
  void DrawEvaluationBlock(HDC dc, int block, int numbers);
  void DrawEmblemAt(POINT at, DWORD destination);
  void StepEvaluation();
  void LoadEvaluationPictures();
  void FreeEvaluationPictures();
  void StopTimers();
  void Present();
  void ShowCampButtons(bool shown);
  void ToggleCamp(int camp);
  void Next();
  void Previous();
  void PlayResultMusic();

  int result_ = 2;
  int camp_ = 0;
  int page_ = 0;
  std::uint8_t shownCamps_ = 0;
  int reveal_ = 0;
  bool animateEvaluation_ = true;
  int phase_ = 0;
  int step_ = 0;
  KWTCEvaluation evaluation_{};
  std::unique_ptr<KWTCResultReportGraphics> graphics_;
  std::unique_ptr<tqCBitmap> comparison_;
  std::unique_ptr<tqCBitmap> plot_;
  std::unique_ptr<tqCBitmap> graphBackground_;
  std::unique_ptr<tqCBitmap> gradeMarks_;
  KWTCImageButton* campButtons_[8] = {};
  KWTCImageButton* nextButton_ = nullptr;
  KWTCImageButton* previousButton_ = nullptr;
  KWTCImageButton* endButton_ = nullptr;
};

// Runs the report over the parent: 1 when the last page was passed, 0 when it was closed.
int RunResultReportDialog(tqCWindow* parent);
