// The merge and split dialogs' shared face: the template, placement, painting, status rows and closing rules.
#include "windows/merge_dialog_base.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <string>

#include "lib/dc.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_data.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// Template 118: a captioned pop-up with a close box; the client size is set when it opens.
const DLGRESOURCE kMergeTemplate{
    {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 200, 180}, "合流", nullptr};

// The timer with this id polls the running map game every 100 ms while the dialog is open. Once
// mapGameRunning is 0, the next tick closes the dialog with 0, the same answer as Cancel.
// OnInitDialog starts it and WM_DESTROY stops it.
constexpr UINT_PTR kMapGameTimer = 1;
constexpr UINT kMapGameCheckMs = 100;
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
constexpr int kIconSize = 16;
// Icons of 16 pixels every 20 leave a gap of 4. Ten machines from x = 68 end at 68 + 9 * 20 + 16 =
// 264, the right edge of the strip that DrawStatus restores; a change here must be matched there.
constexpr int kIconStep = 20;

// Where a button sits: its cell of merge.bmp, its id and its top-left corner.
struct KWTCMergeButtonPlace {
  int cell, id, x, y;
};
constexpr KWTCMergeButtonPlace kButtons[] = {
    {0, kMergeButtonDown, 72, 142},
    {1, kMergeButtonUp, 232, 142},
    {2, kMergeButtonOk, 48, 312},
    {3, kMergeButtonCancel, 224, 312},
};

// The rows of one troop's status: level, progress bar, fuel and fatigue, then the machine icons.
constexpr int kStatusTop[2] = {72, 240};
// Index 0 is the upper troop and 1 the lower. Names, status and icons of the lower troop all lie
// 168 pixels below those of the upper one.
constexpr int kIconTop[2] = {104, 272};

// A drawing context on the background with the dialog's font and transparent white text.
class KWTCMergeCanvas {
 public:
  // Selecting the picture makes every draw change the picture itself, not the window. The objects
  // selected before are kept for the destructor.
  KWTCMergeCanvas(tqCBitmap& picture, HFONT font) : dc_(nullptr) {
    oldBitmap_ = SelectObject(dc_, picture);
    oldFont_ = SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, kWhite);
  }
  // The body runs before dc_ is destroyed, so the context gets its earlier objects back in time. A
  // bitmap can be selected into only one context at a time, so a canvas has to be gone before its
  // picture is painted from or given to the next canvas.
  ~KWTCMergeCanvas() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
  }
  KWTCMergeCanvas(const KWTCMergeCanvas&) = delete;
  KWTCMergeCanvas& operator=(const KWTCMergeCanvas&) = delete;

  const tqCDC& Dc() const { return dc_; }
  // DT_NOPREFIX keeps an ampersand in a name as a character instead of turning it into an
  // underline. The rectangle is taken by value because DrawTextA wants one it may write to.
  void Text(RECT area, const char* text, UINT align) { DrawTextA(dc_, text, -1, &area, align | DT_NOPREFIX); }

 private:
  tqCMemoryDC dc_;
  HGDIOBJ oldBitmap_;
  HGDIOBJ oldFont_;
};

bool IsBig(const KWTCGameData& game) { return game.options.charSizeBig != 0; }

}  // namespace

// A negative route cost is taken as 0. With the rule on and a first movement of 6, a cost of 6
// stays 6, while 8 becomes 16. The remainder wraps a set number of kArmsSetCount or more back into
// the weapon's table.
int MergeRouteCost(const KWTCGameData& game, const KWTCTroop& troop, int column, int row) {
  const int cost = std::max(0, game.GetRouteCostTo(column, row));
  const KWTCWeapon& weapon = troop.GetWeaponRecord(&game);
  if (game.IsFeatureOn(kRuleSecondMove) && weapon.armsSets[troop.armsSet % kArmsSetCount].movement < cost) {
    return 2 * cost;
  }
  return cost;
}

// Strengths 0, 7, 0, 10 become 7, 10 and then zeros. The zeros are written first, so places behind
// the last live machine hold nothing stale, and next cannot pass the end because both arrays have
// kMaxMachines places.
void PackStrengths(const std::uint8_t (&strengths)[kMaxMachines], int (&packed)[kMaxMachines]) {
  std::fill(std::begin(packed), std::end(packed), 0);
  int next = 0;
  for (std::uint8_t strength : strengths) {
    if (strength != 0) packed[next++] = strength;
  }
}

// Only the caption's pointer is kept and OnInitDialog reads it later, so the text must live at
// least until the dialog has opened.
KWTCMergeDialogBase::KWTCMergeDialogBase(tqCWindow* parent, int countryIndex, const char* caption)
    : tqCModalDialog(kMergeDialogTemplate, parent, nullptr), country(countryIndex), caption_(caption) {
  static std::once_flag registered;
  // Every dialog built on this class shares one template, so it is registered by the first
  // instance and skipped by the later ones.
  std::call_once(registered, [] { platform::RegisterDialogResource(kMergeDialogTemplate, &kMergeTemplate); });
}

KWTCMergeDialogBase::~KWTCMergeDialogBase() = default;

KWTCGameData& KWTCMergeDialogBase::Game() const { return *GetGameData(); }

KWTCGameState& KWTCMergeDialogBase::State() const { return *GetGameState(); }

// The members are set only when both pictures have a handle, so sheet_ and background_ are either
// both there or both null. The drawing code relies on that pair.
void KWTCMergeDialogBase::LoadPictures() {
  std::string path;
  MakeDataPath(path, "merge.bmp", kDataPathBitmap);
  // A missing or damaged picture leaves the dialog without background; it says nothing of it.
  try {
    auto sheet = std::make_unique<tqCBitmap>();
    sheet->Load(path.c_str());
    // The background is a second copy of the top-left 400 x 360 pixels of the same file. Names and
    // status are drawn into it, while the sheet stays unmarked as the source for wiping old text
    // and for the badge and bar pieces.
    auto background = std::make_unique<tqCBitmap>();
    background->LoadPart(path.c_str(), 0, 0, kMergeClientWidth, kMergeClientHeight);
    if (sheet->GetHandle() != nullptr && background->GetHandle() != nullptr) {
      sheet_ = std::move(sheet);
      background_ = std::move(background);
    }
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler has to free it.
    delete error;
  }
}

// Grows the client size to the outer size for the window's own styles, then centres it over the
// parent's client area, or on the screen without a parent window.
void KWTCMergeDialogBase::PlaceWindow() {
  RECT frame{0, 0, kMergeClientWidth, kMergeClientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  POINT centre{};
  HWND owner = parent != nullptr ? parent->window : nullptr;
  if (owner != nullptr) {
    RECT client{};
    GetClientRect(owner, &client);
    centre = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(owner, &centre);
  } else {
    centre = {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
  }
  MoveInWorkArea(centre.x - frameWidth / 2, centre.y - frameHeight / 2, frameWidth, frameHeight, TRUE, kFitWholeWindow);
  // Comes after the centred move, so that move cannot overwrite what is restored here. WM_DESTROY
  // saves under the same name.
  RestorePlacement(kMergePlacementName, false, true);
}

// The pictures are loaded first because the drawing needs them, and names and status are drawn
// into the background here so that the first paint already shows them.
int KWTCMergeDialogBase::OnInitDialog() {
  SetWindowTextA(window, caption_);
  LoadPictures();
  PlaceWindow();
  // The pointers are not kept; the buttons are found again by their id through GetDlgItem.
  for (const KWTCMergeButtonPlace& place : kButtons) new KWTCMergeButton(this, place.cell, place.id, place.x, place.y);
  if (background_ != nullptr) {
    DrawNames();
    DrawStatusRows();
  }
  // Has to follow the button loop, because EnableButton passes over an id whose window does not
  // exist yet.
  EnableStartButtons();
  SetTimer(window, kMapGameTimer, kMapGameCheckMs, nullptr);
  return 1;
}

void KWTCMergeDialogBase::EnableButton(int id, bool enabled) {
  if (HWND button = GetDlgItem(window, id)) EnableWindow(button, enabled ? TRUE : FALSE);
}

// A button that does not exist counts as disabled, so OK cannot close the dialog without its
// button.
bool KWTCMergeDialogBase::IsButtonEnabled(int id) const {
  HWND button = GetDlgItem(window, id);
  return button != nullptr && IsWindowEnabled(button);
}

// Runs once, when the dialog opens, as moving machines changes no name. The upper troop's weapon
// name is written for both troops.
void KWTCMergeDialogBase::DrawNames() {
  KWTCGameData& game = Game();
  const bool big = IsBig(game);
  const int h = big ? 20 : 16;
  const int right = 16 * h + 68;
  const KWTCWeapon& weapon = upper.GetWeaponRecord(&game);
  char weaponName[sizeof weapon.name + 1] = {};
  // The precision stops the copy at the field's size, so a name that fills its field without a
  // closing zero is still read within bounds. An empty name gives way to the second one.
  std::snprintf(weaponName, sizeof weaponName, "%.*s", static_cast<int>(sizeof weapon.name),
                weapon.name[0] != '\0' ? weapon.name : weapon.secondName);
  KWTCMergeCanvas canvas(*background_, game.fonts[big ? 1 : 3].GetFont());
  const int nameTop[2] = {big ? 16 : 20, big ? 184 : 188};
  const int weaponTop[2] = {big ? 44 : 48, big ? 212 : 216};
  const KWTCTroop* troops[2] = {&upper, &lower};
  for (int i = 0; i < 2; ++i) {
    // Both font sizes end on the same line: 16 + 20 and 20 + 16 give 36 for the upper troop, 184 +
    // 20 and 188 + 16 give 204 for the lower.
    const int nameBottom = i == 0 ? 36 : nameTop[i] + h;
    canvas.Text(RECT{68, nameTop[i], right, nameBottom}, troops[i]->GetName().c_str(), DT_LEFT);
    canvas.Text(RECT{68, weaponTop[i], right, weaponTop[i] + h}, weaponName, DT_LEFT);
  }
}

void KWTCMergeDialogBase::DrawStatusRows() {
  if (background_ == nullptr || sheet_ == nullptr) return;
  DrawStatus(upper, kStatusTop[0], kIconTop[0]);
  DrawStatus(lower, kStatusTop[1], kIconTop[1]);
}

void KWTCMergeDialogBase::DrawStatus(const KWTCTroop& troop, int statusTop, int iconTop) {
  KWTCGameData& game = Game();
  const bool big = IsBig(game);
  const int fatigueRight = big ? 390 : 384;
  const int fuelRight = big ? 290 : 284;
  const int textTop = big ? 0 : 4;
  KWTCMergeCanvas canvas(*background_, game.fonts[big ? 1 : 3].GetFont());
  const tqCDC& dc = canvas.Dc();
  const int y = statusTop;
  // Copies the unmarked strip over the old one first. The text is drawn transparently, so without
  // this new numbers would pile up on the old.
  dc.DrawBitmap(68, y, *sheet_, 68, y, fatigueRight, y + 20);
  const int level = std::clamp(GetTroopExperienceLevel(troop), 0, kExperienceLevelCount - 1);
  // The level badges run from right to left on the sheet: level 0 starts at x = 500, level 1 at
  // 480. The clamp above keeps the source within the row of badges.
  dc.DrawBitmap(68, y, *sheet_, 500 - 20 * level, 192, 520 - 20 * level, 212);
  // The top level has no next one to progress to, so its bar is shown full.
  const int progress = level == kExperienceLevelCount - 1 ? 100 : std::clamp(GetExperienceProgress(troop), 0, 100);
  // The bar is 100 pixels wide, one per percent. At 40 the filled piece covers x 92 to 132 and the
  // empty piece, from the sheet row below, covers 132 to 192.
  dc.DrawBitmap(92, y + 4, *sheet_, 400, 212, 400 + progress, 228);
  if (progress < 100) dc.DrawBitmap(92 + progress, y + 4, *sheet_, 400 + progress, 228, 500, 244);
  char number[16];
  std::snprintf(number, sizeof number, "%3d", troop.fuel);
  canvas.Text(RECT{260, y + textTop, fuelRight, y + 20}, number, DT_CENTER);
  std::snprintf(number, sizeof number, "%3d", troop.fatigue);
  canvas.Text(RECT{360, y + textTop, fatigueRight, y + 20}, number, DT_CENTER);

  // Clears the whole icon row before the category check, so the icon of a machine that has left
  // does not stay behind.
  dc.DrawBitmap(68, iconTop, *sheet_, 68, iconTop, 264, iconTop + kIconSize);
  const tqCBitmap* category = game.bitmaps[kBitmapCategory].get();
  if (category == nullptr) return;
  const int iconX = kIconSize * upper.GetWeaponRecord(&game).GetIconIndex(&game);
  // Country 0 takes its icons from the second row of the category picture, at y = 16.
  const int iconY = kIconSize * (country + 1);
  int x = 68;
  for (std::uint8_t strength : troop.strengths) {
    // An empty place takes no room, so the icons close up: strengths 10, 0, 7 are shown at x = 68
    // and 88.
    if (strength == 0) continue;
    dc.DrawBitmapTransparent(x, iconTop, *category, iconX, iconY, iconX + kIconSize, iconY + kIconSize,
                             kTransparentKey);
    x += kIconStep;
  }
}

// The result is stored before Destroy, so it already holds when the window goes down.
void KWTCMergeDialogBase::Close(int value) {
  result = value;
  Destroy();
}

// Returns 1 for a message answered here, with message.result as the answer to Windows, and 0 to
// leave it to the default handling.
int KWTCMergeDialogBase::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT: {
      // Leaves before a paint context is made, so the default handling does the painting when
      // there is no picture.
      if (background_ == nullptr) return 0;
      tqCPaintDC paint(window);
      paint.DrawBitmap(0, 0, *background_, 0, 0, kMergeClientWidth, kMergeClientHeight);
      message.result = 0;
      return 1;
    }
    case WM_ERASEBKGND: {
      if (background_ == nullptr) return 0;
      RECT update{0, 0, kMergeClientWidth, kMergeClientHeight};
      GetUpdateRect(window, &update, FALSE);
      tqCDC(reinterpret_cast<HDC>(message.wParam))
          .DrawBitmap(update.left, update.top, *background_, update.left, update.top, update.right, update.bottom);
      message.result = 1;
      return 1;
    }
    case WM_TIMER:
      if (message.wParam != kMapGameTimer) return 0;
      if (Game().mapGameRunning == 0) Close(0);
      message.result = 0;
      return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
      Close(0);
      message.result = 0;
      return 1;
    case WM_MOVING:
      // For WM_MOVING, lParam points to the drag rectangle Windows is about to use, so changing it
      // in place keeps the window within the work area during the drag.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_DESTROY:
      KillTimer(window, kMapGameTimer);
      // The place has to be saved here, while the window still exists. Returning 0 afterwards lets
      // the message go on.
      SavePlacement(kMergePlacementName);
      return 0;
    default:
      return 0;
  }
}

int KWTCMergeDialogBase::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kMergeButtonDown:
    case kMergeButtonUp:
      // The derived dialog moves the machine in its troop copies and reports whether one moved.
      // Only then are the rows redrawn into the background, and the window is painted from it at
      // once without an erase.
      if (commandId == kMergeButtonDown ? MoveDown() : MoveUp()) {
        DrawStatusRows();
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
      }
      return 1;
    // Enter answers OK only while the OK button may be pressed.
    case IDOK:
    case kMergeButtonOk:
      if (IsButtonEnabled(kMergeButtonOk)) Close(1);
      return 1;
    case IDCANCEL:
    case kMergeButtonCancel:
      Close(0);
      return 1;
    default:
      return 0;
  }
}
