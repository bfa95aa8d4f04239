// The battle window, its back buffer and what is drawn into it.
#include "battle/real_fight_window.h"

#include <cstring>

#include "battle/real_fight_scene.h"
#include "model/game_state.h"
#include "model/ui/screen_port.h"
#include "model/ui/ui_messages.h"
#include "model/weapons/weapon.h"
#include "platform/gdi_bitmap.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_text.h"
#include "platform/message_queue.h"
#include "platform/resources.h"
#include "platform/window_geometry.h"
#include "platform/window_input.h"
#include "platform/window_manager.h"
#include "platform/window_paint.h"

namespace {

// The window class of the battle window, and the one of the same procedure that is never used for a window.
constexpr const char* kNotifyingClass = "防御側";
constexpr const char* kSilentClass = "攻撃側";
// Stands in for both label lines when a side's country is kUnknownSideCountry, so neither the
// weapon nor the side's name is given away.
constexpr const char* kHiddenLabel = "？？？？？？？？？？？？？？？？";
constexpr COLORREF kLabelShadow = RGB(16, 16, 16);
constexpr COLORREF kLabelColour = RGB(255, 255, 255);
constexpr COLORREF kLabelBlink = RGB(255, 0, 0);
constexpr int kFlagCell = 16;

// The scene holds one window object, and a handle that is not its own yields null. While
// CreateWindowExA is still running window_ is not yet set, so the messages sent during creation
// also get null here, and Dispatch must cope with that.
KWTCRealFightWindow* FindWindowObject(HWND window) {
  KWTCRealFightWindow* object = RealFightScene().window;
  return object != nullptr && object->Handle() == window ? object : nullptr;
}

bool RegisterClass(HINSTANCE instance, const char* name, WNDPROC procedure) {
  WNDCLASSA existing{};
  // A class that is already registered counts as success, so registering again is harmless.
  if (GetClassInfoA(instance, name, &existing)) return true;
  WNDCLASSA description{};
  description.style = CS_HREDRAW | CS_VREDRAW;
  description.lpfnWndProc = procedure;
  description.hInstance = instance;
  description.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // With the null brush nothing is painted behind the picture; WM_PAINT covers the whole client
  // area from the back buffer.
  description.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  description.lpszClassName = name;
  return RegisterClassA(&description) != 0;
}

void TextLine(HDC dc, int x, int y, const char* text) { TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text))); }

}  // namespace

// The fourth value is the row length in pixels with its padding: a width of 441 gives 442, an even
// width stays as it is.
KWTCPixels16 KWTCDibSurface::Pixels() const { return {bits, width, height, width + (width & 1), true}; }

// The caller owns the bitmap. The pixel memory belongs to it and is gone once the bitmap is
// deleted. On failure *bits is left untouched.
HBITMAP CreateDib16(int width, int height, std::uint16_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  // For 16-bit pixels BI_RGB means five bits each for red, green and blue, with the top bit
  // unused.
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr || pixels == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  // Rows of 16-bit pixels are padded to four bytes.
  std::memset(pixels, 0, static_cast<std::size_t>(width + (width & 1)) * 2 * height);
  *bits = static_cast<std::uint16_t*>(pixels);
  return bitmap;
}

// Releases the old canvas first, so it can be called again with another size. If the bitmap cannot
// be made the object stays in its empty state, with id still -1.
bool KWTCDibSurface::Create(int identifier, int w, int h) {
  Release();
  bitmap = CreateDib16(w, h, &bits);
  if (bitmap == nullptr) return false;
  dc = CreateCompatibleDC(nullptr);
  // The bitmap that came with the context is kept, because Release has to select it back before
  // the canvas bitmap can be deleted.
  previous = SelectObject(dc, bitmap);
  id = identifier;
  width = w;
  height = h;
  return true;
}

void KWTCDibSurface::Release() {
  if (dc != nullptr) {
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  // Deleting the bitmap also frees the memory behind bits. The reset that follows clears every
  // handle and pointer, so a second Release does nothing.
  if (bitmap != nullptr) DeleteObject(bitmap);
  *this = KWTCDibSurface{};
}

bool KWTCRealFightWindow::RegisterClasses(HINSTANCE instance) {
  return RegisterClass(instance, kNotifyingClass, NotifyingProc) && RegisterClass(instance, kSilentClass, SilentProc);
}

// The window goes first, while the scene and this object can still answer its WM_DESTROY. IsWindow
// covers a handle that has already been destroyed, for example together with its owner.
KWTCRealFightWindow::~KWTCRealFightWindow() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  canvas.Release();
  if (dc_ != nullptr) {
    // The original font and bitmap go back in before the context is deleted. The font came from
    // the caller of Create and is not deleted here; bitmap_ is ours and is deleted last.
    SelectObject(dc_, previousFont_);
    SelectObject(dc_, previousBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

bool KWTCRealFightWindow::Create(HINSTANCE instance, HWND owner, HFONT font) {
  if (window_ != nullptr) return true;
  owner_ = owner;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  window_ =
      CreateWindowExA(0, kNotifyingClass, kNotifyingClass, WS_POPUP, (work.right - work.left - kRealFightViewWidth) / 2,
                      (work.bottom - work.top - kRealFightViewHeight) / 2, kRealFightViewWidth, kRealFightViewHeight,
                      owner, nullptr, instance, nullptr);
  if (window_ == nullptr) return false;
  bitmap_ = CreateDib16(kRealFightViewWidth, kRealFightViewHeight, &bits_);
  if (bitmap_ == nullptr) return false;
  dc_ = CreateCompatibleDC(nullptr);
  previousBitmap_ = SelectObject(dc_, bitmap_);
  previousFont_ = SelectObject(dc_, font);
  // Transparent text leaves the picture visible between the letters and lets the passes of
  // DrawLabels lie over each other.
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, kLabelColour);
  pattern_.Reset();
  return true;
}

// The view is 880 pixels wide, an even number, so the rows carry no padding and their length
// equals the width. bits_ is null until Create has made the bitmap, which is why the sprite,
// canvas and weather methods test it first.
KWTCPixels16 KWTCRealFightWindow::BackBuffer() const {
  return {bits_, kRealFightViewWidth, kRealFightViewHeight, kRealFightViewWidth, true};
}

void KWTCRealFightWindow::Show(int command) {
  if (window_ != nullptr) ShowWindow(window_, command);
}

// Returns only after the window procedure has handled the message, while Post merely queues it.
// Both do nothing once WM_DESTROY has cleared window_.
void KWTCRealFightWindow::Send(UINT message) {
  if (window_ != nullptr) SendMessageA(window_, message, 0, 0);
}

void KWTCRealFightWindow::Post(UINT message) {
  if (window_ != nullptr) PostMessageA(window_, message, 0, 0);
}

void KWTCRealFightWindow::Invalidate() {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

// Origins are canvas x positions in multiples of the 880-pixel view, and a mirrored side counts x
// leftwards from its origin. Side 0 is mirrored in every case. Side 1 stays unmirrored at 0 except
// for the pair of kinds 1 and 2 and for kind0 14, where both sides share one origin.
void KWTCRealFightWindow::SetSideOrigins(int kind0, int kind1) {
  origins[0] = origins[1] = POINT{0, 0};
  mirrored[0] = mirrored[1] = false;
  auto side0 = [&](LONG x) {
    origins[0].x = x;
    mirrored[0] = true;
  };
  // This is the one place where kind1 matters; for all other pairs kind0 alone decides.
  if ((kind0 == 1 && kind1 == 2) || (kind1 == 1 && kind0 == 2)) {
    side0(880);
    origins[1].x = 880;
    mirrored[1] = true;
    return;
  }
  switch (kind0) {
    case 5:
    case 6:
    case 11:
    case 17:
    case 19:
    case 21:
    case 22:
    case 24:
      side0(3520);
      break;
    case 8:
    case 10:
    case 16:
    case 20:
    case 12:
      side0(1760);
      break;
    case 14:
      side0(1760);
      origins[1].x = 1760;
      mirrored[1] = true;
      break;
    case 23:
      side0(2640);
      break;
    default:
      side0(880);
      break;
  }
}

// With an origin of 1760, x = 100 becomes 1660 on a mirrored side and 1860 on an unmirrored one.
// Only x is mirrored. The mask keeps the index within the two sides.
POINT KWTCRealFightWindow::SideToCanvas(int side, POINT point) const {
  const POINT& origin = origins[side & 1];
  return {mirrored[side & 1] ? origin.x - point.x : origin.x + point.x, origin.y + point.y};
}

POINT KWTCRealFightWindow::SideToScreen(int side, POINT point) const {
  const POINT canvasPoint = SideToCanvas(side, point);
  return {canvasPoint.x - cameraX, canvasPoint.y - cameraY};
}

// Undoes SideToCanvas. On a mirrored side the same subtraction works both ways: 1760 - 1660 gives
// 100 again.
POINT KWTCRealFightWindow::CanvasToSide(int side, POINT point) const {
  const POINT& origin = origins[side & 1];
  return {mirrored[side & 1] ? origin.x - point.x : point.x - origin.x, point.y - origin.y};
}

// Goes through canvas coordinates, which both sides share. With side 0 mirrored at 1760 and side 1
// at 0, x = 100 of side 0 is x = 1660 of side 1.
POINT KWTCRealFightWindow::SideToSide(int from, POINT point, int to) const {
  return CanvasToSide(to, SideToCanvas(from, point));
}

// x and y are in the side's coordinates, the source rectangle in the sheet's. Only the anchor
// point is converted here, so the mirroring is passed on for the pixels themselves. A missing
// sheet or one of negative kind draws nothing.
void KWTCRealFightWindow::DrawSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY,
                                     int side, bool flip) {
  const KWTCRealFightPicture* sheet = pictures.Get(picture);
  if (sheet == nullptr || sheet->kind < 0 || bits_ == nullptr) return;
  const POINT anchor = SideToScreen(side, POINT{x, y});
  real_fight_pixels::DrawSprite(BackBuffer(), *sheet, anchor.x, anchor.y,
                                RECT{sourceX, sourceY, sourceX + width, sourceY + height}, mirrored[side & 1], flip);
}

void KWTCRealFightWindow::DrawBlendedSprite(int picture, int x, int y, int width, int height, int sourceX, int sourceY,
                                            int level, int side) {
  const KWTCRealFightPicture* sheet = pictures.Get(picture);
  if (sheet == nullptr || sheet->kind < 0 || bits_ == nullptr) return;
  const POINT anchor = SideToScreen(side, POINT{x, y});
  real_fight_pixels::DrawBlendedSprite(BackBuffer(), *sheet, anchor.x, anchor.y,
                                       RECT{sourceX, sourceY, sourceX + width, sourceY + height}, level,
                                       mirrored[side & 1]);
}

// Each side shows the weapon name below and the side's name above. The shadow is drawn twice, one
// and two pixels off, and must come before the coloured text that lies on top of it.
void KWTCRealFightWindow::DrawLabels(int frame) {
  const KWTCRealFightScene& scene = RealFightScene();
  const KWTCGameState* game = RealFightGame(scene);
  for (int s = 0; s < 2; ++s) {
    const KWTCRealFightSideState& side = scene.sides[s];
    if (s == 1 && side.buildingTarget != 0) continue;
    const int x0 = s == 0 ? 0 : 440;
    const bool hidden = side.country == kUnknownSideCountry;
    const char* weaponName = "";
    if (game != nullptr) weaponName = game->GetWeapon(side.weaponId).displayName;
    const char* lower = hidden ? kHiddenLabel : weaponName;
    const char* upper = hidden ? kHiddenLabel : (side.name != nullptr ? side.name : "");
    SetTextColor(dc_, kLabelShadow);
    TextLine(dc_, x0 + 51, 41, lower);
    TextLine(dc_, x0 + 52, 42, lower);
    TextLine(dc_, x0 + 51, 16, upper);
    TextLine(dc_, x0 + 52, 17, upper);
    const int blink = scene.sides[1 - s].blinkStart;
    // A side blinks by the other side's blinkStart, and a start of 0 means no blinking. The colour
    // changes every two frames: from a start of 10, frames 10 and 11 are red, 12 and 13 white, and
    // so on, with 38 and 39 the last red ones.
    const bool red = blink > 0 && (frame - blink) / 2 < 16 && ((frame - blink) / 2) % 2 == 0;
    SetTextColor(dc_, red ? kLabelBlink : kLabelColour);
    TextLine(dc_, x0 + 50, 40, lower);
    TextLine(dc_, x0 + 50, 15, upper);
    if (scene.categoryDc != nullptr) {
      // Row 0 of the sheet serves countries from 8 upwards. Country 0 uses row 1 and country 7 row
      // 8, which starts at y = 128.
      const int row = side.country >= 8 ? 0 : side.country + 1;
      BitBlt(dc_, x0 + 30, 16, kFlagCell, kFlagCell, scene.categoryDc, side.iconCell * kFlagCell, row * kFlagCell,
             SRCCOPY);
    }
  }
}

// The offset is added to the camera for this copy only and leaves cameraX and cameraY as they are.
// Without a canvas the back buffer keeps its old content.
void KWTCRealFightWindow::CopyCanvas(int x, int y) {
  if (canvas.bits == nullptr || bits_ == nullptr) return;
  real_fight_pixels::CopyView(canvas.Pixels(), cameraX + x, cameraY + y, BackBuffer());
}

// The weather of side 0 is used for the whole view.
void KWTCRealFightWindow::DrawWeather() {
  if (bits_ == nullptr) return;
  real_fight_pixels::DrawWeather(BackBuffer(), RealFightScene().sides[0].weather, weatherRegion, cameraX, cameraY,
                                 pattern_);
}

void KWTCRealFightWindow::EndFilm(WPARAM film, bool notifying) {
  KWTCRealFightScene& scene = RealFightScene();
  // Only the running film ends, once: a click and the film's own end may both arrive.
  EnterCriticalSection(&scene.lock);
  // A currentFrame of -1 means that no film runs. A number left over from an earlier film does not
  // match, so a late message cannot end the film that followed it.
  const bool running = scene.currentFrame != -1 && (film == 0 || film == scene.film);
  LeaveCriticalSection(&scene.lock);
  if (!running) return;
  // The owner is enabled before this window is hidden, as Windows cannot hand activation to a
  // disabled window and would pick another one.
  if (owner_ != nullptr) EnableWindow(owner_, TRUE);
  ShowWindow(window_, SW_HIDE);
  if (!notifying) return;
  StopRealFightScene();
  // Posted rather than sent, so the owner deals with it after this handler has returned.
  if (owner_ != nullptr) PostMessageA(owner_, KWTM_RealFightDone, 0, 0);
}

LRESULT KWTCRealFightWindow::NotifyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(window, message, wParam, lParam, true);
}

LRESULT KWTCRealFightWindow::SilentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(window, message, wParam, lParam, false);
}

LRESULT KWTCRealFightWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool notifying) {
  KWTCRealFightScene& scene = RealFightScene();
  KWTCRealFightWindow* self = FindWindowObject(window);
  switch (message) {
    case WM_PAINT: {
      if (self == nullptr) break;
      // The lock keeps the back buffer from being copied while another thread holding it is at
      // work.
      EnterCriticalSection(&scene.lock);
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      BitBlt(dc, 0, 0, kRealFightViewWidth, kRealFightViewHeight, self->dc_, 0, 0, SRCCOPY);
      EndPaint(window, &paint);
      LeaveCriticalSection(&scene.lock);
      return 0;
    }
    // Reports the background as erased, which avoids flicker before the blit.
    case WM_ERASEBKGND:
      return 1;
    // Swallows the close request, so Alt+F4 does not destroy the window in the middle of a film.
    case WM_CLOSE:
      return 1;
    case WM_MOUSEMOVE:
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A wParam of 0 stands for whichever film is running.
      SendMessageA(window, KWTM_BattleSceneEnd, 0, 0);
      return 0;
    case KWTM_BattleWindowDestroy:
      // Windows lets only the creating thread destroy a window, so other threads have to ask for
      // it by message.
      DestroyWindow(window);
      return 0;
    case KWTM_BattleSceneRestart:
      // Any value but -1 also makes EndFilm treat the film as running.
      scene.currentFrame = 0;
      scene.lastDrawn = -1;
      if (notifying) scene.clockStart = -1;
      return 0;
    case KWTM_BattleSceneEnd:
      if (self != nullptr) self->EndFilm(wParam, notifying);
      return 0;
    case WM_DESTROY:
      // From here on Show, Send, Post and Invalidate do nothing, and the destructor does not
      // destroy the window again.
      if (self != nullptr) self->window_ = nullptr;
      if (KWTCScreenPort* port = GetScreenPort()) port->IgnoreNotification(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
