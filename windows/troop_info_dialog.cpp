// The troop detail dialog on info_back.bmp: composing the sheet of the shown weapon with the troop's values, the
// page, base-model and arms-set buttons, and stepping through the camp's troops or the campaign pool.
#include "windows/troop_info_dialog.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

#include "lib/dialog_placement.h"
#include "lib/display_read_scope.h"
#include "lib/error.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/campaign/campaign_data.h"
#include "model/game_state.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"
#include "windows/sheet_canvas.h"
#include "windows/weapon_sheet.h"

namespace {

// Template 112: a captioned pop-up with a close box; the client size is set when it opens.
const DLGRESOURCE kTroopInfoTemplate{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 460, 340}, "部隊詳細情報", nullptr};

constexpr const char* kFacePicture = "info_back.bmp";
constexpr int kPreviousCell = 3;
constexpr int kNextCell = 4;
constexpr int kCloseCell = 2;
// The arms table's row strips in info_btn.bmp.
constexpr int kStripTop = 504;

// Gives null both for an id without a control and for a control of another kind, so callers need
// just one test.
KWTCImageButton* ButtonOf(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item != nullptr ? dynamic_cast<KWTCImageButton*>(tqCWindow::FromHandle(item)) : nullptr;
}

// Sets the look without a click, and so without sending a command. UpdateWindow paints at once
// instead of waiting for the next paint message.
void SetPressed(HWND dialog, int id, bool pressed) {
  KWTCImageButton* button = ButtonOf(dialog, id);
  if (button == nullptr) return;
  button->pushedLook = pressed ? 1 : 0;
  button->frozen = 0;
  InvalidateRect(button->window, nullptr, FALSE);
  UpdateWindow(button->window);
}

}  // namespace

// The troop is read before the window exists, and OnInitDialog judges the outcome. weapon_ starts
// as the troop's own weapon but is kept apart from values_, because the base-model button changes
// it while the troop stays the same.
KWTCTroopInfoDialog::KWTCTroopInfoDialog(tqCWindow* parentWindow, int country, int troop, bool stored)
    : tqCModalDialog(kTemplate, parentWindow, nullptr), country_(country), troop_(troop), stored_(stored) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kTroopInfoTemplate); });
  values_ = ReadTroopSheetValues(*GetGameState(), country_, troop_, stored_);
  weapon_ = values_.weapon;
  face_ = LoadPopupPicture(kFacePicture);
}

KWTCTroopInfoDialog::~KWTCTroopInfoDialog() = default;

int KWTCTroopInfoDialog::OnInitDialog() {
  // A troop that is not there has nothing to show.
  if (!values_.found) {
    End(0);
    return 1;
  }
  const SIZE outer = OuterSizeFor(window, kClientWidth, kClientHeight);
  const int outerWidth = outer.cx;
  const int outerHeight = outer.cy;
  HWND owner = parent != nullptr ? parent->window : nullptr;
  const POINT place =
      owner != nullptr ? CentredOverClient(owner, outerWidth, outerHeight) : CentredOnScreen(outerWidth, outerHeight);
  MoveWindow(window, place.x, place.y, outerWidth, outerHeight, FALSE);
  // Must precede ComposeFace, which draws the arms table for this set.
  armsSet_ = values_.armsSet;

  bool made = face_ != nullptr;
  if (made) {
    ComposeFace();
    try {
      CreateButtons();
    } catch (tqCError* error) {
      delete error;
      made = false;
    }
  }
  if (!made) {
    MessageBoxA(owner, "メモリが不足しています。ウィンドウを開くことができません。", "注意", MB_OK);
    End(0);
    return 1;
  }
  UpdateButtons();
  UpdateCargoButton();
  UpdateSetMarks();
  MoveInWorkArea(place.x, place.y, outerWidth, outerHeight, TRUE, kFitWholeWindow);
  RestorePlacement(kPlacementName, false, true);
  return 1;
}

// The pointers are not kept: later code finds the buttons by id through the window. Page buttons
// stand 36 pixels apart, so page 2 lies at y 378. The set marks are put into the pressed look once
// here, and afterwards UpdateSetMarks merely shows or hides them.
void KWTCTroopInfoDialog::CreateButtons() {
  new KWTCInfoButton80x24(this, kPreviousCell, kPrevious, 648, 8);
  new KWTCInfoButton80x24(this, kNextCell, kNext, 736, 8);
  new KWTCInfoButton80x24(this, kCloseCell, kClose, 824, 8);
  new KWTCInfoButton80x28(this, 0, kBaseModel, 20, 100);
  for (int page = 0; page < kPageCount; ++page) {
    new KWTCInfoButton120x32(this, page, kFirstPage + page, 18, 306 + 36 * page);
  }
  SetPressed(window, kFirstPage + page_, true);
  for (int set = 0; set < kArmsSetCount; ++set) {
    new KWTCInfoButton72x32(this, set, kFirstSetMark + set, 616 + 72 * set, 312);
    SetPressed(window, kFirstSetMark + set, true);
  }
}

// Redraws the whole sheet from page_, weapon_, armsSet_ and values_, so callers must change those
// first. The background is restored at the start, since the drawing goes into the same picture and
// would otherwise lie over the previous page. The weapon may be a base model while the troop's
// values remain its own.
void KWTCTroopInfoDialog::ComposeFace() {
  if (face_ == nullptr) return;
  const KWTCGameState& game = *GetGameState();
  RestoreFacePart(*face_, kFacePicture, 0, 0, kClientWidth, kClientHeight);
  {
    // The panel may open the dialog while the computer plays: the sheet only reads the game.
    const DisplayReadScope reading;
    KWTCPictureCanvas picture(*face_, GetSheetFont(game), kSheetWhite);
    HDC canvas = picture.Handle();
    DrawWeaponSheetHeader(canvas, weapon_);
    switch (page_) {
      case kFeaturePage:
        DrawWeaponFeaturePage(canvas, weapon_);
        break;
      case kArmsPage: {
        // The troop's own values: the rounds of each slot, the strength of its machines and its fuel.
        std::uint16_t troopValues[7] = {};
        // The rounds fill the array from index 0, and 5 and 6 are taken by strength and fuel, so
        // there may be at most five arms slots.
        for (int slot = 0; slot < kArmsSlotCount; ++slot) troopValues[slot] = values_.ammunition[slot];
        troopValues[5] = static_cast<std::uint16_t>(values_.strengthSum);
        troopValues[6] = static_cast<std::uint16_t>(values_.fuel);
        DrawWeaponArmsPage(canvas, armsSet_, weapon_, troopValues);
        break;
      }
      case kMovePage:
        DrawWeaponMovePage(canvas, weapon_);
        break;
      case kTroopPage:
        DrawTroopPage(canvas, game, values_, weapon_);
        break;
      default:
        DrawTroopCargoPage(canvas, game, values_, weapon_);
        break;
    }
    if (const tqCBitmap* strips = game.bitmaps[kBitmapInfoButton].get()) {
      DrawWeaponArmsTable(canvas, armsSet_, weapon_, *strips, 0, kStripTop);
    }
  }
  // The block above has ended, so the canvas no longer holds the picture when UpdateWindow makes
  // the window paint it.
  if (window != nullptr) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }
}

// Finds the nearest troop on either side that may be shown; kNone means there is none, and
// UpdateButtons hides that button. Pool troops are followed by slot number. Troops on the map
// follow the country's built list when the shown one is in it, else the table.
void KWTCTroopInfoDialog::FindNeighbours() {
  previous_ = next_ = kNone;
  const KWTCGameState& game = *GetGameState();
  if (stored_) {
    const KWTCCampaignData* pool = game.campaign.get();
    if (pool == nullptr) return;
    auto used = [pool](int slot) { return pool->GetStoredTroop(slot).IsUsed(); };
    for (int slot = std::min(troop_, kStoredTroopSlotCount) - 1; slot >= 0 && previous_ == kNone; --slot) {
      if (used(slot)) previous_ = slot;
    }
    // When the shown slot is itself unused or out of range, the search ends here with a previous
    // troop at most and no next one.
    if (troop_ < 0 || troop_ >= kStoredTroopSlotCount || !used(troop_)) return;
    for (int slot = troop_ + 1; slot < kStoredTroopSlotCount && next_ == kNone; ++slot) {
      if (used(slot)) next_ = slot;
    }
    return;
  }
  if (country_ < 0 || country_ >= kTroopTableCount || !MayViewTroopsOf(game, country_)) return;
  const int count = game.GetTroopCount(country_);
  auto onMap = [&](int index) {
    if (index < 0 || index >= count) return false;
    const KWTCTroopRecord& troop = game.GetTroopRecord(country_, index);
    return troop.state == 1 && troop.offMap == 0;
  };
  const std::vector<std::int32_t>& list = game.troopLists[country_];
  auto indexOf = [](std::int32_t entry) {
    return static_cast<int>((static_cast<std::uint32_t>(entry) >> 16) & 0xFFFF);
  };
  // A list entry holds the troop's index in the high 16 bits and the country in the low 16:
  // 0x00050001 is troop 5 of country 1. Both halves must match.
  const auto at = std::find_if(list.begin(), list.end(), [&](std::int32_t entry) {
    return indexOf(entry) == troop_ && (entry & 0xFFFF) == country_;
  });
  if (at != list.end()) {
    for (auto it = at; it != list.begin() && previous_ == kNone;) {
      --it;
      if (onMap(indexOf(*it))) previous_ = indexOf(*it);
    }
    for (auto it = at + 1; it != list.end() && next_ == kNone; ++it) {
      if (onMap(indexOf(*it))) next_ = indexOf(*it);
    }
    return;
  }
  // Without a built list, the troops in table order.
  for (int index = std::min(troop_, count) - 1; index >= 0 && previous_ == kNone; --index) {
    if (onMap(index)) previous_ = index;
  }
  for (int index = std::max(troop_ + 1, 0); index < count && next_ == kNone; ++index) {
    if (onMap(index)) next_ = index;
  }
}

void KWTCTroopInfoDialog::ShowItem(int id, bool shown) {
  if (HWND item = GetDlgItem(window, id)) ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
}

// The neighbours are searched first because two of the buttons depend on them. The third depends
// on the shown weapon, so it vanishes at the end of a chain of base models.
void KWTCTroopInfoDialog::UpdateButtons() {
  FindNeighbours();
  ShowItem(kPrevious, previous_ != kNone);
  ShowItem(kNext, next_ != kNone);
  ShowItem(kBaseModel, GetGameState()->GetWeapon(weapon_).baseModel != 0);
}

// Leaves the cargo page when the weapon has no cargo slots, so that the page is not shown without
// its button. It changes page_ but draws nothing, which is why PressPage and StepTo call it before
// ComposeFace.
void KWTCTroopInfoDialog::UpdateCargoButton() {
  const bool cargo = GetGameState()->GetWeapon(weapon_).CountCargoSlots() != 0;
  ShowItem(kFirstPage + kCargoPage, cargo);
  if (!cargo && page_ == kCargoPage) {
    page_ = kFeaturePage;
    SetPressed(window, kFirstPage + kFeaturePage, true);
    SetPressed(window, kFirstPage + kCargoPage, false);
  }
}

// At most one mark is visible: that of the current set, on the arms page, and only if the shown
// weapon has that set.
void KWTCTroopInfoDialog::UpdateSetMarks() {
  const KWTCWeapon& weapon = GetGameState()->GetWeapon(weapon_);
  for (int set = 0; set < kArmsSetCount; ++set) {
    ShowItem(kFirstSetMark + set, page_ == kArmsPage && set == armsSet_ && weapon.HasArmsSet(set));
  }
}

// Presses one page button and releases the others, as with radio buttons.
void KWTCTroopInfoDialog::PressPage(int page) {
  for (int other = 0; other < kPageCount; ++other) SetPressed(window, kFirstPage + other, other == page);
  page_ = page;
  UpdateCargoButton();
  ComposeFace();
  UpdateSetMarks();
}

void KWTCTroopInfoDialog::StepTo(int troop) {
  // Read into a local first, so that a troop which is no longer there leaves the shown one
  // untouched. On success the weapon returns to the troop's own, even if a base model was on view,
  // and the page stays unless it was the cargo page of a weapon without cargo.
  const KWTCTroopSheetValues values = ReadTroopSheetValues(*GetGameState(), country_, troop, stored_);
  if (!values.found) return;
  troop_ = troop;
  values_ = values;
  armsSet_ = values_.armsSet;
  weapon_ = values_.weapon;
  UpdateCargoButton();
  ComposeFace();
  UpdateButtons();
  UpdateSetMarks();
}

void KWTCTroopInfoDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCTroopInfoDialog::OnMessage(tqCMessage& message) {
  // The message handling is shared with other sheet dialogs; the callback lets it close this one
  // through End.
  return AnswerSheetDialogMessage(*this, message, face_.get(), kPlacementName, [this] { End(0); });
}

int KWTCTroopInfoDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  if (commandId >= kFirstPage && commandId < kFirstPage + kPageCount) {
    PressPage(commandId - kFirstPage);
    return 1;
  }
  switch (commandId) {
    case IDOK:
    case IDCANCEL:
    case kClose:
      End(0);
      return 1;
    case kBaseModel: {
      // Each click goes one model further back: from weapon 12 with base 7 to weapon 7, and the
      // button disappears if 7 has base 0. The troop's values and arms set are kept.
      const int base = GetGameState()->GetWeapon(weapon_).baseModel;
      if (base == 0) return 1;
      weapon_ = base;
      ComposeFace();
      ShowItem(kBaseModel, GetGameState()->GetWeapon(weapon_).baseModel != 0);
      return 1;
    }
    case kNext:
    case kPrevious: {
      // The neighbours were found when the buttons were last updated; kNone makes the command do
      // nothing.
      const int troop = commandId == kNext ? next_ : previous_;
      if (troop != kNone) StepTo(troop);
      return 1;
    }
    default:
      return 0;
  }
}
