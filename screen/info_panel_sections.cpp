// The information panel's date and funds section, the hex section and the terrain-effect line.
#include <cstdint>

#include "lib/display_read_scope.h"
#include "lib/error.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/map/building.h"
#include "model/map/map_cell.h"
#include "model/map/terrain.h"
#include "model/name_tables.h"
#include "model/rule_switches.h"
#include "model/troops/troop.h"
#include "model/turns/game_progress.h"
#include "model/weapons/weapon.h"
#include "screen/info_panel.h"
#include "screen/info_panel_canvas.h"

namespace {

// One rectangle for each layout: normal, then large.
struct Place {
  // Both rectangles are in panel pixels, and the large one goes with the larger font.
  RECT normal, large;
  const RECT& Of(bool big) const { return big ? large : normal; }
};
struct Point {
  int x, y;
};

constexpr Place kYear{{152, 15, 184, 31}, {156, 14, 196, 34}};
constexpr Place kMonth{{200, 15, 216, 31}, {224, 14, 244, 34}};
constexpr Place kDay{{232, 15, 248, 31}, {272, 14, 292, 34}};
constexpr Place kTimeOfDay{{152, 43, 184, 59}, {156, 40, 196, 60}};
constexpr Place kWeather{{232, 43, 264, 59}, {272, 40, 312, 60}};
constexpr Place kMoney{{200, 71, 264, 87}, {232, 70, 312, 90}};
constexpr Place kFuel{{200, 99, 264, 115}, {232, 96, 312, 116}};
// Arrays of two are indexed with the bool for the large layout: 0 normal, 1 large.
constexpr Point kBadge[2] = {{224, 171}, {287, 168}};
// Covers the 48 × 24 badge at either of its two places: x from 224 to 287 + 48 = 335, y from 168
// to 171 + 24 = 195. One saved piece of skin therefore serves both layouts.
constexpr RECT kBadgeInvalid{224, 168, 335, 195};

constexpr Place kHexName{{48, 505, 176, 521}, {56, 502, 216, 522}};
constexpr Place kHexIncome{{232, 505, 264, 521}, {284, 504, 324, 524}};
constexpr Point kHexPicture[2] = {{16, 532}, {24, 532}};
constexpr Place kHexCoordinates{{132, 533, 228, 549}, {156, 530, 276, 550}};
constexpr Place kDurability{{88, 645, 112, 661}, {100, 642, 130, 662}};
constexpr Place kDurabilityMax{{112, 645, 144, 661}, {130, 642, 170, 662}};
constexpr Point kDurabilityBar[2] = {{154, 647}, {180, 645}};
constexpr Place kOccupation{{88, 617, 144, 633}, {100, 614, 170, 634}};
constexpr Point kOccupationBar[2] = {{154, 619}, {180, 617}};

// Spans the move type's name and its value, so restoring this one strip clears both texts.
constexpr Place kEffectStrip{{132, 561, 264, 577}, {156, 558, 324, 578}};
constexpr Place kMoveTypeName{{132, 561, 228, 577}, {156, 558, 276, 578}};
constexpr Place kEffectValue{{240, 561, 264, 577}, {294, 558, 324, 578}};

// The skin saved for this section starts at kHexTop, so a panel y becomes a y in that picture by
// subtracting 502.
constexpr int kHexTop = 502, kHexBottom = 662;

// The bars of the button strip: x from 336 (large 472), 100 pixels long.
struct BarRows {
  int left, fillTop, occupationTop, emptyTop, height;
};
// The three rows lie directly on one another in the strip: occupation, durability fill, empty. In
// the normal layout they start at 16, 28 and 40, each 12 high.
constexpr BarRows kBars[2] = {{336, 28, 16, 40, 12}, {472, 34, 20, 48, 14}};

}  // namespace

// Guards the section drawing until the panel picture, the saved skin and the button strip all
// exist.
bool KWTCInfoPanelWindow::SectionsReady() const {
  return panel_ != nullptr && savedA_ != nullptr && savedB_ != nullptr && savedC_ != nullptr && buttonStrip_ != nullptr;
}

void KWTCInfoPanelWindow::DrawDateAndFunds() {
  const DisplayReadScope displayRead;
  if (!SectionsReady()) return;
  const bool big = IsLarge();
  // Text is drawn with a transparent background, so the skin has to be put back first or new
  // digits would land on the old ones.
  RestoreArea(savedA_.get(), 148, 12);
  RestoreArea(savedBadge_.get(), kBadgeInvalid.left, kBadgeInvalid.top);
  const KWTCGameProgress& progress = *game_->progress;
  const int player = game_->GetPlayerCountry();
  const bool running = game_->mapGameRunning != 0;
  // With no game running the section stays bare skin. A player value that passes here but is not
  // below kCountryCount sees the date and weather without funds.
  if (running && player <= kCiviliansCountry) {
    KWTCPanelCanvas canvas(*panel_, game_->fonts[big ? kFont20 : kFont16].GetFont());
    canvas.Format(kYear.Of(big), kPanelWhite, DT_RIGHT, "%04d", progress.date.year);
    canvas.Format(kMonth.Of(big), kPanelWhite, DT_RIGHT, "%2d", progress.date.month);
    canvas.Format(kDay.Of(big), kPanelWhite, DT_RIGHT, "%2d", progress.date.day);
    canvas.Text(kTimeOfDay.Of(big), GetTimeOfDayName(progress.GetTimeOfDay()));
    canvas.Text(kWeather.Of(big), GetWeatherName(progress.weather));
    const int phase = progress.phase;
    const int current = progress.currentCountry;
    // The badges form a table in the strip, with a column for each country and a row for each
    // phase. Country 2 in phase 3 is cut from x 96 to 144 and y 296 to 320. Any other phase shows
    // no badge.
    if (phase >= 1 && phase <= 5 && current < kCountryCount) {
      canvas.Cell(buttonStrip_.get(), kBadge[big].x, kBadge[big].y,
                  RECT{48 * current, 224 + 24 * phase, 48 * current + 48, 248 + 24 * phase});
    }
    if (player < kCountryCount) {
      const KWTCCountry& country = game_->GetCountry(player);
      // Money turns red at the limit itself as well as below it, with the option on and for a
      // human player only.
      const bool alarm =
          game_->options.playMoneyAlarm == 1 &&
          static_cast<std::uint32_t>(country.money) <= static_cast<std::uint32_t>(game_->options.moneyAlarm) &&
          game_->IsHumanCountry(player);
      canvas.Format(kMoney.Of(big), alarm ? kPanelRed : kPanelWhite, DT_RIGHT, "%d", country.money);
      canvas.Format(kFuel.Of(big), kPanelWhite, DT_RIGHT, "%d", static_cast<int>(country.fuel));
    }
    for (int i = 0; i < kCountryCount; ++i) {
      const KWTCCountry& country = game_->GetCountry(i);
      // A country not taking part leaves a gap in the grid; the others keep their places.
      if (country.participation == 0) continue;
      // Row of the strip: 2 for a country no longer in play, 1 for the one whose turn it is, 0 for
      // the rest. Being out of play wins over having the turn.
      const int look = country.inPlayState != 1 ? 2 : i == current ? 1 : 0;
      if (big) {
        canvas.Cell(buttonStrip_.get(), 152 + 44 * (i % 4), 122 + 18 * (i / 4),
                    RECT{44 * i, 18 * look, 44 * i + 44, 18 * look + 18});
      } else {
        // Four countries to a line: country 5 is placed at x = 148 + 30 = 178 and y = 124 + 16 =
        // 140, cut from x 150 in the strip.
        canvas.Cell(buttonStrip_.get(), 148 + 30 * (i % 4), 124 + 16 * (i / 4),
                    RECT{30 * i, 16 * look, 30 * i + 30, 16 * look + 16});
      }
    }
  }
  // Done even when nothing was drawn, so that the restored skin replaces the old texts on screen.
  // The badge lies below this area and needs its own rectangle.
  InvalidatePanel(148, 12, panelWidth_, 164);
  InvalidatePanel(kBadgeInvalid.left, kBadgeInvalid.top, kBadgeInvalid.right, kBadgeInvalid.bottom);
  const int current = progress.currentCountry;
  // While a country not played by a human has the turn, the hex and troop sections are emptied.
  // This must stay outside the block above: its canvas has the panel picture selected, and the
  // section methods select it into a canvas of their own.
  if (running && (current >= kCountryCount || !game_->IsHumanCountry(current))) {
    const KWTCInfoPanelState& state = State();
    if (state.hexColumn != -1) DrawHexInfo(-1, -1);
    if (state.troopCountry != -1) DrawTroop(-1, -1);
  }
}

// Column -1 means no hex: the section is emptied and the selection cleared.
void KWTCInfoPanelWindow::DrawHexInfo(int column, int row) {
  if (!SectionsReady()) return;
  KWTCInfoPanelState& state = State();
  // The selection is stored before the lookups, so it holds even for a hex without a record.
  // DrawTerrainEffect reads it from here.
  state.hexColumn = column;
  state.hexRow = row;
  // This also wipes the terrain-effect line, which lies inside the section, so DrawTerrainEffect
  // has to come after this method to be seen.
  RestoreArea(savedC_.get(), 0, kHexTop);
  const KWTCMapCell* cell = column == -1 ? nullptr : game_->FindCell(column, row);
  const KWTCCellOccupancy* occupancy = column == -1 ? nullptr : game_->FindOccupancy(column, row);
  const KWTCTerrain* terrain =
      cell != nullptr ? FindTerrainRecord(game_->terrains, cell->GetEffectiveTerrain()) : nullptr;
  if (terrain != nullptr && occupancy != nullptr) {
    const bool big = IsLarge();
    const int buildingWord = occupancy->building;
    const KWTCBuilding* building = buildingWord != 0 ? game_->FindBuildingAt(column, row) : nullptr;
    KWTCPanelCanvas canvas(*panel_, game_->fonts[big ? kFont20 : kFont16].GetFont());
    char name[64];
    if (building != nullptr && building->owner != 0) {
      // Owners count from 1, colour names from 0; only the first letter of the name is shown.
      std::snprintf(name, sizeof name, "%s(%c)", terrain->name, GetColorName(building->owner - 1)[0]);
    } else {
      std::snprintf(name, sizeof name, "%s", terrain->name);
    }
    canvas.Text(kHexName.Of(big), name, kPanelWhite, DT_CENTER);
    if (building == nullptr) {
      canvas.Text(kHexIncome.Of(big), " --");
    } else {
      canvas.Format(kHexIncome.Of(big), kPanelWhite, DT_LEFT, "%4d", static_cast<int>(terrain->moneyIncome));
    }
    // Errors are thrown as pointers, so the handler has to delete what it catches.
    try {
      game_->DrawTerrain48(canvas.Handle(), kHexPicture[big].x, kHexPicture[big].y, column, row);
    } catch (tqCError* error) {
      delete error;  // a missing picture leaves its place empty, without a message
    }
    canvas.Format(kHexCoordinates.Of(big), kPanelWhite, DT_LEFT, "X:%03d，Y:%03d", column, row);
    for (int i = 0; i < kTerrainLayerCount; ++i) {
      // The columns are 36 pixels apart, or 44 in the large layout: layer 2 starts at 79 + 72 =
      // 151 or 97 + 88 = 185.
      const RECT place = big ? RECT{97 + 44 * i, 586, 117 + 44 * i, 606} : RECT{79 + 36 * i, 587, 95 + 36 * i, 603};
      if (building == nullptr) {
        canvas.Text(place, "-");
      } else {
        canvas.Format(place, kPanelWhite, DT_LEFT, "%d", static_cast<int>(terrain->layerValues[i]));
      }
    }
    // Durability: a building, or a trench or iron bridge cell (which may have no record).
    if (building != nullptr || terrain->category == kCategoryTrench || terrain->category == kCategoryIronBridge) {
      // Stays 0 for an iron bridge without a building record and for a trench that is not found.
      int value = 0;
      if (building != nullptr) {
        value = building->durability;
      } else if (terrain->category == kCategoryTrench) {
        const int trench = game_->FindTrenchAt(column, row);
        value = trench >= 0 ? game_->GetTrench(trench).durability : 0;
      }
      const bool reinforce = game_->IsFeatureOn(kRuleReinforce);
      COLORREF colour = kPanelWhite;
      // With a terrain durability of 100, a value of 0 is red, 60 orange and 100 white; 130 is
      // light blue, but only under the reinforce rule.
      if (value == 0) {
        colour = kPanelRed;
      } else if (value < terrain->durability) {
        colour = kPanelOrange;
      }
      if (reinforce && value > terrain->durability) colour = kPanelLightBlue;
      canvas.Format(kDurability.Of(big), colour, DT_CENTER, "%3d", value);
      // Under the reinforce rule the maximum and the bar use the reinforcement value, while the
      // colours still compare with the plain durability. With 100 and 150, a value of 120 is light
      // blue, reads "/150" and fills 80 pixels.
      const int maximum = reinforce ? terrain->reinforcementValue : terrain->durability;
      canvas.Format(kDurabilityMax.Of(big), kPanelWhite, DT_CENTER, "/%3d", maximum);
      // The bar is 100 pixels long, so the percentage is also its length in pixels. A maximum of 0
      // gives an empty bar instead of a division by zero.
      const int filled = maximum == 0 ? 0 : value * 100 / maximum;
      const BarRows& bar = kBars[big];
      const Point at = kDurabilityBar[big];
      // A value above the maximum fills the whole bar, never more.
      const int length = filled > 100 ? 100 : filled;
      if (length != 0) {
        canvas.Cell(buttonStrip_.get(), at.x, at.y,
                    RECT{bar.left, bar.fillTop, bar.left + length, bar.fillTop + bar.height});
      }
      // The empty part is cut at the same offset at which it is placed, so the two pieces join
      // into one bar: at 75 it copies the last 25 pixels of the empty row.
      if (length < 100) {
        canvas.Cell(buttonStrip_.get(), at.x + length, at.y,
                    RECT{bar.left + length, bar.emptyTop, bar.left + 100, bar.emptyTop + bar.height});
      }
    }
    // Trenches and iron bridges without a building record have no occupation line.
    if (building != nullptr) {
      const int points = building->occupationPoints;
      const int full = terrain->occupationValue;
      canvas.Format(kOccupation.Of(big), kPanelWhite, DT_CENTER, "%3d/%3d", points, full);
      // Same scheme as the durability bar, with its own filled row and the shared empty one: 15 of
      // 20 points fill 75 pixels.
      const int filled = full == 0 ? 0 : points * 100 / full;
      const int length = filled > 100 ? 100 : filled;
      const BarRows& bar = kBars[big];
      const Point at = kOccupationBar[big];
      if (length != 0) {
        canvas.Cell(buttonStrip_.get(), at.x, at.y,
                    RECT{bar.left, bar.occupationTop, bar.left + length, bar.occupationTop + bar.height});
      }
      if (length < 100) {
        canvas.Cell(buttonStrip_.get(), at.x + length, at.y,
                    RECT{bar.left + length, bar.emptyTop, bar.left + 100, bar.emptyTop + bar.height});
      }
    }
  }
  InvalidatePanel(0, kHexTop, panelWidth_, kHexBottom);
}

// With the flag set the line appears only if the selected troop stands on the selected hex;
// without it the effect is shown for that troop's move type wherever it stands.
void KWTCInfoPanelWindow::DrawTerrainEffect(bool flag) {
  if (!SectionsReady()) return;
  const bool big = IsLarge();
  const RECT& strip = kEffectStrip.Of(big);
  // The source is given in the saved picture's own coordinates: in the normal layout y 561 to 577
  // becomes 59 to 75.
  RestoreAreaPart(savedC_.get(), strip.left, strip.top - kHexTop, strip.right, strip.bottom - kHexTop, strip.left,
                  strip.top);
  KWTCInfoPanelState& state = State();
  // Stored inverted, and before the lookups, so the mode is kept even when there is nothing to
  // show.
  state.effectAnywhere = !flag;
  const KWTCTroop* troop = game_->FindTroop(state.troopCountry, state.troopIndex);
  const KWTCMapCell* cell = state.hexColumn == -1 ? nullptr : game_->FindCell(state.hexColumn, state.hexRow);
  if (cell != nullptr && troop != nullptr &&
      (!flag || (troop->column == state.hexColumn && troop->row == state.hexRow))) {
    const int moveType = troop->GetWeaponRecord(game_).moveType;
    const KWTCTerrain* terrain = FindTerrainRecord(game_->terrains, cell->GetEffectiveTerrain());
    // The move type indexes the terrain's effect table, so a value beyond the known types leaves
    // the line blank.
    if (terrain != nullptr && moveType < kMoveTypeCount) {
      KWTCPanelCanvas canvas(*panel_, game_->fonts[big ? kFont20 : kFont16].GetFont());
      canvas.Text(kMoveTypeName.Of(big), GetMoveTypeName(moveType));
      canvas.Format(kEffectValue.Of(big), kPanelWhite, DT_LEFT, "%3d%%",
                    static_cast<int>(terrain->terrainEffects[moveType]));
    }
  }
  InvalidatePanel(strip.left, strip.top, strip.right, strip.bottom);
}
