// The options dialog: the controls over env.bmp, loading and storing the game's options, the dependent
// enabling, the sliders heard while dragged, the restart note of the display method and the shaped window.
#include "flow/environment_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "flow/custom_color_dialog.h"
#include "lib/edit.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "lib/work_area.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/region.h"
#include "platform/trackbar.h"
#include "platform/window_geometry.h"
#include "platform/window_manager.h"
#include "windows/picture_popup.h"

namespace {

// Puts the game's options on a picture face as child controls and writes them back when the player
// accepts. Tables drive it: kBoxes and kLateBoxes create the buttons, kFlags and kPairs tie
// control ids to option members, and LoadControls and StoreControls walk those rows in opposite
// directions. UpdateData picks the direction and works on the shared game state. OnInitDialog
// makes the brush and the tooltip before the controls, which need both. Accept stores and ends
// with 1; cancelling ends with 0 and stores nothing.
constexpr int kBoxHeight = 14;
constexpr int kSliderHeight = 18;

// Caption-less: the face is the picture and the window is dragged by any point of it.
const DLGRESOURCE kEnvironmentResource{{WS_POPUP, 0, 0, 0, 0, 228, 270}, nullptr, nullptr};

// kGroupStart is a radio button that also gets WS_GROUP. A click on an automatic radio button
// clears the others of its group only, so a pair without its own start would merge with the pair
// made before it.
enum class Kind { kCheck, kRadio, kGroupStart };

struct Box {
  int id;
  Kind kind;
  int x, y, width;
};

// In the order they are made, which is also the order of the radio groups.
constexpr Box kBoxes[] = {
    {KWTCEnvironmentDialog::kUnitIcon, Kind::kGroupStart, 52, 49, 59},
    {KWTCEnvironmentDialog::kUnitPicture, Kind::kRadio, 124, 49, 73},
    {KWTCEnvironmentDialog::kMapOnTroopNum, Kind::kCheck, 24, 67, 109},
    {KWTCEnvironmentDialog::kMapOnBombAnim, Kind::kCheck, 24, 85, 146},
    {KWTCEnvironmentDialog::kMapOnLabel, Kind::kCheck, 24, 103, 145},
    {KWTCEnvironmentDialog::kLabelSmall, Kind::kGroupStart, 124, 119, 29},
    {KWTCEnvironmentDialog::kLabelLarge, Kind::kRadio, 172, 119, 27},
    {KWTCEnvironmentDialog::kMapOnWinLabel, Kind::kCheck, 24, 137, 174},
    {KWTCEnvironmentDialog::kWinLabelSmall, Kind::kGroupStart, 124, 153, 29},
    {KWTCEnvironmentDialog::kWinLabelLarge, Kind::kRadio, 172, 153, 27},
    {KWTCEnvironmentDialog::kStageNight, Kind::kCheck, 24, 173, 109},
    {KWTCEnvironmentDialog::kMovingFight, Kind::kCheck, 24, 191, 167},
    {KWTCEnvironmentDialog::kCharBig, Kind::kGroupStart, 124, 209, 27},
    {KWTCEnvironmentDialog::kCharNormal, Kind::kRadio, 172, 209, 27},
    {KWTCEnvironmentDialog::kShowIncome, Kind::kCheck, 24, 266, 138},
    {KWTCEnvironmentDialog::kShowBuildDialog, Kind::kCheck, 24, 284, 138},
    {KWTCEnvironmentDialog::kShowSwerve, Kind::kCheck, 24, 302, 138},
    {KWTCEnvironmentDialog::kShowTurnEnd, Kind::kCheck, 24, 320, 138},
    {KWTCEnvironmentDialog::kShowHistoryNavi, Kind::kCheck, 24, 338, 138},
    {KWTCEnvironmentDialog::kShowFight, Kind::kCheck, 14, 378, 163},
    {KWTCEnvironmentDialog::kFightOnReal, Kind::kGroupStart, 52, 411, 92},
    {KWTCEnvironmentDialog::kFightOnEasy, Kind::kRadio, 52, 429, 74},
    {KWTCEnvironmentDialog::kFightOfUser, Kind::kGroupStart, 52, 465, 100},
    {KWTCEnvironmentDialog::kFightOfAll, Kind::kRadio, 52, 483, 97},
    {KWTCEnvironmentDialog::kSelArms, Kind::kCheck, 14, 504, 184},
    {KWTCEnvironmentDialog::kPlayBgm, Kind::kCheck, 232, 31, 125},
    {KWTCEnvironmentDialog::kPlaySe, Kind::kCheck, 232, 49, 125},
    {KWTCEnvironmentDialog::kPlayChime, Kind::kCheck, 232, 67, 125},
    {KWTCEnvironmentDialog::kPlayMoneyAlarm, Kind::kCheck, 232, 87, 166},
};
// After the money alarm's edit and the sliders.
constexpr Box kLateBoxes[] = {
    {KWTCEnvironmentDialog::kCommandFree, Kind::kGroupStart, 248, 240, 40},
    {KWTCEnvironmentDialog::kCommandFixed, Kind::kRadio, 312, 240, 40},
    {KWTCEnvironmentDialog::kMoveAnimFirst, Kind::kGroupStart, 248, 280, 53},
    {KWTCEnvironmentDialog::kMoveAnimFirst + 1, Kind::kRadio, 312, 280, 52},
    {KWTCEnvironmentDialog::kMoveAnimFirst + 2, Kind::kRadio, 376, 280, 62},
    {KWTCEnvironmentDialog::kHel, Kind::kCheck, 222, 302, 128},
    {KWTCEnvironmentDialog::kAutoSave, Kind::kCheck, 232, 371, 90},
    {KWTCEnvironmentDialog::kAutoSaveCountry, Kind::kCheck, 338, 371, 72},
};

// The check boxes that enable others, and the ones they enable.
struct Dependents {
  int checkBox;
  // The ids from first to last must be consecutive, since EnableDependents walks the range:
  // kShowFight covers 1003 to 1006, both fight pairs.
  int first, last;
};
// A check box listed here also needs its case in OnCommand; without it a click would leave the
// dependents as they were.
constexpr Dependents kDependents[] = {
    {KWTCEnvironmentDialog::kShowFight, KWTCEnvironmentDialog::kFightOnReal, KWTCEnvironmentDialog::kFightOfAll},
    {KWTCEnvironmentDialog::kMapOnLabel, KWTCEnvironmentDialog::kLabelSmall, KWTCEnvironmentDialog::kLabelLarge},
    {KWTCEnvironmentDialog::kMapOnWinLabel, KWTCEnvironmentDialog::kWinLabelSmall,
     KWTCEnvironmentDialog::kWinLabelLarge},
    {KWTCEnvironmentDialog::kAutoSave, KWTCEnvironmentDialog::kAutoSaveCountry,
     KWTCEnvironmentDialog::kAutoSaveCountry},
    {KWTCEnvironmentDialog::kPlayMoneyAlarm, KWTCEnvironmentDialog::kMoneyAlarm, KWTCEnvironmentDialog::kMoneyAlarm},
};

// The flag options and their check boxes ("checked = 1").
struct Flag {
  int id;
  // A pointer to member, so one loop can read or write the field in any options object. Loading
  // takes only 1 as checked; storing writes just 0 or 1.
  std::uint8_t KWTCGameOptions::*option;
};
constexpr Flag kFlags[] = {
    {KWTCEnvironmentDialog::kMapOnTroopNum, &KWTCGameOptions::mapOnTroopNum},
    {KWTCEnvironmentDialog::kMapOnBombAnim, &KWTCGameOptions::mapOnBombAnim},
    {KWTCEnvironmentDialog::kMapOnLabel, &KWTCGameOptions::mapOnLabel},
    {KWTCEnvironmentDialog::kMapOnWinLabel, &KWTCGameOptions::mapOnWinLabel},
    {KWTCEnvironmentDialog::kStageNight, &KWTCGameOptions::stageNight},
    {KWTCEnvironmentDialog::kMovingFight, &KWTCGameOptions::movingFight},
    {KWTCEnvironmentDialog::kShowIncome, &KWTCGameOptions::showIncome},
    {KWTCEnvironmentDialog::kShowBuildDialog, &KWTCGameOptions::showBuildDialog},
    {KWTCEnvironmentDialog::kShowSwerve, &KWTCGameOptions::showSwerve},
    {KWTCEnvironmentDialog::kShowTurnEnd, &KWTCGameOptions::showTurnEnd},
    {KWTCEnvironmentDialog::kShowHistoryNavi, &KWTCGameOptions::showHistoryNavi},
    {KWTCEnvironmentDialog::kShowFight, &KWTCGameOptions::showFight},
    {KWTCEnvironmentDialog::kSelArms, &KWTCGameOptions::selArms},
    {KWTCEnvironmentDialog::kPlayBgm, &KWTCGameOptions::playBgm},
    {KWTCEnvironmentDialog::kPlaySe, &KWTCGameOptions::playSe},
    {KWTCEnvironmentDialog::kPlayChime, &KWTCGameOptions::playChime},
    {KWTCEnvironmentDialog::kPlayMoneyAlarm, &KWTCGameOptions::playMoneyAlarm},
    {KWTCEnvironmentDialog::kHel, &KWTCGameOptions::hel},
    {KWTCEnvironmentDialog::kAutoSave, &KWTCGameOptions::autoSave},
    {KWTCEnvironmentDialog::kAutoSaveCountry, &KWTCGameOptions::autoSaveCountry},
};

// The radio pairs of flags: the button whose check means 1, and the other one.
struct Pair {
  // The button for 1 need not be the first of its group: Large means 1 for the labels although
  // Small is made first. Swapping the two would invert the saved option.
  int on, off;
  std::uint8_t KWTCGameOptions::*option;
};
constexpr Pair kPairs[] = {
    {KWTCEnvironmentDialog::kUnitIcon, KWTCEnvironmentDialog::kUnitPicture, &KWTCGameOptions::showUnitIcon},
    {KWTCEnvironmentDialog::kLabelLarge, KWTCEnvironmentDialog::kLabelSmall, &KWTCGameOptions::mapOnLabelSize},
    {KWTCEnvironmentDialog::kWinLabelLarge, KWTCEnvironmentDialog::kWinLabelSmall, &KWTCGameOptions::mapOnWinLabelSize},
    {KWTCEnvironmentDialog::kCharBig, KWTCEnvironmentDialog::kCharNormal, &KWTCGameOptions::charSizeBig},
    {KWTCEnvironmentDialog::kFightOnReal, KWTCEnvironmentDialog::kFightOnEasy, &KWTCGameOptions::fightOnReal},
    {KWTCEnvironmentDialog::kFightOfAll, KWTCEnvironmentDialog::kFightOfUser, &KWTCGameOptions::fightOfAll},
    {KWTCEnvironmentDialog::kCommandFixed, KWTCEnvironmentDialog::kCommandFree, &KWTCGameOptions::troopCommandFix},
};

// Tells the player that the new display method takes effect only after the game has been ended
// from its menu and started again.
const char kHelNote[] =
    "「表示方法の変更」の設定を有効にするためには、【OK】ボタンをクリックした後、\n"
    "お客様の操作により【ファイル】＞【終了】メニューを実行して本ゲームを終了し、 \n"
    "再度、ゲームを起動し直す必要があります。";

// WM_SETFONT passes only the handle, so the font in the game state must outlive the control.
// Without a game state the control keeps its default font.
void SetGameFont(HWND control, int index) {
  if (KWTCGameState* game = GetGameState()) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(game->fonts[index].GetFont()), TRUE);
  }
}

void MakeBox(tqCWindow* dialog, const Box& box) {
  const DWORD tabStop = WS_TABSTOP;
  tqCControl* control = nullptr;
  if (box.kind == Kind::kCheck) {
    control = new KWTCCheckBox(dialog, box.id, tabStop);
  } else {
    const DWORD group = box.kind == Kind::kGroupStart ? WS_GROUP : 0;
    control = new tqCControl("Button", dialog, box.id, BS_AUTORADIOBUTTON | tabStop | group);
  }
  control->Create(box.x, box.y, box.width, kBoxHeight);
  SetGameFont(control->window, kFont12);
}

// The picture's colour at (0, 0), or the dialog face colour without a picture.
COLORREF CornerColour(const tqCBitmap* picture) {
  if (picture == nullptr || picture->GetHandle() == nullptr) return GetSysColor(COLOR_BTNFACE);
  // GetPixel needs a device context, so the bitmap is selected into a temporary one. The old
  // object goes back before DeleteDC, leaving the bitmap free for painting.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture->GetHandle());
  const COLORREF colour = GetPixel(dc, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  return colour;
}

}  // namespace

KWTCCheckBox::KWTCCheckBox(tqCWindow* parentWindow, int itemId, DWORD controlStyle)
    : tqCControl("Button", parentWindow, itemId, BS_AUTOCHECKBOX | controlStyle) {}

// Position 0 jumps to silence instead of continuing the scale: 0 gives -10000, 1 gives -2999, 1500
// gives -1500 and 3000 gives 0, the loudest.
int KWTCEnvironmentDialog::VolumeOfPosition(int position) { return position <= 0 ? kSilence : position - kVolumeRange; }

// The inverse, held to the slider's range: -1200 gives 1800, -5000 gives 0 and a volume above 0
// gives 3000. Levels from -3000 down share position 0, which reads back as silence.
int KWTCEnvironmentDialog::PositionOfVolume(int volume) {
  if (volume <= kSilence) return 0;
  const int position = volume + kVolumeRange;
  return position < 0 ? 0 : position > kVolumeRange ? kVolumeRange : position;
}

KWTCEnvironmentDialog::KWTCEnvironmentDialog(tqCWindow* parentWindow, KWTCEnvironmentSound* sound)
    : tqCModalDialog(kTemplate, parentWindow, nullptr), sound_(sound) {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kTemplate, &kEnvironmentResource); });
  std::string path;
  MakeDataPath(path, "env.bmp", kDataPathBitmap);
  auto picture = std::make_unique<tqCBitmap>();
  try {
    picture->Load(path.c_str());
    // A load that ends without a bitmap counts as a missing picture: background_ stays null and
    // the brush takes the system's face colour.
    if (picture->GetHandle() != nullptr) background_ = std::move(picture);
  } catch (tqCError* error) {
    error->Show(parentWindow != nullptr ? parentWindow->window : nullptr, nullptr);
    delete error;
  }
}

KWTCEnvironmentDialog::~KWTCEnvironmentDialog() {
  if (brush_ != nullptr) DeleteObject(brush_);
}

int KWTCEnvironmentDialog::OnInitDialog() {
  PlaceOverParent(*this, kClientWidth, kClientHeight);
  brush_ = CreateSolidBrush(CornerColour(background_.get()));
  toolTip_ = new tqCToolTip(this);
  toolTip_->Create();
  MakeControls();
  MakeShape();
  return 1;
}

void KWTCEnvironmentDialog::MakeControls() {
  for (const Box& box : kBoxes) MakeBox(this, box);
  auto* alarm = new tqCEdit(this, kMoneyAlarm, WS_BORDER | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP);
  alarm->Create(312, 106, 72, 20);
  alarm->SetAllowedChars("0123456789");
  // Eight digits reach 99999999 at most, which fits the 32-bit option. The limit holds for typing,
  // not for text set by the program.
  SendMessageA(alarm->window, EM_LIMITTEXT, 8, 0);
  SetGameFont(alarm->window, kFont16);
  for (int id : {kWaveVolume, kSeVolume}) {
    auto* slider = new tqCTrackBar(this, id, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP);
    slider->Create(288, id == kWaveVolume ? 152 : 170, 138, kSliderHeight);
    SendMessageA(slider->window, TBM_SETRANGE, FALSE, MAKELPARAM(0, kVolumeRange));
    SendMessageA(slider->window, TBM_SETPOS, TRUE, kVolumeRange);
  }
  for (const Box& box : kLateBoxes) MakeBox(this, box);
  toolTip_->AddTool(GetDlgItem(window, kHel), "環境によって表示速度が速くなる");
  new KWTCEnvButton192x32(this, 0, kCustomColors, 232, 402);
  new KWTCEnvButton104x36(this, 0, kOk, 220, 476);
  new KWTCEnvButton104x36(this, 1, kCancel, 332, 476);
}

// Lists each visible rectangle and builds the region in one call: one rectangle for the face and
// 3856 single pixels for the shadow, too many to join region by region. If the region cannot be
// made, the window stays rectangular.
void KWTCEnvironmentDialog::MakeShape() {
  // The face, and a dithered shadow along the right and bottom edges: only pixels with x + y even show.
  std::vector<RECT> rects{RECT{0, 0, kFaceWidth, kFaceHeight}};
  auto addDithered = [&](int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
      // Starts each row at the first x for which x + y is even: with left 448, row 16 starts at
      // 448 and row 17 at 449, which gives the checkerboard.
      for (int x = left + (left + y) % 2; x < right; x += 2) rects.push_back(RECT{x, y, x + 1, y + 1});
    }
  };
  addDithered(kFaceWidth, 16, kClientWidth, kFaceHeight);
  addDithered(8, kFaceHeight, kClientWidth, kClientHeight);
  std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                       static_cast<DWORD>(rects.size() * sizeof(RECT)), RECT{0, 0, kClientWidth, kClientHeight}};
  std::memcpy(data.data(), &header, sizeof header);
  std::memcpy(data.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
  HRGN shape = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
  // After a successful SetWindowRgn the system owns the region, so it must not be deleted here.
  // Its coordinates count from the window's corner, which is also the client's because the popup
  // has no frame.
  if (shape != nullptr) SetWindowRgn(window, shape, TRUE);
}

bool KWTCEnvironmentDialog::Checked(int id) const {
  return SendDlgItemMessageA(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_SETCHECK neither clears the rest of a radio group nor sends a click, so callers set both
// halves of a pair and refresh the dependents themselves.
void KWTCEnvironmentDialog::Check(int id, bool on) {
  SendDlgItemMessageA(window, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void KWTCEnvironmentDialog::LoadControls(const KWTCGameOptions& options) {
  for (const Flag& flag : kFlags) Check(flag.id, options.*flag.option == 1);
  for (const Pair& pair : kPairs) {
    const bool on = options.*pair.option == 1;
    Check(pair.on, on);
    Check(pair.off, !on);
  }
  // A value outside 0 to 2 leaves all three buttons clear, and StoreControls then writes 2.
  for (int i = 0; i < 3; ++i) Check(kMoveAnimFirst + i, options.troopMoveAnim == i);
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(options.moneyAlarm));
  SetDlgItemTextA(window, kMoneyAlarm, text);
  SendDlgItemMessageA(window, kWaveVolume, TBM_SETPOS, TRUE, PositionOfVolume(options.waveVolume));
  SendDlgItemMessageA(window, kSeVolume, TBM_SETPOS, TRUE, PositionOfVolume(options.seVolume));
  // Runs last because it reads the check boxes set above.
  for (const Dependents& dependents : kDependents) EnableDependents(dependents.checkBox);
}

// Disabled controls are read too, so a label size or the alarm's amount is kept while its check
// box is off.
void KWTCEnvironmentDialog::StoreControls(KWTCGameOptions& options) const {
  for (const Flag& flag : kFlags) options.*flag.option = Checked(flag.id) ? 1 : 0;
  for (const Pair& pair : kPairs) options.*pair.option = Checked(pair.on) ? 1 : 0;
  options.troopMoveAnim = Checked(kMoveAnimFirst) ? 0 : Checked(kMoveAnimFirst + 1) ? 1 : 2;
  char text[16] = {};
  GetDlgItemTextA(window, kMoneyAlarm, text, sizeof text);
  // Only digits can be typed and at most eight of them, so the value fits; an empty field is 0.
  options.moneyAlarm = static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
  options.waveVolume = VolumeOfPosition(static_cast<int>(SendDlgItemMessageA(window, kWaveVolume, TBM_GETPOS, 0, 0)));
  options.seVolume = VolumeOfPosition(static_cast<int>(SendDlgItemMessageA(window, kSeVolume, TBM_GETPOS, 0, 0)));
}

// Only 1 stores; any other value loads. Without a game state neither happens, but the base class
// is still called.
int KWTCEnvironmentDialog::UpdateData(int save) {
  KWTCGameState* game = GetGameState();
  if (game != nullptr) {
    if (save == 1) {
      StoreControls(game->options);
    } else {
      LoadControls(game->options);
    }
  }
  return tqCModalDialog::UpdateData(save);
}

// Serves both LoadControls and the clicks in OnCommand. An automatic check box has already changed
// when its command arrives, so the state read here is the new one. An id without a row changes
// nothing.
void KWTCEnvironmentDialog::EnableDependents(int checkBox) {
  const bool on = Checked(checkBox);
  for (const Dependents& dependents : kDependents) {
    if (dependents.checkBox != checkBox) continue;
    for (int id = dependents.first; id <= dependents.last; ++id) EnableWindow(GetDlgItem(window, id), on);
  }
}

void KWTCEnvironmentDialog::OnVolumeScroll(HWND slider, int code) {
  // Only page steps and dragging are heard. TB_ENDTRACK, for one, would play the sample again for
  // a level already heard.
  if (code != TB_PAGEUP && code != TB_PAGEDOWN && code != TB_THUMBTRACK) return;
  if (sound_ == nullptr) return;
  const int volume = VolumeOfPosition(static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0)));
  if (slider == GetDlgItem(window, kWaveVolume)) {
    sound_->SetBgmVolume(volume);
  } else if (slider == GetDlgItem(window, kSeVolume)) {
    sound_->SetSeVolume(volume);
    sound_->PlayChime();
  }
}

void KWTCEnvironmentDialog::Accept() {
  KWTCGameState* game = GetGameState();
  // Must come before UpdateData(1), which copies the box into options.hel and would make the two
  // equal. With hel at 0 and the box now checked, the note appears.
  if (game != nullptr && Checked(kHel) != (game->options.hel == 1)) {
    MessageBoxA(window, kHelNote, "注意", MB_OK | MB_ICONWARNING);
  }
  UpdateData(1);
  End(1);
}

void KWTCEnvironmentDialog::End(int value) {
  result = value;
  Destroy();
}

int KWTCEnvironmentDialog::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  switch (commandId) {
    case kOk:
    // The dialog manager sends IDOK for Enter and IDCANCEL for Escape, so the keys act like the
    // two picture buttons.
    case IDOK:
      Accept();
      return 1;
    case kCancel:
    case IDCANCEL:
      End(0);
      return 1;
    case kShowFight:
    case kMapOnLabel:
    case kMapOnWinLabel:
    case kAutoSave:
    case kPlayMoneyAlarm:
      EnableDependents(commandId);
      return 1;
    case kCustomColors: {
      KWTCCustomColorDialog colours(this);
      colours.DoModal();
      // The flag stays set even if this dialog is cancelled afterwards, so a caller has to ask
      // ColorsChanged apart from the result.
      if (colours.result == 1) colorsChanged_ = true;
      return 1;
    }
    default:
      return 0;
  }
}

int KWTCEnvironmentDialog::OnMessage(tqCMessage& message) {
  switch (message.message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
      return AnswerFromPicture(window, message, background_.get());
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The sliders on the face colour, the money alarm as the system draws it, the rest see-through.
      const auto control = reinterpret_cast<HWND>(message.lParam);
      const int id = GetDlgCtrlID(control);
      // A disabled edit asks through WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT, which is how
      // the money alarm gets here.
      if (id == kMoneyAlarm) return 0;
      if (id == kWaveVolume || id == kSeVolume) {
        SetBkMode(reinterpret_cast<HDC>(message.wParam), TRANSPARENT);
        message.result = reinterpret_cast<LRESULT>(brush_);
        return 1;
      }
      message.result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
      return 1;
    }
    case WM_HSCROLL:
      OnVolumeScroll(reinterpret_cast<HWND>(message.lParam), LOWORD(message.wParam));
      message.result = 0;
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
      // Gives the tooltip a copy of the mouse message and returns 0, so the dialog does not claim
      // it. The right button's press is not in this list because it closes the dialog.
      if (toolTip_ != nullptr && toolTip_->window != nullptr) {
        MSG relayed{window, message.message, message.wParam, message.lParam, 0, {}};
        SendMessageA(toolTip_->window, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
      }
      return 0;
    case WM_NCHITTEST:
      // The system drags a window by its caption, so each point claims to be one. A right click on
      // the face then arrives as WM_NCRBUTTONDOWN, which is why that is handled beside
      // WM_RBUTTONDOWN.
      message.result = HTCAPTION;
      return 1;
    case WM_MOVING:
      // WM_MOVING lets the proposed rectangle be changed in place; the result 1 reports that it
      // was handled.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(message.lParam));
      message.result = 1;
      return 1;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_CLOSE:
      End(0);
      message.result = 0;
      return 1;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}
