// The information panel's troop section: the head, the status page and the weapons page of the selected troop.
#include <cstring>
#include <string>

#include "lib/error.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/troop.h"
#include "model/weapons/weapon.h"
#include "screen/info_panel.h"
#include "screen/info_panel_canvas.h"

namespace {

// Rows of the panel that belong to this section: the background is restored from the top row, and
// the band down to the bottom row is invalidated after drawing. Positions below are panel pixels,
// and in the two-element arrays index 0 is the normal layout and index 1 the large one, so a bool
// picks the entry.
constexpr int kSectionTop = 278, kSectionBottom = 488;
constexpr int kIconSize = 16;
// A troop's fatigue stops at 50.
constexpr int kPanelFullFatigue = 50;
// Arms kinds whose range means nothing: supply and engineering.
constexpr int kArmsKindSupply = 3;
constexpr int kArmsKindEngineering = 7;
constexpr int kArmsFlagAttack = 0x08;
constexpr int kArmsFlagDefence = 0x10;

// A text box in both layouts. Places hold rectangles because DrawTextA needs a box, while bitmaps
// need just a top-left corner and use Point.
struct Place {
  RECT normal, large;
  const RECT& Of(bool big) const { return big ? large : normal; }
};
struct Point {
  int x, y;
};

constexpr Place kName{{12, 281, 268, 297}, {12, 278, 332, 298}};
constexpr Point kHeadIcon[2] = {{12, 311}, {12, 310}};
constexpr Place kWeaponType{{32, 311, 160, 327}, {32, 308, 192, 328}};
constexpr Point kHeading = {8, 332};

// The unit picture starts 2 pixels inside the 52-pixel normal frame and 4 pixels inside the
// 56-pixel large one, so the frame and picture positions must move together.
constexpr Point kFrame[2] = {{14, 350}, {20, 348}};
constexpr Point kUnitPicture[2] = {{16, 352}, {24, 352}};
constexpr Point kLayerLabel[2] = {{44, 392}, {54, 392}};
constexpr Place kProduction{{14, 404, 66, 420}, {20, 406, 76, 426}};
constexpr Point kLevel[2] = {{100, 343}, {124, 338}};
constexpr Point kExperienceBar[2] = {{120, 345}, {148, 341}};
constexpr Place kMachines{{92, 373, 108, 389}, {112, 368, 132, 388}};
// Starts at the column where kMachines ends, so the two texts read as one figure such as "12/20".
// The fuel pair is laid out the same way.
constexpr Place kFullMachines{{108, 373, 132, 389}, {132, 368, 162, 388}};
constexpr Place kFuel{{164, 373, 188, 389}, {202, 368, 232, 388}};
constexpr Place kFuelCapacity{{188, 373, 220, 389}, {232, 368, 272, 388}};
constexpr Place kFatigue{{252, 373, 268, 389}, {312, 368, 332, 388}};
constexpr Point kMoveIcon[2] = {{128, 403}, {88, 398}};
constexpr Place kMovement{{172, 403, 188, 419}, {172, 400, 192, 420}};
constexpr Point kSecondMoveIcon[2] = {{208, 403}, {228, 398}};
constexpr Place kSecondMovement{{252, 403, 268, 419}, {312, 400, 332, 420}};
constexpr Point kOneMachineIcon[2] = {{14, 463}, {14, 460}};
constexpr Place kOneMachine{{32, 463, 48, 479}, {32, 458, 52, 478}};

// Cells of the button strip, normal and large.
constexpr RECT kMoveIconCell[2] = {{264, 80, 304, 96}, {288, 92, 368, 112}};
constexpr RECT kSecondMoveIconCell[2] = {{264, 96, 304, 112}, {288, 112, 368, 132}};
// Source of the experience bar in the button strip: a filled and an empty version of the same bar,
// sharing the left edge and the height.
struct BarRows {
  int left, fillTop, emptyTop, height;
};
constexpr BarRows kBar[2] = {{336, 28, 40, 12}, {472, 34, 48, 14}};

// Frames lie side by side by layer: layer 2 in the normal layout is cut from x 104 to 156, y 128
// to 180.
RECT FrameCell(bool big, int layer) {
  return big ? RECT{56 * layer, 150, 56 * layer + 56, 206} : RECT{52 * layer, 128, 52 * layer + 52, 180};
}
RECT LayerLabelCell(bool big, int layer) {
  return big ? RECT{288 + 30 * layer, 76, 318 + 30 * layer, 90} : RECT{264 + 24 * layer, 66, 288 + 24 * layer, 80};
}
// Level cells run from right to left, so a higher level has a smaller x: normal level 0 starts at
// 416 and level 3 at 368.
RECT LevelCell(bool big, int level) {
  return big ? RECT{572 - 20 * level, 0, 592 - 20 * level, 20} : RECT{416 - 16 * level, 0, 432 - 16 * level, 16};
}
// The set in use has its own row of tabs, 20 pixels below the row for the other sets. Normal set 1
// is cut at x 56 to 112, from y 200 when in use and from y 180 otherwise.
RECT ArmsSetTab(bool big, int set, bool own) {
  const int top = big ? (own ? 226 : 206) : (own ? 200 : 180);
  return big ? RECT{64 * set, top, 64 * set + 64, top + 20} : RECT{56 * set, top, 56 * set + 56, top + 20};
}

}  // namespace

// Remembers the selection, then redraws the section from the background up. A country of -1, an
// unknown troop or one off the map still clears the section, and the selection is stored even
// then. Before the sections are ready nothing changes, the stored selection included.
void KWTCInfoPanelWindow::DrawTroop(int country, int troopIndex) {
  if (!SectionsReady()) return;
  KWTCInfoPanelState& state = State();
  state.troopCountry = country;
  state.troopIndex = troopIndex;
  // The background comes back first; otherwise the previous troop's figures would remain wherever
  // the new page draws nothing.
  RestoreArea(savedB_.get(), 0, kSectionTop);
  const bool big = IsLarge();
  // The heading doesn't depend on the troop, so the weapons page shows it even when none is found.
  // Its canvas ends with this block, before the one for the text is made.
  if (state.troopPage == 1 && weaponsHeading_ != nullptr) {
    KWTCPanelCanvas canvas(*panel_, nullptr);
    canvas.Cell(weaponsHeading_.get(), kHeading.x, kHeading.y, RECT{0, 0, big ? 328 : 264, 156});
  }
  const KWTCTroop* troop = country == -1 ? nullptr : game_->FindTroop(country, troopIndex);
  if (troop != nullptr && troop->IsOnMap()) {
    KWTCPanelCanvas canvas(*panel_, game_->fonts[big ? kFont20 : kFont16].GetFont());
    const KWTCWeapon& weapon = troop->GetWeaponRecord(game_);
    std::string name;
    troop->GetDisplayName(name, game_);
    canvas.Text(kName.Of(big), name.c_str());
    // The column follows the weapon's icon and the row the country, shifted by one: icon 5 of
    // country 2 is cut from x 80, y 48. A country number past the last one falls back to row 0.
    const RECT icon{kIconSize * weapon.GetIconIndex(game_), country < kCountryCount ? kIconSize * (country + 1) : 0,
                    kIconSize * weapon.GetIconIndex(game_) + kIconSize,
                    (country < kCountryCount ? kIconSize * (country + 1) : 0) + kIconSize};
    canvas.KeyedCell(game_->bitmaps[kBitmapCategory].get(), kHeadIcon[big].x, kHeadIcon[big].y, icon);
    canvas.Text(kWeaponType.Of(big), GetWeaponTypeName(weapon.weaponType));
    if (state.troopPage == 0) {
      DrawTroopStatus(canvas.Handle(), country, troopIndex);
    } else {
      DrawTroopWeapons(canvas.Handle(), country, troopIndex);
    }
  }
  // Runs without a troop as well, so that the cleared background reaches the screen.
  InvalidatePanel(0, kSectionTop, panelWidth_, kSectionBottom);
}

// Draws on the caller's device context with the font selected there. DrawTroop has already checked
// that the troop exists and is on the map, so it is fetched here without another test.
void KWTCInfoPanelWindow::DrawTroopStatus(HDC dc, int country, int troopIndex) {
  const bool big = IsLarge();
  const KWTCTroop& troop = game_->GetTroop(country, troopIndex);
  const KWTCWeapon& weapon = troop.GetWeaponRecord(game_);
  // The remainder keeps the set number below kArmsSetCount; fuel capacity and both movement values
  // come from this set.
  const KWTCArmsSet& set = weapon.armsSets[troop.armsSet % kArmsSetCount];
  const int layer = weapon.GetLayer();
  tqCDC canvas(dc);
  auto keyed = [&](Point at, const RECT& cell) {
    canvas.DrawBitmapTransparent(at.x, at.y, *buttonStrip_, cell.left, cell.top, cell.right, cell.bottom,
                                 kPanelMagenta);
  };
  auto plain = [&](Point at, const RECT& cell) {
    canvas.DrawBitmap(at.x, at.y, *buttonStrip_, cell.left, cell.top, cell.right, cell.bottom);
  };
  // Formats one number and draws it. The rectangle is copied because DrawTextA takes a modifiable
  // one and the places are constants.
  auto text = [&](const RECT& rect, COLORREF colour, UINT align, const char* format, int value) {
    char line[32];
    std::snprintf(line, sizeof line, format, value);
    SetTextColor(dc, colour);
    RECT area = rect;
    DrawTextA(dc, line, -1, &area, align | DT_NOPREFIX);
  };
  // The frame goes down before the unit picture, which lies inside it.
  keyed(kFrame[big], FrameCell(big, layer));
  try {
    game_->DrawUnit48(dc, kUnitPicture[big].x, kUnitPicture[big].y, country, weapon.id, 1);
  } catch (tqCError* error) {
    delete error;  // a missing unit picture leaves the frame empty, without a message
  }
  keyed(kLayerLabel[big], LayerLabelCell(big, layer));
  if (troop.IsInProduction()) text(kProduction.Of(big), kPanelWhite, DT_CENTER, "%dﾀｰﾝ", troop.productionTurns);
  plain(kLevel[big], LevelCell(big, GetTroopExperienceLevel(troop)));
  // The bar is 100 pixels wide, one per point. At 30 in the normal layout, 30 filled pixels start
  // at x 120 and 70 empty ones at x 150. The two tests skip a part of zero width at either end.
  const int progress = GetExperienceProgress(troop);
  const BarRows& bar = kBar[big];
  const Point at = kExperienceBar[big];
  if (progress > 0) plain(at, RECT{bar.left, bar.fillTop, bar.left + progress, bar.fillTop + bar.height});
  if (progress < 100) {
    plain(Point{at.x + progress, at.y},
          RECT{bar.left, bar.emptyTop, bar.left + 100 - progress, bar.emptyTop + bar.height});
  }
  const int live = troop.CountUnits();
  // A full count of 0 stands for kMaxMachines, which also gives the colour choice a full value
  // other than 0.
  const int full = troop.fullMachines == 0 ? kMaxMachines : troop.fullMachines;
  text(kMachines.Of(big), PanelLevelColour(live, full), DT_LEFT, "%2d", live);
  text(kFullMachines.Of(big), kPanelWhite, DT_LEFT, "/%2d", full);
  const int capacity = set.fuel;
  // With no fuel capacity there is no level to compare with, so the figure stays white.
  text(kFuel.Of(big), capacity != 0 ? PanelLevelColour(troop.fuel, capacity) : kPanelWhite, DT_LEFT, "%3d", troop.fuel);
  text(kFuelCapacity.Of(big), kPanelWhite, DT_LEFT, "/%3d", capacity);
  text(kFatigue.Of(big), troop.fatigue == kPanelFullFatigue ? kPanelRed : kPanelWhite, DT_LEFT, "%2d", troop.fatigue);
  plain(kMoveIcon[big], kMoveIconCell[big]);
  text(kMovement.Of(big), kPanelWhite, DT_LEFT, "%2d", set.movement);
  // The second movement appears when it is larger than the first; an equal or smaller value is
  // left out.
  if (set.secondMovement > set.movement) {
    plain(kSecondMoveIcon[big], kSecondMoveIconCell[big]);
    text(kSecondMovement.Of(big), kPanelWhite, DT_LEFT, "%2d", set.secondMovement);
  }
  const tqCBitmap* category = game_->bitmaps[kBitmapCategory].get();
  const int iconX = kIconSize * weapon.GetIconIndex(game_);
  const int iconY = country < kCountryCount ? kIconSize * (country + 1) : 0;
  // The row argument is a pixel offset into the bitmap, not a row number. Without the category
  // bitmap the icons are skipped and the numbers still appear.
  auto icon = [&](int x, int y, int row) {
    if (category != nullptr) {
      canvas.DrawBitmapTransparent(x, y, *category, iconX, row, iconX + kIconSize, row + kIconSize, kPanelMagenta);
    }
  };
  // Five machines to a line, placed by slot number, so a slot of strength 0 leaves a gap instead
  // of moving the later ones up. Slot 7 is column 2 of the second line: x 144, y 463 in the normal
  // layout.
  for (int k = 0; k < kMaxMachines; ++k) {
    if (troop.strengths[k] == 0) continue;
    const int x = big ? 86 + 52 * (k % 5) : 56 + 44 * (k % 5);
    const int y = big ? 430 + 30 * (k / 5) : 433 + 30 * (k / 5);
    icon(x, y, iconY);
    const RECT place = big ? RECT{x + 18, y - 2, x + 38, y + 18} : RECT{x + 18, y, x + 34, y + 16};
    text(place, kPanelWhite, DT_LEFT, "%2d", troop.strengths[k]);
  }
  // The strength of one machine as the weapon record gives it, for comparison with the troop's own
  // strengths; the icon comes from row 0 instead of the country's row.
  icon(kOneMachineIcon[big].x, kOneMachineIcon[big].y, 0);
  text(kOneMachine.Of(big), kPanelWhite, DT_LEFT, "%2d", weapon.strength);
}

// Lists the weapon's arms, one row per slot, with the rounds the troop has left, then the tabs of
// the weapon's arms sets. The names come from the weapon, but the full ammunition depends on the
// set the troop uses.
void KWTCInfoPanelWindow::DrawTroopWeapons(HDC dc, int country, int troopIndex) {
  const bool big = IsLarge();
  const KWTCTroop& troop = game_->GetTroop(country, troopIndex);
  const KWTCWeapon& weapon = troop.GetWeaponRecord(game_);
  const int ownSet = troop.armsSet % kArmsSetCount;
  auto draw = [dc](const RECT& rect, COLORREF colour, const char* line) {
    SetTextColor(dc, colour);
    RECT area = rect;
    DrawTextA(dc, line, -1, &area, DT_LEFT | DT_NOPREFIX);
  };
  for (int j = 0; j < kArmsSlotCount; ++j) {
    if (!weapon.HasArms(j)) continue;
    // The row follows the slot number, so an absent arm leaves its row empty: slot 3 is at y 418
    // whatever comes before it.
    const int y = 358 + 20 * j;
    // An arm for which this set carries no ammunition is greyed across the whole row, and the
    // level colour is not asked for with a maximum of 0.
    const int most = weapon.armsSets[ownSet].ammunition[j];
    const int rounds = troop.ammunition[j];
    const COLORREF colour = most == 0 ? kPanelGrey : kPanelWhite;
    const COLORREF roundsColour = most == 0 ? kPanelGrey : PanelLevelColour(rounds, most);
    const KWTCArmsSlot& slot = weapon.GetArmsSlot(j);
    // The name is a fixed-size field that may fill its whole length without a terminator, so its
    // length is bounded by the field.
    const std::string armsName(slot.armsName, strnlen(slot.armsName, sizeof slot.armsName));
    const int flags = weapon.GetArmsFlags(j, game_);
    // Both bits (0x18) give the mark for all-round use, one bit gives attack or defence, and
    // neither leaves the column blank.
    const char* mark = (flags & kArmsFlagAttack) != 0 && (flags & kArmsFlagDefence) != 0 ? "全"
                       : (flags & kArmsFlagAttack) != 0                                  ? "攻"
                       : (flags & kArmsFlagDefence) != 0                                 ? "防"
                                                                                         : "";
    const int kind = weapon.GetArmsKind(j, game_);
    char range[16];
    if (kind == kArmsKindSupply || kind == kArmsKindEngineering) {
      std::snprintf(range, sizeof range, "--");
    } else {
      std::snprintf(range, sizeof range, "%2d", weapon.GetArmsRange(j, game_));
    }
    char ammunition[16];
    std::snprintf(ammunition, sizeof ammunition, "%2d", rounds);
    if (big) {
      draw(RECT{12, y, 192, y + 20}, colour, armsName.c_str());
      draw(RECT{208, y, 228, y + 20}, colour, mark);
      draw(RECT{268, y, 288, y + 20}, colour, range);
      draw(RECT{308, y, 328, y + 20}, roundsColour, ammunition);
    } else {
      draw(RECT{12, y + 2, 156, y + 18}, colour, armsName.c_str());
      draw(RECT{168, y + 2, 184, y + 18}, colour, mark);
      draw(RECT{216, y + 2, 232, y + 18}, colour, range);
      draw(RECT{248, y + 2, 264, y + 18}, roundsColour, ammunition);
    }
  }
  tqCDC canvas(dc);
  // Tabs are placed by set number, so a missing set leaves its place open: set 2 is at x 144 in
  // the normal layout and x 180 in the large one.
  for (int set = 0; set < kArmsSetCount; ++set) {
    if (!weapon.HasArmsSet(set)) continue;
    const RECT cell = ArmsSetTab(big, set, set == ownSet);
    canvas.DrawBitmap(big ? 20 + 80 * set : 16 + 64 * set, 462, *buttonStrip_, cell.left, cell.top, cell.right,
                      cell.bottom);
  }
}
