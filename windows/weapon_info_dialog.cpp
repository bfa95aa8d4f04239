// The weapon detail dialog: its template, face, buttons, steps through the weapon list or the opener's list,
// base model, arms sets and pages, and closing in both uses.
#include "windows/weapon_info_dialog.h"

#include <algorithm>
#include <mutex>

#include "lib/dc.h"
#include "lib/dialog_placement.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/game_state.h"
#include "model/pictures/game_pictures.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"
#include "windows/picture_popup.h"
#include "windows/sheet_canvas.h"
#include "windows/weapon_sheet.h"

namespace {

// Template 111: a captioned pop-up with a close box; the client size is set when it opens.
const DLGRESOURCE kWeaponInfoTemplate{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 460, 340}, "兵器詳細情報", nullptr};

constexpr const char* kPlacementName = "WeaponInfo";
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
// The part of the face an arms-set change redraws: the page and the arms table.
constexpr RECT kLowerFace{0, 298, KWTCWeaponInfoDialog::kWidth, KWTCWeaponInfoDialog::kHeight};
// Where the arms table takes its row strips from.
constexpr int kStripLeft = 0;
constexpr int kStripTop = 504;

// call_once keeps the registration to one per process, whichever constructor runs first and
// however many dialogs follow. The constructor bodies call it, so it comes after the base class
// has been given the template number.
void RegisterTemplate() {
  static std::once_flag registered;
  std::call_once(registered,
                 [] { platform::RegisterDialogResource(KWTCWeaponInfoDialog::kTemplate, &kWeaponInfoTemplate); });
}

// Dereferences the game state unchecked, so the dialog may only be used while a game state exists.
KWTCGameState& Game() { return *GetGameState(); }

// Reads the option anew for each composition. The sheet routines take their text offsets from the
// same option, so font and layout change together at the next composition.
HFONT SheetFont() {
  KWTCGameState& game = Game();
  return game.fonts[game.options.charSizeBig != 0 ? 1 : 3].GetFont();
}

// The arms table's row strips: the game's info_btn.bmp, null when it was not read.
HBITMAP Strips() {
  const tqCBitmap* buttons = Game().bitmaps[kBitmapInfoButton].get();
  return buttons != nullptr ? buttons->GetHandle() : nullptr;
}

// Gives the first position of the id, or -1 when it is absent; FindNeighbours builds on that -1.
int IndexOf(const std::vector<std::int32_t>& list, int weaponId) {
  auto found = std::find(list.begin(), list.end(), weaponId);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

// A null weaponIds_ is what marks the slot window later: FindNeighbours then walks the game's
// weapon list around anchorWeapon_.
KWTCWeaponInfoDialog::KWTCWeaponInfoDialog(tqCWindow* parent, int modelessFlag, int weaponId, int slot)
    : KWTCInfoDialog(kTemplate, parent, modelessFlag, nullptr),
      weaponIds_(nullptr),
      parentWindow_(parent),
      slot_(slot),
      currentWeapon_(weaponId),
      anchorWeapon_(weaponId) {
  RegisterTemplate();
  LoadFace();
}

// Keeps the pointer and not a copy of the list, so each step reads the opener's list as it is at
// that moment. The slot stays 0 and has no meaning here.
KWTCWeaponInfoDialog::KWTCWeaponInfoDialog(tqCWindow* parent, int modelessFlag, int weaponId,
                                           const std::vector<std::int32_t>* weaponIds)
    : KWTCInfoDialog(kTemplate, parent, modelessFlag, nullptr),
      weaponIds_(weaponIds),
      parentWindow_(parent),
      slot_(0),
      currentWeapon_(weaponId),
      anchorWeapon_(weaponId) {
  RegisterTemplate();
  LoadFace();
}

KWTCWeaponInfoDialog::~KWTCWeaponInfoDialog() = default;

// face_ is the dialog's own drawing surface: the compose methods draw into it and WM_PAINT shows
// it. When the picture cannot be read it stays null, and composing and painting are both skipped.
void KWTCWeaponInfoDialog::LoadFace() { face_ = LoadPopupPicturePart("info_back.bmp", 0, 0, kWidth, kHeight); }

// Needs the live window, since the frame is computed from its actual styles. AdjustWindowRectEx
// moves left and top below zero, so the size is a difference: with borders 3 wide, left -3 and
// right 923 give a width of 926 around the 920 client pixels.
void KWTCWeaponInfoDialog::Place() {
  RECT frame{0, 0, kWidth, kHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  CentreOverParent(*this, width, height, CentredOnScreen(width, height));
}

int KWTCWeaponInfoDialog::OnInitDialog() {
  Place();
  // The remainder keeps the index inside the weapon's arms sets whatever the record holds.
  armsSet_ = Game().GetWeapon(currentWeapon_).initialArmsSet % kArmsSetCount;
  ComposeFace();
  // The buttons must exist before UpdateButtons, which finds them by id and silently passes over
  // missing ones.
  CreateButtons();
  UpdateButtons();
  // Runs after Place, so a position it restores replaces the centred one.
  RestorePlacement(kPlacementName, false, true);
  return 1;
}

// The step, close and base-model buttons are reached later through their command ids, so no
// pointers are kept. The page and arms-set buttons are kept because their pressed look is changed
// directly.
void KWTCWeaponInfoDialog::CreateButtons() {
  new KWTCInfoButton80x24(this, 0, kPrevious, 648, 8);
  new KWTCInfoButton80x24(this, 1, kNext, 736, 8);
  new KWTCInfoButton80x24(this, 2, kClose, 824, 8);
  new KWTCInfoButton80x28(this, 0, kBaseModel, 20, 100);
  for (int i = 0; i < kPageCount; ++i) {
    // Stacked 36 pixels apart, at y 306, 342 and 378; the command id minus kFirstPage gives back
    // the page.
    pageButtons_[i] = new KWTCInfoButton120x32(this, i, kFirstPage + i, 18, 306 + 36 * i);
  }
  for (int i = 0; i < kArmsSetCount; ++i) {
    setButtons_[i] = new KWTCInfoButton72x32(this, i, kFirstArmsSet + i, 616 + 72 * i, 312);
  }
  UpdatePageButtons();
  UpdateArmsSetButtons();
}

// Redraws the whole sheet into face_ without touching the screen; the caller has to follow with
// Redraw. State such as currentWeapon_, armsSet_ and page_ must be set beforehand.
void KWTCWeaponInfoDialog::ComposeFace() {
  if (face_ == nullptr) return;
  auto fresh = LoadPopupPicture("info_back.bmp");
  KWTCPictureCanvas canvas(*face_, SheetFont(), kWhite);
  HDC dc = canvas.Handle();
  // The text of the previous composition is part of face_, so the background is copied over it
  // first. Without this the new values would be drawn on top of the old ones.
  if (fresh != nullptr) tqCDC(dc).DrawBitmap(0, 0, *fresh, 0, 0, kWidth, kHeight);
  DrawWeaponSheetHeader(dc, currentWeapon_);
  switch (page_) {
    case 0:
      DrawWeaponFeaturePage(dc, currentWeapon_);
      break;
    case 1:
      // The null troop values make the page show the full load of the arms set instead of a
      // troop's remaining amounts.
      DrawWeaponArmsPage(dc, armsSet_, currentWeapon_, nullptr);
      break;
    default:
      DrawWeaponMovePage(dc, currentWeapon_);
      break;
  }
  DrawWeaponArmsTable(dc, armsSet_, currentWeapon_, Strips(), kStripLeft, kStripTop);
}

// Draws the arms page without looking at page_. That holds because UpdateArmsSetButtons shows the
// set buttons on page 1 only.
void KWTCWeaponInfoDialog::ComposeLowerFace() {
  if (face_ == nullptr) return;
  auto fresh = LoadPopupPicture("info_back.bmp");
  KWTCPictureCanvas canvas(*face_, SheetFont(), kWhite);
  HDC dc = canvas.Handle();
  if (fresh != nullptr) {
    tqCDC(dc).DrawBitmap(kLowerFace.left, kLowerFace.top, *fresh, kLowerFace.left, kLowerFace.top, kLowerFace.right,
                         kLowerFace.bottom);
  }
  DrawWeaponArmsPage(dc, armsSet_, currentWeapon_, nullptr);
  DrawWeaponArmsTable(dc, armsSet_, currentWeapon_, Strips(), kStripLeft, kStripTop);
}

// A null area stands for the whole client area. Nothing is erased beforehand, since the paint
// copies the finished face, and UpdateWindow makes the change visible at once.
void KWTCWeaponInfoDialog::Redraw(const RECT* area) {
  if (window == nullptr) return;
  InvalidateRect(window, area, FALSE);
  UpdateWindow(window);
}

// Leaves -1 for a missing neighbour. With the list 5, 9, 12 and position 1 the result is 5 and 12;
// at position 0 there is no previous weapon.
void KWTCWeaponInfoDialog::FindNeighbours() {
  previousWeapon_ = -1;
  nextWeapon_ = -1;
  const KWTCGameState& game = Game();
  const std::vector<std::int32_t>& list = weaponIds_ != nullptr ? *weaponIds_ : game.weaponList;
  int position = -1;
  if (weaponIds_ != nullptr) {
    // A weapon reached through the base-model button, or a variant whose base alone is listed,
    // still needs a position: first its own, then its base's, then 0. With the list 5, 9 and
    // weapon 20 of base 9 the position is 1, so previous is 5 and next is -1.
    position = IndexOf(list, currentWeapon_);
    const int base = game.GetWeapon(currentWeapon_).baseModel;
    if (position < 0 && base != 0) position = IndexOf(list, base);
    position = std::max(position, 0);
  } else {
    // The anchor stays on the weapon last stepped to while a base model is shown. If the filter
    // has dropped the anchor from the list, the position is -1 and both step buttons disappear.
    position = IndexOf(list, anchorWeapon_);
  }
  // The modal branch raises the position to 0 even for an empty list, so the emptiness needs its
  // own test.
  if (position < 0 || list.empty()) return;
  if (position > 0) previousWeapon_ = list[static_cast<std::size_t>(position) - 1];
  if (position + 1 < static_cast<int>(list.size())) nextWeapon_ = list[static_cast<std::size_t>(position) + 1];
}

void KWTCWeaponInfoDialog::ShowButton(int id, bool shown) {
  if (HWND button = GetDlgItem(window, id)) ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
}

void KWTCWeaponInfoDialog::UpdateButtons() {
  FindNeighbours();
  ShowButton(kPrevious, previousWeapon_ != -1);
  ShowButton(kNext, nextWeapon_ != -1);
  ShowButton(kBaseModel, Game().GetWeapon(currentWeapon_).baseModel != 0);
}

// Visibility depends on the page, the weapon and its sets, so this has to run after a change of
// any of them.
void KWTCWeaponInfoDialog::UpdateArmsSetButtons() {
  const KWTCWeapon& weapon = Game().GetWeapon(currentWeapon_);
  for (int i = 0; i < kArmsSetCount; ++i) {
    KWTCImageButton* button = setButtons_[i];
    if (button == nullptr || button->window == nullptr) continue;
    button->pushedLook = i == armsSet_ ? 1 : 0;
    button->frozen = 0;
    ShowWindow(button->window, page_ == 1 && weapon.HasArmsSet(i) ? SW_SHOW : SW_HIDE);
    InvalidateRect(button->window, nullptr, FALSE);
  }
}

void KWTCWeaponInfoDialog::UpdatePageButtons() {
  for (int i = 0; i < kPageCount; ++i) {
    KWTCImageButton* button = pageButtons_[i];
    if (button == nullptr || button->window == nullptr) continue;
    button->pushedLook = i == page_ ? 1 : 0;
    button->frozen = 0;
    InvalidateRect(button->window, nullptr, FALSE);
  }
}

// Moves the anchor along with the shown weapon, so the next step starts from here. The opener is
// told last, when the dialog's state and face already agree.
void KWTCWeaponInfoDialog::ShowWeapon(int weaponId) {
  currentWeapon_ = weaponId;
  anchorWeapon_ = weaponId;
  armsSet_ = Game().GetWeapon(weaponId).initialArmsSet % kArmsSetCount;
  ComposeFace();
  UpdateButtons();
  UpdateArmsSetButtons();
  Redraw(nullptr);
  // The test of onWeaponShown matters because calling an empty std::function throws.
  if (modeless == 1 && registered && onWeaponShown) onWeaponShown(slot_, weaponId);
}

// Leaves anchorWeapon_ alone and does not call onWeaponShown. In a slot window with the list 5, 9,
// 12 and anchor 9, showing base model 30 and then pressing next leads to 12.
void KWTCWeaponInfoDialog::ShowBaseModel() {
  const KWTCGameState& game = Game();
  const int base = game.GetWeapon(currentWeapon_).baseModel;
  if (base == 0) return;
  currentWeapon_ = base;
  // A base model without the shown arms set shows its own first set instead of an empty one.
  const KWTCWeapon& shown = game.GetWeapon(base);
  if (!shown.HasArmsSet(armsSet_)) armsSet_ = shown.initialArmsSet % kArmsSetCount;
  ComposeFace();
  UpdateButtons();
  UpdateArmsSetButtons();
  Redraw(nullptr);
}

void KWTCWeaponInfoDialog::ChooseArmsSet(int armsSet) {
  const int before = armsSet_;
  armsSet_ = armsSet;
  // Done before the early return, so pressing the button of the shown set again also restores its
  // look.
  UpdateArmsSetButtons();
  if (armsSet == before) return;
  ComposeLowerFace();
  Redraw(&kLowerFace);
}

void KWTCWeaponInfoDialog::ChoosePage(int page) {
  page_ = page;
  UpdatePageButtons();
  ComposeFace();
  // The arms-set buttons belong to page 1, so a page change has to show or hide them.
  UpdateArmsSetButtons();
  Redraw(nullptr);
}

// A modeless window does not destroy itself: it posts its slot to the parent, which then acts
// after this handler has returned. Once registered is cleared nothing is posted. A modal dialog
// ends here with result 0.
void KWTCWeaponInfoDialog::Close() {
  if (modeless == 1) {
    if (registered && parentWindow_ != nullptr && parentWindow_->window != nullptr) {
      PostMessageA(parentWindow_->window, kCloseMessage, static_cast<WPARAM>(slot_), 0);
    }
    return;
  }
  result = 0;
  Destroy();
}

int KWTCWeaponInfoDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
      if (face_ == nullptr) return 0;
      PaintFromPicture(window, face_.get());
      message.result = 0;
      return 1;
    case WM_CTLCOLORBTN:
      // A null brush leaves the face visible behind the buttons instead of a filled rectangle.
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    default:
      return AnswerSheetDialogMessage(*this, message, face_.get(), kPlacementName, [this] { Close(); });
  }
}

int KWTCWeaponInfoDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case IDCANCEL:
    case kClose:
      Close();
      return 1;
    case kNext:
    case kPrevious: {
      // The list may have changed since the buttons were last set (the weapon list window's filter).
      FindNeighbours();
      const int step = commandId == kNext ? nextWeapon_ : previousWeapon_;
      // A neighbour that vanished since the button was shown gives -1, and the click does nothing.
      if (step != -1) ShowWeapon(step);
      return 1;
    }
    case kBaseModel:
      ShowBaseModel();
      return 1;
    default:
      break;
  }
  if (commandId >= kFirstArmsSet && commandId < kFirstArmsSet + kArmsSetCount) {
    ChooseArmsSet(commandId - kFirstArmsSet);
    return 1;
  }
  if (commandId >= kFirstPage && commandId < kFirstPage + kPageCount) {
    ChoosePage(commandId - kFirstPage);
    return 1;
  }
  return 0;
}
