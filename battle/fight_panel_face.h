// What the two fight panels share: their empty template, their pictures, drawing on the working picture, a
// side's head (unit, names, level) and arm rows, and their placement, paint and drag handling.
#pragma once

#include <memory>

#include "lib/bitmap.h"
#include "lib/dc.h"
#include "platform/gdi_types.h"

struct tqCMessage;

class KWTCGameState;
class tqCWindow;
struct KWTCFightRecord;
struct KWTCFightSide;

// The empty template of both panels: no caption, a popup with clipped siblings.
constexpr int kFightPanelTemplate = 113;
void RegisterFightPanelTemplate();

// The panels' colours.
constexpr COLORREF kFightWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kFightGreen = PALETTERGB(64, 255, 64);
constexpr COLORREF kFightDarkGreen = PALETTERGB(32, 128, 32);
constexpr COLORREF kFightLightBlue = PALETTERGB(150, 200, 255);
constexpr COLORREF kFightRed = PALETTERGB(255, 0, 0);
constexpr COLORREF kFightMagenta = PALETTERGB(255, 0, 255);

// The left edge of a side's half: the attacker left, the defender right.
constexpr int kFightHalfWidth = 440;
constexpr int SideLeft(int side) { return kFightHalfWidth * side; }

// The text of the panels: the 16-pixel regular font, or the 20-pixel one with CharSizeBig, whose texts move
// up by 4 pixels. line is the line height L, shift the adjustment a.
struct KWTCFightText {
  HFONT font = nullptr;
  int line = 16;
  int shift = 0;
};
KWTCFightText FightTextOf(const KWTCGameState& game);

// A memory context on a picture with a font selected, transparent text and no prefixes.
class KWTCFightCanvas {
 public:
  KWTCFightCanvas(tqCBitmap& picture, HFONT font);
  ~KWTCFightCanvas();
  KWTCFightCanvas(const KWTCFightCanvas&) = delete;
  KWTCFightCanvas& operator=(const KWTCFightCanvas&) = delete;

  HDC Handle() const { return dc_; }
  void Text(const RECT& rect, const char* text, COLORREF colour, UINT align = DT_LEFT);
  void Number(const RECT& rect, const char* format, int value, COLORREF colour, UINT align = DT_LEFT);
  // A cell (left, top, right, bottom) of a picture at (x, y), plainly or with magenta left out; nothing
  // without the picture.
  void Cell(const tqCBitmap* source, int x, int y, const RECT& cell);
  void KeyedCell(const tqCBitmap* source, int x, int y, const RECT& cell);

 private:
  tqCMemoryDC dc_;
  HGDIOBJ oldBitmap_;
  HGDIOBJ oldFont_;
};

// The pictures of a panel: the working picture everything is composed on, its clean copy, the strip of
// marks and icons (panel_fig_btn.bmp) and the chosen-arm strips (panel_fig_3.bmp).
struct KWTCFightPictures {
  std::unique_ptr<tqCBitmap> work;
  std::unique_ptr<tqCBitmap> clean;
  std::unique_ptr<tqCBitmap> marks;
  std::unique_ptr<tqCBitmap> strips;

  // Loads the face (the part width × height of it) twice and the two strips; the first picture that fails
  // stops the loading, without a message, and the panel works with what it has.
  void Load(const char* face, int width, int height);
  // Copies a rectangle of the clean copy back onto the working picture, through the canvas that holds it.
  void Restore(KWTCFightCanvas& canvas, const RECT& rect) const;
};

// Where machine i's icon and number go on a side's half.
POINT MachineIconPlace(int side, int machine);
RECT MachineNumberRect(int side, int machine, const KWTCFightText& text);

// A side's head: the unit picture, troop name, weapon name, weapon type, level and experience bar.
void DrawTroopHead(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, KWTCGameState& game,
                   const KWTCFightSide& side, int x0, const KWTCFightText& text);
// The question marks of a side the viewer does not see.
void DrawUnknownHead(KWTCFightCanvas& canvas, int x0, const KWTCFightText& text);
// The unit icon of machine i of a troop side.
void DrawMachineIcon(KWTCFightCanvas& canvas, KWTCGameState& game, const KWTCFightSide& side, int index, int machine);
// The destroyed mark over machine i's icon.
void DrawDestroyedMark(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, int index, int machine);

// The top of slot s's arm row.
constexpr int ArmRowTop(int slot) { return 198 + 28 * slot; }
// The strip that marks a row as chosen (or usable) on a side's half.
void DrawArmStrip(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, int index, int slot);
// The arm-class icon of a row, from the row at iconTop (0 or 20) of the mark strip.
void DrawArmClassIcon(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, KWTCGameState& game,
                      const KWTCFightSide& side, int index, int slot, int iconTop);
// A row's texts: the arms name, its power against the other side, its shots and the troop's ammunition.
void DrawArmTexts(KWTCFightCanvas& canvas, KWTCGameState& game, const KWTCFightRecord& record, int index, int slot,
                  COLORREF colour, const KWTCFightText& text);

// The target kind under which side index attacks the other side: 3 against a building.
int TargetKindAgainst(const KWTCGameState& game, const KWTCFightRecord& record, int index);

// Centres the dialog's client area of width × height over the parent's client area, keeps it in the work
// area and then applies the placement saved under the name, when there is one.
void PlaceFightPanel(tqCWindow& dialog, const tqCWindow* parent, int width, int height, const char* placement);
// The panel messages both share: painting from the working picture, dragging by any point and keeping a
// dragged panel in the work area. True when the message was handled (its answer in result).
bool HandleFightPanelFace(HWND window, const tqCBitmap* work, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT& result);
// The same for a panel's message, its answer set in the message.
bool HandleFightPanelFace(HWND window, const tqCBitmap* work, tqCMessage& message);
