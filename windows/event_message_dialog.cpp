// The event message popup: the kind's two lines (and a troop's icon) drawn into event_s.bmp, a timer that
// ends it after three seconds, and a click that ends it at once.
#include "windows/event_message_dialog.h"

#include <cstdio>
#include <string>

#include "lib/error.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/troops/troop_record.h"
#include "platform/message_queue.h"
#include "platform/window_input.h"
#include "windows/picture_popup.h"

namespace {

// Draws the whole message once into a picture when the popup opens and afterwards answers paint
// requests from that picture, so later changes in the game do not alter it. The kind selects the
// lines and decides what first and second mean: a country and a troop index, or two countries.
// Timer, click and close box all finish through End, which sets the modal result before the window
// goes.
constexpr UINT_PTR kCloseTimer = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct KWTCEventLines {
  int kind;
  const char* text;  // the first line; for the camp kind a format with the entering camp's name
  RECT first;
  RECT second;
};

constexpr RECT kNarrowSecond{48, 29, 272, 43};
constexpr RECT kWideFirst{46, 14, 286, 28};
constexpr RECT kWideSecond{46, 29, 272, 43};

const KWTCEventLines kEventLines[] = {
    {kEventMessageCrash, "燃料切れで墜落しました。", {48, 14, 216, 28}, kNarrowSecond},
    {kEventMessageArrived, "増援部隊が到着しました。", {48, 14, 258, 28}, kNarrowSecond},
    {kEventMessageFriendlyFire, "誤射が発生しました。", kWideFirst, kWideSecond},
    {kEventMessageMet, "敵部隊に遭遇しました。", kWideFirst, kWideSecond},
    {kEventMessageIntercepted, "敵部隊の迎撃に遇いました。", kWideFirst, kWideSecond},
    {kEventMessageMarchFailed, "自動行軍で移動できませんでした。", kWideFirst, kWideSecond},
    {kEventMessageTargetLost, "オート追尾目標部隊を見失いました。", kWideFirst, kWideSecond},
    {kEventMessageTerritoryEntered, "%s陣営が", {12, 14, 272, 28}, {12, 29, 272, 43}},
    {kEventMessageSweptAway, "濁流に流され全滅しました。", kWideFirst, kWideSecond},
};

// An unlisted kind gives null. DrawMessage then writes nothing, but the popup still opens and
// closes by its timer.
const KWTCEventLines* FindLines(int kind) {
  for (const KWTCEventLines& lines : kEventLines) {
    if (lines.kind == kind) return &lines;
  }
  return nullptr;
}

// A country outside the table gives an empty name, so the sentence is still printed, without the
// name.
const char* CountryName(const KWTCGameState& game, int country) {
  return country >= 0 && country < kCountryCount ? game.GetCountry(country).name : "";
}

}  // namespace

KWTCEventMessageDialog::KWTCEventMessageDialog(tqCWindow* parentWindow, int eventKind, int firstValue, int secondValue)
    : tqCModalDialog(kPicturePopupTemplate, parentWindow, nullptr),
      kind(eventKind),
      first(firstValue),
      second(secondValue) {
  RegisterPicturePopupTemplate();
  picture_ = LoadPopupPicture("event_s.bmp");
}

KWTCEventMessageDialog::~KWTCEventMessageDialog() = default;

int KWTCEventMessageDialog::OnInitDialog() {
  // Without its picture the popup still shows its lines, on black.
  if (picture_ == nullptr) picture_ = MakeBlankPicture(kEventMessageWidth, kEventMessageHeight);
  DrawMessage();
  PlaceOverParent(*this, kEventMessageWidth, kEventMessageHeight);
  SetTimer(window, kCloseTimer, kEventMessageCloseMs, nullptr);
  return 0;
}

void KWTCEventMessageDialog::DrawMessage() {
  KWTCGameState* game = GetGameState();
  const KWTCEventLines* lines = FindLines(kind);
  if (game == nullptr || lines == nullptr) return;
  KWTCPictureCanvas canvas(*picture_, game->fonts[kFont14].GetFont(), kWhite);
  // Here the table text is a format, filled with the first country's name; the second line names
  // the country whose land was entered.
  if (kind == kEventMessageTerritoryEntered) {
    char text[96];
    std::snprintf(text, sizeof text, lines->text, CountryName(*game, first));
    canvas.Text(lines->first, text);
    std::snprintf(text, sizeof text, "%s陣営領に進入しました。", CountryName(*game, second));
    canvas.Text(lines->second, text);
    return;
  }
  const KWTCTroopRecord* troop = game->FindTroopRecord(first, second);
  // The icon needs a country index below kCountryCount, while the second line needs just the troop
  // record.
  if (troop != nullptr && first < kCountryCount) {
    try {
      game->DrawUnit32(canvas.Handle(), 12, 12, first, troop->weapon, 1);
    } catch (tqCError* error) {
      // A unit picture that cannot be read leaves the icon out; the lines still show.
      delete error;
    }
  }
  // The first line appears even when the troop can no longer be found; its name is then left out.
  canvas.Text(lines->first, lines->text);
  if (troop != nullptr) canvas.Text(lines->second, troop->GetName().c_str());
}

void KWTCEventMessageDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCEventMessageDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_TIMER:
      // Other timers are left unhandled. The player's click gives the same result 1 as this
      // timeout, the close box 0.
      if (message.wParam != kCloseTimer) return 0;
      KillTimer(window, kCloseTimer);
      End(1);
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      End(1);
      return 1;
    case WM_CLOSE:
      End(0);
      return 1;
    case WM_DESTROY:
      // After a click or the close box the timer is still pending, so it is stopped here as well.
      KillTimer(window, kCloseTimer);
      return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, picture_.get());
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
