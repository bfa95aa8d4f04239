// The map's popup menus: how the stack, load-target and target menus are built, and how their rows are drawn.
#include "screen/popup_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/bitmap.h"
#include "lib/font.h"
#include "model/game_data.h"
#include "model/map/map_cell.h"
#include "model/pictures/game_pictures.h"
#include "model/support/small_game.h"
#include "model/support/test_weapons.h"
#include "model/troops/troop_record.h"
#include "model/turns/game_progress.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_draw.h"
#include "platform/window_paint.h"
#include "screen/popup_menu_stack.h"

namespace {

using small_game::SmallGame;
using small_game::StockWeapon;

// The weapon numbers follow the order of the AddWeapon calls in StackGame, and every troop there
// names its weapon by one of them, so the carrier has to stay the first weapon added.
constexpr int kCarrierWeapon = 1;
constexpr int kInfantryWeapon = 2;
// One bit, set both as the infantry's carryClass and in the carrier's cargoMasks. The infantry
// gets no masks of its own here, so it can be cargo but is expected to carry nothing.
constexpr std::uint16_t kInfantryClass = 0x0008;

// Camp 0 plays with a carrier (troop 0) holding infantry (troop 1), a second infantry (troop 2) and a second
// carrier (troop 3) with infantry (troop 4) aboard; camp 1 has infantry (troop 0).
struct StackGame {
  StackGame() {
    g.TakePart({.country = 0, .participation = kCountryUserPlayed});
    g.TakePart({.country = 1});
    KWTCWeapon& carrier = g.AddWeapon(StockWeapon(kCarrierWeapon, 1));
    // Two holds take infantry, so a carrier with one infantry troop aboard can still take another.
    // The load-target tests rely on this when troop 0, already carrying troop 1, stays enabled for
    // troop 2.
    carrier.cargoMasks[0] = kInfantryClass;
    carrier.cargoCapacities[0] = 10;
    carrier.cargoMasks[1] = kInfantryClass;
    carrier.cargoCapacities[1] = 10;
    g.AddWeapon(StockWeapon(kInfantryWeapon, 3).Strength(5)).carryClass = kInfantryClass;
    g.AddTroop({.country = 0, .weapon = kCarrierWeapon, .column = 2, .row = 2});
    g.AddTroop({.country = 0, .weapon = kInfantryWeapon, .column = 1, .row = 1});
    g.AddTroop({.country = 0, .weapon = kInfantryWeapon, .column = 3, .row = 3});
    g.AddTroop({.country = 0, .weapon = kCarrierWeapon, .column = 4, .row = 4});
    g.AddTroop({.country = 0, .weapon = kInfantryWeapon, .column = 5, .row = 5});
    g.AddTroop({.country = 1, .weapon = kInfantryWeapon, .column = 0, .row = 5});
    // The arguments are the country, the passenger and the carrier: troop 1 goes aboard troop 0,
    // and troop 4 aboard troop 3.
    g.Board(0, 1, 0);
    g.Board(0, 4, 3);
    g.Game().progress->currentCountry = 0;
    // The list that links item numbers to troops belongs to the game, not to a menu, so each test
    // starts with it empty.
    g.Game().ClearMenuTroops();
  }
  SmallGame g;
};

std::uint32_t Entry(int country, int troop) { return MakeMenuEntry(country, troop); }

// The menu item by item: "c.t" for an item (its pair from the menu troop list, "x" before it when disabled), "T" for a
// title row, "-" for a separator and a submenu in brackets.
std::string Describe(HMENU menu, const KWTCGameData& game, bool titled = false) {
  std::string text;
  // Walks by position because separators and submenus have no usable item number. The order of the
  // branches matters: the number is read only for a plain row, since GetMenuItemID gives -1 for an
  // item that opens a submenu.
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    if (!text.empty()) text += ' ';
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    EXPECT_TRUE(state & (MF_OWNERDRAW | MF_SEPARATOR)) << position;
    if (state & MF_SEPARATOR) {
      text += '-';
    } else if (HMENU submenu = GetSubMenu(menu, position)) {
      // The recursion leaves titled at false, so only the outermost menu can have a title row. A
      // carrier 0.0 with cargo 0.1 comes out as "[0.0 - 0.1]".
      text += '[' + Describe(submenu, game) + ']';
    } else if (titled && position == 0) {
      EXPECT_TRUE(state & MF_DISABLED);
      EXPECT_EQ(GetMenuItemID(menu, 0), kMenuItemFirst);
      text += 'T';
    } else {
      int country = -1, troop = -1;
      // The item number less kMenuItemFirst is the index into the game's menu troop list. Country
      // and troop start at -1, so a failed lookup would show up in the text as well as in this
      // check.
      EXPECT_TRUE(game.GetMenuTroop(static_cast<int>(GetMenuItemID(menu, position) - kMenuItemFirst), country, troop));
      if (state & MF_DISABLED) text += 'x';
      text += std::to_string(country) + '.' + std::to_string(troop);
    }
  }
  return text;
}

TEST(TroopStackMenu, OwnCarriersOpenTheirCargoUnlessTheCargoLeadsTheGarrison) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> hex, garrison;
    bool marchPick;
    bool selectInfantry;
    const char* want;
  };
  // In the expected text a separator at the outer level parts the hex from the garrison, and one
  // inside brackets parts a carrier from its cargo. In the third case the garrison starts with
  // 0.1, the cargo of 0.0, so 0.0 stays a plain item. In the last, troop 2 is already selected and
  // therefore greyed.
  const std::vector<Case> cases = {
      {"a carrier becomes a submenu of itself and its cargo",
       {Entry(0, 0), Entry(0, 2)},
       {},
       false,
       false,
       "[0.0 - 0.1] 0.2"},
      {"the enemy and the building stay items",
       {Entry(kMenuEntryBuilding, 0), Entry(1, 0)},
       {},
       false,
       false,
       "200.0 1.0"},
      {"the carrier inside its own submenu", {Entry(0, 0)}, {Entry(0, 1)}, false, false, "0.0 - 0.1"},
      {"garrison carriers nest too", {Entry(0, 2)}, {Entry(0, 3)}, false, false, "0.2 - [0.3 - 0.4]"},
      {"the march pick expands no hex carrier and greys the chosen",
       {Entry(0, 0), Entry(0, 2)},
       {},
       true,
       true,
       "0.0 x0.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StackGame s;
    // The selection has to be made before the menu is constructed, because the constructor builds
    // the items and their greyed state is read straight afterwards.
    if (c.selectInfantry) s.g.Game().AddToSelection(0, 2);
    KWTCTroopStackMenu menu(c.hex, c.garrison, c.marchPick);
    EXPECT_EQ(Describe(menu.GetHandle(), s.g.Game()), c.want);
  }
}

TEST(TroopStackMenu, DeletingTheMenuDestroysEveryNestedHandle) {
  StackGame s;
  HMENU outer = nullptr, inner = nullptr;
  {
    KWTCTroopStackMenu menu({Entry(0, 2)}, {Entry(0, 0)}, false);
    outer = menu.GetHandle();
    // The menu is "0.2 - [0.0 - 0.1]": the infantry at position 0, the separator at 1 and the
    // carrier's submenu at 2.
    inner = GetSubMenu(outer, 2);
    ASSERT_NE(inner, nullptr);
  }
  // Both handles were copied out before the inner scope ended, so they can still be asked about
  // after the menu object has gone.
  EXPECT_FALSE(IsMenu(outer));
  EXPECT_FALSE(IsMenu(inner));
}

TEST(LoadTargetMenu, LeavesOutTheActingTroopAndGreysCarriersThatCannotTakeIt) {
  StackGame s;
  KWTCGameData& game = s.g.Game();
  // The second infantry boards; its own entry and the enemy are listed too.
  game.actingCountry = 0;
  game.actingTroop = 2;
  KWTCLoadTargetMenu menu({Entry(0, 2), Entry(0, 0), Entry(1, 0)}, {}, true);
  // Troop 2 is acting, so its own entry is missing. Carrier 0.0 stays enabled inside its submenu,
  // while its cargo 0.1 and the enemy infantry 1.0 are greyed because neither can take it.
  EXPECT_EQ(Describe(menu.GetHandle(), game, true), "T [0.0 - x0.1] x1.0");
  EXPECT_TRUE(menu.CanCarry(0, 0));
  EXPECT_FALSE(menu.CanCarry(0, 2));
}

TEST(LoadTargetMenu, ACarrierWhoseCargoLeadsTheGarrisonIsAPlainItem) {
  StackGame s;
  s.g.Game().actingTroop = 2;
  KWTCLoadTargetMenu menu({Entry(0, 0)}, {Entry(0, 1), Entry(0, 3)}, false);
  // Both rules show in one menu: 0.1 leads the garrison, so its carrier 0.0 is not nested, while
  // 0.3 further down the garrison still opens its own cargo.
  EXPECT_EQ(Describe(menu.GetHandle(), s.g.Game()), "0.0 - x0.1 [0.3 - x0.4]");
}

TEST(PopupMenu, TargetMenusListTheirEntriesAfterTheirTitles) {
  StackGame s;
  KWTCGameData& game = s.g.Game();
  // Two numbers are packed into the troop half of the entry: 3 + 2 * 256 = 515, which Describe
  // prints as "250.515". The hex entry below works alike, with 4 + 1 * 256 = 260.
  const std::uint32_t area = Entry(kMenuEntryArea, 3 + 2 * 256);
  {
    KWTCPopupMenu menu;
    menu.BuildAttackTargetMenu({area, Entry(1, 0)});
    EXPECT_EQ(Describe(menu.GetHandle(), game, true), "T 250.515 1.0");
  }
  // The earlier menu is gone, but its pairs would remain in the game's list, so the list is
  // emptied before the next menu numbers its rows.
  game.ClearMenuTroops();
  {
    KWTCPopupMenu menu;
    menu.BuildArmSupplyMenu({KWTCOccupantEntry{kMenuEntryHex, 4 + 1 * 256, 0}, KWTCOccupantEntry{0, 3, 0}});
    EXPECT_EQ(Describe(menu.GetHandle(), game), "2000.260 0.3");
  }
  game.ClearMenuTroops();
  KWTCPopupMenu menu;
  menu.BuildWeaponMenu({0, 2}, 1);
  EXPECT_EQ(Describe(menu.GetHandle(), game, true), "T 0.0 0.2");
  HMENU handle = menu.GetHandle();
  // Destroy must free the handle at once, while the menu object itself is still alive.
  menu.Destroy();
  EXPECT_FALSE(IsMenu(handle));
}

// ---- Rows ----

// A 32-bit memory context of one menu row.
struct RowCanvas {
  RowCanvas() {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down. At 32 bits a pixel GetPixel returns the exact
    // colour drawn, which Count needs because it compares for equality.
    info.bmiHeader =
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kMenuItemWidth, -kMenuItemHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~RowCanvas() {
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  int Count(COLORREF colour) const {
    int count = 0;
    for (int y = 0; y < kMenuItemHeight; ++y) {
      for (int x = 0; x < kMenuItemWidth; ++x) count += GetPixel(dc, x, y) == colour;
    }
    return count;
  }
  // For a menu, the window field of DRAWITEMSTRUCT carries the menu handle. The item number is the
  // same in each call, so a test picks its row by the menu, the data and the state.
  DRAWITEMSTRUCT Item(HMENU menu, std::uint32_t data, UINT state) const {
    return DRAWITEMSTRUCT{ODT_MENU,
                          0,
                          kMenuItemFirst,
                          ODA_DRAWENTIRE,
                          state,
                          reinterpret_cast<HWND>(menu),
                          dc,
                          RECT{0, 0, kMenuItemWidth, kMenuItemHeight},
                          data};
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(TroopMenuRows, ColoursTellProductionActedAndMarchingTroops) {
  struct Case {
    const char* name;
    int country, troop;
    void (*dress)(SmallGame&);
    std::vector<COLORREF> present, absent;
  };
  // The first case sets the acted flag as well as the production flag, so the missing red proves
  // that production takes precedence. The two green cases reach the colour by different routes,
  // the troop's marching field and the march selection.
  const std::vector<Case> cases = {
      {"a troop in production is grey, with no acted mark",
       0,
       2,
       [](SmallGame& g) {
         g.TroopRecord(0, 2).flags |= kTroopInProduction | kTroopActed;
         g.TroopRecord(0, 2).productionTurns = 3;
       },
       {kGrey},
       {kRed, kBlack, kGreen}},
      {"an acted troop has its red mark and a black name",
       0,
       2,
       [](SmallGame& g) { g.TroopRecord(0, 2).SetActed(); },
       {kRed, kBlack},
       {kGrey, kGreen}},
      {"a marching troop is green",
       0,
       2,
       [](SmallGame& g) { g.TroopRecord(0, 2).marching = 1; },
       {kGreen},
       {kBlack, kRed}},
      {"a troop chosen for a march is green",
       0,
       2,
       [](SmallGame& g) {
         g.Game().BeginMarchSelection();
         g.Game().AddToSelection(0, 2);
       },
       {kGreen},
       {kBlack, kRed}},
      {"another camp's troop has no mark",
       1,
       0,
       [](SmallGame& g) { g.TroopRecord(1, 0).SetActed(); },
       {kBlack},
       {kRed, kGreen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StackGame s;
    s.g.Game().fonts[5].Create(14, 400, kGameFontFace);
    c.dress(s.g);
    KWTCTroopStackMenu menu({Entry(c.country, c.troop)}, {}, false);
    RowCanvas canvas;
    menu.DrawItem(canvas.Item(menu.GetHandle(), Entry(c.country, c.troop), 0));
    // Proves that the row was painted at all; otherwise the checks for absent colours could pass
    // on an untouched canvas.
    EXPECT_GT(canvas.Count(kWhite), kMenuItemWidth * kMenuItemHeight / 2);
    for (COLORREF colour : c.present) EXPECT_GT(canvas.Count(colour), 0) << std::hex << colour;
    for (COLORREF colour : c.absent) EXPECT_EQ(canvas.Count(colour), 0) << std::hex << colour;
  }
}

TEST(TroopMenuRows, TheCategoryIconLeavesItsKeyColourOut) {
  constexpr COLORREF kKey = RGB(255, 0, 255);
  StackGame s;
  // A sheet of key colour with a black dot in the middle of every cell.
  auto sheet = std::make_unique<tqCBitmap>();
  HDC screen = GetDC(nullptr);
  // Made to match the screen's context, because a new memory context holds a monochrome bitmap and
  // would lose the key colour.
  sheet->CreateCompatible(screen, 16 * 32, 16 * 10);
  ReleaseDC(nullptr, screen);
  HDC paint = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(paint, sheet->GetHandle());
  HBRUSH key = CreateSolidBrush(kKey);
  const RECT whole{0, 0, 16 * 32, 16 * 10};
  FillRect(paint, &whole, key);
  DeleteObject(key);
  for (int y = 0; y < 10; ++y) {
    // With a dot at (8, 8) of every 16-pixel cell, the test need not know which cell the weapon's
    // category selects.
    for (int x = 0; x < 32; ++x) SetPixel(paint, x * 16 + 8, y * 16 + 8, kBlack);
  }
  // A bitmap can be selected into only one context at a time, so the sheet is released here before
  // the menu draws from it.
  SelectObject(paint, old);
  DeleteDC(paint);
  s.g.Game().bitmaps[kBitmapCategory] = std::move(sheet);
  KWTCTroopStackMenu menu({Entry(0, 2)}, {}, false);
  RowCanvas canvas;
  menu.DrawItem(canvas.Item(menu.GetHandle(), Entry(0, 2), 0));
  EXPECT_EQ(canvas.Count(kKey), 0);
  // The icon starts one pixel down, so the dot at (8, 8) of its cell lands at (8, 9). Pixel (1, 2)
  // is the cell's (1, 1), which is key colour, so the white of the row must show through.
  EXPECT_EQ(GetPixel(canvas.dc, 8, 9), kBlack);
  EXPECT_EQ(GetPixel(canvas.dc, 1, 2), kWhite);
}

TEST(TroopMenuRows, OnlySelectedEnabledRowsAreInverted) {
  struct Case {
    UINT state;
    bool title;
    bool inverted;
  };
  // Being selected is not enough: a disabled row under the cursor keeps its white ground, and a
  // title keeps the menu colour.
  for (const Case& c : std::vector<Case>{{ODS_SELECTED, false, true},
                                         {ODS_SELECTED | ODS_DISABLED, false, false},
                                         {0, false, false},
                                         {ODS_SELECTED | ODS_DISABLED, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.state << " title " << c.title);
    StackGame s;
    s.g.Game().actingTroop = 2;
    KWTCLoadTargetMenu menu({Entry(0, 3)}, {}, true);
    RowCanvas canvas;
    menu.DrawItem(canvas.Item(menu.GetHandle(), c.title ? kMenuTitleData : Entry(0, 3), c.state));
    // The right end of a row stays empty: white, black when inverted, the menu colour for a title.
    const COLORREF corner = GetPixel(canvas.dc, kMenuItemWidth - 2, 1);
    if (c.title) {
      EXPECT_EQ(corner, GetSysColor(COLOR_MENU));
    } else {
      EXPECT_EQ(corner, c.inverted ? kBlack : kWhite);
    }
  }
}

TEST(TroopMenuRows, EachMenuDrawsOnlyItsOwnRowsAndPassesOthersToItsSubmenus) {
  StackGame s;
  KWTCTroopStackMenu menu({Entry(0, 0)}, {}, false);
  HMENU submenu = GetSubMenu(menu.GetHandle(), 0);
  ASSERT_NE(submenu, nullptr);
  RowCanvas canvas;
  KWTCPopupMenu other;
  // The handle is of a menu that this one does not own, so nothing may be drawn, although the data
  // names a valid troop.
  menu.DrawItem(canvas.Item(other.GetHandle(), Entry(0, 2), 0));
  EXPECT_EQ(canvas.Count(kWhite), 0);
  // The submenu has no menu object of its own in this test; its row is drawn through the outer
  // menu, which recognises the nested handle.
  menu.DrawItem(canvas.Item(submenu, Entry(0, 1), 0));
  EXPECT_GT(canvas.Count(kWhite), kMenuItemWidth * kMenuItemHeight / 2);
}

}  // namespace
