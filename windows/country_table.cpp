// The camp comparison table drawn into a device context, in the game's 14-pixel font, texts centred in their
// camps' blocks.
#include "windows/country_table.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "lib/dc.h"
#include "lib/display_read_scope.h"
#include "lib/font.h"
#include "model/country.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/weapons/product_type.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "windows/picture_popup.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

struct Label {
  // The wide spaces inside the captions are part of the text and stretch the shorter ones to an
  // even width.
  const char* text;
  int top;
};
// The tops lie one or two pixels below the offsets of the matching value lines (29 against 27, 50
// against 49), so moving a line means changing both places. The first caption, at 6, has no value
// line among the texts drawn here.
constexpr Label kLabels[] = {{"国      色", 6},   {"陣  営  名", 29},  {"参  戦  者", 50},  {"状      態", 71},
                             {"軍  資  金", 92},  {"収      入", 113}, {"保有建物数", 134}, {"保有部隊数", 155},
                             {"生産タイプ", 176}, {"同      盟", 197}};

// A line centred in a rectangle, transparent, without prefix processing.
void Centred(HDC dc, RECT area, const char* text, COLORREF colour) {
  // The colour stays set in the device context afterwards; TableText puts the caller's colour back
  // at the end.
  SetTextColor(dc, colour);
  DrawTextA(dc, text, -1, &area, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The camp's line at the block's offset: restored from the background when there is one.
RECT Line(int camp, int offset) {
  // Camp 5 at offset 91 starts at x = 107 + 124 = 231 and y = 216 + 91 = 307, and the line reaches
  // to 353 and 321.
  const POINT origin = KWTCCountryTable::BlockOrigin(camp);
  return RECT{origin.x, origin.y + offset, origin.x + KWTCCountryTable::kBlockWidth,
              origin.y + offset + KWTCCountryTable::kLineHeight};
}

void Restore(HDC dc, const tqCBitmap* background, const RECT& area) {
  // Without a background the text is laid over what the device context already shows.
  if (background == nullptr) return;
  // Source and target use the same coordinates, so the background must have the table at the same
  // origin as the device context.
  tqCDC(dc).DrawBitmap(area.left, area.top, *background, area.left, area.top, area.right, area.bottom);
}

// Selects the table font and transparent text for the drawing's lifetime.
class TableText {
 public:
  // Each call returns the previous setting, which is kept for the destructor. The black set here
  // is a starting value, since Centred sets its own colour for each text.
  TableText(HDC dc, const KWTCGameState& game) : dc_(dc) {
    oldFont_ = SelectObject(dc, game.fonts[kFont14].GetFont());
    oldMode_ = SetBkMode(dc, TRANSPARENT);
    oldColour_ = SetTextColor(dc, kBlack);
  }
  // The device context must still be valid here, so a TableText has to end before its caller
  // releases the context. Selecting the old font also frees the game's font from the context.
  ~TableText() {
    SetTextColor(dc_, oldColour_);
    SetBkMode(dc_, oldMode_);
    SelectObject(dc_, oldFont_);
  }
  // A copy would put the old settings back a second time, perhaps in the middle of another
  // drawing.
  TableText(const TableText&) = delete;
  TableText& operator=(const TableText&) = delete;

 private:
  HDC dc_;
  HGDIOBJ oldFont_;
  int oldMode_;
  COLORREF oldColour_;
};

bool TakesPart(const KWTCGameState& game, int camp) { return game.countries[camp].participation != kCountryAbsent; }

std::string ProductTypeName(const KWTCGameState& game, int index) {
  const KWTCProductType* type = game.FindProductType(index);
  // A camp may name a type that is not found; its line is then left blank.
  if (type == nullptr) return "";
  return std::string(type->name, strnlen(type->name, sizeof type->name));
}

void DrawPlayerKind(HDC dc, const KWTCGameState& game, int camp, const tqCBitmap* background) {
  const KWTCCountry& country = game.countries[camp];
  const RECT name = Line(camp, 27), kind = Line(camp, 49), type = Line(camp, 175);
  // The three lines are restored before any text is drawn, because the text background is
  // transparent and a former name would show through the new one.
  Restore(dc, background, name);
  Restore(dc, background, kind);
  Restore(dc, background, type);
  Centred(dc, name, std::string(country.name, strnlen(country.name, sizeof country.name)).c_str(), kWhite);
  Centred(dc, kind, country.participation == kCountryUserPlayed ? "ユーザー" : "ＣＰＵ", kWhite);
  Centred(dc, type, ProductTypeName(game, country.productionType).c_str(), kWhite);
}

}  // namespace

const char* KWTCCountryTable::StateText(bool inPlay, int result, bool* bright) {
  const char* text = nullptr;
  if (inPlay) {
    text = result == 0 || result == 100 ? "健　　在" : result < 100 ? "勝　　利" : "敗　　北";
  } else {
    text = result <= 100 ? "滅　　亡" : "敗　　北";
  }
  // Grey marks both a camp out of play and one still in play with a result above 100. The caller
  // may pass null when it needs the text alone.
  if (bright != nullptr) *bright = inPlay && result <= 100;
  return text;
}

void KWTCCountryTable::DrawCountryTable(HDC dc) {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  DisplayReadScope reading;
  TableText text(dc, *game);
  for (int half = 0; half < 2; ++half) {
    for (const Label& label : kLabels) {
      const int top = label.top + kLowerHalf * half;
      // The captions fill x 4 to 104, left of the first block at 107. The lower set is drawn 216
      // pixels further down even when none of camps 4 to 7 takes part.
      Centred(dc, RECT{4, top, 104, top + kLineHeight}, label.text, kBlack);
    }
  }
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (TakesPart(*game, camp)) DrawPlayerKind(dc, *game, camp, nullptr);
  }
}

void KWTCCountryTable::DrawCountryPlayerKind(HDC dc, int camp) {
  const KWTCGameState* game = GetGameState();
  // The camp number comes from the caller and is used as an array index, so it is checked here.
  // Unlike the loops over the whole table, this does not skip an absent camp.
  if (game == nullptr || camp < 0 || camp >= kCountryCount) return;
  DisplayReadScope reading;
  TableText text(dc, *game);
  DrawPlayerKind(dc, *game, camp, nullptr);
}

void KWTCCountryTable::DrawCountryTableValues(HDC dc, const tqCBitmap* background) {
  const KWTCGameState* game = GetGameState();
  if (game == nullptr) return;
  DisplayReadScope reading;
  const std::unique_ptr<tqCBitmap> marks = LoadPopupPicture("cmark18_14.bmp");
  TableText text(dc, *game);
  for (int camp = 0; camp < kCountryCount; ++camp) {
    if (!TakesPart(*game, camp)) continue;
    const KWTCCountry& country = game->countries[camp];
    bool bright = false;
    // Only the in-play state 1 counts as in play; any other value takes the second branch of
    // StateText.
    const char* state = StateText(country.inPlayState == 1, country.result, &bright);
    const RECT stateLine = Line(camp, 70);
    Restore(dc, background, stateLine);
    Centred(dc, stateLine, state, bright ? kWhite : kGrey);
    DrawPlayerKind(dc, *game, camp, background);

    char line[48];
    // Each entry pairs a line's offset in the block with the way its text is made. The lines at
    // 27, 49 and 175 belong to DrawPlayerKind and are not repeated here.
    const struct {
      int offset;
      int format;  // 0 funds, 1 income, 2 buildings, 3 troops
    } values[] = {{91, 0}, {112, 1}, {133, 2}, {154, 3}};
    for (const auto& value : values) {
      switch (value.format) {
        case 0:
          // Equal padding on both sides of the slash keeps it in the middle of the centred line,
          // as long as neither number has more than eight digits.
          std::snprintf(line, sizeof line, "%8d/%-8d", country.money, country.moneyCap);
          break;
        case 1:
          // Filling to nine places keeps the text's length the same, so in a font of fixed width
          // the last digit stays put as the number grows.
          std::snprintf(line, sizeof line, "%9d", game->SumBuildingMoneyIncome(camp));
          break;
        case 2:
          std::snprintf(line, sizeof line, "%9d", game->CountOwnedBuildings(camp));
          break;
        default:
          std::snprintf(line, sizeof line, "%4d/%-4d", game->CountTroops(camp), country.troopLimit);
          break;
      }
      const RECT area = Line(camp, value.offset);
      Restore(dc, background, area);
      Centred(dc, area, line, kWhite);
    }

    // The alliance marks of the other camps taking part; their line is restored too, so that a broken
    // alliance leaves no mark behind.
    const RECT allianceLine = Line(camp, 196);
    Restore(dc, background, allianceLine);
    // This comes after the restore, so old marks disappear even when the mark picture could not be
    // loaded.
    if (marks == nullptr) continue;
    int allies = 0;
    for (int other = 0; other < kCountryCount; ++other) {
      if (other != camp && TakesPart(*game, other) && game->IsAllied(camp, other)) ++allies;
    }
    // Three allies take 54 of the 122 pixels, so the first mark starts 34 pixels into the block
    // and the others at 52 and 70. The count must use the same test as the drawing loop below.
    int x = allianceLine.left + (kBlockWidth - kMarkWidth * allies) / 2;
    tqCDC canvas(dc);
    for (int other = 0; other < kCountryCount; ++other) {
      if (other == camp || !TakesPart(*game, other) || !game->IsAllied(camp, other)) continue;
      // The cell is chosen by the ally's camp number: camp 2 has the pixels from 36 to 54.
      canvas.DrawBitmapTransparent(x, allianceLine.top, *marks, kMarkWidth * other, 0, kMarkWidth * (other + 1),
                                   kLineHeight, kMagenta);
      x += kMarkWidth;
    }
  }
}
