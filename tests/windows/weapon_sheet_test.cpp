// The weapon data sheet drawn for weapons of the game's own data: whole sheets against stored pictures, and a
// table of the texts each piece prints, where and in which colour.
#include "windows/weapon_sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lib/font.h"
#include "model/weapons/product_type.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/bmp_file.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "tests/platform/stored_screenshot.h"
#include "tests/support/screen_kit.h"
#include "tests/windows/popup_test_support.h"

class KWTCGameState;

namespace {

namespace fs = std::filesystem;
using screen_kit::Differences;
using screen_kit::Pixels;
using screen_kit::ReadPixels;

// The full sheet, the same area the tests compare when they look at a whole picture.
constexpr int kSheetWidth = 920;
constexpr int kSheetHeight = 680;
// The texts are drawn and expected in palette-relative colours. White is the normal colour, while
// the others mark unloaded slots and a troop's low supplies.
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kGrey = PALETTERGB(160, 160, 160);
constexpr COLORREF kRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kOrange = PALETTERGB(255, 160, 64);

// Weapons of the bundled data: a carrier fighter improved from another, an engineer battalion, a fleet carrier.
constexpr int kZero = 1002;
constexpr int kEngineers = 1105;
constexpr int kCarrier = 1211;

// Expects the picture to be the stored <name>.png of tests/platform/fixtures pixel for pixel, as the stored window
// screenshots are.
void ExpectStoredPicture(HBITMAP bitmap, const std::string& name) {
  // Turns the GDI handle into the platform's own bitmap, whose pixels the comparison can read; an
  // unknown handle ends this helper with a failure.
  const platform::Bitmap* picture = platform::FindBitmap(bitmap);
  ASSERT_NE(picture, nullptr);
  window_testing::ExpectStoredPicture(*picture, name);
}

// Leaves the sheet black, for pieces that print straight onto it.
void NoGround(HDC) {}

// The page background of the file, as the pages draw it.
std::function<void(HDC)> PageGround(const char* file) {
  // The pointer is captured, not the text, so the name has to be a literal or otherwise outlive
  // the returned function.
  return [file](HDC dc) {
    auto page = LoadPopupPicture(file);
    tqCDC(dc).DrawBitmap(156, 300, *page, 0, 0, 756, 188);
  };
}

// The highlight strip of arms-table row k, taken from info_btn.bmp at (0, 504).
std::function<void(HDC)> StripGround(KWTCGameState& game, int k) {
  // The game is captured by reference and must outlive the returned function, while the row number
  // is copied.
  return [&game, k](HDC dc) {
    // The last four numbers are the corners of the source area. Row 1 thus takes y 528 to 552 of
    // the picture and lands at y 570, one row height of 24 below row 0.
    tqCDC(dc).DrawBitmap(8, 546 + 24 * k, *game.bitmaps[kBitmapInfoButton], 0, 504 + 24 * k, 904, 528 + 24 * k);
  };
}

// A text a piece of the sheet prints: in which rectangle, in which colour and how aligned.
enum Piece { kHeader, kArmsPage, kMovePage, kTable };
// The troop is null for the plain sheet of an arms set. Otherwise it points to seven numbers: the
// rounds left in the five slots come first and the fuel comes last. Of the pieces drawn here only
// the arms page is given it.
struct TextCase {
  const char* what;
  int weapon;
  Piece piece;
  const std::uint16_t* troop;
  RECT rect;
  const char* text;
  COLORREF colour;
  UINT align;
};

// Each expected picture is made by drawing the text alone over the right ground with the same
// font, so the tests compare pixels without needing a stored picture for each value.
class WeaponSheetTest : public popup_testing::PopupTest {
 protected:
  WeaponSheetTest() { screen_kit::LoadBundledWeapons(game(), small.folder.Path()); }

  // A reference into the loaded data: what a test changes through it is what the drawing functions
  // read next.
  KWTCWeapon& Weapon(int id) { return small.Weapon(id); }
  // Follows the option at the time of the call, so a test that changes charSizeBig gets both the
  // drawn and the expected texts in the large font.
  HFONT SheetFont() { return game().fonts[game().options.charSizeBig != 0 ? 1 : 3].GetFont(); }

  // A black sheet with the pieces drawn the way the dialogs draw them: sheet font, white, transparent.
  std::unique_ptr<tqCBitmap> Sheet(const std::function<void(HDC)>& draw, bool onBack = false) {
    // A fresh picture for each call, so nothing from an earlier drawing can show through.
    std::unique_ptr<tqCBitmap> sheet = MakeBlankPicture(kSheetWidth, kSheetHeight);
    if (onBack) {
      auto back = LoadPicture("info_back.bmp");
      // This canvas ends with the block, before a second one is opened on the same picture.
      KWTCPictureCanvas canvas(*sheet, SheetFont(), kWhite);
      tqCDC(canvas.Handle()).DrawBitmap(0, 0, *back, 0, 0, kSheetWidth, kSheetHeight);
    }
    KWTCPictureCanvas canvas(*sheet, SheetFont(), kWhite);
    draw(canvas.Handle());
    return sheet;
  }

  // Draws each case's piece and expects its text alone in its rectangle, over the piece's own ground.
  void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      SCOPED_TRACE(c.what);
      // Stays as it is for the header and for table rows that have no strip.
      std::function<void(HDC)> ground = NoGround;
      std::function<void(HDC)> draw;
      // The weapon's initial set decides which slots count as loaded, and with it the colours and
      // strips expected below.
      const int set = Weapon(c.weapon).initialArmsSet;
      switch (c.piece) {
        case kHeader:
          // The lambdas capture the case and the set by reference, which is sound because they are
          // run within the same round of the loop.
          draw = [&](HDC dc) { DrawWeaponSheetHeader(dc, c.weapon); };
          break;
        case kArmsPage:
          // The page paints its background before the text, so the expected picture needs the same
          // one underneath.
          ground = PageGround("info_weapon.bmp");
          draw = [&](HDC dc) { DrawWeaponArmsPage(dc, set, c.weapon, c.troop); };
          break;
        case kMovePage:
          ground = PageGround("info_move.bmp");
          draw = [&](HDC dc) { DrawWeaponMovePage(dc, c.weapon); };
          break;
        case kTable: {
          // The table row follows from the top of the rectangle: 550 gives 4 / 24 = 0, 574 gives
          // 28 / 24 = 1 and 598 gives 52 / 24 = 2. The large font's tops 548 and 572 give 0 and 1
          // as well, as the division drops the rest.
          const int k = (c.rect.top - 546) / 24;
          // Only a slot that the set loads has a highlight strip. The others lie on black, as the
          // grey row of the nuclear bomb does.
          if (Weapon(c.weapon).armsSets[set].ammunition[k] != 0) ground = StripGround(game(), k);
          draw = [&](HDC dc) { DrawWeaponArmsTable(dc, set, c.weapon, *game().bitmaps[kBitmapInfoButton], 0, 504); };
          break;
        }
      }
      const Pixels drawn = ReadPixels(*Sheet(draw));
      const Pixels expected = TextOn(ground, c.rect, c.text, c.colour, c.align);
      // Only the case's own rectangle is compared, since the drawn sheet holds the other texts of
      // the piece too. An empty expected text thus checks that nothing was printed there.
      EXPECT_EQ(Differences(drawn, expected, c.rect), 0);
    }
  }

  // What a text alone looks like over the ground of its piece: black, a page background, or a table row's strip.
  Pixels TextOn(const std::function<void(HDC)>& ground, const RECT& rect, const char* text, COLORREF colour,
                UINT align) {
    // The ground is drawn first and the text goes on with a second canvas, because the text colour
    // is set when a canvas is made.
    auto picture = Sheet(ground);
    KWTCPictureCanvas canvas(*picture, SheetFont(), colour);
    // DrawTextA takes a rectangle it may change, so it gets a copy.
    RECT area = rect;
    // The length -1 means the text ends at its null. DT_NOPREFIX keeps an ampersand from being
    // taken as an underline mark.
    DrawTextA(canvas.Handle(), text, -1, &area, align | DT_NOPREFIX);
    return ReadPixels(*picture);
  }
};

// One weapon for each of the three pages. The header and the arms table are drawn on all three
// sheets, so each stored picture covers them as well.
TEST_F(WeaponSheetTest, WholeSheetsOfThreeWeaponsMatchTheirStoredPictures) {
  struct Case {
    const char* name;
    int weapon;
    int page;
  };
  // The page numbers are those of the dialog: 0 features, 1 arms, 2 movement.
  for (const Case& c : {Case{"weapon_sheet_zero_arms", kZero, 1}, Case{"weapon_sheet_carrier_features", kCarrier, 0},
                        Case{"weapon_sheet_engineers_move", kEngineers, 2}}) {
    SCOPED_TRACE(c.name);
    const int set = Weapon(c.weapon).initialArmsSet;
    auto sheet = Sheet(
        [&](HDC dc) {
          DrawWeaponSheetHeader(dc, c.weapon);
          if (c.page == 0) DrawWeaponFeaturePage(dc, c.weapon);
          if (c.page == 1) DrawWeaponArmsPage(dc, set, c.weapon, nullptr);
          if (c.page == 2) DrawWeaponMovePage(dc, c.weapon);
          DrawWeaponArmsTable(dc, set, c.weapon, *game().bitmaps[kBitmapInfoButton], 0, 504);
        },
        true);
    ExpectStoredPicture(*sheet, c.name);
  }
}

TEST_F(WeaponSheetTest, EachPiecePrintsItsValuesInPlaceAndColour) {
  // The nuclear bomb in the fighter's empty third slot, loaded by no set, and a second slot of the carrier that
  // arms set 0 does not load (its troop holds none of it either).
  KWTCWeapon& zero = Weapon(kZero);
  // Must come before the cases are drawn, as the grey texts and the third table row depend on this
  // slot.
  zero.armsSlots[2].armsId = static_cast<std::uint16_t>(game().FindArms("原子爆弾", "20kt"));
  // Id 0 stands for an empty slot, so without this check a failed search would surface later as a
  // row of missing texts.
  ASSERT_NE(zero.armsSlots[2].armsId, 0);
  // The sizeof of a literal counts its closing null, so the name in the slot is terminated.
  std::memcpy(zero.armsSlots[2].armsName, "原子爆弾", sizeof "原子爆弾");
  zero.armsSlots[2].mounts = 1;
  // Two of 8 rounds is a quarter and 40 of 200 fuel a fifth; both must come out red. The third
  // slot has 0 rounds but is not loaded by the set, so it stays grey.
  const std::uint16_t lowRounds[7] = {2, 2, 0, 0, 0, 140, 40};    // 2 of 8: red; fuel 40 of 200: red
  const std::uint16_t halfRounds[7] = {5, 3, 0, 0, 0, 140, 100};  // 5 of 8 white; fuel 100 of 200: orange
  // Three states of the carrier's second slot, which holds 12 rounds: 3 is exactly a quarter and
  // red, 6 exactly half and orange, 7 just above half and white. They pin both limits as belonging
  // to the lower colour.
  const std::uint16_t carrierRounds[3][7] = {
      {0, 3, 0, 0, 0, 200, 700}, {0, 6, 0, 0, 0, 200, 351}, {0, 7, 0, 0, 0, 200, 176}};

  // The rectangles are sized for the small font, 8 pixels for a half-width character and 16 for
  // the height, and the texts keep their padding. On the movement page the columns lie 44 apart
  // from x = 174, so the forest at 306 is column 3 and the mountains at 658 are column 11; the
  // second row is 64 lower.
  const std::vector<TextCase> cases = {
      {"machines per troop", kZero, kHeader, nullptr, {268, 72, 284, 88}, "10", kWhite, DT_CENTER},
      {"troop price", kZero, kHeader, nullptr, {368, 72, 408, 88}, "  700", kWhite, DT_CENTER},
      {"production turns", kZero, kHeader, nullptr, {548, 72, 564, 88}, " 2", kWhite, DT_CENTER},
      {"weapon type", kZero, kHeader, nullptr, {68, 44, 180, 60}, "艦上戦闘機", kWhite, 0},
      {"movement type", kZero, kHeader, nullptr, {268, 44, 364, 60}, "高空", kWhite, 0},
      {"own carry class", kZero, kHeader, nullptr, {448, 44, 544, 60}, "艦載機", kWhite, 0},
      {"search range of the high air", kZero, kHeader, nullptr, {658, 126, 674, 142}, " 4", kWhite, 0},
      {"avoidance against the high air", kZero, kHeader, nullptr, {714, 126, 730, 142}, "30", kWhite, 0},
      {"avoidance under water", kZero, kHeader, nullptr, {714, 254, 730, 270}, "10", kWhite, 0},
      {"carrier's aircraft, on the first class row",
       kCarrier,
       kHeader,
       nullptr,
       {852, 68, 892, 84},
       "10/ 7",
       kWhite,
       0},
      {"no vehicles row", kCarrier, kHeader, nullptr, {852, 164, 892, 180}, "", kWhite, 0},
      {"arms name", kZero, kArmsPage, nullptr, {164, 344, 420, 360}, "機関銃", kWhite, 0},
      {"mounts", kZero, kArmsPage, nullptr, {490, 372, 506, 388}, " 2", kWhite, 0},
      {"rounds of the set", kZero, kArmsPage, nullptr, {526, 344, 570, 360}, "  8", kWhite, 0},
      {"a slot no set loads is grey", kZero, kArmsPage, nullptr, {164, 400, 420, 416}, "原子爆弾", kGrey, 0},
      {"strength per machine", kZero, kArmsPage, nullptr, {724, 372, 748, 388}, " 14", kWhite, 0},
      {"fuel of the set", kZero, kArmsPage, nullptr, {724, 400, 748, 416}, "200", kWhite, 0},
      {"movement of the set", kZero, kArmsPage, nullptr, {724, 428, 748, 444}, " 17", kWhite, 0},
      {"no second movement", kZero, kArmsPage, nullptr, {724, 456, 748, 472}, "", kWhite, 0},
      {"a quarter of the rounds is red", kZero, kArmsPage, lowRounds, {522, 344, 538, 360}, " 2", kRed, 0},
      {"the set's rounds after the troop's", kZero, kArmsPage, lowRounds, {538, 344, 562, 360}, "/8", kWhite, 0},
      {"more than half stays white", kZero, kArmsPage, halfRounds, {522, 344, 538, 360}, " 5", kWhite, 0},
      {"an unloaded slot is grey, not red", kZero, kArmsPage, lowRounds, {522, 400, 538, 416}, " 0", kGrey, 0},
      {"low fuel is red", kZero, kArmsPage, lowRounds, {724, 400, 748, 416}, " 40", kRed, 0},
      {"half the fuel is orange", kZero, kArmsPage, halfRounds, {724, 400, 748, 416}, "100", kOrange, 0},
      {"the set's fuel after the troop's", kZero, kArmsPage, halfRounds, {748, 400, 780, 416}, "/200", kWhite, 0},
      {"strength moves right with a troop", kZero, kArmsPage, halfRounds, {756, 372, 780, 388}, " 14", kWhite, 0},
      {"3 of 12 rounds", kCarrier, kArmsPage, carrierRounds[0], {522, 372, 538, 388}, " 3", kRed, 0},
      {"6 of 12 rounds", kCarrier, kArmsPage, carrierRounds[1], {522, 372, 538, 388}, " 6", kOrange, 0},
      {"7 of 12 rounds", kCarrier, kArmsPage, carrierRounds[2], {522, 372, 538, 388}, " 7", kWhite, 0},
      {"cost of a forest", kEngineers, kMovePage, nullptr, {306, 334, 322, 350}, " 3", kWhite, 0},
      {"mountains cannot be entered", kEngineers, kMovePage, nullptr, {658, 334, 674, 350}, " -", kWhite, 0},
      {"the sea, second row", kEngineers, kMovePage, nullptr, {746, 398, 762, 414}, " -", kWhite, 0},
      {"id 50 is no terrain of ours",
       kEngineers,
       kMovePage,
       nullptr,
       {174 + 44 * 10, 398, 190 + 44 * 10, 414},
       "",
       kWhite,
       0},
      {"table: arms name", kZero, kTable, nullptr, {16, 550, 272, 566}, "機関銃", kWhite, 0},
      {"table: shots", kZero, kTable, nullptr, {350, 550, 366, 566}, " 6", kWhite, 0},
      {"table: range", kZero, kTable, nullptr, {390, 550, 406, 566}, " 1", kWhite, 0},
      {"table: against the high air", kZero, kTable, nullptr, {462, 550, 478, 566}, " 8", kWhite, 0},
      {"table: soft targets come fifth", kZero, kTable, nullptr, {558, 550, 574, 566}, " 4", kWhite, 0},
      {"table: both attacking and defending", kZero, kTable, nullptr, {658, 550, 674, 566}, "全", kWhite, 0},
      {"table: nothing under water", kZero, kTable, nullptr, {694, 550, 710, 566}, "-", kWhite, DT_CENTER},
      {"table: adjacent", kZero, kTable, nullptr, {720, 550, 736, 566}, "直", kWhite, 0},
      {"table: after moving", kZero, kTable, nullptr, {766, 550, 782, 566}, "○", kWhite, 0},
      {"table: no building attack", kZero, kTable, nullptr, {838, 550, 854, 566}, "--", kWhite, 0},
      {"table: a building value", kZero, kTable, nullptr, {838, 574, 854, 590}, " 1", kWhite, 0},
      {"table: ammunition price", kZero, kTable, nullptr, {868, 574, 900, 590}, "   4", kWhite, 0},
      {"table: nuclear shots", kZero, kTable, nullptr, {350, 598, 366, 614}, "∞", kGrey, 0},
      {"table: nuclear on soft targets", kZero, kTable, nullptr, {558, 598, 574, 614}, "∞", kGrey, 0},
      {"table: nuclear, not under water", kZero, kTable, nullptr, {622, 598, 638, 614}, " 0", kGrey, 0},
      {"table: nuclear, neither attack nor defence", kZero, kTable, nullptr, {658, 598, 674, 614}, "×", kGrey, 0},
      {"table: nuclear, not ranged", kZero, kTable, nullptr, {740, 598, 756, 614}, "×", kGrey, 0},
      {"table: nuclear blast", kZero, kTable, nullptr, {802, 598, 818, 614}, "◎", kGrey, 0},
      {"table: nuclear on buildings", kZero, kTable, nullptr, {838, 598, 854, 614}, "∞", kGrey, 0},
      {"table: empty slot stays blank", kZero, kTable, nullptr, {16, 622, 272, 638}, "", kWhite, 0},
  };
  ExpectTexts(cases);
}

TEST_F(WeaponSheetTest, TheLargeSheetFontMovesTheTexts) {
  // Set before anything is drawn. SheetFont then picks font 1 for the sheet and for the expected
  // texts alike, and the drawing functions must choose their positions to match.
  game().options.charSizeBig = 1;
  const std::uint16_t lowRounds[7] = {2, 2, 0, 0, 0, 140, 40};
  // The cells are 20 high instead of 16. In the header and on the arms page they keep their bottom
  // line, so 72 to 88 becomes 68 to 88. In the table and on the movement page they grow evenly, so
  // 550 to 566 becomes 548 to 568. The table's row pitch of 24 is unchanged.
  ExpectTexts({
      {"machines per troop", kZero, kHeader, nullptr, {268, 68, 288, 88}, "10", kWhite, DT_CENTER},
      {"troop price", kZero, kHeader, nullptr, {368, 68, 418, 88}, "  700", kWhite, DT_CENTER},
      {"search range of the high air", kZero, kHeader, nullptr, {656, 122, 676, 142}, " 4", kWhite, 0},
      {"avoidance against the high air", kZero, kHeader, nullptr, {712, 122, 732, 142}, "30", kWhite, 0},
      {"carrier's aircraft", kCarrier, kHeader, nullptr, {850, 66, 900, 86}, "10/ 7", kWhite, 0},
      {"arms name", kZero, kArmsPage, nullptr, {164, 340, 484, 360}, "機関銃", kWhite, 0},
      {"mounts", kZero, kArmsPage, nullptr, {488, 368, 508, 388}, " 2", kWhite, 0},
      {"rounds of the set", kZero, kArmsPage, nullptr, {521, 340, 576, 360}, "  8", kWhite, 0},
      {"a troop's low rounds", kZero, kArmsPage, lowRounds, {516, 340, 536, 360}, " 2", kRed, 0},
      {"the set's rounds after them", kZero, kArmsPage, lowRounds, {536, 340, 566, 360}, "/8", kWhite, 0},
      {"strength", kZero, kArmsPage, nullptr, {724, 368, 754, 388}, " 14", kWhite, 0},
      {"fuel", kZero, kArmsPage, nullptr, {724, 396, 754, 416}, "200", kWhite, 0},
      {"cost of a forest", kEngineers, kMovePage, nullptr, {304, 332, 324, 352}, " 3", kWhite, 0},
      {"table: arms name", kZero, kTable, nullptr, {16, 548, 336, 568}, "機関銃", kWhite, 0},
      {"table: shots", kZero, kTable, nullptr, {348, 548, 368, 568}, " 6", kWhite, 0},
      {"table: soft targets", kZero, kTable, nullptr, {556, 548, 576, 568}, " 4", kWhite, 0},
      {"table: attack and defence", kZero, kTable, nullptr, {656, 548, 676, 568}, "全", kWhite, 0},
      {"table: ammunition price", kZero, kTable, nullptr, {864, 572, 904, 592}, "   4", kWhite, 0},
  });
}

TEST_F(WeaponSheetTest, ProductTypeIsTheFirstMarkedOneOrTheBaseModels) {
  // The cases use bits 1 and 2, so a third production type has to exist.
  ASSERT_GE(game().GetProductTypeCount(), 3);
  struct Case {
    const char* what;
    std::uint16_t bits;
    std::uint16_t baseBits;
    int baseModel;
    const char* name;  // null: none
  };
  // The names are copied into strings that live until the end of the test, because the cases keep
  // only pointers to their characters.
  const std::string second = game().GetProductType(1).name;
  const std::string third = game().GetProductType(2).name;
  // Bit n stands for production type n. 0b110 marks types 1 and 2 and must print the name of type
  // 1, the lowest. 0b100 on the base model stands for type 2, which is used once the weapon has no
  // bits of its own. In the last case the base model still has its bit, but the weapon no longer
  // refers to it, so the place stays empty.
  for (const Case& c : {Case{"two types: the first", 0b110, 0, 1001, second.c_str()},
                        Case{"none: the base model's", 0, 0b100, 1001, third.c_str()},
                        Case{"none and no base model", 0, 0b100, 0, ""}}) {
    SCOPED_TRACE(c.what);
    Weapon(kZero).productTypeBits = c.bits;
    Weapon(kZero).baseModel = static_cast<std::uint16_t>(c.baseModel);
    // Set in each round, as the changes of the round before are still in the data.
    Weapon(1001).productTypeBits = c.baseBits;
    const Pixels drawn = ReadPixels(*Sheet([](HDC dc) { DrawWeaponSheetHeader(dc, kZero); }));
    const RECT rect{68, 72, 180, 88};
    // The empty name of the last case makes this a check that the rectangle is plain black.
    EXPECT_EQ(Differences(drawn, TextOn(NoGround, rect, c.name, kWhite, 0), rect), 0);
  }
}

TEST_F(WeaponSheetTest, NightBadgesGroupThePercentages) {
  // The badge cell drawn at (168, 332) for a night percentage, as (left, top) of info_btn.bmp.
  auto badge = [this](int percent) {
    // The percentage is written into the weapon first, because the drawing function takes only the
    // weapon's id. It has to fit a byte, so 255 is the highest that can be tried.
    Weapon(kZero).nightPercent = static_cast<std::uint8_t>(percent);
    return ReadPixels(*Sheet([](HDC dc) { DrawWeaponFeaturePage(dc, kZero); }));
  };
  auto cell = [this](int left, int top) {
    // The page background goes underneath here as well, so the comparison holds even where a cell
    // doesn't hide it.
    return ReadPixels(*Sheet([&](HDC dc) {
      PageGround("info_special.bmp")(dc);
      tqCDC(dc).DrawBitmap(168, 332, *game().bitmaps[kBitmapInfoButton], left, top, left + 104, top + 36);
    }));
  };
  // One badge cell, 104 wide and 36 high.
  const RECT place{168, 332, 272, 368};
  struct Case {
    int percent, left, top;
  };
  // The cells are 104 apart, nine to a row, with the first row at y = 192. Percentages 1 to 19
  // share cell 0 and 20 begins cell 1. Both 70 and 74 fall in cell 6 at 6 × 104 = 624, 75 has cell
  // 7 to itself, and 76 and 84 share cell 8 at 832. With 85 the count wraps to the left end of the
  // next row, at y = 192 + 36 = 228. The pairs stand on both sides of the limits, so a shifted
  // group shows.
  for (const Case& c : {Case{1, 0, 192}, Case{19, 0, 192}, Case{20, 104, 192}, Case{70, 624, 192}, Case{74, 624, 192},
                        Case{75, 728, 192}, Case{76, 832, 192}, Case{84, 832, 192}, Case{85, 0, 228}}) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(Differences(badge(c.percent), cell(c.left, c.top), place), 0);
  }
  // No night value, or one whose cell lies beyond the picture: the page's own background.
  const Pixels page = ReadPixels(*Sheet(PageGround("info_special.bmp")));
  EXPECT_EQ(Differences(badge(0), page, place), 0);
  // The highest value a byte holds must not draw a piece from outside the cells.
  EXPECT_EQ(Differences(badge(255), page, place), 0);
}

TEST_F(WeaponSheetTest, WeaponPictureStandsOnItsLayersLineAndAMissingOneDrawsNothing) {
  // A 40 × 20 picture of one colour for the fighter's picture number, in the program folder's unit folder.
  const fs::path unit = fs::path(small.folder.Path()) / "unit";
  // The folder is made before the first drawing, so what is missing there is just the picture
  // file.
  fs::create_directories(unit);
  std::string path;
  // The file name comes from the weapon itself, so the test writes exactly the file the drawing
  // function will look for.
  Weapon(kZero).GetPicturePath(path);
  const Pixels empty = ReadPixels(*Sheet(NoGround));
  // Has to run before the file is written below. The whole sheet is compared, so a stray mark
  // anywhere would count.
  EXPECT_EQ(Differences(ReadPixels(*Sheet([](HDC dc) { DrawWeaponPicture(dc, kZero); })), empty, {0, 0, 920, 680}), 0);

  auto picture = MakeBlankPicture(40, 20);
  {
    // The canvas ends with its block, before the picture is written to the file.
    KWTCPictureCanvas canvas(*picture, SheetFont(), kWhite);
    tqCDC(canvas.Handle()).FillRect(0, 0, 39, 19, RGB(0, 200, 0));
  }
  {
    // The game's path names the folder with a backslash; the file itself lies in the unit folder.
    std::ofstream out(unit / path.substr(path.find_last_of("\\/") + 1), std::ios::binary);
    // The stream closes at the end of this block, so the file is complete on disk when the first
    // drawing loads it.
    out << platform::WriteBmp(*platform::FindBitmap(*picture));
  }
  struct Case {
    int layer, weaponType, centre, bottom;
  };
  // The picture is centred on x and stands on the bottom line. For layer 1 a width of 40 puts its
  // left edge at 292 - 20 = 272, and a height of 20 its top at 220 - 20 = 200. On the ground layer
  // the line is 280, and weapon type 30 moves the centre to 326. Layers 4 and 5 share the line at
  // 260.
  for (const Case& c : {Case{1, 0, 292, 220}, Case{kLayerGround, 0, 292, 280}, Case{kLayerGround, 30, 326, 280},
                        Case{4, 0, 292, 260}, Case{5, 0, 292, 260}}) {
    // Joins both numbers into one for the failure message: layer 4 with type 0 reads 400.
    SCOPED_TRACE(c.layer * 100 + c.weaponType);
    Weapon(kZero).layer = static_cast<std::uint8_t>(c.layer);
    Weapon(kZero).weaponType = static_cast<std::uint8_t>(c.weaponType);
    const Pixels drawn = ReadPixels(*Sheet([](HDC dc) { DrawWeaponPicture(dc, kZero); }));
    // The expected sheet puts the same picture there directly from memory, so a difference points
    // to the position or to the loading of the file.
    const Pixels placed =
        ReadPixels(*Sheet([&](HDC dc) { tqCDC(dc).DrawBitmap(c.centre - 20, c.bottom - 20, *picture, 0, 0, 40, 20); }));
    // Comparing the full sheet also rules out a second copy or remains outside the expected place.
    EXPECT_EQ(Differences(drawn, placed, {0, 0, 920, 680}), 0);
  }
}

}  // namespace
