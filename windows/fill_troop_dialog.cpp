// The replenishment dialog: the troop and its machines drawn on filltroop.bmp, the three choice buttons as a
// radio group, the preview of strengths, cost and money left, and the answers written into the request.
#include "windows/fill_troop_dialog.h"

#include <algorithm>
#include <cstdio>

#include "lib/dc.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/troop.h"
#include "model/turns/turn_phases.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/income_dialog.h"
#include "windows/picture_popup.h"

namespace {

// Lets the player choose how a troop is replenished and shows the outcome before it is confirmed.
// The constructor preselects in the request whatever is on offer, and OnInitDialog creates the
// buttons and draws both areas into background_, from which painting is answered. A choice button
// goes through OnCommand to Choose, which sets the request's two accepted flags and then redraws
// the figures from GetPreview and the buttons. Those flags are the one record of the choice, so
// preview, pressed button and final answer agree. The troop and the country's money are only read
// here.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kIconSize = 16;
// The lower area wiped before it is redrawn: to x 368, so that the big font's strengths of the fifth column
// (which end there) leave nothing behind.
constexpr RECT kLowerArea{68, 176, 368, 252};

// cell is both the index into choiceButtons_ and the number handed to the button, so it must stay
// within 0 to 2.
struct KWTCChoicePlace {
  int cell, id, x, y;
};
constexpr KWTCChoicePlace kChoices[] = {
    {0, kFillTroopButtonRestore, 32, 142},
    {1, kFillTroopButtonAdd, 152, 142},
    {2, kFillTroopButtonBoth, 272, 142},
};

// The text metrics of the font in use: c the character size, f and l the small font's extra top offsets.
struct KWTCTextMetrics {
  bool big;
  int c, f, l;
};
// The offsets make up for the small font's 4 missing pixels: l of 2 centres a 16 pixel line in the
// big font's 20 pixel row, while f of 4 lets the name lines end at the same bottom, as in 12 + 4 +
// 16 = 12 + 20 = 32.
KWTCTextMetrics MetricsOf(const KWTCGameState& game) {
  const bool big = game.options.charSizeBig != 0;
  return {big, big ? 20 : 16, big ? 0 : 4, big ? 0 : 2};
}

// A machine's icon and strength at grid place i of the grid whose icons start at y iconTop.
void DrawMachine(KWTCPictureCanvas& canvas, const KWTCGameState& game, int iconColumn, int country, int i, int strength,
                 int iconTop, int textTop, const KWTCTextMetrics& m) {
  // Five machines to a row, 56 pixels apart, with rows 28 pixels apart. Place 7 gives dx 112 and
  // dy 28, so its icon starts at x 216. Without the category bitmap the strength is still written.
  const int dx = 56 * (i % 5);
  const int dy = 28 * (i / 5);
  if (const tqCBitmap* category = game.bitmaps[kBitmapCategory].get()) {
    const int sx = kIconSize * iconColumn;
    // The row is one below the country number: country 0 takes its icon from y 16 to 32.
    const int sy = kIconSize * (country + 1);
    tqCDC(canvas.Handle())
        .DrawBitmapTransparent(104 + dx, iconTop + dy, *category, sx, sy, sx + kIconSize, sy + kIconSize,
                               kTransparentKey);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%2d", strength);
  canvas.Text(RECT{124 + dx, textTop + m.l + dy, 124 + m.c + dx, textTop + m.l + m.c + dy}, text);
}

}  // namespace

KWTCFillTroopDialog::KWTCFillTroopDialog(tqCWindow* parentWindow, KWTCFillTroopRequest* request)
    : tqCModalDialog(kPicturePopupTemplate, parentWindow, nullptr), request_(request) {
  RegisterPicturePopupTemplate();
  if (request_ != nullptr) {
    // Everything available starts chosen.
    request_->refillAccepted = request_->machines > 0 ? 1 : 0;
    request_->repairAccepted = request_->points > 0 ? 1 : 0;
  }
  // The same picture is loaded twice because background_ is drawn on, while clean_ stays untouched
  // as the source for wiping the lower area.
  background_ = LoadPopupPicturePart("filltroop.bmp", 0, 0, kFillTroopClientWidth, kFillTroopClientHeight);
  clean_ = LoadPopupPicturePart("filltroop.bmp", 0, 0, kFillTroopClientWidth, kFillTroopClientHeight);
}

KWTCFillTroopDialog::~KWTCFillTroopDialog() = default;

int KWTCFillTroopDialog::OnInitDialog() {
  // Without its picture the dialog still shows its figures, on black.
  if (background_ == nullptr || clean_ == nullptr) {
    // Both are replaced even if just one failed to load, so a wipe never copies from a picture
    // other than the one drawn on.
    background_ = MakeBlankPicture(kFillTroopClientWidth, kFillTroopClientHeight);
    clean_ = MakeBlankPicture(kFillTroopClientWidth, kFillTroopClientHeight);
  }
  PlaceWindow();
  for (const KWTCChoicePlace& place : kChoices) {
    choiceButtons_[place.cell] = new KWTCFillTroopButton96x28(this, place.cell, place.id, place.x, place.y);
  }
  new KWTCFillTroopButton128x36(this, 0, kFillTroopButtonOk, 48, 274);
  new KWTCFillTroopButton128x36(this, 1, kFillTroopButtonCancel, 224, 274);
  // These are the constructor's tests for preselection, so a preselected choice always has its
  // button enabled. Both needs points and machines together.
  const bool restorable = request_ != nullptr && request_->points > 0;
  const bool addable = request_ != nullptr && request_->machines > 0;
  EnableWindow(GetDlgItem(window, kFillTroopButtonRestore), restorable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window, kFillTroopButtonAdd), addable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window, kFillTroopButtonBoth), restorable && addable ? TRUE : FALSE);
  DrawUpperArea();
  DrawLowerArea();
  // Needs the buttons created above; it shows the constructor's preselection as the pressed
  // button.
  UpdateChoiceButtons();
  return 1;
}

// A missing, hidden or minimised parent gives no useful position, so the dialog is then centred in
// the work area. With a work area from 0 to 1920 the left edge is (1920 - 400) / 2 = 760.
void KWTCFillTroopDialog::PlaceWindow() {
  HWND owner = parent != nullptr ? parent->window : nullptr;
  if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) {
    PlaceOverParent(*this, kFillTroopClientWidth, kFillTroopClientHeight);
    return;
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  MoveInWorkArea((work.left + work.right - kFillTroopClientWidth) / 2,
                 (work.top + work.bottom - kFillTroopClientHeight) / 2, kFillTroopClientWidth, kFillTroopClientHeight,
                 FALSE, kFitWholeWindow);
}

// Drawn once, at the start: the choice changes nothing here, and the wipe of the lower area begins
// at y 176, below both machine rows.
void KWTCFillTroopDialog::DrawUpperArea() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || request_ == nullptr) return;
  const KWTCTroop* troop = game->FindTroop(request_->country, request_->troop);
  if (troop == nullptr) return;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(game);
  const KWTCTextMetrics m = MetricsOf(*game);
  KWTCPictureCanvas canvas(*background_, game->fonts[m.big ? kFont20 : kFont16].GetFont(), kWhite);
  canvas.Text(RECT{68, 12 + m.f, 16 * m.c + 68, 32}, troop->GetName().c_str());
  char weaponName[sizeof weapon.name + 1] = {};
  const bool named = weapon.name[0] != '\0';
  // The precision stops the read at the end of the field, so a name that fills it without a
  // terminating zero is not read past. An empty first name falls back to the second, cut to the
  // buffer if longer.
  std::snprintf(weaponName, sizeof weaponName, "%.*s",
                static_cast<int>(named ? sizeof weapon.name : sizeof weapon.secondName),
                named ? weapon.name : weapon.secondName);
  canvas.Text(RECT{68, 40 + m.f, 16 * m.c + 68, 60}, weaponName);
  char text[16];
  std::snprintf(text, sizeof text, "%2d", troop->CountUnits());
  canvas.Text(RECT{68, 70 + m.l, 68 + m.c, 70 + m.l + m.c}, text);
  const int icon = weapon.GetIconIndex(game);
  // Counts only live machines, so a lost one leaves no gap: strengths 10, 0, 7 take places 0 and
  // 1.
  int place = 0;
  for (std::uint8_t strength : troop->strengths) {
    if (strength == 0) continue;
    DrawMachine(canvas, *game, icon, request_->country, place++, strength, 72, 70, m);
  }
}

// Works the result out afresh from the troop, the country and the request's flags and changes none
// of them. If one of these is not found, the preview stays all zero.
KWTCFillTroopPreview KWTCFillTroopDialog::GetPreview() const {
  KWTCFillTroopPreview preview;
  const KWTCGameState* game = GetGameState();
  if (game == nullptr || request_ == nullptr) return preview;
  const KWTCTroop* troop = game->FindTroop(request_->country, request_->troop);
  const KWTCCountry* country = game->FindCountry(request_->country);
  if (troop == nullptr || country == nullptr) return preview;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(game);
  const std::int64_t price = WeaponCost(weapon, 1, weapon.machines);
  const int full = weapon.strength;
  const std::int64_t money = country->money;

  // Restoring: the pool goes to the damaged machines in their order.
  const bool restore = request_->repairAccepted != 0;
  // With full strength 10, machines at 6 and 8 and 5 points, the first takes 4 and reaches 10, and
  // the second takes the last point and reaches 9. A machine at or above full strength takes
  // nothing.
  int pool = restore ? std::max(request_->points, 0) : 0;
  for (std::uint8_t strength : troop->strengths) {
    if (strength == 0) continue;
    int now = strength;
    if (now < full) {
      const int taken = std::min(full - now, pool);
      now += taken;
      pool -= taken;
    }
    preview.strengths[preview.machines++] = static_cast<std::uint8_t>(now);
  }
  // A weapon without strength per machine has nothing to restore and costs nothing for it.
  std::int64_t cost = restore && full > 0 ? price * std::max(request_->points, 0) / full : 0;

  // Adding: as many of the offered machines as the money left after restoring pays for, never fewer than none.
  if (request_->refillAccepted != 0) {
    std::int64_t add = std::max(request_->machines, 0);
    // With money 1000, restoring at 150, price 300 and 4 machines offered, 1200 exceeds the 850
    // left, so 850 / 300 = 2 are added, the cost becomes 750 and 250 remains. The price test
    // avoids a division by zero for a free weapon.
    if (money - cost < add * price) add = price > 0 ? std::max<std::int64_t>((money - cost) / price, 0) : add;
    // The free places are counted after the live machines have been copied, and the cost below
    // covers only the machines that fit.
    add = std::min<std::int64_t>(add, kMaxMachines - preview.machines);
    for (int j = 0; j < add; ++j) preview.strengths[preview.machines++] = static_cast<std::uint8_t>(full);
    cost += add * price;
  }
  preview.cost = cost;
  preview.moneyLeft = money - cost;
  return preview;
}

void KWTCFillTroopDialog::DrawLowerArea() {
  KWTCGameState* game = GetGameState();
  if (game == nullptr || request_ == nullptr) return;
  const KWTCTroop* troop = game->FindTroop(request_->country, request_->troop);
  if (troop == nullptr) return;
  {
    // GDI lets a bitmap be selected into only one device context at a time, so the old one is put
    // back and this context ends with the block before the canvas opens on background_.
    tqCMemoryDC dc(nullptr);
    HGDIOBJ old = SelectObject(dc, *background_);
    dc.DrawBitmap(kLowerArea.left, kLowerArea.top, *clean_, kLowerArea.left, kLowerArea.top, kLowerArea.right,
                  kLowerArea.bottom);
    SelectObject(dc, old);
  }
  const KWTCFillTroopPreview preview = GetPreview();
  const KWTCTextMetrics m = MetricsOf(*game);
  KWTCPictureCanvas canvas(*background_, game->fonts[m.big ? kFont20 : kFont16].GetFont(), kWhite);
  const int icon = troop->GetWeaponRecord(game).GetIconIndex(game);
  // The preview has no empty slots, so its index serves directly as the grid place.
  for (int i = 0; i < preview.machines; ++i) {
    DrawMachine(canvas, *game, icon, request_->country, i, preview.strengths[i], 180, 178, m);
  }
  char text[24];
  std::snprintf(text, sizeof text, "%2d", preview.machines);
  canvas.Text(RECT{68, 178 + m.l, 68 + m.c, 178 + m.l + m.c}, text);
  std::snprintf(text, sizeof text, "%6lld", static_cast<long long>(preview.cost));
  canvas.Text(RECT{68, 234 + m.l, 68 + 3 * m.c, 234 + m.l + m.c}, text);
  std::snprintf(text, sizeof text, "%6lld", static_cast<long long>(preview.moneyLeft));
  canvas.Text(RECT{268, 234 + m.l, 268 + 3 * m.c, 234 + m.l + m.c}, text);
}

// Reads the look of the buttons, not the request, so it gives 0 until UpdateChoiceButtons has run.
int KWTCFillTroopDialog::GetPressedChoice() const {
  for (const KWTCChoicePlace& place : kChoices) {
    const KWTCImageButton* button = choiceButtons_[place.cell];
    if (button != nullptr && button->pushedLook != 0) return place.id;
  }
  return 0;
}

void KWTCFillTroopDialog::UpdateChoiceButtons() {
  if (request_ == nullptr) return;
  const bool restore = request_->repairAccepted != 0;
  const bool add = request_->refillAccepted != 0;
  // Both must be tested first, since either flag alone would match a later case. With neither set
  // the value 0 equals no button id, and all three are shown released.
  const int pressed = restore && add ? kFillTroopButtonBoth
                      : restore      ? kFillTroopButtonRestore
                      : add          ? kFillTroopButtonAdd
                                     : 0;
  for (const KWTCChoicePlace& place : kChoices) {
    KWTCImageButton* button = choiceButtons_[place.cell];
    if (button == nullptr || button->window == nullptr) continue;
    button->pushedLook = place.id == pressed ? 1 : 0;
    button->frozen = 0;
    InvalidateRect(button->window, nullptr, FALSE);
    UpdateWindow(button->window);
  }
}

// The flags are written first because the preview and the buttons are both derived from them; the
// window is repainted last, once background_ holds the new figures.
void KWTCFillTroopDialog::Choose(bool restore, bool add) {
  if (request_ == nullptr) return;
  request_->repairAccepted = restore ? 1 : 0;
  request_->refillAccepted = add ? 1 : 0;
  DrawLowerArea();
  UpdateChoiceButtons();
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// Cancelling clears the flags, including those preselected by the constructor, so a caller that
// reads only the request sees nothing accepted. With 1 they stay as chosen.
void KWTCFillTroopDialog::Close(int value) {
  if (value == 0 && request_ != nullptr) {
    request_->refillAccepted = 0;
    request_->repairAccepted = 0;
  }
  result = value;
  Destroy();
}

int KWTCFillTroopDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.get());
    case WM_MOVING:
      // For WM_MOVING lParam points to the drag rectangle, and Windows uses it as changed here.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
      Close(0);
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

int KWTCFillTroopDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kFillTroopButtonRestore:
      Choose(true, false);
      return 1;
    case kFillTroopButtonAdd:
      Choose(false, true);
      return 1;
    case kFillTroopButtonBoth:
      Choose(true, true);
      return 1;
    // The dialog manager sends IDOK for Enter and IDCANCEL for Esc, so the keys act like the two
    // buttons.
    case IDOK:
    case kFillTroopButtonOk:
      Close(1);
      return 1;
    case IDCANCEL:
    case kFillTroopButtonCancel:
      Close(0);
      return 1;
    default:
      return 0;
  }
}
