// The condition window: its tab control and camp toggles, the graph of the chosen statistic drawn into the
// page's picture, and the messages of the main window.
#include "windows/condition_window.h"

#include <algorithm>
#include <cstdio>

#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/turns/game_progress.h"
#include "model/turns/turn_stats.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/tab_control.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"
#include "windows/info_window_frame.h"
#include "windows/picture_popup.h"

namespace condition_graph {
namespace {

// Turns the per-turn records of the camps into a line graph. DataMaximum and the current turn
// choose the two scales, LinePoints reduces the records to plot columns, and DrawGraph paints axes
// and lines into graph_, which the page window merely copies to the screen. A change of tab, camps
// or records therefore needs DrawGraph and then RepaintPage, with UpdateCampButtons first where
// the visible camps may differ. The chosen tab is shared by file-level state that outlives the
// window.
struct Tab {
  const char* caption;
  int statistic;
};
// The index here is also the index in the tab control, and kFirstSideOnlyTab counts in this order,
// so moving an entry can change who may see its statistic.
constexpr Tab kTabs[kTabCount] = {
    {"領土数", kStatsBuildings},   {"収入", kStatsMoneyIncome},    {"燃料収入", kStatsFuelIncome},
    {"戦力部隊数", kStatsTroops},  {"戦力価値", kStatsTroopValue}, {"撃破機数", kStatsUnitsDestroyed},
    {"損害機数", kStatsUnitsLost}, {"被害額", kStatsLossValue},
};

// Ordered by rising length, as DayScaleFor takes the first that fits. The {100, 6, 12} scale
// covers 100 turns with a tick each 6 turns and a label each 12. Label intervals are multiples of
// both the step and the six turns of a day.
constexpr DayScale kDayScales[] = {{50, 1, 6}, {100, 6, 12}, {250, 6, 24}, {500, 12, 48}, {600, 12, 48}};

// Ordered by rising maximum for the same first-fit search. With {2000, 20, 100} there is a tick
// each 20 and a number each 100; the label interval must be a multiple of the tick, or labels
// would be missed.
constexpr ValueScale kValueScales[] = {
    {50, 1, 10},        {100, 1, 10},         {200, 5, 50},          {400, 5, 50},          {800, 10, 50},
    {2000, 20, 100},    {4000, 50, 200},      {5000, 50, 200},       {10000, 100, 500},     {20000, 200, 1000},
    {50000, 500, 2000}, {100000, 1000, 5000}, {200000, 2000, 10000}, {500000, 5000, 20000}, {1000000, 10000, 100000},
};

int HeightOf(std::int64_t value, int scaleMaximum, int plotHeight) {
  // Multiplied in 64 bits before dividing, to keep precision without overflowing an int. A value
  // of 500 on a scale of 2000 and a plot 400 high gives 100; negative values end at 0 and too
  // large ones at the top edge.
  const std::int64_t height = value * plotHeight / scaleMaximum;
  return static_cast<int>(std::clamp<std::int64_t>(height, 0, plotHeight));
}

}  // namespace

// An index out of range falls back to the statistic of the first tab.
int TabStatistic(int tab) { return tab >= 0 && tab < kTabCount ? kTabs[tab].statistic : kStatsBuildings; }

const char* TabCaption(int tab) { return tab >= 0 && tab < kTabCount ? kTabs[tab].caption : ""; }

DayScale DayScaleFor(int turn) {
  for (const DayScale& scale : kDayScales) {
    // Turn 50 still gets the 50-turn scale, turn 51 the 100-turn one; beyond 600 the last scale is
    // used.
    if (scale.turns >= turn) return scale;
  }
  return kDayScales[std::size(kDayScales) - 1];
}

ValueScale ValueScaleFor(std::int64_t dataMaximum) {
  for (const ValueScale& scale : kValueScales) {
    // A maximum of 0 gives the smallest scale, so the divisor is not zero. Data above 1000000 gets
    // the last scale, and HeightOf then cuts the line off at the top.
    if (scale.maximum >= dataMaximum) return scale;
  }
  return kValueScales[std::size(kValueScales) - 1];
}

std::int32_t DataMaximum(const std::vector<KWTCTurnStats>& records, int statistic) {
  // Starting at 0 keeps the result from being negative. Hidden and unselected camps count as well,
  // so the value axis stays put while camps are toggled.
  std::int32_t maximum = 0;
  for (const KWTCTurnStats& record : records) {
    for (int camp = 0; camp < kCountryCount; ++camp) maximum = std::max(maximum, record.Get(camp, statistic));
  }
  return maximum;
}

// Gives at most one point per pixel column, each the mean of the records since the previous point.
// With 600 turns on 300 pixels, record 1 falls in column 0 and waits, record 2 reaches column 1,
// and the point there is the mean of records 1 and 2.
std::vector<LinePoint> LinePoints(const std::vector<KWTCTurnStats>& records, int camp, int statistic, int scaleTurns,
                                  int scaleMaximum, int plotWidth, int plotHeight) {
  std::vector<LinePoint> points;
  // Both scales are divisors below, and the first record is read without a further test.
  if (records.empty() || scaleTurns <= 0 || scaleMaximum <= 0) return points;
  // The first record stands alone at column 0 and enters no mean; the sums start with record 1.
  points.push_back({0, HeightOf(records[0].Get(camp, statistic), scaleMaximum, plotHeight)});
  std::int64_t sum = 0;
  std::int64_t count = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    sum += records[i].Get(camp, statistic);
    ++count;
    // The record's index serves as its turn on the day axis.
    const int column = static_cast<int>(static_cast<std::int64_t>(i) * plotWidth / scaleTurns);
    // The sum is kept for the next column. Records at the end that reach no new column add no
    // point.
    if (column == points.back().column) continue;
    // The count is at least 1 here, as it was raised in this same pass.
    points.push_back({column, HeightOf(sum / count, scaleMaximum, plotHeight)});
    sum = 0;
    count = 0;
  }
  return points;
}

}  // namespace condition_graph

namespace cg = condition_graph;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// From this tab index on, UpdateCampButtons may limit the graph to the viewer's side; the two tabs
// before it are open to view for each camp taking part.
constexpr int kFirstSideOnlyTab = 2;
constexpr int kCampButtonLeft = 8;
constexpr int kCampButtonTop = 424;
constexpr int kCampButtonStep = 18;

// The tab shown; the window keeps it over closing and reopening.
int selectedTab = 0;

void DrawDayAxis(HDC dc, int turn) {
  const cg::DayScale scale = cg::DayScaleFor(turn);
  const int spacing = scale.step * cg::kPlotWidth / scale.turns;
  tqCDC canvas(dc);
  // Starts at 1, so the origin gets no mark.
  for (int k = 1; k * scale.step <= scale.turns; ++k) {
    const int turns = k * scale.step;
    const int x = cg::kPlotLeft - 1 + k * spacing;
    // On the 50-turn scale turn 7 gets a short tick, while turn 12 gets a long one and the label
    // for 12 / 6 = 2 days.
    if (turns % scale.labelInterval != 0) {
      canvas.DrawLine(x, cg::kPlotBottom, x, cg::kPlotBottom + 2, kBlack);
      continue;
    }
    canvas.DrawLine(x, cg::kPlotBottom, x, cg::kPlotBottom + 4, kBlack);
    char label[16];
    std::snprintf(label, sizeof label, "%d日目", turns / 6);
    RECT area{x - 18, 412, x + 18, 424};
    DrawTextA(dc, label, -1, &area, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void DrawValueAxis(HDC dc, const cg::ValueScale& scale) {
  const int spacing = scale.tick * cg::kPlotHeight / scale.maximum;
  tqCDC canvas(dc);
  for (int k = 1; k * scale.tick <= scale.maximum; ++k) {
    const int value = k * scale.tick;
    const int y = cg::kPlotBottom - k * spacing;
    // On the scale up to 2000 the value 120 gets a short mark and 200 a longer one with its
    // number.
    if (value % scale.labelInterval != 0) {
      canvas.DrawLine(64, y, 66, y, kBlack);
      continue;
    }
    canvas.DrawLine(58, y, 62, y, kBlack);
    char label[16];
    std::snprintf(label, sizeof label, "%d", value);
    // Centred on the tick and right-aligned to column 60, so that numbers of different lengths
    // line up.
    RECT area{0, y - 6, 60, y + 6};
    DrawTextA(dc, label, -1, &area, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
}

}  // namespace

int KWTCConditionInfoWindow::SelectedTab() { return selectedTab; }

void KWTCConditionInfoWindow::SelectTab(int tab) {
  // Ignores an index out of range and redraws nothing; a window made afterwards takes the tab over
  // in MakeControls.
  if (tab >= 0 && tab < cg::kTabCount) selectedTab = tab;
}

KWTCConditionInfoWindow::KWTCConditionInfoWindow(tqCWindow* parentWindow)
    : tqCWindow(KWTC_CONDITIONINFOWINDOW_CNAME, parentWindow, 0) {
  // Made before Create, which draws into it and hands its plain pointer to the page. The bitmap
  // must stay the same object while the page lives, so DrawGraph repaints it instead of replacing
  // it.
  graph_ = MakeBlankPicture(cg::kGraphWidth, cg::kGraphHeight);
  Create();
}

KWTCConditionInfoWindow::~KWTCConditionInfoWindow() = default;

HWND KWTCConditionInfoWindow::GetPage() const { return page_ != nullptr ? page_->window : nullptr; }

bool KWTCConditionInfoWindow::Create() {
  if (window != nullptr) return true;
  PrepareInfoWindow(*this, "状況表");
  if (!tqCWindow::Create()) return false;
  PlaceInfoWindow(*this, kClientWidth, kClientHeight);
  MakeControls();
  // Needs the buttons of MakeControls and sets shownCamps_, which DrawGraph reads next.
  UpdateCampButtons();
  DrawGraph();
  ShowInfoWindow(*this);
  return true;
}

void KWTCConditionInfoWindow::MakeControls() {
  KWTCGameState* game = GetGameState();
  // The window class must be registered before CreateWindowExA can find it by name.
  platform::RegisterTabControlClass();
  tabs_ = CreateWindowExA(0, "SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0,
                          kClientWidth, kClientHeight, window,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kTabControlId)), nullptr, nullptr);
  if (tabs_ != nullptr) {
    if (game != nullptr) SendMessageA(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[kFont14].GetFont()), 0);
    for (int tab = 0; tab < cg::kTabCount; ++tab) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPSTR>(cg::TabCaption(tab));
      SendMessageA(tabs_, TCM_INSERTITEMA, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    }
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so OnNotify does not run here and Create has to draw
    // the first graph itself.
    SendMessageA(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(selectedTab), 0);
  }
  page_ = new KWTCConditionInfoPageWindow(this, graph_.get());
  // The camp buttons are children of the page and are made from the game's camps, so both are
  // needed.
  if (page_->window == nullptr || game == nullptr) return;
  // Counts the camps taking part, so the row has no gaps: camps 0, 2 and 3 stand at 8, 26 and 44.
  // The id still uses the camp number, from which OnCommand finds the camp again.
  int k = 0;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (game->countries[camp].participation == kCountryAbsent) continue;
    campButtons_[camp] = new KWTCCMarkButton(page_, camp, kFirstCampButtonId + camp,
                                             kCampButtonLeft + kCampButtonStep * k, kCampButtonTop);
    ++k;
  }
}

void KWTCConditionInfoWindow::UpdateCampButtons() {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  DisplayReadScope reading;
  // Applies when the rule is off and the tab is at index 2 or above; other camps' figures are then
  // kept from the viewer.
  const bool sideOnly = !game->IsFeatureOn(kRuleAllCampsInStatistics) && selectedTab >= kFirstSideOnlyTab;
  const int viewer = game->GetPlayerCountry();
  // Rebuilt from nothing as one bit per camp: camps 0 and 3 give 1 + 8 = 9. The eight-bit type
  // leaves room for eight camps.
  shownCamps_ = 0;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (game->countries[camp].participation == kCountryAbsent) continue;
    if (sideOnly && !game->IsAllied(viewer, camp)) continue;
    shownCamps_ |= static_cast<std::uint8_t>(1u << camp);
  }
  for (int camp = 0; camp < kCountryCount; ++camp) {
    KWTCImageButton* button = campButtons_[camp];
    if (button == nullptr || button->window == nullptr) continue;
    const bool shown = (shownCamps_ >> camp & 1u) != 0;
    // selectedCamps_ is not altered when a camp is hidden, so its choice returns when a tab shows
    // it again.
    button->pushedLook = shown && (selectedCamps_ >> camp & 1u) != 0 ? 1 : 0;
    button->frozen = 0;
    ShowWindow(button->window, shown ? SW_SHOW : SW_HIDE);
    InvalidateRect(button->window, nullptr, FALSE);
  }
}

void KWTCConditionInfoWindow::DrawGraph() {
  const KWTCGameState* game = GetGameState();
  if (graph_ == nullptr) return;
  DisplayReadScope reading;
  tqCMemoryDC dc(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, *graph_);
  const COLORREF ground = GetSysColor(COLOR_MENU);
  // The bitmap is reused, so these fills also wipe the previous axes and lines.
  dc.FillRect(0, 0, cg::kPlotLeft, cg::kGraphHeight, ground);
  dc.FillRect(cg::kPlotLeft, 400, cg::kGraphWidth, cg::kGraphHeight, ground);
  dc.FillRect(cg::kPlotLeft, 0, cg::kGraphWidth, cg::kPlotBottom, kBlack);
  if (game != nullptr) {
    HGDIOBJ oldFont = SelectObject(dc, game->fonts[kFont12].GetFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    // Without progress data the turn is 0, which gives the shortest day scale.
    const int turn = game->progress != nullptr ? game->progress->turn : 0;
    DrawDayAxis(dc, turn);
    const int statistic = cg::TabStatistic(selectedTab);
    const cg::ValueScale scale = cg::ValueScaleFor(cg::DataMaximum(game->turnStats, statistic));
    DrawValueAxis(dc, scale);
    const int scaleTurns = cg::DayScaleFor(turn).turns;
    for (int camp = 0; camp < kCountryCount; ++camp) {
      // A line needs both the user's choice and the permission of the tab: chosen camps 0, 1, 2
      // with 0 and 2 shown draw just 0 and 2.
      if ((selectedCamps_ & shownCamps_ & (1u << camp)) == 0) continue;
      const std::vector<cg::LinePoint> points =
          cg::LinePoints(game->turnStats, camp, statistic, scaleTurns, scale.maximum);
      const COLORREF colour = GetColorRef(camp + 1);
      // Each segment joins a point to the one before it, so a single record draws no line.
      for (std::size_t i = 1; i < points.size(); ++i) {
        const cg::LinePoint& from = points[i - 1];
        const cg::LinePoint& to = points[i];
        // Segments lying flat on the base line are left out, so camps with nothing to show do not
        // paint over it; one raised end is enough to draw.
        if (from.height <= 0 && to.height <= 0) continue;
        dc.DrawLine(cg::kPlotLeft + from.column, cg::kPlotBottom - from.height, cg::kPlotLeft + to.column,
                    cg::kPlotBottom - to.height, colour);
      }
    }
    SelectObject(dc, oldFont);
  }
  // The bitmap must leave this DC before the DC goes away, so that it can be selected again when
  // the page paints from it.
  SelectObject(dc, oldBitmap);
}

void KWTCConditionInfoWindow::RepaintPage() {
  HWND page = GetPage();
  if (page == nullptr) return;
  InvalidateRect(page, nullptr, TRUE);
  // Paints at once instead of waiting for the queue, so graph_ must already hold the new drawing.
  UpdateWindow(page);
}

void KWTCConditionInfoWindow::ToggleCamp(int camp) {
  // Flips the camp's bit. The camp must be a valid index with a button, which OnCommand checks;
  // shownCamps_ does not depend on this choice and needs no update.
  selectedCamps_ ^= static_cast<std::uint8_t>(1u << camp);
  if (KWTCImageButton* button = campButtons_[camp]) {
    button->pushedLook = (selectedCamps_ >> camp & 1u) != 0 ? 1 : 0;
    button->frozen = 0;
    InvalidateRect(button->window, nullptr, FALSE);
  }
  DrawGraph();
  RepaintPage();
}

int KWTCConditionInfoWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case kInfoWindowRefresh:
      // A refresh works out the visible camps again, while a reset keeps them and just redraws
      // from the current records.
      UpdateCampButtons();
      [[fallthrough]];
    case kInfoWindowReset:
      DrawGraph();
      InvalidateRect(window, nullptr, TRUE);
      RepaintPage();
      return 1;
    case kRepaintPage:
      RepaintPage();
      return 1;
    case kPageCommand:
      // The page passes its command on with wParam unchanged, so the id and code are unpacked here
      // as for WM_COMMAND.
      return OnCommand(message, LOWORD(message.wParam), HIWORD(message.wParam));
    case WM_ERASEBKGND:
      // Posted, not called, so that the page is repainted after the erase under way has finished.
      PostMessageA(window, kRepaintPage, 0, 0);
      return 0;
    case WM_PARENTNOTIFY:
      // A right click on a child window does not reach this one as a mouse message; the parent
      // learns of it through this notification.
      if (LOWORD(message.wParam) == WM_RBUTTONDOWN) PostInfoWindowClose(*this, kCloseMessage);
      return 0;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(message.lParam);
      // A clear SWP_NOZORDER flag means the stacking order may change, which is when the page is
      // painted again.
      if (position != nullptr && (position->flags & SWP_NOZORDER) == 0) RepaintPage();
      return 0;
    }
    default:
      return HandleInfoWindowFrame(*this, message, kCloseMessage) ? 1 : 0;
  }
}

int KWTCConditionInfoWindow::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  const int camp = commandId - kFirstCampButtonId;
  // A camp taking no part has no button, so its id is turned down as well.
  if (camp >= 0 && camp < kCountryCount && campButtons_[camp] != nullptr) {
    ToggleCamp(camp);
    return 1;
  }
  return 0;
}

int KWTCConditionInfoWindow::OnNotify(tqCMessage& /*message*/, WPARAM /*wParam*/, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->hwndFrom != tabs_ || header->code != TCN_SELCHANGE) return 0;
  const int tab = static_cast<int>(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0));
  // Choosing the current tab again needs no redraw, and -1 means that no tab is selected; both
  // still count as handled.
  if (tab == selectedTab || tab < 0 || tab >= cg::kTabCount) return 1;
  // Stored first, because UpdateCampButtons and DrawGraph read the tab from here.
  selectedTab = tab;
  UpdateCampButtons();
  DrawGraph();
  RepaintPage();
  return 1;
}

KWTCConditionInfoPageWindow::KWTCConditionInfoPageWindow(KWTCConditionInfoWindow* owner, const tqCBitmap* graph)
    : tqCWindow(KWTC_CONDITIONINFOPAGEWINDOW_CNAME, owner, 0), owner_(owner), graph_(graph) {
  style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // The picture has the page's own size and covers it whole, so erasing with a brush would just
  // cause flicker.
  classDescription.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  x = 4;
  y = 24;
  width = cg::kGraphWidth;
  height = cg::kGraphHeight;
  Create();
}

int KWTCConditionInfoPageWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, graph_);
    default:
      return 0;
  }
}

int KWTCConditionInfoPageWindow::OnCommand(tqCMessage& message, int /*commandId*/, int /*code*/) {
  // The camp buttons report to their parent, the page, so their commands are sent on to the owner,
  // which holds the selection.
  SendMessageA(owner_->window, KWTCConditionInfoWindow::kPageCommand, message.wParam, message.lParam);
  return 1;
}
