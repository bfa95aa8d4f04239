// The program's picture buttons: where each class's cells lie in its strip, and the count and tool buttons.
#include "lib/image_button_kinds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/dc.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"

namespace {

// Maps a cell number to rectangles in a named strip and hands them to the base button, which loads
// and paints them. Each button class has a public cell function that its constructor calls, built
// mostly on StackedCells, with Locked and Hover wrapped round it where the class needs those
// flags. A state without a picture of its own is given the rectangle of another state. Two classes
// also override DrawItem: one writes a count over the picture, the other notes that the button was
// pressed.
struct Column {
  int x, width;
};
// Cell number = column number of the list header strips.
constexpr Column kListUnitColumns[] = {{0, 36},    {36, 36},  {72, 56},  {128, 64}, {192, 328},
                                       {520, 264}, {784, 40}, {824, 40}, {864, 40}, {904, 40}};
// Each x is the sum of the widths before it: 140 + 328 = 468, then 508, 548 and 596. A changed
// width moves all columns after it.
constexpr Column kListWeaponColumns[] = {{0, 140}, {140, 328}, {468, 40}, {508, 40}, {548, 48}, {596, 104}};
// The same running sum: 140 + 272 = 412.
constexpr Column kListProductColumns[] = {{0, 140}, {140, 272}, {412, 48}};

// Works on its own copy, so it can wrap any cell function. LoadCells turns the flag into
// lockAfterClick, which holds the pushed look after a click.
KWTCButtonCells Locked(KWTCButtonCells cells) {
  cells.lock = true;
  return cells;
}

// As Locked, but for the flag that LoadCells turns into hoverFocus.
KWTCButtonCells Hover(KWTCButtonCells cells) {
  cells.hover = true;
  return cells;
}

// A column of a header strip: normal 0-24, pushed and disabled 24-48. A column number outside the table
// takes the first column.
template <std::size_t N>
KWTCButtonCells ColumnCells(const char* strip, const Column (&columns)[N], int i) {
  // The range test keeps the index inside the table; -1 or N gives column 0.
  const Column& column = columns[i >= 0 && i < static_cast<int>(N) ? i : 0];
  return StackedCells(strip, column.x, column.width, 24, 0, 24, 24);
}

// Two rows of six cells: cells 0-5 on the first base row, the others on the second.
KWTCButtonCells TwoRowCells(const char* strip, int width, int height, int i, int firstBase, int secondBase) {
  // Cell 7 of width 44 with bases 48 and 88 lies on the second row at x = 44 * (7 - 6) = 44, with
  // normal at 88 and pushed at 108.
  const int base = i < 6 ? firstBase : secondBase;
  const int x = width * (i < 6 ? i : i - 6);
  // The disabled state has no picture of its own and shows the normal one.
  return StackedCells(strip, x, width, height, base, base + height, base);
}

KWTCButtonCells ToolCells80(int i) {
  // The 120 pixels skipped after cell 1 hold the three 40-pixel cells that ToolButton40x24Cells
  // starts at x 160. Cell 1 is at 80, cell 2 at 280.
  KWTCButtonCells cells = StackedCells("tool_btn.bmp", 80 * i + (i > 1 ? 120 : 0), 80, 24, 0, 24, 48);
  // Cells 0 and 1 spring back after a click; the others hold the pushed look.
  cells.lock = i != 0 && i != 1;
  return cells;
}

KWTCButtonCells IncomeCells() {
  // The states lie side by side on one row, so StackedCells does not fit. Pushed and disabled
  // share the right-hand picture.
  return KWTCButtonCells{"income.bmp", 96, 28, RECT{0, 168, 96, 196}, RECT{96, 168, 192, 196}, RECT{96, 168, 192, 196}};
}

KWTCButtonCells MissionCells(int i) {
  // Cell 5 is the wide one: 120 by 40 at x 600, where the others are 96 by 32.
  const bool wide = i == 5;
  const int width = wide ? 120 : 96, h = wide ? 40 : 32;
  // The rows run normal, focus, pushed, disabled, while the arguments take focus last. Cell 2 is
  // at x 192 with normal 0, focus 32, pushed 64 and disabled 96.
  return Hover(StackedCells("mission_btn.bmp", wide ? 600 : 96 * i, width, h, 0, 2 * h, 3 * h, h));
}

KWTCButtonCells SelMapCells(int i) {
  // Cell 0 is 144 pixels wide, so cell 1 starts at 24 + 120 = 144 and cell 2 at 264.
  if (i > 0) return Hover(StackedCells("sel_map_btn.bmp", 24 + 120 * i, 120, 32, 0, 64, 96, 32));
  // Cell 0 is taller as well, and shows its normal picture when disabled.
  return Hover(StackedCells("sel_map_btn.bmp", 0, 144, 36, 0, 72, 0, 36));
}

KWTCButtonCells SelMap20Cells(int i) {
  // Cell 0 stands apart at (288, 128). The others start from x 0 on row 236, so cell 3 is at x 40
  // with normal 236, focus 256, pushed 276 and disabled 296.
  const int x = i > 0 ? 20 * i - 20 : 288, base = i > 0 ? 236 : 128;
  return Hover(StackedCells("sel_map_btn.bmp", x, 20, 20, base, base + 40, base + 60, base + 20));
}

KWTCButtonCells SelMap24Cells() {
  // The disabled cell lies in another column, at x 471, which StackedCells cannot express.
  KWTCButtonCells cells{"sel_map_btn.bmp",     24, 24, RECT{432, 68, 456, 92}, RECT{432, 92, 456, 116},
                        RECT{471, 69, 495, 93}};
  cells.hasFocus = true;
  // The same rectangle as the pushed cell.
  cells.focus = RECT{432, 92, 456, 116};
  return Hover(cells);
}

// Text buttons of the map selection: normal and disabled at normalX on their row, pushed and focus at
// pushedX on the shared row.
KWTCButtonCells SelMapTextCells(int normalX, int pushedX, int width, int height, int normalTop, int pushedTop) {
  // Two columns are in play, so the rectangles are written out: each button has its own normal
  // row, and all buttons of one kind share the pushed row.
  KWTCButtonCells cells{"sel_map_btn.bmp",
                        width,
                        height,
                        RECT{normalX, normalTop, normalX + width, normalTop + height},
                        RECT{pushedX, pushedTop, pushedX + width, pushedTop + height},
                        RECT{normalX, normalTop, normalX + width, normalTop + height}};
  cells.hasFocus = true;
  // Focus and pushed look the same, as both take the shared row.
  cells.focus = cells.pushed;
  return Hover(cells);
}

}  // namespace

// The normal row is the lower one, at 14; pushed and disabled share the row at 0. Cell 2 is at x
// 36.
KWTCButtonCells CMarkButtonCells(int i) { return Locked(StackedCells("cmark18_14.bmp", 18 * i, 18, 14, 14, 0, 0)); }

// The one list header whose columns hold the pushed look; the weapon and product headers spring
// back. Cell 2 is at x 72 and 56 wide.
KWTCButtonCells ListUnitButtonCells(int i) { return Locked(ColumnCells("list_unit.bmp", kListUnitColumns, i)); }

// Cells 0 to 19 fit before x 480, where the 64-pixel cells of the same strip begin.
KWTCButtonCells ComButton24x24Cells(int i) { return StackedCells("com_btn.bmp", 24 * i, 24, 24, 0, 24, 48); }

KWTCButtonCells Button48x16Cells(int i) { return StackedCells("btn48x16.bmp", 48 * i, 48, 16, 0, 16, 32); }

// Starts behind twenty 24-pixel cells: 20 * 24 = 480. Cell 1 is at x 544.
KWTCButtonCells ComButton64x24Cells(int i) { return StackedCells("com_btn.bmp", 480 + 64 * i, 64, 24, 0, 24, 48); }

// The strip has two rows for this size, so disabled shows the pushed picture.
KWTCButtonCells EnvButton104x36Cells(int i) { return StackedCells("env_btn.bmp", 104 * i, 104, 36, 0, 36, 36); }

// One fixed cell behind two of the 104-pixel ones (2 * 104 = 208). The number is not read, and
// disabled shows the normal picture.
KWTCButtonCells EnvButton192x32Cells(int /*i*/) { return StackedCells("env_btn.bmp", 208, 192, 32, 0, 32, 0); }

KWTCButtonCells PanelFigButton20x20Cells(int i) {
  // The rows are not in the usual order: disabled lies at 20, between normal at 0 and pushed at
  // 40.
  return StackedCells("panel_fig_btn.bmp", 312 + 20 * i, 20, 20, 0, 40, 20);
}

KWTCButtonCells ToolButton40x24Cells(int i) {
  // Cell 0 is at x 160, right after the first two 80-pixel cells of the strip; cell 2 ends at 280,
  // where the 80-pixel cells go on.
  return Locked(StackedCells("tool_btn.bmp", 160 + 40 * i, 40, 24, 0, 24, 48));
}

// Cells 0 to 5 use rows 48 and 68, cells 6 and up rows 88 and 108, so the second base follows the
// first pair of 20-pixel rows.
KWTCButtonCells Panel16Button44x20Cells(int i) { return Locked(TwoRowCells("panel_btn16.bmp", 44, 20, i, 48, 88)); }

// These rows begin at 408, and each lies 32 pixels below the one before.
KWTCButtonCells InfoButton72x32Cells(int i) { return StackedCells("info_btn.bmp", 72 * i, 72, 32, 408, 440, 472); }

KWTCButtonCells Panel16Button48x22Cells(int i) {
  // Above the 44-pixel cells of the same strip: pushed ends at 22 + 22 = 44, before their first
  // row at 48.
  return StackedCells("panel_btn16.bmp", 240 + 48 * i, 48, 22, 0, 22, 0);
}

// The second base is the first plus two rows of 24: 54 + 48 = 102.
KWTCButtonCells Panel20Button48x24Cells(int i) { return Locked(TwoRowCells("panel_btn20.bmp", 48, 24, i, 54, 102)); }

// A single cell at x 400, whatever the number.
KWTCButtonCells InfoButton80x28Cells(int /*i*/) { return StackedCells("info_btn.bmp", 400, 80, 28, 0, 28, 0); }

KWTCButtonCells Panel20Button60x22Cells(int i) {
  // Cell 1 is at x 412. With two rows, a disabled button looks like a normal one.
  return StackedCells("panel_btn20.bmp", 352 + 60 * i, 60, 22, 0, 22, 0);
}

// Cells 0 to 4 fit before x 400, where the 80 by 28 cell lies.
KWTCButtonCells InfoButton80x24Cells(int i) { return StackedCells("info_btn.bmp", 80 * i, 80, 24, 0, 24, 48); }

// Cells 0 to 2 end at x 288, before the 20-pixel cells that start at 312.
KWTCButtonCells PanelFigButton96x32Cells(int i) { return StackedCells("panel_fig_btn.bmp", 96 * i, 96, 32, 0, 32, 0); }

KWTCButtonCells ToolButton80x24Cells(int i) { return ToolCells80(i); }

KWTCButtonCells InfoButton120x32Cells(int i) {
  // These rows start at 72, just under the three 24-pixel rows of the 80-pixel cells.
  return Locked(StackedCells("info_btn.bmp", 120 * i, 120, 32, 72, 104, 136));
}

// Begins where cell 9 of the 80-pixel group ends: 80 * 9 + 120 + 80 = 920.
KWTCButtonCells ToolButton160x24Cells(int i) { return StackedCells("tool_btn.bmp", 920 + 160 * i, 160, 24, 0, 24, 48); }

// The cells lie at the far end of the strip, from (904, 472); pushed is one height lower, at 512.
KWTCButtonCells ChangeButtonCells(int i) { return StackedCells("change_btn.bmp", 904 + 96 * i, 96, 40, 472, 512, 472); }

// A number outside the table gives the first column, through ColumnCells.
KWTCButtonCells ListWeaponButtonCells(int i) { return ColumnCells("list_weapon.bmp", kListWeaponColumns, i); }

KWTCButtonCells ListProductButtonCells(int i) { return ColumnCells("list_product.bmp", kListProductColumns, i); }

KWTCButtonCells IncomeButtonCells(int /*i*/) { return IncomeCells(); }

KWTCButtonCells FillTroopButton96x28Cells(int i) {
  // Lies under the three 36-pixel rows of the larger buttons, as 3 * 36 = 108. These hold the
  // pushed look; the larger ones do not.
  return Locked(StackedCells("filltroop.bmp", 400 + 96 * i, 96, 28, 108, 136, 164));
}

// Shares its left edge, x 400, with the 96-pixel cells below it.
KWTCButtonCells FillTroopButton128x36Cells(int i) {
  return StackedCells("filltroop.bmp", 400 + 128 * i, 128, 36, 0, 36, 72);
}

KWTCButtonCells EndButtonCells(int i) { return StackedCells("end_btn.bmp", 100 * i, 100, 36, 0, 36, 72); }

KWTCButtonCells AutoMoveSubButtonCells(int i) {
  // Two rows of 28, with the normal picture for disabled.
  return Locked(StackedCells("automove_sub.bmp", 96 * i, 96, 28, 0, 28, 0));
}

KWTCButtonCells MergeButtonCells(int i) {
  // The large cells count from 2, so 144 + 128 * 2 = 400 puts cell 2 at the same x as cell 0, on
  // the rows above it. Cell 3 is at 528.
  return i > 1 ? StackedCells("merge.bmp", 144 + 128 * i, 128, 36, 0, 36, 72)
               : StackedCells("merge.bmp", 400 + 96 * i, 96, 28, 108, 136, 164);
}

KWTCButtonCells TitleButtonCells(int i) {
  // Tall narrow cells, one column a button, in four rows of 216: normal 0, focus 216, pushed 432,
  // disabled 648.
  return Hover(StackedCells("title_btn.bmp", 40 * i, 40, 216, 0, 432, 648, 216));
}

KWTCButtonCells MissionButtonCells(int i) { return MissionCells(i); }

KWTCButtonCells MissionButton120x40Cells(int i) {
  // Cell 1 lands on x 600, the column of the wide cell 5 in MissionCells, but here disabled takes
  // the normal picture instead of the row at 120.
  return Hover(StackedCells("mission_btn.bmp", 480 + 120 * i, 120, 40, 0, 80, 0, 40));
}

KWTCButtonCells SaveLoadButton144x36Cells(int /*i*/) {
  return Hover(StackedCells("svld_btn.bmp", 0, 144, 36, 0, 72, 0, 36));
}

KWTCButtonCells SaveLoadButtonCells(int i) {
  // Cells 0 to 2 are 64 wide and end at 388 + 3 * 64 = 580; the narrow ones go on from there, as
  // cell 3 is at 484 + 96 = 580.
  return i < 3 ? StackedCells("svld_btn.bmp", 388 + 64 * i, 64, 20, 0, 20, 0)
               : StackedCells("svld_btn.bmp", 484 + 32 * i, 32, 20, 0, 20, 0);
}

KWTCButtonCells SelMapImageButtonCells(int i) { return SelMapCells(i); }

KWTCButtonCells SelMapImageButton20x20Cells(int i) { return SelMap20Cells(i); }

KWTCButtonCells SelMapImageButton24x24Cells(int /*i*/) { return SelMap24Cells(); }

KWTCButtonCells SelMapTextButton44x22Cells(int i) {
  // There are six normal rows, from 186 to 296; numbers above 5 stay on the last. Normal and
  // pushed share one column, with the pushed row at 162.
  return SelMapTextCells(532, 532, 44, 22, 186 + 22 * std::min(i, 5), 162);
}

// Cell 2 takes its normal picture from (348, 218) and its pushed one from (384, 116).
KWTCButtonCells SelMapTextButton98x24Cells(int i) { return SelMapTextCells(348, 384, 98, 24, 170 + 24 * i, 116); }

// Normal pictures start at (160, 242) and step down 24 a cell; the pushed one is at (348, 140) for
// every number.
KWTCButtonCells SelMapTextButton93x24Cells(int i) { return SelMapTextCells(160, 348, 93, 24, 242 + 24 * i, 140); }

KWTCButtonCells SelMapImageButton144x36Cells(int i) {
  // The rows run normal 128, focus 164, pushed 200. Two cells fill the width up to x 288, where
  // the 20-pixel cell 0 stands.
  return Hover(StackedCells("sel_map_btn.bmp", 144 * i, 144, 36, 128, 200, 128, 164));
}

KWTCButtonCells DevelopButton120x40Cells(int /*i*/) {
  // The three rows follow each other in steps of the height, 40.
  return StackedCells("develop_btn.bmp", 700, 120, 40, 432, 472, 512);
}

KWTCButtonCells DevelopButton120x36Cells(int i) {
  // Starts right after the 120 by 40 cell: 700 + 120 = 820.
  return StackedCells("develop_btn.bmp", 820 + 120 * i, 120, 36, 432, 468, 432);
}

KWTCButtonCells DevelopButton96x32Cells(int i) {
  // Lies under the two 36-pixel rows of the cells above: 432 + 2 * 36 = 504.
  return StackedCells("develop_btn.bmp", 820 + 96 * i, 96, 32, 504, 536, 504);
}

// The first of four single cells placed end to end on rows 432 and 456: x 0, 88, 228 and 556.
// Widening one moves the left edge of those after it.
KWTCButtonCells DevelopButton88x24Cells(int /*i*/) { return StackedCells("develop_btn.bmp", 0, 88, 24, 432, 456, 432); }

KWTCButtonCells DevelopButton140x24Cells(int /*i*/) {
  // Follows the 88-pixel cell.
  return StackedCells("develop_btn.bmp", 88, 140, 24, 432, 456, 432);
}

KWTCButtonCells DevelopButton328x24Cells(int /*i*/) {
  // Starts at 88 + 140 = 228.
  return StackedCells("develop_btn.bmp", 228, 328, 24, 432, 456, 432);
}

KWTCButtonCells DevelopButton72x24Cells(int /*i*/) {
  // Starts at 228 + 328 = 556 and ends at 628.
  return StackedCells("develop_btn.bmp", 556, 72, 24, 432, 456, 432);
}

// The same corners as the 98-pixel buttons, read 162 pixels wide.
KWTCButtonCells SelMapTextButton162x24Cells(int i) { return SelMapTextCells(348, 384, 162, 24, 170 + 24 * i, 116); }

// As in the classes below, the cell number picks the picture and is separate from buttonId, which
// names the control. Both are plain integers and the cell comes first, so swapped arguments still
// compile.
KWTCCMarkButton::KWTCCMarkButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, CMarkButtonCells(cell)) {}

KWTCListUnitButton::KWTCListUnitButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ListUnitButtonCells(cell)) {}

KWTCComButton24x24::KWTCComButton24x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ComButton24x24Cells(cell)) {}

KWTCButton48x16::KWTCButton48x16(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, Button48x16Cells(cell)) {}

KWTCComButton64x24::KWTCComButton64x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ComButton64x24Cells(cell)) {}

KWTCEnvButton104x36::KWTCEnvButton104x36(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, EnvButton104x36Cells(cell)) {}

// The cell number is passed on for the common signature, but the cell function does not read it.
KWTCEnvButton192x32::KWTCEnvButton192x32(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, EnvButton192x32Cells(cell)) {}

KWTCPanelFigButton20x20::KWTCPanelFigButton20x20(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, PanelFigButton20x20Cells(cell)) {}

KWTCToolButton40x24::KWTCToolButton40x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ToolButton40x24Cells(cell)) {}

KWTCPanel16Button44x20::KWTCPanel16Button44x20(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, Panel16Button44x20Cells(cell)) {}

KWTCInfoButton72x32::KWTCInfoButton72x32(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, InfoButton72x32Cells(cell)) {}

KWTCPanel16Button48x22::KWTCPanel16Button48x22(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, Panel16Button48x22Cells(cell)) {}

KWTCPanel20Button48x24::KWTCPanel20Button48x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, Panel20Button48x24Cells(cell)) {}

KWTCInfoButton80x28::KWTCInfoButton80x28(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, InfoButton80x28Cells(cell)) {}

KWTCPanel20Button60x22::KWTCPanel20Button60x22(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, Panel20Button60x22Cells(cell)) {}

KWTCInfoButton80x24::KWTCInfoButton80x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, InfoButton80x24Cells(cell)) {}

KWTCPanelFigButton96x32::KWTCPanelFigButton96x32(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, PanelFigButton96x32Cells(cell)) {}

KWTCToolButton80x24::KWTCToolButton80x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ToolButton80x24Cells(cell)) {}

KWTCInfoButton120x32::KWTCInfoButton120x32(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, InfoButton120x32Cells(cell)) {}

KWTCToolButton160x24::KWTCToolButton160x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ToolButton160x24Cells(cell)) {}

KWTCChangeButton::KWTCChangeButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ChangeButtonCells(cell)) {}

KWTCListWeaponButton::KWTCListWeaponButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ListWeaponButtonCells(cell)) {}

KWTCListProductButton::KWTCListProductButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, ListProductButtonCells(cell)) {}

KWTCIncomeButton::KWTCIncomeButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, IncomeButtonCells(cell)) {}

KWTCFillTroopButton96x28::KWTCFillTroopButton96x28(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, FillTroopButton96x28Cells(cell)) {}

KWTCFillTroopButton128x36::KWTCFillTroopButton128x36(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, FillTroopButton128x36Cells(cell)) {}

KWTCEndButton::KWTCEndButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, EndButtonCells(cell)) {}

KWTCAutoMoveSubButton::KWTCAutoMoveSubButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, AutoMoveSubButtonCells(cell)) {}

KWTCMergeButton::KWTCMergeButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, MergeButtonCells(cell)) {}

KWTCTitleButton::KWTCTitleButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, TitleButtonCells(cell)) {}

KWTCMissionButton::KWTCMissionButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, MissionButtonCells(cell)) {}

KWTCMissionButton120x40::KWTCMissionButton120x40(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, MissionButton120x40Cells(cell)) {}

KWTCSaveLoadButton144x36::KWTCSaveLoadButton144x36(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, SaveLoadButton144x36Cells(cell)) {}

KWTCSaveLoadButton::KWTCSaveLoadButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, SaveLoadButtonCells(cell)) {}

KWTCSelMapImageButton::KWTCSelMapImageButton(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, SelMapImageButtonCells(cell)) {}

KWTCSelMapImageButton20x20::KWTCSelMapImageButton20x20(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, SelMapImageButton20x20Cells(cell)) {}

KWTCSelMapImageButton24x24::KWTCSelMapImageButton24x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, SelMapImageButton24x24Cells(cell)) {}

// Built on the text button, so textRect becomes the cell size, 44 by 22, and the window text is
// drawn over the picture.
KWTCSelMapTextButton44x22::KWTCSelMapTextButton44x22(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCTextButton(parent, buttonId, left, top, SelMapTextButton44x22Cells(cell)) {}

KWTCSelMapTextButton98x24::KWTCSelMapTextButton98x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCTextButton(parent, buttonId, left, top, SelMapTextButton98x24Cells(cell)) {}

KWTCSelMapTextButton93x24::KWTCSelMapTextButton93x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCTextButton(parent, buttonId, left, top, SelMapTextButton93x24Cells(cell)) {}

KWTCSelMapImageButton144x36::KWTCSelMapImageButton144x36(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, SelMapImageButton144x36Cells(cell)) {}

KWTCDevelopButton120x40::KWTCDevelopButton120x40(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton120x40Cells(cell)) {}

KWTCDevelopButton120x36::KWTCDevelopButton120x36(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton120x36Cells(cell)) {}

KWTCDevelopButton96x32::KWTCDevelopButton96x32(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton96x32Cells(cell)) {}

KWTCDevelopButton88x24::KWTCDevelopButton88x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton88x24Cells(cell)) {}

KWTCDevelopButton140x24::KWTCDevelopButton140x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton140x24Cells(cell)) {}

KWTCDevelopButton328x24::KWTCDevelopButton328x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton328x24Cells(cell)) {}

KWTCDevelopButton72x24::KWTCDevelopButton72x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCImageButton(parent, buttonId, left, top, DevelopButton72x24Cells(cell)) {}

KWTCSelMapTextButton162x24::KWTCSelMapTextButton162x24(tqCWindow* parent, int cell, int buttonId, int left, int top)
    : KWTCTextButton(parent, buttonId, left, top, SelMapTextButton162x24Cells(cell)) {}

// Shared by all buttons of the class. While it is null the count is drawn in the font already
// selected in the context.
HFONT KWTCComButton24x24::countFont = nullptr;

// The left edge of the centred count at 7 pixels a character: "5" gives (24 - 7) / 2 = 8 and "12"
// gives 5. A minus sign counts as a character, and four characters give -2, so the text starts
// left of the button.
int KWTCComButton24x24::CountLeft(int count) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  return (24 - 7 * static_cast<int>(std::strlen(text))) / 2;
}

// The picture is painted first and the count over it. The base may skip its painting after a
// click, but the count is still drawn.
void KWTCComButton24x24::DrawItem(const DRAWITEMSTRUCT* item) {
  KWTCImageButton::DrawItem(item);
  if (countShown != 1) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  // 7 pixels a digit, centred in the 24-pixel button; a one-pixel black outline round the white count.
  const int digits = static_cast<int>(std::strlen(text));
  // The same sum as in CountLeft, so the drawn text and that method's answer agree.
  const int c = CountLeft(count);
  HGDIOBJ oldFont = countFont != nullptr ? SelectObject(item->hDC, countFont) : nullptr;
  int oldMode = SetBkMode(item->hDC, TRANSPARENT);
  COLORREF oldColour = SetTextColor(item->hDC, kPaletteBlack);
  // The diagonal neighbours of the white text's corner. For 12, c is 5: black goes to (4, 4), (6,
  // 4), (4, 6) and (6, 6), white to (5, 5).
  const POINT outline[4] = {{c - 1, 4}, {c + 1, 4}, {c - 1, 6}, {c + 1, 6}};
  for (const POINT& at : outline) {
    RECT rect{at.x, at.y, c - 1 + 7 * digits, 18};
    DrawTextA(item->hDC, text, -1, &rect, DT_NOPREFIX);
  }
  // White comes last, so that it lies on top of the four black copies.
  SetTextColor(item->hDC, PALETTERGB(255, 255, 255));
  RECT rect{c, 5, c + 7 * digits, 19};
  DrawTextA(item->hDC, text, -1, &rect, DT_NOPREFIX);
  // The context belongs to the caller, so colour, mode and font go back as they were found.
  SetTextColor(item->hDC, oldColour);
  SetBkMode(item->hDC, oldMode);
  if (oldFont != nullptr) SelectObject(item->hDC, oldFont);
}

void KWTCToolButton80x24::DrawItem(const DRAWITEMSTRUCT* item) {
  // Noted before the base call, so a press counts even when the frozen flag makes the base skip
  // its painting. The mark is not cleared here.
  if ((item->itemState & ODS_SELECTED) != 0) pressedMark = 1;
  KWTCImageButton::DrawItem(item);
}
