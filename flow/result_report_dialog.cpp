// The results report: the page drawing on the back buffer, the graphs' reveal and the evaluation's phases on
// timers of 50 ms, the camp toggles and the steps forwards and backwards.
#include "flow/result_report_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "flow/pre_game_support.h"
#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/campaign/campaign_file.h"
#include "model/country.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/game_date.h"
#include "model/game_types.h"
#include "model/music_files.h"
#include "model/name_tables.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "model/turns/victory.h"
#include "model/ui/screen_port.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/surface.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/condition_window.h"
#include "windows/country_table.h"
#include "windows/picture_popup.h"
#include "windows/results_window.h"

namespace {

constexpr int kReportTemplate = 117;
const DLGRESOURCE kReportResource{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME, 0, 0, 0, 0, 533, 427}, "戦果報告", nullptr};

constexpr UINT kRevealPeriod = 50;      // ms
constexpr UINT kEvaluationPeriod = 50;  // ms
constexpr int kResultMusic = 14;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr RECT kWholeScreen{0, 0, KWTCResultReportDialog::kClientWidth, KWTCResultReportDialog::kClientHeight};
// The plot's place on the page and the axes' ends.
constexpr int kPlotLeft = 101, kPlotTop = 46;
// The value axis stands at x = 100, one pixel left of the plot, so copying the plot does not wipe
// it out.
constexpr int kAxisY = 546, kAxisX = 100;
// 320 × 320 pixels: the heading takes the top 72 rows and the emblem the 240 rows from 80 on, as
// DrawEmblemAt places them.
constexpr RECT kEmblemArea{384, 160, 704, 480};
constexpr int kGradeMarkSize = 64;

// Ascending by maximum, because ValueAxisFor takes the first entry that is large enough. In each
// row the label step is a multiple of the minor step, so every label falls on a tick.
constexpr KWTCResultReportDialog::ValueAxis kValueAxes[] = {
    {50, 1, 10},           {100, 1, 10},
    {250, 5, 50},          {500, 5, 50},
    {1000, 10, 50},        {2000, 20, 100},
    {5000, 50, 200},       {10000, 100, 500},
    {20000, 200, 1000},    {50000, 500, 2000},
    {100000, 1000, 5000},  {200000, 2000, 10000},
    {500000, 5000, 20000}, {1000000, 10000, 100000},
};

struct GraphPage {
  const char* title;
  int statistic;
};
// In page order: the index is the page less kFirstGraphPage, so moving an entry moves its page.
constexpr GraphPage kGraphPages[7] = {
    {"領土数：数", kStatsBuildings},      {"収入：資金", kStatsMoneyIncome},      {"戦力数：部隊数", kStatsTroops},
    {"戦力価値：価格", kStatsTroopValue}, {"撃破数：機数", kStatsUnitsDestroyed}, {"損害数：機数", kStatsUnitsLost},
    {"被害額：価格", kStatsLossValue},
};

// The evaluation's blocks: the y of the three numbers and of the grade mark.
struct EvaluationBlock {
  int numbers[3];
  int mark;
};
// The blocks repeat every 108 pixels, the numbers within one every 24, and each mark starts 6
// pixels above its first number.
constexpr EvaluationBlock kBlocks[5] = {{{122, 146, 170}, 116},
                                        {{230, 254, 278}, 224},
                                        {{338, 362, 386}, 332},
                                        {{446, 470, 494}, 440},
                                        {{554, 578, 602}, 548}};

// The backgrounds by result: great victory, victory, draw and defeat use files 0, 1, 3 and 2.
std::string BackgroundName(int result, int kind) {
  const int file = result == kOutcomeGreatVictory ? 0
                   : result == kOutcomeVictory    ? 1
                   : result == kOutcomeDefeat     ? 2
                                                  : 3;
  // Kind 1 is the background of the graph pages and kind 2 that of the evaluation: a draw's graphs
  // use "end3_bg1.bmp".
  return "end" + std::to_string(file) + "_bg" + std::to_string(kind) + ".bmp";
}

std::string BitmapPath(const std::string& name) {
  std::string path;
  MakeDataPath(path, name.c_str(), kDataPathBitmap);
  return path;
}

bool TakesPart(const KWTCGameData& game, int camp) { return game.countries[camp].participation != kCountryAbsent; }

// Text in a rectangle, transparent, in a game font.
void Text(HDC dc, const KWTCGameData& game, int font, RECT area, const std::string& text, UINT format,
          COLORREF colour = kWhite) {
  HGDIOBJ old = SelectObject(dc, game.fonts[font].GetFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawTextA(dc, text.c_str(), -1, &area, format | DT_SINGLELINE | DT_NOPREFIX);
  // The old font goes back so that the game's font is not left selected in a DC that is about to
  // be released.
  SelectObject(dc, old);
}

}  // namespace

KWTCResultReportGraphics::KWTCResultReportGraphics(tqCWindow* window) : tqCGraphics(window, false, false) {}

KWTCResultReportGraphics::~KWTCResultReportGraphics() {
  for (DWORD id : {kEnding, kStaff, kClosing, kHeading, kEmblems, kPreviousScreen, kEvaluationBack, kEmblemWork,
                   kEndingBands, kBlank11, kBlank12, kRollStrip}) {
    // Repeats until RemoveImage answers -1, so that several images under one id all go.
    while (RemoveImage(id) != -1) {
    }
  }
}

// Settles the outcome, the camp to be judged and whether an ending follows before the window
// exists; the pages only read these afterwards.
KWTCResultReportDialog::KWTCResultReportDialog(tqCWindow* parent) : tqCModalDialog(kReportTemplate, parent, nullptr) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kReportTemplate, &kReportResource); });
  const KWTCGameData& game = *GetGameData();
  const bool campaign = game.IsCampaign();
  // The first test that holds decides, from the best outcome down, and a draw is what remains when
  // none does. Campaigns use their own set of tests.
  if (campaign ? game.IsCampaignGreatVictory() : game.IsGreatVictory()) {
    result_ = kOutcomeGreatVictory;
  } else if (campaign ? game.IsCampaignVictory() : game.IsVictory()) {
    result_ = kOutcomeVictory;
  } else if (campaign ? game.IsCampaignDefeat() : game.IsDefeat()) {
    result_ = kOutcomeDefeat;
  } else {
    result_ = kOutcomeDraw;
  }
  camp_ = campaign && game.campaign != nullptr ? game.campaign->playerCountry : game.GetResultCountry();
  int nextStage = 0;
  campaignFinished_ =
      campaign && game.campaign != nullptr && game.GetCampaignStageAction(result_, nextStage) == kStageActionEnd;
  // A finished campaign has an ending whatever its result, a single map only after a victory. This
  // decides whether the evaluation is the last page and whether the staff roll starts.
  endingFollows_ = campaignFinished_ || (!campaign && (result_ == kOutcomeGreatVictory || result_ == kOutcomeVictory));
  BuildTroopRoll();
  for (int camp = 0; camp < kCountryCount; ++camp) {
    // One bit for each camp, all participants switched on at first; ToggleCamp flips them.
    if (TakesPart(game, camp)) shownCamps_ |= static_cast<std::uint8_t>(1u << camp);
  }
}

KWTCResultReportDialog::~KWTCResultReportDialog() = default;

// Takes the smallest axis that holds the data: a maximum of 50 still fits the axis of 50, 300 gets
// the axis of 500, and anything above 1000000 gets the last one.
KWTCResultReportDialog::ValueAxis KWTCResultReportDialog::ValueAxisFor(std::int64_t dataMaximum) {
  for (const ValueAxis& axis : kValueAxes) {
    if (axis.maximum >= dataMaximum) return axis;
  }
  return kValueAxes[std::size(kValueAxes) - 1];
}

const char* KWTCResultReportDialog::GraphTitle(int page) {
  return page >= kFirstGraphPage && page < kEvaluationPage ? kGraphPages[page - kFirstGraphPage].title : "";
}

int KWTCResultReportDialog::GraphStatistic(int page) {
  return page >= kFirstGraphPage && page < kEvaluationPage ? kGraphPages[page - kFirstGraphPage].statistic : 0;
}

int KWTCResultReportDialog::OnInitDialog() {
  PlaceOverOpener(*this, kClientWidth, kClientHeight);
  const KWTCGameData& game = *GetGameData();
  try {
    graphics_ = std::make_unique<KWTCResultReportGraphics>(this);
    graphics_->CreateScreen(this, 0, kClientWidth, kClientHeight);
    POINT at{0, 0};
    ClientToScreen(window, &at);
    graphics_->SetScreenPosition(at.x, at.y);
    if (HDC dc = graphics_->GetBackDC(0)) {
      tqCDC(dc).FillRect(0, 0, kClientWidth, kClientHeight, kBlack);
      graphics_->ReleaseDC(0, dc);
    }
    for (DWORD id : {KWTCResultReportGraphics::kPreviousScreen, KWTCResultReportGraphics::kBlank11,
                     KWTCResultReportGraphics::kBlank12}) {
      // The image for the previous screen is made once here and filled again on each visit to the
      // evaluation; FreeEvaluationPictures leaves it alone.
      graphics_->AddBlankImage(id, kClientWidth, kClientHeight);
    }
  } catch (tqCError* error) {
    // Without a display the dialog still opens with its buttons. graphics_ is then null, which is
    // why the drawing methods test it first.
    delete error;
    graphics_.reset();
  }
  LoadEndingPictures();
  int before = 0;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (!TakesPart(game, camp)) continue;
    // The id follows the camp's number but the place only the participants before it, so the row
    // has no gaps: with camps 0, 2 and 3 the buttons stand at 352, 370 and 388.
    auto* button = new KWTCCMarkButton(this, camp, kFirstCamp + camp, 352 + 18 * before, 604);
    // Starts pushed to match the camp's bit, which the constructor set for the same participants.
    button->pushedLook = 1;
    campButtons_[camp] = button;
    ++before;
  }
  // The camp buttons must exist by now, because DrawPage shows or hides them.
  DrawPage();
  nextButton_ = new KWTCEndButton(this, 1, kNext, 684, 588);
  // Shares its place with the next button; UpdateLastButton keeps just one of the two visible.
  endButton_ = new KWTCEndButton(this, 2, kEnd, 684, 588);
  ShowWindow(endButton_->window, SW_HIDE);
  previousButton_ = new KWTCEndButton(this, 0, kPrevious, 568, 588);
  EnableWindow(previousButton_->window, FALSE);
  PlayResultMusic();
  return 1;
}

// Music is played for either victory, except in the campaign with id 2; in all other cases
// whatever is playing stops. Previous calls this again when the player comes back from an ending
// that had its own music.
void KWTCResultReportDialog::PlayResultMusic() {
  KWTCScreenPort* port = GetScreenPort();
  if (port == nullptr) return;
  const KWTCGameData& game = *GetGameData();
  const bool secondCampaign = game.IsCampaign() && game.campaign != nullptr && game.campaign->campaignId == 2;
  if ((result_ == kOutcomeGreatVictory || result_ == kOutcomeVictory) && !secondCampaign) {
    port->PostPlayBgm(kResultMusic, false);
  } else {
    port->StopBgm();
  }
}

void KWTCResultReportDialog::Present() { PresentSurface(graphics_.get()); }

void KWTCResultReportDialog::StopTimers() {
  // Covers the ids from 0 to kEvaluationTimer, so a new timer needs an id in that range to be
  // stopped on a page change. Killing a timer that is not running does no harm.
  for (UINT_PTR timer = 0; timer <= kEvaluationTimer; ++timer) KillTimer(window, timer);
}

void KWTCResultReportDialog::ShowCampButtons(bool shown) {
  for (KWTCImageButton* button : campButtons_) {
    // Camps that do not take part have no button.
    if (button == nullptr) continue;
    button->frozen = 0;
    ShowWindow(button->window, shown ? SW_SHOW : SW_HIDE);
    if (shown) InvalidateRect(button->window, nullptr, FALSE);
  }
}

// Draws whatever page_ names and starts the timers that page needs. A caller changing pages must
// run StopTimers before this, not after, or it would stop the new page's timer.
void KWTCResultReportDialog::DrawPage() {
  KillTimer(window, kGraphTimer);
  if (page_ == kComparisonPage) {
    DrawComparisonPage();
    ShowCampButtons(false);
  } else if (page_ < kEvaluationPage) {
    ShowCampButtons(true);
    DrawGraphPage();
    reveal_ = 0;
    SetTimer(window, kGraphTimer, kRevealPeriod, nullptr);
  } else if (page_ == kTroopRollPage) {
    ShowCampButtons(false);
    StartTroopRoll();
  } else if (page_ == kStaffRollPage) {
    ShowCampButtons(false);
    if (endingFollows_) StartStaffRoll();
  } else {
    ShowCampButtons(false);
    // Clears what an earlier visit left, so that pictures do not pile up under the same ids.
    FreeEvaluationPictures();
    LoadEvaluationPictures();
    evaluation_ = ComputeEvaluation(*GetGameData(), camp_, result_);
    if (animateEvaluation_) {
      phase_ = 0;
      step_ = 0;
      // This first step only starts the timer; the ticks do the drawing.
      StepEvaluation();
    } else {
      DrawEvaluationStatic();
      // Phase 8 is the finished state, the one the animation also ends in.
      phase_ = 8;
      Present();
    }
  }
}

void KWTCResultReportDialog::DrawComparisonPage() {
  const KWTCGameData& game = *GetGameData();
  // Loaded afresh on each visit because the table is drawn into the bitmap itself. If loading
  // fails, the bitmap from the last visit is used again.
  if (auto reloaded = LoadPopupPicture("ejinei.bmp")) comparison_ = std::move(reloaded);
  DisplayReadScope reading;
  if (comparison_ != nullptr && comparison_->GetHandle() != nullptr) {
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *comparison_);
    KWTCCountryTable::DrawCountryTable(dc);
    KWTCCountryTable::DrawCountryTableValues(dc, nullptr);
    // The bitmap leaves this DC before it is drawn to the back buffer, as it can be selected into
    // only one at a time.
    SelectObject(dc, old);
  }
  if (graphics_ == nullptr) return;
  HDC dc = graphics_->GetBackDC(0);
  if (dc == nullptr) return;
  tqCDC back(dc);
  back.FillRect(0, 0, kClientWidth, kClientHeight, kBlack);
  if (comparison_ != nullptr && comparison_->GetHandle() != nullptr) {
    int width = 0, height = 0;
    comparison_->GetSize(width, height);
    back.DrawBitmap(96, 96, *comparison_, 0, 0, width, height);
  }
  // The length is bounded by the array, so a name that fills it without a terminator is still read
  // correctly.
  const std::string name(game.mapHeader.mapName, strnlen(game.mapHeader.mapName, sizeof game.mapHeader.mapName));
  Text(dc, game, kFont14, RECT{90, 70, 461, 84}, "マップ名： " + name, DT_LEFT);
  if (game.progress != nullptr) {
    const KWTCGameDate& date = game.progress->date;
    char text[96];
    std::snprintf(text, sizeof text, "終了年月日： %4d年%2d月%2d日 %s", date.year, date.month, date.day,
                  GetTimeOfDayName(GetTimeSlotOfHour(date.hour)));
    Text(dc, game, kFont14, RECT{460, 70, 684, 84}, text, DT_LEFT);
  }
  graphics_->ReleaseDC(0, dc);
  Present();
}

// Builds the page from back to front: background, both axes with their labels, then the plot.
// DrawGraphPlot works out the same axis and time span again, which keeps the lines in step with
// the labels.
void KWTCResultReportDialog::DrawGraphPage() {
  const KWTCGameData& game = *GetGameData();
  const int statistic = GraphStatistic(page_);
  const ValueAxis axis = ValueAxisFor(condition_graph::DataMaximum(game.turnStats, statistic));
  // Kept as a member because DrawGraphPlot copies its own part of it under the lines.
  if (auto background = LoadPopupPicture(BackgroundName(result_, 1).c_str())) graphBackground_ = std::move(background);
  if (graphics_ == nullptr) return;
  DisplayReadScope reading;
  HDC dc = graphics_->GetBackDC(0);
  if (dc == nullptr) return;
  tqCDC back(dc);
  back.FillRect(0, 0, kClientWidth, kClientHeight, kBlack);
  if (graphBackground_ != nullptr && graphBackground_->GetHandle() != nullptr) {
    back.DrawBitmap(0, 0, *graphBackground_, 0, 0, kClientWidth, kClientHeight);
  }
  // The time axis: ticks every c turns, long ticks with the day every L turns.
  const int turn = game.progress != nullptr ? game.progress->turn : 0;
  const condition_graph::DayScale days = condition_graph::DayScaleFor(turn);
  back.DrawLine(101, kAxisY, 700, kAxisY, kWhite);
  // Whole pixels for one tick, so the ticks are evenly spaced and any remainder of the division is
  // left at the right end.
  const int dayStep = days.step * kPlotWidth / days.turns;
  for (int d = days.step; d <= days.turns; d += days.step) {
    const int x = kAxisX + d / days.step * dayStep;
    const bool labelled = d % days.labelInterval == 0;
    back.DrawLine(x, kAxisY, x, kAxisY + (labelled ? 4 : 2), kWhite);
    if (labelled) {
      char label[16];
      // Six turns make a day: the tick at turn 12 is labelled day 2.
      std::snprintf(label, sizeof label, "%d日目", d / 6);
      Text(dc, game, kFont12, RECT{x - 18, 552, x + 18, 564}, label, DT_CENTER);
    }
  }
  // The value axis.
  back.DrawLine(kAxisX, 46, kAxisX, kAxisY, kWhite);
  // Pixels for one minor step, rounded down. On the axis of 500 a tick stands at every 5, a
  // hundredth of the height, and every tenth tick, at 50, 100 and so on, has a label.
  const int valueStep = axis.minor * kPlotHeight / axis.maximum;
  for (int d = axis.minor; d <= axis.maximum; d += axis.minor) {
    const int y = kAxisY - d / axis.minor * valueStep;
    const bool labelled = d % axis.labelStep == 0;
    back.DrawLine(labelled ? 96 : 98, y, kAxisX, y, kWhite);
    if (labelled) Text(dc, game, kFont12, RECT{40, y - 6, 94, y + 6}, std::to_string(d), DT_RIGHT);
  }
  Text(dc, game, kFont14, RECT{100, 10, 240, 24}, GraphTitle(page_), DT_LEFT);
  // Handed back before the plot is shown, because ShowRevealedPlot fetches the back buffer's DC
  // for itself.
  graphics_->ReleaseDC(0, dc);
  DrawGraphPlot();
  ShowRevealedPlot();
}

// Draws the complete plot into a bitmap of its own; ShowRevealedPlot then copies as much of it as
// is revealed. Switching a camp off needs no erasing, because the plot is built anew from the
// background.
void KWTCResultReportDialog::DrawGraphPlot() {
  const KWTCGameData& game = *GetGameData();
  const int statistic = GraphStatistic(page_);
  const ValueAxis axis = ValueAxisFor(condition_graph::DataMaximum(game.turnStats, statistic));
  const int turn = game.progress != nullptr ? game.progress->turn : 0;
  const int span = condition_graph::DayScaleFor(turn).turns;
  plot_ = std::make_unique<tqCBitmap>();
  plot_->CreateCompatible(nullptr, kPlotWidth, kPlotHeight);
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, *plot_);
  dc.FillRect(0, 0, kPlotWidth, kPlotHeight, kBlack);
  if (graphBackground_ != nullptr && graphBackground_->GetHandle() != nullptr) {
    // The same piece of the background that lies under the plot on the page, so the copied slice
    // shows no seam.
    dc.DrawBitmap(0, 0, *graphBackground_, kPlotLeft, kPlotTop, kPlotLeft + kPlotWidth, kPlotTop + kPlotHeight);
  }
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if ((shownCamps_ & (1u << camp)) == 0) continue;
    const std::vector<condition_graph::LinePoint> points =
        condition_graph::LinePoints(game.turnStats, camp, statistic, span, axis.maximum, kPlotWidth, kPlotHeight);
    const COLORREF colour = GetColorRef(camp + 1);
    // Joins neighbouring points, so a camp with fewer than two points gets no line.
    for (std::size_t i = 1; i < points.size(); ++i) {
      const condition_graph::LinePoint& from = points[i - 1];
      const condition_graph::LinePoint& to = points[i];
      // A stretch where the value is zero at both ends is not drawn; one that rises from zero or
      // falls to it is.
      if (from.height <= 0 && to.height <= 0) continue;
      // Heights count up from the bottom while rows count down, hence the subtraction.
      dc.DrawLine(from.column, kPlotHeight - from.height, to.column, kPlotHeight - to.height, colour);
    }
  }
  SelectObject(dc, old);
}

void KWTCResultReportDialog::ShowRevealedPlot() {
  if (graphics_ == nullptr || plot_ == nullptr) return;
  // The visible share of the plot, from the left: halfway to kRevealEnd shows half the width, and
  // 0 copies nothing. The slice starts at the left edge each time, so it also replaces what an
  // earlier step drew.
  const int width = reveal_ * kPlotWidth / kRevealEnd;
  if (width > 0) {
    if (HDC dc = graphics_->GetBackDC(0)) {
      tqCDC(dc).DrawBitmap(kPlotLeft, kPlotTop, *plot_, 0, 0, width, kPlotHeight);
      graphics_->ReleaseDC(0, dc);
    }
  }
  Present();
}

void KWTCResultReportDialog::LoadEvaluationPictures() {
  if (graphics_ == nullptr) return;
  using Ids = KWTCResultReportGraphics;
  // Keeps the page being left, from which phase 1 fades. It has to happen before anything of the
  // evaluation reaches the back buffer.
  graphics_->BltScreenToImage(0, POINT{0, 0}, Ids::kPreviousScreen, kWholeScreen, platform::kBltFastNoColorKey);
  auto add = [&](const std::string& name, DWORD id, COLORREF key) {
    // Caught for each picture, so one that fails to load does not keep the others out.
    try {
      graphics_->AddImageWithKey(BitmapPath(name).c_str(), id, key);
    } catch (tqCError* error) {
      delete error;
    }
  };
  add(BackgroundName(result_, 2), Ids::kEvaluationBack, kPaletteBlack);
  add("evaluation.bmp", Ids::kHeading, kTransparentKey);
  add("emblem.bmp", Ids::kEmblems, kTransparentKey);
  try {
    graphics_->AddBlankImage(Ids::kEmblemWork, kEmblemArea.right - kEmblemArea.left,
                             kEmblemArea.bottom - kEmblemArea.top);
  } catch (tqCError* error) {
    delete error;
  }
  gradeMarks_ = LoadPopupPicture("rank.bmp");
}

void KWTCResultReportDialog::FreeEvaluationPictures() {
  // The timer goes first, so that no later tick steps an animation whose pictures have been
  // removed.
  KillTimer(window, kEvaluationTimer);
  gradeMarks_.reset();
  if (graphics_ == nullptr) return;
  using Ids = KWTCResultReportGraphics;
  for (DWORD id : {Ids::kEvaluationBack, Ids::kEmblemWork, Ids::kHeading, Ids::kEmblems}) {
    while (graphics_->RemoveImage(id) != -1) {
    }
  }
}

void KWTCResultReportDialog::DrawEmblemAt(POINT at, DWORD destination) {
  // A score of -1 means there is no overall grade, so neither heading nor emblem is drawn.
  if (evaluation_.score == -1 || graphics_ == nullptr) return;
  using Ids = KWTCResultReportGraphics;
  const int grade = EvaluationGrade(evaluation_.score);
  const RECT heading{0, 0, 320, 72};
  // The emblems are stacked in one picture, 240 rows each: grade 2 is cut from rows 480 to 720.
  const RECT emblem{0, 240 * grade, 320, 240 * grade + 240};
  const POINT emblemAt{at.x, at.y + 80};
  if (destination == Ids::kEmblemWork) {
    graphics_->BltImageToImage(destination, at, Ids::kHeading, heading, platform::kBltFastSrcColorKey);
    graphics_->BltImageToImage(destination, emblemAt, Ids::kEmblems, emblem, platform::kBltFastSrcColorKey);
  } else {
    graphics_->BltImage(0, at, Ids::kHeading, heading, platform::kBltFastSrcColorKey);
    graphics_->BltImage(0, emblemAt, Ids::kEmblems, emblem, platform::kBltFastSrcColorKey);
  }
}

// The count works as a stage: 1 to 3 draw that many numbers from the top, and 4 draws all three
// and the grade mark. StepEvaluation raises it step by step, while DrawEvaluationStatic passes 4
// at once.
void KWTCResultReportDialog::DrawEvaluationBlock(HDC dc, int block, int numbers) {
  const KWTCGameData& game = *GetGameData();
  const KWTCEvaluation& e = evaluation_;
  const std::int64_t values[5][3] = {{e.turnLimit, e.turnsUsed, e.turnsLeft},
                                     {e.startMoney, e.moneySpent, e.moneyKept},
                                     {e.startFuel, e.fuelSpent, e.fuelKept},
                                     {e.startUnits, e.unitsLost, e.unitsNow},
                                     {e.buildings, e.buildingsNotHeld, e.buildingsHeld}};
  const std::int64_t percents[5] = {e.speedPercent, e.moneyPercent, e.fuelPercent, e.survivalPercent,
                                    e.territoryPercent};
  const EvaluationBlock& place = kBlocks[block];
  for (int n = 0; n < std::min(numbers, 3); ++n) {
    const int y = place.numbers[n];
    Text(dc, game, kFont20, RECT{160, y, 400, y + 20}, FormatResultsNumber(values[block][n]), DT_LEFT);
  }
  // A percentage of -1 means the block has no grade, so its mark is left out.
  if (numbers > 3 && percents[block] != -1 && gradeMarks_ != nullptr && gradeMarks_->GetHandle() != nullptr) {
    // The marks are stacked like the emblems, 64 rows each: grade 3 starts at row 192.
    const int top = EvaluationGrade(percents[block]) * kGradeMarkSize;
    tqCDC(dc).DrawBitmapTransparent(256, place.mark, *gradeMarks_, 0, top, kGradeMarkSize, top + kGradeMarkSize,
                                    kTransparentKey);
  }
}

// Draws in one go what the animation builds up, for a player returning from the ending.
void KWTCResultReportDialog::DrawEvaluationStatic() {
  if (graphics_ == nullptr) return;
  graphics_->BltImage(0, POINT{0, 0}, KWTCResultReportGraphics::kEvaluationBack, kWholeScreen,
                      platform::kBltFastNoColorKey);
  DrawEmblemAt(POINT{kEmblemArea.left, kEmblemArea.top}, 0);
  DisplayReadScope reading;
  HDC dc = graphics_->GetBackDC(0);
  if (dc == nullptr) return;
  for (int block = 0; block < 5; ++block) DrawEvaluationBlock(dc, block, 4);
  graphics_->ReleaseDC(0, dc);
}

// One tick of the animation. Phase 1 takes 17 ticks to fade in the background, phases 2 to 6 take
// 10 for each block and phase 7 takes 18 for the emblem: 85 ticks of 50 ms, a little over 4
// seconds. The next tick, in phase 8, stops the timer and frees the pictures.
void KWTCResultReportDialog::StepEvaluation() {
  using Ids = KWTCResultReportGraphics;
  switch (phase_) {
    case 0:
      SetTimer(window, kEvaluationTimer, kEvaluationPeriod, nullptr);
      phase_ = 1;
      step_ = 0;
      // Returns without presenting, so the previous page stays on the screen until the first tick.
      return;
    case 1:
      if (graphics_ != nullptr) {
        // The step is the weight of the blend, running from 0 to 16 within this phase.
        graphics_->BlendImages(-1, kWholeScreen, Ids::kPreviousScreen, kWholeScreen, Ids::kEvaluationBack, kWholeScreen,
                               step_, false);
      }
      if (++step_ > 16) phase_ = 2, step_ = 0;
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      // Only steps 0 to 7 draw; steps 8 and 9 are a short pause before the next block.
      if (graphics_ != nullptr && step_ / 2 <= 3) {
        DisplayReadScope reading;
        if (HDC dc = graphics_->GetBackDC(0)) {
          // Steps 0-5 bring the three numbers, steps 6 and 7 the grade mark.
          DrawEvaluationBlock(dc, phase_ - 2, step_ / 2 + 1);
          graphics_->ReleaseDC(0, dc);
        }
      }
      if (++step_ > 9) ++phase_, step_ = 0;
      break;
    case 7:
      if (evaluation_.score == -1 || graphics_ == nullptr) {
        phase_ = 8, step_ = 0;
        // Without an emblem, phase 8 runs at once instead of waiting for another tick. The return
        // then skips the presentation, as nothing new was drawn.
        StepEvaluation();
        return;
      }
      if (step_ == 0) {
        // Step 0 prepares the finished picture off-screen: the area as it stands, with heading and
        // emblem drawn on top. Steps 1 to 17 blend from the plain background towards it with
        // weights 0 to 16.
        graphics_->BltScreenToImage(0, POINT{0, 0}, Ids::kEmblemWork, kEmblemArea, platform::kBltFastNoColorKey);
        DrawEmblemAt(POINT{0, 0}, Ids::kEmblemWork);
      } else {
        const RECT work{0, 0, kEmblemArea.right - kEmblemArea.left, kEmblemArea.bottom - kEmblemArea.top};
        graphics_->BlendImages(-1, kEmblemArea, Ids::kEvaluationBack, kEmblemArea, Ids::kEmblemWork, work, step_ - 1,
                               false);
      }
      if (++step_ > 17) phase_ = 8, step_ = 0;
      break;
    default:
      // Everything is on the back buffer by now, so the pictures can go, and the timer with them.
      FreeEvaluationPictures();
      return;
  }
  Present();
}

// The camp must be a valid index; OnCommand checks the range before calling.
void KWTCResultReportDialog::ToggleCamp(int camp) {
  shownCamps_ ^= static_cast<std::uint8_t>(1u << camp);
  if (KWTCImageButton* button = campButtons_[camp]) {
    button->pushedLook = (shownCamps_ >> camp & 1u) != 0 ? 1 : 0;
    button->frozen = 0;
    InvalidateRect(button->window, nullptr, FALSE);
  }
  // Redraws with the current reveal_, so a reveal in progress goes on from where it was and a
  // finished plot stays complete.
  if (page_ >= kFirstGraphPage && page_ < kEvaluationPage) DrawGraphPage();
}

// Next and Previous both loop on this, so an empty troop roll is passed over in either direction.
bool KWTCResultReportDialog::SkipsPage(int page) const { return page == kTroopRollPage && roll_.empty(); }

void KWTCResultReportDialog::UpdateLastButton() {
  const bool last = (page_ == kEvaluationPage && !endingFollows_) || page_ == kStaffRollPage;
  ShowWindow(nextButton_->window, last ? SW_HIDE : SW_SHOW);
  ShowWindow(endButton_->window, last ? SW_SHOW : SW_HIDE);
}

void KWTCResultReportDialog::Next() {
  const bool campaign = GetGameData()->IsCampaign();
  do {
    if (page_ == kComparisonPage) EnableWindow(previousButton_->window, TRUE);
    const int leaving = page_++;
    // A campaign that goes on has no staff roll: leaving the troop roll ends the report. The test
    // sits inside the loop so that it also holds when the troop roll is empty and merely passed
    // over.
    if (leaving == kTroopRollPage && campaign && !campaignFinished_) page_ = kLastPage + 1;
    if (page_ > kLastPage) {
      result = 1;
      Destroy();
      // The window is gone, so nothing below may draw or touch the buttons.
      return;
    }
  } while (SkipsPage(page_));
  // Stops the old page's timers before DrawPage starts those of the new one.
  StopTimers();
  DrawPage();
  UpdateLastButton();
}

void KWTCResultReportDialog::Previous() {
  if (page_ == kComparisonPage) return;
  // Leaving a last page backwards: the end button gives way to the next button again.
  if ((page_ == kEvaluationPage && !endingFollows_) || page_ == kStaffRollPage) {
    ShowWindow(endButton_->window, SW_HIDE);
    ShowWindow(nextButton_->window, SW_SHOW);
    if (endingMusic_) {
      endingMusic_ = false;
      PlayResultMusic();
    }
  }
  do {
    // Coming back from the ending shows the evaluation as it stands; from anywhere else it is revealed again.
    animateEvaluation_ = page_ != kTroopRollPage && page_ != kStaffRollPage;
    --page_;
  } while (SkipsPage(page_));
  if (page_ == kComparisonPage) EnableWindow(previousButton_->window, FALSE);
  StopTimers();
  DrawPage();
}

int KWTCResultReportDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId == kNext || commandId == kEnd) {
    // The end button goes through Next as well; running past the last page is what closes the
    // report.
    Next();
  } else if (commandId == kPrevious) {
    Previous();
  } else if (commandId >= kFirstCamp && commandId < kFirstCamp + kCountryCount) {
    ToggleCamp(commandId - kFirstCamp);
  } else {
    return 0;
  }
  return 1;
}

int KWTCResultReportDialog::OnMessage(tqCMessage& message) {
  // Runs first because it answers moving, painting and erasing for every surface dialog; -1 passes
  // the message on to the cases below.
  if (const int answer = SurfaceDialogMessage(window, graphics_.get(), message); answer != -1) return answer;
  switch (message.message) {
    case WM_MOVING:
      // For WM_MOVING lParam points to the drag rectangle; changing it in place and answering 1
      // keeps the window inside the work area.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_TIMER:
      if (message.wParam == kGraphTimer) {
        // Capped, so the last step lands exactly on the full width and the timer stops there.
        reveal_ = std::min(reveal_ + 5, kRevealEnd);
        ShowRevealedPlot();
        if (reveal_ >= kRevealEnd) KillTimer(window, kGraphTimer);
        return 1;
      }
      if (message.wParam == kEvaluationTimer) {
        StepEvaluation();
        return 1;
      }
      if (message.wParam == kRollTimer) {
        StepTroopRoll();
        return 1;
      }
      if (message.wParam == kStaffTimer) {
        StepStaffRoll();
        return 1;
      }
      return 0;
    case WM_CLOSE:
    // A right click leaves the report early just like the close box, with result 0; only running
    // past the last page gives 1.
    case WM_RBUTTONDOWN:
      result = 0;
      Destroy();
      return 1;
    case WM_DESTROY:
      // Done while the window still exists, since the timers belong to it.
      StopTimers();
      FreeEvaluationPictures();
      if (KWTCScreenPort* port = GetScreenPort()) port->StopBgm();
      return 0;
    default:
      return 0;
  }
}

// Answers 1 when the player went through to the end, and 0 when the report was closed early or
// could not be shown.
int RunResultReportDialog(tqCWindow* parent) {
  KWTCResultReportDialog dialog(parent);
  if (!dialog.DoModal()) return 0;
  return dialog.result;
}
