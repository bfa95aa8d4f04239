// The income report: its face on income.bmp with the four figures right-aligned at x 208, the OK button,
// dragging by any point and the ways it closes.
#include "windows/income_dialog.h"

#include <cstdio>

#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/turns/game_progress.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/region.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

// Draws the four income figures straight into the loaded picture and then paints the window from
// that picture alone. The constructor loads the face, OnInitDialog writes the figures on it,
// places the window and adds the button. The figures are therefore those of the moment of opening
// and do not follow later changes. Button commands and window messages both end in Close, which
// sets the result and destroys the window.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kOkX = 112;
constexpr int kOkY = 126;

// The rectangles of the four lines: money income, money, fuel income, fuel.
constexpr RECT kLines[4] = {{160, 16, 208, 32}, {112, 44, 208, 60}, {160, 72, 208, 88}, {112, 100, 208, 116}};
// The large characters keep the right and bottom edges of kLines; the boxes grow to the left and
// upwards, from 16 to 20 pixels in height.
constexpr RECT kBigLines[4] = {{148, 12, 208, 32}, {88, 40, 208, 60}, {148, 68, 208, 88}, {88, 96, 208, 116}};

}  // namespace

KWTCIncomeDialog::KWTCIncomeDialog(tqCWindow* parentWindow)
    : tqCModalDialog(kPicturePopupTemplate, parentWindow, nullptr) {
  RegisterPicturePopupTemplate();
  picture_ = LoadPopupPicturePart("income.bmp", 0, 0, kIncomePictureWidth, kIncomePictureHeight);
}

KWTCIncomeDialog::~KWTCIncomeDialog() = default;

int KWTCIncomeDialog::OnInitDialog() {
  // Without its picture the report still shows its figures, on black.
  if (picture_ == nullptr) picture_ = MakeBlankPicture(kIncomePictureWidth, kIncomePictureHeight);
  // Needs picture_ to be set, which the blank replacement above ensures when loading failed.
  DrawFigures();
  PlaceOverParent(*this, kIncomeClientWidth, kIncomeClientHeight);
  new KWTCIncomeButton(this, 0, kIncomeButtonOk, kOkX, kOkY);
  return 1;
}

// The figures become part of the picture, so this runs once per opening. If the game, its progress
// or the current country is absent, the face is left without figures.
void KWTCIncomeDialog::DrawFigures() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || game->progress == nullptr) return;
  const KWTCCountry* country = game->FindCountry(game->progress->currentCountry);
  if (country == nullptr) return;
  const bool big = game->options.charSizeBig != 0;
  // The order must match the rows of kLines and kBigLines.
  const std::int32_t figures[4] = {game->lastIncome.money, country->money, game->lastIncome.fuel, country->fuel};
  KWTCPictureCanvas canvas(*picture_, game->fonts[big ? kFont20 : kFont16].GetFont(), kWhite);
  for (int line = 0; line < 4; ++line) {
    // Sixteen bytes hold the longest 32-bit value, -2147483648, with its sign and NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", figures[line]);
    RECT area = big ? kBigLines[line] : kLines[line];
    DrawTextA(canvas.Handle(), text, -1, &area, DT_RIGHT | DT_NOPREFIX);
  }
}

void KWTCIncomeDialog::Close(int value) {
  result = value;
  Destroy();
}

int KWTCIncomeDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    case WM_NCHITTEST:
      // Dragged by any point of its face.
      message.result = HTCAPTION;
      return 1;
    case WM_MOVING:
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    // Since WM_NCHITTEST reports the face as caption, a right press there arrives as the
    // non-client message; both forms are accepted.
    case WM_NCRBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
      Close(0);
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

int KWTCIncomeDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case IDOK:
    case kIncomeButtonOk:
      Close(1);
      return 1;
    // Escape arrives as IDCANCEL and gives the same result as the close box.
    case IDCANCEL:
      Close(0);
      return 1;
    default:
      return 0;
  }
}
