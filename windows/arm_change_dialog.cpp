// The arms change dialog: the panels of the usable arms sets on change_bg.bmp, the arms table of the chosen set
// and the set, decide and cancel buttons of change_btn.bmp.
#include "windows/arm_change_dialog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "windows/picture_popup.h"
#include "windows/sheet_canvas.h"
#include "windows/weapon_sheet.h"

namespace {

// Template 115: a captioned pop-up with a close box; the client size is set when it opens.
const DLGRESOURCE kArmChangeTemplate{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 460, 340}, "武装交換", nullptr};

constexpr const char* kFacePicture = "change_bg.bmp";
constexpr const char* kButtonPicture = "change_btn.bmp";
// The set buttons use their set number as the cell, while deciding and cancelling have these fixed
// cells in the same picture.
constexpr int kDecideCell = 4;
constexpr int kCancelCell = 5;
// The panel art lies side by side in change_btn.bmp, one column per set, with the ordinary look in
// the upper row and the chosen look 236 pixels below.
constexpr int kPanelWidth = 396;
constexpr int kPanelHeight = 236;
// The arms table's place on the face and its row strips in change_btn.bmp.
constexpr RECT kTableArea{8, 546, 912, 666};
// The strips begin right under the two rows of panel art: 2 * 236 = 472.
constexpr int kStripTop = 472;
// The weapon-class marks: 20 x 20 cells from (1480, 472) of change_btn.bmp.
constexpr int kClassMarkLeft = 1480;
constexpr int kClassMarkTop = 472;
constexpr int kClassMarkSize = 20;
constexpr int kClassCount = 3;

// The text is cut to 15 characters and the closing NUL if a number should need more.
std::string Number(const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// troopOrWeapon is a weapon when country is kNoTroop, and otherwise a troop; FindWeapon sorts this
// out when the dialog opens. A negative initialSet asks for the set in use.
KWTCArmChangeDialog::KWTCArmChangeDialog(tqCWindow* parentWindow, int country, int troopOrWeapon, int initialSet,
                                         bool stored, bool initialArms)
    : tqCModalDialog(kTemplate, parentWindow, nullptr),
      country_(country),
      troop_(troopOrWeapon),
      initialSet_(initialSet),
      stored_(stored),
      initialArms_(initialArms) {
  // The template is registered once for the process, however many of these dialogs are made.
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kArmChangeTemplate); });
  // A picture that cannot be read leaves the buttons on an empty face.
  face_ = LoadPopupPicture(kFacePicture);
  buttons_ = LoadPopupPicture(kButtonPicture);
}

KWTCArmChangeDialog::~KWTCArmChangeDialog() = default;

// Fills weapon_ and troopSet_ from one of three sources: the weapon itself, a stored troop of the
// campaign or a troop on record. False means that the troop was not found and neither field was
// set.
bool KWTCArmChangeDialog::FindWeapon() {
  const KWTCGameState& game = *GetGameState();
  if (country_ == kNoTroop) {
    weapon_ = troop_;
    troopSet_ = game.GetWeapon(weapon_).initialArmsSet;
    return true;
  }
  if (stored_) {
    // A stored troop is looked up by its number alone; the country plays no part here.
    const KWTCStoredTroop* troop = game.campaign != nullptr ? game.campaign->FindStoredTroop(troop_) : nullptr;
    if (troop == nullptr) return false;
    weapon_ = troop->weapon;
    troopSet_ = troop->armsSet;
  } else {
    const KWTCTroopRecord* troop = game.FindTroopRecord(country_, troop_);
    if (troop == nullptr) return false;
    weapon_ = troop->weapon;
    troopSet_ = troop->armsSet;
  }
  return true;
}

int KWTCArmChangeDialog::OnInitDialog() {
  const KWTCGameState& game = *GetGameState();
  // All that follows needs weapon_, so a missing troop ends the dialog first, with the same result
  // as no change.
  if (!FindWeapon()) {
    End(0);
    return 1;
  }
  // The face is drawn for a fixed client size, so the window must be larger by its caption and
  // frame.
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  const int outerWidth = outer.cx;
  const int outerHeight = outer.cy;
  HWND owner = parent != nullptr ? parent->window : nullptr;
  const POINT place =
      owner != nullptr ? CentredOverClient(owner, outerWidth, outerHeight) : CentredOnScreen(outerWidth, outerHeight);
  MoveWindow(window, place.x, place.y, outerWidth, outerHeight, FALSE);

  // The set is settled before ComposeFace, which marks it in the panels and the table. The
  // remainder keeps a number that is too high inside the arms sets.
  if (initialSet_ < 0) initialSet_ = troopSet_;
  initialSet_ %= kArmsSetCount;
  chosenSet_ = initialSet_;
  ComposeFace();

  // The first choice of arms, by flag or in the production phase, changes the caption and leaves
  // out the cancel button; IDCANCEL still ends such a dialog with 0.
  const bool choosing = initialArms_ || (game.progress != nullptr && game.progress->phase == kProductionPhase);
  std::string caption = choosing ? "初期武装選択" : "武装交換";
  if (country_ != kNoTroop) {
    const KWTCStoredTroop* stored =
        stored_ && game.campaign != nullptr ? game.campaign->FindStoredTroop(troop_) : nullptr;
    const KWTCTroopRecord* troop = stored_ ? nullptr : game.FindTroopRecord(country_, troop_);
    // If the troop is no longer found, the name stays empty instead of a null troop being read.
    caption += " - " + (stored != nullptr ? stored->GetName() : troop != nullptr ? troop->GetName() : std::string());
  }
  SetWindowTextA(window, caption.c_str());

  new KWTCChangeButton(this, kDecideCell, kDecide, 816, 264);
  if (!choosing) new KWTCChangeButton(this, kCancelCell, kCancel, 816, 316);
  const KWTCWeapon& weapon = game.GetWeapon(weapon_);
  for (int set = 0; set < kArmsSetCount; ++set) {
    // Only sets the weapon has get a button, but each keeps its own place: set 2 stands at y 16 +
    // 52 * 2 = 120 even if set 1 is absent. OnCommand gets the set back by subtracting kFirstSet.
    if (weapon.HasArmsSet(set)) new KWTCChangeButton(this, set, kFirstSet + set, 816, 16 + 52 * set);
  }
  // Needs the buttons made above, which it finds by their ids.
  MarkChosenButton();
  MoveInWorkArea(place.x, place.y, outerWidth, outerHeight, TRUE, kFitWholeWindow);
  RestorePlacement(kPlacementName, false, true);
  return 1;
}

// Draws one set's panel in a grid of two columns: set 3 lies at px 404 and py 8 + 244 = 252. The
// art goes down first, so it also covers the numbers of an earlier drawing.
void KWTCArmChangeDialog::DrawPanel(const KWTCGameState& game, const KWTCWeapon& weapon, int set, HDC dc) {
  const KWTCSheetSizes size = GetSheetSizes(game);
  const int c = size.c;
  const int px = 404 * (set % 2);
  const int py = 8 + 244 * (set / 2);
  const tqCDC canvas(dc);
  if (buttons_ != nullptr) {
    const int top = set == chosenSet_ ? kPanelHeight : 0;
    canvas.DrawBitmap(px + 8, py, *buttons_, kPanelWidth * set, top, kPanelWidth * (set + 1), top + kPanelHeight);
  }
  auto text = [&](int left, int top, int width, const std::string& line) {
    RECT area{left, top, left + width, top + c};
    // DT_NOPREFIX keeps an ampersand in a name from turning into an underline.
    DrawTextA(dc, line.c_str(), -1, &area, DT_NOPREFIX);
  };
  const KWTCArmsSet& arms = weapon.armsSets[set];
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    // The row depends on the slot number, so an empty slot leaves a gap and the rows below do not
    // move up.
    if (!weapon.HasArms(slot)) continue;
    const int y = py + 50 + 26 * slot + size.s4;
    // Arms without ammunition in this set are still listed, but in grey.
    SetTextColor(dc, arms.ammunition[slot] == 0 ? kSheetGrey : kSheetWhite);
    const KWTCArmsSlot& mount = weapon.GetArmsSlot(slot);
    text(px + 20, y, 16 * c, FixedFieldText(mount.armsName, sizeof mount.armsName));
    text(px + 348, y, c, Number("%2d", arms.ammunition[slot]));
    const int weaponClass = weapon.GetArmsClass(slot, &game);
    // Classes outside 0 to 2 have no mark in the picture. Class 2 is cut from x 1480 + 2 * 20 =
    // 1520.
    if (buttons_ != nullptr && weaponClass >= 0 && weaponClass < kClassCount) {
      const int left = kClassMarkLeft + kClassMarkSize * weaponClass;
      canvas.DrawBitmapTransparent(px + 372, y - 4, *buttons_, left, kClassMarkTop, left + kClassMarkSize,
                                   kClassMarkTop + kClassMarkSize, kTransparentKey);
    }
  }
  // The last slot may have left the colour grey, so white is set again for the totals.
  SetTextColor(dc, kSheetWhite);
  const int first = py + size.s4 + 180;
  const int second = py + size.s4 + 206;
  text(px + 116, first, c, Number("%2d", weapon.strength));
  text(px + 304, first, c * 3 / 2, Number("%3d", arms.fuel));
  text(px + 116, second, c, Number("%2d", arms.movement));
  // The second movement is shown only when it is greater than the first; otherwise its place keeps
  // the bare panel art.
  if (arms.secondMovement != 0 && arms.secondMovement > arms.movement) {
    text(px + 304, second, c * 3 / 2, Number("%3d", arms.secondMovement));
  }
}

// Redraws the face in memory from weapon_ and chosenSet_, so both must be set before the call.
// Without a face picture there is nothing to draw on.
void KWTCArmChangeDialog::ComposeFace() {
  if (face_ == nullptr) return;
  const KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weapon_);
  {
    KWTCPictureCanvas canvas(*face_, GetSheetFont(game), kSheetWhite);
    for (int set = 0; set < kArmsSetCount; ++set) {
      if (weapon.HasArmsSet(set)) DrawPanel(game, weapon, set, canvas.Handle());
    }
  }
  // The table's ground is fetched anew from the picture file, because the table of the set chosen
  // before is still drawn there. The first canvas has ended by now, and the table gets a new one.
  RestoreFacePart(*face_, kFacePicture, kTableArea.left, kTableArea.top, kTableArea.right, kTableArea.bottom);
  if (buttons_ != nullptr) {
    KWTCPictureCanvas canvas(*face_, GetSheetFont(game), kSheetWhite);
    DrawWeaponArmsTable(canvas.Handle(), chosenSet_, weapon_, *buttons_, 0, kStripTop);
  }
  // UpdateWindow paints only what is already marked as invalid; OnCommand therefore invalidates
  // the window itself after this call.
  if (window != nullptr) UpdateWindow(window);
}

void KWTCArmChangeDialog::MarkChosenButton() {
  for (int set = 0; set < kArmsSetCount; ++set) {
    HWND item = GetDlgItem(window, kFirstSet + set);
    auto* button = item != nullptr ? dynamic_cast<KWTCImageButton*>(tqCWindow::FromHandle(item)) : nullptr;
    // Sets the weapon lacks have no button, so the loop passes over them.
    if (button == nullptr) continue;
    // Every set button is written, not just the new one, so that the one chosen before loses its
    // pushed look.
    button->pushedLook = set == chosenSet_ ? 1 : 0;
    button->frozen = 0;
    InvalidateRect(item, nullptr, FALSE);
    UpdateWindow(item);
  }
}

void KWTCArmChangeDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCArmChangeDialog::OnMessage(tqCMessage& message) {
  // The shared handler gets the face and a way to end with 0, so leaving through it counts as no
  // change.
  return AnswerSheetDialogMessage(*this, message, face_.get(), kPlacementName, [this] { End(0); });
}

int KWTCArmChangeDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstSet && commandId < kFirstSet + kArmsSetCount) {
    // The new set must be stored first, as the buttons and the face both read it. Nothing is
    // written to the troop here; only the dialog's own choice changes.
    chosenSet_ = commandId - kFirstSet;
    MarkChosenButton();
    ComposeFace();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    return 1;
  }
  switch (commandId) {
    // Enter decides as the decide button does.
    case IDOK:
    case kDecide:
      // The result is 1 only if the choice differs from the set the dialog opened with: from set 1
      // to 3 gives 1, and going back to 1 before deciding gives 0.
      End(chosenSet_ != initialSet_ ? 1 : 0);
      return 1;
    case IDCANCEL:
    case kCancel:
      End(0);
      return 1;
    default:
      return 0;
  }
}
