// The camp information window: each row drawn into the working copy of jinei.bmp from the camp record and
// the game's counts, in the columns of the chosen character size.
#include "windows/country_info_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/weapons/product_type.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "windows/info_window_frame.h"
#include "windows/picture_popup.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(160, 160, 160);
// The key colour of the transparent copies: where list_btn.bmp has magenta, the row's own
// background stays visible.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kRowLeft = 6;
constexpr int kRowHeadWidth = 207;
constexpr int kRowHeadHeight = 28;
constexpr int kMarkSize = 20;
// Two more than kMarkSize, so neighbouring alliance marks stand two pixels apart.
constexpr int kAllianceStep = 22;

struct Column {
  // Two left edges are kept because the width follows the font. kMoney runs from 220 to 350 with
  // big characters (13 * 10) and from 233 to 337 with small ones (13 * 8), so its middle stays at
  // 285. A change to one edge or to the width needs the other edge worked out again.
  int bigLeft, left;
  int widthHalves;  // the width in half character heights
  bool centred;
};
constexpr Column kName{31, 31, 18, false};
constexpr Column kMoney{220, 233, 13, true};
constexpr Column kFuel{358, 371, 13, true};
constexpr Column kMoneyIncome{497, 503, 6, true};
constexpr Column kFuelIncome{567, 573, 6, true};
constexpr Column kBuildings{640, 643, 3, true};
constexpr Column kTroops{686, 689, 3, true};
constexpr Column kProductType{729, 741, 12, false};

}  // namespace

KWTCCountryInfoWindow::KWTCCountryInfoWindow(tqCWindow* parentWindow)
    : tqCWindow(KWTC_COUNTRYINFOWINDOW_CNAME, parentWindow, 0) {
  // The pictures must be loaded before Create, which draws the rows at once; without picture_
  // DrawRows would return and the window would open with no rows.
  picture_ = LoadPopupPicture("jinei.bmp");
  clean_ = LoadPopupPicture("jinei.bmp");
  marks_ = LoadPopupPicture("list_btn.bmp");
  Create();
}

KWTCCountryInfoWindow::~KWTCCountryInfoWindow() = default;

bool KWTCCountryInfoWindow::Create() {
  // A second call leaves the existing window as it is.
  if (window != nullptr) return true;
  PrepareInfoWindow(*this, "陣営情報");
  if (!tqCWindow::Create()) return false;
  PlaceInfoWindow(*this, kClientWidth, kClientHeight);
  // The rows go into the picture before the window is shown, so the first paint already finds them
  // there.
  DrawRows();
  ShowInfoWindow(*this);
  return true;
}

void KWTCCountryInfoWindow::DrawRows() {
  const KWTCGameState* game = GetGameState();
  // DrawRow and the methods below it dereference both pointers without testing them again, so this
  // check has to stay ahead of them.
  if (picture_ == nullptr || game == nullptr) return;
  DisplayReadScope reading;
  for (int camp = 0; camp < kCountryCount; ++camp) {
    // The row of an absent camp is skipped, not erased: it keeps whatever picture_ holds there.
    if (game->countries[camp].participation != kCountryAbsent) DrawRow(camp);
  }
}

void KWTCCountryInfoWindow::DrawRow(int camp) {
  const KWTCGameState& game = *GetGameState();
  const KWTCCountry& country = game.countries[camp];
  // Rows are placed by camp number, not packed: camp 3 stands at 38 + 32 * 3 = 134 even when camp
  // 2 is absent.
  const int top = kFirstRowTop + kRowHeight * camp;
  const bool inPlay = country.inPlayState == 1;
  // Wipes the last drawing from the row by copying the same area out of the untouched picture. The
  // marks are copied with magenta left out, so an earlier mark would otherwise show through around
  // a new one.
  if (clean_ != nullptr) picture_->DrawFrom(kRowLeft, top, *clean_, kRowLeft, top, kClientWidth, top + kRowHeight);
  if (marks_ != nullptr) {
    picture_->DrawFromTransparent(kRowLeft, top, *marks_, 0, kRowHeadHeight * camp, kRowHeadWidth,
                                  kRowHeadHeight * (camp + 1), kMagenta);
    // The state mark comes from a grid of 20-pixel cells: the column tells a user's camp (226)
    // from the others (246), the row a camp in play (20) from one that is out (40). The cells at
    // height 0 are the alliance marks.
    const int markX = country.participation == kCountryUserPlayed ? 226 : 246;
    const int markY = inPlay ? 20 : 40;
    picture_->DrawFromTransparent(9, top + 4, *marks_, markX, markY, markX + kMarkSize, markY + kMarkSize, kMagenta);
  }

  DrawTexts(camp, game.options.charSizeBig != 0, inPlay);
  if (marks_ != nullptr) DrawAllianceMarks(camp, top);
}

void KWTCCountryInfoWindow::DrawTexts(int camp, bool big, bool inPlay) {
  const KWTCGameState& game = *GetGameState();
  const KWTCCountry& country = game.countries[camp];
  const int top = kFirstRowTop + kRowHeight * camp;
  const int h = big ? 20 : 16;
  // The row is 32 pixels high, so the smaller font starts two pixels lower to keep both sizes
  // centred: 4 + 20 / 2 and 6 + 16 / 2 both give 14.
  const int textTop = top + (big ? 4 : 6);
  // The canvas holds the picture while it lives: the marks are drawn after it has gone.
  KWTCPictureCanvas canvas(*picture_, game.fonts[big ? kFont20 : kFont16].GetFont(), inPlay ? kWhite : kGrey);
  auto put = [&](const Column& column, const std::string& text) {
    const int left = big ? column.bigLeft : column.left;
    // A half character is h / 2 pixels wide, 10 or 8. DrawTextA clips at this rectangle, so a text
    // that is too long is cut off instead of running into the next column.
    RECT area{left, textTop, left + column.widthHalves * (h / 2), textTop + h};
    DrawTextA(canvas.Handle(), text.c_str(), -1, &area,
              (column.centred ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
  };
  char text[48];
  // The length is bounded by the array, so a name that fills it without a closing zero is still
  // read correctly.
  put(kName, std::string(country.name, strnlen(country.name, sizeof country.name)));
  // Padding both numbers to six places gives 13 characters, the column's width in halves, and
  // keeps the slash in the middle: 500 of 9000 becomes three spaces, 500, the slash, 9000 and two
  // spaces.
  std::snprintf(text, sizeof text, "%6d/%-6d", country.money, country.moneyCap);
  put(kMoney, text);
  std::snprintf(text, sizeof text, "%6d/%-6d", country.fuel, country.fuelCap);
  put(kFuel, text);
  std::snprintf(text, sizeof text, "%6d", game.SumBuildingMoneyIncome(camp));
  put(kMoneyIncome, text);
  std::snprintf(text, sizeof text, "%6d", game.SumBuildingFuelIncome(camp));
  put(kFuelIncome, text);
  std::snprintf(text, sizeof text, "%3d", game.CountOwnedBuildings(camp));
  put(kBuildings, text);
  std::snprintf(text, sizeof text, "%3d", game.CountTroops(camp));
  put(kTroops, text);
  // A map may name a production type that was not read: the column stays empty.
  const KWTCProductType* type = game.FindProductType(country.productionType);
  put(kProductType, type != nullptr ? std::string(type->name, strnlen(type->name, sizeof type->name)) : "");
}

void KWTCCountryInfoWindow::DrawAllianceMarks(int camp, int top) {
  const KWTCGameState& game = *GetGameState();
  // Counting and drawing share this test; if they differed, the start worked out from the count
  // would not suit the marks drawn.
  auto allied = [&](int other) {
    return other != camp && game.countries[other].participation != kCountryAbsent && game.IsAllied(camp, other);
  };
  int marks = 0;
  for (int other = 0; other < kCountryCount; ++other) marks += allied(other) ? 1 : 0;
  // Two allies give (130 - 40) / 2 + 860 = 905, so their marks stand at 905 and 927.
  int x = FirstAllianceMarkX(marks);
  for (int other = 0; other < kCountryCount; ++other) {
    if (!allied(other)) continue;
    // The ally's camp number picks the cell, so camp 2 is found at 226 + 40 = 266 whatever its
    // place in the row.
    const int cell = 226 + kMarkSize * other;
    picture_->DrawFromTransparent(x, top + 4, *marks_, cell, 0, cell + kMarkSize, kMarkSize, kMagenta);
    x += kAllianceStep;
  }
}

void KWTCCountryInfoWindow::Repaint() {
  InvalidateRect(window, nullptr, TRUE);
  // Has the window painted now instead of when its message queue runs empty.
  UpdateWindow(window);
}

int KWTCCountryInfoWindow::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case kInfoWindowRefresh:
      DrawRows();
      Repaint();
      return 1;
    // Reading the picture again also removes the rows of camps that are absent from the new game,
    // since DrawRows does not touch those. If the file cannot be loaded, the old copy stays in
    // use.
    case kInfoWindowReset:
      // A new game may come with other pictures: the working copy is read again.
      if (auto reloaded = LoadPopupPicture("jinei.bmp")) picture_ = std::move(reloaded);
      DrawRows();
      Repaint();
      return 1;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    default:
      return HandleInfoWindowFrame(*this, message, kCloseMessage) ? 1 : 0;
  }
}

int KWTCCountryInfoWindow::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  // Enter and Escape do not close the window.
  return commandId == IDOK || commandId == IDCANCEL ? 1 : 0;
}
