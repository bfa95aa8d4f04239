// The battle results window: the viewing camp's totals from the camp record, the map and its buildings,
// written over a clean copy of senka.bmp on every refresh.
#include "windows/results_window.h"

#include <cstdio>

#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/turns/game_progress.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_paint.h"
#include "windows/info_window_frame.h"
#include "windows/picture_popup.h"

namespace {

// Shows fifteen battle figures by drawing them into an off-screen picture that answers every
// paint. The constructor loads the same face twice: clean_ stays untouched, while picture_ is
// overwritten from it and then gets the numbers. DrawNumbers takes the figures from Values and
// their text from FormatResultsNumber. A refresh or reset message runs DrawNumbers again and
// repaints at once, whereas a plain paint only shows what was last drawn.
constexpr std::int64_t kLargestShown = 99999999;
// Without its picture the window still shows its numbers, on the window's light grey.
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

std::unique_ptr<tqCBitmap> LoadFace() {
  std::unique_ptr<tqCBitmap> face = LoadPopupPicture("senka.bmp");
  if (face != nullptr) return face;
  face = MakeBlankPicture(KWTCSenkaInfoWindow::kClientWidth, KWTCSenkaInfoWindow::kClientHeight);
  tqCMemoryDC dc(nullptr);
  HGDIOBJ old = SelectObject(dc, *face);
  dc.FillRect(0, 0, KWTCSenkaInfoWindow::kClientWidth, KWTCSenkaInfoWindow::kClientHeight, kLightGrey);
  // The bitmap is taken out of the DC before it is handed to the caller, as a bitmap can be
  // selected into only one DC at a time.
  SelectObject(dc, old);
  return face;
}

}  // namespace

std::string FormatResultsNumber(std::int64_t value) {
  if (value < 0) return "--------";
  char text[16];
  // The limit is applied before the cast, since a 64-bit total may not fit an int. 1234 gives four
  // spaces and "1234"; 100000000 gives "99999999".
  std::snprintf(text, sizeof text, "%8d", static_cast<int>(value >= 100000000 ? kLargestShown : value));
  return text;
}

KWTCSenkaInfoWindow::KWTCSenkaInfoWindow(tqCWindow* parentWindow)
    : tqCWindow(KWTC_SENKAINFOWINDOW_CNAME, parentWindow, 0) {
  // Both faces must exist before Create, because it calls DrawNumbers, which does nothing while
  // either is null.
  picture_ = LoadFace();
  clean_ = LoadFace();
  Create();
}

KWTCSenkaInfoWindow::~KWTCSenkaInfoWindow() = default;

bool KWTCSenkaInfoWindow::Create() {
  if (window != nullptr) return true;
  PrepareInfoWindow(*this, "戦果表");
  if (!tqCWindow::Create()) return false;
  PlaceInfoWindow(*this, kClientWidth, kClientHeight);
  // Drawn before the window is shown, so its first paint already has the numbers.
  DrawNumbers();
  ShowInfoWindow(*this);
  return true;
}

// On false the array is left unwritten, so the caller must not read it.
bool KWTCSenkaInfoWindow::Values(std::int64_t (&values)[kRowCount]) {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr || game->progress == nullptr) return false;
  const int camp = game->GetPlayerCountry();
  if (camp < 0 || camp >= kCountryCount) return false;
  const KWTCCountry& country = game->countries[camp];
  std::int64_t buildings = 0;
  std::int64_t notOnItsSide = 0;
  for (const KWTCBuilding& building : game->buildings) {
    ++buildings;
    // The owner is stored as country + 1 and 0 means none, so owner 3 is tested as country 2. The
    // zero test must come first to keep -1 out of IsAllied.
    if (building.owner == 0 || !game->IsAllied(building.owner - 1, camp)) ++notOnItsSide;
  }
  // The 64-bit totals are kept far below the sign bit by the game; a stray high value still shows as
  // "--------" or at the top, never as a wrapped number.
  auto total = [](std::uint64_t value) {
    return value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value);
  };
  const std::int64_t lastTurn = game->mapHeader.turnCount;
  const std::int64_t turn = game->progress->turn;
  // The order must match kRows. The values come in threes, the third being the first minus the
  // second; more spent than earned gives a negative, shown as dashes. The clamped totals are never
  // negative, so subtracting them cannot overflow.
  const std::int64_t set[kRowCount] = {
      lastTurn,
      turn,
      lastTurn - turn,
      total(country.moneyEarned),
      total(country.moneySpent),
      total(country.moneyEarned) - total(country.moneySpent),
      total(country.fuelEarned),
      total(country.fuelSpent),
      total(country.fuelEarned) - total(country.fuelSpent),
      country.unitsFielded,
      country.unitsLost,
      static_cast<std::int64_t>(country.unitsFielded) - country.unitsLost,
      buildings,
      notOnItsSide,
      buildings - notOnItsSide,
  };
  for (int row = 0; row < kRowCount; ++row) values[row] = set[row];
  return true;
}

void KWTCSenkaInfoWindow::DrawNumbers() {
  if (picture_ == nullptr || clean_ == nullptr) return;
  // Wipes the previous numbers, which would otherwise show through the new ones. It runs before
  // the game is checked, so without a game or a viewed camp the face is left bare.
  picture_->DrawFrom(0, 0, *clean_, 0, 0, kClientWidth, kClientHeight);
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  // Stays in force until the function returns, covering both the reading of the values and the
  // drawing.
  DisplayReadScope reading;
  std::int64_t values[kRowCount];
  if (!Values(values)) return;
  const bool big = game->options.charSizeBig != 0;
  KWTCPictureCanvas canvas(*picture_, game->fonts[big ? kFont20 : kFont16].GetFont(), RGB(0, 0, 0));
  for (int row = 0; row < kRowCount; ++row) {
    const int top = kRows[row];
    // Both sizes end at x 224 and leave eight characters 10 or 8 pixels each. The smaller text is
    // centred in the same 20 pixels: for the row at 34 it takes 36 to 52.
    const RECT area = big ? RECT{144, top, 224, top + 20} : RECT{160, top + 2, 224, top + 18};
    canvas.Text(area, FormatResultsNumber(values[row]).c_str());
  }
}

int KWTCSenkaInfoWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case kInfoWindowRefresh:
    case kInfoWindowReset:
      DrawNumbers();
      InvalidateRect(window, nullptr, TRUE);
      // Sends WM_PAINT straight away, which comes back to this method and is answered from the new
      // picture.
      UpdateWindow(window);
      return 1;
    case WM_PAINT:
    case WM_ERASEBKGND:
      // Erasing is answered from the picture too, so no background colour is painted between the
      // two.
      return AnswerFromPicture(window, message, picture_.get());
    default:
      return HandleInfoWindowFrame(*this, message, kCloseMessage) ? 1 : 0;
  }
}
