// The quick result panel: composed once from the fight record, then the changed strengths flip between after
// and before, the lost machines get their marks, a full-damage hit blinks, and the panel closes by itself.
#include "battle/real_fight_easy_panel.h"

#include "lib/image_button_kinds.h"
#include "model/combat/fight_record.h"
#include "model/game_state.h"
#include "model/weapons/weapon.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// Shows the outcome of a fight on a picture that is composed once when the dialog opens and then
// altered in small pieces by timers. Compose paints the strengths before the fight; the strength
// timer, started only when a strength changed, repaints the numbers step by step and then hands
// over to the close timer, while the blink timer runs until the window is destroyed. Each change
// is drawn into pictures.work and only its rectangle is invalidated. The ways of closing go
// through End, and WM_DESTROY then stops the timers and saves the placement.
constexpr const char* kPlacement = "RealFightEasy";
// The full-damage mark's place on a side's half and its cell.
constexpr int kHitMarkX = 108, kHitMarkY = 128, kHitMarkWidth = 56, kHitMarkHeight = 20;
// The cell is as large as the mark's place, 248 - 192 = 56 wide and 40 - 20 = 20 high, so the
// rectangle Blink restores covers what it drew.
constexpr RECT kHitMarkCell{192, 20, 248, 40};
constexpr int kButtonX = 664, kButtonY = 354;
// Steps of the strength animation: after, before, after, then the destroyed marks.
constexpr int kStepMarks = 3;

KWTCGameData& GameOf(KWTCGameData* game) { return game != nullptr ? *game : *GetGameData(); }

}  // namespace

KWTCRealFightEasyPanel::KWTCRealFightEasyPanel(tqCWindow* parentWindow, KWTCGameData* game)
    : tqCModalDialog(kFightPanelTemplate, parentWindow, nullptr), game_(GameOf(game)), state_(GameStateOf(game_)) {
  RegisterFightPanelTemplate();
  result = 0;
  pictures.Load("panel_fig_2.bmp", 0, 0);
}

KWTCRealFightEasyPanel::~KWTCRealFightEasyPanel() = default;

bool KWTCRealFightEasyPanel::IsShownSide(int side) const {
  const KWTCFightRecord& record = state_.fightRecord;
  // This test comes first, so that the troop's fields are used only for a side that is a troop.
  if (!record.IsTroopSide(side)) return false;
  const KWTCFightSide& s = record.sides[side];
  return state_.IsTroopSeenAt(state_.GetPlayerCountry(), s.country, s.troop, s.column, s.row);
}

int KWTCRealFightEasyPanel::OnInitDialog() {
  PlaceFightPanel(*this, parent, kEasyPanelWidth, kEasyPanelHeight, kPlacement);
  Compose();
  new KWTCPanelFigButton96x32(this, 0, kEasyPanelCloseButton, kButtonX, kButtonY);
  const KWTCFightRecord& record = state_.fightRecord;
  bool changed = false;
  for (int side = 0; side < kFightSideCount; ++side) {
    // Both sides count here, seen or not; StepStrengths later leaves out a side that is not shown.
    if (record.IsTroopSide(side) && record.StrengthAfter(side, &game_) != record.StrengthBefore(side, &game_)) {
      changed = true;
    }
  }
  if (changed) {
    SetTimer(window, kEasyPanelStrengthTimer, kEasyPanelStrengthMs, nullptr);
    strengthTimerRunning = 1;
  } else {
    // Both paths close about 2500 ms after opening: the animation takes five ticks of 200 ms, the
    // last of which starts the close timer with 1500 ms.
    StartCloseTimer(kEasyPanelCloseMs);
  }
  SetTimer(window, kEasyPanelBlinkTimer, kEasyPanelBlinkMs, nullptr);
  return 0;
}

void KWTCRealFightEasyPanel::Compose() {
  // Without a work picture nothing is drawn, but the timers still run and the panel still closes.
  if (pictures.work == nullptr) return;
  const KWTCFightText text = FightTextOf(state_);
  KWTCFightCanvas canvas(*pictures.work, text.font);
  const KWTCFightRecord& record = state_.fightRecord;
  for (int side = 0; side < kFightSideCount; ++side) {
    const int x0 = SideLeft(side);
    if (!IsShownSide(side)) {
      DrawUnknownHead(canvas, x0, text);
      continue;
    }
    const KWTCFightSide& s = record.sides[side];
    DrawTroopHead(canvas, pictures, state_, s, x0, text);
    for (int i = 0; i < kFightStrengthCount; ++i) {
      // StepStrengths makes the same test, so it touches only the numbers and icons that were
      // drawn here.
      if (s.strengthsBefore[i] <= 0) continue;
      DrawMachineIcon(canvas, state_, s, side, i);
      canvas.Number(MachineNumberRect(side, i, text), "%2d", s.strengthsBefore[i], kFightWhite);
    }
    const KWTCWeapon& weapon = state_.GetWeapon(s.weapon);
    for (int slot = 0; slot < kArmsSlotCount; ++slot) {
      if (!weapon.HasArms(slot)) continue;
      const bool chosen = slot == s.slot;
      if (chosen) {
        DrawArmStrip(canvas, pictures, side, slot);
        DrawArmClassIcon(canvas, pictures, state_, s, side, slot, 20);
      }
      DrawArmTexts(canvas, state_, record, side, slot, chosen ? kFightGreen : kFightDarkGreen, text);
    }
  }
}

void KWTCRealFightEasyPanel::StepStrengths() {
  // Steps 0, 1 and 2 show the strengths after, before and after, step 3 sets the marks, and the
  // fifth tick finds step 4 and ends the animation.
  if (strengthStep > kStepMarks) {
    KillTimer(window, kEasyPanelStrengthTimer);
    strengthTimerRunning = 0;
    StartCloseTimer(kEasyPanelCloseAfterAnimationMs);
    return;
  }
  const KWTCFightRecord& record = state_.fightRecord;
  if (pictures.work != nullptr) {
    const KWTCFightText text = FightTextOf(state_);
    KWTCFightCanvas canvas(*pictures.work, text.font);
    for (int side = 0; side < kFightSideCount; ++side) {
      if (!IsShownSide(side)) continue;
      const KWTCFightSide& s = record.sides[side];
      for (int i = 0; i < kFightStrengthCount; ++i) {
        if (s.strengthsBefore[i] <= 0) continue;
        RECT changed{};
        if (strengthStep == kStepMarks) {
          // Only machines that were there before and are all gone get a mark; with 5 before and 1
          // after there is none.
          if (s.strengthsAfter[i] != 0) continue;
          DrawDestroyedMark(canvas, pictures, side, i);
          const POINT at = MachineIconPlace(side, i);
          changed = RECT{at.x, at.y, at.x + 16, at.y + 16};
        } else {
          const RECT number = MachineNumberRect(side, i, text);
          changed = RECT{number.left, number.top, number.left + text.line, number.top + text.line};
          // The background is put back first, or the new number would be drawn over the old one.
          pictures.Restore(canvas, changed);
          const int shown = strengthStep == 1 ? s.strengthsBefore[i] : s.strengthsAfter[i];
          canvas.Number(number, "%2d", shown, kFightWhite);
        }
        InvalidateRect(window, &changed, FALSE);
      }
    }
  }
  // Paints the invalidated rectangles at once instead of waiting for the message queue to run
  // empty.
  UpdateWindow(window);
  // The step advances even when nothing could be drawn, because the close timer depends on
  // reaching the end.
  ++strengthStep;
}

void KWTCRealFightEasyPanel::Blink() {
  // Only the lowest bit matters, so the wrap from 255 to 0 keeps the alternation: odd counts show
  // the mark, even ones remove it.
  ++blinkCount;
  if (pictures.work == nullptr) return;
  const KWTCFightText text = FightTextOf(state_);
  KWTCFightCanvas canvas(*pictures.work, text.font);
  for (int side = 0; side < kFightSideCount; ++side) {
    if (state_.fullDamageFlags[side] == 0 || !IsShownSide(side)) continue;
    const int x = kHitMarkX + SideLeft(side);
    const RECT place{x, kHitMarkY, x + kHitMarkWidth, kHitMarkY + kHitMarkHeight};
    if ((blinkCount & 1) != 0) {
      canvas.Cell(pictures.marks.get(), x, kHitMarkY, kHitMarkCell);
    } else {
      pictures.Restore(canvas, place);
    }
    InvalidateRect(window, &place, FALSE);
  }
}

void KWTCRealFightEasyPanel::StartCloseTimer(UINT milliseconds) {
  SetTimer(window, kEasyPanelCloseTimer, milliseconds, nullptr);
  closeTimerRunning = 1;
}

void KWTCRealFightEasyPanel::End(int answer) {
  // The answer is stored before the window goes: 1 for the button, IDOK and the panel's own
  // closing, 0 for WM_CLOSE and the right mouse button.
  result = answer;
  Destroy();
}

int KWTCRealFightEasyPanel::OnMessage(tqCMessage& message) {
  // The shared face handler sees each message first, and what it handles does not reach the cases
  // below.
  if (HandleFightPanelFace(window, pictures.work.get(), message)) return 1;
  switch (message.message) {
    case WM_TIMER:
      if (message.wParam == kEasyPanelCloseTimer) {
        // The timer is stopped and its flag cleared before End, so WM_DESTROY does not stop it a
        // second time.
        KillTimer(window, kEasyPanelCloseTimer);
        closeTimerRunning = 0;
        End(1);
      } else if (message.wParam == kEasyPanelStrengthTimer) {
        StepStrengths();
      } else if (message.wParam == kEasyPanelBlinkTimer) {
        Blink();
      }
      message.result = 0;
      return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      End(0);
      message.result = 0;
      return 1;
    case WM_DESTROY:
      // OnInitDialog starts this timer in every case, so it needs no flag, unlike the other two.
      KillTimer(window, kEasyPanelBlinkTimer);
      if (closeTimerRunning != 0) KillTimer(window, kEasyPanelCloseTimer);
      if (strengthTimerRunning != 0) KillTimer(window, kEasyPanelStrengthTimer);
      closeTimerRunning = strengthTimerRunning = 0;
      SavePlacement(kPlacement);
      return 0;
    default:
      return tqCModalDialog::OnMessage(message);
  }
}

int KWTCRealFightEasyPanel::OnCommand(tqCMessage& message, int commandId, int code) {
  if (commandId == kEasyPanelCloseButton || commandId == IDOK) {
    End(1);
    return 1;
  }
  return tqCModalDialog::OnCommand(message, commandId, code);
}
