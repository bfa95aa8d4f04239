// The weapon data sheet's drawing routines: header, carry capacity, search and avoidance, the weapon picture,
// the feature-badge, arms and movement pages and the arms table.
#include "windows/weapon_sheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "lib/error.h"
#include "lib/file.h"
#include "model/data_path.h"
#include "model/game_state.h"
#include "model/map/terrain.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/weapons/arms.h"
#include "model/weapons/product_type.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"

namespace {

constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kGrey = PALETTERGB(160, 160, 160);
constexpr COLORREF kRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kOrange = PALETTERGB(255, 160, 64);

// The pages' backgrounds: the part (0, 0)-(756, 188) of their pictures, drawn at (156, 300).
constexpr int kPageLeft = 156;
constexpr int kPageTop = 300;
constexpr int kPageWidth = 756;
constexpr int kPageHeight = 188;

// Carry classes in the header's order, by the mask bit a cargo slot or a weapon has.
constexpr std::array<std::uint16_t, 9> kCarryClassBits = {0x200, 0x100, 0x80, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
// Carry classes of aircraft that are carried aboard: 艦載機, 水上機, 小型水上機.
constexpr std::uint16_t kAircraftCarryClasses = 0x380;

// Terrain ids of the movement page, in the page's order.
constexpr std::array<int, 50> kMovePageTerrains = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                   18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 50, 28, 29, 30, 31, 32, 33,
                                                   34, 35, 36, 37, 38, 39, 40, 41, 42, 49, 43, 44, 45, 46, 47, 48};

// Attack columns of the arms table: the target kinds in column order.
constexpr std::array<int, 7> kAttackColumnKinds = {0, 1, 2, 3, 6, 4, 5};

// The bases of the feature page's last row: capital, air base, army base, naval base.
constexpr std::array<int, 4> kBaseTerrains = {31, 35, 37, 39};

constexpr int kArmouredTrain = 30;
constexpr int kAntiSubmarinePatrol = 13;

// The sizes that follow the "CharSizeBig" option: character height c and the small shifts s4 and s2.
struct SheetMetrics {
  bool big;
  int c;
  int s4;
  int s2;
};

// With 16-pixel letters, a shift of 4 puts the text on the same lower edge as the large ones: a
// line starting at 12 runs from 12 to 32 or from 16 to 32. A shift of 2 centres it instead,
// leaving 2 pixels above and below.
SheetMetrics Metrics(const KWTCGameState& game) {
  const bool big = game.options.charSizeBig != 0;
  return SheetMetrics{big, big ? 20 : 16, big ? 0 : 4, big ? 0 : 2};
}

// Uses the font and colour selected in the DC. DT_NOPREFIX keeps an ampersand in a name from
// turning into an underline, and text beyond the rectangle is clipped.
void Text(HDC dc, int left, int top, int right, int bottom, const char* text, UINT align = 0) {
  RECT area{left, top, right, bottom};
  DrawTextA(dc, text, -1, &area, align | DT_NOPREFIX);
}

// A number in the format, in the rectangle.
void Number(HDC dc, int left, int top, int right, int bottom, const char* format, int value, UINT align = 0) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  Text(dc, left, top, right, bottom, text, align);
}

// A name field of a record, which need not end in a NUL.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
  // Without a NUL, find returns the array's end and the whole field becomes the name.
  const char* end = std::find(text, text + N, '\0');
  return std::string(text, end);
}

// Loads a picture of the bitmap folder; null when it is missing or damaged.
std::unique_ptr<tqCBitmap> LoadPicture(const std::string& path) {
  try {
    auto picture = std::make_unique<tqCBitmap>();
    picture->Load(path.c_str());
    // A load that ends without an error but leaves no bitmap counts as missing too.
    if (picture->GetHandle() != nullptr) return picture;
  } catch (tqCError* error) {
    // The error is thrown as a pointer, so the handler has to delete it before giving null.
    delete error;
  }
  return nullptr;
}

// If the picture is missing, the page's texts are still drawn over whatever the DC already shows.
void DrawPageBackground(HDC dc, const char* file) {
  std::string path;
  MakeDataPath(path, file, kDataPathBitmap);
  if (auto background = LoadPicture(path)) {
    tqCDC(dc).DrawBitmap(kPageLeft, kPageTop, *background, 0, 0, kPageWidth, kPageHeight);
  }
}

const tqCBitmap* InfoButtons(const KWTCGameState& game) { return game.bitmaps[kBitmapInfoButton].get(); }

// A cell of info_btn.bmp of the given size, drawn at (x, y).
void DrawCell(HDC dc, const KWTCGameState& game, int x, int y, int left, int top, int width, int height) {
  if (const tqCBitmap* buttons = InfoButtons(game)) {
    // DrawBitmap takes the right and bottom edges of the source, not its size, hence the sums.
    tqCDC(dc).DrawBitmap(x, y, *buttons, left, top, left + width, top + height);
  }
}

// A 104 × 36 badge cell.
void DrawBadge(HDC dc, const KWTCGameState& game, int x, int y, int left, int top) {
  DrawCell(dc, game, x, y, left, top, 104, 36);
}

// The name of the first production type that marks the weapon (the base model's, when the weapon marks none).
std::string ProductTypeName(const KWTCGameState& game, const KWTCWeapon& weapon) {
  int bits = weapon.productTypeBits;
  // A variant without a mark of its own takes over the base model's marks; only one step is made,
  // not a chain of base models.
  if (bits == 0 && weapon.baseModel != 0) bits = game.GetWeapon(weapon.baseModel).productTypeBits;
  // Limited both by the types the game holds and by the number of types a weapon can mark.
  const int count = std::min(game.GetProductTypeCount(), kMarkedProductTypeCount);
  for (int j = 0; j < count; ++j) {
    if ((bits >> j & 1) != 0) return Field(game.GetProductType(j).name);
  }
  return {};
}

// The values lie in two arrays: kinds 0 to 3 in the first, higher ones in the second from its
// start, so kind 5 is read at index 1 there.
int Avoidance(const KWTCWeapon& weapon, int kind) {
  return kind < 4 ? weapon.values62to65[kind] : weapon.values67to68And66[kind - 4];
}

// Sums up the cargo slots per carry class: the largest capacity of one slot and the number of
// slots. Two slots of class 0x20 with capacities 4 and 2 give a 4 and a 2, drawn in the row of
// index 3 at y 136.
void DrawCarryTable(HDC dc, const KWTCGameState& game, const KWTCWeapon& weapon, const SheetMetrics& m) {
  std::array<int, kCarryClassBits.size()> largest{};
  std::array<int, kCarryClassBits.size()> slots{};
  for (int s = 0; s < kCargoSlotCount; ++s) {
    const std::uint16_t mask = weapon.cargoMasks[s];
    if (mask == 0) continue;
    for (std::size_t j = 0; j < kCarryClassBits.size(); ++j) {
      // A slot that accepts several classes counts for the first one in the header's order only:
      // mask 0x300 goes to 0x200. Without the break it would appear in two rows.
      if ((mask & kCarryClassBits[j]) == 0) continue;
      largest[j] = std::max<int>(largest[j], weapon.cargoCapacities[s]);
      ++slots[j];
      break;
    }
  }
  for (int j = 0; j < static_cast<int>(kCarryClassBits.size()); ++j) {
    // Classes without any capacity are left out, and the others keep their fixed rows, so gaps can
    // appear.
    if (largest[j] == 0) continue;
    DrawCell(dc, game, 760, 64 + 24 * j, 80 * j, 168, 80, 24);
    char text[24];
    std::snprintf(text, sizeof text, "%2d/%2d", largest[j], slots[j]);
    const int left = 850 + m.s2;
    const int top = 66 + m.s2 + 24 * j;
    // Five half-width characters need 5/2 of the character height: 40 or 50 pixels.
    Text(dc, left, top, left + m.c * 5 / 2, top + m.c, text);
  }
}

// The badge cell of a night percentage 1-255.
void NightBadge(int value, int& left, int& top) {
  // Gives the cell's running number. 20 leads to 1, 70 to 6, 75 to its own cell 7, 80 to 8 and 100
  // to 10. Values under 10 would give -1 and are raised to 0.
  int e = value < 75 ? value / 10 - 1 : value == 75 ? 7 : (value + 5) / 10;
  e = std::max(e, 0);
  // Nine cells fit in the first row. Number 9 starts the next one at x 0, and number 10 stands at
  // x 104.
  if (e <= 8) {
    left = 104 * e;
    top = 192;
  } else {
    left = 104 * (e - 9);
    top = 228;
  }
}

// The badge cell of a grade value, whose first cell row is firstTop.
void GradeBadge(int value, int firstTop, int& left, int& top) {
  if (value <= 7) {
    left = 104 * (value + 1);
    top = firstTop;
  } else {
    left = 104 * (value - 8);
    top = firstTop + 36;
  }
}

}  // namespace

// Draws with the font and colour already set in the DC and sets none itself. The game state must
// exist, and the background should have been drawn before, since only texts, cells and the picture
// are added.
void DrawWeaponSheetHeader(HDC dc, int weaponId) {
  const KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const SheetMetrics m = Metrics(game);
  Text(dc, 68, 12 + m.s4, 68 + 25 * m.c, 32, Field(weapon.longName).c_str());
  Text(dc, 68, 40 + m.s4, 68 + 7 * m.c, 60, GetWeaponTypeName(weapon.weaponType));
  Text(dc, 268, 40 + m.s4, 268 + 6 * m.c, 60, GetMoveTypeName(weapon.moveType));
  Text(dc, 448, 40 + m.s4, 448 + 6 * m.c, 60, GetCarryClassName(weapon.carryClass));
  Text(dc, 68, 68 + m.s4, 68 + 7 * m.c, 88, ProductTypeName(game, weapon).c_str());
  Number(dc, 268, 68 + m.s4, 268 + m.c, 88, "%d", weapon.machines, DT_CENTER);
  // The price of the full unit: 10 machines at 250 each are shown as 2500.
  Number(dc, 368, 68 + m.s4, 368 + m.c * 5 / 2, 88, "%5d", weapon.machines * weapon.price, DT_CENTER);
  // A weapon that is not in production shows a dash instead of its number of turns.
  if (weapon.inProduct != 0) {
    Number(dc, 548, 68 + m.s4, 548 + m.c, 88, "%2d", weapon.productionTurns, DT_CENTER);
  } else {
    Text(dc, 548, 68 + m.s4, 548 + m.c, 88, "-", DT_CENTER);
  }
  DrawCarryTable(dc, game, weapon, m);
  for (int i = 0; i < kLayerCount; ++i) {
    // One row per layer, 32 pixels apart; search range and avoidance share the height, so the
    // index i must mean the same in both.
    const int t = (m.big ? 90 : 94) + 32 * i;
    Number(dc, 656 + m.s2, t, 656 + m.s2 + m.c, t + m.c, "%2d", weapon.searchRanges[i]);
    Number(dc, 712 + m.s2, t, 712 + m.s2 + m.c, t + m.c, "%2d", Avoidance(weapon, i));
  }
  DrawWeaponPicture(dc, weaponId);
}

void DrawWeaponPicture(HDC dc, int weaponId) {
  const KWTCWeapon& weapon = GetGameState()->GetWeapon(weaponId);
  std::string path;
  weapon.GetPicturePath(path);
  // Tested first because a missing picture is an ordinary case here and need not go through the
  // error handling of the load.
  if (!FileExists(path.c_str())) return;
  auto picture = LoadPicture(path);
  if (picture == nullptr) return;
  int width = 0;
  int height = 0;
  picture->GetSize(width, height);
  const int centre = weapon.weaponType == kArmouredTrain ? 326 : 292;
  // The picture stands on a base line chosen by the layer. The ground is tested first, because the
  // next test takes in kLayerSea and all layers above it.
  const int bottom = weapon.layer == kLayerGround ? 280 : weapon.layer >= kLayerSea ? 260 : 220;
  // Centred across and aligned at the bottom: a ground picture of 100 × 60 is drawn from (242,
  // 220) and ends at y 280.
  tqCDC(dc).DrawBitmapTransparent(centre - width / 2, bottom - height, *picture, 0, 0, width, height, kTransparentKey);
}

// Every feature has a fixed place in a grid of 104 pixel columns starting at x 168, so a missing
// feature leaves a gap and the others do not move up. The destination comes first in each call,
// the cell in the button picture second.
void DrawWeaponFeaturePage(HDC dc, int weaponId) {
  const KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  DrawPageBackground(dc, "info_special.bmp");
  int left = 0;
  int top = 0;
  // Zero means that the feature is absent, and the badge functions expect values from 1.
  if (weapon.nightPercent != 0) {
    NightBadge(weapon.nightPercent, left, top);
    DrawBadge(dc, game, 168, 332, left, top);
  }
  if (weapon.concealmentRadius3 != 0) {
    GradeBadge(weapon.concealmentRadius3, 228, left, top);
    DrawBadge(dc, game, 272, 332, left, top);
  }
  if (weapon.concealmentRadius2 != 0) {
    GradeBadge(weapon.concealmentRadius2, 264, left, top);
    DrawBadge(dc, game, 376, 332, left, top);
  }
  if (weapon.layer == kLayerGround) {
    // Ground weapons get one of two badges, depending on the hard-target flag; other layers get
    // none.
    DrawBadge(dc, game, 480, 332, (weapon.flags & kWeaponHardTarget) != 0 ? 208 : 312, 300);
  }
  bool carries = false;
  // A slot counts only with both a class and a capacity, as either alone carries nothing.
  for (int s = 0; s < kCargoSlotCount; ++s) carries |= weapon.cargoMasks[s] != 0 && weapon.cargoCapacities[s] != 0;
  if (carries) DrawBadge(dc, game, 584, 332, 416, 300);
  if ((weapon.flags & kWeaponLanding) != 0) DrawBadge(dc, game, 688, 332, 520, 300);
  if ((weapon.flags & kWeaponAirdropCarrier) != 0) DrawBadge(dc, game, 792, 332, 624, 300);
  if ((weapon.carryClass & kAircraftCarryClasses) != 0) {
    // Weapons of the aircraft carry classes get one of two cells, depending on whether the
    // boarding flag is set.
    DrawBadge(dc, game, 168, 368, (weapon.flags & kWeaponBoarding) != 0 ? 728 : 832, 300);
  }
  if (weapon.baseModel != 0) DrawBadge(dc, game, 272, 368, 0, 336);
  if (weapon.weaponType == kAntiSubmarinePatrol) DrawBadge(dc, game, 376, 368, 208, 336);
  // Either flag gives the two badges at x 272 and 376 and also the building badge, even when no
  // arms can attack buildings. The four badges further right need kWeaponEngineer itself.
  const bool engineering = (weapon.flags & (kWeaponFlag100 | kWeaponEngineer)) != 0;
  if (weapon.CanAttackBuildings(&game) || engineering) DrawBadge(dc, game, 480, 368, 312, 336);
  if (weapon.HasSupplyArms(&game)) DrawBadge(dc, game, 584, 368, 416, 336);
  if ((weapon.supplyBits & kSupplyBySupplyTruck) != 0) DrawBadge(dc, game, 688, 368, 520, 336);
  if ((weapon.supplyBits & kSupplyByTanker) != 0) DrawBadge(dc, game, 792, 368, 624, 336);
  if ((weapon.flags & kWeaponMayOccupy) != 0) DrawBadge(dc, game, 168, 404, 728, 336);
  if (engineering) {
    DrawBadge(dc, game, 272, 404, 832, 336);
    DrawBadge(dc, game, 376, 404, 0, 372);
  }
  if ((weapon.flags & kWeaponEngineer) != 0) {
    for (int i = 0; i < 4; ++i) DrawBadge(dc, game, 480 + 104 * i, 404, 104 + 104 * i, 372);
  }
  // The terrain's fifthMask holds one bit per service class, so the class number becomes a shift:
  // class 2 tests the value 4.
  const int serviceBit = 1 << weapon.GetServiceClass();
  for (int i = 0; i < 4; ++i) {
    const auto terrain = static_cast<std::size_t>(kBaseTerrains[static_cast<std::size_t>(i)]);
    // The size is compared first, since a smaller terrain table may lack these ids.
    if (terrain < game.terrains.size() && (game.terrains[terrain].fifthMask & serviceBit) != 0) {
      // The screen place and the source cell advance together: for i = 2 the badge goes to x 688
      // and is read from x 728.
      DrawBadge(dc, game, 480 + 104 * i, 444, 520 + 104 * i, 372);
    }
  }
}

// With null troopValues the page shows the set's full amounts. Otherwise it shows current over
// full, reading the ammunition at the slot's index and the fuel at index 6, so the array needs at
// least seven entries. It leaves the text colour white.
void DrawWeaponArmsPage(HDC dc, int armsSet, int weaponId, const std::uint16_t* troopValues) {
  const KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const KWTCArmsSet& set = weapon.armsSets[static_cast<std::size_t>(armsSet) % kArmsSetCount];
  const SheetMetrics m = Metrics(game);
  DrawPageBackground(dc, "info_weapon.bmp");
  const int x = m.big ? 516 : 522;
  for (int k = 0; k < kArmsSlotCount; ++k) {
    // An empty slot leaves its row free, so a row's place always tells the slot number.
    if (!weapon.HasArms(k)) continue;
    const int y = 28 * k + (m.big ? 340 : 344);
    const int ammunition = set.ammunition[k];
    // Arms the weapon has but this set does not load are listed in grey.
    const COLORREF rowColour = ammunition == 0 ? kGrey : kWhite;
    SetTextColor(dc, rowColour);
    Text(dc, 164, y, 164 + 16 * m.c, y + m.c, Field(weapon.armsSlots[k].armsName).c_str());
    const int mountLeft = m.big ? 488 : 490;
    Number(dc, mountLeft, y, mountLeft + m.c, y + m.c, "%2d", weapon.armsSlots[k].mounts);
    if (troopValues == nullptr) {
      Number(dc, x + m.c / 4, y, x + 3 * m.c, y + m.c, "%3d", ammunition);
    } else {
      const int current = troopValues[k];
      // Arms not loaded in this set must stay grey; without the test, 0 of 0 would meet the red
      // limit.
      if (ammunition != 0) {
        // The divisions round down. Of 10 rounds, 2 or fewer are red and 3 to 5 orange; of 3
        // rounds, 0 is red and 1 is orange.
        if (current <= ammunition / 4) {
          SetTextColor(dc, kRed);
        } else if (current <= ammunition / 2) {
          SetTextColor(dc, kOrange);
        }
      }
      Number(dc, x, y, x + m.c, y + m.c, "%2d", current);
      // Only the current amount carries the warning colour, so the full amount goes back to the
      // row's.
      SetTextColor(dc, rowColour);
      Number(dc, x + m.c, y, x + m.c * 5 / 2, y + m.c, "/%d", ammunition);
    }
    // The picture has three cells of 20 pixels from x 900 on. The clamp keeps a class outside 0 to
    // 2 from reading beyond them.
    const int weaponClass = std::clamp<int>(game.GetArms(weapon.armsSlots[k].armsId).weaponClass, 0, 2);
    if (const tqCBitmap* buttons = InfoButtons(game)) {
      tqCDC(dc).DrawBitmapTransparent(576, 340 + 28 * k, *buttons, 900 + 20 * weaponClass, 408, 920 + 20 * weaponClass,
                                      428, kTransparentKey);
    }
  }
  // The last row may have been grey, and the values that follow are to be white.
  SetTextColor(dc, kWhite);

  const int shift = m.big ? 0 : 4;
  const int r1 = 368 + shift;
  const int r2 = 396 + shift;
  const int r3 = 424 + shift;
  const int r4 = 452 + shift;
  const int c = m.c;
  // With troop values the strength and movement stand further right, beside the fuel's "/set" column.
  const int valueLeft = troopValues == nullptr ? 724 : 724 + 2 * c;
  const int valueRight = troopValues == nullptr ? 724 + c * 3 / 2 : 724 + c * 7 / 2;
  Number(dc, valueLeft, r1, valueRight, r1 + c, "%3d", weapon.strength);
  if (troopValues == nullptr) {
    Number(dc, 724, r2, 724 + c * 3 / 2, r2 + c, "%3d", set.fuel);
  } else {
    const int current = troopValues[6];
    // The same limits as for ammunition; a set without fuel is not coloured.
    if (set.fuel != 0) {
      if (current <= set.fuel / 4) {
        SetTextColor(dc, kRed);
      } else if (current <= set.fuel / 2) {
        SetTextColor(dc, kOrange);
      }
    }
    Number(dc, 724, r2, 724 + c * 3 / 2, r2 + c, "%3d", current);
    SetTextColor(dc, kWhite);
    Number(dc, 724 + c * 3 / 2, r2, 724 + c * 7 / 2, r2 + c, "/%3d", set.fuel);
  }
  Number(dc, valueLeft, r3, valueRight, r3 + c, "%3d", set.movement);
  // The second movement is shown only where it exceeds the first.
  if (set.secondMovement != 0 && set.secondMovement > set.movement) {
    Number(dc, valueLeft, r4, valueRight, r4 + c, "%3d", set.secondMovement);
  }
}

// Three rows of up to 17 terrains, 44 pixels apart across and 64 down. Terrain 50 is entry 27, so
// it stands in the second row, eleventh column, at (612, 396) before the shift.
void DrawWeaponMovePage(HDC dc, int weaponId) {
  const KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const SheetMetrics m = Metrics(game);
  DrawPageBackground(dc, "info_move.bmp");
  // The move type is an index into each terrain's cost table, so an unknown type ends the page
  // after its background.
  if (weapon.moveType >= kMoveTypeCount) return;
  for (int n = 0; n < static_cast<int>(kMovePageTerrains.size()); ++n) {
    // Terrains the table does not hold (the ids above the game's own) leave their place empty.
    const auto terrain = static_cast<std::size_t>(kMovePageTerrains[static_cast<std::size_t>(n)]);
    if (terrain >= game.terrains.size()) continue;
    const int cost = game.terrains[terrain].moveCosts[weapon.moveType];
    const int left = 172 + 44 * (n % 17) + m.s2;
    const int top = 332 + 64 * (n / 17) + m.s2;
    // Cost 0 is shown as a dash, not as a free move.
    if (cost == 0) {
      Text(dc, left, top, left + m.c, top + m.c, " -");
    } else {
      Number(dc, left, top, left + m.c, top + m.c, "%2d", cost);
    }
  }
}

// Draws one row per filled arms slot, with the arms set deciding only which rows are highlighted.
// The rows keep their slot's place, so slot 2 is always 48 pixels below slot 0. A null strip just
// omits the highlight. It leaves the text colour white.
void DrawWeaponArmsTable(HDC dc, int armsSet, int weaponId, HBITMAP strip, int stripLeft, int stripTop) {
  const KWTCGameState& game = *GetGameState();
  const KWTCWeapon& weapon = game.GetWeapon(weaponId);
  const KWTCArmsSet& set = weapon.armsSets[static_cast<std::size_t>(armsSet) % kArmsSetCount];
  const SheetMetrics m = Metrics(game);
  const int c = m.c;
  // Left edges of the columns: the first value with "CharSizeBig", the second without.
  auto at = [&m](int big, int small) { return m.big ? big : small; };
  for (int k = 0; k < kArmsSlotCount; ++k) {
    if (!weapon.HasArms(k)) continue;
    const KWTCArms& arms = game.GetArms(weapon.armsSlots[k].armsId);
    const int y = (m.big ? 548 : 550) + 24 * k;
    // Loaded arms get the strip behind their text, drawn first so that it does not cover it. Arms
    // not loaded in this set get no strip and grey text.
    if (set.ammunition[k] != 0) {
      if (strip != nullptr) {
        // Each slot has its own strip, 904 × 24 pixels: with the dialog's origin (0, 504), slot 2
        // is read from y 552 and drawn at y 594.
        tqCDC(dc).DrawBitmap(8, 546 + 24 * k, strip, stripLeft, stripTop + 24 * k, stripLeft + 904,
                             stripTop + 24 * k + 24);
      }
    } else {
      SetTextColor(dc, kGrey);
    }
    const bool nuclear = arms.kind == kArmsKindNuclear;
    const bool crossed = nuclear || arms.kind == kArmsKindSpecialAttack;
    // A width of 0 stands for one character height, enough for a full-width sign or two digits.
    auto cell = [&](int left, const char* text, int width = 0, UINT align = 0) {
      Text(dc, left, y, left + (width == 0 ? c : width), y + c, text, align);
    };
    auto number = [&](int left, const char* format, int value, int width = 0) {
      char text[24];
      std::snprintf(text, sizeof text, format, value);
      cell(left, text, width);
    };
    // The right edge 16 * (c + 1) is the left edge 16 plus sixteen characters of height c.
    Text(dc, 16, y, 16 * (c + 1), y + c, Field(arms.name).c_str());
    if (nuclear) {
      cell(at(348, 350), "∞");
    } else {
      number(at(348, 350), "%2d", arms.shots);
    }
    number(at(388, 390), "%2d", arms.range);
    for (int column = 0; column < static_cast<int>(kAttackColumnKinds.size()); ++column) {
      // The columns do not follow the order of the attack array: column 4 shows kind 6, and
      // columns 5 and 6 show kinds 4 and 5.
      const int kind = kAttackColumnKinds[static_cast<std::size_t>(column)];
      const int left = at(428, 430) + 32 * column;
      const int value = arms.attack[static_cast<std::size_t>(kind)];
      // Nuclear arms get the infinity sign for these four targets only; against the others their
      // number is shown. A value of 0 stays 0 even here.
      const bool unbounded = nuclear && (kind == kTargetLowAir || kind == kTargetGround || kind == kTargetSurface ||
                                         kind == kTargetSoftGround);
      if (unbounded) {
        cell(left, value != 0 ? "∞" : " 0");
      } else {
        number(left, "%2d", value);
      }
    }
    const bool attack = (arms.flags & kArmsFlagAttack) != 0;
    const bool defend = (arms.flags & kArmsFlagDefend) != 0;
    // Both flags together have a sign of their own, so this case comes before the single ones. The
    // cross is reached only when neither flag is set, and other arms then leave the cell empty.
    if (attack && defend) {
      cell(at(656, 658), "全");
    } else if (attack) {
      cell(at(656, 658), "攻");
    } else if (defend) {
      cell(at(656, 658), "防");
    } else if (crossed) {
      cell(at(656, 658), "×");
    }
    if (arms.attack[kTargetUnderwater] != 0) {
      // Against underwater targets bit 8 alone chooses between the two signs; a dash stands for
      // arms that cannot attack them.
      cell(at(692, 694), (arms.flags >> 8 & 1) != 0 ? "防" : "攻", 0, DT_CENTER);
    } else {
      cell(at(692, 694), "-", 0, DT_CENTER);
    }
    // For nuclear and special-attack arms both range cells are crossed, whatever their flags say.
    // Other arms may show one sign, both or none.
    if (crossed) {
      cell(at(718, 720), "×");
      cell(at(738, 740), "×");
    } else {
      if ((arms.flags & kArmsFlagAdjacent) != 0) cell(at(718, 720), "直");
      if ((arms.flags & kArmsFlagRanged) != 0) cell(at(738, 740), "間");
    }
    if ((arms.flags & kArmsFlagAfterMove) != 0) cell(at(764, 766), "○");
    // Nuclear arms have fixed signs for blast and buildings, so their flag and building value are
    // not consulted.
    if (nuclear) {
      cell(at(800, 802), "◎");
      cell(at(836, 838), "∞");
    } else {
      if ((arms.flags & kArmsFlagBlast) != 0) cell(at(800, 802), "○");
      const int building = arms.attack[kTargetBuilding];
      if (building != 0) {
        number(at(836, 838), "%2d", building);
      } else {
        cell(at(836, 838), "--");
      }
    }
    number(at(864, 868), "%4d", arms.ammoPrice, 2 * c);
    // Takes back the grey of an unloaded row, so that neither the next row nor a later routine on
    // this DC inherits it.
    SetTextColor(dc, kWhite);
  }
}
