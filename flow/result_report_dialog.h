// The results report 戦果報告 that closes every map game: a slide show on an 800 × 640 surface of the camps'
// comparison table, seven graphs of the turn statistics revealed from the left, the evaluation of the deciding
// camp and, when the game or the campaign ends won, the roll of the campaign's troops and the staff roll.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "flow/evaluation.h"
#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"
#include "lib/graphics.h"

class KWTCImageButton;

// The report's surface set: the back buffer and the images found by number.
class KWTCResultReportGraphics : public tqCGraphics {
 public:
  static constexpr DWORD kEnding = 0;          // the ending picture
  static constexpr DWORD kStaff = 3;           // staff.bmp, the staff roll
  static constexpr DWORD kClosing = 4;         // end.bmp, the closing picture
  static constexpr DWORD kEndingBands = 10;    // the ending's text bands
  static constexpr DWORD kRollStrip = 13;      // the troop roll's strip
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
  static constexpr int kTroopRollPage = 9;
  static constexpr int kStaffRollPage = 10;
  static constexpr int kLastPage = kStaffRollPage;
  static constexpr UINT_PTR kGraphTimer = 1;
  static constexpr UINT_PTR kStaffTimer = 2;
  static constexpr UINT_PTR kRollTimer = 3;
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
  bool EndingFollows() const { return endingFollows_; }
  // The troop roll: entries of kind (low 16 bits: 0-7 a troop of that camp, 8 a held troop, 9 a header row)
  // and index (high 16 bits; a header's is layer × 10 + row 0-3).
  const std::vector<std::uint32_t>& TroopRoll() const { return roll_; }
  int RollPosition() const { return rollPosition_; }
  int StaffState() const { return staffState_; }
  bool EndingMusicPlays() const { return endingMusic_; }
  // The clock of the staff roll's fade, in milliseconds; tests give their own.
  using Clock = DWORD (*)();
  static void SetClock(Clock clock);

  static constexpr std::uint32_t kRollHeader = 9;
  static constexpr std::uint32_t kRollHeldTroop = 8;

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
  bool SkipsPage(int page) const;
  void UpdateLastButton();
  // The ending (result_report_ending.cpp).
  void BuildTroopRoll();
  void LoadEndingPictures();
  void StartTroopRoll();
  void FillTroopRoll();
  void StepTroopRoll();
  void DrawRollEntry(HDC dc, std::uint32_t entry, int y);
  void StartStaffRoll();
  void StepStaffRoll();
  void SetStaffState(int state, UINT period);

  int result_ = 2;
  int camp_ = 0;
  int page_ = 0;
  std::uint8_t shownCamps_ = 0;
  int reveal_ = 0;
  bool animateEvaluation_ = true;
  int phase_ = 0;
  int step_ = 0;
  KWTCEvaluation evaluation_{};
  bool campaignFinished_ = false;
  bool endingFollows_ = false;
  std::vector<std::uint32_t> roll_;
  int rollLength_ = 0;
  int rollPosition_ = 0;
  std::size_t rollNext_ = 0;
  std::unique_ptr<tqCBitmap> rollHeaders_;
  int endingBands_ = 0;
  int endingMusicId_ = 0;
  bool endingMusic_ = false;
  int staffState_ = 0;
  int staffCounter_ = 0;
  DWORD staffStart_ = 0;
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
