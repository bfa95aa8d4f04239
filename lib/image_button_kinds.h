// The program's picture buttons, one class per bitmap strip and cell size: each finds its cells from the
// cell number it is given.
#pragma once

#include "lib/image_button.h"

// Where a button class's cells lie for cell number i (exposed for the tests of the strip layouts).
KWTCButtonCells CMarkButtonCells(int i);
// Each of these takes only the cell number and returns its result by value, so a strip's layout
// can be checked without making a button. They are plain global functions: a new one needs a name
// that no other global function taking one int already has.
KWTCButtonCells ListUnitButtonCells(int i);
// Belongs to KWTCComButton24x24, declared near the end of the header because it adds fields and
// drawing of its own.
KWTCButtonCells ComButton24x24Cells(int i);
KWTCButtonCells Button48x16Cells(int i);
KWTCButtonCells ComButton64x24Cells(int i);
KWTCButtonCells EnvButton104x36Cells(int i);
KWTCButtonCells EnvButton192x32Cells(int i);
KWTCButtonCells PanelFigButton20x20Cells(int i);
KWTCButtonCells ToolButton40x24Cells(int i);
KWTCButtonCells Panel16Button44x20Cells(int i);
KWTCButtonCells InfoButton72x32Cells(int i);
KWTCButtonCells Panel16Button48x22Cells(int i);
KWTCButtonCells Panel20Button48x24Cells(int i);
KWTCButtonCells InfoButton80x28Cells(int i);
KWTCButtonCells Panel20Button60x22Cells(int i);
KWTCButtonCells InfoButton80x24Cells(int i);
KWTCButtonCells PanelFigButton96x32Cells(int i);
// Belongs to KWTCToolButton80x24, the last class of the header, which also overrides the drawing.
KWTCButtonCells ToolButton80x24Cells(int i);
KWTCButtonCells InfoButton120x32Cells(int i);
KWTCButtonCells ToolButton160x24Cells(int i);
KWTCButtonCells ChangeButtonCells(int i);
KWTCButtonCells ListWeaponButtonCells(int i);
KWTCButtonCells ListProductButtonCells(int i);
KWTCButtonCells IncomeButtonCells(int i);
KWTCButtonCells FillTroopButton96x28Cells(int i);
KWTCButtonCells FillTroopButton128x36Cells(int i);
KWTCButtonCells EndButtonCells(int i);
KWTCButtonCells AutoMoveSubButtonCells(int i);
KWTCButtonCells MergeButtonCells(int i);
KWTCButtonCells TitleButtonCells(int i);
KWTCButtonCells MissionButtonCells(int i);
KWTCButtonCells MissionButton120x40Cells(int i);
KWTCButtonCells SaveLoadButton144x36Cells(int i);
KWTCButtonCells SaveLoadButtonCells(int i);
KWTCButtonCells SelMapImageButtonCells(int i);
KWTCButtonCells SelMapImageButton20x20Cells(int i);
KWTCButtonCells SelMapImageButton24x24Cells(int i);
// The name is that of the class without its KWTC prefix, here KWTCSelMapTextButton44x22. The same
// rule pairs every function of this list with its class, so keep it when adding a kind.
KWTCButtonCells SelMapTextButton44x22Cells(int i);
KWTCButtonCells SelMapTextButton98x24Cells(int i);
KWTCButtonCells SelMapTextButton93x24Cells(int i);
KWTCButtonCells SelMapImageButton144x36Cells(int i);
KWTCButtonCells DevelopButton120x40Cells(int i);
KWTCButtonCells DevelopButton120x36Cells(int i);
KWTCButtonCells DevelopButton96x32Cells(int i);
KWTCButtonCells DevelopButton88x24Cells(int i);
KWTCButtonCells DevelopButton140x24Cells(int i);
KWTCButtonCells DevelopButton328x24Cells(int i);
KWTCButtonCells DevelopButton72x24Cells(int i);
KWTCButtonCells SelMapTextButton162x24Cells(int i);

// The pattern for most kinds below: the class adds a constructor but no field and no override, so
// its drawing and its handling of input are inherited. A change to the base therefore reaches all
// of them at once.
class KWTCCMarkButton : public KWTCImageButton {
 public:
  // No width or height is passed, as the size goes with the kind. Cell, id, x and y are four ints
  // in a row, so the compiler accepts them in a wrong order: (parent, 3, 100, 0, 0) asks for cell
  // 3 and id 100, while (parent, 100, 3, 0, 0) asks for cell 100 and id 3.
  KWTCCMarkButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCListUnitButton : public KWTCImageButton {
 public:
  KWTCListUnitButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCButton48x16 : public KWTCImageButton {
 public:
  KWTCButton48x16(tqCWindow* parent, int cell, int id, int x, int y);
};

// Shares part of its name with KWTCComButton24x24 but does not derive from it: it has no
// countShown or count and cannot show a number.
class KWTCComButton64x24 : public KWTCImageButton {
 public:
  KWTCComButton64x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCEnvButton104x36 : public KWTCImageButton {
 public:
  KWTCEnvButton104x36(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCEnvButton192x32 : public KWTCImageButton {
 public:
  KWTCEnvButton192x32(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCPanelFigButton20x20 : public KWTCImageButton {
 public:
  KWTCPanelFigButton20x20(tqCWindow* parent, int cell, int id, int x, int y);
};

// Has no pressedMark, unlike KWTCToolButton80x24, so a window that polls for that mark cannot use
// this kind in its place.
class KWTCToolButton40x24 : public KWTCImageButton {
 public:
  KWTCToolButton40x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCPanel16Button44x20 : public KWTCImageButton {
 public:
  KWTCPanel16Button44x20(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCInfoButton72x32 : public KWTCImageButton {
 public:
  KWTCInfoButton72x32(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCPanel16Button48x22 : public KWTCImageButton {
 public:
  KWTCPanel16Button48x22(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCPanel20Button48x24 : public KWTCImageButton {
 public:
  KWTCPanel20Button48x24(tqCWindow* parent, int cell, int id, int x, int y);
};

// The constructor takes the same arguments as that of KWTCInfoButton80x24, so naming the wrong one
// of the two still compiles. The same holds for the other kinds whose names differ by size alone.
class KWTCInfoButton80x28 : public KWTCImageButton {
 public:
  KWTCInfoButton80x28(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCPanel20Button60x22 : public KWTCImageButton {
 public:
  KWTCPanel20Button60x22(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCInfoButton80x24 : public KWTCImageButton {
 public:
  KWTCInfoButton80x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCPanelFigButton96x32 : public KWTCImageButton {
 public:
  KWTCPanelFigButton96x32(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCInfoButton120x32 : public KWTCImageButton {
 public:
  KWTCInfoButton120x32(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCToolButton160x24 : public KWTCImageButton {
 public:
  KWTCToolButton160x24(tqCWindow* parent, int cell, int id, int x, int y);
};

// The name gives no size; look at ChangeButtonCells for the cells when placing other controls
// beside it.
class KWTCChangeButton : public KWTCImageButton {
 public:
  KWTCChangeButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCListWeaponButton : public KWTCImageButton {
 public:
  KWTCListWeaponButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCListProductButton : public KWTCImageButton {
 public:
  KWTCListProductButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCIncomeButton : public KWTCImageButton {
 public:
  KWTCIncomeButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCFillTroopButton96x28 : public KWTCImageButton {
 public:
  KWTCFillTroopButton96x28(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCFillTroopButton128x36 : public KWTCImageButton {
 public:
  KWTCFillTroopButton128x36(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCEndButton : public KWTCImageButton {
 public:
  KWTCEndButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCAutoMoveSubButton : public KWTCImageButton {
 public:
  KWTCAutoMoveSubButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCMergeButton : public KWTCImageButton {
 public:
  KWTCMergeButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCTitleButton : public KWTCImageButton {
 public:
  KWTCTitleButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCMissionButton : public KWTCImageButton {
 public:
  KWTCMissionButton(tqCWindow* parent, int cell, int id, int x, int y);
};

// A sibling of KWTCMissionButton, not a subclass: a pointer to one does not convert to a pointer
// to the other, and code that handles both has to go through KWTCImageButton.
class KWTCMissionButton120x40 : public KWTCImageButton {
 public:
  KWTCMissionButton120x40(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSaveLoadButton144x36 : public KWTCImageButton {
 public:
  KWTCSaveLoadButton144x36(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSaveLoadButton : public KWTCImageButton {
 public:
  KWTCSaveLoadButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSelMapImageButton : public KWTCImageButton {
 public:
  KWTCSelMapImageButton(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSelMapImageButton20x20 : public KWTCImageButton {
 public:
  KWTCSelMapImageButton20x20(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSelMapImageButton24x24 : public KWTCImageButton {
 public:
  KWTCSelMapImageButton24x24(tqCWindow* parent, int cell, int id, int x, int y);
};

// Derives from KWTCTextButton, as do the other three SelMapTextButton kinds, while the rest of the
// header names KWTCImageButton as the direct base. The constructor has no parameter for a text, so
// a caption has to be given by other means.
class KWTCSelMapTextButton44x22 : public KWTCTextButton {
 public:
  KWTCSelMapTextButton44x22(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSelMapTextButton98x24 : public KWTCTextButton {
 public:
  KWTCSelMapTextButton98x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCSelMapTextButton93x24 : public KWTCTextButton {
 public:
  KWTCSelMapTextButton93x24(tqCWindow* parent, int cell, int id, int x, int y);
};

// Back to the picture base, although it stands among the text kinds: the base follows the Image or
// Text in the class name, not the place in the header.
class KWTCSelMapImageButton144x36 : public KWTCImageButton {
 public:
  KWTCSelMapImageButton144x36(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton120x40 : public KWTCImageButton {
 public:
  KWTCDevelopButton120x40(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton120x36 : public KWTCImageButton {
 public:
  KWTCDevelopButton120x36(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton96x32 : public KWTCImageButton {
 public:
  KWTCDevelopButton96x32(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton88x24 : public KWTCImageButton {
 public:
  KWTCDevelopButton88x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton140x24 : public KWTCImageButton {
 public:
  KWTCDevelopButton140x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton328x24 : public KWTCImageButton {
 public:
  KWTCDevelopButton328x24(tqCWindow* parent, int cell, int id, int x, int y);
};

class KWTCDevelopButton72x24 : public KWTCImageButton {
 public:
  KWTCDevelopButton72x24(tqCWindow* parent, int cell, int id, int x, int y);
};

// The fourth text kind, declared apart from the other three; include it when a change concerns all
// of them.
class KWTCSelMapTextButton162x24 : public KWTCTextButton {
 public:
  KWTCSelMapTextButton162x24(tqCWindow* parent, int cell, int id, int x, int y);
};

// Shows a count in white with a black outline over its cell when countShown is 1.
class KWTCComButton24x24 : public KWTCImageButton {
 public:
  // Takes the same arguments as the plain kinds. The count is not among them: it is set afterwards
  // through the two public fields.
  KWTCComButton24x24(tqCWindow* parent, int cell, int id, int x, int y);
  // The count is drawn with the one static countFont, shared by all buttons of this class, so the
  // font has to exist before the first count is painted and no single button may delete it. A
  // two-digit count takes 14 of the 24 pixels, which leaves 5 on either side.
  void DrawItem(const DRAWITEMSTRUCT* item) override;
  // The font of the count: the game's font of height 14, weight 400 (set by the game object at start-up).
  static HFONT countFont;
  // Left edge of a count in the 24-pixel button: 7 pixels a digit, centred.
  static int CountLeft(int count);
  // Starts at 0, so a new button shows its cell alone. A new count stays hidden until this is 1.
  BYTE countShown = 0;
  // A plain field: assigning it does not repaint the button, so the caller has to ask for a redraw
  // before a new number can appear.
  int count = 0;
};

// Sets pressedMark whenever drawn pushed; the tool window reads and clears it.
class KWTCToolButton80x24 : public KWTCImageButton {
 public:
  KWTCToolButton80x24(tqCWindow* parent, int cell, int id, int x, int y);
  // Overridden to record the pushed state as a side effect of painting, so the mark depends on the
  // button really being redrawn while it is down.
  void DrawItem(const DRAWITEMSTRUCT* item) override;
  // Stays set until the reader clears it, so a short press is not lost between two reads. It is a
  // mark and not a counter: two presses before one read look like one.
  BYTE pressedMark = 0;
};
