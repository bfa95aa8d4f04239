// The action report popups: their pictures by building, the bar drawn from jinei_btn.bmp, the animation
// toward the value after the action, the hold, and clicks that jump to the end or close.
#include "windows/action_report_popups.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/rule_switches.h"
#include "model/turns/game_progress.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "windows/picture_popup.h"

namespace {

// Both timers run on the popup's own window and reach OnMessage as WM_TIMER, told apart only by
// wParam, so the two ids must differ.
constexpr UINT_PTR kHoldTimer = 1;
constexpr UINT_PTR kStepTimer = 2;
constexpr int kTerrainLastFeature = kTerrainRail;
constexpr int kSmallCityRow = 3;
constexpr int kIronBridgeRow = 14;
constexpr int kTrenchRow = 15;

// Null without a game state as well as for an id FindTerrainRecord does not know; the callers turn
// null into a maximum of 0.
const KWTCTerrain* TerrainOf(int id) {
  KWTCGameState* game = GetGameState();
  return game != nullptr ? FindTerrainRecord(game->terrains, id) : nullptr;
}

bool IsRuleOn(int rule) {
  KWTCGameState* game = GetGameState();
  return game != nullptr && game->IsFeatureOn(rule);
}

// The terrain's maximum durability: its reinforced value when buildings may be reinforced.
int MaximumDurability(const KWTCTerrain* terrain) {
  // A maximum of 0 makes Percent return 0 instead of dividing by it.
  if (terrain == nullptr) return 0;
  // With the rule on, the bar's full width stands for the reinforced value: durability 200 of a
  // reinforcement value of 400 shows as 50 percent, even if 200 is the terrain's plain durability.
  return IsRuleOn(kRuleReinforce) ? terrain->reinforcementValue : terrain->durability;
}

// A value in percent of the maximum, truncated; 0 for a terrain without durability.
int Percent(int value, int maximum) { return maximum > 0 ? value * 100 / maximum : 0; }

// The bar row of a building's owner byte (country + 1, 0 none).
int OwnerBarRow(int owner) { return owner >= 0 && owner <= kCountryCount ? kNeutralBarRow + owner : kNeutralBarRow; }

// The percent shown after some steps from the start toward the end by the direction; the end once reached.
int PercentAtStep(int start, int end, int direction, int steps) {
  // The clamp keeps the bar from passing the end: from 80 down to 55, step 30 gives 50 and is held
  // at 55.
  const int value = start + direction * steps;
  return direction > 0 ? std::min(value, end) : std::max(value, end);
}

// The end lies where the direction does not lead (the callers never ask for it): the report shows the end
// and holds instead of stepping away from it for ever.
bool NothingToStep(int start, int end, int direction) { return direction > 0 ? end <= start : end >= start; }

}  // namespace

// Turns a terrain id into a row of the picture file; ids outside the range from the capital to the
// railway fall back to row 3.
int ReportPictureRow(int terrainId, bool durability) {
  if (terrainId < kTerrainCapital || terrainId > kTerrainLastFeature) return kSmallCityRow;
  if (durability) {
    const KWTCTerrain* terrain = TerrainOf(terrainId);
    // Durability reports share row 3 for these categories whatever the id. A terrain without a
    // record is not caught here and gets its row from the id below.
    if (terrain != nullptr && terrain->category <= kCategoryBuilding) return kSmallCityRow;
  }
  // Up to the fortress the row is the distance from the capital. Beyond it the added 1 leaves one
  // row out, and the cap puts the last ids together on row 16.
  if (terrainId <= kTerrainFortress) return terrainId - kTerrainCapital;
  // 橋 13, 鉄橋 14, 塹壕 15; 市街地, 道路 and 線路 16.
  return std::min(terrainId - kTerrainCapital + 1, 16);
}

KWTCActionReportPopup::KWTCActionReportPopup(tqCWindow* parentWindow)
    : tqCModalDialog(kPicturePopupTemplate, parentWindow, nullptr) {
  RegisterPicturePopupTemplate();
}

KWTCActionReportPopup::~KWTCActionReportPopup() = default;

// Must run before the first DrawBar, because the clean strip has to be copied while no bar is on
// the picture. Row 3, for example, is cut from y 900 to 1200 of the file.
void KWTCActionReportPopup::LoadPictures(const char* fileName, int row) {
  const int top = row * kReportHeight;
  picture_ = LoadPopupPicturePart(fileName, 0, top, kReportWidth, top + kReportHeight);
  // Without its picture the report still shows its bar, on black.
  if (picture_ == nullptr) picture_ = MakeBlankPicture(kReportWidth, kReportHeight);
  barSheet_ = LoadPopupPicture("jinei_btn.bmp");
  cleanStrip_ = MakeBlankPicture(kReportBarWidth, kReportBarRowHeight);
  cleanStrip_->DrawFrom(0, 0, *picture_, kReportBar.left, kReportBar.top, kReportBar.right, kReportBar.bottom);
}

// The row and the clamped width are kept even when there is no picture, so GetBarRow and
// GetBarWidth still report the last request.
void KWTCActionReportPopup::DrawBar(int row, int width) {
  barRow_ = row;
  barWidth_ = std::clamp(width, 0, kReportBarWidth);
  if (picture_ == nullptr) return;
  // Puts the bare background back first; a bar that gets shorter would otherwise leave its old
  // right end on the picture.
  picture_->DrawFrom(kReportBar.left, kReportBar.top, *cleanStrip_, 0, 0, kReportBarWidth, kReportBarRowHeight);
  if (barSheet_ != nullptr && barWidth_ > 0) {
    const int top = row * kReportBarRowHeight;
    picture_->DrawFrom(kReportBar.left, kReportBar.top, *barSheet_, 0, top, barWidth_, top + kReportBarRowHeight);
  }
  // The new bar is already in the picture, so without a window nothing is left to do. With one,
  // only the bar's rectangle is repainted, and at once, so that each step is seen.
  if (window == nullptr) return;
  InvalidateRect(window, &kReportBar, FALSE);
  UpdateWindow(window);
}

// The field is a flag, not a timer handle: OnMessage acts on a hold tick only while it is set, and
// WM_DESTROY uses it to know what to kill.
void KWTCActionReportPopup::StartHold() {
  holdTimer_ = 1;
  SetTimer(window, kHoldTimer, kReportHoldMs, nullptr);
}

void KWTCActionReportPopup::StartAnimation() {
  animationTimer_ = 1;
  SetTimer(window, kStepTimer, kReportStepMs, nullptr);
}

// Clearing the flag also changes what a click does: from then on it closes the popup instead of
// jumping to the end. KillTimer does not remove a tick already queued, but OnMessage ignores it
// once the flag is 0.
void KWTCActionReportPopup::StopAnimation() {
  if (animationTimer_ == 0) return;
  KillTimer(window, kStepTimer);
  animationTimer_ = 0;
}

// DrawStartState comes first because it sets the values by which StartTimers chooses between
// animating and holding.
int KWTCActionReportPopup::OnInitDialog() {
  DrawStartState();
  PlaceOverParent(*this, kReportWidth, kReportHeight);
  StartTimers();
  return 0;
}

// The result is stored before the window is destroyed: 1 after the hold or a click, 0 when the
// popup is closed by WM_CLOSE.
void KWTCActionReportPopup::End(int value) {
  result = value;
  Destroy();
}

int KWTCActionReportPopup::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_TIMER:
      if (message.wParam == kStepTimer && animationTimer_ != 0) {
        Step(false);
        return 1;
      }
      // A window timer repeats until killed, so it is stopped at its first tick, before the popup
      // ends.
      if (message.wParam == kHoldTimer && holdTimer_ != 0) {
        KillTimer(window, kHoldTimer);
        holdTimer_ = 0;
        End(1);
        return 1;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The first click during the animation jumps to the end value and starts the hold; the next
      // one closes. A click during the hold closes at once.
      if (animationTimer_ != 0) {
        Step(true);
      } else {
        End(1);
      }
      return 1;
    case WM_CLOSE:
      End(0);
      return 1;
    case WM_DESTROY:
      // The popup can end while a timer still runs, by WM_CLOSE during the animation or by a click
      // during the hold, so both are stopped here.
      if (holdTimer_ != 0) KillTimer(window, kHoldTimer);
      if (animationTimer_ != 0) KillTimer(window, kStepTimer);
      holdTimer_ = animationTimer_ = 0;
      return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

// ---- Occupation ----

KWTCOccupationPopup::KWTCOccupationPopup(tqCWindow* parentWindow, const KWTCBuilding& now, const KWTCBuilding& before)
    : KWTCActionReportPopup(parentWindow), before_(before), now_(now) {}

// The maximum belongs to the building's terrain before the action; 0 when that terrain has no
// record, which the callers check before dividing.
int KWTCOccupationPopup::Maximum() const {
  const KWTCTerrain* terrain = TerrainOf(before_.kind);
  return terrain != nullptr ? terrain->occupationValue : 0;
}

void KWTCOccupationPopup::DrawStartState() {
  LoadPictures("occupation.bmp", ReportPictureRow(before_.kind, false));
  gradual_ = IsRuleOn(kRuleOccupationSteps);
  if (gradual_) {
    const int maximum = Maximum();
    // Multiplying before dividing keeps the fraction: 30 of 120 points give 30 * 200 / 120 = 50
    // pixels.
    DrawBar(OwnerBarRow(before_.owner), maximum > 0 ? before_.occupationPoints * kReportBarWidth / maximum : 0);
    return;
  }
  // Taken at once: a full bar in the occupying camp's colour.
  KWTCGameState* game = GetGameState();
  // currentCountry counts from 0, unlike the owner byte with its offset of 1, hence the extra 1 in
  // the row: camp 2 draws row 17. Without a game or progress the bar is neutral.
  const int camp = game != nullptr && game->progress != nullptr ? game->progress->currentCountry : -1;
  DrawBar(camp >= 0 && camp < kCountryCount ? kNeutralBarRow + 1 + camp : kNeutralBarRow, kReportBarWidth);
}

void KWTCOccupationPopup::StartTimers() {
  // Without the gradual rule the full bar is already final, and with equal points there is no
  // distance to step, so only the hold remains.
  if (!gradual_ || before_.occupationPoints == now_.occupationPoints) {
    StartHold();
  } else {
    StartAnimation();
  }
}

// The direction follows from the two values, so points may rise or fall. From 40 to 25, step 10
// shows 30 and step 20 stays at 25.
int KWTCOccupationPopup::CurrentValue() const {
  const int start = before_.occupationPoints, end = now_.occupationPoints;
  return end >= start ? std::min(start + steps_, end) : std::max(start - steps_, end);
}

void KWTCOccupationPopup::Step(bool toEnd) {
  const int distance = std::abs(now_.occupationPoints - before_.occupationPoints);
  // The whole distance as step count makes CurrentValue return the end value at once, so a jump
  // finishes through the same lines as the last ordinary step.
  steps_ = toEnd ? distance : steps_ + 1;
  const int value = CurrentValue();
  const int maximum = Maximum();
  // The bar keeps the former owner's colour to the end, even if the building changes hands.
  DrawBar(OwnerBarRow(before_.owner), maximum > 0 ? value * kReportBarWidth / maximum : 0);
  if (value != now_.occupationPoints) return;
  StopAnimation();
  StartHold();
}

// ---- Durability ----

KWTCDurabilityReportPopup::KWTCDurabilityReportPopup(tqCWindow* parentWindow, const char* fileName, int direction)
    : KWTCActionReportPopup(parentWindow), fileName_(fileName), direction_(direction) {}

// Called from DrawStartState of the derived popups. The percentages must be set before the bar is
// drawn, since CurrentValue reads them; 75 percent becomes 150 pixels.
void KWTCDurabilityReportPopup::Begin(int pictureRow, int barRow, int startPercent, int endPercent) {
  LoadPictures(fileName_, pictureRow);
  // This is the class's own barRow_, apart from the base's private field of the same name; Step
  // draws every later bar with it.
  barRow_ = barRow;
  startPercent_ = startPercent;
  endPercent_ = endPercent;
  DrawBar(barRow_, CurrentValue() * kReportBarWidth / 100);
}

// Truncated percentages can be equal though the durability changed: 500 and 501 of 1000 are both
// 50, so the report only holds.
bool KWTCDurabilityReportPopup::IsStill() const { return NothingToStep(startPercent_, endPercent_, direction_); }

void KWTCDurabilityReportPopup::StartTimers() {
  if (IsStill()) {
    StartHold();
  } else {
    StartAnimation();
  }
}

int KWTCDurabilityReportPopup::CurrentValue() const {
  if (IsStill()) return endPercent_;
  return PercentAtStep(startPercent_, endPercent_, direction_, steps_);
}

// One tick moves one percent. At the end the step timer stops before the hold starts, so the two
// never run together.
void KWTCDurabilityReportPopup::Step(bool toEnd) {
  steps_ = toEnd ? std::abs(endPercent_ - startPercent_) : steps_ + 1;
  const int value = CurrentValue();
  DrawBar(barRow_, value * kReportBarWidth / 100);
  if (value != endPercent_) return;
  StopAnimation();
  StartHold();
}

// The plain popup is the destruction report; the repair and reinforcement popups go through the
// protected constructor to change only the picture file and the direction.
KWTCBuildingWorkPopup::KWTCBuildingWorkPopup(tqCWindow* parentWindow, const KWTCBuilding& now,
                                             const KWTCBuilding& before)
    : KWTCBuildingWorkPopup(parentWindow, now, before, "destruction.bmp", -1) {}

KWTCBuildingWorkPopup::KWTCBuildingWorkPopup(tqCWindow* parentWindow, const KWTCBuilding& now,
                                             const KWTCBuilding& before, const char* fileName, int direction)
    : KWTCDurabilityReportPopup(parentWindow, fileName, direction), before_(before), now_(now) {}

KWTCBuildingRepairPopup::KWTCBuildingRepairPopup(tqCWindow* parentWindow, const KWTCBuilding& now,
                                                 const KWTCBuilding& before)
    : KWTCBuildingWorkPopup(parentWindow, now, before, "repair.bmp", 1) {}

KWTCBuildingReinforcePopup::KWTCBuildingReinforcePopup(tqCWindow* parentWindow, const KWTCBuilding& now,
                                                       const KWTCBuilding& before)
    : KWTCBuildingWorkPopup(parentWindow, now, before, "reinforcement.bmp", 1) {}

void KWTCBuildingWorkPopup::DrawStartState() {
  // Both percentages use the maximum of the terrain before the work, so the start and end of the
  // bar are on one scale.
  const int maximum = MaximumDurability(TerrainOf(before_.kind));
  Begin(ReportPictureRow(before_.kind, true), OwnerBarRow(before_.owner), Percent(before_.durability, maximum),
        Percent(now_.durability, maximum));
}

// The end value comes before the start value, in the same order as now and before in the building
// popups; swapped values would lie against the direction and show no animation.
KWTCBridgeWorkPopup::KWTCBridgeWorkPopup(tqCWindow* parentWindow, int category, int endValue, int startValue)
    : KWTCBridgeWorkPopup(parentWindow, category, endValue, startValue, "destruction.bmp", -1) {}

KWTCBridgeWorkPopup::KWTCBridgeWorkPopup(tqCWindow* parentWindow, int category, int endValue, int startValue,
                                         const char* fileName, int direction)
    : KWTCDurabilityReportPopup(parentWindow, fileName, direction),
      category_(category),
      startValue_(startValue),
      endValue_(endValue) {}

KWTCBridgeRepairPopup::KWTCBridgeRepairPopup(tqCWindow* parentWindow, int category, int endValue, int startValue)
    : KWTCBridgeWorkPopup(parentWindow, category, endValue, startValue, "repair.bmp", 1) {}

KWTCBridgeReinforcePopup::KWTCBridgeReinforcePopup(tqCWindow* parentWindow, int category, int endValue, int startValue)
    : KWTCBridgeWorkPopup(parentWindow, category, endValue, startValue, "reinforcement.bmp", 1) {}

void KWTCBridgeWorkPopup::DrawStartState() {
  // Every category but the iron bridge is treated as a trench. With no building record there is no
  // owner, so the bar uses the neutral row.
  const bool railway = category_ == kCategoryIronBridge;
  const int maximum = MaximumDurability(TerrainOf(railway ? kTerrainIronBridge : kTerrainTrench));
  Begin(railway ? kIronBridgeRow : kTrenchRow, kNeutralBarRow, Percent(startValue_, maximum),
        Percent(endValue_, maximum));
}
