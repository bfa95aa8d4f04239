// The troop detail dialog's own pages: the troop page (name, experience, machines, fuel, fatigue, position and the
// unit pictures in the camp's colour) and the cargo page, drawn from one view of a map troop or a stored troop.
#include "windows/troop_info_pages.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/error.h"
#include "lib/recolor.h"
#include "model/campaign/campaign_data.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/lists/custom_colors.h"
#include "model/pictures/game_pictures.h"
#include "model/rule_switches.h"
#include "model/troops/stored_troop.h"
#include "model/troops/troop_record.h"
#include "model/weapons/weapon.h"
#include "platform/files.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "windows/sheet_canvas.h"

namespace {

// Turns one troop into a plain set of values and paints it at fixed client coordinates.
// ReadTroopSheetValues finds the record on the map or in the campaign pool and copies what the
// pages need, so the drawing code depends on the troop's origin only through the stored flag. Both
// page functions lay their background first and put marks, icons and text over it; the cargo page
// calls the reader again for each troop aboard. Only the text colour is set here, so the caller
// must have selected the font and background mode in the DC. A picture that cannot be loaded is
// skipped and the rest still drawn.
constexpr int kPageLeft = 156;
constexpr int kPageTop = 300;
constexpr int kPageWidth = 756;
constexpr int kPageHeight = 188;
constexpr int kIconSize = 16;
// Country numbers from here up share the civilians' icon row.
constexpr int kCivilians = 8;
constexpr int kCargoColumnsOfFive = 2;

// The format must hold exactly one int conversion; a result longer than 31 characters is cut.
std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// DT_NOPREFIX prints an ampersand in a troop name as it is instead of underlining the next letter.
// Text that overruns the rectangle is clipped, so the caller's right and bottom edges limit long
// names.
void Text(HDC dc, int left, int top, int right, int bottom, const std::string& text, bool centred = false) {
  RECT area{left, top, right, bottom};
  DrawTextA(dc, text.c_str(), -1, &area, DT_NOPREFIX | (centred ? DT_CENTER : 0u));
}

// A bmp\ (or munit\) picture; null when it is missing or cannot be read.
std::unique_ptr<tqCBitmap> LoadPicture(const char* name, int kind, const KWTCCustomColor* colour) {
  std::string path;
  MakeDataPath(path, name, kind);
  // An absent file is an ordinary case and ends here, without going through Load and its
  // exception.
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  std::unique_ptr<tqCBitmap> picture;
  // The recolouring has to be chosen before loading, because it is the filter class's own Load
  // that reads the file. Callers hold either kind through the base pointer.
  if (colour != nullptr) {
    picture = std::make_unique<KWTCRecolorFilter>(colour->hue, colour->second, colour->third, 3);
  } else {
    picture = std::make_unique<tqCBitmap>();
  }
  try {
    picture->Load(path.c_str());
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so whoever catches it must delete it.
    delete error;
    return nullptr;
  }
  // A load that ends without a bitmap handle counts as unreadable too. The move must be written
  // out, since a conditional expression does not move a local by itself.
  return picture->GetHandle() != nullptr ? std::move(picture) : nullptr;
}

void DrawPageBack(HDC dc, const char* name) {
  std::unique_ptr<tqCBitmap> back = LoadPicture(name, kDataPathBitmap, nullptr);
  if (back != nullptr) tqCDC(dc).DrawBitmap(kPageLeft, kPageTop, *back, 0, 0, kPageWidth, kPageHeight);
}

// The cell of the sheet, numbered left to right, drawn keyed at (x, y).
void DrawCell(HDC dc, const tqCBitmap* sheet, int cell, int width, int height, int x, int y) {
  // Callers pass sheets and cell numbers unchecked; a missing sheet or a negative cell simply
  // draws nothing.
  if (sheet == nullptr || cell < 0) return;
  tqCDC(dc).DrawBitmapTransparent(x, y, *sheet, cell * width, 0, (cell + 1) * width, height, kTransparentKey);
}

// The unit icon of category.bmp in the camp's row (the civilians' row is the first).
void DrawCategoryIcon(HDC dc, const KWTCGameState& game, int icon, int country, int x, int y) {
  const tqCBitmap* category = game.bitmaps[kBitmapCategory].get();
  if (category == nullptr) return;
  // Row 0 is the civilians', so a country's row is one further down: country 2 starts at y 48.
  const int top = country >= kCivilians ? 0 : kIconSize * (country + 1);
  tqCDC(dc).DrawBitmapTransparent(x, y, *category, kIconSize * icon, top, kIconSize * (icon + 1), top + kIconSize,
                                  kTransparentKey);
}

// Draws two columns of the same unit in three sizes, each centred on one axis: the left on x 664
// (656 + 8, 648 + 16, 640 + 24), the right on x 824. Sheets are loaded anew at each call and freed
// when it ends, so nothing here has to be refreshed when the camp's colour changes.
void DrawUnitPictures(HDC dc, const KWTCGameState& game, const KWTCWeapon& weapon, int country) {
  const KWTCCustomColor& colour = game.customColors.GetEntry(country + kFirstCountryColor);
  const std::unique_ptr<tqCBitmap> unit16 = LoadPicture("unit16.bmp", kDataPathBitmap, &colour);
  DrawCell(dc, unit16.get(), weapon.icon2, 16, 12, 656, 364);
  DrawCell(dc, unit16.get(), weapon.icon2, 16, 12, 816, 364);
  DrawCell(dc, LoadPicture("unit32.bmp", kDataPathBitmap, &colour).get(), weapon.icon32, 32, 24, 808, 392);
  DrawCell(dc, LoadPicture("unit48.bmp", kDataPathBitmap, &colour).get(), weapon.icon48, 48, 36, 800, 432);
  // The map's sprites: file sprite / 100, cells counted from 1.
  const int file = weapon.unitSprite / 100;
  // Sprite 305, for example, is cell 4 of unit03_1.bmp and unit03_2.bmp.
  const int cell = (weapon.unitSprite - 1) % 100;
  char name[32];
  std::snprintf(name, sizeof name, "unit%02d_1.bmp", file);
  const std::unique_ptr<tqCBitmap> small = LoadPicture(name, kDataPathMapUnit, &colour);
  DrawCell(dc, small.get(), cell, 32, 24, 648, 392);
  std::snprintf(name, sizeof name, "unit%02d_2.bmp", file);
  if (const std::unique_ptr<tqCBitmap> large = LoadPicture(name, kDataPathMapUnit, &colour)) {
    DrawCell(dc, large.get(), cell, 48, 36, 640, 432);
  } else {
    // Without the large sheet the small sprite takes its place, moved by 8 and 6 pixels so that it
    // keeps the same centre (664, 450).
    DrawCell(dc, small.get(), cell, 32, 24, 648, 438);
  }
}

// Red at a quarter or less of the full value, orange at half or less, else the colour given.
COLORREF LowColour(int value, int full, COLORREF otherwise) {
  // The quarter is tested first because it also meets the half. Whole-number division sets the
  // limits: of 10, values up to 2 are red and 3 to 5 orange. A full value of 0 would make 0 red,
  // so callers with such a case must test for it.
  if (value <= full / 4) return kSheetRed;
  if (value <= full / 2) return kSheetOrange;
  return otherwise;
}

}  // namespace

// When no record exists the result keeps its defaults apart from country and stored, so callers
// must look at found before using the rest.
KWTCTroopSheetValues ReadTroopSheetValues(const KWTCGameState& game, int country, int troop, bool stored) {
  const DisplayReadScope reading;
  KWTCTroopSheetValues v;
  v.country = country;
  v.stored = stored;
  // Generic because the two record types are unrelated but name these fields alike. Experience is
  // left out, as each type has its own functions for it.
  auto copy = [&v](const auto& record) {
    v.found = true;
    v.weapon = record.weapon;
    // Brings a set number that is too large back into range; DrawTroopPage indexes the weapon's
    // arms sets with it unchecked.
    v.armsSet = record.armsSet % kArmsSetCount;
    v.name = record.GetName();
    v.fuel = record.fuel;
    v.fatigue = record.fatigue;
    v.live = record.CountUnits();
    v.fullMachines = record.fullMachines == 0 ? kMaxMachines : record.fullMachines;  // 0 counts as a full ten
    v.strengthSum = record.SumUnitStrength();
    // The three copies run to the end of the record's arrays, so those must not be longer than the
    // arrays of the view.
    std::copy(std::begin(record.strengths), std::end(record.strengths), v.strengths);
    std::copy(std::begin(record.ammunition), std::end(record.ammunition), v.ammunition);
    std::copy(std::begin(record.cargo), std::end(record.cargo), v.cargo);
  };
  if (stored) {
    const KWTCStoredTroop* record = game.campaign != nullptr ? game.campaign->FindStoredTroop(troop) : nullptr;
    if (record == nullptr) return v;
    copy(*record);
    v.level = GetExperienceLevel(record->levelExperience);
    v.progress = GetStoredExperienceProgress(*record);
    GetStoredExperienceBar(*record, v.points, v.span);
    // A stored troop has no place on the map: column and row stay 0, and the troop page prints
    // dashes for them.
    return v;
  }
  const KWTCTroopRecord* record = game.FindTroopRecord(country, troop);
  if (record == nullptr) return v;
  copy(*record);
  v.level = GetTroopExperienceLevel(*record);
  v.progress = GetExperienceProgress(*record);
  GetExperienceBar(*record, v.points, v.span);
  v.column = record->column;
  v.row = record->row;
  return v;
}

void GetCargoSlotPlace(int k, int& g, int& row) {
  // Slot 7 gives column 1, row 2 and g 376; slot 11 gives column 1 again, but row 5.
  const int column = k < 5 * kCargoColumnsOfFive ? k / 5 : k - 5 * kCargoColumnsOfFive;
  row = k < 5 * kCargoColumnsOfFive ? k % 5 : 5;
  g = 376 * column;
}

bool MayViewTroopsOf(const KWTCGameState& game, int country) {
  const int viewer = game.GetPlayerCountry();
  // The range test comes first, so IsAllied is asked only about a viewer that is a real country.
  return viewer >= kCountryCount || viewer == country || game.IsAllied(country, viewer);
}

// Machines, fuel and strengths come from the troop, but the fuel limit, the number of machine
// places, the layer mark and the pictures come from weaponId, the weapon on show.
void DrawTroopPage(HDC dc, const KWTCGameState& game, const KWTCTroopSheetValues& troop, int weaponId) {
  const KWTCSheetSizes size = GetSheetSizes(game);
  const int c = size.c, s4 = size.s4;
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const tqCDC canvas(dc);
  DrawPageBack(dc, "info_unit.bmp");
  DrawUnitPictures(dc, game, weapon, troop.country);

  if (const tqCBitmap* marks = game.bitmaps[kBitmapInfoButton].get()) {
    const int level = std::clamp(troop.level, 0, 5);
    // The level marks lie right to left in the sheet, 20 pixels apart: level 0 at x 892, level 5
    // at x 792. The clamp keeps a bad level inside them.
    canvas.DrawBitmapTransparent(240, 336, *marks, 892 - 20 * level, 168, 912 - 20 * level, 188, kTransparentKey);
    const int p = std::clamp(troop.progress, 0, 100);
    // One pixel stands for one percent. At 30 the first 30 columns come from the upper strip and
    // the other 70 from the lower one, starting at x 454. At 100 nothing is left for the second.
    canvas.DrawBitmap(424, 340, *marks, 320, 408, 320 + p, 424);
    if (p < 100) canvas.DrawBitmap(424 + p, 340, *marks, 320 + p, 424, 420, 440);
    const int layer = std::clamp<int>(weapon.layer, 0, kLayerCount - 1);
    canvas.DrawBitmapTransparent(460, 392, *marks, 820 - 80 * layer, 408, 900 - 80 * layer, 432, kTransparentKey);
  }

  SetTextColor(dc, kSheetWhite);
  Text(dc, 240, 306 + s4, 16 * (c + 15), 306 + s4 + c, troop.name);
  // The dashes remain when the experience rule is off; the level mark and bar above do not depend
  // on it.
  std::string experience = "---/---";
  if (game.IsFeatureOn(kRuleExperience)) {
    char text[32];
    std::snprintf(text, sizeof text, "%3d/%3d", troop.points, troop.span);
    experience = text;
  }
  Text(dc, 340, 336 + s4, 340 + c * 7 / 2, 336 + s4 + c, experience, true);

  const int line = 366 + s4;
  SetTextColor(dc, LowColour(troop.live, troop.fullMachines, kSheetWhite));
  Text(dc, 240, line, 240 + c, line + c, Format("%2d", troop.live), true);
  SetTextColor(dc, kSheetWhite);
  // Starts where the box of the live count ends, so the two read as one "3/10" although only the
  // first part takes the warning colour. Fuel below is built the same way.
  Text(dc, 240 + c, line, 240 + c * 5 / 2, line + c, Format("/%2d", troop.fullMachines), true);
  // A weapon that carries no fuel is never short of it.
  const int fullFuel = weapon.armsSets[troop.armsSet].fuel;
  SetTextColor(dc, fullFuel != 0 ? LowColour(troop.fuel, fullFuel, kSheetWhite) : kSheetWhite);
  Text(dc, 388, line, 388 + c * 3 / 2, line + c, Format("%3d", troop.fuel), true);
  SetTextColor(dc, kSheetWhite);
  Text(dc, 388 + c * 3 / 2, line, 388 + c * 7 / 2, line + c, Format("/%3d", fullFuel), true);
  Text(dc, 540, line, 540 + c, line + c, Format("%2d", troop.fatigue), true);

  std::string place = "X:---,Y:---";
  if (!troop.stored) {
    char text[32];
    std::snprintf(text, sizeof text, "X:%03d,Y:%03d", troop.column, troop.row);
    place = text;
  }
  Text(dc, 240, 396 + s4, 240 + c * 13 / 2, 396 + s4 + c, place);

  const int icon = weapon.GetIconIndex(&game);
  // Limits the loop to the size of the strengths array, whatever the weapon record says.
  const int machines = std::min<int>(weapon.machines, kMaxMachines);
  for (int i = 0; i < machines; ++i) {
    if (troop.strengths[i] == 0) continue;
    // Five machines to a row; machine 7 has its icon at (368, 460). A machine without strength
    // leaves its place empty and the others do not move up.
    const int x = 64 * (i % 5), y = 30 * (i / 5);
    DrawCategoryIcon(dc, game, icon, troop.country, 240 + x, 430 + y);
    Text(dc, 260 + x, 426 + y + s4, 260 + x + c, 426 + y + s4 + c, Format("%2d", troop.strengths[i]));
  }
}

void DrawTroopCargoPage(HDC dc, const KWTCGameState& game, const KWTCTroopSheetValues& troop, int weaponId) {
  const KWTCSheetSizes size = GetSheetSizes(game);
  const int c = size.c;
  const bool big = size.s4 == 0;
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  DrawPageBack(dc, "info_carry.bmp");
  if (weapon.CountCargoSlots() == 0) return;
  // For a hidden camp all twelve places get question marks, so not even the number of carried
  // troops or the empty slots can be told.
  const bool hidden = !MayViewTroopsOf(game, troop.country);
  SetTextColor(dc, kSheetWhite);
  for (int k = 0; k < kCargoSlotCount; ++k) {
    int g = 0, row = 0;
    GetCargoSlotPlace(k, g, row);
    const int f = 28 * row + (big ? 312 : 316);
    if (hidden) {
      Text(dc, g + 184, f, g + 184 + 16 * c, f + c, "？？？？？？？？？？？？？？？？");
      continue;
    }
    const int entry = troop.cargo[k];
    if (entry == 0) continue;
    // A carried troop named by a damaged record is not there: the slot stays empty.
    const KWTCTroopSheetValues carried = ReadTroopSheetValues(game, troop.country, entry - 1, troop.stored);
    if (!carried.found) continue;
    DrawCategoryIcon(dc, game, game.GetWeapon(carried.weapon).GetIconIndex(&game), troop.country, g + 164,
                     28 * row + 316);
    Text(dc, g + 184, f, g + 184 + 16 * c, f + c, carried.name);
    // The name box is 16 c wide, so the count's column depends on the text size as well.
    const int count = g + (big ? 508 : 456);
    Text(dc, count, f, count + c, f + c, Format("%2d", carried.live));
  }
}
