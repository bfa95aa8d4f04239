// The arms selection panel: which slots the acting side may fire, the face with both sides, their rates and
// the expected outcome, and the slot buttons that choose again and recompute.
#include "battle/sel_attack_arms_panel.h"

#include <algorithm>
#include <string>

#include "lib/control.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/image_button_kinds.h"
#include "model/combat/fight_record.h"
#include "model/country.h"
#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/hex_geometry.h"
#include "model/map/map_cell.h"
#include "model/movement/move_range.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "platform/controls.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_object.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// The same key is used to place the panel and to save its position on WM_DESTROY; the two must
// agree for the position to be found again.
constexpr const char* kPlacement = "SelAttackArms";
// The torpedoes' water route: the movement type and kind of the range made from a side's cell.
constexpr int kTorpedoMoveType = 16;
constexpr int kTorpedoRouteKind = 4;
constexpr int kYesX = 664, kNoX = 772, kAnswerY = 478;
constexpr int kQuestionX = 460, kQuestionY = 486, kQuestionWidth = 200, kQuestionHeight = 16;
// This block and the next are given relative to a side's left edge and are moved there by Shifted.
constexpr RECT kRateBlock{62, 352, 428, 458};
constexpr RECT kEstimateBlock{168, 96, 428, 150};
constexpr int kAttackRow = 384, kEvasionRow = 440;

// Indexed by the panel mode. The empty first entry also serves modes outside 0 to 3.
const char* const kQuestions[4] = {"", "迎撃を行いますか？", "攻撃を行いますか？", "反撃を行いますか？"};

// Null selects the data of the running game; passing an object lets the panel work on another one.
KWTCGameData& GameOf(KWTCGameData* game) { return game != nullptr ? *game : *GetGameData(); }

RECT Shifted(const RECT& rect, int dx) { return RECT{rect.left + dx, rect.top, rect.right + dx, rect.bottom}; }

// A bonus as the rate block writes it: "+n%" in light blue when above 0, else "  0" in white.
void Bonus(KWTCFightCanvas& canvas, const RECT& rect, int value) {
  if (value > 0) {
    canvas.Number(rect, "+%2d%%", value, kFightLightBlue);
  } else {
    canvas.Text(rect, "  0", kFightWhite);
  }
}

// Light blue when the base value is below the value, red when above.
COLORREF AgainstBase(int base, int value) {
  if (base < value) return kFightLightBlue;
  if (base > value) return kFightRed;
  return kFightWhite;
}

}  // namespace

// In counter mode the defender chooses, in the other modes the attacker. The water routes of both
// sides are computed once here and kept, since IsUsableSlot consults them on every later check.
KWTCSelAttackArmsPanel::KWTCSelAttackArmsPanel(tqCWindow* parentWindow, KWTCFightRecord* fightRecord, bool movedFirst,
                                               int panelMode, KWTCGameData* game)
    : tqCModalDialog(kFightPanelTemplate, parentWindow, nullptr),
      record(fightRecord),
      moved(movedFirst ? 1 : 0),
      mode(panelMode),
      actingSide(panelMode == kArmsPanelCounter ? kFightDefender : kFightAttacker),
      game_(GameOf(game)),
      state_(GameStateOf(game_)) {
  RegisterFightPanelTemplate();
  // A panel that goes away without an answer therefore counts as a no.
  result = 0;
  for (int side = 0; side < kFightSideCount; ++side) {
    if (record == nullptr || !record->IsTroopSide(side)) continue;
    const KWTCFightSide& s = record->sides[side];
    const KWTCTroop* troop = state_.FindTroop(s.country, s.troop);
    if (troop == nullptr) continue;
    // The longest torpedo range the troop has, given whether the attacker has moved. With none the
    // route stays null, and IsUsableSlot then refuses torpedo slots.
    const int range = troop->GetMaxRangeOfArmKind(kArmsKindTorpedo, moved != 0, &state_);
    if (range <= 0) continue;
    auto water =
        std::make_unique<KWTCMoveRange>(s.country, s.column, s.row, kTorpedoMoveType, kTorpedoRouteKind, &game_);
    water->mode = kRangeModeWaterPath;
    // The budget covers the longest torpedo; the range of the single slot is compared with the
    // route's cost later.
    water->budget = range;
    water->markTroops = false;
    water->Compute();
    torpedoRanges[side] = std::move(water);
  }
  pictures.Load("panel_fig.bmp", kArmsPanelWidth, kArmsPanelHeight);
}

KWTCSelAttackArmsPanel::~KWTCSelAttackArmsPanel() = default;

// True when the record is missing or when the country of a troop side is absent or no longer in
// play. Building sides do not count. The other methods rely on this test, or on a caller that made
// it, before they use record.
bool KWTCSelAttackArmsPanel::HasNoChoice() const {
  if (record == nullptr) return true;
  for (int side = 0; side < kFightSideCount; ++side) {
    if (!record->IsTroopSide(side)) continue;
    const int country = record->sides[side].country;
    // Numbers past the country table have no entry to look up, so they are passed over.
    if (country >= kCountryCount) continue;
    const KWTCCountry& camp = state_.countries[country];
    if (camp.participation == kCountryAbsent || camp.inPlayState != 1) return true;
  }
  return false;
}

// The bounds are checked before anything is indexed, and the troop before its ammunition is read.
// After that the slot must have arms that can hurt this kind of target, reach it, and be allowed
// for the side's role.
bool KWTCSelAttackArmsPanel::IsUsableSlot(int side, int slot) const {
  if (HasNoChoice() || side < 0 || side >= kFightSideCount || slot < 0 || slot >= kArmsSlotCount) return false;
  if (!record->IsTroopSide(side)) return false;
  const KWTCFightSide& s = record->sides[side];
  const KWTCFightSide& other = record->sides[1 - side];
  const KWTCTroop* troop = state_.FindTroop(s.country, s.troop);
  if (troop == nullptr || !troop->IsNotExhausted() || troop->ammunition[slot] == 0) return false;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(&state_);
  if (!weapon.HasArms(slot)) return false;
  if (weapon.GetArmsAttack(slot, TargetKindAgainst(state_, *record, side), &state_) <= 0) return false;
  const int distance = GetHexDistance(s.column, s.row, other.column, other.row);
  const int range = weapon.GetArmsRange(slot, &state_);
  if (range < distance) return false;
  const int flags = weapon.GetArmsFlags(slot, &state_);
  if ((flags & (side == kFightAttacker ? kArmsFlagAttack : kArmsFlagDefend)) == 0) return false;
  // Only the attacker can have moved before the fight, so the defender's slots are not held to
  // this flag.
  if (side == kFightAttacker && moved != 0 && (flags & kArmsFlagAfterMove) == 0) return false;
  // A torpedo needs a water route as well as a straight distance within range. With a range of 4
  // and a target 3 hexes away, a route costing 5 still rules the slot out. A cost of -1 means
  // there is no route.
  if (weapon.GetArmsKind(slot, &state_) == kArmsKindTorpedo) {
    const KWTCMoveRange* water = torpedoRanges[side].get();
    const int cost = water != nullptr ? water->GetCost(other.column, other.row) : -1;
    if (cost < 0 || cost > range) return false;
  }
  // At distance 1 the arms need the adjacent flag; farther away it does not matter.
  return distance != 1 || (flags & kArmsFlagAdjacent) != 0;
}

int KWTCSelAttackArmsPanel::OnInitDialog() {
  // Must come first, as the code below reads record without testing it.
  if (HasNoChoice()) {
    End(0);
    return 0;
  }
  PlaceFightPanel(*this, parent, kArmsPanelWidth, kArmsPanelHeight, kPlacement);
  Compose();
  const KWTCFightSide& acting = record->sides[actingSide];
  for (int slot = 0; slot < kArmsSlotCount; ++slot) {
    // Only usable slots get a button, so a later GetDlgItem for another slot finds nothing.
    if (!IsUsableSlot(actingSide, slot)) continue;
    const int cell = state_.GetWeapon(acting.weapon).GetArmsClass(slot, &state_);
    auto* button = new KWTCPanelFigButton20x20(this, cell, kArmsPanelFirstSlotButton + slot, SideLeft(actingSide) + 12,
                                               200 + 28 * slot);
    // The disabled button marks the current choice; ChooseSlot keeps exactly that one disabled.
    if (slot == acting.slot && button->window != nullptr) EnableWindow(button->window, FALSE);
  }
  auto* question = new tqCStatic(this, kArmsPanelQuestion, WS_CHILD | WS_VISIBLE | SS_LEFT);
  const int known = mode >= 0 && mode < 4 ? mode : 0;
  question->CreateWithText(kQuestions[known], kQuestionX, kQuestionY, kQuestionWidth, kQuestionHeight);
  // WM_SETFONT does not copy the font, so it is held in a member for as long as the control uses
  // it.
  questionFont_ = state_.fonts[kFont16Bold].GetFont();
  if (question->window != nullptr) {
    SendMessageA(question->window, WM_SETFONT, reinterpret_cast<WPARAM>(questionFont_), 0);
  }
  new KWTCPanelFigButton96x32(this, 0, kArmsPanelYes, kYesX, kAnswerY);
  new KWTCPanelFigButton96x32(this, 1, kArmsPanelNo, kNoX, kAnswerY);
  return 0;
}

// Draws the whole face into the work picture: first what is fixed for each side, then the outcome.
// The estimates come last because they read the strengths left by Simulate and overwrite the
// machine numbers drawn before.
void KWTCSelAttackArmsPanel::Compose() {
  if (pictures.work == nullptr || HasNoChoice()) return;
  const KWTCFightText text = FightTextOf(state_);
  KWTCFightCanvas canvas(*pictures.work, text.font);
  for (int side = 0; side < kFightSideCount; ++side) {
    const KWTCFightSide& s = record->sides[side];
    const int x0 = SideLeft(side);
    // A building side shows just its terrain picture and name, as it has no machines, rates or
    // arms.
    if (record->IsBuildingSide(side)) {
      try {
        state_.DrawTerrain48(canvas.Handle(), x0 + 32, 106, s.column, s.row);
      } catch (tqCError* error) {
        delete error;  // a missing picture leaves the frame empty
      }
      const KWTCMapCell* cell = state_.FindCell(s.column, s.row);
      const KWTCTerrain* terrain =
          cell != nullptr ? FindTerrainRecord(state_.terrains, cell->GetEffectiveTerrain()) : nullptr;
      if (terrain != nullptr) {
        // The field is 320 by 20 pixels for the big characters and 256 by 16 for the normal ones.
        const RECT place =
            state_.options.charSizeBig != 0 ? RECT{x0 + 68, 16, x0 + 388, 36} : RECT{x0 + 68, 16, x0 + 324, 32};
        canvas.Text(place, FixedFieldText(terrain->name, sizeof terrain->name).c_str(), kFightWhite);
      }
      continue;
    }
    const KWTCTroop* troop = record->IsTroopSide(side) ? state_.FindTroop(s.country, s.troop) : nullptr;
    if (troop == nullptr) continue;
    DrawTroopHead(canvas, pictures, state_, s, x0, text);
    for (int i = 0; i < kMaxMachines; ++i) {
      if (troop->strengths[i] > 0)
        canvas.Number(MachineNumberRect(side, i, text), "%2d", troop->strengths[i], kFightWhite);
    }
    DrawRates(canvas, side);
    const KWTCWeapon& weapon = troop->GetWeaponRecord(&state_);
    // The remainder keeps the index inside the weapon's table of sets.
    const KWTCArmsSet& set = weapon.armsSets[troop->armsSet % kArmsSetCount];
    for (int slot = 0; slot < kArmsSlotCount; ++slot) {
      if (!weapon.HasArms(slot)) continue;
      // The troop's arms set must carry ammunition for the slot, in addition to the tests of
      // IsUsableSlot. Unusable arms are still listed, but in dark green and without a strip.
      const bool usable = set.ammunition[slot] != 0 && IsUsableSlot(side, slot);
      if (usable) {
        DrawArmStrip(canvas, pictures, side, slot);
        // The acting side has buttons for its arms, so icons are drawn for the other side alone.
        // The slot in use takes the variant at offset 20.
        if (side != actingSide) DrawArmClassIcon(canvas, pictures, state_, s, side, slot, slot == s.slot ? 20 : 0);
      }
      DrawArmTexts(canvas, state_, *record, side, slot, usable ? kFightGreen : kFightDarkGreen, text);
    }
  }
  record->Simulate(&game_);
  for (int side = 0; side < kFightSideCount; ++side) DrawEstimate(canvas, side);
}

// Works on a face that may already show an earlier estimate, so every icon and number is restored
// to the bare background before it is drawn again.
void KWTCSelAttackArmsPanel::DrawEstimate(KWTCFightCanvas& canvas, int side) {
  if (!record->IsTroopSide(side)) return;
  const KWTCFightSide& s = record->sides[side];
  const KWTCTroop* troop = state_.FindTroop(s.country, s.troop);
  if (troop == nullptr) return;
  const KWTCFightText text = FightTextOf(state_);
  // Capped so that the index stays within the strength arrays.
  const int machines = std::min<int>(troop->GetWeaponRecord(&state_).machines, kMaxMachines);
  for (int i = 0; i < machines; ++i) {
    // A machine lost before this fight gets neither icon nor mark; the destroyed mark is for those
    // the simulation brings down to 0.
    if (troop->strengths[i] == 0) continue;
    // The icon's place is cleaned first, so that a mark of an earlier choice does not stay.
    const POINT at = MachineIconPlace(side, i);
    pictures.Restore(canvas, RECT{at.x, at.y, at.x + 16, at.y + 16});
    DrawMachineIcon(canvas, state_, s, side, i);
    if (s.simulatedStrengths[i] == 0) DrawDestroyedMark(canvas, pictures, side, i);
    const RECT number = MachineNumberRect(side, i, text);
    pictures.Restore(canvas, RECT{number.left, number.top, number.left + text.line, number.top + text.line});
    canvas.Number(number, "%2d", s.simulatedStrengths[i], kFightWhite);
  }
  // Only the estimate block of this side is repainted, and only if the window exists.
  const RECT changed = Shifted(kEstimateBlock, SideLeft(side));
  if (window != nullptr) InvalidateRect(window, &changed, FALSE);
}

// The block is restored even for a building side, which leaves it empty there. Positions depend on
// the font's line height, so both character sizes fit the same columns.
void KWTCSelAttackArmsPanel::DrawRates(KWTCFightCanvas& canvas, int side) {
  const int x0 = SideLeft(side);
  const RECT block = Shifted(kRateBlock, x0);
  pictures.Restore(canvas, block);
  if (record->IsTroopSide(side)) {
    const KWTCFightSide& s = record->sides[side];
    const KWTCFightSide& other = record->sides[1 - side];
    const KWTCFightText text = FightTextOf(state_);
    const int line = text.line, wide = 3 * line / 2, top = kAttackRow + text.shift, low = kEvasionRow + text.shift;
    auto at = [&](int x, int y, int width) { return RECT{x0 + x, y, x0 + x + width, y + line}; };
    canvas.Number(at(64, top, wide), "%2d", s.damagePerHit, kFightWhite, DT_RIGHT);
    canvas.Number(at(164, top, wide), "%2d", s.mounts, kFightWhite, DT_RIGHT);
    // The chance to hit is the attack reduced by the other side's avoidance: 80 against 25 gives
    // 80 * 75 / 100 = 60. The cap at 100 keeps the result from going below 0.
    const int hit = s.attack * (100 - std::min<int>(other.avoidance, 100)) / 100;
    // The colour compares the attack value with its base, not the hit chance printed here.
    canvas.Number(at(264, top, wide), "%3d", hit, AgainstBase(s.displayValues[0], s.attack));
    canvas.Number(at(320, top, 2 * line), "%4d", s.displayValues[0], kFightWhite);
    Bonus(canvas, at(380, top, 2 * line), s.displayValues[1]);
    canvas.Number(at(64, low, wide), "%3d", s.avoidance, AgainstBase(s.displayValues[2], s.avoidance));
    canvas.Number(at(120, low, 2 * line), "%4d", s.displayValues[2], kFightWhite);
    Bonus(canvas, at(180, low, 2 * line), s.displayValues[3]);
    Bonus(canvas, at(240, low, 2 * line), s.displayValues[5]);
    const RECT support = at(300, low, 2 * line);
    // Dashes say that the support fire rule is off, as opposed to a 0 when it is on but has no
    // effect.
    if (!state_.IsFeatureOn(kRuleSupportFire)) {
      canvas.Text(support, " --", kFightWhite);
    } else if (s.displayValues[7] > 0) {
      canvas.Number(support, "-%2d%%", s.displayValues[7], kFightRed);
    } else {
      canvas.Text(support, "  0", kFightWhite);
    }
  }
  if (window != nullptr) InvalidateRect(window, &block, FALSE);
}

// The order matters: the slot is stored first, then the rates are computed from it and drawn, and
// then the fight is simulated and the estimates drawn. Choosing the current slot again or an
// unusable one changes nothing.
void KWTCSelAttackArmsPanel::ChooseSlot(int slot) {
  KWTCFightSide& acting = record->sides[actingSide];
  if (slot == acting.slot || !IsUsableSlot(actingSide, slot)) return;
  // A negative slot means that nothing was chosen before, so there is no button to release.
  if (acting.slot >= 0) {
    if (HWND previous = GetDlgItem(window, kArmsPanelFirstSlotButton + acting.slot)) EnableWindow(previous, TRUE);
  }
  if (HWND chosen = GetDlgItem(window, kArmsPanelFirstSlotButton + slot)) EnableWindow(chosen, FALSE);
  acting.slot = static_cast<std::int16_t>(slot);
  record->ComputeRates(&game_);
  if (pictures.work != nullptr) {
    KWTCFightCanvas canvas(*pictures.work, FightTextOf(state_).font);
    for (int side = 0; side < kFightSideCount; ++side) DrawRates(canvas, side);
    record->Simulate(&game_);
    for (int side = 0; side < kFightSideCount; ++side) DrawEstimate(canvas, side);
  } else {
    // Without a picture there is nothing to draw, but the record must still hold the outcome for
    // the new slot.
    record->Simulate(&game_);
  }
  // Paints the invalidated blocks at once instead of waiting for the message queue to run empty.
  UpdateWindow(window);
}

void KWTCSelAttackArmsPanel::End(int answer) {
  // Stored before the window is destroyed, so the answer is in place when the dialog ends.
  result = answer;
  Destroy();
}

int KWTCSelAttackArmsPanel::OnMessage(tqCMessage& message) {
  // The shared handler sees each message first, and what it handles goes no further.
  if (HandleFightPanelFace(window, pictures.work.get(), message)) return 1;
  switch (message.message) {
    // Closing the panel or clicking the right button, on the frame too, answers no.
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      End(0);
      message.result = 0;
      return 1;
    case WM_CTLCOLORSTATIC: {
      // Other static controls keep the colours of the base class.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(message.lParam)) != kArmsPanelQuestion) break;
      HDC dc = reinterpret_cast<HDC>(message.wParam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, kFightWhite);
      // The null brush together with the transparent text mode lets the panel's picture show
      // behind the question.
      message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      return 1;
    }
    case WM_DESTROY:
      // The window still exists during WM_DESTROY, so its position can still be read.
      SavePlacement(kPlacement);
      return 0;
    default:
      break;
  }
  return tqCModalDialog::OnMessage(message);
}

int KWTCSelAttackArmsPanel::OnCommand(tqCMessage& /*message*/, int commandId, int /*code*/) {
  const bool slotButton =
      commandId >= kArmsPanelFirstSlotButton && commandId < kArmsPanelFirstSlotButton + kArmsSlotCount;
  // Returning 0 leaves foreign commands to others. IDCANCEL, which the Escape key sends in a
  // dialog, is taken as a no further down.
  if (!slotButton && commandId != kArmsPanelYes && commandId != kArmsPanelNo && commandId != IDCANCEL) return 0;
  // Checked again on every command, because a country may have dropped out since the panel opened;
  // the answer is then no, whichever button was pressed.
  if (HasNoChoice()) {
    End(0);
  } else if (slotButton) {
    ChooseSlot(commandId - kArmsPanelFirstSlotButton);
  } else {
    End(commandId == kArmsPanelYes ? 1 : 0);
  }
  return 1;
}
