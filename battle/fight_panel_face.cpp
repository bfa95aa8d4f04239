// The fight panels' shared face: template 113, the pictures, a side's head, machines and arm rows, and the
// placement, paint and drag handling of a caption-less picture dialog.
#include "battle/fight_panel_face.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "lib/dialog_placement.h"
#include "lib/error.h"
#include "lib/font.h"
#include "lib/window.h"
#include "lib/work_area.h"
#include "model/combat/fight_record.h"
#include "model/data_path.h"
#include "model/fixed_text.h"
#include "model/game_state.h"
#include "model/game_types.h"
#include "model/name_tables.h"
#include "model/pictures/game_pictures.h"
#include "model/troops/troop.h"
#include "model/weapons/arms.h"
#include "model/weapons/weapon.h"
#include "platform/dialog.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/window_geometry.h"
#include "platform/window_paint.h"

namespace {

// 187 × 94 dialog units; the panels size their client areas themselves.
const DLGRESOURCE kFightPanelResource{{WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, 187, 94}, "", nullptr};

// Both edges of a cell in the unit icon sheet: columns and rows are found by multiplying an index
// by it.
constexpr int kIconSize = 16;
// Offset of the unit picture from the left edge of its side's half, not from the panel's edge.
constexpr int kUnitPictureX = 32, kUnitPictureY = 112;
// A strip is the 440-pixel half less a margin of 8 on either side. The row height has to match the
// step of 28 in ArmRowTop, or the strips drift away from their rows.
constexpr int kStripWidth = 424, kRowHeight = 28;

// A width of 0 loads the whole file; otherwise just the top left part of width × height is taken.
std::unique_ptr<tqCBitmap> LoadPicture(const char* file, int width, int height) {
  std::string path;
  MakeDataPath(path, file, kDataPathBitmap);
  auto picture = std::make_unique<tqCBitmap>();
  if (width > 0) {
    picture->LoadPart(path.c_str(), 0, 0, width, height);
  } else {
    picture->Load(path.c_str());
  }
  // A picture left without a bitmap handle becomes null, which Cell and KeyedCell skip.
  if (picture->GetHandle() == nullptr) return nullptr;
  return picture;
}

}  // namespace

// Can be called before each panel is opened: the once flag lets just the first call register. The
// resource is a namespace constant, so the pointer handed over stays valid.
void RegisterFightPanelTemplate() {
  static std::once_flag registered;
  std::call_once(registered, [] { platform::RegisterDialogResource(kFightPanelTemplate, &kFightPanelResource); });
}

KWTCFightText FightTextOf(const KWTCGameState& game) {
  KWTCFightText text;
  const bool big = game.options.charSizeBig != 0;
  text.font = game.fonts[big ? kFont20 : kFont16].GetFont();
  text.line = big ? 20 : 16;
  // The shift keeps the lower edge of a line in place: a text at 48 ends at 48 + 16 = 64, and with
  // the big font at 48 - 4 + 20 = 64.
  text.shift = big ? -4 : 0;
  return text;
}

// GDI lets a bitmap be selected into just one context at a time, so a picture must not have two
// canvases at once. The old objects are kept for the destructor to put back.
KWTCFightCanvas::KWTCFightCanvas(tqCBitmap& picture, HFONT font) : dc_(nullptr) {
  oldBitmap_ = SelectObject(dc_, picture);
  oldFont_ = SelectObject(dc_, font);
  SetBkMode(dc_, TRANSPARENT);
}

// Runs before the member dc_ is destroyed, so the context no longer holds the picture or the font
// when it goes. Both belong to the caller and must outlive the canvas.
KWTCFightCanvas::~KWTCFightCanvas() {
  SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldBitmap_);
}

void KWTCFightCanvas::Text(const RECT& rect, const char* text, COLORREF colour, UINT align) {
  SetTextColor(dc_, colour);
  // DrawTextA takes a writable rectangle, hence the copy. Without DT_NOCLIP, text that is too long
  // is cut at its edges.
  RECT area = rect;
  DrawTextA(dc_, text, -1, &area, align | DT_NOPREFIX | DT_SINGLELINE);
}

// The format must consume exactly one int; output beyond 31 characters is cut off.
void KWTCFightCanvas::Number(const RECT& rect, const char* format, int value, COLORREF colour, UINT align) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  Text(rect, text, colour, align);
}

void KWTCFightCanvas::Cell(const tqCBitmap* source, int x, int y, const RECT& cell) {
  if (source != nullptr) dc_.DrawBitmap(x, y, *source, cell.left, cell.top, cell.right, cell.bottom);
}

void KWTCFightCanvas::KeyedCell(const tqCBitmap* source, int x, int y, const RECT& cell) {
  if (source != nullptr) {
    dc_.DrawBitmapTransparent(x, y, *source, cell.left, cell.top, cell.right, cell.bottom, kFightMagenta);
  }
}

// Errors are thrown as pointers, so the handler deletes them. Pictures after the one that threw
// keep their previous value, null on a first load. The face is loaded twice because work is drawn
// on, while clean must stay untouched for Restore.
void KWTCFightPictures::Load(const char* face, int width, int height) {
  try {
    work = LoadPicture(face, width, height);
    clean = LoadPicture(face, width, height);
    marks = LoadPicture("panel_fig_btn.bmp", 0, 0);
    strips = LoadPicture("panel_fig_3.bmp", 0, 0);
  } catch (tqCError* error) {
    delete error;
  }
}

// Source and target use the same coordinates, since both pictures are the same part of the face.
void KWTCFightPictures::Restore(KWTCFightCanvas& canvas, const RECT& rect) const {
  canvas.Cell(clean.get(), rect.left, rect.top, rect);
}

// Five machines to a row, 52 pixels apart: machine 7 of side 1 is in column 2 of row 1, at x = 440
// + 176 + 104 = 720 and y = 104 + 28 = 132.
POINT MachineIconPlace(int side, int machine) {
  return POINT{SideLeft(side) + 176 + 52 * (machine % 5), 104 + 28 * (machine / 5)};
}

// Uses the grid of MachineIconPlace, 20 pixels further right: the icon's 16 and a gap of 4. Change
// both together.
RECT MachineNumberRect(int side, int machine, const KWTCFightText& text) {
  const int left = SideLeft(side) + 196 + 52 * (machine % 5);
  const int top = text.shift + 104 + 28 * (machine / 5);
  return RECT{left, top, left + text.line, top + 16};
}

// x0 is the left edge of the side's half. A troop that can't be found leaves the head as it was.
void DrawTroopHead(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, KWTCGameState& game,
                   const KWTCFightSide& side, int x0, const KWTCFightText& text) {
  const KWTCTroop* troop = game.FindTroop(side.country, side.troop);
  if (troop == nullptr) return;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(&game);
  try {
    game.DrawUnit48(canvas.Handle(), x0 + kUnitPictureX, kUnitPictureY, side.country, weapon.id, 1);
  } catch (tqCError* error) {
    delete error;  // a missing unit picture leaves its frame empty
  }
  const int line = text.line, a = text.shift;
  std::string name;
  troop->GetDisplayName(name, &game);
  canvas.Text(RECT{x0 + 68, 16, x0 + 68 + 16 * line, 16 + line}, name.c_str(), kFightWhite);
  // The name fields have a fixed size, so it is passed along as the limit. The second name stands
  // in for an empty first one.
  std::string weaponName = FixedFieldText(weapon.name, sizeof weapon.name);
  if (weaponName.empty()) weaponName = FixedFieldText(weapon.secondName, sizeof weapon.secondName);
  canvas.Text(RECT{x0 + 68, a + 48, x0 + 68 + 16 * line, 64}, weaponName.c_str(), kFightWhite);
  canvas.Text(RECT{x0 + 68, a + 76, x0 + 68 + 8 * line, 92}, GetWeaponTypeName(weapon.weaponType), kFightWhite);
  const int level = GetTroopExperienceLevel(*troop);
  // The level cells run from right to left in the strip: level 0 starts at 292, level 3 at 292 -
  // 60 = 232.
  canvas.Cell(pictures.marks.get(), x0 + 288, 72, RECT{292 - 20 * level, 0, 312 - 20 * level, 20});
  // The bar is 100 pixels wide, one per point. At 30, the filled part covers 30 pixels and the
  // empty part the next 70, starting at x0 + 342. At 100 the empty part has no width and is left
  // out.
  const int progress = GetExperienceProgress(*troop);
  canvas.Cell(pictures.marks.get(), x0 + 312, 76, RECT{192, 40, 192 + progress, 54});
  if (progress < 100) canvas.Cell(pictures.marks.get(), x0 + 312 + progress, 76, RECT{192, 54, 292 - progress, 68});
}

// Uses the text rectangles of DrawTroopHead, but draws no unit picture, level or bar.
void DrawUnknownHead(KWTCFightCanvas& canvas, int x0, const KWTCFightText& text) {
  const int line = text.line, a = text.shift;
  canvas.Text(RECT{x0 + 68, 16, x0 + 68 + 16 * line, 16 + line}, "？？？？？？？？", kFightWhite);
  canvas.Text(RECT{x0 + 68, a + 48, x0 + 68 + 16 * line, 64}, "？？？？？？？？", kFightWhite);
  canvas.Text(RECT{x0 + 68, a + 76, x0 + 68 + 8 * line, 92}, "？？？？？？", kFightWhite);
}

void DrawMachineIcon(KWTCFightCanvas& canvas, KWTCGameState& game, const KWTCFightSide& side, int index, int machine) {
  const tqCBitmap* icons = game.bitmaps[kBitmapCategory].get();
  const int column = game.GetWeapon(side.weapon).GetIconIndex(&game);
  // Row 0 of the sheet serves a side without a valid country; country 2 uses row 3, at y = 48.
  const int row = side.country >= 0 && side.country < kCountryCount ? side.country + 1 : 0;
  const POINT at = MachineIconPlace(index, machine);
  canvas.KeyedCell(
      icons, at.x, at.y,
      RECT{kIconSize * column, kIconSize * row, kIconSize * column + kIconSize, kIconSize * row + kIconSize});
}

// Has to come after DrawMachineIcon; the magenta parts of the mark let the icon show through.
void DrawDestroyedMark(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, int index, int machine) {
  const POINT at = MachineIconPlace(index, machine);
  canvas.KeyedCell(pictures.marks.get(), at.x, at.y, RECT{248, 20, 264, 36});
}

// The strip is opaque and covers the whole row, so it must be drawn before the row's icon and
// texts. The attacker's strips are the left half of the picture, the defender's the right.
void DrawArmStrip(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, int index, int slot) {
  const int from = index == kFightAttacker ? 0 : kStripWidth;
  const int top = kRowHeight * slot;
  canvas.Cell(pictures.strips.get(), SideLeft(index) + 8, ArmRowTop(slot),
              RECT{from, top, from + kStripWidth, top + kRowHeight});
}

void DrawArmClassIcon(KWTCFightCanvas& canvas, const KWTCFightPictures& pictures, KWTCGameState& game,
                      const KWTCFightSide& side, int index, int slot, int iconTop) {
  // The arm class picks the column: class 3 is cut from x = 372 to 392.
  const int k = game.GetWeapon(side.weapon).GetArmsClass(slot, &game);
  canvas.Cell(pictures.marks.get(), SideLeft(index) + 12, ArmRowTop(slot) + 2,
              RECT{312 + 20 * k, iconTop, 332 + 20 * k, iconTop + 20});
}

// 1 - index turns 0 into 1 and back, so index must be one of the two sides. The troop test comes
// before the weapon lookup, which a building never reaches.
int TargetKindAgainst(const KWTCGameState& game, const KWTCFightRecord& record, int index) {
  const KWTCFightSide& other = record.sides[1 - index];
  if (!record.IsTroopSide(1 - index)) return kTargetGround;
  return game.GetWeapon(other.weapon).GetTargetKind();
}

void DrawArmTexts(KWTCFightCanvas& canvas, KWTCGameState& game, const KWTCFightRecord& record, int index, int slot,
                  COLORREF colour, const KWTCFightText& text) {
  const KWTCFightSide& side = record.sides[index];
  const KWTCTroop* troop = game.FindTroop(side.country, side.troop);
  if (troop == nullptr) return;
  const KWTCWeapon& weapon = troop->GetWeaponRecord(&game);
  const KWTCArmsSlot& arms = weapon.GetArmsSlot(slot);
  // In slot 1 the text starts at 198 + 28 + 5 = 231, or at 227 with the big font, and ends at 247
  // either way.
  const int x0 = SideLeft(index), top = ArmRowTop(slot) + 5 + text.shift, line = text.line;
  canvas.Text(RECT{x0 + 36, top, x0 + 356, top + line}, FixedFieldText(arms.armsName, sizeof arms.armsName).c_str(),
              colour);
  // Power depends on what the other side is, so the same arm can show different values in
  // different fights. The shots come from the weapon, the ammunition from the troop itself.
  const int power = troop->GetArmPower(slot, TargetKindAgainst(game, record, index), &game);
  canvas.Number(RECT{x0 + 362, top, x0 + 362 + line, top + line}, "%2d", power, colour);
  canvas.Number(RECT{x0 + 386, top, x0 + 386 + line, top + line}, "%2d", weapon.GetArmsShots(slot, &game), colour);
  canvas.Number(RECT{x0 + 410, top, x0 + 410 + line, top + line}, "%2d", troop->ammunition[slot], colour);
}

// Without a parent window the panel starts from (0, 0). The size is set first, so that a saved
// placement is applied last and wins.
void PlaceFightPanel(tqCWindow& dialog, const tqCWindow* parent, int width, int height, const char* placement) {
  POINT place{0, 0};
  if (parent != nullptr && parent->window != nullptr) place = CentredOverClient(parent->window, width, height);
  dialog.MoveInWorkArea(place.x, place.y, width, height, FALSE, kFitWholeWindow);
  dialog.RestorePlacement(placement, false, true);
}

bool HandleFightPanelFace(HWND window, const tqCBitmap* work, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT& result) {
  switch (message) {
    case WM_PAINT: {
      // The paint context is created even without a picture, because it validates the update
      // region; otherwise Windows would keep sending WM_PAINT.
      tqCPaintDC dc(window);
      if (work != nullptr) {
        int width = 0, height = 0;
        work->GetSize(width, height);
        dc.DrawBitmap(0, 0, *work, 0, 0, width, height);
      }
      result = 0;
      return true;
    }
    case WM_ERASEBKGND: {
      RECT update{};
      // Copies just the invalid part from the picture instead of filling it with a brush, which
      // would flicker before the paint.
      if (work != nullptr && GetUpdateRect(window, &update, FALSE) && !IsRectEmpty(&update)) {
        tqCDC(reinterpret_cast<HDC>(wParam))
            .DrawBitmap(update.left, update.top, *work, update.left, update.top, update.right, update.bottom);
      }
      // Nonzero tells Windows that the background is done, even when there was no picture to copy.
      result = 1;
      return true;
    }
    case WM_NCHITTEST:
      // The whole client area counts as a title bar, so Windows does the dragging itself, and
      // mouse presses there arrive as non-client messages.
      result = HTCAPTION;
      return true;
    case WM_MOVING:
      // lParam points to the proposed window rectangle in screen coordinates; changing it in place
      // limits the drag, and TRUE reports the change.
      ClampWindowToWorkArea(reinterpret_cast<RECT*>(lParam));
      result = TRUE;
      return true;
    default:
      return false;
  }
}

// The message's result is written only when the message was handled, so an unhandled one passes on
// unchanged.
bool HandleFightPanelFace(HWND window, const tqCBitmap* work, tqCMessage& message) {
  LRESULT answer = 0;
  if (!HandleFightPanelFace(window, work, message.message, message.wParam, message.lParam, answer)) return false;
  message.result = answer;
  return true;
}
